// The audit-trail viewer on the grid layer, against a copy of the demo:
// header names per module, the user's saved layout of "BRT021", and its
// Customise, Print Grid and Export to Excel items; the grid output that the
// suite helpers reach through their registered exporter.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/TfrmBRT021.h"
#include "support/SessionFixture.h"
#include "support/PlatformFixture.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records the files the program opens with their desktop program.
struct Recorder {
    QStringList opened;
};

class AuditViewer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gRootDir = dir_.path() + "/";
        gBRName = "Kestrel Millbrook";
        gUserCode = "DEMO";
        gProgramVersion = "14.50.41";
        gData.Brantel.Execute(
            "INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, Account, FieldName, FieldDesc, OldText, NewText, OldValue, "
            "NewValue, DTODate, DTOTime, DTOUser, DTOMacID) VALUES "
            "('01', '01', 'CRD', 'CRDM01', 'C001', 'Terms', 'Payment terms', '30 days', '60 days', 0, 0, '2024/03/01', "
            "'10:00:00', 'DEMO', 'TILL-PC'), "
            "('01', '01', 'CRD', 'CRDM01', 'C001', 'CreditLimit', 'Credit limit raised', '', '', 1500, 2500.5, '2024/03/05', "
            "'08:30:00', 'ANNA', 'OFFICE-PC'), "
            "('01', '01', 'CRD', 'CRDM01', 'C002', 'Terms', 'Another creditor', '', '', 0, 0, '2024/03/06', '08:00:00', "
            "'DEMO', 'OFFICE-PC')");
        fixture::editPlatform([this](PlatformServices& p) { p.openFile = [this](const QString& path) { launcher_.opened << path; }; });
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        fixture::editPlatform([](PlatformServices& p) { p.openFile = {}; });
        sg_SetModalRunner({});
        sg_SetCreditorNameLookup({});
        sfbrt_SetGridExporter({}, {});
        fixture::closeSession();
    }
    void show(TfrmBRT021& f, const char* module, const char* account, const char* description = "") {
        f.xModCode = module;
        f.xAccount = account;
        f.xFormCode = "CRDM01";
        f.xDescription1 = description;
        f.FormShow();
    }
    QTemporaryDir dir_;
    Recorder launcher_;
};

TEST_F(AuditViewer, HeaderNamesTheAccountOfItsModule) {
    QStringList asked;
    sg_SetCreditorNameLookup([&](const QString& account, QString& name) {
        asked << account;
        if (account == "BAD") throw std::runtime_error("creditor look-up failed");
        name = account == "C001" ? "Acme Timber Supplies" : "";
    });
    struct Case {
        const char* module;
        const char* account;
        const char* description;
        bool headerShown;
        const char* name;
    };
    const Case cases[] = {
        {"CRD", "C001", "", true, "Acme Timber Supplies"},
        {"CRD", "C999", "", true, ""},  // the account alone keeps the header
        {"CRD", "BAD", "", true, ""},   // a failing look-up leaves the name blank
        {"UTL", "USR01", "Demo user", true, "Demo user"},
        {"CRD", "", "", false, ""},
    };
    for (const Case& c : cases) {
        TfrmBRT021 f;
        show(f, c.module, c.account, c.description);
        EXPECT_EQ(f.HeaderVisible(), c.headerShown) << c.module << " account '" << c.account << "'";
        EXPECT_EQ(f.HeaderText("Name").toStdString(), c.name) << c.module << " account '" << c.account << "'";
    }
    EXPECT_EQ(asked, QStringList({"C001", "C999", "BAD"})) << "the creditor look-up is asked for module CRD only";
}

TEST_F(AuditViewer, RowsNewestFirstWithTheDetailsOfTheCurrentRow) {
    TfrmBRT021 f;
    show(f, "CRD", "C001");
    ASSERT_EQ(f.RowCount(), 2) << "the account's rows only";
    EXPECT_EQ(f.DetailText("Field").toStdString(), "CreditLimit") << "the newest row is current";
    EXPECT_EQ(f.DetailText("New Value"), sg_FormatNumber(2500.5, 2, true)) << "two decimals, grouped as the suite groups";
    f.Grid().goNext();
    EXPECT_EQ(f.DetailText("Field").toStdString(), "Terms") << "the details follow the grid's current row";
    EXPECT_EQ(f.DetailText("New Text").toStdString(), "60 days");
    f.show();  // shown: the query runs again, the newest row is current
    ASSERT_EQ(f.DetailText("Field").toStdString(), "CreditLimit");
    QTest::keyClick(f.Grid().view(), Qt::Key_Down);
    EXPECT_EQ(f.DetailText("Field").toStdString(), "Terms") << "Down moves to the next row and shows its details";
    QTest::keyClick(f.Grid().view(), Qt::Key_Down);
    EXPECT_EQ(f.DetailText("Field").toStdString(), "Terms") << "Down on the last row stays there";
    QTest::keyClick(f.Grid().view(), Qt::Key_Up);
    EXPECT_EQ(f.DetailText("Field").toStdString(), "CreditLimit") << "Up moves to the previous row and shows its details";
    EXPECT_EQ(f.Grid().visibleColumns().join(",").toStdString(),
              "FieldName,FieldDesc,DTOUser,DTODate,DTOTime,LinkCode,Account,DTOMacID");
}

