#pragma once
// What the till-slip layouts after SLIP1 print alike: the document's header
// values and totals as values, the header lines, the customer and delivery
// blocks, the totals, tenders, rounding and savings lines, the loyalty
// blocks, the serial numbers and the number formats of their VAT rates and
// barcodes. Each layout (printing/SysPrtSlipNN.cpp) puts these together in
// its own order; the frame (SlipFrame.h) holds what every slip shares.
#include "core/BrtQuery.h"
#include "printing/FormatFloat.h"
#include "printing/SlipFrame.h"

#include <QString>
#include <QStringList>

// ---- fixed texts ----
namespace slip_text {
inline const QString kAccount = QStringLiteral("Account : ");
inline const QString kRep = QStringLiteral("Rep  : ");
inline const QString kOurReference = QStringLiteral("Our Reference : ");
inline const QString kCustVatShort = QStringLiteral("Cust.VAT.No.  : ");
inline const QString kCustVat = QStringLiteral("Customer VAT No.: ");
inline const QString kRefQuote = QStringLiteral("Ref.Quote     : ");
inline const QString kRefOrder = QStringLiteral("Ref.Order     : ");
inline const QString kLicense = QStringLiteral("License No.   : ");
inline const QString kDocNoShort = QStringLiteral(" No.: ");
inline const QString kItemCode = QStringLiteral("Item Code : ");
inline const QString kUnits = QStringLiteral("       Units: ");
inline const QString kBarcode = QStringLiteral("BARCODE: ");
inline const QString kFreeStock = QStringLiteral("** PROMOTION FREE STOCK : ");
inline const QString kReturnedEmpty = QStringLiteral("** RETURNED EMPTY ITEM **");
inline const QString kDiscountPerc = QStringLiteral("Discount Perc    ");
inline const QString kDiscountValue = QStringLiteral("Discount Value    ");
inline const QString kSize = QStringLiteral("Size: ");
inline const QString kSerialNumber = QStringLiteral("Serial Number:");
inline const QString kBoxQty = QStringLiteral("Box Qty : ");

inline const QString kSubTotal = QStringLiteral("        SubTotal..........: ");
inline const QString kTotalDiscount = QStringLiteral("        Total Discount....: ");
inline const QString kDiscount = QStringLiteral("        Discount..........: ");
inline const QString kVAT = QStringLiteral("        V.A.T.............: ");
inline const QString kTotal = QStringLiteral("        T O T A L.........: ");
inline const QString kRoundedTotal = QStringLiteral("        Rounded Total.....: ");
inline const QString kCentsRoundedDown = QStringLiteral("   Cents Rounded Down.....: ");
inline const QString kCustomerCharity = QStringLiteral("Customer contribution to Charity.: ");
inline const QString kCompanyCharity = QStringLiteral("Company  contribution to Charity.: ");
inline const QString kTenderedValues = QStringLiteral("Tendered Values :");
inline const QString kChangeGiven = QStringLiteral("Change Given.......: ");
inline const QString kTotalItems = QStringLiteral("Total Items  : ");
inline const QString kTotalWeight = QStringLiteral("Total Weight : ");
inline const QString kTotalBoxes = QStringLiteral("Total Boxes  : ");
inline const QString kComboPacks = QStringLiteral("Combo Packs  : ");
inline const QString kSaved = QStringLiteral("***  Today you have SAVED ");
inline const QString kSavedTail = QStringLiteral("  ***");
inline const QString kDeals = QStringLiteral("on our GREAT In-Store DEALS");
inline const QString kPrinted = QStringLiteral("Printed : ");
inline const QString kKitPromotionItems = QStringLiteral("**>> KIT PROMOTION ITEMS <<**");
}  // namespace slip_text

// ---- number formats ----
namespace slip_format {
// A value in a printf format ("%12.2f"), and the same with its blanks cut.
inline QString f(const char* format, double v) { return fmt_Float(QLatin1String(format), v); }
inline QString ft(const char* format, double v) { return f(format, v).trimmed(); }
}  // namespace slip_format

// What a layout file names without a prefix: the fixed texts, the number
// formats and the printer's bold commands.
namespace slip_layout {
using namespace slip_text;
using namespace slip_format;
using escpos::kBoldOff;
using escpos::kBoldOn;
using escpos::kBoldReverseOn;
}  // namespace slip_layout

// ---- the document as values ----

// The header values the layouts print and the look-ups made from them.
struct SlipHead {
    QString branch, sourceBranch, account, name, docNo, tranDate, tranTime, tillNo, txTp;
    QString reference, vatNumber, baseType, baseRef, salesRep, licenseNo, licenseExpDate;
    QString uField3, uField4, cellPhone, notes;
    QString address[4], delivery[4];
    int loyaltyPoints = 0;
    // From the look-ups: the cashier at the till, the transaction type's
    // description, the representative's name and the day of TranDate.
    QString cashier, txDesc, repName, dayName;
};

// How the cashier is looked up: at the log-in branch (most layouts) or the
// document's own branch (SLIP5).
enum class CashierBranch { LogIn, Document };

