// Parameters with their overrides, the audit and server-trigger rows, and
// the suite helpers, on small databases built in code with the demo's
// schema of these tables.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysParams.h"
#include "core/SysTrig.h"
#include "core/support/CompanyFixture.h"
#include "demo/DemoStatement.h"

#include <QFile>
#include <algorithm>

namespace {

QStringList schemaStatements(const QString& relative) {
    QFile f(qEnvironmentVariable("BRT_SOURCE_DIR") + QLatin1Char('/') + relative);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    QString current;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.trimmed().startsWith("--")) continue;
        current += line + '\n';
        if (line.trimmed().endsWith(';')) {
            out << brt::demo::expandSuiteTable(current.trimmed().chopped(1));
            current.clear();
        }
    }
    return out;
}

class Rows : public CompanyFixture {
protected:
    void SetUp() override {
        CompanyFixture::SetUp();
        const QStringList schema = schemaStatements("demo/sql/company/30_session_schema.sql") +
                                   schemaStatements("demo/sql/company/10_system_schema.sql");
        ASSERT_GT(schema.size(), 20) << "the demo's company schema was not found";
        company(schema);
        common(schemaStatements("demo/sql/common/40_parameters_access_schema.sql"));
        gCO = "01";
        gBranch = "01";
        gUserCode = "DEMO";
        gMacID = "WS-01";
        gUserGroup = "MGR";
        par_ClearArrays();
    }
};

// ---- parameters ----

