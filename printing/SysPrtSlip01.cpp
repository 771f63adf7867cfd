#include "printing/SysPrtSlip01.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"

namespace {

using escpos::kBoldOff;
using escpos::kBoldOn;
using escpos::kBoldReverseOn;

const QString kUnit = QLatin1String(kUnitSlip1);

bool param(const char* code, int no) { return sfbrt_GetParamValue(QLatin1String(code), no) == QLatin1String("Y"); }
QString f(const char* format, double v) { return fmt_Float(QLatin1String(format), v); }
QString ft(const char* format, double v) { return f(format, v).trimmed(); }
QString padLeft(const QString& s, int width) { return sg_PadLeft(s, QLatin1Char(' '), width); }
QString padRight(const QString& s, int width) { return sg_PadRight(s, QLatin1Char(' '), width); }

// A look-up of the core that raises: its text is shown and the slip goes on.
template <class F>
void lookup(const char* routine, F&& read) {
    try {
        read();
    } catch (const std::exception& e) {
        const auto* l = dynamic_cast<const LookupError*>(&e);
        sg_ShowError(QStringLiteral("999999"), l ? l->message() : QString::fromUtf8(e.what()), kUnit,
                     QLatin1String(routine));
    }
}

}  // namespace

Slip1Combos sps1_CollectCombos(BrtQuery& lines) {
    Slip1Combos out;
    const auto isMember = [&] { return slp_Text(lines, "PromotionType") == QLatin1String("G"); };
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (!isMember()) continue;
        const QString no = slp_Text(lines, "Text1");
        auto it = std::find_if(out.combos.begin(), out.combos.end(), [&](const Slip1Combo& c) { return c.comboNo == no; });
        if (it == out.combos.end()) {
            out.combos.push_back({no, slp_Text(lines, "Text2"), slp_Number(lines, "SplitPriceExcl"),
                                  slp_Number(lines, "SplitPriceIncl"), 0, 0, 0});
            it = out.combos.end() - 1;
        }
        it->quantity = std::max(it->quantity, slp_Number(lines, "SplitUnits"));
    }
    if (out.combos.empty()) return out;
    for (Slip1Combo& c : out.combos) {
        c.totalExcl = c.sellExcl * c.quantity;
        c.totalIncl = c.sellIncl * c.quantity;
    }
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (!isMember()) continue;
        const QString no = slp_Text(lines, "Text1");
        const QString link = slp_Text(lines, "LinkCode");
        const QString code = link.trimmed().isEmpty() ? slp_Text(lines, "StockCode") : link;
        auto it = std::find_if(out.members.begin(), out.members.end(),
                               [&](const Slip1ComboMember& m) { return m.comboNo == no && m.code == code; });
        if (it == out.members.end()) {
            out.members.push_back({no, code, slp_Text(lines, "Description1"), 0});
            it = out.members.end() - 1;
        }
        it->quantity += slp_Number(lines, "Quantity");
    }
    return out;
}

namespace {

// The figures of the totals block; a Status "W" document (manual figures)
// takes its totals and its one cash tender from the manual columns.
struct Figures {
    double subtotal = 0, vat = 0, total = 0, roundUp = 0, roundDown = 0, tendered = 0, change = 0;
    double cash = 0, cheques = 0, cards = 0, vouchers = 0, transfers = 0, wallets = 0;
    double tender1 = 0, tender2 = 0, tender3 = 0, tender4 = 0;
    double rounded() const { return roundUp > 0 ? total + roundUp : total - roundDown; }
};

struct TenderLine {
    const char* label;
    double Figures::*amount;
};
// The tender lines, in the order they print.
const TenderLine kTenders[] = {
    {"Cash...............: ", &Figures::cash},      {"Cheques............: ", &Figures::cheques},
    {"Credit Cards.......: ", &Figures::cards},     {"Vouchers...........: ", &Figures::vouchers},
    {"Transfers..........: ", &Figures::transfers}, {"Wallets............: ", &Figures::wallets},
    {"Tender1............: ", &Figures::tender1},   {"Tender2............: ", &Figures::tender2},
    {"Tender3............: ", &Figures::tender3},   {"Tender4............: ", &Figures::tender4},
};

const QString kTotalsIndent = QStringLiteral("        ");

class Slip1 {
public:
    explicit Slip1(const SlipRequest& r) : r_(r), hdr_(slp_Header(r)), lines_(slp_Lines(r)) {}

