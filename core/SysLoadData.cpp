/*
 * Answers small questions from the database (accounting periods, names, rates, images, document
 * numbers) and rounds prices. Most look-ups build their SQL with sg_Quoted, run it on a query of
 * their own through Lookup, and return one value plus extras in the shared gRetText, gRetInteger
 * and gRetValue. Another look-up can overwrite those, so copy what you need before the next call.
 * Errors leave in different ways: Lookup throws LookupError, sld_ValidAP and sld_GetAP return
 * false with gLastError set, and the image loaders show a dialog and rethrow.
 */
#include "core/SysLoadData.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

namespace {


// Builds the "[unit.routine] " lead-in that tells the reader of a message which look-up produced
// it.
QString unitFormat(const char* routine) {
    return QStringLiteral("[%1.%2] ").arg(QLatin1String(kUnitSysLoadData), QLatin1String(routine));
}

// Puts the server's own message on a new line after the routine and the table, so the cause is
// kept when a DbError is turned into a LookupError or into gLastError.
QString readError(const char* routine, const QString& object, const QString& serverMessage) {
    return unitFormat(routine) + QStringLiteral("SQL Error reading object \"") + object + QStringLiteral("\".") + kCR +
           serverMessage;
}

// Opens a fresh query on a connection; SQL errors become the routine's
// LookupError.
struct Lookup {
    // Each Lookup owns its query, so one look-up can call another, as sld_GetAGE calls
    // sld_GetPeriod, without disturbing an open result.
    BrtQuery q;
    // Only sets the SQL. Nothing runs until open() is called, and text() needs a current row, so
    // callers test Eof() in between.
    Lookup(BrtConnection& conn, const QString& sql) : q(QStringLiteral("sldQuery"), &conn) { q.SetSQL(sql); }
    void open(const char* routine, const QString& object) {
        try {
            q.Open();
        } catch (const brt::db::DbError& e) {
            throw LookupError(readError(routine, object, e.message()));
        }
    }
    QString text(const char* field) const { return q.FieldByName(QLatin1String(field)).AsString(); }
};

// Period numbers go into the SQL as quoted text, like the other key values.
QString apText(int ap) { return sg_Quoted(QString::number(ap)); }

// Returns the period on the current row of a SysAP look-up: its number in
// gRetInteger[1], its dates and their range in gRetText[1..3].
int returnPeriod(const Lookup& l) {
    // The row must exist and the SELECT must include AP, FromDate and ToDate. The return area is
    // not cleared here, so entries other than these four keep what they held.
    const int found = l.q.FieldByName(QStringLiteral("AP")).AsInteger();
    gRetInteger[1] = found;
    gRetText[1] = l.text("FromDate");
    gRetText[2] = l.text("ToDate");
    gRetText[3] = gRetText[1] + QStringLiteral(" - ") + gRetText[2];
    return found;
}

// Null until sld_SetPeriodPicker installs a function; sld_SelectAP tests for that before calling
// it.
PeriodPickerFn gPeriodPicker = nullptr;

}  // namespace

// ---- accounting periods ----

