// Slip "CCYVOUCHER": the change voucher a till issues in a foreign currency
// (voucher type "D"): the amount in the voucher's currency, the amount in
// the home currency with the exchange rate, a CODE39 barcode of the voucher
// number, and the cash-drawer kick.
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"
#include "printing/SysPrtVoucher.h"

namespace {

const QString kUnit = QStringLiteral("SysPrt_CCYVoucher");

using namespace slip_format;

struct CurrencyVoucher {
    QString account, name, dateCreated, tillNo, ccyCode, cashier;
    double amount = 0, ccyAmount = 0, ccyRate = 0;
};

void printVoucher(SlipWriter& w, const VoucherSlipJob& job, const CurrencyVoucher& v) {
    w.blank();
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    w.raw(escpos::kReverseOn);
    w.line(sg_CentreText(QStringLiteral("CHANGE VOUCHER "), 26));
    w.raw(escpos::kReverseOff);
    spv_BranchLetterhead(w);
    w.raw(escpos::kTitleMode);
    w.line(QStringLiteral("Voucher No...: ") + job.voucherNo);
    w.raw(escpos::kReset);
    w.line(QStringLiteral("Till No......: ") + (v.tillNo + QLatin1Char('/') + v.cashier).left(23));
    w.line(QStringLiteral("Date Created.: ") + v.dateCreated + QStringLiteral("  -  ") + job.printTime);
    if (!v.account.trimmed().isEmpty()) w.line(QStringLiteral("Account No...: ") + v.account);
    w.line(QStringLiteral("Name...: ") + v.name.left(38));
    w.rule('-');
    w.raw(escpos::kTitleMode);
    w.line(v.name.trimmed() + QStringLiteral(" [") + v.ccyCode + QStringLiteral("] ") + f("%-10.2f", v.ccyAmount));
    w.raw(escpos::kReset);
    w.rule('-');
    w.line(gCCYCode + QStringLiteral(" : ") + f("%-10.2f", v.amount) + QStringLiteral("     Rate: ") + f("%-10.4f", v.ccyRate));
    w.blank(2);
    spv_Code39Block(w, job.voucherNo);
    slp_Cut(w, 7);
    w.blank();
    w.raw(escpos::kDrawerKickTail);
    slp_DrawerKick(w);
    w.blank();
}

}  // namespace

SlipResult spvccy_PrintVoucher(const VoucherSlipJob& in) {
    VoucherSlipJob job = in;
    if (job.printTime.isEmpty()) job.printTime = sg_GetTime();
    BrtQuery& q = gData.vQuery5;
    // The voucher of this company and branch: voucher numbers repeat across
    // branches.
    if (!spv_ReadVoucher(q, job.branch, job.voucherNo, QStringLiteral("POSVOUCHERS"), kUnit,
                         QStringLiteral("spvccy_GetVoucherDetails"))) {
        q.Close();
        SlipResult none;
        none.error = QStringLiteral("No voucher ") + job.voucherNo;
        return none;
    }
    CurrencyVoucher v;
    job.voucherType = slp_Text(q, "VoucherType");
    v.account = slp_Text(q, "Account");
    v.name = slp_Text(q, "Name");
    v.dateCreated = slp_Text(q, "DateCreated");
    v.tillNo = slp_Text(q, "TillNo");
    v.amount = slp_Number(q, "Amount");
    v.ccyCode = slp_Text(q, "CCYCode");
    v.ccyRate = slp_Number(q, "CCYRate");
    v.ccyAmount = slp_Number(q, "CCYAmount");
    q.Close();
    slp_Safely(kUnit, QStringLiteral("spvccy_PrintVoucher"), [&] { sld_GetCashierName(gBranch, v.tillNo, QString(), v.cashier); });
    return slp_RunJob(job.printerName, kUnit, QStringLiteral("spvccy_PrintVoucher"),
                      [&](SlipWriter& w) { printVoucher(w, job, v); });
}

BRT_PRINTS(SysPrt_CCYVoucher) {
    prt_RegisterSlip(QStringLiteral("CCYVOUCHER"), SlipKind::Other, [](const SlipJob& j) {
        return spvccy_PrintVoucher({j.voucherNo, j.branch, j.voucherType, j.duplicate, j.request.printerName, j.request.printedTime});
    });
}
