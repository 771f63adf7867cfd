// Layout "SLIP12": SLIP4 with the logo on top, one price line per item
// with the VAT rate in brackets, SLIP1's kit item breakdown, the total
// items between asterisks and the savings lines whenever there are savings;
// no serial numbers and no rewards block.
#include "printing/PrintRegistry.h"
#include "printing/SysPrtSlip04.h"

SlipResult sps12_PrintSlip(const SlipRequest& request) {
    static const Slip4Variant kSlip12 = [] {
        Slip4Variant v{QStringLiteral("SysPrtSlip12"), QStringLiteral("sps12_PrintSlip"), QStringLiteral("sps12_Slip12_PrintKits")};
        v.logo = true;
        v.oneLinePrices = true;
        v.kitBreakdown = true;
        v.serialNumbers = false;
        v.rewards = false;
        v.savingsAlways = true;
        v.starredItems = true;
        v.indentedBarcode = false;
        return v;
    }();
    return sps4_PrintVariant(request, kSlip12);
}

BRT_PRINTS(SysPrtSlip12) {
    prt_RegisterSlip(QStringLiteral("SLIP12"), SlipKind::TillLayout, [](const SlipJob& j) { return sps12_PrintSlip(j.request); });
}
