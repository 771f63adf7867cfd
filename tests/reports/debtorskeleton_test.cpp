// The debtor report forms on the one form base: their branch combos as the
// presets give them, their questions, the grid-only output of the master
// list, and the forms the menu opens.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QCheckBox>
#include <QToolButton>

namespace {

class DebtorSkeleton : public ReportFormTest {};

TEST_F(DebtorSkeleton, BranchCombosFollowTheirPresets) {
    const struct {
        const char* login;
        const char* form;
        const char* selected;  // code of the preselected item
        bool enabled;
    } cases[] = {
        {"02", "RDR001", "02", true},     {"02", "RDR002", "02", false},   {"02", "RDR003", "02", false},
        {"02", "RDR004", "*ALL*", true},  {"02", "RDR009", "*ALL*", true}, {"02", "RDR010", "02", false},
        {"02", "RDR024", "02", false},    {"02", "RDR025", "02", false},   {"02", "RDR026", "02", false},
        // Head office is no trading branch: the master and cheque lists start
        // on nothing until it chooses.
        {"HO", "RDR001", "", true},       {"HO", "RDR002", "HO", true},    {"HO", "RDR003", "", true},
        {"HO", "RDR004", "*ALL*", true},  {"HO", "RDR010", "HO", true},    {"HO", "RDR026", "HO", true},
    };
    for (const auto& c : cases) {
        logIn(c.login);
        auto form = open(c.form);
        ASSERT_TRUE(form);
        BrtComboBox* branch = form->Combo("cmbBranch");
        ASSERT_NE(branch, nullptr) << c.form;
        EXPECT_EQ(sg_GetCode(branch->currentText()), c.selected) << c.form << " at branch " << c.login;
        EXPECT_EQ(branch->isEnabled(), c.enabled) << c.form << " at branch " << c.login;
    }
    // "Y" lists every branch after "*ALL* - Y"; the master list leaves head office out.
    auto terms = open("RDR002");
    EXPECT_EQ(terms->Combo("cmbBranch")->itemText(0), "*ALL* - Y");
    EXPECT_GE(terms->Combo("cmbBranch")->findText("HO", Qt::MatchStartsWith), 0);
    auto master = open("RDR001");
    EXPECT_EQ(master->Combo("cmbBranch")->itemText(0), "*ALL* - All Branches");
    EXPECT_LT(master->Combo("cmbBranch")->findText("HO", Qt::MatchStartsWith), 0);
}

TEST_F(DebtorSkeleton, MasterAndChequeListsOfferTradingBranchesOnly) {
    // A branch that does not trade (a warehouse of the company) is not offered.
    company("INSERT INTO SysBranch (CO, Branch, BRName, ShortName, DisplaySeq, TradingBranch, BranchCategory) "
            "VALUES ('01', '09', 'Kestrel Depot', 'Depot', 9, 'N', 'B')");
    for (const char* code : {"RDR001", "RDR003"}) {
        SCOPED_TRACE(code);
        logIn("HO");
        auto form = open(code);
        BrtComboBox* branch = form->Combo("cmbBranch");
        ASSERT_NE(branch, nullptr);
        QStringList codes;
        for (int i = 0; i < branch->count(); ++i) codes << sg_GetCode(branch->itemText(i));
        const auto trading = company("SELECT Branch FROM SysBranch WHERE CO = '01' AND TradingBranch = 'Y' AND BranchCategory <> 'H' "
                                     "ORDER BY DisplaySeq, Branch");
        EXPECT_EQ(codes, QStringList{"*ALL*"} + column(trading, "Branch"));
        EXPECT_FALSE(codes.contains("09"));
    }
}

TEST_F(DebtorSkeleton, QuestionsAndDecliningThem) {
    const std::pair<const char*, const char*> questions[] = {
        {"RDR001", "Begin Printing Report ?"}, {"RDR002", "Begin Printing Report ?"}, {"RDR003", "Begin Report?"},
        {"RDR004", "Begin Report?"},           {"RDR005", "Begin Printing Report ?"}, {"RDR009", "Begin Report?"},
        {"RDR010", "Begin Report?"},           {"RDR021", "Print Debtors PDC Report?"}, {"RDR022", "Print Debtors PDC Report?"},
        {"RDR024", "Begin Report?"},           {"RDR025", "Begin Report?"},           {"RDR026", "Begin Printing Report ?"},
    };
    for (const auto& [code, question] : questions) {
        auto form = open(code);
        ASSERT_TRUE(form) << code;
        EXPECT_STREQ(form->Spec().confirm, question) << code;
        sg_RecordedDialogs().clear();
        sg_SetRecordedAnswer(false);
        EXPECT_FALSE(print(*form)) << code << " ran although the question was declined";
        EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains(QString("Print|") + question))
            << code << ": " << sg_RecordedDialogs().join('\n').toStdString();
        sg_SetRecordedAnswer(true);
        EXPECT_TRUE(print(*form)) << code << ": " << sg_RecordedDialogs().join('\n').toStdString();
    }
}

TEST_F(DebtorSkeleton, OnlyTheMasterListOffersGridOutput) {
    auto form = open("RDR001");
    auto* box = qobject_cast<QCheckBox*>(form->Control("chkGridOutPut"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Output to Grid Only");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(request.gridOutput, "N");
    box->setChecked(true);
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(request.gridOutput, "Y");
    EXPECT_EQ(open("RDR002")->Control("chkGridOutPut"), nullptr);
}

TEST_F(DebtorSkeleton, EveryFormIsRegisteredWithItsCaption) {
    const std::pair<const char*, const char*> forms[] = {
        {"RDR001", "Reports : Debtors Master"}, {"RDR002", "Reports : Debtors Terms"}, {"RDR003", "Debtors P.D.C Report"},
        {"RDR004", "Debtors : CRM Debtor List"}, {"RDR005", "Reports : Customer Frequency"}, {"RDR009", "Debtors Payments"},
        {"RDR010", "Debtors Journals"}, {"RDR021", "Debtors : Post Dated Cheque Due List"}, {"RDR022", "Debtors PDC Report"},
        {"RDR024", "Debtors Price Changes"}, {"RDR025", "GP Exception Report"}, {"RDR026", "Reports : Debtors Amendment Audit"},
    };
    for (const auto& [code, caption] : forms) {
        auto form = open(code);
        ASSERT_TRUE(form) << code;
        EXPECT_EQ(form->windowTitle(), caption);
        auto* print = form->findChild<QToolButton*>("dxPrint");
        ASSERT_NE(print, nullptr);
        const bool ledger = QString(code) == "RDR009" || QString(code) == "RDR010";
        EXPECT_EQ(print->text(), ledger ? "Print Report" : "Print/Preview") << code;
    }
}

}  // namespace
