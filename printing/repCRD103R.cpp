/*
 * Builds one creditor's statement in a work table and hands it to the report runner. The inputs
 * are the rep_CRD103R_ globals, so a caller sets them before rep_CRD103R_Run. Control passes in a
 * fixed order: work tables, master data and balances into a Header, opening balance, statement
 * rows, logo, optional totals, print request. Each statement row repeats the header values, so one
 * select feeds both the heading and the lines. The totals are queried from the statement table
 * itself, which is why its rows must be flushed first.
 */
#include "printing/repCRD103R.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysTempTables.h"

#include <array>

// The helpers and SQL builders below read these directly, so they have to keep their values until
// the run has returned.
QString rep_CRD103R_Account, rep_CRD103R_FromDate, rep_CRD103R_ToDate, rep_CRD103R_StmtDate, rep_CRD103R_OutputType;
int rep_CRD103R_FromAP = 0, rep_CRD103R_ToAP = 0;

namespace {

const QString kProgram = QStringLiteral("repCRD103R");

// Rows are filled by position: headerValues supplies the first 17 columns, ACCOUNT to TODATE, and
// extract appends the next 12, TRANDATE to VATAmount. IMAGESMALL gets no value there and is set
// afterwards by SetPicture. A column added, removed or moved here needs the same change in those
// lists.
const std::vector<WorkColumn> kStatement = {
    {"ACCOUNT", "C", 10},     {"NAME", "C", 50},        {"TELEPHONE", "C", 50},   {"FAX", "C", 50},        {"EMAIL", "C", 80},
    {"TERMS", "C", 50},       {"DCURR", "F", 0},        {"D030", "F", 0},         {"D060", "F", 0},        {"D090", "F", 0},
    {"D120", "F", 0},         {"TOTALBALANCE", "F", 0}, {"STMTDATE", "C", 10},    {"FROMAP", "I", 0},      {"TOAP", "I", 0},
    {"FROMDATE", "C", 10},    {"TODATE", "C", 10},      {"TRANDATE", "C", 10},    {"TXTP", "C", 10},       {"DOCNO", "C", 20},
    {"BaseDocNo", "C", 20},   {"BaseDocDate", "C", 10}, {"BaseDocType", "C", 20}, {"DETAILS", "C", 100},   {"REFERENCE", "C", 100},
    {"DEBIT", "F", 0},        {"CREDIT", "F", 0},       {"BALANCE", "F", 0},      {"VATAmount", "F", 0},
    {"IMAGESMALL", "P", 0},
};
// TxTp holds the printed text of a type rather than its code, hence 50 characters against the 10
// of the statement's TXTP.
const std::vector<WorkColumn> kSummary = {{"TxTp", "C", 50}, {"Total", "F", 0}, {"TotalOwing", "F", 0}};

QString q(const QString& v) { return sg_Quoted(v); }

// The key shared by the CRDMASTER, CRDBALANCES and CRDTxans queries. The text already holds the
// WHERE, so callers add their own conditions with AND.
QString accountWhere() {
    return QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") + q(gCreditorBranch) + QStringLiteral(" AND ACCOUNT = ") +
           q(rep_CRD103R_Account);
}

double sumOf(const brt::db::ResultSet& rs, std::initializer_list<const char*> columns) {
    double v = 0;
    for (const char* c : columns) v += rs.value(0, QLatin1String(c)).toDouble();
    return v;
}

// The header values of one print; every print starts them afresh.
struct Header {
    QString name, telephone, fax, email, terms;
    // Stays at zero when the last period has no balances row.
    std::array<double, 5> buckets{};
    // The two come from different periods: total from the row of rep_CRD103R_ToAP, opening from
    // the period before rep_CRD103R_FromAP.
    double total = 0, opening = 0;
};

// Returns false when the account has no CRDMASTER row, which makes the run end without a report.
// The balances are a second, separate read, and a creditor without a row for the last period still
// gets a statement.
bool readMaster(Header& h) {
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDMASTER ") + accountWhere());
        if (rs.rowCount() == 0) return false;
        const auto t = [&](const char* c) { return rs.value(0, QLatin1String(c)).toString(); };
        h.name = t("NAME");
        // A second number that is empty or just blanks gives way to TELEPHONE.
        h.telephone = t("TELEPHONE2").trimmed().isEmpty() ? t("TELEPHONE") : t("TELEPHONE2");
        h.fax = t("FAX");
        h.email = t("EMAIL");
        h.terms = rep_CRD103R_TermsText(rs.value(0, QStringLiteral("TERMFROMVALUE")).toInt(), t("TERMFROMTYPE"), t("TERMFROM"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300039"), QStringLiteral("SQL Error on Table: CRDMASTER :-") + kCR + e.message(), kProgram,
                     QStringLiteral("rep_CRD103R_CrdMaster"));
    }
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDBALANCES ") + accountWhere() +
                                                                QStringLiteral(" AND AP = ") + q(QString::number(rep_CRD103R_ToAP)));
        if (rs.rowCount()) {
            // The statement has five ageing columns, so the four oldest balances are folded into
            // the last one: B120 100, B150 50, B180 0 and BOVER 25 print as 175 under D120.
            h.buckets = {sumOf(rs, {"BCURR"}), sumOf(rs, {"B030"}), sumOf(rs, {"B060"}), sumOf(rs, {"B090"}),
                         sumOf(rs, {"B120", "B150", "B180", "BOVER"})};
            h.total = sumOf(rs, {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOVER"});
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300040"), QStringLiteral("SQL Error on Table: CRDBALANCES :-") + kCR + e.message(), kProgram,
                     QStringLiteral("rep_CRD103R_CrdMaster"));
    }
    return true;
}

// The opening balance is the closing position of the period before the range, added up over its
// eight ageing columns. With no previous period (0) or no row for it, the statement opens at 0.
void readOpening(Header& h) {
    h.opening = 0;
    const int previous = sld_GetPrevAP(rep_CRD103R_FromAP, 1);
    if (previous == 0) return;
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDBalances WITH (NOLOCK)") + accountWhere() +
                                                                QStringLiteral(" AND AP = ") + q(QString::number(previous)));
        if (rs.rowCount()) h.opening = sumOf(rs, {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOVER"});
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300040"), QStringLiteral("SQL Error Reading CRDBALANCES ") + kCR + e.message(), kProgram,
                     QStringLiteral("rep_CRD103R_GetOpeningBalance"));
    }
}