TEST_F(Rows, ParameterLevelsAndPriorities) {
    common({"INSERT INTO vcSysParmControl (Suite, ModCode, ParmNo, ParmName, DefaultValue, ParmType) VALUES "
            "('BRANTEL', 'SYS', 40, 'Company 40', 'N', 'C'), ('BRANTEL', 'SYS', 6, 'Price code', 'P0', 'B'), "
            "('BRANTEL', 'SYS', 3, 'Reprint', 'N', 'U'), ('BRANTEL', 'STK', 12, 'Stock 12', 'N', 'M'), "
            "('BRANTEL', 'GLG', 5, 'Ledger 5', 'N', 'M'), ('BRANTEL', 'VIP', 2, 'Loyalty 2', 'L', ''), "
            "('BRANTEL', 'POS', 9, 'First of two', 'A', 'M'), ('BRANTEL', 'POS', 9, 'Second of two', 'B', 'M'), "
            "('BRANTEL', 'SYS', 7, 'lower case type', 'x', 'c'), ('OTHER', 'SYS', 41, 'Another suite', 'N', 'C')"});
    company({"INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES "
             "('01', '', '', '', 40, 'Y'), ('01', '01', '', '', 6, 'P1'), ('01', '02', '', '', 6, 'P2'), "
             "('01', '02', 'STK', '', 12, 'Y'), ('01', '', 'GLG', '', 5, 'Y'), ('01', '01', 'POS', '', 9, 'Z'), "
             "('01', '01', 'POS', '', 301, 'FAR'), ('01', '01', 'DEB', '', 77, 'NEW'), ('02', '', '', '', 40, 'OTHER'), "
             "('01', '', '', '', 6, 'company-level row for a branch parameter')",
             "INSERT INTO SYSGrpParam (CO, UserGroup, ParamNo, ParamValue) VALUES ('01', 'MGR', 3, 'Y'), "
             "('01', 'CASH', 3, 'C'), ('02', 'MGR', 3, 'other company')",
             "INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate) VALUES "
             "(2, 'S', 'Later in the list', 20, '', ''), (1, 'S', 'Standard', 15, '2018/04/01', '2024/03/31')"});
    gParSTK[12] = "kept from an earlier load";
    gParSTK[13] = "kept";
    ASSERT_TRUE(par_LoadSystemParameters("01", "01")) << gLastError.toStdString();
    struct Case {
        const char* code;
        int no;
        const char* value;
    };
    const Case cases[] = {
        {"CO", 40, "Y"},  {"co", 40, "Y"},  {"BRANCH", 6, "P1"}, {"USER", 3, "Y"}, {"STK", 12, "N"} /* other branch */,
        {"GLG", 5, "Y"} /* company-wide module */, {"VIP", 2, "L"} /* blank type: a module parameter */,
        {"POS", 9, "Z"} /* the first of two definitions takes the override */, {"POS", 301, "FAR"},
        {"DEB", 77, "NEW"} /* an override without a definition */, {"SYS", 7, "x"} /* type letters are exact */,
        {"CO", 41, ""} /* another suite's */,
    };
    for (const auto& c : cases)
        EXPECT_EQ(sfbrt_GetParamValue(c.code, c.no).toStdString(), c.value) << c.code << " " << c.no;
    EXPECT_EQ(gParCO[40].toStdString(), "Y");
    EXPECT_EQ(gParBRANCH[6].toStdString(), "P1");
    EXPECT_EQ(gParSTK[12].toStdString(), "N");
    EXPECT_EQ(gParSTK[13].toStdString(), "kept") << "a slot no parameter reaches keeps its value";
    EXPECT_EQ(gParPOS[9].toStdString(), "B") << "the array slot ends with the last of two definitions";
    EXPECT_EQ(gParDEB[77].toStdString(), "NEW");
    const auto appended = std::find_if(gParameters.begin(), gParameters.end(),
                                       [](const auto& p) { return p->ParamCode == "DEB" && p->ParamNo == 77; });
    ASSERT_NE(appended, gParameters.end());
    EXPECT_EQ((*appended)->ParamName.toStdString(), "") << "appended overrides have no name";
    EXPECT_GT(appended - gParameters.begin(), 9) << "appended after the definitions";

    // VAT: list order, both ends included, blank dates filled in the list.
    EXPECT_EQ(sfbrt_GetVATRate("S", "2024/03/31"), 15);
    EXPECT_EQ(sfbrt_GetVATRate("s", "2024/04/01"), 20);
    EXPECT_EQ(sfbrt_GetVATRate("Z", "2024/04/01"), 0);
    EXPECT_EQ((gVatRates[1]->FromDate + " " + gVatRates[1]->ToDate).toStdString(), "2000/01/01 2100/01/01");

    // An empty SysTax: the parameters are loaded, the load reports the VAT.
    company({"DELETE FROM SysTax"});
    EXPECT_FALSE(par_LoadSystemParameters("01", "02"));
    EXPECT_EQ(gLastError.toStdString(), "NO VAT Rates Found.");
    EXPECT_EQ(gParSTK[12].toStdString(), "Y") << "branch 02's stock row";
    EXPECT_EQ(gParBRANCH[6].toStdString(), "P2");
}

TEST_F(Rows, ParameterAndAccessLoadFailures) {
    common({"DROP TABLE vcSysParmControl", "DROP TABLE vcSysAccess"});
    EXPECT_FALSE(par_LoadSystemParameters("01", "01"));
    EXPECT_TRUE(gLastError.startsWith("[SysLoadParams.par_Load_ParamControl] SQL Error reading \"vcSysParmControl\".\r\""))
        << gLastError.toStdString();
    EXPECT_FALSE(acc_LoadAccessRights("01", "01", "DEMO"));
    EXPECT_TRUE(gLastError.startsWith("[SysLoadAccess.acc_Load_AccessControl] SQL Error reading \"vcSysAccess\".\r\""))
        << gLastError.toStdString();
}

