#include "printing/SlipBlocks.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/LineBreak.h"
#include "core/db/DbError.h"
#include "printing/FormatFloat.h"

#include <cmath>

using namespace slip_text;

namespace {

QString rtrim(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}
using namespace slip_format;

}  // namespace

bool slp_Param(const char* code, int no) { return sfbrt_GetParamValue(QLatin1String(code), no) == QLatin1String("Y"); }

void slp_Safely(const QString& unit, const QString& routine, const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& e) {
        const auto* l = dynamic_cast<const LookupError*>(&e);
        sg_ShowError(QStringLiteral("999999"), l ? l->message() : QString::fromUtf8(e.what()), unit, routine);
    }
}

SlipHead slp_ReadHead(BrtQuery& q, const QString& unit, const QString& routine, CashierBranch cashierBranch) {
    const auto t = [&](const char* f) { return slp_Text(q, f); };
    SlipHead h;
    h.branch = t("Branch");
    h.sourceBranch = t("SourceBranch");
    h.account = t("Account");
    h.name = t("Name");
    h.docNo = t("DocNo");
    h.tranDate = t("TranDate");
    h.tranTime = t("TranTime");
    h.tillNo = t("TillNo");
    h.txTp = t("TxTp");
    h.reference = t("Reference");
    h.vatNumber = t("VATNumber");
    h.baseType = t("BaseType");
    h.baseRef = t("BaseRef");
    h.salesRep = t("SalesRep");
    h.licenseNo = t("LicenseNo");
    h.licenseExpDate = t("LicenseExpDate");
    h.uField3 = t("UField3");
    h.uField4 = t("UField4");
    h.cellPhone = t("CellPhone");
    h.notes = t("Notes");
    const char* const addresses[] = {"Address1", "Address2", "Address3", "Address4"};
    const char* const delivery[] = {"DeliveryAddress1", "DeliveryAddress2", "DeliveryAddress3", "DeliveryAddress4"};
    for (int i = 0; i < 4; ++i) {
        h.address[i] = t(addresses[i]);
        h.delivery[i] = t(delivery[i]);
    }
    h.loyaltyPoints = int(slp_Number(q, "LoyaltyPnts"));
    const QString& r = routine;
    const QString tillBranch = cashierBranch == CashierBranch::Document ? h.branch : gBranch;
    slp_Safely(unit, r, [&] { sld_GetCashierName(tillBranch, h.tillNo, QString(), h.cashier); });
    slp_Safely(unit, r, [&] { sld_GetTxDesc(h.txTp, h.txDesc); });
    if (!h.salesRep.trimmed().isEmpty()) slp_Safely(unit, r, [&] { sld_GetSalesRep(h.branch, h.salesRep, h.repName); });
    h.dayName = slp_DayName(h.tranDate);
    return h;
}

SlipTotals slp_ReadTotals(BrtQuery& q) {
    SlipTotals x;
    static const struct {
        double SlipTotals::*figure;
        const char* field;
    } kColumns[] = {
        {&SlipTotals::totalExcl, "TotalExcl"},  {&SlipTotals::totalVAT, "TotalVAT"},        {&SlipTotals::totalIncl, "TotalIncl"},
        {&SlipTotals::totalLineDisc, "TotalLineDisc"}, {&SlipTotals::roundUp, "RoundingUp"}, {&SlipTotals::roundDown, "RoundingDown"},
        {&SlipTotals::tendered, "Tendered"},    {&SlipTotals::change, "TenderChange"},      {&SlipTotals::cash, "Cash"},
        {&SlipTotals::cheques, "Cheques"},      {&SlipTotals::cards, "CreditCards"},        {&SlipTotals::vouchers, "Vouchers"},
        {&SlipTotals::transfers, "Transfers"},  {&SlipTotals::wallets, "Wallets"},
    };
    for (const auto& c : kColumns) x.*c.figure = slp_Number(q, c.field);
    const char* const tenders[] = {"TenderAmount1", "TenderAmount2", "TenderAmount3", "TenderAmount4"};
    for (int i = 0; i < 4; ++i) x.tender[i] = slp_Number(q, tenders[i]);
    return x;
}

