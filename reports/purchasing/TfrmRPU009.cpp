// "Reports : Delivery Schedule": the deliveries booked in the delivery diary
// of a trading branch for a range of days.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RPU009",
                           .caption = "Reports : Delivery Schedule",
                           .memo = "Print the Delivery Schedule for a Selected Date",
                           .title = "Delivery Schedule",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Additional Criteria"},
                           .toolbar = "NNN"};

// OnShow fills the dates, Validate insists on both of them, and Extract can therefore use them in
// a BETWEEN without testing for blanks. Only the account is optional.
class TfrmRPU009 : public TfrmReportBase {
public:
    TfrmRPU009() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginTradingLocked);
        edAccount = addAccountEdit("edAccount", "Creditor Account", {.nameCaption = "Creditor Name"});
        addHint("lblBlank", "*Blank for ALL");
        edDateFrom = addDateEdit("edDateFrom", "Deliveries From");
        edDateTo = addDateEdit("edDateTo", "Deliveries To");
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edAccount, *edDateFrom, *edDateTo;

    // Both ends start on the same date, so an unchanged form reports a single day.
    void OnShow() override {
        edDateFrom->setText(sg_GetDate(0));
        edDateTo->setText(sg_GetDate(0));
    }
    bool Validate() override {
        const QString from = edDateFrom->text().trimmed(), to = edDateTo->text().trimmed();
        if (from.isEmpty()) return refuse(edDateFrom, QStringLiteral("Enter the From Date"));
        if (to.isEmpty()) return refuse(edDateTo, QStringLiteral("Enter the TO Date"));
        // The text comparison relies on year-first, padded dates. A range of one day is accepted,
        // because only a From Date greater than the To Date is refused; a reversed BETWEEN would
        // match no rows.
        if (from > to) return refuse(edDateFrom, QStringLiteral("From Date must be before To Date"));
        return true;
    }
    bool Extract() override {
        const QString from = edDateFrom->text().trimmed(), to = edDateTo->text().trimmed();
        // The diary drives the report, and the left joins keep a booking whose supplier, order or
        // branch is not on file. The order must also agree on account and delivery date: if the
        // order header carries another delivery date than the diary, the row stays but TotalIncl
        // is NULL. NOLOCK avoids waiting for writers at the price of reading uncommitted changes.
        QString sql = QStringLiteral(
                          "SELECT T1.Branch, T4.BRName, T1.DeliveryDate, T1.OrderNo, T1.OrderDate, T1.Account, T2.Name, "
                          "T3.TotalIncl, T1.ReceiveCases, T1.GRVNo, T1.VehicleRegNo FROM PURDelDiary T1 WITH (NOLOCK) LEFT OUTER "
                          "JOIN CRDMaster T2 WITH (NOLOCK) ON (T2.CO = T1.CO) AND (T2.Account = T1.Account) LEFT OUTER JOIN "
                          "PUROrdHdr T3 WITH (NOLOCK) ON (T3.CO = T1.CO) AND (T3.Branch = T1.Branch) AND (T3.Account = T1.Account) "
                          "AND (T3.OrderNo = T1.OrderNo) AND (T3.DeliveryDate = T1.DeliveryDate) LEFT OUTER JOIN SYSBranch T4 WITH "
                          "(NOLOCK) ON (T4.CO = T1.CO) AND (T4.Branch = T1.Branch) WHERE T1.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T1.Branch"), QStringLiteral("Branch"));
        // BETWEEN includes both ends, so From and To on the same date select that day.
        sql += QStringLiteral(" AND T1.[DeliveryDate] BETWEEN ") + sg_Quoted(from) + QStringLiteral(" AND ") + sg_Quoted(to);
        line("Delivery Date", from + QStringLiteral("  -  ") + to);
        // This is an exact match on one account, not a range as in RPU008. Left blank, it adds
        // neither a condition nor a criteria line, which is what the hint beside the field
        // promises.
        if (const QString account = edAccount->text().trimmed(); !account.isEmpty()) {
            sql += QStringLiteral(" AND T1.Account = ") + sg_Quoted(account);
            line("Supplier", account + QStringLiteral(" - ") + AccountName(edAccount)->text());
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY T1.Branch, T1.DeliveryDate, T1.OrderNo, T1.Account"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU009)
