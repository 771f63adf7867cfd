/*
 * Logs a user in to a company database and fills the session globals that describe the company,
 * branch, accounting period and user. sli_LogIn runs the steps in a fixed order, because each
 * lookup takes its keys from globals that earlier steps have set: settings and connection, user,
 * group, user's branch, company data, module access. A step that refuses returns false, while some
 * SQL errors are raised instead; sli_LogIn answers both by putting the captured previous session
 * back. Once the access check has passed, the remaining work, such as the birthday messages, is
 * only logged when it fails.
 */
#include "core/SysLogIn.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"
#include "core/SysParams.h"
#include "core/SysSMS.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <optional>

// The input of the running attempt, handed from step to step as globals. LogInCO and LogInBranch
// start empty, take the defaults of the vcSettings row in sli_GetCompanySettings and may then be
// replaced by the caller's pair; the confirmed values end up in gCO and gBranch.
QString LogInUserCode, LogInPassword, LogInCO, LogInBranch;
int LogInCompanyRecID = 0;

namespace {


// An SQL error of a step: the dialog, then either a false step or the error
// going on to the caller.
enum class OnError { Fail, Raise };
// Opens a query whose SQL is already set. With OnError::Raise a false never comes back, so those
// callers ignore the result; with OnError::Fail they must test it before they touch the rows. True
// says only that the SQL ran, so an empty result still has to be checked with Eof.
bool openStep(BrtQuery& q, const char* errorNo, const char* message, const char* routine, OnError onError) {
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(errorNo), QLatin1String(message) + kCR + e.message(), QLatin1String(kUnitSysLogIn),
                     QLatin1String(routine));
        if (onError == OnError::Raise) throw;
        return false;
    }
}

QString field(const BrtQuery& q, const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); }
// For columns that not every database has: a missing column reads as empty text.
QString fieldIfAny(const BrtQuery& q, const char* name) {
    return q.FindField(QLatin1String(name)) ? q.FieldByName(QLatin1String(name)).AsString() : QString();
}

// What a refused log-in puts back: the session, the module arrays, the
// profile globals of the suite helpers, and the company connection.
struct PreviousSession {
    SessionSnapshot session;
    ParamArraysSnapshot arrays;
    QString profitCalcCost;
    // False when no company was connected at capture time; restore then closes whatever the
    // attempt opened and opens nothing in its place.
    bool companyConnected = false;
    brt::db::ConnectParams companyParams;

    // Must run before the first global is changed, as it copies the values in force at that
    // moment.
    static PreviousSession capture() {
        PreviousSession p;
        p.session = sg_CaptureSession();
        p.arrays = par_CaptureArrays();
        p.profitCalcCost = gProfitCalcCost;
        p.companyConnected = gData.Brantel.Connected();
        p.companyParams = gData.Brantel.Params();
        return p;
    }
    // Puts the connection right first and the globals after it. A failed reconnect is reported
    // here and not raised, so a caller that is already passing on an error can still rethrow the
    // original one.
    void restore() const {
        // The refusal's own texts outlive the restore.
        const QString reason = gLastError;
        const int code = gLastErrorCode;
        // The open connection is kept only if one was open at capture and both host and database
        // still match. Going from database A to B and being refused closes B and reopens A; a
        // refused attempt on A itself leaves the connection alone.
        const bool sameDatabase = gData.Brantel.Connected() && companyConnected &&
                                  gData.Brantel.Params().database == companyParams.database &&
                                  gData.Brantel.Params().host == companyParams.host;
        if (!sameDatabase) {
            gData.Brantel.Close();
            if (companyConnected) {
                try {
                    gData.Brantel.Open(companyParams);
                } catch (const brt::db::DbError& e) {
                    // The user must know that the company in the window has
                    // no connection behind it any more.
                    const QString text = QStringLiteral("The previous company database could not be connected again: ") +
                                         e.message();
                    sli_Log(text);
                    sg_ShowErrorBox(text);
                }
            }
        }
        sg_RestoreSession(session);
        par_RestoreArrays(arrays);
        gProfitCalcCost = profitCalcCost;
        gLastError = reason;
        gLastErrorCode = code;
    }
};

}  // namespace

QString sli_LogFile() { return gRootDir + QLatin1String(kLogsFolder) + QStringLiteral("/SysLogIn.log"); }

