#include "core/db/PassThroughConnection.h"

#include "core/db/SessionConnection.h"

namespace brt::db {

namespace {

class MissingCatalogue final : public Catalogue {
public:
    [[noreturn]] static void fail() {
        throw DbError(DbError::Kind::Unsupported, QStringLiteral("This connection has no catalogue."));
    }
    bool tableExists(const QString&) override { fail(); }
    std::vector<ColumnInfo> columns(const QString&) override { fail(); }
    bool indexExists(const QString&, const QString&) override { fail(); }
    bool constraintExists(const QString&, const QString&) override { fail(); }
    bool procedureExists(const QString&) override { fail(); }
};

class PassThroughConnection final : public SessionConnection {
public:
    PassThroughConnection(ConnectParams p, std::unique_ptr<NativeSession> s, CatalogueFactory f)
        : SessionConnection(std::move(p), std::move(s)) {
        catalogue_ = f ? f(*this) : std::make_unique<MissingCatalogue>();
    }
    ~PassThroughConnection() override {
        try {
            close();
        } catch (...) {
        }
    }

    void open() override {
        close();
        session_->open(params_);
        open_ = true;
    }
    void close() override {
        if (!open_) return;
        open_ = false;
        inTx_ = false;
        spid_.clear();
        session_->close();
    }

    ResultSet execute(const QString& sql, const Params& params) override {
        requireOpen();
        return session_->runBatch(sql, params);
    }
    ResultSet query(const QString& sql, const Params& params) override {
        requireOpen();
        return session_->run(sql, params);
    }

    bool inTransaction() const override { return open_ && inTx_; }

    QString sessionId() override {
        requireOpen();
        if (spid_.isEmpty()) {
            const ResultSet rs = session_->run(QStringLiteral("SELECT @@SPID AS SPID"));
            if (rs.rowCount() > 0) spid_ = rs.value(0, 0).toString();
        }
        return spid_;
    }

    Catalogue& catalogue() override { return *catalogue_; }

private:
    std::unique_ptr<Catalogue> catalogue_;
};

}  // namespace

std::unique_ptr<Connection> makePassThroughConnection(const ConnectParams& params, std::unique_ptr<NativeSession> session,
                                                      CatalogueFactory catalogue) {
    return std::make_unique<PassThroughConnection>(params, std::move(session), std::move(catalogue));
}

}  // namespace brt::db
