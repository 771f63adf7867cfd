// The period picker and the supervisor over-ride windows, driven headless
// on a small company database built in code.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysLoadData.h"
#include "core/ui/TfrmBRT003.h"
#include "core/ui/TfrmBRT021.h"
#include "core/ui/TfrmCMN900.h"
#include "support/SessionFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SessionForms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        sg_ResetSession();
        sg_CreateDataModules();
        gRootDir = dir_.path() + "/";
        fixture::makeDatabaseFile(dir_.path(), "company");
        ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", dir_.path(), "N", "", "", "company"));
        for (const char* s :
             {"CREATE TABLE SysAP (CO nvarchar(10), AP int, FromDate nvarchar(10), ToDate nvarchar(10), APActive nvarchar(1), "
              "APOpen nvarchar(1))",
              "INSERT INTO SysAP VALUES ('01', 1, '2024/01/01', '2024/01/31', 'Y', 'N'), "
              "('01', 2, '2024/02/01', '2024/02/29', 'Y', 'N'), ('01', 3, '2024/03/01', '2024/03/31', 'Y', 'Y'), "
              "('02', 9, '2024/03/01', '2024/03/31', 'Y', 'Y')",
              "CREATE TABLE SysUser (UserCode nvarchar(10), UserPswd nvarchar(20), Supervisor nvarchar(1), UserGroup nvarchar(10))",
              "INSERT INTO SysUser VALUES ('SUPA', 'PW1', 'Y', 'SUP'), ('SUPB', 'PW2', 'Y', 'SUP'), ('CLERK', 'PW3', 'N', 'SUP')",
              "CREATE TABLE SYSGrpAccess (CO nvarchar(10), UserGroup nvarchar(10), ModCode nvarchar(5), AccessNo int, "
              "Options nvarchar(1))",
              "INSERT INTO SYSGrpAccess VALUES ('01', 'SUP', 'REP', 12, 'G')",
              "CREATE TABLE SYSUserAccess (CO nvarchar(10), Branch nvarchar(10), UserCode nvarchar(10), ModCode nvarchar(5), "
              "AccessNo int, Options nvarchar(1))"})
            gData.Brantel.Execute(s);
        gCO = "01";
        gBranch = "01";
        gAP = 2;
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        sg_CreateDataModules();
        sg_ResetSession();
    }
    QTemporaryDir dir_;
};

TEST_F(SessionForms, PeriodPickerStartsOnTheCurrentPeriod) {
    TfrmBRT003 f;
    f.FormShow();
    ASSERT_EQ(f.RowCount(), 3) << "the company's periods only";
    EXPECT_EQ(f.CurrentRow(), 1) << "newest first, the current period selected";
    f.Select();
    EXPECT_EQ(f.xAP, 2);
    EXPECT_EQ(f.xAPDates.toStdString(), "2024/02/01 - 2024/02/29");

    f.FormShow();
    EXPECT_EQ(f.xAP, 0) << "showing again clears the choice";
    f.Exit();
    EXPECT_EQ(f.xAP, 0);
}

TEST_F(SessionForms, SelectAPThroughTheInstalledPicker) {
    sg_InstallPeriodPicker();
    // The user double-clicks nothing and picks the first row.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TfrmBRT003*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr) << "the picker is not showing";
        f->SetCurrentRow(0);
        f->Select();
    });
    EXPECT_EQ(sld_SelectAP(), 3);
    QTimer::singleShot(0, [] {
        if (auto* f = qobject_cast<TfrmBRT003*>(QApplication::activeModalWidget())) f->Exit();
    });
    EXPECT_EQ(sld_SelectAP(), 0) << "leaving without choosing";
    sld_SetPeriodPicker(nullptr);
}

TEST_F(SessionForms, PeriodPickerShowsTheSqlError) {
    gData.Brantel.Execute("DROP TABLE SysAP");
    TfrmBRT003 f;
    f.FormShow();
    EXPECT_EQ(f.RowCount(), 0);
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors().front().xErrorNo.toStdString(), "900001");
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: SYSAP :-"))
        << sg_RecordedErrors().front().xMessage.toStdString();
    f.Select();
    EXPECT_EQ(f.xAP, 0) << "no rows: nothing is selected";
}

