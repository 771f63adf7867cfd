#pragma once
// The translator's own header: one class whose work is split by statement
// family, as SQLite splits its parser's work.
//   TranslateStatements.cpp   batches, blocks, IF, SET, EXEC; the entry and the cache
//   TranslateSelect.cpp       queries: WITH, UNION, SELECT, FROM, APPLY, ORDER BY
//   TranslateChanges.cpp      INSERT, UPDATE, DELETE, MERGE, TRUNCATE
//   TranslateBound.cpp        statements of one shape, their literals bound
//   TranslateDefinitions.cpp  CREATE, DROP, ALTER; column definitions
//   TranslateParse.cpp        expressions parsed into nodes
//   TranslateExpressions.cpp  expressions: types, the server's rules
//   TranslateFunctions.cpp    the functions and what each becomes
#include "core/sql/Program.h"
#include "core/sql/Schema.h"
#include "core/sql/SqlServerValues.h"
#include "core/sql/Tokenizer.h"
#include "core/sql/TranslateError.h"

#include <QHash>
#include <deque>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

namespace brt::sql::detail {

[[noreturn]] void unsupported(const QString& what);
QString quoteIdent(const QString& name);
QString quoteText(const QString& v);
// The SQLite condition of a text column's width: SQL Server refuses an
// over-long value but lets trailing blanks go. The plain length decides
// nearly every value without the copy that rtrim makes.
QString widthCheckSql(const QString& column, int width);
// ## and # tables, and table variables (@t), live in SQLite's temp schema.
inline bool isTempName(const QString& name) { return name.startsWith(QLatin1Char('#')) || name.startsWith(QLatin1Char('@')); }
// SQLite keeps index names per database while SQL Server keeps them per
// table, so each index is stored under its table's name.
inline QString indexName(const QString& table, const QString& index) { return table + QLatin1String("__") + index; }
// "##x" lives in SQLite's temp schema.
QString qualifiedTable(const QString& table);
// A SQLite literal for a value.
QString sqlLiteral(const Value& v);

// How an expression is used: as a value, as a key that compares (text then
// takes the server's comparison), or as a condition.
enum class Use : uint8_t { Value, Key, Condition };

struct Node {
    enum class K : uint8_t {
        Literal, Null, Column, Star, Param, SysVar, Var, Unary, Arith, Compare, Not, And, Or, IsNull, Between,
        In, Like, Exists, Subquery, Case, Call, Cast, Collate, Group, Default,
    };
    K k = K::Literal;
    char op = 0;           // Unary: '-', '+', '~'; Arith: + - * / % & | ^; Compare: = < > l(<=) g(>=) n(<>)
    bool negated = false;  // NOT IN, NOT LIKE, NOT BETWEEN, IS NOT NULL
    bool distinct = false; // COUNT(DISTINCT x)
    char quant = 0;        // Compare with ALL ('A') or ANY / SOME ('S') of the sub-query b
    bool typed = false;
    int tb = 0, te = 0;    // tokens of the node
    int a = -1, b = -1, c = -1;
    std::vector<int> list; // call arguments, IN list, CASE WHEN/THEN pairs
    int over = -1;         // the "(" after OVER
    int within = -1;       // the "(" after WITHIN GROUP
    SqlType type;
};

// A table, view, CTE or derived table of a FROM list.
struct Source {
    QString alias;  // the name the statement uses for it
    QString table;  // the table or view, empty for a derived table
    TableShapePtr shape;
};

struct Scope {
    std::vector<Source> sources;
    // Bare column names are written with their source's name (the updated
    // table appears twice in SQLite's UPDATE ... FROM).
    bool qualify = false;
    // The select list (for ORDER BY by name or position).
    std::vector<ColumnShape> items;
};

// A one-row sub-select of OUTER/CROSS APPLY, turned into one correlated
// scalar sub-query per column.
struct Apply {
    QString alias;
    QHash<QString, QString> columns;  // upper-cased column name -> "(SELECT ... LIMIT 1)"
    QHash<QString, SqlType> types;
};

// One table of a FROM list (UPDATE/DELETE with joins).
struct FromItem {
    Kw join = Kw::None;
    bool comma = false;
    bool outer = false;      // LEFT/RIGHT/FULL
    int refB = 0, refE = 0;  // table (or sub-select) and alias
    int nameB = 0, nameE = 0;
    int onB = -1, onE = -1;
    QString table;  // unquoted table name, empty for a sub-select
    QString alias;
};

struct Clauses {
    int into = -1, from = -1, where = -1, group = -1, having = -1, order = -1, offset = -1, option = -1;
    int forXml = -1;  // FOR XML PATH
};

// A select read by FOR XML PATH: each row one text, and the order of the
// rows as keys beside it.
struct XmlRows {
    QString element;         // PATH('row'): each row's element; empty for PATH('')
    std::vector<bool> descending;  // per key column brt_k1 ..
};

struct QueryOpts {
    bool allowInto = false;
    bool collateItems = false;  // text items take the server's comparison (DISTINCT, UNION, sub-queries)
    const std::vector<SqlType>* into = nullptr;  // the items are written to columns of these types
    bool intoValues = false;  // `into` are the types of a compound's columns, not of a table's
    QStringList* assign = nullptr;  // SELECT @v = x: the items are assigned to these variables (parameter names)
    XmlRows* xml = nullptr;         // the rows of a FOR XML PATH query
    // A derived table, sub-query, CTE, view or function body: its ORDER BY
    // needs TOP, OFFSET or FOR XML, as on the server.
    bool nested = false;
};

struct ColumnDef {
    QString sql;
    QString name;
    SqlType type;
    bool identity = false;
    long long seed = 1;
    long long increment = 1;
    bool primaryKey = false;
    bool nullable = true;
    // The width rule of a text column (SQLite condition), and whether the
    // column also has a CHECK of its own.
    QString widthCheck;
    bool ownCheck = false;
};

class Translator {
public:
    Translator(const QString& text, Schema* schema);
    Program run();

private:
    friend struct FunctionTable;
    const QString& src_;
    Schema* schema_;
    std::vector<Token> t_;
    int n_;
    Program program_;

