#pragma once
// The till-slip frame: how a slip layout is called, what every layout
// prints the same way (title, letterhead, date, till and document lines,
// logo, document barcode, cut, cash drawer, message footer, loyalty texts,
// rewards block, confirmation slips), and the 40-column rules.
//
// A layout is called once per copy with the document open in its data sets;
// it opens one printer job, writes the slip, closes the job and says whether
// the slip was printed. A printer that cannot be reached is reported to the
// user and comes back as not printed, so the caller records no print.
#include "printing/EscPos.h"
#include "printing/SysRawPrint.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class BrtQuery;

// One copy of a slip, as the document print controller hands it over.
struct SlipRequest {
    BrtQuery* header = nullptr;  // one DOCHeader row (null: gData.vQuery1)
    BrtQuery* lines = nullptr;   // its DOCDetails rows with the stock columns (null: gData.vQuery2)
    BrtQuery* payments = nullptr;  // its DOCPayments rows (null: gData.vQuery3)
    bool reprint = false;        // this copy is a re-print
    QString formCode;            // the print form ("SLIP1", ...)
    QString msgText;             // the print form's message for the foot of the slip
    QString printerName;         // blank: the user's printer (gUserPrinter)
    // The "Printed :" stamp; blank: the server's date and this clock.
    QString printedDate, printedTime;
    // The closing switches of the full till slip. No setting of a site turns
    // the confirmations on; the drawer kick is never sent for a re-print.
    bool cardConfirmation = false;
    bool walletConfirmation = false;
    bool drawerKick = true;
};

struct SlipResult {
    bool printed = false;
    QString error;  // why not, as the user was told
    // A document printed with this one (SLIP6's pick-up number), for the
    // copy's print-audit row.
    QString subTxTp{}, subDocNo{};
    explicit operator bool() const { return printed; }
};

// Thrown by a layout's body when the slip cannot go on after an error the
// user has been shown: the job gets its cut (after `blankLines` blank lines)
// and is closed, so the printer is left ready for the next slip, and the
// copy counts as not printed.
class SlipEnded : public std::runtime_error {
public:
    SlipEnded(const QString& reason, int blankLines)
        : std::runtime_error(reason.toStdString()), reason_(reason), blankLines_(blankLines) {}
    const QString& reason() const { return reason_; }
    int blankLines() const { return blankLines_; }

private:
    QString reason_;
    int blankLines_;
};

// The fixed texts every layout shares.
namespace slip_text {
inline const QString kTaxInvoice = QStringLiteral("TAX INVOICE ");
inline const QString kTaxCreditNote = QStringLiteral("*TAX CREDIT-NOTE* ");
inline const QString kReprintMark = QStringLiteral("- Reprint");
inline const QString kTradingAs = QStringLiteral("t/a ");
inline const QString kTel = QStringLiteral("Tel  : ");
inline const QString kFax = QStringLiteral("Fax  : ");
inline const QString kEMail = QStringLiteral("EMail: ");
inline const QString kRegNo = QStringLiteral("Reg No.: ");
inline const QString kVatNo = QStringLiteral("VAT No.: ");
inline const QString kDate = QStringLiteral("Date : ");
inline const QString kTill = QStringLiteral("Till : ");
inline const QString kDocNo = QStringLiteral(" No. :  ");
inline const QString kMemberEarned = QStringLiteral("You Earned: ");
inline const QString kMemberPoints = QStringLiteral(" points on this Sale");
inline const QString kNonMemberLost = QStringLiteral("You have LOST: ");
inline const QString kNonMemberPoints = QStringLiteral(" points on this Sale.");
inline const QString kRewardsTitle = QStringLiteral("Solstice Rewards");
inline const QString kRewardsBalance = QStringLiteral("Balance: ");
inline const QString kRewardsMark = QStringLiteral("Solstice");
inline const QString kLogoImage = QStringLiteral("RAWIMAGE");
}  // namespace slip_text

// Width rules of the 40-column paper.
inline constexpr int kSlipRule = 39;       // rules and cut free texts
inline constexpr int kSlipTitleWidth = 28;  // double-width titles
inline constexpr int kSlipPaperDots = 546;
inline constexpr int kSlipLogoWidth = 440, kSlipLogoHeight = 220;

// The lines of one slip job.
class SlipWriter {
public:
    explicit SlipWriter(TRawPrint& printer) : p_(printer) {}
    void line(const QByteArray& bytes) { p_.WriteString(bytes, false); }
    void line(const QString& text) { line(escpos::text(text)); }
    void raw(const QByteArray& bytes) { p_.WriteString(bytes, true); }
    void blank(int count = 1) {
        for (int i = 0; i < count; ++i) line(QByteArray());
    }
    void rule(char c) { line(QByteArray(kSlipRule, c)); }
    TRawPrint& printer() { return p_; }

private:
    TRawPrint& p_;
};

// Text to bytes, for lines that mix text with highlight strings.
inline QByteArray T(const QString& text) { return escpos::text(text); }

// ---- the entry skeleton ----

// Fills the letterhead, opens the job on the request's printer, runs the
// layout's body, closes the job. A job that fails anywhere is reported
// ("Printer Error on: " + printer) and the result says not printed.
SlipResult slp_RunSlip(const SlipRequest& request, const QString& unit, const QString& routine,
                       const std::function<void(SlipWriter&)>& body);
