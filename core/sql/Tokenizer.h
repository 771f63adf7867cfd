#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace brt::sql {

enum class TokKind : uint8_t {
    Word,     // name or keyword, possibly with # or @ inside
    QIdent,   // [bracketed] or "double-quoted" name
    String,   // 'text'
    NString,  // N'text'
    Number,
    Hex,      // 0x1F
    Var,      // @name
    SysVar,   // @@name
    Param,    // :name or ?
    LParen,
    RParen,
    Comma,
    Semi,
    Dot,
    Op,
};

// Words the translator looks at. Anything else is Kw::None.
enum class Kw : uint16_t {
    None,
    // statements
    Select, Insert, Update, Delete, Create, Drop, Alter, Truncate, Merge, Exec, Execute, If, Else,
    Begin, End, Case, Set, With, Declare, While, Print, Return, Use, Commit, Rollback, Save, Tran,
    Transaction, Try, Catch, Goto, Raiserror, Throw, Break, Continue, Waitfor, Go, Open, Close,
    Fetch, Deallocate, Grant, Revoke, Deny, Bulk, Backup, Restore, Dbcc, Kill, Reconfigure,
    // clauses
    From, Into, Where, Group, Having, Order, By, Union, All, Except, Intersect, Distinct, Top,
    Percent, Ties, Offset, Next, First, Rows, Row, Only, Option, For, As, On, Join, Inner, Left,
    Right, Full, Outer, Cross, Apply, Values, Default, Not, Null, Exists, Is, And, Or, Table, Index,
    Unique, Clustered, Nonclustered, Primary, Key, Constraint, Identity, Collate, Add, Column,
    Check, Foreign, References, TextimageOn, Include, Asc, Desc, Then, When, Matched, Source,
    Target, Using, Output, Out, View, Procedure, Proc, Function, Trigger, Pivot, Unpivot,
    Rowguidcol, Sparse, Filestream, Nocheck, Dbo, Sys, Tempdb, InformationSchema,
    CurrentTimestamp, Max,
    // table hints
    Nolock, Readuncommitted, Readcommitted, Repeatableread, Serializable, Updlock, Rowlock,
    Paglock, Tablock, Tablockx, Holdlock, Nowait, Readpast, Xlock, Forceseek, Noexpand,
    // functions with a rewrite
    FnIsnull, FnLen, FnDatalength, FnSubstring, FnCharindex, FnReplicate, FnStr, FnConcat, FnCast,
    FnConvert, FnGetdate, FnSysdatetime, FnDateadd, FnDatediff, FnDatename, FnDatepart, FnYear,
    FnMonth, FnDay, FnFormat, FnRound, FnCeiling, FnPower, FnNewid, FnScopeIdentity, FnIsnumeric,
    FnObjectId, FnSpace, FnLog, FnCountBig, FnNchar, FnAscii, FnTryCast, FnTryConvert,
};

struct Token {
    TokKind kind;
    bool space;    // blank or comment before it
    bool special;  // the statement holding it needs more than a copy
    Kw kw;
    int pos;
    int len;
    int match;     // partner of a parenthesis, else -1
};

// Splits SQL Server text into tokens. Comments are dropped; a line holding
// only GO becomes a ";". Throws TranslateError on an unclosed quote, bracket
// or comment, or an unbalanced parenthesis.
std::vector<Token> tokenize(const QString& text);

// The name a Word or QIdent stands for, without quotes.
QString identName(const QString& src, const Token& t);

// The text of a String or NString literal without quotes, '' undone.
QString stringValue(const QString& src, const Token& t);

inline QStringView tokenView(const QString& src, const Token& t) {
    return QStringView(src).mid(t.pos, t.len);
}

}  // namespace brt::sql
