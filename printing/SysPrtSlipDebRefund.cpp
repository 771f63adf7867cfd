// Slip "CASHREFUND": a debtor's cash refund paid out at the till (a pay-out
// against "DEBPAY"), printed as a customer copy and an internal copy with
// the debtor's account and name and the refunded amounts per currency.
#include "printing/SysPrtDisb.h"

#include "printing/PrintRegistry.h"

SlipResult sdrf_PrintRefund(const PayoutSlipJob& job) {
    PayoutSlipKind kind;
    kind.unit = QStringLiteral("SysPrtSlipDebRefund");
    kind.routine = QStringLiteral("sdrf_PrintRefund");
    kind.refund = true;
    kind.amountTitle = QStringLiteral("REFUND AMOUNT");
    kind.valuesTitle = QStringLiteral("REFUNDED VALUES :");
    // The till books a refund's currency amounts under the refund's type.
    kind.currencyTxTp = QStringLiteral("DEBRFN");
    kind.notFound = QStringLiteral("No Refund Found for : ");
    kind.payoutTable = QStringLiteral("POSPayouts");
    kind.glAccount = QStringLiteral("DEBPAY");
    const QString signature = QStringLiteral("Receipient Signature:_________________");
    kind.copies = {{{QStringLiteral("DEBTOR CASH REFUND")}, signature},
                   {{QStringLiteral("DEBTOR CASH REFUND"), QStringLiteral("INTERNAL COPY")}, signature}};
    return spo_PrintPayout(job, kind);
}

BRT_PRINTS(SysPrtSlipDebRefund) {
    prt_RegisterSlip(QStringLiteral("CASHREFUND"), SlipKind::TillLayout,
                     [](const SlipJob& j) { return sdrf_PrintRefund({j.branch, j.txTp, j.docNo, j.request.printerName}); });
}
