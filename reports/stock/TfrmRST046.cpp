// "Reports : Bracodes": the items of a branch with their barcodes, or those
// whose barcode is missing, by their on-hand in units.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockReports.h"

namespace {

// Sums the balances of each item into one line and can narrow the list by barcode and on-hand.
// ReadCriteria stores the three codes, and Extract turns them into conditions, grouping and sort.
// The on-hand option is applied to single balance rows, so the printed sum covers just the rows
// that passed it.
const ReportFormSpec kSpec{.code = "RST046",
                           .caption = "Reports : Bracodes",
                           .memo = "This report will print a list of Items and their respective \n"
                                   "barcodes according to the Onhand and Barcode selection \nbelow",
                           .title = "Barcodes",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Printing Report. Please wait.....",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}};

class TfrmRST046 : public TfrmReportBase {
public:
    TfrmRST046() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence", stk_SequenceItems());
        cmbType = addCombo("cmbType", "Barcode Selection",
                           {"A - ALL Items", "B - Missing Barcodes Only", "C - Barcodes Only"});
        cmbOptions = addCombo("cmbOptions", "Onhand Selection", stk_OnhandOptionItems());
    }

private:
    BrtComboBox *cmbBranch, *cmbSortSeq, *cmbType, *cmbOptions;
    QString sSortSeq, sRepType, sRepOptions;

    void ReadCriteria() override {
        sSortSeq = code(cmbSortSeq);
        sRepType = code(cmbType);
        sRepOptions = code(cmbOptions);
    }
    bool Extract() override {
        // Each balance is multiplied by the item's UNITS before summing: balances of 3 and 5 with
        // UNITS 12 give 36 + 60 = 96. The on-hand option further down tests the balance without
        // that factor.
        QString sql = QStringLiteral(
            "SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.BARCODE, SUM(T1.ONHAND * T0.UNITS) AS ONHAND "
            "FROM STKMASTER T0 WITH (NOLOCK) LEFT OUTER JOIN STKBALANCE T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND "
            "(T0.BRANCH = T1.BRANCH) AND (T0.STOCKCODE = T1.STOCKCODE) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition("T0.BRANCH", "Branch");
        // A null type or status meets neither test, so such items are left out along with type P
        // and status X.
        sql += QStringLiteral(" AND T0.STOCKTYPE NOT IN ('P') AND T0.STATUS <> 'X'");
        // Per balance row, before the sum.
        sql += stk_OnhandCondition(flow(), sRepOptions, "T1.ONHAND");
        // A barcode of blanks or a lone dot counts as missing. B and C are exact opposites for
        // filled values, but a null barcode meets neither test and is listed under A only. A adds
        // no condition and no criteria line.
        if (sRepType == QLatin1String("B")) {
            sql += QStringLiteral(" AND RTRIM(LTRIM(T0.BARCODE)) IN ('','.')");
            line("BARCODE", "BLANK,.");
        } else if (sRepType == QLatin1String("C")) {
            sql += QStringLiteral(" AND RTRIM(LTRIM(T0.BARCODE)) NOT IN ('','.')");
            line("BARCODE", "NOT BLANK,.");
        }
        sql += criteriaSQL();
        // Department, supplier and the category columns are not selected; grouping by them lets
        // the sort use them.
        sql += QStringLiteral(
            " GROUP BY T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.BARCODE, T0.DEPTCODE, T0.SUPPLIER, T0.FOOD, "
            "T0.CATEGORY1, T0.CATEGORY2, T0.CATEGORY3, T0.CATEGORY4");
        sql += stk_SequenceOrder(sSortSeq, "T0.STOCKCODE, T0.LINKCODE");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST046)
