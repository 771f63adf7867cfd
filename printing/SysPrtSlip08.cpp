// Layout "SLIP8": the account customer's till slip. A customer block, four
// lines per document line, a signature line, and for account sales and
// returns the balance block: the balance before the document, the document,
// the new balance and an instalment of a sixth of the total.
#include "printing/SysPrtSlip08.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"

namespace {

using namespace slip_layout;

const QString kUnit = QStringLiteral("SysPrtSlip08");

const QString kSignature = QStringLiteral("Cust Signiture________________________");
const QString kPreviousBalance = QStringLiteral("         Previous Balance : ");
const QString kCurrentPurchase = QStringLiteral("         Current Purchase : ");
const QString kCurrentCredit = QStringLiteral("         Current Credit   : ");
const QString kNewBalance = QStringLiteral("         New Balance      : ");
const QString kInstallment = QStringLiteral("         Installment      : ");

class Slip8 : public SlipLayoutBase {
public:
    using SlipLayoutBase::SlipLayoutBase;

    void print(SlipWriter& w) { printInOrder(w, kUnit, QStringLiteral("sps8_PrintHeader")); }

private:
    void printHeader() override { sps8_PrintHeader(w(), r_, head_, AccountSlipHeader::Slip8); }

    void printLines() override {
        items_ = weight_ = 0;
        for (lines_.First(); !lines_.Eof(); lines_.Next()) {
            items_ += ln("Quantity");
            weight_ += ln("Weight");
            w().line(l("Description1"));
            w().line(kItemCode + l("StockCode").trimmed());
            // The rate and the discount as the values they are (15, 7.5,
            // 14.75), not cut to two significant digits.
            w().line(slp_VatRate(ln("VATRate")) + QStringLiteral("%  ") + ft("%6.2f", ln("Quantity")) + QStringLiteral(" x ") +
                     ft("%12.2f", ln("Price")) + QStringLiteral("  ") + fmt_General(ln("DiscountValue"), 5) +
                     QString(7, QLatin1Char(' ')) + ft("%10.2f", ln("LineTotalIncl")));
            if (!l("Barcode").trimmed().isEmpty()) w().line(kBarcode + l("Barcode").trimmed());
            w().rule('-');
        }
    }

    void printBalance(const SlipTotals& t) {
        const bool sale = head_.txTp == QLatin1String("POSASL");
        if (!sale && head_.txTp != QLatin1String("POSART")) return;
        double previous = 0;
        if (!sps8_PreviousBalance(head_.account, head_.txTp, head_.docNo, head_.tranDate, previous)) {
            // Without the balance only the document's own figures can be
            // right.
            w().line((sale ? kCurrentPurchase : kCurrentCredit) + f("%10.2f", t.totalIncl));
            return;
        }
        const double newBalance = sale ? previous + t.totalIncl : previous - t.totalIncl;
        // A sixth of the sale to the cent.
        const double instalment = sale ? sg_RoundTo(2, t.totalIncl / 6) : 0.0;
        w().line(kPreviousBalance + f("%10.2f", previous));
        w().line((sale ? kCurrentPurchase : kCurrentCredit) + f("%10.2f", t.totalIncl));
        w().line(kNewBalance + f("%10.2f", newBalance));
        w().line(kInstallment + f("%10.2f", instalment));
    }

    void printTotals() override {
        const SlipTotals t = slp_ReadTotals(hdr_);
        w().line(kSubTotal + f("%10.2f", t.totalExcl));
        w().line(kVAT + f("%10.2f", t.totalVAT));
        w().line(kTotal + f("%10.2f", t.totalIncl));
        w().blank(2);
        w().line(kSignature);
        w().blank();
        if (t.roundDown > 0) w().line(kRoundedTotal + f("%10.2f", t.rounded()));
        slp_RoundingLines(w(), t);
        slp_TenderedValues(w(), t, false);
        w().blank();
        w().line(kTotalItems + f("%8.2f", items_));
        w().line(kTotalWeight + f("%8.3f", weight_));
        w().blank();
        printBalance(t);
        slp_TillBarcodeEnd(w(), r_, head_, t.cards);
    }

