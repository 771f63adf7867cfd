#pragma once
// What a user types into a tool's amount, date, count and code fields, read
// strictly: an amount is a plain decimal (an optional "-", digits with
// blanks or commas between them as the money edits show them, an optional
// "." and no more decimals than its column keeps), never an exponent, "nan",
// "inf" or a letter, and within the range of a ledger amount; a date is a
// real "yyyy/mm/dd" day; a count is whole digits in its range; a code is
// no longer than its column. A refusal names the field in the system's
// words; the caller keeps the user's text and writes nothing.
#include <QString>

struct TypedAmount {
    bool ok = false;
    double value = 0;
    QString refusal;
};
struct TypedText {
    bool ok = false;
    QString value;
    QString refusal;
};
struct TypedCount {
    bool ok = false;
    qint64 value = 0;
    QString refusal;
};

// The largest ledger amount a field takes (a money column's range, to the
// cent).
inline constexpr double kLargestAmount = 999999999999.99;

struct AmountRule {
    int decimals = 2;
    bool negative = false;  // a negative amount is taken
    bool blankIsZero = true;
};
TypedAmount acc_ReadAmount(const QString& field, const QString& text, const AmountRule& rule = {});
// A date, blank allowed when `blankAllowed` (its value then blank).
TypedText acc_ReadDate(const QString& field, const QString& text, bool blankAllowed = false);
TypedCount acc_ReadCount(const QString& field, const QString& text, qint64 least, qint64 most);
// A code or text of at most `length` characters (trimmed at the right);
// blank refused unless `blankAllowed`.
TypedText acc_ReadCode(const QString& field, const QString& text, int length, bool blankAllowed = true);
