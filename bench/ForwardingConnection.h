#pragma once
// A connection that hands everything to the one it wraps and lets a
// benchmark see each statement on its way (to count or keep it).
#include "core/BrtQuery.h"
#include "core/db/Connection.h"

#include <functional>
#include <memory>
#include <utility>

class ForwardingConnection : public brt::db::Connection {
public:
    explicit ForwardingConnection(std::unique_ptr<brt::db::Connection> inner)
        : Connection(inner->params()), inner_(std::move(inner)) {}
    void open() override { inner_->open(); }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    brt::db::ResultSet execute(const QString& sql, const brt::db::Params& p) override {
        seen(sql);
        return inner_->execute(sql, p);
    }
    brt::db::ResultSet query(const QString& sql, const brt::db::Params& p) override {
        seen(sql);
        return inner_->query(sql, p);
    }
    void beginTransaction() override { inner_->beginTransaction(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    bool inTransaction() const override { return inner_->inTransaction(); }
    QString sessionId() override { return inner_->sessionId(); }
    brt::db::Catalogue& catalogue() override { return inner_->catalogue(); }

protected:
    virtual void seen(const QString& sql) = 0;

private:
    std::unique_ptr<brt::db::Connection> inner_;
};

// Every statement the connections made from here on send passes `seen`
// first (to keep the one a baseline runs, or to count them).
inline void bench_SeeStatements(std::function<void(const QString&)> seen) {
    class Seeing : public ForwardingConnection {
    public:
        Seeing(std::unique_ptr<brt::db::Connection> inner, std::function<void(const QString&)> seen)
            : ForwardingConnection(std::move(inner)), seen_(std::move(seen)) {}

    protected:
        void seen(const QString& sql) override { seen_(sql); }

    private:
        std::function<void(const QString&)> seen_;
    };
    sg_SetConnectionFactory([seen](const brt::db::ConnectParams& p) -> std::unique_ptr<brt::db::Connection> {
        return std::make_unique<Seeing>(brt::db::makeConnection(p), seen);
    });
}
