// Layout "SLIP2": the till slip with the full letterhead and an item-code
// and VAT-rate line per item; no reference, delivery or combo blocks, no
// charity lines and no barcode. The cash drawer opens before any text.
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip02");

class Slip2 : public SlipLayoutBase {
public:
    using SlipLayoutBase::SlipLayoutBase;

    void print(SlipWriter& w) { printInOrder(w, kUnit, QStringLiteral("sps2_PrintHeader"), true); }

private:
    void printHeader() override {
        slp_TitleBlock(w(), head_.txTp, r_.reprint);
        slp_Letterhead(w(), kSlipRule);
        slp_DateLine(w(), head_.tranDate, head_.tranTime);
        slp_TillLineR(w(), head_);
        slp_DocumentLine(w(), head_.txDesc, head_.docNo);
        slp_LicenseLine(w(), head_);
        w().rule('=');
        slp_CustomerLine(w(), head_.txTp, head_.account, head_.name);
    }

    void printLines() override {
        totalQty_ = totalWeight_ = 0;
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            const double qty = ln("Quantity");
            totalQty_ += qty;
            totalWeight_ += ln("Weight");
            const QByteArray qtyField = kBoldOn + kBoldReverseOn + T(slp_StarQty(qty, 7, 7)) + kBoldOff;
            w().line(l("Description1").left(40));
            w().line(kItemCode + l("StockCode").trimmed() + kUnits + l("PackSize").trimmed());
            w().line(qtyField + T(QStringLiteral(" x ") + sg_PadRight(ft("%10.2f", ln("Price")), QLatin1Char(' '), 9) +
                                  QLatin1Char(' ') + slp_VatBracket(ln("VATRate")) + QLatin1Char(' ') +
                                  sg_PadLeft(ft("%11.2f", ln("LineTotalIncl")), QLatin1Char(' '), 11)));
            slp_SerialLines(w(), head_, l("StockCode"), l("LinkCode"), kUnit, QStringLiteral("sps2"));
            w().rule('-');
        }
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        const QString rounded = sg_PadLeft(ft("%10.2f", t.rounded()), QLatin1Char(' '), 10);
        const QString total = sg_PadLeft(ft("%10.2f", t.totalIncl), QLatin1Char(' '), 10);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(T(kTotal) + kBoldOn + kBoldReverseOn + T(t.roundDown > 0 ? rounded : total) + kBoldOff);
        if (t.roundDown > 0) w().line(kRoundedTotal + rounded);
        if (t.tendered > 0) {
            w().line(kTenderedValues);
            slp_TenderLines(w(), t, false);
        }
        if (t.change > 0) w().line(kBoldOn + T(kChangeGiven + f("%12.2f", t.change)) + kBoldOff);
        w().blank();
        w().line(T(kTotalItems) + kBoldOn + kBoldReverseOn + T(QLatin1Char(' ') + slp_StarQty(totalQty_, 8, 8) + QLatin1Char(' ')) +
                 kBoldOff);
        if (totalWeight_ != 0) w().line(kTotalWeight + fmt_General(totalWeight_, 8));
        w().blank();
        if (slp_Param("CO", 73)) printVIP();
        if (slp_WantsRewards(head_.uField4)) slp_RewardsBlock(w(), head_.uField3);
        if (!r_.msgText.trimmed().isEmpty()) w().line(r_.msgText);
        w().raw(escpos::kReset);
        slp_Cut(w(), 5);
    }

    // The loyalty block of this layout: VIP 21 and VIP 22 switch the member
    // and non-member blocks on, VIP 17 words the points earned, VIP 23 adds
    // the balance and level.
    void printVIP() {
        const QString name = sfbrt_GetParamValue(QStringLiteral("VIP"), 1).trimmed();
        const int points = head_.loyaltyPoints;
        const SlipMember member = head_.uField4.startsWith(QLatin1String("VIP")) ? slp_ParseMember(head_.uField4) : SlipMember();
        QString message;
        if (member.member) {
            if (!slp_Param("VIP", 21)) return;
            SlipLoyalty l;
            l.member = member;
            l.memberNo = member.number.trimmed().toInt(&l.memberNoValid);
            if (l.memberNoValid) slp_Safely(kUnit, QStringLiteral("sps2_PrintVIP"), [&] { l.balance = su_SumMemberPoints(l.memberNo); });
            const QString wording = sfbrt_GetParamValue(QStringLiteral("VIP"), 17);
            if (wording == QLatin1String("P"))
                message = kMemberEarned + gCCYSymbol + QLatin1Char(' ') + QString::number(points) + QStringLiteral(" on this Sale");
            else if (wording == QLatin1String("L"))
                message = kMemberEarned + QString::number(points) + kMemberPoints;
            slp_LoyaltyTemplate(true, points, message);
            if (l.balance == 0) return;
            w().line(sg_CentreText(QStringLiteral("* ") + name + QStringLiteral(" Member *"), kSlipRule));
            w().line(message);
            if (slp_Param("VIP", 23)) {
                w().line(QStringLiteral("You NOW HAVE: ") + QString::number(l.balance) + QStringLiteral(" Points."));
                w().line(QStringLiteral("Your LEVEL IS: ") + slp_MemberLevel(l, kUnit, QStringLiteral("sps2_PrintVIP")));
            }
            w().rule('-');
            return;
        }
        if (!slp_Param("VIP", 22)) return;
        slp_LoyaltyTemplate(false, points, message);
        if (points == 0) return;
        w().line(sg_CentreText(QStringLiteral("By not being a ") + name + QStringLiteral(" Member"), kSlipRule));
        w().blank();
        w().line(message);
        w().blank();
        w().line(QStringLiteral("JOIN THE ") + name + QStringLiteral(" Programme Now!"));
        w().rule('-');
    }

    double totalQty_ = 0, totalWeight_ = 0;
};

}  // namespace

SlipResult sps2_PrintSlip(const SlipRequest& request) {
    Slip2 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps2_PrintSlip"), [&](SlipWriter& w) { slip.print(w); });
}

BRT_PRINTS(SysPrtSlip02) {
    prt_RegisterSlip(QStringLiteral("SLIP2"), SlipKind::TillLayout, [](const SlipJob& j) { return sps2_PrintSlip(j.request); });
}
