// What every registered report form does where the form base lets a form
// differ: Enter in each criteria edit, the panel message and the label of
// its additional criteria, the text of its row counter, and its message
// while its report runs. The lists below are the forms' own; a form that is
// in none of the exception lists does what the base does for every form.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

// The message in status panel 1 while the report runs, with its kind; ""
// none of the form's own (what its extraction showed last stays, or the
// title).
struct WaitList {
    // Compared character for character, case and trailing dots included, with the message in the
    // form's spec. An empty string also makes the test skip the run for these forms.
    const char* message;
    // Joined to the message with a colon when the panel is compared, so RST027 expects
    // "Warn:Extracting Information".
    const char* kind;
    // Form codes separated by spaces. Adjacent literals are joined by the compiler, so each line
    // but the last needs its trailing space, or two codes would fuse into one that is not
    // registered.
    const char* forms;
};
// Between them the rows must name every registered form exactly once: a code listed twice, a code
// that is not registered and a registered form left out each fail the test. That is why forms
// without a message still need the last row.
const WaitList kWait[] = {
    {"Please wait while report loads...", "Info",
     "RCR001 RCR002 RCR004 RCR006 RCR008 RCR009 RCR012 RCR013 RCR015 RCR016 RCR019 RCR020 RCR021 RCR022 RCR023 RCR024 RCR026 RCR028 "
     "RCR029 RCR033 RDR001 RDR002 RDR003 RDR005 RDR008 RDR009 RDR010 RDR012 RDR013 RDR014 RDR018 RDR020 RDR021 RDR022 RDR023 RDR024 "
     "RDR025 RDR026 RDR027 RPS002 RPS004 RPS005 RPS012 RPS015 RPS016 RPS022 RPS023 RPS025 RPS026 RPS027 RPS029 RPS035 RPS036 RPS037 "
     "RPS038 RPS039 RPS040 RPS041 RPS042 RPS043 RPS044 RPS045 RPS046 RPS047 RPS049 RPS050 RPS051 RPS052 RPS054 RPS055 RPS062 RPS065 "
     "RPU001 RPU002 RPU006 RPU008 RPU009 RPU010 RPU012 RPU013 RST004 RST009 RST013 RST015 RST021 RST024 RST025 RST030 RST031 RST032 "
     "RST033 RST034 RST036 RST037 RST039 RST040 RST041 RST042 RST043 RST044 RST045 RST048 RST049 RST053 RST060 RST061 RST062 RST063 "
     "RST064"},
    {"Printing Report. Please wait.....", "Info",
     "RCR025 RDR007 RPS014 RPS030 RPS031 RPS032 RPS033 RPS053 RPS056 RPS060 RST001 RST003 RST005 RST010 RST014 RST016 RST038 RST046 "
     "RST047 RST052 RST070"},
    {"Printing Report.....", "Info",
     "RCR014 RDR011 RDR030 RDR032 RPS003 RPS007 RPS008 RPS018 RPS019 RPS020 RPS021 RPS024 RPS028 RST017 RST055 RST057 RST058"},
    {"Report Printing. Please wait....", "Info",
     "RCR032 RCR036 RCR040 RCR041 RDR031 RPS059 RPS061 RPU011 RST007 RST028 RST050 RST051 RST072 RST073"},
    {"Printing Report. Please Wait...", "Info", "RPS006 RPS057 RPS064 RST076 RST077 RST080"},
    {"Printing Report....", "Info", "RDR017 RPS048"},
    {"Printing Report...", "Info", "RPS009 RST071"},
    {"Printing Report. Please wait....", "Info", "RDR028"},
    {"Report Printing. Please wait...", "Info", "RCR011"},
    {"Please wait while report prints..", "Info", "RCR018"},
    {"Please wait while Report loads...", "Info", "RDR016"},
    {"Report Executing. Please wait....", "Info", "RDR004"},
    {"Printing ReportData....", "Info", "RDR019"},
    {"Preparing to print report...", "Info", "RPS001"},
    {"Extract Complete", "Info", "RDR015"},
    {"Extract Complete...", "Info", "RPU003"},
    {"Printing Report", "Info", "RST026"},
    {"Extracting Information", "Warn", "RST027"},
    {"", "",
     "RCR003 RCR005 RCR007 RCR010 RCR017 RCR027 RCR030 RCR031 RCR034 RCR042 RDR029 RPS010 RPS011 RPS013 RPS017 RPS034 RPU004 RPU005 "
     "RPU007 RPU014 RST002 RST006 RST008 RST011 RST012 RST018 RST019 RST020 RST022 RST023 RST029 RST035 RST054 RST056 RST059 RST065 "
     "RST067 RST068 RST069 RST075 RST079"},
};

