/*
 * Holds what an engine gets when it does not override the optional parts of Catalogue and
 * Connection. Some defaults answer plainly, some throw Unsupported, and bulk rows go through an
 * ordinary parameterised INSERT.
 */
#include "core/db/Connection.h"

namespace brt::db {

// Reads the table's whole column list on each call and ignores case, so "tillno" finds "TillNo".
std::optional<ColumnInfo> Catalogue::column(const QString& table, const QString& column) {
    for (auto& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

QStringList Catalogue::tables() {
    throw DbError(DbError::Kind::Unsupported, QStringLiteral("The catalogue of this engine does not list its tables."));
}

std::vector<IndexInfo> Catalogue::indexes(const QString& table) {
    throw DbError(DbError::Kind::Unsupported,
                  QStringLiteral("The catalogue of this engine does not list the indexes of table '%1'.").arg(table));
}

QString Catalogue::defaultConstraint(const QString&, const QString&) { return {}; }

std::shared_ptr<brt::sql::Schema> Connection::tableShapes(const QStringList&) { return nullptr; }

namespace {

// An INSERT with named parameters, one run a row.
class StatementRowWriter final : public RowWriter {
public:
    // Columns A and B give "([A], [B]) VALUES (:brt_w1, :brt_w2)". A "]" inside a column name is
    // doubled, but the table name goes in as passed.
    StatementRowWriter(Connection& c, const QString& table, const QStringList& columns) : c_(c), count_(int(columns.size())) {
        QStringList names, params;
        for (int i = 0; i < count_; ++i) {
            names << QLatin1Char('[') + QString(columns.at(i)).replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
            params << QStringLiteral(":brt_w%1").arg(i + 1);
        }
        sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1String(", ")), params.join(QLatin1String(", ")));
    }
    void write(const std::vector<QVariant>& values) override {
        Params p;
        // Parameter names are bound without the colon. A row shorter than the column list is
        // filled up with nulls, and surplus values are ignored.
        for (int i = 0; i < count_; ++i) p.insert(QStringLiteral("brt_w%1").arg(i + 1), size_t(i) < values.size() ? values[size_t(i)] : QVariant());
        c_.execute(sql_, p);
    }

private:
    Connection& c_;
    int count_;
    QString sql_;
};

}  // namespace

std::unique_ptr<RowWriter> Connection::rowWriter(const QString& table, const QStringList& columns) {
    return std::make_unique<StatementRowWriter>(*this, table, columns);
}

// With no translation to use, the program is ignored and the original text is run.
ResultSet Connection::executeTranslated(const QString& sql, const std::shared_ptr<const brt::sql::Program>&) { return execute(sql); }

}  // namespace brt::db
