// Definitions: CREATE TABLE, INDEX and VIEW, DROP, ALTER TABLE. Each column
// is declared so that SQLite gives it the affinity of its SQL Server type,
// the server's text comparison and its width; what SQLite cannot change in
// place (a key, a column's type, a constraint) is a step of its own that the
// engine does by rebuilding the table.
#include "core/sql/Translator.h"

namespace brt::sql::detail {

// Rebuilds the type as text from the tokens b up to e and lets parseSqlType read it. Words are
// joined by one blank, nothing is put around a dot, and the parentheses lose their spaces: DECIMAL
// ( 10 , 2 ) becomes DECIMAL(10,2), and sys . sysname becomes sys.sysname.
SqlType Translator::typeAt(int b, int e) const {
    if (b >= e || kind(b) != TokKind::Word) syntax(b);
    QString t;
    for (int j = b; j < e; ++j) {
        if (kind(j) == TokKind::LParen) {
            t += QLatin1Char('(');
            for (int k = j + 1; k < tok(j).match; ++k) t += kind(k) == TokKind::Comma ? QStringLiteral(",") : view(k).toString();
            t += QLatin1Char(')');
            j = tok(j).match;
            // The parenthesis group has to be the last part of the type, so tokens after it are an
            // error.
            if (j + 1 != e) syntax(j + 1);
            break;
        }
        if (kind(j) == TokKind::Dot) {
            t += QLatin1Char('.');
            continue;
        }
        if (!isName(j)) syntax(j);
        if (!t.isEmpty() && !t.endsWith(QLatin1Char('.'))) t += QLatin1Char(' ');
        t += name(j);
    }
    QString error;
    const auto parsed = parseSqlType(t, &error);
    if (!parsed) {
        // The text was not understood. Types that SQL Server does have are reported as
        // unsupported; for other names the parser's own message is passed on.
        const QString lower = t.toLower();
        static const char* const known[] = {"hierarchyid", "geometry", "geography", "cursor", "table"};
        for (const char* k : known)
            if (lower.startsWith(QLatin1String(k))) unsupported(QStringLiteral("column type ") + t);
        throw TranslateError(error);
    }
    return *parsed;
}

// (a ASC, [b] DESC) -> names and SQLite text.
QStringList Translator::columnList(int lp, QString* sql) {
    // With sql null just the names are returned, otherwise the SQLite text is built as well. Both
    // ways accept the same input, one name with an optional ASC or DESC per item; the names come
    // back without the direction, so a caller that needs it must ask for the text.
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
            if (ce == cb + 2 && (kw(cb + 1) == Kw::Asc || kw(cb + 1) == Kw::Desc)) *sql += QLatin1Char(' ') + name(cb + 1).toUpper();
            else if (ce != cb + 1) syntax(cb + 1);
        } else if (ce != cb + 1 && !(ce == cb + 2 && (kw(cb + 1) == Kw::Asc || kw(cb + 1) == Kw::Desc))) {
            syntax(cb + 1);
        }
        first = false;
    }
    if (sql) *sql += QLatin1Char(')');
    return names;
}

// Skips WITH (...), ON [PRIMARY], TEXTIMAGE_ON [PRIMARY] storage clauses.
int Translator::skipStorage(int j, int e) const {
    // The clauses may come in any order and number, hence the loop. The result is the first token
    // that belongs to none of them; callers compare it with their end to find stray text.
    while (j < e) {
        if (kw(j) == Kw::With && kind(j + 1) == TokKind::LParen) j = skipGroup(j + 1);
        else if ((kw(j) == Kw::On || kw(j) == Kw::TextimageOn) && isName(j + 1)) j += 2;
        else break;
    }
    return j;
}