// The order must match the first 17 columns of kStatement, since nothing here names the column a
// value belongs to.
std::vector<QVariant> headerValues(const Header& h) {
    return {rep_CRD103R_Account, h.name, h.telephone, h.fax, h.email, h.terms, h.buckets[0], h.buckets[1], h.buckets[2], h.buckets[3],
            h.buckets[4], h.total, rep_CRD103R_StmtDate, rep_CRD103R_FromAP, rep_CRD103R_ToAP, rep_CRD103R_FromDate, rep_CRD103R_ToDate};
}

// The opening row and a row per transaction, with the running balance.
bool extract(WindowWorkTable& table, const Header& h) {
    // The opening row takes the from-date and the type OPENBAL. That type code is what
    // sumTransactionTotals later recognises it by, and its amount stands in the balance column
    // while debit and credit stay 0.
    std::vector<QVariant> opening = headerValues(h);
    for (const QVariant& v : std::vector<QVariant>{rep_CRD103R_FromDate, QStringLiteral("OPENBAL"), QString(), QString(), QString(), QString(),
                                                   QStringLiteral("Opening Balance : ") + QString::number(rep_CRD103R_FromAP), QString(), 0.0,
                                                   0.0, h.opening, 0.0})
        opening.push_back(v);
    table.AddRow(opening);
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(rep_CRD103R_TxansSQL());
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100073"), QStringLiteral("SQL Error on Table: CRDTxans :-") + kCR + e.message(), QStringLiteral("CRD103R"),
                     QStringLiteral("ExtractData"));
        return false;
    }
    // With no transactions the opening row is left unflushed and the false result suppresses the
    // report.
    if (rs.rowCount() == 0) return false;
    double running = h.opening;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto v = [&](const char* c) { return rs.value(r, QLatin1String(c)); };
        const double amount = v("Amount").toDouble();
        const bool debit = v("DrCr").toString() == QLatin1String("D");
        const bool credit = v("DrCr").toString() == QLatin1String("C");
        // A creditor's balance grows with credits and shrinks with debits: opening 1000, credit
        // 200, debit 500 gives 1200 and then 700. A row marked neither D nor C leaves the balance
        // as it was and shows 0 in both amount columns.
        running += credit ? amount : debit ? -amount : 0.0;
        std::vector<QVariant> row = headerValues(h);
        for (const QVariant& c : std::vector<QVariant>{v("TranDate"), v("TxTp"), v("DocNo"), v("BaseDocNo"), v("BaseDocDate"), v("BaseDocType"),
                                                       v("Details"), v("Reference"), debit ? amount : 0.0, credit ? amount : 0.0, running,
                                                       v("VATAmount")})
            row.push_back(c);
        table.AddRow(row);
    }
    // The rows must be in the table before the logo is set on them and before the totals are
    // selected from it.
    return table.Flush();
}

