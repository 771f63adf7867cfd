// "Reports : Customer Frequency": per account and period of a range, how
// often and for how much the account bought at the tills.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RDR005",
                           .caption = "Reports : Customer Frequency",
                           .memo = "Print a Customer Frequency Report",
                           .title = "Customer Frequency Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria", .kind = CriteriaKind::Debtor, .alias = "T0"}};

class TfrmRDR005 : public TfrmReportBase {
public:
    TfrmRDR005() : TfrmReportBase(kSpec) {
        edFromAP = addPeriodEdit("edFromAP", "From Period", "The FROM PERIOD is invalid");
        edToAP = addPeriodEdit("edToAP", "To Period", "The TO PERIOD is invalid");
        periodRange(edFromAP, edToAP);
        // A to period of 0 follows a confirmed from period.
        connect(edFromAP, &QLineEdit::editingFinished, this, [this] {
            if (edToAP->text().trimmed().toInt() == 0 && edFromAP->text().trimmed().toInt() > 0) {
                edToAP->setText(edFromAP->text().trimmed());
                periodExitFor("edToAP");
            }
        });
    }

private:
    QLineEdit *edFromAP, *edToAP;

    void OnShow() override {
        for (QLineEdit* e : {edFromAP, edToAP}) {
            e->setText(QString::number(gAP));
            periodExit(e);
        }
    }
    bool Extract() override {
        const QString from = edFromAP->text().trimmed(), to = edToAP->text().trimmed();
        line("Selected Period Range", from + QStringLiteral(" - ") + to);
        // The till purchases of the row's own company, branch, account and
        // period.
        const QString own = QStringLiteral(" AND CO = T1.CO AND Branch = T1.Branch AND AP = T1.AP AND Account = T1.Account");
        QString sql = QStringLiteral("SELECT T1.Account, T1.AP, T0.[Name],  ( SELECT COUNT(*) FROM DEBTxan  WHERE TxTp LIKE 'POS%' "
                                     "AND DrCr = 'D'") +
                      own + QStringLiteral(" ) AS Count, ( SELECT SUM(Amount) FROM DEBTxan  WHERE TxTp LIKE 'POS%' AND DrCr = 'D'") +
                      own +
                      QStringLiteral(" ) AS TotalAmount FROM DEBTxan T1 INNER JOIN DEBMaster T0 ON T1.CO = T0.CO AND T1.Branch = "
                                     "T0.Branch AND T1.Account = T0.Account WHERE T1.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T1.AP BETWEEN ") + sg_Quoted(from) + QStringLiteral(" AND ") + sg_Quoted(to);
        sql += criteriaSQL();
        return UseSelect(sql + QStringLiteral(" GROUP BY T1.CO, T1.Branch, T1.Account ,T1.AP, T0.[Name] ORDER BY T1.Account "));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR005)