    // ---- tokens (Translator.h) --------------------------------------------
    Kw kw(int i) const { return i < n_ ? t_[size_t(i)].kw : Kw::None; }
    TokKind kind(int i) const { return i < n_ ? t_[size_t(i)].kind : TokKind::Semi; }
    const Token& tok(int i) const { return t_[size_t(i)]; }
    bool isName(int i) const { return i < n_ && (kind(i) == TokKind::Word || kind(i) == TokKind::QIdent); }
    bool isOp(int i, char c) const {
        return i < n_ && kind(i) == TokKind::Op && tok(i).len == 1 && src_.at(tok(i).pos) == QLatin1Char(c);
    }
    bool isOp2(int i, const char* two) const {
        return i < n_ && kind(i) == TokKind::Op && tok(i).len == 2 && src_.at(tok(i).pos) == QLatin1Char(two[0]) &&
               src_.at(tok(i).pos + 1) == QLatin1Char(two[1]);
    }
    QString name(int i) const { return identName(src_, tok(i)); }
    QString upperName(int i) const { return identName(src_, tok(i)).toUpper(); }
    QStringView view(int i) const { return QStringView(src_).mid(tok(i).pos, tok(i).len); }
    QString text(int b, int e) const {
        if (b >= e) return {};
        return src_.mid(tok(b).pos, tok(e - 1).pos + tok(e - 1).len - tok(b).pos);
    }
    [[noreturn]] void syntax(int i) const;
    void expect(int i, Kw k) const {
        if (kw(i) != k) syntax(i);
    }
    int skipGroup(int i) const { return tok(i).match + 1; }
    int next(int i) const { return kind(i) == TokKind::LParen ? skipGroup(i) : i + 1; }
    bool isTableHint(Kw k) const { return (k >= Kw::Nolock && k <= Kw::Noexpand) || k == Kw::Index; }
    bool hintGroup(int lp) const;
    std::vector<std::pair<int, int>> splitCommas(int b, int e) const;
    static int firstOf(std::initializer_list<int> xs, int e);

