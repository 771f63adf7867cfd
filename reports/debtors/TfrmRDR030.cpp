// "Orders / Quotes Detail Report": the lines of the customer orders and
// quotations of the log-in branch over a date range, with what is still to
// be invoiced.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/debtors/DebtorReports.h"

namespace {

// Copies the order lines that match the form's filters into a work table and prints from that
// table. Extract creates the table, builds one query from the choices, writes a row per order line
// and points the report at the result with UseSelect. AfterReport drops the table, so it has to
// outlive Extract. An account typed in is checked when the field is left, while the dates are
// checked in Validate.
const ReportFormSpec kSpec{.code = "RDR030",
                           .caption = "Orders / Quotes Detail Report",
                           .memo = "Orders / Quotes Detail Report",
                           .title = "Debtors : Quotation/Order Detail Report",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report.....",
                           .progress = {.total = true}};

// WriteRow fills these by position, so a column added here needs its value at the same place in
// Extract. SalesRep holds code and name together, and QtyBalance is calculated rather than read.
const std::vector<WorkColumn> kColumns = {
    {"DocNo", "C", 20},       {"Account", "C", 20},      {"Name", "C", 100},      {"Trandate", "C", 10},
    {"DeliveryDate", "C", 10}, {"Balance", "F", 0},      {"TotalIncl", "F", 0},   {"SalesRep", "C", 50},
    {"Status", "C", 1},        {"Stockcode", "C", 20},   {"Description1", "C", 150}, {"Quantity", "F", 0},
    {"Price", "F", 0},         {"LineTotalIncl", "F", 0}, {"QtyInvoice", "F", 0}, {"QtyBalance", "F", 0},
};

class TfrmRDR030 : public TfrmReportBase {
public:
    TfrmRDR030() : TfrmReportBase(kSpec), table_(QStringLiteral("RDR030"), kColumns) {
        cmbDocType = addCombo("cmbDocType", "Document Type", {"*ALL* - All Documents", "O - Sales Orders", "Q - Quotations"}, 1);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Debtor, .hint = "*Optional"},
                                   [this] { edAccountExit(); });
        cmbDocStatus = addCombo("cmbDocStatus", "Document Status",
                                {"*ALL* - All Documents", "O - Open", "P -Open and Partial", "C - Closed"}, 2);
        cmbSalesRep = addLoadedCombo("cmbSalesRep", "SalesRep", "SysSalesReps", "All Salesreps");
    }

    // Runs when the account field is left, and puts the status line and the name beside the field
    // in step with what was typed.
    void edAccountExit() {
        const QString typed = edAccount->text().trimmed();
        ClearStatus();
        // Blank stands for all accounts, so a name left from an earlier entry must go.
        if (typed.isEmpty()) return AccountName(edAccount)->clear();
        // A completed pick ends here. When accountPick returns false, control falls through to the
        // lookup below.
        if (typed == QLatin1String("?") && accountPick(edAccount, QString())) return;
        // An empty lookup result is taken to mean that the account does not exist.
        if (accountLookUp(edAccount).trimmed().isEmpty()) refuse(edAccount, QStringLiteral("Account Number Entered is INVALID"));
    }

