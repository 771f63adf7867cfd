// The system dialog windows, opened off screen: captions, sizes, fields,
// keys and the self-closing timer, and the window host that shows them
// modally for the core wrappers.
#include "core/Dialogs.h"
#include "core/SysAccess.h"
#include "core/SessionState.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/QtDialogHost.h"
#include "core/ui/TfrmCMN001.h"
#include "core/ui/TfrmCMN002.h"
#include "core/ui/TfrmCMN003.h"
#include "core/ui/TfrmCMN004.h"
#include "core/ui/TfrmCMN006.h"
#include "core/ui/TfrmCMN007.h"
#include "core/ui/TfrmCMN008.h"
#include "core/ui/TfrmCMN010.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

QString boxText(QWidget& dlg, const char* name) {
    auto* box = dlg.findChild<QTextEdit*>(name);
    return box ? box->toPlainText() : QStringLiteral("<no box %1>").arg(name);
}

QString valueText(QWidget& dlg, const char* name) {
    auto* e = dlg.findChild<QLineEdit*>(name);
    return e ? e->text() : QStringLiteral("<no field %1>").arg(name);
}

QStringList labels(QWidget& dlg) {
    QStringList out;
    for (auto* l : dlg.findChildren<QLabel*>()) out << l->text();
    return out;
}

QStringList statusPanels(QWidget& dlg) {
    QStringList out;
    if (auto* bar = dlg.findChild<MessageStatusBar*>("stbStatus"))
        for (int i = 0; i < bar->panelCount(); ++i) out << bar->panelText(i);
    return out;
}

// Waits (processing events) until the dialog is no longer shown, at most
// `ms`; true when it closed.
bool closesWithin(QWidget& dlg, int ms) {
    QElapsedTimer t;
    t.start();
    while (dlg.isVisible() && t.elapsed() < ms) QTest::qWait(10);
    return !dlg.isVisible();
}

TEST(SystemDialogs, CaptionsAndClientSizes) {
    struct Case {
        std::function<std::unique_ptr<QDialog>()> make;
        const char* caption;
        int width, height;
    };
    const Case cases[] = {
        {[] {
             auto f = std::make_unique<TfrmCMN001>();
             f->xComment = "\rRun the day-end again";
             return f;
         },
         "System Error", 559, 411},
        {[] { return std::make_unique<TfrmCMN002>(); }, "System  Information Message", 536, 171},
        {[] { return std::make_unique<TfrmCMN003>(); }, "System Message", 500, 169},
        {[] { return std::make_unique<TfrmCMN006>(); }, "System Warning", 502, 214},
        {[] { return std::make_unique<TfrmCMN004>(); }, "System Prompt", 542, 222},
        {[] { return std::make_unique<TfrmCMN007>(); }, "Print Request", 498, 177},
        {[] { return std::make_unique<TfrmCMN008>(); }, "Security Access", 527, 298},
        {[] { return std::make_unique<TfrmCMN010>(); }, "BRANTEL : Program Version Mismatch", 568, 279},
    };
    for (const auto& c : cases) {
        auto dlg = c.make();
        dlg->show();
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dlg->size(), QSize(c.width, c.height))
            << c.caption << ": expected " << c.width << " x " << c.height << ", came " << dlg->width() << " x "
            << dlg->height();
        EXPECT_TRUE(dlg->isModal()) << c.caption << " should be modal";
        dlg->close();
    }
}