// ---- header lines ----

void slp_TillLineR(SlipWriter& w, const SlipHead& h) { w.line(slip_text::kTill + h.tillNo + QLatin1Char('/') + rtrim(h.cashier)); }

void slp_PlainDateLine(SlipWriter& w, const SlipHead& h) {
    w.line(slip_text::kDate + h.tranDate + QLatin1Char(' ') + h.tranTime + QStringLiteral(" [") + h.dayName.trimmed() +
           QLatin1Char(']'));
}

void slp_RepLine(SlipWriter& w, const QString& repCode, const QString& repName) {
    w.line(kRep + repCode + QLatin1Char('/') + repName.trimmed());
}

void slp_DocLine(SlipWriter& w, const SlipHead& h, const QString& separator) { w.line(rtrim(h.txDesc) + separator + h.docNo); }

void slp_ReferenceLines(SlipWriter& w, const SlipHead& h, bool custVat) {
    if (!h.reference.trimmed().isEmpty()) w.line(kOurReference + h.reference.trimmed());
    if (custVat && !h.vatNumber.trimmed().isEmpty()) w.line(kCustVatShort + h.vatNumber.trimmed());
    const QString base = h.baseType.trimmed();
    if (base == QLatin1String("DEBQOT")) w.line(kRefQuote + h.baseRef.trimmed());
    else if (base == QLatin1String("DEBSOR")) w.line(kRefOrder + h.baseRef.trimmed());
}

void slp_LicenseLine(SlipWriter& w, const SlipHead& h) {
    if (!h.licenseNo.trimmed().isEmpty())
        w.line(kLicense + h.licenseNo.trimmed() + QStringLiteral("  [") + h.licenseExpDate + QLatin1Char(']'));
}

bool slp_ShowsCustomer(const SlipHead& h) {
    return (slp_IsCashDocument(h.txTp) && !slp_IsWalkIn(h.account)) || h.txTp == QLatin1String("POSASL") ||
           h.txTp == QLatin1String("POSART");
}

void slp_CustomerBlock(SlipWriter& w, const SlipHead& h, SlipCustomerParts parts) {
    w.line((h.account.trimmed() + QLatin1Char('/') + h.name.trimmed()).left(kSlipRule));
    if (parts.cellPhone && !h.cellPhone.trimmed().isEmpty()) w.line(h.cellPhone.trimmed().left(kSlipRule));
    for (const QString& a : parts.deliveryAddress ? h.delivery : h.address)
        if (!a.trimmed().isEmpty()) w.line(a.trimmed().left(kSlipRule));
    if (!h.vatNumber.trimmed().isEmpty()) w.line(kCustVat + h.vatNumber);
    if (parts.license) slp_LicenseLine(w, h);
    w.rule('=');
}

void slp_DeliveryBlock(SlipWriter& w, const SlipHead& h) {
    bool printed = false;
    for (const QString& a : h.delivery)
        if (!a.trimmed().isEmpty()) {
            w.line(a.trimmed().left(kSlipRule));
            printed = true;
        }
    if (printed) w.rule('=');
}

void slp_AccountHeader(SlipWriter& w, const SlipHead& h, bool plainDate) {
    w.line(kAccount + h.account);
    w.line(h.name.left(40));
    if (plainDate)
        slp_PlainDateLine(w, h);
    else
        slp_DateLine(w, h.tranDate, h.tranTime);
    slp_TillLineR(w, h);
    if (!slp_Param("TIL", 15) && !h.salesRep.trimmed().isEmpty()) slp_RepLine(w, h.salesRep, h.repName);
    slp_DocLine(w, h, kDocNoShort);
    slp_ReferenceLines(w, h, true);
    slp_LicenseLine(w, h);
    w.rule('=');
    if (slp_ShowsCustomer(h)) slp_DeliveryBlock(w, h);
}

// ---- line fields ----

QString slp_StarQty(double quantity, int digits, int width) {
    return sg_CentreText(QLatin1Char('*') + fmt_General(quantity, digits) + QLatin1Char('*'), width);
}