TEST_F(Rows, ReportAccessLevels) {
    common({"INSERT INTO vcSysAccess (Suite, ModCode, AccessNo, AccessName) VALUES ('BRANTEL', 'UTL', 1, 'Writer')"});
    company({"INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (1, 'General'), (2, 'Management'), (3, 'Cost')",
             "INSERT INTO SYSGrpRepAccess (UserGroup, AccessLevel) VALUES ('MGR', 1), ('MGR', 2)",
             "INSERT INTO SYSUserRepAccess (CO, Branch, UserCode, AccessLevel, AllowAccess) VALUES "
             "('01', '01', 'DEMO', 2, 0), ('01', '01', 'DEMO', 3, 1), ('01', '01', 'DEMO', 8, 1), ('01', '02', 'DEMO', 1, 0)"});
    ASSERT_TRUE(acc_LoadAccessRights("01", "01", "DEMO")) << gLastError.toStdString();
    QStringList levels;
    for (const auto& r : gRepAccessRules) levels << QString("%1%2").arg(r->AccessLevel).arg(r->Allowed ? "Y" : "N");
    EXPECT_EQ(levels.join(' ').toStdString(), "1Y 2N 3Y");
    EXPECT_EQ(sfbrt_GetAccessValue("UTL", 1).toStdString(), "N") << "DEMO is not privileged";
    gUserCode = "system";
    acc_Load_AccessControl();
    EXPECT_EQ(sfbrt_GetAccessValue("UTL", 1).toStdString(), "N") << "the comparison is exact";
    gUserCode = "SYSTEM";
    acc_Load_AccessControl();
    EXPECT_EQ(sfbrt_GetAccessValue("UTL", 1).toStdString(), "Y");
    // A level listed twice fails the first read.
    company({"DROP INDEX SysRepAccessLevel_idx01 ON SysRepAccessLevel",
             "INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (1, 'Again')"});
    EXPECT_FALSE(acc_Load_RepAccess("01", "01", "DEMO"));
    EXPECT_TRUE(gLastError.startsWith("[SysLoadAccess.acc_Load_RepAccess] SQL Error on SysRepAccessLevel: "))
        << gLastError.toStdString();
}

// ---- audit rows ----

TEST_F(Rows, AuditRowChecksReportTheLastFailure) {
    TSysAudit a;
    a.Prepare();
    a.CO = "01";
    a.MODCode = "STK";
    a.DTODate = "2024/03/15";
    a.DTOUser = "DEMO";
    a.DTOMACID = "WS-01";
    QString result;
    a.GenerateSQL(result);
    EXPECT_EQ(result.toStdString(), "5 - TimeStamp TIME is Blank") << "blank branch and time: the later failure wins";
    EXPECT_EQ(a.ReturnSQL().toStdString(), "");
    a.Branch = "01";
    a.DTOTime = "10:11:12";
    a.OldValue = 0;
    a.NewValue = 12.5;
    a.FieldDesc = QString(120, 'd');
    a.OldText = "O'Brien";
    a.GenerateSQL(result);
    ASSERT_EQ(result.toStdString(), "0");
    EXPECT_TRUE(a.ReturnSQL().contains("'0','12.5'")) << a.ReturnSQL().toStdString();
    // The row fits the table whatever the caller gave, and commits with
    // the change it audits.
    sg_AddSQL("UPDATE SysUser SET UserName = 'x' WHERE UserCode = 'NONE'", "NEW");
    sg_AddSQL(a.ReturnSQL());
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(rows("SELECT OldText, NewValue, LEN(FieldDesc) FROM SYSAudit").join(",").toStdString(), "O'Brien|12.5|50");
}