TEST_F(AuditViewer, UsersSavedLayoutOfTheScreen) {
    {
        TfrmBRT021 f;
        show(f, "CRD", "C001");
        f.Grid().setColumnVisible("DTOMacID", false);
        f.Grid().moveColumn("DTOUser", 0);
        sgrd_SaveGrids("BRT021", f.Grid().layoutText());
    }
    TfrmBRT021 g;
    show(g, "CRD", "C001");
    EXPECT_EQ(g.Grid().visibleColumns().join(",").toStdString(),
              "DTOUser,FieldName,FieldDesc,DTODate,DTOTime,LinkCode,Account")
        << "the layout saved for BRT021 is restored when the viewer opens";
}

TEST_F(AuditViewer, CustomiseAndPrintOpenTheirDialogs) {
    QStringList dialogs;
    sg_SetModalRunner([&](QDialog& d) {
        dialogs << d.metaObject()->className();
        return 0;
    });
    TfrmBRT021 f;
    show(f, "CRD", "C001");
    f.acCustomise();
    f.acPrintGrid();
    EXPECT_EQ(dialogs, QStringList({"TfrmCMN005", "QPrintPreviewDialog"}));

    EXPECT_EQ(f.Grid().printTitle().toStdString(), "BRT021 - System Audit Trail");
    const QString pdf = dir_.filePath("audit.pdf");
    ASSERT_TRUE(f.Grid().printToPdf(pdf, f.Grid().printTitle(), QString()));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& want : {QString("Company : [01]"), QString("Kestrel Millbrook"),
                                QString("Program : [Version: 14.50.41] BRT021 - System Audit Trail"),
                                QString("User    : DEMO"), "Date : " + sg_GetDate(0), QString("Page : 1"),
                                QString("Changed by"), QString("Payment terms"), QString("OFFICE-PC")})
        EXPECT_TRUE(text.contains(want)) << "the printed trail lacks '" << want.toStdString() << "':\n" << text.toStdString();
}

TEST_F(AuditViewer, ExportWritesTheVisibleColumnsAndOpensTheWorkbook) {
    TfrmBRT021 f;
    show(f, "CRD", "C001");
    const QString file = f.acExportToExcel();
    ASSERT_FALSE(file.isEmpty()) << "no workbook was written";
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("BRT021-"));
    EXPECT_EQ(QFileInfo(file).dir().dirName(), "Temp");
    EXPECT_EQ(launcher_.opened, QStringList{file});
    const QString script =
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows(values_only=True):\n"
        "    print('|'.join('' if v is None else str(v) for v in row))\n";
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, file});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << py.readAllStandardError().toStdString();
    EXPECT_EQ(lines[0], "Field Name|Change Details|Changed by|Change Date|Change Time|Link Code|Account|Changed On Machine");
    EXPECT_EQ(lines[1], "CreditLimit|Credit limit raised|ANNA|2024/03/05|08:30:00||C001|OFFICE-PC");
}

TEST_F(AuditViewer, SuiteHelpersExportThroughTheRegisteredGridWriter) {
    TfrmBRT021 f;
    show(f, "CRD", "C001");
    sfbrt_SetGridExporter({}, {});
    EXPECT_TRUE(sfbrt_ExportGridToExcel(static_cast<void*>(&f.Grid()), "BRT021").isEmpty())
        << "without a registered exporter nothing is written";
    sfbrt_RegisterGridOutput();
    const QString file = sfbrt_ExportGridToExcel(static_cast<void*>(&f.Grid()), "../../outside");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(gRootDir + "Temp").absoluteFilePath())
        << "a name with folder steps stays in Temp";
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(".._.._outside-"));
    EXPECT_EQ(launcher_.opened, QStringList{file});
}

}  // namespace
