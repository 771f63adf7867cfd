// Batches: statements split at top-level ";" (or where the next statement
// begins, as T-SQL allows), BEGIN ... END blocks, IF ... ELSE, SET, EXEC;
// the names of tables and what the translator knows of their shapes; the
// entry point and the caches.
#include "core/sql/Translator.h"
#include "core/sql/TsqlTranslator.h"

#include <mutex>

namespace brt::sql {

// Matches without regard to case, as T-SQL column names do by default, and returns the first hit
// in declaration order or null. The pointer aims into columns, so it must not be kept across a
// change to that list.
const ColumnShape* TableShape::find(QStringView column) const {
    for (const ColumnShape& c : columns)
        if (QStringView(c.name).compare(column, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Gives the first column flagged identity, or null when there is none. The pointer has the same
// short life as the one from find().
const ColumnShape* TableShape::identityColumn() const {
    for (const ColumnShape& c : columns)
        if (c.identity) return &c;
    return nullptr;
}

// Folds the parts of the shape that a translation depends on into one number, so that stillValid()
// can compare two states of a table without keeping the shape. Call it after the last change to
// the columns, the seed or the increment; a later change would leave the stamp describing the old
// shape.
void TableShape::seal() {
    quint64 h = 1469598103934665603ULL;
    // Each value is xored in before the multiplication, so order counts: the same columns in
    // another order give another stamp.
    auto mix = [&](quint64 v) {
        h ^= v;
        h *= 1099511628211ULL;
    };
    mix(qHash(name.toUpper()));
    mix(view ? 1 : 2);
    mix(quint64(seed));
    mix(quint64(increment));
    for (const ColumnShape& c : columns) {
        mix(qHash(c.name.toUpper()));
        // The class sits from bit 40, the type name from bit 32 and the width in the low 32 bits.
        // The cast through uint32_t keeps a width of -1 as 0xFFFFFFFF; sign extension would
        // otherwise overwrite the two fields above it.
        mix(quint64(c.type.cls) << 40 | quint64(c.type.name) << 32 | quint64(uint32_t(c.type.width)));
        // Precision takes bits 16 to 31 and scale bits 0 to 15, again through unsigned casts so
        // that a negative value stays in its field. Bit 40 marks the identity column.
        mix(quint64(uint16_t(c.type.precision)) << 16 | quint64(uint16_t(c.type.scale)) | (c.identity ? 1ULL << 40 : 0));
    }
    // Zero is reserved: shapeOf() and stillValid() use it for a table the schema does not know, so
    // a real shape must not end up with it.
    stamp = h == 0 ? 1 : h;
}

namespace detail {

// Carries Kind::Unsupported, which tells a caller that the construct is known but not translated,
// unlike syntax(), which throws without naming a kind.
[[noreturn]] void unsupported(const QString& what) {
    throw TranslateError(QStringLiteral("Unsupported SQL construct: ") + what, TranslateError::Kind::Unsupported);
}

// A quote inside the name is doubled, so a"b becomes "a""b". The name must come in bare, without
// brackets or quotes of its own.
QString quoteIdent(const QString& name) {
    QString q = name;
    if (q.contains(QLatin1Char('"'))) q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Builds the CHECK that stands in for a declared length, which SQLite itself does not enforce.
// Trailing blanks do not count against the width: with width 2, 'ab   ' has length 5 and fails the
// first test, but its trimmed length 2 passes the second. NULL passes too, since a CHECK that
// yields NULL is not violated.
QString widthCheckSql(const QString& column, int width) {
    const QString q = quoteIdent(column);
    return QStringLiteral("length(%1) <= %2 OR length(rtrim(%1)) <= %2").arg(q).arg(width);
}

// Doubles the single quotes, so O'Brien becomes 'O''Brien'.
QString quoteText(const QString& v) {
    QString q = v;
    if (q.contains(QLatin1Char('\''))) q.replace(QLatin1String("'"), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// The prefix stands outside the quotes; inside them it would be part of the table's name. Naming
// temp keeps SQLite from choosing a table of the same name in another schema.
QString qualifiedTable(const QString& table) {
    return isTempName(table) ? QStringLiteral("temp.") + quoteIdent(table) : quoteIdent(table);
}

QString sqlLiteral(const Value& v) {
    switch (v.kind) {
    case Value::Kind::Null: return QStringLiteral("NULL");
    case Value::Kind::Int: return QString::number(v.i);
    case Value::Kind::Real: {
        // Seventeen significant digits are enough to read back the same double.
        QString s = QString::number(v.d, 'g', 17);
        // A whole number prints without a point, as 5 for 5.0, and SQLite would take it for an
        // INTEGER, which changes division: 5/2 is 2 but 5.0/2 is 2.5. The suffix keeps it REAL;
        // text with an exponent, such as 1e+20, is REAL already.
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n'))) s += QLatin1String(".0");
        return s;
    }
    case Value::Kind::Text: return quoteText(v.s);
    case Value::Kind::Blob: return QStringLiteral("X'") + QString::fromLatin1(v.b.toHex()) + QLatin1Char('\'');
    }
    return QStringLiteral("NULL");
}

Translator::Translator(const QString& text, Schema* schema)
    : src_(text), schema_(schema), t_(tokenize(text)), n_(int(t_.size())) {}

// Good for one call per object, since the finished program is moved out at the end. An error
// anywhere in the batch leaves as a TranslateError, so no partial program is returned.
Program Translator::run() {
    program_.source = src_;
    block(0, n_, program_.steps);
    // The stamps of the schema's tables go along with the program. A table that was not found is
    // listed with 0, so the program also goes stale when that table appears later.
    for (auto it = uses_.constBegin(); it != uses_.constEnd(); ++it) program_.uses.emplace_back(it.key(), it.value());
    // Without a schema the stamp is 0, the same value stillValid() assumes in that case.
    program_.functionsStamp = schema_ ? schema_->functionsStamp() : 0;
    return std::move(program_);
}

// ---- tokens and output -----------------------------------------------------

void Translator::syntax(int i) const {
    // Past the last token there is no text to quote, so the message names the end of the batch.
    // This also lets callers pass an index that has run off the end.
    if (i >= n_) throw TranslateError(QStringLiteral("Incorrect syntax near the end of the batch."));
    throw TranslateError(QStringLiteral("Incorrect syntax near '%1'.").arg(src_.mid(tok(i).pos, tok(i).len)));
}

bool Translator::hintGroup(int lp) const {
    int a = lp + 1;
    if (kw(a) == Kw::With) ++a;
    if (!isTableHint(kw(a))) return false;
    // INDEX counts as a hint when "(" or "=" follows it, as in INDEX(1) or INDEX = ix. The other
    // hint words need nothing after them.
    return kw(a) != Kw::Index || kind(a + 1) == TokKind::LParen || isOp(a + 1, '=');
}

// Cuts the tokens [b, e) at the commas outside parentheses and returns half-open ranges. For "a,
// f(b, c), d" the tokens are numbered 0 to 9 and the parts are (0,1), (2,8) and (9,10); the comma
// inside f() does not split.
std::vector<std::pair<int, int>> Translator::splitCommas(int b, int e) const {
    std::vector<std::pair<int, int>> parts;
    int s = b;
    for (int j = b; j < e; ++j) {
        if (kind(j) == TokKind::LParen) {
            // Lands on the closing parenthesis; the loop's own step then moves past it.
            j = tok(j).match;
            continue;
        }
        if (kind(j) == TokKind::Comma) {
            parts.emplace_back(s, j);
            s = j + 1;
        }
    }
    // An empty range gives no parts, but a trailing comma gives an empty last one: "a," yields "a"
    // and a part with s == e. Callers must therefore check for an empty part, as execStatement()
    // does.
    if (s < e || !parts.empty()) parts.emplace_back(s, e);
    return parts;
}

// Picks the smallest index that is not negative and lies before e. A negative entry means "not
// found": {-1, 7, 4} with e = 10 gives 4, and {-1, -1} gives 10.
int Translator::firstOf(std::initializer_list<int> xs, int e) {
    int m = e;
    for (int x : xs)
        if (x >= 0 && x < m) m = x;
    return m;
}

// Adds a blank unless the output is empty or already ends in a blank, "(" or ".", so repeated
// calls do not pile up blanks.
void Translator::sp(QString& out) {
    if (!out.isEmpty()) {
        const QChar c = out.back();
        if (c != QLatin1Char(' ') && c != QLatin1Char('(') && c != QLatin1Char('.')) out += QLatin1Char(' ');
    }
}

namespace {
// Characters that could merge with a neighbour into one token. The quotes belong here because 'a'
// directly followed by 'b' would read as one string with a doubled quote in it.
bool joins(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
           c == QLatin1Char('#') || c == QLatin1Char('$') || c == QLatin1Char('@') || c == QLatin1Char(':') ||
           c == QLatin1Char('?');
}
}  // namespace

// A blank where the source had one, and wherever two words would run
// together because something between them was dropped.
void Translator::lead(QString& out, bool space, QChar first) {
    if (out.isEmpty()) return;
    if (space) sp(out);
    else if (joins(out.back()) && joins(first)) out += QLatin1Char(' ');
}

// The word must not be empty, since its first character is read to decide on the blank.
void Translator::word(QString& out, const QString& w) {
    lead(out, true, w.at(0));
    out += w;
}

void Translator::put(QString& out, int i) const {
    const Token& k = tok(i);
    // A comma, a ")" and a "." are attached to what precedes them, even if the source had a blank
    // there.
    if (k.kind != TokKind::Comma && k.kind != TokKind::RParen && k.kind != TokKind::Dot) lead(out, k.space, src_.at(k.pos));
    out += QStringView(src_).mid(k.pos, k.len);
}

// Writes the identifier at token i in a form SQLite accepts, copying straight from the source
// where it can and building a quoted name where it cannot.
void Translator::putName(QString& out, int i) const {
    const Token& k = tok(i);
    // A bracketed name will come out in double quotes, so the spacing is decided for a quote and
    // not for the "[" of the source.
    lead(out, k.space, k.kind == TokKind::QIdent ? QLatin1Char('"') : src_.at(k.pos));
    // A name in double quotes is already in SQLite's form, doubled quotes included, and is copied
    // whole.
    if (k.kind == TokKind::QIdent && src_.at(k.pos) == QLatin1Char('"')) {
        out += QStringView(src_).mid(k.pos, k.len);
        return;
    }
    if (k.kind == TokKind::Word && !k.special && k.kw == Kw::None) {
        out += QStringView(src_).mid(k.pos, k.len);
        return;
    }
    // [x], ##x and names that are SQL words become "x".
    QStringView v = QStringView(src_).mid(k.pos, k.len);
    // Drops the opening and closing delimiter of a bracketed name.
    if (k.kind == TokKind::QIdent) v = v.mid(1, v.size() - 2);
    // The raw slice may still hold doubled delimiters, as a]]b does in [a]]b], or a quote that
    // must be doubled for SQLite. These names take the slower way through name() and quoteIdent().
    if (v.contains(QLatin1Char('"')) || v.contains(QLatin1Char(']'))) {
        out += quoteIdent(name(i));
        return;
    }
    // A "#" cannot stand in an unquoted SQLite name, so such a word goes on to be quoted.
    if (k.kind == TokKind::Word && !v.contains(QLatin1Char('#'))) {
        // A keyword of T-SQL that SQLite reads as a name.
        out += v;
        return;
    }
    out += QLatin1Char('"');
    out += v;
    out += QLatin1Char('"');
}

// ---- statement structure -----------------------------------------------

bool Translator::isBlockBegin(int i) const {
    // BEGIN also opens transactions and TRY or CATCH parts, which are not closed by a plain END.
    // Taking BEGIN TRAN for a block would make blockEnd() look for an END that is not there.
    if (kw(i) != Kw::Begin) return false;
    const Kw k = kw(i + 1);
    return k != Kw::Tran && k != Kw::Transaction && k != Kw::Try && k != Kw::Catch &&
           !(kind(i + 1) == TokKind::Word && upperName(i + 1) == QLatin1String("DISTRIBUTED"));
}

// Whether token j starts a new statement inside the statement begun at b.
bool Translator::startsStatement(int b, int j, bool seenValues) const {
    const Kw first = kw(b);
    const Kw prev = j > 0 ? kw(j - 1) : Kw::None;
    // After a leading WITH these verbs are the main statement the CTEs belong to, not the start of
    // another one.
    if (first == Kw::With && (kw(j) == Kw::Select || kw(j) == Kw::Insert || kw(j) == Kw::Update ||
                              kw(j) == Kw::Delete || kw(j) == Kw::Merge))
        return false;
    switch (kw(j)) {
    case Kw::Select:
        // A statement begun by SELECT is absent here because statementEnd() counts its SELECTs
        // itself. For INSERT a SELECT is normally the source of the rows; after VALUES the rows
        // are given, so it must be a new statement.
        return first == Kw::Update || first == Kw::Delete || first == Kw::Drop || first == Kw::Truncate ||
               first == Kw::Set || first == Kw::Exec || first == Kw::Execute || first == Kw::Alter ||
               first == Kw::Merge || first == Kw::Declare || (first == Kw::Insert && seenValues);
    case Kw::Insert:
    case Kw::Update:
    case Kw::Delete:
        // These are parts of clauses, as in WHEN MATCHED THEN UPDATE or ON DELETE CASCADE. MERGE
        // keeps the verbs to itself below, wherever they stand in it.
        if (prev == Kw::Then || prev == Kw::On || prev == Kw::For) return false;
        return !(first == Kw::Merge);
    case Kw::Set:
        // UPDATE and MERGE have a SET of their own, and ON UPDATE SET NULL has one inside a table
        // definition. The second SET after an UPDATE is caught by the count in statementEnd().
        return first != Kw::Update && first != Kw::Merge && prev != Kw::Update;
    case Kw::If:
        // After one of these words IF belongs to IF EXISTS, as in DROP TABLE IF EXISTS t.
        return prev != Kw::Table && prev != Kw::Index && prev != Kw::View && prev != Kw::Procedure &&
               prev != Kw::Column && prev != Kw::Constraint;
    case Kw::Drop:
    // ALTER TABLE t DROP COLUMN c and ALTER TABLE t ALTER COLUMN c hold these words inside one
    // statement.
    case Kw::Alter: return first != Kw::Alter;
    case Kw::Exec:
    // INSERT INTO t EXEC p takes its rows from the procedure, so EXEC continues the INSERT.
    case Kw::Execute: return first != Kw::Insert;
    case Kw::Create:
    case Kw::Truncate:
    case Kw::Merge:
    case Kw::Declare:
    case Kw::While:
    case Kw::Print:
    case Kw::Return:
    case Kw::Commit:
    case Kw::Rollback:
    case Kw::Save:
    case Kw::Break:
    case Kw::Continue:
    case Kw::Use:
    case Kw::Begin: return true;
    default: return false;
    }
}

// End (exclusive) of the simple statement starting at b. Without a ";" a
// statement ends where the next one begins, as the server finds it: a
// SELECT after a whole query (not after UNION, EXCEPT or INTERSECT), a SET
// after an UPDATE's own.
int Translator::statementEnd(int b, int e) const {
    switch (kw(b)) {
    case Kw::Break:
    // One word long, so whatever follows is left to the next statement.
    case Kw::Continue: return b + 1;
    case Kw::Begin:
    case Kw::Commit:
    case Kw::Rollback:
    case Kw::Save: {
        // BEGIN | COMMIT | ROLLBACK | SAVE [TRAN[SACTION] | WORK] [name]
        int j = b + 1;
        if (isName(j) && upperName(j) == QLatin1String("DISTRIBUTED")) ++j;
        if (kw(j) == Kw::Tran || kw(j) == Kw::Transaction || (kind(j) == TokKind::Word && upperName(j) == QLatin1String("WORK"))) {
            ++j;
            // The optional name is taken when it is a variable, a quoted name or a word that is
            // not a keyword. In COMMIT TRAN SELECT 1 the SELECT is therefore left alone and starts
            // its own statement.
            if (kind(j) == TokKind::Var || kind(j) == TokKind::QIdent || (kind(j) == TokKind::Word && kw(j) == Kw::None)) ++j;
            // WITH MARK is kept in the statement so that transactionStatement() sees it and can
            // refuse it by name.
            if (kw(j) == Kw::With && isName(j + 1) && upperName(j + 1) == QLatin1String("MARK")) j = statementEnd(j, e);
        }
        // The lookahead may run over the end of the enclosing block, so the result is held to e.
        return std::min(j, e);
    }
    default: break;
    }
    if (kw(b) == Kw::With) {
        // WITH ... AS (...) [, ...] and the statement the CTEs are for.
        for (int m = b + 1; m < e; m = next(m)) {
            // A ";" before the main statement ends the range here and leaves simple() to deal with
            // the incomplete statement.
            if (kind(m) == TokKind::Semi) return m;
            const Kw k = kw(m);
            if (k == Kw::Select || k == Kw::Insert || k == Kw::Update || k == Kw::Delete || k == Kw::Merge) return statementEnd(m, e);
        }
        return e;
    }
    // CASE has an ELSE and an END of its own. Without the depth, the END of a CASE expression
    // would be taken for the end of the surrounding block.
    int caseDepth = 0;
    bool seenValues = false;
    // The SELECTs a statement has of its own: a query's first, an INSERT's
    // source; then a SELECT begins a statement unless a set operator joins it.
    int ownSelects = kw(b) == Kw::Select ? 1 : 0;
    // One SELECT belongs to a query or an INSERT; -1 switches the count off for the other verbs.
    // In SELECT a FROM t SELECT b FROM u, ownSelects starts at 1, so the second SELECT meets 1 >=
    // 1 and ends the statement. In INSERT t SELECT a FROM x it starts at 0, so the first SELECT is
    // accepted.
    const int selectsAllowed = (kw(b) == Kw::Select || kw(b) == Kw::Insert) ? 1 : -1;
    int sets = 0;
    int j = b + 1;
    while (j < e) {
        const Token& k = tok(j);
        if (k.kind == TokKind::LParen) {
            // Groups are passed over whole, so the SELECT of a subquery is not counted and a word
            // inside it cannot end the statement.
            j = k.match + 1;
            continue;
        }
        if (k.kind == TokKind::Semi) return j;
        if (caseDepth == 0 && selectsAllowed > 0 && k.kw == Kw::Select) {
            // Two tokens back are needed for UNION ALL, where the word right before the SELECT is
            // ALL. A SELECT ALL alone does not count as joined.
            const Kw p = kw(j - 1), pp = j >= 2 ? kw(j - 2) : Kw::None;
            const bool joined = p == Kw::Union || p == Kw::Except || p == Kw::Intersect || (p == Kw::All && pp == Kw::Union);
            if (!joined && !seenValues && ownSelects >= selectsAllowed) return j;
            if (!joined) ++ownSelects;
        }
        // In UPDATE t SET a = 1 SET NOCOUNT ON the first SET raises the count to 1 and the second
        // to 2, which ends the UPDATE there.
        if (caseDepth == 0 && kw(b) == Kw::Update && k.kw == Kw::Set && ++sets > 1) return j;
        switch (k.kw) {
        case Kw::Case: ++caseDepth; break;
        case Kw::End:
            // An END without an open CASE closes a block around this statement, and the caller
            // needs it, so it is not consumed.
            if (caseDepth == 0) return j;
            --caseDepth;
            break;
        case Kw::Else:
            // Likewise this ELSE belongs to an IF around the statement; ifStatement() looks for it
            // at the returned index.
            if (caseDepth == 0) return j;
            break;
        case Kw::Values: seenValues = true; break;
        case Kw::None: break;
        default:
            if (caseDepth == 0 && startsStatement(b, j, seenValues)) return j;
        }
        ++j;
    }
    return e;
}

// Index of the END that closes the BEGIN at b.
int Translator::blockEnd(int b, int e) const {
    // CASE and nested blocks both end in END, so both raise the depth. For BEGIN SELECT CASE WHEN
    // @a = 1 THEN 2 END END it goes 1, 2, 1, 0, and the last END is the one returned. The token at
    // b must be a block's BEGIN.
    int depth = 0;
    for (int j = b; j < e; ++j) {
        const Token& k = tok(j);
        if (k.kind == TokKind::LParen) {
            j = k.match;
            continue;
        }
        if (k.kw == Kw::Case || isBlockBegin(j)) {
            ++depth;
        } else if (k.kw == Kw::End) {
            if (--depth == 0) return j;
        }
    }
    throw TranslateError(QStringLiteral("Incorrect syntax: BEGIN without END."));
}

// Translates the statements in [b, e) one after another, passing over stray semicolons. It relies
// on statement() returning an index beyond the one it was given; otherwise the loop would not end.
void Translator::block(int b, int e, std::vector<Step>& out) {
    int i = b;
    while (i < e) {
        if (kind(i) == TokKind::Semi) {
            ++i;
            continue;
        }
        i = statement(i, e, out);
    }
}

// Translates one statement, control flow included, and returns the index after it. A ";" behind it
// is left for the caller, since ifStatement() has to look past it for an ELSE.
int Translator::statement(int i, int e, std::vector<Step>& out) {
    if (kw(i) == Kw::If) return ifStatement(i, e, out);
    if (kw(i) == Kw::While) return whileStatement(i, e, out);
    if (isBlockBegin(i)) {
        const int end = blockEnd(i, e);
        // A block leaves no step of its own; its statements go straight into the caller's list.
        // Under an IF or WHILE that list is the one of the branch or the loop body.
        block(i + 1, end, out);
        return end + 1;
    }
    // A matched ELSE or END is consumed by ifStatement() or by the block branch above, so one
    // found here has no partner.
    if (kw(i) == Kw::Else || kw(i) == Kw::End) syntax(i);
    const int end = statementEnd(i, e);
    // bindStatement() gets the first try, and the general translation runs when it returns false.
    if (!bindStatement(i, end, out)) simple(i, end, out);
    return end;
}

// End of the condition of IF or WHILE that begins at c: where its statement
// begins.
int Translator::conditionEnd(int c, int e) const {
    // There is no THEN in T-SQL, so the end has to be found from the first keyword that can open a
    // statement. For IF @a = 1 SELECT 2 with IF at token 0, c is 1 and the result is 4, the
    // SELECT. Subqueries do not disturb this, since groups are skipped.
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
        // Words that connect conditions are passed over, and so is each keyword numbered from
        // FnIsnull upward. This last test depends on the order of the Kw enumeration: a statement
        // keyword placed after FnIsnull would no longer end a condition.
        if (caseDepth == 0 && k.kw != Kw::None && k.kw != Kw::Not && k.kw != Kw::Null && k.kw != Kw::Is &&
            k.kw != Kw::And && k.kw != Kw::Or && k.kw != Kw::Exists && !(k.kw >= Kw::FnIsnull) &&
            (startsStatement(c, j, true) || k.kw == Kw::Select || k.kw == Kw::With))
            break;
        if (k.kind == TokKind::Semi) syntax(j);
        ++j;
    }
    // Either the condition is empty or nothing follows it to run; both are errors.
    if (j == c || j >= e) syntax(j);
    return j;
}

// WHILE condition statement: the statement (a block, as a rule) runs while
// the condition holds; BREAK and CONTINUE in it leave it or start it again.
int Translator::whileStatement(int i, int e, std::vector<Step>& out) {
    const int c = i + 1;
    const int condEnd = conditionEnd(c, e);
    // Expression nodes and subqueries are working data of one translation, so they are emptied
    // before expr() builds new ones.
    nodes_.clear();
    subqueries_.clear();
    const QString cond = expr(c, condEnd, Use::Condition);
    // Covers the text up to the condition for now; the length is set again once the end of the
    // body is known.
    Step st = sqlStep(QString(), i, condEnd);
    st.kind = Step::Kind::While;
    st.condition = QStringLiteral("SELECT ") + cond.trimmed();
    // Tells simple() that BREAK and CONTINUE are allowed. It is a count and not a flag, so leaving
    // an inner loop does not forbid them in the outer one.
    ++loops_;
    int j;
    try {
        j = statement(condEnd, e, st.thenSteps);
    } catch (...) {
        // The count must be restored on an error too, or this object would go on accepting BREAK
        // outside a loop.
        --loops_;
        throw;
    }
    --loops_;
    // From the WHILE up to the end of the last token of the body, so the step's source text covers
    // the whole loop.
    st.srcLen = tok(j - 1).pos + tok(j - 1).len - st.srcPos;
    out.push_back(std::move(st));
    return j;
}

int Translator::ifStatement(int i, int e, std::vector<Step>& out) {
    const int c = i + 1;
    int j = conditionEnd(c, e);
    const int condEnd = j;
    nodes_.clear();
    subqueries_.clear();
    // Must come before the branches are translated, because they reuse nodes_ and subqueries_; the
    // finished text is kept in cond until the step is built.
    const QString cond = expr(c, condEnd, Use::Condition);

    Step st;
    st.kind = Step::Kind::If;
    j = statement(j, e, st.thenSteps);
    const int thenEnd = j;
    // Accepts IF ... DROP TABLE t; ELSE ... by stepping over the ";" when ELSE follows it
    // directly. Otherwise the ";" stays for block().
    if (kind(j) == TokKind::Semi && kw(j + 1) == Kw::Else) ++j;
    if (kw(j) == Kw::Else) {
        ++j;
        if (j >= e) syntax(j);
        j = statement(j, e, st.elseSteps);
    }
    st.srcPos = tok(i).pos;
    st.srcLen = tok(j - 1).pos + tok(j - 1).len - st.srcPos;

    // IF OBJECT_ID('x') IS NOT NULL DROP TABLE x: one guarded drop.
    if (st.elseSteps.empty() && kw(c) == Kw::FnObjectId && kind(c + 1) == TokKind::LParen &&
        skipGroup(c + 1) + 3 == condEnd && kw(condEnd - 3) == Kw::Is && kw(condEnd - 2) == Kw::Not &&
        kw(condEnd - 1) == Kw::Null && kw(condEnd) == Kw::Drop && kw(condEnd + 1) == Kw::Table &&
        st.thenSteps.size() == 1) {
        // The condition has exactly the form OBJECT_ID(...) IS NOT NULL here, but the two names
        // may still differ, so both are read and compared.
        const ObjectRef ref = objectIdArg(c + 1);
        int nameEnd = condEnd + 2;
        const QString dropped = tableNameAt(nameEnd, &nameEnd);
        // The DROP must name one table and nothing more, the same one the condition asks about,
        // and the type must be 'U' or left out. Otherwise the general IF step below is used, with
        // its condition kept.
        if (nameEnd == thenEnd && dropped.compare(ref.name, Qt::CaseInsensitive) == 0 && (ref.kind == 'U' || ref.kind == '*')) {
            Step d;
            d.kind = Step::Kind::Sql;
            d.sql = QStringLiteral("DROP TABLE IF EXISTS ") + qualifiedTable(dropped);
            d.srcPos = st.srcPos;
            d.srcLen = st.srcLen;
            out.push_back(std::move(d));
            return j;
        }
    }
    st.condition = QStringLiteral("SELECT ") + cond.trimmed();
    out.push_back(std::move(st));
    return j;
}

// Makes a step for the tokens [b, e), which must not be empty, since the last one is read at e -
// 1. The source range runs from the start of the first token to the end of the last, so comments
// and blanks between them are included.
Step Translator::sqlStep(QString sql, int b, int e) const {
    Step s;
    s.kind = Step::Kind::Sql;
    s.sql = std::move(sql);
    s.srcPos = tok(b).pos;
    s.srcLen = tok(e - 1).pos + tok(e - 1).len - s.srcPos;
    return s;
}

// Puts a failure into the program instead of throwing now: the message travels in name, and the
// steps before this one stay in the program.
Step Translator::failStep(const QString& message, int b, int e) const {
    Step s = sqlStep(QString(), b, e);
    s.kind = Step::Kind::Fail;
    s.name = message;
    return s;
}

void Translator::simple(int b, int e, std::vector<Step>& out) {
    nodes_.clear();
    subqueries_.clear();
    // Has to be asked before the switch, because a SELECT that assigns variables becomes an Assign
    // step and not a query with a result.
    if (kw(b) == Kw::Select && assignsVariables(b, e)) {
        QStringList names;
        QueryOpts o;
        o.assign = &names;
        QString sql;
        query(b, e, sql, o);
        Step s = sqlStep(sql.trimmed(), b, e);
        s.kind = Step::Kind::Assign;
        // query() has filled these through o.assign; they tell which variables the result columns
        // go to.
        s.columns = names;
        out.push_back(std::move(s));
        return;
    }
    switch (kw(b)) {
    case Kw::Declare: declareStatement(b, e, out); return;
    case Kw::Select:
    case Kw::With: {
        if (kw(b) == Kw::With) {
            // WITH .. INSERT / UPDATE / DELETE: SQLite takes the same prefix.
            ctes_.emplace_back();
            QString prefix;
            // Reads the CTEs into the scope just opened and finds the statement behind them. While
            // the scope is open, shapeOf() finds the CTEs by name, which the translation of that
            // statement depends on.
            const int main = withClause(b, e, prefix);
            const Kw k = kw(main);
            if (k == Kw::Insert || k == Kw::Update || k == Kw::Delete) {
                std::vector<Step> inner;
                try {
                    simple(main, e, inner);
                } catch (...) {
                    ctes_.pop_back();
                    throw;
                }
                ctes_.pop_back();
                // The prefix can stand before one SQL statement. If the translation needed more
                // steps or another kind of step, the CTEs would be missing from the rest, so it is
                // refused.
                if (inner.size() != 1 || inner.front().kind != Step::Kind::Sql)
                    unsupported(QStringLiteral("WITH ... ") + name(main).toUpper());
                inner.front().sql = prefix + QLatin1Char(' ') + inner.front().sql;
                // The inner step covers the text from its verb on; here the range is widened to
                // start at WITH.
                inner.front().srcPos = tok(b).pos;
                inner.front().srcLen = tok(e - 1).pos + tok(e - 1).len - inner.front().srcPos;
                out.push_back(std::move(inner.front()));
                return;
            }
            // For WITH ... SELECT this was only a look ahead. The scope and the working data are
            // dropped, and query() reads the statement again from its WITH.
            ctes_.pop_back();
            nodes_.clear();
            subqueries_.clear();
        }
        QString sql;
        sql.reserve(tok(e - 1).pos + tok(e - 1).len - tok(b).pos + 32);
        // query() reports an INTO clause through intoSeen_ and intoTable_, so a mark left from
        // earlier must be cleared first.
        intoSeen_ = false;
        QueryOpts o;
        o.allowInto = true;
        const auto cols = query(b, e, sql, o);
        if (intoSeen_) {
            intoSeen_ = false;
            // SELECT ... INTO makes the table with the types and widths of
            // the select list, then fills it.
            const QString table = intoTable_;
            auto shape = std::make_shared<TableShape>();
            shape->name = table;
            shape->temp = isTempName(table);
            QStringList defs;
            bool known = true;
            bool identity = false;
            for (const ColumnShape& c : cols) {
                if (c.name.isEmpty() && c.type.known())
                    throw TranslateError(QStringLiteral("An object or column name is missing or empty. For SELECT INTO statements, verify each column has a name."));
                // One column without a name and type makes the whole list unreliable, and the
                // definitions collected here are then not used.
                if (c.name.isEmpty()) known = false;  // the columns of a table whose shape is not known
                QString def = quoteIdent(c.name);
                if (c.identity) {
                    identity = true;
                    // SQLite allows AUTOINCREMENT on an INTEGER PRIMARY KEY and nowhere else, so
                    // the identity column becomes the key and its declared type stays in the shape
                    // alone.
                    defs << def + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
                    shape->columns.push_back(c);
                    shape->seed = intoSeed_;
                    shape->increment = intoIncrement_;
                    continue;
                }
                if (c.type.known()) {
                    SqlType t = c.type;
                    // A text column whose length is not known is declared with width -1 and gets
                    // no width CHECK, so no row is refused for a length that was never stated.
                    if (t.isText() && t.width == 0) t.width = -1;
                    def += QLatin1Char(' ') + sqliteDeclaration(t);
                    if (t.isText()) {
                        def += QLatin1String(" COLLATE BRT");
                        if (t.width > 0)
                            def += QStringLiteral(" CHECK (%1)").arg(widthCheckSql(c.name, t.width));
                    }
                } else {
                    def += QLatin1String(" COLLATE BRT");
                }
                defs << def;
                shape->columns.push_back(c);
            }
            if (!known) {
                // SQLite names and types the columns itself.
                out.push_back(sqlStep((shape->temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ")) +
                                          quoteIdent(table) + QStringLiteral(" AS ") + sql.trimmed(),
                                      b, e));
                // Hides anything known under this name for the rest of the batch, since the
                // columns SQLite will make are not known here.
                forgetShape(table);
                return;
            }
            // The columns, seed and increment are complete from here on, as seal() needs.
            shape->seal();
            const QString create = (shape->temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ")) +
                                   quoteIdent(table) + QStringLiteral(" (") + defs.join(QLatin1String(", ")) + QLatin1Char(')');
            out.push_back(sqlStep(create, b, e));
            const QString schema = shape->temp ? QStringLiteral("temp") : QStringLiteral("main");
            // sqlite_sequence holds the last number used, so the entry is the seed less the
            // increment: seed 100 and increment 1 store 99, and the next row gets 100. For seed 1
            // and increment 1 SQLite's own start is already right and no entry is needed.
            if (identity && (shape->seed != 1 || shape->increment != 1)) {
                // The copy keeps the numbering (see createTable).
                out.push_back(sqlStep(QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) VALUES (%2, %3)")
                                          .arg(schema, quoteText(table))
                                          .arg(shape->seed - shape->increment),
                                      b, e));
                // Records the numbering as text in the columns field: seed 100 gives '100' with
                // increment 1, and '100,10' with increment 10.
                out.push_back(sqlStep(QStringLiteral("INSERT OR REPLACE INTO %1.brt_constraints (table_name, constraint_name, kind, columns) "
                                                     "VALUES (%2, 'IDENTITY', 'ID', '%3')")
                                          .arg(schema, quoteText(table),
                                               shape->increment == 1 ? QString::number(shape->seed)
                                                                     : QStringLiteral("%1,%2").arg(shape->seed).arg(shape->increment)),
                                      b, e));
            }
            // The rows come after the table and its numbering, as a step of its own. The
            // identityValue mark is set when the select list brought an identity column, whose
            // values are copied along.
            Step fill = sqlStep(QStringLiteral("INSERT INTO ") + qualifiedTable(table) + QLatin1Char(' ') + sql.trimmed(), b, e);
            fill.identityValue = identity;
            out.push_back(std::move(fill));
            // Done last, so that the query was translated with what was known before the new table
            // existed.
            defineShape(table, shape);
            return;
        }
        out.push_back(sqlStep(sql, b, e));
        return;
    }
    case Kw::Insert: insertStatement(b, e, out); return;
    case Kw::Update: updateStatement(b, e, out); return;
    case Kw::Delete: deleteStatement(b, e, out); return;
    case Kw::Create: createStatement(b, e, out); return;
    case Kw::Drop: dropStatement(b, e, out); return;
    case Kw::Alter: alterStatement(b, e, out); return;
    case Kw::Truncate: truncateStatement(b, e, out); return;
    case Kw::Exec:
    case Kw::Execute: execStatement(b, e, out); return;
    case Kw::Merge: mergeStatement(b, e, out); return;
    case Kw::Set: setStatement(b, e, out); return;
    case Kw::Begin:
        // BEGIN TRY reaches this point because isBlockBegin() turns it down; other forms go on to
        // the transaction code.
        if (kw(b + 1) == Kw::Try) unsupported(QStringLiteral("TRY ... CATCH"));
        [[fallthrough]];
    case Kw::Commit:
    case Kw::Rollback:
    case Kw::Save: transactionStatement(b, e, out); return;
    case Kw::Break:
    case Kw::Continue: {
        if (e != b + 1) syntax(b + 1);
        // The check is made while translating, so a misplaced BREAK stops the batch before any
        // step of it has run.
        if (loops_ == 0)
            throw TranslateError(QStringLiteral("Cannot use a %1 statement outside the scope of a WHILE statement.")
                                     .arg(kw(b) == Kw::Break ? QStringLiteral("BREAK") : QStringLiteral("CONTINUE")));
        Step s = sqlStep(QString(), b, e);
        s.kind = kw(b) == Kw::Break ? Step::Kind::Break : Step::Kind::Continue;
        out.push_back(std::move(s));
        return;
    }
    default: break;
    }
    // A query may begin with a parenthesis, as in (SELECT 1) UNION (SELECT 2).
    if (kind(b) == TokKind::LParen) {
        QString sql;
        query(b, e, sql);
        out.push_back(sqlStep(sql, b, e));
        return;
    }
    // A known keyword is reported as unsupported by name; anything else that cannot begin a
    // statement is a syntax error.
    if (kind(b) == TokKind::Word && kw(b) != Kw::None) unsupported(name(b).toUpper());
    syntax(b);
}

// BEGIN TRAN[SACTION] [name], COMMIT [TRAN[SACTION] [name] | WORK],
// ROLLBACK [TRAN[SACTION] [name] | WORK], SAVE TRAN[SACTION] name: the
// connection counts them as the server's @@TRANCOUNT does.
void Translator::transactionStatement(int b, int e, std::vector<Step>& out) {
    int j = b + 1;
    if (kw(b) == Kw::Begin && isName(j) && upperName(j) == QLatin1String("DISTRIBUTED")) unsupported(QStringLiteral("BEGIN DISTRIBUTED TRANSACTION"));
    const bool work = j < e && kind(j) == TokKind::Word && upperName(j) == QLatin1String("WORK");
    const bool tran = kw(j) == Kw::Tran || kw(j) == Kw::Transaction;
    // COMMIT and ROLLBACK may stand alone, but BEGIN and SAVE need TRAN or TRANSACTION after them.
    if ((kw(b) == Kw::Begin || kw(b) == Kw::Save) && !tran) syntax(j);
    if (work && (kw(b) == Kw::Begin || kw(b) == Kw::Save)) syntax(j);
    Step s = sqlStep(QString(), b, e);
    s.kind = Step::Kind::Transaction;
    // The verb goes into name and the transaction's own name, if given, into table.
    s.name = kw(b) == Kw::Begin ? QStringLiteral("BEGIN") : kw(b) == Kw::Commit ? QStringLiteral("COMMIT")
           : kw(b) == Kw::Rollback ? QStringLiteral("ROLLBACK") : QStringLiteral("SAVE");
    if (tran || work) ++j;
    if (j < e && tran) {
        if (kind(j) == TokKind::Var) unsupported(QStringLiteral("a transaction named by a variable"));
        // A name is read after TRAN or TRANSACTION alone; WORK takes none, so a word behind it is
        // caught as leftover below.
        s.table = name(j++);
    }
    if (j < e && kw(j) == Kw::With) unsupported(QStringLiteral("BEGIN TRANSACTION ... WITH MARK"));
    if (j != e) syntax(j);
    // A savepoint without a name could not be rolled back to.
    if (kw(b) == Kw::Save && s.table.isEmpty()) syntax(j);
    out.push_back(std::move(s));
}

// SELECT @a = x, @b = y ...: whether the list assigns variables.
bool Translator::assignsVariables(int b, int e) const {
    // Looks at the first item of the list, after stepping over DISTINCT or ALL and TOP n or TOP
    // (n). For SELECT TOP 1 @a = x with b = 0, j goes from 1 to 3, where the variable and its "="
    // are found.
    int j = b + 1;
    if (kw(j) == Kw::Distinct || kw(j) == Kw::All) ++j;
    if (kw(j) == Kw::Top) j = kind(j + 1) == TokKind::LParen ? skipGroup(j + 1) : j + 2;
    return j + 1 < e && kind(j) == TokKind::Var && isOp(j + 1, '=');
}

// DECLARE @a type [= x], ... | DECLARE @t TABLE (...)
void Translator::declareStatement(int b, int e, std::vector<Step>& out) {
    // Each item becomes a step. DECLARE @a int = 5, @b int as the first declaration gives two
    // Assign steps: brt_v1 with a SELECT of the cast 5, and brt_v2 without SQL.
    for (const auto& [db, de] : splitCommas(b + 1, e)) {
        const int itemEnd = de;
        auto isCursor = [&](int at) { return at < itemEnd && isName(at) && upperName(at) == QLatin1String("CURSOR"); };
        if (kind(db) != TokKind::Var) {
            if (isCursor(db + 1) || (isName(db + 1) && isCursor(db + 2))) unsupported(QStringLiteral("DECLARE CURSOR"));
            syntax(db);
        }
        const QString var = name(db);
        int j = db + 1;
        if (kw(j) == Kw::As) ++j;
        if (j >= de) syntax(j);
        if (isCursor(j)) unsupported(QStringLiteral("DECLARE CURSOR"));
        // Scalar and table variables share one set of names, compared in upper case, so @T and @t
        // collide.
        if (vars_.contains(var.toUpper()) || tableVariables_.contains(var.toUpper()))
            throw TranslateError(QStringLiteral("The variable name '%1' has already been declared. Variable names must be unique within a query "
                                                "batch or stored procedure.")
                                     .arg(var));
        if (kw(j) == Kw::Table) {
            // A table variable must be the sole item of its DECLARE, because createTable() is
            // given the whole statement.
            if (de != e || db != b + 1) syntax(db);
            // Registered before anything refers to it, since tableNameAt() refuses a table
            // variable it does not find here.
            tableVariables_ << var.toUpper();
            // Temporary tables in SQLite last as long as the connection, so one left by an earlier
            // run is removed first. The same text goes into cleanup, for removal after the batch.
            const QString drop = QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdent(var);
            out.push_back(sqlStep(drop, b, e));
            createTable(b, e, out, db);
            if (!program_.cleanup.contains(drop)) program_.cleanup << drop;
            return;
        }
        int te = j;
        while (te < de && !isOp(te, '=')) te = next(te);
        SqlType type = typeAt(j, te);
        // A text type without a length is one character long here.
        if ((type.isText() || type.cls == TypeClass::Binary) && type.width == 0 && !type.isMax()) type.width = 1;
        if (!type.known()) unsupported(QStringLiteral("a variable of type ") + text(j, te));
        // The number comes from a counter and not from the variable's name, so any T-SQL name
        // gives a valid SQLite parameter.
        const QString param = QStringLiteral(":brt_v%1").arg(++variableCount_);
        Step s = sqlStep(QString(), b, e);
        s.kind = Step::Kind::Assign;
        // The column carries the parameter's name without its colon, as SET does below.
        s.columns << param.mid(1);
        if (te < de) {
            nodes_.clear();
            subqueries_.clear();
            const int x = parse(te + 1, de);
            QString v;
            // The value is cast to the declared type, so that later uses see what the server would
            // have stored.
            emitCastTo(x, type, -1, v);
            s.sql = QStringLiteral("SELECT ") + v.trimmed();
        }
        // Known from here on, also to its own initial value's successors.
        vars_.insert(var.toUpper(), {param, type});
        out.push_back(std::move(s));
    }
}

void Translator::setStatement(int b, int e, std::vector<Step>& out) {
    if (kind(b + 1) == TokKind::Var) {
        // SET @v = x, and SET @v += x (-=, *=, /=, %=).
        const auto it = vars_.constFind(upperName(b + 1));
        if (it == vars_.constEnd())
            throw TranslateError(QStringLiteral("Must declare the scalar variable \"%1\".").arg(name(b + 1)));
        int j = b + 2;
        char op = 0;
        // A compound assignment arrives as two tokens, so for += the operator is remembered and j
        // moves on to the "=".
        if (kind(j) == TokKind::Op && !isOp(j, '=') && isOp(j + 1, '=')) op = char(src_.at(tok(j).pos).unicode()), ++j;
        if (!isOp(j, '=') || j + 1 >= e) syntax(j);
        if (op && QByteArray("+-*/%&|^").indexOf(op) < 0) syntax(j - 1);
        nodes_.clear();
        subqueries_.clear();
        int x = parse(j + 1, e);
        if (op) {
            const int v = node(Node::K::Var, b + 1, b + 2);
            // The right side is wrapped in a group before the operator is applied. With @a = 4,
            // SET @a *= 2 + 3 must give 4 * (2 + 3) = 20; without the group it would give 4 * 2 +
            // 3 = 11.
            const int g = node(Node::K::Group, j + 1, e);
            // Nodes are linked by index and looked up afresh each time, since adding a node may
            // move the whole vector.
            nodes_[size_t(g)].a = x;
            x = node(Node::K::Arith, b + 1, e);
            nodes_[size_t(x)].op = op;
            nodes_[size_t(x)].a = v;
            nodes_[size_t(x)].b = g;
        }
        QString v;
        emitCastTo(x, it.value().second, -1, v);
        Step s = sqlStep(QStringLiteral("SELECT ") + v.trimmed(), b, e);
        s.kind = Step::Kind::Assign;
        s.columns << it.value().first.mid(1);
        out.push_back(std::move(s));
        return;
    }
    // Options that are accepted and leave no step. A new entry here makes its SET vanish silently,
    // so it should have no effect the program depends on.
    static const QStringList ignored = {
        QStringLiteral("NOCOUNT"), QStringLiteral("ANSI_NULLS"), QStringLiteral("QUOTED_IDENTIFIER"),
        QStringLiteral("ANSI_WARNINGS"), QStringLiteral("ANSI_PADDING"), QStringLiteral("ARITHABORT"),
        QStringLiteral("XACT_ABORT"), QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
        QStringLiteral("ANSI_NULL_DFLT_ON"), QStringLiteral("NUMERIC_ROUNDABORT"),
        QStringLiteral("TRANSACTION"), QStringLiteral("LOCK_TIMEOUT"), QStringLiteral("DEADLOCK_PRIORITY")};
    if (isName(b + 1) && upperName(b + 1) == QLatin1String("IDENTITY_INSERT")) {
        int end;
        const QString table = tableNameAt(b + 2, &end);
        // The table must be followed by exactly one word, ON or OFF, which is then kept in name in
        // upper case.
        if (end + 1 != e || !isName(end) || (upperName(end) != QLatin1String("ON") && upperName(end) != QLatin1String("OFF")))
            syntax(end);
        Step s = sqlStep(QString(), b, e);
        s.kind = Step::Kind::IdentityInsert;
        s.table = table;
        s.name = upperName(end);
        out.push_back(std::move(s));
        return;
    }
    if (isName(b + 1) && ignored.contains(upperName(b + 1))) return;
    if (isName(b + 1) && upperName(b + 1) == QLatin1String("DATEFIRST")) {
        // The first day of the week for DATEPART's week and weekday, for
        // the session from here on.
        if (b + 2 >= e) syntax(e);
        nodes_.clear();
        subqueries_.clear();
        QString v;
        emitCastTo(parse(b + 2, e), SqlType::of(TypeName::Int), -1, v);
        Step s = sqlStep(QStringLiteral("SELECT ") + v.trimmed(), b, e);
        s.kind = Step::Kind::SetOption;
        s.name = QStringLiteral("DATEFIRST");
        out.push_back(std::move(s));
        return;
    }
    unsupported(QStringLiteral("SET ") + (isName(b + 1) ? name(b + 1).toUpper() : QString()));
}

void Translator::execStatement(int b, int e, std::vector<Step>& out) {
    int j = b + 1;
    if (kind(j) == TokKind::LParen) unsupported(QStringLiteral("EXEC of dynamic SQL"));
    if (kind(j) == TokKind::Var) unsupported(QStringLiteral("EXEC with a return variable"));
    int end;
    Step st = sqlStep(QString(), b, e);
    st.kind = Step::Kind::Exec;
    // Read by the same rules as a table name, so dbo.p gives p and another schema is refused.
    st.name = tableNameAt(j, &end);
    j = end;
    if (j < e) {
        for (const auto& [ab, ae] : splitCommas(j, e)) {
            // Catches a missing argument, as in EXEC p 1, or EXEC p 1,,2.
            if (ab >= ae) syntax(ab);
            Step::Arg a;
            int x = ab, xe = ae;
            if (kind(x) == TokKind::Var && isOp(x + 1, '=')) {
                // For @id = 5 the name is kept as id, without the "@", and x moves to the value. A
                // positional argument leaves the name empty.
                a.name = name(x).mid(1);
                x += 2;
            }
            // OUTPUT is cut off the end of the argument when something stands before it, so the
            // expression does not contain the word.
            if (xe - 1 > x && (kw(xe - 1) == Kw::Output || kw(xe - 1) == Kw::Out)) {
                a.output = true;
                --xe;
            }
            if (x >= xe) syntax(x);
            if (kw(x) == Kw::Default && xe == x + 1) unsupported(QStringLiteral("EXEC argument DEFAULT"));
            a.expression = expr(x, xe).trimmed();
            st.args.push_back(std::move(a));
        }
    }
    out.push_back(std::move(st));
}

// ---- names -----------------------------------------------------------------

// Reads [server.][db.][schema.]name at i; returns the bare name.
QString Translator::tableNameAt(int i, int* end) const {
    if (kind(i) == TokKind::Var) {
        if (!tableVariables_.contains(upperName(i)))
            throw TranslateError(QStringLiteral("Must declare the table variable \"%1\".").arg(name(i)));
        *end = i + 1;
        return name(i);
    }
    if (!isName(i)) syntax(i);
    int parts = 1;
    int j = i;
    // Takes one dot and one name per round. For dbo.Orders j moves two tokens on, parts becomes 2,
    // and end is set to the token after Orders.
    while (kind(j + 1) == TokKind::Dot && (isName(j + 2) || kind(j + 2) == TokKind::Dot)) {
        // The empty part in db..t means a default schema in another database, which has no
        // counterpart here.
        if (kind(j + 2) == TokKind::Dot) unsupported(QStringLiteral("database-qualified name ") + text(i, std::min(n_, j + 4)));
        j += 2;
        ++parts;
    }
    if (parts > 2) unsupported(QStringLiteral("database-qualified name ") + text(i, j + 1));
    if (parts == 2) {
        const QString schema = upperName(i);
        if (schema == QLatin1String("INFORMATION_SCHEMA") || schema == QLatin1String("SYS"))
            unsupported(QStringLiteral("catalogue view ") + text(i, j + 1));
        // With two parts the first must be dbo, in any case; it is dropped, since the SQLite
        // tables carry bare names.
        if (schema != QLatin1String("DBO")) unsupported(QStringLiteral("schema ") + name(i));
    }
    *end = j + 1;
    return name(j);
}

// OBJECT_ID('[tempdb..][dbo.]name' [, 'U'])
Translator::ObjectRef Translator::objectIdArg(int lp) const {
    const int rp = tok(lp).match;
    const int a = lp + 1;
    if (kind(a) != TokKind::String && kind(a) != TokKind::NString) unsupported(QStringLiteral("OBJECT_ID of an expression"));
    ObjectRef r;
    r.kind = '*';  // without a type: a table or a view
    QString v = stringValue(src_, tok(a));
    if (v.startsWith(QLatin1String("tempdb."), Qt::CaseInsensitive)) {
        r.temp = true;
        // Removes the seven characters of "tempdb.". From tempdb..#t this leaves .#t, which splits
        // into an empty part and #t.
        v = v.mid(7);
    }
    const QStringList parts = v.split(QLatin1Char('.'));
    // The last part is the object's name; a schema before it is passed over.
    QString last = parts.isEmpty() ? v : parts.back().trimmed();
    if (last.startsWith(QLatin1Char('[')) && last.endsWith(QLatin1Char(']'))) last = last.mid(1, last.size() - 2);
    r.name = last;
    // A temporary name is enough without the tempdb prefix.
    if (isTempName(r.name)) r.temp = true;
    if (a + 1 < rp) {
        // After the name there may be a comma and one string literal, then the closing
        // parenthesis, and nothing else.
        if (kind(a + 1) != TokKind::Comma || (kind(a + 2) != TokKind::String && kind(a + 2) != TokKind::NString) || a + 3 != rp)
            syntax(a + 1);
        const QString type = stringValue(src_, tok(a + 2)).trimmed().toUpper();
        if (type == QLatin1String("U")) r.kind = 'U';
        else if (type == QLatin1String("V")) r.kind = 'V';
        else if (type == QLatin1String("P")) r.kind = 'P';
        else if (type == QLatin1String("FN") || type == QLatin1String("IF") || type == QLatin1String("TF")) r.kind = 'F';
        else unsupported(QStringLiteral("OBJECT_ID of type '") + type + QLatin1Char('\''));
    }
    return r;
}

// Gives 1 when the object exists and NULL when it does not, because a scalar subquery without a
// row is NULL. That suits the usual tests IS NULL and IS NOT NULL; the number is not an object's
// id.
QString Translator::objectIdExpr(const ObjectRef& r) const {
    if (r.kind == 'P' || r.kind == 'F')
        return QStringLiteral("(SELECT 1 FROM brt_information_schema_routines WHERE ROUTINE_NAME = %1 AND ROUTINE_TYPE = '%2')")
            .arg(quoteText(r.name), r.kind == 'P' ? QStringLiteral("PROCEDURE") : QStringLiteral("FUNCTION"));
    const QString types = r.kind == 'V' ? QStringLiteral("('view')") : r.kind == 'U' ? QStringLiteral("('table')") : QStringLiteral("('table','view')");
    return QStringLiteral("(SELECT 1 FROM %1.sqlite_master WHERE type IN %2 AND name = %3 COLLATE NOCASE)")
        .arg(r.temp ? QStringLiteral("temp") : QStringLiteral("main"), types, quoteText(r.name));
}

// ---- shapes ----------------------------------------------------------------

TableShapePtr Translator::shapeOf(const QString& table) {
    // Looks from the nearest source to the farthest: tables this batch has made or changed, then
    // the CTEs in scope, then the schema. A null result means that the shape is not known.
    const QString up = table.toUpper();
    const auto b = batchShapes_.constFind(up);
    // An entry may hold null, set by forgetShape(). It is returned as it is, so that the schema's
    // outdated answer is not used.
    if (b != batchShapes_.constEnd()) return b.value();
    // The innermost WITH comes last in the list, so a CTE there hides one of the same name further
    // out.
    for (auto it = ctes_.rbegin(); it != ctes_.rend(); ++it) {
        const auto c = it->constFind(up);
        if (c != it->constEnd()) return c.value();
    }
    if (!schema_) return nullptr;
    TableShapePtr s = schema_->table(table);
    // Recorded for the schema's tables alone, since shapes made by the batch itself follow from
    // its text. A missing table is recorded as 0.
    uses_.insert(up, s ? s->stamp : 0);
    stmtUses_.insert(up, s ? s->stamp : 0);
    return s;
}

void Translator::defineShape(const QString& table, TableShapePtr shape) {
    // Replaces an earlier entry of the same name, whatever its case. A null shape is allowed and
    // means "changed, but not known".
    batchShapes_.insert(table.toUpper(), std::move(shape));
    changedShapes_ = true;
    // Emptied with each change of a shape, so that nothing kept there outlives the shapes it was
    // made with.
    templates_.clear();
}

void Translator::forgetShape(const QString& table) { defineShape(table, nullptr); }

}  // namespace detail

// ---- the entry and the caches ------------------------------------------------

namespace {

// Limits on the number of programs, on the total text and on a single text. Texts are measured
// with QString::size(), which counts 16-bit units; one longer than 262144 of them is translated
// but not kept.
constexpr int kCacheEntries = 4096;
constexpr qsizetype kCacheBytes = 32 * 1024 * 1024;
constexpr qsizetype kCacheMaxText = 256 * 1024;

// Programs by the exact text of their batch, so a different blank or letter case is a different
// entry. The mutex guards both the map and the running total, which must change together.
struct Cache {
    std::mutex mutex;
    QHash<QString, ProgramPtr> map;
    qsizetype bytes = 0;
};

Cache& cache() {
    // Made on first use; the language guarantees that this happens once, even when several threads
    // arrive together.
    static Cache c;
    return c;
}

// Work-table INSERTs are new text every time: caching them only costs.
bool singleUse(const QString& tsql) {
    // Looks past leading blanks at the next six characters, in any case. An INSERT behind a
    // comment is not recognised and is cached like other text.
    const QChar* p = tsql.constData();
    const QChar* end = p + tsql.size();
    while (p < end && p->isSpace()) ++p;
    return end - p >= 6 && QStringView(p, 6).compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// A program may be used again if the functions and each table it looked up still have the stamps
// they had when it was translated.
bool stillValid(const Program& p, Schema* schema) {
    if ((schema ? schema->functionsStamp() : 0) != p.functionsStamp) return false;
    for (const auto& [name, stamp] : p.uses) {
        if (!schema) {
            // Without a schema no table can be found, which equals a stamp of 0; a program made
            // with a real shape does not fit.
            if (stamp != 0) return false;
            continue;
        }
        const TableShapePtr s = schema->table(name);
        // Covers all changes in one comparison: a table altered, dropped since, or created since.
        if ((s ? s->stamp : 0) != stamp) return false;
    }
    return true;
}

// Bypasses the cache both ways, so the caller gets a program of its own that it may modify.
std::shared_ptr<Program> translateOnce(const QString& tsql, Schema* schema) {
    return std::make_shared<Program>(detail::Translator(tsql, schema).run());
}

ProgramPtr translate(const QString& tsql, Schema* schema) {
    const bool cacheable = tsql.size() <= kCacheMaxText && !singleUse(tsql);
    Cache& c = cache();
    if (cacheable) {
        ProgramPtr hit;
        {
            // The lock covers the lookup alone. The shared pointer keeps the program alive even if
            // another thread empties the map, and the schema is asked in stillValid() without the
            // lock held.
            std::lock_guard<std::mutex> lock(c.mutex);
            auto it = c.map.constFind(tsql);
            if (it != c.map.constEnd()) hit = it.value();
        }
        if (hit && stillValid(*hit, schema)) return hit;
    }
    // Also done without the lock, so a long translation does not hold up other threads. Two
    // threads may translate the same text at once; the later insert then replaces the earlier one.
    // If this throws, nothing is cached.
    ProgramPtr result = std::make_shared<Program>(detail::Translator(tsql, schema).run());
    if (cacheable) {
        std::lock_guard<std::mutex> lock(c.mutex);
        // When either limit is reached the whole cache is emptied, which needs no record of use.
        // Programs still held by callers live on through their own pointers.
        if (c.map.size() >= kCacheEntries || c.bytes + tsql.size() > kCacheBytes) {
            c.map.clear();
            c.bytes = 0;
        }
        // Also replaces a program that stillValid() has just turned down for the same text.
        c.map.insert(tsql, result);
        c.bytes += tsql.size();
    }
    return result;
}

void clearBoundTemplates();

void clearTranslationCache() {
    Cache& c = cache();
    {
        // The inner scope releases the lock before clearBoundTemplates() is called, so the two
        // caches are not locked one inside the other.
        std::lock_guard<std::mutex> lock(c.mutex);
        c.map.clear();
        c.bytes = 0;
    }
    clearBoundTemplates();
}

}  // namespace brt::sql
