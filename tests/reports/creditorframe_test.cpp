// The creditor report frame on the demo: every member takes its identity and
// run from the family's member table, the branch combos of the members, the
// confirmation, the open-forms entry and the creditor account field.
#include "support/ReportFormFixture.h"
#include "core/ui/ModalRunner.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/lookups/TfrmBRT001.h"
#include "reports/creditors/CreditorReports.h"
#include "support/PlatformFixture.h"

#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The codes here are the forms that one test takes all the way from opening to extracted data,
// each compared with its row in the member table; the other tests use single forms for branch
// defaults, a refused print, closing and the account lookup. Much of what the tests touch is
// shared by the whole process: the logged-in user, the recorded dialogs and their answer, the
// status messages, the modal runner and the platform hooks. TearDown therefore removes the runner
// and the toolbar hook, and a test clears recorded dialogs or messages before the step it wants to
// judge. A code added here needs a member row with the Select path.
const QStringList kBuilt = {"RCR001", "RCR002", "RCR004", "RCR005", "RCR006",
                            "RCR008", "RCR009", "RCR012", "RCR013", "RCR033"};

class CreditorFrame : public ReportFormTest {
protected:
    // The toolbar hook and the pick list runner can refer to variables local to a test, which are
    // gone by now. Both are dropped before the base class tears down, so nothing can call them any
    // more.
    void TearDown() override {
        sg_SetModalRunner({});
        fixture::editPlatform([](PlatformServices& p) { p.setMainToolbarButtons = {}; });
        ReportFormTest::TearDown();
    }
    // The pick list picks the first creditor its list shows, or closes.
    static void pickFirst(bool pick, QStringList* startTexts = nullptr) {
        // The runner stays installed for each pick list opened later, so startTexts must outlive
        // those calls. It collects one start text per list opened, which lets a test count the
        // lists as well.
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT001>([pick, startTexts](TfrmBRT001& d) {
            if (startTexts) startTexts->append(d.xStart);
            d.FormShow();
            // With no row to select, the list is closed even when a pick was asked for.
            if (!pick || d.Grid()->rowCount() == 0) return d.dxExitClick();
            d.Grid()->setCurrentCell(0, 0);
            d.dxSelectClick();
        }));
    }
    // Setting text from code does not emit editingFinished, so the signal is sent by hand to run
    // what the form does when the user leaves the box.
    static void leave(QLineEdit* edit) { emit edit->editingFinished(); }
};

TEST_F(CreditorFrame, EveryMemberTakesItsIdentityAndRunFromTheMemberTable) {
    QSet<QString> codes;
    for (const CreditorMember& m : crd_Members()) {
        EXPECT_FALSE(codes.contains(m.code)) << m.code << " is in the table twice";
        codes.insert(m.code);
    }
    // Adding a member to the table means changing this count as well.
    EXPECT_EQ(codes.size(), 41) << "38 forms of the menu and three drill-downs";
    // The check runs one way: a registered form must be in the table, but the table may hold codes
    // that have no registered form.
    for (const QString& code : sg_RegisteredReportForms())
        if (code.startsWith("RCR")) { EXPECT_TRUE(codes.contains(code)) << code.toStdString() << " is not in the member table"; }

    logIn("HO");
    QStringList flags;
    fixture::editPlatform([&](PlatformServices& p) { p.setMainToolbarButtons = [&](const QString& f) { flags << f; }; });
    for (const QString& code : kBuilt) {
        SCOPED_TRACE(code.toStdString());
        const CreditorMember* m = crd_FindMember(code);
        ASSERT_NE(m, nullptr);
        auto form = open(code);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(m->caption));
        EXPECT_EQ(form->ReportCode(), code);
        form->FormActivate();
        // Opening the form may set the toolbar too, so just the last value after FormActivate
        // counts. If nothing was ever set, value() gives an empty string instead of going out of
        // range.
        EXPECT_EQ(flags.value(flags.size() - 1), QString::fromLatin1(m->toolbar));
        // Drops what earlier forms asked, so that the question checked below is this form's own.
        sg_RecordedDialogs().clear();
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const QString asked = QStringLiteral("Print|") + QString::fromUtf8(m->confirm);
        // An empty confirmation text in the member row means that the form prints without asking.
        if (*m->confirm)
            EXPECT_TRUE(sg_RecordedDialogs().contains(asked)) << sg_RecordedDialogs().join("\n").toStdString();
        else
            EXPECT_TRUE(sg_RecordedDialogs().filter("Print|").isEmpty()) << "the form asks nothing before it prints";
        EXPECT_EQ(request.repName, QString::fromLatin1(m->templates));
        ASSERT_EQ(m->path, CrdPath::Select);
        // Both directions are checked: with two data sets, the first two must be Select and the
        // other three must not be.
        for (int set = 0; set < 5; ++set)
            EXPECT_EQ(form->LastPlan().data[set].kind == ReportDataSource::Kind::Select, set < m->dataSets) << "data set " << set + 1;
        EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
    }
}

