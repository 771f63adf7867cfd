#pragma once
// What the stock movement, document, transfer, deal-sheet and promotion
// report forms share: the checks of a required date range, the creditor
// rows a document's supplier is read from, the inter-branch transfer
// statuses, and the busy extraction of the small one-query forms.
#include <QString>
#include <QStringList>

class QLineEdit;
class TfrmReportBase;

// The messages of a date range that must be given and in order.
struct DateRangeTexts {
    const char* noFrom;
    const char* noTo;
    const char* reversed;
    bool focusToOnReversed = false;  // the To Date takes the focus on a reversed range
};
inline constexpr DateRangeTexts kTransferDates{"Enter the From Date", "Enter the TO Date", "From Date CANNOT BE after TO Date"};
inline constexpr DateRangeTexts kPromotionDates{"Please Enter The Fromdate", "Please Enter The Todate",
                                                "Fromdate Cannot Exceed The Todate", true};
// Both dates given and the first not after the second ("yyyy/mm/dd" texts);
// otherwise the message (kind "Error") and the focus on the date concerned.
bool stk_CheckDateRange(TfrmReportBase& form, QLineEdit* from, QLineEdit* to, const DateRangeTexts& texts);

// A To Date before the From Date: "From Date Cannot be Later the TO Date "
// with the focus on the To Date. A blank date sets no bound, unless
// blankToIsEarliest: then a blank To Date after a From Date is refused.
bool stk_CheckToNotBeforeFrom(TfrmReportBase& form, QLineEdit* from, QLineEdit* to, bool blankToIsEarliest);

// Today in both date edits, the focus on the first (claims and promotions).
void stk_TodayRange(QLineEdit* from, QLineEdit* to);

// The creditor row of a supplier account on alias `alias`, joined to the
// account column of a document: creditors are kept in the creditor-share
// branch, whatever branch the document belongs to.
QString stk_CreditorJoin(const QString& alias, const QString& coColumn, const QString& accountColumn);

// The inter-branch transfer statuses: "0" any status but authorised or
// deleted, "4" range error at the source, "5" at the target, "7"
// transmitted, "8" pending authorisation, "9" authorised, "D" deleted.
// The condition on the status column (with " AND "), empty for "A" (all),
// and the status's meaning for the criteria line.
QString stk_IBTStatusCondition(const QString& column, const QString& code, QString* meaning = nullptr);

// The extraction of a one-query form: "Extracting Data... Please Wait!"
// and the busy cursor while it lasts.
class StockExtraction {
public:
    explicit StockExtraction(TfrmReportBase& form);
    ~StockExtraction();
    StockExtraction(const StockExtraction&) = delete;
    StockExtraction& operator=(const StockExtraction&) = delete;
};
