// "Reports : Discounts Received": settlement discounts and rebates received
// from suppliers (and, when asked, claims), each beside the invoice of the
// same document number.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class TfrmRCR012 : public TfrmReportBase {
public:
    TfrmRCR012()
        : TfrmReportBase(crd_FormSpec("RCR012", {.memo = "Print a Report of Discounts Received",
                                                 .title = "Discounts Received"})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edAccount = addAccountEdit("edAccount", "Account No.", {.lookup = AccountLookup::Frame}, [this] { edAccountExit(); });
        std::vector<QRadioButton*> radios;
        QWidget* types = crd_RadioGroup(this, "[ Select Account Types ]",
                                        {{"rbTrade", "Trade Accounts"}, {"rbNonTrade", "Non-Trade Accounts"}, {"rbALL", "All Accounts"}},
                                        radios);
        rbTrade = radios[0];
        rbNonTrade = radios[1];
        rbALL = radios[2];
        addField(QString(), types, {rbTrade, rbNonTrade, rbALL});
        chkClaims = new QCheckBox(QStringLiteral("Include Claims"), this);
        chkClaims->setObjectName(QStringLiteral("chkClaims"));
        addField(QString(), chkClaims, {chkClaims});
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate;
    QLineEdit* edAccount;
    QRadioButton *rbTrade, *rbNonTrade, *rbALL;
    QCheckBox* chkClaims;
    QString sTrade, sClaims;

    void OnShow() override {
        edFromDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/01")));
        edToDate->setText(sg_GetDate(0));
        rbTrade->setChecked(true);
        chkClaims->setChecked(false);
    }
    // This form's own account rule: a blank box or a creditor that is not
    // picked returns to trade accounts; a trade creditor selects them.
    void edAccountExit() {
        if (edAccount->text().trimmed() == QLatin1String("?")) {
            accountPick(edAccount, QString());
            return;
        }
        if (edAccount->text().trimmed().isEmpty()) {
            rbTrade->setChecked(true);
            AccountName(edAccount)->clear();
            return;
        }
        if (accountLookUp(edAccount).trimmed().isEmpty() && !accountPick(edAccount, edAccount->text().trimmed())) {
            rbTrade->setChecked(true);
            accountNotFound(edAccount);
            return;
        }
        sTrade = gRetText[7];
        if (sTrade == QLatin1String("Y")) rbTrade->setChecked(true);
    }
    void ReadCriteria() override {
        sTrade = rbTrade->isChecked() ? QStringLiteral("Y") : rbNonTrade->isChecked() ? QStringLiteral("N") : QStringLiteral("A");
        sClaims = chkClaims->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT T0.TranDate, T1.Account, T1.Name, T0.DocNo, T0.Details, T0.Reference, "
                                     "T2.PaymentDue, ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("AMOUNT")) +
                      QStringLiteral(" AS DISCOUNT, CASE WHEN T0.DRCR = 'D' THEN ISNULL(T2.AMOUNT, 0) ELSE ISNULL(T2.AMOUNT, 0) * -1 "
                                     "END AS INVTOT, CASE WHEN T0.DRCR = 'D' THEN ISNULL(T2.BALANCE, 0) ELSE "
                                     "ISNULL(T2.BALANCE, 0) * -1 END AS INVBAL FROM CRDTxans T0 LEFT OUTER JOIN CRDMaster T1 "
                                     "ON T0.CO = T1.CO AND T0.Branch = T1.Branch AND T0.Account = T1.Account LEFT OUTER JOIN "
                                     "CRDTXANS T2 ON T2.CO = T0.CO AND T2.Branch = T0.Branch AND T2.DocNo = T0.DocNo AND "
                                     "T2.TxTp = 'CRDINV' WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"), QStringLiteral("Branch"));
        if (sClaims == QLatin1String("Y")) {
            line("Include Claims", "YES");
            sql += QStringLiteral(" AND T0.TxTp in ('CRDDIS', 'CRDDRV', 'CRDCLM', 'CRDCLR', 'CRDREB', 'CRDRRV')");
        } else {
            sql += QStringLiteral(" AND T0.TxTp in ('CRDDIS', 'CRDDRV', 'CRDREB', 'CRDRRV')");
        }
        sql += crd_DateRange(flow(), QStringLiteral("T0.TranDate"), edFromDate->text(), edToDate->text());
        if (!edAccount->text().trimmed().isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(edAccount->text().trimmed());
            line("Supplier", accountLine(edAccount));
        }
        if (sTrade == QLatin1String("N")) {
            sql += QStringLiteral(" AND T1.Trade = 'N'");
            line("Trade", "No");
        } else if (sTrade == QLatin1String("Y")) {
            sql += QStringLiteral(" AND T1.Trade = 'Y'");
            line("Trade", "Yes");
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T0.Account, T0.TranDate, T0.BaseDocNo"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR012)
