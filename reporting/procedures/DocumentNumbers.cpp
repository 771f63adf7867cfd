#include "reporting/procedures/EmbeddedProcedures.h"

#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"


namespace {

using namespace brt::db;

ResultSet zeroRow() {
    ResultSet rs({ColumnDef{QStringLiteral("NUMBER"), ColumnType::Integer, 0}});
    rs.addRow({QVariant(qint64(0))});
    return rs;
}

ResultSet generateNumber(Connection& conn, const ProcArgs& args) {
    const QString co = procArg(args, QStringLiteral("CO"), 0).toString().trimmed();
    const QString branch = procArg(args, QStringLiteral("BRANCH"), 1).toString().trimmed();
    const QString mod = procArg(args, QStringLiteral("MODCODE"), 2).toString().trimmed();
    const QString txtp = procArg(args, QStringLiteral("TXTP"), 3).toString().trimmed();
    if (co.isEmpty() || branch.isEmpty() || mod.isEmpty() || txtp.isEmpty() || co.size() > 10 || branch.size() > 10 ||
        mod.size() > 3 || txtp.size() > 6)
        return zeroRow();
    const Params key{{QStringLiteral("co"), co}, {QStringLiteral("br"), branch}, {QStringLiteral("mod"), mod},
                     {QStringLiteral("tp"), txtp}};
    // The caller's transaction already holds the database's write lock (the
    // engine begins every transaction as a writer); otherwise take one for
    // the read and the advance together.
    const bool own = !conn.inTransaction();
    if (own) conn.beginTransaction();
    try {
        conn.execute(QStringLiteral(
            "IF OBJECT_ID('SysNumberSeries') IS NULL "
            "CREATE TABLE SysNumberSeries (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10) NOT NULL, "
            "Branch nvarchar(10) NOT NULL, ModCode nvarchar(3) NOT NULL, TxTp nvarchar(6) NOT NULL, "
            "LastNumber int NOT NULL DEFAULT 0, CONSTRAINT SysNumberSeries_idx00 PRIMARY KEY (RecID))"));
        const QString where = QStringLiteral(" WHERE [CO] = :co AND [Branch] = :br AND [ModCode] = :mod AND [TxTp] = :tp");
        ResultSet cur = conn.execute(QStringLiteral("SELECT [LastNumber] FROM SysNumberSeries") + where, key);
        qint64 next = 1;
        if (cur.rowCount() == 0) {
            conn.execute(QStringLiteral("INSERT INTO SysNumberSeries (CO, Branch, ModCode, TxTp, LastNumber) "
                                        "VALUES (:co, :br, :mod, :tp, 1)"),
                         key);
        } else {
            next = cur.value(0, 0).toLongLong() + 1;
            Params p = key;
            p.insert(QStringLiteral("n"), next);
            conn.execute(QStringLiteral("UPDATE SysNumberSeries SET [LastNumber] = :n") + where, p);
        }
        if (own) conn.commit();
        ResultSet rs({ColumnDef{QStringLiteral("NUMBER"), ColumnType::Integer, 0}});
        rs.addRow({QVariant(next)});
        return rs;
    } catch (...) {
        if (own && conn.inTransaction()) conn.rollback();
        throw;
    }
}

}  // namespace

void brt_RegisterDocumentNumbers() {
    ProcedureRegistry::instance().addProcedure(QLatin1String(kGenerateNumberProcedure), &generateNumber);
}
