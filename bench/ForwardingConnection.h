#pragma once
// A connection that hands everything to the one it wraps and lets a
// benchmark see each statement on its way (to count or keep it).
#include "core/db/Connection.h"

#include <memory>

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
