// The stock and purchasing report pattern as data on the form base: the
// branch-combo variations of the families, the creditor account criterion
// with "?" and the pick list in both of its forms, numeric edits, the yes/no
// question and the second reset of the report parameters.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/ui/ModalRunner.h"
#include "reporting/lookups/TfrmBRT001.h"
#include "reporting/run/SysReport.h"

#include <QTableWidget>
#include <QTest>

namespace {

class ReportPattern : public ReportFormTest {
protected:
    void TearDown() override {
        sg_SetModalRunner({});
        ReportFormTest::TearDown();
    }
    // The pick list chooses the row of the account, or is left with Exit.
    static void pickListAnswers(const QString& account) {
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT001>([account](TfrmBRT001& d) {
            lastStart() = d.xStart;  // the list uses it up when it shows
            d.FormShow();
            ++opened();
            for (int r = 0; r < d.Grid()->rowCount(); ++r)
                if (d.Grid()->item(r, 0) && d.Grid()->item(r, 0)->text() == account) {
                    d.Grid()->setCurrentCell(r, 0);
                    d.dxSelectClick();
                    return;
                }
            d.dxExitClick();
        }));
    }
    static int& opened() {
        static int n = 0;
        return n;
    }
    static QString& lastStart() {
        static QString s;
        return s;
    }
};

TEST_F(ReportPattern, BranchCombosOfTheFamiliesForBranchAndHeadOfficeUsers) {
    const struct {
        const char *code, *combo, *user;
        const char *first, *selected;
        bool enabled;
    } cases[] = {
        // the stock branch preselected, every user may change it
        {"RST006", "cmbBranch", "02", "*ALL* - All Branches", "02 - Riverside", true},
        {"RST006", "cmbBranch", "HO", "*ALL* - All Branches", "*ALL* - All Branches", true},
        // every branch without "*ALL*" outside head office
        {"RST037", "cmbBranch", "03", "HO - Head Office", "03 - Hillcrest", true},
        {"RST037", "cmbBranch", "HO", "*ALL* - All Branches", "*ALL* - All Branches", true},
        // a transfer's sending branch is the log-in branch, its receiving branch all
        {"RST038", "cmbFromBranch", "02", "*ALL* - All Branches", "02 - Riverside", true},
        {"RST038", "cmbToBranch", "02", "*ALL* - All Branches", "*ALL* - All Branches", true},
        {"RST038", "cmbToBranch", "HO", "*ALL* - All Branches", "*ALL* - All Branches", true},
        // the log-in branch, locked
        {"RST075", "cmbBranch", "03", "*ALL* - Y", "03 - Hillcrest", false},
        {"RST076", "cmbBranch", "01", "*ALL* - Branches", "01 - Millbrook", false},
        {"RST076", "cmbBranch", "HO", "*ALL* - Branches", "HO - Head Office", false},
        // head office chooses, other users report their own branch
        {"RST077", "cmbBranch", "01", "*ALL* - All Branches", "01 - Millbrook", false},
        {"RST077", "cmbBranch", "HO", "*ALL* - All Branches", "*ALL* - All Branches", true},
        // every branch, the first item for everyone
        {"RPU004", "cmbBranch", "02", "*ALL* - ALL Branches", "*ALL* - ALL Branches", true},
        {"RPU005", "cmbBranch", "HO", "*ALL* - ALL Branches", "*ALL* - ALL Branches", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 for a user of %3").arg(c.code, c.combo, c.user).toStdString());
        logIn(c.user);
        auto f = open(c.code);
        BrtComboBox* combo = f->Combo(c.combo);
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 0);
        EXPECT_EQ(combo->itemText(0), c.first);
        EXPECT_EQ(combo->currentText(), c.selected);
        EXPECT_EQ(combo->isEnabled(), c.enabled);
    }
    // The trading-branch list leaves head office out; the lists of every branch keep it.
    logIn("01");
    auto f = open("RST006");
    for (int i = 0; i < f->Combo("cmbBranch")->count(); ++i) EXPECT_FALSE(f->Combo("cmbBranch")->itemText(i).startsWith("HO"));
    auto g = open("RPU004");
    bool headOffice = false;
    for (int i = 0; i < g->Combo("cmbBranch")->count(); ++i) headOffice |= g->Combo("cmbBranch")->itemText(i).startsWith("HO");
    EXPECT_TRUE(headOffice);
}