bool sld_ValidAP(const QString& date) {
    // The clear comes before date is used. Since date is a reference, a caller must pass a copy
    // and not an entry of gRetText. The same holds for the other look-ups that start with this
    // call.
    sg_ClearReturnVars();
    BrtQuery q(QStringLiteral("sldValidAP"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysAP WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [FromDate] <= ") +
             sg_Quoted(date) + QStringLiteral(" AND [ToDate] >= ") + sg_Quoted(date));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        // Here an SQL error and a missing period both give code 1, so only the message tells them
        // apart. sld_GetAP uses 2 for the SQL error.
        gLastError = readError("sld_ValidAP", QStringLiteral("SysAP"), e.message());
        gLastErrorCode = 1;
        return false;
    }
    if (q.Eof()) {
        gLastError = unitFormat("sld_ValidAP") + QStringLiteral("NO Corresponding Period Found for Date : ") + date;
        gLastErrorCode = 1;
        return false;
    }
    const QString from = q.FieldByName(QStringLiteral("FromDate")).AsString();
    const QString to = q.FieldByName(QStringLiteral("ToDate")).AsString();
    // Filled in before the open and active tests, so a caller that gets false for a closed or
    // inactive period can still show its number and dates. After an SQL error or a missing period
    // these entries stay cleared.
    gRetInteger[1] = q.FieldByName(QStringLiteral("AP")).AsInteger();
    gRetText[1] = from;
    gRetText[2] = to;
    gRetText[3] = from + QStringLiteral(" - ") + to;
    const QString prefix = unitFormat("sld_ValidAP") + QStringLiteral("Accounting Period for : ") + date;
    // Only an exact "N" refuses the period; an empty or other value passes. The open flag is
    // tested first, so a period that is neither open nor active is reported as not open.
    if (q.FieldByName(QStringLiteral("APOpen")).AsString() == QLatin1String("N")) {
        gLastError = prefix + QStringLiteral(" is NOT OPEN ");
        gLastErrorCode = 1;
        return false;
    }
    if (q.FieldByName(QStringLiteral("APActive")).AsString() == QLatin1String("N")) {
        gLastError = prefix + QStringLiteral(" is NOT ACTIVE ");
        gLastErrorCode = 1;
        return false;
    }
    return true;
}

// Finds the period whose dates enclose the given one, both ends included, and returns its number
// or 0 when there is none. Unlike sld_ValidAP it does not judge the period: it hands back the
// flags and leaves the decision to the caller.
int sld_GetPeriod(const QString& date) {
    sg_ClearReturnVars();
    Lookup l(gData.Brantel, QStringLiteral("SELECT * FROM SysAP WHERE [CO] = ") + sg_Quoted(gCO) +
                                QStringLiteral(" AND [FromDate] <= ") + sg_Quoted(date) +
                                QStringLiteral(" AND [ToDate] >= ") + sg_Quoted(date));
    l.open("sld_GetPeriod", QStringLiteral("SysAP"));
    if (l.q.Eof()) return 0;
    gRetText[1] = l.text("FromDate");
    gRetText[2] = l.text("ToDate");
    // Entry 3 holds the active flag here, not the "from - to" range that sld_ValidAP, sld_GetAP
    // and returnPeriod put there. The period number comes back only as the result, not in
    // gRetInteger.
    gRetText[3] = l.text("APActive");
    gRetText[4] = l.text("APOpen");
    return l.q.FieldByName(QStringLiteral("AP")).AsInteger();
}

