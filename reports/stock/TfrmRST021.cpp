// "Stock Valuation : Current Value": today's stock of a branch and
// warehouse valued by the company database's procedure Valuation_DC, item
// by item or per department.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/SysServerDate.h"
#include "reports/stock/StockValuationRun.h"

namespace {

const ReportFormSpec kSpec{.code = "RST021",
                           .caption = "Stock Valuation : Current Value",
                           .memo = "Stock Valuation Report : Current Period Only",
                           .title = "Stock Valuation : Current Value",
                           .confirm = "Begin Report?",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRST021 : public TfrmReportBase {
public:
    TfrmRST021() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo(QStringLiteral("Stock Branch"), BranchPreset::StockOwnOrAll);
        cmbWH = addWarehouseCombo(QStringLiteral("Warehouse"));
        cmbRepType = addCombo(QStringLiteral("cmbRepType"), QStringLiteral("Report Type"),
                              {QStringLiteral("D - Detail"), QStringLiteral("S - Summary")});
    }

private:
    BrtComboBox *cmbBranch, *cmbWH, *cmbRepType;
    QString sRepType;

    void ReadCriteria() override { sRepType = code(cmbRepType); }
    bool Validate() override {
        ClearStatus();
        if (!sWH.trimmed().isEmpty()) return true;
        return refuse(cmbWH, QStringLiteral("Select a Valid Warehouse or ALL Warehoused"));
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("Branch"), cmbBranch);
        line(QStringLiteral("Warehouse"), cmbWH);
        line(QStringLiteral("Valuation Date"), sg_GetDate(0));
        line(QStringLiteral("Report Type"), cmbRepType);
    }
    bool Extract() override {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Valuation Data. Please Wait..."));
        // The report type reaches the procedure, which lists items or departments.
        const QString sql = QStringLiteral("EXEC Valuation_DC ") + sg_Quoted(gCO) + QLatin1Char(',') + sg_Quoted(sSourceBranch) +
                            QLatin1Char(',') + sg_Quoted(sWH) + QLatin1Char(',') + sg_Quoted(sRepType);
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            ClearStatus();
            sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: Valuation_DC :-") + kCR + e.message(),
                         ReportCode(), QStringLiteral("dxPrintClick"));
            return false;
        }
        svr_HideCosts(rows, {"AvgCostExcl", "RebateAvgExcl", "NettCost", "CostValue", "NettCostValue"});
        flow().UseRows(std::move(rows));
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST021)