TEST_F(CreditorFrame, BranchCombosOfTheMembersForHeadOfficeAndABranch) {
    struct Case {
        const char* form;
        const char* user;
        const char* selected;
        bool enabled;
        const char* first;
    } cases[] = {
        {"RCR001", "01", "HO - Head Office", false, "*ALL* - Y"},
        {"RCR001", "HO", "HO - Head Office", true, "*ALL* - Y"},
        {"RCR002", "02", "02 - Riverside", false, "*ALL* - Y"},
        {"RCR002", "HO", "HO - Head Office", true, "*ALL* - Y"},
        {"RCR004", "03", "HO - Head Office", false, "*ALL* - Y"},
        // The item count starts where items are kept.
        {"RCR006", "HO", "*ALL* - Y", true, "*ALL* - Y"},
        {"RCR006", "01", "01 - Millbrook", false, "*ALL* - Y"},
        {"RCR008", "HO", "*ALL* - All Branches", true, "*ALL* - All Branches"},
        {"RCR008", "02", "02 - Riverside", false, "*ALL* - All Branches"},
        {"RCR009", "01", "HO - Head Office", false, "*ALL* - Y"},
        {"RCR012", "HO", "*ALL* - All Branches", true, "*ALL* - All Branches"},
        {"RCR012", "01", "HO - Head Office", true, "*ALL* - All Branches"},
        {"RCR013", "01", "HO - Head Office", false, "*ALL* - Y"},
    };
    // The user is logged in before the form opens, because the starting branch depends on it.
    // Among the branch users, only the one on RCR012 finds the box enabled; there it starts on
    // head office but can be changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " for a user of " + c.user);
        logIn(c.user);
        auto form = open(c.form);
        BrtComboBox* b = form->Combo("cmbBranch");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->currentText(), c.selected);
        EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_EQ(b->itemText(0), c.first);
        EXPECT_EQ(b->itemText(1), "HO - Head Office") << "every branch, head office too";
    }
    // All branches: no branch condition and no branch line.
    logIn("HO");
    auto form = open("RCR009");
    choose(*form, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*form));
    EXPECT_FALSE(sql.contains("SOURCEBRANCH =")) << sql.toStdString();
    EXPECT_TRUE(criteria.filter("Branch=").isEmpty()) << criteria.join(", ").toStdString();
}

