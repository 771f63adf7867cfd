/*
 * Turns the text a user typed into an amount, a date, a count or a code, or into a refusal that
 * names the field. A reader ends either with ok true and a value, or with ok false and a refusal,
 * so the value means nothing until ok is checked. The readers share no state and can be called in
 * any order.
 */
#include "tools/accounts/TypedInput.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace {

QString shown(const QString& text) { return QStringLiteral(" : [") + text + QLatin1Char(']'); }

}  // namespace

TypedAmount acc_ReadAmount(const QString& field, const QString& text, const AmountRule& rule) {
    TypedAmount out;
    QString t = text.trimmed();
    if (t.isEmpty()) {
        if (rule.blankIsZero) out.ok = true;
        else out.refusal = QStringLiteral("Enter the ") + field;
        return out;
    }
    // Blanks and commas between digits are how the money edits group them:
    // each one before a group of three (so "1234,56" is no amount).
    static const QRegularExpression grouping(QStringLiteral("(?<=\\d)[ ,](?=\\d{3}(?!\\d))"));
    // "1,234,567.50" becomes "1234567.50", while "12,34" keeps its comma and then fails the
    // pattern below.
    t.replace(grouping, QString());
    static const QRegularExpression decimal(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = decimal.match(t);
    // "-", "." and "-." fit the pattern without holding a digit, so two empty digit groups are
    // refused; ".5" and "5." pass.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) {
        out.refusal = field + shown(text) + QStringLiteral(" is NOT a valid Amount");
        return out;
    }
    // The digits are counted as typed, zeros included: with two decimals allowed, "1.500" is
    // refused and not rounded.
    if (m.capturedLength(3) > rule.decimals) {
        out.refusal = field + QStringLiteral(" CANNOT have more than ") + QString::number(rule.decimals) + QStringLiteral(" Decimals") + shown(text);
        return out;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !(std::abs(v) <= kLargestAmount)) {
        out.refusal = field + QStringLiteral(" is too Large") + shown(text);
        return out;
    }
    // "-0" is not below zero, so it passes here even where negative amounts are refused.
    if (v < 0 && !rule.negative) {
        out.refusal = field + QStringLiteral(" CANNOT BE Negative");
        return out;
    }
    out.ok = true;
    out.value = v == 0 ? 0 : v;  // no "-0"
    return out;
}

TypedText acc_ReadDate(const QString& field, const QString& text, bool blankAllowed) {
    TypedText out;
    const QString t = text.trimmed();
    // An empty date mask trims down to its slashes, so those forms count as blank too.
    if (t.isEmpty() || t == QLatin1String("/  /") || t == QLatin1String("//")) {
        if (blankAllowed) out.ok = true;
        else out.refusal = QStringLiteral("Enter the ") + field;
        return out;
    }
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    // The parser turns down days that do not exist, such as 2023/02/30; the shape insists on the
    // full count of digits.
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
    if (!shape.match(t).hasMatch() || !d.isValid()) {
        out.refusal = field + shown(text) + QStringLiteral(" is NOT a valid Date");
        return out;
    }
    out.ok = true;
    out.value = t;
    return out;
}

TypedCount acc_ReadCount(const QString& field, const QString& text, qint64 least, qint64 most) {
    TypedCount out;
    const QString t = text.trimmed();
    // At most eighteen digits always fit a qint64, so the conversion cannot overflow. Blank text
    // fails the pattern too and leaves ok false.
    static const QRegularExpression digits(QStringLiteral("^-?\\d{1,18}$"));
    bool ok = false;
    const qint64 v = digits.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (!ok) {
        out.refusal = t.isEmpty() ? QStringLiteral("Enter the ") + field : field + shown(text) + QStringLiteral(" is NOT a valid Number");
        return out;
    }
    if (v < least || v > most) {
        out.refusal = field + QStringLiteral(" MUST BE from ") + QString::number(least) + QStringLiteral(" to ") + QString::number(most) + shown(text);
        return out;
    }
    out.ok = true;
    out.value = v;
    return out;
}

TypedText acc_ReadCode(const QString& field, const QString& text, int length, bool blankAllowed) {
    TypedText out;
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    if (t.trimmed().isEmpty() && !blankAllowed) {
        out.refusal = QStringLiteral("Enter the ") + field;
        return out;
    }
    // Trailing blanks are gone by now but leading ones count: "AB  " fits a length of 2, " AB"
    // does not.
    if (t.size() > length) {
        out.refusal = field + QStringLiteral(" CANNOT BE longer than ") + QString::number(length) + QStringLiteral(" Characters");
        return out;
    }
    out.ok = true;
    out.value = t;
    return out;
}
