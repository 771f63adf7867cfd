// The log-in sequence against the demo databases, built once by the demo
// tool: the demo user logs in headless and every session field is filled
// from the demo data; refused log-ins leave the previous session whole;
// rights and parameters answer for the company and branch logged in to.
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
#include "core/SysLogIn.h"
#include "core/SysParams.h"
#include "core/SysSMS.h"
#include "support/SessionFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kKestrelRecID = 1;  // vcSettings rows in display order
constexpr int kMarlowRecID = 2;

// Supervisors who type their code and password when the check asks.
class TypingSupervisors : public DialogHost {
public:
    // The first pair serves the single and the double over-ride alike, the second pair the double
    // one only. A test that changes code1 or pswd1 therefore affects both kinds of check.
    QString code1, pswd1, code2, pswd2;
    // These tell one over-ride from two, and from no prompt at all. The host never resets them;
    // the test zeroes them before a check.
    int singles = 0, doubles = 0;
    // Errors, refusals and over-ride texts in the order they came. Tests join them into one string
    // and compare the whole, so an extra or missing text fails. Info, message and warning calls
    // leave no trace here.
    QStringList statuses;
    void showError(const ErrorDialogData& d) override { statuses << "Error " + d.xErrorNo; }
    void showInfo(const QString&, int) override {}
    void showMessage(const QString&, int) override {}
    void showWarning(const QString&, int) override {}
    // Questions are answered with no, so a headless run never waits for input and goes on along
    // the declined path.
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool confirmPrint(const QString&) override { return false; }
    void showAccessDenied(const QString& no, const QString&, const QString&, int) override { statuses << "Denied " + no; }
    bool showVersionMismatch(const QString&, const QString&) override { return false; }
    void showErrorBox(const QString& text) override { statuses << "Box " + text; }
    // The form's xReturn decides here, not the returned text: any result but OK is closed through
    // Cancel, since nobody is there to type again.
    void runSupervisorOverride(TSupervisorOverride& f) override {
        ++singles;
        const QString s = f.Proceed(code1, pswd1);
        if (!s.isEmpty()) statuses << s;
        if (f.xReturn != "OK") f.Cancel();
    }
    // Unlike the single over-ride, a non-empty text by itself counts as the refusal: it is
    // recorded and the form is cancelled. A granted one needs no further call.
    void runDoubleOverride(TDoubleOverride& f) override {
        ++doubles;
        const QString s = f.Proceed(code1, pswd1, code2, pswd2);
        if (!s.isEmpty()) {
            statuses << s;
            f.Cancel();
        }
    }
};

// GoogleTest makes a new fixture object for each test, but the copied demo site in tmp is shared
// by the whole suite. Whatever a test writes to those databases stays there for the tests after
// it.
class LogIn : public ::testing::Test {
protected:
    static QTemporaryDir* tmp;
    static void SetUpTestSuite() {
        tmp = new QTemporaryDir;
        ASSERT_NO_THROW(demofiles::copyDemoSite(tmp->path()));
    }
    static void TearDownTestSuite() {
        // Deleting the object also removes the directory and the databases copied into it, as
        // QTemporaryDir does by default.
        delete tmp;
        tmp = nullptr;
    }

    // The environment comes first, then blank session state, then configuration and connection,
    // and the dialog host last. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("BRT_HOME", home_.path().toUtf8());
        qputenv("BRT_CONFIG_DIR", tmp->filePath("config").toUtf8());
        sg_ResetSession();
        par_ClearArrays();
        sg_CreateDataModules();
        sg_InitGlobals();
        // These come after sg_ResetSession and sg_InitGlobals, so that neither can overwrite them.
        gSuite = "BRANTEL";
        gModCode = "REP";
        ASSERT_TRUE(sg_ReadMachineConfig()) << "no workstation configuration in " << tmp->filePath("config").toStdString();
        ASSERT_TRUE(cData.ConnectDB_Common());
        // home_ is a new, empty directory, so this file does not exist. The result is not
        // asserted, because loading an absent file returns false, as PrivilegedUsersAreASetting
        // shows.
        sg_LoadLogInSettings(home_.filePath("none.ini"));
        // The pointer leads into this fixture object, so TearDown has to withdraw it before the
        // object is destroyed.
        sg_SetDialogHost(&host_);
        syssms_SetProcessor({});
    }
    void TearDown() override {
        sg_SetDialogHost(nullptr);
        // The birthday test installs a sender that holds a reference to one of its locals. That
        // local is gone by the time this runs, so the sender must go before another log-in can
        // call it.
        syssms_SetProcessor({});
        sg_CreateDataModules();
        sg_ClearSQL();
        sg_ResetSession();
        par_ClearArrays();
    }

    // The rows of a query on the company database, as "a|b" lines.
    QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }

    // A fresh directory for each test: a settings file written by one test is not seen by the
    // next.
    QTemporaryDir home_;
    TypingSupervisors host_;
};
QTemporaryDir* LogIn::tmp = nullptr;

