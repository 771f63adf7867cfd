// The system windows of the toolbar on the demo databases: machine and
// system information, the form help and the parameter and access viewer,
// and the release notes with their cloud refresh and PDF viewer.
#include "app/support/ShellFixture.h"
#include "support/SessionFixture.h"

#include "app/TfrmCMN902.h"
#include "app/TfrmCMN999B.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysParams.h"
#include "core/db/ConnectorChoice.h"
#include "core/ui/GridSearchBar.h"
#include "core/ui/TfrmBRT700.h"
#include "core/ui/TfrmBRT710.h"
#include "core/ui/TfrmBRT950.h"
#include "core/ui/TfrmCMN100.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTest>

using namespace shelltest;

namespace {

const QStringList kDemo = {"DEMO", "DEMO1", "1"};

QStringList commonRows(const QString& sql) { return fixture::rows(cData.BrantelCommon, sql); }

QString cell(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* it = g->item(r, c);
    return it ? it->text() : QString();
}

using SystemForms = Shell;

// ---- machine and system information ----

TEST_F(SystemForms, MachineInformationShowsTheSessionAndTheDatabaseVersion) {
    ASSERT_TRUE(startWith(kDemo)) << takeDialogs().join(" / ").toStdString();
    TfrmCMN902 form;
    EXPECT_EQ(form.field("edMacID"), gMacID);
    EXPECT_EQ(form.field("edUser"), "DEMO - Dana Merrow");
    EXPECT_EQ(form.field("edUserGroup"), "MGR");
    EXPECT_EQ(form.field("edDBName"), "KestrelHW");
    EXPECT_EQ(form.field("edTillDBName"), gLocalDBName);
    EXPECT_EQ(form.field("edDBVersion"), "14.50.12");
    EXPECT_EQ(form.field("edUpgradeDate"), sg_GetDate(-40));
    // Branch 01 keeps its connection alive every 20 minutes.
    EXPECT_TRUE(form.keepAliveTicked());
    EXPECT_EQ(form.keepAliveCaption(), "   Keep Alive ( 20 Minutes )");
    EXPECT_FALSE(form.connectionPageShown()) << "the connection page without a substitute log-in";
}

TEST_F(SystemForms, MachineInformationOfAnotherBranchAndWithoutVersionRows) {
    ASSERT_TRUE(startWith({"DEMO", "DEMO1", "1", "01", "02"})) << takeDialogs().join(" / ").toStdString();
    companySQL("CREATE TABLE SYSDBConfigKeep (DBVersion nvarchar(20), DBUpdateDate nvarchar(10))");
    companySQL("INSERT INTO SYSDBConfigKeep SELECT DBVersion, DBUpdateDate FROM SYSDBConfig");
    companySQL("DELETE FROM SYSDBConfig");
    takeDialogs();
    {
        TfrmCMN902 form;
        EXPECT_FALSE(form.keepAliveTicked());
        EXPECT_EQ(form.keepAliveCaption(), "   Keep Alive");
        EXPECT_EQ(form.field("edDBVersion"), "");
        EXPECT_EQ(form.field("edUpgradeDate"), "");
        EXPECT_TRUE(takeDialogs().isEmpty()) << "no rows is no error";
    }
    companySQL("INSERT INTO SYSDBConfig (DBVersion, DBUpdateDate) SELECT DBVersion, DBUpdateDate FROM SYSDBConfigKeep");
    companySQL("DROP TABLE SYSDBConfigKeep");
}

TEST_F(SystemForms, ConnectionPageOnlyWithTheSubstituteLogInAndNeverThePassword) {
    ASSERT_TRUE(startWith(kDemo));
    gSubstituteUserCode = "HELPDESK";
    gCompanyConnectString = "Data Source=db01;Initial Catalog=KestrelHW;User ID=sa;Password={se;cr=et};";
    TfrmCMN902 form;
    EXPECT_TRUE(form.connectionPageShown());
    EXPECT_EQ(form.field("edBrantelDBName"), "KestrelHW");
    EXPECT_EQ(form.field("edBrantelConnectString"),
              "Data Source=db01;Initial Catalog=KestrelHW;User ID=sa;Password=********;");
    EXPECT_EQ(sg_MaskConnectString("Password=abc"), "Password=********");
    gSubstituteUserCode.clear();
}

TEST_F(SystemForms, RefreshReloadsTheRightsAndTheUpgradeClosesTheForm) {
    ASSERT_TRUE(startWith(kDemo));
    const QString before = sfbrt_GetAccessValue("REP", 11);
    gAccessRules.clear();
    {
        TfrmCMN902 form;
        takeDialogs();
        form.btnRefreshClick();
        EXPECT_EQ(takeDialogs(), QStringList{"Message|Parameters and Settings have been refreshed"});
        EXPECT_EQ(sfbrt_GetAccessValue("REP", 11), before);
    }
    {
        TfrmCMN902 form;
        form.show();
        sg_SetRecordedAnswer(false);
        form.btnUpgradeClick();
        EXPECT_TRUE(form.isVisible()) << "No to the question still upgraded";
        sg_SetRecordedAnswer(true);
        takeDialogs();
        form.btnUpgradeClick();
        sg_SetRecordedAnswer(false);
        const QStringList d = takeDialogs();
        EXPECT_TRUE(d.contains("Message|Local Database Upgraded")) << d.join(" / ").toStdString();
        EXPECT_FALSE(form.isVisible()) << "the form stays open after the upgrade";
    }
}

TEST_F(SystemForms, PasswordChangeAndViewerOpenFromTheForm) {
    ASSERT_TRUE(startWith(kDemo));
    QStringList opened;
    int params = -1;
    sg_SetModalRunner([&](QDialog& d) {
        opened << d.metaObject()->className();
        if (auto* v = dynamic_cast<TfrmBRT950*>(&d)) params = v->grdParams()->rowCount();
        if (auto* b = dynamic_cast<TfrmCMN999B*>(&d)) { EXPECT_EQ(b->sUserCode, "DEMO"); }
        return 0;
    });
    TfrmCMN902 form;
    form.btnPasswordClick();
    form.btnParamsClick();
    EXPECT_EQ(opened, (QStringList{"TfrmCMN999B", "TfrmBRT950"}));
    EXPECT_EQ(params, int(gParameters.size()));
}

// ---- parameter and access viewer ----

TEST_F(SystemForms, ViewerListsEveryLoadedParameterAndAccessValue) {
    ASSERT_TRUE(startWith(kDemo));
    ASSERT_GT(gParameters.size(), 40u);
    TfrmBRT950 v;
    ASSERT_EQ(v.grdParams()->rowCount(), int(gParameters.size()));
    ASSERT_EQ(v.grdAccess()->rowCount(), int(gAccessRules.size()));
    const TParameter& p = *gParameters[5];
    EXPECT_EQ(cell(v.grdParams(), 5, 0), p.ParamCode);
    EXPECT_EQ(cell(v.grdParams(), 5, 1), QString::number(p.ParamNo));
    EXPECT_EQ(cell(v.grdParams(), 5, 2), p.ParamValue);
    EXPECT_EQ(cell(v.grdParams(), 5, 3), p.ParamName);
    EXPECT_EQ(cell(v.grdParams(), 5, 4), "");
    EXPECT_EQ(v.grdParams()->horizontalHeaderItem(2)->text(), "Value");
    // Forty parameters: forty rows under the header.
    gParameters.resize(40);
    v.FormShow();
    EXPECT_EQ(v.grdParams()->rowCount(), 40);
    // Ctrl+S toggles the bar of the focused grid; Close hides it first.
    v.show();
    v.grdAccess()->setFocus();
    QApplication::processEvents();
    v.dxSearchClick();
    EXPECT_TRUE(v.accessSearch()->shown());
    v.accessSearch()->setText("Access to the REP");
    EXPECT_EQ(v.accessSearch()->visibleRows(), 1);
    v.dxCloseClick();
    EXPECT_FALSE(v.accessSearch()->shown());
    EXPECT_TRUE(v.isVisible()) << "Close with a search bar open closed the window";
    v.dxCloseClick();
    EXPECT_FALSE(v.isVisible());
}

// ---- form help ----

TEST_F(SystemForms, FormHelpShowsTheUsersValuesOfTheFormsRightsAndParameters) {
    ASSERT_TRUE(startWith(kDemo));
    TfrmBRT710 f;
    f.xFormCode = "RST013";
    f.FormShow();
    EXPECT_EQ(f.description(), "Stock Onhand Report");
    EXPECT_EQ(f.sAccessCnt, 2);
    EXPECT_EQ(f.sParamCnt, 2);
    EXPECT_EQ(f.sKeysCnt, 2);
    EXPECT_EQ(f.currentPage(), 0);
    QTableWidget* access = f.grid(0);
    ASSERT_EQ(access->rowCount(), 2);
    EXPECT_EQ(cell(access, 0, 1), "11");
    EXPECT_EQ(cell(access, 0, 4), "Yes") << "the manager's right to RST013";
    QTableWidget* params = f.grid(1);
    ASSERT_EQ(params->rowCount(), 2);
    // "BR" is shown as BRANCH and looked up as stored.
    EXPECT_EQ(cell(params, 0, 0), "BRANCH");
    EXPECT_EQ(cell(params, 0, 4), sfbrt_GetParamValue("BR", 1));
    EXPECT_EQ(cell(params, 1, 0), "COMPANY");
    EXPECT_EQ(access->horizontalHeaderItem(4)->text(), "Your Setting");
    EXPECT_EQ(params->horizontalHeaderItem(4)->text(), "Current Setting");
}

TEST_F(SystemForms, FormHelpOpensOnTheFirstPageWithLinesAndMapsAccessValues) {
    ASSERT_TRUE(startWith({"CASH1", "CASH1", "1"}));
    {
        TfrmBRT710 f;
        f.xFormCode = "CMN100";
        f.FormShow();
        EXPECT_EQ(f.currentPage(), 2) << "a form with only shortcut keys opens on them";
        EXPECT_EQ(f.grid(2)->rowCount(), 3);
    }
    {
        // The cashier's value of REP 11 is neither Y, N nor S: blank.
        TfrmBRT710 f;
        f.xFormCode = "RST013";
        f.FormShow();
        const QString value = sfbrt_GetAccessValue("REP", 11);
        const QString shown = value == "Y" ? "Yes" : value == "N" ? "No" : value == "S" ? "Supervisor Required" : "";
        EXPECT_EQ(cell(f.grid(0), 0, 4), shown) << "value " << value.toStdString();
    }
    for (const auto& [value, shown] : {std::pair{"D", ""}, std::pair{"S", "Supervisor Required"}, std::pair{"N", "No"}}) {
        for (auto& r : gAccessRules)
            if (r->ModCode == "REP" && r->AccessNo == 11) r->AccessValue = value;
        TfrmBRT710 f;
        f.xFormCode = "RST013";
        f.FormShow();
        EXPECT_EQ(cell(f.grid(0), 0, 4), shown) << "access value " << value;
    }
}

TEST_F(SystemForms, FormWithoutNotesGetsTheShortWindow) {
    ASSERT_TRUE(startWith(kDemo));
    TfrmBRT710 f;
    f.xFormCode = "RST999";
    f.show();
    EXPECT_EQ(f.description(), kNoHelpNotes);
    EXPECT_FALSE(f.pagesShown());
    EXPECT_FALSE(f.searchAvailable());
    EXPECT_EQ(f.height(), 220);
    EXPECT_EQ(f.notes(), "\n" + QString(20, ' ') + kNoHelpNotes);
}

TEST_F(SystemForms, F1ShowsTheNotesOfTheActiveForm) {
    ASSERT_TRUE(startWith(kDemo));
    EXPECT_EQ(main->helpFormCode(), "MAIN000");
    main->menuItem("&Onhands")->trigger();
    EXPECT_EQ(main->helpFormCode(), "RST013");
    main->CloseAllMDIChildren();
}

// ---- release notes ----

class ReleaseNotes : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The refresh writes into the common database: a copy keeps the
        // shared demo as built.
        const QString common = QDir(demoFolder()).filePath("common.db");
        QFile::remove(common + ".keep");
        ASSERT_TRUE(QFile::copy(common, common + ".keep"));
        ASSERT_TRUE(startWith(kDemo)) << takeDialogs().join(" / ").toStdString();
        opened.clear();
    }
    void TearDown() override {
        Shell::TearDown();
        const QString common = QDir(demoFolder()).filePath("common.db");
        QFile::remove(common);
        QFile::rename(common + ".keep", common);
    }
    void watch(TfrmCMN100&) {
        sg_SetModalRunner([this](QDialog& d) {
            opened << d.metaObject()->className();
            if (auto* note = dynamic_cast<TfrmCMN100A*>(&d)) {
                note->FormShow();
                lastTicket = note->field("edTicket");
                lastModule = note->moduleCode();
                lastPicture = note->pictureShown();
                lastEnlarge = note->enlargeShown();
            }
            if (auto* pdf = dynamic_cast<TfrmBRT700*>(&d)) lastPages = pdf->pageCount();
            return 0;
        });
    }
    QStringList opened;
    QString lastTicket, lastModule;
    bool lastPicture = false, lastEnlarge = false;
    int lastPages = -1;
};