    // ---- output -----------------------------------------------------------
    static void sp(QString& out);
    static void lead(QString& out, bool space, QChar first);
    static void word(QString& out, const QString& w);
    void put(QString& out, int i) const;
    void putName(QString& out, int i) const;

    // ---- statements (TranslateStatements.cpp) -----------------------------
    bool isBlockBegin(int i) const;
    bool startsStatement(int b, int j, bool seenValues) const;
    int statementEnd(int b, int e) const;
    int blockEnd(int b, int e) const;
    void block(int b, int e, std::vector<Step>& out);
    int statement(int i, int e, std::vector<Step>& out);
    int ifStatement(int i, int e, std::vector<Step>& out);
    int conditionEnd(int c, int e) const;
    int whileStatement(int i, int e, std::vector<Step>& out);
    int loops_ = 0;  // WHILE statements the one being translated is in
    void transactionStatement(int b, int e, std::vector<Step>& out);
    void simple(int b, int e, std::vector<Step>& out);
    void setStatement(int b, int e, std::vector<Step>& out);
    void declareStatement(int b, int e, std::vector<Step>& out);
    bool assignsVariables(int b, int e) const;
    // The batch's variables: "@X" -> the parameter that holds it and its type.
    int variableCount_ = 0;
    QStringList tableVariables_;  // upper-cased names of the batch's table variables
    void execStatement(int b, int e, std::vector<Step>& out);
    Step sqlStep(QString sql, int b, int e) const;
    Step failStep(const QString& message, int b, int e) const;

    // ---- names and shapes (TranslateStatements.cpp) -----------------------
    QString tableNameAt(int i, int* end) const;
    struct ObjectRef {
        QString name;
        bool temp = false;
        char kind = 'U';  // U table, V view, P procedure, FN function, '*' any
    };
    ObjectRef objectIdArg(int lp) const;
    QString objectIdExpr(const ObjectRef& r) const;
    // The shape of a table: the batch's own definitions first, then the CTEs
    // in reach, then the database's.
    TableShapePtr shapeOf(const QString& table);
    void defineShape(const QString& table, TableShapePtr shape);
    void forgetShape(const QString& table);
    QHash<QString, TableShapePtr> batchShapes_;   // upper name -> shape (null: dropped)
    std::vector<QHash<QString, TableShapePtr>> ctes_;
    QHash<QString, quint64> uses_;
    QHash<QString, quint64> stmtUses_;  // of the statement a template is made of
    bool changedShapes_ = false;  // the batch defined or dropped a table before this statement

