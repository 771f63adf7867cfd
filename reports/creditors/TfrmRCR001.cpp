// "Reports : Creditors Master": the creditor master file of a branch with
// each creditor's head buyer, by account, name or supplier account number.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// The constructor lays out the choices, ReadCriteria notes the sequence code, and Extract builds a
// single SELECT for UseSelect; no work table is filled.
class TfrmRCR001 : public TfrmReportBase {
public:
    TfrmRCR001()
        : TfrmReportBase(crd_FormSpec("RCR001", {.memo = "Print a Report of Creditors Master",
                                                 .title = "Creditors Master",
                                                 .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}})) {
        cmbSortSeq = addCombo("cmbSortSeq", "Report Sequence",
                              {"A - Account Number", "N - Name ", "S - Supplier Account Number"});
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        cmbTrade = addCombo("cmbTrade", "Trade Accounts", {"*ALL* - All", "B - Trade", "C - Non-Trade"});
        cmbStatus = addCombo("cmbStatus", "Account Status",
                             {"A - ALL Accounts", "O - Open", "C - Closed", "H - On Hold", "I  - In-Active"});
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Y", "H");
        cmbGroup = addLoadedCombo("cmbGroup", "Group", "CRDGROUPS", "Y");
        cmbCategory = addLoadedCombo("cmbCategory", "Category", "CRDCATEGORY", "Y");
        cmbDetails = addCombo("cmbDetails", "Include Details", {"Y - Yes", "N - No"});
        cxSTKDay = addDateEdit("cxSTKDay", "Stock Date ");
    }

private:
    BrtComboBox *cmbSortSeq, *cmbBranch, *cmbTrade, *cmbStatus, *cmbBuyer, *cmbGroup, *cmbCategory, *cmbDetails;
    QLineEdit* cxSTKDay;
    QString sSortSeq;

    void ReadCriteria() override { sSortSeq = code(cmbSortSeq); }
    bool Extract() override {
        // Details is a constant repeated on every row, which carries the choice along with the
        // data; a code other than Y gives N. The join is an outer one with BuyerType in its ON
        // clause, so a creditor whose BUYER matches no head buyer stays in the listing with a NULL
        // HEADBUYER. Moved into the WHERE, that test would drop such creditors.
        QString sql = QStringLiteral(" SELECT T0.*, T1.BUYERNAME AS HEADBUYER, ") +
                      sg_Quoted(code(cmbDetails) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N")) +
                      QStringLiteral(" AS Details FROM CRDMaster T0  LEFT OUTER JOIN CRDBuyers T1  ON  T1.CO = T0.CO "
                                     " AND T1.BuyerType = 'H' AND T1.BuyerCode  = T0.BUYER  WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.BRANCH"), QStringLiteral("Branch"));
        // crd_MasterConditions takes an empty status as all accounts, so the A of this combo has
        // to be emptied first; passed as it stands, it would be a status to match. The trade combo
        // needs no such step, because only B and C restrict the listing and *ALL* is neither.
        const QString status = code(cmbStatus);
        sql += crd_MasterConditions(flow(), {.trade = code(cmbTrade),
                                             .status = status == QLatin1String("A") ? QString() : status,
                                             .statusText = cmbStatus->currentText(),
                                             .stockDay = cxSTKDay->text(),
                                             .buyer = cmbBuyer,
                                             .group = cmbGroup,
                                             .category = cmbCategory});
        sql += criteriaSQL();
        // ORDER BY ends the statement, so every condition has to be added before this.
        sql += crd_MasterOrder(sSortSeq);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR001)