TEST_F(Rows, AuditWrite) {
    gModCode = "REP";
    audit_Clear();
    EXPECT_EQ(gAuditModCode.toStdString(), "REP");
    EXPECT_FALSE(audit_Write());
    EXPECT_EQ(gAuditError.toStdString(), "Branch Code Blank");
    gAuditBranch = "01";
    gAuditModCode = " ";
    EXPECT_FALSE(audit_Write());
    EXPECT_EQ(gAuditError.toStdString(), "Module Code Blank");
    gAuditModCode = "UTL";
    EXPECT_FALSE(audit_Write());
    EXPECT_EQ(gAuditError.toStdString(), "Form Code Blank");
    gAuditFormCode = "CMN999";
    gAuditAccount = "ACCOUNT-TOO-LONG";
    gAuditFieldName = QString(40, 'F');
    gAuditNewText = "It's new";
    ASSERT_TRUE(audit_Write()) << gAuditError.toStdString();
    sg_AddSQL(gAuditSQL, "NEW");
    ASSERT_TRUE(gData.brt_ExecSQL(1));
    EXPECT_EQ(rows("SELECT CO, Branch, ModCode, FormCode, Account, LEN(FieldName), NewText, DTOUser, DTOMacID FROM SYSAudit")
                  .join(",")
                  .toStdString(),
              "01|01|UTL|CMN999|ACCOUNT-TO|30|It's new|DEMO|WS-01");

    // The viewer's query: LIKE for a trailing %, the session branch for a blank one.
    const AuditTrailRequest r{"", "STK", "STK%", "", "", "A1", "", "Widget"};
    EXPECT_EQ(audit_TrailSQL(r).toStdString(),
              "SELECT * FROM SYSAudit WITH (NOLOCK)  WHERE [CO] = '01' AND [Branch] = '01' AND [ModCode] = 'STK' AND "
              "[FormCode] LIKE 'STK%' AND [StockCode] = 'A1' ORDER BY [DTODate] DESC , [DTOTime] DESC ");
    audit_Clear();
    EXPECT_FALSE(audit_ShowTrail());
    EXPECT_EQ(gLastErrorCode, 99);
}

// ---- server triggers ----

TEST_F(Rows, TriggerRows) {
    company({"INSERT INTO SysBranch (CO, Branch, TradingBranch, BranchCategory) VALUES ('01', 'HO', 'Y', 'H'), "
             "('01', '01', 'Y', 'T'), ('01', '02', 'Y', 'B'), ('01', '03', 'N', 'B'), ('01', '04', 'Y', 'B')"});
    TSvrTrig t(&gData.Brantel);
    QString result;
    t.Prepare();
    t.AllBranches = "N";
    t.CO = "01";
    t.GenerateSQL(result);
    EXPECT_EQ(result.toStdString(), "3 - Transaction Type is Blank") << "blank branch and type: code 3";
    EXPECT_EQ((t.CreateUser + " " + t.CreateMacID).toStdString(), "DIVEZED 00-00-00-00");

    t.Prepare();
    t.CO = "01";
    t.Branch = "01";
    t.AllBranches = "X";
    t.ExcludeBranch = "01";
    t.TxTp = "STKMST";
    t.Priority = 1;
    t.Description1 = QString(300, 'x');
    t.GenerateSQL(result);
    ASSERT_EQ(result.toStdString(), "0");
    EXPECT_EQ(t.ReturnSQL().count("INSERT INTO SvrTrig"), 2) << "branches 02 and 04: trading, not head office, not excluded";
    EXPECT_TRUE(t.ReturnSQL().endsWith(" ;"));
    sg_AddSQL(t.ReturnSQL().chopped(2), "NEW");
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(rows("SELECT Branch, TxTp, LEN(Description1), RetryCnt FROM SvrTrig ORDER BY Branch").join(",").toStdString(),
              "02|STKMST|200|0,04|STKMST|200|0");

    t.Prepare();
    t.CO = "01";
    t.Branch = "02";
    t.TxTp = "STKMST";
    t.ExcludeBranch = "02";
    t.GenerateSQL(result);
    EXPECT_EQ(t.ExcludeBranch.toStdString(), "") << "a one-branch request clears the exclusion";
    EXPECT_EQ(t.ReturnSQL().count("INSERT INTO SvrTrig"), 1);
}