TEST_F(ReleaseNotes, ListShowsEveryNoteNewestReleaseFirst) {
    TfrmCMN100 f;
    watch(f);
    const QStringList expected = commonRows(
        "SELECT T1.TaskID FROM vcSysUpgradeHdr T0 JOIN vcSysUpgradeDet T1 ON T0.Suite = T1.Suite AND T0.ReleaseID = T1.ReleaseID "
        "ORDER BY T0.ReleaseID DESC, T1.ModCode, T1.TaskID");
    ASSERT_EQ(f.grid()->rowCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r) EXPECT_EQ(cell(f.grid(), r, 1), expected[r]) << "row " << r;
    EXPECT_TRUE(f.functionsShown()) << "the demo has a cloud server";
    EXPECT_TRUE(f.filtersShown());
    EXPECT_EQ(f.customerText(), "Customer ID : 1003");
    // The image column follows the blob's size: a stub of a few bytes is none.
    const QStringList images = commonRows("SELECT TaskID, CASE WHEN DATALENGTH(Images) > 100 THEN 'Y' ELSE 'N' END "
                                          "FROM vcSysUpgradeDet WHERE Images IS NOT NULL");
    ASSERT_FALSE(images.isEmpty());
    bool sawStub = false;
    for (const QString& row : images) {
        const QString ticket = row.section('|', 0, 0), loaded = row.section('|', 1, 1);
        sawStub = sawStub || loaded == "N";
        for (int r = 0; r < f.grid()->rowCount(); ++r)
            if (cell(f.grid(), r, 1) == ticket) { EXPECT_EQ(cell(f.grid(), r, 6), loaded) << ticket.toStdString(); }
    }
    EXPECT_TRUE(sawStub) << "the demo has a picture stub of 100 bytes or less";
}

