// "Reports : Creditors Item Count": how many stock items each creditor
// supplies, in one branch's stock master or in the global stock master.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

class TfrmRCR006 : public TfrmReportBase {
public:
    TfrmRCR006()
        : TfrmReportBase(crd_FormSpec("RCR006", {.memo = "Print a Report of Stock Items per Creditor",
                                                 .title = "Creditors Item Count",
                                                 .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockItemsOrAllY);
    }

private:
    BrtComboBox* cmbBranch;

    bool Extract() override {
        const bool all = sSourceBranch == QLatin1String("*ALL*");
        // The item count is named for the template.
        QString sql = QStringLiteral(" SELECT T0.ACCOUNT, T0.[NAME],  COUNT(T1.STOCKCODE) AS ITEMCOUNT  FROM CRDMASTER T0 ");
        // The global stock master belongs to no company: its items count
        // for the creditors of this company only.
        sql += all ? QStringLiteral(" LEFT OUTER JOIN GSMMASTER T1  ON (T1.SUPPLIER = T0.ACCOUNT) ")
                   : QStringLiteral(" LEFT OUTER JOIN STKMASTER T1  ON (T1.SUPPLIER = T0.ACCOUNT)  AND  (T1.CO = T0.CO) ");
        sql += QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO);
        sql += criteriaSQL();
        sql += QStringLiteral(" GROUP BY T0.ACCOUNT, T0.[NAME] ");
        if (!all) sql += QStringLiteral(" ,T0.BRANCH, T1.BRANCH");
        sql += QStringLiteral(" HAVING COUNT(T1.STOCKCODE) > 0 ");
        if (!all)
            sql += QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.BRANCH = ") +
                   sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" ORDER BY T0.ACCOUNT ");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR006)
