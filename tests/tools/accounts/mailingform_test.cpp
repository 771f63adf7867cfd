// The statement mailing form on the demo: its mailing table lives as long
// as the window, the presets, the checks of the run's criteria as a table
// of cases, and what it hands to the extraction and to the run (the method
// and message of the method chosen, the documents' date range, the ticks
// only for e-mail), without emptying the PDF folder; a window lower than
// its criteria scrolls them, each method has its page, and Enter moves on
// from the two document dates.
#include "support/AccountsFixture.h"

#include "core/SysFuncGlobal.h"
#include "core/SysServerDate.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/ToolForms.h"
#include "tools/mailing/TfrmRDR006.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include "core/SysLoadData.h"
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Drives the statement mailing form through its public controls and reads the results from its
// fields, its status text, the recorded errors and the global return variables. The set-up gives
// the session a company address and the dates of period 113, and replaces the opener of windows
// with one that only notes the form asked for. A typical test shows the form, changes a few
// criteria, then calls the check or the preview. ExtractDebtors comes before PrintPreview, and
// both write to the same return variables.
class MailingForm : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // Without a company address the criteria check refuses with 305-03 whatever the method, so
        // every test starts with one.
        gCOEMail = "accounts@kestrel.example";
        const QStringList p = query("SELECT FromDate, ToDate FROM SysAP WHERE CO = '01' AND AP = 113");
        // query() joins the columns of a row with a bar, so section 0 is the From date and section
        // 1 the To date.
        gAPFromDate = p.value(0).section('|', 0, 0);
        gAPToDate = p.value(0).section('|', 1, 1);
        brt_RegisterToolForms();
        // Records the class and opens nothing. PrintPreview still returns true although the opener
        // answers false, which lets the hand-over be tested without starting a run.
        sg_SetMdiOpener([this](const QString& formClass, const std::function<QWidget*()>&, bool, const QString&) {
            opened << formClass;
            return false;
        });
    }
    // The count itself is ignored: an empty table exists just as well, and only a failing query,
    // which throws, means that it is gone.
    bool tableExists(const QString& name) {
        try {
            gData.Brantel.OpenDataSet("SELECT COUNT(*) FROM " + name);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    QStringList opened;
};

TEST_F(MailingForm, TheMailingTableLivesWithTheWindow) {
    // Made on the heap so that the test can destroy the window itself and look for the table
    // afterwards.
    auto* f = new TfrmRDR006;
    f->FormShow();
    // Kept in a local because the last check needs the name after the form has been deleted.
    const QString table = f->TempTable();
    EXPECT_EQ(table, sg_TempTableName("RDR006"));
    ASSERT_TRUE(tableExists(table));
    EXPECT_EQ(number("SELECT COUNT(*) FROM " + table), 0);
    // The presets run from period 112 to 113. The criteria cases and the hand-over below build on
    // these two values.
    EXPECT_EQ(f->edAPFrom->text(), "112");
    EXPECT_EQ(f->edAPTo->text(), "113");
    EXPECT_FALSE(f->chkIgnoreNegative->isChecked());
    EXPECT_TRUE(f->chkIgnoreZero->isChecked());
    EXPECT_TRUE(f->rbEMail->isChecked());
    EXPECT_EQ(f->cmbPause->currentText(), "C - After Every 10 Statements");
    EXPECT_EQ(f->edToDate->text(), sg_GetDate(0));
    const QStringList message = query("SELECT MsgText FROM SYSMessage WHERE CO = '01' AND Branch = '01' AND ModCode = 'DEB' AND MsgCode = 'STMT'");
    ASSERT_EQ(message.size(), 1) << "the demo's statement message";
    EXPECT_EQ(f->memEmail->toPlainText(), message[0]);
    f->close();
    delete f;
    EXPECT_FALSE(tableExists(table));
}

TEST_F(MailingForm, ThePeriodPickerFillsTheFromAndToPeriods) {
    auto f = std::make_unique<TfrmRDR006>();
    f->FormShow();
    // Static, so that the picker below can read it without a capture while the test changes it
    // between calls.
    static int pick;
    sld_SetPeriodPicker([] { return pick; });
    pick = 110;
    f->btnAPFrom->click();
    EXPECT_EQ(f->edAPFrom->text(), "110");
    pick = 111;
    // The To period is picked by pressing the mouse in the field itself, so the event goes
    // straight to the edit, not to a button.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f->edAPTo, &press);
    EXPECT_EQ(f->edAPTo->text(), "111");
    pick = 0;  // nothing chosen: the field keeps its period
    f->btnAPFrom->click();
    EXPECT_EQ(f->edAPFrom->text(), "110");
    // The picker is set outside the form and would otherwise remain in place for later tests.
    sld_SetPeriodPicker(nullptr);
    EXPECT_TRUE(f->CheckPeriod("F"));
    EXPECT_FALSE(f->edAPFromDates->text().isEmpty());
}

TEST_F(MailingForm, CriteriaChecks) {
    // Each case changes one thing in criteria that otherwise pass. From the presets 112 and 113, a
    // To period of 111 lies before the From and is refused, while a From period of 113 equals the
    // To and passes.
    const struct {
        const char* what;
        std::function<void(TfrmRDR006&)> set;
        const char* refusal;  // status text or error number; "" passes
    } cases[] = {
        {"no company e-mail", [](TfrmRDR006&) { gCOEMail.clear(); }, "305-03"},
        {"no company e-mail, WhatsApp", [](TfrmRDR006& f) {
             // The WhatsApp message is filled in, so the missing company address is the only thing
             // left to refuse.
             gCOEMail.clear();
             f.rbWhatsApp->setChecked(true);
             f.memWhatsApp->setPlainText("Hi");
         }, "305-03"},
        {"the To period before the From", [](TfrmRDR006& f) { f.edAPTo->setText("111"); }, "The Start Period CANNOT BE After the End Period"},
        {"equal periods", [](TfrmRDR006& f) { f.edAPFrom->setText("113"); }, ""},
        {"documents without dates", [](TfrmRDR006& f) { f.edToDate->clear(); }, "Please select the Date Range of the Documents tp be attached"},
        {"no documents, no dates", [](TfrmRDR006& f) {
             // With the documents unticked their date range is no longer required.
             f.grdDocuments->setChecked(false);
             f.edToDate->clear();
         }, ""},
        {"a blank e-mail message", [](TfrmRDR006& f) { f.memEmail->setPlainText("  "); }, "Please enter the E-Mail Message"},
        {"WhatsApp with a blank WhatsApp message", [](TfrmRDR006& f) {
             // The e-mail message still has its text here, so the refusal shows that the check
             // reads the message of the chosen method. The wording is the same for both methods.
             f.rbWhatsApp->setChecked(true);
             f.memWhatsApp->clear();
         }, "Please enter the E-Mail Message"},
        {"WhatsApp with its message and a blank e-mail one", [](TfrmRDR006& f) {
             f.rbWhatsApp->setChecked(true);
             f.memWhatsApp->setPlainText("Your statement");
             f.memEmail->clear();
         }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The address is a global that the first two cases clear, so it is restored before each
        // form is made.
        gCOEMail = "accounts@kestrel.example";
        TfrmRDR006 f;
        f.FormShow();
        f.memEmail->setPlainText("Please find your statement attached.");
        c.set(f);
        // Emptied just before the check, so the single error expected below can only come from
        // ValidateCriteria.
        sg_RecordedErrors().clear();
        EXPECT_EQ(f.ValidateCriteria(), !*c.refusal);
        if (QString(c.refusal) == "305-03") {
            ASSERT_EQ(sg_RecordedErrors().size(), 1);
            EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo, "305-03");
        } else if (*c.refusal) {
            EXPECT_EQ(f.StatusText(), c.refusal);
        }
    }
}

TEST_F(MailingForm, HandsOverToTheRun) {
    QDir().mkpath(gRootDir + "PDF");
    // Stands for a PDF made earlier by another report; it must still be there after each
    // hand-over.
    const QString other = gRootDir + "PDF/RST013-earlier.pdf";
    QFile pdf(other);
    pdf.open(QIODevice::WriteOnly);
    pdf.write("%PDF-1.4");
    pdf.close();
    // The ticks column is return texts 6 to 10 joined. The two e-mail cases differ only in the
    // fourth letter, which follows the mail client option: NYYNY without it, NYYYY with it. The
    // WhatsApp case also sets that option, yet every tick must come out as N and the pause as 0.
    const struct {
        const char* what;
        bool whatsApp, client;
        const char *method, *message, *ticks;
        int pause;
    } cases[] = {
        {"e-mail by SMTP", false, false, "EMAIL", "Mail text", "NYYNY", 0},
        {"e-mail by the client", false, true, "EMAIL", "Mail text", "NYYYY", 20},
        {"WhatsApp", true, true, "WHATSAPP", "Chat text", "NNNNN", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmRDR006 f;
        f.FormShow();
        f.memEmail->setPlainText("Mail text");
        f.memWhatsApp->setPlainText("Chat text");
        f.chkNoMail->setChecked(true);
        f.chkSendSMS->setChecked(true);
        f.chkEmailOption->setChecked(c.client);
        // Index 3 reaches the run as 20, but only when the mail client is used; by SMTP or
        // WhatsApp the pause is 0.
        f.cmbPause->setCurrentIndex(3);
        f.edFromDate->setText("2026/12/01");
        f.edToDate->setText("2026/12/15");
        // The extraction ran for e-mail; the method chosen now counts.
        f.ExtractDebtors();
        // Has to be read before PrintPreview, which puts the To period's end date into this same
        // variable, as checked below.
        EXPECT_EQ(gRetText[3], "EMAIL");
        f.rbWhatsApp->setChecked(c.whatsApp);
        f.rbEMail->setChecked(!c.whatsApp);
        // The list belongs to the fixture and would otherwise carry the previous case's entry into
        // the comparison.
        opened.clear();
        ASSERT_TRUE(f.PrintPreview());
        EXPECT_EQ(opened, QStringList{"TfrmRDR006C"});
        EXPECT_EQ(gRetText[13], c.method);
        EXPECT_EQ(gRetText[5], c.message);
        EXPECT_EQ(gRetText[6] + gRetText[7] + gRetText[8] + gRetText[9] + gRetText[10], c.ticks);
        EXPECT_EQ(gRetInteger[3], c.pause);
        EXPECT_EQ(gRetInteger[1], 112);
        EXPECT_EQ(gRetInteger[2], 113);
        EXPECT_EQ(gRetText[3], gAPToDate);
        EXPECT_EQ(gRetText[12], "Y");
        // The run gets the form's own table by name, and that table goes with the form, so the
        // form must outlive the run.
        EXPECT_EQ(gRetText[14], f.TempTable());
        EXPECT_EQ(gRetText[15], "2026/12/01 - 2026/12/15") << "the documents' date range reaches the run";
        EXPECT_TRUE(QFile::exists(other)) << "the PDF folder is not emptied";
    }
}

// A window lower than its criteria (a 1366x768 screen leaves about 520
// points for it) scrolls them: every control can be brought into view, and
// the navigation and the status bar, where a refusal shows, stay in view.
TEST_F(MailingForm, ALowWindowScrollsItsCriteria) {
    TfrmRDR006 f;
    f.resize(1000, 520);
    f.show();
    // A larger minimum would keep the window from shrinking to 520, so this is checked as well as
    // the height it really got.
    EXPECT_LE(f.minimumSizeHint().height(), 520);
    EXPECT_EQ(f.height(), 520);
    auto* scroll = f.findChild<QScrollArea*>("scrCriteria");
    ASSERT_TRUE(scroll);
    // In view: shown, its top inside the window (a memo shows its first lines).
    const auto inView = [&](const QWidget* w) {
        // A tall memo counts as in view once its first 40 pixels fit: with its top at 470 it ends
        // at 510 and passes, at 490 it would need 530 and fails. The visible region also catches a
        // control that lies inside the window but is clipped by the scroll area.
        const QPoint at = w->mapTo(&f, QPoint(0, 0));
        return at.y() >= 0 && at.y() + std::min(w->height(), 40) <= f.height() && !w->visibleRegion().isEmpty();
    };
    for (QWidget* w : std::initializer_list<QWidget*>{f.edAPFrom, f.edToDate, f.memEmail, f.chkNoMail, f.cmbPause, f.edMailCC}) {
        SCOPED_TRACE(w->metaObject()->className());
        // Pending layout work is done before scrolling and the scroll itself before measuring;
        // otherwise the positions could be stale.
        QCoreApplication::processEvents();
        scroll->ensureWidgetVisible(w);
        QCoreApplication::processEvents();
        EXPECT_TRUE(inView(w)) << "at " << w->mapTo(&f, QPoint(0, 0)).y() << " of a window " << f.height() << " high";
    }
    // Looked at after the criteria have been scrolled, so it passes only if the scrolling leaves
    // the bar in place.
    const auto* status = f.findChild<MessageStatusBar*>();
    ASSERT_TRUE(status);
    EXPECT_TRUE(inView(status));
    QAbstractButton* print = nullptr;
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (b->text() == "Print/Preview") print = b;
    ASSERT_TRUE(print);
    EXPECT_TRUE(inView(print));
}

// A page per method, captioned as the system does; the method chosen shows
// its page and the other page's tab cannot be chosen.
TEST_F(MailingForm, EachMethodShowsItsPage) {
    TfrmRDR006 f;
    f.FormShow();
    auto* pages = f.findChild<QTabWidget*>("pgcOptions");
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "EMail Options");
    EXPECT_EQ(pages->tabText(1), "WhatsApp Options");
    // WhatsApp comes first because e-mail is the preset; in this order both cases are real changes
    // of method.
    const struct {
        QRadioButton* method;
        int page;
        QWidget* memo;
    } cases[] = {{f.rbWhatsApp, 1, f.memWhatsApp}, {f.rbEMail, 0, f.memEmail}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method->text().toStdString());
        c.method->setChecked(true);
        EXPECT_EQ(pages->currentIndex(), c.page);
        EXPECT_TRUE(pages->currentWidget()->isAncestorOf(c.memo));
        EXPECT_TRUE(pages->isTabEnabled(c.page));
        // With exactly two pages, as asserted above, 1 minus the page gives the other one.
        EXPECT_FALSE(pages->isTabEnabled(1 - c.page));
    }
}

// Enter in the two document dates moves to the next control.
TEST_F(MailingForm, EnterMovesOnFromTheDocumentDates) {
    TfrmRDR006 f;
    f.show();
    f.activateWindow();
    // A control gets the keyboard focus only in the active window, so without this the focus
    // assertion below could fail before any key is sent.
    QApplication::setActiveWindow(&f);
    f.edFromDate->setFocus();
    ASSERT_TRUE(f.edFromDate->hasFocus());
    QTest::keyClick(f.edFromDate, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.edToDate);
    // The main Return key and the keypad's Enter have different key codes, so each date field is
    // tried with one of them.
    QTest::keyClick(f.edToDate, Qt::Key_Enter);
    // The next control is not named, so the layout may change; the focus only has to leave the To
    // Date and not go back to the From Date.
    EXPECT_NE(f.focusWidget(), f.edToDate) << "the To Date keeps the focus";
    EXPECT_NE(f.focusWidget(), f.edFromDate);
}

}  // namespace
