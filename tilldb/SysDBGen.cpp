#include "tilldb/SysDBGen.h"

#include "core/SessionState.h"

#include <algorithm>

namespace brt::tilldb {

using brt::db::DbError;

namespace {

// The unit name the look-up failure texts carry.
const QString kUnit = QStringLiteral("SysDEBGen");

bool isTextType(const QString& t) {
    return t == QLatin1String("varchar") || t == QLatin1String("nvarchar") || t == QLatin1String("char");
}

bool isLongType(const QString& t) {
    return t == QLatin1String("ntext") || t == QLatin1String("text") || t == QLatin1String("image");
}

bool isNumericType(const QString& t) {
    static const QStringList numeric = {QStringLiteral("float"),    QStringLiteral("int"),
                                        QStringLiteral("smallint"), QStringLiteral("bigint"),
                                        QStringLiteral("decimal"),  QStringLiteral("tinyint"),
                                        QStringLiteral("smallmoney"), QStringLiteral("money"),
                                        QStringLiteral("numeric")};
    return numeric.contains(t);
}

QString lookupFailure(const char* routine, const QString& question, const QString& reason) {
    return QStringLiteral("[%1.%2] Falied to open SQL query \"%3\". Reason: %4")
        .arg(kUnit, QLatin1String(routine), question, reason);
}

}  // namespace

QString sdb_Quoted(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString sdb_Bracketed(const QString& name) {
    QString v = name;
    v.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + v + QLatin1Char(']');
}

bool SchemaTarget::execTogether(const QStringList& batches) {
    auto& conn = connection();
    gLastError.clear();
    lost_ = false;
    try {
        conn.beginTransaction();
        for (const auto& b : batches) conn.execute(b);
        conn.commit();
        return true;
    } catch (const DbError& e) {
        if (conn.inTransaction()) {
            try {
                conn.rollback();
            } catch (const DbError&) {
            }
        }
        gLastError = e.message();
        lost_ = e.kind() == DbError::Kind::ConnectionLost || e.kind() == DbError::Kind::NotOpen;
        return false;
    }
}

bool ConnectionTarget::execBatch(const QString& sql) { return execTogether({sql}); }

brt::db::Catalogue& SysDBGen::catalogue() {
    ++questions_;
    return target_.connection().catalogue();
}

void SysDBGen::recordFailure(const QString& what, const QString& reason) {
    failures_.push_back({step_, what, reason});
}

bool SysDBGen::run(const QString& sql) {
    sent_ << sql;
    if (target_.execBatch(sql)) return true;
    ++failedStatements_;
    if (target_.connectionLost()) lost_ = true;
    recordFailure(sql, gLastError);
    return false;
}

bool SysDBGen::runTogether(const QStringList& batches) {
    sent_ << batches;
    if (target_.execTogether(batches)) return true;
    ++failedStatements_;
    if (target_.connectionLost()) lost_ = true;
    recordFailure(batches.join(QLatin1String("\n")), gLastError);
    return false;
}

bool SysDBGen::sdb_Local_Query(const QString& sql, const QString& mode) {
    try {
        ++questions_;
        const auto rs = target_.connection().query(sql);
        if (rs.empty()) return false;
        if (mode.compare(QLatin1String("FC"), Qt::CaseInsensitive) == 0) {
            gColumnDataType = rs.value(0, QStringLiteral("DATA_TYPE")).toString();
            gColumnMaxLength = rs.value(0, QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).toInt();
        }
        return true;
    } catch (const DbError& e) {
        throw DbError(e.kind(), QStringLiteral("[%1.sdb_Local_Query] SQL Error open SQL query \"%2\". Reason: %3")
                                    .arg(QStringLiteral("BrtQuery"), sql, e.message()));
    }
}

void SysDBGen::noteError(const DbError& e) {
    if (e.kind() == DbError::Kind::ConnectionLost || e.kind() == DbError::Kind::NotOpen) lost_ = true;
}

bool SysDBGen::sdb_FindTable(const QString& table) {
    try {
        return catalogue().tableExists(table);
    } catch (const DbError& e) {
        noteError(e);
        gLastError = lookupFailure("sdb_FindTable", QStringLiteral("table ") + table, e.message());
        recordFailure(QStringLiteral("table ") + table, gLastError);
        return false;
    }
}

bool SysDBGen::sdb_FindColumn(const QString& table, const QString& column) {
    gColumnDataType.clear();
    gColumnMaxLength = 0;
    try {
        const auto c = catalogue().column(table, column);
        if (!c) return false;
        gColumnDataType = c->type;
        gColumnMaxLength = c->width;
        return true;
    } catch (const DbError& e) {
        noteError(e);
        const QString q = QStringLiteral("column %1.%2").arg(table, column);
        gLastError = lookupFailure("sdb_FindColumn", q, e.message());
        recordFailure(q, gLastError);
        return false;
    }
}

bool SysDBGen::sdb_CreateTable(const QString& table, const QString& createText) {
    if (sdb_FindTable(table)) return true;
    const QString t = table.trimmed();
    const bool created = run(createText);
    // The key statement runs whatever became of the CREATE: after a failed
    // table look-up the table may exist without its key.
    const bool keyed = run(QStringLiteral("ALTER TABLE [dbo].") + sdb_Bracketed(t) + QStringLiteral("  ADD CONSTRAINT ") +
                           sdb_Bracketed(t + QStringLiteral("_idx00")) + QStringLiteral(" PRIMARY KEY ([RecID])"));
    return created && keyed;
}

bool SysDBGen::sdb_DropTable(const QString& table) {
    if (!sdb_FindTable(table)) return true;
    return run(QStringLiteral("DROP TABLE ") + sdb_Bracketed(table));
}

bool SysDBGen::sdb_AddColumn(const QString& table, const QString& column, const QString& dataType,
                             const QString& length, const QString& defaultValue) {
    if (sdb_FindColumn(table, column)) return false;
    QString clause = dataType;
    if (isTextType(dataType)) {
        const QString dflt = defaultValue.trimmed().isEmpty() ? QStringLiteral("''") : sdb_Quoted(defaultValue);
        clause = dataType + QLatin1Char('(') + length + QStringLiteral(") NOT NULL DEFAULT (") + dflt + QStringLiteral(") ");
    } else if (isLongType(dataType)) {
        clause = dataType + QStringLiteral(" NOT NULL DEFAULT ('') ");
    } else if (isNumericType(dataType)) {
        clause = dataType + QStringLiteral(" NOT NULL DEFAULT (0)");
    }
    return run(QStringLiteral("ALTER TABLE [dbo].") + sdb_Bracketed(table) + QStringLiteral(" ADD ") +
               sdb_Bracketed(column) + QLatin1Char(' ') + clause);
}

bool SysDBGen::sdb_AlterColumn(const QString& table, const QString& column, const QString& dataType,
                               const QString& length) {
    if (!sdb_FindColumn(table, column)) return true;
    if (gColumnDataType != dataType) return true;
    const bool toMax = length.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0;
    if (!toMax && length.toInt() == gColumnMaxLength) return true;
    // A column that is (max) already is left alone too: sending the change
    // again changes nothing on the server, and rebuilds the whole table on
    // the embedded engine at every pass.
    if (toMax && gColumnMaxLength == -1) return true;
    try {
        sdb_CheckIndexDependency(table, column, QStringLiteral("Y"));
    } catch (const DbError& e) {
        noteError(e);
        gLastError = QStringLiteral("[%1.sdb_AlterColumn] Falied to check index dependancy on table \"%2\" and column \"%3\". Reason: %4")
                         .arg(kUnit, table, column, e.message());
        recordFailure(QStringLiteral("indexes of %1.%2").arg(table, column), gLastError);
        return false;
    }
    QString typeText = dataType;
    if (dataType == QLatin1String("varchar") || dataType == QLatin1String("nvarchar"))
        typeText = dataType + QLatin1Char('(') + length + QLatin1Char(')');
    return run(QStringLiteral("ALTER TABLE [dbo].") + sdb_Bracketed(table) + QStringLiteral("  ALTER COLUMN ") +
               sdb_Bracketed(column) + QLatin1Char(' ') + typeText);
}

bool SysDBGen::sdb_DropColumn(const QString& table, const QString& column) {
    if (!sdb_FindColumn(table, column)) return true;
    QString constraint;
    try {
        sdb_GetDefaultConstraint(table, column, constraint);
    } catch (const DbError& e) {
        noteError(e);
        gLastError = QStringLiteral("[%1.sdb_DropColumn] Falied to check constraint on table \"%2\" and column \"%3\". Reason: %4")
                         .arg(kUnit, table, column, e.message());
        recordFailure(QStringLiteral("default constraint of %1.%2").arg(table, column), gLastError);
        return false;
    }
    if (!constraint.trimmed().isEmpty()) {
        if (!run(QStringLiteral("ALTER TABLE [dbo].") + sdb_Bracketed(table) + QStringLiteral(" DROP CONSTRAINT ") +
                 sdb_Bracketed(constraint.trimmed())))
            return false;
    }
    return run(QStringLiteral("ALTER TABLE [dbo].") + sdb_Bracketed(table) + QStringLiteral("  DROP COLUMN ") +
               sdb_Bracketed(column) + QLatin1Char(' '));
}

void SysDBGen::sdb_GetDefaultConstraint(const QString& table, const QString& column, QString& constraintName) {
    constraintName.clear();
    constraintName = catalogue().defaultConstraint(table, column);
}

bool SysDBGen::sdb_CheckIndexDependency(const QString& table, const QString& column, const QString& mode) {
    std::vector<brt::db::IndexInfo> all;
    try {
        all = catalogue().indexes(table);
    } catch (const DbError& e) {
        // An engine that cannot list indexes alters columns in place with
        // its indexes kept (the embedded engine rebuilds the table with
        // them); a failed change is then reported by the change itself.
        if (e.kind() == DbError::Kind::Unsupported) return false;
        throw;
    }
    QStringList users;
    for (const auto& ix : all) {
        if (ix.primaryKey || ix.unique) continue;
        if (ix.columns.contains(column, Qt::CaseInsensitive)) users << ix.name;
    }
    if (users.isEmpty()) return false;
    std::sort(users.begin(), users.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (mode.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0)
        for (const auto& name : users) sdb_DropIndex(table, name);
    return true;
}

bool SysDBGen::sdb_CreateIndex(const QString& table, const QString& index, const QString& columns,
                               const QString& includedColumns) {
    const QString t = table.trimmed();
    const QString i = index.trimmed();
    try {
        if (catalogue().indexExists(t, i)) return true;
    } catch (const DbError& e) {
        noteError(e);
        const QString q = QStringLiteral("index %1 on %2").arg(i, t);
        gLastError = lookupFailure("sdb_CreateIndex", q, e.message());
        recordFailure(q, gLastError);
        return false;
    }
    QString sql = QStringLiteral("CREATE NONCLUSTERED INDEX ") + sdb_Bracketed(i) + QStringLiteral(" ON [dbo].") +
                  sdb_Bracketed(t) + QStringLiteral("  (") + columns.trimmed() + QLatin1Char(')');
    if (!includedColumns.trimmed().isEmpty())
        sql += QStringLiteral(" INCLUDE (") + includedColumns + QStringLiteral(") ");
    sql += QStringLiteral(" WITH (  PAD_INDEX = OFF,  DROP_EXISTING = OFF,  STATISTICS_NORECOMPUTE = OFF, "
                          " SORT_IN_TEMPDB = OFF,  ONLINE = OFF,  ALLOW_ROW_LOCKS = ON,  ALLOW_PAGE_LOCKS = ON) "
                          " ON [PRIMARY] ");
    return run(sql);
}

bool SysDBGen::sdb_DropIndex(const QString& table, const QString& index) {
    bool exists = false;
    try {
        exists = catalogue().indexExists(table.trimmed(), index.trimmed());
    } catch (const DbError& e) {
        noteError(e);
        const QString q = QStringLiteral("index %1 on %2").arg(index.trimmed(), table.trimmed());
        gLastError = lookupFailure("sdb_DropIndex", q, e.message());
        recordFailure(q, gLastError);
        return false;
    }
    if (!exists) return true;
    return run(QStringLiteral("DROP INDEX ") + sdb_Bracketed(index) + QStringLiteral(" ON [dbo].") + sdb_Bracketed(table));
}

bool SysDBGen::sdb_DropProcedure(const QString& name) {
    // The embedded engine's procedures are part of the program, not of the
    // database: there is nothing to drop.
    if (target_.connection().params().dialect == brt::db::DialectKind::Translation) return true;
    return run(QStringLiteral("IF  EXISTS ( SELECT * FROM sys.objects   WHERE object_id = OBJECT_ID(N") + sdb_Quoted(name) +
               QStringLiteral(")    AND type in (N'P', N'PC')) DROP PROCEDURE ") + name);
}

}  // namespace brt::tilldb
