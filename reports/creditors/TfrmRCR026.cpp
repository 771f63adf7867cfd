// "Reports : Rebate Transactions": the rebate lines of the goods-received
// vouchers and supplier returns of a date range, one row per voucher, rebate
// code and percentage; a return's amounts are negative.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

namespace {

// -1 for a supplier return, else 1.
constexpr const char* kSign = "(CASE WHEN T0.TxTp = 'STKRTD' THEN -1 ELSE 1 END)";

class TfrmRCR026 : public TfrmReportBase {
public:
    TfrmRCR026()
        : TfrmReportBase(crd_FormSpec("RCR026", {.memo = "Print a Report of Rebate Transactions", .title = "Rebate Transactions"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::StockHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbRebCode = addLoadedCombo("cmbRebCode", "Rebate Code", "CRDREBATECODE", "ALL Rebate Codes", "CRD");
    }

private:
    BrtComboBox *cmbBranch, *cmbRebCode;
    QLineEdit *edFromDate, *edToDate;
    QString sRebateCode;

    void OnShow() override { setMonthToDate(edFromDate, edToDate); }
    void ReadCriteria() override { sRebateCode = code(cmbRebCode); }

    bool Extract() override {
        const QString sign = QLatin1String(kSign);
        // The distribution allowance's base, REBATETOTAL in the suite's data
        // set, has a name of its own beside the rebate's RebateTotal.
        QString sql = QStringLiteral("SELECT T0.Account, T1.Name, T0.GRVNo, T0.GRVDate, T0.DocNo, T0.WH, T4.RebateCode, T4.RebatePerc, "
                                     "SUM(T4.RebateTotal) * ") +
                      sign + QStringLiteral(" AS RebateTotal, T0.GRVDiscount, T0.GRVTax * ") + sign +
                      QStringLiteral(" AS GRVTax, T0.GRVTotalIncl * ") + sign + QStringLiteral(" AS GRVTOTALINCL, T0.GRVTotalExcl * ") +
                      sign +
                      QStringLiteral(" AS GRVTOTALEXCL, CASE WHEN T4.RebateCode = 'DISTR' THEN T0.GRVTotalExcl ELSE 0 END AS REBATETOTAL_1 "
                                     "FROM STKGRVHead T0 WITH (NOLOCK) INNER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                                     "T1.Branch = ") +
                      sg_Quoted(gCreditorBranch) +
                      QStringLiteral(" AND T1.Account = T0.Account INNER JOIN SYSTxTp T3 WITH (NOLOCK) ON T0.TxTp = T3.TxTp INNER JOIN "
                                     "STKGRVDReb T4 WITH (NOLOCK) ON T4.CO = T0.CO AND T4.Branch = T0.Branch AND T4.GRVNo = T0.GRVNo "
                                     "WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.Branch"), QStringLiteral("Branch"));
        if (sRebateCode != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T4.RebateCode = ") + sg_Quoted(sRebateCode);
            line(QStringLiteral("Rebate Code"), cmbRebCode);
        }
        sql += dateConditions(QStringLiteral("T0.GRVDate"), QStringLiteral("T0.GRVDate"), edFromDate, edToDate);
        // Each branch's vouchers apart: two branches number theirs alike.
        sql += QStringLiteral(" GROUP BY T0.Account, T1.Name, T0.GRVNo, T0.TxTp, T0.GRVDiscount, T4.RebateCode, T0.GRVDate, T0.DocNo, "
                              "T4.RebatePerc, T0.GRVTax, T0.GRVTotalIncl, T0.GRVTotalExcl, T0.WH, T0.Branch ORDER BY T0.Account, T0.GRVDate, "
                              "T0.Branch, T0.GRVNo, T4.RebateCode, T4.RebatePerc");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR026)
