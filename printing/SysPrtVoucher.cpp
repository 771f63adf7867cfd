// Slip "VOUCHER": a voucher of the till voucher table on the receipt
// printer. Titled by its type, with the branch's letterhead, the voucher
// data, the amount, the signature lines and validity, and a CODE39 barcode
// of its number (CO 22 "Y": its key). A returns voucher prints a customer
// copy and an internal copy that lists the returned items.
#include "printing/SysPrtVoucher.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"

#include <QDate>

namespace {

using escpos::bytes;

const QString kUnit = QStringLiteral("SysPrtVoucher");

// The titles of the voucher types, centred to 26 in the title font.
const struct {
    const char* type;
    const char* title;
} kTitles[] = {
    {"C", "CHANGE VOUCHER "},     {"E", "EMPTIES VOUCHER "}, {"G", "GIFT VOUCHER ISSUED"}, {"P", "PENSION VOUCHER ISSUED"},
    {"A", "ATM VOUCHER ISSUED"},  {"R", "RETURNS VOUCHER "}, {"S", "STOKVEL VOUCHER"},     {"H", "STOKVEL DISCOUNT"},
    {"T", "CORPORATE VOUCHER "},
};
constexpr int kTitleWidth = 26;

const QString kDuplicate = QStringLiteral("* DUPLICATE COPY *");
const QString kVoucherNo = QStringLiteral("Voucher No...: ");
const QString kTillNo = QStringLiteral("Till No......: ");
const QString kSalesrep = QStringLiteral("Salesrep.....: ");
const QString kDateCreated = QStringLiteral("Date Created.: ");
const QString kAccountNo = QStringLiteral("Account No...: ");
const QString kName = QStringLiteral("Name...: ");
const QString kReference = QStringLiteral("Voucher Reference: ");
const QString kIssuerName = QStringLiteral("Issuer Name...  :********** ");
const QString kPensionCard = QStringLiteral("Pension Card...  :********** ");
const QString kAuthNo = QStringLiteral("Auth No...  : ");
const QString kAmount = QStringLiteral("Amount : ");
const QString kReason = QStringLiteral("Reason : ");
const QString kAuthorised = QStringLiteral("Authorised by.: _______________________");
const QString kSignature = QStringLiteral("Signature.....: _______________________");
const QString kValidFor = QStringLiteral("VOUCHER VALID FOR ");
const QString kDaysOnly = QStringLiteral(" DAYS ONLY");
const QString kCustomerCopy = QStringLiteral("CUSTOMER COPY");
const QString kInternalCopy = QStringLiteral("INTERNAL COPY");
const QString kItemCode = QStringLiteral("Item Code : ");
const QString kEndOfItems = QStringLiteral("** END OF ITEMS LIST **");

using namespace slip_format;

// The voucher as the slip prints it.
struct Voucher {
    QString type, account, name, dateCreated, expiryDate, tillNo, docNo, docTxTp, description, key, externalNo, referenceNo;
    double amount = 0;
    QString repCode, repName, cashier;
    int daysValid = 0;
};

Voucher readRow(BrtQuery& v) {
    Voucher x;
    x.type = slp_Text(v, "VoucherType").trimmed();
    x.account = slp_Text(v, "Account");
    x.name = slp_Text(v, "Name");
    x.dateCreated = slp_Text(v, "DateCreated");
    x.expiryDate = slp_Text(v, "VoucherExpDate");
    x.tillNo = slp_Text(v, "TillNo");
    x.amount = slp_Number(v, "Amount");
    x.docNo = slp_Text(v, "DocNo");
    x.docTxTp = slp_Text(v, "DocTxTp");
    x.description = slp_Text(v, "Description");
    x.key = slp_Text(v, "VoucherKey");
    x.externalNo = slp_Text(v, "ExternalNo");
    x.referenceNo = slp_Text(v, "ReferenceNo");
    return x;
}

// The rows of `table` of the document that issued the voucher, into `d`;
// false after a read error (shown under `code`).
bool readIssuingDocument(BrtQuery& d, const Voucher& x, const QString& table, const char* code, const char* routine) {
    return slp_LookupText(d,
                          QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                              QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND [TxTp] = ") +
                              sg_Quoted(x.docTxTp) + QStringLiteral(" AND [DocNo] = ") + sg_Quoted(x.docNo),
                          QLatin1String(code), QStringLiteral("SQL Error on Table: ") + table, kUnit, QLatin1String(routine));
}

// The rep of the document that issued the voucher; blank when there is no
// such document, and after a read error (shown).
QString issuingRep(const Voucher& x) {
    BrtQuery& d = gData.vQuery5;
    if (!readIssuingDocument(d, x, QStringLiteral("DOCHEADER"), "100136", "spv_GetVoucherDetails")) return QString();
    const QString rep = d.Eof() ? QString() : slp_Text(d, "SALESREP");
    d.Close();
    return rep;
}

class VoucherSlip {
public:
    VoucherSlip(const VoucherSlipJob& job, Voucher voucher) : job_(job), v_(std::move(voucher)) {}