    double items_ = 0, weight_ = 0;
};

}  // namespace

bool sps8_PreviousBalance(const QString& account, const QString& txTp, const QString& docNo, const QString& tranDate,
                          double& balance) {
    balance = 0;
    BrtQuery q(QStringLiteral("qrySlip8Balance"), &gData.Brantel);
    if (!slp_Lookup(q,
                    QStringLiteral("SELECT ROUND(SUM(CASE WHEN [DrCr] = 'D' THEN [Amount] ELSE [Amount] * -1 END), 2) AS [Balance] "
                                   "FROM DEBTxan WITH (NOLOCK) WHERE [CO] = ") +
                        sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) +
                        QStringLiteral(" AND [Account] = ") + sg_Quoted(account) + QStringLiteral(" AND [TranDate] <= ") +
                        sg_Quoted(tranDate) + QStringLiteral(" AND NOT ([TxTp] = ") + sg_Quoted(txTp) +
                        QStringLiteral(" AND [DocNo] = ") + sg_Quoted(docNo) + QStringLiteral(")"),
                    QStringLiteral("999999"), QStringLiteral("DEBTxan"), kUnit, QStringLiteral("sps8_PrintTotals")))
        return false;
    if (!q.Eof()) balance = slp_Number(q, "Balance");
    q.Close();
    return true;
}

void sps8_PrintHeader(SlipWriter& w, const SlipRequest& r, const SlipHead& h, AccountSlipHeader style) {
    const bool nine = style == AccountSlipHeader::Slip9;
    const QString mark = r.reprint ? kReprintMark : QString();
    w.blank();
    w.raw(escpos::kReset);
    w.raw(escpos::kTitleMode);
    if (!nine) w.raw(escpos::kReverseOn);
    QString title;
    if (slp_IsInvoice(h.txTp)) title = sg_CentreText(kTaxInvoice + mark, kSlipTitleWidth);
    else if (slp_IsCreditNote(h.txTp)) title = sg_CentreText((kTaxCreditNote + mark).trimmed(), kSlipTitleWidth);
    if (slp_IsInvoice(h.txTp) || slp_IsCreditNote(h.txTp)) w.line(nine ? kBoldOn + kBoldReverseOn + T(title) + kBoldOff : T(title));
    w.raw(escpos::kReset);
    w.raw(escpos::kLineSpacing);
    if (!nine) w.raw(escpos::kBoldOn);
    slp_LetterheadName(w, kSlipRule);
    if (!nine) w.raw(escpos::kReset);
    slp_LetterheadAddress(w);
    slp_LetterheadNumbers(w);
    slp_LicenseLine(w, h);
    w.rule('=');
    w.line(kAccount + h.account);
    if (nine)
        w.line(T(kDate) + kBoldOn + kBoldReverseOn +
               T(h.tranDate + QLatin1Char(' ') + h.tranTime + QStringLiteral(" [") + h.dayName.trimmed() + QLatin1Char(']')) +
               kBoldOff);
    else
        slp_PlainDateLine(w, h);
    slp_TillLineR(w, h);
    if (!nine || !slp_Param("TIL", 15)) slp_RepLine(w, h.salesRep, h.repName);
    slp_DocLine(w, h, kDocNo);
    slp_ReferenceLines(w, h, false);
    w.rule('=');
    if (slp_ShowsCustomer(h)) slp_CustomerBlock(w, h, {nine, nine, true});
}

SlipResult sps8_PrintSlip(const SlipRequest& request) {
    Slip8 slip(request);
    return slp_RunSlip(request, kUnit, QStringLiteral("sps8_PrintSlip"), [&](SlipWriter& w) { slip.print(w); });
}

BRT_PRINTS(SysPrtSlip08) {
    prt_RegisterSlip(QStringLiteral("SLIP8"), SlipKind::TillLayout, [](const SlipJob& j) { return sps8_PrintSlip(j.request); });
}