QString slp_VatBracket(double rate) {
    return sg_PadLeft(QLatin1Char('[') + fmt_General(rate, 5) + QStringLiteral("%]"), QLatin1Char(' '), 5);
}

QString slp_VatDot(double rate) {
    const bool whole = rate == std::floor(rate);
    return sg_PadLeft(QStringLiteral("VAT.") + fmt_Float(whole ? QStringLiteral("%.0f") : QStringLiteral("%.2f"), rate) +
                          QLatin1Char('%'),
                      QLatin1Char(' '), 5);
}

QString slp_VatRate(double rate) { return fmt_General(rate, 5); }

void slp_DiscountLine(SlipWriter& w, const QString& type, double quantity, double value, double discount) {
    if (type == QLatin1String("P"))
        w.line(kDiscountPerc + ft("%6.2f", value) + QStringLiteral("%  ") + ft("%6.2f", discount));
    else if (type == QLatin1String("V"))
        w.line(kDiscountValue + ft("%6.2f", quantity) + QStringLiteral(" x ") + ft("%6.2f", value) + QStringLiteral("  ") +
               ft("%6.2f", discount));
}

// ---- totals ----

void slp_TenderLines(SlipWriter& w, const SlipTotals& t, bool wallets) {
    const struct {
        const char* label;
        double amount;
        bool shown;
    } lines[] = {
        {"Cash...............: ", t.cash + t.change, true},   {"Cheques............: ", t.cheques, true},
        {"Credit Cards.......: ", t.cards, true},             {"Vouchers...........: ", t.vouchers, true},
        {"Transfers..........: ", t.transfers, true},         {"Wallets............: ", t.wallets, wallets},
        {"Tender1............: ", t.tender[0], true},         {"Tender2............: ", t.tender[1], true},
        {"Tender3............: ", t.tender[2], true},         {"Tender4............: ", t.tender[3], true},
    };
    for (const auto& l : lines)
        if (l.shown && l.amount > 0) w.line(QLatin1String(l.label) + fmt_Float(QStringLiteral("%12.2f"), l.amount));
}

void slp_TenderedValues(SlipWriter& w, const SlipTotals& t, bool wallets) {
    if (t.tendered > 0) {
        w.blank();
        w.line(kTenderedValues);
        w.blank();
    }
    slp_TenderLines(w, t, wallets);
    if (t.change > 0) w.line(kChangeGiven + f("%12.2f", t.change));
}

void slp_RoundingLines(SlipWriter& w, const SlipTotals& t, const QString& customerLabel, const QString& companyLabel) {
    const auto centsRoundedDown = [&] {
        w.blank();
        w.line(kCentsRoundedDown + fmt_Float(QStringLiteral("%10.2f"), t.roundDown));
    };
    if (slp_Param("CO", 2) && t.roundUp > 0) {
        w.blank();
        w.line(customerLabel + fmt_Float(QStringLiteral("%2.2f"), t.roundUp));
        w.line(companyLabel + fmt_Float(QStringLiteral("%2.2f"), t.roundDown));
    } else if (t.roundDown > 0) {
        centsRoundedDown();
    }
}

void slp_SavingsLines(SlipWriter& w, double savings) {
    if (savings <= 0) return;
    w.line(kSaved + gCCYSymbol + QLatin1Char(' ') + fmt_General(savings, 8) + kSavedTail);
    w.line(sg_CentreText(kDeals, kSlipRule));
    w.blank();
}

void slp_MessageFooter(SlipWriter& w, const SlipRequest& r) {
    if (r.msgText.trimmed().isEmpty()) return;
    w.line(r.msgText);
    w.blank();
}

void slp_DrawerKickFor(SlipWriter& w, const SlipRequest& r, const QString& txTp) {
    // A re-print from the back office never opens a till's drawer.
    if (r.drawerKick && !r.reprint && slp_IsCashDocument(txTp)) slp_DrawerKick(w);
}

// ---- loyalty ----