// Company and branch are passed blank, so the values expected for them are the defaults of the
// database. The other expected values mirror the demo data and have to be changed along with it.
TEST_F(LogIn, DemoUserFillsEverySessionField) {
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << "refused: " << gLastError.toStdString();
    const QString today = sg_GetDate(0);
    const QDate t = sg_ParseDate(today);
    const QString apFrom = sg_FormatDate(QDate(t.year(), t.month(), 1));
    // The last day is found by going to the first of the next month and one day back, which copes
    // with months of any length: for 2024/02/15 that is 2024/03/01 less a day, 2024/02/29.
    const QString apTo = sg_FormatDate(QDate(t.year(), t.month(), 1).addMonths(1).addDays(-1));
    // Both values are copied when the table is built, so the comparison shows the session as it
    // was straight after the log-in.
    struct Field {
        const char* name;
        QString actual, expected;
    };
    // Labels in brackets tell where a value comes from or why it differs from the row: a blank
    // till number becomes 999. For gWorkTableSession only being filled is tested, so it is mapped
    // to a fixed word. The period number is a fixed 113, while its two dates follow the current
    // month. The VAT rows ask for the same code on two dates, and once in small letters.
    const Field fields[] = {
        {"gLogInResult", gLogInResult, "0"},
        {"gCompanyRecID", QString::number(gCompanyRecID), "1"},
        {"gDBDisplayName", gDBDisplayName, "Kestrel Hardware & Building Supplies"},
        {"gDBConnector", gDBConnector, "SQLITE"},
        {"gDBHost", gDBHost, QDir(tmp->filePath("demo")).absolutePath()},
        {"gDBName", gDBName, "KestrelHW"},
        {"gDBUser", gDBUser, ""},
        {"gDBOnAzure", gDBOnAzure, "N"},
        {"gWorkTableSession not blank", gWorkTableSession.isEmpty() ? "" : "set", "set"},
        {"gUserCode", gUserCode, "DEMO"},
        {"gPrintUserCode", gPrintUserCode, "DEMO"},
        {"gUserName", gUserName, "Dana Merrow"},
        {"gUserPassword", gUserPassword, "DEMO1"},
        {"gUserGroup", gUserGroup, "MGR"},
        {"gUserWH", gUserWH, "01"},
        {"gUserAccount", gUserAccount, "CASH01"},
        {"gUserTillNo (blank in the row)", gUserTillNo, "999"},
        {"gUserEMail", gUserEMail, "dana.merrow@kestrel.example.com"},
        {"gUserCellNo", gUserCellNo, "082 555 0101"},
        {"gUserSupervisor", gUserSupervisor, "N"},
        {"gUserSuperCardNo", gUserSuperCardNo, ""},
        {"gUserPswdDate", gUserPswdDate, "2024/01/02"},
        {"gUseSession", gUseSession, "Y"},
        {"gUserPrinter (blank in the row)", gUserPrinter, "Generic / Text Only"},
        {"gUserPswdExp", gUserPswdExp, "N"},
        {"gUserPswdExpDays", QString::number(gUserPswdExpDays), "0"},
        {"gAllowViewCost", gAllowViewCost, "Y"},
        {"gAllowViewProfit", gAllowViewProfit, "Y"},
        {"gCO", gCO, "01"},
        {"gBranch", gBranch, "01"},
        {"gLookupCO", gLookupCO, "01"},
        {"gLookupBranch", gLookupBranch, "01"},
        {"gCOName", gCOName, "Kestrel Hardware & Building Supplies"},
        {"gCOBusAddress1", gCOBusAddress1, "14 Anvil Street"},
        {"gCOBusAddress4", gCOBusAddress4, "7441"},
        {"gCOPostAddress1", gCOPostAddress1, "PO Box 3120"},
        {"gCOPhone", gCOPhone, "021 555 0140"},
        {"gCOFax", gCOFax, "021 555 0141"},
        {"gCOEMail", gCOEMail, "info@kestrel.example.com"},
        {"gCORegNo", gCORegNo, "2009/004512/07"},
        {"gCOVatNo", gCOVatNo, "4120255501"},
        {"gCOWebSite", gCOWebSite, "www.kestrel.example.com"},
        {"gCOBankName (default bank CO 69)", gCOBankName, "First Meridian Bank"},
        {"gCOBranchName", gCOBranchName, "Millbrook Central"},
        {"gCOBranchCode (default bank)", gCOBranchCode, "250699"},
        {"gCOAccNo (default bank)", gCOAccNo, "62009876543"},
        {"gCOAccName", gCOAccName, "Kestrel Hardware"},
        {"gBRName", gBRName, "Kestrel Millbrook"},
        {"gBRShortName", gBRShortName, "Millbrook"},
        {"gBRBusAddress1", gBRBusAddress1, "22 Anvil Street"},
        {"gBRPostAddress1", gBRPostAddress1, "PO Box 3120"},
        {"gBRTel", gBRTel, "021 555 0152"},
        {"gBRFax", gBRFax, "021 555 0153"},
        {"gBREmail", gBREmail, "millbrook@kestrel.example.com"},
        {"gBRWebSite", gBRWebSite, "www.kestrel.example.com"},
        {"gBRRegNo", gBRRegNo, "2009/004512/07"},
        {"gBRVATNo", gBRVATNo, "4120255501"},
        {"gBROnline", gBROnline, "Y"},
        {"gBranchType", gBranchType, "B"},
        {"gTradingBranch", gTradingBranch, "Y"},
        {"gBranchCategory", gBranchCategory, "T"},
        {"gBRStatusBarColor", gBRStatusBarColor, "Green"},
        {"gBRBankName", gBRBankName, "First Meridian Bank"},
        {"gBRBranchCode", gBRBranchCode, "250655"},
        {"gBRAccNo", gBRAccNo, "62001234575"},
        {"gBRAccName", gBRAccName, "Kestrel Millbrook"},
        {"gAP", QString::number(gAP), "113"},
        {"gAPFromDate", gAPFromDate, apFrom},
        {"gAPToDate", gAPToDate, apTo},
        {"gStockBranch", gStockBranch, "01"},
        {"gCreditorBranch", gCreditorBranch, "HO"},
        {"gDebtorBranch", gDebtorBranch, "01"},
        {"gLedgerBranch", gLedgerBranch, "HO"},
        {"gPurchaseBranch", gPurchaseBranch, "HO"},
        {"gMultiCurrency (CO 30)", gMultiCurrency, "Y"},
        {"gCCYCode (CO 32)", gCCYCode, "ZAR"},
        {"gCCYName (SysCurrencyMst)", gCCYName, "South African Rand"},
        {"gCCYSymbol", gCCYSymbol, "R"},
        {"gForeignCCY1 (CO 80, trimmed)", gForeignCCY1, "USD"},
        {"gForeignCCY2", gForeignCCY2, "EUR"},
        {"gForeignCCY3", gForeignCCY3, "GBP"},
        {"gForeignCCY4", gForeignCCY4, ""},
        {"gDataChanged", QString::number(gDataChanged), "0"},
        {"gSessionKey", gSessionKey, "01-01-DEMO"},
        {"gParBRANCH[6]", gParBRANCH[6], "P1"},
        {"gPriceCode (BRANCH 6)", gPriceCode, "P1"},
        {"gParCO[45] (rounding)", gParCO[45], "6"},
        {"gParCO[40]", gParCO[40], "Y"},
        {"gParGLG[5] (company-wide module)", gParGLG[5], "Y"},
        {"gParSTK[12] (module of this branch)", gParSTK[12], "Y"},
        {"gParSTK[13] (module of another branch)", gParSTK[13], "N"},
        {"gParCRD[12]", gParCRD[12], "60"},
        {"USER 3 (group parameter)", sfbrt_GetParamValue("USER", 3), "Y"},
        {"POS 301 (beyond the arrays)", sfbrt_GetParamValue("pos", 301), "KEEP"},
        {"VAT S today", QString::number(sfbrt_GetVATRate("S", today)), "15"},
        {"VAT S in 2010", QString::number(sfbrt_GetVATRate("s", "2010/06/30")), "14"},
    };
    // EXPECT rather than ASSERT, so that one run lists every field that differs.
    for (const auto& f : fields)
        EXPECT_EQ(f.actual.toStdString(), f.expected.toStdString()) << "session field " << f.name;
    // A lower bound, so that added definitions do not break the test; the VAT rates and report
    // rules below are counted exactly.
    EXPECT_GT(gParameters.size(), 1000u) << "the suite's parameter definitions";
    EXPECT_GT(gAccessRules.size(), 500u) << "the suite's access definitions";
    EXPECT_EQ(gVatRates.size(), 4u);
    ASSERT_EQ(gRepAccessRules.size(), 4u);
    // Each rule becomes its level and a Y or N, joined in the order loaded, so a changed sequence
    // fails as well as a changed right.
    QStringList levels;
    for (const auto& r : gRepAccessRules) levels << QString("%1%2").arg(r->AccessLevel).arg(r->Allowed ? "Y" : "N");
    EXPECT_EQ(levels.join(' ').toStdString(), "1Y 2Y 3N 4Y") << "level 3 taken away for DEMO at branch 01";
    EXPECT_EQ(sg_ReadSessionValue("DBDisplayName").toStdString(), "")
        << "the display name went to the session file of the key before the log-in";
}