    // ---- queries (TranslateSelect.cpp) ------------------------------------
    std::vector<ColumnShape> query(int b, int e, QString& out, QueryOpts opts = {});
    // One query term: a query in parentheses, or a SELECT (`member`: of a
    // compound, the parenthesized one read from as a table).
    std::vector<ColumnShape> queryTerm(int b, int e, QString& out, const QueryOpts& opts, bool member);
    int withClause(int b, int e, QString& out);
    // A recursive CTE being translated: its rows carry their level, and a
    // level past the statement's MAXRECURSION stops the statement.
    struct Recursion {
        QString cte;       // upper-cased name
        QString inner;     // the SQLite name of the CTE that counts levels
        int limit = 100;
        std::vector<int> members;  // first tokens of the body's members
        QString alias;     // the name the recursive member reads it by
        bool hit = false;  // the member being translated reads it
    };
    std::vector<Recursion> recursion_;
    int maxRecursion(int b, int e) const;
    std::vector<ColumnShape> compound(int b, int e, QString& out, QueryOpts opts);
    std::vector<ColumnShape> select(int b, int e, QString& out, QueryOpts opts, bool compoundMember);
    void orderTail(int b, int e, QString& out, const QString& topLimit);
    void orderItems(int b, int e, QString& out);
    // ORDER BY terms [b, e) as expressions, a position or a name of the
    // select list standing for its item; with their directions.
    std::vector<std::pair<QString, bool>> orderTerms(int b, int e, const QStringList& itemTexts, const QStringList& itemNames);
    std::vector<ColumnShape> forXmlPath(int b, int e, int at, QString& out);
    Clauses clauses(int b, int e) const;
    int topClause(int j, QString& limit, bool* ties = nullptr, bool* percent = nullptr);
    void fromList(int b, int e, QString& out, Scope& scope, std::vector<Apply>& applies, QString& crossExists);
    void tableRef(int& j, int e, QString& out, Scope& scope);
    void tableRefPlain(int& j, int e, QString& out, Scope& scope);
    QString pivot(int& j, int e, const Source& src, const QString& from, Source& made);
    QString unpivot(int& j, int e, const Source& src, const QString& from, Source& made);
    QString pivotColumnAt(int& i, int e, const Source& src, SqlType* type) const;
    std::pair<int, int> pivotListAndAlias(int i, int rp, int& j, Source& made);
    Apply buildApply(int lp, const QString& alias, bool cross, QString& existsCond);
    QString itemName(int b, int e) const;
    bool endsExpression(int i) const;
    int itemExprEnd(int b, int e) const;
    // GROUP BY ROLLUP / CUBE / GROUPING SETS: the grouping elements and,
    // per grouping set, the bits of the elements it rolls up. The rows are
    // grouped once per set (a join with the sets), the rolled-up elements
    // reading NULL.
    struct GroupingPlan {
        std::vector<std::pair<int, int>> elems;  // token ranges
        QStringList keys;                        // their text, normalised
        std::vector<int> masks;
    };
    bool planGrouping(int b, int e, GroupingPlan& plan);
    int groupingElement(int n) const;
    QString normalized(int b, int e) const;
    // What a grouped query may show: its GROUP BY elements (their text) and
    // the columns among them (source and name).
    struct GroupKeys {
        QStringList texts;
        QStringList columns;
        int longest = 0;  // tokens of the longest element
    };
    // The source and name of a column of `scope` ("1|CODE"), with the name
    // the server's message shows; empty when it is another query's column or
    // cannot be told.
    QString columnKey(const Scope& scope, int n, QString* shown) const;
    // Whether node n shows only what the grouping keeps; `bad` names the
    // first column that it is not.
    bool groupedOnly(const Scope& scope, const GroupKeys& keys, int n, QString* bad) const;
    bool hasAggregate(int n) const;
    // The server's refusals of a grouped query (8120, 8121, 8127) and of
    // SELECT DISTINCT ordered by what it does not show (145).
    void checkGrouping(int b, int e, const Clauses& c, const Scope& scope, const std::vector<std::pair<int, int>>& items,
                       const std::vector<int>& itemNodes, const QStringList& itemNames, bool distinct);
    const GroupingPlan* grouping_ = nullptr;
    bool groupingRaw_ = false;
    int aggregateDepth_ = 0;
    bool grouped_ = false;  // the select being translated has a GROUP BY
    std::vector<Scope*> scopes_;
    std::vector<const std::vector<Apply>*> applies_;
    // The alias of the table an UPDATE ... FROM changes: its FROM entry
    // shows its rowid (SQLite's UPDATE ... FROM does not).
    QString rowidAlias_;
    QString intoTable_;
    bool intoSeen_ = false;
    // The numbering of the identity column SELECT ... INTO copies.
    long long intoSeed_ = 1, intoIncrement_ = 1;
    std::vector<ColumnShape> intoColumns_;

    // ---- data changes (TranslateChanges.cpp) ------------------------------
    void insertStatement(int b, int e, std::vector<Step>& out);
    void updateStatement(int b, int e, std::vector<Step>& out);
    void deleteStatement(int b, int e, std::vector<Step>& out);
    void truncateStatement(int b, int e, std::vector<Step>& out);
    void mergeStatement(int b, int e, std::vector<Step>& out);
    void assignments(int b, int e, QString& out, const TableShapePtr& target);
    std::vector<FromItem> fromItems(int b, int e) const;
    // The FROM item a joined UPDATE or DELETE changes: a table, not a view
    // or a derived table, named by its alias or (without one) by its name.
    const FromItem& changedItem(const std::vector<FromItem>& items, const QString& target, const char* verb);
    // Writes `node` into a column of type `target`.
    void emitInto(int node, const SqlType& target, QString& out);
    // Bound shapes: the literals of a statement that become parameters.
    bool liftable(int b, int e, std::vector<int>& lits) const;
    bool bindStatement(int b, int e, std::vector<Step>& out);
    QString shapeKey(int b, int e, const std::vector<int>& lits) const;
    bool compareCodeAt(int i) const;
    QHash<int, int> lifted_;  // token -> parameter number (1-based) while making a template
    std::vector<BoundTemplate::Conversion> liftConversions_;
    QHash<QString, BoundTemplatePtr> templates_;  // this batch's