TEST_F(Rows, OfflineTillTriggers) {
    company({"INSERT INTO SysBranch (CO, Branch, TradingBranch, BranchCategory) VALUES ('01', 'HO', 'Y', 'H'), "
             "('01', '01', 'Y', 'T'), ('01', '02', 'N', 'B')",
             "CREATE TABLE POSTillMaster (CO nvarchar(10), Branch nvarchar(10), TillNo nvarchar(5), OfflineTill nvarchar(1))",
             "INSERT INTO POSTillMaster VALUES ('01', '01', '01', 'Y'), ('01', '01', '02', 'Y'), ('01', '01', '03', 'Y'), "
             "('01', '01', '04', 'N'), ('01', '02', '01', 'Y'), ('01', 'HO', '01', 'Y')"});
    otltrig_Clear();
    gOtlCO = "01";
    gOtlBranch = "03";
    EXPECT_FALSE(otltrig_Write());
    EXPECT_EQ(gLastError.toStdString(), "Sub-Account Transaction Action CANNOT be Blank");
    gOtlSubAccount = "STKMST";
    EXPECT_TRUE(otltrig_Write()) << "a branch without offline tills is not a failure";
    EXPECT_EQ(gOtlError.toStdString(), "NO Offline TILLS FOUND ");

    otltrig_Clear();
    gOtlCO = "01";
    gOtlAllBranches = "Y";
    gOtlSubAccount = "STKMST";
    sg_AddSQL("DELETE FROM SvrTrig", "NEW");  // whatever the batch held is emptied first
    EXPECT_TRUE(otltrig_Write()) << gLastError.toStdString();
    EXPECT_EQ(rows("SELECT Branch, TillNo, Text3, TxTp, SubAccount FROM SvrTrig ORDER BY Branch, TillNo").join(",").toStdString(),
              "01|01|01|OTLSVR|STKMST,01|02|02|OTLSVR|STKMST,01|03|03|OTLSVR|STKMST,02|01|01|OTLSVR|STKMST");

    // A failed write is reported.
    company({"DROP TABLE SvrTrig"});
    sg_SetRecordedAnswer(false);
    EXPECT_FALSE(otltrig_Write()) << "the rows could not be written";
}

// ---- suite helpers ----

TEST_F(Rows, DayEndRequestOncePerDay) {
    QStringList started;
    sfbrt_SetProgramStarter([&started](const QString& program, const QStringList& p) {
        started << program + " " + p.join(' ');
        return true;
    });
    const QString yesterday = sg_GetDate(-1);
    company({QString("INSERT INTO SysAP (CO, AP, FromDate, ToDate, APActive, APOpen) VALUES ('01', 1, '%1', '%2', 'Y', 'Y')")
                 .arg(sg_FormatDate(sg_ParseDate(yesterday).addDays(-20)), yesterday)});
    gModCode = "REP";
    EXPECT_TRUE(End_Of_Day_Check());
    EXPECT_EQ(gDayEndRunning.toStdString(), "Y");
    EXPECT_TRUE(End_Of_Day_Check());
    EXPECT_EQ(started.join(",").toStdString(), "brtEOD 01 01") << "the day-end program starts once";
    EXPECT_EQ(rows("SELECT RunDate, MonthEnd, Status, DTOUser, DTOMacID FROM SYSEODLog").join(",").toStdString(),
              (yesterday + "|Y|X|DEMO|WS-01").toStdString());
    EXPECT_FALSE(sfbrt_Check_DayEnd_Progress()) << "a request still at X does not count";
    company({"UPDATE SYSEODLog SET Status = '1'"});
    EXPECT_TRUE(sfbrt_Check_DayEnd_Progress());

    gModCode = "UTL";
    company({"DELETE FROM SYSEODLog"});
    EXPECT_TRUE(End_Of_Day_Check());
    EXPECT_TRUE(rows("SELECT * FROM SYSEODLog").isEmpty()) << "module UTL asks for no day-end";

    // A request that cannot be written is a failure, and nothing starts.
    gModCode = "REP";
    started.clear();
    company({"DROP TABLE SYSEODLog",
             "CREATE TABLE SYSEODLog (CO nvarchar(10), Branch nvarchar(10), RunDate nvarchar(10), Status int NOT NULL)"});
    EXPECT_FALSE(End_Of_Day_Check());
    EXPECT_EQ(gDayEndRunning.toStdString(), "N");
    EXPECT_TRUE(started.isEmpty());
    sfbrt_SetProgramStarter({});
}

