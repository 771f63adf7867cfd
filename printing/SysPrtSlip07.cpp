// Layout "SLIP7": the tile shop's till slip. Tiles are marked, with their
// tile size and boxes; the totals carry the discount, the boxes and the
// weight; a card payment adds its confirmation slip after the cut.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip07");

class Slip7 : public SlipLayoutBase {
public:
    using SlipLayoutBase::SlipLayoutBase;

    void print(SlipWriter& w) { printInOrder(w, kUnit, QStringLiteral("sps7_PrintHeader")); }

private:
    void printHeader() override {
        w().blank();
        slp_TitleBlock(w(), head_.txTp, r_.reprint);
        w().raw(escpos::kBoldOn);
        slp_LetterheadName(w(), kSlipRule);
        w().raw(escpos::kReset);
        slp_LetterheadAddress(w());
        slp_LetterheadNumbers(w());
        w().rule('=');
        w().line(kAccount + head_.account);
        slp_PlainDateLine(w(), head_);
        slp_TillLineR(w(), head_);
        slp_RepLine(w(), head_.salesRep, head_.repName);
        slp_DocLine(w(), head_, kDocNo);
        slp_ReferenceLines(w(), head_, false);
        w().rule('=');
        if (slp_ShowsCustomer(head_)) slp_CustomerBlock(w(), head_, {false, false, true});
    }

    void printLines() override {
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            const double qty = ln("Quantity");
            totalQty_ += qty;
            totalBoxes_ += int(ln("NoOfBox"));
            totalWeight_ += ln("Weight");
            discounts_ += ln("LineDiscount");
            const bool tile = l("StockType").trimmed() == QLatin1String("T");
            const QString price = ft("%6.2f", qty) + QStringLiteral(" x ") + ft("%12.2f", ln("Price"));
            const QString total = f("%10.2f", ln("LineTotalIncl"));
            w().line(tile ? l("Description1") + QStringLiteral("      [TILE]") : l("Description1"));
            w().line(kItemCode + l("StockCode").trimmed() + kUnits + l("PackSize").trimmed());
            if (tile) {
                w().line(price + QString(8, QLatin1Char(' ')) + total);
            } else {
                w().line(slp_VatRate(ln("VATRate")) + QStringLiteral("%  ") + price + QString(10, QLatin1Char(' ')) + total);
                if (!l("Barcode").trimmed().isEmpty()) w().line(kBarcode + l("Barcode").trimmed());
            }
            if (sg_RoundTo(2, ln("DiscountValue")) > 0)
                w().line(QStringLiteral("DISCTYPE: ") + l("DiscountType").trimmed() + QString(5, QLatin1Char(' ')) +
                         ft("%6.2f", ln("DiscountValue")) + QString(6, QLatin1Char(' ')) + ft("%6.2f", ln("LineDiscount")));
            if (tile && !l("TileSize").trimmed().isEmpty())
                w().line(QStringLiteral("Tile Size : ") + l("TileSize").trimmed() + QStringLiteral("        Boxes : ") +
                         fmt_Shortest(ln("NoOfBox")));
            w().rule('-');
        }
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        w().line(kDiscount + f("%10.2f", discounts_));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(kTotal + f("%10.2f", t.totalIncl));
        if (t.roundDown > 0) w().line(kRoundedTotal + f("%10.2f", t.rounded()));
        slp_RoundingLines(w(), t, QStringLiteral("Customer Contribution to Charity.: "),
                          QStringLiteral("Company  Contribution to Charity.: "));
        slp_TenderedValues(w(), t, false);
        w().blank();
        w().line(kTotalItems + f("%8.2f", totalQty_));
        w().line(kTotalBoxes + QString::number(totalBoxes_));
        w().line(kTotalWeight + f("%8.3f", totalWeight_));
        w().blank();
        slp_TillBarcodeEnd(w(), r_, head_, t.cards);
    }

    double totalQty_ = 0, totalWeight_ = 0, discounts_ = 0;
    int totalBoxes_ = 0;
};

}  // namespace

SlipResult sps7_PrintSlip(const SlipRequest& request) {
    Slip7 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps7_PrintSlip"), [&](SlipWriter& w) { slip.print(w); });
}

BRT_PRINTS(SysPrtSlip07) {
    prt_RegisterSlip(QStringLiteral("SLIP7"), SlipKind::TillLayout, [](const SlipJob& j) { return sps7_PrintSlip(j.request); });
}
