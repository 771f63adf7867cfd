// Layout "SLIP20": the fiscal till slip of tills that take several
// currencies. The tendered amounts per currency, the change voucher in the
// currency of the change, the fiscal block with the signature and BPN the
// till stored on the document's "RV" tender line, and the kit promotion
// items of kit lines.
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"
#include "printing/SysPrtSlip01.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip20");

QString padLeft(const QString& s, int width) { return sg_PadLeft(s, QLatin1Char(' '), width); }
QString padRight(const QString& s, int width) { return sg_PadRight(s, QLatin1Char(' '), width); }

// The other tenders of this slip, with their wider labels.
const struct {
    const char* label;
    double SlipTotals::*amount;
} kOtherTenders[] = {
    {"Cheques..............: ", &SlipTotals::cheques},   {"Credit Cards.........: ", &SlipTotals::cards},
    {"Vouchers.............: ", &SlipTotals::vouchers},  {"Transfers............: ", &SlipTotals::transfers},
};

// What the tender lines say in currencies: amount 0 in the home currency,
// 1 to 5 in the further currencies, the change in a foreign currency and
// the label of a change voucher.
struct CurrencyTenders {
    double amount[6] = {0, 0, 0, 0, 0, 0};
    double foreignChange = 0;
    QString changeLabel;
    QString signature, bpn;  // the fiscal data of the "RV" line
};

const QString* foreignCode(int n) {
    static const QString* const codes[] = {&gForeignCCY1, &gForeignCCY2, &gForeignCCY3, &gForeignCCY4, &gForeignCCY5};
    return codes[n - 1];
}

CurrencyTenders readTenders(BrtQuery& payments) {
    CurrencyTenders c;
    const auto changeVoucher = [](const QString& code) { return sg_PadRight(code + QStringLiteral(" Change Voucher"), QLatin1Char('.'), 20); };
    for (payments.First(); !payments.Eof(); payments.Next()) {
        const QString payCode = slp_Text(payments, "PayCode");
        if (payCode == QLatin1String("RV")) {
            c.signature = slp_Text(payments, "Signature");
            c.bpn = slp_Text(payments, "BPNumber");
            continue;
        }
        if (payCode != QLatin1String("CY")) continue;
        const QString code = slp_Text(payments, "CCYCode");
        const bool voucher = slp_Text(payments, "VoucherType") == QLatin1String("D");
        // The home currency is known by its code.
        if (!code.trimmed().isEmpty() && code == gCCYCode) {
            c.amount[0] = slp_Number(payments, "CCYAmount");
            if (voucher) c.changeLabel = changeVoucher(gCCYSymbol);
        }
        for (int n = 1; n <= 5; ++n) {
            if (code.trimmed().isEmpty() || code != *foreignCode(n)) continue;
            c.amount[n] = slp_Number(payments, "CCYAmount");
            if (slp_Number(payments, "CCYChange") > 0) c.foreignChange = slp_Number(payments, "CCYChange");
            if (voucher) c.changeLabel = changeVoucher(code);
        }
    }
    return c;
}

class Slip20 : public SlipLayoutBase {
public:
    using SlipLayoutBase::SlipLayoutBase;

    void prepare() {
        tenders_ = readTenders(slp_Payments(r_));
        combos_ = sps1_CollectCombos(lines_);
    }

    void print(SlipWriter& w) { printInOrder(w, kUnit, QStringLiteral("sps20_PrintHeader")); }

private:
    void printHeader() override {
        member_ = head_.uField4.startsWith(QLatin1String("VIP")) ? slp_ParseMember(head_.uField4) : SlipMember();
        slp_TitleBlock(w(), head_.txTp, r_.reprint);
        slp_Letterhead(w(), kSlipRule);
        slp_AccountHeader(w(), head_, false);
    }