    void print(SlipWriter& w) {
        w_ = &w;
        printCopy(1);
        if (v_.type == QLatin1String("R")) printCopy(2);
    }

private:
    SlipWriter& w() { return *w_; }

    void printCopy(int copy) {
        w().blank();
        w().raw(escpos::kReset);
        w().raw(escpos::kTitleMode);
        w().raw(escpos::kReverseOn);
        for (const auto& t : kTitles)
            if (v_.type == QLatin1String(t.type)) w().line(sg_CentreText(QLatin1String(t.title), kTitleWidth));
        if (v_.type == QLatin1String("R")) w().line(sg_CentreText(copy == 1 ? kCustomerCopy : kInternalCopy, kTitleWidth));
        w().raw(escpos::kReverseOff);
        w().raw(escpos::kReset);
        w().raw(escpos::kBoldOn);
        if (job_.duplicate == QLatin1String("Y")) w().line(sg_CentreText(kDuplicate, 38));
        spv_BranchLetterhead(w());
        w().raw(escpos::kTitleMode);
        w().line(kVoucherNo + job_.voucherNo);
        w().raw(escpos::kReset);
        w().line(kTillNo + (v_.tillNo + QLatin1Char('/') + v_.cashier).left(23));
        if (!v_.repCode.trimmed().isEmpty()) w().line(kSalesrep + (v_.repCode + QLatin1Char('/') + v_.repName).left(23));
        w().line(kDateCreated + v_.dateCreated + QStringLiteral("  -  ") + job_.printTime);
        if (!v_.account.trimmed().isEmpty()) w().line(kAccountNo + v_.account);
        w().line(kName + v_.name.left(38));
        if (!v_.referenceNo.trimmed().isEmpty()) {
            w().raw(escpos::kBoldOn);
            w().line(kReference + v_.referenceNo);
            w().raw(escpos::kReset);
        }
        if (v_.type == QLatin1String("P")) w().line(kPensionCard);
        else if (v_.type == QLatin1String("G")) w().line(kIssuerName);
        else if (v_.type == QLatin1String("A")) w().line(kAuthNo + v_.externalNo);
        w().rule('-');
        w().raw(escpos::kTitleMode);
        w().line(kAmount + gCCYSymbol + QLatin1Char(' ') + f("%-10.2f", v_.amount));
        w().raw(escpos::kReset);
        w().rule('-');
        if (v_.type != QLatin1String("P")) {
            if (!v_.description.trimmed().isEmpty()) w().line(kReason + v_.description.left(28));
            w().blank(2);
            w().line(kAuthorised);
            w().blank(2);
            w().line(kSignature);
            w().blank();
            w().line(kValidFor + QString::number(v_.daysValid) + kDaysOnly);
            w().blank();
        }
        if (v_.type == QLatin1String("R") && copy == 2) printItems();
        w().blank();
        spv_Code39Block(w(), slp_Param("CO", 22) ? v_.key.trimmed() : job_.voucherNo);
        slp_Cut(w(), 7);
        w().blank();
        w().raw(escpos::kDrawerKickTail);
    }

    // The items of the document that issued a returns voucher.
    void printItems() {
        BrtQuery& d = gData.vQuery4;
        if (!readIssuingDocument(d, v_, QStringLiteral("DocDetails"), "100137", "spv_GetDocDetails")) return;
        if (d.Eof()) {
            d.Close();
            return;
        }
        w().raw(escpos::kBoldOn);
        w().rule('-');
        for (; !d.Eof(); d.Next()) {
            const QString link = slp_Text(d, "LinkCode");
            w().line(slp_Text(d, "Description1").left(kSlipRule));
            w().line(kItemCode + (link.isEmpty() ? slp_Text(d, "StockCode") : link));
            w().line(sg_PadRight(fmt_Shortest(slp_Number(d, "Quantity")).trimmed() + QStringLiteral("   x  ") +
                                     f("%10.2f", slp_Number(d, "Price")).trimmed(),
                                 QLatin1Char(' '), 27) +
                     sg_PadLeft(f("%10.2f", slp_Number(d, "LineTotalIncl")).trimmed(), QLatin1Char(' '), 12));
            w().rule('-');
        }
        w().line(sg_CentreText(kEndOfItems, kSlipRule));
        d.Close();
    }

