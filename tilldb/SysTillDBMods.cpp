#include "tilldb/SysTillDBMods.h"

#include "core/SessionState.h"
#include "tilldb/TillProcedures.h"

#include <algorithm>

namespace brt::tilldb {

using brt::db::DbError;

namespace {

const QString kUnit = QStringLiteral("SysTillDBMods");

QString bracketList(const QStringList& columns) {
    QStringList out;
    out.reserve(columns.size());
    for (const auto& c : columns) out << sdb_Bracketed(c);
    return out.join(QLatin1String(", "));
}

void runBatch(SysDBGen& gen, const QString& table, const ColumnBatch& batch) {
    for (const auto& e : batch.entries) {
        if (gen.connectionLost()) return;
        switch (e.op) {
        case BatchEntry::Op::Add: gen.sdb_AddColumn(table, e.column, e.type, e.length, e.defaultValue); break;
        case BatchEntry::Op::Width: gen.sdb_AlterColumn(table, e.column, e.type, e.length); break;
        case BatchEntry::Op::Drop: gen.sdb_DropColumn(table, e.column); break;
        }
    }
}

QString descFailure(const QString& reason) {
    return QStringLiteral("[%1.tb_Update_STKDesc_ColLength] SQL Error reading object \"INFORMATION_SCHEMA\". Reason: %2")
        .arg(kUnit, reason);
}

}  // namespace

QStringList TillUpgradeResult::failedSteps() const {
    QStringList out;
    for (const auto& f : failures)
        out << QStringLiteral("step %1: %2: %3").arg(f.step).arg(f.what.simplified(), f.reason);
    if (stoppedEarly) out << QStringLiteral("the pass stopped: the till connection was lost");
    return out;
}

QString tillCreateTableText(const TableList& list, const QString& table) {
    int w = list.identity.size();
    for (const auto& c : list.columns) w = std::max(w, int(c.name.size()));
    w += 3;  // brackets and one blank
    QStringList clauses;
    clauses.reserve(int(list.columns.size()) + 1);
    clauses << (sdb_Bracketed(list.identity).leftJustified(w) + QStringLiteral("int IDENTITY(1, 1) NOT NULL"));
    for (const auto& c : list.columns) clauses << (sdb_Bracketed(c.name).leftJustified(w) + c.clause);
    return QStringLiteral("CREATE TABLE [dbo].") + sdb_Bracketed(table) + QStringLiteral(" (") +
           clauses.join(QLatin1String(", ")) + QStringLiteral(" )");
}

void tb_Update_COBranch_ColLength(SysDBGen& gen) {
    for (const auto& ref : tillCatalogue().codeColumns) {
        if (gen.connectionLost()) return;
        gen.sdb_AlterColumn(ref.table, ref.column, QStringLiteral("nvarchar"), QStringLiteral("10"));
    }
}

bool tb_Update_STKDesc_ColLength(SysDBGen& gen) {
    struct Found {
        QString table, column;
        int width;
    };
    std::vector<Found> found;
    try {
        QStringList tables;
        try {
            tables = gen.catalogue().tables();
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Unsupported) throw;
            // An engine that cannot list its tables: those of the catalogue.
            tables = tillCatalogue().tableNames();
        }
        for (const auto& t : tables)
            for (const auto& c : gen.catalogue().columns(t))
                if (c.name.compare(QLatin1String("DESCRIPTION1"), Qt::CaseInsensitive) == 0 ||
                    c.name.compare(QLatin1String("DESCRIPTION2"), Qt::CaseInsensitive) == 0 ||
                    c.name.compare(QLatin1String("DESCRIPTION3"), Qt::CaseInsensitive) == 0)
                    found.push_back({t, c.name, c.width});
    } catch (const DbError& e) {
        gLastError = descFailure(e.message());
        gen.recordFailure(QStringLiteral("description columns"), gLastError);
        return false;
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const int t = a.table.compare(b.table, Qt::CaseInsensitive);
        return t != 0 ? t < 0 : a.column.compare(b.column, Qt::CaseInsensitive) < 0;
    });
    for (const auto& f : found) {
        if (f.width < 0 || f.width >= 150) continue;
        if (!gen.sdb_AlterColumn(f.table, f.column, QStringLiteral("nvarchar"), QStringLiteral("150"))) {
            gLastError = descFailure(QStringLiteral("[%1.tb_Update_STKDesc_ColLength] SQL Error Reading \"INFORMATION_SCHEMA\". Reason: %2")
                                         .arg(kUnit, gLastError));
            gen.recordFailure(QStringLiteral("width of %1.%2").arg(f.table, f.column), gLastError);
            return false;
        }
    }
    return true;
}

void CreateTillIndexes(SysDBGen& gen) {
    for (const auto& ix : tillCatalogue().indexes) {
        if (gen.connectionLost()) return;
        gen.sdb_CreateIndex(ix.table, ix.name, bracketList(ix.columns), QString());
    }
    // Beyond the suite's own: a creditor's items (the stock master joined on
    // company and supplier, counted per branch) are found by an index that
    // leads with the supplier; the suite's own lead with the branch.
    if (gen.connectionLost()) return;
    gen.sdb_CreateIndex(QStringLiteral("STKMaster"), QStringLiteral("STKMaster_SupplierItems"),
                        bracketList({QStringLiteral("CO"), QStringLiteral("Supplier"), QStringLiteral("Branch"), QStringLiteral("StockCode")}),
                        QString());
}

bool CreateTillProcedures(SysDBGen& gen) {
    if (gen.target().connection().params().dialect == brt::db::DialectKind::Translation) {
        // The embedded engine runs the program's own routine, registered at
        // start-up; without it the till has no stock-data procedure.
        return brt::db::ProcedureRegistry::instance().procedure(QLatin1String(kStockDataProcedure)) != nullptr;
    }
    // Drop and create in one transaction: a create that fails leaves the
    // previous procedure in place.
    return gen.runTogether({dropStockDataProcedureText(), stockDataProcedureText()});
}

TillUpgradeResult UpgradeTillDatabase(SchemaTarget& target) {
    const auto& cat = tillCatalogue();
    SysDBGen gen(target);

    gen.setStep(1);
    for (const auto& t : cat.droppedFirst) gen.sdb_DropTable(t);

    for (const auto& req : cat.creates) {
        if (gen.connectionLost()) break;
        gen.setStep(req.step);
        gen.sdb_CreateTable(req.table, tillCreateTableText(*req.list, req.table));
    }

    gen.setStep(9);
    for (const auto& batch : cat.batches)
        for (const auto& table : batch.tables) {
            if (gen.connectionLost()) break;
            runBatch(gen, table, batch);
        }

    gen.setStep(10);
    if (!gen.connectionLost()) tb_Update_COBranch_ColLength(gen);
    if (!gen.connectionLost()) tb_Update_STKDesc_ColLength(gen);

    gen.setStep(11);
    if (!gen.connectionLost()) CreateTillIndexes(gen);

    gen.setStep(12);
    if (!gen.connectionLost()) CreateTillProcedures(gen);

    TillUpgradeResult r;
    r.failures = gen.failures();
    r.statements = gen.statementsSent();
    r.catalogueQuestions = gen.catalogueQuestions();
    r.stoppedEarly = gen.connectionLost();
    return r;
}

}  // namespace brt::tilldb