TEST_F(ReleaseNotes, MyNotesAreTheCustomersOnes) {
    TfrmCMN100 f;
    f.dxMyNotesClick();
    const QStringList mine = commonRows("SELECT TaskID FROM vcSysUpgradeDet WHERE CustID = 1003");
    EXPECT_EQ(f.grid()->rowCount(), mine.size());
    for (int r = 0; r < f.grid()->rowCount(); ++r) EXPECT_EQ(cell(f.grid(), r, 15), "1003");
    f.dxRestoreClick();
    EXPECT_GT(f.grid()->rowCount(), mine.size());
}

TEST_F(ReleaseNotes, WithoutCloudOrCustomerTheirGroupsGo) {
    gCustomerID = 0;
    cData.BrantelCommon.Execute("DELETE FROM vcControl WHERE Code = 'CLOUDSVR'");
    TfrmCMN100 f;
    EXPECT_FALSE(f.functionsShown());
    EXPECT_FALSE(f.refreshKeyEnabled());
    EXPECT_FALSE(f.btnRefreshNotesClick()) << "F11 without a cloud server";
    EXPECT_FALSE(f.filtersShown());
    EXPECT_EQ(f.customerText(), "");
}

TEST_F(ReleaseNotes, NoteShowsItsPictureAndModuleAndThePdfOpens) {
    TfrmCMN100 f;
    watch(f);
    const QString pictured = commonRows("SELECT TaskID FROM vcSysUpgradeDet WHERE DATALENGTH(Images) > 100").value(0);
    ASSERT_FALSE(pictured.isEmpty());
    for (int r = 0; r < f.grid()->rowCount(); ++r)
        if (cell(f.grid(), r, 1) == pictured) f.grid()->selectRow(r);
    f.dxViewNoteClick();
    EXPECT_EQ(opened, QStringList{"TfrmCMN100A"});
    EXPECT_EQ(lastTicket, pictured);
    EXPECT_TRUE(lastPicture);
    EXPECT_TRUE(lastEnlarge);
    EXPECT_EQ(lastModule, commonRows("SELECT ModCode FROM vcSysUpgradeDet WHERE TaskID = '" + pictured + "'").value(0));
    // A release with its document, and the newest one at the site, which has none.
    f.grid()->selectRow(f.grid()->rowCount() - 1);
    f.dxViewPDFClick();
    EXPECT_EQ(lastPages, 1);
    f.grid()->selectRow(0);
    f.dxViewPDFClick();
    EXPECT_EQ(lastPages, 0) << "the newest release at the site has no document";
}