// One column of CREATE TABLE / ALTER TABLE ADD / ALTER COLUMN.
ColumnDef Translator::columnDef(int b, int e) {
    // The name and type come first, then the options in whatever order they are written. Their
    // SQLite text gathers in constraints and is joined on at the end, since IDENTITY or COLLATE
    // may come last and still decide how the declaration begins.
    ColumnDef c;
    if (!isName(b)) syntax(b);
    c.name = name(b);
    int j = b + 1;
    if (kw(j) == Kw::As) unsupported(QStringLiteral("computed column ") + c.name);
    if (kind(j) != TokKind::Word) syntax(j);
    // The type runs to the first word that is not part of a type name.
    int typeE = j + 1;
    static const QStringList typeWords = {QStringLiteral("VARYING"), QStringLiteral("PRECISION"), QStringLiteral("CHAR"),
                                          QStringLiteral("CHARACTER"), QStringLiteral("TEXT")};
    while (typeE < e && isName(typeE) && kw(typeE) == Kw::None && typeWords.contains(upperName(typeE))) ++typeE;
    if (kind(typeE) == TokKind::Dot && isName(typeE + 1)) typeE += 2;  // sys.sysname
    if (kind(typeE) == TokKind::LParen) typeE = skipGroup(typeE);
    c.type = typeAt(j, typeE);
    j = typeE;

    QString constraints;
    bool binary = false;
    bool identity = false;
    // Takes the position of IDENTITY and returns the one after it. Without parentheses the seed
    // and increment keep the values a new ColumnDef has; with them, both numbers must be there.
    auto identitySpec = [&](int at) {
        identity = true;
        if (kind(at + 1) != TokKind::LParen) return at + 1;
        const auto parts = splitCommas(at + 2, tok(at + 1).match);
        if (parts.size() != 2) syntax(at + 2);
        auto number = [&](std::pair<int, int> p) {
            bool neg = false;
            int k = p.first;
            // A sign is a token of its own, so -5 is an operator and a number. Exactly one number
            // must be left after it.
            if (isOp(k, '-')) neg = true, ++k;
            if (k + 1 != p.second || kind(k) != TokKind::Number) syntax(k);
            const long long v = view(k).toLongLong();
            return neg ? -v : v;
        };
        c.seed = number(parts[0]);
        c.increment = number(parts[1]);
        // A step down would need the numbering kept apart from SQLite's.
        if (c.increment <= 0) unsupported(QStringLiteral("IDENTITY with an increment of 0 or less"));
        return skipGroup(at + 1);
    };
    // Each branch moves j past what it has read; a token that no branch knows ends in an error, so
    // nothing is skipped unnoticed.
    while (j < e) {
        const Kw k = kw(j);
        if (k == Kw::Identity) {
            j = identitySpec(j);
        } else if (k == Kw::Not && kw(j + 1) == Kw::For && isName(j + 2) && upperName(j + 2) == QLatin1String("REPLICATION")) {
            j += 3;  // replication is the server's business
        } else if (k == Kw::Not && kw(j + 1) == Kw::Null) {
            c.nullable = false;
            if (!identity) constraints += QLatin1String(" NOT NULL");
            j += 2;
        } else if (k == Kw::Null) {
            if (!identity) constraints += QLatin1String(" NULL");
            ++j;
        } else if (k == Kw::Constraint) {
            if (!isName(j + 1)) syntax(j + 1);
            // In both accepted cases j is left standing at the word after the constraint's name,
            // and the next turn of the loop reads the rule itself. A default keeps its name in the
            // SQLite text; the names of the other kinds are dropped.
            const Kw what = kw(j + 2);
            if (what == Kw::Default) {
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
            // SQLite wants an expression default in parentheses. A default already in them is
            // taken as a group; a bare one is read as an optional sign and then one token or
            // function call, and wrapped: -5 becomes (-5).
            int x = j + 1;
            QString d;
            if (kind(x) == TokKind::LParen) {
                d = expr(x, skipGroup(x));
                x = skipGroup(x);
            } else {
                int y = x;
                if (isOp(y, '-') || isOp(y, '+')) ++y;
                // Moves y to the closing parenthesis of the call, so that y + 1 is the end in the
                // case of a call and of a single token alike.
                if (isName(y) && kind(y + 1) == TokKind::LParen) y = skipGroup(y + 1) - 1;
                d = QLatin1Char('(') + expr(x, y + 1).trimmed() + QLatin1Char(')');
                x = y + 1;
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
            constraints += QLatin1String(" CHECK ") + expr(j + 1, skipGroup(j + 1)).trimmed();
            // Remembered for ALTER TABLE ADD, which handles a column whose sole check is the width
            // check in a different way.
            c.ownCheck = true;
            j = skipGroup(j + 1);
        } else if (k == Kw::Collate) {
            // The server's default collation is BRT; a case-sensitive or
            // binary one compares as SQLite's BINARY.
            if (!isName(j + 1)) syntax(j + 1);
            const QString col = upperName(j + 1);
            // A name such as Latin1_General_CS_AS has _CS in it and Latin1_General_BIN2 has BIN,
            // and both select BINARY. The flag matters for text columns alone; on other types the
            // clause is read and has no effect.
            if (col.contains(QLatin1String("_CS")) || col.contains(QLatin1String("BIN"))) binary = true;
            j += 2;
        } else if (k == Kw::With && kind(j + 1) == TokKind::LParen) {
            j = skipGroup(j + 1);
        } else if (k == Kw::On && isName(j + 1)) {
            j += 2;
        } else if (k == Kw::Rowguidcol || k == Kw::Sparse || k == Kw::Filestream || k == Kw::References || k == Kw::Foreign) {
            unsupported(name(j).toUpper() + QStringLiteral(" column"));
        } else {
            syntax(j);
        }
    }
    c.identity = identity;
    // SQLite allows AUTOINCREMENT just on a column declared INTEGER PRIMARY KEY, so the declared
    // type and the gathered constraints are replaced as a whole. INT NOT NULL IDENTITY and INT
    // IDENTITY NOT NULL therefore come out the same. The column is the table's primary key from
    // here on, even if the statement did not say so, and createTable has to allow for that.
    if (identity) {
        if (c.type.cls != TypeClass::Int && !(c.type.cls == TypeClass::Decimal && c.type.scale == 0))
            throw TranslateError(QStringLiteral("Identity column '%1' must be of data type int, bigint, smallint, tinyint, or decimal "
                                                "or numeric with a scale of 0, and constrained to be nonnullable.")
                                     .arg(c.name));
        c.nullable = false;
        c.sql = quoteIdent(c.name) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
        return c;
    }
    c.sql = quoteIdent(c.name) + QLatin1Char(' ') + sqliteDeclaration(c.type);
    // Text gets the server's comparison and, where it has a width, a CHECK that enforces it,
    // because SQLite ignores the length in a type name. The check's text is also kept apart in
    // widthCheck for ALTER TABLE ADD.
    if (c.type.isText()) {
        c.sql += binary ? QLatin1String(" COLLATE BINARY") : QLatin1String(" COLLATE BRT");
        if (c.type.width > 0) {
            c.widthCheck = widthCheckSql(c.name, c.type.width);
            c.sql += QStringLiteral(" CHECK (%1)").arg(c.widthCheck);
        }
    }
    c.sql += constraints;
    return c;
}

// Tables and views have methods of their own; an index is made here. CLUSTERED, NONCLUSTERED,
// INCLUDE and the storage clauses are read and dropped, as they affect how the server stores an
// index and not what a query returns.
void Translator::createStatement(int b, int e, std::vector<Step>& out) {
    int j = b + 1;
    if (kw(j) == Kw::Table) return createTable(b, e, out);
    if (kw(j) == Kw::View) return createView(b, e, j, out);
    bool unique = false;
    if (kw(j) == Kw::Unique) {
        unique = true;
        ++j;
    }
    if (kw(j) == Kw::Clustered || kw(j) == Kw::Nonclustered) ++j;
    if (kw(j) == Kw::Index) {
        if (!isName(j + 1)) syntax(j + 1);
        const QString index = name(j + 1);
        expect(j + 2, Kw::On);
        int end;
        const QString table = tableNameAt(j + 3, &end);
        QString cols;
        columnList(end, &cols);
        int k = skipGroup(end);
        if (kw(k) == Kw::Include && kind(k + 1) == TokKind::LParen) k = skipGroup(k + 1);
        QString where;
        if (kw(k) == Kw::Where) {
            // The filter of the index ends at its WITH (..) options or at ON, both of which are
            // storage clauses and are skipped afterwards.
            int we = k + 1;
            while (we < e && !(kw(we) == Kw::With && kind(we + 1) == TokKind::LParen) && kw(we) != Kw::On) we = next(we);
            // The filter's column names are resolved against the indexed table. The scope is a
            // local, so it must leave the stack on the error path too, before the exception goes
            // on.
            Scope scope;
            scope.sources.push_back({table, table, shapeOf(table)});
            scopes_.push_back(&scope);
            try {
                where = QLatin1String(" WHERE ") + expr(k + 1, we, Use::Condition).trimmed();
            } catch (...) {
                scopes_.pop_back();
                throw;
            }
            scopes_.pop_back();
            k = we;
        }
        k = skipStorage(k, e);
        if (k != e) syntax(k);
        // On SQL Server two tables may each have an index of the same name, while SQLite keeps
        // index names unique in a schema, so the name is made from both table and index. DROP
        // INDEX has to build it the same way. For a temp table the schema goes before the index
        // name, as SQLite takes none on the table after ON.
        out.push_back(sqlStep(QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") +
                                  (isTempName(table) ? QStringLiteral("temp.") : QString()) + quoteIdent(indexName(table, index)) +
                                  QStringLiteral(" ON ") + quoteIdent(table) + QLatin1Char(' ') + cols + where,
                              b, e));
        return;
    }
    unsupported(QStringLiteral("CREATE ") + (j < e ? name(j).toUpper() : QString()));
}

// CREATE VIEW v [(cols)] AS select: made, then checked as the server
// checks a view when it is created (its tables and columns must be there).
void Translator::createView(int b, int e, int at, std::vector<Step>& out) {
    // Makes two steps, the CREATE and a check that carries the view's original query text, and
    // then notes the view's columns so that later statements can be translated against them.
    int end;
    const QString view = tableNameAt(at + 1, &end);
    QStringList names;
    if (kind(end) == TokKind::LParen) {
        names = columnList(end, nullptr);
        end = skipGroup(end);
    }
    if (kw(end) == Kw::With) unsupported(QStringLiteral("CREATE VIEW WITH ") + (isName(end + 1) ? name(end + 1).toUpper() : QString()));
    expect(end, Kw::As);
    int qe = e;
    if (kw(e - 3) == Kw::With && kw(e - 2) == Kw::Check && kw(e - 1) == Kw::Option) unsupported(QStringLiteral("WITH CHECK OPTION"));
    QString sql = QStringLiteral("CREATE VIEW ") + qualifiedTable(view);
    if (!names.isEmpty()) {
        QStringList q;
        for (const QString& n : names) q << quoteIdent(n);
        sql += QLatin1String(" (") + q.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    sql += QLatin1String(" AS ");
    QueryOpts o;
        o.nested = true;
    o.collateItems = true;
    // The query writes its SQL behind AS and returns its columns. Names listed after the view's
    // name replace the query's own by position, as far as both lists reach.
    std::vector<ColumnShape> cols = query(end + 1, qe, sql, o);
    for (int k = 0; k < names.size() && k < int(cols.size()); ++k) cols[size_t(k)].name = names.at(k);
    out.push_back(sqlStep(sql, b, e));
    Step check = sqlStep(QString(), b, e);
    check.kind = Step::Kind::CheckView;
    check.table = view;
    check.definition = text(end + 1, qe);
    out.push_back(std::move(check));
    auto shape = std::make_shared<TableShape>();
    shape->name = view;
    // This flag is what makes INSERT, UPDATE and DELETE refuse the view later on.
    shape->view = true;
    shape->columns = cols;
    shape->seal();
    defineShape(view, shape);
}

// Reads the parenthesised list once, gathering the column texts and the table's shape side by
// side. Keys are put aside and settled after the loop, because the identity column that decides
// about them may come later in the list. nameAt is the position of the name in a DECLARE; when
// negative, the name follows CREATE TABLE.
void Translator::createTable(int b, int e, std::vector<Step>& out, int nameAt) {
    int end;
    const QString table = tableNameAt(nameAt >= 0 ? nameAt : b + 2, &end);
    if (nameAt >= 0) {
        // DECLARE @t [AS] TABLE (..)
        if (kw(end) == Kw::As) ++end;
        expect(end, Kw::Table);
        ++end;
    }
    if (kind(end) != TokKind::LParen) syntax(end);
    const int lp = end, rp = tok(lp).match;
    const int after = skipStorage(rp + 1, e);
    if (after != e) syntax(after);

    auto shape = std::make_shared<TableShape>();
    shape->name = table;
    shape->temp = isTempName(table);
    QStringList defs;
    QString identityCol;
    // A key found in the list. An empty sql means that the column's own text already declares it;
    // an empty name means that there is no name to record.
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
            // Steps over the two words PRIMARY KEY or the single word UNIQUE.
            x += pk ? 2 : 1;
            if (kw(x) == Kw::Clustered || kw(x) == Kw::Nonclustered) ++x;
            QString cols;
            const QStringList names = columnList(x, &cols);
            x = skipStorage(skipGroup(x), ce);
            if (x != ce) syntax(x);
            const QString prefix = cname.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdent(cname) + QLatin1Char(' ');
            if (pk) pks.push_back({cname, names, prefix + QStringLiteral("PRIMARY KEY ") + cols});
            else tableConstraints << prefix + QStringLiteral("UNIQUE ") + cols;
            continue;
        }
        if (kw(x) == Kw::Check) {
            QString c = cname.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdent(cname) + QLatin1Char(' ');
            c += QStringLiteral("CHECK ") + expr(x + 1, ce).trimmed();
            tableConstraints << c;
            continue;
        }
        if (kw(x) == Kw::Foreign) unsupported(QStringLiteral("FOREIGN KEY"));
        // A constraint name must be followed by one of the kinds handled above; a column
        // definition cannot have one in front.
        if (!cname.isEmpty()) syntax(x);
        const ColumnDef c = columnDef(cb, ce);
        // Tested before the column is added to the shape, as it would otherwise find itself.
        if (shape->find(c.name))
            throw TranslateError(QStringLiteral("Column names in each table must be unique. Column name '%1' in table '%2' is specified more than once.")
                                     .arg(c.name, table));
        if (c.identity) {
            if (!identityCol.isEmpty())
                throw TranslateError(QStringLiteral("Multiple identity columns specified for table '%1'. Only one identity column per table is allowed.")
                                         .arg(table));
            identityCol = c.name;
            shape->seed = c.seed;
            shape->increment = c.increment;
        } else if (c.primaryKey) {
            // An identity column marked PRIMARY KEY does not get here, since its declaration
            // already contains the key.
            pks.push_back({QString(), {c.name}, QString()});
        }
        defs << c.sql;
        shape->columns.push_back({c.name, c.type, c.identity, c.nullable});
    }
    std::vector<Step> after_;
    for (const Pk& pk : pks) {
        // A key on just the identity column repeats what its declaration says, so its text is left
        // out, though its name is still recorded. A key on other columns cannot be had beside it:
        // SQLite allows one primary key for a table, and AUTOINCREMENT has taken it.
        const bool onIdentity = !identityCol.isEmpty() && pk.cols.size() == 1 && pk.cols.front().compare(identityCol, Qt::CaseInsensitive) == 0;
        if (!identityCol.isEmpty() && !onIdentity) unsupported(QStringLiteral("IDENTITY column with a PRIMARY KEY on other columns"));
        if (!pk.sql.isEmpty() && !onIdentity) defs << pk.sql;
        if (!pk.name.isEmpty()) {
            // The key is in place already; this records its name.
            Step s = sqlStep(QString(), b, e);
            s.kind = Step::Kind::AddPrimaryKey;
            s.table = table;
            s.name = pk.name;
            s.columns = pk.cols;
            s.inPlace = true;
            after_.push_back(std::move(s));
        }
    }
    // SQL Server lets constraints stand between columns, SQLite wants them behind the last one.
    // That is why they were held back during the loop.
    defs << tableConstraints;
    QString sql = shape->temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ");
    sql += quoteIdent(table) + QStringLiteral(" (") + defs.join(QLatin1String(", ")) + QLatin1Char(')');
    out.push_back(sqlStep(sql, b, e));
    // These steps must follow the CREATE TABLE, which is what brings sqlite_sequence into being. A
    // numbering from 1 by 1 is what SQLite does anyway and needs no record.
    if (!identityCol.isEmpty() && (shape->seed != 1 || shape->increment != 1)) {
        // The numbering starts at the seed, and TRUNCATE starts it there
        // again; the last value given is the sequence's (less a step at
        // first). A step other than 1 is recorded as "seed,step".
        const QString schema = shape->temp ? QStringLiteral("temp") : QStringLiteral("main");
        out.push_back(sqlStep(QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) VALUES (%2, %3)")
                                  .arg(schema, quoteText(table))
                                  .arg(shape->seed - shape->increment),
                              b, e));
        // Seed 100 with increment 1 is stored as 100, and seed 10 with increment 5 as 10,5. The
        // seed has to come first, because TRUNCATE reads the leading number with a CAST.
        const QString numbering = shape->increment == 1 ? QString::number(shape->seed)
                                                        : QStringLiteral("%1,%2").arg(shape->seed).arg(shape->increment);
        out.push_back(sqlStep(QStringLiteral("INSERT OR REPLACE INTO %1.brt_constraints (table_name, constraint_name, kind, columns) "
                                             "VALUES (%2, 'IDENTITY', 'ID', '%3')")
                                  .arg(schema, quoteText(table), numbering),
                              b, e));
    }
    // The key names are recorded last, when the table they refer to exists.
    for (Step& s : after_) out.push_back(std::move(s));
    // From here on the statements that follow in the translation can look up the columns, though
    // the steps have not been run yet.
    shape->seal();
    defineShape(table, shape);
}