    void collectCombos() { combos_ = sps1_CollectCombos(lines_); }

    void print(SlipWriter& w) {
        w_ = &w;
        printHeader();
        printLines();
        printTotals();
    }

private:
    QString h(const char* field) const { return slp_Text(hdr_, field); }
    double hn(const char* field) const { return slp_Number(hdr_, field); }
    QString l(const char* field) const { return slp_Text(lines_, field); }
    double ln(const char* field) const { return slp_Number(lines_, field); }
    SlipWriter& w() { return *w_; }

    // ---- header ----

    void readHeader() {
        account_ = h("Account");
        docNo_ = h("DocNo");
        tranDate_ = h("TranDate");
        tranTime_ = h("TranTime");
        tillNo_ = h("TillNo");
        txTp_ = h("TxTp");
        uField4_ = h("UField4");
        loyaltyPoints_ = int(hn("LoyaltyPnts"));
        member_ = uField4_.startsWith(QLatin1String("VIP")) ? slp_ParseMember(uField4_) : SlipMember();
        lookup("sps1_PrintHeader", [&] { sld_GetCashierName(gBranch, tillNo_, QString(), cashier_); });
        lookup("sps1_PrintHeader", [&] { sld_GetTxDesc(txTp_, txDesc_); });
        if (!param("CO", 73)) return;
        if (member_.member) {
            // A member number that is no whole number (a damaged loyalty
            // text) has no points to look up.
            bool whole = false;
            memberNo_ = member_.number.trimmed().toInt(&whole);
            if (whole) lookup("sps1_PrintHeader", [&] { balance_ = su_SumMemberPoints(memberNo_); });
            memberNoValid_ = whole;
        }
        loyaltyMessage_ = slp_LoyaltyMessage(member_.member, loyaltyPoints_);
    }

    void printHeader() {
        readHeader();
        slp_Logo(w());
        slp_TitleBlock(w(), txTp_, r_.reprint);
        slp_Letterhead(w(), 28);
        w().line(QStringLiteral("Account : ") + account_);
        w().line(h("Name").left(kSlipRule));
        slp_DateLine(w(), tranDate_, tranTime_);
        slp_TillLine(w(), tillNo_, cashier_);
        const QString rep = h("Salesrep");
        if (!param("TIL", 15) && !rep.trimmed().isEmpty()) {
            QString repName;
            lookup("sps1_PrintHeader", [&] { sld_GetSalesRep(h("Branch"), rep, repName); });
            w().line(QStringLiteral("Rep  : ") + rep + QLatin1Char('/') + repName.trimmed());
        }
        if (!h("Supervisor").trimmed().isEmpty()) w().line(QStringLiteral("Supervisor : ") + h("Supervisor").trimmed());
        slp_DocumentLine(w(), txDesc_, docNo_);
        if (!h("Reference").trimmed().isEmpty()) w().line(QStringLiteral("Our Reference : ") + h("Reference").trimmed());
        if (!h("VATNumber").trimmed().isEmpty()) w().line(QStringLiteral("Cust.VAT.No.  : ") + h("VATNumber").trimmed());
        const QString baseType = h("BaseType").trimmed();
        if (baseType == QLatin1String("DEBQOT")) w().line(QStringLiteral("Ref.Quote     : ") + h("BaseRef").trimmed());
        else if (baseType == QLatin1String("DEBSOR")) w().line(QStringLiteral("Ref.Order     : ") + h("BaseRef").trimmed());
        if (!h("LicenseNo").trimmed().isEmpty())
            w().line(QStringLiteral("License No.   : ") + h("LicenseNo").trimmed() + QStringLiteral("  [") +
                     h("LicenseExpDate") + QLatin1Char(']'));
        w().rule('=');
        const bool accountSale = txTp_ == QLatin1String("POSASL") || txTp_ == QLatin1String("POSART");
        if (accountSale || (slp_IsCashDocument(txTp_) && !slp_IsWalkIn(account_))) printNotes();
    }

    void printNotes() {
        bool printed = false;
        if (!h("Notes").trimmed().isEmpty()) {
            w().line((QStringLiteral("Notes : ") + h("Notes").trimmed()).left(kSlipRule));
            printed = true;
        }
        for (const char* f : {"DeliveryAddress1", "DeliveryAddress2", "DeliveryAddress3", "DeliveryAddress4"})
            if (!h(f).trimmed().isEmpty()) {
                w().line(h(f).trimmed().left(kSlipRule));
                printed = true;
            }
        if (printed) w().rule('=');
    }

