#include "core/BrtQuery.h"

#include "core/SysFuncText.h"

#include <algorithm>
#include <cmath>

using brt::db::DbError;
using brt::db::ResultSet;

namespace {
ConnectionFactory gFactory;

std::unique_ptr<brt::db::Connection> makeConn(const brt::db::ConnectParams& p) {
    return gFactory ? gFactory(p) : brt::db::makeConnection(p);
}
}  // namespace

void sg_SetConnectionFactory(ConnectionFactory factory) { gFactory = std::move(factory); }

// ---- BrtConnection ----

BrtConnection::BrtConnection(QString name, bool lostConnectionRule) : name_(std::move(name)), rule_(lostConnectionRule) {}

BrtConnection::~BrtConnection() {
    for (BrtQuery* q : queries_) q->conn_ = nullptr;
    try {
        if (conn_) conn_->close();
    } catch (...) {
    }
}

void BrtConnection::attach(BrtQuery* q) { queries_.push_back(q); }
void BrtConnection::detach(BrtQuery* q) { queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end()); }

void BrtConnection::Open(const brt::db::ConnectParams& params) {
    Close();
    params_ = params;
    conn_ = makeConn(params_);
    try {
        conn_->open();
    } catch (...) {
        // No half-made connection stays behind to fail every later query.
        conn_.reset();
        throw;
    }
}

void BrtConnection::Close() {
    CloseQueries();
    inTrans_ = false;
    if (conn_ && conn_->isOpen()) conn_->close();
    conn_.reset();
}

bool BrtConnection::Connected() const { return conn_ && conn_->isOpen(); }

void BrtConnection::Reconnect() {
    inTrans_ = false;
    if (conn_) {
        try {
            conn_->close();
        } catch (...) {
        }
    }
    conn_ = makeConn(params_);
    conn_->open();
}

void BrtConnection::CloseQueries() {
    for (BrtQuery* q : queries_) q->Close();
}

template <class F>
ResultSet BrtConnection::withRule(F&& run) {
    if (!conn_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("%1: not connected").arg(name_));
    try {
        return run();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::ConnectionLost) throw;
        if (InTransaction()) {
            // The server has dropped the transaction with the connection:
            // nothing of it may be run again outside it.
            RollbackTrans();
            if (rule_) {
                // Ready for the caller's next step; this one is not repeated.
                try {
                    Reconnect();
                } catch (const DbError&) {
                }
            }
            throw;
        }
        if (!rule_) throw;
        Reconnect();
        return run();
    }
}

ResultSet BrtConnection::Execute(const QString& sql, const brt::db::Params& params) {
    return withRule([&] { return conn_->execute(sql, params); });
}

ResultSet BrtConnection::OpenDataSet(const QString& sql, const brt::db::Params& params) {
    return withRule([&] { return conn_->query(sql, params); });
}

void BrtConnection::BeginTrans() {
    if (!conn_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("%1: not connected").arg(name_));
    if (rule_ && !conn_->isOpen()) Reconnect();
    conn_->beginTransaction();
    inTrans_ = true;
}

void BrtConnection::CommitTrans() {
    if (!conn_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("%1: not connected").arg(name_));
    inTrans_ = false;
    conn_->commit();
}

void BrtConnection::RollbackTrans() {
    inTrans_ = false;
    if (!conn_) return;
    try {
        if (conn_->isOpen() && conn_->inTransaction()) conn_->rollback();
    } catch (const DbError&) {
    }
}

bool BrtConnection::InTransaction() const { return inTrans_ || (conn_ && conn_->isOpen() && conn_->inTransaction()); }

QString BrtConnection::SessionId() {
    if (!conn_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("%1: not connected").arg(name_));
    return conn_->sessionId();
}

// ---- BrtField ----

QString BrtField::AsString() const {
    if (value_.isNull()) return QString();
    switch (value_.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value_.toDateTime();
        return dt.time() == QTime(0, 0) ? sg_FormatDate(dt.date()) : sg_FormatDateTime(dt);
    }
    case QMetaType::QDate: return sg_FormatDate(value_.toDate());
    case QMetaType::QTime: return sg_FormatTime(value_.toTime());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits, as amounts are shown: 0.1 + 0.2 reads 0.3.
        const double d = value_.toDouble();
        return std::isfinite(d) && std::abs(d) < 1e15 ? QString::number(d, 'g', 15) : sg_SqlNumber(d);
    }
    case QMetaType::Bool: return value_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromUtf8(value_.toByteArray());
    default: return value_.toString();
    }
}

