#pragma once
// The value type of the report expression language and the program's text
// formats for numbers and dates.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace brt::report {

struct Value {
    enum class Type : uint8_t { Null, Number, Text, Bool, Date };

    Type type = Type::Null;
    double num = 0;  // Number; Bool as 0/1; Date as Julian day plus fraction of the day
    QString text;    // Text

    static Value null() { return {}; }
    static Value number(double v) { Value r; r.type = Type::Number; r.num = v; return r; }
    static Value ofText(QString s) { Value r; r.type = Type::Text; r.text = std::move(s); return r; }
    static Value boolean(bool b) { Value r; r.type = Type::Bool; r.num = b ? 1 : 0; return r; }
    static Value date(double julianDay) { Value r; r.type = Type::Date; r.num = julianDay; return r; }
    static Value fromVariant(const QVariant& v);

    bool isNull() const { return type == Type::Null; }
    bool isText() const { return type == Type::Text; }
    bool isNumber() const { return type == Type::Number; }
    bool isDate() const { return type == Type::Date; }

    // Text that is not a number counts as 0, as the program's StrToFloatDef.
    double toNumber() const;
    // Numbers in the general format (up to 15 significant digits), dates as
    // "yyyy/mm/dd", booleans "True"/"False", null as empty.
    QString toText() const;
    bool toBool() const;
};

// Equality as a report compares: numbers by value, text exactly, date by day.
bool valuesEqual(const Value& a, const Value& b);
// -1, 0, 1; null sorts first, numbers before text.
int compareValues(const Value& a, const Value& b);

// The general float-to-text conversion: up to 15 significant digits, "."
// decimals, no exponent for ordinary amounts.
QString generalNumberText(double v);
// "." decimals, optional leading/trailing blanks; nullopt when not a number.
std::optional<double> parseProgramNumber(const QString& s);
// "yyyy/mm/dd", "yyyy-mm-dd" or "yyyymmdd", optionally followed by a time.
std::optional<double> parseProgramDate(const QString& s);

// Number pictures: "0", "0.00", "#,##0.00", "#,##0", "0.0##", with an
// optional negative section after ";" ("#,##0.00;(#,##0.00)"). A "," asks for
// grouping, which the program writes with a blank; decimals are ".".
QString formatNumber(double v, const QString& picture);
// Date pictures: yyyy yy mm m dd d mmm (Jan) mmmm (January) hh nn ss;
// anything else is copied.
QString formatDate(double julianDay, const QString& picture);

}  // namespace brt::report
