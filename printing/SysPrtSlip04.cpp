#include "printing/SysPrtSlip04.h"

#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"
#include "printing/SysPrtSlip01.h"

namespace {

using namespace slip_layout;

QString padLeft(const QString& s, int width) { return sg_PadLeft(s, QLatin1Char(' '), width); }
QString padRight(const QString& s, int width) { return sg_PadRight(s, QLatin1Char(' '), width); }

class Slip4 : public SlipLayoutBase {
public:
    Slip4(const SlipRequest& r, const Slip4Variant& v) : SlipLayoutBase(r), v_(v) {}

    void collectCombos() { combos_ = sps1_CollectCombos(lines_); }

    void print(SlipWriter& w) { printInOrder(w, v_.unit, QStringLiteral("sps4_PrintHeader")); }

private:
    void printHeader() override {
        if (slp_Param("CO", 73)) loyalty_ = slp_ReadLoyalty(head_.uField4, head_.loyaltyPoints, v_.unit, QStringLiteral("sps4_PrintHeader"));
        if (v_.logo) slp_Logo(w());
        slp_TitleBlock(w(), head_.txTp, r_.reprint);
        slp_Letterhead(w(), kSlipRule);
        slp_AccountHeader(w(), head_, true);
    }

    void printLines() override {
        if (!combos_.combos.empty()) sps1_PrintCombos(w(), combos_);
        totalQty_ = totalWeight_ = baseValue_ = 0;
        for (lines_.First(); !lines_.Eof(); lines_.Next())
            if (l("PromotionType") != QLatin1String("G")) printLine();
    }

