// "Point of Sale Report : Till Sales by Supplier": the items of one
// supplier sold through the tills of the log-in branch in a date range, for
// one till or all, returns against the sales. After a print the first Exit
// only re-arms it; the next one closes the form.
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

namespace {

// Totals document lines per stock item directly in SQL and passes the grouped SELECT to UseSelect.
// ReadCriteria stores the till code that Extract later filters on, while the supplier and dates
// are read from their edits again. Validate refuses a blank supplier before it looks at the dates.
// The flag sDoExit links AfterReport, which clears it, with ExitAllowed, which consumes it.
const ReportFormSpec kSpec{.code = "RPS028",
                           .caption = "Point of Sale Report : Till Sales by Supplier",
                           .memo = "Items of a Supplier sold through the Tills",
                           .title = "Till Sales by Supplier",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report....."};

class TfrmRPS028 : public TfrmReportBase {
public:
    TfrmRPS028() : TfrmReportBase(kSpec) {
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame, .nameEdit = "edName"});
        cmbTill = addLoadedCombo("cmbTill", "Till No", "POSTILLMASTER", "All Tills");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // Finishing an edit of From Date copies it to To Date, so a single day needs one entry and
        // a longer range needs To Date typed afterwards. Changing From Date later replaces a To
        // Date already entered. QLineEdit does not emit editingFinished for setText, so setting
        // the text from code does not trigger the copy.
        connect(edFromDate, &QLineEdit::editingFinished, this, [this] { edToDate->setText(edFromDate->text()); });
    }

private:
    BrtComboBox* cmbTill;
    QLineEdit *edAccount, *edFromDate, *edToDate;
    QString sTillNo;
    // True lets the form close. It is false only between a finished report and the next exit
    // request or OnShow.
    bool sDoExit = true;

    void OnShow() override {
        sDoExit = true;
        sr_Today({edFromDate, edToDate});
        edAccount->setFocus();
    }
    // Refuses one exit at most: the refusal itself sets the flag back to true, so the following
    // request succeeds.
    bool ExitAllowed() override {
        if (sDoExit) return true;
        sDoExit = true;
        return false;
    }
    void ReadCriteria() override {
        ClearStatus();
        sTillNo = code(cmbTill);
    }
    bool Validate() override {
        // The text is trimmed before the test, so an account of spaces is refused too; Extract
        // trims in the same way before it filters.
        if (edAccount->text().trimmed().isEmpty()) return refuse(edAccount, QStringLiteral("Enter the Supplier"));
        return sal_CheckDates(*this, edFromDate, edToDate, {.order = "From/To Date Range Error"});
    }
    bool Extract() override {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report....."));
        // Trimmed once here so that the printed criteria lines and the SQL conditions use
        // identical values.
        const QString account = edAccount->text().trimmed(), from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        line("Supplier", account + QStringLiteral("/") + AccountName(edAccount)->text().trimmed());
        line("Cashier", cmbTill);
        line("Dated", from + QStringLiteral(" - ") + to);
        // The sold lines T0 of the supplier's items T1, per item.
        QString sql =
            QStringLiteral("SELECT T0.[StockCode], T0.[LinkCode], T1.[Description1], ") +
            sal_SignedSum(QStringLiteral("T0.[Quantity]")) + QStringLiteral(" AS Quantity, ") +
            sal_SignedSum(QStringLiteral("T0.[LineTotalExcl]")) + QStringLiteral(" AS LineTotalExcl, ") +
            sal_SignedSum(QStringLiteral("T0.[LineTotalIncl]")) + QStringLiteral(" AS LineTotalIncl, ") +
            sr_CostColumn(sal_SignedSum(QStringLiteral("T0.[TotalCostExcl]")), QStringLiteral("TotalCostExcl")) + QStringLiteral(", ") +
            sr_ProfitColumn(sal_SignedSum(QStringLiteral("T0.[Profit]")), QStringLiteral("Profit")) +
            QStringLiteral(" FROM DOCDetails T0 WITH (NOLOCK) INNER JOIN STKMaster T1 WITH (NOLOCK) ON (T1.[CO] = T0.[CO]) AND "
                           "(T1.[Branch] = T0.[Branch]) AND (T1.[StockCode] = T0.[StockCode]) AND (T1.[LinkCode] = T0.[LinkCode])") +
            QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(gBranch) +
            QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(to);
        // sTillNo comes from ReadCriteria, which therefore has to run before Extract. The "*ALL*"
        // code adds no condition, so lines of every till are included.
        if (sTillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.TillNo = ") + sg_Quoted(sTillNo);
        // The supplier is a column of the item record T1, which is why that join is an INNER JOIN:
        // a line without an item record cannot be matched to a supplier and is left out.
        // Description1 is in the GROUP BY only because SQL requires it for a selected column that
        // is not summed.
        sql += QStringLiteral(" AND T1.Supplier = ") + sg_Quoted(account) + QStringLiteral(" AND T0.TxTp IN (") +
               QLatin1String(kSalesTxTypes) +
               QStringLiteral(") GROUP BY T0.[StockCode], T0.[LinkCode], T1.[Description1] ORDER BY T0.[StockCode], T0.[LinkCode]");
        return UseSelect(sql);
    }
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        ClearStatus();
        ShowStatus(QStringLiteral("Msg"), QStringLiteral("Report Printed"));
        // Set last, once the report has gone through, so that the next exit request is held back
        // once.
        sDoExit = false;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS028)