    // ---- lines ----

    void printLines() {
        if (!combos_.combos.empty()) printCombos();
        totalQty_ = totalWeight_ = baseValue_ = 0;
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            if (l("PromotionType") == QLatin1String("G")) continue;
            printLine();
        }
    }

    void printLine() {
        const QString stockCode = l("StockCode"), linkCode = l("LinkCode"), stockType = l("StockType");
        getItem(stockCode, linkCode);
        const bool manual = l("Status") == QLatin1String("W");
        const double qty = manual ? ln("MANQty") : ln("Quantity");
        const double price = manual ? ln("MANPrice") : ln("Price");
        const double discount = manual ? ln("MANDiscount") : ln("LineDiscount");
        const double lineTotal = manual ? ln("MANTotal") : ln("LineTotalIncl");
        totalQty_ += qty;
        totalWeight_ += ln("Weight");
        baseValue_ += sg_RoundTo(2, ln("BasePrice") * qty);

        const QByteArray qtyField = kBoldOn + kBoldReverseOn +
                                    T(sg_CentreText(QLatin1Char('*') + fmt_General(qty, 7) + QLatin1Char('*'), 8)) + kBoldOff;
        const QByteArray priceField = T(padRight(ft("%10.2f", price), 9));
        const QByteArray totalField = T(padLeft(ft("%11.2f", lineTotal), 11));
        const bool variable = l("Promotion") == QLatin1String("Y") && l("PromotionType") == QLatin1String("V") &&
                              l("PromotionCode").startsWith(QLatin1String("VAR"));
        const QByteArray marker = T(variable ? QStringLiteral(" [V]") : QStringLiteral("  "));
        const bool kitBreakdown = stockType == QLatin1String("K") && kitPrint_ == QLatin1String("2");

        w().line(l("Description1"));
        const QString code = linkCode.trimmed().isEmpty() ? stockCode.trimmed() : linkCode.trimmed();
        w().line(QStringLiteral("Item Code : ") + code + QStringLiteral("    Units: ") + l("PackSize").trimmed());
        if (serialTrack_.trimmed() == QLatin1String("Y")) printSerials(stockCode, linkCode);
        if (l("FreeLineInd") == QLatin1String("Y"))
            w().line(QStringLiteral("** PROMOTION FREE STOCK : ") + ft("%6.2f", qty));
        else if (kitBreakdown)
            w().line(qtyField + T(QStringLiteral(" x ")) + priceField + T(QStringLiteral(" ")) + totalField + marker);
        else
            w().line(qtyField + T(QStringLiteral(" x ")) + priceField + T(QStringLiteral("  ")) + totalField + marker);
        const double boxes = ln("NoOfBox");
        if (boxes > 0)
            w().line(T(QStringLiteral("Box Qty : ")) + kBoldOn + kBoldReverseOn +
                     T(QLatin1Char('*') + fmt_Shortest(boxes) + QLatin1Char('*')) + kBoldOff);
        if (discount > 0) {
            const QString type = l("DiscountType");
            if (type == QLatin1String("P"))
                w().line(QStringLiteral("Discount Perc    ") + ft("%6.2f", ln("DiscountValue")) + QStringLiteral("%  ") +
                         ft("%6.2f", discount));
            else if (type == QLatin1String("V"))
                w().line(QStringLiteral("Discount Value    ") + ft("%6.2f", qty) + QStringLiteral(" x ") +
                         ft("%6.2f", ln("DiscountValue")) + QStringLiteral("  ") + ft("%6.2f", discount));
        }
        if (!l("Barcode").trimmed().isEmpty()) w().line(QStringLiteral("BARCODE: ") + l("Barcode").trimmed());
        if (stockType == QLatin1String("E")) w().line(padLeft(QStringLiteral("** RETURNED EMPTY ITEM **"), kSlipRule));
        if (kitBreakdown) printKits(stockCode, qty);
        w().rule('-');
    }

