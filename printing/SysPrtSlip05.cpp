#include "printing/SysPrtSlip05.h"

#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

namespace {

using namespace slip_layout;

const QByteArray kUnderlineOn = escpos::bytes({0x1B, 0x2D, 0x31});
const QByteArray kUnderlineOff = escpos::bytes({0x1B, 0x2D, 0x30});
// GS / 0: print the downloaded bit image in normal mode.
const QByteArray kDownloadedImage = escpos::bytes({0x1D, 0x2F, 0x00});

class ExitSlip : public SlipLayoutBase {
public:
    ExitSlip(const SlipRequest& r, const ExitSlipVariant& v) : SlipLayoutBase(r), v_(v) {}

    void print(SlipWriter& w) {
        start(w, v_.unit, v_.pickup ? QStringLiteral("sps6_PrintHeader") : QStringLiteral("sps5_PrintHeader"),
                             v_.pickup ? CashierBranch::LogIn : CashierBranch::Document);
        for (lines_.First(); !lines_.Eof(); lines_.Next()) totalQty_ += ln("Quantity");
        printHeader();
        printTotals();
        if (v_.after) v_.after(w);
    }

private:
    void printHeader() override {
        if (v_.pickup) w().raw(kDownloadedImage);
        w().blank();
        w().raw(escpos::kReset);
        w().raw(escpos::kTitleMode);
        w().raw(escpos::kReverseOff);
        w().line(sg_CentreText(v_.pickup ? QStringLiteral("B U L K     P I C K U P") : QStringLiteral("E X I T   D O O R"),
                               kSlipTitleWidth));
        w().raw(escpos::kReverseOn);
        w().line(sg_CentreText(v_.pickup ? QStringLiteral("Number : ") + v_.pickupNo : QStringLiteral("SECURITY PASS"), kSlipTitleWidth));
        w().raw(escpos::kReset);
        if (!v_.pickup) w().blank();
        w().raw(escpos::kLineSpacing);
        w().raw(escpos::kBoldOn);
        if (v_.pickup) w().line(escpos::kBoldOn + T(gLetterheadName.left(kSlipRule)) + escpos::kBoldOff);
        else w().line(gCOName.left(kSlipRule));
        w().raw(escpos::kReset);
        w().rule('=');
        w().line(kAccount + head_.account);
        slp_PlainDateLine(w(), head_);
        QString cashier = head_.cashier;
        while (cashier.endsWith(QLatin1Char(' '))) cashier.chop(1);
        w().line(QStringLiteral("Till : [") + head_.tillNo + QStringLiteral("] - ") + cashier);
        slp_DocLine(w(), head_, kDocNo);
        slp_ReferenceLines(w(), head_, false);
        w().rule('=');
        if (slp_ShowsCustomer(head_)) slp_CustomerBlock(w(), head_, {false, false, v_.pickup});
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(kTotal + f("%10.2f", t.totalIncl));
        w().blank();
        w().line(QStringLiteral("Total Line Items  : ") + f(v_.pickup ? "%8.0f" : "%8.2f", totalQty_).trimmed());
        w().blank();
        if (t.tendered > 0) {
            w().raw(kUnderlineOn);
            w().line(kTenderedValues);
            w().raw(kUnderlineOff);
            w().blank();
        }
        slp_TenderLines(w(), t, false);
        if (t.change > 0) w().line(kChangeGiven + f("%12.2f", t.change));
        w().blank();
        slp_BarcodeBlock(w(), slp_BarcodeDigits(QStringLiteral("61"), head_.docNo), r_.reprint, false);
        slp_Cut(w(), v_.pickup ? 5 : 7);
        w().blank();
        if (!v_.pickup && t.cards > 0)
            slp_CardConfirmationValue(w(), slp_ConfirmationDoc(head_), f("%10.2f", t.cards));
        slp_DrawerKickFor(w(), r_, head_.txTp);
        w().blank();
    }

    const ExitSlipVariant& v_;
    double totalQty_ = 0;
};

}  // namespace

SlipResult sps5_PrintVariant(const SlipRequest& request, const ExitSlipVariant& variant) {
    ExitSlip slip(request, variant);
    return slp_RunSlip(request, variant.unit, variant.entryRoutine, [&](SlipWriter& w) { slip.print(w); });
}

SlipResult sps5_PrintSlip(const SlipRequest& request) {
    ExitSlipVariant v;
    v.unit = QStringLiteral("SysPrtSlip05");
    v.entryRoutine = QStringLiteral("sps5_PrintSlip");
    return sps5_PrintVariant(request, v);
}

BRT_PRINTS(SysPrtSlip05) {
    prt_RegisterSlip(QStringLiteral("SLIP5"), SlipKind::TillLayout, [](const SlipJob& j) { return sps5_PrintSlip(j.request); });
}