TEST_F(CreditorFrame, ANoToTheQuestionRunsNothingAndTheOpenFormsEntryStays) {
    // The answer stays No for the rest of this test, including the RCR033 print below.
    sg_SetRecordedAnswer(false);
    auto rcr001 = open("RCR001");
    EXPECT_FALSE(print(*rcr001));
    EXPECT_TRUE(sg_RecordedDialogs().contains("Print|Begin Printing Report ?"));
    EXPECT_EQ(rcr001->LastPlan().data[0].kind, ReportDataSource::Kind::None) << "nothing was extracted";
    // RCR033 asks nothing, so it runs whatever the answer would be.
    EXPECT_TRUE(print(*open("RCR033")));
    // A date range the wrong way round never reaches the question.
    sg_RecordedDialogs().clear();
    auto rcr009 = open("RCR009");
    rcr009->Edit("edFromDate")->setText("2024/03/10");
    rcr009->Edit("edToDate")->setText("2024/03/01");
    // The print would fail on the No answer anyway, so the missing question and the error message
    // are what show that the dates stopped it.
    EXPECT_FALSE(print(*rcr009));
    EXPECT_TRUE(sg_RecordedDialogs().filter("Print|").isEmpty());
    EXPECT_EQ(sg_StatusMessage(1).kind, "Error");

    // The creditor members keep their entry when they close; a stock form
    // takes its own out.
    gOpenForms.clear();
    for (const char* code : {"RCR001", "RST001"}) {
        auto form = open(code);
        // Number, hint and entry are set by hand before the form is shown, so that closing has an
        // entry to keep or to take out.
        ++gFormCounter;
        sg_SetFormHint(form.get(), gFormCounter);
        AddOpenForm(code);
        form->show();
        EXPECT_TRUE(form->close());
    }
    ASSERT_EQ(gOpenForms.size(), 1u);
    EXPECT_EQ(gOpenForms[0]->FormName, "RCR001");
}

TEST_F(CreditorFrame, AccountFieldLooksUpPicksAndReportsAnAccountNotOnFile) {
    auto form = open("RCR009");
    QLineEdit* account = form->Edit("edAccount");
    QLineEdit* name = form->Edit("edName");
    ASSERT_TRUE(account && name);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->focusPolicy(), Qt::NoFocus) << "the name is no tab stop";

    // Typed letters become capitals; a creditor on file shows its name.
    account->setFocus();
    // Real key events are sent to test the change to capitals. The cases further down use setText
    // with text that needs no change.
    QTest::keyClicks(account, "bol001");
    EXPECT_EQ(account->text(), "BOL001");
    leave(account);
    EXPECT_EQ(name->text(), "Bolton Fasteners");

    struct Case {
        const char* typed;
        bool pick;
        const char* account;  // after leaving the edit
        bool notFound;
        QStringList startTexts;  // of the pick lists opened
    } cases[] = {
        {"?", true, "ABR001", false, {""}},
        {"?", false, "?", true, {"", "?"}},  // both lists closed: "?" was looked up as an account
        {"ZZZ", false, "ZZZ", true, {"ZZZ"}},
        {"O'NEIL", false, "O'NEIL", true, {"O'NEIL"}},
        {"PLM001", false, "PLM001", false, {}},
        {"", false, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        // Clears the message of the case before; otherwise a not-found error could be taken for
        // one of this case.
        sg_ResetStatusMessages();
        QStringList startTexts;
        pickFirst(c.pick, &startTexts);
        account->setText(c.typed);
        leave(account);
        EXPECT_EQ(account->text(), c.account);
        EXPECT_EQ(startTexts, c.startTexts);
        // Comparing the two booleans checks the message both ways: it must appear when the account
        // is not found and stay away when it is.
        EXPECT_EQ(sg_StatusMessage(1).text == "Account Number Entered was NOT FOUND", c.notFound) << sg_StatusMessage(1).text.toStdString();
        if (c.notFound) { EXPECT_EQ(sg_StatusMessage(1).kind, "Error"); }
        if (QString(c.typed).isEmpty()) { EXPECT_TRUE(name->text().isEmpty()); }
    }
    // An account not on file still runs, quoted: nothing of it is listed.
    account->setText("O'NEIL");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(rows.rowCount(), 0);
    // With no creditor on file the name part is empty, so the line ends after the dash.
    EXPECT_TRUE(criteria.contains("Supplier=O'NEIL - ")) << criteria.join(", ").toStdString();

    // The button opens the pick list with no start text.
    QStringList startTexts;
    // A new runner is needed, because the one from the loop still points at a list that no longer
    // exists.
    pickFirst(true, &startTexts);
    account->clear();
    account->parentWidget()->findChild<QToolButton*>()->click();
    EXPECT_EQ(startTexts, QStringList({""}));
    EXPECT_EQ(account->text(), "ABR001");
    EXPECT_EQ(name->text(), "Abraham Brick & Block");
}

}  // namespace
