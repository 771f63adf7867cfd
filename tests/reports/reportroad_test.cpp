// The report road through the stock forms: each form's additional criteria
// are its own, the stock dialog's generic stock code and description run on
// every form that offers it, a failed criterion names itself, and a form
// written in one file registers and runs, also into its own grid.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmBRT100.h"

#include <QLineEdit>
#include <set>

namespace {

class ReportRoad : public ReportFormTest {
protected:
    // The real stock dialog, filled by the test instead of by a user.
    void typeInDialog(const QString& stockCode, const QString& description) {
        answerCriteria([=](const CriteriaSpec& spec) {
            TfrmBRT100 dlg;
            sr_PrepareStockDialog(dlg, spec);
            dlg.FormShow();
            dlg.Edit("edStockCode")->setText(stockCode);
            dlg.Edit("edDescription")->setText(description);
            dlg.btnAcceptClick();
            return sr_StockCriteriaChoice(dlg);
        });
    }
    void cancelDialog() {
        answerCriteria([](const CriteriaSpec& spec) {
            TfrmBRT100 dlg;
            sr_PrepareStockDialog(dlg, spec);
            dlg.FormShow();
            dlg.btnExitClick();
            return sr_StockCriteriaChoice(dlg);
        });
    }
    std::set<QString> stockCodes(const QString& where) {
        const auto rs = company("SELECT DISTINCT StockCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND " + where);
        std::set<QString> out;
        for (int r = 0; r < rs.rowCount(); ++r) out.insert(value(rs, r, "StockCode"));
        return out;
    }
    std::set<QString> codesOf(const QString& column) {
        std::set<QString> out;
        for (const QString& c : ReportFormTest::column(rows, column)) out.insert(c);
        return out;
    }
    QString dialogs() const { return sg_RecordedDialogs().join("\n"); }
};

TEST_F(ReportRoad, AnotherFormsCancelledDialogLeavesAFormsCriteriaAndItsLines) {
    auto rst001 = open("RST001");
    typeInDialog("", "Cement");
    rst001->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*rst001)) << dialogs().toStdString();
    const std::set<QString> cement = stockCodes("Description1 LIKE '%Cement%'");
    ASSERT_GE(cement.size(), 2u) << "the demo needs several cement items";
    EXPECT_EQ(codesOf("StockCode"), cement);
    EXPECT_TRUE(criteria.contains("Description=Cement")) << criteria.join(", ").toStdString();

    auto rst013 = open("RST013");
    cancelDialog();
    rst013->dxSTKCriteriaClick();
    EXPECT_EQ(rst013->sCriteria, "N");

    ASSERT_TRUE(print(*rst001)) << dialogs().toStdString();
    EXPECT_EQ(codesOf("StockCode"), cement) << "RST001 keeps its own criteria";
    EXPECT_EQ(criteria.count("Description=Cement"), 1) << "and prints them once: " << criteria.join(", ").toStdString();
    EXPECT_TRUE(rst001->lblCriteria()->isVisibleTo(rst001.get()));
    EXPECT_TRUE(rst001->lblCriteria()->text().contains("Description: Cement")) << rst001->lblCriteria()->text().toStdString();
    EXPECT_FALSE(rst013->lblCriteria()->isVisibleTo(rst013.get()));
}

TEST_F(ReportRoad, GenericStockCodeAndDescriptionRunOnEveryFormWithTheStockDialog) {
    struct Case {
        const char* form;
        const char* codeColumn;  // the stock code column of the form's rows
    } cases[] = {{"RST001", "StockCode"}, {"RST002", "STOCKCODE"}, {"RST013", "StockCode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto form = open(c.form);
        typeInDialog("BLD", "Cement");
        form->dxSTKCriteriaClick();
        ASSERT_EQ(form->sCriteria, "Y");
        sg_RecordedDialogs().clear();
        ASSERT_TRUE(print(*form));
        ASSERT_TRUE(result.ok()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
        EXPECT_FALSE(dialogs().contains("Error")) << dialogs().toStdString();
        const std::set<QString> want = stockCodes("StockCode LIKE '%BLD%' AND Description1 LIKE '%Cement%'");
        const std::set<QString> got = codesOf(c.codeColumn);
        for (const QString& code : got) EXPECT_TRUE(want.count(code)) << c.form << " listed " << code.toStdString();
        if (QString(c.form) != "RST002") { EXPECT_EQ(got, want); }  // the audit lists only items with amendments
        EXPECT_TRUE(criteria.contains("StockCode=BLD") && criteria.contains("Description=Cement"))
            << criteria.join(", ").toStdString();
    }
    // Forms without the dialog: the item does nothing.
    for (const char* code : {"RST003", "RST004"}) {
        auto form = open(code);
        typeInDialog("BLD", "");
        form->dxSTKCriteriaClick();
        EXPECT_EQ(form->sCriteria, "N") << code;
    }
}

TEST_F(ReportRoad, AFailedRunNamesTheAdditionalCriteriaInUse) {
    answerCriteria([](const CriteriaSpec&) {
        return CriteriaChoice{true, " AND T0.NoSuchColumn = 'X'", "", {{"Property 01", "X"}}};
    });
    auto form = open("RST013");
    form->dxSTKCriteriaClick();
    print(*form);
    EXPECT_TRUE(dialogs().contains("REP000-05")) << dialogs().toStdString();
    EXPECT_TRUE(dialogs().contains("Additional criteria in use: Property 01 = X")) << dialogs().toStdString();
}

// A form of the test's own, in one file's worth of code.
const ReportFormSpec kGridSpec{.code = "RST999", .caption = "Reports : Branch Grid", .title = "Branch Grid"};

class TfrmRST999 : public TfrmReportBase {
public:
    TfrmRST999() : TfrmReportBase(kGridSpec) { cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock); }
    std::shared_ptr<const brt::db::ResultSet> shown;

private:
    BrtComboBox* cmbBranch;
    void AddCriteriaLines() override { line("Branch", cmbBranch); }
    bool Extract() override {
        plan().grid = true;
        return UseSelect("SELECT Branch, BRName FROM SysBranch WHERE CO = " + sg_Quoted(gCO) + branchCondition("Branch"));
    }
    void ShowGrid(const std::shared_ptr<const brt::db::ResultSet>& rows) override { shown = rows; }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST999)

namespace {

TEST_F(ReportRoad, AFormInOneFileRegistersAndShowsItsOwnGrid) {
    brt_RegisterTfrmRST999();
    auto form = open("RST999");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Reports : Branch Grid");
    auto* mine = dynamic_cast<TfrmRST999*>(form.get());
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(form->dxPrintClick());
    EXPECT_EQ(runs, 0) << "a grid plan runs no report";
    ASSERT_NE(mine->shown, nullptr);
    ASSERT_EQ(mine->shown->rowCount(), 1);
    EXPECT_EQ(mine->shown->value(0, "Branch").toString(), "01");
    EXPECT_EQ(form->LastPlan().criteria.size(), 1u);
    sg_UnregisterReportForm("RST999");
}

}  // namespace