TEST(SystemErrorDialog, ShowsEveryFieldAndTheComment) {
    TfrmCMN001 f;
    f.xErrorNo = "&7";
    f.xMessage = "\rStock item 1002 is locked";
    f.xComment = "\rAsk the stock controller to release it";
    f.xPrgName = "TfrmRST013";
    f.xRoutine = "btnPrintClick";
    f.xVersion = "14.50.41";
    f.xLogMsg = "Batch 17 of 20";
    f.show();
    EXPECT_EQ(valueText(f, "edtErrorNo"), "&7");
    EXPECT_EQ(valueText(f, "edtPrgName"), "TfrmRST013");
    EXPECT_EQ(valueText(f, "edtRoutine"), "btnPrintClick");
    EXPECT_EQ(valueText(f, "edtLogMsg"), "Batch 17 of 20");
    EXPECT_EQ(boxText(f, "memMessage"), "\nStock item 1002 is locked") << "the CR should show as a leading blank line";
    EXPECT_EQ(boxText(f, "memComment"), "\nAsk the stock controller to release it");
    EXPECT_TRUE(f.findChild<QGroupBox*>("pnlComment")->isVisible());
    EXPECT_EQ(f.findChild<QGroupBox*>("pnlComment")->title(), "Suggestions / Solutions");
    EXPECT_EQ(statusPanels(f), QStringList({"CMN001", "Version : 14.50.41", "System Error"}));
    for (const char* cap : {"Error Number", "Program Name", "Routine", "Log Message"})
        EXPECT_TRUE(labels(f).contains(cap)) << "missing label " << cap;
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint) << "the error dialog has no title-bar buttons";
    EXPECT_FALSE(f.windowFlags() & Qt::WindowSystemMenuHint);
    auto* memo = f.findChild<QTextEdit*>("memMessage");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->font().bold());
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible()) << "Enter should close the error dialog";
    EXPECT_FALSE(f.xTerminate);
}

TEST(SystemErrorDialog, WithoutCommentHidesThePanelAndIs320High) {
    for (const char* comment : {"\r", "\r   ", ""}) {
        TfrmCMN001 f;
        f.xMessage = "\rNo stored message";
        f.xComment = comment;
        f.show();
        EXPECT_FALSE(f.findChild<QGroupBox*>("pnlComment")->isVisible());
        EXPECT_EQ(f.height(), 320) << "comment '" << QString(comment).toStdString() << "'";
        EXPECT_EQ(f.width(), 559);
        // Everything else still fits.
        auto* close = f.findChild<QPushButton*>("btnClose");
        EXPECT_LE(close->geometry().bottom(), 320);
        EXPECT_TRUE(close->isVisible());
    }
}

TEST(SystemErrorDialog, TerminateButtonClosesAndAsksToEnd) {
    TfrmCMN001 f;
    f.show();
    const auto buttons = f.findChildren<QPushButton*>();
    QPushButton* terminate = f.findChild<QPushButton*>("btnTerminate");
    ASSERT_NE(terminate, nullptr);
    EXPECT_TRUE(terminate->text().isEmpty()) << "the end-the-program button is a picture without caption";
    EXPECT_FALSE(terminate->icon().isNull());
    EXPECT_EQ(buttons.size(), 2);
    QTest::mouseClick(terminate, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.xTerminate);
}