int BrtField::AsInteger() const {
    if (value_.isNull()) return 0;
    bool ok = false;
    const int i = value_.toInt(&ok);
    if (ok) return i;
    return int(std::llround(value_.toDouble()));
}

qint64 BrtField::AsLargeInt() const { return value_.isNull() ? 0 : value_.toLongLong(); }

double BrtField::AsFloat() const {
    if (value_.isNull()) return 0;
    bool ok = false;
    const double d = value_.toDouble(&ok);
    return ok ? d : 0;
}

bool BrtField::AsBoolean() const {
    if (value_.isNull()) return false;
    switch (value_.typeId()) {
    case QMetaType::Bool: return value_.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return value_.toDouble() != 0;
    default: {
        const QString s = value_.toString().trimmed().toUpper();
        return s == QLatin1String("Y") || s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("1");
    }
    }
}

QDateTime BrtField::AsDateTime() const {
    if (value_.isNull()) return {};
    if (value_.typeId() == QMetaType::QDateTime) return value_.toDateTime();
    if (value_.typeId() == QMetaType::QDate) return QDateTime(value_.toDate(), QTime(0, 0));
    const QString s = value_.toString().trimmed();
    const QDate d = sg_ParseDate(s);
    if (!d.isValid()) return {};
    QTime t(0, 0);
    const int blank = s.indexOf(QLatin1Char(' '));
    if (blank > 0) {
        const QString ts = s.mid(blank + 1);
        QTime parsed = QTime::fromString(ts.left(12), QStringLiteral("HH:mm:ss.zzz"));
        if (!parsed.isValid()) parsed = QTime::fromString(ts.left(8), QStringLiteral("HH:mm:ss"));
        if (parsed.isValid()) t = parsed;
    }
    return QDateTime(d, t);
}

QByteArray BrtField::AsBytes() const {
    if (value_.typeId() == QMetaType::QByteArray) return value_.toByteArray();
    return value_.toString().toUtf8();
}

// ---- BrtQuery ----

BrtQuery::BrtQuery(QString name, BrtConnection* connection) : name_(std::move(name)), conn_(connection) {
    if (conn_) conn_->attach(this);
}

BrtQuery::~BrtQuery() {
    if (conn_) conn_->detach(this);
}

void BrtQuery::SetConnection(BrtConnection* connection) {
    Close();
    if (conn_) conn_->detach(this);
    conn_ = connection;
    if (conn_) conn_->attach(this);
}

void BrtQuery::SetSQL(const QString& text) {
    sql_.clear();
    sql_ << text;
}

void BrtQuery::Open() {
    Close();
    if (!conn_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("%1: no connection").arg(name_));
    data_ = conn_->OpenDataSet(SQLText(), params_);
    active_ = true;
    pos_ = 0;
}

void BrtQuery::SetData(ResultSet rows) {
    data_ = std::move(rows);
    active_ = true;
    pos_ = 0;
}

void BrtQuery::Close() {
    active_ = false;
    pos_ = 0;
    data_ = ResultSet();
}

void BrtQuery::ExecSQL() {
    if (!conn_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("%1: no connection").arg(name_));
    conn_->Execute(SQLText(), params_);
}

BrtField BrtQuery::FieldByName(const QString& name) const {
    const int c = data_.indexOf(name);
    if (c < 0) throw DbError(DbError::Kind::Sql, QStringLiteral("%1: Field '%2' not found").arg(name_, name));
    if (Eof()) return BrtField(data_.columns()[size_t(c)].name, QVariant());
    return BrtField(data_.columns()[size_t(c)].name, data_.value(pos_, c));
}

BrtField BrtQuery::Fields(int index) const {
    if (index < 0 || index >= data_.columnCount())
        throw DbError(DbError::Kind::Sql, QStringLiteral("%1: List index out of bounds (%2)").arg(name_).arg(index));
    if (Eof()) return BrtField(data_.columns()[size_t(index)].name, QVariant());
    return BrtField(data_.columns()[size_t(index)].name, data_.value(pos_, index));
}
