#pragma once
// Named connections and queries of the data modules: the shape the program's
// forms use (Open, Eof, Next, FieldByName(..).AsString, ExecSQL) over the
// database layer. A query fetches its whole result when it opens.
#include "core/db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class BrtQuery;

// Builds the (unopened) connection for a set of parameters; tests install a
// fake. An empty factory means brt::db::makeConnection.
using ConnectionFactory = std::function<std::unique_ptr<brt::db::Connection>(const brt::db::ConnectParams&)>;
void sg_SetConnectionFactory(ConnectionFactory factory);

// One named connection of a data module.
//
// Lost-connection rule (when the connection has it): a connection that drops
// while a statement runs outside an explicit transaction is reopened and the
// statement run once more; one that drops while a data set opens is reopened
// and the data set opened again. Inside an explicit transaction nothing is
// run again: the transaction is rolled back whole and the error goes to the
// caller, since a repeat would run outside the lost transaction.
class BrtConnection {
public:
    BrtConnection(QString name, bool lostConnectionRule);
    ~BrtConnection();
    BrtConnection(const BrtConnection&) = delete;
    BrtConnection& operator=(const BrtConnection&) = delete;

    const QString& Name() const { return name_; }
    bool HasLostConnectionRule() const { return rule_; }

    // Closes first when open (which closes its queries). Throws DbError.
    void Open(const brt::db::ConnectParams& params);
    // Closes every query bound to the connection, then disconnects. Closing
    // a closed connection does nothing.
    void Close();
    bool Connected() const;
    // Reopens with the last parameters (the lost-connection rule).
    void Reconnect();

    brt::db::ResultSet Execute(const QString& sql, const brt::db::Params& params = {});
    brt::db::ResultSet OpenDataSet(const QString& sql, const brt::db::Params& params = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();  // never throws: a lost connection has no transaction left
    bool InTransaction() const;

    QString SessionId();
    brt::db::Connection* Native() { return conn_.get(); }
    const brt::db::ConnectParams& Params() const { return params_; }

    // Closes the queries bound to the connection; the connection stays.
    void CloseQueries();

private:
    friend class BrtQuery;
    template <class F>
    brt::db::ResultSet withRule(F&& run);
    void attach(BrtQuery* q);
    void detach(BrtQuery* q);

    QString name_;
    bool rule_;
    brt::db::ConnectParams params_;
    std::unique_ptr<brt::db::Connection> conn_;
    bool inTrans_ = false;
    std::vector<BrtQuery*> queries_;
};

// One field of the current row.
class BrtField {
public:
    BrtField() = default;
    BrtField(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}
    const QString& FieldName() const { return name_; }
    const QVariant& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    // Dates and times in the program's formats ("yyyy/MM/dd", "HH:mm:ss").
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    // "Y"/"T"/"True"/non-zero numbers are true.
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

private:
    QString name_;
    QVariant value_;
};

class BrtQuery {
public:
    BrtQuery(QString name, BrtConnection* connection);
    ~BrtQuery();
    BrtQuery(const BrtQuery&) = delete;
    BrtQuery& operator=(const BrtQuery&) = delete;

    const QString& Name() const { return name_; }
    BrtConnection* Connection() const { return conn_; }
    void SetConnection(BrtConnection* connection);  // closes first

    // The statement text, built as lines.
    void ClearSQL() { sql_.clear(); }
    void AddSQL(const QString& line) { sql_ << line; }
    void SetSQL(const QString& text);
    QString SQLText() const { return sql_.join(QLatin1String("\r\n")); }
    // Named parameters (":name" in the text), e.g. binary pictures.
    void SetParam(const QString& name, const QVariant& value) { params_.insert(name, value); }
    void ClearParams() { params_.clear(); }
    const brt::db::Params& Parameters() const { return params_; }

    // Runs the text and fetches every row; throws DbError.
    void Open();
    void Close();
    bool Active() const { return active_; }
    // Runs a statement that returns no rows; throws DbError.
    void ExecSQL();
    // Opens the query on rows the caller already holds.
    void SetData(brt::db::ResultSet rows);

    bool Eof() const { return !active_ || pos_ >= data_.rowCount(); }
    bool Bof() const { return !active_ || pos_ <= 0; }
    void First() { pos_ = 0; }
    void Last() { pos_ = data_.rowCount() > 0 ? data_.rowCount() - 1 : 0; }
    void Next() { if (pos_ < data_.rowCount()) ++pos_; }
    void Prior() { if (pos_ > 0) --pos_; }
    int RecordCount() const { return active_ ? data_.rowCount() : 0; }
    int RecNo() const { return pos_ + 1; }
    bool IsEmpty() const { return RecordCount() == 0; }

    int FieldCount() const { return data_.columnCount(); }
    bool FindField(const QString& name) const { return data_.indexOf(name) >= 0; }
    // The field of the current row; throws DbError when there is no such field.
    BrtField FieldByName(const QString& name) const;
    BrtField Fields(int index) const;

    // The fetched rows, for grids and the report pipelines.
    const brt::db::ResultSet& Data() const { return data_; }

private:
    friend class BrtConnection;
    QString name_;
    BrtConnection* conn_;
    QStringList sql_;
    brt::db::Params params_;
    brt::db::ResultSet data_;
    bool active_ = false;
    int pos_ = 0;
};
