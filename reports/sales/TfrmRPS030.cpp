// "Transaction Activity by Till": every document of the tills in a date
// range with its tender split, signed and sequenced by its type, and the
// debtor refunds paid out at the tills. The cashier is the till's current
// one for a run from today, else the cashier of that day's cash-up.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"
#include "reports/sales/TillReports.h"

namespace {

// Fills one work table from two sources, document headers and debtor transactions, so that both
// print as one list sorted by till and sequence. Extract begins the table, copies the documents
// the chosen type allows, then calls addRefunds, which appends to the same table before
// EndWorkTable closes it. Both paths go through addRow, where orderOf supplies the sequence and
// the sign. Refunds come only from addRefunds, and the document query leaves their type out. The
// row values are positional, so the column list, kAmounts and both callers of addRow have to
// agree.
const ReportFormSpec kSpec{.code = "RPS030",
                           .caption = "Transaction Activity by Till",
                           .memo = "Transaction Activity by Till",
                           .title = "Transaction Activity by Till",
                           .printItem = "Print Report",
                           .waitMessage = "Printing Report. Please wait....."};

// Every branch under "*ALL* - All Branch"; the log-in branch, which only
// head office may change.
constexpr BranchRule kBranches{.items = BranchItems::EveryWithAll, .firstEntry = "All Branch", .home = HomeBranch::Login,
                               .disabledUnlessHO = true, .alwaysHome = true};

// Ties a combo item to the document types it selects. Empty and null mean different things in
// types, so one must not be replaced by the other.
struct TypeChoice {
    const char* item;
    const char* types;  // quoted for IN (...); empty: every type but refunds; null: no documents
};
// The part before the dash is the code that Extract compares with sTxTp, so it has to be unique.
// The first entry is also the fallback when no code matches.
const TypeChoice kTypes[] = {{"A - All Transations", ""},
                             {"B - All Sales & Returns", "'POSCSH', 'POSASL', 'POSCSR', 'POSART'"},
                             {"C - Sales Only (Cash & Account)", "'POSCSH', 'POSASL'"},
                             {"D - Returns Only (Cash & Account) ", "'POSCSR', 'POSART'"},
                             {"E - Account Payments", "'DEBPMT', 'DEBPMR'"},
                             {"F - Account Refunds", nullptr}};

// The sequence of a type in the report and the sign of its amounts. A type
// outside the list follows the listed ones, as it is stored.
struct TypeOrder {
    // The sequence is text of one character, to fit the "C" 1 column that the report sorts on.
    const char *txTp, *sequence;
    double sign;
};
// Returns follow their sales and carry -1: a cash sale sorts at "1" and is added, a cash return
// sorts at "2" and is subtracted. More than nine numbered types would not fit the single
// character, though letters before "Z" would.
const TypeOrder kOrder[] = {{"POSCSH", "1", 1},  {"POSCSR", "2", -1}, {"POSASL", "3", 1},  {"POSART", "4", -1}, {"DEBPMC", "5", 1},
                            {"DEBPMT", "6", 1},  {"DEBPMR", "7", -1}, {"POSVCS", "8", -1}, {"DEBRFN", "9", -1}};
// Looks for an exact match and takes the first. The fallback's empty txTp does no harm, because
// addRow uses only the sequence and sign and writes the type from its own texts.
TypeOrder orderOf(const QString& txTp) {
    for (const TypeOrder& o : kOrder)
        if (txTp == QLatin1String(o.txTp)) return o;
    // "Z" sorts after the digits, and the sign 1 leaves the amounts unchanged.
    return {"", "Z", 1};
}

// Names of the result columns to read, in the order of the last eight work-table columns. The
// amounts addRefunds passes follow this order as well.
const char* const kAmounts[] = {"TotalExcl", "TotalVAT", "TotalIncl", "Cash", "Cheques", "CreditCards", "Vouchers", "Transfers"};

class TfrmRPS030 : public TfrmReportBase {
public:
    TfrmRPS030() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", kBranches);
        cmbTill = addLoadedCombo("cmbTill", "Select Tills", "POSTILLMASTER", "All Tills");
        QStringList items;
        for (const TypeChoice& t : kTypes) items << QLatin1String(t.item);
        cmbTxTp = addCombo("cmbTxTp", "Transaction Types", items);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox *cmbBranch, *cmbTill, *cmbTxTp;
    QLineEdit *edFromDate, *edToDate;
    // Codes stored by ReadCriteria. sTxTp holds the letter before the dash, which Extract looks up
    // again in kTypes.
    QString sBranch, sTxTp, sTill;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sTxTp = code(cmbTxTp);
        sTill = code(cmbTill);
        sBranch = code(cmbBranch);
    }
    bool Validate() override {
        return sal_CheckDates(*this, edFromDate, edToDate,
                              {"Enter the From Date", "Enter the To Date", "From Date cant be later than the To Date"});
    }
    void AddCriteriaLines() override {
        line("From Date", edFromDate->text().trimmed());
        line("To Date", edToDate->text().trimmed());
        line("Till", cmbTill);
        line("Txtp", cmbTxTp);
    }
    // One work-table row; amounts signed by the type.
    bool addRow(const QString& txTp, const QStringList& texts, int lines, const std::vector<double>& amounts) {
        // Puts together the 18 values of a row: the sequence, eight texts, the line count and
        // eight amounts. Nothing here checks the lengths, so a caller that passes one text too few
        // would shift all later values by a column.
        const TypeOrder o = orderOf(txTp);
        std::vector<QVariant> values{QLatin1String(o.sequence)};
        values.insert(values.end(), texts.begin(), texts.end());
        values.push_back(lines);
        // The sign applies to the tender split as well as to the totals, so a POSCSR document
        // stored with 115 in TotalIncl and Cash is written as -115 in both.
        for (double a : amounts) values.push_back(til_NumValue(o.sign * a));
        return AddWorkValues(values);
    }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        // Only the start of the range is compared, as text. A range that begins yesterday and ends
        // today therefore takes its cashiers from the cash-up history throughout.
        const bool today = from == sg_GetServerDate();
        // Begun before either query, since the documents and the refunds both add to it and the
        // refunds are added even when no document query runs.
        if (!BeginWorkTable({{"Sequence", "C", 1},  {"TxTp", "C", 6},     {"TranDate", "C", 10},   {"TillNo", "C", 5},
                             {"Cashier", "C", 30},  {"DocNo", "C", 15},   {"Account", "C", 20},    {"Name", "C", 50},
                             {"SalesRep", "C", 50}, {"Lines", "I", 5},    {"TotalExcl", "F", 3},   {"TotalVAT", "F", 3},
                             {"TotalIncl", "F", 3}, {"Cash", "F", 3},     {"Cheques", "F", 3},     {"Creditcards", "F", 3},
                             {"Vouchers", "F", 3},  {"Transfers", "F", 3}}))
            return false;
        // Starts at "A" so that choice is never null, whatever code the combo gives.
        const TypeChoice* choice = &kTypes[0];
        for (const TypeChoice& t : kTypes)
            if (sg_GetCode(QLatin1String(t.item)).trimmed() == sTxTp) choice = &t;
        // Null skips the document query altogether and leaves just the refunds; an empty string
        // still enters and adds no type filter.
        if (choice->types) {
            ShowStatus(QStringLiteral("Info"), QStringLiteral("Extracting Data...."));
            // This join has to find at most one row per document. The history can hold several
            // cash-ups of a till on one day, hence the extra condition from til_FirstCashupOfDay:
            // two matches under one name would count 3 lines as 6, and under two names would print
            // the document twice. It is an outer join, so a document without a match prints with
            // no cashier.
            const QString cashier = today ? QStringLiteral("LEFT OUTER JOIN POSTillMaster T2 WITH (NOLOCK) ON (T2.[CO] = T0.[CO]) AND "
                                                           "(T2.[Branch] = T0.[SourceBranch]) AND (T2.[TillNo] = T0.[TillNo])")
                                          : QStringLiteral("LEFT OUTER JOIN POSTillHistory T2 WITH (NOLOCK) ON (T2.[CO] = T0.[CO]) AND "
                                                           "(T2.[Branch] = T0.[SourceBranch]) AND (T2.[TillNo] = T0.[TillNo]) AND "
                                                           "(T2.[CashupDate] = T0.[TranDate])") +
                                                til_FirstCashupOfDay(QStringLiteral("T2"), QStringLiteral("T0.[SourceBranch]"),
                                                                     QStringLiteral("T0.[TillNo]"), QStringLiteral("T0.[TranDate]"));
            // Shared by the SELECT and the GROUP BY so that the two cannot drift apart. It can
            // hold no aliases, which a GROUP BY does not accept, and T2.[Name] must remain last
            // because " AS Cashier" is attached straight after it.
            const QString columns = QStringLiteral(
                "T0.[TxTp], T0.[DocNo], T0.[TranDate], T0.[TillNo], T0.[Account], T0.[Name], T0.[Cash], T0.[Cheques], "
                "T0.[CreditCards], T0.[Vouchers], T0.[Transfers], T0.[TotalExcl], T0.[TotalVAT], T0.[TotalIncl], T0.[SalesRep], T2.[Name]");
            // Counts T1.[RecID] and not rows, because the outer join gives a document without
            // lines one row of nulls: that counts as 0 where COUNT(*) would give 1.
            QString sql = QStringLiteral("SELECT ") + columns +
                          QStringLiteral(" AS Cashier, COUNT(T1.[RecID]) AS NoLines FROM DOCHeader T0 WITH (NOLOCK) LEFT OUTER JOIN "
                                         "DOCDetails T1 WITH (NOLOCK) ON (T1.[CO] = T0.[CO]) AND (T1.[Branch] = T0.[Branch]) AND "
                                         "(T1.[TxTp] = T0.[TxTp]) AND (T1.[DocNo] = T0.[DocNo]) ") +
                          cashier + QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO);
            if (sBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[SourceBranch] = ") + sg_Quoted(sBranch);
            sql += QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(to);
            if (sTill != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.[TillNo] = ") + sg_Quoted(sTill);
            // Tests the first character of the list. Choice "A" is empty and must skip this, since
            // "IN ()" is not valid SQL.
            if (*choice->types) sql += QStringLiteral(" AND T0.[TxTp] IN (") + QLatin1String(choice->types) + QLatin1Char(')');
            // DEBRFN is kept out because addRefunds reads those from DEBTxan; without this
            // condition a refund that also has a header would print twice.
            sql += QStringLiteral(" AND T0.[TxTp] <> 'DEBRFN' GROUP BY ") + columns +
                   QStringLiteral(" ORDER BY T0.[TillNo], T0.[TxTp], T0.[TranDate], T0.[DocNo]");
            brt::db::ResultSet rs;
            if (!til_Open(*this, sql, QStringLiteral("DOCHEADER"), QStringLiteral("PrintReport"), rs)) return false;
            for (int r = 0; r < rs.rowCount(); ++r) {
                const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
                std::vector<double> amounts;
                // Read in kAmounts order, which addRow then keeps when it appends them.
                for (const char* a : kAmounts) amounts.push_back(rs.value(r, a).toDouble());
                if (!addRow(text("TxTp"), {text("TxTp"), text("TranDate"), text("TillNo"), text("Cashier"), text("DocNo"),
                                           text("Account"), text("Name"), text("SalesRep")},
                            rs.value(r, "NoLines").toInt(), amounts))
                    return false;
            }
        }
        // Called for every choice, and last, so that the open work table is complete before
        // EndWorkTable.
        if (!addRefunds(from, to, today)) return false;
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Printing Report. Please wait....."));
        // Mixes the refunds in with the documents: within a till, a refund with sequence "9"
        // prints after the numbered types and before any "Z".
        return EndWorkTable(QStringLiteral(" ORDER BY TillNo, Sequence"));
    }
    // The debtor refunds of the debtor-share branch, whatever the till,
    // branch or type chosen.
    bool addRefunds(const QString& from, const QString& to, bool today) {
        // The same choice of cashier source as for the documents, except that a refund has its
        // till in BaseDocNo, so that column is matched with TillNo and given to
        // til_FirstCashupOfDay.
        const QString cashier = today ? QStringLiteral("LEFT OUTER JOIN POSTillMaster T2 WITH (NOLOCK) ON (T2.[CO] = T0.[CO]) AND "
                                                       "(T2.[Branch] = T0.[SourceBranch]) AND (T2.[TillNo] = T0.[BaseDocNo])")
                                      : QStringLiteral("LEFT OUTER JOIN POSTillHistory T2 WITH (NOLOCK) ON (T2.[CO] = T0.[CO]) AND "
                                                       "(T2.[Branch] = T0.[SourceBranch]) AND (T2.[TillNo] = T0.[BaseDocNo]) AND "
                                                       "(T2.[CashUpDate] = T0.[TranDate])") +
                                            til_FirstCashupOfDay(QStringLiteral("T2"), QStringLiteral("T0.[SourceBranch]"),
                                                                 QStringLiteral("T0.[BaseDocNo]"), QStringLiteral("T0.[TranDate]"));
        // The debtor's name comes through an outer join, so a refund still prints when its account
        // has no master record. No grouping is needed, since one transaction makes one row.
        const QString sql =
            QStringLiteral("SELECT T0.[TxTp], T0.[TranDate], T0.[BaseDocNo], T0.[DocNo], T0.[Account], T1.[Name], T0.[Amount], "
                           "T0.[DTOUser], T2.[Name] AS Cashier FROM DEBTxan T0 WITH (NOLOCK) LEFT OUTER JOIN DEBMaster T1 WITH (NOLOCK) "
                           "ON (T1.[CO] = T0.[CO]) AND (T1.[Branch] = T0.[Branch]) AND (T1.[Account] = T0.[Account]) ") +
            cashier + QStringLiteral(" WHERE T0.[TxTp] = 'DEBRFN' AND T0.[CO] = ") + sg_Quoted(gCO) +
            QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(from) +
            QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(to) + QStringLiteral(" ORDER BY T0.[TranDate], T0.[DocNo]");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DEBTxan"), QStringLiteral("GetDebtorsRefund"), rs)) return false;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto text = [&](const char* c) { return rs.value(r, c).toString(); };
            const double amount = rs.value(r, "Amount").toDouble();
            // Follows the eight texts of a document row, with BaseDocNo in the till column and
            // DTOUser in the sales representative's. The amount goes to TotalExcl, TotalIncl and
            // Cash with VAT at 0 and no lines, and addRow turns it round: a refund of 250 shows as
            // -250 in these three columns.
            if (!addRow(QStringLiteral("DEBRFN"), {text("TxTp"), text("TranDate"), text("BaseDocNo"), text("Cashier"), text("DocNo"),
                                                   text("Account"), text("Name"), text("DTOUser")},
                        0, {amount, 0, amount, amount, 0, 0, 0, 0}))
                return false;
        }
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS030)