// Appends one line stamped with this machine's clock, in UTF-8. A log that cannot be opened is
// passed over silently, so logging never stops a log-in.
void sli_Log(const QString& text) {
    // Opening for append creates a missing file but not a missing folder.
    QDir().mkpath(gRootDir + QLatin1String(kLogsFolder));
    QFile f(sli_LogFile());
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(": ") + text +
             QLatin1Char('\n'))
                .toUtf8());
}

// Compares the first six characters after trimming, without regard to case: " system01" gives
// "system" and is reserved, while "SYS" is too short to match.
bool sli_IsReservedUserCode(const QString& userCode) {
    return userCode.trimmed().left(6).compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) == 0;
}

// Looks the company up by display name and takes over its settings without connecting to it. When
// there is no such row the globals keep their values and the result is false; an SQL error is
// shown and raised.
bool VerifyDatabase(const QString& displayName) {
    BrtQuery q(QStringLiteral("qryVerifyDB"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcSettings WITH (NOLOCK)  WHERE [DisplayName] = ") + sg_Quoted(displayName));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900002"), QStringLiteral("SQL Error on Table: vcSettings") + kCR + e.message(),
                     QStringLiteral("CMN999"), QStringLiteral("VerifyDatabase"));
        throw;
    }
    if (q.Eof()) return false;
    gDBName = field(q, "DBDBase");
    gDBDisplayName = field(q, "DisplayName");
    gCompanyRecID = q.FieldByName(QStringLiteral("RecID")).AsInteger();
    gDBConnector = field(q, "DBConnector");
    gReportPath = field(q, "VReportPath");
    gServerCategory = field(q, "SvrCatCode");
    return true;
}

// Reads the settings row by record id and connects to the company database it names. The globals
// are overwritten before the connection is tried, so after a failed connect they already describe
// the new company; sli_LogIn's restore takes them back.
bool sli_GetCompanySettings() {
    BrtQuery q(QStringLiteral("vcLoadQuery1"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcSettings WITH (NOLOCK)  WHERE [RecID] = ") +
             sg_Quoted(QString::number(LogInCompanyRecID)));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("500004"), QStringLiteral("SQL Error on Table: vcSettings") + kCR + e.message(),
                     QLatin1String(kUnitSysLogIn), QStringLiteral("sli_GetCompanySettings"));
        gLastError = QStringLiteral("SQL Error read table : vcSettings") + kCR + e.message();
        throw;
    }
    if (q.Eof()) {
        // The record id asked for: the name held is that of the database in
        // use, which is not the one that was not found.
        gLastError = QStringLiteral("Database Settings NOT FOUND for : ") + QString::number(LogInCompanyRecID);
        return false;
    }
    gCompanyRecID = q.FieldByName(QStringLiteral("RecID")).AsInteger();
    gDBDisplayName = field(q, "DisplayName");
    gDBConnector = field(q, "DBConnector");
    gDBHost = field(q, "DBHost");
    gDBName = field(q, "DBDBase");
    gDBUser = field(q, "DBUser");
    gDBPassword = field(q, "DBPswd");
    gDBOnAzure = field(q, "DBOnAzure");
    // Defaults for an attempt without a company and branch of its own. The caller's pair has to be
    // applied after this step, or these lines would overwrite it.
    LogInCO = field(q, "DefCO");
    LogInBranch = field(q, "DefBranch");
    // A connection error becomes a plain refusal with its text in gLastError, unlike the error of
    // the settings query above, which is raised.
    try {
        return gData.ConnectDB_BRT(gDBConnector, gDBHost, gDBOnAzure, gDBPassword, gDBUser, gDBName);
    } catch (const brt::db::DbError& e) {
        gLastError = e.message();
        return false;
    }
}

namespace {
// The user's row, read by sli_VerifyUser and used once the group is known.
std::optional<brt::db::ResultSet> sUserRow;
}  // namespace