    // How the line's item prints as a kit and whether it is sold by serial
    // number, from one read of its stock row ("1" and blank when none).
    void getItem(const QString& stockCode, const QString& linkCode) {
        kitPrint_ = QStringLiteral("1");
        serialTrack_.clear();
        BrtQuery q(QStringLiteral("qrySlipItem"), &gData.Brantel);
        if (!slp_Lookup(q,
                        QStringLiteral("SELECT [KitPrint], [SerialTrack] FROM STKMaster WITH (NOLOCK) WHERE [CO] = ") +
                            sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) +
                            QStringLiteral(" AND [StockCode] = ") + sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") +
                            sg_Quoted(linkCode),
                        QStringLiteral("999999"), QStringLiteral("STKMaster"), kUnit, QStringLiteral("sps1_GetItem")) ||
            q.Eof())
            return;
        kitPrint_ = slp_Text(q, "KitPrint");
        serialTrack_ = slp_Text(q, "SerialTrack");
    }

    void printSerials(const QString& stockCode, const QString& linkCode) {
        BrtQuery q(QStringLiteral("qrySlipSerials"), &gData.Brantel);
        if (!slp_Lookup(q,
                        QStringLiteral("SELECT [SerialNo] FROM STKSerialMst WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                            QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [StockCode] = ") +
                            sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") + sg_Quoted(linkCode) +
                            QStringLiteral(" AND [DebAccount] = ") + sg_Quoted(account_) + QStringLiteral(" AND [DebDocNo] = ") +
                            sg_Quoted(docNo_) + QStringLiteral(" AND [DocTxTp] = ") + sg_Quoted(txTp_) +
                            QStringLiteral(" ORDER BY [SerialNo]"),
                        QStringLiteral("SVR-34"), QStringLiteral("STKSerialMst"), kUnit, QStringLiteral("sps1_Read_Serials")) ||
            q.Eof())
            return;
        w().line(QStringLiteral("Serial Number:"));
        for (; !q.Eof(); q.Next()) w().line(slp_Text(q, "SerialNo"));
    }

    void printKits(const QString& stockCode, double lineQty) {
        BrtQuery q(QStringLiteral("qrySlipKits"), &gData.Brantel);
        if (!slp_Lookup(q,
                        QStringLiteral("SELECT T0.[KitQty], T0.[KitPrintPrice], T0.[KitPriceIncl], T1.[Description1] "
                                       "FROM STKKitMaster T0 WITH (NOLOCK) INNER JOIN STKMaster T1 WITH (NOLOCK) "
                                       "ON T1.[CO] = T0.[CO] AND T1.[Branch] = T0.[Branch] AND T1.[StockCode] = T0.[KitStockCode] "
                                       "AND T1.[LinkCode] = T0.[KitLinkCode] WHERE T0.[CO] = ") +
                            sg_Quoted(gCO) + QStringLiteral(" AND T0.[Branch] = ") + sg_Quoted(gStockBranch) +
                            QStringLiteral(" AND T0.[StockCode] = ") + sg_Quoted(stockCode) +
                            QStringLiteral(" ORDER BY T1.[Description1]"),
                        QStringLiteral("999999"), QStringLiteral("STKKITMASTER"), kUnit, QStringLiteral("ss_Slip1_PrintKits")) ||
            q.Eof())
            return;
        bool priceMode = false;
        for (q.First(); !q.Eof(); q.Next()) priceMode = priceMode || slp_Text(q, "KitPrintPrice") == QLatin1String("Y");
        const QString dashes(24, QLatin1Char('-'));
        w().line(sg_CentreText(dashes, kSlipRule));
        w().line(sg_CentreText(QStringLiteral("*> KIT ITEM BREAKDOWN <*"), kSlipRule));
        w().line(sg_CentreText(dashes, kSlipRule));
        for (q.First(); !q.Eof(); q.Next()) {
            const double qty = slp_Number(q, "KitQty") * lineQty;
            const QString description = slp_Text(q, "Description1");
            if (priceMode) {
                w().line(description.left(kSlipRule));
                w().line(QString(9, QLatin1Char(' ')) + ft("%6.2f", qty) + QStringLiteral(" @ ") +
                         padRight(ft("%10.2f", slp_Number(q, "KitPriceIncl")), 9));
            } else {
                w().line(ft("%6.2f", qty) + QStringLiteral(" x ") + description.left(28));
            }
        }
    }

    void printCombos() {
        for (const Slip1Combo& c : combos_.combos) {
            w().line(c.description);
            w().line(QStringLiteral("Combo: ") + c.comboNo.trimmed() + QLatin1Char(' ') + f("%3.0f", c.quantity) +
                     QStringLiteral(" x ") + f("%6.2f", c.sellIncl) + QStringLiteral("  ") + f("%8.2f", c.totalIncl));
            w().rule('.');
            for (const Slip1ComboMember& m : combos_.members) {
                if (m.comboNo != c.comboNo) continue;
                w().line(m.description);
                w().line(QStringLiteral("Code: ") + m.code.trimmed() + QStringLiteral("         x   ") + f("%5.0f", m.quantity));
            }
            w().rule('-');
        }
    }

    // ---- totals and closing ----

    Figures figures() const {
        Figures x;
        if (h("Status") == QLatin1String("W")) {
            x.total = hn("MANTotal");
            x.vat = hn("MANVAT");
            x.subtotal = x.total - x.vat;
            x.cash = x.tendered = hn("FinalTotal");
            return x;
        }
        static const struct {
            double Figures::*figure;
            const char* field;
        } kColumns[] = {
            {&Figures::subtotal, "TotalExcl"},     {&Figures::vat, "TotalVAT"},           {&Figures::total, "TotalIncl"},
            {&Figures::roundUp, "RoundingUp"},     {&Figures::roundDown, "RoundingDown"}, {&Figures::tendered, "Tendered"},
            {&Figures::change, "TenderChange"},    {&Figures::cash, "Cash"},              {&Figures::cheques, "Cheques"},
            {&Figures::cards, "CreditCards"},      {&Figures::vouchers, "Vouchers"},      {&Figures::transfers, "Transfers"},
            {&Figures::wallets, "Wallets"},        {&Figures::tender1, "TenderAmount1"},  {&Figures::tender2, "TenderAmount2"},
            {&Figures::tender3, "TenderAmount3"},  {&Figures::tender4, "TenderAmount4"},
        };
        for (const auto& c : kColumns) x.*c.figure = hn(c.field);
        x.cash += x.change;  // the cash tendered, change included
        return x;
    }

    void printTotals() {
        const Figures x = figures();
        const QString rounded = padLeft(ft("%10.2f", x.rounded()), 10);
        const QByteArray totalText = x.roundDown > 0 ? kBoldOn + kBoldReverseOn + T(rounded) + kBoldOff
                                                     : kBoldOn + kBoldReverseOn + T(QLatin1Char(' ') + padLeft(ft("%10.2f", x.total), 10)) + kBoldOff;
        w().line(kTotalsIndent + QStringLiteral("SubTotal..........: ") + f("%10.2f", x.subtotal));
        w().line(kTotalsIndent + QStringLiteral("V.A.T.............: ") + f("%10.2f", x.vat));
        w().line(T(kTotalsIndent + QStringLiteral("T O T A L.........: ")) + totalText);
        if (x.roundDown > 0) w().line(kTotalsIndent + QStringLiteral("Rounded Total.....: ") + rounded);

        const auto centsRoundedDown = [&] {
            w().blank();
            w().line(QStringLiteral("   Cents Rounded Down.....: ") + f("%10.2f", x.roundDown));
        };
        if (param("CO", 2)) {
            if (x.roundUp > 0) {
                w().blank();
                w().line(QStringLiteral("Customer contribution to Charity.: ") + f("%2.2f", x.roundUp));
                w().line(QStringLiteral("Company  contribution to Charity.: ") + f("%2.2f", x.roundDown));
            } else if (x.roundDown > 0) {
                centsRoundedDown();
            }
        } else if (x.roundDown > 0) {
            centsRoundedDown();
        }

        if (x.tendered > 0) {
            w().blank();
            w().line(QStringLiteral("Tendered Values :"));
            w().blank();
        }
        for (const TenderLine& t : kTenders)
            if (x.*t.amount > 0) w().line(QLatin1String(t.label) + f("%12.2f", x.*t.amount));
        if (x.change > 0) w().line(T(QStringLiteral("Change Given.......: ") + f("%12.2f", x.change)) + kBoldOff);

        w().blank();
        w().line(T(QStringLiteral("Total Items  : ")) + kBoldOn + kBoldReverseOn +
                 T(QLatin1Char(' ') + sg_CentreText(QLatin1Char('*') + fmt_General(totalQty_, 8) + QLatin1Char('*'), 8) +
                   QLatin1Char(' ')) +
                 kBoldOff);
        w().line(QStringLiteral("Total Weight : ") + fmt_General(totalWeight_, 8).trimmed());
        if (!combos_.combos.empty()) w().line(QStringLiteral("Combo Packs  : ") + QString::number(combos_.combos.size()));
        w().rule('-');

        const QString date = r_.printedDate.isEmpty() ? sg_GetDate(0) : r_.printedDate;
        const QString time = r_.printedTime.isEmpty() ? sg_GetTime() : r_.printedTime;
        w().line(QStringLiteral("Printed : ") + date + QStringLiteral(" : ") + time);
        w().rule('-');

        // In cents: a sum of rounded line values less a money total.
        const double savings = sg_RoundTo(2, baseValue_ - x.total);
        if (savings > 0) {
            w().rule('-');
            w().line(QStringLiteral("***  Today you have SAVED ") + gCCYSymbol + QLatin1Char(' ') + fmt_General(savings, 8) +
                     QStringLiteral("  ***"));
            w().line(sg_CentreText(QStringLiteral("on our GREAT In-Store DEALS"), kSlipRule));
            w().blank();
            w().rule('-');
        }

        printLoyalty();
        if (slp_WantsRewards(uField4_)) slp_RewardsBlock(w(), h("UField3"));
        if (!r_.msgText.trimmed().isEmpty()) {
            w().line(r_.msgText);
            w().blank();
        }
        slp_BarcodeBlock(w(), slp_BarcodeDigits(QStringLiteral("60"), docNo_), r_.reprint, true);
        slp_Cut(w(), 7);
        w().blank();

        if (r_.cardConfirmation && x.cards != 0) slp_CardConfirmation(w(), confirmationDoc(), x.cards);
        if (r_.walletConfirmation && x.wallets != 0) slp_WalletConfirmation(w(), confirmationDoc(), x.wallets);
        // A re-print from the back office never opens a till's drawer.
        if (r_.drawerKick && !r_.reprint && slp_IsCashDocument(txTp_)) slp_DrawerKick(w());
        w().blank();
    }

    void printLoyalty() {
        if (!param("CO", 73)) {
            w().blank();
            return;
        }
        w().rule('-');
        const QString name = sfbrt_GetParamValue(QStringLiteral("VIP"), 1).trimmed();
        if (!member_.member && loyaltyPoints_ != 0) {
            w().line(sg_CentreText(QStringLiteral("By not being a ") + name + QStringLiteral(" Member"), kSlipRule));
            w().blank();
            w().line(loyaltyMessage_);
            w().blank();
            w().line(QStringLiteral("JOIN THE ") + name + QStringLiteral(" Program Now!"));
            w().rule('-');
        } else if (member_.member && balance_ != 0) {
            QString level;
            if (memberNoValid_) lookup("sps1_PrintTotals", [&] { sfbrt_Get_VIPMember_Level(memberNo_, level); });
            w().line(sg_CentreText(QStringLiteral("* ") + name + QStringLiteral(" Member *"), kSlipRule));
            w().line(loyaltyMessage_);
            w().line(QStringLiteral("You NOW HAVE: ") + QString::number(balance_) + QStringLiteral(" Points."));
            w().line(QStringLiteral("Your LEVEL IS: ") + level);
            w().rule('-');
        }
    }

    SlipConfirmationDoc confirmationDoc() const {
        return {tranDate_, tranTime_, tillNo_, cashier_, txDesc_, docNo_, account_, h("Name")};
    }

    const SlipRequest& r_;
    BrtQuery& hdr_;
    BrtQuery& lines_;
    SlipWriter* w_ = nullptr;
    Slip1Combos combos_;

    QString account_, docNo_, tranDate_, tranTime_, tillNo_, txTp_, uField4_, cashier_, txDesc_;
    int loyaltyPoints_ = 0, balance_ = 0, memberNo_ = 0;
    bool memberNoValid_ = false;
    SlipMember member_;
    QString loyaltyMessage_;
    QString kitPrint_, serialTrack_;
    double totalQty_ = 0, totalWeight_ = 0, baseValue_ = 0;
};

}  // namespace

SlipResult sps1_PrintSlip(const SlipRequest& request) {
    Slip1 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps1_PrintSlip"), [&](SlipWriter& w) {
        slip.collectCombos();
        slip.print(w);
    });
}

BRT_PRINTS(SysPrtSlip01) {
    prt_RegisterSlip(QStringLiteral("SLIP1"), SlipKind::TillLayout, [](const SlipJob& j) { return sps1_PrintSlip(j.request); });
}