    void printLine() {
        const double qty = ln("Quantity");
        totalQty_ += qty;
        totalWeight_ += ln("Weight");
        baseValue_ += sg_RoundTo(2, qty * ln("BasePrice"));
        const QString stockCode = l("StockCode"), linkCode = l("LinkCode"), stockType = l("StockType");
        const bool variable = l("Promotion") == QLatin1String("Y") && l("PromotionType") == QLatin1String("V") &&
                              l("PromotionCode").startsWith(QLatin1String("VAR"));
        const QByteArray mark = variable ? kBoldOn + T(QStringLiteral(" *V")) + kBoldOff : T(QStringLiteral("  "));

        w().line(l("Description1").left(40));
        const QString code = linkCode.trimmed().isEmpty() ? stockCode.trimmed() : linkCode.trimmed();
        w().line(kItemCode + code + QString(7, QLatin1Char(' ')) + (l("PackSize") + QLatin1Char('-') + l("Units")).trimmed());
        if (l("FreeLineInd") == QLatin1String("Y")) {
            w().line(kFreeStock + ft("%6.3f", qty));
        } else if (!v_.oneLinePrices) {
            const QByteArray qtyField = kBoldOn + T(padRight(fmt_General(qty, 7), 7)) + kBoldOff;
            w().line(QString(7, QLatin1Char(' ')) + QStringLiteral("x ") + padRight(f("%.2f", ln("PriceExcl")), 9) + QLatin1Char(' ') +
                     slp_VatDot(ln("VATRate")) + QLatin1Char(' ') + padLeft(f("%.2f", ln("LineTotalExcl")), 10));
            w().line(qtyField + T(QStringLiteral("x ") + padRight(f("%.2f", ln("PriceIncl")), 9) + padRight(f("%.2f", ln("LineVAT")), 8) +
                                  QLatin1Char(' ') + padLeft(f("%.2f", ln("LineTotalIncl")), 10)) +
                     mark);
        } else if (stockType != QLatin1String("K")) {
            const QByteArray qtyField = kBoldOn + T(slp_StarQty(qty, 7, 8)) + kBoldOff;
            w().line(qtyField + T(QStringLiteral(" x ") + padRight(ft("%10.2f", ln("PriceIncl")), 9) + QLatin1Char(' ') +
                                  slp_VatBracket(ln("VATRate")) + QLatin1Char(' ') + padLeft(ft("%11.2f", ln("LineTotalIncl")), 11)) +
                     mark);
        } else {
            w().line(T(QString(6, QLatin1Char(' ')) + ft("%6.3f", qty) + QStringLiteral(" x ") + ft("%12.2f", ln("PriceIncl")) +
                       QString(8, QLatin1Char(' ')) + f("%10.2f", ln("LineTotalIncl"))) +
                     mark);
        }
        const double discount = ln("LineDiscount");
        if (discount > 0) slp_DiscountLine(w(), l("DiscountType"), qty, ln("DiscountValue"), discount);
        if (!l("Barcode").trimmed().isEmpty())
            w().line((v_.indentedBarcode ? QStringLiteral("         BARCODE: ") : kBarcode) + l("Barcode").trimmed());
        if (stockType == QLatin1String("E")) w().line(padLeft(kReturnedEmpty, kSlipRule));
        if (slp_Param("TIL", 15)) {
            const QString rep = l("SalesRep");
            QString repName;
            slp_Safely(v_.unit, QStringLiteral("sps4_PrintLines"), [&] { sld_GetSalesRep(head_.branch, rep, repName); });
            slp_RepLine(w(), rep, repName);
        }
        if (l("SizeItem") == QLatin1String("Y")) w().line(kSize + l("SizeCode"));
        if (stockType == QLatin1String("K") && l("KitPrint") != QLatin1String("N")) {
            if (v_.kitBreakdown) ss_Slip1_PrintKits(w(), stockCode, qty, v_.unit, v_.kitsRoutine);
            else slp_KitPromotionItems(w(), stockCode, qty, v_.unit, v_.kitsRoutine);
        }
        if (v_.serialNumbers) slp_SerialLines(w(), head_, stockCode, linkCode, v_.unit, QStringLiteral("sps4"));
        w().rule('-');
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        const double savings = sg_RoundTo(2, baseValue_ - t.totalIncl);
        const QString rounded = padLeft(f("%.2f", t.rounded()), 10);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        if (t.totalLineDisc > 0) w().line(kTotalDiscount + f("%10.2f", t.totalLineDisc));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(T(kTotal) + kBoldOn + T(t.roundDown > 0 ? rounded : padLeft(f("%.2f", t.totalIncl), 10)) + kBoldOff);
        if (t.roundDown > 0) w().line(kRoundedTotal + rounded);
        slp_RoundingLines(w(), t);
        if (t.tendered > 0) {
            w().blank();
            w().line(kTenderedValues);
            slp_TenderLines(w(), t, false);
        }
        if (t.change > 0) w().line(kBoldOn + T(kChangeGiven + f("%12.2f", t.change)) + kBoldOff);
        w().blank();
        const QString items = v_.starredItems ? slp_StarQty(totalQty_, 8, 8) : fmt_General(totalQty_, 8);
        w().line(T(kTotalItems) + kBoldOn + T(QLatin1Char(' ') + items + QLatin1Char(' ')) + kBoldOff);
        if (totalWeight_ != 0) w().line(kTotalWeight + fmt_General(totalWeight_, 8));
        if (!combos_.combos.empty()) w().line(kComboPacks + QString::number(combos_.combos.size()));
        w().rule('-');
        if (v_.savingsAlways || slp_Param("TIL", 79)) slp_SavingsLines(w(), savings);
        if (slp_Param("CO", 73))
            slp_LoyaltyBlocks(w(), loyalty_, QStringLiteral("Programme Now!"), v_.unit, QStringLiteral("sps4_PrintTotals"));
        if (v_.rewards && slp_WantsRewards(head_.uField4)) slp_RewardsBlock(w(), head_.uField3);
        slp_DocBarcodeEnd(w(), r_, head_);
    }

    const Slip4Variant& v_;
    Slip1Combos combos_;
    SlipLoyalty loyalty_;
    double totalQty_ = 0, totalWeight_ = 0, baseValue_ = 0;
};

}  // namespace

SlipResult sps4_PrintVariant(const SlipRequest& request, const Slip4Variant& variant) {
    Slip4 slip(request, variant);
    return slp_RunSlip(request, variant.unit, variant.entryRoutine, [&](SlipWriter& w) {
        slip.collectCombos();
        slip.print(w);
    });
}

SlipResult sps4_PrintSlip(const SlipRequest& request) {
    static const Slip4Variant kSlip4{QStringLiteral("SysPrtSlip04"), QStringLiteral("sps4_PrintSlip"), QStringLiteral("sps4_PrintKits")};
    return sps4_PrintVariant(request, kSlip4);
}

BRT_PRINTS(SysPrtSlip04) {
    prt_RegisterSlip(QStringLiteral("SLIP4"), SlipKind::TillLayout, [](const SlipJob& j) { return sps4_PrintSlip(j.request); });
}