// One log-in serves the whole test. The later steps change host_ and the loaded rules and build on
// what the steps before them left, so they cannot be reordered freely.
TEST_F(LogIn, RightsOfTheUserInTheBranch) {
    ASSERT_TRUE(sli_LogIn("CASH1", "CASH1", kKestrelRecID, "", "")) << gLastError.toStdString();
    EXPECT_EQ(gAllowViewCost.toStdString(), "N") << "the cashiers may not view cost";
    EXPECT_EQ(gAllowViewProfit.toStdString(), "N");
    struct Right {
        const char* mod;
        int no;
        const char* value;
    };
    // Values come back as they are held: REP 26 gives a small y. The module code must match in
    // case, so "rep" gives a blank where "REP" gives Y, and so does an unknown module.
    const Right rights[] = {
        {"REP", 1, "Y"},  {"REP", 2, "S"},  {"REP", 5, "Y"} /* user row at 01 */,
        {"REP", 6, "S"} /* the user row for branch 02 does not apply */,
        {"REP", 21, "D"}, {"REP", 26, "y"}, {"REP", 100, "N"}, {"UTL", 1, "N"}, {"rep", 1, ""}, {"XXX", 1, ""},
    };
    for (const auto& r : rights)
        EXPECT_EQ(sfbrt_GetAccessValue(r.mod, r.no).toStdString(), r.value) << r.mod << " " << r.no;
    EXPECT_EQ(sfbrt_GetParamValue("USER", 3).toStdString(), "N") << "the cashiers' group parameter";
    EXPECT_EQ(sfbrt_GetParamValue("USER", 4).toStdString(), "15");

    // The check: Y, one supervisor for S/F/G, two for D/W/V, the rest denied.
    host_.code1 = "SUPER1", host_.pswd1 = "SUP1", host_.code2 = "SUPER2", host_.pswd2 = "SUP2";
    struct Check {
        int no;
        bool allowed;
        int singles, doubles;
    };
    // Follow the values from the table above: REP 1 holds Y and passes without a dialog, REP 2
    // holds S and asks one supervisor, REP 21 holds D and asks two. REP 26 holds a small y, which
    // does not count as Y, so it is denied without asking anyone.
    const Check checks[] = {
        {1, true, 0, 0},   {2, true, 1, 0},   {21, true, 0, 1},  {27, true, 1, 0},
        {28, true, 0, 1},  {26, false, 0, 0}, {100, false, 0, 0}, {3, true, 1, 0},
    };
    for (const auto& c : checks) {
        // Zeroed for each check, so that the counts belong to this right alone.
        host_.singles = host_.doubles = 0;
        EXPECT_EQ(sfbrt_CheckUserAccess("REP", c.no, "N"), c.allowed) << "REP " << c.no;
        EXPECT_EQ(host_.singles, c.singles) << "single over-rides asked for REP " << c.no;
        EXPECT_EQ(host_.doubles, c.doubles) << "double over-rides asked for REP " << c.no;
    }
    // SUPER2's own row at branch 01 takes away REP 3: no double grant there.
    const auto setValue = [](int no, const char* value) {
        for (auto& r : gAccessRules)
            if (r->ModCode == "REP" && r->AccessNo == no) r->AccessValue = value;
    };
    // REP 3 passed above with one supervisor. As D it needs two, which brings in the second
    // supervisor's own rights.
    setValue(3, "D");
    host_.statuses.clear();
    // With Y as the last argument the refusal ends in the access-denied message, seen here as
    // "Denied REP [3]". The checks that pass N expect the supervisor text alone.
    EXPECT_FALSE(sfbrt_CheckUserAccess("REP", 3, "Y"));
    EXPECT_EQ(host_.statuses.join(" / ").toStdString(),
              "Supervisor 2 is NOT ALLOWED to Grant Access Here / Denied REP [3]");
    // The double over-ride compares passwords exactly; a silent check shows nothing.
    setValue(2, "W");
    host_.statuses.clear();
    host_.pswd2 = "sup2";
    EXPECT_FALSE(sfbrt_CheckUserAccess("REP", 2, "N"));
    EXPECT_EQ(host_.statuses.join(" / ").toStdString(), "Password for Supervisor 2 is INVALID");
    // The same supervisor twice is refused before the second row is read.
    host_.statuses.clear();
    // The trailing blank shows that codes are compared without it. pswd2 is still the wrong one
    // from the step before, so a look at that password would have given another text.
    host_.code2 = "SUPER1 ";
    EXPECT_FALSE(sfbrt_CheckUserAccess("REP", 2, "N"));
    EXPECT_EQ(host_.statuses.join(" / ").toStdString(), "Both Supervisor Codes cannot be the same");
    // The single over-ride trims the password; a non-supervisor cannot confirm.
    host_.statuses.clear();
    host_.pswd1 = " SUP1 ";
    EXPECT_TRUE(sfbrt_CheckUserAccess("REP", 4, "N"));
    host_.code1 = "DEMO", host_.pswd1 = "DEMO1";
    EXPECT_FALSE(sfbrt_CheckUserAccess("REP", 4, "N"));
    // The granted check before this one must leave no text, or it would stand first in the joined
    // string.
    EXPECT_EQ(host_.statuses.join(" / ").toStdString(), "The code entered is NOT a Supervisor");
}