// First half of the user check: finds the row and its group, without looking at password or
// status. sli_VerifyUserGroup finishes the work from the kept row, so this has to succeed first.
bool sli_VerifyUser() {
    // Dropped before the query, so that a failed look-up cannot leave the row of an earlier user
    // for sli_VerifyUserGroup.
    sUserRow.reset();
    BrtQuery q(QStringLiteral("qryUser"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysUser WITH (NOLOCK)  WHERE [UserCode] = ") + sg_Quoted(LogInUserCode));
    if (!openStep(q, "999999", "SQL Error reading Table: SysUser", "sli_VerifyUser", OnError::Fail)) return false;
    if (q.Eof()) {
        gLastError = QStringLiteral("The User Code is INVALID");
        return false;
    }
    // Kept outside the query object, which ends with this function.
    sUserRow = q.Data();
    gUserGroup = field(q, "UserGroup");
    return true;
}

// Second half of the user check: reads the group for LogInCO and gUserGroup, tests password and
// status against the kept row, then fills the user globals. LogInCO must be final by now, because
// the same group code can have a different row in another company.
bool sli_VerifyUserGroup() {
    if (!sUserRow || sUserRow->rowCount() == 0) return false;
    const brt::db::ResultSet& user = *sUserRow;
    // Reads a column of the kept row as text; a column the table lacks gives empty text instead of
    // an error.
    const auto u = [&user](const char* name) {
        const int c = user.indexOf(QLatin1String(name));
        return c < 0 ? QString() : BrtField(QLatin1String(name), user.value(0, c)).AsString();
    };
    BrtQuery g(QStringLiteral("qryUserGroup"), &gData.Brantel);
    g.SetSQL(QStringLiteral("SELECT * FROM SysUserGroup WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(LogInCO) +
             QStringLiteral(" AND [UserGroup] = ") + sg_Quoted(gUserGroup));
    if (!openStep(g, "999999", "SQL Error reading Table: SysUserGroup", "sli_VerifyUser", OnError::Fail)) return false;
    if (g.Eof()) {
        gLastError = QStringLiteral("User Group : [") + LogInCO + QStringLiteral("] ") + gUserGroup +
                     QStringLiteral(" for User : ") + LogInUserCode + QStringLiteral(" WAS NOT FOUND");
        return false;
    }
    // The group's values serve as defaults. Further down a column of the same name in SysUser
    // replaces them, and it is the column's presence that decides, not its content: with "Y" in
    // the group and an empty user column the result is empty.
    QString allowViewCost = field(g, "AllowViewCost");
    QString allowViewProfit = field(g, "AllowViewProfit");
    QString profitCalcCost = fieldIfAny(g, "ProfitCalcCost");
    const QString pswdExp = field(g, "PswdExp");
    const int pswdExpDays = g.FieldByName(QStringLiteral("PswdExpDays")).AsInteger();

    // The substitute password (a setting, off while empty) stands in for
    // every user's own.
    QString expected = u("UserPswd");
    if (!gSubstituteUserCode.trimmed().isEmpty() && !gSubstitutePassword.isEmpty()) expected = gSubstitutePassword;
    if (expected != LogInPassword.trimmed()) {
        gLastError = QStringLiteral("Password INVALID");
        sg_ShowStopBox(QLatin1String(kLogInProcessCaption), QStringLiteral("Password is INVALID"));
        return false;
    }
    // Only exactly "A" passes; an empty status or a missing column is refused too.
    if (u("Status") != QLatin1String("A")) {
        sg_ShowStopBox(QLatin1String(kLogInProcessCaption), QStringLiteral("The User as marked as INACTIVE"));
        return false;
    }
    // The profile globals are written only from here on, after password and status have passed, so
    // a refusal above leaves them untouched.
    gUserCode = u("UserCode");
    gPrintUserCode = gUserCode;
    gUserName = u("UserName");
    gUserPassword = LogInPassword;
    gUserWH = u("DefWH");
    gUserAccount = u("DefAccount");
    // A till number of blanks counts as none and becomes "999"; the printer below gets its default
    // by the same test.
    gUserTillNo = u("DefTillNo").trimmed().isEmpty() ? QStringLiteral("999") : u("DefTillNo");
    gUserEMail = u("EMail");
    gUserCellNo = u("CellNo");
    gUserSupervisor = u("Supervisor");
    gUserSuperCardNo = u("SuperCardNo");
    gUserPswdDate = u("PswdDate");
    gUseSession = u("UseSession");
    gUserPrinter = u("DefaultPrinter").trimmed().isEmpty() ? QStringLiteral("Generic / Text Only") : u("DefaultPrinter");
    gUserPswdExp = pswdExp;
    gUserPswdExpDays = pswdExpDays;
    // The user's own values replace the group's.
    if (user.indexOf(QStringLiteral("AllowViewCost")) >= 0) allowViewCost = u("AllowViewCost");
    if (user.indexOf(QStringLiteral("AllowViewProfit")) >= 0) allowViewProfit = u("AllowViewProfit");
    if (user.indexOf(QStringLiteral("ProfitCalcCost")) >= 0) profitCalcCost = u("ProfitCalcCost");
    gAllowViewCost = allowViewCost;
    gAllowViewProfit = allowViewProfit;
    gProfitCalcCost = profitCalcCost;
    return true;
}

// Checks that the user may work in the chosen company and branch, and only then sets gCO and
// gBranch, which the loads that follow use as keys. It reads gUserCode, so sli_VerifyUserGroup
// must have run.
bool sli_VerifyUserCompany() {
    BrtQuery q(QStringLiteral("qryUserComp"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysUserComp WITH (NOLOCK)  WHERE [UserCode] = ") + sg_Quoted(gUserCode) +
             QStringLiteral(" AND [CO] = ") + sg_Quoted(LogInCO) + QStringLiteral(" AND [Branch] = ") +
             sg_Quoted(LogInBranch));
    openStep(q, "999999", "SQL Error reading Table: SysUserComp", "sli_VerifyUserCompany", OnError::Raise);
    if (q.Eof()) {
        gLastError = QStringLiteral("This User is NOT Allowed Access to :-") + kCR + QStringLiteral("Company : ") + LogInCO +
                     QStringLiteral(" - Branch : ") + LogInBranch;
        return false;
    }
    gCO = field(q, "CO");
    gBranch = field(q, "Branch");
    // The look-up company and branch start out equal to those of the session.
    gLookupCO = gCO;
    gLookupBranch = gBranch;
    return true;
}

// Loads the company's name, addresses and bank details by gCO. The values are provisional:
// sli_LoadCompanyParams may replace the bank details, or nearly the whole set with the branch's.
bool sli_LoadCompany() {
    BrtQuery q(QStringLiteral("qryCO"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysCompany WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO));
    openStep(q, "999999", "SQL Error on Table: SysCompany:", "sli_LoadCompany", OnError::Raise);
    if (q.Eof()) {
        gLastError = QStringLiteral("Company Data NOT FOUND for Company: ") + gCO;
        return false;
    }
    gCO = field(q, "CO");
    gCOName = field(q, "COName");
    gCOBusAddress1 = field(q, "COBusAddress1");
    gCOBusAddress2 = field(q, "COBusAddress2");
    gCOBusAddress3 = field(q, "COBusAddress3");
    gCOBusAddress4 = field(q, "COBusAddress4");
    gCOPostAddress1 = field(q, "COPostAddress1");
    gCOPostAddress2 = field(q, "COPostAddress2");
    gCOPostAddress3 = field(q, "COPostAddress3");
    gCOPostAddress4 = field(q, "COPostAddress4");
    gCOPhone = field(q, "COPhone");
    gCOFax = field(q, "COFax");
    gCOEMail = field(q, "COEMail");
    gCORegNo = field(q, "CORegNo");
    gCOVatNo = field(q, "COVatNo");
    gCOWebSite = field(q, "COWebSite");
    gCOBankName = field(q, "COBankName");
    gCOBranchName = field(q, "COBranchName");
    gCOBranchCode = field(q, "COBranchCode");
    gCOAccNo = field(q, "COAccNo");
    gCOAccName = field(q, "COAccName");
    return true;
}

// Loads the branch by gCO and gBranch. The gBR values also serve as the source when
// sli_LoadCompanyParams lets the branch stand in for the company.
bool sli_LoadBranch() {
    BrtQuery q(QStringLiteral("qryBranch"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysBranch WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch));
    openStep(q, "999999", "SQL Error on Table: SysBranch:", "sli_LoadBranch", OnError::Raise);
    if (q.Eof()) {
        gLastError = QStringLiteral("Branch Data NOT FOUND for Branch : [") + gCO + QStringLiteral("] - ") + gBranch;
        return false;
    }
    gBranch = field(q, "Branch");
    gBRName = field(q, "BRName");
    gBRShortName = field(q, "ShortName");
    gBRBusAddress1 = field(q, "BRBusAddress1");
    gBRBusAddress2 = field(q, "BRBusAddress2");
    gBRBusAddress3 = field(q, "BRBusAddress3");
    gBRBusAddress4 = field(q, "BRBusAddress4");
    gBRPostAddress1 = field(q, "BRPostAddress1");
    gBRPostAddress2 = field(q, "BRPostAddress2");
    gBRPostAddress3 = field(q, "BRPostAddress3");
    gBRPostAddress4 = field(q, "BRPostAddress4");
    gBRTel = field(q, "BRTel");
    gBRFax = field(q, "BRFax");
    gBREmail = field(q, "BREmail");
    gBRWebSite = field(q, "BRWebSite");
    gBRRegNo = field(q, "BRRegNo");
    gBRVATNo = field(q, "BRVATNo");
    gBROnline = field(q, "Online");
    gBranchType = field(q, "BranchType");
    gTradingBranch = field(q, "TradingBranch");
    gBranchCategory = field(q, "BranchCategory");
    gBRStatusBarColor = field(q, "BRStatusBarColor");
    gBRBankName = field(q, "BRBankName");
    gBRBranchName = field(q, "BRBranchName");
    gBRBranchCode = field(q, "BRBranchCode");
    gBRAccNo = field(q, "BRAccNo");
    gBRAccName = field(q, "BRAccName");
    return true;
}

// Finds the period whose first and last day enclose today, both days included, and makes it the
// session's period. A closed period is opened on the spot if sli_OpenPeriod allows it; gAP and its
// dates are set only when the period can be used.
bool sli_GetPeriod() {
    const QString today = sg_GetDate(0);
    BrtQuery q(QStringLiteral("qryPeriod"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSAP WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [FromDate] <= ") + sg_Quoted(today) + QStringLiteral(" AND [ToDate] >= ") +
             sg_Quoted(today));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("500009"), QStringLiteral("SQL Error on Table: SYSAP :-") + kCR + e.message(),
                     QLatin1String(kUnitSysLogIn), QStringLiteral("sli_GetPeriod"));
        gLastErrorCode = 1;
        throw;
    }
    if (q.Eof()) {
        gLastError = QStringLiteral("Accounting Period NOT Defined for Date : ") + today;
        return false;
    }
    const int ap = q.FieldByName(QStringLiteral("AP")).AsInteger();
    // The active flag is tested only for a period that is already open, because sli_OpenPeriod
    // sets both flags. With APOpen "N" and APActive "N" the period is opened and the log-in goes
    // on; with APOpen "Y" and APActive "N" it is refused.
    if (field(q, "APOpen") != QLatin1String("Y")) {
        if (!sli_OpenPeriod(ap)) {
            gLastError = QStringLiteral("Accounting Period for : ") + today + QStringLiteral(" is NOT OPEN");
            gLastErrorCode = 1;
            return false;
        }
    } else if (field(q, "APActive") != QLatin1String("Y")) {
        gLastErrorCode = 1;
        gLastError = QStringLiteral("Accounting Period for : ") + today + QStringLiteral(" is NOT ACTIVE");
        return false;
    }
    gAP = ap;
    gAPFromDate = field(q, "FromDate");
    gAPToDate = field(q, "ToDate");
    return true;
}

// Marks the period as open and active in the database. This is a lasting change: PreviousSession
// does not cover it, so it stays even if a later step refuses the log-in.
bool sli_OpenPeriod(int ap) {
    // A period with no earlier one in the company's list is not opened; sld_GetPrevAP answers 0
    // for it.
    if (sld_GetPrevAP(ap, 1) == 0) {
        sg_ShowErrorBox(QStringLiteral("Accounting Periods NOT Defined for : ") + QString::number(ap) +
                        QStringLiteral(" and After"));
        return false;
    }
    sg_AddSQL(QStringLiteral("UPDATE SYSAP SET [Apactive] = ") + sg_Quoted(QStringLiteral("Y")) +
                  QStringLiteral(",[Apopen] = ") + sg_Quoted(QStringLiteral("Y")) + QStringLiteral(" WHERE CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(ap)),
              QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}

// Works out which branch holds stock, creditors, debtors, ledger and purchasing for this one.
// Without a SysBRShare row the branch uses its own data; with one, all five come from the row. The
// result is true unless the query raises.
bool sli_SharedBranches() {
    gStockBranch = gCreditorBranch = gDebtorBranch = gLedgerBranch = gPurchaseBranch = gBranch;
    BrtQuery q(QStringLiteral("qryBRShare"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysBRShare WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch));
    openStep(q, "500007", "SQL Error on Table: SysBRShare", "sli_SharedBranches", OnError::Raise);
    if (!q.Eof()) {
        gStockBranch = field(q, "SHSTK");
        gCreditorBranch = field(q, "SHCRD");
        gDebtorBranch = field(q, "SHDEB");
        gLedgerBranch = field(q, "SHGLG");
        gPurchaseBranch = field(q, "SHPUR");
    }
    return true;
}

bool sli_LoadCompanyData() {
    // The order matters: the || chain stops at the first failure, and the branch, period and
    // sharing queries use the gCO that sli_LoadCompany has read back. The parameters come last
    // because they build on the company and branch values.
    if (!sli_LoadCompany() || !sli_LoadBranch() || !sli_GetPeriod() || !sli_SharedBranches()) return false;
    sli_LoadCompanyParams();
    return true;
}

// Looks up name and symbol of gCCYCode. Without a row the result is false and gCCYName keeps the
// text that sli_LoadCompanyParams took from parameter 29.
bool sli_LoadCCYDetails() {
    BrtQuery q(QStringLiteral("qryCCY"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysCurrencyMst WITH (NOLOCK)  WHERE [CCYCode] = ") + sg_Quoted(gCCYCode));
    openStep(q, "999999", "SQL Error on Table: SysCurrencyMst :-", "sli_LoadCCYDetails", OnError::Raise);
    if (q.Eof()) return false;
    gCCYName = field(q, "CCYName");
    gCCYSymbol = field(q, "CCYSymbol");
    return true;
}

// Replaces the company's bank name, branch code and account number with those of the bank named in
// CO parameter 69. An unknown bank code leaves the SysCompany values in place.
void sli_LoadDefaultBank() {
    BrtQuery q(QStringLiteral("qryBank"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM GLGBankMaster WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [BankCode] = ") + sg_Quoted(sfbrt_GetParamValue(QStringLiteral("CO"), 69)));
    openStep(q, "999999", "SQL Error on Table: GLGBankMaster :-", "sli_LoadDefaultBank", OnError::Raise);
    if (q.Eof()) return;
    gCOBankName = field(q, "BankName");
    gCOBranchCode = field(q, "BranchCode");
    gCOAccNo = field(q, "BankAccNo");
}

// Loads parameters and access rights, then derives the session values that depend on them. The
// loads must come first, since the sfbrt_GetParamValue calls below read the parameters.
void sli_LoadCompanyParams() {
    gDataChanged = 0;
    // A fresh session: no slot keeps a value of the company or branch of an
    // earlier log-in.
    par_ClearArrays();
    // A failed load is logged and does not end the log-in; the same holds for the access rights on
    // the next line.
    if (!par_LoadSystemParameters(gCO, gBranch)) sli_Log(QStringLiteral("Parameters: ") + gLastError);
    if (!acc_LoadAccessRights(gCO, gBranch, gUserCode)) sli_Log(QStringLiteral("Access rights: ") + gLastError);
    const auto co = [](int no) { return sfbrt_GetParamValue(QStringLiteral("CO"), no); };
    // The branch's default selling-price code.
    gPriceCode = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 6).trimmed();
    // The branch's warehouse of damaged stock.
    gDamagesWH = sfbrt_GetParamValue(QStringLiteral("BRANCH"), 3).trimmed();
    gMultiCurrency = co(30);
    gCCYCode = co(32).trimmed();
    gCCYName = co(29).trimmed();
    gForeignCCY1 = co(80).trimmed();
    gForeignCCY2 = co(81).trimmed();
    gForeignCCY3 = co(82).trimmed();
    gForeignCCY4 = co(83).trimmed();
    gForeignCCY5 = co(84).trimmed();
    // Needs gCCYCode and has to follow the assignment of gCCYName, which it overwrites with the
    // name from the currency table when there is one.
    sli_LoadCCYDetails();
    if (!co(69).trimmed().isEmpty()) sli_LoadDefaultBank();
    // With "Y" in branch parameter 149 the branch's details take the company's place, blank ones
    // included. This has to stay last to win over the default bank: with parameter 69 filled as
    // well, gCOBankName ends up as gBRBankName. The key gCO does not change.
    if (sfbrt_GetParamValue(QStringLiteral("BRANCH"), 149) == QLatin1String("Y")) {
        gCOName = gBRName;
        gCOBusAddress1 = gBRBusAddress1;
        gCOBusAddress2 = gBRBusAddress2;
        gCOBusAddress3 = gBRBusAddress3;
        gCOBusAddress4 = gBRBusAddress4;
        gCOPostAddress1 = gBRPostAddress1;
        gCOPostAddress2 = gBRPostAddress2;
        gCOPostAddress3 = gBRPostAddress3;
        gCOPostAddress4 = gBRPostAddress4;
        gCOPhone = gBRTel;
        gCOFax = gBRFax;
        gCOEMail = gBREmail;
        gCOWebSite = gBRWebSite;
        gCORegNo = gBRRegNo;
        gCOVatNo = gBRVATNo;
        gCOBankName = gBRBankName;
        gCOBranchName = gBRBranchName;
        gCOBranchCode = gBRBranchCode;
        gCOAccNo = gBRAccNo;
        gCOAccName = gBRAccName;
    }
}

// Sends a message to the branch's employees whose birthday is today and records each one sent in
// EMPTxans. That record keeps a second log-in on the same day from sending again. False means that
// nobody has a birthday or that a record could not be written; employees skipped as already served
// still give true.
bool sli_Process_Birthday_SMSs() {
    const QString today = sg_GetDate(0);
    BrtQuery q(QStringLiteral("qryBirthdays"), &gData.Brantel);
    // Month and day are compared as text, five characters from the sixth: "1985-03-14" and
    // "2024-03-14" both give "03-14". The conditions on T1 stand in the join and not in the WHERE,
    // so an employee without a message today stays in the result, and COUNT over T1's column gives
    // 0 for that row.
    q.SetSQL(QStringLiteral("SELECT T0.[EmplNo], T0.[EmplName], T0.[BirthDate], T0.[IDNo], T0.[Telephone], T0.[CellPhone], "
                            "COUNT(T1.[EmplNo]) AS SMSSent "
                            "  FROM EMPMaster T0 WITH (NOLOCK) "
                            "  LEFT OUTER JOIN EMPTxans T1 WITH (NOLOCK) ON T1.[CO] = T0.[CO] AND T1.[Branch] = T0.[Branch] "
                            "   AND T1.[EmplNo] = T0.[EmplNo] AND T1.[TranDate] = ") +
             sg_Quoted(today) + QStringLiteral(" AND T1.[TxTp] = ") + sg_Quoted(QStringLiteral("POSEMP")) +
             QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gBranch) +
             QStringLiteral(" AND SUBSTRING(T0.[BirthDate], 6, 5) = SUBSTRING(") + sg_Quoted(today) +
             QStringLiteral(", 6, 5) GROUP BY T0.[EmplNo], T0.[EmplName], T0.[BirthDate], T0.[IDNo], T0.[Telephone], "
                            "T0.[CellPhone] ORDER BY T0.[EmplName]"));
    openStep(q, "999999", "SQL Error on Table: [EMPMaster] :-", "sli_Process_Birthday_SMSs", OnError::Raise);
    if (q.Eof()) return false;
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("SMSSent")).AsInteger() >= 1) continue;
        // gSmsRequest is shared, so it is cleared before each employee's values go in.
        syssms_ClearVars();
        gSmsRequest.TxTp = QStringLiteral("POSEMP");
        gSmsRequest.Account = field(q, "EmplNo");
        gSmsRequest.AccName = field(q, "EmplName");
        gSmsRequest.TranDate = field(q, "BirthDate");
        if (!syssms_ProcessSMS()) {
            sli_Log(QStringLiteral("Birthday SMS for employee %1 not sent: %2").arg(gSmsRequest.Account, gSmsRequest.ResultText));
            // Without an EMPTxans row the employee still counts as not served, and the next log-in
            // of the day tries again.
            continue;
        }
        // The order must match the column list of the INSERT below: the cell phone goes into
        // Details, the ID number into Reference.
        const QStringList values = {gCO, gBranch, field(q, "EmplNo"), today, QStringLiteral("POSEMP"), field(q, "CellPhone"),
                                    field(q, "IDNo"), QString(), QStringLiteral("0")};
        QStringList quoted;
        for (const QString& v : values) quoted << sg_Quoted(v);
        sg_AddSQL(QStringLiteral("INSERT INTO EMPTxans ( [CO], [Branch], [EmplNo], [TranDate], [TxTp], [Details], "
                                 "[Reference], [DrCr], [Amount] ) VALUES ( ") +
                      quoted.join(QLatin1Char(',')) + QLatin1Char(')'),
                  QStringLiteral("NEW"));
        // Ends the run at the first record that cannot be written; the employees after it are left
        // for a later log-in.
        if (!gData.brt_ExecSQL(1)) return false;
    }
    return true;
}

// Returns true with gLogInResult "0" when the session is complete. On a refusal it returns false
// with "1" and the reason, where the step gave one, in gLastError; a raised error also leaves "1"
// behind and goes on to the caller.
bool sli_LogIn(const QString& userCode, const QString& password, int companyRecID, const QString& company,
               const QString& branch) {
    // Has to come before the assignments below, or a refusal would put back values of the new
    // attempt.
    const PreviousSession previous = PreviousSession::capture();
    // Every step of the log-in that needs today asks the server once.
    const ServerDateOnce today;
    gLastError.clear();
    gLogInResult = QStringLiteral("0");
    LogInUserCode = userCode;
    LogInPassword = password;
    LogInCompanyRecID = companyRecID;
    LogInCO.clear();
    LogInBranch.clear();
    gSubstituteUserCode = sg_LogInSettings().substituteUserCode;
    gSubstitutePassword = sg_LogInSettings().substitutePassword;

    // The result is set after the restore, so nothing the snapshot puts back can replace the "1".
    const auto refuse = [&previous] {
        previous.restore();
        gLogInResult = QStringLiteral("1");
        return false;
    };
    try {
        if (sli_IsReservedUserCode(userCode)) {
            gLastError = QLatin1String(kReservedUserMessage);
            return refuse();
        }
        // The till connection is opened once and is not part of PreviousSession, so it stays open
        // after a refusal and the next attempt reuses it. A connection error becomes a refusal
        // with its text.
        if (!tData.BrantelTILL.Connected()) {
            bool connected = false;
            try {
                connected = tData.ConnectDB_TIL();
            } catch (const brt::db::DbError& e) {
                gLastError = e.message();
            }
            if (!connected) return refuse();
        }
        if (!sli_GetCompanySettings()) return refuse();
        gData.BRT_GetSPID(gWorkTableSession);
        if (!sli_VerifyUser()) return refuse();
        // The caller's company and branch count before the group is read, so
        // the group, its rights and the password rules are those of the
        // company being logged in to.
        if (!company.trimmed().isEmpty() && !branch.trimmed().isEmpty()) {
            // Only a full pair counts: company "01" with a blank branch leaves both at the
            // defaults from the settings row.
            LogInCO = company;
            LogInBranch = branch;
        }
        if (!sli_VerifyUserGroup()) return refuse();
        if (!sli_VerifyUserCompany()) return refuse();
        if (!sli_LoadCompanyData()) return refuse();
        // Comes after sli_LoadCompanyData, which loads the user's access rights for the company
        // and branch now in gCO and gBranch.
        if (!sfbrt_CheckUserAccess(gModCode, gModuleAccessNo, QStringLiteral("N"))) {
            gLastError = QStringLiteral("Access DENIED to this Module");
            return refuse();
        }
    } catch (...) {
        // A raised step: the previous session is put back before the error
        // goes on.
        previous.restore();
        gLogInResult = QStringLiteral("1");
        throw;
    }
    // From here the session is complete: nothing below refuses it.
    try {
        sg_WriteSessionValue(QStringLiteral("DBDisplayName"), gDBDisplayName);
    } catch (const std::exception& e) {
        sli_Log(QStringLiteral("Session value DBDisplayName not written: ") + QString::fromUtf8(e.what()));
    }
    // Joins company, branch and user: "01 ", "002" and "U7" give "01-002-U7". The user code is
    // used as stored, without trimming.
    gSessionKey = gCO.trimmed() + QLatin1Char('-') + gBranch.trimmed() + QLatin1Char('-') + gUserCode;
    try {
        // The result is ignored, as unsent birthday messages have no bearing on the log-in.
        sli_Process_Birthday_SMSs();
    } catch (const std::exception& e) {
        sli_Log(QStringLiteral("Birthday SMS: ") + QString::fromUtf8(e.what()));
    }
    gLogInResult = QStringLiteral("0");
    return true;
}