TEST(MessageBoxes, ShowTheirTextAndCloseOnEnter) {
    TfrmCMN002 info;
    info.xMessage = "\r\rPrices updated";
    info.xVersion = "14.50.41";
    info.show();
    EXPECT_EQ(boxText(info, "memMessage"), "\n\nPrices updated");
    EXPECT_TRUE(labels(info).contains("Version : 14.50.41")) << "the information box shows the program version";
    QTest::keyClick(&info, Qt::Key_Enter);
    EXPECT_FALSE(info.isVisible());

    TfrmCMN003 msg;
    msg.xMessage = "\rDone";
    msg.show();
    EXPECT_EQ(boxText(msg, "memMessage"), "\nDone");
    EXPECT_TRUE(msg.findChild<QPushButton*>("btnClose")->isDefault()) << "\"Close\" is the default button";
    QTest::keyClick(&msg, Qt::Key_Return);
    EXPECT_FALSE(msg.isVisible());

    TfrmCMN006 warn;
    warn.xWarning = "\rBranch 02 has no till";
    warn.show();
    EXPECT_EQ(boxText(warn, "memWarning"), "\nBranch 02 has no till");
    EXPECT_TRUE(warn.findChild<QPushButton*>("btnClose")->isDefault());
    QTest::mouseClick(warn.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    EXPECT_FALSE(warn.isVisible());
}

TEST(MessageBoxes, CloseThemselvesOnlyWithATimer) {
    TfrmCMN002 info;
    info.xTimer = 50;
    TfrmCMN003 msg;
    msg.xTimer = 50;
    TfrmCMN006 warn;
    warn.xTimer = 50;
    TfrmCMN003 stays;
    stays.xTimer = 0;
    TfrmCMN006 staysNegative;
    staysNegative.xTimer = -5;
    info.show();
    msg.show();
    warn.show();
    stays.show();
    staysNegative.show();
    EXPECT_TRUE(closesWithin(info, 5000)) << "information box with 50 ms should close itself";
    EXPECT_TRUE(closesWithin(msg, 5000)) << "message box with 50 ms should close itself";
    EXPECT_TRUE(closesWithin(warn, 5000)) << "warning box with 50 ms should close itself";
    QTest::qWait(200);
    EXPECT_TRUE(stays.isVisible()) << "a message box with 0 ms must wait for the user";
    EXPECT_TRUE(staysNegative.isVisible()) << "a negative time keeps the box open";
}

TEST(YesNoDialogs, KeysAndButtonsAnswer) {
    struct Case {
        const char* how;
        std::function<void(QDialog&)> act;
        bool prompt, print;  // expected answer of each dialog
    };
    const Case cases[] = {
        {"Y", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Y); }, true, true},
        {"N", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_N); }, false, false},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false, false},
        {"window close", [](QDialog& d) { d.close(); }, false, false},
        {"Yes button", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("btnYes"), Qt::LeftButton); },
         true, true},
        {"No button", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton); },
         false, false},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, true, true},
    };
    for (const auto& c : cases) {
        TfrmCMN004 prompt;
        prompt.xTitle = "Delete Filter";
        prompt.xMessage = "\r\rDelete the filter ALL-STOCK ?";
        prompt.show();
        c.act(prompt);
        EXPECT_FALSE(prompt.isVisible()) << c.how << " should close the prompt";
        EXPECT_EQ(prompt.xResult, c.prompt) << "System Prompt after " << c.how;

        TfrmCMN007 print;
        print.xMessage = "Print the Stock Valuation ?";
        print.show();
        c.act(print);
        EXPECT_FALSE(print.isVisible()) << c.how << " should close the print request";
        EXPECT_EQ(print.xResult, c.print) << "Print Request after " << c.how;
    }
}

TEST(YesNoDialogs, TextsAndButtons) {
    TfrmCMN004 prompt;
    prompt.xTitle = "Delete Filter";
    prompt.xMessage = "\r\rDelete it ?";
    prompt.show();
    EXPECT_EQ(boxText(prompt, "memTitle"), "Delete Filter");
    EXPECT_EQ(boxText(prompt, "memMessage"), "\n\nDelete it ?");
    EXPECT_EQ(prompt.findChild<QPushButton*>("btnYes")->text(), " Yes");
    EXPECT_EQ(prompt.findChild<QPushButton*>("btnNo")->text(), " No");

    TfrmCMN007 print;
    print.xMessage = "Print the report ?";
    print.show();
    EXPECT_TRUE(labels(print).contains("PRINT REQUEST"));
    EXPECT_EQ(boxText(print, "memMessage"), "Print the report ?");
    EXPECT_TRUE(print.findChild<QPushButton*>("btnYes")->isDefault()) << "\" Yes\" is the default button";
}

TEST(SecurityAccessDialog, ShowsTheRefusal) {
    TfrmCMN008 f;
    f.xErrorNo = "REP [12]";
    f.xPrgName = "SysFuncBrantel";
    f.xRoutine = "sfbrt_CheckUserAccess";
    f.show();
    EXPECT_EQ(valueText(f, "edtErrorNo"), "REP [12]");
    EXPECT_EQ(valueText(f, "edtPrgName"), "SysFuncBrantel");
    EXPECT_EQ(valueText(f, "edtRoutine"), "sfbrt_CheckUserAccess");
    const QStringList l = labels(f);
    for (const char* t : {"Error Number", "Program", "Routine", "Contact the System Administrator for Access Rights"})
        EXPECT_TRUE(l.contains(t)) << "missing text " << t;
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
}

