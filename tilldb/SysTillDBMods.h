#pragma once
// The schema pass of the local till database: one fixed sequence of steps,
// each of which creates, extends or repairs only what is missing or out of
// date, so that the same pass serves an empty, an older and a current
// database.
#include "tilldb/SysDBGen.h"
#include "tilldb/TillCatalogue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace brt::tilldb {

struct TillUpgradeResult {
    std::vector<SchemaFailure> failures;  // every failed statement or look-up, in order
    QStringList statements;               // every statement sent, in order
    int catalogueQuestions = 0;
    bool stoppedEarly = false;            // the connection went away during the pass
    bool ok() const { return failures.empty() && !stoppedEarly; }
    // The steps that failed, one line each ("step 3: ...: reason").
    QStringList failedSteps() const;
};

// The pass on a given target (tests, tools, benchmarks).
TillUpgradeResult UpgradeTillDatabase(SchemaTarget& target);
// The pass on tData's till connection, each statement through the till
// executor (failures in gLastError and the till failure file).
TillUpgradeResult UpgradeTillDatabase();

// The CREATE TABLE text of one table of a column list.
QString tillCreateTableText(const TableList& list, const QString& table);

// The steps after the table creators, for callers that run one on its own.
void tb_Update_COBranch_ColLength(SysDBGen& gen);
// False when the step stopped at a failed look-up or width change.
bool tb_Update_STKDesc_ColLength(SysDBGen& gen);
void CreateTillIndexes(SysDBGen& gen);
bool CreateTillProcedures(SysDBGen& gen);

}  // namespace brt::tilldb