    // ---- definitions (TranslateDefinitions.cpp) ---------------------------
    void createStatement(int b, int e, std::vector<Step>& out);
    void createTable(int b, int e, std::vector<Step>& out, int nameAt = -1);
    void createView(int b, int e, int at, std::vector<Step>& out);
    void dropStatement(int b, int e, std::vector<Step>& out);
    void alterStatement(int b, int e, std::vector<Step>& out);
    ColumnDef columnDef(int b, int e);
    SqlType typeAt(int b, int e) const;
    QStringList columnList(int lp, QString* sql);
    int skipStorage(int j, int e) const;

    // ---- expressions (TranslateExpressions.cpp) ---------------------------
    std::deque<Node> nodes_;  // references stay valid while sub-queries add nodes
    int depth_ = 0;
    int parse(int b, int e);
    int parseOr(int& i, int e);
    int parseAnd(int& i, int e);
    int parseNot(int& i, int e);
    int parsePredicate(int& i, int e);
    int parseAdditive(int& i, int e);
    int parseMultiplicative(int& i, int e);
    int parseUnary(int& i, int e);
    int parsePrimary(int& i, int e);
    int parseCall(int& i, int e);
    int node(Node::K k, int tb, int te);
    const SqlType& typeOf(int n);
    SqlType computeType(int n);
    SqlType columnType(int n);
    bool isColumn(int n) const;
    bool isLiteral(int n) const;
    void emitNode(int n, QString& out, Use use = Use::Value);
    void emitCollated(int n, QString& out);
    void emitArith(int n, QString& out);
    // A long chain of + - * / % down the left side, as one brt_chain call;
    // false when n does not head one.
    bool emitChain(int n, QString& out);
    // A long chain of AND or OR, in halves (SQLite's expression tree has a
    // depth limit; the server's has none short of its own).
    void emitLogic(int n, QString& out);
    void emitArithBody(int n, QString& out);
    void emitCompare(int n, QString& out);
    void emitOperand(int n, const SqlType& other, QString& out, bool otherIsColumn);
    void emitColumn(int n, QString& out);
    void emitCase(int n, QString& out);
    // A branch of a CASE, COALESCE, IIF or UNION column as a value of the
    // type SQL Server gives the whole.
    void emitAs(int n, const SqlType& result, QString& out);
    void emitLiteral(int tokIdx, bool negative, QString& out);
    void emitLiteralAs(int litNode, const SqlType& target, bool into, QString& out);
    void emitCastTo(int x, const SqlType& to, int style, QString& out, bool tryCast = false);
    void emitConverted(int n, const SqlType& to, QString& out);
    Value literalValue(int tokIdx, bool negative) const;
    SqlType literalType(int tokIdx) const;
    // Expression text of tokens [b, e) as a value, a key or a condition.
    QString expr(int b, int e, Use use = Use::Value);
    void expr(int b, int e, QString& out, Use use = Use::Value);
    const QString* applyColumn(int i, SqlType* type) const;
    SqlType subqueryType(int n);
    // Whether the query [b, e) gives one row at most: an aggregate without
    // GROUP BY, TOP 1, no FROM.
    bool atMostOneRow(int b, int e) const;
    QHash<int, QString> subqueries_;
    // A function given as a query: its @parameters stand for the call's
    // arguments (SQLite text and type).
    QHash<QString, std::pair<QString, SqlType>> vars_;
    QString inlineBody();

    // ---- functions (TranslateFunctions.cpp) -------------------------------
    void emitCall(int n, QString& out);
    SqlType callType(int n);
    QString datePart(int tokIdx) const;
    void callArgs(int n, QString& out, size_t from = 0, Use use = Use::Value);
};

}  // namespace brt::sql::detail