    void printLines() override {
        items_ = weight_ = baseValue_ = 0;
        if (!combos_.combos.empty()) sps1_PrintCombos(w(), combos_);
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            if (l("PromotionType") == QLatin1String("G")) continue;
            const double qty = ln("Quantity");
            items_ += qty;
            weight_ += ln("Weight");
            baseValue_ += sg_RoundTo(2, qty * ln("BasePrice"));
            const bool variable = l("Promotion") == QLatin1String("Y") && l("PromotionType") == QLatin1String("V") &&
                                  l("PromotionCode").left(3) == QLatin1String("VAR");
            const QByteArray mark = variable ? kBoldOn + T(QStringLiteral(" *V")) + kBoldOff : T(QStringLiteral("  "));
            const bool kit = l("StockType") == QLatin1String("K");
            w().line(l("Description1").left(40));
            if (l("FreeLineInd") == QLatin1String("Y"))
                w().line(kFreeStock + ft("%6.3f", qty));
            else if (!kit)
                w().line(kBoldOn + kBoldReverseOn + T(slp_StarQty(qty, 7, 8)) + kBoldOff +
                         T(QStringLiteral(" x ") + padRight(ft("%10.2f", ln("PriceIncl")), 9) + QLatin1Char(' ') +
                           slp_VatBracket(ln("VATRate")) + QLatin1Char(' ') + padLeft(ft("%11.2f", ln("LineTotalIncl")), 11)) +
                         mark);
            else
                w().line(T(QString(6, QLatin1Char(' ')) + ft("%6.3f", qty) + QStringLiteral(" x ") + ft("%12.2f", ln("PriceIncl")) +
                           QString(8, QLatin1Char(' ')) + f("%10.2f", ln("LineTotalIncl"))) +
                         mark);
            if (ln("LineDiscount") > 0) slp_DiscountLine(w(), l("DiscountType"), qty, ln("DiscountValue"), ln("LineDiscount"));
            if (l("StockType") == QLatin1String("E")) w().line(padLeft(kReturnedEmpty, kSlipRule));
            if (l("SizeItem") == QLatin1String("Y")) w().line(kSize + l("SizeCode"));
            if (kit && l("KitPrint") != QLatin1String("N"))
                slp_KitPromotionItems(w(), l("StockCode"), qty, kUnit, QStringLiteral("sps20_PrintKits"));
            w().rule('-');
        }
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        const QString rounded = padLeft(ft("%10.2f", t.rounded()), 10);
        const QString total = padLeft(ft("%10.2f", t.totalIncl), 10);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        if (t.totalLineDisc > 0) w().line(kTotalDiscount + f("%10.2f", t.totalLineDisc));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(T(kTotal) + kBoldOn + kBoldReverseOn + T(t.roundDown > 0 ? rounded : total) + kBoldOff);
        if (t.roundDown > 0) {
            w().line(kRoundedTotal + rounded);
            w().blank();
            w().line(kCentsRoundedDown + f("%10.2f", t.roundDown));
        }
        if (t.tendered > 0) {
            w().blank();
            w().line(kTenderedValues);
            // Every currency paid in, the home currency first.
            for (int n = 0; n <= 5; ++n) {
                if (tenders_.amount[n] <= 0) continue;
                const QString label = n == 0 ? QLatin1Char('[') + gCCYSymbol + QStringLiteral("] ") + gCCYName
                                             : QLatin1Char('[') + *foreignCode(n) + QStringLiteral("] ");
                if (n > 0 && foreignCode(n)->trimmed().isEmpty()) continue;
                w().line(sg_PadRight(label, QLatin1Char('.'), 22) + QLatin1Char(':') + f("%12.2f", tenders_.amount[n]));
            }
            for (const auto& o : kOtherTenders)
                if (t.*o.amount > 0) w().line(QLatin1String(o.label) + f("%12.2f", t.*o.amount));
            for (int i = 0; i < 4; ++i)
                if (t.tender[i] > 0)
                    w().line(QStringLiteral("Tender%1..............: ").arg(i + 1) + f("%12.2f", t.tender[i]));
        }
        if (t.change > 0 && tenders_.foreignChange > 0)
            w().line(kBoldOn + T(tenders_.changeLabel + f("%12.2f", tenders_.foreignChange)) + kBoldOff);
        else if (t.change > 0)
            w().line(kBoldOn + T(kChangeGiven + f("%12.2f", t.change)) + kBoldOff);
        w().blank();
        w().line(T(kTotalItems) + kBoldOn + kBoldReverseOn + T(QLatin1Char(' ') + slp_StarQty(items_, 8, 8) + QLatin1Char(' ')) +
                 kBoldOff);
        if (weight_ != 0) w().line(kTotalWeight + fmt_General(weight_, 8));
        if (!combos_.combos.empty()) w().line(kComboPacks + QString::number(combos_.combos.size()));
        w().rule('-');
        if (gRevmaxActive == QLatin1String("Y")) {
            w().line(QStringLiteral("Revmax Information"));
            w().rule('-');
            w().line(QStringLiteral("Signature : ") + tenders_.signature);
            w().line(QStringLiteral("BPN : ") + tenders_.bpn);
            w().rule('-');
            w().blank();
        }
        slp_SavingsLines(w(), sg_RoundTo(2, baseValue_ - t.totalIncl));
        if (slp_Param("CO", 73)) printVIP();
        slp_DocBarcodeEnd(w(), r_, head_);
    }

    void printVIP() {
        if (!member_.member) {
            if (!slp_Param("VIP", 22)) return;
            w().line(sfbrt_GetParamValue(QStringLiteral("VIP"), 6));
            w().rule('-');
            return;
        }
        if (!slp_Param("VIP", 21)) return;
        SlipLoyalty l;
        l.member = member_;
        l.memberNo = member_.number.trimmed().toInt(&l.memberNoValid);
        if (l.memberNoValid) slp_Safely(kUnit, QStringLiteral("sps20_PrintVIP"), [&] { l.balance = su_SumMemberPoints(l.memberNo); });
        if (l.balance == 0 || !slp_IsInvoice(head_.txTp)) return;
        w().line(sg_CentreText(QStringLiteral("* ") + sfbrt_GetParamValue(QStringLiteral("VIP"), 1).trimmed() + QStringLiteral(" Member *"),
                               kSlipRule));
        w().line(slp_LoyaltyMessage(true, head_.loyaltyPoints));
        if (!slp_Param("VIP", 23)) return;
        w().line(QStringLiteral("You NOW HAVE: ") + QString::number(l.balance) + QStringLiteral(" Points."));
        w().line(QStringLiteral("Your LEVEL IS: ") + slp_MemberLevel(l, kUnit, QStringLiteral("sps20_PrintVIP")));
        w().rule('-');
    }

    CurrencyTenders tenders_;
    Slip1Combos combos_;
    SlipMember member_;
    double items_ = 0, weight_ = 0, baseValue_ = 0;
};

}  // namespace

SlipResult sps20_PrintSlip(const SlipRequest& request) {
    Slip20 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps20_PrintSlip"), [&](SlipWriter& w) {
        slip.prepare();
        slip.print(w);
    });
}

BRT_PRINTS(SysPrtSlip20) {
    prt_RegisterSlip(QStringLiteral("SLIP20"), SlipKind::TillLayout, [](const SlipJob& j) { return sps20_PrintSlip(j.request); });
}