// SQLite drops one object per statement, so a list such as DROP TABLE a, b becomes one step for
// each name. The shapes of dropped tables and views are forgotten at once, so that later
// statements are not checked against them.
void Translator::dropStatement(int b, int e, std::vector<Step>& out) {
    int j = b + 1;
    const Kw what = kw(j);
    if (what == Kw::Table || what == Kw::View) {
        ++j;
        bool ifExists = false;
        if (kw(j) == Kw::If && kw(j + 1) == Kw::Exists) {
            ifExists = true;
            j += 2;
        }
        for (const auto& [nb, ne] : splitCommas(j, e)) {
            int end;
            const QString t = tableNameAt(nb, &end);
            if (end != ne) syntax(end);
            out.push_back(sqlStep(QStringLiteral("DROP ") + (what == Kw::Table ? QStringLiteral("TABLE ") : QStringLiteral("VIEW ")) +
                                      (ifExists ? QStringLiteral("IF EXISTS ") : QString()) + qualifiedTable(t),
                                  b, e));
            forgetShape(t);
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
            // Two spellings are accepted: i ON t, with storage clauses allowed behind it, and the
            // older t.i.
            if (isName(nb) && kw(nb + 1) == Kw::On) {
                index = name(nb);
                int end;
                table = tableNameAt(nb + 2, &end);
                end = skipStorage(end, ne);
                if (end != ne) syntax(end);
            } else {
                // DROP INDEX [dbo.]t.i
                if (!isName(nb)) syntax(nb);
                // Gathers the dotted names. The last is the index and the one before it the table,
                // so dbo.t.i gives i and t and the schema is passed over. A single name does not
                // say which table is meant and is an error.
                QStringList parts;
                int x = nb;
                parts << name(x);
                while (kind(x + 1) == TokKind::Dot && isName(x + 2)) {
                    x += 2;
                    parts << name(x);
                }
                if (x + 1 != ne || parts.size() < 2) syntax(x + 1);
                index = parts.back();
                table = parts.at(parts.size() - 2);
            }
            // The name must be built exactly as createStatement does it, or the index would not be
            // found.
            out.push_back(sqlStep(QStringLiteral("DROP INDEX ") + (ifExists ? QStringLiteral("IF EXISTS ") : QString()) +
                                      (isTempName(table) ? QStringLiteral("temp.") : QString()) + quoteIdent(indexName(table, index)),
                                  b, e));
        }
        return;
    }
    unsupported(QStringLiteral("DROP ") + (j < e ? name(j).toUpper() : QString()));
}

