// "Annexure Daily Balancing": one day of a branch's cash office (or of all
// branches) against its tills, pick-ups, deposits and vouchers, in five
// data sets.
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/CashupReports.h"

#include <QDate>

namespace {

// Gathers one day's cash office figures into five numbered data sets, each from its own SELECT.
// Extract writes the branch and date conditions once, as small helpers, and builds the statements
// from them. A set can therefore cover one branch or all of them with the same text. OnShow
// proposes yesterday, and Validate only insists that a date is there.
const ReportFormSpec kSpec{.code = "RPS037",
                           .caption = "Annexure Daily Balancing",
                           .memo = "Print a Annexure Daily Balancing Report",
                           .title = "Annexure Daily Balancing",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads...",
                           .enter = {.prints = "edCashUpDate"}};

class TfrmRPS037 : public TfrmReportBase {
public:
    TfrmRPS037() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginOpenOrAll);
        edCashUpDate = addDateEdit("edCashUpDate", "Cashup Date");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edCashUpDate;

    void OnShow() override {
        // Only the parameter value N locks the branch list; any other value, an empty one
        // included, leaves it open.
        cmbBranch->setEnabled(sfbrt_GetParamValue(QStringLiteral("BRANCH"), 20).trimmed() != QLatin1String("N"));
        // The day before, by the clock of this computer: on 2024/03/01 the field starts at
        // 2024/02/29.
        edCashUpDate->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd")));
        edCashUpDate->setFocus();
    }
    bool Validate() override {
        if (edCashUpDate->text().trimmed().isEmpty()) return refuse(edCashUpDate, QStringLiteral("Enter the Cashup Date"));
        return true;
    }
    bool Extract() override {
        const QString day = sg_Quoted(edCashUpDate->text().trimmed()), co = sg_Quoted(gCO);
        const bool all = sSourceBranch == QLatin1String("*ALL*");
        // The branch condition on an alias, left out for all branches.
        const auto branch = [&](const QString& column) {
            // Begins with a space and AND, so it can only follow an existing condition; in the
            // sets that is the one on CO.
            return all ? QString() : QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sg_Quoted(sSourceBranch);
        };
        // A correlated figure of the pick-up group's branch and day.
        const auto own = [](const QString& alias, const QString& branchColumn, const QString& dateColumn) {
            // The outer query must call the pick-ups T0. For C, Branch and DepositDate this gives
            // WHERE C.CO = T0.CO AND C.Branch = T0.Branch AND C.DepositDate = T0.PickupDate.
            return QStringLiteral(" WHERE %1.CO = T0.CO AND %1.%2 = T0.Branch AND %1.%3 = T0.PickupDate").arg(alias, branchColumn, dateColumn);
        };
        // Covers the vouchers created on the day and ends inside its WHERE, so a use can add a
        // further condition, as the unpaid and cash-back figures do. VouchersPickUpCnt goes by the
        // pick-up date and VouchersAllUnPaid by no date, so those two write their own FROM.
        const QString vouchers = QStringLiteral(" FROM POSVouchers V WITH (NOLOCK)") + own(QStringLiteral("V"), QStringLiteral("VoucherBranch"),
                                                                                          QStringLiteral("DateCreated"));
        // The position in this array is the data set's number less one, so reordering it feeds the
        // wrong set. In the third set a day with two deposit slips repeats Payouts and CloseFloat
        // on two rows. The fourth uses subqueries because joining 4 vouchers to 3 pick-ups would
        // make 12 rows and inflate both sums; a branch without pick-ups that day has no row there,
        // so its voucher and card figures are missing too. The fifth always returns one row, with
        // nulls when there are no deposits.
        const QString sets[] = {
            QStringLiteral("SELECT * FROM POSCOFConsolidateHist WITH (NOLOCK) WHERE CO = ") + co + branch(QStringLiteral("Branch")) +
                QStringLiteral(" AND TranDate = ") + day + QStringLiteral(" ORDER BY Branch"),
            QStringLiteral("SELECT * FROM POSCOFDeposits WITH (NOLOCK) WHERE CO = ") + co + branch(QStringLiteral("Branch")) +
                QStringLiteral(" AND DepositDate = ") + day + QStringLiteral(" ORDER BY Branch, DepositSlipNo"),
            QStringLiteral("SELECT T0.Payouts, T0.CloseFloat, T1.Cash, T1.DepositSlipNo FROM POSCOFConsolidateHist T0 WITH (NOLOCK) LEFT "
                           "OUTER JOIN POSCOFDeposits T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.DepositDate = "
                           "T0.TranDate WHERE T0.CO = ") +
                co + branch(QStringLiteral("T0.Branch")) + QStringLiteral(" AND T0.TranDate = ") + day + QStringLiteral(" ORDER BY T0.Branch, T1.DepositSlipNo"),
            QStringLiteral("SELECT T0.CO, T0.Branch, T0.PickupDate, SUM(T0.CreditCards) AS CreditCards, SUM(T0.Vouchers) AS Vouchers, "
                           "SUM(T0.Cash) AS Cash, SUM(T0.Transfers) AS Transfers, (SELECT SUM(C.DepositAmount) FROM POSCOFCardDeposits C "
                           "WITH (NOLOCK)") +
                own(QStringLiteral("C"), QStringLiteral("Branch"), QStringLiteral("DepositDate")) +
                QStringLiteral(") AS CardDeposits, (SELECT SUM(V.Amount)") + vouchers +
                QStringLiteral(") AS VouchersGenerated, (SELECT COUNT(*)") + vouchers +
                QStringLiteral(") AS VouchersCount, (SELECT COUNT(*) FROM POSVouchers V WITH (NOLOCK)") +
                own(QStringLiteral("V"), QStringLiteral("VoucherBranch"), QStringLiteral("PickupDate")) +
                QStringLiteral(") AS VouchersPickUpCnt, ISNULL((SELECT SUM(V.Amount)") + vouchers +
                QStringLiteral(" AND V.Status = 'U'), 0) AS VouchersUnPaidToday, ISNULL((SELECT SUM(V.Amount) FROM POSVouchers V WITH "
                               "(NOLOCK) WHERE V.CO = T0.CO AND V.VoucherBranch = T0.Branch AND V.Status = 'U'), 0) AS "
                               "VouchersAllUnPaid, ISNULL((SELECT SUM(H.CreditCards) FROM POSTillHistory H WITH (NOLOCK)") +
                own(QStringLiteral("H"), QStringLiteral("Branch"), QStringLiteral("CashupDate")) +
                QStringLiteral("), 0) AS TillCards, ISNULL((SELECT SUM(V.Amount)") + vouchers +
                QStringLiteral(" AND V.VoucherType = 'P'), 0) AS VouchCashBack, (SELECT COUNT(*)") + vouchers +
                QStringLiteral(" AND V.VoucherType = 'P') AS VouchCashBackCnt FROM POSTillPickups T0 WITH (NOLOCK) WHERE T0.CO = ") + co +
                branch(QStringLiteral("T0.Branch")) + QStringLiteral(" AND T0.PickupDate = ") + day +
                QStringLiteral(" GROUP BY T0.CO, T0.Branch, T0.PickupDate ORDER BY T0.Branch"),
            QStringLiteral("SELECT SUM(Cheques) AS Cheques, SUM(Cash) AS Cash FROM POSCOFDeposits WITH (NOLOCK) WHERE CO = ") + co +
                branch(QStringLiteral("Branch")) + QStringLiteral(" AND DepositDate = ") + day};
        // The limit must equal the number of statements above. The first one that fails ends the
        // extraction.
        for (int i = 0; i < 5; ++i)
            if (!UseSelect(sets[i], i + 1)) return false;
        return true;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS037)