// Edits where Enter does not move on to the next control: it does nothing,
// or it runs the report.
struct EnterList {
    const char* form;
    // Object names of edits, separated by spaces. An edit named neither here nor in prints is
    // expected to move the focus on.
    const char* stays;
    const char* prints;
};
// Only edits that the test really tries may be named. Those of lookup criteria are passed over,
// and so are hidden, disabled or read-only ones; naming one of them fails the check at the end of
// the form's turn.
const EnterList kEnter[] = {
    {"RCR013", "edFromDate edToDate", ""}, {"RCR019", "edFromDate edToDate", ""}, {"RCR022", "edFromDate edToDate", ""},
    {"RPS045", "edFromDate edToDate", ""}, {"RPS053", "edFromDate edToDate", ""}, {"RST034", "cxDateFrom cxDateTo", ""},
    {"RST036", "edFromDate edToDate", ""}, {"RST048", "edFromDate edToDate", ""}, {"RST053", "cxDateFrom cxDateTo", ""},
    {"RST060", "edDate", ""},              {"RCR042", "", "edToDate"},            {"RPS037", "", "edCashUpDate"},
    {"RPS059", "", "edDate"},              {"RPS060", "", "edGP"},
};

// Additional criteria whose panel message or label are the form's own.
struct CriteriaList {
    const char* form;
    const char* message;  // "" none: the panel is only cleared
    // The whole label text, expected in place of the one built from the chosen criteria.
    const char* label;
};
const CriteriaList kCriteria[] = {
    {"RPS043", "", "* Additional Criteria Selected *"},
    {"RPS044", "", "* Additional Criteria Selected *"},
};
constexpr const char* kCriteriaMessage = "Additional Criteria Selected";

// Row counters other than "Processing : " and the row number.
struct ProgressList {
    const char* forms;
    // Ends in its own space because the row number is appended directly.
    const char* text;
    // True when the counter also gives the number of rows: row 3 of 10 reads "3/10" instead of
    // "3".
    bool total;
    // Object name of the label; the test checks that the form has a label of this name, not what
    // it shows.
    const char* label;  // "" the base's counter
};
const ProgressList kProgress[] = {
    {"RCR030 RDR012 RDR030 RDR032 RPS048 RPS056 RPS061 RST010 RST050 RST051 RST058 RST065 RST068 RST069", "Processing : ", true, ""},
    {"RDR028", "Processing : ", true, "lblProcess"},
    {"RPS002 RPS064 RST071", "Processing : ", true, "lblProcessing"},
    {"RDR013", "Processing Extracted Debtor Accounts : ", true, ""},
    {"RCR041", "Processing Accounts : ", true, "lblProcess"},
    {"RST026", "Extracting: ", true, ""},
};