// Turns the statement into one step per change. Where SQLite can do the change itself the step
// holds its SQL; otherwise the step has a kind of its own with the names and definition for the
// engine. The known shape is carried forward alongside.
void Translator::alterStatement(int b, int e, std::vector<Step>& out) {
    expect(b + 1, Kw::Table);
    int end;
    const QString table = tableNameAt(b + 2, &end);
    int j = end;
    if (kw(j) == Kw::With || kw(j) == Kw::Nocheck || kw(j) == Kw::Check) unsupported(QStringLiteral("ALTER TABLE ... WITH CHECK / NOCHECK"));
    const QString qt = qualifiedTable(table);
    // The shape after the change, where the one before is known.
    const TableShapePtr before = shapeOf(table);
    // A copy is changed, so whoever still holds the old shape sees it unaltered. An unknown shape
    // stays unknown: done then forgets the table instead of defining it from this one change.
    std::shared_ptr<TableShape> after = before ? std::make_shared<TableShape>(*before) : nullptr;
    auto done = [&] {
        if (after) {
            after->seal();
            defineShape(table, after);
        } else {
            forgetShape(table);
        }
    };
    if (kw(j) == Kw::Add) {
        ++j;
        // SQLite adds one column per ALTER TABLE, so ADD a INT, b INT becomes two steps.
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
                Step s = sqlStep(QString(), b, e);
                // Unlike the step made by createTable, this one does not set inPlace: the table
                // has no such key yet and the engine has to put it there.
                s.kind = Step::Kind::AddPrimaryKey;
                s.table = table;
                s.name = cname;
                s.columns = columnList(x, nullptr);
                x = skipStorage(skipGroup(x), ce);
                if (x != ce) syntax(x);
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
                // The index below gets its name from the constraint, so there must be one.
                if (cname.isEmpty()) unsupported(QStringLiteral("unnamed UNIQUE constraint"));
                // A unique constraint is a unique index under the constraint's name.
                out.push_back(sqlStep(QStringLiteral("CREATE UNIQUE INDEX ") + (isTempName(table) ? QStringLiteral("temp.") : QString()) +
                                          quoteIdent(indexName(table, cname)) + QStringLiteral(" ON ") + quoteIdent(table) +
                                          QLatin1Char(' ') + cols,
                                      b, e));
                continue;
            }
            if (!cname.isEmpty())
                unsupported(QStringLiteral("ALTER TABLE ADD CONSTRAINT ") + cname + QLatin1Char(' ') + (x < ce ? name(x).toUpper() : QString()));
            if (kw(x) == Kw::Column) ++x;
            const ColumnDef c = columnDef(x, ce);
            // An identity column is declared as a primary key, and SQLite cannot add such a column
            // to an existing table.
            if (c.identity) unsupported(QStringLiteral("ALTER TABLE ADD of an IDENTITY column"));
            Step s = sqlStep(QStringLiteral("ALTER TABLE ") + qt + QStringLiteral(" ADD COLUMN ") + c.sql, b, e);
            // A column whose one check is the width check goes out as a step of a separate kind,
            // with the check given in condition beside the full SQL. Note the fields: table holds
            // the qualified name here and name the bare one, while the other kinds in this method
            // put the bare name into table.
            if (!c.widthCheck.isEmpty() && !c.ownCheck) {
                s.kind = Step::Kind::AddColumn;
                s.table = qt;
                s.name = table;
                s.column = c.name;
                s.condition = c.widthCheck;
            }
            out.push_back(std::move(s));
            if (after) after->columns.push_back({c.name, c.type, false, c.nullable});
        }
        done();
        return;
    }
    // The new definition is read like that of a new column, and the step passes on its complete
    // text, since SQLite has no statement for changing a column's type. What the new definition
    // leaves out is therefore not taken over from the old one here.
    if (kw(j) == Kw::Alter && kw(j + 1) == Kw::Column) {
        const ColumnDef c = columnDef(j + 2, e);
        if (c.identity) unsupported(QStringLiteral("ALTER COLUMN to IDENTITY"));
        Step s = sqlStep(QString(), b, e);
        s.kind = Step::Kind::AlterColumn;
        s.table = table;
        s.column = c.name;
        s.definition = c.sql;
        out.push_back(std::move(s));
        // Names compare without regard to case, as on the server. A name not in the shape changes
        // nothing here.
        if (after)
            for (ColumnShape& cs : after->columns)
                if (cs.name.compare(c.name, Qt::CaseInsensitive) == 0) cs.type = c.type, cs.nullable = c.nullable;
        done();
        return;
    }
    if (kw(j) == Kw::Drop) {
        ++j;
        if (kw(j) == Kw::Column) {
            for (const auto& [cb, ce] : splitCommas(j + 1, e)) {
                // Each item must be a single bare name.
                if (!isName(cb) || ce != cb + 1) syntax(cb);
                out.push_back(sqlStep(QStringLiteral("ALTER TABLE ") + qt + QStringLiteral(" DROP COLUMN ") + quoteIdent(name(cb)), b, e));
                if (after) {
                    auto& cols = after->columns;
                    const QString dropped = name(cb);
                    // Removed from the copied shape at once, so that a later statement naming the
                    // column is refused during translation.
                    cols.erase(std::remove_if(cols.begin(), cols.end(),
                                              [&](const ColumnShape& cs) { return cs.name.compare(dropped, Qt::CaseInsensitive) == 0; }),
                               cols.end());
                }
            }
            done();
            return;
        }
        // The constraint's kind is not known here, so the step carries just the table and the
        // name. The shape is left as it is, because its columns and numbering do not change, and
        // done is not called.
        if (kw(j) == Kw::Constraint) {
            for (const auto& [cb, ce] : splitCommas(j + 1, e)) {
                if (!isName(cb) || ce != cb + 1) syntax(cb);
                Step s = sqlStep(QString(), b, e);
                s.kind = Step::Kind::DropConstraint;
                s.table = table;
                s.name = name(cb);
                out.push_back(std::move(s));
            }
            return;
        }
        syntax(j);
    }
    unsupported(QStringLiteral("ALTER TABLE ... ") + (j < e ? name(j).toUpper() : QString()));
}

}  // namespace brt::sql::detail
