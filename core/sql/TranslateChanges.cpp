// Data changes: INSERT, UPDATE, DELETE, MERGE, TRUNCATE. A value written to
// a column takes the column's type as the server converts it (decimals
// rounded to their scale, dates in the canonical form, blanks beyond a
// width dropped). Statements of one shape share a bound template
// (TranslateBound.cpp).
#include "core/sql/Translator.h"

#include <algorithm>

namespace brt::sql::detail {

// ---- values into columns -------------------------------------------------------

void Translator::emitInto(int n, const SqlType& target, QString& out) {
    // The value goes out in one of three ways: unchanged when its type surely fits the column,
    // through brt_fit when text may be too long, or through emitConverted for the rest. DEFAULT,
    // an unknown column type, literals and NULL are settled before types are compared, so the
    // switch below sees a known target and a computed value.
    const Node& x = nodes_[size_t(n)];
    if (x.k == Node::K::Default) {
        word(out, QStringLiteral("DEFAULT"));
        return;
    }
    // The target type is unknown when the table's shape is not known. There is nothing to convert
    // to, so the value is written as the query has it.
    if (!target.known()) {
        emitNode(n, out);
        return;
    }
    if (isLiteral(n)) {
        emitLiteralAs(n, target, true, out);
        return;
    }
    const SqlType& s = typeOf(n);
    // NULL has no value to round, trim or range-check, so it needs no conversion whatever the
    // column's type.
    if (s.cls == TypeClass::Null) {
        emitNode(n, out);
        return;
    }
    // True when each value of the source type can be stored in the target type without change.
    // Leaving it false costs a conversion at run time; setting it wrongly stores a value the
    // server would have rounded, trimmed or refused.
    bool plain = false;
    switch (target.cls) {
    case TypeClass::Text:
        // A width of zero or less means no limit. Text of width 10 goes into width 20 as it is;
        // width 30 into 20, or text of no stated width into 20, is left to brt_fit below.
        if (s.isText()) plain = target.width <= 0 || (s.width > 0 && s.width <= target.width);
        else if (!s.known()) plain = target.width <= 0;
        break;
    // A value whose type shows only when it runs (a parameter) is converted
    // then: past the column's range it fails, a fraction is cut.
    case TypeClass::Bit: plain = s.cls == TypeClass::Bit; break;
    // Compared by storage size: a 2-byte integer fits a 4-byte column as it is, while an 8-byte
    // one goes through the conversion, where a value out of range can be caught. A bit fits each
    // integer size.
    case TypeClass::Int: plain = (s.cls == TypeClass::Int && s.intBytes() <= target.intBytes()) || s.cls == TypeClass::Bit; break;
    case TypeClass::Decimal:
        // Both sides of the decimal point must fit. For a target decimal(10,2), which has 8 digits
        // before the point, decimal(8,2) needs 6 and is plain; decimal(10,1) needs 9 and is
        // converted; decimal(8,3) has a digit too many after the point and is converted so that it
        // gets rounded. An integer of precision 10 is converted too, as 10 is more than 8.
        plain = (s.cls == TypeClass::Int && s.precision <= target.precision - target.scale) ||
                (s.cls == TypeClass::Decimal && s.scale <= target.scale && s.precision - s.scale <= target.precision - target.scale);
        break;
    case TypeClass::Money: plain = s.cls == TypeClass::Money || s.cls == TypeClass::Int || s.cls == TypeClass::Bit; break;
    // Unlike the integer and decimal cases, a value of unknown type is passed on here without a
    // conversion.
    case TypeClass::Float: plain = s.isNumeric() || !s.known(); break;
    case TypeClass::Date:
        // A date with a time going into a date-only column must lose its time, so it is not plain;
        // a date-only value going into a column with a time is. A time-only type on either side
        // always takes the conversion.
        plain = (s.isDate() && !(target.dateOnly() && !s.dateOnly()) && !s.timeOnly() && !target.timeOnly());
        break;
    default: plain = true;
    }
    if (plain) {
        emitNode(n, out);
        return;
    }
    // The width is above zero here, because both kinds of source accepted by this test were
    // already plain for a column without a limit. Text x of width 30 for a column of width 20
    // becomes brt_fit(x, 20).
    if (target.isText() && (s.isText() || !s.known())) {
        // Blanks beyond the width go; anything else longer fails the column's check.
        lead(out, true, QLatin1Char('b'));
        out += QLatin1String("brt_fit(");
        emitNode(n, out);
        out += QStringLiteral(", %1)").arg(target.width);
        return;
    }
    emitConverted(n, target, out);
}

// SET a = x, T0.b = y: SQLite takes no qualifier on the assigned column.
void Translator::assignments(int b, int e, QString& out, const TableShapePtr& target) {
    // Each item is cut at its first '=': the token just before it is the column, and what follows
    // is the value. For T0.b = y that picks b, so the qualifier falls away without being looked
    // at. MERGE relies on this for its UPDATE branches, as does UPDATE without FROM.
    bool first = true;
    for (const auto& [ab, ae] : splitCommas(b, e)) {
        if (!first) out += QLatin1Char(',');
        first = false;
        int eq = ab;
        while (eq < ae && !isOp(eq, '=')) ++eq;
        // No '=' at all, or nothing in front of it. The second test also keeps eq - 1 below from
        // pointing before the item.
        if (eq >= ae || eq == ab) syntax(ab);
        if (kind(ab) == TokKind::Var) unsupported(QStringLiteral("variable ") + name(ab));
        const int col = eq - 1;
        // In a += 1 the token before '=' is the operator and not a name. It is tested ahead of
        // isName so that the message names the compound assignment instead of a plain syntax
        // error.
        if (isOp(col, '+') || isOp(col, '-') || isOp(col, '*') || isOp(col, '/')) unsupported(QStringLiteral("compound assignment"));
        if (!isName(col)) syntax(col);
        const QString c = name(col);
        SqlType t;
        // With a known shape the names are checked here, in the server's words. Without one, t
        // stays unknown and emitInto writes the value as it stands.
        if (target) {
            const ColumnShape* cs = target->find(c);
            if (!cs) throw TranslateError(QStringLiteral("Invalid column name '%1'.").arg(c));
            if (cs->identity) throw TranslateError(QStringLiteral("Cannot update identity column '%1'.").arg(cs->name));
            t = cs->type;
        }
        sp(out);
        out += quoteIdent(c) + QLatin1String(" =");
        emitInto(parse(eq + 1, ae), t, out);
    }
}

// ---- INSERT ----------------------------------------------------------------------

void Translator::insertStatement(int b, int e, std::vector<Step>& out) {
    // The index j moves over the target, its hints and the column list, and then stands at DEFAULT
    // VALUES, VALUES or a query. The lambdas below are shared by these three endings; each
    // finished statement goes through push, which attaches what the step must know about the
    // identity column.
    int j = b + 1;
    if (kw(j) == Kw::Into) ++j;
    if (kw(j) == Kw::Top) unsupported(QStringLiteral("INSERT TOP"));
    int end;
    const QString table = tableNameAt(j, &end);
    const TableShapePtr shape = shapeOf(table);
    if (shape && shape->view) unsupported(QStringLiteral("INSERT into a view"));
    j = end;
    // WITH directly followed by a parenthesis is a table hint, which SQLite does not have. Any
    // other WITH starts a common table expression and must stay for the query branch further down.
    if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
    for (int k = j; k < e; k = next(k)) {
        if (kw(k) == Kw::Exec || kw(k) == Kw::Execute) unsupported(QStringLiteral("INSERT ... EXEC"));
        if (kw(k) == Kw::Output) unsupported(QStringLiteral("OUTPUT clause"));
    }
    // The columns written: as listed, or every column but the identity.
    QStringList cols;
    // Tells a list given in the statement from one made up from the shape. A given list is written
    // out even when the table's shape is unknown.
    bool listed = false;
    if (kind(j) == TokKind::LParen) {
        cols = columnList(j, nullptr);
        listed = true;
        j = skipGroup(j);
    } else if (shape) {
        for (const ColumnShape& c : shape->columns)
            if (!c.identity) cols << c.name;
    }
    // Runs parallel to cols: types[i] is the type for the i-th value of a row or of the select
    // list, and is unknown when there is no shape.
    std::vector<SqlType> types;
    QString identity;
    for (const QString& c : cols) {
        SqlType t;
        if (shape) {
            const ColumnShape* cs = shape->find(c);
            if (!cs) throw TranslateError(QStringLiteral("Invalid column name '%1'.").arg(c));
            // Set just when the statement itself names the identity column, since the list made
            // from the shape leaves that column out. A non-empty value also switches off the
            // stepped numbering below, because the numbers then come from the statement.
            if (cs->identity) identity = table;
            t = cs->type;
        }
        types.push_back(t);
    }
    // When the shape is known, the column list is written even if the statement had none. SQLite
    // would otherwise expect a value for the identity column as well, and INSERT INTO t VALUES
    // (..) would be one value short.
    auto head = [&](const QStringList& names) {
        QString sql = QStringLiteral("INSERT INTO ") + qualifiedTable(table);
        if (!names.isEmpty() && (listed || shape)) {
            QStringList q;
            for (const QString& c : names) q << quoteIdent(c);
            sql += QLatin1String(" (") + q.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        return sql;
    };
    auto push = [&](QString sql) {
        Step s = sqlStep(std::move(sql), b, e);
        s.identityTable = identity;
        s.identityValue = shape && shape->identityColumn();
        out.push_back(std::move(s));
    };
    // An identity numbered by a step other than 1: SQLite counts by one, so
    // the values are given here, a step on from the last one given.
    const ColumnShape* stepped = shape && shape->increment != 1 && identity.isEmpty() ? shape->identityColumn() : nullptr;
    // Gives a SELECT that is left open after its last '*'; the caller supplies the row's number.
    // With seed 10 and increment 5 and no sequence row yet, coalesce yields 10 - 5 = 5, so row 1
    // gets 5 + 5 * 1 = 10 and row 2 gets 15. The next statement then starts from 15 and gives 20.
    // The identity column comes first, ahead of the names passed in, because the source's columns
    // follow it.
    auto steppedHead = [&](const QStringList& names) {
        const QString schema = shape->temp ? QStringLiteral("temp") : QStringLiteral("main");
        QStringList q{quoteIdent(stepped->name)};
        for (const QString& c : names) q << quoteIdent(c);
        return QStringLiteral("INSERT INTO %1 (%2) SELECT coalesce((SELECT seq FROM %3.sqlite_sequence WHERE name = %4 COLLATE NOCASE), %5) + %6 * ")
            .arg(qualifiedTable(table), q.join(QLatin1String(", ")), schema, quoteText(shape->name))
            .arg(shape->seed - shape->increment)
            .arg(shape->increment);
    };
    // An empty source stands for a single row with nothing but its identity, hence the factor 1.
    // Otherwise row_number() counts the source's rows from 1 and '*' adds their columns, which
    // must be in the order of names.
    auto pushStepped = [&](const QStringList& names, const QString& source) {
        push(steppedHead(names) + (source.isEmpty() ? QStringLiteral("1") : QStringLiteral("row_number() OVER (), * FROM (") + source + QLatin1Char(')')));
    };
    if (kw(j) == Kw::Default && kw(j + 1) == Kw::Values) {
        if (j + 2 != e) syntax(j + 2);
        if (stepped) pushStepped({}, QString());
        else push(QStringLiteral("INSERT INTO ") + qualifiedTable(table) + QStringLiteral(" DEFAULT VALUES"));
        return;
    }
    // The rows are parsed and counted in full before a statement is made, because one DEFAULT in
    // any of them changes how the whole list is written.
    if (kw(j) == Kw::Values) {
        // Rows of values; a DEFAULT leaves its column out of that row.
        std::vector<std::vector<int>> rows;
        int k = j + 1;
        bool defaults = false;
        while (k < e) {
            if (kind(k) != TokKind::LParen) syntax(k);
            const int rp = tok(k).match;
            std::vector<int> row;
            for (const auto& [vb, ve] : splitCommas(k + 1, rp)) {
                if (vb >= ve) syntax(vb);
                row.push_back(parse(vb, ve));
                if (nodes_[size_t(row.back())].k == Node::K::Default) defaults = true;
            }
            // The count is checked where the columns are known, from the list or from the shape.
            // Without either, cols is empty and the rows pass unchecked.
            if (!cols.isEmpty() && row.size() > size_t(cols.size()))
                throw TranslateError(QStringLiteral("There are fewer columns in the INSERT statement than values specified in the VALUES clause. "
                                                    "The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
            if (!cols.isEmpty() && row.size() < size_t(cols.size()))
                throw TranslateError(QStringLiteral("There are more columns in the INSERT statement than values specified in the VALUES clause. "
                                                    "The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
            rows.push_back(std::move(row));
            k = rp + 1;
            if (k < e) {
                if (kind(k) != TokKind::Comma) syntax(k);
                ++k;
            }
        }
        if (rows.empty()) syntax(j + 1);
        // With keep null each value is written in place. With keep given, DEFAULT entries are
        // skipped and the positions of the others are noted there, so that the caller can name
        // just those columns.
        auto values = [&](const std::vector<int>& row, std::vector<size_t>* keep) {
            QString v = QStringLiteral("(");
            bool firstValue = true;
            for (size_t c = 0; c < row.size(); ++c) {
                if (keep && nodes_[size_t(row[c])].k == Node::K::Default) continue;
                if (keep) keep->push_back(c);
                if (!firstValue) v += QLatin1String(", ");
                firstValue = false;
                QString one;
                emitInto(row[c], c < types.size() ? types[c] : SqlType::unknown(), one);
                v += one.trimmed();
            }
            return v + QLatin1Char(')');
        };
        // Without DEFAULT the rows stay together in one statement: VALUES (1, 'a'), (2, 'b').
        if (!defaults) {
            QString sql = QStringLiteral("VALUES ");
            for (size_t r = 0; r < rows.size(); ++r) sql += (r ? QStringLiteral(", ") : QString()) + values(rows[r], nullptr);
            if (stepped) pushStepped(cols, sql);
            else push(head(cols) + QLatin1Char(' ') + sql);
            return;
        }
        // SQLite has no DEFAULT inside VALUES, and rows may leave out different columns, so each
        // row becomes a step of its own. For (a, b) VALUES (1, DEFAULT), (DEFAULT, 2) the first
        // step inserts 1 into a alone and the second inserts 2 into b alone. A row made up of
        // DEFAULTs keeps no column and turns into DEFAULT VALUES.
        for (const auto& row : rows) {
            std::vector<size_t> keep;
            const QString v = values(row, &keep);
            QStringList names;
            for (size_t c : keep) names << cols.value(int(c));
            if (stepped) pushStepped(names, keep.empty() ? QString() : QStringLiteral("VALUES ") + v);
            else if (keep.empty()) push(QStringLiteral("INSERT INTO ") + qualifiedTable(table) + QStringLiteral(" DEFAULT VALUES"));
            else push(head(names) + QStringLiteral(" VALUES ") + v);
        }
        return;
    }
    if (kw(j) == Kw::Select || kw(j) == Kw::With || kind(j) == TokKind::LParen) {
        // A stepped insert wraps the query as a subquery, so the query is first written into an
        // empty string and the head is put around it afterwards. Otherwise the query is appended
        // straight to the head.
        QString sql = stepped ? QString() : head(cols);
        QueryOpts o;
        o.into = &types;
        const auto got = query(j, e, sql, o);
        if (stepped) sql = steppedHead(cols) + QStringLiteral("row_number() OVER (), * FROM (") + sql.trimmed() + QLatin1Char(')');
        // The counts are compared when both are known. An item with neither name nor type may
        // stand for an unknown number of columns, so a select list holding one is let through and
        // left to SQLite.
        if (!cols.isEmpty() && !got.empty() && got.size() != size_t(cols.size()) &&
            std::none_of(got.begin(), got.end(), [](const ColumnShape& c) { return c.name.isEmpty() && !c.type.known(); }))
            throw TranslateError(QStringLiteral("The select list for the INSERT statement contains %1 items than the insert list. "
                                                "The number of SELECT values must match the number of INSERT columns.")
                                     .arg(got.size() < size_t(cols.size()) ? QStringLiteral("fewer") : QStringLiteral("more")));
        push(sql);
        return;
    }
    syntax(j);
}

// ---- UPDATE and DELETE ------------------------------------------------------------

std::vector<FromItem> Translator::fromItems(int b, int e) const {
    // This pass just marks token ranges, names and join kinds; it writes no SQL. UPDATE and DELETE
    // use it to find which item is the changed table, while fromList makes the text of the same
    // tokens.
    std::vector<FromItem> items;
    int j = b;
    // Reads one table or derived table at j and leaves j behind it. Hints are accepted both before
    // and after the alias. A derived table leaves the item's table name empty, which is how
    // changedItem recognises it.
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
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
        if (kw(j) == Kw::As) ++j;
        // A keyword after the table is normally the start of the next clause: in t LEFT JOIN u,
        // LEFT must not become the alias of t. SOURCE, TARGET and quoted names are let through as
        // aliases.
        if (isName(j) && (kw(j) == Kw::None || kw(j) == Kw::Source || kw(j) == Kw::Target || tok(j).kind == TokKind::QIdent)) {
            it.alias = name(j);
            ++j;
        }
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        if (kind(j) == TokKind::LParen && hintGroup(j)) j = skipGroup(j);
        it.refE = j;
    };
    FromItem cur;
    readRef(cur);
    items.push_back(cur);
    while (j < e) {
        FromItem it;
        if (kind(j) == TokKind::Comma) {
            it.comma = true;
            ++j;
        } else {
            const Kw k = kw(j);
            // For a bare JOIN j stays where it is; for INNER it moves on by one. Either way it
            // then stands at JOIN, as the check after the branches demands for each join form.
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
            // The condition ends at the first token that can begin another item. LEFT and RIGHT
            // followed by a parenthesis are the string functions, as in ON LEFT(a.x, 3) = b.y, and
            // do not end it.
            int k = j + 1;
            while (k < e && kind(k) != TokKind::Comma && kw(k) != Kw::Join && kw(k) != Kw::Inner &&
                   !((kw(k) == Kw::Left || kw(k) == Kw::Right) && kind(k + 1) != TokKind::LParen) && kw(k) != Kw::Full &&
                   kw(k) != Kw::Cross && !(kw(k) == Kw::Outer && kw(k + 1) == Kw::Apply))
                k = next(k);
            it.onE = k;
            j = k;
        }
        items.push_back(it);
    }
    return items;
}

// Finds the item that UPDATE or DELETE names. An alias is tried first over the whole list, then
// the name of a table without alias: for FROM t AS x, the target x is found and the target t is
// not. The result refers into items, so the caller's vector must outlive it. The code after each
// unsupported call counts on that call not returning.
const FromItem& Translator::changedItem(const std::vector<FromItem>& items, const QString& target, const char* verb) {
    const FromItem* found = nullptr;
    for (const FromItem& item : items)
        if (item.alias.compare(target, Qt::CaseInsensitive) == 0) {
            found = &item;
            break;
        }
    if (!found)
        for (const FromItem& item : items)
            if (item.alias.isEmpty() && item.table.compare(target, Qt::CaseInsensitive) == 0) {
                found = &item;
                break;
            }
    const QString what = QLatin1String(verb);
    if (!found) unsupported(what + QStringLiteral(" ... FROM that does not list the table ") + target);
    if (found->table.isEmpty()) unsupported(what + QStringLiteral(" of a derived table"));
    const TableShapePtr shape = shapeOf(found->table);
    if (shape && shape->view) unsupported(what + QStringLiteral(" of a view"));
    return *found;
}

// Without FROM the statement maps onto a plain SQLite UPDATE. With FROM, the list as written is
// kept as the source of rows, and a second reference to the table, named brt_target, is what gets
// changed; the two are tied by rowid. The clause positions are found first, since the text of each
// clause is made separately.
void Translator::updateStatement(int b, int e, std::vector<Step>& out) {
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
    for (int k = setB; k < e; k = next(k)) {
        // Only a FROM ahead of WHERE is this statement's own list, and the first hit for either
        // word counts.
        if (kw(k) == Kw::From && from < 0 && where < 0) from = k;
        if (kw(k) == Kw::Where && where < 0) where = k;
        if (kw(k) == Kw::Option && kind(k + 1) == TokKind::LParen) option = k;
        if (kw(k) == Kw::Output) unsupported(QStringLiteral("OUTPUT clause"));
    }
    // Each clause ends where the next one present begins, or at e. OPTION (..) bounds the clauses
    // but is not written out, having no counterpart in SQLite.
    const int setE = firstOf({from, where, option}, e);
    const int whereE = firstOf({option}, e);

    Scope scope;
    // The stack holds a pointer to the local scope. Pop takes it off on each way out, also when a
    // translation error is thrown, so that no pointer to a dead scope stays behind.
    scopes_.push_back(&scope);
    struct Pop {
        std::vector<Scope*>& s;
        ~Pop() { s.pop_back(); }
    } pop{scopes_};

    if (from < 0) {
        const TableShapePtr shape = shapeOf(target);
        if (shape && shape->view) unsupported(QStringLiteral("UPDATE of a view"));
        // The target must be a source of the scope before SET and WHERE are translated, as their
        // column names are resolved through it.
        scope.sources.push_back({target, target, shape});
        QString sql = QStringLiteral("UPDATE ") + qualifiedTable(target) + QLatin1String(" SET");
        assignments(setB, setE, sql, shape);
        if (where >= 0) sql += QLatin1String(" WHERE ") + expr(where + 1, whereE, Use::Condition).trimmed();
        out.push_back(sqlStep(sql, b, e));
        return;
    }

    const int fromE = firstOf({where, option}, e);
    const std::vector<FromItem> items = fromItems(from + 1, fromE);
    const FromItem& tgt = changedItem(items, target, "UPDATE");
    const TableShapePtr shape = shapeOf(tgt.table);
    const QString alias = tgt.alias.isEmpty() ? tgt.table : tgt.alias;

    // UPDATE t SET .. FROM t AS x JOIN u ..: the FROM list as written reads
    // the rows; the updated table is that list's row by its rowid.
    std::vector<Apply> none;
    QString crossExists;
    QString fromText;
    // The updated table is in the statement twice, as brt_target and in the list, so a bare column
    // name could mean either. The flag has the names written with their source from the list. It
    // has to be set before the list and the expressions are translated.
    scope.qualify = true;
    // While this is set, fromList gives the item of that alias a column brt_rowid, which the final
    // WHERE compares. It is cleared straight afterwards so that subqueries in SET or WHERE do not
    // get one.
    rowidAlias_ = alias;
    fromList(from + 1, fromE, fromText, scope, none, crossExists);
    rowidAlias_.clear();
    QString sql = QStringLiteral("UPDATE ") + qualifiedTable(tgt.table) + QStringLiteral(" AS brt_target SET");
    // Bare column names belong to the list, not to the row being updated.
    QString sets;
    {
        bool firstSet = true;
        for (const auto& [ab, ae] : splitCommas(setB, setE)) {
            if (!firstSet) sets += QLatin1Char(',');
            firstSet = false;
            int eq = ab;
            while (eq < ae && !isOp(eq, '=')) ++eq;
            if (eq >= ae || eq == ab) syntax(ab);
            if (kind(ab) == TokKind::Var) unsupported(QStringLiteral("variable ") + name(ab));
            const int col = eq - 1;
            if (!isName(col)) syntax(col);
            // A qualified column takes three tokens: name, dot, column. The qualifier must be the
            // changed table or its alias; in UPDATE x .. FROM t AS x JOIN u, the assignment u.a =
            // 1 is refused here, since it would otherwise be written to t.
            if (eq - ab == 3 && name(ab).compare(alias, Qt::CaseInsensitive) != 0 && name(ab).compare(tgt.table, Qt::CaseInsensitive) != 0)
                throw TranslateError(QStringLiteral("The multi-part identifier \"%1\" could not be bound.").arg(text(ab, eq)));
            SqlType t;
            if (shape) {
                const ColumnShape* cs = shape->find(name(col));
                if (!cs) throw TranslateError(QStringLiteral("Invalid column name '%1'.").arg(name(col)));
                if (cs->identity) throw TranslateError(QStringLiteral("Cannot update identity column '%1'.").arg(cs->name));
                t = cs->type;
            }
            sp(sets);
            sets += quoteIdent(name(col)) + QLatin1String(" =");
            emitInto(parse(eq + 1, ae), t, sets);
        }
    }
    // This ties each row of the list to the one table row it came from. Without it every row of
    // the table would be paired with every row of the list.
    sql += QLatin1Char(' ') + sets.trimmed() + QLatin1String(" FROM ") + fromText.trimmed() + QStringLiteral(" WHERE brt_target.rowid = ") +
           quoteIdent(alias) + QStringLiteral(".brt_rowid");
    // The parentheses matter: with a = 1 OR b = 2 the OR would otherwise split off from the rowid
    // comparison and rows of the table not joined to the list would be updated.
    if (where >= 0) sql += QLatin1String(" AND (") + expr(where + 1, whereE, Use::Condition).trimmed() + QLatin1Char(')');
    if (!crossExists.isEmpty()) sql += QLatin1String(" AND ") + crossExists;
    out.push_back(sqlStep(sql, b, e));
}

// T-SQL allows both DELETE [FROM] t WHERE .. and DELETE x FROM t AS x JOIN ... The first FROM is
// stepped over here, so the one found by the scan is always the second, which introduces a list of
// joined tables.
void Translator::deleteStatement(int b, int e, std::vector<Step>& out) {
    int j = b + 1;
    if (kw(j) == Kw::Top) unsupported(QStringLiteral("DELETE TOP"));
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
    Scope scope;
    scopes_.push_back(&scope);
    struct Pop {
        std::vector<Scope*>& s;
        ~Pop() { s.pop_back(); }
    } pop{scopes_};
    if (from < 0) {
        // Without a list, the target must be followed directly by WHERE, OPTION or the end;
        // anything else would be dropped silently.
        if (j != firstOf({where, option}, e)) syntax(j);
        const TableShapePtr shape = shapeOf(target);
        if (shape && shape->view) unsupported(QStringLiteral("DELETE from a view"));
        scope.sources.push_back({target, target, shape});
        QString sql = QStringLiteral("DELETE FROM ") + qualifiedTable(target);
        if (where >= 0) sql += QLatin1String(" WHERE ") + expr(where + 1, whereE, Use::Condition).trimmed();
        out.push_back(sqlStep(sql, b, e));
        return;
    }
    const int fromE = firstOf({where, option}, e);
    const std::vector<FromItem> items = fromItems(from + 1, fromE);
    const FromItem& tgt = changedItem(items, target, "DELETE");
    const QString ref = tgt.alias.isEmpty() ? tgt.table : tgt.alias;
    std::vector<Apply> none;
    QString crossExists, fromText;
    // This also fills the scope with the list's tables, so it has to run before the WHERE
    // expression is translated.
    fromList(from + 1, fromE, fromText, scope, none, crossExists);
    // SQLite's DELETE takes no join, so the list moves into a subquery that yields rowids. A row
    // that the join finds several times is still deleted once.
    QString sql = QStringLiteral("DELETE FROM ") + qualifiedTable(tgt.table) + QLatin1String(" WHERE rowid IN (SELECT ") +
                  quoteIdent(ref) + QLatin1String(".rowid FROM ") + fromText.trimmed();
    if (where >= 0) sql += QLatin1String(" WHERE ") + expr(where + 1, whereE, Use::Condition).trimmed();
    sql += QLatin1Char(')');
    out.push_back(sqlStep(sql, b, e));
}

// SQLite has no TRUNCATE, so the rows go by a DELETE without a condition, and a conditional step
// then sets the numbering back.
void Translator::truncateStatement(int b, int e, std::vector<Step>& out) {
    expect(b + 1, Kw::Table);
    int end;
    const QString table = tableNameAt(b + 2, &end);
    if (end != e) syntax(end);
    const TableShapePtr shape = shapeOf(table);
    out.push_back(sqlStep(QStringLiteral("DELETE FROM ") + qualifiedTable(table), b, e));
    // TRUNCATE also restarts the identity numbering, at its seed.
    const QString schema = isTempName(table) ? QStringLiteral("temp") : QStringLiteral("main");
    Step reseed = sqlStep(QString(), b, e);
    reseed.kind = Step::Kind::If;
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table of a schema. Where there
    // has been none, a statement naming it would fail, so its presence is tested when the step
    // runs.
    reseed.condition = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence')").arg(schema);
    reseed.thenSteps.push_back(
        sqlStep(QStringLiteral("DELETE FROM %1.sqlite_sequence WHERE name = %2 COLLATE NOCASE").arg(schema, quoteText(table)), b, e));
    // Puts the counter one step before the seed. For a numbering recorded as '10,5' the CAST reads
    // the leading 10, less the increment 5 gives 5, and the next row gets 10. A table without an
    // 'ID' record gets no row here, and SQLite then starts at 1 by itself.
    reseed.thenSteps.push_back(sqlStep(
        QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) SELECT %2, CAST(columns AS INTEGER) - %3 FROM %1.brt_constraints "
                       "WHERE table_name = %2 AND kind = 'ID'")
            .arg(schema, quoteText(table))
            .arg(shape ? shape->increment : 1),
        b, e));
    out.push_back(std::move(reseed));
}

// ---- MERGE ------------------------------------------------------------------------

// MERGE INTO t [AS a] USING (SELECT ..) | (VALUES ..) | table AS s ON (..)
//   WHEN MATCHED [AND c] THEN UPDATE SET .. | DELETE
//   WHEN NOT MATCHED [BY TARGET] [AND c] THEN INSERT (..) VALUES (..)
//   WHEN NOT MATCHED BY SOURCE [AND c] THEN UPDATE SET .. | DELETE
void Translator::mergeStatement(int b, int e, std::vector<Step>& out) {
    // SQLite has no MERGE, so each WHEN branch is collected as text first and the steps are made
    // at the end, in a fixed order: update or delete of matched rows, then the insert, then the
    // rows without a source. The order of the branches in the statement therefore has no effect.
    int j = b + 1;
    if (kw(j) == Kw::Top) unsupported(QStringLiteral("MERGE TOP"));
    if (kw(j) == Kw::Into) ++j;
    int end;
    const QString table = tableNameAt(j, &end);
    const TableShapePtr shape = shapeOf(table);
    j = end;
    if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
    QString talias;
    if (kw(j) == Kw::As) ++j;
    // The alias may come without AS, so USING has to be ruled out or it would be taken for one.
    if (isName(j) && kw(j) != Kw::Using) talias = name(j++);
    expect(j, Kw::Using);
    ++j;
    Scope scope;
    scopes_.push_back(&scope);
    struct Pop {
        std::vector<Scope*>& s;
        ~Pop() { s.pop_back(); }
    } pop{scopes_};
    // The target goes in first; tableRef then adds the source behind it. ON and the branch
    // conditions are translated after that and may name either side.
    scope.sources.push_back({talias.isEmpty() ? table : talias, table, shape});
    QString source;
    const int srcB = j;
    while (j < e && kw(j) != Kw::On) j = next(j);
    if (j >= e) syntax(j);
    {
        int k = srcB;
        tableRef(k, j, source, scope);
        if (k != j) syntax(k);
    }
    const QString salias = scope.sources.back().alias;
    const int onB = j + 1;
    int onE = onB;
    while (onE < e && kw(onE) != Kw::When) onE = next(onE);
    // This one text is reused in the UPDATE, the DELETE, the INSERT and the search for rows
    // without a source.
    const QString on = expr(onB, onE, Use::Condition).trimmed();

    QString setText, insertCols, insertVals, matchedCond, notMatchedCond, sourceSet, sourceCond;
    bool matched = false, notMatched = false, deleteMatched = false, bySource = false, deleteBySource = false;
    j = onE;
    while (j < e && kw(j) == Kw::When) {
        const bool notM = kw(j + 1) == Kw::Not;
        int x = j + (notM ? 2 : 1);
        expect(x, Kw::Matched);
        ++x;
        bool source = false;
        if (kw(x) == Kw::By) {
            // BY is allowed after NOT MATCHED alone; WHEN MATCHED BY .. ends here as a syntax
            // error.
            if (!notM || (kw(x + 1) != Kw::Target && kw(x + 1) != Kw::Source)) syntax(x + 1);
            source = kw(x + 1) == Kw::Source;
            x += 2;
        }
        QString cond;
        if (kw(x) == Kw::And) {
            int ce = x + 1;
            while (ce < e && kw(ce) != Kw::Then) ce = next(ce);
            // Kept with its leading AND and in parentheses, so that it can be appended to another
            // condition as it is, or stay empty when the branch has none.
            cond = QLatin1String(" AND (") + expr(x + 1, ce, Use::Condition).trimmed() + QLatin1Char(')');
            x = ce;
        }
        expect(x, Kw::Then);
        ++x;
        int we = x;
        while (we < e && kw(we) != Kw::When) we = next(we);
        if (source) {
            // The target's rows that no source row matches.
            if (bySource) unsupported(QStringLiteral("MERGE with two WHEN NOT MATCHED BY SOURCE clauses"));
            bySource = true;
            sourceCond = cond;
            if (kw(x) == Kw::Delete && x + 1 == we) {
                deleteBySource = true;
            } else {
                if (kw(x) != Kw::Update || kw(x + 1) != Kw::Set) syntax(x);
                assignments(x + 2, we, sourceSet, shape);
            }
        } else if (!notM) {
            if (matched || deleteMatched) unsupported(QStringLiteral("MERGE with two WHEN MATCHED clauses"));
            matchedCond = cond;
            if (kw(x) == Kw::Delete && x + 1 == we) {
                deleteMatched = true;
            } else {
                if (kw(x) != Kw::Update || kw(x + 1) != Kw::Set)
                    unsupported(QStringLiteral("MERGE ... not supported beyond WHEN MATCHED THEN UPDATE or DELETE"));
                matched = true;
                assignments(x + 2, we, setText, shape);
            }
        } else {
            if (notMatched || kw(x) != Kw::Insert)
                unsupported(QStringLiteral("MERGE ... not supported beyond WHEN NOT MATCHED THEN INSERT"));
            notMatched = true;
            notMatchedCond = cond;
            // The plain INSERT made for this branch leaves the numbering to SQLite, which counts
            // by one; the stepped form exists just in insertStatement.
            if (shape && shape->increment != 1 && shape->identityColumn())
                unsupported(QStringLiteral("MERGE ... INSERT into a table whose IDENTITY increment is not 1"));
            int y = x + 1;
            QStringList cols;
            if (kind(y) == TokKind::LParen) {
                cols = columnList(y, nullptr);
                y = skipGroup(y);
            } else if (shape) {
                for (const ColumnShape& c : shape->columns)
                    if (!c.identity) cols << c.name;
            }
            QStringList q;
            for (const QString& c : cols) q << quoteIdent(c);
            if (!q.isEmpty()) insertCols = QStringLiteral(" (") + q.join(QLatin1String(", ")) + QLatin1Char(')');
            expect(y, Kw::Values);
            // The parenthesis group must reach exactly to the end of the branch, so a second row
            // or trailing text is an error.
            if (kind(y + 1) != TokKind::LParen || skipGroup(y + 1) != we) syntax(y + 1);
            int c = 0;
            for (const auto& [vb, ve] : splitCommas(y + 2, tok(y + 1).match)) {
                SqlType t;
                // The type is looked up by position in the column list. A value beyond the list
                // keeps the unknown type and is caught by the count after the loop.
                if (shape && c < cols.size()) {
                    if (const ColumnShape* cs = shape->find(cols.at(c))) t = cs->type;
                }
                if (c) insertVals += QLatin1Char(',');
                emitInto(parse(vb, ve), t, insertVals);
                ++c;
            }
            if (!cols.isEmpty() && c != cols.size())
                throw TranslateError(QStringLiteral("There are more columns in the INSERT statement than values specified in the VALUES clause. "
                                                    "The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
        }
        j = we;
    }
    if (j != e) unsupported(QStringLiteral("MERGE ... ") + name(j).toUpper());
    if (!matched && !notMatched && !deleteMatched && !bySource) syntax(e);
    // The steps run one after the other. Once the matched rows were deleted, their source rows
    // would look unmatched and the INSERT would bring them back.
    if (deleteMatched && notMatched) unsupported(QStringLiteral("MERGE with both DELETE and INSERT"));

    const QString target = quoteIdent(table) + (talias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteIdent(talias));
    const QString src = source.trimmed();
    const QString ref = quoteIdent(talias.isEmpty() ? table : talias);
    if (bySource) {
        // The rows are found before anything changes, as the server finds
        // every row's action before it acts; they change last.
        out.push_back(sqlStep(QStringLiteral("DROP TABLE IF EXISTS temp.brt_merge"), b, e));
        // The first step removes a table left over from a run that stopped halfway, as CREATE
        // would fail on it. This one stores the rowids of the target rows for which no source row
        // satisfies ON, narrowed by the branch's own condition.
        out.push_back(sqlStep(QStringLiteral("CREATE TEMP TABLE brt_merge AS SELECT ") + ref + QStringLiteral(".rowid AS id FROM ") + target +
                                  QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + src + QStringLiteral(" WHERE ") + on + QLatin1Char(')') +
                                  sourceCond,
                              b, e));
    }
    if (matched)
        out.push_back(sqlStep(QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + setText.trimmed() + QStringLiteral(" FROM ") +
                                  src + QStringLiteral(" WHERE ") + on + matchedCond,
                              b, e));
    if (deleteMatched) {
        out.push_back(sqlStep(QStringLiteral("DELETE FROM ") + quoteIdent(table) + QStringLiteral(" WHERE rowid IN (SELECT ") + ref +
                                  QStringLiteral(".rowid FROM ") + target + QStringLiteral(" JOIN ") + src + QStringLiteral(" ON ") + on +
                                  matchedCond + QLatin1Char(')'),
                              b, e));
    }
    // Runs after the UPDATE: rows inserted earlier would satisfy ON and be updated too. The branch
    // condition stands outside NOT EXISTS, where it filters source rows and does not affect what
    // counts as a match.
    if (notMatched)
        out.push_back(sqlStep(QStringLiteral("INSERT INTO ") + quoteIdent(table) + insertCols + QStringLiteral(" SELECT ") +
                                  insertVals.trimmed() + QStringLiteral(" FROM ") + src + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") +
                                  target + QStringLiteral(" WHERE ") + on + QLatin1Char(')') + notMatchedCond,
                              b, e));
    // Works from the stored rowids and does not search again, so values changed by the steps
    // before have no say in which rows are taken.
    if (bySource) {
        const QString rows = QStringLiteral(" WHERE rowid IN (SELECT id FROM temp.brt_merge)");
        if (deleteBySource) out.push_back(sqlStep(QStringLiteral("DELETE FROM ") + quoteIdent(table) + rows, b, e));
        else out.push_back(sqlStep(QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + sourceSet.trimmed() + rows, b, e));
        out.push_back(sqlStep(QStringLiteral("DROP TABLE temp.brt_merge"), b, e));
    }
    Q_UNUSED(salias);
}

}  // namespace brt::sql::detail
