// Report definitions: the template rule, the composition and check of a
// definition's statements, and the look-up company -> common -> download
// against copies of the demo databases (the remote template database is the
// demo's second control database).
#include "support/RunnerFixtures.h"

#include "reporting/run/ReportDefinitions.h"
#include "reporting/viewer/TfrmREP999.h"

#include <QFileInfo>
#include <QTest>

using namespace runnertest;

namespace {

// The cases straddle the limit: a blob of 50 bytes still sends the reader to the named file, one
// of 51 bytes is itself the template. The blobs consist of 'x' only, so the text FROM-FILE can
// come from nowhere but the file.
TEST(TemplateRule, BlobOfMoreThanFiftyBytesIsTheTemplateElseTheFileIsRead) {
    QTemporaryDir folder;
    QFile f(folder.filePath("RST013.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("FROM-FILE");
    f.close();
    // QTemporaryDir gives its path without a trailing slash, so one is added before the folder is
    // handed over.
    const QString path = folder.path() + "/";
    struct { int blobBytes; const char* expected; } cases[] = {
        {0, "FROM-FILE"}, {1, "FROM-FILE"}, {50, "FROM-FILE"}, {51, "blob"}, {400, "blob"}};
    for (const auto& c : cases) {
        TReportDefinition def;
        def.RepName = "RST013";
        def.Template = "RST013.json";
        def.ReportTemplate = QByteArray(c.blobBytes, 'x');
        const QByteArray got = rep_TemplateText(def, path);
        // In the table "blob" is a marker, not the expected text: such a case compares with the
        // definition's own bytes, so the full length of 51 or 400 must come back.
        if (QByteArray(c.expected) == "blob")
            EXPECT_EQ(got, def.ReportTemplate) << "a blob of " << c.blobBytes << " bytes is the template";
        else
            EXPECT_EQ(got, QByteArray(c.expected)) << "a blob of " << c.blobBytes << " bytes names the file";
    }
}

// ReportTemplate stays empty in these definitions, so the file branch is taken. A name that climbs
// up, is absolute, holds a backslash or is empty must give no text and also a reason, since an
// empty result alone would not tell the caller what went wrong.
TEST(TemplateRule, FileNamesStayInTheTemplateFolder) {
    QTemporaryDir folder;
    for (const char* name : {"../secret.json", "/etc/passwd", "sub\\x.json", ""}) {
        TReportDefinition def;
        def.RepName = "RST013";
        def.Template = name;
        QString error;
        EXPECT_TRUE(rep_TemplateText(def, folder.path() + "/", &error).isEmpty()) << "read " << name;
        EXPECT_FALSE(error.isEmpty()) << "no reason given for " << name;
    }
    // A plain name that obeys the folder rule but has no file takes the other failure path; there
    // the message has to name the file.
    TReportDefinition missing;
    missing.RepName = "RST013";
    missing.Template = "NOPE.json";
    QString error;
    EXPECT_TRUE(rep_TemplateText(missing, folder.path() + "/", &error).isEmpty());
    EXPECT_TRUE(error.contains("NOPE.json")) << error.toStdString();
}

// A single # is doubled, a pair stays as it is and three become four. The WHERE text is appended
// as given, so the caller must supply its leading blank: without it the result is "TWHERE". GROUP
// BY and ORDER BY get their keywords and blanks here. A clause of blanks is dropped, and a blank
// statement gives an empty result even when clauses are passed.
TEST(StatementComposition, TemporaryMarksWhereGroupAndOrder) {
    struct { const char* sql; const char* where; const char* group; const char* order; const char* expected; } cases[] = {
        {"SELECT * FROM #tmp_RST013_55", "", "", "", "SELECT * FROM ##tmp_RST013_55"},
        {"SELECT * FROM ##tmp_RST013_55", "", "", "", "SELECT * FROM ##tmp_RST013_55"},
        {"SELECT * FROM ###t", "", "", "", "SELECT * FROM ####t"},
        {"SELECT * FROM T", " WHERE CO = '01'", "", "", "SELECT * FROM T WHERE CO = '01'"},
        {"SELECT * FROM T", "WHERE CO = '01'", "", "", "SELECT * FROM TWHERE CO = '01'"},
        {"SELECT CO FROM T", "  ", "CO", "CO DESC", "SELECT CO FROM T GROUP BY CO ORDER BY CO DESC"},
        {"SELECT * FROM T", "", " ", "Code", "SELECT * FROM T ORDER BY Code"},
        {"  ", " WHERE 1 = 1", "CO", "CO", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rep_ComposeSQL(c.sql, c.where, c.group, c.order), QString(c.expected)) << "statement " << c.sql;
}

// An empty answer means the statement may run, anything else is the reason for refusal. Keywords
// inside quoted text do not count, so the DELETE in the Note literal passes, and so does one
// closing semicolon with nothing after it.
TEST(StatementCheck, OnlyOneReadOnlySelectPasses) {
    const char* allowed[] = {
        "SELECT * FROM SysBranch WITH (NOLOCK) WHERE CO = '01' ORDER BY Branch",
        "SELECT T0.Code, (SELECT COUNT(*) FROM STKMaster T1 WHERE T1.Dept = T0.Code) AS N FROM STKDept T0",
        "WITH Age AS (SELECT StockCode FROM STKTxan) SELECT * FROM Age",
        "SELECT 'DELETE FROM x; DROP TABLE y' AS Note FROM SysCompany",
        "SELECT * FROM ##tmp_RST013_55 ;",
        "SELECT A FROM T UNION ALL SELECT B FROM U",
    };
    for (const char* sql : allowed) EXPECT_EQ(rep_CheckReadOnlySelect(sql), QString()) << "refused: " << sql;
    // Starting with SELECT or WITH is not enough: SELECT INTO creates a table, and a WITH can end
    // in a DELETE. A statement with a variable, an unclosed quote or no text at all is refused
    // too.
    const char* refused[] = {
        "SELECT * FROM SysBranch; DELETE FROM SysBranch",
        "DELETE FROM SysBranch",
        "UPDATE SysBranch SET BRName = 'x'",
        "INSERT INTO SysBranch (CO) VALUES ('9')",
        "SELECT * INTO Copy FROM SysBranch",
        "EXEC repproc_RST018_GenerateReport",
        "DROP TABLE SysBranch",
        "WITH A AS (SELECT 1 AS X) DELETE FROM SysBranch",
        "SELECT * FROM OPENROWSET('SQLNCLI', 'Server=x', 'SELECT 1')",
        "SELECT * FROM SysBranch WHERE 1 = 1 GO DROP TABLE SysBranch",
        "SELECT * FROM T WHERE A = @x",
        "TRUNCATE TABLE SysBranch",
        "SELECT * FROM T WHERE A = 'unclosed",
        "",
    };
    for (const char* sql : refused) EXPECT_FALSE(rep_CheckReadOnlySelect(sql).isEmpty()) << "passed: " << sql;
}

class Definitions : public DemoSession {
protected:
    // The runner's look-up alone.
    struct Found {
        QString sFoundLocalReport;
        TReportDefinition sDefinition;
    };
    // Only a company row gives "YES"; a common row and a freshly downloaded one both give "NO", so
    // tests that need to tell those two apart must look at the common table or the dialogs.
    bool find(const QString& repName, Found& v) {
        const DefinitionSource source = sr_FindDefinition(sr_SessionRequest("RPT", repName), v.sDefinition);
        v.sFoundLocalReport = source == DefinitionSource::Company ? "YES" : "NO";
        return source != DefinitionSource::None;
    }
    // A missing row and a NULL blob both come back as an empty array.
    QByteArray remoteBlob(const QString& repName) {
        const auto rs = remote("SELECT ReportTemplate FROM vcSysReports WHERE RepName = " + sg_Quoted(repName));
        return rs.rowCount() ? rs.value(0, 0).toByteArray() : QByteArray();
    }
};

// The company row is taken whole. Its description differs from the common one, and its missing
// blob is not filled in from the common row.
TEST_F(Definitions, CompanyRowWinsOverTheCommonRowWhateverItsBlob) {
    company("INSERT INTO SysReports (CO, RepName, Description, Template, SQL01) VALUES "
            "('01', 'SYS001', 'Branch List (Kestrel)', 'SYS001.json', 'SELECT * FROM SysBranch')");
    Found v;
    ASSERT_TRUE(find("SYS001", v)) << dialogs().toStdString();
    EXPECT_EQ(v.sFoundLocalReport, "YES");
    EXPECT_EQ(v.sDefinition.Description, "Branch List (Kestrel)");
    EXPECT_TRUE(v.sDefinition.ReportTemplate.isEmpty()) << "the company row has no blob: its file is used";
}

// The added row has the same RepName, so CO alone keeps it out. The blob above the limit shows
// that the common row supplies the template itself, not just a file name.
TEST_F(Definitions, AnotherCompanysRowIsNotUsed) {
    company("INSERT INTO SysReports (CO, RepName, Description) VALUES ('02', 'SYS001', 'Other company')");
    Found v;
    ASSERT_TRUE(find("SYS001", v));
    EXPECT_EQ(v.sFoundLocalReport, "NO");
    EXPECT_EQ(v.sDefinition.Description, "Branch List");
    EXPECT_GT(v.sDefinition.ReportTemplate.size(), kTemplateFileBlobLimit);
}

// The common row is matched by RepName: with a Suite and ModCode that fit nothing it is still
// found, and the empty dialog record shows that no failure was reported on the way.
TEST_F(Definitions, CommonLookupIgnoresSuiteAndModule) {
    common("UPDATE vcSysReports SET Suite = 'OTHER', ModCode = 'XYZ' WHERE RepName = 'SYS001'");
    Found v;
    ASSERT_TRUE(find("SYS001", v));
    EXPECT_EQ(v.sDefinition.RepName, "SYS001");
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().toStdString();
}

TEST_F(Definitions, MissingCommonRowIsDownloadedFromTheRemoteDatabaseAndUsed) {
    // Without this check a row already present in the common copy would let the test pass with no
    // download at all.
    ASSERT_EQ(common("SELECT COUNT(*) FROM vcSysReports WHERE RepName = 'SYS002'").value(0, 0).toInt(), 0);
    Found v;
    ASSERT_TRUE(find("SYS002", v)) << dialogs().toStdString();
    EXPECT_EQ(v.sFoundLocalReport, "NO");
    EXPECT_EQ(v.sDefinition.RepName, "SYS002");
    EXPECT_EQ(v.sDefinition.Description, "Company Details");
    const auto rs = common("SELECT Suite, ModCode, Template, SQL01, OrderBy01, SysVersion, DTODate, DTOTime, DTOUser, "
                           "ReportTemplate FROM vcSysReports WHERE RepName = 'SYS002'");
    ASSERT_EQ(rs.rowCount(), 1);
    const auto rr = remote("SELECT Suite, ModCode, Template, SQL01, OrderBy01, SysVersion, DTODate, DTOTime, DTOUser "
                           "FROM vcSysReports WHERE RepName = 'SYS002'");
    // Both queries list the same columns in the same order, with the blob last in the common one,
    // so one index serves both results.
    for (int c = 0; c < rr.columnCount(); ++c)
        EXPECT_EQ(rs.value(0, c).toString(), rr.value(0, c).toString()) << "column " << rr.columns()[size_t(c)].name.toStdString();
    EXPECT_EQ(rs.value(0, "ReportTemplate").toByteArray(), remoteBlob("SYS002")) << "the blob must be copied byte for byte";
    EXPECT_EQ(v.sDefinition.ReportTemplate, remoteBlob("SYS002"));
}

// A row without a blob counts as missing and is filled from the remote database. The look-up
// succeeds, yet gLastError keeps the reason for the download.
TEST_F(Definitions, CommonRowWithEmptyBlobIsDownloadedAgain) {
    common("UPDATE vcSysReports SET ReportTemplate = NULL WHERE RepName = 'SYS001'");
    Found v;
    ASSERT_TRUE(find("SYS001", v)) << dialogs().toStdString();
    EXPECT_EQ(v.sDefinition.ReportTemplate, remoteBlob("SYS001"));
    EXPECT_EQ(gLastError, "Common Report Template is BLANK: SYS001") << "the blank row leaves its reason";
}

// The look-up ignores the module but the update after a download does not. With ModCode 'STK' the
// existing row is neither replaced nor filled, so the definition is not found.
TEST_F(Definitions, LocalRowOfAnotherModuleBlocksTheDownload) {
    common("UPDATE vcSysReports SET ReportTemplate = NULL, ModCode = 'STK' WHERE RepName = 'SYS001'");
    Found v;
    EXPECT_FALSE(find("SYS001", v)) << "the update matches no row, so the template stays blank";
}

TEST_F(Definitions, DownloadFailuresShowTheirMessages) {
    struct {
        const char* name;
        const char* setup;  // on the common copy
        const char* repName;
        const char* expected;
    } cases[] = {  // in this order: each case changes the copy for the next
        {"not on the cloud", "", "NOPE01", "Error|999-02|Report Template: NOPE01 NOT ON Cloud"},
        {"server cannot be reached", "UPDATE vcControl SET Details = '/nonexistent/cloud', DBPswd = 'Cl0ud-Secret' WHERE Code = 'CLOUDSVR'",
         "SYS002", "Error|999-02|Error Connecting to Cloud"},
        {"no control row", "DELETE FROM vcControl WHERE Code = 'CLOUDSVR'", "SYS002",
         "Error|999-01|Cloud Server Settings NOT Defined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty setup text leaves the copy as the previous case left it.
        if (*c.setup) common(c.setup);
        // The record is emptied for each case, otherwise a message from an earlier case could
        // satisfy this one.
        sg_RecordedDialogs().clear();
        Found v;
        EXPECT_FALSE(find(c.repName, v));
        EXPECT_TRUE(dialogs().contains(c.expected)) << "expected " << c.expected << ", shown:\n" << dialogs().toStdString();
        EXPECT_FALSE(dialogs().contains("Cl0ud-Secret")) << "the cloud password was shown";
        // A failed download must not leave a partial row behind, because the next look-up would
        // find it.
        EXPECT_EQ(common("SELECT COUNT(*) FROM vcSysReports WHERE RepName = " + sg_Quoted(c.repName)).value(0, 0).toInt(), 0);
    }
}

// This runs the whole print call instead of the look-up alone: after the warning it must end
// without setting a PDF location.
TEST_F(Definitions, FailedLookupWarnsAndClosesTheViewer) {
    gOutPutType = "P";
    sr_PrintReport("RPT", "NOPE01");
    EXPECT_TRUE(dialogs().contains("Warning|\rLoad Cloud Report Failed: NOPE01")) << dialogs().toStdString();
    EXPECT_TRUE(gPDFLocation.isEmpty());
}

TEST_F(Definitions, EscBeforeTheTimerDownloadsNothing) {
    TfrmREP999 form;
    form.xRepName = "SYS002";
    ASSERT_TRUE(form.FormShow()) << dialogs().toStdString();
    EXPECT_TRUE(form.TimerActive());
    form.acClose();
    // The wait keeps the event loop running, so a timer that survived acClose would get its chance
    // to fire and fetch the row.
    QTest::qWait(1300);
    EXPECT_FALSE(form.xReturn);
    EXPECT_EQ(common("SELECT COUNT(*) FROM vcSysReports WHERE RepName = 'SYS002'").value(0, 0).toInt(), 0);
}

TEST_F(Definitions, StatementThatIsNotOneSelectIsRefusedAndNothingChanges) {
    // A company row with the common template and a statement that also deletes.
    const auto rs = common("SELECT ReportTemplate FROM vcSysReports WHERE RepName = 'SYS001'");
    // The row carries the real common template, bound as a parameter to keep its bytes intact, so
    // the statement is the only thing left that can stop the report.
    gData.Brantel.Execute("INSERT INTO SysReports (CO, RepName, Description, ReportTemplate, SQL01) VALUES "
                          "('01', 'SYS001', 'Branch List', :blob, 'SELECT * FROM SysBranch T0; DELETE FROM SysBranch')",
                          {{"blob", rs.value(0, 0).toByteArray()}});
    // The count is taken before printing, because an error dialog alone would not prove that the
    // DELETE half never ran.
    const int before = company("SELECT COUNT(*) FROM SysBranch").value(0, 0).toInt();
    gOutPutType = "P";
    sr_PrintReport("RPT", "SYS001");
    EXPECT_TRUE(dialogs().contains("Error|REP000-06|Report SQL01 of SYS001 was refused")) << dialogs().toStdString();
    EXPECT_EQ(company("SELECT COUNT(*) FROM SysBranch").value(0, 0).toInt(), before) << "the refused statement ran";
    EXPECT_TRUE(gPDFLocation.isEmpty());
}

}  // namespace
