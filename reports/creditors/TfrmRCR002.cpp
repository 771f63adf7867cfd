// "Reports : Extended Terms": each creditor's payment terms and its twelve
// extended terms, with the head buyer of its branch record and its own buyer.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// One SELECT, built piece by piece in Extract, supplies the whole report: select list, joins,
// conditions, then the order. The pieces are joined as plain text, so their sequence is the syntax
// of the statement.
class TfrmRCR002 : public TfrmReportBase {
public:
    TfrmRCR002()
        : TfrmReportBase(crd_FormSpec("RCR002", {.memo = "Print a Report of Creditors Extended Terms",
                                                 .title = "Creditors Extended Terms",
                                                 .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}})) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"A - Account Number", "N - Name ", "S - Supplier Account Number"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        cmbTrade = addCombo("cmbTrade", "Trade Accounts", {"A - All", "B - Yes", "C - No"});
        // No entry here stands for all, so a run lists the creditors of one status at a time.
        cmbStatus = addCombo("cmbStatus", "Account Status", {"O - Open", "C - Closed", "H - On Hold", "I  - In-Active"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Y", "H");
        cmbGroup = addLoadedCombo("cmbGroup", "Group", "CRDGROUPS", "Y");
        cmbCategory = addLoadedCombo("cmbCategory", "Category", "CRDCATEGORY", "Y");
        cmbDetails = addCombo("cmbDetails", "Include Details", {"Y - Yes", "N - No"});
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbTrade, *cmbStatus, *cmbBuyer, *cmbGroup, *cmbCategory, *cmbDetails;
    QString sSortSeq;

    void ReadCriteria() override { sSortSeq = code(cmbSortSeq); }
    bool Extract() override {
        // The list ends in a comma because the Details constant follows it as the last column.
        QString sql = QStringLiteral(
            " SELECT T0.ACCOUNT, T0.[NAME], T0.TERMFROM AS FRM, T0.TERMFROMVALUE AS CURR, T0.ExTerm01, T0.ExTerm02, "
            "T0.ExTerm03, T0.ExTerm04, T0.ExTerm05, T0.ExTerm06, T0.ExTerm07, T0.ExTerm08, T0.ExTerm09, T0.ExTerm10, "
            "T0.ExTerm11, T0.ExTerm12, T2.BUYERNAME AS HEADBUYER, T3.BUYERNAME AS BUYER, ");
        // "Include Details" chooses whether the template prints the twelve
        // extended terms under each creditor.
        sql += sg_Quoted(code(cmbDetails) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
        // T2 finds the head buyer through the BUYER of the branch row T1, so T1 must be joined
        // before it; T3 uses the BUYER of the master row itself and accepts types other than H.
        // All three joins are outer: a creditor without a branch row keeps its line with a NULL
        // HEADBUYER. A buyer row whose BuyerType is NULL matches neither T2 nor T3, since both
        // comparisons fail on NULL.
        sql += QStringLiteral(
                   " AS Details FROM CRDMASTER T0  LEFT OUTER JOIN CRDBranchInfo T1  ON T1.CO = T0.CO  AND T1.BRANCH = "
                   "T0.BRANCH  AND T1.ACCOUNT = T0.ACCOUNT  LEFT OUTER JOIN CrdBuyers T2  ON T2.CO = T1.CO  AND "
                   "T2.BUYERCODE = T1.BUYER  AND T2.BuyerType = 'H'  LEFT OUTER JOIN CrdBuyers T3  ON T3.CO = T0.CO  AND "
                   "T3.BUYERCODE = T0.BUYER  AND T3.BuyerType <> 'H'  WHERE T0.CO = ") +
               sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        const QString trade = code(cmbTrade);
        // stockDay is left out and keeps its empty default, which puts no stock-day condition on
        // this listing.
        sql += crd_MasterConditions(flow(), {.trade = trade == QLatin1String("A") ? QString() : trade,
                                             .status = code(cmbStatus),
                                             .statusText = cmbStatus->currentText(),
                                             .buyer = cmbBuyer,
                                             .group = cmbGroup,
                                             .category = cmbCategory});
        sql += criteriaSQL();
        sql += crd_MasterOrder(sSortSeq);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR002)
