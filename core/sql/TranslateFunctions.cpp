// The SQL Server functions: what each becomes on the embedded engine and the
// type it gives. A list, looked up by name; the few that need more than a
// new name have their own case.
#include "core/sql/Translator.h"

namespace brt::sql::detail {

namespace {

// What callType makes of a row once the call's name is found. The plain codes give a fixed type;
// the Arg0 pair, Sum, Avg and Cases are worked out from the types of the arguments. Unknown marks
// the casts, whose type is read from the call's own tokens instead.
enum class Result : uint8_t {
    Unknown, Int, BigInt, Float, Bit, Guid, Date, DateTime, NVarChar30, NVarChar4000, NVarCharMax, VarChar, NChar,
    Arg0,      // the first argument's type
    Arg0Text,  // the first argument's text type
    // Sum and Avg widen the argument's type so that a total fits. Cases takes the highest type
    // among the branches, as a CASE does.
    Sum, Avg, Cases,
};

// Decides the path through emitCall. Rename, Keys and Window are finished inside its switch;
// Custom leaves the switch and is picked up by the tests on the name that follow it.
enum class Fn : uint8_t {
    Rename,  // the SQLite function named `to`, arguments as they are
    Keys,    // a rename whose arguments compare (MIN, MAX, NULLIF)
    Window,  // needs OVER
    Custom,  // a case of its own below
};

// One row of the list. Both callType and emitCall read it, so the result code has to describe the
// value that the written text really yields.
struct FnSpec {
    // In capitals, because callers look it up with the upper-cased name of the call.
    const char* name;
    // Counted without a date part or a target type, which are not in the call's argument list:
    // DATEADD(day, 1, d) counts two, CONVERT(int, x) one. emitCall throws when the count falls
    // outside this range.
    int minArgs, maxArgs;
    Fn how;
    // Empty where the case in emitCall writes its own text. A row that reaches the shared call
    // helper needs a name here, since the helper reads its first character.
    const char* to;
    Result result;
};

// clang-format off
const FnSpec kFunctions[] = {
    {"LEN", 1, 1, Fn::Rename, "brt_len", Result::Int},
    {"DATALENGTH", 1, 1, Fn::Custom, "brt_datalength", Result::Int},
    {"LEFT", 2, 2, Fn::Rename, "brt_left", Result::Arg0Text},
    {"RIGHT", 2, 2, Fn::Rename, "brt_right", Result::Arg0Text},
    {"SUBSTRING", 3, 3, Fn::Custom, "brt_substring", Result::Arg0Text},
    {"CHARINDEX", 2, 3, Fn::Rename, "brt_charindex", Result::Int},
    {"PATINDEX", 2, 2, Fn::Rename, "brt_patindex", Result::Int},
    {"REPLICATE", 2, 2, Fn::Custom, "brt_replicate", Result::Arg0Text},
    {"SPACE", 1, 1, Fn::Custom, "brt_replicate", Result::VarChar},
    {"STR", 1, 3, Fn::Rename, "brt_str", Result::VarChar},
    {"CONCAT", 2, 254, Fn::Custom, "brt_concat", Result::NVarCharMax},
    {"CONCAT_WS", 3, 254, Fn::Custom, "brt_concat_ws", Result::NVarCharMax},
    {"LTRIM", 1, 1, Fn::Rename, "ltrim", Result::Arg0Text},
    {"RTRIM", 1, 1, Fn::Rename, "rtrim", Result::Arg0Text},
    {"TRIM", 1, 1, Fn::Rename, "trim", Result::Arg0Text},
    {"UPPER", 1, 1, Fn::Rename, "brt_upper", Result::Arg0Text},
    {"LOWER", 1, 1, Fn::Rename, "brt_lower", Result::Arg0Text},
    {"REPLACE", 3, 3, Fn::Rename, "brt_replace", Result::NVarCharMax},
    {"REVERSE", 1, 1, Fn::Rename, "brt_reverse", Result::Arg0Text},
    {"STUFF", 4, 4, Fn::Rename, "brt_stuff", Result::NVarCharMax},
    {"QUOTENAME", 1, 2, Fn::Rename, "brt_quotename", Result::NVarCharMax},
    {"CHAR", 1, 1, Fn::Rename, "brt_char", Result::VarChar},
    {"NCHAR", 1, 1, Fn::Rename, "brt_nchar", Result::NChar},
    {"ASCII", 1, 1, Fn::Rename, "unicode", Result::Int},
    {"UNICODE", 1, 1, Fn::Rename, "unicode", Result::Int},
    {"FORMAT", 2, 3, Fn::Rename, "brt_format", Result::NVarChar4000},
    {"ISNULL", 2, 2, Fn::Custom, "coalesce", Result::Arg0},
    {"COALESCE", 2, 254, Fn::Custom, "coalesce", Result::Cases},
    {"NULLIF", 2, 2, Fn::Keys, "nullif", Result::Arg0},
    {"IIF", 3, 3, Fn::Custom, "", Result::Cases},
    {"CHOOSE", 2, 254, Fn::Custom, "", Result::Cases},
    {"ROUND", 2, 3, Fn::Rename, "brt_round", Result::Arg0},
    {"CEILING", 1, 1, Fn::Rename, "brt_ceiling", Result::Arg0},
    {"FLOOR", 1, 1, Fn::Rename, "brt_floor", Result::Arg0},
    {"ABS", 1, 1, Fn::Rename, "abs", Result::Arg0},
    {"SIGN", 1, 1, Fn::Rename, "sign", Result::Arg0},
    {"POWER", 2, 2, Fn::Custom, "brt_power", Result::Arg0},
    {"SQRT", 1, 1, Fn::Rename, "brt_sqrt", Result::Float},
    {"SQUARE", 1, 1, Fn::Custom, "", Result::Float},
    {"EXP", 1, 1, Fn::Rename, "exp", Result::Float},
    {"LOG", 1, 2, Fn::Custom, "", Result::Float},
    {"LOG10", 1, 1, Fn::Rename, "log10", Result::Float},
    {"PI", 0, 0, Fn::Rename, "pi", Result::Float},
    {"SIN", 1, 1, Fn::Rename, "sin", Result::Float},
    {"COS", 1, 1, Fn::Rename, "cos", Result::Float},
    {"TAN", 1, 1, Fn::Rename, "tan", Result::Float},
    {"ASIN", 1, 1, Fn::Rename, "asin", Result::Float},
    {"ACOS", 1, 1, Fn::Rename, "acos", Result::Float},
    {"ATAN", 1, 1, Fn::Rename, "atan", Result::Float},
    {"ATN2", 2, 2, Fn::Rename, "atan2", Result::Float},
    {"DEGREES", 1, 1, Fn::Rename, "degrees", Result::Arg0},
    {"RADIANS", 1, 1, Fn::Rename, "radians", Result::Arg0},
    {"RAND", 0, 1, Fn::Rename, "brt_rand", Result::Float},
    {"ISNUMERIC", 1, 1, Fn::Rename, "brt_isnumeric", Result::Int},
    {"ISDATE", 1, 1, Fn::Rename, "brt_isdate", Result::Int},
    {"GETDATE", 0, 0, Fn::Rename, "brt_getdate", Result::DateTime},
    {"SYSDATETIME", 0, 0, Fn::Rename, "brt_getdate", Result::DateTime},
    {"CURRENT_TIMESTAMP", 0, 0, Fn::Rename, "brt_getdate", Result::DateTime},
    {"GETUTCDATE", 0, 0, Fn::Rename, "brt_getutcdate", Result::DateTime},
    {"SYSUTCDATETIME", 0, 0, Fn::Rename, "brt_getutcdate", Result::DateTime},
    {"DATEADD", 2, 2, Fn::Custom, "brt_dateadd", Result::DateTime},
    {"DATEDIFF", 2, 2, Fn::Custom, "brt_datediff", Result::Int},
    {"DATEDIFF_BIG", 2, 2, Fn::Custom, "brt_datediff", Result::BigInt},
    {"DATENAME", 1, 1, Fn::Custom, "brt_datename", Result::NVarChar30},
    {"DATEPART", 1, 1, Fn::Custom, "brt_datepart", Result::Int},
    {"YEAR", 1, 1, Fn::Custom, "brt_datepart", Result::Int},
    {"MONTH", 1, 1, Fn::Custom, "brt_datepart", Result::Int},
    {"DAY", 1, 1, Fn::Custom, "brt_datepart", Result::Int},
    {"EOMONTH", 1, 2, Fn::Rename, "brt_eomonth", Result::Date},
    {"DATEFROMPARTS", 3, 3, Fn::Rename, "brt_datefromparts", Result::Date},
    {"NEWID", 0, 0, Fn::Rename, "brt_newid", Result::Guid},
    {"SCOPE_IDENTITY", 0, 0, Fn::Custom, "", Result::BigInt},
    {"OBJECT_ID", 1, 2, Fn::Custom, "", Result::Int},
    {"IDENT_CURRENT", 1, 1, Fn::Custom, "", Result::BigInt},
    {"COUNT", 1, 1, Fn::Rename, "count", Result::Int},
    {"COUNT_BIG", 1, 1, Fn::Rename, "count", Result::BigInt},
    {"SUM", 1, 1, Fn::Rename, "sum", Result::Sum},
    {"AVG", 1, 1, Fn::Custom, "avg", Result::Avg},
    {"MIN", 1, 1, Fn::Keys, "min", Result::Arg0},
    {"MAX", 1, 1, Fn::Keys, "max", Result::Arg0},
    {"STRING_AGG", 2, 2, Fn::Custom, "group_concat", Result::NVarCharMax},
    {"ROW_NUMBER", 0, 0, Fn::Window, "row_number", Result::BigInt},
    {"RANK", 0, 0, Fn::Window, "rank", Result::BigInt},
    {"DENSE_RANK", 0, 0, Fn::Window, "dense_rank", Result::BigInt},
    {"NTILE", 1, 1, Fn::Window, "ntile", Result::BigInt},
    {"LAG", 1, 3, Fn::Window, "lag", Result::Arg0},
    {"LEAD", 1, 3, Fn::Window, "lead", Result::Arg0},
    {"FIRST_VALUE", 1, 1, Fn::Window, "first_value", Result::Arg0},
    {"LAST_VALUE", 1, 1, Fn::Window, "last_value", Result::Arg0},
    {"CUME_DIST", 0, 0, Fn::Window, "cume_dist", Result::Float},
    {"PERCENT_RANK", 0, 0, Fn::Window, "percent_rank", Result::Float},
    {"CAST", 1, 1, Fn::Custom, "", Result::Unknown},
    {"TRY_CAST", 1, 1, Fn::Custom, "", Result::Unknown},
    {"CONVERT", 1, 2, Fn::Custom, "", Result::Unknown},
    {"TRY_CONVERT", 1, 2, Fn::Custom, "", Result::Unknown},
};
// clang-format on

// Functions SQL Server has and the embedded engine does not.
const char* const kRefused[] = {"STDEV", "STDEVP", "VAR", "VARP", "CHECKSUM", "CHECKSUM_AGG", "BINARY_CHECKSUM",
                                "SOUNDEX", "DIFFERENCE", "PARSE", "TRY_PARSE", "DB_NAME",
                                "DB_ID", "USER_NAME", "SUSER_SNAME", "SUSER_NAME", "HOST_NAME", "APP_NAME",
                                "ERROR_MESSAGE", "ERROR_NUMBER", "OBJECT_NAME", "COL_LENGTH",
                                "SESSION_USER", "SYSTEM_USER", "STRING_SPLIT", "OPENQUERY", "OPENROWSET", "JSON_VALUE",
                                "JSON_QUERY", "ISJSON", "TRANSLATE", "STRING_ESCAPE", "FORMATMESSAGE"};

// The arguments that the server reads as text (a bit each): a number or a
// date given there is written as the server writes it, a decimal with its
// scale (LEN(123.40) counts six characters).
struct TextArgs {
    const char* name;
    // Bit k stands for argument k, counted from 0. REPLACE has 7, all three arguments; STUFF has 9
    // (1 + 8), the first and the fourth, leaving the start and the length as numbers; CHARINDEX
    // has 3, so its start position stays a number.
    unsigned bits;
};
const TextArgs kTextArgs[] = {
    {"LEN", 1},     {"LEFT", 1},    {"RIGHT", 1},    {"SUBSTRING", 1}, {"CHARINDEX", 3}, {"PATINDEX", 3},
    {"REPLACE", 7}, {"UPPER", 1},   {"LOWER", 1},    {"LTRIM", 1},     {"RTRIM", 1},     {"TRIM", 1},
    {"REVERSE", 1}, {"STUFF", 9},   {"REPLICATE", 1}, {"QUOTENAME", 1},
};

// Expects the name in capitals. A function that is not listed gets 0, which leaves its arguments
// as they are.
unsigned textArgs(const QString& up) {
    for (const TextArgs& t : kTextArgs)
        if (up == QLatin1String(t.name)) return t.bits;
    return 0;
}

// An index over kFunctions by name. It holds pointers into that constant array, which lives as
// long as the program, so they stay valid.
struct Table {
    QHash<QString, const FnSpec*> byName;
    Table() {
        for (const FnSpec& f : kFunctions) byName.insert(QString::fromLatin1(f.name), &f);
    }
};
// Builds the index on the first call and only reads it afterwards; the language makes the start-up
// of a local static happen once, even with several threads.
const Table& table() {
    static const Table t;
    return t;
}

// Tells emitCall when to raise aggregateDepth_. The names are kept apart from kFunctions, so an
// aggregate added there has to be added here too. Expects capitals.
bool isAggregate(const QString& up) {
    static const QStringList names = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("COUNT_BIG"), QStringLiteral("MIN"),
                                      QStringLiteral("MAX"), QStringLiteral("AVG"), QStringLiteral("STRING_AGG")};
    return names.contains(up);
}

// The name of a call: its last part without "dbo.".
QString callName(const QString& src, const std::vector<Token>& t, const Node& x) {
    // Steps over a name and a dot at a time: for dbo.Price(...) j moves from dbo to Price, where
    // no dot follows. The bound keeps both tokens ahead inside the call.
    int j = x.tb;
    while (j + 2 < x.te && t[size_t(j + 1)].kind == TokKind::Dot) j += 2;
    return identName(src, t[size_t(j)]);
}

}  // namespace

