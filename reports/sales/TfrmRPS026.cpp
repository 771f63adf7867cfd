// "Boloro/Mobi-Cash Transactions": the mobile-money transactions of the
// log-in branch's tills in a date range, payments and deposits apart.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

namespace {

// Reads the mobile-money rows of one branch and date range and copies them to a work table,
// splitting the single stored total into a payment and a deposit column. The combo choice is first
// translated through a small table into a document type and a service, and extraction builds its
// conditions from those. Reading the criteria must therefore come before extraction.
const ReportFormSpec kSpec{.code = "RPS026",
                           .caption = "Boloro/Mobi-Cash Transactions",
                           .memo = "Print a Report of the Boloro and Mobi-Cash Transactions",
                           .title = "Boloro/Mobi-Cash Txans",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// Payment and Deposit are worked out in Extract; the other columns are copied from fields of the
// same name. Values are matched by position, so the order here and in the row built there must
// stay the same.
const std::vector<WorkColumn> kColumns{
    {"TranDate", "C", 10}, {"TxTp", "C", 6},     {"TillNo", "C", 5},      {"DocNo", "C", 25},         {"OrderNo", "C", 25},
    {"TxanID", "C", 50},   {"TagNo", "C", 20},   {"CellNo", "C", 20},     {"Reference", "C", 20},     {"DrCr", "C", 1},
    {"Payment", "F", 0},   {"Deposit", "F", 0},  {"NewBalance", "F", 0},  {"TradeCompany", "C", 10},  {"Status", "C", 1},
    {"Message", "C", 100}};

// The transaction-type items: the document type and the service each names.
struct TradeChoice {
    const char* code;
    const char* txTp;
    const char* company;
};
// The code is the letter that starts the combo item, so a new item there needs a row here too.
// "B", for example, leads to POSCSH with BOLORO.
const TradeChoice kChoices[] = {{"A", "*ALL*", "*ALL*"}, {"B", "POSCSH", "BOLORO"}, {"M", "POSMCD", "MOBICASH"}};

class TfrmRPS026 : public TfrmReportBase {
public:
    TfrmRPS026() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbTradeCompany = addCombo("cmbTradeCompany", "Transaction Type",
                                   {"A - All Transactions", "B - Boloro Payments", "M - Mobi-Cash Deposits"});
        cmbTill = addLoadedCombo("cmbTill", "Till No", "POSTILLMASTER", "ALL TILLS");
    }

private:
    BrtComboBox *cmbTradeCompany, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QString sTxTp, sTillNo, sTradeCompany;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    void ReadCriteria() override {
        const QString chosen = code(cmbTradeCompany);
        // Both strings are set together from one row, so type and service always belong to the
        // same choice. A code with no row would leave both as they were.
        for (const TradeChoice& c : kChoices)
            if (chosen == QLatin1String(c.code)) sTxTp = QLatin1String(c.txTp), sTradeCompany = QLatin1String(c.company);
        sTillNo = code(cmbTill);
    }
    bool Extract() override {
        // The form offers no branch choice, so the query is held to gBranch.
        QString sql = QStringLiteral("SELECT * FROM POSMobiCash WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                      QStringLiteral(" AND Branch = ") + sg_Quoted(gBranch) + QStringLiteral(" AND TranDate >= ") +
                      sg_Quoted(edFromDate->text().trimmed()) + QStringLiteral(" AND TranDate <= ") +
                      sg_Quoted(edToDate->text().trimmed());
        // Without a chosen till the condition is left out, and the sort by date and then till
        // keeps each till's rows of a day together.
        if (sTillNo != QLatin1String("*ALL*")) sql += QStringLiteral(" AND TillNo = ") + sg_Quoted(sTillNo);
        // Boloro payments and Mobi-Cash deposits are of their service as well
        // as of their document type.
        if (sTxTp != QLatin1String("*ALL*"))
            sql += QStringLiteral(" AND TxTp = ") + sg_Quoted(sTxTp) + QStringLiteral(" AND TradeCompany = ") + sg_Quoted(sTradeCompany);
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql + QStringLiteral(" ORDER BY TranDate, TillNo, RecID"), QStringLiteral("POSMobiCash"),
                      QStringLiteral("ExtractData"), rs))
            return false;
        // An empty result is reported and ends the run before the work table is begun or any
        // criteria line is added.
        if (rs.rowCount() == 0) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("NO Data Found for Selected Date Range"));
            return false;
        }
        if (!flow().BeginWorkTable(kColumns)) return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto v = [&](const char* c) { return rs.value(r, c); };
            // Only D counts as a debit. A total of 250 marked D becomes Payment 250 and Deposit 0;
            // with any other mark, a blank included, it becomes Payment 0 and Deposit 250. Every
            // row fills both columns, so each can be summed on its own.
            const bool debit = v("DrCr").toString().trimmed().toUpper() == QLatin1String("D");
            const double total = v("Total").toDouble();
            if (!AddWorkValues(tnd_Row(kColumns, {v("TranDate"), v("TxTp"), v("TillNo"), v("DocNo"), v("OrderNo"), v("TxanID"),
                                                  v("TagNo"), v("CellNo"), v("Reference"), v("DrCr"), debit ? total : 0,
                                                  debit ? 0 : total, v("NewBalance"), v("TradeCompany"), v("Status"), v("Message")})))
                return false;
        }
        line("Transaction Type", cmbTradeCompany);
        line("Date Range", edFromDate->text().trimmed() + QStringLiteral("  -  ") + edToDate->text().trimmed());
        line("Till No", cmbTill);
        // Reading back by RecID relies on the rows having been added in the query's order of date,
        // till and record.
        return EndWorkTable(QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS026)