// One good log-in, then a row of refused ones. The snapshots are taken once, before the first
// refusal, so damage done by an early case also shows in the cases after it.
TEST_F(LogIn, RefusalsLeaveThePreviousSessionWhole) {
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    const SessionSnapshot before = sg_CaptureSession();
    const ParamArraysSnapshot arrays = par_CaptureArrays();
    // Kept apart from the snapshots, because the connection could point at another database while
    // the session fields look unchanged.
    const QString companyDb = gData.Brantel.Params().database;
    struct Case {
        const char* what;
        QString user, pswd;
        int recId;
        QString co, branch;
        QString reason;
    };
    // The cases fail at different depths. Some are refused on the user code or password, one on
    // the database settings, others on branch or group. CASH1 is known in the first company but
    // not in the second, so that case has to turn to the other database and back again.
    const Case cases[] = {
        {"unknown user", "NOBODY", "X", kKestrelRecID, "", "", "The User Code is INVALID"},
        {"wrong password", "DEMO", "DEMO2", kKestrelRecID, "", "", "Password INVALID"},
        {"password in another case", "DEMO", "demo1", kKestrelRecID, "", "", "Password INVALID"},
        {"inactive user", "VHOLT", "VERA1", kKestrelRecID, "", "", ""},
        {"the reserved user", "SYSTEM", "SYS999", kKestrelRecID, "", "", "The SYSTEM user code is RESERVED"},
        {"a code beginning with SYSTEM", "SYSTEMX", "SYS999", kKestrelRecID, "", "", "The SYSTEM user code is RESERVED"},
        {"no such company database", "DEMO", "DEMO1", 99, "", "", "Database Settings NOT FOUND for : 99"},
        {"branch not granted", "BUYER1", "BUY1", kKestrelRecID, "01", "02",
         "This User is NOT Allowed Access to :-\rCompany : 01 - Branch : 02"},
        {"the other company's database", "CASH1", "CASH1", kMarlowRecID, "", "", "The User Code is INVALID"},
        {"group missing in the company asked for", "SUPER1", "SUP1", kKestrelRecID, "02", "01",
         "User Group : [02] SUPER for User : SUPER1 WAS NOT FOUND"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(sli_LogIn(c.user, c.pswd, c.recId, c.co, c.branch)) << c.what << " was let in";
        // The result describes the attempt itself, so it changes to 1 while the rest of the
        // session stays as it was.
        EXPECT_EQ(gLogInResult.toStdString(), "1") << c.what;
        // A blank reason, as for the inactive user, means that the refusal is checked but not its
        // text.
        if (!c.reason.isEmpty()) { EXPECT_EQ(gLastError.toStdString(), c.reason.toStdString()) << c.what; }
        const SessionSnapshot after = sg_CaptureSession();
        EXPECT_EQ(after.gUserCode, before.gUserCode) << c.what;
        EXPECT_EQ(after.gCO, before.gCO) << c.what;
        EXPECT_EQ(after.gDBName, before.gDBName) << c.what;
        EXPECT_EQ(after.gUserGroup, before.gUserGroup) << c.what;
        EXPECT_EQ(after.gAP, before.gAP) << c.what;
        EXPECT_EQ(after.accessRules.size(), before.accessRules.size()) << c.what;
        // The arrays are compared value by value, whereas for the access rules above only the
        // number is compared.
        EXPECT_EQ(par_CaptureArrays().arrays, arrays.arrays) << c.what << ": module arrays changed";
        EXPECT_EQ(gData.Brantel.Params().database.toStdString(), companyDb.toStdString())
            << c.what << ": the company connection points elsewhere";
        // The right parameters alone would not do: the connection could have been closed on the
        // way and not opened again.
        EXPECT_TRUE(gData.Brantel.Connected()) << c.what;
    }
    // DEMO is a user in both company databases, so this shows that the connection answers queries;
    // which database it is follows from the comparison of Params above.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SysUser WHERE UserCode = 'DEMO'").join(",").toStdString(), "1")
        << "the previous company database is connected again";
}

// The log-ins follow one another without a reset, so each has to replace everything the one before
// it filled in.
TEST_F(LogIn, CallersCompanyAndBranch) {
    // Both given: they replace the database's defaults; the group is read
    // for the company logged in to.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "01", "03")) << gLastError.toStdString();
    EXPECT_EQ(gBranch.toStdString(), "03");
    EXPECT_EQ(gCOName.toStdString(), "Kestrel Hillcrest") << "BRANCH 149 = Y prints the branch as the company";
    EXPECT_EQ(gCOAccNo.toStdString(), "62001234591") << "the branch's bank wins over the default bank";
    EXPECT_EQ(gSessionKey.toStdString(), "01-03-DEMO");
    // Only one given: ignored.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "01", "")) << gLastError.toStdString();
    // Back to the default branch: 03 from the log-in before is not kept.
    EXPECT_EQ(gBranch.toStdString(), "01");
    // The other company database, its own group.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kMarlowRecID, "", "")) << gLastError.toStdString();
    EXPECT_EQ(gCO.toStdString(), "02");
    EXPECT_EQ(gDBName.toStdString(), "MarlowTrade");
    EXPECT_EQ(gParBRANCH[6].toStdString(), "LIST");
    EXPECT_EQ(gPriceCode.toStdString(), "LIST") << "the wholesaler's list price";
    // This slot is 6 and the first foreign currency USD after a log-in to the first company, so 0
    // and a blank can only come from replacing the old values.
    EXPECT_EQ(gParCO[45].toStdString(), "0") << "no slot keeps the previous company's value";
    EXPECT_EQ(gForeignCCY1.toStdString(), "");
}

TEST_F(LogIn, BirthdayMessagesNeverStopALogIn) {
    // Not configured: nothing is recorded and the log-in completes.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    const QString today = sg_GetDate(0);
    // SetUp left the sender empty, so even an employee whose birthday is today gets no row.
    EXPECT_TRUE(rows("SELECT EmplNo FROM EMPTxans WHERE TxTp = 'POSEMP'").isEmpty());
    QFile log(sli_LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "nothing was logged";
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(kSmsNotConfigured));

    // A sender that works: one message per employee per day, however often
    // the branch logs in; the day-first birth date never matches.
    QStringList sent;
    // Returning true reports the message as sent. The lambda refers to the local list, so it may
    // be called only while this test runs.
    syssms_SetProcessor([&sent](SmsRequest& r) {
        sent << r.Account + " " + r.TranDate;
        return true;
    });
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", ""));
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", ""));
    // Two log-ins on the same day, yet one message, and below one row in EMPTxans.
    ASSERT_EQ(sent.size(), 1) << sent.join(", ").toStdString();
    // today.mid(4) drops the year: 2024/03/05 leaves /03/05. The date sent must match today in
    // month and day, whatever its year.
    EXPECT_TRUE(sent.front().endsWith(today.mid(4))) << sent.front().toStdString();
    EXPECT_EQ(rows("SELECT Branch, TranDate, TxTp FROM EMPTxans").join(",").toStdString(),
              ("01|" + today + "|POSEMP").toStdString());

    // A failing query is logged, not raised.
    gData.Brantel.Execute("DROP TABLE EMPTxans");
    EXPECT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << gLastError.toStdString();
    EXPECT_EQ(gLogInResult.toStdString(), "0");
}

TEST_F(LogIn, SubstitutePasswordIsASetting) {
    LogInSettings s;
    s.substituteUserCode = "HELPDESK";
    s.substitutePassword = "";
    // sg_LogInSettings gives a reference, so the assignment replaces the settings in force without
    // a file being read.
    sg_LogInSettings() = s;
    EXPECT_TRUE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", "")) << "an empty substitute password is off";
    s.substitutePassword = "K3y";
    sg_LogInSettings() = s;
    EXPECT_TRUE(sli_LogIn("DEMO", "K3y", kKestrelRecID, "", ""));
    // Once set, the substitute stands in place of the user's own password and not beside it: the
    // password that worked above is now refused.
    EXPECT_FALSE(sli_LogIn("DEMO", "DEMO1", kKestrelRecID, "", ""));
    // The settings are not part of the fixture, so the test puts the defaults back itself.
    sg_LogInSettings() = LogInSettings{};
}

TEST_F(LogIn, PrivilegedUsersAreASetting) {
    QFile f(home_.filePath("brtSettings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The blank after the comma is deliberate test input: the list has to be split into codes with
    // blanks in mind.
    f.write("[LogIn]\r\nPrivilegedUsers=BUYER1, NOBODY\r\n");
    // Closing writes the buffered text to disk; it has to happen before the file is loaded by
    // name.
    f.close();
    ASSERT_TRUE(sg_LoadLogInSettings(f.fileName()));
    ASSERT_TRUE(sli_LogIn("BUYER1", "BUY1", kKestrelRecID, "01", "HO")) << gLastError.toStdString();
    EXPECT_EQ(sfbrt_GetAccessValue("UTL", 7).toStdString(), "Y") << "a privileged user's UTL rights start Y";
    // The raised rights cover UTL only: the same number under SYS stays N.
    EXPECT_EQ(sfbrt_GetAccessValue("SYS", 7).toStdString(), "N");
    // Loading an absent file returns false and also puts the built-in list back, so BUYER1 is no
    // longer privileged afterwards.
    ASSERT_TRUE(sg_LoadLogInSettings(home_.filePath("absent.ini")) == false);
    EXPECT_EQ(sg_LogInSettings().privilegedUserCodes.join(",").toStdString(), "SYSTEM,DIZIVA");
}

}  // namespace