// Turns any spelling of a date part, in either case, into one name quoted as SQL text: DW and
// weekday both give 'weekday', quotes included. emitCall passes that on as the first argument of
// the date functions and also compares it, quotes and all, with 'hour' or 'week'.
QString Translator::datePart(int i) const {
    // Spelling first, the name passed on second. iso_week is kept apart from week because emitCall
    // adds the session's first day for week and weekday alone.
    static const char* const parts[][2] = {
        {"year", "year"},       {"yy", "year"},          {"yyyy", "year"},        {"quarter", "quarter"},
        {"qq", "quarter"},      {"q", "quarter"},        {"month", "month"},      {"mm", "month"},
        {"m", "month"},         {"dayofyear", "dayofyear"}, {"dy", "dayofyear"},  {"y", "dayofyear"},
        {"day", "day"},         {"dd", "day"},           {"d", "day"},            {"week", "week"},
        {"wk", "week"},         {"ww", "week"},          {"weekday", "weekday"},  {"dw", "weekday"},
        {"w", "weekday"},       {"hour", "hour"},        {"hh", "hour"},          {"minute", "minute"},
        {"mi", "minute"},       {"n", "minute"},         {"second", "second"},    {"ss", "second"},
        {"s", "second"},        {"millisecond", "millisecond"}, {"ms", "millisecond"},
        {"iso_week", "iso_week"}, {"isowk", "iso_week"}, {"isoww", "iso_week"},
    };
    // A number or a string in this place is a syntax error; a word that is not in the list is
    // reported by name as unsupported.
    if (kind(i) != TokKind::Word) syntax(i);
    const QString p = name(i).toLower();
    for (const auto& d : parts)
        if (p == QLatin1String(d[0])) return quoteText(QString::fromLatin1(d[1]));
    unsupported(QStringLiteral("date part ") + name(i));
}

