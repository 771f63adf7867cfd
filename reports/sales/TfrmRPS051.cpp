// "Sales/Quotation Production Progress Report": the lines of the orders and
// quotations due for delivery in a period with what was ordered and what
// was dispatched, in quantities and boxes.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

// Prints order and quotation lines with their ordered and dispatched quantities and boxes, picked
// by the delivery date of the header. Showing the form sets up both dates through sr_Today.
// Extract then builds one SELECT step by step, adding a condition for each choice that narrows the
// list and a criteria line for the printout beside it, and hands the finished text to UseSelect.
// No work table is filled here.
const ReportFormSpec kSpec{.code = "RPS051",
                           .caption = "Sales/Quotation Production Progress Report",
                           .memo = "Print a Production / Sales Order progress report",
                           .title = "Production Summary Report",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRPS051 : public TfrmReportBase {
public:
    TfrmRPS051() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor, .clearPanel = true, .questionMark = true});
        addHint("lblAccount", "Blank For All Accounts");
        cmbTxTp = addCombo("cmbTxTp", "Transaction Type", {"*ALL* - Quotes and Sales Order", "DEBQOT - Quotations", "DEBSOR - Sales Order"});
    }

private:
    QLineEdit *edFromDate, *edToDate, *edAccount;
    BrtComboBox* cmbTxTp;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Extract() override {
        // The inner join to STKMaster needs a stock code from the detail line, so a header without
        // lines drops out in spite of the outer join before it, and so does a line whose item is
        // not in the master. The item is looked up under gStockBranch, not under the branch of the
        // order.
        QString sql = QStringLiteral("SELECT T0.Account, T0.[Name], T0.DocNo, T0.TranDate, T0.TranTime, T0.EODDate AS ProductionDate, "
                                     "T1.StockCode, T1.LinkCode, T1.Description1, T1.Quantity, T1.NoOfBox, T1.DispatchQty, T1.DispatchBox, "
                                     "T1.Price, T1.LineTotal FROM ORDHeader T0 WITH (NOLOCK) LEFT OUTER JOIN ORDDetails T1 WITH (NOLOCK) "
                                     "ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.DocNo = T0.DocNo AND T1.TranDate = T0.TranDate "
                                     "INNER JOIN STKMaster T2 WITH (NOLOCK) ON T2.CO = T1.CO AND T2.Branch = ") +
                      sg_Quoted(gStockBranch) +
                      QStringLiteral(" AND T2.StockCode = T1.StockCode AND T2.LinkCode = T1.LinkCode WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.Branch"), QStringLiteral("Branch"));
        // The code is the part of the entry before the dash: "DEBQOT - Quotations" filters TxTp on
        // DEBQOT, while *ALL* adds neither a condition nor a criteria line.
        if (code(cmbTxTp) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.TxTp = ") + sg_Quoted(code(cmbTxTp));
            line("Transaction Type", cmbTxTp);
        }
        sql += QStringLiteral(" AND T0.DeliveryDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.DeliveryDate <= ") +
               sg_Quoted(edToDate->text()) + QStringLiteral(" AND T2.StockType <> 'T'");
        line("To Date", edToDate->text());
        line("From Date", edFromDate->text());
        const QString account = edAccount->text().trimmed();
        // An empty account means all accounts, as the hint on the form says. The name is only
        // added to the printed line; the filter uses the number alone.
        if (!account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line("Account", account + QLatin1Char(' ') + AccountName(edAccount)->text().trimmed());
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.TranDate DESC"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS051)