// Skipping empty parts makes "" an empty list. Otherwise it would yield one empty name, and the
// test would look for an edit with no name in every form that leaves stays or prints blank.
QStringList names(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

class FormBehaviours : public ReportFormTest {
protected:
    // Enter in the control: "moves" (the focus goes on), "stays" or
    // "prints" (the run starts: a question or a refusal shows).
    QString enter(QWidget* control) {
        control->setFocus();
        QApplication::processEvents();
        // This result matches none of the expected words, so an edit that cannot take the focus
        // fails the test instead of passing as "moves".
        if (QApplication::focusWidget() != control) return QStringLiteral("no focus");
        // Dialogs and panel messages left by the previous edit or by the run would otherwise be
        // taken for the effect of this key.
        sg_RecordedDialogs().clear();
        sg_ResetStatusMessages();
        // The count is not reset here, as earlier prints may have raised it; only a rise counts.
        const int before = runs;
        QTest::keyClick(control, Qt::Key_Return);
        QApplication::processEvents();
        // Any one sign is enough: a report ran, a dialog was recorded, or panel 1 got a message,
        // as when a run is refused over a wrong field.
        const bool printed = runs > before || !sg_RecordedDialogs().isEmpty() || !sg_StatusMessage(1).text.isEmpty();
        // Decided before the focus is looked at, because a refused run can itself put the focus on
        // another field.
        if (printed) return QStringLiteral("prints");
        return QApplication::focusWidget() == control ? QStringLiteral("stays") : QStringLiteral("moves");
    }
};

TEST_F(FormBehaviours, EveryFormsEnterKeysCriteriaCounterAndWaitMessage) {
    // The hashes point into the constant tables above, so the entries stay valid for the whole
    // test.
    QHash<QString, const WaitList*> wait;
    for (const WaitList& w : kWait)
        for (const QString& code : names(w.forms)) {
            // Without this check the later row would silently replace the earlier one in the hash.
            EXPECT_FALSE(wait.contains(code)) << code.toStdString() << " is in the wait list twice";
            wait[code] = &w;
        }
    QHash<QString, const ProgressList*> progress;
    for (const ProgressList& p : kProgress)
        for (const QString& code : names(p.forms)) progress[code] = &p;

    logIn("HO");
    // Every criteria dialog gets this same answer; the label expected further down, "Additional
    // criteria - Supplier: 100", comes from its one pair.
    answerCriteria([](const CriteriaSpec&) { return CriteriaChoice{true, " AND 1 = 1", "", {{"Supplier", "100"}}}; });
    const QStringList forms = sg_RegisteredReportForms();
    QSet<QString> registered(forms.begin(), forms.end());
    for (const QString& code : wait.keys()) EXPECT_TRUE(registered.contains(code)) << code.toStdString() << " is not a registered form";

    for (const QString& code : forms) {
        SCOPED_TRACE(code.toStdString());
        auto form = open(code);
        ASSERT_TRUE(form);
        const ReportFormSpec& spec = form->Spec();

        // The message while the report runs.
        ASSERT_TRUE(wait.contains(code)) << code.toStdString() << " is in no wait list";
        // Relies on the assertion above: for a missing code the operator would insert a null
        // pointer, which is dereferenced here.
        const WaitList& w = *wait[code];
        EXPECT_EQ(QString::fromLatin1(spec.waitMessage), QLatin1String(w.message));
        if (*w.message) {
            EXPECT_EQ(QString::fromLatin1(spec.waitKind), QLatin1String(w.kind));
            // Answers yes, so that a form which asks before printing goes on to run.
            sg_SetRecordedAnswer(true);
            // A form may not get through its run with the fields as they open. The panel is then
            // not compared, and the spec comparisons above are what covers that form.
            if (print(*form)) {
                EXPECT_EQ(panelAtRun, QLatin1String(w.kind) + ':' + QLatin1String(w.message)) << "the panel while the report ran";
            }
        }

        // The row counter.
        const ProgressList* p = progress.value(code);
        // RST026 gives "Extracting: 3/10"; a form in no row has a null p and gives "Processing :
        // 3".
        const QString counted = QLatin1String(p ? p->text : "Processing : ") + QStringLiteral("3") + (p && p->total ? "/10" : "");
        EXPECT_EQ(form->ProgressText(3, 10), counted);
        if (p && *p->label) {
            EXPECT_TRUE(form->findChild<QLabel*>(QLatin1String(p->label))) << "no label " << p->label;
        }

        // The additional criteria.
        if (spec.criteria.kind != CriteriaKind::None) {
            const CriteriaList* own = nullptr;
            for (const CriteriaList& c : kCriteria)
                if (code == QLatin1String(c.form)) own = &c;
            // Clears what the run above left in the panel, so the message found below can only
            // come from the criteria click.
            sg_ResetStatusMessages();
            form->dxSTKCriteriaClick();
            EXPECT_EQ(form->sCriteria, "Y");
            const QString message = QLatin1String(own ? own->message : kCriteriaMessage);
            if (message.isEmpty()) {
                // Panel 1 is owner-drawn while it shows a message, so the plain text style proves
                // that none was set.
                EXPECT_EQ(form->StatusBar1()->panelStyle(1), MessageStatusBar::PanelStyle::Text) << "a message after the criteria";
            } else {
                EXPECT_EQ(form->StatusBar1()->panelStyle(1), MessageStatusBar::PanelStyle::OwnerDraw);
                EXPECT_EQ(sg_StatusMessage(1).text, message);
                EXPECT_EQ(sg_StatusMessage(1).kind, "Info");
            }
            // Asks whether the label would show if the form did, which does not depend on the form
            // being on screen yet.
            EXPECT_TRUE(form->lblCriteria()->isVisibleTo(form.get()));
            EXPECT_EQ(form->lblCriteria()->text(), own ? QLatin1String(own->label) : QStringLiteral("Additional criteria - Supplier: 100"));
        }

        // Enter in each edit the criteria hold, the answer to every question "no".
        sg_SetRecordedAnswer(false);
        QStringList stays, prints;
        for (const EnterList& e : kEnter)
            if (code == QLatin1String(e.form)) {
                stays = names(e.stays);
                prints = names(e.prints);
            }
        form->show();
        // Qt gives a widget the application's focus only in the active window; without this step
        // enter() could return "no focus".
        QApplication::setActiveWindow(form.get());
        QStringList seen;
        for (const auto& c : form->CriteriaList()) {
            if (dynamic_cast<const LookupCriterion*>(c.get())) continue;  // their exits open pick lists
            // Searches all edits of the form and asks the criterion which are its own, since one
            // criterion can hold more than one control.
            for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
                // Leaves out edits the user could not type in or reach.
                if (!c->holds(edit) || !edit->isVisibleTo(form.get()) || !edit->isEnabled() || edit->focusPolicy() == Qt::NoFocus ||
                    edit->isReadOnly())
                    continue;
                const QString name = edit->objectName();
                seen << name;
                // For RPS060, edGP is expected to give "prints" and its other edits "moves".
                const QString expected = stays.contains(name) ? QStringLiteral("stays") : prints.contains(name) ? QStringLiteral("prints")
                                                                                                                 : QStringLiteral("moves");
                EXPECT_EQ(enter(edit), expected) << "Enter in " << name.toStdString();
            }
        }
        // Catches a row of the Enter table that no longer fits its form, such as a renamed or
        // hidden edit, whose expectation would otherwise never be tested.
        for (const QString& name : stays + prints) EXPECT_TRUE(seen.contains(name)) << "no edit " << name.toStdString();
        form->hide();
    }
}

}  // namespace
