/*
 * Stands in for a database in tests: statements are not run but sorted into lists on a shared
 * FakeServer. Outside a transaction a statement goes straight to committed; inside one it waits in
 * pending until commit moves it, or rollback, close or a drop discards it. The server is held by
 * shared pointer, so its lists outlive a connection and a test can follow a reconnect. The factory
 * has to be installed before the code under test asks for a connection.
 */
#include "core/support/FakeConnection.h"

#include "core/BrtQuery.h"

using brt::db::DbError;

namespace {
class FakeConnection : public brt::db::Connection {
public:
    FakeConnection(const brt::db::ConnectParams& p, std::shared_ptr<FakeServer> s) : Connection(p), s_(std::move(s)) {}
    void open() override {
        // The message is cleared before the throw, so one open fails and a retry succeeds. A
        // failed open counts in neither opens nor log.
        if (!s_->openError.isEmpty()) {
            const QString m = s_->openError;
            s_->openError.clear();
            throw DbError(DbError::Kind::Connect, m);
        }
        open_ = true;
        ++s_->opens;
        s_->log << "OPEN";
    }
    void close() override {
        if (inTrans_) s_->pending.clear();
        inTrans_ = false;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    brt::db::ResultSet execute(const QString& sql, const brt::db::Params&) override {
        run(sql);
        return {};
    }
    brt::db::ResultSet query(const QString& sql, const brt::db::Params&) override {
        run(sql);
        return s_->result;
    }
    void beginTransaction() override {
        check();
        inTrans_ = true;
        s_->log << "BEGIN";
    }
    void commit() override {
        check();
        s_->committed << s_->pending;
        s_->pending.clear();
        inTrans_ = false;
        s_->log << "COMMIT";
    }
    void rollback() override {
        s_->pending.clear();
        inTrans_ = false;
        s_->log << "ROLLBACK";
    }
    bool inTransaction() const override { return inTrans_; }
    QString sessionId() override { return QStringLiteral("51"); }
    brt::db::Catalogue& catalogue() override { throw DbError(QStringLiteral("no catalogue")); }

private:
    void check() {
        if (!open_) throw DbError(DbError::Kind::NotOpen, QStringLiteral("not open"));
    }
    void run(const QString& sql) {
        check();
        // Counts calls, not statements: with dropNext at 1 a batch "A;B" is lost whole, and the
        // next call fails as not open until open() is called again.
        if (s_->dropNext > 0) {
            --s_->dropNext;
            // The server forgets the connection and whatever it had begun.
            open_ = false;
            inTrans_ = false;
            s_->pending.clear();
            s_->log << "DROPPED";
            throw DbError(DbError::Kind::ConnectionLost, QStringLiteral("Connection failure"));
        }
        s_->log << sql;
        // A batch fails whole at the failing statement; what ran before it
        // stays pending in the transaction (or committed without one).
        for (const auto& stmt : sql.split(';', Qt::SkipEmptyParts)) {
            const QString st = stmt.trimmed();
            if (st.isEmpty()) continue;
            // With failOn "Nowhere", the batch "A; Nowhere; B" keeps A, throws at the second
            // statement and never reaches B, though log holds the whole text.
            if (!s_->failOn.isEmpty() && st.contains(s_->failOn))
                throw DbError(DbError::Kind::Sql, QStringLiteral("Invalid object name 'Nowhere'."));
            (inTrans_ ? s_->pending : s_->committed) << st;
        }
    }
    std::shared_ptr<FakeServer> s_;
    bool open_ = false;
    bool inTrans_ = false;
};
}  // namespace

std::shared_ptr<FakeServer> installFakeServer() {
    auto server = std::make_shared<FakeServer>();
    sg_SetConnectionFactory([server](const brt::db::ConnectParams& p) { return std::make_unique<FakeConnection>(p, server); });
    return server;
}

void removeFakeServer() { sg_SetConnectionFactory({}); }
