// A report form's criteria are one list in screen order: a run checks them
// in that order whatever their kinds, so of several wrong fields the one
// highest on the screen is named and gets the focus; a range is checked
// right after the later of its two fields; showing the form sets every
// criterion to its default.
#include "support/ReportFormFixture.h"

#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const ReportFormSpec kSpec{.code = "TST010", .caption = "Reports : Criteria Order", .title = "Criteria Order", .confirm = ""};

// One field of each kind that a run can refuse: a wrong value, its
// refusal, and a value that passes.
struct Kind {
    const char* name;
    const char* wrong;
    const char* refusal;
    const char* right;
};
const Kind kDate{"edDate", "2024/02/30", "Sale Date is not a date (yyyy/mm/dd)", "2024/03/01"};
const Kind kNumber{"edCount", "12x", "Item Count is not a number", "12"};
const Kind kPeriod{"edAP", "999", "Select the Period", "113"};
const Kind kBranch{"cmbBranch", "", "Select the Source Branch", ""};

class OrderForm : public TfrmReportBase {
public:
    explicit OrderForm(const std::vector<const Kind*>& kinds) : TfrmReportBase(kSpec) {
        for (const Kind* k : kinds) {
            if (k == &kDate) addDateEdit(k->name, "Sale Date");
            if (k == &kNumber) addNumberEdit(k->name, "Item Count");
            if (k == &kPeriod) addPeriodEdit(k->name, "Period", "Select the Period");
            if (k == &kBranch) addBranchCombo("Source Branch", BranchPreset::Stock);
        }
    }
    bool Extract() override { return UseSelect("SELECT Branch FROM SysBranch WHERE CO = '01'"); }
    void set(const Kind& k, bool wrong) {
        if (k.name == kBranch.name) {
            Combo(k.name)->setCurrentIndex(wrong ? -1 : 0);
            return;
        }
        Edit(k.name)->setText(wrong ? k.wrong : k.right);
    }
};

class FormCriteriaOrder : public ReportFormTest {};

TEST_F(FormCriteriaOrder, WrongFieldsAreRefusedInScreenOrderWhateverTheirKind) {
    const std::vector<std::vector<const Kind*>> orders = {
        {&kDate, &kNumber, &kPeriod, &kBranch},
        {&kBranch, &kPeriod, &kNumber, &kDate},
        {&kNumber, &kBranch, &kDate, &kPeriod},
        {&kPeriod, &kDate, &kBranch, &kNumber},
    };
    for (const auto& order : orders) {
        std::string names;
        for (const Kind* k : order) names += std::string(k->name) + " ";
        SCOPED_TRACE("fields in the order " + names);
        OrderForm form(order);
        form.FormShow();
        for (const Kind* k : order) form.set(*k, true);
        // Each run names the first wrong field; mending it brings the next.
        for (const Kind* k : order) {
            sg_ResetStatusMessages();
            EXPECT_FALSE(print(form));
            EXPECT_EQ(sg_StatusMessage(1).text, k->refusal) << "expected the refusal of " << k->name;
            EXPECT_EQ(form.focusWidget(), form.Control(k->name)) << "the focus is not on " << k->name;
            form.set(*k, false);
        }
        EXPECT_TRUE(print(form)) << sg_StatusMessage(1).text.toStdString();
        EXPECT_EQ(runs, 1);
        runs = 0;
    }
}

// Ranges follow the later of their two fields: a reversed range is named
// before a wrong field below it, and after a wrong field above it.
const ReportFormSpec kRangeSpec{.code = "TST011", .caption = "Reports : Ranges", .title = "Ranges", .confirm = ""};

class RangeForm : public TfrmReportBase {
public:
    explicit RangeForm(bool countFirst) : TfrmReportBase(kRangeSpec) {
        if (countFirst) edCount = addNumberEdit("edCount", "Item Count");
        edFromAP = addPeriodEdit("edFromAP", "From Period", "From Period is Invalid");
        edToAP = addPeriodEdit("edToAP", "To Period", "To Period is Invalid");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        if (!countFirst) edCount = addNumberEdit("edCount", "Item Count");
        // Declared after every field: still checked where its fields stand.
        dateRange(edFromDate, edToDate);
        periodRange(edFromAP, edToAP);
    }
    QLineEdit *edCount, *edFromAP, *edToAP, *edFromDate, *edToDate;
    bool Extract() override { return UseSelect("SELECT Branch FROM SysBranch WHERE CO = '01'"); }
};

