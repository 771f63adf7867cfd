// "Stock Valuation : By Bin Location": every item of a branch (or of all
// branches) per bin with its quantity there, valued at the item's average
// cost; printed, or written to a pipe-separated file.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockValuation.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSaveFile>

namespace {

const ReportFormSpec kSpec{.code = "RST079",
                           .caption = "Stock Valuation : By Bin Location",
                           .memo = "Print a Detailed Stock Valuation Report by Bin Location\n\nDepending on your selection "
                                   "criteria, the report may run for \nsome time.",
                           .title = "Stock Valuation : by Bin-Location",
                           .confirm = "Begin Report?",
                           .waitMessage = "",
                           .criteria = {.item = "Selection Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST079 : public TfrmReportBase {
public:
    TfrmRST079() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Stock Branch", BranchPreset::StockOwnOrAll);
        cmbWH = addWarehouseCombo("Warehouse");
        edits.date = addDateEdit("edDate", "or Specific Date");
        edits.period = addTextEdit("edPeriod", "Period", true);
        edits.day = addTextEdit("edDay", "Day", true);
        cmbSelectItems = addCombo("cmbSelectItems", "Select Items", stv_SelectItems());
        chkCSV = addCheckBox("chkCSV", "Output to CSV File");
        edCSVFile = addTextEdit("edCSVFile", "CSV Output");
        stv_WatchDate(*this, edits, kBlankDate);
    }

private:
    static constexpr const char* kBlankDate = "999999";
    BrtComboBox *cmbBranch, *cmbWH, *cmbSelectItems;
    QCheckBox* chkCSV;
    QLineEdit* edCSVFile;
    ValuationDateEdits edits;
    ValuationDate at;
    QString sSelectItem, sPRCode, sExportFile;

    void OnShow() override {
        sPRCode = gPriceCode;
        edCSVFile->clear();
        stv_ShowToday(edits);
        edits.date->setFocus();
    }
    void ReadCriteria() override { sSelectItem = code(cmbSelectItems); }
    bool Validate() override {
        if (!stv_CheckDate(*this, edits, sWH, kBlankDate, at)) return false;
        if (!chkCSV->isChecked()) return true;
        // The file goes into the program's folders, where the user named it.
        QString reason;
        if (stv_ExportPath(edCSVFile->text(), sExportFile, reason)) return true;
        ClearStatus();
        ShowStatus("Error", reason);
        edCSVFile->setFocus();
        return false;
    }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("Warehouse", cmbWH);
        line("Valuation Date", edits.date->text());
        line("Selling Price", sPRCode);
    }
    bool Extract() override {
        const QString sql = stv_BinValuationSQL(sSourceBranch, sWH == "*ALL*" ? QString() : sWH, criteriaSQL());
        brt::db::ResultSet rows;
        try {
            rows = gData.Brantel.OpenDataSet(sql);
        } catch (const brt::db::DbError& e) {
            sg_ShowError("999999", "SQL Error reading STKMaster : " + kCR + e.message(), ReportCode(), "PrintReport");
            return false;
        }
        if (rows.empty()) ShowStatus("Error", "No Stock Master Records on File");
        const std::vector<BinLine> lines = stv_BinLines(rows, sSelectItem, [this](int r, int n) { StepProgress(r, n); });
        EndProgress();
        if (!BeginWorkTable({{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description1", "C", 150}, {"Onhand", "F", 0},
                             {"AvgCostExcl", "F", 0}, {"TotalValue", "F", 0}, {"BinLoc", "C", 20}, {"BinOnhand", "F", 0}}))
            return false;
        for (const BinLine& l : lines)
            if (!AddWorkValues(stv_BinLineRow(l))) return false;
        if (!EndWorkTable(" ORDER BY RecID")) return false;
        QStringList columns;
        for (const char* c : kBinLineColumns) columns << c;
        UseSelect(stv_WorkTableSelect(sTempFileName, columns, {"AvgCostExcl", "TotalValue"}, " ORDER BY RecID"));
        if (!chkCSV->isChecked()) return true;
        if (!ExportToCSV()) ShowStatus("Error", "Could not Export to CSV");
        return false;
    }

    // The work table as a pipe-separated file in the ANSI code page, lines
    // ending in CR LF. A "|" inside a value is written as a broken bar so
    // that it cannot shift the fields after it.
    bool ExportToCSV() {
        brt::db::ResultSet rs;
        try {
            rs = gData.Brantel.OpenDataSet(LastPlan().data[0].statement());
        } catch (const brt::db::DbError& e) {
            sg_ShowError("999999", e.message(), ReportCode(), "ExportToCSV");
            return true;
        }
        if (rs.empty()) return true;
        QSaveFile file(sExportFile);
        if (!file.open(QIODevice::WriteOnly)) return false;
        ShowStatus("Warn", "Exporting to CSV File");
        QStringList header;
        for (const char* c : kBinLineColumns) header << c;
        file.write(stv_ToWindows1252(header.join('|') + "\r\n"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            QStringList fields;
            for (const char* c : kBinLineColumns) {
                const QVariant v = rs.value(r, c);
                QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
                fields << text.replace('|', QChar(0x00A6));
            }
            file.write(stv_ToWindows1252(fields.join('|') + "\r\n"));
        }
        const bool written = file.commit();
        ClearStatus();
        EndProgress();
        return written;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST079)