// The same job without the till letterhead, for the slips that print the
// branch's own (vouchers, pay-outs, dispatch notes).
SlipResult slp_RunJob(const QString& printerName, const QString& unit, const QString& routine,
                      const std::function<void(SlipWriter&)>& body);
BrtQuery& slp_Header(const SlipRequest& request);
BrtQuery& slp_Lines(const SlipRequest& request);
BrtQuery& slp_Payments(const SlipRequest& request);

// ---- shared elements ----

// POSCSH and POSASL are invoices, POSCSR and POSART credit notes; the cash
// ones also open the drawer.
bool slp_IsInvoice(const QString& txTp);
bool slp_IsCreditNote(const QString& txTp);
bool slp_IsCashDocument(const QString& txTp);

// Reset, title mode, reverse; the centred title of an invoice or a credit
// note (other types have none); reset and line spacing.
void slp_TitleBlock(SlipWriter& w, const QString& txTp, bool reprint);
// The letterhead of su_Get_Slip_Titles, its name cut to nameWidth: the
// three parts below and the "=" rule.
void slp_Letterhead(SlipWriter& w, int nameWidth);
// The name in bold and the "t/a " line of a warehouse letterhead.
void slp_LetterheadName(SlipWriter& w, int nameWidth);
// The address, telephone, fax and e-mail lines that are not blank.
void slp_LetterheadAddress(SlipWriter& w);
// "Reg No.: " and "VAT No.: ".
void slp_LetterheadNumbers(SlipWriter& w);
// The weekday of a "yyyy/mm/dd" date ("Sunday" ..), blank for no date.
QString slp_DayName(const QString& tranDate);
// "Date : " + highlighted date and time + " [" + day name + "]".
void slp_DateLine(SlipWriter& w, const QString& tranDate, const QString& tranTime);
void slp_TillLine(SlipWriter& w, const QString& tillNo, const QString& cashier);
void slp_DocumentLine(SlipWriter& w, const QString& txDesc, const QString& docNo);
// Account + "/" + name and a dotted rule, for cash documents only when the
// account is not the user's default (walk-in) account.
void slp_CustomerLine(SlipWriter& w, const QString& txTp, const QString& account, const QString& name);
bool slp_IsWalkIn(const QString& account);
// The logo picture "RAWIMAGE" when the user's USER 123 is "Y".
void slp_Logo(SlipWriter& w);
// Prefix + the document number cut to 10 and padded on the left with "0".
QString slp_BarcodeDigits(const QString& prefix, const QString& docNo);
// Reset, height, width, centre, the EAN-13 (left out on a re-print, and
// when the digits are not 12 digits, which no printer would take), the
// digits as a text line when printDigits, left alignment.
void slp_BarcodeBlock(SlipWriter& w, const QString& digits, bool reprint, bool printDigits);
// Blank lines, the pre-cut sequence and the partial cut.
void slp_Cut(SlipWriter& w, int blankLines);
void slp_DrawerKick(SlipWriter& w);

// ---- loyalty ----

struct SlipMember {
    bool member = false;
    QString number;
};
// UField4 of a member's document: "VIP-MemberNo-<number>-CardNo-<card>".
// Only a text that starts with "VIP" is read; without "-MemberNo-" there is
// no member.
SlipMember slp_ParseMember(const QString& uField4);
// The same into the return area (gRetText01 "Y", gRetText02 the number),
// every return value cleared first, as the print-table writers read it.
void sps1_ParseVIPText(const QString& text);
// "You Earned: " / "You have LOST: " messages, or the VIP 5 / VIP 6 template
// with "&&" standing for the points.
QString slp_LoyaltyMessage(bool member, int points);
// The VIP 5 (member) or VIP 6 template with the points in place of "&&";
// false when the parameter holds no such template.
bool slp_LoyaltyTemplate(bool member, int points, QString& message);
// The rewards block when CO 93 is "Y" and UField4 names "Solstice".
bool slp_WantsRewards(const QString& uField4);
void slp_RewardsBlock(SlipWriter& w, const QString& uField3);

// ---- confirmations ----

struct SlipConfirmationDoc {
    QString tranDate, tranTime, tillNo, cashier, txDesc, docNo, account, name;
};
// The separate card or wallet slip after the cut.
void slp_CardConfirmation(SlipWriter& w, const SlipConfirmationDoc& d, double amount);
// The card slip with the value as the layout writes it.
void slp_CardConfirmationValue(SlipWriter& w, const SlipConfirmationDoc& d, const QString& amount);
void slp_WalletConfirmation(SlipWriter& w, const SlipConfirmationDoc& d, double amount);

// ---- look-ups of the layouts ----

// Opens a look-up; on an SQL error shows errorNo with "SQL Error on Table: "
// + table + " :-" and the server's message (the serial reads' "SVR-34" has
// no " :-") and returns false.
bool slp_Lookup(BrtQuery& q, const QString& sql, const QString& errorNo, const QString& table, const QString& unit,
                const QString& routine);
// The same with the head of the message given: errorNo with `head`, a line
// break and the server's message.
bool slp_LookupText(BrtQuery& q, const QString& sql, const QString& errorNo, const QString& head, const QString& unit,
                    const QString& routine);
// A row value of the open data set; a column the set lacks is an error of
// the set, not an empty value.
QString slp_Text(const BrtQuery& q, const char* field);
double slp_Number(const BrtQuery& q, const char* field);
