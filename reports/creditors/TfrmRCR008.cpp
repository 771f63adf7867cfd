// "Reports : Creditors Transactions": every creditor transaction of a date
// range, for a range of accounts and one type, in detail or summary; invoices
// and debit notes carry the supplier's reference and order number of the
// goods-received voucher or supplier return behind them.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class TfrmRCR008 : public TfrmReportBase {
public:
    TfrmRCR008()
        : TfrmReportBase(crd_FormSpec("RCR008", {.memo = "CREDITORS TRANSACTIONS REPORT", .title = "Creditors Transactions"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOrAll);
        edFrom = addAccountEdit("edFromAccount", "From Account No.", {.lookup = AccountLookup::Frame, .nameEdit = "edFromName", .hint = "**Optional..."});
        edTo = addAccountEdit("edToAccount", "To Account No.", {.lookup = AccountLookup::Frame, .nameEdit = "edToName", .hint = "**Optional..."});
        addField(QString(), new QLabel(QStringLiteral("[ Leave From and To Account No Blank for All Accounts ]"), this), {});
        cmbType = addLoadedCombo("cmbType", "Transaction Type", "SysTxTp", "All Transaction Types", "CRD");
        cmbSumDetail = addCombo("cmbSumDetail", "Summary / Details", {"D - Details", "S - Summary"});
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        chkConsolidate = crd_ConsolidateBox(this);
        addField(QString(), chkConsolidate, {chkConsolidate});
    }

private:
    BrtComboBox *cmbBranch, *cmbType, *cmbSumDetail;
    QLineEdit *edFrom, *edTo;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkConsolidate;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        crd_ShowConsolidateBox(chkConsolidate);
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          " SELECT T0.TranDate, T0.RecID, T0.Account, T1.[Name], T0.TxTp, T0.DocNo, T0.BaseDocNo, T2.TxTpDesc,"
                          " (CASE WHEN T3.DocReference IS NOT NULL THEN T3.DocReference ELSE T0.Reference END) AS [Reference],"
                          " ISNULL(T3.OrderNo,0) AS [OrderNum], ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("Amount")) + QStringLiteral(" AS [Amount], ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("VATAmount")) + QStringLiteral(" AS [VATAmount], ") +
                      sg_Quoted(code(cmbSumDetail) == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("Y")) +
                      QStringLiteral(" AS [Details]");
        // An invoice finds the goods-received voucher it was made from and a
        // debit note its supplier return, each by its own voucher number, so
        // that no other type picks up a voucher's reference and two vouchers
        // with one supplier document number give no second row.
        sql += QStringLiteral(
                   " FROM CRDTxans T0 WITH (NOLOCK) LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON T0.CO = T1.CO AND "
                   "T0.Branch = T1.Branch AND T0.Account = T1.Account LEFT OUTER JOIN SysTxTp T2 WITH (NOLOCK) ON T0.TxTp = "
                   "T2.TxTp LEFT OUTER JOIN STKGRVHead T3 WITH (NOLOCK) ON T0.CO = T3.CO AND T0.SourceBranch = T3.Branch AND "
                   "T0.Account = T3.Account AND T0.BaseDocNo = T3.DocNo  AND T0.GRVNo = T3.GRVNo AND T3.TxTp = (CASE WHEN "
                   "T0.TxTp = 'CRDINV' THEN 'STKGRV' WHEN T0.TxTp = 'CRDDBN' THEN 'STKRTD' END ) WHERE T0.[CO] = ") +
               sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.[SourceBranch]"), QStringLiteral("Branch"));
        if (!edFrom->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND T0.[Account] >= ") + sg_Quoted(edFrom->text().trimmed());
            line("Supplier From", accountLine(edFrom));
        }
        if (!edTo->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND T0.[Account] <= ") + sg_Quoted(edTo->text().trimmed());
            line("Supplier To", accountLine(edTo));
        }
        if (const QString type = code(cmbType); !type.isEmpty() && type != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.[TxTp] in (") + sg_Quoted(type) + QLatin1Char(')');
            line("Type", cmbType);
        }
        sql += crd_DateRange(flow(), QStringLiteral("T0.[TranDate]"), edFromDate->text(), edToDate->text());
        if (chkConsolidate->isChecked()) sql += QStringLiteral(" AND T1.[Consolidate] <> 'Y'");
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.[TranDate], T0.[RecID]"), 1) &&
               UseSelect(sql + QStringLiteral(" ORDER BY T0.[TxTp]"), 2);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR008)