TEST_F(ReleaseNotes, PdfViewerZoomsOneStepPerMove) {
    gSharedStream = commonRows("SELECT COUNT(*) FROM vcSysUpgradeHdr").isEmpty() ? QByteArray() : QByteArray();
    BrtQuery q("qryPdf", &cData.BrantelCommon);
    q.SetSQL("SELECT PDFImage FROM vcSysUpgradeHdr WHERE DATALENGTH(PDFImage) > 100");
    q.Open();
    gSharedStream = q.FieldByName("PDFImage").AsBytes();
    TfrmBRT700 v;
    EXPECT_EQ(v.pageCount(), 1);
    EXPECT_DOUBLE_EQ(v.zoomFactor(), 1.0);
    v.trkZoomChange(180);
    EXPECT_DOUBLE_EQ(v.zoomFactor(), TfrmBRT700::kZoomStep) << "a jump of 80 is one step";
    v.trkZoomChange(120);
    EXPECT_DOUBLE_EQ(v.zoomFactor(), 1.0);
    gSharedStream = "not a pdf";
    TfrmBRT700 bad;
    EXPECT_EQ(bad.pageCount(), 0);
    EXPECT_EQ(bad.statusText(), "The PDF Document cannot be read");
}

TEST_F(ReleaseNotes, RefreshBringsTheCloudsReleasesAndPicturesOnce) {
    const QString counts = "SELECT (SELECT COUNT(*) FROM vcSysUpgradeHdr), (SELECT COUNT(*) FROM vcSysUpgradeDet), "
                           "(SELECT COUNT(*) FROM vcSysUpgradeDet WHERE DATALENGTH(Images) > 100), "
                           "(SELECT COUNT(*) FROM vcSysUpgradeHdr WHERE DATALENGTH(PDFImage) > 100)";
    const QString before = commonRows(counts).value(0);
    // A note of another suite on the cloud is not copied.
    BrtConnection remote("RemoteTest", false);
    remote.Open(brt::db::paramsFromConnector("SQLITE", demoFolder(), "BrantelControl", "", ""));
    remote.Execute("INSERT INTO vcSysUpgradeDet (Suite, ReleaseID, ModCode, TaskID, TaskType, Title, CustID, Notes) "
                   "SELECT 'OTHER', ReleaseID, 'REP', 'OTH-1', 'Fix', 'Another suite', 0, '' FROM vcSysUpgradeHdr "
                   "WHERE ReleaseID = (SELECT MAX(ReleaseID) FROM vcSysUpgradeHdr)");
    const QString cloud = [&] {
        BrtQuery q("qryCloud", &remote);
        q.SetSQL(counts);
        q.Open();
        QStringList r;
        for (int c = 0; c < q.FieldCount(); ++c) r << q.Fields(c).AsString();
        return r.join('|');
    }();
    TfrmCMN100 f;
    sg_SetRecordedAnswer(false);
    EXPECT_FALSE(f.btnRefreshNotesClick()) << "No to the question refreshed";
    EXPECT_EQ(commonRows(counts).value(0), before);
    sg_SetRecordedAnswer(true);
    ASSERT_TRUE(f.btnRefreshNotesClick()) << takeDialogs().join(" / ").toStdString();
    EXPECT_EQ(f.progress(), 100);
    const QString after = commonRows(counts).value(0);
    EXPECT_NE(after, before);
    // One more refresh changes nothing: releases and notes are updated, not
    // added again.
    ASSERT_TRUE(f.btnRefreshNotesClick());
    sg_SetRecordedAnswer(false);
    EXPECT_EQ(commonRows(counts).value(0), after);
    remote.Execute("DELETE FROM vcSysUpgradeDet WHERE Suite = 'OTHER'");
    remote.Close();
    EXPECT_EQ(commonRows("SELECT COUNT(*) FROM vcSysUpgradeDet WHERE Suite = 'OTHER'"), QStringList{"0"});
    // Every release of the cloud, and every picture and document it holds.
    EXPECT_EQ(after.section('|', 0, 0), cloud.section('|', 0, 0));
    EXPECT_EQ(after.section('|', 1, 1).toInt(), cloud.section('|', 1, 1).toInt() - 1) << "the other suite's note";
    EXPECT_EQ(after.section('|', 2, 3), cloud.section('|', 2, 3));
    EXPECT_EQ(f.grid()->rowCount(), commonRows("SELECT COUNT(*) FROM vcSysUpgradeDet").value(0).toInt());
    EXPECT_FALSE(gData.RemoteDB.Connected()) << "the cloud connection stays open after the refresh";
}

}  // namespace
