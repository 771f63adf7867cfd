/*
 * Describes SQL Server types: it turns type names into SqlType values and back, works out the type
 * an expression yields, and maps types to and from the column declarations kept by SQLite.
 * parseSqlType looks a name up in kNames, SqlType::of fills in the class and the fixed precisions,
 * and the brackets are then checked against what that type takes. higherType and arithmeticType
 * rank two operands by typePrecedence, or merge their digits through asDecimal and cappedDecimal.
 * sqliteDeclaration and typeFromDeclaration are a pair, so a change to the text one writes must be
 * matched in the other. Throughout, a width of -1 means max and 0 means that no length was stated.
 * Nothing here holds mutable state, so calls need no order.
 */
#include "core/sql/SqlType.h"

#include <QStringList>
#include <algorithm>

namespace brt::sql {

namespace {

// parseSqlType compares for equality after lowering the case and collapsing blanks, so a spelling
// with a capital or a double blank would never match.
struct NameInfo {
    const char* spelling;  // lower case, words separated by one blank
    TypeName name;
};

// SQL Server's type names and the synonyms it takes for them.
const NameInfo kNames[] = {
    {"bit", TypeName::Bit},
    {"tinyint", TypeName::TinyInt},
    {"smallint", TypeName::SmallInt},
    {"int", TypeName::Int},
    {"integer", TypeName::Int},
    {"bigint", TypeName::BigInt},
    {"decimal", TypeName::Decimal},
    {"dec", TypeName::Decimal},
    {"numeric", TypeName::Numeric},
    {"money", TypeName::Money},
    {"smallmoney", TypeName::SmallMoney},
    {"float", TypeName::Float},
    {"double precision", TypeName::Float},
    {"real", TypeName::Real},
    {"date", TypeName::Date},
    {"time", TypeName::Time},
    {"datetime", TypeName::DateTime},
    {"datetime2", TypeName::DateTime2},
    {"smalldatetime", TypeName::SmallDateTime},
    {"datetimeoffset", TypeName::DateTimeOffset},
    {"char", TypeName::Char},
    {"character", TypeName::Char},
    {"varchar", TypeName::VarChar},
    {"char varying", TypeName::VarChar},
    {"character varying", TypeName::VarChar},
    {"nchar", TypeName::NChar},
    {"national char", TypeName::NChar},
    {"national character", TypeName::NChar},
    {"nvarchar", TypeName::NVarChar},
    {"nchar varying", TypeName::NVarChar},
    {"national char varying", TypeName::NVarChar},
    {"national character varying", TypeName::NVarChar},
    {"text", TypeName::Text},
    {"ntext", TypeName::NText},
    {"national text", TypeName::NText},
    {"xml", TypeName::Xml},
    {"sysname", TypeName::NVarChar},  // nvarchar(128)
    {"binary", TypeName::Binary},
    {"varbinary", TypeName::VarBinary},
    {"binary varying", TypeName::VarBinary},
    {"image", TypeName::Image},
    {"timestamp", TypeName::Timestamp},
    {"rowversion", TypeName::Timestamp},
    {"uniqueidentifier", TypeName::UniqueIdentifier},
    {"sql_variant", TypeName::SqlVariant},
};

// The switch has no default, so a compiler can warn when a new TypeName is left out; such a name
// would end up as Unknown. TypeClass::Null does not come from a name and is never returned here.
TypeClass classOf(TypeName n) {
    switch (n) {
    case TypeName::Bit: return TypeClass::Bit;
    case TypeName::TinyInt:
    case TypeName::SmallInt:
    case TypeName::Int:
    case TypeName::BigInt: return TypeClass::Int;
    case TypeName::Decimal:
    case TypeName::Numeric: return TypeClass::Decimal;
    case TypeName::Money:
    case TypeName::SmallMoney: return TypeClass::Money;
    case TypeName::Float:
    case TypeName::Real: return TypeClass::Float;
    case TypeName::Date:
    case TypeName::Time:
    case TypeName::DateTime:
    case TypeName::DateTime2:
    case TypeName::SmallDateTime:
    case TypeName::DateTimeOffset: return TypeClass::Date;
    case TypeName::Char:
    case TypeName::VarChar:
    case TypeName::NChar:
    case TypeName::NVarChar:
    case TypeName::Text:
    case TypeName::NText:
    case TypeName::Xml: return TypeClass::Text;
    case TypeName::Binary:
    case TypeName::VarBinary:
    case TypeName::Image:
    case TypeName::Timestamp: return TypeClass::Binary;
    case TypeName::UniqueIdentifier: return TypeClass::Guid;
    case TypeName::SqlVariant: return TypeClass::Variant;
    case TypeName::None: break;
    }
    return TypeClass::Unknown;
}

// Gives one spelling per type, so synonyms do not survive a round trip: "integer" comes back as
// "int" and "rowversion" as "timestamp". None gives empty text, not a null pointer. Each spelling
// must also be in kNames, since declarations built from it are parsed again.
const char* spellingOf(TypeName n) {
    switch (n) {
    case TypeName::Bit: return "bit";
    case TypeName::TinyInt: return "tinyint";
    case TypeName::SmallInt: return "smallint";
    case TypeName::Int: return "int";
    case TypeName::BigInt: return "bigint";
    case TypeName::Decimal: return "decimal";
    case TypeName::Numeric: return "numeric";
    case TypeName::Money: return "money";
    case TypeName::SmallMoney: return "smallmoney";
    case TypeName::Float: return "float";
    case TypeName::Real: return "real";
    case TypeName::Date: return "date";
    case TypeName::Time: return "time";
    case TypeName::DateTime: return "datetime";
    case TypeName::DateTime2: return "datetime2";
    case TypeName::SmallDateTime: return "smalldatetime";
    case TypeName::DateTimeOffset: return "datetimeoffset";
    case TypeName::Char: return "char";
    case TypeName::VarChar: return "varchar";
    case TypeName::NChar: return "nchar";
    case TypeName::NVarChar: return "nvarchar";
    case TypeName::Text: return "text";
    case TypeName::NText: return "ntext";
    case TypeName::Xml: return "xml";
    case TypeName::Binary: return "binary";
    case TypeName::VarBinary: return "varbinary";
    case TypeName::Image: return "image";
    case TypeName::Timestamp: return "timestamp";
    case TypeName::UniqueIdentifier: return "uniqueidentifier";
    case TypeName::SqlVariant: return "sql_variant";
    case TypeName::None: break;
    }
    return "";
}

// Decides both which types may be written with a length in parseSqlType and which show one in
// SqlType::text, so the two stay in step.
bool takesLength(TypeName n) {
    return n == TypeName::Char || n == TypeName::VarChar || n == TypeName::NChar || n == TypeName::NVarChar ||
           n == TypeName::Binary || n == TypeName::VarBinary;
}
bool takesMax(TypeName n) { return n == TypeName::VarChar || n == TypeName::NVarChar || n == TypeName::VarBinary; }

// Precision of an integer type taking part in decimal arithmetic.
int intPrecision(const SqlType& t) {
    switch (t.name) {
    case TypeName::Bit: return 1;
    case TypeName::TinyInt: return 3;
    case TypeName::SmallInt: return 5;
    case TypeName::BigInt: return 19;
    // Ten digits hold the largest int, 2147483647. Names not listed above get the same answer.
    default: return 10;
    }
}

// Gives an operand a precision and scale for the digit formulas: a decimal keeps its own, money
// becomes decimal(19,4), smallmoney decimal(10,4), and an integer takes its digit count with no
// scale, so tinyint becomes decimal(3,0).
SqlType asDecimal(const SqlType& t) {
    if (t.cls == TypeClass::Decimal) return t;
    if (t.cls == TypeClass::Money) return SqlType::of(TypeName::Decimal, 0, t.name == TypeName::Money ? 19 : 10, 4);
    return SqlType::of(TypeName::Decimal, 0, intPrecision(t), 0);
}

// Caps a decimal result at 38 digits, giving up scale first but keeping 6.
SqlType cappedDecimal(int p, int s) {
    if (p > 38) {
        const int whole = p - s;
        // Whole digits are kept as far as possible. With p = 51 and s = 20 there are 31 whole
        // digits, so the scale becomes max(6, 7) = 7 and the result is decimal(38,7). With 40
        // whole digits and s = 10 it is max(6, -2) = 6, and whole digits are lost instead. A scale
        // already below 6 is not raised.
        s = std::max(std::min(s, 6), 38 - whole);
        p = 38;
        if (s < 0) s = 0;
    }
    return SqlType::of(TypeName::Decimal, 0, p, s);
}

}  // namespace

SqlType SqlType::of(TypeName n, int width, int precision, int scale) {
    SqlType t;
    t.cls = classOf(n);
    t.name = n;
    t.width = width;
    t.precision = int16_t(precision);
    t.scale = int16_t(scale);
    // Money types have fixed digits, so whatever the caller passed for precision and scale is
    // overwritten.
    if (t.cls == TypeClass::Money) {
        t.precision = n == TypeName::Money ? 19 : 10;
        t.scale = 4;
    }
    // Needs t.name to be set already, because intPrecision reads it.
    if (t.cls == TypeClass::Int || t.cls == TypeClass::Bit) t.precision = int16_t(intPrecision(t));
    return t;
}

// Storage size in bytes. Int takes the default, and so does any name that is not an integer type,
// so the answer only means something for integers.
int SqlType::intBytes() const {
    switch (name) {
    case TypeName::TinyInt: return 1;
    case TypeName::SmallInt: return 2;
    case TypeName::BigInt: return 8;
    default: return 4;
    }
}

QString SqlType::text() const {
    // Unknown and Null are classes without a type name of their own, so they are answered before
    // spellingOf is asked. SQL Server likewise treats a bare NULL as int.
    if (cls == TypeClass::Unknown) return QStringLiteral("sql_variant");
    if (cls == TypeClass::Null) return QStringLiteral("int");
    QString s = QLatin1String(spellingOf(name));
    if (cls == TypeClass::Decimal) return s + QStringLiteral("(%1,%2)").arg(precision).arg(scale);
    // An unstated length prints the bare name: varchar with width 0 gives "varchar", with 20
    // "varchar(20)" and with -1 "varchar(max)".
    if (takesLength(name) && width != 0) s += width < 0 ? QStringLiteral("(max)") : QStringLiteral("(%1)").arg(width);
    return s;
}

// Normalises the text, splits off the bracketed arguments, looks up the name and then checks the
// arguments by type. On failure it returns nothing and puts a message in `error`, which may be
// null; on success `error` is left untouched.
std::optional<SqlType> parseSqlType(QStringView text, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<SqlType> {
        if (error) *error = why;
        return std::nullopt;
    };
    QString s = text.trimmed().toString().toLower();
    // Has to come before the schema prefix is tested: "[dbo].[varchar](20)" only starts with
    // "dbo." once the brackets are gone.
    s.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    QString args;
    const int open = int(s.indexOf(QLatin1Char('(')));
    if (open >= 0) {
        const int close = int(s.lastIndexOf(QLatin1Char(')')));
        // A missing ')' gives -1, which is below `open`, so this one test catches both an unclosed
        // bracket and one in the wrong order.
        if (close < open) return fail(QStringLiteral("Incorrect syntax near '%1'.").arg(text.toString()));
        args = s.mid(open + 1, close - open - 1).trimmed();
        if (!s.mid(close + 1).trimmed().isEmpty())
            return fail(QStringLiteral("Incorrect syntax near '%1'.").arg(s.mid(close + 1).trimmed()));
        s = s.left(open);
    }
    // Both prefixes are four characters long, hence the single cut.
    if (s.startsWith(QLatin1String("dbo.")) || s.startsWith(QLatin1String("sys."))) s = s.mid(4);
    // Collapses inner blanks so that names of several words, such as "double precision", match
    // however they were spaced.
    const QString words = s.simplified();
    const NameInfo* found = nullptr;
    for (const NameInfo& n : kNames)
        if (words == QLatin1String(n.spelling)) found = &n;
    if (!found) return fail(QStringLiteral("Column, parameter, or variable: cannot find data type %1.").arg(words));
    SqlType t = SqlType::of(found->name);
    // Set before the return for a bare name, as sysname is normally written without a length.
    if (words == QLatin1String("sysname")) t.width = 128;
    if (args.isEmpty()) {
        // A bare decimal or numeric is decimal(18,0), the server's default.
        if (t.cls == TypeClass::Decimal) t.precision = 18, t.scale = 0;
        return t;
    }
    const QStringList parts = args.split(QLatin1Char(','));
    // The whole piece must be an integer that fits an int; otherwise it returns false and the
    // caller reports the error.
    auto number = [&](const QString& p, int& out) {
        bool ok = false;
        out = p.trimmed().toInt(&ok);
        return ok;
    };
    if (t.cls == TypeClass::Decimal) {
        int p = 0, sc = 0;
        // One or two numbers are accepted. With only a precision the scale stays 0, so decimal(10)
        // is decimal(10,0).
        if (parts.size() > 2 || !number(parts[0], p) || (parts.size() == 2 && !number(parts[1], sc)))
            return fail(QStringLiteral("Incorrect syntax near '%1'.").arg(args));
        if (p < 1 || p > 38)
            return fail(QStringLiteral("Column or parameter has an invalid precision value %1; it must be between 1 and 38.").arg(p));
        if (sc < 0 || sc > p)
            return fail(QStringLiteral("The scale %1 for a column or parameter is not valid; it must be between 0 and the precision.").arg(sc));
        t.precision = int16_t(p);
        t.scale = int16_t(sc);
        return t;
    }
    if (t.name == TypeName::Float) {
        int n = 0;
        if (parts.size() != 1 || !number(parts[0], n)) return fail(QStringLiteral("Incorrect syntax near '%1'.").arg(args));
        if (n < 1 || n > 53)
            return fail(QStringLiteral("The value %1 is not valid for the float precision; it must be between 1 and 53.").arg(n));
        // The bit count picks the storage type: float(24) becomes real, while float(25) to
        // float(53) stay float. The count itself is not kept.
        return n <= 24 ? SqlType::of(TypeName::Real) : t;
    }
    // The number of fractional digits is checked to be 0 to 7 but not stored, so datetime2(3) and
    // datetime2(7) give equal results.
    if (t.name == TypeName::Time || t.name == TypeName::DateTime2 || t.name == TypeName::DateTimeOffset) {
        int n = 0;
        if (parts.size() != 1 || !number(parts[0], n) || n < 0 || n > 7)
            return fail(QStringLiteral("Specified scale %1 is invalid.").arg(args));
        return t;
    }
    // Types whose arguments were handled above have already returned, so what is refused here is a
    // length on something like int(4) or text(10).
    if (!takesLength(t.name))
        return fail(QStringLiteral("Cannot specify a column width on data type %1.").arg(QLatin1String(spellingOf(t.name))));
    if (parts.size() != 1) return fail(QStringLiteral("Incorrect syntax near '%1'.").arg(args));
    // The text was lowered at the start, so "MAX" matches too. Fixed-length char, nchar and binary
    // are refused.
    if (parts[0].trimmed() == QLatin1String("max")) {
        if (!takesMax(t.name)) return fail(QStringLiteral("Incorrect syntax near 'max'."));
        t.width = -1;
        return t;
    }
    int w = 0;
    if (!number(parts[0], w)) return fail(QStringLiteral("Incorrect syntax near '%1'.").arg(parts[0].trimmed()));
    // Both limits stand for 8000 bytes, as a Unicode character is counted as two: varchar(8000) is
    // accepted, nvarchar(4001) is not.
    const int limit = t.unicode() ? 4000 : 8000;
    if (w < 1 || w > limit)
        return fail(QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed for any data type (%3).")
                        .arg(w)
                        .arg(QLatin1String(spellingOf(t.name)))
                        .arg(limit));
    t.width = w;
    return t;
}

// Only the order of the ranks matters, and it follows SQL Server's data type precedence. Decimal
// and numeric share a rank, and callers compare with >=, so a tie goes to the left operand.
int typePrecedence(const SqlType& t) {
    switch (t.name) {
    case TypeName::SqlVariant: return 30;
    case TypeName::Xml: return 29;
    case TypeName::DateTimeOffset: return 28;
    case TypeName::DateTime2: return 27;
    case TypeName::DateTime: return 26;
    case TypeName::SmallDateTime: return 25;
    case TypeName::Date: return 24;
    case TypeName::Time: return 23;
    case TypeName::Float: return 22;
    case TypeName::Real: return 21;
    case TypeName::Decimal:
    case TypeName::Numeric: return 20;
    case TypeName::Money: return 19;
    case TypeName::SmallMoney: return 18;
    case TypeName::BigInt: return 17;
    case TypeName::Int: return 16;
    case TypeName::SmallInt: return 15;
    case TypeName::TinyInt: return 14;
    case TypeName::Bit: return 13;
    case TypeName::NText: return 12;
    case TypeName::Text: return 11;
    case TypeName::Image: return 10;
    case TypeName::Timestamp: return 9;
    case TypeName::UniqueIdentifier: return 8;
    case TypeName::NVarChar: return 7;
    case TypeName::NChar: return 6;
    case TypeName::VarChar: return 5;
    case TypeName::Char: return 4;
    case TypeName::VarBinary: return 3;
    case TypeName::Binary: return 2;
    case TypeName::None: break;
    }
    // An untyped NULL ranks below all named types, and an unknown type below that.
    return t.cls == TypeClass::Null ? 0 : -1;
}

// The common type of two values that must share one. Unknown is tested before Null, so an unknown
// side always makes the result unknown, while a NULL side simply takes the type of the other.
SqlType higherType(const SqlType& a, const SqlType& b) {
    if (a.cls == TypeClass::Unknown || b.cls == TypeClass::Unknown) return SqlType::unknown();
    if (a.cls == TypeClass::Null) return b;
    if (b.cls == TypeClass::Null) return a;
    if (a.isText() && b.isText()) {
        SqlType t = typePrecedence(a) >= typePrecedence(b) ? a : b;
        // A Unicode side makes the result Unicode, so that no characters are lost: char(5) with
        // nchar(10) gives nvarchar(10).
        if (a.unicode() || b.unicode()) t.name = t.isMax() && !(t.name == TypeName::Text) ? t.name : TypeName::NVarChar;
        // Two char sides stay char at the longer width: char(5) with char(10) gives char(10).
        if (t.name == TypeName::Char || t.name == TypeName::NChar)
            t.name = (a.name == b.name) ? t.name : (t.unicode() ? TypeName::NVarChar : TypeName::VarChar);
        // A plain maximum would be wrong, since max is stored as -1 and would lose to 10. So max
        // wins first, then an unstated length, and only two stated lengths are compared.
        t.width = (a.width < 0 || b.width < 0) ? -1 : (a.width == 0 || b.width == 0 ? 0 : std::max(a.width, b.width));
        return t;
    }
    const bool decimals = (a.cls == TypeClass::Decimal || b.cls == TypeClass::Decimal) && a.isNumeric() && b.isNumeric() &&
                          a.cls != TypeClass::Float && b.cls != TypeClass::Float;
    // Returning the higher ranked side would cut digits. For decimal(5,2) with int, taken as
    // decimal(10,0), the scale is 2 and the whole part 10, giving decimal(12,2), which holds
    // either value in full.
    if (decimals) {
        const SqlType x = asDecimal(a), y = asDecimal(b);
        const int s = std::max(x.scale, y.scale);
        return cappedDecimal(std::max(x.precision - x.scale, y.precision - y.scale) + s, s);
    }
    return typePrecedence(a) >= typePrecedence(b) ? a : b;
}

// The result type of `a op b`. Unlike in higherType, a NULL side makes the result NULL, as
// arithmetic with NULL does.
SqlType arithmeticType(const SqlType& a, const SqlType& b, char op) {
    if (a.cls == TypeClass::Unknown || b.cls == TypeClass::Unknown) return SqlType::unknown();
    if (a.cls == TypeClass::Null || b.cls == TypeClass::Null) return SqlType::null();
    // Real with real stays real; any other pair with a Float class side gives float.
    if (a.cls == TypeClass::Float || b.cls == TypeClass::Float)
        return (a.name == TypeName::Float || b.name == TypeName::Float || a.cls != TypeClass::Float || b.cls != TypeClass::Float)
                   ? SqlType::of(a.cls == TypeClass::Float && b.cls == TypeClass::Float && a.name == TypeName::Real &&
                                         b.name == TypeName::Real
                                     ? TypeName::Real
                                     : TypeName::Float)
                   : a;
    if (a.isExactNumeric() && b.isExactNumeric()) {
        const SqlType& w = typePrecedence(a) >= typePrecedence(b) ? a : b;
        // The higher ranked side is bit only when both are, and arithmetic on two bits is done as
        // int.
        return w.cls == TypeClass::Bit ? SqlType::of(TypeName::Int) : w;
    }
    // Smallmoney is widened as well: two smallmoney sides give money.
    if ((a.cls == TypeClass::Money || a.isExactNumeric()) && (b.cls == TypeClass::Money || b.isExactNumeric()))
        return SqlType::of(TypeName::Money);
    const SqlType x = asDecimal(a), y = asDecimal(b);
    const int p1 = x.precision, s1 = x.scale, p2 = y.precision, s2 = y.scale;
    switch (op) {
    // Digits and scales add up: (5,2) times (5,2) gives (11,4).
    case '*': return cappedDecimal(p1 + p2 + 1, s1 + s2);
    case '/': {
        // The scale is at least 6. (10,2) by (5,0) gives scale 8 and precision 10 - 2 + 0 + 8 =
        // 16; (5,0) by (3,0) would have scale 4, is raised to 6 and gives (11,6).
        const int s = std::max(6, s1 + p2 + 1);
        return cappedDecimal(p1 - s1 + s2 + s, s);
    }
    // A remainder is smaller than the divisor and no larger than the dividend, so the smaller
    // whole part is enough: (10,2) with (5,3) gives (5,3).
    case '%': return cappedDecimal(std::min(p1 - s1, p2 - s2) + std::max(s1, s2), std::max(s1, s2));
    default: {
        const int s = std::max(s1, s2);
        // The extra digit is for the carry: 999.99 + 999.99 = 1999.98 takes (5,2) to (6,2). Any
        // operator not listed above is treated like + and -.
        return cappedDecimal(std::max(p1 - s1, p2 - s2) + s + 1, s);
    }
    }
}

// Reads back a declaration such as sqliteDeclaration writes. It never reports an error: text that
// names no known type gives unknown, and callers must expect that.
SqlType typeFromDeclaration(QStringView declared) {
    const QString d = declared.trimmed().toString();
    if (d.isEmpty()) return SqlType::unknown();
    const int open = int(d.indexOf(QLatin1Char('(')));
    QString head = (open < 0 ? d : d.left(open)).trimmed().toLower();
    const QString inner = open < 0 ? QString() : d.mid(open, d.indexOf(QLatin1Char(')'), open) - open + 1);
    // "DECIMAL REAL(18,6)", "VARBINARY BLOB(-1)": the server's name comes first.
    const QString first = head.section(QLatin1Char(' '), 0, 0);
    if (first == QLatin1String("num")) return SqlType::unknown();  // SQLite's own for an expression
    QString args = inner;
    // Max is stored as -1 in declarations, but parseSqlType refuses lengths below 1 and knows only
    // the word.
    if (args == QLatin1String("(-1)")) args = QStringLiteral("(max)");
    std::optional<SqlType> t = parseSqlType(QString(first + args));
    // Second try for names whose first word is no type by itself: "double precision" fails as
    // "double" and is found whole.
    if (!t) t = parseSqlType(head + args);
    if (!t) return SqlType::unknown();
    return *t;
}

// The server's name comes first so that typeFromDeclaration can recover the type. The word added
// after it steers SQLite's column affinity, which it derives from the declared text: DECIMAL or
// VARBINARY alone would get NUMERIC affinity, while REAL and BLOB give the intended storage.
QString sqliteDeclaration(const SqlType& t) {
    switch (t.cls) {
    case TypeClass::Decimal:
        return QStringLiteral("%1 REAL(%2,%3)").arg(t.name == TypeName::Numeric ? QStringLiteral("NUMERIC") : QStringLiteral("DECIMAL"))
            .arg(t.precision)
            .arg(t.scale);
    // No digits are written, because SqlType::of restores them from the name.
    case TypeClass::Money: return t.name == TypeName::Money ? QStringLiteral("MONEY REAL") : QStringLiteral("SMALLMONEY REAL");
    case TypeClass::Text:
        if (t.name == TypeName::Text || t.name == TypeName::NText) return QString::fromLatin1(spellingOf(t.name)).toUpper();
        if (t.name == TypeName::Xml) return QStringLiteral("XML TEXT");
        // A column declared without a length holds one character in SQL Server, so width 0 is
        // written as 1: char becomes "CHAR(1)" and varchar(max) "VARCHAR(-1)".
        return QString::fromLatin1(spellingOf(t.name)).toUpper() +
               QStringLiteral("(%1)").arg(t.width < 0 ? -1 : (t.width == 0 ? 1 : t.width));
    case TypeClass::Binary:
        if (t.name == TypeName::Image) return QStringLiteral("IMAGE BLOB");
        if (t.name == TypeName::Timestamp) return QStringLiteral("TIMESTAMP BLOB");
        return QString::fromLatin1(spellingOf(t.name)).toUpper() + QStringLiteral(" BLOB") +
               (t.width == 0 ? QString() : QStringLiteral("(%1)").arg(t.width < 0 ? -1 : t.width));
    // These names need no added word. TypeName::None gives an empty declaration, which
    // typeFromDeclaration reads as unknown.
    default: return QString::fromLatin1(spellingOf(t.name)).toUpper();
    }
}

}  // namespace brt::sql