TEST(VersionMismatchDialog, ShowsVersionsAndCtrlF12GoesOnWithoutRecording) {
    gExeName = "brtREP.exe";
    TfrmCMN010 f;
    f.xEXEVersion = "14.50.41";
    f.xSystemVersion = "14.51.01";
    f.show();
    EXPECT_EQ(f.xReturn, "START");
    EXPECT_EQ(valueText(f, "edtPrgName"), "brtREP.exe");
    EXPECT_EQ(valueText(f, "edtEXEVersion"), "14.50.41");
    EXPECT_EQ(valueText(f, "edtSystemVersion"), "14.51.01");
    const QStringList l = labels(f);
    for (const char* t : {"Program Upgrade Required", "The Application will TERMINATE",
                          "Please run the RunLogOn to Upgrade", "A New Version is Available", "Program Name",
                          "This Program Version", "System Version"})
        EXPECT_TRUE(l.contains(t)) << "missing text " << t;
    EXPECT_EQ(statusPanels(f), QStringList({"CMN010", "Program Version Mismatch "}));
    auto* close = f.findChild<QPushButton*>("btnClose");
    EXPECT_EQ(close->text(), "Press [ENTER] to Close");
    EXPECT_EQ(QApplication::focusWidget() == close || f.focusWidget() == close, true)
        << "the close button should have the focus";
    QTest::keyClick(&f, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.xReturn, "OK");
    gExeName.clear();
}

TEST(VersionMismatchDialog, CtrlF12DoesNothingWhenTheSettingForbidsIt) {
    const LogInSettings saved = sg_LogInSettings();
    sg_LogInSettings().versionBypass = false;
    TfrmCMN010 f;
    f.xEXEVersion = "14.50.41";
    f.xSystemVersion = "14.51.01";
    f.show();
    QTest::keyClick(&f, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(f.isVisible()) << "Ctrl+F12 closed the window although VersionBypass is N";
    EXPECT_EQ(f.xReturn, "START");
    sg_LogInSettings() = saved;
}

TEST(VersionMismatchDialog, OlderProgramStaysStartOnEnterAndEsc) {
    // The recorded version is newer, so nothing is recorded and the program
    // may not go on.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        TfrmCMN010 f;
        f.xEXEVersion = "14.50.41";
        f.xSystemVersion = "14.51.01";
        f.show();
        QTest::keyClick(&f, Qt::Key(key));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.xReturn, "START") << "key " << key;
    }
}

// Runs `inspect` on the modal dialog the host opens, then lets it go on.
void whenModalShows(std::function<void(QWidget&)> inspect) {
    QTimer::singleShot(0, [inspect] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            whenModalShows(inspect);
            return;
        }
        inspect(*w);
    });
}

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        sg_ResetSession();
        host.setTerminateHandler([this] {
            ++terminated;
            closedBeforeTerminate = QApplication::activeModalWidget() == nullptr;
        });
        sg_SetDialogHost(&host);
    }
    void TearDown() override { sg_SetDialogHost(nullptr); }
    QtDialogHost host;
    int terminated = 0;
    bool closedBeforeTerminate = false;
};