// Writes the arguments from index `from` on, separated by commas and without the parentheses, so
// that a caller can put text before them or add further arguments after. `use` goes to each
// argument written as it stands, but not to one that is cast to text.
void Translator::callArgs(int n, QString& out, size_t from, Use use) {
    const Node& x = nodes_[size_t(n)];
    // Looked up by the server's name for the function, not by the name being written, so a rename
    // does not change which arguments are read as text.
    const unsigned texts = x.k == Node::K::Call ? textArgs(callName(src_, t_, x).toUpper()) : 0;
    for (size_t k = from; k < x.list.size(); ++k) {
        if (k > from) out += QLatin1String(", ");
        // Each argument is built in a string of its own so that the space it had in the source can
        // be trimmed off before it joins the list.
        QString one;
        const int a = x.list[k];
        const SqlType& t = typeOf(a);
        // Past 31 there is no bit to test, and shifting an unsigned by its full width is
        // undefined; a database function may have that many arguments. Of the types left after
        // these tests, a decimal or a date is cast to varchar(8000) first, while whole numbers,
        // text, binary, guids and unknown types go through as they are.
        if (k < 32 && (texts >> k & 1) && t.known() && !t.isText() && t.cls != TypeClass::Int && t.cls != TypeClass::Bit &&
            t.cls != TypeClass::Binary && t.cls != TypeClass::Guid)
            emitCastTo(a, SqlType::of(TypeName::VarChar, 8000), -1, one);
        else
            emitNode(a, one, use);
        out += one.trimmed();
    }
}

