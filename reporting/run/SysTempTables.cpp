#include "reporting/run/SysTempTables.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

QString gTableDDL;

namespace {

bool runAlone(const QString& statement) {
    sg_AddSQL(statement, QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}

}  // namespace

QString stt_ColumnType(const QString& typeCode, int length) {
    if (typeCode == QLatin1String("C")) return QStringLiteral("nvarchar(%1) NOT NULL ,").arg(length);
    if (typeCode == QLatin1String("X")) return QStringLiteral("nvarchar(max) NOT NULL ,");
    if (typeCode == QLatin1String("F")) return QStringLiteral("float DEFAULT 0 NOT NULL, ");
    if (typeCode == QLatin1String("M")) return QStringLiteral("money DEFAULT 0 NOT NULL, ");
    if (typeCode == QLatin1String("I")) return QStringLiteral("int DEFAULT 0 NOT NULL, ");
    if (typeCode == QLatin1String("P")) return QStringLiteral("Image, ");
    return QString();
}

void stt_BeginTable(const QString& tableName) {
    stt_DropTable(tableName);
    gTableDDL = QStringLiteral("CREATE TABLE [dbo].[") + tableName.trimmed() +
                QStringLiteral("] ([RecID]  int IDENTITY(1, 1) NOT NULL,");
}

void stt_AddColumn(const QString& colName, const QString& typeCode, int length) {
    gTableDDL += QLatin1Char('[') + colName + QStringLiteral("]  ") + stt_ColumnType(typeCode, length);
}

bool stt_CreateTable() {
    QString ddl = gTableDDL;
    while (!ddl.isEmpty() && ddl.back().isSpace()) ddl.chop(1);
    ddl.chop(1);
    ddl += QLatin1Char(')');
    gTableDDL = ddl;
    return runAlone(ddl);
}

bool stt_CreateIndex(const QString& tableName, const QString& indexName, const QString& columns) {
    gTableDDL = QStringLiteral("CREATE NONCLUSTERED INDEX [##") + indexName.trimmed() + QStringLiteral("] ON [dbo].[") +
                tableName.trimmed() + QStringLiteral("] ") + QStringLiteral(" (") + columns.trimmed() +
                QStringLiteral(")") + QStringLiteral(" WITH ( ") + QStringLiteral(" PAD_INDEX = OFF, ") +
                QStringLiteral(" DROP_EXISTING = OFF, ") + QStringLiteral(" STATISTICS_NORECOMPUTE = OFF, ") +
                QStringLiteral(" SORT_IN_TEMPDB = OFF, ") + QStringLiteral(" ONLINE = OFF, ") +
                QStringLiteral(" ALLOW_ROW_LOCKS = ON, ") + QStringLiteral(" ALLOW_PAGE_LOCKS = ON) ") +
                QStringLiteral(" ON [PRIMARY] ");
    return runAlone(gTableDDL);
}

bool stt_DropTable(const QString& tableName) {
    const QString name = tableName.trimmed();
    if (tableName.startsWith(QLatin1Char('#')))
        return runAlone(QStringLiteral("IF OBJECT_ID(") + sg_Quoted(QStringLiteral("tempdb..") + name) +
                        QStringLiteral(") IS NOT NULL ") + QStringLiteral(" DROP TABLE ") + name);
    // A permanent table that is not there needs no statement at all; the
    // batch is still consumed so that the caller's state is the same.
    if (!stt_FindLiveTable(tableName)) {
        sg_ClearSQL();
        return true;
    }
    return runAlone(QStringLiteral("DROP TABLE [") + tableName + QLatin1Char(']'));
}

bool stt_FindLiveTable(const QString& tableName) {
    BrtQuery q(QStringLiteral("qryFindLiveTable"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM INFORMATION_SCHEMA.[TABLES] ") + QStringLiteral(" WHERE TABLE_NAME = ") +
             sg_Quoted(tableName));
    try {
        q.Open();
        return !q.IsEmpty();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999991"), QStringLiteral("Temp DB SQL Error :") + QLatin1Char('\r') + QString::fromUtf8(e.what()),
                     QStringLiteral("SysTempTables"), QStringLiteral("stt_FindLiveTable"));
        return true;
    }
}
