#pragma once
// SQL Server's data types as the translator reasons about them: what an
// expression yields, which of two operands wins (data type precedence), and
// how a column of the type is declared on the embedded engine.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace brt::sql {

enum class TypeClass : uint8_t {
    Unknown,  // not known when translating: a runtime function decides
    Null,     // the NULL literal
    Bit,
    Int,      // tinyint, smallint, int, bigint
    Decimal,  // decimal, numeric
    Money,    // money, smallmoney
    Float,    // float, real
    Date,     // date, time, datetime, datetime2, smalldatetime, datetimeoffset
    Text,     // char, varchar, nchar, nvarchar, text, ntext, sysname, xml
    Binary,   // binary, varbinary, image, timestamp
    Guid,     // uniqueidentifier
    Variant,  // sql_variant
};

// The exact member of a class.
enum class TypeName : uint8_t {
    None,
    Bit, TinyInt, SmallInt, Int, BigInt,
    Decimal, Numeric, Money, SmallMoney, Float, Real,
    Date, Time, DateTime, DateTime2, SmallDateTime, DateTimeOffset,
    Char, VarChar, NChar, NVarChar, Text, NText, Xml,
    Binary, VarBinary, Image, Timestamp,
    UniqueIdentifier, SqlVariant,
};

struct SqlType {
    TypeClass cls = TypeClass::Unknown;
    TypeName name = TypeName::None;
    int16_t precision = 0;  // decimal
    int16_t scale = 0;      // decimal
    int32_t width = 0;      // text and binary: characters or bytes; -1 for (max); 0 when not known

    static SqlType unknown() { return {}; }
    static SqlType null() { return {TypeClass::Null}; }
    static SqlType of(TypeName n, int width = 0, int precision = 0, int scale = 0);

    bool known() const { return cls != TypeClass::Unknown && cls != TypeClass::Null; }
    bool isText() const { return cls == TypeClass::Text; }
    bool isDate() const { return cls == TypeClass::Date; }
    bool isNumeric() const {
        return cls == TypeClass::Bit || cls == TypeClass::Int || cls == TypeClass::Decimal ||
               cls == TypeClass::Money || cls == TypeClass::Float;
    }
    bool isExactNumeric() const { return cls == TypeClass::Int || cls == TypeClass::Bit; }
    bool unicode() const { return name == TypeName::NChar || name == TypeName::NVarChar || name == TypeName::NText; }
    bool isMax() const { return width == -1 || name == TypeName::Text || name == TypeName::NText; }
    bool dateOnly() const { return name == TypeName::Date; }
    bool timeOnly() const { return name == TypeName::Time; }
    // Bytes of an integer type: 1, 2, 4, 8.
    int intBytes() const;

    // The SQL Server spelling: "nvarchar(20)", "decimal(18,6)", "int".
    QString text() const;
    bool operator==(const SqlType& o) const {
        return cls == o.cls && name == o.name && precision == o.precision && scale == o.scale && width == o.width;
    }
    bool operator!=(const SqlType& o) const { return !(*this == o); }
};

// Parses a SQL Server type as written in CREATE TABLE, CAST and CONVERT,
// synonyms included ("integer", "character varying(10)", "dec(9,2)",
// "double precision", "national char(3)"). Empty when the name is not a
// SQL Server type; `error` then says why.
std::optional<SqlType> parseSqlType(QStringView text, QString* error = nullptr);

// The type of the two that SQL Server converts the other to (data type
// precedence); widths, precisions and scales combined as for arithmetic.
SqlType higherType(const SqlType& a, const SqlType& b);

// The result of a + b, a - b, a * b, a / b on numbers.
SqlType arithmeticType(const SqlType& a, const SqlType& b, char op);

// The type a value declared so on the embedded engine stands for: the
// declared type text of a column as our own CREATE TABLE wrote it.
SqlType typeFromDeclaration(QStringView declared);

// How a column of the type is declared on the embedded engine: the SQL
// Server name first (the catalogue reads it back), then what gives SQLite
// the right affinity.
QString sqliteDeclaration(const SqlType& t);

// Precedence rank: higher wins.
int typePrecedence(const SqlType& t);

}  // namespace brt::sql