// Reads the header row and makes the look-ups; a failed look-up is shown
// (as `unit`, `routine`) and leaves its value blank.
SlipHead slp_ReadHead(BrtQuery& header, const QString& unit, const QString& routine,
                      CashierBranch cashierBranch = CashierBranch::LogIn);

struct SlipTotals {
    double totalExcl = 0, totalVAT = 0, totalIncl = 0, totalLineDisc = 0, roundUp = 0, roundDown = 0;
    double tendered = 0, change = 0, cash = 0, cheques = 0, cards = 0, vouchers = 0, transfers = 0, wallets = 0;
    double tender[4] = {0, 0, 0, 0};
    // TotalIncl + RoundingUp when that is above 0, else TotalIncl - RoundingDown.
    double rounded() const { return roundUp > 0 ? totalIncl + roundUp : totalIncl - roundDown; }
};
SlipTotals slp_ReadTotals(BrtQuery& header);

// ---- a layout ----

// The drawer kick of a cash document printed as the original.
void slp_DrawerKickFor(SlipWriter& w, const SlipRequest& r, const QString& txTp);

// What every layout class starts from: its request, the document's data
// sets, the header values once read, and the writer of the job while it
// prints.
class SlipLayoutBase {
public:
    explicit SlipLayoutBase(const SlipRequest& r) : r_(r), hdr_(slp_Header(r)), lines_(slp_Lines(r)) {}
    virtual ~SlipLayoutBase() = default;

protected:
    // The order most layouts print in: the header values read, the cash
    // drawer opened first where `kickFirst` (a cash document's original),
    // then the header, the lines and the totals.
    void printInOrder(SlipWriter& w, const QString& unit, const QString& routine, bool kickFirst = false) {
        start(w, unit, routine);
        if (kickFirst) slp_DrawerKickFor(w, r_, head_.txTp);
        printHeader();
        printLines();
        printTotals();
    }
    virtual void printHeader() {}
    virtual void printLines() {}
    virtual void printTotals() {}
    // Takes the writer and reads the header values (slp_ReadHead).
    void start(SlipWriter& w, const QString& unit, const QString& routine,
               CashierBranch cashierBranch = CashierBranch::LogIn) {
        w_ = &w;
        head_ = slp_ReadHead(hdr_, unit, routine, cashierBranch);
    }
    QString l(const char* field) const { return slp_Text(lines_, field); }
    double ln(const char* field) const { return slp_Number(lines_, field); }
    SlipWriter& w() { return *w_; }

    const SlipRequest& r_;
    BrtQuery& hdr_;
    BrtQuery& lines_;
    SlipWriter* w_ = nullptr;
    SlipHead head_;
};


// Runs a look-up of the core; its error is shown and the slip goes on.
void slp_Safely(const QString& unit, const QString& routine, const std::function<void()>& read);


// The "Y" of a parameter.
bool slp_Param(const char* code, int no);

// ---- header lines ----

// "Till : " + TillNo + "/" + the cashier with trailing blanks cut.
void slp_TillLineR(SlipWriter& w, const SlipHead& h);
// "Date : " + date + " " + time + " [" + day + "]", no highlight.
void slp_PlainDateLine(SlipWriter& w, const SlipHead& h);
// "Rep  : " + SalesRep + "/" + the trimmed name.
void slp_RepLine(SlipWriter& w, const QString& repCode, const QString& repName);
// The description with trailing blanks cut, `separator` and DocNo.
void slp_DocLine(SlipWriter& w, const SlipHead& h, const QString& separator);
// "Our Reference : ", with custVat "Cust.VAT.No.  : ", and the quote or
// order it was made from, each only when there is one.
void slp_ReferenceLines(SlipWriter& w, const SlipHead& h, bool custVat);
// "License No.   : " + licence + "  [" + expiry + "]" when there is one.
void slp_LicenseLine(SlipWriter& w, const SlipHead& h);

// Whether the customer's own lines print: always for account documents,
// for cash documents when the account is not the user's walk-in account.
bool slp_ShowsCustomer(const SlipHead& h);

// The customer block: account/name, then what `parts` names, then a rule.
struct SlipCustomerParts {
    bool cellPhone = false;
    bool deliveryAddress = false;  // DeliveryAddress1..4 instead of Address1..4
    bool license = false;
};
void slp_CustomerBlock(SlipWriter& w, const SlipHead& h, SlipCustomerParts parts);
// DeliveryAddress1..4 that are not blank, and a rule when one printed.
void slp_DeliveryBlock(SlipWriter& w, const SlipHead& h);
// SLIP4's and SLIP20's header after the letterhead: account, name, the
// date (plain or highlighted), till, the representative (parameter TIL 15
// not "Y" and one on the document), document, references, licence, a rule
// and the delivery block.
void slp_AccountHeader(SlipWriter& w, const SlipHead& h, bool plainDate);

// ---- line fields ----