TEST_F(SessionForms, SupervisorWindows) {
    TSupervisorOverride single;
    single.xModCode = "REP";
    single.xAccessNo = 12;
    single.Show();
    TfrmCMN900 w(single);
    w.SetTyped("clerk", "pw3");
    w.Proceed();
    EXPECT_EQ(w.StatusText().toStdString(), "The code entered is NOT a Supervisor") << "typed letters become upper case";
    w.SetTyped("supa", "pw1");
    w.Proceed();
    EXPECT_EQ(single.xReturn.toStdString(), "OK") << "a group grant G confirms a single over-ride";

    TDoubleOverride dbl;
    dbl.xModCode = "REP";
    dbl.xAccessNo = 12;
    ASSERT_TRUE(dbl.Show());
    TfrmCMN901 w2(dbl);
    w2.SetTyped("SUPA", "PW1", "SUPB", "PW2");
    w2.Proceed();
    EXPECT_EQ(w2.StatusText().toStdString(), "Supervisor 1 is NOT ALLOWED to Grant Access here")
        << "G does not confirm a double over-ride";
    gData.Brantel.Execute("UPDATE SYSGrpAccess SET Options = 'V'");
    w2.Proceed();
    EXPECT_EQ(dbl.xReturn.toStdString(), "OK");
    EXPECT_EQ((gRetText[1] + " " + gRetText[2]).toStdString(), "SUPA SUPB");

    TDoubleOverride none;
    none.xModCode = "REP";
    EXPECT_FALSE(none.Show()) << "no access number";
    EXPECT_EQ(sg_RecordedErrors().back().xErrorNo.toStdString(), "100412");
}

TEST_F(SessionForms, AuditTrailViewer) {
    gData.Brantel.Execute(
        "CREATE TABLE SYSAudit (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), Branch nvarchar(10), ModCode nvarchar(5), "
        "FormCode nvarchar(10), Account nvarchar(10), StockCode nvarchar(25), LinkCode nvarchar(25), Description1 nvarchar(150), "
        "FieldName nvarchar(30), FieldDesc nvarchar(50), OldText nvarchar(50), NewText nvarchar(50), OldValue float, "
        "NewValue float, DTODate nvarchar(10), DTOTime nvarchar(8), DTOUser nvarchar(10), DTOMacID nvarchar(20))");
    gData.Brantel.Execute(
        "INSERT INTO SYSAudit (CO, Branch, ModCode, FormCode, StockCode, FieldName, FieldDesc, OldValue, NewValue, DTODate, "
        "DTOTime) VALUES ('01', '01', 'STK', 'STKM01', 'A1', 'CostPrice', 'Cost changed', 10, 12.5, '2024/03/01', '10:00:00'), "
        "('01', '01', 'STK', 'STKS02', 'A1', 'SellPrice', 'Price changed', 20, 25, '2024/03/02', '09:00:00'), "
        "('01', '01', 'STK', 'POS001', 'A1', 'Other', 'Other form', 0, 0, '2024/03/03', '09:00:00'), "
        "('01', '02', 'STK', 'STKM01', 'A1', 'CostPrice', 'Other branch', 0, 0, '2024/03/04', '09:00:00')");
    TfrmBRT021 f;
    f.xModCode = "STK";
    f.xFormCode = "STK%";
    f.xStockCode = "A1";
    f.xDescription1 = "Widget";
    f.FormShow();
    ASSERT_EQ(f.RowCount(), 2) << "form codes beginning with STK, in the session branch";
    EXPECT_EQ(f.DetailText("Field").toStdString(), "SellPrice") << "newest first";
    f.ShowDetails(1);
    EXPECT_EQ(f.DetailText("New Value").toStdString(), "12.50");
    EXPECT_TRUE(f.HeaderVisible());
    TfrmBRT021 g;
    g.xModCode = "CRD";
    g.xFormCode = "CRD001";
    g.FormShow();
    EXPECT_FALSE(g.HeaderVisible()) << "no account and no stock data";
    EXPECT_EQ(g.RowCount(), 0);
}

}  // namespace
