// The schema pass on tData's till connection: catalogue questions on the
// connection itself, each statement through the shared batch 1 and the till
// executor, which records a failed statement in gLastError and the till
// failure file.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "tilldb/SysTillDBMods.h"

#include <QFile>
#include <exception>

namespace brt::tilldb {

using brt::db::DbError;

namespace {

// As the executor does with a failed batch: the statements replace the
// previous content of the till failure file.
void writeFailure(const QStringList& batches) {
    QFile f(sg_TillSQLErrorFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    for (const auto& b : batches) f.write((sg_MaskSQLSecrets(b) + QStringLiteral(" ;\r\n")).toUtf8());
}

class TillExecutorTarget final : public SchemaTarget {
public:
    brt::db::Connection& connection() override {
        auto* c = tData.BrantelTILL.Native();
        if (!c || !tData.BrantelTILL.Connected())
            throw DbError(DbError::Kind::NotOpen, QStringLiteral("Not connected to the TILL database."));
        return *c;
    }

    bool execBatch(const QString& sql) override {
        sg_AddSQL(sql, QStringLiteral("NEW"));
        const bool ok = tData.til_ExecSQL(1);
        lost_ = !ok && !tData.BrantelTILL.Connected();
        return ok;
    }

    bool execTogether(const QStringList& batches) override {
        auto& conn = tData.BrantelTILL;
        gLastError.clear();
        lost_ = false;
        try {
            conn.BeginTrans();
            for (const auto& b : batches) conn.Execute(b);
            conn.CommitTrans();
            return true;
        } catch (const DbError& e) {
            conn.RollbackTrans();
            writeFailure(batches);
            gLastError = QLatin1String(kUnitTill) + QLatin1String(".til_ExecSQL - Error Executing SQL Command. Reason: ") +
                         e.message();
            lost_ = e.kind() == DbError::Kind::ConnectionLost || e.kind() == DbError::Kind::NotOpen;
            return false;
        }
    }
};

}  // namespace

TillUpgradeResult UpgradeTillDatabase() {
    if (!tData.BrantelTILL.Connected()) {
        try {
            tData.ConnectDB_TIL();
        } catch (const std::exception&) {
        }
    }
    if (!tData.BrantelTILL.Connected()) {
        TillUpgradeResult r;
        r.failures.push_back({0, QStringLiteral("connect to the till database"),
                              gLastError.isEmpty() ? QStringLiteral("Not connected to the TILL database.") : gLastError});
        r.stoppedEarly = true;
        return r;
    }
    TillExecutorTarget target;
    return UpgradeTillDatabase(target);
}

}  // namespace brt::tilldb
