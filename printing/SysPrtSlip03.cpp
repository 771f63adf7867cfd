// Layout "SLIP3": the shortest till slip, a reduced letterhead and a
// two-line item block. The cash drawer opens before any text.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip03");

class Slip3 : public SlipLayoutBase {
public:
    using SlipLayoutBase::SlipLayoutBase;

    void print(SlipWriter& w) { printInOrder(w, kUnit, QStringLiteral("sps3_PrintHeader"), true); }

private:
    void printHeader() override {
        if (slp_Param("CO", 73)) loyalty_ = slp_ReadLoyalty(head_.uField4, head_.loyaltyPoints, kUnit, QStringLiteral("sps3_PrintHeader"));
        w().blank();
        slp_TitleBlock(w(), head_.txTp, r_.reprint);
        slp_LetterheadName(w(), kSlipRule);
        slp_LetterheadNumbers(w());
        w().rule('=');
        slp_DateLine(w(), head_.tranDate, head_.tranTime);
        slp_TillLineR(w(), head_);
        slp_DocumentLine(w(), head_.txDesc, head_.docNo);
        w().rule('=');
        slp_CustomerLine(w(), head_.txTp, head_.account, head_.name);
    }

    void printLines() override {
        totalQty_ = totalWeight_ = 0;
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            const double qty = ln("Quantity");
            totalQty_ += qty;
            totalWeight_ += ln("Weight");
            const QString quantity = fmt_Float(sps3_QuantityFormat(int(ln("QtyDecimal"))), qty).trimmed();
            const QByteArray qtyField =
                kBoldOn + kBoldReverseOn + T(sg_CentreText(QLatin1Char('*') + quantity + QLatin1Char('*'), 8)) + kBoldOff;
            w().line(l("Description1").left(40));
            w().line(qtyField + T(QStringLiteral(" x ") + sg_PadRight(ft("%8.2f", ln("Price")), QLatin1Char(' '), 9) +
                                  QString(7, QLatin1Char(' ')) +
                                  sg_PadLeft(fmt_General(ln("LineTotalIncl"), 11).trimmed(), QLatin1Char(' '), 11)));
            w().rule('-');
        }
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(kTotal + f("%10.2f", t.totalIncl));
        if (t.roundDown > 0) w().line(kRoundedTotal + f("%10.2f", t.rounded()));
        if (t.tendered > 0) {
            w().line(kTenderedValues);
            slp_TenderLines(w(), t, false);
            if (t.change > 0) w().line(kChangeGiven + f("%12.2f", t.change));
        }
        w().blank();
        w().line(kTotalItems + f("%8.2f", totalQty_));
        if (totalWeight_ != 0) w().line(kTotalWeight + f("%8.3f", totalWeight_));
        w().blank();
        if (!r_.msgText.trimmed().isEmpty()) w().line(r_.msgText);
        if (!slp_Param("CO", 73)) {
            w().blank();
        } else {
            w().rule('-');
            slp_LoyaltyBlocks(w(), loyalty_, QStringLiteral("Program Now!"), kUnit, QStringLiteral("sps3_PrintTotals"));
        }
        if (slp_WantsRewards(head_.uField4)) slp_RewardsBlock(w(), head_.uField3);
        w().raw(escpos::kReset);
        slp_Cut(w(), 5);
    }

    SlipLoyalty loyalty_;
    double totalQty_ = 0, totalWeight_ = 0;
};

}  // namespace

QString sps3_QuantityFormat(int qtyDecimal) {
    // The item's own number of decimals, up to four; an item without one
    // (0) prints two, as every quantity of this slip did.
    const int decimals = qtyDecimal >= 1 && qtyDecimal <= 4 ? qtyDecimal : 2;
    return QStringLiteral("%10.") + QString::number(decimals) + QLatin1Char('f');
}

SlipResult sps3_PrintSlip(const SlipRequest& request) {
    Slip3 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps3_PrintSlip"), [&](SlipWriter& w) { slip.print(w); });
}

BRT_PRINTS(SysPrtSlip03) {
    prt_RegisterSlip(QStringLiteral("SLIP3"), SlipKind::TillLayout, [](const SlipJob& j) { return sps3_PrintSlip(j.request); });
}