// Gives the type of a call without writing anything. It has to agree with emitCall, which reads it
// back for SUM, AVG, COALESCE, IIF and CHOOSE to choose casts and scales. A name it does not know
// gives the unknown type, not an error; raising one is left to emitCall.
SqlType Translator::callType(int n) {
    const Node& x = nodes_[size_t(n)];
    // CURRENT_TIMESTAMP is a call of a single keyword with no parentheses, so it is told by its
    // token before any name is looked up.
    if (x.list.empty() && x.te == x.tb + 1 && kw(x.tb) == Kw::CurrentTimestamp) return SqlType::of(TypeName::DateTime);
    const QString up = callName(src_, t_, x).toUpper();
    // The two grouping functions are not in kFunctions; emitCall handles them ahead of the lookup
    // as well.
    if (up == QLatin1String("GROUPING")) return SqlType::of(TypeName::TinyInt);
    if (up == QLatin1String("GROUPING_ID")) return SqlType::of(TypeName::Int);
    const auto it = table().byName.constFind(up);
    if (it == table().byName.constEnd()) {
        // A function of the database has the result type it was declared with.
        if (schema_)
            if (const InlineFunction* f = schema_->inlineFunction(callName(src_, t_, x))) return f->result;
        return SqlType::unknown();
    }
    const FnSpec& f = **it;
    // Arguments are not counted here, so a call written with too few asks for one that is not
    // there; it gets the unknown type instead of a read past the end of the list.
    auto arg = [&](size_t k) { return k < x.list.size() ? typeOf(x.list[k]) : SqlType::unknown(); };
    switch (f.result) {
    case Result::Int: return SqlType::of(TypeName::Int);
    case Result::BigInt: return SqlType::of(TypeName::BigInt);
    case Result::Float: return SqlType::of(TypeName::Float);
    case Result::Bit: return SqlType::of(TypeName::Bit);
    case Result::Guid: return SqlType::of(TypeName::UniqueIdentifier);
    case Result::Date: return SqlType::of(TypeName::Date);
    case Result::DateTime:
        // Argument 1 is the date, as the part is not in the list. DATEADD keeps its type, so a
        // date column stays a date; a date given as text becomes datetime.
        if (up == QLatin1String("DATEADD")) {
            const SqlType d = arg(1);
            return d.isDate() ? d : SqlType::of(TypeName::DateTime);
        }
        return SqlType::of(TypeName::DateTime);
    case Result::NVarChar30: return SqlType::of(TypeName::NVarChar, 30);
    case Result::NChar: return SqlType::of(TypeName::NChar, 1);
    case Result::NVarChar4000: return SqlType::of(TypeName::NVarChar, 4000);
    case Result::NVarCharMax: return SqlType::of(TypeName::NVarChar, -1);
    case Result::VarChar: {
        // STR gives the ten characters it has by default, even where the call names another
        // length.
        if (up == QLatin1String("STR")) return SqlType::of(TypeName::VarChar, 10);
        // SPACE can run up to varchar's limit of 8,000; the other function with this code, CHAR,
        // gives one character.
        return SqlType::of(TypeName::VarChar, up == QLatin1String("SPACE") ? 8000 : 1);
    }
    case Result::Arg0: {
        SqlType t = arg(0);
        // A whole number is left, so the scale goes and the precision stays: decimal(10,2) becomes
        // decimal(10,0).
        if (up == QLatin1String("CEILING") || up == QLatin1String("FLOOR")) {
            if (t.cls == TypeClass::Decimal) t.scale = 0;
        }
        // A tinyint or smallint base is raised as an int and bigint stays bigint, which matches
        // the byte count emitCall hands to brt_power. A decimal base keeps its scale but takes the
        // full precision of 38.
        if (up == QLatin1String("POWER") && t.cls == TypeClass::Int && t.intBytes() < 4) return SqlType::of(TypeName::Int);
        if (up == QLatin1String("POWER") && t.cls == TypeClass::Decimal) t.precision = 38;
        // These calculate, so text given to them is read as a number and the result is float. The
        // other functions with this code, such as ISNULL, NULLIF, MIN and LAG, hand the value back
        // and keep its text type.
        if (up == QLatin1String("ROUND") || up == QLatin1String("ABS") || up == QLatin1String("SIGN") ||
            up == QLatin1String("POWER") || up == QLatin1String("CEILING") || up == QLatin1String("FLOOR") ||
            up == QLatin1String("DEGREES") || up == QLatin1String("RADIANS")) {
            if (t.isText()) return SqlType::of(TypeName::Float);
        }
        return t;
    }
    case Result::Arg0Text: {
        const SqlType t = arg(0);
        if (t.isText()) {
            // The width is an upper bound, so LEFT of a varchar(20) is still varchar(20). Only the
            // type changes: text and ntext become their (max) forms, and char and nchar become
            // varchar and nvarchar because the result no longer has a fixed length.
            SqlType r = t;
            if (r.name == TypeName::Text) r = SqlType::of(TypeName::VarChar, -1);
            if (r.name == TypeName::NText) r = SqlType::of(TypeName::NVarChar, -1);
            // REPLICATE can outgrow its argument, so the width becomes the 8,000-byte limit, which
            // is 4,000 characters of nvarchar. emitCall passes the same limits to brt_replicate.
            if (up == QLatin1String("REPLICATE")) r.width = r.isMax() ? -1 : (r.unicode() ? 4000 : 8000);
            if (r.name == TypeName::Char) r.name = TypeName::VarChar;
            if (r.name == TypeName::NChar) r.name = TypeName::NVarChar;
            return r;
        }
        // A number or a date is read as text and gives varchar. REPLICATE's limit is known; the
        // others carry width 0, which the ISNULL case does not take as a width to cut to.
        return SqlType::of(TypeName::VarChar, up == QLatin1String("REPLICATE") ? 8000 : 0);
    }
    case Result::Sum: {
        const SqlType t = arg(0);
        // tinyint and smallint are summed as int; bigint stays. A decimal keeps its scale at full
        // precision: decimal(10,2) sums to decimal(38,2).
        if (t.cls == TypeClass::Int) return SqlType::of(t.name == TypeName::BigInt ? TypeName::BigInt : TypeName::Int);
        if (t.cls == TypeClass::Bit) return SqlType::of(TypeName::Int);
        if (t.cls == TypeClass::Decimal) return SqlType::of(TypeName::Decimal, 0, 38, t.scale);
        if (t.cls == TypeClass::Money || t.cls == TypeClass::Float) return t;
        return SqlType::of(TypeName::Float);  // a number, whatever it sums
    }
    case Result::Avg: {
        const SqlType t = arg(0);
        if (t.cls == TypeClass::Int) return SqlType::of(t.name == TypeName::BigInt ? TypeName::BigInt : TypeName::Int);
        if (t.cls == TypeClass::Bit) return SqlType::of(TypeName::Int);
        // An average has at least six decimals: decimal(10,2) gives decimal(38,6), decimal(18,8)
        // gives decimal(38,8). emitCall reads this scale back to cut the value.
        if (t.cls == TypeClass::Decimal) return SqlType::of(TypeName::Decimal, 0, 38, std::max<int>(6, t.scale));
        if (t.cls == TypeClass::Money || t.cls == TypeClass::Float) return t;
        return SqlType::of(TypeName::Float);
    }
    case Result::Cases: {
        // Folds the branches into the type that ranks highest. IIF's condition and CHOOSE's index
        // are skipped, since they select a value and are not part of it; COALESCE counts all its
        // arguments.
        SqlType t = SqlType::null();
        size_t from = 0;
        if (up == QLatin1String("IIF")) from = 1;
        if (up == QLatin1String("CHOOSE")) from = 1;
        for (size_t k = from; k < x.list.size(); ++k) t = higherType(t, typeOf(x.list[k]));
        return t;
    }
    case Result::Unknown:
        if (up == QLatin1String("CAST") || up == QLatin1String("TRY_CAST")) return typeAt(x.a, x.te - 1 - (x.over >= 0 ? 0 : 0));
        if (up == QLatin1String("CONVERT") || up == QLatin1String("TRY_CONVERT")) return typeAt(x.a, x.b);
        return SqlType::unknown();
    }
    return SqlType::unknown();
}