TEST_F(QtHostTest, ErrorDialogShownModallyThenTerminateRunsAfterItClosed) {
    gProgramVersion = "14.50.41";
    gPendingLogText = "Posting batch 12";
    QString seenCaption, seenLog, seenMessage;
    whenModalShows([&](QWidget& w) {
        seenCaption = w.windowTitle();
        seenLog = valueText(w, "edtLogMsg");
        seenMessage = boxText(w, "memMessage");
        QTest::mouseClick(w.findChild<QPushButton*>("btnTerminate"), Qt::LeftButton);
    });
    sg_ShowError("300006", "Period 202403 is closed", "TfrmRST013", "ValidateAP");
    EXPECT_EQ(seenCaption, "System Error");
    EXPECT_EQ(seenLog, "Posting batch 12");
    EXPECT_EQ(seenMessage, "\nPeriod 202403 is closed");
    EXPECT_EQ(terminated, 1) << "the end-the-program button should end the program";
    EXPECT_TRUE(closedBeforeTerminate) << "the program must end only after the dialog has closed";

    whenModalShows([](QWidget& w) { QTest::keyClick(&w, Qt::Key_Return); });
    sg_ShowError("300006", "Again", "TfrmRST013", "ValidateAP");
    EXPECT_EQ(terminated, 1) << "Close must not end the program";
}

TEST_F(QtHostTest, WrappersPassTheirTextsAndAnswers) {
    QString seen;
    whenModalShows([&](QWidget& w) {
        seen = w.windowTitle() + "|" + boxText(w, "memTitle") + "|" + boxText(w, "memMessage");
        QTest::keyClick(&w, Qt::Key_Y);
    });
    EXPECT_TRUE(sg_AskYesNo("Delete Filter", "Delete it ?"));
    EXPECT_EQ(seen, "System Prompt|Delete Filter|\n\nDelete it ?");

    whenModalShows([&](QWidget& w) {
        seen = w.windowTitle() + "|" + boxText(w, "memMessage");
        QTest::keyClick(&w, Qt::Key_N);
    });
    EXPECT_FALSE(sg_ConfirmPrint("Print the report ?"));
    EXPECT_EQ(seen, "Print Request|Print the report ?");

    whenModalShows([&](QWidget& w) {
        seen = w.windowTitle() + "|" + boxText(w, "memMessage");
        QTest::keyClick(&w, Qt::Key_Return);
    });
    sg_ShowMessage("Done", 0);
    EXPECT_EQ(seen, "System Message|\nDone");

    whenModalShows([&](QWidget& w) {
        seen = w.windowTitle() + "|" + boxText(w, "memWarning");
        QTest::keyClick(&w, Qt::Key_Return);
    });
    sg_ShowWarning("Careful", 0);
    EXPECT_EQ(seen, "System Warning|\nCareful");

    gProgramVersion = "14.50.41";
    whenModalShows([&](QWidget& w) {
        seen = w.windowTitle() + "|" + boxText(w, "memMessage") + "|" + labels(w).join(",");
        QTest::keyClick(&w, Qt::Key_Return);
    });
    sg_ShowInfo("Saved", 0);
    EXPECT_TRUE(seen.startsWith("System  Information Message|\n\nSaved|")) << seen.toStdString();
    EXPECT_TRUE(seen.contains("Version : 14.50.41")) << seen.toStdString();
}

TEST_F(QtHostTest, SelfClosingMessageReturnsOnItsOwn) {
    QElapsedTimer t;
    t.start();
    sg_ShowMessage("Closing by itself", 100);
    EXPECT_LT(t.elapsed(), 10000) << "a self-closing message should return without a key";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtHostTest, SecurityAccessIsPlacedByItsSteps) {
    QPoint at0, at3;
    QSize size;
    whenModalShows([&](QWidget& w) {
        at0 = w.pos();
        size = w.size();
        QTest::keyClick(&w, Qt::Key_Return);
    });
    sg_ShowAccessDenied("REP [12]", "SysFuncBrantel", "sfbrt_CheckUserAccess", 0);
    whenModalShows([&](QWidget& w) {
        at3 = w.pos();
        QTest::keyClick(&w, Qt::Key_Return);
    });
    sg_ShowAccessDenied("REP [12]", "SysFuncBrantel", "sfbrt_CheckUserAccess", 3);
    EXPECT_EQ(size, QSize(527, 298));
    EXPECT_EQ(at3.x() - at0.x(), 30) << "three left steps move the dialog 30 pixels right";
    EXPECT_EQ(at3.y(), at0.y()) << "the top stays centred";
}

}  // namespace