TEST_F(Rows, IdleLockMinutes) {
    struct Case {
        const char* what;
        QStringList rows;
        const char* name;
        int minutes;
    };
    const QString prg = "INSERT INTO SYSLockAppTimers (CO, Branch, PgmName, LockTime) VALUES ('01', '01', 'brtREP', %1)";
    const QString grp =
        "INSERT INTO SYSGrpLockAppTimers (CO, Branch, UserGroup, PgmName, LockTime) VALUES ('01', '01', 'MGR', 'brtREP', %1)";
    const Case cases[] = {
        {"group row only", {grp.arg(15)}, "brtREP", 0},
        {"program 0, group 15", {prg.arg(0), grp.arg(15)}, "brtREP", 15},
        {"group 999", {prg.arg(20), grp.arg(999)}, "brtREP", 0},
        {"program 999 alone", {prg.arg(999)}, "brtREP", 999},
        {"name with .exe", {prg.arg(30)}, "brtREP.exe", 30},
        {"name with .EXE", {prg.arg(30)}, "brtREP.EXE", 0},
    };
    for (const auto& c : cases) {
        company({"DELETE FROM SYSLockAppTimers", "DELETE FROM SYSGrpLockAppTimers"});
        company(c.rows);
        EXPECT_EQ(sfbrt_Get_LockAppTimer(c.name), c.minutes) << c.what;
    }
}

TEST_F(Rows, SlipLetterhead) {
    gCOName = "Kestrel";
    gBRBusAddress1 = "22 Anvil Street";
    gUserWH = "02";
    company({"CREATE TABLE SysWH (CO nvarchar(10), Branch nvarchar(10), WH nvarchar(10), WHName nvarchar(50), "
             "WHAddress1 nvarchar(40), WHAddress2 nvarchar(40), WHAddress3 nvarchar(40), WHAddress4 nvarchar(40), "
             "WHTel nvarchar(20), WHFax nvarchar(20), WHEMail nvarchar(50), WHImageCode nvarchar(20))",
             "INSERT INTO SysWH VALUES ('01', '01', '02', 'Yard', '5 Yard Road', '', '', '', '555', '', '', ''), "
             "('01', '01', '03', 'Annex', '', '', '', '', '', '', '', 'ANNEXLOGO')"});
    struct Case {
        const char* what;
        QString param140, wh;
        const char* mode;
        const char* name;
    };
    const Case cases[] = {
        {"warehouse letterheads off", "N", "02", "N", "Kestrel"},
        {"user's warehouse is the branch's own", "Y", "01", "N", "Kestrel"},
        {"warehouse with an address", "Y", "02", "W", "Yard"},
        {"warehouse without a first address line", "Y", "03", "N", "Kestrel"},
    };
    for (const auto& c : cases) {
        gParameters.clear();
        for (const auto& [no, value] : std::vector<std::pair<int, QString>>{{140, c.param140}, {1, "01"}}) {
            auto p = std::make_unique<TParameter>();
            p->ParamCode = "BRANCH";
            p->ParamNo = no;
            p->ParamValue = value;
            gParameters.push_back(std::move(p));
        }
        gUserWH = c.wh;
        su_Get_Slip_Titles();
        EXPECT_EQ(gLetterheadMode.toStdString(), c.mode) << c.what;
        EXPECT_EQ(gLetterheadName.toStdString(), c.name) << c.what;
        EXPECT_EQ(gLetterheadImage.toStdString(), "IMAGESMALL") << c.what;
    }
    EXPECT_EQ(gLetterheadCOName.toStdString(), "");
}

}  // namespace
