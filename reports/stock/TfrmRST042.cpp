// "Report : Price Check by Weight and Sub Category Sequence": the items of
// the chosen sub-categories with their costs, dimensions and selling prices,
// in sub-category and weight order.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/CategoryReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST042",
                           .caption = "Report : Price Check by Weight and Sub Category Sequence",
                           .memo = "Print a Detail Stock Pricing Report in Sub Cat and Weight Seq",
                           .title = "Price Check by Weight and Sub Category Seq",
                           .confirm = "",
                           .waitMessage = "Please wait while report loads..."};

class TfrmRST042 : public TfrmReportBase {
public:
    TfrmRST042() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbFromCat3 = addCombo("cmbFromCat3", "From Sub Category", {});
        cmbToCat3 = addCombo("cmbToCat3", "To Sub Category", {});
    }

private:
    BrtComboBox *cmbBranch, *cmbFromCat3, *cmbToCat3;
    QString sFromCat3, sToCat3;

    void OnShow() override {
        stk_LoadCategoryCombo(cmbFromCat3, 3, false);
        stk_LoadCategoryCombo(cmbToCat3, 3, false);
        // The range starts as the whole list.
        cmbToCat3->setCurrentIndex(cmbToCat3->count() - 1);
    }
    void ReadCriteria() override {
        sFromCat3 = code(cmbFromCat3);
        sToCat3 = code(cmbToCat3);
    }
    bool Validate() override {
        if (!sFromCat3.isEmpty() && !sToCat3.isEmpty() && sFromCat3.compare(sToCat3, Qt::CaseInsensitive) > 0)
            return refuse(cmbFromCat3, QStringLiteral("The From Sub Category comes after the To Sub Category"));
        return true;
    }
    bool Extract() override {
        QString sql = stk_PriceCheckSelect(gCO) + branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // The range the user chose narrows the items, in the sequence the title names.
        if (!sFromCat3.isEmpty()) {
            sql += QStringLiteral(" AND T0.CATEGORY3 >= ") + sg_Quoted(sFromCat3);
            line(QStringLiteral("From Sub Category"), cmbFromCat3);
        }
        if (!sToCat3.isEmpty()) {
            sql += QStringLiteral(" AND T0.CATEGORY3 <= ") + sg_Quoted(sToCat3);
            line(QStringLiteral("To Sub Category"), cmbToCat3);
        }
        sql += QStringLiteral(" ORDER BY T0.CATEGORY3, T0.[WEIGHT], T0.STOCKCODE, T0.LINKCODE, T1.PRICECODE");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST042)