// Appends the SQLite text of one call to `out`. The order matters: CURRENT_TIMESTAMP and the
// grouping functions first, then the lookup; names outside the list are refused, inlined or passed
// on; listed ones have their arguments counted, go through the switch, and the Custom ones end in
// the case for their name. What cannot be translated throws.
void Translator::emitCall(int n, QString& out) {
    const Node& x = nodes_[size_t(n)];
    // Read once from the call's first token and given to lead together with the first character
    // about to be written, so each path keeps the spacing of the source.
    const bool s = tok(x.tb).space;
    if (x.list.empty() && x.te == x.tb + 1 && kw(x.tb) == Kw::CurrentTimestamp) {
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String("brt_getdate()");
        return;
    }
    const QString fname = callName(src_, t_, x);
    const QString up = fname.toUpper();
    const int argc = int(x.list.size());
    // The common form, name(arguments), with DISTINCT put back inside the parentheses. `to` must
    // not be empty. It does not write OVER; paths that allow a window call over() next.
    auto call = [&](const QString& to, size_t from = 0, Use use = Use::Value) {
        lead(out, s, to.at(0));
        out += to + QLatin1Char('(');
        if (x.distinct) out += QLatin1String("DISTINCT ");
        callArgs(n, out, from, use);
        out += QLatin1Char(')');
    };
    // Writes the OVER clause, or nothing when the call has none. It has to come directly after the
    // function's closing parenthesis, before a wrapper such as brt_dec adds its own arguments.
    auto over = [&] {
        if (x.over < 0) return;
        const int lp = x.over, rp = tok(lp).match;
        out += QLatin1String(" OVER (");
        int j = lp + 1;
        bool any = false;
        // PARTITION and RANGE are compared as names while BY, ORDER and ROWS are keywords, hence
        // the two kinds of test. The list runs up to ORDER BY, a frame or the closing parenthesis.
        if (isName(j) && upperName(j) == QLatin1String("PARTITION") && kw(j + 1) == Kw::By) {
            int pe = j + 2;
            while (pe < rp && !(kw(pe) == Kw::Order && kw(pe + 1) == Kw::By) && kw(pe) != Kw::Rows &&
                   !(isName(pe) && upperName(pe) == QLatin1String("RANGE")))
                pe = next(pe);
            out += QLatin1String("PARTITION BY ");
            bool first = true;
            for (const auto& [ib, ie] : splitCommas(j + 2, pe)) {
                if (!first) out += QLatin1String(", ");
                first = false;
                // Written as keys, since rows fall into one partition when these values compare
                // equal.
                out += expr(ib, ie, Use::Key).trimmed();
            }
            j = pe;
            any = true;
        }
        // j stands after the partition list, or at the start of the clause when there is none. The
        // ordering ends at ROWS, RANGE or the closing parenthesis, and what is left is the frame.
        if (kw(j) == Kw::Order && kw(j + 1) == Kw::By) {
            int oe = j + 2;
            while (oe < rp && kw(oe) != Kw::Rows && !(isName(oe) && upperName(oe) == QLatin1String("RANGE"))) oe = next(oe);
            if (any) out += QLatin1Char(' ');
            QString o;
            orderItems(j + 2, oe, o);
            out += QLatin1String("ORDER BY ") + o.trimmed();
            j = oe;
            any = true;
        }
        if (j < rp) {
            // The frame, as SQLite writes it too.
            if (any) out += QLatin1Char(' ');
            // The frame is copied, not translated; runs of spaces and line breaks shrink to one
            // space. `rows between 1 preceding  and current row` comes out as ROWS BETWEEN 1
            // PRECEDING AND CURRENT ROW.
            out += text(j, rp).simplified().toUpper();
        }
        out += QLatin1Char(')');
    };

    // Both read the mask in "brt_g", where bit g is set for a row that rolls up grouping element
    // g. They are not in kFunctions, so the arguments are counted here.
    if (up == QLatin1String("GROUPING") || up == QLatin1String("GROUPING_ID")) {
        // 1 where the row's grouping set rolls the element up.
        if (argc < 1 || (up == QLatin1String("GROUPING") && argc != 1))
            throw TranslateError(QStringLiteral("The %1 function requires %2 argument(s).").arg(up.toLower(), up == QLatin1String("GROUPING") ? QStringLiteral("1") : QStringLiteral("1 or more")));
        if (!grouped_) throw TranslateError(QStringLiteral("The function '%1' may only be specified when there is a GROUP BY clause.").arg(up));
        QStringList bits;
        for (int k = 0; k < argc; ++k) {
            // A negative index means that the argument matches no grouping element. That is an
            // error while grouping_ is set; otherwise the bit is a constant 0.
            const int g = groupingElement(x.list[size_t(k)]);
            if (g < 0 && grouping_)
                throw TranslateError(QStringLiteral("Argument %1 of the %2 function does not match any of the expressions in the GROUP BY clause.")
                                         .arg(k + 1)
                                         .arg(up));
            const QString bit = g < 0 ? QStringLiteral("0") : QStringLiteral("((\"brt_g\".m >> %1) & 1)").arg(g);
            // The first argument gets the highest bit. For GROUPING_ID(a, b) with a as element 0
            // and b as element 1, a mask of 1 (a rolled up) gives 2 and a mask of 2 gives 1; the
            // last argument needs no shift.
            bits << (argc - 1 - k > 0 ? QStringLiteral("(%1 << %2)").arg(bit).arg(argc - 1 - k) : bit);
        }
        lead(out, s, QLatin1Char('('));
        out += QLatin1Char('(') + bits.join(QLatin1String(" | ")) + QLatin1Char(')');
        return;
    }
    // Inside an aggregate the rows are read as they are.
    struct Depth {
        // A guard object lowers the count again, because emitCall leaves through many returns and
        // may throw while an argument is being written.
        int& d;
        bool on;
        ~Depth() {
            if (on) --d;
        }
    } depth{aggregateDepth_, isAggregate(up) && x.over < 0};
    // An aggregate with OVER does not count, as it works on rows that are already grouped. The
    // guard exists before the count goes up, so both steps happen or neither does.
    if (depth.on) ++aggregateDepth_;
    // kFunctions comes first, and callName has dropped any prefix: a listed name is treated as the
    // server's function before the database's own functions are searched.
    const auto it = table().byName.constFind(up);
    if (it == table().byName.constEnd()) {
        for (const char* r : kRefused)
            if (up == QLatin1String(r)) unsupported(up);
        if (schema_) {
            if (const InlineFunction* f = schema_->inlineFunction(fname)) {
                // The count must be exact; a parameter left out is not filled in.
                if (argc != f->parameters.size())
                    throw TranslateError(QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.")
                                             .arg(fname));
                // The function's query with each @parameter standing for its
                // argument: a correlated sub-query. A bare column of an
                // argument is written with its table's name, or inside the
                // sub-query it would be a column of the function's own tables.
                QStringList args;
                {
                    // The innermost query being translated. There may be none, and then there is
                    // no flag to set.
                    Scope* at = scopes_.empty() ? nullptr : scopes_.back();
                    // Puts the flag back on leaving the block, also when writing an argument
                    // throws; otherwise columns written later in this query would be qualified
                    // too.
                    struct Qualified {
                        Scope* s;
                        bool was;
                        ~Qualified() {
                            if (s) s->qualify = was;
                        }
                    } keep{at, at && at->qualify};
                    if (at) at->qualify = true;
                    for (int k = 0; k < argc; ++k) {
                        QString a;
                        emitNode(x.list[size_t(k)], a);
                        // The parentheses keep an argument whole wherever the function uses it:
                        // with a + 1 for @x, the body @x * 2 becomes (a + 1) * 2.
                        args << QLatin1Char('(') + a.trimmed() + QLatin1Char(')');
                    }
                }
                // A second translator reads the function's own text against the same schema. Each
                // parameter is entered as a variable under its name in capitals, holding the
                // argument's SQL, already written by this translator, and the argument's type.
                Translator inner(f->select, schema_);
                for (int k = 0; k < argc; ++k)
                    inner.vars_.insert(QLatin1Char('@') + f->parameters.at(k).toUpper(), {args.at(k), typeOf(x.list[size_t(k)])});
                const QString sub = inner.inlineBody();
                // What the function's query uses counts as used by the calling statement as well,
                // so it is copied into both of the outer maps before the inner translator goes
                // away.
                for (auto u = inner.uses_.constBegin(); u != inner.uses_.constEnd(); ++u) {
                    uses_.insert(u.key(), u.value());
                    stmtUses_.insert(u.key(), u.value());
                }
                lead(out, s, QLatin1Char('('));
                out += QLatin1Char('(') + sub + QLatin1Char(')');
                return;
            }
        }
        // A database function of the registry, or the engine's own.
        int nameTok = x.tb;
        while (nameTok + 2 < x.te && kind(nameTok + 1) == TokKind::Dot) nameTok += 2;
        // Only the last part of a dotted name is written; the prefix is dropped as in callName.
        // DISTINCT and OVER are kept, since such a function may be an aggregate or a window
        // function.
        QString fn;
        putName(fn, nameTok);
        lead(out, s, QLatin1Char('f'));
        out += fn.trimmed() + QLatin1Char('(');
        if (x.distinct) out += QLatin1String("DISTINCT ");
        callArgs(n, out);
        out += QLatin1Char(')');
        over();
        return;
    }
    const FnSpec& f = **it;
    // CAST and TRY_CAST count as one argument whatever their list holds; the other functions are
    // held to the range in their row.
    int given = argc;
    if (up == QLatin1String("CAST") || up == QLatin1String("TRY_CAST")) given = 1;
    if (given < f.minArgs || given > f.maxArgs) {
        if (f.minArgs == f.maxArgs)
            throw TranslateError(QStringLiteral("The %1 function requires %2 argument(s).").arg(up.toLower()).arg(f.minArgs));
        throw TranslateError(QStringLiteral("The %1 function requires %2 to %3 arguments.").arg(up.toLower()).arg(f.minArgs).arg(f.maxArgs));
    }
    // Without this check the error would come from SQLite, in its own words, when the statement is
    // prepared.
    if (f.how == Fn::Window && x.over < 0)
        throw TranslateError(QStringLiteral("The function '%1' must have an OVER clause.").arg(up.toLower()));
    // The name as written where SQLite's function has it too.
    const QString to = fname.compare(QLatin1String(f.to), Qt::CaseInsensitive) == 0 ? fname : QString::fromLatin1(f.to);
    switch (f.how) {
    case Fn::Rename:
        if (up == QLatin1String("SUM")) {
            // A sum keeps to its type: an int past its limit fails, a
            // decimal keeps its scale.
            const SqlType& t = typeOf(n);
            // typeOf(n) is the type of the sum, not of the argument, so a smallint column counts
            // as int here. SUM(qty) becomes brt_int(sum(qty), 4) for an int and SUM(price) becomes
            // brt_dec(sum(price), 2) for decimal(10,2). A bigint or float sum has no tail and is
            // written bare.
            QString tail;
            if (t.cls == TypeClass::Int && t.intBytes() == 4) tail = QStringLiteral(", 4)");
            else if (t.cls == TypeClass::Decimal || t.cls == TypeClass::Money) tail = QStringLiteral(", %1)").arg(t.scale);
            if (!tail.isEmpty()) {
                lead(out, s, QLatin1Char('b'));
                out += t.cls == TypeClass::Int ? QLatin1String("brt_int(") : QLatin1String("brt_dec(");
                call(to);
                // The window belongs to sum, so it goes inside the wrapper: brt_dec(sum(x) OVER
                // (...), 2).
                over();
                out += tail;
                return;
            }
        }
        call(to);
        over();
        return;
    // MIN, MAX and NULLIF depend on how values compare, so their arguments are written as keys and
    // not as plain values.
    case Fn::Keys:
        call(to, 0, Use::Key);
        over();
        return;
    case Fn::Window:
        call(to);
        over();
        return;
    // Goes on to the tests by name below, which must cover each row marked Custom.
    case Fn::Custom: break;
    }

    if (up == QLatin1String("SUBSTRING")) {
        // SQLite counts a start below 1 from the end; the server from before
        // the first character. Literal starts of 1 and more mean the same.
        const int st = x.list[1], ln = x.list[2];
        // Both must be number literals that stay fixed in the text, not ones listed in lifted_,
        // and the start at least 1. SUBSTRING(s, 2, 3) becomes substr(s, 2, 3). SUBSTRING(s, 0, 3)
        // needs brt_substring: positions 0, 1 and 2 hold only the first two characters on the
        // server.
        const bool plainArgs = isLiteral(st) && isLiteral(ln) && !lifted_.contains(nodes_[size_t(st)].tb) &&
                               !lifted_.contains(nodes_[size_t(ln)].tb) && nodes_[size_t(st)].k == Node::K::Literal &&
                               nodes_[size_t(ln)].k == Node::K::Literal && tok(nodes_[size_t(st)].tb).kind == TokKind::Number &&
                               tok(nodes_[size_t(ln)].tb).kind == TokKind::Number &&
                               literalValue(nodes_[size_t(st)].tb, false).number() >= 1;
        call(plainArgs ? (fname.compare(QLatin1String("substr"), Qt::CaseInsensitive) == 0 ? fname : QStringLiteral("substr"))
                       : QStringLiteral("brt_substring"));
        return;
    }
    if (up == QLatin1String("STRING_AGG")) {
        // The values as text; WITHIN GROUP orders them by its keys.
        if (x.over >= 0) unsupported(QStringLiteral("STRING_AGG with OVER"));
        const int v = x.list[0];
        const SqlType& t = typeOf(v);
        QString value, sep;
        // Decimals, dates and the like are cast so that they appear as the server writes them.
        // Whole numbers need no cast, as they join as their digits.
        if (t.known() && !t.isText() && t.cls != TypeClass::Int) emitCastTo(v, SqlType::of(TypeName::NVarChar, 4000), -1, value);
        else emitNode(v, value);
        emitNode(x.list[1], sep);
        // Without WITHIN GROUP no order was asked for, and SQLite's own aggregate will do.
        if (x.within < 0) {
            lead(out, s, QLatin1Char('g'));
            out += QLatin1String("group_concat(") + value.trimmed() + QLatin1String(", ") + sep.trimmed() + QLatin1Char(')');
            return;
        }
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String("brt_string_agg(") + value.trimmed() + QLatin1String(", ") + sep.trimmed();
        const int rp = tok(x.within).match;
        // The keys start three tokens after the opening parenthesis, past ORDER and BY. Each
        // becomes two arguments, the key and 1 for descending or 0: ORDER BY a DESC, b gives
        // brt_string_agg(v, sep, a, 1, b, 0).
        for (const auto& [ob, oe] : splitCommas(x.within + 3, rp)) {
            int ke = oe;
            bool desc = false;
            // The decrement drops ASC or DESC from the key and reads it in the same step. A key
            // made of nothing else is then empty and a syntax error.
            if (kw(oe - 1) == Kw::Asc || kw(oe - 1) == Kw::Desc) desc = kw(--ke) == Kw::Desc;
            if (ob >= ke) syntax(ob);
            out += QLatin1String(", ") + expr(ob, ke).trimmed() + (desc ? QLatin1String(", 1") : QLatin1String(", 0"));
        }
        out += QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("DATALENGTH")) {
        // varchar holds a byte a character, nvarchar two.
        const SqlType& t = typeOf(x.list[0]);
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String("brt_datalength(");
        callArgs(n, out);
        // The added 1 marks one byte a character. xml is left out and goes without it, like
        // nvarchar.
        if (t.isText() && !t.unicode() && t.name != TypeName::Xml) out += QLatin1String(", 1");
        out += QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("REPLICATE") || up == QLatin1String("SPACE")) {
        // The result stops at 8,000 bytes unless the text is (max).
        const SqlType t = up == QLatin1String("SPACE") ? SqlType::of(TypeName::VarChar, 1) : typeOf(x.list[0]);
        // -1 means no limit. REPLICATE(N'ab', 3000) would have 6,000 characters and gets the limit
        // 4000; a number being repeated counts as varchar and gets 8000.
        const int limit = t.isMax() || (t.isText() && t.width < 0) ? -1 : (t.unicode() ? 4000 : 8000);
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String("brt_replicate(");
        // SPACE has only a count, so the blank to repeat is put before it: SPACE(5) becomes
        // brt_replicate(' ', 5, 8000).
        if (up == QLatin1String("SPACE")) out += QLatin1String("' ', ");
        callArgs(n, out);
        out += QLatin1String(", ") + QString::number(limit) + QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("CONCAT") || up == QLatin1String("CONCAT_WS")) {
        // Numbers and dates join as the server writes them.
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String(f.to) + QLatin1Char('(');
        for (int k = 0; k < argc; ++k) {
            if (k) out += QLatin1String(", ");
            const int a = x.list[size_t(k)];
            const SqlType& t = typeOf(a);
            QString one;
            // CONCAT(1.50, 'a') casts the 1.50 and leaves the 'a'. Text, whole numbers and unknown
            // types are written as they are, and so is a literal that is not a number. The
            // separator of CONCAT_WS goes through the same test as argument 0.
            if (t.known() && !t.isText() && t.cls != TypeClass::Int && (!isLiteral(a) || t.isNumeric()))
                emitCastTo(a, SqlType::of(TypeName::NVarChar, 4000), -1, one);
            else
                emitNode(a, one);
            out += one.trimmed();
        }
        out += QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("ISNULL")) {
        // The replacement takes the type of the first argument.
        const SqlType t = typeOf(x.list[0]);
        const SqlType r = typeOf(x.list[1]);
        lead(out, s, QLatin1Char('c'));
        out += QLatin1String("coalesce(");
        QString a;
        emitNode(x.list[0], a);
        out += a.trimmed() + QLatin1String(", ");
        QString b;
        // For a varchar(5) first argument, a replacement of eight characters, or one of (max), has
        // to be cut to five. A first argument of (max) or of width 0 sets no bound.
        const bool narrower = t.isText() && r.isText() && t.width > 0 && (r.width < 0 || r.width > t.width);
        // A number of another type or scale becomes the first's.
        const bool otherNumber = t.isNumeric() && r.isNumeric() && (t.cls != r.cls || t.scale != r.scale || t.name != r.name);
        // Text that replaces a number or a date is cast as well. Both types must be known;
        // otherwise, and where they already agree, the replacement is written unchanged. ISNULL of
        // a decimal(10,2) and the literal 1.5 casts the 1.5 to scale 2.
        if (t.known() && r.known() && (narrower || otherNumber || (t.isNumeric() && r.isText()) || (t.isDate() && r.isText())))
            emitCastTo(x.list[1], t, -1, b);
        else
            emitNode(x.list[1], b);
        out += b.trimmed() + QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("COALESCE")) {
        // Unlike ISNULL, the result has the highest type of all the arguments, so each of them is
        // written as that type, the first one too.
        const SqlType t = typeOf(n);
        lead(out, s, QLatin1Char('c'));
        out += QLatin1String("coalesce(");
        for (int k = 0; k < argc; ++k) {
            if (k) out += QLatin1String(", ");
            QString one;
            emitAs(x.list[size_t(k)], t, one);
            out += one.trimmed();
        }
        out += QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("IIF") || up == QLatin1String("CHOOSE")) {
        // The common type of the branches. Each branch is written as this type, so the result does
        // not change type with the branch taken.
        const SqlType t = typeOf(n);
        lead(out, s, QLatin1Char('C'));
        out += QLatin1String("CASE");
        auto branch = [&](int a) { emitAs(a, t, out); };
        // IIF(c, a, b) becomes CASE WHEN c THEN a ELSE b END, with c written as a condition and
        // not as a value. CHOOSE(i, 'x', 'y') becomes CASE i WHEN 1 THEN 'x' WHEN 2 THEN 'y' END;
        // with no ELSE, an index outside the list gives NULL.
        if (up == QLatin1String("IIF")) {
            out += QLatin1String(" WHEN");
            emitNode(x.list[0], out, Use::Condition);
            out += QLatin1String(" THEN");
            branch(x.list[1]);
            out += QLatin1String(" ELSE");
            branch(x.list[2]);
        } else {
            emitNode(x.list[0], out);
            for (int k = 1; k < argc; ++k) {
                out += QStringLiteral(" WHEN %1 THEN").arg(k);
                branch(x.list[size_t(k)]);
            }
        }
        out += QLatin1String(" END");
        return;
    }
    if (up == QLatin1String("POWER")) {
        const SqlType t = typeOf(x.list[0]);
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String("brt_power(");
        callArgs(n, out);
        // The last argument is the size in bytes of a whole-number result: 4 for int and the
        // smaller types, 8 for bigint, 0 when the base is not a whole number. It follows the type
        // callType gives.
        out += QLatin1String(", ") + QString::number(t.cls == TypeClass::Int ? std::max(4, t.intBytes()) : 0) + QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("SQUARE")) {
        lead(out, s, QLatin1Char('('));
        QString a;
        emitNode(x.list[0], a);
        // The argument is written twice. The cast makes the product a float, so SQUARE(3) is 9.0
        // and large integers do not overflow; the parentheses keep a sum such as a + 1 whole in
        // the second place.
        out += QStringLiteral("(CAST(%1 AS REAL) * (%1))").arg(a.trimmed());
        return;
    }
    if (up == QLatin1String("LOG")) {
        // SQLite's log with one argument is base 10, while the server's is the natural logarithm,
        // hence ln.
        if (argc == 1) return call(QStringLiteral("ln"));
        // LOG(x, base) is log(base, x) in SQLite.
        lead(out, s, QLatin1Char('l'));
        QString a, b;
        emitNode(x.list[0], a);
        emitNode(x.list[1], b);
        // Both strings are filled in by one call of arg, so a %1 or %2 inside an argument's own
        // text is not replaced.
        out += QStringLiteral("log(%1, %2)").arg(b.trimmed(), a.trimmed());
        return;
    }
    if (up == QLatin1String("AVG")) {
        const SqlType t = typeOf(x.list[0]);
        // SQLite's avg gives a float, and CAST to INTEGER cuts toward zero: 1 and 2 average 1.5
        // and give 1, -1 and -2 give -1. The OVER clause has to stay inside the cast.
        if (t.cls == TypeClass::Int || t.cls == TypeClass::Bit) {
            // The average of whole numbers is a whole number, cut.
            lead(out, s, QLatin1Char('C'));
            out += QLatin1String("CAST(");
            call(QStringLiteral("avg"));
            over();
            out += QLatin1String(" AS INTEGER)");
            return;
        }
        if (t.cls == TypeClass::Decimal || t.cls == TypeClass::Money) {
            // The average of decimals is cut at its scale.
            lead(out, s, QLatin1Char('b'));
            out += QLatin1String("brt_dec(");
            call(QStringLiteral("avg"));
            over();
            // The scale is the one callType gives for the average, so AVG of a decimal(10,2)
            // becomes brt_dec(avg(x), 6, 1). The 1 at the end is passed for averages and not by
            // SUM.
            out += QStringLiteral(", %1, 1)").arg(typeOf(n).scale);
            return;
        }
        call(QStringLiteral("avg"));
        over();
        return;
    }
    if (up == QLatin1String("DATEADD") || up == QLatin1String("DATEDIFF") || up == QLatin1String("DATEDIFF_BIG") ||
        up == QLatin1String("DATENAME") || up == QLatin1String("DATEPART")) {
        // The arguments besides the date part; the last of them is the date whose type is checked
        // below.
        const int need = (up == QLatin1String("DATENAME") || up == QLatin1String("DATEPART")) ? 1 : 2;
        if (argc != need)
            throw TranslateError(QStringLiteral("The %1 function requires %2 argument(s).").arg(up.toLower()).arg(need + 1));
        const QString part = datePart(x.a);
        // DATEDIFF is left out because it may count any part between two dates, hours between two
        // date values included.
        if (up != QLatin1String("DATEDIFF") && up != QLatin1String("DATEDIFF_BIG")) {
            // A date has no time of day to move or name, a time no day.
            const SqlType d = typeOf(x.list[size_t(need - 1)]);
            // Quoted, as datePart returns them.
            static const QStringList timeParts = {QStringLiteral("'hour'"), QStringLiteral("'minute'"), QStringLiteral("'second'"),
                                                  QStringLiteral("'millisecond'")};
            const bool timePart = timeParts.contains(part);
            // DATEADD(hour, 1, d) fails for a date column and DATEPART(year, t) for a time column.
            // The message shows the part as it was written, in small letters.
            if ((d.dateOnly() && timePart) || (d.timeOnly() && !timePart))
                throw TranslateError(QStringLiteral("The datepart %1 is not supported by date function %2 for data type %3.")
                                         .arg(name(x.a).toLower(), up.toLower(), d.dateOnly() ? QStringLiteral("date") : QStringLiteral("time")));
        }
        // DATEADD(dd, 7, d) becomes brt_dateadd('day', 7, d), and DATEPART(dw, d) becomes
        // brt_datepart('weekday', d, :brt_datefirst).
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String(f.to) + QLatin1Char('(') + part + QLatin1String(", ");
        callArgs(n, out);
        // The week and the day of the week count from the session's first day.
        if ((up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME")) &&
            (part == QLatin1String("'week'") || part == QLatin1String("'weekday'")))
            out += QLatin1String(", :brt_datefirst");
        out += QLatin1Char(')');
        return;
    }
    // The name in small letters is already the name of the date part: YEAR(d) becomes
    // brt_datepart('year', d).
    if (up == QLatin1String("YEAR") || up == QLatin1String("MONTH") || up == QLatin1String("DAY")) {
        lead(out, s, QLatin1Char('b'));
        out += QLatin1String("brt_datepart('") + up.toLower() + QLatin1String("', ");
        callArgs(n, out);
        out += QLatin1Char(')');
        return;
    }
    if (up == QLatin1String("OBJECT_ID")) {
        lead(out, s, QLatin1Char('('));
        // Finds the opening parenthesis, which does not always follow the first token, as the name
        // may have a prefix. The scan relies on the call having one.
        const int lp = [&] {
            int j = x.tb;
            while (kind(j) != TokKind::LParen) ++j;
            return j;
        }();
        out += objectIdExpr(objectIdArg(lp));
        return;
    }
    if (up == QLatin1String("SCOPE_IDENTITY")) {
        // The connection keeps both: the last identity value of the batch,
        // and (@@IDENTITY) of the session; NULL before any.
        lead(out, s, QLatin1Char(':'));
        out += QLatin1String(":brt_scope_identity");
        return;
    }
    if (up == QLatin1String("IDENT_CURRENT")) {
        // The last identity value given, or the seed when none has been
        // (or since TRUNCATE); NULL for a table without an identity.
        const Node& a = nodes_[size_t(x.list[0])];
        // The table is looked up while translating, so its name has to stand in the text as a
        // string literal that is not listed in lifted_.
        if (a.k != Node::K::Literal || (tok(a.tb).kind != TokKind::String && tok(a.tb).kind != TokKind::NString) || lifted_.contains(a.tb))
            unsupported(QStringLiteral("IDENT_CURRENT of an expression"));
        QString v = stringValue(src_, tok(a.tb)).trimmed();
        // Leaves the bare table name: 'dbo.[Orders]' becomes Orders. The shape found by that name
        // tells whether it is a temporary table.
        if (v.startsWith(QLatin1String("tempdb."), Qt::CaseInsensitive)) v = v.mid(7);
        QString last = v.split(QLatin1Char('.')).back().trimmed();
        if (last.startsWith(QLatin1Char('[')) && last.endsWith(QLatin1Char(']'))) last = last.mid(1, last.size() - 2);
        const TableShapePtr shape = last.isEmpty() ? nullptr : shapeOf(last);
        lead(out, s, QLatin1Char('('));
        // An unknown table, a view or a table without an identity column gives NULL, not an error.
        if (!shape || shape->view || !shape->identityColumn()) {
            out += QLatin1String("(NULL)");
            return;
        }
        // The left join from a one-row query yields a row even when sqlite_sequence has none for
        // the table, and the seed is returned then. A stored value of seed minus increment also
        // means that none was given: for a seed of 100 and a step of 5 that is 95. The numbers are
        // filled in first and the table's name last, so a percent sign in the name is left alone.
        out += QStringLiteral("(SELECT CASE WHEN q.seq IS NULL OR q.seq = %1 THEN %2 ELSE q.seq END FROM (SELECT 1) LEFT JOIN %3.sqlite_sequence q "
                              "ON q.name = %4 COLLATE NOCASE)")
                   .arg(shape->seed - shape->increment)
                   .arg(shape->seed)
                   .arg(shape->temp ? QStringLiteral("temp") : QStringLiteral("main"), quoteText(shape->name));
        return;
    }
    if (up == QLatin1String("CAST") || up == QLatin1String("TRY_CAST")) {
        // -1 stands for no style. The last argument tells the TRY_ form from the plain one.
        emitCastTo(x.list[0], typeAt(x.a, x.te - 1), -1, out, up == QLatin1String("TRY_CAST"));
        return;
    }
    if (up == QLatin1String("CONVERT") || up == QLatin1String("TRY_CONVERT")) {
        const SqlType to = typeAt(x.a, x.b);
        int style = -1;
        // The target type is not in the list, so CONVERT(varchar(10), d, 120) has d as argument 0
        // and the style 120 as argument 1. The style must be a number literal because it is read
        // here, while translating.
        if (argc == 2) {
            const int st = x.list[1];
            if (!(nodes_[size_t(st)].k == Node::K::Literal && tok(nodes_[size_t(st)].tb).kind == TokKind::Number))
                unsupported(QStringLiteral("CONVERT with a style that is not a number"));
            style = int(literalValue(nodes_[size_t(st)].tb, false).i);
        }
        emitCastTo(x.list[0], to, style, out, up == QLatin1String("TRY_CONVERT"));
        return;
    }
    // A Custom row with no case above ends here as a plain rename without OVER, so it needs a name
    // in its `to`.
    call(QString::fromLatin1(f.to));
}

// Runs on the inner translator that emitCall builds for a database function, after the parameters
// are entered. Returns the SELECT without parentheses, which the caller adds.
QString Translator::inlineBody() {
    if (n_ == 0 || kw(0) != Kw::Select) throw TranslateError(QStringLiteral("A function given as a query must be one SELECT."));
    QString out;
    // The text is going to stand inside another statement, so it is translated as a nested query.
    QueryOpts o;
        o.nested = true;
    o.collateItems = true;
    const auto cols = query(0, n_, out, o);
    // A sub-query used as a value must give one column. The count is known only once the query is
    // translated; on a throw the text is dropped.
    if (cols.size() != 1)
        throw TranslateError(QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."));
    return out.trimmed();
}

}  // namespace brt::sql::detail
