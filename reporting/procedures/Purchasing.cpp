// Purchasing procedures of the company database.
//
// PUR_ReOrder_Report (CO, Branch, FromDate, ToDate, Threshold, Criteria):
// the items of the branch that need ordering: those with a minimum or
// maximum level whose on-hand plus open orders lies at or below the minimum
// raised by the threshold percentage, with their sales between the two
// dates (either order), the daily rate and the days the stock covers, and
// the quantity that brings them back to the maximum. Criteria is the stock
// criteria dialog's condition on the stock master; the procedure reads it
// as the list of column conditions it is made of and binds their values,
// so nothing of it is run as text. One grouped query, no query per item.
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ProcedureRegistry.h"

#include <QDate>
#include <QSet>

#include <cmath>

namespace {

using brt::db::DbError;

constexpr const char* kReOrder = "PUR_ReOrder_Report";

// ---- the stock criteria condition as column conditions ----

struct Token {
    enum Kind { Word, Text, Number, Symbol, End } kind = End;
    QString text;
};

class Tokens {
public:
    explicit Tokens(const QString& s) : s_(s) { next(); }
    const Token& peek() const { return tok_; }
    Token take() {
        Token t = tok_;
        next();
        return t;
    }
    bool word(const char* w) const { return tok_.kind == Token::Word && tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
    bool symbol(const char* s) const { return tok_.kind == Token::Symbol && tok_.text == QLatin1String(s); }
    void expect(const char* s) {
        if (!symbol(s)) fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(s)));
        next();
    }
    [[noreturn]] void fail(const QString& why) const {
        throw DbError(QStringLiteral("%1: the selection criteria cannot be read (%2 at \"%3\")")
                          .arg(QLatin1String(kReOrder), why, s_.mid(start_, 30)));
    }

private:
    void next() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
        start_ = pos_;
        tok_ = Token();
        if (pos_ >= s_.size()) return;
        const QChar c = s_[pos_];
        if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) ++pos_;
        if (s_[pos_] == QLatin1Char('\'')) {
            QString text;
            for (++pos_;; ++pos_) {
                if (pos_ >= s_.size()) fail(QStringLiteral("unterminated text"));
                if (s_[pos_] == QLatin1Char('\'')) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        ++pos_;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text += s_[pos_];
            }
            tok_ = {Token::Text, text};
        } else if (c == QLatin1Char('[')) {
            const int end = int(s_.indexOf(QLatin1Char(']'), pos_));
            if (end < 0) fail(QStringLiteral("unterminated name"));
            tok_ = {Token::Word, s_.mid(pos_ + 1, end - pos_ - 1)};
            pos_ = end + 1;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const int from = pos_;
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_'))) ++pos_;
            tok_ = {Token::Word, s_.mid(from, pos_ - from)};
        } else if (c.isDigit()) {
            const int from = pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
            tok_ = {Token::Number, s_.mid(from, pos_ - from)};
        } else {
            for (const char* two : {"<>", ">=", "<="})
                if (s_.mid(pos_, 2) == QLatin1String(two)) {
                    tok_ = {Token::Symbol, QLatin1String(two)};
                    pos_ += 2;
                    return;
                }
            if (!QStringLiteral("=<>(),.").contains(c)) fail(QStringLiteral("unexpected \"%1\"").arg(c));
            tok_ = {Token::Symbol, QString(c)};
            ++pos_;
        }
    }

    const QString& s_;
    int pos_ = 0, start_ = 0;
    Token tok_;
};

