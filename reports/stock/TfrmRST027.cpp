// "Reports : Missing Prices": the stock items of a branch (or of every
// branch) that have no selling-price row of a price code.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/PricingReports.h"
#include "reports/stock/StockReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST027",
                           .caption = "Reports : Missing Prices",
                           .memo = "Print a Report of Items Missing Prices",
                           .title = "Missing Prices Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Extracting Information",
                           .waitKind = "Warn",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST027 : public TfrmReportBase {
public:
    TfrmRST027() : TfrmReportBase(kSpec) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        edMissingPrice = addTextEdit("edMissingPrice", "Missing Price Code");
        edMissingPrice->setMaxLength(10);
        prc_UpperCase(edMissingPrice);
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch;
    QLineEdit* edMissingPrice;
    QString sSortSeq;

    void OnShow() override { edMissingPrice->setText(gPriceCode); }
    void ReadCriteria() override { sSortSeq = code(cmbSortSeq); }
    // The list says which branch and which price code it found missing.
    void AddCriteriaLines() override {
        line(QStringLiteral("Branch"), cmbBranch);
        line(QStringLiteral("Missing Price Code"), edMissingPrice->text().trimmed());
    }
    bool Extract() override {
        const QString priceCode = edMissingPrice->text().trimmed();
        // An item counts as priced when any link code of its stock code has
        // the price code in its own branch; "*ALL*" reads every branch.
        QString sql = QStringLiteral("SELECT T0.* FROM STKMASTER T0 WHERE T0.CO = ") + sg_Quoted(gCO) +
                      branchCondition(QStringLiteral("T0.Branch")) +
                      QStringLiteral(" AND T0.StockCode NOT IN (SELECT P.StockCode FROM STKPRICE P WHERE P.CO = T0.CO AND "
                                     "P.Branch = T0.Branch AND P.PriceCode = ") +
                      sg_Quoted(priceCode) + QStringLiteral(") AND T0.StockType NOT IN ('P') AND T0.Status NOT IN ('X')");
        sql += criteriaSQL();
        sql += QStringLiteral(" ORDER BY T0.") + stk_SequenceColumn(sSortSeq);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST027)