    const VoucherSlipJob& job_;
    Voucher v_;
    SlipWriter* w_ = nullptr;
};

}  // namespace

void spv_BranchLetterhead(SlipWriter& w) {
    w.raw(escpos::kReset);
    w.raw(escpos::kBoldOn);
    w.line(gBRName.left(50));
    w.raw(escpos::kReset);
    for (const QString* a : {&gBRBusAddress1, &gBRBusAddress2, &gBRBusAddress3, &gBRBusAddress4})
        if (!a->trimmed().isEmpty()) w.line(a->left(kSlipRule));
    if (!gBRTel.trimmed().isEmpty()) w.line(QStringLiteral("Tel : ") + gBRTel);
    if (!gBRFax.trimmed().isEmpty()) w.line(QStringLiteral("Fax : ") + gBRFax);
    if (!gBREmail.trimmed().isEmpty()) w.line(QStringLiteral("E-mail: ") + gBREmail);
    slp_LetterheadNumbers(w);
    w.rule('=');
}

int spv_DaysValid(const QString& dateCreated, const QString& expiryDate) {
    if (dateCreated.trimmed().isEmpty() || expiryDate.trimmed().isEmpty()) return 0;
    const QDate from = sg_ParseDate(dateCreated), to = sg_ParseDate(expiryDate);
    return from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0;
}

QString spv_Code39Text(const QString& text) {
    static const QString kValid = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");
    QString out;
    for (const QChar c : text.toUpper())
        if (kValid.contains(c)) out += c;
    return out;
}

void spv_Code39Block(SlipWriter& w, const QString& text) {
    w.raw(bytes({0x1D, 0x48, 0x00}));  // GS H 0: no text under the bars
    w.raw(bytes({0x1D, 0x66, 0x01}));  // GS f 1: font B
    w.raw(escpos::kBarcodeHeight);
    w.raw(escpos::kBarcodeWidth);
    w.raw(escpos::kCentre);
    // A printer takes CODE39 data of its own characters only; anything else
    // ends the command early and prints the rest as text.
    const QString data = spv_Code39Text(text).trimmed();
    if (!data.isEmpty()) w.raw(escpos::code39(T(data)));
    w.raw(escpos::kLeft);
}

bool spv_ReadVoucher(BrtQuery& q, const QString& branch, const QString& voucherNo, const QString& table, const QString& unit,
                     const QString& routine) {
    if (!slp_LookupText(q,
                        QStringLiteral("SELECT * FROM POSVouchers WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                            QStringLiteral(" AND [VoucherBranch] = ") + sg_Quoted(branch.trimmed().isEmpty() ? gBranch : branch) +
                            QStringLiteral(" AND [VoucherNo] = ") + sg_Quoted(voucherNo),
                        QStringLiteral("100136"), QStringLiteral("SQL Error on Table: ") + table, unit, routine))
        return false;
    return !q.Eof();
}

SlipResult spv_PrintVoucher(const VoucherSlipJob& in) {
    VoucherSlipJob job = in;
    if (job.printTime.isEmpty()) job.printTime = sg_GetTime();
    BrtQuery& v = gData.vQuery5;
    if (!spv_ReadVoucher(v, job.branch, job.voucherNo, QStringLiteral("POSVouchers"), kUnit, QStringLiteral("spv_GetVoucherDetails"))) {
        v.Close();
        SlipResult none;
        none.error = QStringLiteral("No voucher ") + job.voucherNo;
        return none;
    }
    Voucher x = readRow(v);
    v.Close();
    job.voucherType = x.type;
    x.repCode = issuingRep(x);
    x.daysValid = spv_DaysValid(x.dateCreated, x.expiryDate);
    slp_Safely(kUnit, QStringLiteral("spv_PrintVoucher"), [&] { sld_GetCashierName(gBranch, x.tillNo, QString(), x.cashier); });
    if (!x.repCode.trimmed().isEmpty())
        slp_Safely(kUnit, QStringLiteral("spv_PrintVoucher"), [&] { sld_GetSalesRep(gBranch, x.repCode, x.repName); });
    VoucherSlip slip(job, std::move(x));
    return slp_RunJob(job.printerName, kUnit, QStringLiteral("spv_PrintVoucher"), [&](SlipWriter& w) { slip.print(w); });
}

BRT_PRINTS(SysPrtVoucher) {
    prt_RegisterSlip(QStringLiteral("VOUCHER"), SlipKind::Other, [](const SlipJob& j) {
        return spv_PrintVoucher({j.voucherNo, j.branch, j.voucherType, j.duplicate, j.request.printerName, j.request.printedTime});
    });
}
