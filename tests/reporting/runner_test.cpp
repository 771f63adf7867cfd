// The report runner: its parameters and criteria lists, and a stored report
// run end to end through sr_PrintReport to a PDF read back with poppler.
#include "support/RunnerFixtures.h"
#include "core/SysServerDate.h"

#include "reporting/engine/ReportPreviewWidget.h"
#include "reporting/engine/ReportScriptFunctions.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

using namespace runnertest;

namespace {

QStringList criteriaLines() {
    QStringList out;
    for (const auto& c : gReportCriteria) out << c->Criterion + "=" + c->Value;
    return out;
}

TEST(ReportParameters, ClearResetsEveryParameterButDirectPrintAndExtraCriteria) {
    gRepTitle = "T"; gShortTitle = "S"; gDocNo = "D"; gAccount = "A"; gGridOutPut = "Y"; gOutPutType = "P";
    gPDFLocation = "/x.PDF"; gMailTo = "a@example.com"; gDirectPrint = "Y";
    for (int n = 1; n <= 5; ++n) {
        sr_UseCDS(n) = true;
        sr_Where(n) = " WHERE 1 = 1";
        sr_OrderBy(n) = "A";
        sr_GroupBy(n) = "B";
    }
    sr_AddCriteria("Branch", "01");
    sr_ClearExtraCriteria();
    sr_AddExtraCriteria("Supplier", "ACME");

    sr_ClearReportVars();

    struct { const char* name; QString value; QString expected; } cases[] = {
        {"gRepTitle", gRepTitle, ""},     {"gShortTitle", gShortTitle, ""}, {"gDocNo", gDocNo, ""},
        {"gAccount", gAccount, ""},       {"gGridOutPut", gGridOutPut, "N"}, {"gOutPutType", gOutPutType, "N"},
        {"gPDFLocation", gPDFLocation, ""}, {"gMailTo", gMailTo, ""},       {"gDirectPrint", gDirectPrint, "Y"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name << " after sr_ClearReportVars";
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(sr_UseCDS(n)) << "gUseCDS" << n;
        EXPECT_TRUE(sr_Where(n).isEmpty() && sr_OrderBy(n).isEmpty() && sr_GroupBy(n).isEmpty()) << "statement " << n;
    }
    EXPECT_TRUE(gReportCriteria.empty()) << "report criteria survived the reset";
    ASSERT_EQ(gExtraCriteria.size(), 1u) << "the reset must leave the extra criteria";
    sr_ClearExtraCriteria();
    gDirectPrint.clear();
}

TEST(ReportParameters, MergeCopiesExtraCriteriaInOrderAndKeepsThem) {
    sr_ClearReportVars();
    sr_ClearExtraCriteria();
    sr_AddCriteria("Branch", "01");
    sr_AddExtraCriteria("Supplier", "ACME");
    sr_AddExtraCriteria("Supplier", "BOLT");
    sr_MergeExtraCriteria();
    EXPECT_EQ(criteriaLines(), QStringList({"Branch=01", "Supplier=ACME", "Supplier=BOLT"}));
    EXPECT_EQ(gExtraCriteria.size(), 2u) << "merging emptied the extra criteria";

    // A later run without the criteria dialog prints the same extra criteria again.
    sr_ClearReportVars();
    sr_MergeExtraCriteria();
    EXPECT_EQ(criteriaLines(), QStringList({"Supplier=ACME", "Supplier=BOLT"}));
    EXPECT_EQ(gExtraCriteria.size(), 2u);
    sr_ClearExtraCriteria();
    sr_ClearReportVars();
}

TEST(ReportParameters, UseFlagsAndTextsOutsideOneToFiveAreNotShared) {
    sr_UseCDS(0) = true;
    sr_Where(6) = "X";
    EXPECT_FALSE(sr_UseCDS(1) || sr_UseCDS(5));
    EXPECT_TRUE(gWhere01.isEmpty() && gWhere05.isEmpty());
    EXPECT_FALSE(sr_UseCDS(0)) << "a number outside 1..5 kept a value";
}

class Runner : public DemoSession {};

TEST_F(Runner, BlankGridAndDirectPrintReachTheViewerAsN) {
    gGridOutPut = " ";
    gDirectPrint = "";
    gOutPutType = "";
    gWhere01 = " WHERE T0.CO = '01'";
    QString grid, direct, type;
    bool previewed = false;
    onPreview = [&](TfrmREP000& v) {
        grid = v.Request().gridOutput;
        direct = v.Request().directPrint;
        type = v.Request().outputType;
        previewed = v.Document() != nullptr && v.Preview()->document() != nullptr;
    };
    sr_PrintReport("RPT", "SYS001");
    EXPECT_TRUE(previewed) << "a blank output type must preview; dialogs:\n" << dialogs().toStdString();
    EXPECT_EQ(grid, "N");
    EXPECT_EQ(direct, "N");
    EXPECT_EQ(type, "");
    EXPECT_EQ(gGridOutPut, "N");
    EXPECT_EQ(gDirectPrint, "N");
    EXPECT_TRUE(gPDFLocation.isEmpty()) << "a preview wrote " << gPDFLocation.toStdString();
}

TEST_F(Runner, StoredBranchListRunsToPdfWithItsGroupsTotalsAndCriteria) {
    sr_ClearReportVars();
    gWhere01 = " WHERE T0.CO = '01'";
    gOutPutType = "P";
    gRepTitle = "Branch List";
    sr_AddCriteria("Company", "01 - Kestrel Hardware & Building Supplies");
    sr_AddCriteria("Branch", "*ALL* - All Branches");
    sr_PrintReport("RPT", "SYS001");

    const QString expected = gRootDir + "PDF/_Branch List_-" + sg_DateToYMD(sg_GetDate(0)) + ".PDF";
    ASSERT_EQ(gPDFLocation, expected) << dialogs().toStdString();
    ASSERT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(pdfPages(expected), 1);
    const QString text = pdfText(expected);
    for (const char* s : {"01 - Kestrel Hardware & Building Supplies", "(SYS001) - Branch List", "Company.",
                          "*ALL* - All Branches", "Trading Branches", "Other Branches", "Kestrel Millbrook",
                          "Kestrel Head O", "Grand Total", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(s)) << "the branch list PDF lacks \"" << s << "\":\n" << text.toStdString();
    // Trading branches come first (ORDER BY TradingBranch DESC), head office after.
    // ("Head O": the PDF text carries the ffi ligature of "Office".)
    EXPECT_LT(text.indexOf("Trading Branches"), text.indexOf("Other Branches"));
    EXPECT_LT(text.indexOf("Kestrel Millbrook"), text.indexOf("Kestrel Head O"));
    EXPECT_EQ(gReportName, "SYS001");
    EXPECT_EQ(gReportDesc, "Branch List");
}

TEST_F(Runner, CallerDataSetFillsPagesAndTheDefinitionStatementsDoNotRun) {
    sr_ClearReportVars();
    gData.cds01.SetSQL(manyBranchRows());
    gUseCDS1 = true;
    // Would fail if the definition's statement ran.
    gWhere01 = " WHERE NoSuchColumn = 1";
    gOutPutType = "P";
    gAccount = "ACC01";
    gRepTitle = "Branches";
    gDocNo = "7";
    sr_PrintReport("RPT", "SYS001");

    ASSERT_FALSE(gPDFLocation.isEmpty()) << dialogs().toStdString();
    EXPECT_TRUE(gPDFLocation.endsWith("/PDF/ACC01_Branches_7-" + sg_DateToYMD(sg_GetDate(0)) + ".PDF"))
        << gPDFLocation.toStdString();
    const int pages = pdfPages(gPDFLocation);
    EXPECT_GE(pages, 4) << "256 rows at 4.5 mm need at least four A4 pages";
    const QString text = pdfText(gPDFLocation);
    EXPECT_TRUE(text.contains(QString("Page 2 of %1").arg(pages))) << text.left(2000).toStdString();
    // Count totals: 3 trading branches x 64 rows, 1 other x 64, 256 in all.
    QRegularExpression grand("Grand Total\\s+256");
    EXPECT_TRUE(text.contains(grand)) << "grand total of 256 rows missing";
    EXPECT_TRUE(text.contains(QRegularExpression("Branches\\s+192"))) << "trading group count of 192 missing";
    EXPECT_TRUE(text.contains(QRegularExpression("Branches\\s+64"))) << "other group count of 64 missing";
    EXPECT_FALSE(gData.cds01.Active()) << "the viewer must close the caller's data sets";
}

TEST_F(Runner, SessionContextCarriesTheCompanyConnectionAndTheUser) {
    gUserAccount = "CASH01";
    gUserName = "Demo User";
    const ReportRunContext ctx = sr_SessionContext();
    EXPECT_EQ(ctx.company, &gData.Brantel);
    EXPECT_EQ(ctx.script.co.code, "01");
    EXPECT_EQ(ctx.script.user.defAccount, "CASH01");
    EXPECT_EQ(ctx.script.user.name, "Demo User");
    EXPECT_EQ(ctx.pdfFolder, gRootDir + "PDF/");
    // The database functions read through the company connection.
    brt::report::ReportScriptContext script = ctx.script;
    script.company = gData.Brantel.Native();
    const auto* fn = brt::report::ScriptFunctionRegistry::standard().find("GetDBBranchName");
    ASSERT_NE(fn, nullptr);
    brt::report::Value args[2] = {brt::report::Value::ofText("01"), brt::report::Value::ofText("HO")};
    EXPECT_EQ(fn->impl(script, args).toText(), "Kestrel Head Office");
}

// A run without a log-in: the request names its own connections, company,
// branch, user and folders; nothing of the session is set.
class RequestWithoutLogIn : public DemoSession {
protected:
    BrtConnection company{"ReportCompany", false};
    BrtConnection control{"ReportCommon", false};

    ReportRequest request(const QString& outputType) {
        sg_ResetSession();  // no session: the request carries all of it
        sr_ReportServices().download = {};
        company.Open(demoParams(dir, QLatin1String(brt::demo::kRetailDB)));
        control.Open(demoParams(dir, QLatin1String(brt::demo::kCommonDB)));
        ReportRequest r;
        r.repName = "SYS001";
        r.outputType = outputType;
        r.title = "Branches";
        r.where[0] = " WHERE T0.CO = '01'";
        r.criteria = {{"Company", "01 - Kestrel Hardware & Building Supplies"}, {"Run for", "statement mailing"}};
        r.context.company = &company;
        r.context.common = &control;
        r.context.pdfFolder = site.filePath("out");
        r.context.today = "20240315";
        r.context.script.co.code = "01";
        r.context.script.co.name = "Kestrel Hardware & Building Supplies";
        r.context.script.branch.code = "02";
        r.context.script.user = {"MAIL", "Statement Mailing", ""};
        return r;
    }
};

TEST_F(RequestWithoutLogIn, RunsToAPdfWithNoWindow) {
    const ReportResult done = sr_RunReport(request("P"));
    ASSERT_EQ(done.status, ReportResult::Status::PdfWritten) << done.errorNo.toStdString() << " " << done.errorText.toStdString();
    EXPECT_EQ(done.pdfPath, site.filePath("out") + "/_Branches_-20240315.PDF");
    const QString text = pdfText(done.pdfPath);
    for (const char* s : {"01 - Kestrel Hardware & Building Supplies", "(SYS001) - Branch List", "statement mailing",
                          "Kestrel Millbrook", "Grand Total"})
        EXPECT_TRUE(text.contains(s)) << "the PDF lacks \"" << s << "\":\n" << text.toStdString();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a run opened a window";
    EXPECT_TRUE(gData.cds01.SQLText().isEmpty()) << "a request must not use the report globals";
}

TEST_F(RequestWithoutLogIn, RunsToADocumentForInspection) {
    ReportRequest r = request("N");
    r.data[0] = ReportDataSource::select(
        "SELECT Branch, BRName, ShortName, BRTel, BREmail, TradingBranch FROM SysBranch WHERE CO = :co AND Branch <> 'HO'",
        {{"co", "01"}});
    const ReportResult done = sr_RunReport(r);
    ASSERT_EQ(done.status, ReportResult::Status::Previewable) << done.errorText.toStdString();
    ASSERT_NE(done.document, nullptr);
    EXPECT_EQ(done.document->pageCount(), 1);
    const QStringList texts = done.document->pageTexts(0);
    EXPECT_TRUE(texts.contains("Kestrel Millbrook")) << texts.join("|").toStdString();
    EXPECT_FALSE(texts.join("|").contains("Kestrel Head Office")) << "the caller's rows, not the definition's";
    EXPECT_TRUE(texts.contains("Run for...: statement mailing")) << texts.join("|").toStdString();
    ASSERT_NE(done.data[0], nullptr);
    EXPECT_EQ(done.data[0]->rowCount(), 3);
    EXPECT_TRUE(texts.contains("[MAIL] - Statement Mailing")) << "the request's user, not the session's";
    EXPECT_TRUE(done.pdfPath.isEmpty());
}

TEST_F(RequestWithoutLogIn, FailuresComeBackWithTheSystemsNumberAndText) {
    ReportRequest r = request("P");
    r.where[0] = " WHERE NoSuchColumn = 1";
    ReportResult done = sr_RunReport(r);
    EXPECT_EQ(done.status, ReportResult::Status::Failed);
    EXPECT_EQ(done.errorNo, "REP000-05");
    EXPECT_TRUE(done.errorText.startsWith("SQL Error opening Report Data: SYS001")) << done.errorText.toStdString();
    r.repName = "NOPE01";
    done = sr_RunReport(r);
    EXPECT_EQ(done.status, ReportResult::Status::NoDefinition);
    EXPECT_EQ(done.errorText, "Load Cloud Report Failed: NOPE01");
    EXPECT_TRUE(dialogs().isEmpty()) << "the runner showed " << dialogs().toStdString();
}

}  // namespace