bool sld_GetAP(int ap) {
    sg_ClearReturnVars();
    // Resets the error state first, so that after false the code belongs to this call: 1 for no
    // such period, 2 for an SQL error. An SQL error is not thrown from here.
    gLastError.clear();
    gLastErrorCode = 0;
    BrtQuery q(QStringLiteral("sldGetAP"), &gData.Brantel);
    q.AddSQL(QStringLiteral("SELECT [AP], [FromDate], [ToDate], [GLYear] "));
    q.AddSQL(QStringLiteral("  FROM SysAP WITH (NOLOCK) "));
    q.AddSQL(QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO));
    q.AddSQL(QStringLiteral("   AND [AP] = ") + apText(ap));
    bool found = false;
    try {
        q.Open();
        if (q.Eof()) {
            gLastError = unitFormat("sld_GetAP") + QStringLiteral("NO Corresponding Period Found for \"AP\" : ") +
                         QString::number(ap);
            gLastErrorCode = 1;
        } else {
            found = true;
            const QString from = q.FieldByName(QStringLiteral("FromDate")).AsString();
            const QString to = q.FieldByName(QStringLiteral("ToDate")).AsString();
            gRetInteger[1] = q.FieldByName(QStringLiteral("AP")).AsInteger();
            gRetInteger[2] = q.FieldByName(QStringLiteral("GLYear")).AsInteger();
            gRetText[1] = from;
            gRetText[2] = to;
            gRetText[3] = from + QStringLiteral(" - ") + to;
        }
    } catch (const brt::db::DbError& e) {
        gLastError = readError("sld_GetAP", QStringLiteral("SysAP"), e.message());
        gLastErrorCode = 2;
    }
    // Without a program folder (tools, tests) there is nowhere to keep it.
    if (!gSQLDir.isEmpty()) {
        // The file name is appended directly, so gSQLDir must end with a path separator. Truncate
        // keeps just the latest statement. It is written after a failed look-up too, and a file
        // that cannot be opened is skipped without changing the result.
        QFile log(gSQLDir + QStringLiteral("sld_GetAP.log"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.write(q.SQLText().toUtf8());
    }
    return found;
}

// Steps back by counting existing rows instead of subtracting, so gaps in the numbering do no
// harm. With periods 5, 6 and 7, ap 7 and back 2 give 5, and back 0 gives 7 itself. On a result of
// 0 the return area is left as it was, so test the result before reading it.
int sld_GetPrevAP(int ap, int back) {
    Lookup l(gData.Brantel, QStringLiteral("SELECT [AP], [FromDate], [ToDate] FROM SysAP WITH (NOLOCK) WHERE [CO] = ") +
                                sg_Quoted(gCO) + QStringLiteral(" AND [AP] <= ") + apText(ap) +
                                QStringLiteral(" ORDER BY [AP] DESC"));
    l.open("sld_GetPrevAP", QStringLiteral("SysAP"));
    // Tested after the open, so an SQL error is raised even for a negative step; otherwise a
    // negative step gives 0.
    if (back < 0) return 0;
    for (int counter = 0; !l.q.Eof(); ++counter, l.q.Next()) {
        if (counter == back) return returnPeriod(l);
    }
    return 0;
}

// Takes the first row in ascending order, which is the next period that exists: after 7 comes 9 if
// there is no 8. When it returns 0 the return area still holds its earlier contents.
int sld_GetNextAP(int ap) {
    Lookup l(gData.Brantel, QStringLiteral("SELECT TOP 5 * FROM SysAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                                QStringLiteral(" AND [AP] > ") + apText(ap) + QStringLiteral(" ORDER BY [AP] ASC"));
    l.open("sld_GetNextAP", QStringLiteral("SysAP"));
    if (l.q.Eof()) return 0;
    return returnPeriod(l);
}

// Tells how many periods a date or period lies behind the current one, gAP. A date that is not
// blank wins over ap. The result is -1 when neither is given or no period covers the date. With a
// date, sld_GetPeriod also refills the return area; with ap alone it stays untouched.
int sld_GetAGE(const QString& date, int ap) {
    if (date.trimmed().isEmpty() && ap == 0) return -1;
    int p = ap > 0 ? ap : 0;
    if (!date.trimmed().isEmpty()) {
        try {
            p = sld_GetPeriod(date);
        } catch (const LookupError& e) {
            // Wraps the inner error so that the message names both routines, this one first.
            throw LookupError(unitFormat("sld_GetAGE") + QStringLiteral("Failed accounting period.") + kCR + e.message());
        }
        if (p < 1) return -1;
    }
    // The current period has age 0, which needs no second query.
    if (p == gAP) return 0;
    Lookup l(gData.Brantel, QStringLiteral("SELECT [AP] FROM SysAP WHERE [CO] = ") + sg_Quoted(gCO) +
                                QStringLiteral(" AND [AP] <= ") + apText(gAP) + QStringLiteral(" ORDER BY [AP] DESC"));
    l.open("sld_GetAGE", QStringLiteral("SysAP"));
    if (l.q.Eof()) return -1;
    int count = 0;
    // Walks back from gAP, one row for each period, and stops at the wanted one. With gAP 12 and
    // consecutive periods, period 9 is met after three steps, so its age is 3.
    for (; !l.q.Eof(); l.q.Next(), ++count)
        if (l.q.FieldByName(QStringLiteral("AP")).AsInteger() == p) break;
    // Ages above 7 share the last bucket: ten periods back also gives 7.
    return count > 7 ? 7 : count;
}

// Counts the periods that exist from fromAP to toAP with both ends included, so 3 to 5 gives 3 and
// not 2 when all three exist. A range given backwards matches nothing and gives 0.
int sld_GetAPDiff(int fromAP, int toAP) {
    Lookup l(gData.Brantel, QStringLiteral("SELECT COUNT([AP]) AS APCnt FROM SysAP WHERE [CO] = ") + sg_Quoted(gCO) +
                                QStringLiteral(" AND [AP] >= ") + apText(fromAP) + QStringLiteral(" AND [AP] <= ") +
                                apText(toAP));
    l.open("sld_GetAPDiff", QStringLiteral("SysAP"));
    // A COUNT without grouping returns one row even when nothing matches, so -1 is not the answer
    // for an empty range.
    if (l.q.Eof()) return -1;
    return l.q.FieldByName(QStringLiteral("APCnt")).AsInteger();
}

// Keeps a plain function pointer, which lets this code ask for a period without knowing the
// dialog. Passing null takes the picker out again.
void sld_SetPeriodPicker(PeriodPickerFn picker) { gPeriodPicker = picker; }

// Without a picker the answer is 0, the same value the period look-ups use for no period.
int sld_SelectAP() { return gPeriodPicker ? gPeriodPicker() : 0; }

// ---- single-row look-ups ----

void sld_GetTxDesc(const QString& txTp, QString& description) {
    // Transaction types are kept per suite in the common database, so this look-up uses cData and
    // gSuite instead of the company connection and gCO. Without a row the description and the
    // return area stay empty.
    sg_ClearReturnVars();
    description.clear();
    Lookup l(cData.BrantelCommon, QStringLiteral("SELECT * FROM vcSysTxTp WITH (NOLOCK) WHERE [Suite] = ") +
                                      sg_Quoted(gSuite) + QStringLiteral(" AND [TxTp] = ") + sg_Quoted(txTp));
    l.open("sld_GetTxDesc", QStringLiteral("vcSysTxTp"));
    if (l.q.Eof()) return;
    description = l.text("TxTpDesc");
    gRetText[1] = l.text("DrCr");
    gRetText[2] = l.text("ApplyTax");
    gRetText[3] = l.text("AllowDiscount");
    gRetText[4] = l.text("AllowGL");
    gRetText[5] = l.text("TxTpType");
}

void sld_GetBranchName(const QString& co, const QString& branch, QString& name) {
    // Company and branch come from the caller, not from the session, so the name of another
    // company's branch can be read too.
    sg_ClearReturnVars();
    name.clear();
    Lookup l(gData.Brantel, QStringLiteral("SELECT * FROM SYSBranch WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(co) +
                                QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch));
    l.open("sld_GetBranchName", QStringLiteral("SYSBranch"));
    if (l.q.Eof()) return;
    name = l.text("BRName");
    // The code in the combined texts is taken from the row, so it appears as stored and not as the
    // caller typed it.
    const QString code = l.text("Branch");
    gRetText[1] = code + QStringLiteral(" - ") + name;
    gRetText[2] = code + QStringLiteral(" - ") + l.text("ShortName");
    gRetText[3] = l.text("ShortName");
    gRetText[4] = l.text("BranchCategory");
    gRetText[5] = l.text("Online");
    gRetText[6] = l.text("BRBusAddress1");
    gRetText[7] = l.text("BRBusAddress2");
    gRetText[8] = l.text("BRBusAddress3");
    gRetText[9] = l.text("BRBusAddress4");
    gRetText[10] = l.text("BRTel");
    gRetText[11] = l.text("BRFax");
    gRetText[12] = l.text("BREmail");
}

namespace {
// One column of one row, into an out value emptied first.
void oneValue(const char* routine, const QString& table, const QString& sql, const char* column, QString& out) {
    // Emptied before the query runs, so the caller gets an empty text both when no row is found
    // and when LookupError is thrown. The return area is not touched, so the look-ups built on
    // this one leave earlier results there intact.
    out.clear();
    Lookup l(gData.Brantel, sql);
    l.open(routine, table);
    if (!l.q.Eof()) out = l.text(column);
}

// Shared by the three sales rep look-ups, which differ only in the column. The column name goes
// into the SQL unquoted, so it must be a constant from the code; the key values pass through
// sg_Quoted.
QString repSql(const char* column, const QString& branch, const QString& repCode) {
    return QStringLiteral("SELECT [%1] FROM SYSSalesReps WITH (NOLOCK) WHERE [CO] = ").arg(QLatin1String(column)) +
           sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND [RepCode] = ") +
           sg_Quoted(repCode);
}
}  // namespace

void sld_GetBuyerName(const QString& buyerCode, QString& name) {
    // Restricted to rows of buyer type "H"; a code that exists only under another type gives an
    // empty name.
    oneValue("sld_GetBuyerName", QStringLiteral("CRDBuyers"),
             QStringLiteral("SELECT [BuyerName] FROM CRDBuyers WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                 QStringLiteral(" AND [BuyerCode] = ") + sg_Quoted(buyerCode) + QStringLiteral(" AND [BuyerType] = ") +
                 sg_Quoted(QStringLiteral("H")),
             "BuyerName", name);
}

void sld_GetSalesRep(const QString& branch, const QString& repCode, QString& name) {
    oneValue("sld_GetSalesRep", QStringLiteral("SYSSalesReps"), repSql("RepName", branch, repCode), "RepName", name);
}

void sld_GetSalesrepEmail(const QString& branch, const QString& repCode, QString& email) {
    oneValue("sld_GetSalesrepEmail", QStringLiteral("SYSSalesReps"), repSql("EMail", branch, repCode), "EMail", email);
}

void sld_GetSalesRepTelephone(const QString& branch, const QString& repCode, QString& telephone) {
    oneValue("sld_GetSalesRepTelephone", QStringLiteral("SYSSalesReps"), repSql("Telephone", branch, repCode),
             "Telephone", telephone);
}

void sld_GetCashierName(const QString& branch, const QString& tillNo, const QString& cashupDate, QString& name) {
    sg_ClearReturnVars();
    name.clear();
    // Chooses the table: a blank date, or one equal to sg_GetDate(0), reads the till master;
    // another date reads the history. The comparison is between texts, so cashupDate must be
    // written in the same format as sg_GetDate returns, or the current date would be sought in the
    // history.
    const bool history = !cashupDate.trimmed().isEmpty() && cashupDate != sg_GetDate(0);
    QString sql = QStringLiteral("SELECT [Name], [AdminTill] FROM ") +
                  (history ? QStringLiteral("POSTillHistory") : QStringLiteral("POSTillMaster")) +
                  QStringLiteral(" WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") +
                  sg_Quoted(branch) + QStringLiteral(" AND [TillNo] = ") + sg_Quoted(tillNo);
    // The date is a condition for the history table only; the master is read by company, branch
    // and till alone.
    if (history) sql += QStringLiteral(" AND [CashupDate] = ") + sg_Quoted(cashupDate);
    Lookup l(gData.Brantel, sql);
    l.open("sld_GetCashierName", QStringLiteral("POSTillMaster/POSTillHistory"));
    if (l.q.Eof()) return;
    name = l.text("Name");
    gRetText[1] = name;
    gRetText[2] = l.text("AdminTill");
}

void sld_GetWHName(const QString& wh, const QString& branch, const QString& co, QString& whName) {
    // A blank company or branch falls back to the session. The fallback branch is gStockBranch,
    // not gBranch, which sld_PrintMessage uses.
    const QString c = co.trimmed().isEmpty() ? gCO : co;
    const QString b = branch.trimmed().isEmpty() ? gStockBranch : branch;
    oneValue("sld_GetWHName", QStringLiteral("SysWH"),
             QStringLiteral("SELECT [WHName] FROM SysWH WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(c) +
                 QStringLiteral(" AND [Branch] = ") + sg_Quoted(b) + QStringLiteral(" AND [WH] = ") + sg_Quoted(wh),
             "WHName", whName);
}

void sld_PrintMessage(const QString& modCode, const QString& msgCode, QString& msgText) {
    // Message texts are kept per company and branch, so the same code can give another text, or
    // none, after the session changes branch.
    oneValue("sld_PrintMessage", QStringLiteral("SYSMessage"),
             QStringLiteral("SELECT [MsgText] FROM SYSMessage WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                 QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [ModCode] = ") +
                 sg_Quoted(modCode) + QStringLiteral(" AND [MsgCode] = ") + sg_Quoted(msgCode),
             "MsgText", msgText);
}

// Sorted by rate date with the newest first, and only the first row is read. The outer join keeps
// a rate whose currency has no master row; just the name is missing then. Without a rate the
// result is 0, so test it before dividing.
double sld_GetCCYRate(const QString& ccyCode) {
    sg_ClearReturnVars();
    Lookup l(gData.Brantel,
             QStringLiteral("SELECT T0.[CCYCode], T0.[CCYRateDate], T0.[CCYRate], T1.[CCYName] FROM SysCurrencyRates T0 "
                            "LEFT OUTER JOIN SysCurrencyMst T1 ON T1.[CCYCode] = T0.[CCYCode] WHERE T0.[CCYCode] = ") +
                 sg_Quoted(ccyCode) + QStringLiteral(" ORDER BY T0.[CCYRateDate] DESC"));
    l.open("sld_GetCCYRate", QStringLiteral("SysCurrencyRates"));
    if (l.q.Eof()) return 0;
    gRetText[1] = l.text("CCYCode");
    gRetText[2] = l.text("CCYName");
    gRetText[3] = l.text("CCYRateDate");
    return l.q.FieldByName(QStringLiteral("CCYRate")).AsFloat();
}

void sld_GetCCYName(const QString& ccyCode, QString& name) {
    sg_ClearReturnVars();
    // Emptied before the SQL is built, so name and ccyCode must not be the same string.
    name.clear();
    Lookup l(gData.Brantel,
             QStringLiteral("SELECT * FROM SysCurrencyMst WITH (NOLOCK) WHERE [CCYCode] = ") + sg_Quoted(ccyCode));
    l.open("sld_GetCCYName", QStringLiteral("SysCurrencyMst"));
    if (l.q.Eof()) return;
    name = l.text("CCYName");
    gRetText[1] = l.text("CCYCode") + QStringLiteral(" - ") + name;
    gRetText[2] = l.text("CCYSymbol");
    gRetInteger[1] = l.q.FieldByName(QStringLiteral("CCYNumCode")).AsInteger();
}

void sld_Get_DefCashAccount(QString& accounts) {
    accounts.clear();
    // DISTINCT lists an account once even if several users share it. The comparison with an empty
    // text also drops NULL accounts, since SQL does not treat that comparison as true.
    Lookup l(gData.Brantel, QStringLiteral("SELECT DISTINCT [DefAccount] FROM SysUser WITH (NOLOCK) WHERE [DefCO] = ") +
                                sg_Quoted(gCO) + QStringLiteral(" AND [DefBranch] = ") + sg_Quoted(gBranch) +
                                QStringLiteral(" AND [DefAccount] <> ''"));
    l.open("sld_Get_DefCashAccount", QStringLiteral("SysUser"));
    QStringList list;
    // Each account is quoted and the list is joined with commas, a form that fits between the
    // brackets of an SQL IN. With no accounts the text is empty, and IN () is not valid SQL, so
    // callers must test for that.
    for (; !l.q.Eof(); l.q.Next()) list << sg_Quoted(l.text("DefAccount"));
    accounts = list.join(QLatin1Char(','));
}

namespace {
bool loadImage(const QString& sql, const char* column, const QString& table, const char* routine) {
    // Uses the shared qryImages instead of a Lookup, so it is closed on each way out after a
    // successful open, and before the dialog when the open fails.
    BrtQuery& q = gData.qryImages;
    q.Close();
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        q.Close();
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-") + kCR +
                                                   e.message(),
                     QLatin1String(kUnitSysLoadData), QLatin1String(routine));
        // Passes on the original DbError after the dialog. Callers that catch LookupError alone
        // will not catch this one.
        throw;
    }
    // Without a row the function leaves before gSharedStream is cleared, so the stream may still
    // hold an earlier picture. Read it only after a result of true.
    if (q.Eof()) {
        q.Close();
        return false;
    }
    gSharedStream.clear();
    const BrtField f = q.FieldByName(QLatin1String(column));
    // A NULL or zero-length image counts as no image: the result is false and the stream stays
    // empty. The bytes are copied before the query is closed, while the row is still current.
    const bool ok = !f.IsNull() && !f.AsBytes().isEmpty();
    if (ok) gSharedStream = f.AsBytes();
    q.Close();
    return ok;
}
}  // namespace

bool sld_LoadSmallImage(const QString& imageCode) {
    // The image code is looked up within the session's company gCO.
    return loadImage(QStringLiteral("SELECT [ImageData] FROM SysRepImages WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                         QStringLiteral(" AND [ImageCode] = ") + sg_Quoted(imageCode),
                     "ImageData", QStringLiteral("SysRepImages"), "sld_LoadSmallImage");
}

bool sld_Load_DOCSignatures(const QString& co, const QString& branch, const QString& txTp, const QString& docNo) {
    // Takes the full document key from the caller, company and branch included, so signatures
    // outside the session's own branch can be loaded. The picture arrives in gSharedStream, as
    // with sld_LoadSmallImage.
    return loadImage(QStringLiteral("SELECT [SignImage] FROM DOCSignatures WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(co) +
                         QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND [TxTp] = ") +
                         sg_Quoted(txTp) + QStringLiteral(" AND [DocNo] = ") + sg_Quoted(docNo),
                     "SignImage", QStringLiteral("DOCSignatures"), "sld_Load_DOCSignatures");
}

void deb_GetDebtorName(const QString& account, QString& name) {
    sg_ClearReturnVars();
    name.clear();
    // The account may be the debtor's own or its CRM number. The brackets around the OR matter:
    // without them the CRM match would ignore the company and branch conditions, because AND binds
    // tighter.
    Lookup l(gData.Brantel, QStringLiteral("SELECT [Name], [DefBranch], [Status], [Telephone], [Telephone2], [Grading], "
                                           "[Account], [CRMAccNo], [AccountType], [PreAuthInd], [TermFrom], [TermFromType], "
                                           "[GroupType], [TermFromValue], [CreditLimit] FROM DEBMaster WITH (NOLOCK) WHERE [CO] = ") +
                                sg_Quoted(gCO) +
                                QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) +
                                QStringLiteral(" AND ([Account] = ") + sg_Quoted(account) +
                                QStringLiteral(" OR [CRMAccNo] = ") + sg_Quoted(account) + QStringLiteral(")"));
    try {
        l.q.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(QStringLiteral("[SysLoadData.deb_GetDebtorName] SQL Error reading object \"DEBMaster\".") + kCR +
                          e.message());
    }
    if (l.q.Eof()) return;
    name = l.text("Name");
    // gRetText01..12 in the column order above; the debtor's own account in
    // 06 also when it was found by its CRM account number.
    for (int i = 1; i <= 12; ++i) gRetText[i] = l.q.Fields(i).AsString();
    gRetInteger[1] = l.q.FieldByName(QStringLiteral("TermFromValue")).AsInteger();
    gRetValue[1] = l.q.FieldByName(QStringLiteral("CreditLimit")).AsFloat();
}

// ---- document numbers ----

QString sld_GenerateDocNo(const QString& co, const QString& branch, const QString& modCode, const QString& txTp) {
    const QString prefix = QLatin1String(kUnitSysLoadData) + QStringLiteral(".sld_GenerateDocNo] ");
    struct Arg {
        const char* name;
        QString value;
        int width;
    };
    // The widths are upper limits in characters after trimming. A MODCODE of four characters is
    // refused here, before the server is called.
    const Arg args[] = {{"CO", co, 10}, {"BRANCH", branch, 10}, {"MODCODE", modCode, 3}, {"TXTP", txTp, 6}};
    for (const Arg& a : args) {
        const QString v = a.value.trimmed();
        if (v.isEmpty())
            throw LookupError(prefix + QStringLiteral("Invalid %1 parameter: empty or null.").arg(QLatin1String(a.name)));
        if (v.size() > a.width)
            throw LookupError(prefix + QStringLiteral("%1 parameter exceeds %2 characters: \"%3\".")
                                           .arg(QLatin1String(a.name))
                                           .arg(a.width)
                                           .arg(v));
    }
    const QString series = QStringLiteral("\"") + modCode + QStringLiteral("\"/\"") + txTp + QStringLiteral("\".");
    BrtQuery q(QStringLiteral("sldDocNo"), &gData.Brantel);
    // The values travel as bound parameters, so they are not put through sg_Quoted as in the other
    // statements.
    q.SetSQL(QStringLiteral("EXEC BRANTEL_GENERATE_NUMBER :CO, :BRANCH, :MODCODE, :TXTP"));
    q.SetParam(QStringLiteral("CO"), co);
    q.SetParam(QStringLiteral("BRANCH"), branch);
    q.SetParam(QStringLiteral("MODCODE"), modCode);
    q.SetParam(QStringLiteral("TXTP"), txTp);
    q.Open();  // an error of the call itself reaches the caller as the server's
    // No row gives the text "0" without an error, while a row holding 0 throws below. Callers must
    // therefore still check for "0".
    if (q.Eof()) return QStringLiteral("0");
    qint64 number = 0;
    try {
        // Read as a 64-bit number, so a series may grow past the 32-bit range. A DbError while
        // reading the field becomes a LookupError that names the series.
        number = q.FieldByName(QStringLiteral("NUMBER")).AsLargeInt();
    } catch (const brt::db::DbError& e) {
        throw LookupError(prefix + QStringLiteral("SQL Error executing BRANTEL_GENERATE_NUMBER for ") + series + kCR +
                          e.message());
    }
    if (number == 0)
        throw LookupError(prefix + QStringLiteral("SQL Error executing BRANTEL_GENERATE_NUMBER for ") + series + kCR +
                          prefix + QStringLiteral("Failed to generate document number for ") + series);
    return QString::number(number);
}

// ---- price rounding ----

double sld_RoundPrice(const QString& method, double price) {
    // Zero and negative prices are returned unchanged, which also keeps a minus sign out of the
    // digits read below.
    if (price <= 0 || method == QLatin1String("0")) return price;
    // The product may miss the whole cent by a tiny binary error. For 19.99 it can fall just under
    // 1999; fifteen digits turn it back into "1999", so the last digits read are 99 and not part
    // of a long fraction.
    const double cents = price * 100;
    // Up to 15 significant digits, as the rule reads the cents' last digits.
    const QString text = QString::number(cents, 'g', 15);
    // For amounts under ten cents the text has a single digit and right(2) returns just that, so 5
    // cents gives 5.
    const int c2 = text.right(2).toInt();
    const int d1 = text.right(1).toInt();
    // The adjustment is in cents and may be negative. For 12.34, c2 is 34 and d1 is 4: method "1"
    // adds 66 for 13.00, "3" adds 5 for 12.39, "5" adds 15 for 12.49 and "8" adds 6 for 12.40.
    // Method "3" takes 12.30 down to 12.29, and "9" takes 12.95 down to 12.90. An unknown method
    // returns the price as it came.
    double adjust = 0;
    if (method == QLatin1String("1"))
        adjust = c2 > 0 ? 100 - c2 : 0;
    else if (method == QLatin1String("2"))
        adjust = (d1 == 0 || d1 == 5) ? 0 : 10 - d1;
    else if (method == QLatin1String("3"))
        adjust = d1 > 0 ? 9 - d1 : -1;
    else if (method == QLatin1String("4"))
        adjust = d1 > 0 ? 10 - d1 : 0;
    else if (method == QLatin1String("5"))
        adjust = c2 < 50 ? 49 - c2 : 99 - c2;
    else if (method == QLatin1String("6"))
        adjust = c2 < 50 ? 50 - c2 : 100 - c2;
    else if (method == QLatin1String("7"))
        adjust = 99 - c2;
    else if (method == QLatin1String("8"))
        adjust = c2 < 40 ? 40 - c2 : 90 - c2;
    else if (method == QLatin1String("9"))
        adjust = 90 - c2;
    else
        return price;
    return (cents + adjust) / 100;
}
