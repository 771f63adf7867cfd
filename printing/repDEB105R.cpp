/*
 * Produces a debtor's account statement in two variants, interactive and mailed, through one
 * routine, runStatement. It collects the master record, aged balances, last payment and
 * stored-procedure results into a header row, then writes an opening row and the transactions to a
 * work table, each row carrying the header values. A ReportPrintFlow then prints from that table.
 * The gDeb105R globals feed rep_DEB105R_PrintStatement alone; the two registered print units get
 * their values in the PrintJob. Failed reads and look-ups surface as exceptions, which
 * runStatement turns into the outcome's error text.
 */
#include "printing/repDEB105R.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "printing/DebtorStatementRun.h"
#include "printing/PrintRegistry.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/lookups/SysDeb.h"
#include "reporting/run/ReportRunner.h"

#include <QDate>
#include <QLocale>
#include <map>

// Inputs of rep_DEB105R_PrintStatement, which copies them into a PrintJob; runStatement itself
// does not look at them.
QString gDeb105RAccount, gDeb105RStmtDate, gDeb105RFromAPStart, gDeb105RToAPEnd;
int gDeb105RFromAP = 0, gDeb105RToAP = 0;

namespace {

using brt::db::ResultSet;

// What sets the mailing's statement apart from the interactive one: the
// error dialogs' program texts (the unit's own, and the line read's).
struct Variant {
    const char* unit;
    const char* program;
    // Used for the transaction read alone; the other reads report under program.
    const char* linesProgram;
    // Beyond the texts, this flag switches on the rebuilding of the aged balances, the closing row
    // of an empty range, the fixed template and the output type "P".
    bool mailed;
};
const Variant kInteractive{kUnitStatement, "repDEB105R", "DEB105R", false};
const Variant kMailed{kUnitMailedStatement, "repDEB305R", "DEB305R", true};

// The columns of the work table. The mailing's statement fills the same
// ones as the interactive statement: a debtor reads one statement whichever
// way it leaves.
const WorkColumn kColumns[] = {
    {"Account", "C", 10},      {"Name", "C", 50},        {"BusAddress1", "C", 40}, {"BusAddress2", "C", 40}, {"BusAddress3", "C", 40},
    {"BusAddress4", "C", 40},  {"BusPostCode", "C", 6},  {"Telephone", "C", 50},   {"Telephone2", "C", 50},  {"Fax", "C", 50},
    {"EMail", "C", 250},       {"Terms", "C", 50},       {"D007", "F", 0},         {"D014", "F", 0},         {"D021", "F", 0},
    {"DD30", "F", 0},          {"DCurr", "F", 0},        {"D030", "F", 0},         {"D060", "F", 0},         {"D090", "F", 0},
    {"D120", "F", 0},          {"D150", "F", 0},         {"D180", "F", 0},         {"DOver", "F", 0},        {"DCurrName", "C", 10},
    {"D30Name", "C", 10},      {"D60Name", "C", 10},     {"D90Name", "C", 10},     {"D120Name", "C", 10},    {"D150Name", "C", 10},
    {"D180Name", "C", 10},     {"TotalBalance", "F", 0}, {"StMtDate", "C", 10},    {"FromAP", "I", 0},       {"ToAP", "I", 0},
    {"FromDate", "C", 10},     {"ToDate", "C", 10},      {"TranDate", "C", 10},    {"TxTp", "C", 10},        {"DocNo", "C", 20},
    {"Details", "C", 50},      {"Reference", "C", 50},   {"Debit", "F", 0},        {"Credit", "F", 0},       {"Balance", "F", 0},
    {"AmountDUE", "F", 0},     {"LastPaidDate", "C", 10}, {"LastPaidAmnt", "F", 0}, {"ImageSmall", "P", 0},
};
// These names serve twice: as DEBBalance columns to read and as work table columns to fill.
// kOpenItemBuckets runs parallel to them by index, so both lists must keep the same order and
// length.
const char* const kBuckets[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
const char* const kOpenItemBuckets[] = {"BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};
// Seven names for eight buckets: DOver covers no single month and has no name column.
const char* const kMonthNames[] = {"DCurrName", "D30Name", "D60Name", "D90Name", "D120Name", "D150Name", "D180Name"};

// Both variants share the column list, and the mailed one differs just in a shorter EMail column,
// 70 against 250.
std::vector<WorkColumn> columnsOf(const Variant& v) {
    std::vector<WorkColumn> out(std::begin(kColumns), std::end(kColumns));
    if (v.mailed)
        for (WorkColumn& w : out)
            if (QLatin1String(w.name) == QLatin1String("EMail")) w.length = 70;
    return out;
}

using Row = std::map<QString, QVariant>;

// The calls below use the result without testing for failure, because a failed read leaves by
// StatementReadFailed, caught at the end of runStatement. An empty result is not a failure and is
// handled at each call.
ResultSet read(const QString& sql, const QString& errorNo, const QString& message, const Variant& v, const char* routine,
               const char* program = nullptr) {
    return dst_Read(sql, errorNo, message, QLatin1String(program ? program : v.program), routine);
}

QString accountWhere(const QString& account) { return dst_AccountWhere(account); }

// "EXEC name 'co','branch','account','ap'": the four arguments as the
// suite's procedures take them.
QString exec(const char* procedure, const QString& account, int ap) {
    return QStringLiteral("EXEC ") + QLatin1String(procedure) + QLatin1Char(' ') + sg_Quoted(gCO) + QLatin1Char(',') +
           sg_Quoted(gDebtorBranch) + QLatin1Char(',') + sg_Quoted(account) + QLatin1Char(',') + sg_Quoted(QString::number(ap));
}

// An empty result reads as 0.0, so a missing balance row counts as a zero balance. Where no row
// must stop the run, the caller tests rowCount itself.
double first(const ResultSet& rs, const char* column) { return rs.rowCount() > 0 ? rs.value(0, QLatin1String(column)).toDouble() : 0.0; }

// The user's own statement form (SYSUserForms "DEBSTM" and its SYSForms
// row), without its ".rtm"; "DEB105R" otherwise.
QString statementForm(const Variant& v) {
    QString name = QStringLiteral("DEB105R");
    const ResultSet user = read(QStringLiteral("SELECT FormCode FROM SYSUserForms WHERE [CO] = ") + sg_Quoted(gCO) +
                                    QStringLiteral(" AND [TxTp] = 'DEBSTM' AND [UserCode] = ") + sg_Quoted(gUserCode),
                                QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSUserForms :-"), v, "rep_DEB105R_GetDefaultForm");
    if (user.rowCount() == 0) return name;
    const ResultSet form = read(QStringLiteral("SELECT ReportName FROM SYSForms WHERE [FormCode] = ") + sg_Quoted(user.value(0, 0).toString()),
                                QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSForms :-"), v, "rep_DEB105R_GetDefaultForm");
    if (form.rowCount() == 0) return name;
    QString own = form.value(0, 0).toString().trimmed();
    // Four characters go for a three-letter test because the dot is dropped too: "MYFORM.rtm"
    // becomes "MYFORM". The comparison is case-sensitive.
    if (own.endsWith(QLatin1String("rtm"))) own.chop(4);
    return own.isEmpty() ? name : own;
}

// Steps that fail return early with outcome.error set. The order matters: balances are rebuilt
// before they are read, the header is complete before the first row is added, and the rows are
// flushed before the picture is set and the report printed.
PrintOutcome runStatement(const Variant& v, const PrintJob& job) {
    PrintOutcome outcome;
    const QString account = job.account.trimmed();
    try {
        // This has to come before the DEBBalance read further down, which would otherwise pick up
        // the buckets as they stood before the rebuild.
        if (v.mailed && !deb_ReCalc_Aged_Balances(account, job.toAP)) {
            outcome.error = QStringLiteral("Aged balances of ") + account + QStringLiteral(" could not be rebuilt");
            sg_ShowError(QStringLiteral("999999"), outcome.error, QLatin1String(v.program), QStringLiteral("deb_ReCalc_Aged_Balances"));
            return outcome;
        }
        // The work table lives from here to the end of the run, also for an
        // account that is not on file.
        const std::vector<WorkColumn> columns = columnsOf(v);
        // Both variants use the same table name and, apart from the EMail length, the same layout,
        // so the one template DEB105R can print either.
        WindowWorkTable table(QStringLiteral("DEB105R"), columns);
        if (!table.Create()) {
            outcome.error = QStringLiteral("Error Creating Temporary Table");
            return outcome;
        }
        const ResultSet master = read(QStringLiteral("SELECT * FROM DEBMaster") + accountWhere(account), QStringLiteral("300039"),
                                      v.mailed ? QStringLiteral("SQL Error on Table: DEBMaster :-") : QStringLiteral("SQL Error on Table: DEBMASTER :-"),
                                      v, v.mailed ? "rep_DEB305R_DebMaster" : "rep_DEB105R_DebMaster");
        if (master.rowCount() == 0) {
            // No statement and no message; a caller that must say why can.
            outcome.error = QStringLiteral("Account ") + account + QStringLiteral(" NOT FOUND in DEBMaster");
            return outcome;
        }
        const auto m = [&](const char* c) { return master.value(0, QLatin1String(c)).toString(); };
        // Holds the values common to all rows, keyed by work table column name. The keys are
        // case-sensitive and must match kColumns exactly, or the column stays empty.
        Row header;
        for (const char* c : {"Name", "BusAddress1", "BusAddress2", "BusAddress3", "BusAddress4", "BusPostCode", "Telephone2", "Fax", "EMail"})
            header[QLatin1String(c)] = m(c);
        header[QStringLiteral("Account")] = account;
        header[QStringLiteral("Telephone")] = m("Telephone");
        header[QStringLiteral("Terms")] =
            rep_DEB105R_TermsText(master.value(0, QStringLiteral("TermFromValue")).toInt(), m("TermFromType"), m("TermFrom"));

        // The aged buckets of the last period: the open items' for an
        // open-item account, the balance-forward ones for any other.
        const ResultSet aged = read(QStringLiteral("SELECT * FROM DEBBalance") + accountWhere(account) + QStringLiteral(" AND AP = ") +
                                        sg_Quoted(QString::number(job.toAP)),
                                    QStringLiteral("300040"), QStringLiteral("SQL Error on Table: DEBBALANCE :-"), v,
                                    v.mailed ? "rep_DEB305R_DebMaster" : "rep_DEB105R_DebMaster");
        const bool openItem = m("AccountType").trimmed() == QLatin1String("OI");
        double total = 0;
        for (int i = 0; i < 8; ++i) {
            // The source column depends on the account type, the target does not: an open-item
            // account's B030 amount lands in D030, so the report needs no knowledge of the type.
            const double amount = first(aged, openItem ? kOpenItemBuckets[i] : kBuckets[i]);
            header[QLatin1String(kBuckets[i])] = amount;
            // TotalBalance is the sum of the eight buckets just stored, so it agrees with what the
            // ageing columns show.
            total += amount;
        }
        header[QStringLiteral("TotalBalance")] = total;

        QString lastPaid;
        deb_GetLastPaidDate(account, lastPaid);
        // The amount comes back through the shared gRetValue, so it is taken straight after the
        // look-up, before another call can overwrite it. Without a last payment date the slot is
        // ignored and 0.0 is used.
        const double lastPaidAmount = lastPaid.isEmpty() ? 0.0 : gRetValue[1];

        const double opening = first(read(exec("DEB_Get_OpeningBalance", account, job.fromAP), QStringLiteral("999999"),
                                          QStringLiteral("Error on StoredProc DEB_Get_OpeningBalance :-"), v, "rep_DEB105R_Get_OpeningBalance"),
                                     "OpeningBalance");
        // Just the sign of this figure is used, to choose the ageing procedure below; it is not
        // printed.
        const double current = first(read(exec("DEB_Get_CurrentBalance", account, job.toAP), QStringLiteral("999999"), QString(), v,
                                          "rep_DEB105R_Get_CurrentBalance"),
                                     "OpeningBalance");
        const ResultSet ageing =
            read(exec(current >= 0 ? "DEB_Statement_Positive_Balances" : "DEB_Statement_Negative_Balances", account, job.toAP),
                 QStringLiteral("999999"), QStringLiteral("Error on StoredProc DEB_Statement_Balance_Aging :-"), v, "rep_DEB105R_CalcAgedBalances");
        // Unlike the balances above, a missing ageing row ends the statement, with a dialog as
        // well as the outcome's error.
        if (ageing.rowCount() == 0) {
            outcome.error = QStringLiteral("Error on StoredProc DEB_Statement_Balance_Aging :-") + kCR + QStringLiteral("no ageing for ") + account;
            sg_ShowError(QStringLiteral("999999"), outcome.error, QLatin1String(v.program), QStringLiteral("rep_DEB105R_CalcAgedBalances"));
            return outcome;
        }
        for (const char* c : {"D007", "D014", "D021", "AmountDUE"}) header[QLatin1String(c)] = first(ageing, c);
        // The procedure's D030 goes into DD30, because the header's D030 already holds the aged
        // bucket from DEBBalance and would be overwritten.
        header[QStringLiteral("DD30")] = first(ageing, "D030");

        // The to-date of a statement up to the current period is today.
        QString toDate = job.toDate;
        // The mailed statement keeps the job's own to-date even in the current period.
        if (!v.mailed && job.toAP == gAP) toDate = sg_GetDate(0);
        const QDate to = QDate::fromString(toDate, QStringLiteral("yyyy/MM/dd"));
        const QLocale english(QLocale::English);
        // Counts back from the to-date: 2026/12/31 gives December for DCurrName, November for
        // D30Name and so on to June for D180Name. addMonths moves a day that the month lacks to
        // its last day, so the 31st skips no month. A date not in yyyy/MM/dd form leaves the names
        // empty.
        for (int i = 0; i < 7; ++i) header[QLatin1String(kMonthNames[i])] = to.isValid() ? english.toString(to.addMonths(-i), QStringLiteral("MMMM")) : QString();
        header[QStringLiteral("StMtDate")] = job.stmtDate;
        header[QStringLiteral("FromAP")] = job.fromAP;
        header[QStringLiteral("ToAP")] = job.toAP;
        header[QStringLiteral("FromDate")] = job.fromDate;
        header[QStringLiteral("ToDate")] = toDate;
        header[QStringLiteral("LastPaidDate")] = lastPaid;
        header[QStringLiteral("LastPaidAmnt")] = lastPaidAmount;

        // The running balance below is built in this order, with RecID deciding between
        // transactions of one date.
        const ResultSet lines =
            read(QStringLiteral("SELECT TranDate, TxTp, DocNo, Details, Reference, DrCr, Amount FROM DEBTxan") + accountWhere(account) +
                     QStringLiteral(" AND AP BETWEEN ") + sg_Quoted(QString::number(job.fromAP)) + QStringLiteral(" AND ") +
                     sg_Quoted(QString::number(job.toAP)) + QStringLiteral(" ORDER BY TranDate, RecID"),
                 QStringLiteral("100073"), QStringLiteral("SQL Error on Table: DEBTxan :-"), v, "ExtractData", v.linesProgram);

        // Turns named values into the positional row AddRow takes, by walking the columns in table
        // order. A line's own value wins over the header's; a name found in neither, such as DocNo
        // on the opening row or ImageSmall, gives an empty QVariant. A new column therefore needs
        // a value under its name, not a place in a list.
        const auto add = [&](const Row& line) {
            std::vector<QVariant> values;
            for (const WorkColumn& c : columns) {
                const QString name = QLatin1String(c.name);
                const auto own = line.find(name);
                values.push_back(own != line.end() ? own->second : header[name]);
            }
            table.AddRow(values);
        };
        sg_ClearSQL();
        // Debit and Credit are left out, so the opening amount shows as a balance only.
        add({{QStringLiteral("TranDate"), job.fromDate},
             {QStringLiteral("TxTp"), QStringLiteral("OPENBAL")},
             {QStringLiteral("Details"), QStringLiteral("Opening Balance : ") + QString::number(job.fromAP)},
             {QStringLiteral("Balance"), opening}});
        double balance = opening;
        for (int r = 0; r < lines.rowCount(); ++r) {
            const auto f = [&](const char* c) { return lines.value(r, QLatin1String(c)); };
            const double amount = f("Amount").toDouble();
            const bool debit = f("DrCr").toString() == QLatin1String("D");
            // A debtor's balance grows with debits: opening 1000, debit 200, credit 500 gives 1200
            // and then 700. Every line not marked "D" is taken as a credit, here and in the two
            // amount columns.
            balance += debit ? amount : -amount;
            add({{QStringLiteral("TranDate"), f("TranDate")},
                 {QStringLiteral("TxTp"), f("TxTp")},
                 {QStringLiteral("DocNo"), f("DocNo")},
                 {QStringLiteral("Details"), f("Details")},
                 {QStringLiteral("Reference"), f("Reference")},
                 {QStringLiteral("Debit"), debit ? amount : 0.0},
                 {QStringLiteral("Credit"), debit ? 0.0 : amount},
                 {QStringLiteral("Balance"), balance}});
        }
        // The mailing's line of a range without transactions ends on the
        // balance, as every line does.
        if (v.mailed && lines.rowCount() == 0)
            add({{QStringLiteral("TranDate"), job.stmtDate}, {QStringLiteral("TxTp"), QString()}, {QStringLiteral("Details"), QString()},
                 {QStringLiteral("Balance"), opening}});
        // The picture is set on rows already in the table, so Flush comes first, and a failed
        // Flush skips it.
        if (!table.Flush() || !table.SetPicture("ImageSmall", sfbrt_BranchLogo(QStringLiteral("IMAGESMALL")))) {
            outcome.error = QStringLiteral("SQL Error on Temp Table: ") + table.Name();
            return outcome;
        }

        ReportPrintFlow flow(QStringLiteral("DEB105R"));
        flow.Begin();
        ReportPlan& plan = flow.Plan();
        // RecID order keeps the opening row first and the lines as they were added, which the
        // running balance relies on.
        plan.data[0] = ReportDataSource::workTable(table.Name(), QStringLiteral(" ORDER BY RecID"));
        // A user's own form applies to the interactive statement alone; the mailed one looks the
        // same whoever sends it.
        plan.templateName = v.mailed ? QStringLiteral("DEB105R") : statementForm(v);
        if (v.mailed) {
            plan.title = job.docTitle;
            plan.docNo = QString::number(job.fromAP);
        } else {
            plan.title = QStringLiteral("Statement Period [") + job.fromDate + QStringLiteral(" - ") + toDate + QLatin1Char(']');
            plan.shortTitle = QStringLiteral("Statement");
            // The interactive statement is numbered by its date range, with the to-date after its
            // replacement by today, whereas the mailed one uses the first period.
            plan.docNo = job.fromDate + QLatin1Char('-') + toDate;
        }
        plan.account = account;
        // The mailed statement ignores the job's output type. For the interactive one "N" becomes
        // "V", and other values pass unchanged.
        plan.outputType = v.mailed ? QStringLiteral("P") : job.outputType == QLatin1String("N") ? QStringLiteral("V") : job.outputType;
        return dst_Print(flow, m("EMail").trimmed());
    } catch (const StatementReadFailed& e) {
        outcome.error = e.message;
        return outcome;
    } catch (const LookupError& e) {
        // A look-up that raises ends this statement with the system's error.
        sg_ShowErrorBox(e.message());
        outcome.error = e.message();
        return outcome;
    }
}

}  // namespace

// Zero is tested first and negative values give an empty text, so a number is printed for positive
// terms only: 2 with a type other than "D" and an origin other than "I" gives "2 Months FROM
// Statement ".
QString rep_DEB105R_TermsText(int value, const QString& fromType, const QString& from) {
    if (value == 0) return QStringLiteral("C.O.D");
    if (value < 0) return QString();
    return QString::number(value) + (fromType == QLatin1String("D") ? QStringLiteral(" Days FROM ") : QStringLiteral(" Months FROM ")) +
           (from == QLatin1String("I") ? QStringLiteral(" Invoice ") : QStringLiteral(" Statement "));
}

bool rep_DEB105R_PrintStatement() {
    PrintJob job;
    job.account = gDeb105RAccount;
    job.fromAP = gDeb105RFromAP;
    job.toAP = gDeb105RToAP;
    job.fromDate = gDeb105RFromAPStart;
    job.toDate = gDeb105RToAPEnd;
    job.stmtDate = gDeb105RStmtDate;
    // runStatement replaces its own to-date by the same test, but in a local copy; this line
    // brings the global into step for code that reads it after the print.
    if (job.toAP == gAP) gDeb105RToAPEnd = sg_GetDate(0);
    return runStatement(kInteractive, job).ok;
}

// Makes both variants available by unit name. The two handlers differ just in the Variant they
// pass, and each takes its inputs from the job it is given.
BRT_PRINTS(repDEB105R) {
    prt_RegisterPrintUnit(QLatin1String(kUnitStatement), [](const PrintJob& job) { return runStatement(kInteractive, job); });
    prt_RegisterPrintUnit(QLatin1String(kUnitMailedStatement), [](const PrintJob& job) { return runStatement(kMailed, job); });
}
