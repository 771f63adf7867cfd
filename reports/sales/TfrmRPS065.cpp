// "VAS Recon Report": per day and till the sales of the air-time (VAS) item
// at its cost including and excluding VAT.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS065",
                           .caption = "VAS Recon Report",
                           .memo = "Print the air-time (VAS) sales per day and till at their cost",
                           .title = "Airtime VAS Recon Report",
                           .confirm = "",  // asked before the checks (Validate)
                           .waitMessage = "Please wait while report loads..."};

// The form needs a single query: Validate asks and checks, and Extract builds the SELECT from the
// chosen branch, till and dates and hands it to UseSelect. Unlike a form that fills work tables
// row by row, all the arithmetic is done in the SQL.
class TfrmRPS065 : public TfrmReportBase {
public:
    TfrmRPS065() : TfrmReportBase(kSpec) {
        // The combo is not kept in a member; Extract fetches it again by the name cmbBranch.
        addBranchCombo("Source Branch", BranchPreset::SalesLoginOrAll);
        cmbTill = addLoadedCombo("cmbTill", "Till Number", "POSTILLMASTER", "ALL TILLS");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox* cmbTill;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    // The question comes first, so a user who answers No sees no date message, and the old status
    // text stays. The three texts go by position: missing From, missing To, dates reversed.
    bool Validate() override {
        if (!sg_ConfirmPrint(QStringLiteral("Begin Report?"))) return false;
        ClearStatus();
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Please Enter The From Date!", "Please Enter The To Date!", "From Date Cannot Exceed To Date!"});
    }
    // The prices are plain averages over the lines, while the totals weigh each line by its
    // quantity. One line at cost 10 with quantity 1 and another at 20 with quantity 3 give a price
    // of 15, a quantity of 4 and a total of 70, so price times quantity need not equal the total.
    bool Extract() override {
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...Please Wait!"));
        // This parameter holds the stock code that marks a line as air time; it is compared with
        // T0.StockCode below.
        const QString vas = sfbrt_GetParamValue(QStringLiteral("SYS"), 154).trimmed();
        // The amounts are the air time's cost: only for users who may see cost.
        QString sql = QStringLiteral("SELECT T0.Trandate, T0.TillNo, T0.Description1, ") +
                      sr_CostColumn(QStringLiteral("AVG(T0.CostIncl)"), QStringLiteral("RA_Price")) + QStringLiteral(", ") +
                      sr_CostColumn(QStringLiteral("AVG(ROUND(T0.CostExcl, 2))"), QStringLiteral("RA_PriceExcl")) +
                      QStringLiteral(", SUM(T0.Quantity) AS Qty, ") +
                      sr_CostColumn(QStringLiteral("SUM(ROUND(T0.CostIncl - T0.CostExcl, 2))"), QStringLiteral("RA_VAT")) +
                      QStringLiteral(", ") +
                      sr_CostColumn(QStringLiteral("SUM(ROUND(T0.CostExcl * T0.Quantity, 2))"), QStringLiteral("RA_TotalExcl")) +
                      QStringLiteral(", ") + sr_CostColumn(QStringLiteral("SUM(T0.CostIncl * T0.Quantity)"), QStringLiteral("RA_Total")) +
                      QStringLiteral(" FROM DOCDetails T0 WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"));
        // The till is filtered only when one is chosen; *ALL* keeps every till, still as separate
        // rows because of the grouping.
        if (code(cmbTill) != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.TillNo = ") + sg_Quoted(code(cmbTill));
        // No air-time item named: nothing is air time (not the lines without a
        // stock code, such as text and payment lines).
        sql += vas.isEmpty() ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND T0.StockCode = ") + sg_Quoted(vas);
        sql += QStringLiteral(" AND T0.Trandate >= ") +
               sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND T0.Trandate <= ") + sg_Quoted(edToDate->text().trimmed());
        line("Branch", Combo(QStringLiteral("cmbBranch")));
        line("Sales Start Date", edFromDate->text().trimmed());
        line("Sales End Date", edToDate->text().trimmed());
        line("Till", cmbTill);
        // The description is part of the grouping, so an item sold under two descriptions on the
        // same day and till gives two rows.
        return UseSelect(sql + QStringLiteral(" GROUP BY T0.Trandate, T0.TillNo, T0.Description1 ORDER BY T0.Trandate, T0.TillNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS065)
