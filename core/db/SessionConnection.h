#pragma once
#include "core/db/Connection.h"
#include "core/db/NativeSession.h"

#include <memory>

namespace brt::db {

// A connection over one native session: the open state, the transaction
// calls and the not-open check that every such connection shares.
class SessionConnection : public Connection {
public:
    bool isOpen() const override { return open_ && session_->isOpen(); }

    void beginTransaction() override {
        requireOpen();
        session_->begin();
        inTx_ = true;
    }
    void commit() override {
        requireOpen();
        session_->commit();
        inTx_ = false;
    }
    void rollback() override {
        requireOpen();
        inTx_ = false;
        session_->rollback();
    }

protected:
    SessionConnection(ConnectParams p, std::unique_ptr<NativeSession> s)
        : Connection(std::move(p)), session_(std::move(s)) {}

    void requireOpen() const {
        if (!isOpen()) throw DbError(DbError::Kind::NotOpen, QStringLiteral("The connection is not open."));
    }

    std::unique_ptr<NativeSession> session_;
    bool open_ = false;
    bool inTx_ = false;
    QString spid_;
};

}  // namespace brt::db
