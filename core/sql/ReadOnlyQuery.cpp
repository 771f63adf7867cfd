#include "core/sql/ReadOnlyQuery.h"

#include "core/sql/Tokenizer.h"
#include "core/sql/TranslateError.h"

#include <algorithm>

namespace brt::sql {

namespace {

// Words that belong to statements that change data, definitions, rights or
// the session, or that run other code. None of them has a place in a query.
constexpr Kw kRefused[] = {
    Kw::Insert, Kw::Update, Kw::Delete, Kw::Create, Kw::Drop, Kw::Alter, Kw::Truncate, Kw::Merge, Kw::Exec,
    Kw::Execute, Kw::Into, Kw::Declare, Kw::Set, Kw::If, Kw::While, Kw::Begin, Kw::Commit, Kw::Rollback, Kw::Save,
    Kw::Tran, Kw::Transaction, Kw::Grant, Kw::Revoke, Kw::Deny, Kw::Bulk, Kw::Backup, Kw::Restore, Kw::Dbcc,
    Kw::Kill, Kw::Reconfigure, Kw::Use, Kw::Waitfor, Kw::Goto, Kw::Print, Kw::Return, Kw::Raiserror, Kw::Throw,
    Kw::Open, Kw::Close, Kw::Deallocate, Kw::Output, Kw::Go,
};

// Row sources that reach outside the database (and may run statements there).
constexpr const char* kOutside[] = {"OPENROWSET", "OPENQUERY", "OPENDATASOURCE", "OPENXML"};

QString word(const QString& src, const Token& t) { return tokenView(src, t).toString().toUpper(); }

}  // namespace

QString readOnlyQueryProblem(const QString& text) {
    std::vector<Token> t;
    try {
        t = tokenize(text);
    } catch (const TranslateError& e) {
        return e.message();
    }
    while (!t.empty() && t.back().kind == TokKind::Semi) t.pop_back();
    if (t.empty()) return QStringLiteral("The query holds no statement.");
    const int n = int(t.size());
    if (std::any_of(t.begin(), t.end(), [](const Token& k) { return k.kind == TokKind::Semi; }))
        return QStringLiteral("The query may hold one statement only: a second statement follows \";\".");

    // WITH name [(columns)] AS (query) [, ...] must lead to a SELECT.
    int i = 0;
    if (t[0].kw == Kw::With) {
        i = 1;
        for (;;) {
            if (i >= n || (t[size_t(i)].kind != TokKind::Word && t[size_t(i)].kind != TokKind::QIdent)) break;
            ++i;
            if (i < n && t[size_t(i)].kind == TokKind::LParen) i = t[size_t(i)].match + 1;
            if (i >= n || t[size_t(i)].kw != Kw::As) break;
            ++i;
            if (i >= n || t[size_t(i)].kind != TokKind::LParen) break;
            i = t[size_t(i)].match + 1;
            if (i < n && t[size_t(i)].kind == TokKind::Comma) {
                ++i;
                continue;
            }
            break;
        }
    }
    if (i >= n || t[size_t(i)].kw != Kw::Select)
        return QStringLiteral("The query must be one SELECT statement (or WITH ... SELECT).");

    for (int k = 0; k < n; ++k) {
        const Token& tk = t[size_t(k)];
        if (tk.kind != TokKind::Word) continue;
        if (std::find(std::begin(kRefused), std::end(kRefused), tk.kw) != std::end(kRefused))
            return QStringLiteral("%1 is not allowed in a query: the report writer only reads.").arg(word(text, tk));
        const QString w = word(text, tk);
        if (std::find_if(std::begin(kOutside), std::end(kOutside), [&](const char* o) { return w == QLatin1String(o); }) !=
            std::end(kOutside))
            return QStringLiteral("%1 is not allowed in a query: it reaches outside the database.").arg(w);
        // NEXT VALUE FOR moves a sequence on.
        if (tk.kw == Kw::Next && k + 2 < n && word(text, t[size_t(k + 1)]) == QLatin1String("VALUE") &&
            t[size_t(k + 2)].kw == Kw::For)
            return QStringLiteral("NEXT VALUE FOR is not allowed in a query: the report writer only reads.");
    }
    return {};
}

}  // namespace brt::sql