SlipLoyalty slp_ReadLoyalty(const QString& uField4, int points, const QString& unit, const QString& routine) {
    SlipLoyalty l;
    l.points = points;
    l.member = uField4.startsWith(QLatin1String("VIP")) ? slp_ParseMember(uField4) : SlipMember();
    if (l.member.member) {
        // A member number that is no whole number (a damaged loyalty text)
        // has no points to look up.
        l.memberNo = l.member.number.trimmed().toInt(&l.memberNoValid);
        if (l.memberNoValid) slp_Safely(unit, routine, [&] { l.balance = su_SumMemberPoints(l.memberNo); });
    }
    l.message = slp_LoyaltyMessage(l.member.member, l.points);
    return l;
}

QString slp_MemberLevel(const SlipLoyalty& l, const QString& unit, const QString& routine) {
    QString level;
    if (l.memberNoValid) slp_Safely(unit, routine, [&] { sfbrt_Get_VIPMember_Level(l.memberNo, level); });
    return level;
}

void slp_LoyaltyBlocks(SlipWriter& w, const SlipLoyalty& l, const QString& invitation, const QString& unit,
                       const QString& routine) {
    const QString name = sfbrt_GetParamValue(QStringLiteral("VIP"), 1).trimmed();
    if (!l.member.member && l.points != 0) {
        w.line(sg_CentreText(QStringLiteral("By not being a ") + name + QStringLiteral(" Member"), kSlipRule));
        w.blank();
        w.line(l.message);
        w.blank();
        w.line(QStringLiteral("JOIN THE ") + name + QLatin1Char(' ') + invitation);
        w.rule('-');
    } else if (l.member.member && l.balance != 0) {
        const QString level = slp_MemberLevel(l, unit, routine);
        w.line(sg_CentreText(QStringLiteral("* ") + name + QStringLiteral(" Member *"), kSlipRule));
        w.line(l.message);
        w.line(QStringLiteral("You NOW HAVE: ") + QString::number(l.balance) + QStringLiteral(" Points."));
        w.line(QStringLiteral("Your LEVEL IS: ") + level);
        w.rule('-');
    }
}

// ---- kits ----

void slp_KitPromotionItems(SlipWriter& w, const QString& stockCode, double lineQty, const QString& unit, const QString& routine) {
    BrtQuery& q = gData.vLoadQuery1;
    if (!slp_Lookup(q,
                    QStringLiteral(" SELECT T0.*, T1.DESCRIPTION1 ") + QStringLiteral(" FROM STKKITMASTER T0 WITH (NOLOCK) ") +
                        QStringLiteral(" INNER JOIN STKMASTER T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH ") +
                        QStringLiteral(" AND T1.STOCKCODE = T0.KITSTOCKCODE AND T1.LINKCODE = T0.KITLINKCODE ") +
                        QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.BRANCH = ") + sg_Quoted(gStockBranch) +
                        QStringLiteral(" AND T0.STOCKCODE = ") + sg_Quoted(stockCode) + QStringLiteral(" ORDER BY T1.DESCRIPTION1 "),
                    QStringLiteral("999999"), QStringLiteral("STKKITMASTER"), unit, routine) ||
        q.Eof())
        return;
    w.blank();
    w.line(sg_CentreText(kKitPromotionItems, kSlipRule));
    for (; !q.Eof(); q.Next())
        w.line(ft("%6.2f", slp_Number(q, "KitQty") * lineQty) + QStringLiteral(" x ") + slp_Text(q, "DESCRIPTION1").left(30));
    q.Close();
}

// ---- serial numbers ----

QString slp_SerialTrack(const QString& stockCode, const QString& linkCode, const QString& unit, const QString& routine) {
    BrtQuery q(QStringLiteral("qrySlipSerialTrack"), &gData.Brantel);
    if (!slp_Lookup(q,
                    QStringLiteral("SELECT [SerialTrack] FROM STKMaster WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                        QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND [StockCode] = ") +
                        sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") + sg_Quoted(linkCode),
                    QStringLiteral("SVR-34"), QStringLiteral("STKMaster"), unit, routine) ||
        q.Eof())
        return QString();
    return slp_Text(q, "SerialTrack");
}

