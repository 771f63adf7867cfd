/*
 * Translates a batch of T-SQL into a Program of steps for SQLite. The text is tokenized once;
 * block(), statement() and ifStatement() then cut it into statements, and simple() passes each one
 * to a method for its kind, which appends Steps. Those methods build their SQL with expr(),
 * query() and select(), which append to a string and call each other for nested parentheses.
 * Positions are token indexes and ranges exclude their end. A construct that cannot be carried
 * over throws TranslateError and yields no Program. translate() is the entry point and keeps
 * finished programs in a cache keyed by the exact text and shared between threads.
 */
#include "core/sql/TsqlTranslator.h"

#include "core/sql/Tokenizer.h"

#include <QHash>
#include <mutex>

namespace brt::sql {

namespace {

// Being noreturn, this can end a function that must return a value, or a switch case, without a
// return after it; datePart() and the variable case in expr() depend on that.
[[noreturn]] void unsupported(const QString& what) {
    throw TranslateError(QStringLiteral("Unsupported SQL construct: ") + what);
}

// Inner double quotes are doubled, so a"b becomes "a""b". Takes the bare name: passing one that is
// already quoted would quote it a second time.
QString quoteIdent(const QString& name) {
    QString q = name;
    if (q.contains(QLatin1Char('"'))) q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Builds an SQL string literal with inner quotes doubled, so O'Brien becomes 'O''Brien'. Type
// names, date parts and table names used as values go through here.
QString quoteText(const QString& v) {
    QString q = v;
    if (q.contains(QLatin1Char('\''))) q.replace(QLatin1String("'"), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Looks at the first character only, so #x and ##x both count. The hash signs stay part of the
// stored name: table ##x is called "##x" in SQLite as well.
bool isTempName(const QString& name) { return name.startsWith(QLatin1Char('#')); }

// SQLite keeps index names per database while SQL Server keeps them per
// table, so each index is stored under its table's name.
QString indexName(const QString& table, const QString& index) {
    // Index IX on table Orders is stored as Orders__IX. CREATE INDEX, DROP INDEX and ALTER TABLE
    // ADD ... UNIQUE must all build the name here, or a later drop would look for an index that
    // does not exist.
    return table + QLatin1String("__") + index;
}

// Pairs one accepted spelling of a date part with the one spelling that is passed on to the
// brt_date functions.
struct DatePart {
    const char* name;
    const char* canonical;
};
// datePart() lower-cases the token before it searches, so entries must be in lower case. A
// spelling that is not listed is reported as unsupported.
const DatePart kDateParts[] = {
    {"year", "year"},       {"yy", "year"},          {"yyyy", "year"},        {"quarter", "quarter"},
    {"qq", "quarter"},      {"q", "quarter"},        {"month", "month"},      {"mm", "month"},
    {"m", "month"},         {"dayofyear", "dayofyear"}, {"dy", "dayofyear"},  {"y", "dayofyear"},
    {"day", "day"},         {"dd", "day"},           {"d", "day"},            {"week", "week"},
    {"wk", "week"},         {"ww", "week"},          {"weekday", "weekday"},  {"dw", "weekday"},
    {"w", "weekday"},       {"hour", "hour"},        {"hh", "hour"},          {"minute", "minute"},
    {"mi", "minute"},       {"n", "minute"},         {"second", "second"},    {"ss", "second"},
    {"s", "second"},        {"millisecond", "millisecond"}, {"ms", "millisecond"},
};

// A one-row sub-select of OUTER/CROSS APPLY, turned into one correlated
// scalar sub-query per column.
struct Apply {
    // Matched without regard to case by applyColumn(). The alias does not appear in the translated
    // FROM list, so each alias.column has to be replaced.
    QString alias;
    QHash<QString, QString> columns;  // upper-cased column name -> "(SELECT ... LIMIT 1)"
};

// One table of a FROM list (UPDATE/DELETE with joins).
struct FromItem {
    Kw join = Kw::None;  // None for the first; Comma as Kw::None with comma=true
    bool comma = false;
    bool outer = false;  // LEFT/RIGHT/FULL
    // This range may still hold table hints such as WITH (NOLOCK); they disappear when expr()
    // writes the range out.
    int refB = 0, refE = 0;  // table (or sub-select) and alias
    int nameB = 0, nameE = 0;
    // The condition after the ON keyword, end excluded. Both stay -1 when the join has no ON, and
    // callers test onB >= 0 before using the range.
    int onB = -1, onE = -1;
    QString table;  // unquoted table name, empty for a sub-select
    QString alias;
};

// Holds the state for translating one text. Its methods take token indexes b and e, append to a
// string or step list given by the caller, and often return the index after what they consumed.
class Translator {
public:
    // src_ is a reference, so the caller's string must outlive this object. The members are
    // declared in the order src_, t_, n_ because n_ is initialised from the size of t_.
    explicit Translator(const QString& text) : src_(text), t_(tokenize(text)), n_(int(t_.size())) {}

    Program run() {
        Program p;
        block(0, n_, p.steps);
        return p;
    }

private:
    // Tokens carry a position and length into this text, so names, literals and copied stretches
    // are cut out of it when needed.
    const QString& src_;
    std::vector<Token> t_;
    int n_;
    // One entry for each select() in progress, innermost last. The pointers refer to local vectors
    // of those calls, so select() must pop its entry before it returns.
    std::vector<const std::vector<Apply>*> applies_;
    // Set by select() when it meets INTO and read by selectStatement(), which then puts CREATE
    // TABLE ... AS in front of the query. intoSeen_ tells whether the name belongs to the current
    // statement.
    QString intoTable_;
    bool intoSeen_ = false;

    // ---- token helpers -------------------------------------------------
    Kw kw(int i) const { return i < n_ ? t_[size_t(i)].kw : Kw::None; }
    // Beyond the last token kw() gives None and kind() gives Semi, so looking a few tokens ahead
    // needs no bounds test. tok() has no such guard and needs a valid index.
    TokKind kind(int i) const { return i < n_ ? t_[size_t(i)].kind : TokKind::Semi; }
    const Token& tok(int i) const { return t_[size_t(i)]; }
    bool isName(int i) const { return i < n_ && (kind(i) == TokKind::Word || kind(i) == TokKind::QIdent); }
    // Matches operators of exactly one character: '=' is found in a = b but not in a >= b, whose
    // token is two characters long.
    bool isOp(int i, char c) const {
        return i < n_ && kind(i) == TokKind::Op && tok(i).len == 1 && src_.at(tok(i).pos) == QLatin1Char(c);
    }
    QString name(int i) const { return identName(src_, tok(i)); }
    QString upperName(int i) const { return identName(src_, tok(i)).toUpper(); }
    // Slices the source from the start of the first token to the end of the last, so blanks and
    // comments in between are kept. An empty range gives an empty string.
    QString text(int b, int e) const {
        if (b >= e) return {};
        return src_.mid(tok(b).pos, tok(e - 1).pos + tok(e - 1).len - tok(b).pos);
    }
    QString near(int i) const {
        if (i >= n_) return QStringLiteral("end of batch");
        return QStringLiteral("'") + src_.mid(tok(i).pos, tok(i).len) + QStringLiteral("'");
    }
    // Accepts an index past the end and then names the end of the batch. The test is against the
    // whole batch, so for a statement cut short in the middle the message names the first token of
    // what follows it.
    [[noreturn]] void syntax(int i) const {
        if (i >= n_) throw TranslateError(QStringLiteral("Incorrect syntax near the end of the batch."));
        throw TranslateError(QStringLiteral("Incorrect syntax near '%1'.").arg(src_.mid(tok(i).pos, tok(i).len)));
    }
    // Checks without moving on; the caller steps over the keyword itself.
    void expect(int i, Kw k) const {
        if (kw(i) != k) syntax(i);
    }
    // Index after a parenthesised group starting at i.
    int skipGroup(int i) const { return tok(i).match + 1; }
    // Skips a group or a single token.
    int next(int i) const { return kind(i) == TokKind::LParen ? skipGroup(i) : i + 1; }
    // Depends on the order of the Kw enumerators: the hint keywords must stay in one run from
    // Nolock to Noexpand. Index stands outside that run and is tested by itself.
    bool isTableHint(Kw k) const { return (k >= Kw::Nolock && k <= Kw::Noexpand) || k == Kw::Index; }

    // ---- output ----------------------------------------------------------
    static void sp(QString& out) {
        // Adds no blank to an empty buffer, nor after a blank, an opening parenthesis or a dot.
        // Several callers can therefore ask for a blank in turn without doubling it.
        if (!out.isEmpty()) {
            QChar c = out.back();
            if (c != QLatin1Char(' ') && c != QLatin1Char('(') && c != QLatin1Char('.')) out += QLatin1Char(' ');
        }
    }
    // Characters that could merge with a neighbour into one token. The single quote is among them
    // because 'a' directly followed by 'b' would read as one literal holding an escaped quote.
    static bool joins(QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
               c == QLatin1Char('#') || c == QLatin1Char('$') || c == QLatin1Char('@') || c == QLatin1Char(':');
    }
    // A blank where the source had one, and wherever two words would run together
    // because something between them was dropped.
    static void lead(QString& out, bool space, QChar first) {
        // In FROM dbo.T the dbo and its dot are dropped, and T has no blank of its own in the
        // source. The output ends in M and T follows, both joining characters, so a blank is added
        // and the result is FROM T, not FROMT.
        if (out.isEmpty()) return;
        if (space)
            sp(out);
        else if (joins(out.back()) && joins(first))
            out += QLatin1Char(' ');
    }
    void put(QString& out, int i) const {
        const Token& k = tok(i);
        // Commas, closing parentheses and dots are set directly against the text before them,
        // whatever the source had there.
        if (k.kind != TokKind::Comma && k.kind != TokKind::RParen && k.kind != TokKind::Dot)
            lead(out, k.space, src_.at(k.pos));
        out += QStringView(src_).mid(k.pos, k.len);
    }
    void putName(QString& out, int i) const {
        // Writes an identifier in a form SQLite accepts, choosing the cheapest path: copy it if it
        // is valid already, otherwise re-quote it, and decode it fully only when it holds a quote
        // or bracket.
        const Token& k = tok(i);
        lead(out, k.space, k.kind == TokKind::QIdent ? QLatin1Char('"') : src_.at(k.pos));
        // "x" means the same in SQLite, so it is copied together with its quotes and any doubled
        // quotes inside.
        if (k.kind == TokKind::QIdent && src_.at(k.pos) == QLatin1Char('"')) {
            out += QStringView(src_).mid(k.pos, k.len);
            return;
        }
        if (k.kind == TokKind::Word && !k.special) {
            out += QStringView(src_).mid(k.pos, k.len);
            return;
        }
        // [x] and ##x become "x" without a temporary name.
        QStringView v = QStringView(src_).mid(k.pos, k.len);
        // A bracketed name loses its first and last character here; ##x arrives as a plain word
        // and is kept whole.
        if (k.kind == TokKind::QIdent) v = v.mid(1, v.size() - 2);
        // A ] inside means the source had the escape ]], and a double quote needs doubling in the
        // output. Both need the decoded name, so [a"b] takes this path and becomes "a""b".
        if (v.contains(QLatin1Char('"')) || v.contains(QLatin1Char(']'))) {
            out += quoteIdent(name(i));
            return;
        }
        out += QLatin1Char('"');
        out += v;
        out += QLatin1Char('"');
    }
    static void word(QString& out, const QString& w) {
        // Asks for a blank in front whatever the source had. The word must not be empty, since its
        // first character is read.
        lead(out, true, w.at(0));
        out += w;
    }

    // ---- statement structure ---------------------------------------------
    bool isBlockBegin(int i) const {
        // BEGIN TRAN, BEGIN TRY, BEGIN CATCH and BEGIN DISTRIBUTED open no plain block. They go on
        // to simple(), which rejects them.
        if (kw(i) != Kw::Begin) return false;
        Kw k = kw(i + 1);
        return k != Kw::Tran && k != Kw::Transaction && k != Kw::Try && k != Kw::Catch &&
               !(kind(i + 1) == TokKind::Word && upperName(i + 1) == QLatin1String("DISTRIBUTED"));
    }

    // Whether token j starts a new statement inside the statement begun at b.
    bool startsStatement(int b, int j, bool seenValues) const {
        // T-SQL does not require a semicolon between statements, so a boundary has to be told from
        // the keyword at j, the kind of statement begun at b and the word just before j.
        const Kw first = kw(b);
        const Kw prev = j > 0 ? kw(j - 1) : Kw::None;
        // The statement after the common table expressions belongs to the WITH and must stay in
        // its range.
        if (first == Kw::With && (kw(j) == Kw::Select || kw(j) == Kw::Insert || kw(j) == Kw::Update ||
                                  kw(j) == Kw::Delete || kw(j) == Kw::Merge))
            return false;
        switch (kw(j)) {
        case Kw::Select:
            // A SELECT outside parentheses splits only after kinds of statement that cannot
            // contain one. INSERT INTO t SELECT ... is one statement, but after VALUES has been
            // seen a SELECT must be the next one.
            return first == Kw::Update || first == Kw::Delete || first == Kw::Drop || first == Kw::Truncate ||
                   first == Kw::Set || first == Kw::Exec || first == Kw::Execute || first == Kw::Alter ||
                   first == Kw::Merge || (first == Kw::Insert && seenValues);
        case Kw::Insert:
        case Kw::Update:
        case Kw::Delete:
            // These words also occur inside other statements: WHEN MATCHED THEN UPDATE, ON DELETE
            // and FOR UPDATE.
            if (prev == Kw::Then || prev == Kw::On || prev == Kw::For) return false;
            return !(first == Kw::Merge);
        case Kw::Set:
            // SET is a part of UPDATE and of MERGE; after other statements it begins one, such as
            // SET NOCOUNT ON.
            return first != Kw::Update && first != Kw::Merge && prev != Kw::Update;
        case Kw::If:
            // After these words IF belongs to a phrase such as DROP TABLE IF EXISTS t and starts
            // no new statement.
            return prev != Kw::Table && prev != Kw::Index && prev != Kw::View && prev != Kw::Procedure &&
                   prev != Kw::Column && prev != Kw::Constraint;
        case Kw::Drop:
        case Kw::Alter:
            // In ALTER TABLE t DROP COLUMN c and ALTER TABLE t ALTER COLUMN c the second keyword
            // continues the statement.
            return first != Kw::Alter;
        case Kw::Exec:
        case Kw::Execute:
            // INSERT ... EXEC stays in one piece, so that insertStatement() sees the EXEC and can
            // refuse the whole.
            return first != Kw::Insert;
        case Kw::Create:
        case Kw::Truncate:
        case Kw::Merge:
        case Kw::Declare:
        case Kw::While:
        case Kw::Print:
        case Kw::Return:
        case Kw::Commit:
        case Kw::Rollback:
        case Kw::Use:
            return true;
        case Kw::Begin:
            return true;
        default:
            return false;
        }
    }

    // End (exclusive) of the simple statement starting at b.
    int statementEnd(int b, int e) const {
        // Groups in parentheses are jumped over, so keywords in sub-queries end nothing. The scan
        // starts at b + 1, which makes the result greater than b and keeps block() moving forward.
        // A closing semicolon is not part of the range; block() skips it.
        int caseDepth = 0;
        bool seenValues = false;
        int j = b + 1;
        while (j < e) {
            const Token& k = tok(j);
            if (k.kind == TokKind::LParen) {
                j = k.match + 1;
                continue;
            }
            if (k.kind == TokKind::Semi) return j;
            switch (k.kw) {
            case Kw::Case:
                ++caseDepth;
                break;
            // END and ELSE close an inner CASE first; with none open they belong to an enclosing
            // BEGIN or IF. In IF x = 1 UPDATE t SET a = CASE WHEN b = 1 THEN 2 ELSE 3 END ELSE ...
            // the first ELSE is met at depth 1 and skipped, END brings the depth to 0, and the
            // second ELSE ends the UPDATE.
            case Kw::End:
                if (caseDepth == 0) return j;
                --caseDepth;
                break;
            case Kw::Else:
                if (caseDepth == 0) return j;
                break;
            case Kw::Values:
                seenValues = true;
                break;
            case Kw::None:
                break;
            default:
                if (caseDepth == 0 && startsStatement(b, j, seenValues)) return j;
            }
            ++j;
        }
        return e;
    }

    // Index of the END that closes the BEGIN at b.
    int blockEnd(int b, int e) const {
        // The BEGIN at b itself raises the depth to 1, so the END that brings it back to 0 is its
        // partner.
        int depth = 0;
        for (int j = b; j < e; ++j) {
            const Token& k = tok(j);
            if (k.kind == TokKind::LParen) {
                j = k.match;
                continue;
            }
            // CASE is counted together with BEGIN because both are closed by END; without it the
            // END of a CASE would close the block too early.
            if (k.kw == Kw::Case || isBlockBegin(j)) {
                ++depth;
            } else if (k.kw == Kw::End) {
                if (--depth == 0) return j;
            }
        }
        throw TranslateError(QStringLiteral("Incorrect syntax: BEGIN without END."));
    }

    // Translates the statements in the range one after another into the same list. Empty
    // statements, meaning extra semicolons, produce no step.
    void block(int b, int e, std::vector<Step>& out) {
        int i = b;
        while (i < e) {
            if (kind(i) == TokKind::Semi) {
                ++i;
                continue;
            }
            i = statement(i, e, out);
        }
    }

    // Parses one statement at i, appends its steps; returns the index after it.
    int statement(int i, int e, std::vector<Step>& out) {
        if (kw(i) == Kw::If) return ifStatement(i, e, out);
        if (isBlockBegin(i)) {
            // A BEGIN ... END block gets no step of its own: its statements are appended directly
            // to the caller's list, which for an IF is the then or else list.
            int end = blockEnd(i, e);
            block(i + 1, end, out);
            return end + 1;
        }
        // ifStatement() consumes the ELSE of its own IF and the block branch above steps over END,
        // so one that arrives here has no partner.
        if (kw(i) == Kw::Else) syntax(i);
        if (kw(i) == Kw::End) syntax(i);
        int end = statementEnd(i, e);
        simple(i, end, out);
        return end;
    }

    // Turns IF into a step with a condition query and two step lists. T-SQL has no THEN after the
    // condition, so its end has to be found from the keyword that starts the body.
    int ifStatement(int i, int e, std::vector<Step>& out) {
        const int c = i + 1;
        int j = c;
        int caseDepth = 0;
        while (j < e) {
            const Token& k = tok(j);
            if (k.kind == TokKind::LParen) {
                j = k.match + 1;
                continue;
            }
            if (k.kw == Kw::Case) ++caseDepth;
            if (k.kw == Kw::End && caseDepth > 0) --caseDepth;
            // The words NOT, NULL, IS, AND, OR and EXISTS belong to conditions and are passed
            // over. SELECT and WITH are tested separately because startsStatement() accepts SELECT
            // only after certain kinds of statement. In IF EXISTS (SELECT 1 FROM t) DELETE FROM t,
            // EXISTS is passed, the group is jumped, and DELETE ends the condition.
            if (caseDepth == 0 && k.kw != Kw::None && k.kw != Kw::Not && k.kw != Kw::Null && k.kw != Kw::Is &&
                k.kw != Kw::And && k.kw != Kw::Or && k.kw != Kw::Exists && (startsStatement(c, j, true) ||
                                                                          k.kw == Kw::Select || k.kw == Kw::With))
                break;
            if (k.kind == TokKind::Semi) syntax(j);
            ++j;
        }
        // Covers both an IF with no condition and a condition with no statement after it.
        if (j == c || j >= e) syntax(j);
        const int condEnd = j;
        QString cond;
        expr(c, condEnd, cond);

        Step st;
        st.kind = Step::Kind::If;
        // statement() takes exactly one statement or one BEGIN ... END block, which is as far as
        // an IF reaches in T-SQL.
        j = statement(j, e, st.thenSteps);
        const int thenEnd = j;
        // A semicolon may stand between the body and ELSE. It is consumed only if ELSE follows;
        // otherwise it is left for block().
        if (kind(j) == TokKind::Semi && kw(j + 1) == Kw::Else) ++j;
        if (kw(j) == Kw::Else) {
            ++j;
            if (j >= e) syntax(j);
            j = statement(j, e, st.elseSteps);
        }
        st.original = text(i, j);

        // IF OBJECT_ID('x') IS NOT NULL DROP TABLE x: one guarded drop.
        if (st.elseSteps.empty() && kw(c) == Kw::FnObjectId && kind(c + 1) == TokKind::LParen &&
            skipGroup(c + 1) + 3 == condEnd && kw(condEnd - 3) == Kw::Is && kw(condEnd - 2) == Kw::Not &&
            kw(condEnd - 1) == Kw::Null && kw(condEnd) == Kw::Drop && kw(condEnd + 1) == Kw::Table &&
            st.thenSteps.size() == 1) {
            // The test above allows exactly OBJECT_ID(...) IS NOT NULL, three tokens after the
            // group, followed by DROP TABLE, no ELSE and a single step. What is left to check is
            // that the tested and the dropped table are the same.
            const ObjectRef ref = objectIdArg(c + 1);
            int nameEnd = condEnd + 2;
            QString dropped = tableNameAt(nameEnd, &nameEnd);
            // nameEnd differs from thenEnd when more than one plain table name follows, for
            // example DROP TABLE IF EXISTS x. That case, differing names and a look-up of a view
            // all fall through to the general IF step.
            if (nameEnd == thenEnd && dropped.compare(ref.name, Qt::CaseInsensitive) == 0 && ref.kind == 'U') {
                Step d;
                d.kind = Step::Kind::Sql;
                d.sql = QStringLiteral("DROP TABLE IF EXISTS ") + qualifiedTable(dropped);
                d.original = st.original;
                out.push_back(std::move(d));
                return j;
            }
        }

        // A condition becomes a query that returns its truth value: IF EXISTS (SELECT 1 FROM t)
        // gives SELECT EXISTS (SELECT 1 FROM t).
        st.condition = QStringLiteral("SELECT ") + cond.trimmed();
        out.push_back(std::move(st));
        return j;
    }

    // ---- names -----------------------------------------------------------
    // Reads [server.][db.][schema.]name at i; returns the bare name.
    QString tableNameAt(int i, int* end) const {
        // dbo.T gives T and T gives T, with *end at the token after the name. Everything is stored
        // without a schema, so a prefix other than dbo is refused here instead of being silently
        // dropped.
        if (!isName(i)) syntax(i);
        int parts = 1;
        int j = i;
        while (kind(j + 1) == TokKind::Dot && (isName(j + 2) || kind(j + 2) == TokKind::Dot)) {
            // Two dots in a row, as in db..t, leave out the schema but name a database.
            if (kind(j + 2) == TokKind::Dot) unsupported(QStringLiteral("database-qualified name ") + text(i, j + 4));
            j += 2;
            ++parts;
        }
        if (parts > 2) unsupported(QStringLiteral("database-qualified name ") + text(i, j + 1));
        if (parts == 2) {
            const QString schema = upperName(i);
            if (schema == QLatin1String("INFORMATION_SCHEMA") || schema == QLatin1String("SYS"))
                unsupported(QStringLiteral("catalogue view ") + text(i, j + 1));
            if (schema != QLatin1String("DBO")) unsupported(QStringLiteral("schema ") + name(i));
        }
        *end = j + 1;
        return name(j);
    }

    // "##x" lives in SQLite's temp schema.
    static QString qualifiedTable(const QString& table) {
        // The prefix matters for DROP TABLE ... IF EXISTS, which then looks in the temp schema
        // alone and cannot hit a table of the main database.
        return isTempName(table) ? QStringLiteral("temp.") + quoteIdent(table) : quoteIdent(table);
    }

    // What an OBJECT_ID call asks about: the bare name, the SQLite schema to look in, and the kind
    // of object.
    struct ObjectRef {
        QString name;
        bool temp = false;
        char kind = 'U';  // U table, V view, '*' any table or view
    };
    // OBJECT_ID('[tempdb..][dbo.]name' [, 'U'])
    ObjectRef objectIdArg(int lp) const {
        // lp is the index of the opening parenthesis. Only string literals are accepted, because
        // the name must be known while translating.
        const int rp = tok(lp).match;
        int a = lp + 1;
        if (kind(a) != TokKind::String && kind(a) != TokKind::NString)
            unsupported(QStringLiteral("OBJECT_ID of an expression"));
        ObjectRef r;
        r.kind = '*';
        QString v = stringValue(src_, tok(a));
        // The prefix is 7 characters long. 'tempdb..##x' leaves '.##x', which splits into an empty
        // part and '##x'; the last part is the name.
        if (v.startsWith(QLatin1String("tempdb."), Qt::CaseInsensitive)) {
            r.temp = true;
            v = v.mid(7);
        }
        QStringList parts = v.split(QLatin1Char('.'));
        QString last = parts.isEmpty() ? v : parts.back().trimmed();
        // Turns [Order Items] into Order Items, the form in which sqlite_master holds the name.
        if (last.startsWith(QLatin1Char('[')) && last.endsWith(QLatin1Char(']'))) last = last.mid(1, last.size() - 2);
        r.name = last;
        // A name with a leading # is looked up in the temp schema even if the tempdb prefix was
        // left out.
        if (isTempName(r.name)) r.temp = true;
        if (a + 1 < rp) {
            if (kind(a + 1) != TokKind::Comma || (kind(a + 2) != TokKind::String && kind(a + 2) != TokKind::NString) ||
                a + 3 != rp)
                syntax(a + 1);
            const QString type = stringValue(src_, tok(a + 2)).trimmed().toUpper();
            if (type == QLatin1String("U"))
                r.kind = 'U';
            else if (type == QLatin1String("V"))
                r.kind = 'V';
            else
                unsupported(QStringLiteral("OBJECT_ID of type '") + type + QLatin1Char('\''));
        } else {
            r.kind = 'U';  // the program only asks about tables
        }
        return r;
    }

    QString objectIdExpr(const ObjectRef& r) const {
        // Yields 1 when the object exists and NULL when it does not, so IS NULL and IS NOT NULL
        // work as they do on OBJECT_ID. Asking for 'U' also finds a view; asking for 'V' finds
        // views only.
        const QString types = r.kind == 'V' ? QStringLiteral("('view')") : QStringLiteral("('table','view')");
        // The three values are passed to one arg() call, so a percent sign in a table name is not
        // taken for a further placeholder.
        return QStringLiteral("(SELECT 1 FROM %1.sqlite_master WHERE type IN %2 AND name = %3 COLLATE NOCASE)")
            .arg(r.temp ? QStringLiteral("temp") : QStringLiteral("main"), types, quoteText(r.name));
    }

    // ---- numbers written as text ------------------------------------------
    bool isComparison(int i) const {
        // Takes any index, including negative ones, so that numberInComparison() can look to the
        // left of the first token.
        if (i < 0 || i >= n_ || kind(i) != TokKind::Op) return false;
        const Token& k = tok(i);
        const QChar c = src_.at(k.pos);
        if (k.len == 1) return c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>');
        return c == QLatin1Char('<') || c == QLatin1Char('>') || (c == QLatin1Char('!') && src_.at(k.pos + 1) == QLatin1Char('='));
    }
    // Tells by name alone whether a call returns a number; the caller checks for the parentheses.
    // The index may be -1 when the group stands at the start of the batch.
    bool numericCall(int nameTok) const {
        if (nameTok < 0 || !isName(nameTok)) return false;
        static const QStringList fns = {
            QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"), QStringLiteral("COUNT_BIG"),
            QStringLiteral("ROUND"), QStringLiteral("ABS"), QStringLiteral("FLOOR"), QStringLiteral("CEILING"),
            QStringLiteral("POWER"), QStringLiteral("LEN"), QStringLiteral("DATALENGTH"), QStringLiteral("CHARINDEX"),
            QStringLiteral("DATEDIFF"), QStringLiteral("DATEPART"), QStringLiteral("YEAR"), QStringLiteral("MONTH"),
            QStringLiteral("DAY"), QStringLiteral("ISNUMERIC")};
        return fns.contains(upperName(nameTok));
    }
    // '12.5' whose number reads back as the same text.
    bool canonicalNumber(const Token& k) const {
        // The quotes are cut off first. '12.5', '0' and '-0.5' pass; '012', '12.50', '.5' and '-0'
        // do not, because writing the number back would give different text.
        QStringView v = QStringView(src_).mid(k.pos + 1, k.len - 2);
        int p = 0;
        const int n = int(v.size());
        if (p < n && v[p] == QLatin1Char('-')) ++p;
        const int digits = p;
        while (p < n && v[p].isDigit() && v[p].unicode() < 128) ++p;
        const int intLen = p - digits;
        // Fifteen digits is the limit because a double reproduces that many decimal digits
        // exactly. A leading zero is allowed only when it is the whole integer part.
        if (intLen == 0 || intLen > 15 || (intLen > 1 && v[digits] == QLatin1Char('0'))) return false;
        if (p == n) return !(intLen == 1 && v[digits] == QLatin1Char('0') && digits == 1);  // not "-0"
        if (v[p] != QLatin1Char('.')) return false;
        const int frac = ++p;
        while (p < n && v[p].isDigit() && v[p].unicode() < 128) ++p;
        // The fraction needs at least one digit and may not end in 0, and both parts together must
        // stay within 15 digits. '12.5' has 2 + 1 = 3.
        return p == n && p > frac && v[n - 1] != QLatin1Char('0') && intLen + (n - frac) <= 15;
    }
    // SQL Server turns '0' into a number when the other side of the comparison
    // is a number; SQLite compares an aggregate with text as text (always
    // unequal). Columns take either form alike through their affinity.
    bool numberInComparison(int i) const {
        // For SUM(x) <> '0' the token before the literal is the operator and the one before that
        // is ')'. Its match is '(' and the token in front is SUM, so expr() writes a bare 0. '0' =
        // COUNT(*) is found by looking the other way.
        const Token& k = tok(i);
        if (k.kind != TokKind::String) return false;
        const bool before = isComparison(i - 1) && i >= 2 && kind(i - 2) == TokKind::RParen &&
                            numericCall(tok(i - 2).match - 1);
        const bool after = !before && isComparison(i + 1) && numericCall(i + 2) && kind(i + 3) == TokKind::LParen;
        return (before || after) && canonicalNumber(k);
    }

    // ---- expressions -----------------------------------------------------
    bool hintGroup(int lp) const {
        // Recognises an old-style hint group such as (NOLOCK), which expr() drops. INDEX counts as
        // a hint only in the forms INDEX(...) and INDEX = ..., so another group that begins with
        // that word is kept.
        int a = lp + 1;
        if (kw(a) == Kw::With) ++a;
        if (!isTableHint(kw(a))) return false;
        return kw(a) != Kw::Index || kind(a + 1) == TokKind::LParen || isOp(a + 1, '=');
    }

    // Looks for alias.column where the alias is an APPLY. The search runs from the innermost
    // select outwards, so an inner alias hides an outer one of the same name. Returns null when
    // the name is something else.
    const QString* applyColumn(int i) const {
        if (applies_.empty() || kind(i + 1) != TokKind::Dot || !isName(i + 2)) return nullptr;
        const QString a = name(i);
        for (auto it = applies_.rbegin(); it != applies_.rend(); ++it) {
            for (const Apply& ap : **it) {
                if (ap.alias.compare(a, Qt::CaseInsensitive) != 0) continue;
                auto c = ap.columns.constFind(upperName(i + 2));
                // The alias is gone from the FROM list, so a column it did not select has nothing
                // to refer to and cannot be passed through.
                if (c == ap.columns.constEnd())
                    unsupported(QStringLiteral("APPLY column %1.%2 is not in its select list").arg(a, name(i + 2)));
                return &c.value();
            }
        }
        return nullptr;
    }

    // The token-by-token rewriter behind nearly every other method. Besides expressions it is
    // given FROM lists, whole clauses with their keyword, and the tail of an INSERT. Each case
    // moves i itself: a group in parentheses is handled by a nested call and then jumped over, and
    // dropped tokens are skipped without writing.
    void expr(int b, int e, QString& out) {
        int i = b;
        while (i < e) {
            const Token& k = tok(i);
            switch (k.kind) {
            case TokKind::LParen: {
                const int m = k.match;
                // FROM t (NOLOCK) loses the whole group. Locking hints have no counterpart in
                // SQLite.
                if (hintGroup(i)) {
                    i = m + 1;
                    continue;
                }
                lead(out, k.space, QLatin1Char('('));
                out += QLatin1Char('(');
                // A sub-query needs the rewriting of whole selects, such as TOP to LIMIT. It may
                // not contain INTO, hence the false.
                if (kw(i + 1) == Kw::Select || (kw(i + 1) == Kw::With && isName(i + 2)))
                    query(i + 1, m, out, false);
                else
                    expr(i + 1, m, out);
                out += QLatin1Char(')');
                i = m + 1;
                continue;
            }
            case TokKind::Word:
            case TokKind::QIdent: {
                // The three tokens alias, dot and column are replaced by the stored scalar
                // sub-query.
                if (const QString* sub = applyColumn(i)) {
                    lead(out, k.space, QLatin1Char('('));
                    out += *sub;
                    i += 3;
                    continue;
                }
                // The tokenizer marks the words that may need rewriting as special. Unmarked ones
                // are copied, apart from the few keywords tested here.
                if (!k.special && k.kind == TokKind::Word) {
                    // A SELECT that is not in parentheses, as in INSERT INTO t (a) SELECT ...,
                    // takes up the rest of the range, so nothing remains to be done after query().
                    if (k.kw == Kw::Select) {
                        query(i, e, out, false);
                        return;
                    }
                    if (k.kw == Kw::Apply || k.kw == Kw::Pivot || k.kw == Kw::Unpivot) unsupported(name(i));
                    put(out, i);
                    ++i;
                    continue;
                }
                i = specialWord(i, e, out);
                continue;
            }
            case TokKind::NString:
                lead(out, k.space, QLatin1Char('\''));
                // Skips the N and keeps the quotes: N'abc' becomes 'abc'.
                out += QStringView(src_).mid(k.pos + 1, k.len - 1);
                ++i;
                continue;
            case TokKind::Hex:
                lead(out, k.space, QLatin1Char('X'));
                out += QLatin1String("X'");
                // SQLite's X'..' literal needs an even number of digits. 0xABC has 5 - 2 = 3, so a
                // zero goes in front and the result is X'0ABC'.
                if ((k.len - 2) % 2) out += QLatin1Char('0');  // 0xABC is 0x0ABC
                out += QStringView(src_).mid(k.pos + 2, k.len - 2);
                out += QLatin1Char('\'');
                ++i;
                continue;
            case TokKind::String:
                if (numberInComparison(i)) {
                    lead(out, k.space, QLatin1Char('0'));
                    out += QStringView(src_).mid(k.pos + 1, k.len - 2);
                } else {
                    put(out, i);
                }
                ++i;
                continue;
            case TokKind::Var:
                // Local variables are not carried over. Parameter placeholders are a different
                // token kind and are copied by the default case.
                unsupported(QStringLiteral("variable ") + name(i));
            case TokKind::SysVar: {
                // changes() and last_insert_rowid() report on the connection that runs the step.
                // brt_spid() is not built into SQLite, so it must be registered on that
                // connection, as must the other brt_ functions written here.
                const QString v = upperName(i);
                QString r;
                if (v == QLatin1String("@@SPID"))
                    r = QStringLiteral("brt_spid()");
                else if (v == QLatin1String("@@ROWCOUNT"))
                    r = QStringLiteral("changes()");
                else if (v == QLatin1String("@@IDENTITY"))
                    r = QStringLiteral("last_insert_rowid()");
                else
                    unsupported(name(i));
                lead(out, k.space, r.at(0));
                out += r;
                ++i;
                continue;
            }
            case TokKind::Op:
                // The special operators are !< and !>. "Not less than" becomes >= and "not greater
                // than" becomes <=.
                if (k.special) {
                    lead(out, k.space, QLatin1Char('>'));
                    out += src_.at(k.pos + 1) == QLatin1Char('<') ? QLatin1String(">=") : QLatin1String("<=");
                    ++i;
                    continue;
                }
                put(out, i);
                ++i;
                continue;
            default:
                put(out, i);
                ++i;
                continue;
            }
        }
    }

    // Splits at commas outside parentheses: a, f(b, c), d gives three ranges. An empty range gives
    // no parts at all, so COUNT() and GETDATE() have zero arguments.
    std::vector<std::pair<int, int>> splitCommas(int b, int e) const {
        std::vector<std::pair<int, int>> parts;
        int s = b;
        for (int j = b; j < e; ++j) {
            if (kind(j) == TokKind::LParen) {
                j = tok(j).match;
                continue;
            }
            if (kind(j) == TokKind::Comma) {
                parts.emplace_back(s, j);
                s = j + 1;
            }
        }
        // After a trailing comma an empty last range is kept, so that callers can report the
        // missing item; they test for begin >= end.
        if (s < e || !parts.empty()) parts.emplace_back(s, e);
        return parts;
    }

    // Writes fn(args), sending each argument through expr(). firstArg is finished SQL and goes in
    // front unchanged: YEAR(d) is written as brt_datepart('year', d).
    void call(QString& out, bool space, const QString& fn, const std::vector<std::pair<int, int>>& args,
              const QString& firstArg = {}) {
        lead(out, space, fn.at(0));
        out += fn;
        out += QLatin1Char('(');
        bool first = true;
        if (!firstArg.isEmpty()) {
            out += firstArg;
            first = false;
        }
        for (const auto& [ab, ae] : args) {
            if (!first) out += QLatin1String(", ");
            first = false;
            if (ab >= ae) syntax(ab);
            expr(ab, ae, out);
        }
        out += QLatin1Char(')');
    }

    // Returns the canonical part as a string literal: mm gives 'month'. T-SQL writes it as a bare
    // word, which SQLite would take for a column.
    QString datePart(int i) const {
        if (kind(i) != TokKind::Word) syntax(i);
        const QString p = name(i).toLower();
        for (const DatePart& d : kDateParts)
            if (p == QLatin1String(d.name)) return quoteText(QString::fromLatin1(d.canonical));
        unsupported(QStringLiteral("date part ") + name(i));
    }

    // The type text of a CAST/CONVERT, lower case: "nvarchar(20)", "decimal(18,6)".
    QString typeText(int b, int e) const {
        // Lower-cases the type and drops the blanks inside its parentheses, so DECIMAL (18, 6)
        // gives decimal(18,6). Comparisons elsewhere rely on this form.
        if (b >= e || kind(b) != TokKind::Word) syntax(b);
        QString t = name(b).toLower();
        int j = b + 1;
        while (j < e && kind(j) == TokKind::Word) {  // "double precision"
            t += QLatin1Char(' ') + name(j).toLower();
            ++j;
        }
        if (j < e && kind(j) == TokKind::LParen) {
            t += QLatin1Char('(');
            for (int k = j + 1; k < tok(j).match; ++k) {
                if (kind(k) == TokKind::Comma)
                    t += QLatin1Char(',');
                else
                    t += src_.mid(tok(k).pos, tok(k).len).toLower();
            }
            t += QLatin1Char(')');
            j = tok(j).match + 1;
        }
        // The range must be used up completely; anything after the type is an error.
        if (j != e) syntax(j);
        return t;
    }

    static QString baseType(const QString& t) {
        // Cuts off the size: decimal(18,6) gives decimal, and int stays int.
        int p = t.indexOf(QLatin1Char('('));
        return p < 0 ? t : t.left(p);
    }

    // CAST(x AS t) without a style.
    void castTo(QString& out, bool space, int xb, int xe, const QString& type) {
        // Integer and floating types use SQLite's own CAST. The others go to brt_cast with the
        // type as text: CAST(a AS nvarchar(20)) becomes brt_cast(a, 'nvarchar(20)'), because
        // SQLite's CAST ignores lengths and has no date or decimal types.
        const QString base = baseType(type);
        static const QStringList ints = {QStringLiteral("int"), QStringLiteral("bigint"), QStringLiteral("smallint"),
                                         QStringLiteral("tinyint")};
        static const QStringList reals = {QStringLiteral("float"), QStringLiteral("real"),
                                          QStringLiteral("double precision")};
        if (space) sp(out);
        if (ints.contains(base) || reals.contains(base)) {
            out += QLatin1String("CAST(");
            expr(xb, xe, out);
            out += ints.contains(base) ? QLatin1String(" AS INTEGER)") : QLatin1String(" AS REAL)");
            return;
        }
        out += QLatin1String("brt_cast(");
        expr(xb, xe, out);
        out += QLatin1String(", ") + quoteText(type) + QLatin1Char(')');
    }

    // Handles a token the tokenizer marked as special and returns the index after what it
    // consumed. Returning without writing to out is how a token is dropped.
    int specialWord(int i, int e, QString& out) {
        const Token& k = tok(i);
        const bool call_ = kind(i + 1) == TokKind::LParen;
        if (k.kind == TokKind::QIdent && kind(i + 1) == TokKind::Dot) {
            const QString up = upperName(i);
            // [dbo].T loses two tokens, the name and the dot; T is then handled on its own.
            if (up == QLatin1String("DBO")) return i + 2;
            if (up == QLatin1String("SYS") || up == QLatin1String("TEMPDB"))
                unsupported(QStringLiteral("catalogue view ") + text(i, i + 3));
        }
        switch (k.kw) {
        case Kw::Left:
        case Kw::Right:
            // With a parenthesis behind it LEFT is the string function. Without one it is the join
            // keyword and is copied further down.
            if (call_) {
                const int rp = tok(i + 1).match;
                const auto args = splitCommas(i + 2, rp);
                if (args.size() != 2)
                    throw TranslateError(QStringLiteral("The %1 function requires 2 argument(s).").arg(name(i).toLower()));
                call(out, k.space, k.kw == Kw::Left ? QStringLiteral("brt_left") : QStringLiteral("brt_right"), args);
                return rp + 1;
            }
            break;
        // WITH has two meanings inside a statement. Followed by a parenthesis it introduces table
        // hints, which are dropped with their group; followed by a name it begins common table
        // expressions, and the rest of the range is then a query.
        case Kw::With:
            if (kind(i + 1) == TokKind::LParen) {
                const int m = tok(i + 1).match;
                if (hintGroup(i + 1) || isOp(i + 3, '=') || kind(i + 2) == TokKind::Word) return m + 1;
                syntax(i + 1);
            }
            if (isName(i + 1)) {
                query(i, e, out, false);
                return e;
            }
            syntax(i);
        case Kw::Dbo:
            if (kind(i + 1) == TokKind::Dot) {
                // A dot in front of dbo means that a database name came before it, as in db.dbo.t.
                // Dropping only dbo would leave a reference to something else.
                if (i > 0 && kind(i - 1) == TokKind::Dot)
                    unsupported(QStringLiteral("database-qualified name ") + text(std::max(0, i - 2), i + 3));
                return i + 2;
            }
            break;
        case Kw::Sys:
        case Kw::Tempdb:
            if (kind(i + 1) == TokKind::Dot) unsupported(QStringLiteral("catalogue view ") + text(i, i + 3));
            break;
        // The two catalogue views become objects with plain names, which must exist in the SQLite
        // database. The letter b given to lead() is the first letter of both replacements.
        case Kw::InformationSchema:
            if (kind(i + 1) == TokKind::Dot && isName(i + 2)) {
                const QString v = upperName(i + 2);
                lead(out, k.space, QLatin1Char('b'));
                if (v == QLatin1String("TABLES"))
                    out += QLatin1String("brt_information_schema_tables");
                else if (v == QLatin1String("COLUMNS"))
                    out += QLatin1String("brt_information_schema_columns");
                else
                    unsupported(QStringLiteral("INFORMATION_SCHEMA.") + name(i + 2));
                return i + 3;
            }
            break;
        case Kw::CurrentTimestamp:
            word(out, QStringLiteral("brt_getdate()"));
            return i + 1;
        // A collation name with _CS or BIN in it, such as Latin1_General_CS_AS, becomes BINARY;
        // others become BRT, a collation that must be registered on the connection. columnDef()
        // applies the same test to column definitions.
        case Kw::Collate: {
            if (!isName(i + 1)) syntax(i + 1);
            const QString c = upperName(i + 1);
            word(out, c.contains(QLatin1String("_CS")) || c.contains(QLatin1String("BIN"))
                          ? QStringLiteral("COLLATE BINARY")
                          : QStringLiteral("COLLATE BRT"));
            return i + 2;
        }
        // select(), topClause() and orderTail() consume these words where they belong, so one that
        // gets here stands somewhere they cannot translate.
        case Kw::Top:
        case Kw::Offset:
        case Kw::Fetch:
            unsupported(name(i) + QStringLiteral(" outside a SELECT"));
        case Kw::Option:
            // The group is dropped: query hints affect how SQL Server plans a query, not its
            // result, and SQLite has no such clause.
            if (call_) return skipGroup(i + 1);  // query hints
            break;
        case Kw::For:
            break;
        case Kw::Apply:
        case Kw::Pivot:
        case Kw::Unpivot:
            unsupported(name(i));
        case Kw::Output:
            unsupported(QStringLiteral("OUTPUT clause"));
        case Kw::Identity:
            if (call_) unsupported(QStringLiteral("IDENTITY outside CREATE TABLE"));
            break;
        default:
            // Depends on the enumerators for rewritten functions being the last ones, from
            // FnIsnull on. A value added behind them is treated as a function when a parenthesis
            // follows.
            if (call_ && k.kw >= Kw::FnIsnull) return function(i, out);
            // A hint keyword outside a hint group would otherwise be copied into the SQL as if it
            // were a name.
            if (k.kw >= Kw::Nolock && k.kw <= Kw::Noexpand) unsupported(QStringLiteral("table hint ") + name(i));
            break;
        }
        // A name that needs quoting (##tmp, [x]), or a keyword used as a name.
        if (k.kind == TokKind::Word && !name(i).contains(QLatin1Char('#')))
            put(out, i);
        else
            putName(out, i);
        return i + 1;
    }

    // Rewrites the call whose name is at i and returns the index after its closing parenthesis.
    // Argument counts are checked here, so a wrong call is reported in T-SQL terms with the name
    // the caller wrote.
    int function(int i, QString& out) {
        const Token& k = tok(i);
        const int lp = i + 1;
        const int rp = tok(lp).match;
        const auto args = splitCommas(lp + 1, rp);
        const int argc = int(args.size());
        const bool s = k.space;
        // For functions that differ only in name; the arguments keep their order.
        auto rename = [&](const char* fn) {
            call(out, s, QString::fromLatin1(fn), args);
            return rp + 1;
        };
        // Both limits are included. With 1 and 3 the message reads "requires 1 to 3 argument(s)".
        auto needArgs = [&](int lo, int hi) {
            if (argc < lo || argc > hi)
                throw TranslateError(QStringLiteral("The %1 function requires %2 argument(s).")
                                         .arg(name(i).toLower(), lo == hi ? QString::number(lo)
                                                                          : QStringLiteral("%1 to %2").arg(lo).arg(hi)));
        };
        switch (k.kw) {
        case Kw::FnIsnull:
            needArgs(2, 2);
            // coalesce() returns its first argument that is not NULL, which for two arguments is
            // the choice ISNULL makes.
            return rename("coalesce");
        case Kw::FnLen:
            needArgs(1, 1);
            return rename("brt_len");
        case Kw::FnDatalength:
            needArgs(1, 1);
            return rename("brt_datalength");
        case Kw::FnSubstring:
            needArgs(3, 3);
            return rename("substr");
        case Kw::FnCharindex:
            needArgs(2, 3);
            return rename("brt_charindex");
        case Kw::FnReplicate:
            needArgs(2, 2);
            return rename("brt_replicate");
        case Kw::FnStr:
            needArgs(1, 3);
            return rename("brt_str");
        case Kw::FnConcat:
            if (argc < 2) throw TranslateError(QStringLiteral("The concat function requires 2 to 254 arguments."));
            return rename("brt_concat");
        case Kw::FnFormat:
            needArgs(2, 3);
            return rename("brt_format");
        case Kw::FnRound:
            needArgs(2, 3);
            return rename("brt_round");
        case Kw::FnCeiling:
            needArgs(1, 1);
            return rename("brt_ceiling");
        case Kw::FnPower:
            needArgs(2, 2);
            return rename("brt_power");
        case Kw::FnIsnumeric:
            needArgs(1, 1);
            return rename("brt_isnumeric");
        case Kw::FnCountBig:
            // There is no count check; the argument passes through expr(), which copies * as it
            // stands.
            return rename("count");
        case Kw::FnNchar:
            needArgs(1, 1);
            return rename("char");
        case Kw::FnAscii:
            needArgs(1, 1);
            return rename("unicode");
        case Kw::FnGetdate:
        case Kw::FnSysdatetime:
            needArgs(0, 0);
            word(out, QStringLiteral("brt_getdate()"));
            return rp + 1;
        case Kw::FnNewid:
            needArgs(0, 0);
            word(out, QStringLiteral("brt_newid()"));
            return rp + 1;
        case Kw::FnScopeIdentity:
            needArgs(0, 0);
            // This is the rowid of the last insert on the connection, so the step must run on the
            // connection that did the insert.
            word(out, QStringLiteral("last_insert_rowid()"));
            return rp + 1;
        case Kw::FnSpace:
            needArgs(1, 1);
            // SPACE(3) becomes brt_replicate(' ', 3).
            call(out, s, QStringLiteral("brt_replicate"), args, QStringLiteral("' '"));
            return rp + 1;
        case Kw::FnLog:
            needArgs(1, 2);
            // LOG with one argument is the natural logarithm in T-SQL, while SQLite's log(x) is
            // base 10. Hence ln.
            if (argc == 1) return rename("ln");
            // LOG(x, base) is log(base, x) in SQLite.
            call(out, s, QStringLiteral("log"), {args[1], args[0]});
            return rp + 1;
        case Kw::FnYear:
        case Kw::FnMonth:
        case Kw::FnDay:
            needArgs(1, 1);
            call(out, s, QStringLiteral("brt_datepart"), args,
                 k.kw == Kw::FnYear ? QStringLiteral("'year'")
                                    : k.kw == Kw::FnMonth ? QStringLiteral("'month'") : QStringLiteral("'day'"));
            return rp + 1;
        case Kw::FnDateadd:
        case Kw::FnDatediff:
        case Kw::FnDatename:
        case Kw::FnDatepart: {
            // DATENAME and DATEPART take the part and a date; DATEADD and DATEDIFF take the part
            // and two values.
            const bool two = k.kw == Kw::FnDatename || k.kw == Kw::FnDatepart;
            needArgs(two ? 2 : 3, two ? 2 : 3);
            // The date part must be a single token, because it is looked up as a word and not
            // translated as an expression.
            if (args[0].second != args[0].first + 1) syntax(args[0].first);
            const char* fn = k.kw == Kw::FnDateadd    ? "brt_dateadd"
                             : k.kw == Kw::FnDatediff ? "brt_datediff"
                             : k.kw == Kw::FnDatename ? "brt_datename"
                                                      : "brt_datepart";
            // DATEADD(dd, 1, d) becomes brt_dateadd('day', 1, d): the part is passed as text and
            // the other arguments follow in their order.
            call(out, s, QString::fromLatin1(fn), {args.begin() + 1, args.end()}, datePart(args[0].first));
            return rp + 1;
        }
        case Kw::FnCast: {
            // x AS t counts as one argument. The comma in CAST(x AS decimal(18,6)) sits in an
            // inner group, so splitCommas() does not see it.
            needArgs(1, 1);
            int as = -1;
            // next() jumps over groups, so the AS of a nested CAST is not mistaken for this one.
            for (int j = lp + 1; j < rp; j = next(j))
                if (kw(j) == Kw::As) as = j;
            if (as < 0) syntax(rp);
            castTo(out, s, lp + 1, as, typeText(as + 1, rp));
            return rp + 1;
        }
        case Kw::FnConvert: {
            needArgs(2, 3);
            const QString type = typeText(args[0].first, args[0].second);
            // CONVERT names the type first. Without a style it means the same as CAST; with one
            // the call becomes brt_convert('type', x, style).
            if (argc == 2) {
                castTo(out, s, args[1].first, args[1].second, type);
                return rp + 1;
            }
            call(out, s, QStringLiteral("brt_convert"), {args[1], args[2]}, quoteText(type));
            return rp + 1;
        }
        case Kw::FnObjectId: {
            needArgs(1, 2);
            lead(out, s, QLatin1Char('('));
            // OBJECT_ID becomes a look-up in sqlite_master that yields 1 or NULL. It is usable for
            // tests on NULL, but 1 is no identifier of the object.
            out += objectIdExpr(objectIdArg(lp));
            return rp + 1;
        }
        case Kw::FnTryCast:
        case Kw::FnTryConvert:
            unsupported(name(i).toUpper());
        default:
            break;
        }
        // Not reached for the rewritten names; others keep their name.
        putName(out, i);
        out += QLatin1Char('(');
        expr(lp + 1, rp, out);
        out += QLatin1Char(')');
        return rp + 1;
    }

    // ---- queries ---------------------------------------------------------
    // [WITH ctes] select [UNION select ...]; the range ends the query.
    void query(int b, int e, QString& out, bool allowInto) {
        // Translates a complete query, with or without a WITH in front. allowInto is true only for
        // a top-level SELECT, as INTO turns the whole statement into a CREATE TABLE.
        int i = b;
        if (kw(i) == Kw::With) {
            QString w;
            i = withClause(b, w);
            if (kw(i) != Kw::Select && kind(i) != TokKind::LParen)
                unsupported(QStringLiteral("WITH ... ") + (i < e ? name(i).toUpper() : QStringLiteral("(nothing)")));
            sp(out);
            out += w;
        }
        compound(i, e, out, allowInto);
    }

    // WITH [RECURSIVE] a AS (..), b AS (..): returns where the statement that
    // uses them begins.
    int withClause(int b, QString& out) {
        // Writes the WITH prefix and returns the index of the statement after it. The bodies are
        // collected separately because the word RECURSIVE stands at the front and is known to be
        // needed only after all of them have been read.
        int i = b;
        {
            QString w = QStringLiteral("WITH ");
            bool recursive = false;
            QString body;
            ++i;
            for (;;) {
                if (!isName(i)) syntax(i);
                const QString cte = name(i);
                int j = i + 1;
                QString cols;
                // An optional column list: a (x, y) AS (...).
                if (kind(j) == TokKind::LParen) {
                    expr(j, skipGroup(j), cols);
                    j = skipGroup(j);
                }
                expect(j, Kw::As);
                if (kind(j + 1) != TokKind::LParen) syntax(j + 1);
                const int lp = j + 1, rp = tok(lp).match;
                // T-SQL has no RECURSIVE keyword, so recursion is recognised by the expression
                // naming itself in its body, as in t AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM
                // t WHERE n < 5). A column of the same name also matches, but SQLite accepts the
                // word on expressions that are not recursive.
                for (int k = lp + 1; k < rp; ++k)
                    if (isName(k) && kind(k + 1) != TokKind::LParen && name(k).compare(cte, Qt::CaseInsensitive) == 0 &&
                        kind(k - 1) != TokKind::Dot)
                        recursive = true;
                if (!body.isEmpty()) body += QLatin1String(", ");
                body += quoteIdent(cte) + (cols.isEmpty() ? QString() : QLatin1Char(' ') + cols.trimmed()) +
                        QLatin1String(" AS (");
                query(lp + 1, rp, body, false);
                body += QLatin1Char(')');
                i = rp + 1;
                if (kind(i) == TokKind::Comma) {
                    ++i;
                    continue;
                }
                break;
            }
            if (recursive) w += QLatin1String("RECURSIVE ");
            out += w + body;
        }
        return i;
    }

    void compound(int b, int e, QString& out, bool allowInto) {
        // Members split at UNION / EXCEPT / INTERSECT.
        std::vector<std::pair<int, int>> members;
        std::vector<std::pair<int, int>> ops;
        // s is the start of the member being read. Set operators inside parentheses belong to a
        // nested query and are skipped with their group.
        int s = b;
        for (int j = b; j < e; ++j) {
            if (kind(j) == TokKind::LParen) {
                j = tok(j).match;
                continue;
            }
            const Kw k = kw(j);
            if (k == Kw::Union || k == Kw::Except || k == Kw::Intersect) {
                members.emplace_back(s, j);
                int oe = j + 1;
                if (kw(oe) == Kw::All) ++oe;
                ops.emplace_back(j, oe);
                s = oe;
                // The operator takes one or two tokens, UNION or UNION ALL; j stops on its last
                // one because the loop adds 1.
                j = oe - 1;
            }
        }
        members.emplace_back(s, e);
        if (members.size() == 1) {
            // With a single member in one pair of parentheses, the inside is translated as a query
            // of its own, which may again be a compound.
            if (kind(b) == TokKind::LParen && tok(b).match == e - 1) {
                sp(out);
                out += QLatin1Char('(');
                query(b + 1, e - 1, out, false);
                out += QLatin1Char(')');
                return;
            }
            select(b, e, out, allowInto, false);
            return;
        }
        // The ORDER BY / OFFSET after the last member sorts the whole compound.
        int tail = e;
        {
            auto& last = members.back();
            // The last member's range is cut at its ORDER BY. Left inside, the sorting would be
            // written as part of that member and get lost in its wrapper if the member has a TOP.
            for (int j = last.first; j < last.second; j = next(j))
                if (kw(j) == Kw::Order && kw(j + 1) == Kw::By) {
                    tail = j;
                    break;
                }
            last.second = tail;
        }
        for (size_t m = 0; m < members.size(); ++m) {
            if (m > 0) {
                for (int j = ops[m - 1].first; j < ops[m - 1].second; ++j) put(out, j);
            }
            const auto [mb, me] = members[m];
            if (mb >= me) syntax(mb);
            if (kind(mb) == TokKind::LParen && tok(mb).match == me - 1) {
                sp(out);
                // SQLite does not accept a compound member in parentheses, so (SELECT a FROM t)
                // becomes SELECT * FROM (SELECT a FROM t).
                out += QLatin1String("SELECT * FROM (");
                query(mb + 1, me - 1, out, false);
                out += QLatin1Char(')');
            } else {
                if (kw(mb) != Kw::Select) syntax(mb);
                // INTO may stand only in the first member, as in SELECT a INTO x FROM t UNION ...;
                // the new table takes the rows of the whole compound.
                select(mb, me, out, allowInto && m == 0, true);
            }
        }
        if (tail < e) orderTail(tail, e, out, {});
    }

    // ORDER BY ... [OFFSET n ROWS [FETCH NEXT m ROWS ONLY]] [OPTION (...)] [FOR ...]
    void orderTail(int b, int e, QString& out, const QString& topLimit) {
        // Writes the end of a select or compound and turns OFFSET and FETCH, or a TOP passed in as
        // topLimit, into LIMIT. The range may also begin at OFFSET or OPTION, in which case there
        // is no ORDER BY to write.
        int j = b;
        int orderEnd = e;
        int off = -1, opt = -1;
        // Only the first OFFSET counts, and groups are jumped over. FOR, as in FOR XML, changes
        // the shape of the result and is refused.
        for (int k = b; k < e; k = next(k)) {
            if (kw(k) == Kw::Offset && off < 0) off = k;
            if (kw(k) == Kw::Option && kind(k + 1) == TokKind::LParen) opt = k;
            if (kw(k) == Kw::For) unsupported(QStringLiteral("FOR ") + (k + 1 < e ? name(k + 1).toUpper() : QString()));
        }
        // The sort list ends at OFFSET or, without one, at OPTION; the query hints are thus left
        // out.
        if (off >= 0) orderEnd = off;
        else if (opt >= 0) orderEnd = opt;
        expr(j, orderEnd, out);
        if (off >= 0) {
            if (!topLimit.isEmpty()) unsupported(QStringLiteral("TOP with OFFSET"));
            int r = off + 1;
            int xe = r;
            while (xe < e && kw(xe) != Kw::Rows && kw(xe) != Kw::Row) xe = next(xe);
            // SQLite has no OFFSET without LIMIT, and a negative limit means no limit. OFFSET 20
            // ROWS alone gives LIMIT -1 OFFSET 20; with FETCH NEXT 10 ROWS ONLY it gives LIMIT 10
            // OFFSET 20.
            QString offset, limit = QStringLiteral("-1");
            expr(r, xe, offset);
            int f = xe + 1;
            if (kw(f) == Kw::Fetch) {
                if (kw(f + 1) != Kw::Next && kw(f + 1) != Kw::First) syntax(f + 1);
                int ye = f + 2;
                while (ye < e && kw(ye) != Kw::Rows && kw(ye) != Kw::Row) ye = next(ye);
                limit.clear();
                expr(f + 2, ye, limit);
                if (kw(ye + 1) != Kw::Only) syntax(ye + 1);
                f = ye + 2;
            }
            word(out, QStringLiteral("LIMIT ") + limit.trimmed() + QStringLiteral(" OFFSET ") + offset.trimmed());
            // Query hints may still follow and are dropped; anything else is an error.
            if (f < e && !(kw(f) == Kw::Option)) syntax(f);
        } else if (!topLimit.isEmpty()) {
            word(out, QStringLiteral("LIMIT ") + topLimit);
        }
    }

    // Index of the keyword that opens each clause, or -1 when the clause is absent.
    struct Clauses {
        int into = -1, from = -1, where = -1, group = -1, having = -1, order = -1, offset = -1, option = -1;
    };
    Clauses clauses(int b, int e) const {
        Clauses c;
        int caseDepth = 0;
        // Only the first keyword of each kind outside parentheses is recorded, so clauses of
        // sub-queries do not interfere.
        for (int j = b; j < e; j = next(j)) {
            switch (kw(j)) {
            case Kw::Case: ++caseDepth; break;
            case Kw::End: if (caseDepth) --caseDepth; break;
            // INTO counts only ahead of FROM, where SELECT ... INTO has it.
            case Kw::Into: if (c.into < 0 && c.from < 0) c.into = j; break;
            case Kw::From: if (c.from < 0 && caseDepth == 0) c.from = j; break;
            case Kw::Where: if (c.where < 0) c.where = j; break;
            case Kw::Group: if (c.group < 0 && kw(j + 1) == Kw::By) c.group = j; break;
            case Kw::Having: if (c.having < 0) c.having = j; break;
            case Kw::Order: if (c.order < 0 && kw(j + 1) == Kw::By) c.order = j; break;
            case Kw::Offset: if (c.offset < 0) c.offset = j; break;
            case Kw::Option: if (c.option < 0 && kind(j + 1) == TokKind::LParen) c.option = j; break;
            case Kw::For: unsupported(QStringLiteral("FOR ") + (j + 1 < e ? name(j + 1).toUpper() : QString()));
            default: break;
            }
        }
        return c;
    }
    // Returns the smallest index that is present, or e. It finds where a clause stops: with where
    // = -1, order = 9 and e = 12, a FROM clause ends at 9. Callers list the clauses that may
    // follow the one in question.
    static int firstOf(std::initializer_list<int> xs, int e) {
        int m = e;
        for (int x : xs)
            if (x >= 0 && x < m) m = x;
        return m;
    }

    // Reads TOP n / TOP (n); returns the index after it.
    int topClause(int j, QString& limit) {
        // j is the index of TOP. In parentheses any expression is accepted; without them only a
        // number or a parameter is.
        if (kind(j + 1) == TokKind::LParen) {
            const int m = tok(j + 1).match;
            expr(j + 2, m, limit);
            j = m + 1;
        } else if (kind(j + 1) == TokKind::Number || kind(j + 1) == TokKind::Param) {
            limit = src_.mid(tok(j + 1).pos, tok(j + 1).len);
            j += 2;
        } else {
            syntax(j + 1);
        }
        // SQLite's LIMIT takes a fixed row count, so a percentage or extra tied rows cannot be
        // expressed.
        if (kw(j) == Kw::Percent) unsupported(QStringLiteral("TOP ... PERCENT"));
        if (kw(j) == Kw::With && kw(j + 1) == Kw::Ties) unsupported(QStringLiteral("TOP ... WITH TIES"));
        return j;
    }

    // The select list: "name = expr" is an alias in T-SQL.
    void selectList(int b, int e, QString& out) {
        if (b >= e) syntax(b);
        bool first = true;
        for (const auto& [ib, ie] : splitCommas(b, e)) {
            if (!first) out += QLatin1Char(',');
            first = false;
            if (ib >= ie) syntax(ib);
            // total = a + b becomes a + b AS "total". Left as it stands, SQLite would read it as a
            // comparison. At least three tokens are needed: name, equals sign and a value.
            if (ie - ib > 2 && (isName(ib) || kind(ib) == TokKind::String) && isOp(ib + 1, '=')) {
                expr(ib + 2, ie, out);
                out += QLatin1String(" AS ");
                out += kind(ib) == TokKind::String ? quoteIdent(stringValue(src_, tok(ib))) : quoteIdent(name(ib));
            } else {
                expr(ib, ie, out);
            }
        }
    }

    // The name a select item gives its column (APPLY bodies).
    QString itemName(int b, int e) const {
        // The forms are tried in turn: x AS n, x AS 'n', n = x, a plain n or t.n, and last x n
        // without AS. An empty result means the item has no name.
        if (e - b >= 2 && isName(e - 1) && kw(e - 2) == Kw::As) return name(e - 1);
        if (e - b >= 2 && kind(e - 1) == TokKind::String && kw(e - 2) == Kw::As) return stringValue(src_, tok(e - 1));
        if (e - b > 2 && isName(b) && isOp(b + 1, '=')) return name(b);
        if (isName(e - 1) && (e - b == 1 || kind(e - 2) == TokKind::Dot)) return name(e - 1);
        if (e - b >= 2 && isName(e - 1) &&
            (kind(e - 2) == TokKind::RParen || isName(e - 2) || kind(e - 2) == TokKind::Number ||
             kind(e - 2) == TokKind::String))
            return name(e - 1);
        return {};
    }
    // Finds where the expression stops and a trailing alias begins. Its tests mirror those in
    // itemName() and must change with them, or an alias would end up inside the sub-query. The n =
    // x form is left to the caller.
    int itemExprEnd(int b, int e) const {
        if (e - b >= 2 && (isName(e - 1) || kind(e - 1) == TokKind::String) && kw(e - 2) == Kw::As) return e - 2;
        if (e - b >= 2 && isName(e - 1) && kind(e - 2) != TokKind::Dot &&
            (kind(e - 2) == TokKind::RParen || isName(e - 2) || kind(e - 2) == TokKind::Number ||
             kind(e - 2) == TokKind::String))
            return e - 1;
        return e;
    }

    // The name must be upper-cased already. Without GROUP BY an aggregate returns exactly one row,
    // and that is what buildApply() needs to know.
    static bool isAggregate(const QString& up) {
        return up == QLatin1String("SUM") || up == QLatin1String("COUNT") || up == QLatin1String("MIN") ||
               up == QLatin1String("MAX") || up == QLatin1String("AVG") || up == QLatin1String("COUNT_BIG");
    }

    // OUTER/CROSS APPLY (SELECT [TOP (1)] cols FROM .. [WHERE ..] [ORDER BY ..]) alias
    Apply buildApply(int lp, const QString& alias, bool cross, QString& existsCond) {
        // With alias a, OUTER APPLY (SELECT TOP (1) p.Price FROM P p WHERE p.Id = t.Id ORDER BY
        // p.D) a stores under PRICE the text (SELECT p.Price FROM P p WHERE p.Id = t.Id ORDER BY
        // p.D LIMIT 1). For CROSS APPLY existsCond may also be filled; select() adds it to the
        // WHERE clause.
        const int rp = tok(lp).match;
        const int b = lp + 1;
        const QString what = cross ? QStringLiteral("CROSS APPLY") : QStringLiteral("OUTER APPLY");
        if (kw(b) != Kw::Select) unsupported(what + QStringLiteral(" of something other than a sub-select"));
        int j = b + 1;
        QString limit;
        if (kw(j) == Kw::Top) {
            j = topClause(j, limit);
            // Each column becomes a scalar sub-query, which can stand for one row only.
            if (limit.trimmed() != QLatin1String("1")) unsupported(what + QStringLiteral(" with TOP other than 1"));
        }
        if (kw(j) == Kw::Distinct || kw(j) == Kw::All) ++j;
        const Clauses c = clauses(j, rp);
        if (c.from < 0) unsupported(what + QStringLiteral(" without FROM"));
        // GROUP BY or HAVING could make an aggregate return several rows or none, which would
        // break the one-row rule.
        if (c.group >= 0 || c.having >= 0 || c.offset >= 0 || c.into >= 0)
            unsupported(what + QStringLiteral(" with GROUP BY, HAVING, OFFSET or INTO"));
        const int listEnd = c.from;
        const auto items = splitCommas(j, listEnd);
        bool allAggregates = true;
        for (const auto& [ib, ie] : items) {
            int x = ib;
            if (ie - ib > 2 && isName(ib) && isOp(ib + 1, '=')) x = ib + 2;
            // The call must cover the whole expression up to its alias. SUM(a) qualifies, while
            // SUM(a) / 2 does not and then needs a TOP (1).
            if (!(isName(x) && kind(x + 1) == TokKind::LParen && isAggregate(upperName(x)) && skipGroup(x + 1) >= itemExprEnd(ib, ie)))
                allAggregates = false;
        }
        if (limit.isEmpty() && !allAggregates)
            unsupported(what + QStringLiteral(" without TOP (1) (only one-row sub-selects are supported)"));

        // FROM and WHERE are translated once and repeated in the sub-query of each column, so
        // every column is computed from the same rows.
        QString rest = QStringLiteral(" FROM");
        const int fromEnd = firstOf({c.where, c.order, c.option}, rp);
        expr(c.from + 1, fromEnd, rest);
        QString where;
        if (c.where >= 0) expr(c.where + 1, firstOf({c.order, c.option}, rp), where);
        if (!where.isEmpty()) rest += QLatin1String(" WHERE") + (where.startsWith(QLatin1Char(' ')) ? where : QLatin1Char(' ') + where);
        QString order;
        if (c.order >= 0) expr(c.order, firstOf({c.option}, rp), order);
        // The ORDER BY is repeated too, so that with LIMIT 1 all columns are picked by the same
        // order.
        const QString tail = (order.isEmpty() ? QString() : QLatin1Char(' ') + order.trimmed()) +
                             (limit.isEmpty() ? QString() : QStringLiteral(" LIMIT 1"));

        Apply ap;
        ap.alias = alias;
        for (const auto& [ib, ie] : items) {
            if (kind(ib) == TokKind::Op && tok(ib).len == 1 && src_.at(tok(ib).pos) == QLatin1Char('*'))
                unsupported(what + QStringLiteral(" with SELECT *"));
            if (ie - ib == 3 && kind(ib + 1) == TokKind::Dot && isOp(ib + 2, '*'))
                unsupported(what + QStringLiteral(" with SELECT *"));
            const QString col = itemName(ib, ie);
            if (col.isEmpty()) unsupported(what + QStringLiteral(" column without a name"));
            // Uses the expression without its alias. For n = x it starts behind the equals sign
            // and runs to the end of the item.
            int xb = ib, xe = itemExprEnd(ib, ie);
            if (ie - ib > 2 && isName(ib) && isOp(ib + 1, '=')) xb = ib + 2, xe = ie;
            QString sub = QStringLiteral("(SELECT");
            expr(xb, xe, sub);
            sub += rest + tail + QLatin1Char(')');
            // The key is in upper case because applyColumn() looks it up that way.
            ap.columns.insert(col.toUpper(), sub);
        }
        // CROSS APPLY drops outer rows that find no match, which scalar sub-queries would keep
        // with NULLs, so an EXISTS test restores that. Without TOP the items are all aggregates,
        // which return a row even for no input, and no test is needed.
        if (cross && !limit.isEmpty()) existsCond = QStringLiteral("EXISTS (SELECT 1") + rest + QLatin1Char(')');
        return ap;
    }

    // Builds one SELECT. The FROM clause is translated before the select list although it is
    // written after it, because the APPLYs found there must be known when the list, WHERE or ORDER
    // BY mentions their columns.
    void select(int b, int e, QString& out, bool allowInto, bool compoundMember) {
        int j = b + 1;
        QString body = QStringLiteral("SELECT");
        if (kw(j) == Kw::Distinct || kw(j) == Kw::All) {
            body += QLatin1Char(' ') + name(j).toUpper();
            ++j;
        }
        QString limit;
        if (kw(j) == Kw::Top) j = topClause(j, limit);
        limit = limit.trimmed();
        const Clauses c = clauses(j, e);
        const int listEnd = firstOf({c.into, c.from, c.where, c.group, c.having, c.order, c.offset, c.option}, e);

        // APPLYs leave the FROM list; their columns become sub-queries.
        std::vector<Apply> applies;
        // The vector is registered while still empty and fills up below. Because the stack holds
        // its address, growth is no problem, and a later APPLY can use the columns of an earlier
        // one in the same FROM.
        applies_.push_back(&applies);
        QString fromText, crossExists;
        if (c.from >= 0) {
            const int fe = firstOf({c.where, c.group, c.having, c.order, c.offset, c.option}, e);
            // Stretches of the FROM list between APPLYs. For FROM t OUTER APPLY (...) a LEFT JOIN
            // u ON ... they are t and LEFT JOIN u ON ..., which are joined again in the output.
            std::vector<std::pair<int, int>> keep;
            int s = c.from + 1;
            for (int k = c.from + 1; k < fe; k = next(k)) {
                if ((kw(k) == Kw::Outer || kw(k) == Kw::Cross) && kw(k + 1) == Kw::Apply) {
                    keep.emplace_back(s, k);
                    const int lp = k + 2;
                    const bool cross = kw(k) == Kw::Cross;
                    if (kind(lp) != TokKind::LParen)
                        unsupported((cross ? QStringLiteral("CROSS") : QStringLiteral("OUTER")) +
                                    QStringLiteral(" APPLY of a table function"));
                    int a = skipGroup(lp);
                    if (kw(a) == Kw::As) ++a;
                    if (!isName(a)) syntax(a);
                    QString ex;
                    applies.push_back(buildApply(lp, name(a), cross, ex));
                    if (!ex.isEmpty()) crossExists += (crossExists.isEmpty() ? QString() : QStringLiteral(" AND ")) + ex;
                    s = a + 1;
                    // The loop step moves from the alias to the token after it, which is also
                    // where the next kept stretch starts.
                    k = a;
                }
            }
            keep.emplace_back(s, fe);
            fromText = QStringLiteral(" FROM");
            // Runs after all APPLYs are built, so an ON condition may use their columns.
            for (const auto& [kb, ke] : keep) expr(kb, ke, fromText);
        }

        if (c.into >= 0) {
            if (!allowInto) unsupported(QStringLiteral("SELECT ... INTO inside another statement"));
            int end;
            // Only the name is noted; the INTO clause is left out of the SELECT and
            // selectStatement() creates the table.
            intoTable_ = tableNameAt(c.into + 1, &end);
            intoSeen_ = true;
            // Between the target table and the next clause there may be nothing else.
            if (end != firstOf({c.from, c.where, c.group, c.having, c.order, c.offset, c.option}, e)) syntax(end);
        }

        selectList(j, listEnd, body);
        body += fromText;
        // A WHERE is also needed when the source has none but a CROSS APPLY requires an EXISTS
        // test. The original condition is then put in parentheses, since it may contain an OR.
        if (c.where >= 0 || !crossExists.isEmpty()) {
            QString w;
            if (c.where >= 0) expr(c.where + 1, firstOf({c.group, c.having, c.order, c.offset, c.option}, e), w);
            body += QLatin1String(" WHERE ");
            if (crossExists.isEmpty())
                body += w.trimmed();
            else
                body += crossExists + (w.isEmpty() ? QString() : QStringLiteral(" AND (") + w.trimmed() + QLatin1Char(')'));
        }
        // This range starts at the keyword itself, so expr() copies GROUP BY as well; HAVING is
        // done the same way.
        if (c.group >= 0) expr(c.group, firstOf({c.having, c.order, c.offset, c.option}, e), body);
        if (c.having >= 0) expr(c.having, firstOf({c.order, c.offset, c.option}, e), body);
        const int tailStart = firstOf({c.order, c.offset, c.option}, e);
        // A compound member gets no LIMIT of its own here; the wrapper below adds it.
        const QString lim = compoundMember ? QString() : limit;
        if (tailStart < e)
            orderTail(tailStart, e, body, lim);
        else if (!lim.isEmpty())
            word(body, QStringLiteral("LIMIT ") + lim);
        // Popped only after the ORDER BY has been translated, because that too may name APPLY
        // columns.
        applies_.pop_back();
        // A member of a UNION cannot carry its own LIMIT in SQLite.
        if (!limit.isEmpty() && compoundMember)
            body = QStringLiteral("SELECT * FROM (") + body + QStringLiteral(" LIMIT ") + limit + QLatin1Char(')');
        sp(out);
        out += body;
    }

    // ---- simple statements -----------------------------------------------
    Step sqlStep(QString sql, int b, int e) const {
        // Keeps the T-SQL source of the range next to the translated text. Steps made from one
        // statement share the same original.
        Step s;
        s.kind = Step::Kind::Sql;
        s.sql = std::move(sql);
        s.original = text(b, e);
        return s;
    }

    // Statements that need nothing but a copy.
    bool plain(int b, int e) const {
        // Tells whether the source text can be used as it is. It must say no whenever one of the
        // rewriting methods would change something, because a statement accepted here skips all of
        // them.
        const Kw first = kw(b);
        if (first != Kw::Select && first != Kw::Insert && first != Kw::Update && first != Kw::Delete) return false;
        int froms = 0;
        bool seenFrom = false;
        for (int j = b; j < e; ++j) {
            const Token& k = tok(j);
            // One marked token, such as ISNULL, [x] or a hint, is enough to require the full
            // rewrite.
            if (k.special || k.kw == Kw::Exec || k.kw == Kw::Execute) return false;
            if (k.kind == TokKind::String && numberInComparison(j)) return false;
            if (k.kind == TokKind::LParen) {
                // Sub-queries are checked token by token too; only depth 0 matters below.
                // A sub-select may hold "name = expr" aliases: the full rewrite sees them.
                for (int x = j + 1; x < k.match; ++x)
                    if (tok(x).special || tok(x).kw == Kw::Select ||
                        (tok(x).kind == TokKind::String && numberInComparison(x)))
                        return false;
                j = k.match;
                continue;
            }
            switch (first) {
            case Kw::Select:
                // INTO has to become CREATE TABLE ... AS.
                if (k.kw == Kw::Into) return false;
                if (k.kw == Kw::From) seenFrom = true;
                // Ahead of FROM an equals sign may be the alias form name = expr; after FROM it is
                // an ordinary comparison.
                if (!seenFrom && k.kind == TokKind::Op && isOp(j, '=')) return false;
                break;
            case Kw::Insert:
                // T-SQL allows INSERT without INTO, SQLite does not.
                if (j == b + 1 && k.kw != Kw::Into) return false;
                break;
            case Kw::Update:
                // A FROM needs the target taken out of the join list, and a dot may be a qualifier
                // on an assigned column, which SQLite does not take.
                if (k.kw == Kw::From || k.kind == TokKind::Dot) return false;
                break;
            case Kw::Delete:
                // DELETE t and DELETE x FROM t x are valid in T-SQL only; a second FROM shows the
                // join form.
                if (j == b + 1 && k.kw != Kw::From) return false;
                if (k.kw == Kw::From && ++froms > 1) return false;
                break;
            default:
                break;
            }
        }
        return true;
    }

    // Sends one statement to the method for its first keyword. A statement that needs no change is
    // copied before that.
    void simple(int b, int e, std::vector<Step>& out) {
        if (plain(b, e)) {
            out.push_back(sqlStep(text(b, e), b, e));
            return;
        }
        switch (kw(b)) {
        case Kw::Select:
        case Kw::With:
            selectStatement(b, e, out);
            return;
        case Kw::Insert:
            insertStatement(b, e, out);
            return;
        case Kw::Update:
            updateStatement(b, e, out);
            return;
        case Kw::Delete:
            deleteStatement(b, e, out);
            return;
        case Kw::Create:
            createStatement(b, e, out);
            return;
        case Kw::Drop:
            dropStatement(b, e, out);
            return;
        case Kw::Alter:
            alterStatement(b, e, out);
            return;
        case Kw::Truncate:
            truncateStatement(b, e, out);
            return;
        case Kw::Exec:
        case Kw::Execute:
            execStatement(b, e, out);
            return;
        case Kw::Merge:
            mergeStatement(b, e, out);
            return;
        case Kw::Set:
            // This adds no step: the option is either ignored or refused.
            setStatement(b, e);
            return;
        case Kw::Begin:
        case Kw::Commit:
        case Kw::Rollback:
        case Kw::Save:
            unsupported(QStringLiteral("transaction control inside a batch (%1)").arg(text(b, std::min(e, b + 2)).toUpper()));
        default:
            break;
        }
        // A query may begin with a parenthesis, as in (SELECT ...) UNION (SELECT ...).
        if (kind(b) == TokKind::LParen) {
            selectStatement(b, e, out);
            return;
        }
        // A known keyword that starts no supported statement is called unsupported; any other word
        // is a syntax error.
        if (kind(b) == TokKind::Word && kw(b) != Kw::None) unsupported(name(b).toUpper());
        syntax(b);
    }

    void selectStatement(int b, int e, std::vector<Step>& out) {
        if (kw(b) == Kw::With) {
            // WITH .. INSERT / UPDATE / DELETE: SQLite takes the same prefix.
            QString prefix;
            // The prefix is built here to find out what follows it. If that is a SELECT, this text
            // is thrown away and query() translates the WITH again from b.
            const int main = withClause(b, prefix);
            const Kw k = kw(main);
            if (k == Kw::Insert || k == Kw::Update || k == Kw::Delete) {
                std::vector<Step> inner;
                // Goes through simple(), so the inner statement gets its own rewriting or plain
                // copy before the prefix is put in front.
                simple(main, e, inner);
                if (inner.size() != 1 || inner.front().kind != Step::Kind::Sql)
                    unsupported(QStringLiteral("WITH ... ") + name(main).toUpper());
                inner.front().sql = prefix + QLatin1Char(' ') + inner.front().sql;
                inner.front().original = text(b, e);
                out.push_back(std::move(inner.front()));
                return;
            }
        }
        QString sql;
        sql.reserve(tok(e - 1).pos + tok(e - 1).len - tok(b).pos + 32);
        // Cleared first, so that a flag from another statement cannot turn this one into a CREATE
        // TABLE.
        intoSeen_ = false;
        query(b, e, sql, true);
        if (intoSeen_) {
            intoSeen_ = false;
            // SELECT a INTO ##x FROM t becomes CREATE TEMP TABLE "##x" AS SELECT a FROM t.
            sql = (isTempName(intoTable_) ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ")) +
                  quoteIdent(intoTable_) + QStringLiteral(" AS ") + sql;
        }
        out.push_back(sqlStep(sql, b, e));
    }

    void insertStatement(int b, int e, std::vector<Step>& out) {
        int j = b + 1;
        // INTO is optional in T-SQL and required in SQLite, so it is written below in either case.
        if (kw(j) == Kw::Into) ++j;
        if (kw(j) == Kw::Top) unsupported(QStringLiteral("INSERT TOP"));
        int end;
        tableNameAt(j, &end);
        QString sql;
        sql.reserve(tok(e - 1).pos + tok(e - 1).len - tok(b).pos + 16);
        sql += QLatin1String("INSERT INTO ");
        // end - 1 is the last token of the name, so dbo.T is written as T. tableNameAt() has
        // already refused other prefixes.
        putName(sql, end - 1);
        j = end;
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        // EXEC and OUTPUT are looked for at the top level before anything is translated, to give a
        // clear message.
        for (int k = j; k < e; k = next(k)) {
            if (kw(k) == Kw::Exec || kw(k) == Kw::Execute) unsupported(QStringLiteral("INSERT ... EXEC"));
            if (kw(k) == Kw::Output) unsupported(QStringLiteral("OUTPUT clause"));
        }
        // The column list and VALUES are copied token by token. A SELECT at this point makes
        // expr() hand the rest to query().
        expr(j, e, sql);
        out.push_back(sqlStep(sql, b, e));
    }

    // SET a = x, T0.b = y: SQLite takes no qualifier on the assigned column.
    void assignments(int b, int e, QString& out) {
        // Writes the list after SET, for UPDATE and for the update branch of MERGE.
        bool first = true;
        for (const auto& [ab, ae] : splitCommas(b, e)) {
            if (!first) out += QLatin1Char(',');
            first = false;
            // The first top-level equals sign of the item separates column and value; later ones
            // belong to the value.
            int eq = ab;
            while (eq < ae && !isOp(eq, '=')) ++eq;
            if (eq >= ae || eq == ab) syntax(ab);
            if (kind(ab) == TokKind::Var) unsupported(QStringLiteral("variable ") + name(ab));
            // The token just before the equals sign is the column itself, so T0.b = y gives "b" =
            // y.
            const int col = eq - 1;
            if (!isName(col)) syntax(col);
            if (isOp(col, '+') || isOp(col, '-')) unsupported(QStringLiteral("compound assignment"));
            sp(out);
            out += quoteIdent(name(col)) + QLatin1String(" =");
            expr(eq + 1, ae, out);
        }
    }

    // Splits a FROM list into its tables.
    std::vector<FromItem> fromItems(int b, int e) const {
        // j is shared with readRef(), which reads one table or sub-select and moves j behind it.
        // The first item has no join; each further one starts with a comma or a join keyword.
        std::vector<FromItem> items;
        int j = b;
        FromItem cur;
        auto readRef = [&](FromItem& it) {
            it.refB = j;
            if (kind(j) == TokKind::LParen) {
                it.nameB = j;
                j = skipGroup(j);
                it.nameE = j;
            } else {
                int end;
                it.table = tableNameAt(j, &end);
                it.nameB = j;
                it.nameE = end;
                j = end;
            }
            // Hints are accepted both before and after the alias, with and without WITH, so these
            // two tests appear again below.
            if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
            if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
            if (kw(j) == Kw::As) ++j;
            // An unquoted keyword is not taken as an alias, or the LEFT in t LEFT JOIN u would
            // become one. SOURCE and TARGET are keywords here but common aliases, and a quoted
            // name is accepted whatever it spells.
            if (isName(j) && (kw(j) == Kw::None || kw(j) == Kw::Source || kw(j) == Kw::Target ||
                              tok(j).kind == TokKind::QIdent)) {
                it.alias = name(j);
                ++j;
            }
            if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
            if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
            it.refE = j;
        };
        readRef(cur);
        items.push_back(cur);
        while (j < e) {
            FromItem it;
            if (kind(j) == TokKind::Comma) {
                it.comma = true;
                ++j;
            } else {
                const Kw k = kw(j);
                // A plain JOIN is an inner join. Only INNER is stepped over here; the check for
                // JOIN below consumes that word for every kind.
                if (k == Kw::Inner || k == Kw::Join) {
                    it.join = Kw::Inner;
                    if (k == Kw::Inner) ++j;
                } else if (k == Kw::Left || k == Kw::Right || k == Kw::Full) {
                    it.join = k;
                    it.outer = true;
                    ++j;
                    if (kw(j) == Kw::Outer) ++j;
                } else if (k == Kw::Cross) {
                    if (kw(j + 1) == Kw::Apply) unsupported(QStringLiteral("CROSS APPLY in UPDATE or DELETE"));
                    it.join = Kw::Cross;
                    ++j;
                } else if (k == Kw::Outer && kw(j + 1) == Kw::Apply) {
                    unsupported(QStringLiteral("OUTER APPLY in UPDATE or DELETE"));
                } else {
                    syntax(j);
                }
                expect(j, Kw::Join);
                ++j;
            }
            readRef(it);
            if (kw(j) == Kw::On) {
                it.onB = j + 1;
                // The condition runs to the next comma or join keyword outside parentheses, or to
                // the end of the list.
                int k = j + 1;
                // LEFT( and RIGHT( in a condition are functions, not joins.
                while (k < e && kind(k) != TokKind::Comma && kw(k) != Kw::Join && kw(k) != Kw::Inner &&
                       !((kw(k) == Kw::Left || kw(k) == Kw::Right) && kind(k + 1) != TokKind::LParen) &&
                       kw(k) != Kw::Full && kw(k) != Kw::Cross && !(kw(k) == Kw::Outer && kw(k + 1) == Kw::Apply))
                    k = next(k);
                it.onE = k;
                j = k;
            }
            items.push_back(it);
        }
        return items;
    }

    // Searches for the alias followed by a dot, sub-queries in the range included.
    // updateStatement() uses it to decide whether an ON condition can stay where it is.
    bool mentions(int b, int e, const QString& alias) const {
        for (int j = b; j < e; ++j)
            if (isName(j) && kind(j + 1) == TokKind::Dot && name(j).compare(alias, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    // An alias match is tried over the whole list first; a table name counts only where no alias
    // was given. In UPDATE x ... FROM t x the target is x, and in UPDATE t ... FROM t JOIN u it is
    // t. Returns -1 when neither fits.
    int findTarget(const std::vector<FromItem>& items, const QString& target) const {
        for (size_t x = 0; x < items.size(); ++x)
            if (items[x].alias.compare(target, Qt::CaseInsensitive) == 0) return int(x);
        for (size_t x = 0; x < items.size(); ++x)
            if (items[x].alias.isEmpty() && items[x].table.compare(target, Qt::CaseInsensitive) == 0) return int(x);
        return -1;
    }

    // Translates UPDATE with or without FROM. UPDATE x SET a = y.b FROM T x JOIN U y ON y.id =
    // x.id WHERE y.c = 1 becomes UPDATE "T" AS "x" SET "a" = y.b FROM U y WHERE (y.id = x.id) AND
    // (y.c = 1).
    void updateStatement(int b, int e, std::vector<Step>& out) {
        int j = b + 1;
        if (kw(j) == Kw::Top) unsupported(QStringLiteral("UPDATE TOP"));
        int end;
        const QString target = tableNameAt(j, &end);
        j = end;
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
        expect(j, Kw::Set);
        const int setB = j + 1;
        int from = -1, where = -1, option = -1;
        // Positions outside parentheses only, so the FROM or WHERE of a sub-query on the right of
        // an assignment is not mistaken for the statement's own.
        for (int k = setB; k < e; k = next(k)) {
            if (kw(k) == Kw::From && from < 0 && where < 0) from = k;
            if (kw(k) == Kw::Where && where < 0) where = k;
            if (kw(k) == Kw::Option && kind(k + 1) == TokKind::LParen) option = k;
            if (kw(k) == Kw::Output) unsupported(QStringLiteral("OUTPUT clause"));
        }
        const int setE = firstOf({from, where, option}, e);
        const int whereE = firstOf({option}, e);

        QString sql = QStringLiteral("UPDATE ");
        if (from < 0) {
            sql += quoteIdent(target) + QLatin1String(" SET");
            assignments(setB, setE, sql);
            // The range begins at the WHERE keyword, which is copied too, and stops ahead of
            // OPTION.
            if (where >= 0) expr(where, whereE, sql);
            out.push_back(sqlStep(sql, b, e));
            return;
        }

        // UPDATE x SET .. FROM t x JOIN .. : SQLite names the target once,
        // outside its FROM, and its ON clauses cannot see it.
        const int fromE = firstOf({where, option}, e);
        std::vector<FromItem> items = fromItems(from + 1, fromE);
        const int ti = findTarget(items, target);
        if (ti < 0) unsupported(QStringLiteral("UPDATE ... FROM that does not list the updated table ") + target);
        const FromItem& tgt = items[size_t(ti)];
        if (tgt.table.isEmpty()) unsupported(QStringLiteral("UPDATE of a derived table"));
        const QString alias = tgt.alias.isEmpty() ? tgt.table : tgt.alias;
        sql += quoteIdent(tgt.table);
        if (!tgt.alias.isEmpty()) sql += QLatin1String(" AS ") + quoteIdent(tgt.alias);
        sql += QLatin1String(" SET");
        assignments(setB, setE, sql);

        QStringList conds;
        QString rest;
        bool firstOut = true;
        for (size_t x = 0; x < items.size(); ++x) {
            const FromItem& it = items[x];
            if (int(x) == ti) {
                // The target is written ahead of SET and leaves the FROM list, so its own ON
                // condition moves to WHERE.
                if (it.onB >= 0) {
                    QString c;
                    expr(it.onB, it.onE, c);
                    conds << QLatin1Char('(') + c.trimmed() + QLatin1Char(')');
                }
                continue;
            }
            const bool afterTarget = int(x) == ti + 1;
            if (firstOut) {
                // In T x LEFT JOIN U y, removing T would leave U as the first table, and the rows
                // of T without a partner would no longer be updated. So this is refused.
                if (afterTarget && ti == 0 && it.outer)
                    unsupported(QStringLiteral("UPDATE ... FROM with an outer join on the updated table"));
                // The first remaining table has nothing on its left to join to, so it opens the
                // list and its ON condition moves to WHERE.
                expr(it.refB, it.refE, rest);
                if (it.onB >= 0) {
                    QString c;
                    expr(it.onB, it.onE, c);
                    conds << QLatin1Char('(') + c.trimmed() + QLatin1Char(')');
                }
                firstOut = false;
                continue;
            }
            // An ON condition cannot refer to the target in SQLite. An inner join can move such a
            // condition to WHERE without changing the result; an outer join cannot.
            const bool seesTarget = it.onB >= 0 && mentions(it.onB, it.onE, alias);
            if (it.outer && seesTarget)
                unsupported(QStringLiteral("UPDATE ... FROM with an outer join on the updated table"));
            if (it.comma || it.join == Kw::Cross || (seesTarget && !it.outer)) {
                // The tables are combined without a condition here; the ON condition, if there is
                // one, goes into the WHERE list.
                rest += it.comma ? QStringLiteral(",") : QStringLiteral(" CROSS JOIN");
                expr(it.refB, it.refE, rest);
                if (it.onB >= 0) {
                    QString c;
                    expr(it.onB, it.onE, c);
                    conds << QLatin1Char('(') + c.trimmed() + QLatin1Char(')');
                }
            } else {
                rest += it.join == Kw::Inner ? QStringLiteral(" JOIN")
                        : it.join == Kw::Left ? QStringLiteral(" LEFT JOIN")
                        : it.join == Kw::Right ? QStringLiteral(" RIGHT JOIN")
                                               : QStringLiteral(" FULL JOIN");
                expr(it.refB, it.refE, rest);
                if (it.onB >= 0) {
                    // This join does not involve the target, so it keeps its kind and its ON
                    // condition.
                    rest += QLatin1String(" ON");
                    expr(it.onB, it.onE, rest);
                }
            }
        }
        if (!firstOut) sql += QLatin1String(" FROM ") + rest.trimmed();
        if (where >= 0) {
            QString w;
            expr(where + 1, whereE, w);
            // The original WHERE is put in parentheses when other conditions join it, since an OR
            // inside would otherwise bind wrongly with the AND.
            conds << (conds.isEmpty() ? w.trimmed() : QLatin1Char('(') + w.trimmed() + QLatin1Char(')'));
        }
        if (!conds.isEmpty()) sql += QLatin1String(" WHERE ") + conds.join(QLatin1String(" AND "));
        out.push_back(sqlStep(sql, b, e));
    }

    void deleteStatement(int b, int e, std::vector<Step>& out) {
        int j = b + 1;
        if (kw(j) == Kw::Top) unsupported(QStringLiteral("DELETE TOP"));
        // FROM before the table is optional in T-SQL; a further FROM after the name introduces the
        // join list.
        if (kw(j) == Kw::From) ++j;
        int end;
        const QString target = tableNameAt(j, &end);
        j = end;
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
        int from = -1, where = -1, option = -1;
        for (int k = j; k < e; k = next(k)) {
            if (kw(k) == Kw::From && from < 0 && where < 0) from = k;
            if (kw(k) == Kw::Where && where < 0) where = k;
            if (kw(k) == Kw::Option && kind(k + 1) == TokKind::LParen) option = k;
            if (kw(k) == Kw::Output) unsupported(QStringLiteral("OUTPUT clause"));
        }
        const int whereE = firstOf({option}, e);
        QString sql = QStringLiteral("DELETE FROM ");
        if (from < 0) {
            // Without a join list only WHERE or OPTION may follow the table name.
            if (j != firstOf({where, option}, e)) syntax(j);
            sql += quoteIdent(target);
            if (where >= 0) expr(where, whereE, sql);
            out.push_back(sqlStep(sql, b, e));
            return;
        }
        const int fromE = firstOf({where, option}, e);
        std::vector<FromItem> items = fromItems(from + 1, fromE);
        const int ti = findTarget(items, target);
        if (ti < 0) unsupported(QStringLiteral("DELETE ... FROM that does not list the table ") + target);
        const FromItem& tgt = items[size_t(ti)];
        if (tgt.table.isEmpty()) unsupported(QStringLiteral("DELETE from a derived table"));
        const QString ref = tgt.alias.isEmpty() ? tgt.table : tgt.alias;
        // DELETE x FROM T x JOIN U y ON ... becomes DELETE FROM "T" WHERE rowid IN (SELECT
        // "x".rowid FROM T x JOIN U y ON ...). The join list stays complete, so outer joins work
        // as well, and a row matched several times is deleted once. The table must have a rowid.
        sql += quoteIdent(tgt.table) + QLatin1String(" WHERE rowid IN (SELECT ") + quoteIdent(ref) +
               QLatin1String(".rowid FROM");
        expr(from + 1, fromE, sql);
        if (where >= 0) expr(where, whereE, sql);
        sql += QLatin1Char(')');
        out.push_back(sqlStep(sql, b, e));
    }

    void truncateStatement(int b, int e, std::vector<Step>& out) {
        expect(b + 1, Kw::Table);
        int end;
        const QString table = tableNameAt(b + 2, &end);
        if (end != e) syntax(end);
        // SQLite has no TRUNCATE; a DELETE without WHERE empties the table.
        out.push_back(sqlStep(QStringLiteral("DELETE FROM ") + quoteIdent(table), b, e));
        // TRUNCATE also restarts the identity numbering.
        const QString schema = isTempName(table) ? QStringLiteral("temp") : QStringLiteral("main");
        // sqlite_sequence exists only once a table with AUTOINCREMENT has been created in that
        // schema. Deleting from it unconditionally would fail in other databases, so the step is
        // guarded.
        Step reseed;
        reseed.kind = Step::Kind::If;
        reseed.condition = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence')").arg(schema);
        reseed.thenSteps.push_back(sqlStep(QStringLiteral("DELETE FROM %1.sqlite_sequence WHERE name = %2 COLLATE NOCASE")
                                               .arg(schema, quoteText(table)),
                                           b, e));
        reseed.original = text(b, e);
        out.push_back(std::move(reseed));
    }

    void setStatement(int b, int e) {
        // Variables are not supported in a batch, and ignoring the assignment would change what
        // later statements do.
        if (kind(b + 1) == TokKind::Var) unsupported(QStringLiteral("SET of a variable"));
        // These settings are accepted without effect. Only the first word after SET is compared,
        // so SET TRANSACTION ISOLATION LEVEL ... is covered by TRANSACTION. A batch with nothing
        // else gives a Program without steps.
        static const QStringList ignored = {
            QStringLiteral("NOCOUNT"), QStringLiteral("ANSI_NULLS"), QStringLiteral("QUOTED_IDENTIFIER"),
            QStringLiteral("ANSI_WARNINGS"), QStringLiteral("ANSI_PADDING"), QStringLiteral("ARITHABORT"),
            QStringLiteral("XACT_ABORT"), QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
            QStringLiteral("ANSI_NULL_DFLT_ON"), QStringLiteral("NUMERIC_ROUNDABORT"),
            QStringLiteral("TRANSACTION"), QStringLiteral("LOCK_TIMEOUT"), QStringLiteral("DEADLOCK_PRIORITY")};
        if (isName(b + 1) && ignored.contains(upperName(b + 1))) return;
        unsupported(QStringLiteral("SET ") + (isName(b + 1) ? name(b + 1).toUpper() : QString()));
    }

    // Makes an Exec step with the procedure's name and its arguments as translated expressions.
    // For EXEC dbo.p @a = 5, 'x' the name is p, the first argument is a with expression 5, and the
    // second has no name.
    void execStatement(int b, int e, std::vector<Step>& out) {
        int j = b + 1;
        if (kind(j) == TokKind::LParen) unsupported(QStringLiteral("EXEC of dynamic SQL"));
        if (kind(j) == TokKind::Var) unsupported(QStringLiteral("EXEC with a return variable"));
        int end;
        Step st;
        st.kind = Step::Kind::Exec;
        st.name = tableNameAt(j, &end);
        st.original = text(b, e);
        j = end;
        if (j < e) {
            for (const auto& [ab, ae] : splitCommas(j, e)) {
                if (ab >= ae) syntax(ab);
                Step::Arg a;
                int x = ab, xe = ae;
                if (kind(x) == TokKind::Var && isOp(x + 1, '=')) {
                    // Drops the @ from the parameter name.
                    a.name = name(x).mid(1);
                    x += 2;
                }
                // OUTPUT or OUT after a value marks the argument and is cut off, so that expr()
                // does not see it. There must be a value in front of it.
                if (xe - 1 > x && (kw(xe - 1) == Kw::Output || kw(xe - 1) == Kw::Out)) {
                    a.output = true;
                    --xe;
                }
                if (x >= xe) syntax(x);
                if (kw(x) == Kw::Default && xe == x + 1) unsupported(QStringLiteral("EXEC argument DEFAULT"));
                // A local variable as the value makes expr() throw.
                expr(x, xe, a.expression);
                a.expression = a.expression.trimmed();
                st.args.push_back(std::move(a));
            }
        }
        out.push_back(std::move(st));
    }

    // ---- DDL ---------------------------------------------------------------
    struct ColumnDef {
        // The complete definition, ready for the CREATE TABLE list or for ADD COLUMN.
        QString sql;
        QString name;
        bool identity = false;
        bool primaryKey = false;
    };

    // One column of CREATE TABLE / ALTER TABLE ADD / ALTER COLUMN.
    ColumnDef columnDef(int b, int e, const QString& table) {
        // Reads the name and type, then loops over the options in whatever order they come. The
        // text is put together at the end, because IDENTITY may appear late and replaces
        // everything else.
        ColumnDef c;
        if (!isName(b)) syntax(b);
        c.name = name(b);
        int j = b + 1;
        if (kw(j) == Kw::As) unsupported(QStringLiteral("computed column ") + c.name);
        if (kind(j) != TokKind::Word) syntax(j);
        int typeE = j + 1;
        if (kind(typeE) == TokKind::LParen) typeE = skipGroup(typeE);
        const QString type = typeText(j, typeE);
        const QString base = baseType(type);
        QString width;
        // For nvarchar(20) the base has 8 characters and the type 12, so mid(9, 2) gives 20.
        if (type.contains(QLatin1Char('('))) width = type.mid(base.size() + 1, type.size() - base.size() - 2);
        j = typeE;

        QString sqlType;
        bool isText = false;
        bool identity = false;
        if (kw(j) == Kw::Identity) {
            identity = true;
            // Seed and increment, as in IDENTITY(1,1), are skipped.
            j = kind(j + 1) == TokKind::LParen ? skipGroup(j + 1) : j + 1;
        }
        if (base == QLatin1String("nvarchar") || base == QLatin1String("varchar") || base == QLatin1String("char") ||
            base == QLatin1String("nchar")) {
            isText = true;
            // max is written as -1, and a missing length as 1, the length SQL Server gives a
            // column declared without one.
            if (width == QLatin1String("max"))
                sqlType = base.toUpper() + QLatin1String("(-1)");
            else
                sqlType = base.toUpper() + QLatin1Char('(') + (width.isEmpty() ? QStringLiteral("1") : width) + QLatin1Char(')');
        } else if (base == QLatin1String("ntext") || base == QLatin1String("text") || base == QLatin1String("xml") ||
                   base == QLatin1String("sysname")) {
            isText = true;
            sqlType = base.toUpper();
        } else if (base == QLatin1String("image")) {
            // The word BLOB in the type gives the column BLOB affinity, so bytes are stored as
            // they are. IMAGE or VARBINARY alone would get NUMERIC affinity in SQLite.
            sqlType = QStringLiteral("IMAGE BLOB");
        } else if (base == QLatin1String("varbinary") || base == QLatin1String("binary")) {
            sqlType = base.toUpper() + QLatin1String(" BLOB") +
                      (width.isEmpty() ? QString()
                                       : QLatin1Char('(') + (width == QLatin1String("max") ? QStringLiteral("-1") : width) +
                                             QLatin1Char(')'));
        } else {
            static const QStringList known = {
                QStringLiteral("int"), QStringLiteral("bigint"), QStringLiteral("smallint"), QStringLiteral("tinyint"),
                QStringLiteral("bit"), QStringLiteral("float"), QStringLiteral("real"), QStringLiteral("decimal"),
                QStringLiteral("numeric"), QStringLiteral("money"), QStringLiteral("smallmoney"),
                QStringLiteral("datetime"), QStringLiteral("datetime2"), QStringLiteral("smalldatetime"),
                QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("uniqueidentifier"),
                QStringLiteral("sql_variant"), QStringLiteral("timestamp"), QStringLiteral("rowversion")};
            // Restricts types to a known list, since SQLite itself would accept any word as a
            // type.
            if (!known.contains(base)) unsupported(QStringLiteral("column type ") + type);
            sqlType = type.toUpper();
            if (base == QLatin1String("datetime2") || base == QLatin1String("time")) sqlType = base.toUpper();
        }

        QString constraints;
        bool binary = false;
        while (j < e) {
            const Kw k = kw(j);
            if (k == Kw::Identity) {
                identity = true;
                j = kind(j + 1) == TokKind::LParen ? skipGroup(j + 1) : j + 1;
            } else if (k == Kw::Not && kw(j + 1) == Kw::For && isName(j + 2) &&
                       upperName(j + 2) == QLatin1String("REPLICATION")) {
                j += 3;  // replication is the server's business
            } else if (k == Kw::Not && kw(j + 1) == Kw::Null) {
                if (!identity) constraints += QLatin1String(" NOT NULL");
                j += 2;
            } else if (k == Kw::Null) {
                if (!identity) constraints += QLatin1String(" NULL");
                ++j;
            } else if (k == Kw::Constraint) {
                if (!isName(j + 1)) syntax(j + 1);
                const Kw what = kw(j + 2);
                if (what == Kw::Default) {
                    // The name is written and j lands on DEFAULT, so the next pass of the loop
                    // adds the value behind it.
                    constraints += QLatin1String(" CONSTRAINT ") + quoteIdent(name(j + 1));
                    j += 2;
                    continue;
                }
                if (what == Kw::Primary || what == Kw::Unique || what == Kw::Check) {
                    j += 2;
                    continue;  // the name is SQL Server's; SQLite keeps the rule below
                }
                unsupported(QStringLiteral("column constraint ") + name(j + 1));
            } else if (k == Kw::Default) {
                int x = j + 1;
                QString d;
                // SQLite takes a default that is an expression only in parentheses. One that has
                // them is kept; otherwise a literal, a signed number or a call is wrapped, so
                // DEFAULT GETDATE() becomes DEFAULT (brt_getdate()).
                if (kind(x) == TokKind::LParen) {
                    expr(x, skipGroup(x), d);
                    x = skipGroup(x);
                } else {
                    int y = x;
                    if (isOp(y, '-') || isOp(y, '+')) ++y;
                    // For a call, y moves to its closing parenthesis so that the arguments are
                    // included.
                    if (isName(y) && kind(y + 1) == TokKind::LParen) y = skipGroup(y + 1) - 1;
                    expr(x, y + 1, d);
                    x = y + 1;
                    d = QLatin1Char('(') + d.trimmed() + QLatin1Char(')');
                }
                constraints += QLatin1String(" DEFAULT ") + d.trimmed();
                j = x;
            } else if (k == Kw::Primary && kw(j + 1) == Kw::Key) {
                c.primaryKey = true;
                j += 2;
                if (kw(j) == Kw::Clustered || kw(j) == Kw::Nonclustered) ++j;
                if (!identity) constraints += QLatin1String(" PRIMARY KEY");
            } else if (k == Kw::Unique) {
                ++j;
                if (kw(j) == Kw::Clustered || kw(j) == Kw::Nonclustered) ++j;
                constraints += QLatin1String(" UNIQUE");
            } else if (k == Kw::Check) {
                if (kind(j + 1) != TokKind::LParen) syntax(j + 1);
                constraints += QLatin1String(" CHECK");
                expr(j + 1, skipGroup(j + 1), constraints);
                j = skipGroup(j + 1);
            } else if (k == Kw::Collate) {
                // The server's default collation is BRT; a case-sensitive or
                // binary one compares as SQLite's BINARY.
                if (!isName(j + 1)) syntax(j + 1);
                const QString c = upperName(j + 1);
                // Only remembered here, because the COLLATE clause is written ahead of the other
                // constraints.
                if (c.contains(QLatin1String("_CS")) || c.contains(QLatin1String("BIN"))) binary = true;
                j += 2;
            } else if (k == Kw::With && kind(j + 1) == TokKind::LParen) {
                j = skipGroup(j + 1);
            } else if (k == Kw::On && isName(j + 1)) {
                // A filegroup, as in ON [PRIMARY]; SQLite has none.
                j += 2;
            } else if (k == Kw::Rowguidcol || k == Kw::Sparse || k == Kw::Filestream || k == Kw::References ||
                       k == Kw::Foreign) {
                unsupported(name(j).toUpper() + QStringLiteral(" column"));
            } else {
                syntax(j);
            }
        }
        Q_UNUSED(table);
        c.identity = identity;
        // SQLite numbers rows automatically with AUTOINCREMENT only in a column declared exactly
        // INTEGER PRIMARY KEY. The original type and the constraints gathered above are therefore
        // left out.
        if (identity) {
            c.sql = quoteIdent(c.name) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
            return c;
        }
        c.sql = quoteIdent(c.name) + QLatin1Char(' ') + sqlType;
        // Name nvarchar(20) becomes "Name" NVARCHAR(20) COLLATE BRT CHECK (length(rtrim("Name"))
        // <= 20). SQLite does not enforce declared lengths, so the check has to. A NULL passes,
        // because a CHECK fails only on a false result.
        if (isText) {
            c.sql += binary ? QLatin1String(" COLLATE BINARY") : QLatin1String(" COLLATE BRT");
            // SQL Server refuses an over-long value but lets trailing blanks go.
            if (!width.isEmpty() && width != QLatin1String("max"))
                c.sql += QLatin1String(" CHECK (length(rtrim(") + quoteIdent(c.name) + QLatin1String(")) <= ") + width +
                         QLatin1Char(')');
        }
        c.sql += constraints;
        return c;
    }

    // (a ASC, [b] DESC) -> names and SQLite text.
    QStringList columnList(int lp, QString* sql) {
        // Returns the bare column names. If sql is given it also receives the quoted list with ASC
        // or DESC; pass null when only the names are needed.
        QStringList names;
        if (kind(lp) != TokKind::LParen) syntax(lp);
        const int rp = tok(lp).match;
        if (sql) *sql = QStringLiteral("(");
        bool first = true;
        for (const auto& [cb, ce] : splitCommas(lp + 1, rp)) {
            if (!isName(cb)) syntax(cb);
            names << name(cb);
            if (sql) {
                if (!first) *sql += QLatin1String(", ");
                *sql += quoteIdent(name(cb));
                if (ce == cb + 2 && (kw(cb + 1) == Kw::Asc || kw(cb + 1) == Kw::Desc))
                    *sql += QLatin1Char(' ') + name(cb + 1).toUpper();
                else if (ce != cb + 1)
                    syntax(cb + 1);
            }
            first = false;
        }
        if (sql) *sql += QLatin1Char(')');
        return names;
    }

    // Skips WITH (...), ON [PRIMARY], TEXTIMAGE_ON [PRIMARY] storage clauses.
    int skipStorage(int j, int e) const {
        // Returns j unchanged when there is no such clause, so callers can compare the result with
        // the expected end and report leftovers.
        while (j < e) {
            if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen)
                j = skipGroup(j + 1);
            else if ((kw(j) == Kw::On || kw(j) == Kw::TextimageOn) && isName(j + 1))
                j += 2;
            else
                break;
        }
        return j;
    }

    void createStatement(int b, int e, std::vector<Step>& out) {
        int j = b + 1;
        // Tables have their own method; unique or clustered indexes and views are handled below.
        if (kw(j) == Kw::Table) return createTable(b, e, out);
        bool unique = false;
        if (kw(j) == Kw::Unique) {
            unique = true;
            ++j;
        }
        if (kw(j) == Kw::Clustered || kw(j) == Kw::Nonclustered) ++j;
        if (kw(j) == Kw::Index) {
            if (!isName(j + 1)) syntax(j + 1);
            const QString index = name(j + 1);
            // An example for this branch: CREATE UNIQUE INDEX IX ON dbo.T (a DESC) becomes CREATE
            // UNIQUE INDEX "T__IX" ON "T" ("a" DESC).
            expect(j + 2, Kw::On);
            int end;
            const QString table = tableNameAt(j + 3, &end);
            QString cols;
            columnList(end, &cols);
            int k = skipGroup(end);
            // Included columns only widen the index to speed up reads and are not part of the key,
            // so they are dropped.
            if (kw(k) == Kw::Include && kind(k + 1) == TokKind::LParen) k = skipGroup(k + 1);
            QString where;
            if (kw(k) == Kw::Where) {
                // The filter runs up to the storage clauses and is kept, since SQLite supports
                // partial indexes.
                int we = k + 1;
                while (we < e && !(kw(we) == Kw::With && kind(we + 1) == TokKind::LParen) && kw(we) != Kw::On) we = next(we);
                expr(k, we, where);
                k = we;
            }
            k = skipStorage(k, e);
            if (k != e) syntax(k);
            out.push_back(sqlStep(QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) +
                                      QStringLiteral("INDEX ") + quoteIdent(indexName(table, index)) +
                                      QStringLiteral(" ON ") + quoteIdent(table) + QLatin1Char(' ') + cols +
                                      (where.isEmpty() ? QString() : QLatin1Char(' ') + where.trimmed()),
                                  b, e));
            return;
        }
        if (kw(j) == Kw::View && !unique) {
            int end;
            const QString view = tableNameAt(j + 1, &end);
            if (kind(end) == TokKind::LParen) unsupported(QStringLiteral("CREATE VIEW with a column list"));
            expect(end, Kw::As);
            QString sql = QStringLiteral("CREATE VIEW ") + quoteIdent(view) + QStringLiteral(" AS");
            query(end + 1, e, sql, false);
            out.push_back(sqlStep(sql, b, e));
            return;
        }
        unsupported(QStringLiteral("CREATE ") + (j < e ? name(j).toUpper() : QString()));
    }

    // Builds one CREATE TABLE from the columns, the primary key and the other table constraints,
    // in that order, because SQLite wants table constraints after the last column wherever T-SQL
    // had them. Named primary keys add a further step behind it.
    void createTable(int b, int e, std::vector<Step>& out) {
        int end;
        const QString table = tableNameAt(b + 2, &end);
        if (kind(end) != TokKind::LParen) syntax(end);
        const int lp = end, rp = tok(lp).match;
        const int after = skipStorage(rp + 1, e);
        if (after != e) syntax(after);

        QStringList defs;
        QString identityCol;
        // A primary key found while reading. sql is empty when the key was written on the column
        // itself and is part of the column's text already.
        struct Pk {
            QString name;
            QStringList cols;
            QString sql;
        };
        std::vector<Pk> pks;
        QStringList tableConstraints;
        for (const auto& [cb, ce] : splitCommas(lp + 1, rp)) {
            if (cb >= ce) syntax(cb);
            int x = cb;
            QString cname;
            if (kw(x) == Kw::Constraint) {
                if (!isName(x + 1)) syntax(x + 1);
                cname = name(x + 1);
                x += 2;
            }
            if (kw(x) == Kw::Primary || kw(x) == Kw::Unique) {
                const bool pk = kw(x) == Kw::Primary;
                // PRIMARY KEY is two tokens, UNIQUE one.
                x += pk ? 2 : 1;
                if (kw(x) == Kw::Clustered || kw(x) == Kw::Nonclustered) ++x;
                QString cols;
                const QStringList names = columnList(x, &cols);
                x = skipStorage(skipGroup(x), ce);
                if (x != ce) syntax(x);
                const QString prefix = cname.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdent(cname) + QLatin1Char(' ');
                if (pk)
                    pks.push_back({cname, names, prefix + QStringLiteral("PRIMARY KEY ") + cols});
                else
                    tableConstraints << prefix + QStringLiteral("UNIQUE ") + cols;
                continue;
            }
            if (kw(x) == Kw::Check) {
                QString c = cname.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdent(cname) + QLatin1Char(' ');
                c += QStringLiteral("CHECK");
                expr(x + 1, ce, c);
                tableConstraints << c;
                continue;
            }
            if (kw(x) == Kw::Foreign) unsupported(QStringLiteral("FOREIGN KEY"));
            // A constraint name must be followed by one of the kinds handled above; a column
            // definition cannot follow it.
            if (!cname.isEmpty()) syntax(x);
            ColumnDef c = columnDef(cb, ce, table);
            if (c.identity) {
                // A table can have only one identity column.
                if (!identityCol.isEmpty()) syntax(cb);
                identityCol = c.name;
            } else if (c.primaryKey) {
                pks.push_back({QString(), {c.name}, QString()});
            }
            defs << c.sql;
        }
        std::vector<Step> after_;
        for (const Pk& pk : pks) {
            // An identity column is already declared as INTEGER PRIMARY KEY, and SQLite refuses a
            // second primary key. A key on exactly that column is therefore not written again, and
            // a key on other columns cannot be expressed.
            const bool onIdentity = !identityCol.isEmpty() && pk.cols.size() == 1 &&
                                    pk.cols.front().compare(identityCol, Qt::CaseInsensitive) == 0;
            if (!identityCol.isEmpty() && !onIdentity)
                unsupported(QStringLiteral("IDENTITY column with a PRIMARY KEY on other columns"));
            if (!pk.sql.isEmpty() && !onIdentity) defs << pk.sql;
            if (!pk.name.isEmpty()) {
                // The key is in place already; this records its name.
                Step s;
                s.kind = Step::Kind::AddPrimaryKey;
                s.table = table;
                s.name = pk.name;
                s.columns = pk.cols;
                s.original = text(b, e);
                after_.push_back(std::move(s));
            }
        }
        defs << tableConstraints;
        QString sql = isTempName(table) ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ");
        sql += quoteIdent(table) + QStringLiteral(" (") + defs.join(QLatin1String(", ")) + QLatin1Char(')');
        out.push_back(sqlStep(sql, b, e));
        // These steps refer to the table, so they must come after the one that creates it.
        for (Step& s : after_) out.push_back(std::move(s));
    }

    void dropStatement(int b, int e, std::vector<Step>& out) {
        int j = b + 1;
        const Kw what = kw(j);
        if (what == Kw::Table || what == Kw::View) {
            ++j;
            bool ifExists = false;
            if (kw(j) == Kw::If && kw(j + 1) == Kw::Exists) {
                ifExists = true;
                j += 2;
            }
            // DROP TABLE a, b gives two steps, because SQLite drops one object per statement.
            for (const auto& [nb, ne] : splitCommas(j, e)) {
                int end;
                const QString t = tableNameAt(nb, &end);
                if (end != ne) syntax(end);
                out.push_back(sqlStep(QStringLiteral("DROP ") + (what == Kw::Table ? QStringLiteral("TABLE ") : QStringLiteral("VIEW ")) +
                                          (ifExists ? QStringLiteral("IF EXISTS ") : QString()) + qualifiedTable(t),
                                      b, e));
            }
            return;
        }
        if (what == Kw::Index) {
            ++j;
            bool ifExists = false;
            if (kw(j) == Kw::If && kw(j + 1) == Kw::Exists) {
                ifExists = true;
                j += 2;
            }
            for (const auto& [nb, ne] : splitCommas(j, e)) {
                QString table, index;
                // Two forms are accepted, DROP INDEX i ON t and the older t.i. Both must yield the
                // table, as it is part of the stored index name.
                if (isName(nb) && kw(nb + 1) == Kw::On) {
                    index = name(nb);
                    int end;
                    table = tableNameAt(nb + 2, &end);
                    end = skipStorage(end, ne);
                    if (end != ne) syntax(end);
                } else {
                    // DROP INDEX [dbo.]t.i
                    if (!isName(nb)) syntax(nb);
                    QStringList parts;
                    int x = nb;
                    parts << name(x);
                    while (kind(x + 1) == TokKind::Dot && isName(x + 2)) {
                        x += 2;
                        parts << name(x);
                    }
                    if (x + 1 != ne || parts.size() < 2) syntax(x + 1);
                    // For dbo.t.i the last part is the index and the one before it the table; what
                    // precedes them is ignored.
                    index = parts.back();
                    table = parts.at(parts.size() - 2);
                }
                out.push_back(sqlStep(QStringLiteral("DROP INDEX ") + (ifExists ? QStringLiteral("IF EXISTS ") : QString()) +
                                          quoteIdent(indexName(table, index)),
                                      b, e));
            }
            return;
        }
        unsupported(QStringLiteral("DROP ") + (j < e ? name(j).toUpper() : QString()));
    }

    void alterStatement(int b, int e, std::vector<Step>& out) {
        expect(b + 1, Kw::Table);
        int end;
        const QString table = tableNameAt(b + 2, &end);
        int j = end;
        if (kw(j) == Kw::With || kw(j) == Kw::Nocheck || kw(j) == Kw::Check)
            unsupported(QStringLiteral("ALTER TABLE ... WITH CHECK / NOCHECK"));
        const QString qt = quoteIdent(table);
        if (kw(j) == Kw::Add) {
            ++j;
            // ADD a int, b int gives two ALTER TABLE steps, because SQLite adds one column at a
            // time.
            for (const auto& [cb, ce] : splitCommas(j, e)) {
                if (cb >= ce) syntax(cb);
                int x = cb;
                QString cname;
                if (kw(x) == Kw::Constraint) {
                    if (!isName(x + 1)) syntax(x + 1);
                    cname = name(x + 1);
                    x += 2;
                }
                if (kw(x) == Kw::Primary && kw(x + 1) == Kw::Key) {
                    x += 2;
                    if (kw(x) == Kw::Clustered || kw(x) == Kw::Nonclustered) ++x;
                    // SQLite's ALTER TABLE cannot add a primary key, so the step carries the
                    // table, the constraint name and the columns instead of SQL text.
                    Step s;
                    s.kind = Step::Kind::AddPrimaryKey;
                    s.table = table;
                    s.name = cname;
                    s.columns = columnList(x, nullptr);
                    x = skipStorage(skipGroup(x), ce);
                    if (x != ce) syntax(x);
                    s.original = text(b, e);
                    out.push_back(std::move(s));
                    continue;
                }
                if (kw(x) == Kw::Unique) {
                    ++x;
                    if (kw(x) == Kw::Clustered || kw(x) == Kw::Nonclustered) ++x;
                    QString cols;
                    columnList(x, &cols);
                    x = skipStorage(skipGroup(x), ce);
                    if (x != ce) syntax(x);
                    // The index takes its name from the constraint, so without one there is
                    // nothing to call it.
                    if (cname.isEmpty()) unsupported(QStringLiteral("unnamed UNIQUE constraint"));
                    // A unique constraint is a unique index under the constraint's name.
                    out.push_back(sqlStep(QStringLiteral("CREATE UNIQUE INDEX ") + quoteIdent(indexName(table, cname)) +
                                              QStringLiteral(" ON ") + qt + QLatin1Char(' ') + cols,
                                          b, e));
                    continue;
                }
                if (!cname.isEmpty())
                    unsupported(QStringLiteral("ALTER TABLE ADD CONSTRAINT ") + cname + QLatin1Char(' ') +
                                (x < ce ? name(x).toUpper() : QString()));
                if (kw(x) == Kw::Column) ++x;
                ColumnDef c = columnDef(x, ce, table);
                // An identity column is written as a primary key, and SQLite does not allow ADD
                // COLUMN with one.
                if (c.identity) unsupported(QStringLiteral("ALTER TABLE ADD of an IDENTITY column"));
                out.push_back(sqlStep(QStringLiteral("ALTER TABLE ") + qt + QStringLiteral(" ADD COLUMN ") + c.sql, b, e));
            }
            return;
        }
        if (kw(j) == Kw::Alter && kw(j + 1) == Kw::Column) {
            ColumnDef c = columnDef(j + 2, e, table);
            if (c.identity) unsupported(QStringLiteral("ALTER COLUMN to IDENTITY"));
            // SQLite has no ALTER COLUMN. The step therefore carries the new definition in full,
            // in the form CREATE TABLE uses.
            Step s;
            s.kind = Step::Kind::AlterColumn;
            s.table = table;
            s.column = c.name;
            s.definition = c.sql;
            s.original = text(b, e);
            out.push_back(std::move(s));
            return;
        }
        if (kw(j) == Kw::Drop) {
            ++j;
            if (kw(j) == Kw::Column) {
                for (const auto& [cb, ce] : splitCommas(j + 1, e)) {
                    if (!isName(cb) || ce != cb + 1) syntax(cb);
                    out.push_back(sqlStep(QStringLiteral("ALTER TABLE ") + qt + QStringLiteral(" DROP COLUMN ") +
                                              quoteIdent(name(cb)),
                                          b, e));
                }
                return;
            }
            if (kw(j) == Kw::Constraint) {
                for (const auto& [cb, ce] : splitCommas(j + 1, e)) {
                    if (!isName(cb) || ce != cb + 1) syntax(cb);
                    // Only the name is recorded; whether it stands for a key, a unique index or a
                    // default is not known here.
                    Step s;
                    s.kind = Step::Kind::DropConstraint;
                    s.table = table;
                    s.name = name(cb);
                    s.original = text(b, e);
                    out.push_back(std::move(s));
                }
                return;
            }
            syntax(j);
        }
        unsupported(QStringLiteral("ALTER TABLE ... ") + (j < e ? name(j).toUpper() : QString()));
    }

    // MERGE INTO t [AS a] USING (SELECT ..) AS s ON (..)
    //   WHEN MATCHED THEN UPDATE SET .. WHEN NOT MATCHED THEN INSERT (..) VALUES (..)
    void mergeStatement(int b, int e, std::vector<Step>& out) {
        // SQLite has no MERGE, so it is split into an UPDATE ... FROM for the matched rows and an
        // INSERT ... SELECT for the rest. At most one branch of each kind is accepted.
        int j = b + 1;
        if (kw(j) == Kw::Into) ++j;
        int end;
        const QString table = tableNameAt(j, &end);
        j = end;
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        QString talias;
        if (kw(j) == Kw::As) ++j;
        // The alias may come with or without AS; USING ends the search for one.
        if (isName(j) && kw(j) != Kw::Using) talias = name(j++);
        expect(j, Kw::Using);
        ++j;
        QString source;
        if (kind(j) == TokKind::LParen) {
            // The source is translated once, and its text is then used in both resulting
            // statements.
            source = QStringLiteral("(");
            query(j + 1, tok(j).match, source, false);
            source += QLatin1Char(')');
            j = skipGroup(j);
        } else {
            int se;
            source = quoteIdent(tableNameAt(j, &se));
            j = se;
            if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        }
        if (kw(j) == Kw::As) ++j;
        QString salias;
        // j - 1 is the last token of the table name, so USING dbo.u ON ... gets the alias u.
        if (kw(j) == Kw::On && source.startsWith(QLatin1Char('"')))
            salias = identName(src_, tok(j - 1));  // USING t ON ..: the table names itself
        else if (isName(j))
            salias = name(j++);
        else
            syntax(j);
        expect(j, Kw::On);
        const int onB = j + 1;
        int onE = onB;
        while (onE < e && kw(onE) != Kw::When) onE = next(onE);
        QString on;
        expr(onB, onE, on);
        on = on.trimmed();

        QString setText, insertCols, insertVals;
        bool matched = false, notMatched = false;
        j = onE;
        while (j < e && kw(j) == Kw::When) {
            const bool notM = kw(j + 1) == Kw::Not;
            // MATCHED is one token after WHEN, or two with NOT in between.
            int x = j + (notM ? 2 : 1);
            expect(x, Kw::Matched);
            ++x;
            if (kw(x) == Kw::By) {
                // BY TARGET is the default meaning of NOT MATCHED. BY SOURCE concerns target rows
                // without a source row and has no translation here.
                if (kw(x + 1) != Kw::Target) unsupported(QStringLiteral("MERGE ... WHEN NOT MATCHED BY SOURCE"));
                x += 2;
            }
            if (kw(x) == Kw::And) unsupported(QStringLiteral("MERGE ... WHEN ... AND condition"));
            expect(x, Kw::Then);
            ++x;
            // The branch extends to the next WHEN outside parentheses.
            int we = x;
            while (we < e && kw(we) != Kw::When) we = next(we);
            if (!notM) {
                if (matched || kw(x) != Kw::Update || kw(x + 1) != Kw::Set)
                    unsupported(QStringLiteral("MERGE ... not supported beyond WHEN MATCHED THEN UPDATE"));
                matched = true;
                assignments(x + 2, we, setText);
            } else {
                if (notMatched || kw(x) != Kw::Insert)
                    unsupported(QStringLiteral("MERGE ... not supported beyond WHEN NOT MATCHED THEN INSERT"));
                notMatched = true;
                int y = x + 1;
                if (kind(y) == TokKind::LParen) {
                    QStringList cols = columnList(y, nullptr);
                    for (QString& c : cols) c = quoteIdent(c);
                    insertCols = QStringLiteral(" (") + cols.join(QLatin1String(", ")) + QLatin1Char(')');
                    y = skipGroup(y);
                }
                expect(y, Kw::Values);
                if (kind(y + 1) != TokKind::LParen || skipGroup(y + 1) != we) syntax(y + 1);
                // The values are taken without their parentheses, because they become the select
                // list of the INSERT.
                expr(y + 2, tok(y + 1).match, insertVals);
            }
            j = we;
        }
        if (j != e) unsupported(QStringLiteral("MERGE ... ") + name(j).toUpper());
        if (!matched && !notMatched) syntax(e);

        const QString target = quoteIdent(table) + (talias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteIdent(talias));
        // With target T a, source s and condition (a.id = s.id) the results are UPDATE "T" AS "a"
        // SET ... FROM ... AS "s" WHERE (a.id = s.id) and INSERT INTO "T" ... SELECT ... FROM ...
        // AS "s" WHERE NOT EXISTS (SELECT 1 FROM "T" AS "a" WHERE (a.id = s.id)). The UPDATE comes
        // first; in the other order it would also change the rows just inserted.
        const QString src = source + QStringLiteral(" AS ") + quoteIdent(salias);
        if (matched)
            out.push_back(sqlStep(QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + setText.trimmed() +
                                      QStringLiteral(" FROM ") + src + QStringLiteral(" WHERE ") + on,
                                  b, e));
        if (notMatched)
            out.push_back(sqlStep(QStringLiteral("INSERT INTO ") + quoteIdent(table) + insertCols + QStringLiteral(" SELECT ") +
                                      insertVals.trimmed() + QStringLiteral(" FROM ") + src +
                                      QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + target + QStringLiteral(" WHERE ") +
                                      on + QLatin1Char(')'),
                                  b, e));
    }
};

// ---- cache -----------------------------------------------------------------
constexpr int kCacheEntries = 4096;
// Compared with a running total of tsql.size(), so it counts UTF-16 units of the source texts,
// 33,554,432 of them. The finished programs are not included.
constexpr qsizetype kCacheBytes = 32 * 1024 * 1024;
// Texts longer than 262,144 units are translated each time, so that one huge batch cannot take up
// much of the cache.
constexpr qsizetype kCacheMaxText = 256 * 1024;

// The mutex guards both map and bytes; they must change together under one lock.
struct Cache {
    std::mutex mutex;
    QHash<QString, ProgramPtr> map;
    qsizetype bytes = 0;
};

// Created on the first call; the language guarantees that this happens once even when several
// threads arrive together.
Cache& cache() {
    static Cache c;
    return c;
}

// Work-table INSERTs are new text every time: caching them only costs.
bool singleUse(const QString& tsql) {
    // Skips leading white space and compares six letters without regard to case. Text that begins
    // with a comment does not count as an INSERT and is cached.
    const QChar* p = tsql.constData();
    const QChar* end = p + tsql.size();
    while (p < end && p->isSpace()) ++p;
    return end - p >= 6 && QStringView(p, 6).compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Returns the cached program for exactly this text, or translates it. TranslateError passes
// through to the caller and nothing is stored, so the same faulty text is translated again next
// time.
ProgramPtr translate(const QString& tsql) {
    const bool cacheable = tsql.size() <= kCacheMaxText && !singleUse(tsql);
    Cache& c = cache();
    if (cacheable) {
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.map.constFind(tsql);
        if (it != c.map.constEnd()) return it.value();
    }
    // The lock is not held here, so a long translation does not block other threads. Two threads
    // may translate the same text at once; each gets a valid program and the later one stays in
    // the map. The Translator reads tsql by reference and is gone when this statement ends.
    auto program = std::make_shared<Program>(Translator(tsql).run());
    ProgramPtr result = std::move(program);
    if (cacheable) {
        std::lock_guard<std::mutex> lock(c.mutex);
        // At either limit the whole cache is emptied instead of choosing entries to evict. With
        // 4096 entries present, the next new text clears them and is stored alone.
        if (c.map.size() >= kCacheEntries || c.bytes + tsql.size() > kCacheBytes) {
            c.map.clear();
            c.bytes = 0;
        }
        c.map.insert(tsql, result);
        c.bytes += tsql.size();
    }
    return result;
}

// Programs already handed out stay valid, because callers share ownership of them through
// ProgramPtr.
void clearTranslationCache() {
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.map.clear();
    c.bytes = 0;
}

}  // namespace brt::sql