// The general format of a quantity with up to `digits` significant digits
// between asterisks, centred in `width` (SLIP1's quantity field).
QString slp_StarQty(double quantity, int digits, int width);
// "[15%]": the rate in the general format (5 digits) in brackets, padded on
// the left to 5.
QString slp_VatBracket(double rate);
// "VAT.15%" (whole rates) or "VAT.15.50%", padded on the left to 5.
QString slp_VatDot(double rate);
// The rate as the rate: 15, 7.5, 14.75 (the general format, 5 digits).
QString slp_VatRate(double rate);
// SLIP3's quantity format of an item with QtyDecimal decimals.
QString sps3_QuantityFormat(int qtyDecimal);
// The "Discount Perc" or "Discount Value" line of a discounted line.
void slp_DiscountLine(SlipWriter& w, const QString& type, double quantity, double value, double discount);

// ---- totals ----

// The tender lines of the till slips, each above 0, with "%12.2f": cash
// (cash + change), cheques, cards, vouchers, transfers, wallets when
// `wallets`, tenders 1 to 4.
void slp_TenderLines(SlipWriter& w, const SlipTotals& t, bool wallets);
// SLIP7's to SLIP9's tender block: "Tendered Values :" between blank lines
// when anything was tendered, the tender lines and the change given.
void slp_TenderedValues(SlipWriter& w, const SlipTotals& t, bool wallets);
// SLIP1's rounding and charity lines (parameter CO 2).
void slp_RoundingLines(SlipWriter& w, const SlipTotals& t, const QString& customerLabel = slip_text::kCustomerCharity,
                       const QString& companyLabel = slip_text::kCompanyCharity);
// The savings lines when the base value of the lines exceeds the total.
void slp_SavingsLines(SlipWriter& w, double savings);
// The message of the print form and a blank line, when there is one.
void slp_MessageFooter(SlipWriter& w, const SlipRequest& r);
// The document as the card and wallet slips name it.
SlipConfirmationDoc slp_ConfirmationDoc(const SlipHead& h);
// SLIP7's and SLIP8's end: the print form's message, the barcode of the
// till and number (parameter TIL 68; else a printer reset), the cut, the
// card slip when cards were tendered, the drawer kick.
void slp_TillBarcodeEnd(SlipWriter& w, const SlipRequest& r, const SlipHead& h, double cards);
// SLIP4's and SLIP20's end: the print form's message, the barcode "61" +
// DocNo (parameter TIL 68; else a printer reset), the cut and a cash
// document's drawer kick.
void slp_DocBarcodeEnd(SlipWriter& w, const SlipRequest& r, const SlipHead& h);

// ---- loyalty ----

// The loyalty values of a document (parameter CO 73 "Y"): member or not,
// the member's point balance, the earned or lost message.
struct SlipLoyalty {
    SlipMember member;
    int memberNo = 0;
    bool memberNoValid = false;  // a member number that is a whole number
    int balance = 0;
    int points = 0;
    QString message;
};
SlipLoyalty slp_ReadLoyalty(const QString& uField4, int points, const QString& unit, const QString& routine);
// The member level of a whole member number, blank when none.
QString slp_MemberLevel(const SlipLoyalty& l, const QString& unit, const QString& routine);
// SLIP1's member and non-member blocks; `invitation` follows "JOIN THE " +
// name ("Program Now!" or "Programme Now!").
void slp_LoyaltyBlocks(SlipWriter& w, const SlipLoyalty& l, const QString& invitation, const QString& unit,
                       const QString& routine);

// ---- kits ----

// The kit promotion items of a kit line (SLIP4, SLIP20): a blank line, the
// heading and per component its quantity for the line and its description;
// nothing for a kit without components. A failed read is shown (`routine`)
// and the slip goes on.
void slp_KitPromotionItems(SlipWriter& w, const QString& stockCode, double lineQty, const QString& unit, const QString& routine);

// ---- serial numbers ----

// STKMaster.SerialTrack of the item; blank when there is none or the read
// failed (shown, "SVR-34").
QString slp_SerialTrack(const QString& stockCode, const QString& linkCode, const QString& unit, const QString& routine);
// The document's serial numbers of the item (log-in branch, the header's
// account, number and type); false after a read error ("SVR-34", shown).
bool slp_ReadSerials(const SlipHead& h, const QString& stockCode, const QString& linkCode, const QString& unit,
                     const QString& routine, QStringList& serials);
// A serial-tracked item's "Serial Number:" and the numbers the document
// sold (routines `prefix` + "_Verify_SerialItem" and "_Read_Serials"); a
// failed read of the numbers ends the slip with its cut (SlipEnded).
void slp_SerialLines(SlipWriter& w, const SlipHead& h, const QString& stockCode, const QString& linkCode, const QString& unit,
                     const QString& prefix);

// ---- barcodes ----

// "6" + the till (the document's, trimmed, padded on the left with "0" to
// 3, its last 3 when longer) + DocNo cut to 8 and padded on the left to 8:
// always 12 characters.
QString slp_TillBarcodeDigits(const QString& tillNo, const QString& docNo);
// "6" + DocNo padded on the left with "0" to 11; a longer number has no
// 12-digit code and is printed whole after the "6".
QString slp_Slip9BarcodeDigits(const QString& docNo);