private:
    BrtComboBox *cmbDocType, *cmbDocStatus, *cmbSalesRep;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    WindowWorkTable table_;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Validate() override { return deb_CheckOrderDates(*this, edFromDate, edToDate); }
    bool Extract() override {
        if (!table_.Create()) return false;
        const QString account = edAccount->text().trimmed();
        line("Date Range", edFromDate->text() + QStringLiteral("  -  ") + edToDate->text());
        line("Account", account.isEmpty() ? QStringLiteral("All Accounts")
                                          : account + QStringLiteral("  -  ") + AccountName(edAccount)->text().trimmed());
        line("SalesRep", cmbSalesRep);
        line("Document Type", cmbDocType);
        // The joins are inner, so a document without lines, or whose rep is not found in
        // SysSalesReps for the source branch, does not appear. A document with three lines gives
        // three rows, each repeating the header's Balance and TotalIncl; adding those two columns
        // over the rows would count them three times.
        QString sql = QStringLiteral("SELECT T0.DocNo, T0.Account, T0.[Name], T0.TranDate, T0.DeliveryDate, T0.Balance, T0.TotalExcl, "
                                     "T0.TotalIncl, T0.SalesRep, T0.Status, T1.StockCode, T1.LinkCode, T1.Description1, T1.Quantity, "
                                     "T1.Price, T1.LineTotalIncl, T1.QtyInvoice, T2.RepCode, T2.RepName FROM ORDHeader T0 WITH (NOLOCK) "
                                     "INNER JOIN ORDDetails T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = "
                                     "T0.TxTp AND T1.DocNo = T0.DocNo INNER JOIN SysSalesReps T2 WITH (NOLOCK) ON T2.CO = T0.CO AND "
                                     "T2.Branch = T0.SourceBranch AND T2.RepCode = T0.SalesRep WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.SourceBranch = ") + sg_Quoted(gBranch) + deb_OrderTypeCondition(code(cmbDocType));
        if (!account.isEmpty()) sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
        // Both end dates are included.
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(edFromDate->text()) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(edToDate->text());
        // *ALL* is a choice of the combo and not a rep code, so it must add no condition.
        if (code(cmbSalesRep) != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.SalesRep = ") + sg_Quoted(code(cmbSalesRep));
        const QString status = code(cmbDocStatus);
        // Each choice maps to stored status values: O to '0', P to '0' and '5', C to '9'. *ALL*
        // matches none of the three tests and leaves the status open.
        if (status == QLatin1String("O")) sql += QStringLiteral(" AND T0.Status = '0'");
        if (status == QLatin1String("P")) sql += QStringLiteral(" AND T0.Status IN ('0','5')");
        if (status == QLatin1String("C")) sql += QStringLiteral(" AND T0.Status = '9'");
        brt::db::ResultSet rs;
        if (!deb_Open(*this, sql + QStringLiteral(" ORDER BY T0.TranDate, T0.DocNo"), QStringLiteral("SQL Error on Table: OrdHeader :-"),
                      QStringLiteral("PrintReport"), rs))
            return false;
        if (rs.rowCount() == 0) return refuse(nullptr, QStringLiteral("No Records on OrdHeader "));
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report....."));
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            // Values are fetched by column name, so the order of the select list does not matter
            // here.
            const auto f = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
            const QString link = f("LinkCode").toString().trimmed();
            // A line with a link code shows that in place of its stock code. The description is
            // cut to 100 characters, within the column's 150. The last value is the quantity still
            // to invoice: 10 ordered and 4 invoiced gives 6.
            table_.WriteRow({f("DocNo"), f("Account"), f("Name"), f("TranDate"), f("DeliveryDate"), f("Balance"), f("TotalIncl"),
                             f("RepCode").toString() + QStringLiteral(" - ") + f("RepName").toString(), f("Status"),
                             link.isEmpty() ? f("StockCode") : QVariant(link), f("Description1").toString().left(100), f("Quantity"),
                             f("Price"), f("LineTotalIncl"), f("QtyInvoice"), f("Quantity").toDouble() - f("QtyInvoice").toDouble()});
        }
        // The result is kept and tested after EndProgress, so the progress display is closed on
        // failure as well.
        const bool filled = table_.Flush();
        EndProgress();
        if (!filled) return false;
        // The print order is set here and differs from the reading order: within a date, the rows
        // go by account before document number.
        return UseSelect(QStringLiteral("SELECT * FROM ") + table_.Name() + QStringLiteral(" ORDER BY Trandate, Account, DocNo"));
    }
    // The base handling runs first and the table goes last, because the report's select reads from
    // it.
    void AfterReport() override {
        TfrmReportBase::AfterReport();
        table_.Drop();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR030)