// " AND M.col = :c1 ..." from the dialog's condition, the values bound;
// only columns of the stock master and the comparisons the dialog writes.
QString itemConditions(const QString& criteria, const QSet<QString>& columns, brt::db::Params& params) {
    Tokens t(criteria);
    QString sql;
    int n = 0;
    const auto column = [&] {
        if (t.peek().kind != Token::Word) t.fail(QStringLiteral("a column expected"));
        QString name = t.take().text;
        if (t.symbol(".")) {  // the dialog's table alias
            t.take();
            if (t.peek().kind != Token::Word) t.fail(QStringLiteral("a column expected"));
            name = t.take().text;
        }
        if (!columns.contains(name.toUpper())) t.fail(QStringLiteral("\"%1\" is not a stock master column").arg(name));
        return QStringLiteral("M.[") + name + QLatin1Char(']');
    };
    const auto value = [&] {
        if (t.peek().kind != Token::Text) t.fail(QStringLiteral("a quoted value expected"));
        const QString key = QStringLiteral("c%1").arg(++n);
        params.insert(key, t.take().text);
        return QLatin1Char(':') + key;
    };
    while (t.peek().kind != Token::End) {
        if (!t.word("AND")) t.fail(QStringLiteral("\"AND\" expected"));
        t.take();
        QString left;
        if (t.word("SUBSTRING")) {
            t.take();
            t.expect("(");
            left = QStringLiteral("SUBSTRING(") + column();
            for (int i = 0; i < 2; ++i) {
                t.expect(",");
                if (t.peek().kind != Token::Number) t.fail(QStringLiteral("a whole number expected"));
                left += QLatin1Char(',') + t.take().text;
            }
            t.expect(")");
            left += QLatin1Char(')');
        } else {
            left = column();
        }
        if (t.word("IN")) {
            t.take();
            t.expect("(");
            QStringList values{value()};
            while (t.symbol(",")) {
                t.take();
                values << value();
            }
            t.expect(")");
            sql += QStringLiteral(" AND ") + left + QStringLiteral(" IN (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
            continue;
        }
        QString op;
        if (t.word("LIKE")) {
            op = QStringLiteral("LIKE");
            t.take();
        } else {
            for (const char* o : {"=", "<>", ">=", "<=", "<", ">"})
                if (t.symbol(o)) op = QLatin1String(o);
            if (op.isEmpty()) t.fail(QStringLiteral("a comparison expected"));
            t.take();
        }
        sql += QStringLiteral(" AND ") + left + QLatin1Char(' ') + op + QLatin1Char(' ') + value();
    }
    return sql;
}

QSet<QString> stockMasterColumns(brt::db::Connection& conn) {
    const brt::db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM STKMaster WHERE 1 = 0"));
    QSet<QString> out;
    for (int c = 0; c < rs.columnCount(); ++c) out.insert(rs.columns()[size_t(c)].name.toUpper());
    return out;
}

QDate suiteDate(const QVariant& v, const char* which) {
    const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        throw DbError(QStringLiteral("%1: the %2 date \"%3\" is not a date (yyyy/mm/dd)")
                          .arg(QLatin1String(kReOrder), QLatin1String(which), v.toString()));
    return d;
}

brt::db::ResultSet reOrderReport(brt::db::Connection& conn, const brt::db::ProcArgs& args) {
    using brt::db::procArg;
    QDate from = suiteDate(procArg(args, QStringLiteral("FromDate"), 2), "from");
    QDate to = suiteDate(procArg(args, QStringLiteral("ToDate"), 3), "to");
    if (from > to) std::swap(from, to);
    bool numeric = false;
    const double threshold = procArg(args, QStringLiteral("Threshold"), 4).toString().trimmed().toDouble(&numeric);
    if (!numeric)
        throw DbError(QStringLiteral("%1: the threshold \"%2\" is not a number")
                          .arg(QLatin1String(kReOrder), procArg(args, QStringLiteral("Threshold"), 4).toString()));
    const int days = int(from.daysTo(to));
    brt::db::Params params;
    params.insert(QStringLiteral("co"), procArg(args, QStringLiteral("CO"), 0));
    params.insert(QStringLiteral("br"), procArg(args, QStringLiteral("Branch"), 1));
    params.insert(QStringLiteral("fromDate"), from.toString(QStringLiteral("yyyy/MM/dd")));
    params.insert(QStringLiteral("toDate"), to.toString(QStringLiteral("yyyy/MM/dd")));
    params.insert(QStringLiteral("level"), 1.0 + threshold / 100.0);
    params.insert(QStringLiteral("days"), days);
    const QString criteria = procArg(args, QStringLiteral("Criteria"), 5).toString();
    const QString items = criteria.trimmed().isEmpty() ? QString() : itemConditions(criteria, stockMasterColumns(conn), params);
    // Sales are what left by till and account sale (credits) less returns
    // (debits): quantities are stored positive, the side gives the direction.
    const QString sql = QStringLiteral(
        "SELECT M.Branch, M.Supplier, ISNULL(C.Name, '') AS SupplierName, M.StockCode, M.Description1, M.DeptCode, "
        "M.MinQty, M.MaxQty, ISNULL(B.Onhand, 0) AS OnHand, ISNULL(O.OnOrder, 0) AS OnOrder, "
        "ISNULL(B.Onhand, 0) + ISNULL(O.OnOrder, 0) AS Available, ISNULL(S.SalesQty, 0) AS SalesQty, :days AS SalesDays, "
        "CASE WHEN :days > 0 THEN ROUND(ISNULL(S.SalesQty, 0) / :days, 2) ELSE NULL END AS AvgDailySales, "
        "CASE WHEN :days > 0 AND ISNULL(S.SalesQty, 0) > 0 THEN ROUND(ISNULL(B.Onhand, 0) * :days / S.SalesQty, 1) "
        "ELSE NULL END AS DaysCover, "
        "CASE WHEN M.MaxQty - ISNULL(B.Onhand, 0) - ISNULL(O.OnOrder, 0) > 0 THEN M.MaxQty - ISNULL(B.Onhand, 0) - "
        "ISNULL(O.OnOrder, 0) ELSE 0 END AS ReorderQty, M.PackCase "
        "FROM STKMaster M "
        "LEFT OUTER JOIN (SELECT CO, Branch, StockCode, SUM(Onhand) AS Onhand FROM STKBalance WHERE CO = :co AND "
        "Branch = :br GROUP BY CO, Branch, StockCode) B ON B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = M.StockCode "
        "LEFT OUTER JOIN (SELECT CO, Branch, StockCode, SUM(OrderQty - ReceivedQty) AS OnOrder FROM PURORDDet WHERE CO = :co "
        "AND Branch = :br AND LineStatus = 'O' AND OrderQty > ReceivedQty GROUP BY CO, Branch, StockCode) O ON O.CO = M.CO "
        "AND O.Branch = M.Branch AND O.StockCode = M.StockCode "
        "LEFT OUTER JOIN (SELECT CO, Branch, StockCode, SUM(CASE WHEN DrCr = 'C' THEN Qty ELSE -Qty END) AS SalesQty "
        "FROM STKTxan WHERE CO = :co AND Branch = :br AND TxTp IN ('POSSAL','POSCSH','POSASL','POSCSR','POSART') AND "
        "TranDate >= :fromDate AND TranDate <= :toDate GROUP BY CO, Branch, StockCode) S ON S.CO = M.CO AND "
        "S.Branch = M.Branch AND S.StockCode = M.StockCode "
        "LEFT OUTER JOIN CRDMaster C ON C.CO = M.CO AND C.Account = M.Supplier AND C.Branch = (SELECT MAX(R.SHCRD) FROM "
        "SysBRShare R WHERE R.CO = M.CO AND R.Branch = M.Branch) "
        "WHERE M.CO = :co AND M.Branch = :br AND M.LinkCode = '' AND M.Status <> 'X' AND M.StockType IN ('N','P') AND "
        "M.PurchaseItem = 'Y' AND (M.MinQty > 0 OR M.MaxQty > 0) AND ISNULL(B.Onhand, 0) + ISNULL(O.OnOrder, 0) <= "
        "M.MinQty * :level") +
                        items + QStringLiteral(" ORDER BY M.Supplier, M.StockCode");
    return conn.query(sql, params);
}

}  // namespace

void brt_RegisterPurchasing() {
    brt::db::ProcedureRegistry::instance().addProcedure(QLatin1String(kReOrder), &reOrderReport);
}
