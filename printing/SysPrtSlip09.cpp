// Layout "SLIP9": the till slip with line prices and totals without VAT,
// the VAT rate and the boxes of every line, the customer's cellphone and
// delivery address, wallet payments, the time of printing, and always the
// document barcode with its digits under it.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SysPrtSlip08.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip09");

class Slip9 : public SlipLayoutBase {
public:
    using SlipLayoutBase::SlipLayoutBase;

    void print(SlipWriter& w) { printInOrder(w, kUnit, QStringLiteral("sps9_PrintHeader")); }

private:
    void printHeader() override { sps8_PrintHeader(w(), r_, head_, AccountSlipHeader::Slip9); }

    void printLines() override {
        items_ = weight_ = 0;
        const bool repPerLine = slp_Param("TIL", 15);
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            const double qty = ln("Quantity");
            items_ += qty;
            weight_ += ln("Weight");
            QString repName;
            if (repPerLine)
                slp_Safely(kUnit, QStringLiteral("sps9_PrintLines"), [&] { sld_GetSalesRep(head_.branch, l("SalesRep"), repName); });
            w().line(l("Description1"));
            w().line(kItemCode + l("StockCode").trimmed() + kUnits + l("PackSize").trimmed());
            w().line(kBoldOn + kBoldReverseOn + T(slp_StarQty(qty, 7, 8)) + kBoldOff +
                     T(QStringLiteral(" x ") + ft("%12.2f", ln("PriceExcl")) + QString(8, QLatin1Char(' ')) +
                       slp_VatRate(ln("VATRate")) + QStringLiteral("%  ") + f("%10.2f", ln("LineTotalExcl"))));
            const int boxes = int(ln("NoOfBox"));
            if (boxes > 0) w().line(T(kBoxQty) + kBoldOn + kBoldReverseOn + T(QLatin1Char('*') + QString::number(boxes) + QLatin1Char('*')) + kBoldOff);
            if (ln("LineDiscount") > 0) slp_DiscountLine(w(), l("DiscountType"), qty, ln("DiscountValue"), ln("LineDiscount"));
            if (!l("Barcode").trimmed().isEmpty()) w().line(kBarcode + l("Barcode").trimmed());
            if (repPerLine) slp_RepLine(w(), l("SalesRep"), repName);
            w().rule('-');
        }
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        w().line(kTotalDiscount + f("%10.2f", t.totalLineDisc));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(T(kTotal) + kBoldOn + kBoldReverseOn + T(f("%10.2f", t.totalIncl)) + kBoldOff);
        if (t.roundDown > 0) w().line(kRoundedTotal + f("%10.2f", t.rounded()));
        slp_RoundingLines(w(), t);
        slp_TenderedValues(w(), t, true);
        w().blank();
        w().line(T(kTotalItems) + kBoldOn + kBoldReverseOn +
                 T(QLatin1Char(' ') + sg_CentreText(QLatin1Char('*') + fmt_General(items_, 8) + QLatin1Char('*'), 8) + QLatin1Char(' ')) +
                 kBoldOff);
        if (weight_ > 0) w().line(kTotalWeight + f("%8.3f", weight_));
        w().rule('-');
        const QString date = r_.printedDate.isEmpty() ? sg_GetDate(0) : r_.printedDate;
        const QString time = r_.printedTime.isEmpty() ? sg_GetTime() : r_.printedTime;
        w().line(kPrinted + date.trimmed() + QStringLiteral(" : ") + time.trimmed());
        w().rule('-');
        slp_MessageFooter(w(), r_);
        slp_BarcodeBlock(w(), slp_Slip9BarcodeDigits(head_.docNo), r_.reprint, true);
        slp_Cut(w(), 7);
        w().blank();
        const SlipConfirmationDoc doc = slp_ConfirmationDoc(head_);
        if (r_.cardConfirmation && t.cards != 0) slp_CardConfirmation(w(), doc, t.cards);
        if (r_.walletConfirmation && t.wallets != 0) slp_WalletConfirmation(w(), doc, t.wallets);
        slp_DrawerKickFor(w(), r_, head_.txTp);
        w().blank();
    }

    double items_ = 0, weight_ = 0;
};

}  // namespace

SlipResult sps9_PrintSlip(const SlipRequest& request) {
    Slip9 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps9_PrintSlip"), [&](SlipWriter& w) { slip.print(w); });
}

BRT_PRINTS(SysPrtSlip09) {
    prt_RegisterSlip(QStringLiteral("SLIP9"), SlipKind::TillLayout, [](const SlipJob& j) { return sps9_PrintSlip(j.request); });
}