TEST_F(ReportPattern, CreditorAccountCriterionLooksUpPicksAndRefuses) {
    auto f = open("RPU002");
    QLineEdit* account = f->Edit("edAccount");
    QLineEdit* name = f->Edit("edName");
    ASSERT_TRUE(account && name);
    EXPECT_TRUE(name->isReadOnly());
    opened() = 0;

    // A known account shows its name without the pick list.
    pickListAnswers("");
    account->setText("DUR001");
    f->lookupExitFor("edAccount");
    EXPECT_EQ(name->text(), "Durable Paints");
    EXPECT_EQ(opened(), 0);

    // "?" opens the list without a start text and takes the choice.
    pickListAnswers("CAP001");
    account->setText("?");
    f->lookupExitFor("edAccount");
    EXPECT_EQ(account->text(), "CAP001");
    EXPECT_EQ(name->text(), "Cape Timber Mills");
    EXPECT_EQ(opened(), 1);
    EXPECT_TRUE(lastStart().isEmpty());

    // An unknown account opens the list at the typed text; a choice fills both.
    pickListAnswers("BOL001");
    account->setText("BOL");
    f->lookupExitFor("edAccount");
    EXPECT_EQ(lastStart(), "BOL");
    EXPECT_EQ(account->text(), "BOL001");
    EXPECT_EQ(name->text(), "Bolton Fasteners");

    // ... no choice is refused with the focus back on the account.
    pickListAnswers("");
    account->setText("NOPE99");
    f->lookupExitFor("edAccount");
    EXPECT_EQ(sg_StatusMessage(1).text, "Account Number Entered was NOT FOUND");
    EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
    EXPECT_TRUE(name->text().isEmpty());

    // The button fills the account from a choice and leaves it on a cancel.
    pickListAnswers("ELC001");
    f->lookupButtonFor("edAccount");
    EXPECT_EQ(account->text(), "ELC001");
    EXPECT_EQ(name->text(), "Electra Wholesale");
    pickListAnswers("");
    f->lookupButtonFor("edAccount");
    EXPECT_EQ(account->text(), "ELC001");

    // Typed text is upper-cased.
    account->clear();
    QTest::keyClicks(account, "abr001");
    EXPECT_EQ(account->text(), "ABR001");
}

TEST_F(ReportPattern, NameOnlyAccountsTakeThePickListsAnswerAndDropUnknownAccountsAtPrint) {
    auto f = open("RST032");
    QLineEdit* account = f->Edit("edFromAccount");
    QLineEdit* name = f->Edit("edFromName");
    pickListAnswers("PLM001");
    f->lookupButtonFor("edFromAccount");
    EXPECT_EQ(account->text(), "PLM001");
    EXPECT_EQ(name->text(), "Plumbline Pipes");
    pickListAnswers("");
    f->lookupButtonFor("edFromAccount");
    EXPECT_TRUE(account->text().isEmpty()) << "a cancelled list blanks the account";
    EXPECT_TRUE(name->text().isEmpty());

    opened() = 0;
    account->setText("NOTACRED");
    f->lookupExitFor("edFromAccount");
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(opened(), 0) << "leaving the edit only looks up the name";
    choose(*f, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*f));
    EXPECT_TRUE(account->text().isEmpty()) << "an account without a name is dropped at print";
    EXPECT_FALSE(criteria.join(",").contains("Creditor")) << criteria.join(", ").toStdString();
    EXPECT_GT(rows.rowCount(), 0);
}

TEST_F(ReportPattern, BlankAccountKeepsTheFocusWhereTheFormAsksIt) {
    auto f = open("RPU004");
    f->show();
    QLineEdit* account = f->Edit("edAccount");
    f->Edit("edFromDate")->setFocus();
    account->clear();
    f->lookupExitFor("edAccount");
    QApplication::processEvents();
    EXPECT_TRUE(account->hasFocus());
    auto g = open("RPU002");
    g->show();
    g->Edit("edFromDate")->setFocus();
    g->lookupExitFor("edAccount");
    EXPECT_FALSE(g->Edit("edAccount")->hasFocus());
}

TEST_F(ReportPattern, ANumericEditRefusesWhatIsNotANumber) {
    auto f = open("RPU003");
    EXPECT_EQ(f->Edit("edMinPerc")->text(), "0");
    f->Edit("edFromDate")->setText("2024/01/01");
    f->Edit("edToDate")->setText("2024/03/15");
    f->Edit("edMinPerc")->setText("1O");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Minimum Level Threshold is not a number");
    f->Edit("edMinPerc")->setText("12.5");
    EXPECT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
}

// A form's run hands its criteria in its request and leaves the report
// parameters as a caller of sr_PrintReport set them.
TEST_F(ReportPattern, YesNoQuestionAndTheReportParametersLeftAlone) {
    auto f = open("RST075");
    sg_SetRecordedAnswer(false);
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_RecordedDialogs().last().toStdString(), "YesNo|Info|\r\rPrint Report?");
    EXPECT_EQ(runs, 0);
    sg_SetRecordedAnswer(true);
    sr_AddCriteria("Caller", "its own");
    gRepTitle = "the caller's title";
    for (const char* code : {"RST075", "RST036"}) {
        SCOPED_TRACE(code);
        auto g = open(code);
        ASSERT_TRUE(print(*g));
        EXPECT_FALSE(criteria.isEmpty());
        EXPECT_FALSE(criteria.contains("Caller=its own")) << "the form printed a criterion it did not set";
        ASSERT_EQ(gReportCriteria.size(), 1u) << "the form's run touched the report parameters";
        EXPECT_EQ(gRepTitle, "the caller's title");
        EXPECT_FALSE(gUseCDS1);
    }
    EXPECT_EQ(sg_RecordedDialogs().last().toStdString(), "Print|Begin Report?");
    sr_ClearReportVars();
}

}  // namespace