bool slp_ReadSerials(const SlipHead& h, const QString& stockCode, const QString& linkCode, const QString& unit,
                     const QString& routine, QStringList& serials) {
    serials.clear();
    BrtQuery q(QStringLiteral("qrySlipSerials"), &gData.Brantel);
    if (!slp_Lookup(q,
                    QStringLiteral("SELECT [SerialNo] FROM STKSerialMst WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                        QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [StockCode] = ") +
                        sg_Quoted(stockCode) + QStringLiteral(" AND [LinkCode] = ") + sg_Quoted(linkCode) +
                        QStringLiteral(" AND [DebAccount] = ") + sg_Quoted(h.account) + QStringLiteral(" AND [DebDocNo] = ") +
                        sg_Quoted(h.docNo) + QStringLiteral(" AND [DocTxTp] = ") + sg_Quoted(h.txTp) +
                        QStringLiteral(" ORDER BY [SerialNo]"),
                    QStringLiteral("SVR-34"), QStringLiteral("STKSerialMst"), unit, routine))
        return false;
    for (; !q.Eof(); q.Next()) serials << slp_Text(q, "SerialNo");
    return true;
}

void slp_SerialLines(SlipWriter& w, const SlipHead& h, const QString& stockCode, const QString& linkCode, const QString& unit,
                     const QString& prefix) {
    if (slp_SerialTrack(stockCode, linkCode, unit, prefix + QStringLiteral("_Verify_SerialItem")).trimmed() != QLatin1String("Y"))
        return;
    QStringList serials;
    if (!slp_ReadSerials(h, stockCode, linkCode, unit, prefix + QStringLiteral("_Read_Serials"), serials))
        throw SlipEnded(QStringLiteral("The serial numbers of ") + stockCode.trimmed() + QStringLiteral(" could not be read"), 5);
    if (serials.isEmpty()) return;
    w.line(kSerialNumber);
    for (const QString& s : serials) w.line(s);
}

// ---- the end of a slip ----

SlipConfirmationDoc slp_ConfirmationDoc(const SlipHead& h) {
    return {h.tranDate, h.tranTime, h.tillNo, h.cashier, h.txDesc, h.docNo, h.account, h.name};
}

void slp_TillBarcodeEnd(SlipWriter& w, const SlipRequest& r, const SlipHead& h, double cards) {
    slp_MessageFooter(w, r);
    if (slp_Param("TIL", 68))
        slp_BarcodeBlock(w, slp_TillBarcodeDigits(h.tillNo, h.docNo), r.reprint, false);
    else
        w.raw(escpos::kReset);
    slp_Cut(w, 7);
    w.blank();
    if (cards > 0) slp_CardConfirmation(w, slp_ConfirmationDoc(h), cards);
    slp_DrawerKickFor(w, r, h.txTp);
    w.blank();
}

void slp_DocBarcodeEnd(SlipWriter& w, const SlipRequest& r, const SlipHead& h) {
    slp_MessageFooter(w, r);
    if (slp_Param("TIL", 68))
        slp_BarcodeBlock(w, slp_BarcodeDigits(QStringLiteral("61"), h.docNo), r.reprint, false);
    else
        w.raw(escpos::kReset);
    slp_Cut(w, 5);
    w.blank();
    if (slp_IsCashDocument(h.txTp)) {
        slp_DrawerKickFor(w, r, h.txTp);
        w.blank();
    }
}

// ---- barcodes ----

QString slp_TillBarcodeDigits(const QString& tillNo, const QString& docNo) {
    const QString till = tillNo.trimmed();
    return QLatin1Char('6') + (till.size() > 3 ? till.right(3) : sg_PadLeft(till, QLatin1Char('0'), 3)) +
           sg_PadLeft(docNo.trimmed().left(8), QLatin1Char('0'), 8);
}

QString slp_Slip9BarcodeDigits(const QString& docNo) {
    return QLatin1Char('6') + sg_PadLeft(docNo.trimmed(), QLatin1Char('0'), 11);
}