TEST_F(FormCriteriaOrder, ARangeIsCheckedAfterItsLaterField) {
    const struct {
        bool countFirst;
        std::vector<std::pair<const char*, const char*>> refusals;  // message, field with the focus
    } cases[] = {
        {false,
         {{"To Period Cannot be Before From Period", "edToAP"}, {"From Date is after To Date", "edFromDate"},
          {"Item Count is not a number", "edCount"}}},
        {true,
         {{"Item Count is not a number", "edCount"}, {"To Period Cannot be Before From Period", "edToAP"},
          {"From Date is after To Date", "edFromDate"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countFirst ? "count above the ranges" : "count below the ranges");
        RangeForm form(c.countFirst);
        form.FormShow();
        form.edCount->setText("x");
        form.edFromAP->setText("113");
        form.edToAP->setText("112");
        form.edFromDate->setText("2024/03/10");
        form.edToDate->setText("2024/03/01");
        for (const auto& [message, field] : c.refusals) {
            sg_ResetStatusMessages();
            EXPECT_FALSE(print(form));
            EXPECT_EQ(sg_StatusMessage(1).text, message);
            EXPECT_EQ(form.focusWidget(), form.Control(field)) << "the focus is not on " << field;
            const QString f = field;
            if (f == "edToAP") form.edToAP->setText("113");
            if (f == "edFromDate") form.edFromDate->setText("2024/03/01");
            if (f == "edCount") form.edCount->setText("3");
        }
        EXPECT_TRUE(print(form)) << sg_StatusMessage(1).text.toStdString();
    }
}

// Showing the form puts every kind back at its default, whatever a run
// left in it; the list holds the form's criteria in screen order.
const ReportFormSpec kDefaultsSpec{.code = "TST012", .caption = "Reports : Defaults", .title = "Defaults", .confirm = ""};

class DefaultsForm : public TfrmReportBase {
public:
    DefaultsForm() : TfrmReportBase(kDefaultsSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbWH = addWarehouseCombo("Warehouse");
        cmbSeq = addCombo("cmbSeq", "Sequence", {"A - Code", "B - Name", "C - Date"}, 1);
        chkZero = addCheckBox("chkZero", "Include Zero");
        radios = addRadioButtons("Report Type", {{"rbSummary", "Summary"}, {"rbDetail", "Detail"}}, 1);
        edAccount = addLookupEdit("edAccount", "Account", "edName", {}, {});
    }
    BrtComboBox *cmbBranch, *cmbWH, *cmbSeq;
    QCheckBox* chkZero;
    std::vector<QRadioButton*> radios;
    QLineEdit* edAccount;
    bool Extract() override { return false; }
};

TEST_F(FormCriteriaOrder, ShowingTheFormSetsEveryKindToItsDefault) {
    DefaultsForm form;
    form.FormShow();
    std::vector<QWidget*> order;
    for (const auto& c : form.CriteriaList()) order.push_back(c->field());
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], form.cmbBranch);
    EXPECT_EQ(order[1], form.cmbWH);
    EXPECT_EQ(order[2], form.cmbSeq);
    EXPECT_EQ(order[3], form.chkZero);
    EXPECT_TRUE(form.CriteriaList()[4]->holds(form.radios[0]) && form.CriteriaList()[4]->holds(form.radios[1]));
    EXPECT_TRUE(form.CriteriaList()[5]->holds(form.edAccount) && form.CriteriaList()[5]->holds(form.Control("edName")));

    const auto defaults = [&] {
        EXPECT_EQ(form.cmbBranch->currentText(), "01 - Millbrook");
        EXPECT_EQ(form.cmbWH->currentIndex(), 0);
        EXPECT_EQ(form.cmbSeq->currentText(), "B - Name");
        EXPECT_FALSE(form.chkZero->isChecked());
        EXPECT_TRUE(form.radios[1]->isChecked());
    };
    defaults();
    choose(form, "cmbBranch", "02");
    EXPECT_EQ(form.sSourceBranch, "02");
    EXPECT_GT(form.cmbWH->count(), 1);
    form.cmbWH->setCurrentIndex(1);
    form.cmbSeq->setCurrentIndex(2);
    form.chkZero->setChecked(true);
    form.radios[0]->setChecked(true);
    form.FormShow();
    defaults();
    EXPECT_EQ(form.sSourceBranch, "01");
    EXPECT_EQ(form.sWH, "*ALL*");
}

}  // namespace