// The totals per type: the opening balance, then each type's credits less
// its debits, each row with what is owing in all.
bool sumTransactionTotals(const WindowWorkTable& statement, WindowWorkTable& summary) {
    brt::db::ResultSet rs;
    try {
        // The left join keeps types that SysTxTp does not know, OPENBAL possibly among them. MAX
        // is there because the description is not in the GROUP BY; it does not choose between
        // amounts.
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT T0.TxTp, MAX(T1.TxTpDesc) AS TxTpDesc, SUM(T0.Credit - T0.Debit) AS Total, "
                                                      "SUM(T0.Balance) AS Balance FROM ") +
                                       statement.Name() +
                                       QStringLiteral(" T0 LEFT JOIN SysTxTp T1 WITH (NOLOCK) ON T1.TxTp = T0.TxTp "
                                                      "GROUP BY T0.TxTp ORDER BY T0.TxTp DESC"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100073"), QStringLiteral("SQL Error on Table: ") + statement.Name() + kCR + e.message(), kProgram,
                     QStringLiteral("SumTransactionTotals"));
        return false;
    }
    if (rs.rowCount() == 0) return false;
    double owing = 0;
    std::vector<std::pair<QString, double>> rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const bool opening = rs.value(r, QStringLiteral("TxTp")).toString() == QLatin1String("OPENBAL");
        // The opening row has no debit or credit, so its Total would be 0 and its Balance is taken
        // instead. For the other types the summed Balance adds up running balances and means
        // nothing, so their Total is used.
        const double value = rs.value(r, opening ? QStringLiteral("Balance") : QStringLiteral("Total")).toDouble();
        QString text = opening ? QStringLiteral("OPENING BALANCE") : rs.value(r, QStringLiteral("TxTpDesc")).toString();
        // A type without a description prints its code.
        if (text.trimmed().isEmpty()) text = rs.value(r, QStringLiteral("TxTp")).toString();
        rows.emplace_back(text, value);
        owing += value;
    }
    // A second pass is needed because owing is complete only after the last type. With opening
    // 1000, a type at 200 and one at -500, all three rows carry 700.
    for (const auto& [text, value] : rows) summary.AddRow({text, value, owing});
    return summary.Flush();
}

}  // namespace

// The order matters to extract, which accumulates the running balance row by row; RecID settles
// the order within one date.
QString rep_CRD103R_TxansSQL() {
    return QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK) ") + accountWhere() + QStringLiteral(" AND (AP >= ") +
           q(QString::number(rep_CRD103R_FromAP)) + QStringLiteral(" AND AP <= ") + q(QString::number(rep_CRD103R_ToAP)) +
           QStringLiteral(") ORDER BY Trandate, RecID");
}

// Every type but "D" reads as months and every origin but "I" as statement, so 30, "D", "I" gives
// "30 Days FROM  Invoice ". Both parts bring their own blank, which leaves two in the middle.
QString rep_CRD103R_TermsText(int value, const QString& type, const QString& from) {
    if (value == 0) return QStringLiteral("C.O.D");
    if (value < 0) return QString();
    return QString::number(value) + (type == QLatin1String("D") ? QStringLiteral(" Days FROM ") : QStringLiteral(" Months FROM ")) +
           (from == QLatin1String("I") ? QStringLiteral(" Invoice ") : QStringLiteral(" Statement "));
}

CrdStatementRun rep_CRD103R_Run() {
    CrdStatementRun run;
    const bool withSummary = sfbrt_GetParamValue(QStringLiteral("CRD"), 46).trimmed() == QLatin1String("Y");
    WindowWorkTable statement(QStringLiteral("CRD103R"), kStatement);
    WindowWorkTable summary(QStringLiteral("CRD103RA"), kSummary);
    // The summary table is created just when the parameter asks for it. A failure returns with
    // tables still false, the one case rep_CRD103R_PrintStatement reports as false.
    if (!statement.Create() || (withSummary && !summary.Create())) return run;
    run.tables = true;
    Header h;
    if (readMaster(h)) {
        readOpening(h);
        // The logo only where the branch names one (BRANCH 148).
        if (extract(statement, h) && statement.SetPicture("IMAGESMALL", sfbrt_BranchLogo(QString())) &&
            (!withSummary || sumTransactionTotals(statement, summary))) {
            const QString range = QString::number(rep_CRD103R_FromAP) + QLatin1Char('-') + QString::number(rep_CRD103R_ToAP);
            // The report name and the second data source depend on the same flag, as the summary
            // table has rows only when withSummary is set.
            ReportRequest r = sr_SessionRequest(QStringLiteral("CRD"), withSummary ? QStringLiteral("CRD103RA") : QStringLiteral("CRD103R"));
            r.docNo = range;
            r.account = rep_CRD103R_Account;
            r.title = QStringLiteral("Statement [") + range + QLatin1Char(']');
            r.outputType = rep_CRD103R_OutputType.trimmed().isEmpty() ? QStringLiteral("V") : rep_CRD103R_OutputType;
            r.mailTo = h.email.trimmed();
            r.data[0] = ReportDataSource::select(QStringLiteral(" SELECT * FROM ") + statement.Name() + QStringLiteral(" ORDER BY RecID"));
            if (withSummary)
                r.data[1] = ReportDataSource::select(QStringLiteral(" SELECT * FROM ") + summary.Name() + QStringLiteral(" ORDER BY TxTp DESC"));
            // Both work tables are still in scope here, and the request's selects refer to them by
            // name.
            const ReportResult done = sr_PrintRequest(r);
            run.printed = done.ok();
            run.pdfPath = done.pdfPath;
        }
    }
    return run;
}

bool rep_CRD103R_PrintStatement() { return rep_CRD103R_Run().tables; }
