// The schema pass as the log-in runs it: on tData's till connection, every
// statement through the shared batch and the till executor, so a failed
// statement lands in gLastError and the till failure file and the pass
// reports it.
#include "reporting/procedures/EmbeddedProcedures.h"
#include "tilldb/support/QtPrint.h"

#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "support/SessionFixture.h"
#include "tilldb/SysTillDBMods.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace brt::tilldb;

namespace {

class TillExecutorPass : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        brt_RegisterEmbeddedProcedures();
        sg_ResetSession();
        fixture::useRootFolder(dir_.path(), {"SQL"});
        gLocalConnector = "SQLITE";
        gLocalHost = dir_.path();
        gLocalDBName = "Till";
        fixture::makeDatabaseFile(dir_.path(), "Till");
        tData.CloseDB_TIL();
    }
    void TearDown() override { tData.CloseDB_TIL(); }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(TillExecutorPass, ConnectsOnDemandAndReportsAFailedStatementWithItsFile) {
    // A view where the pass expects the table SYSCompany: the pass finds the
    // name taken, and its column and index statements on it fail.
    ASSERT_TRUE(tData.ConnectDB_TIL());
    tData.BrantelTILL.Execute("CREATE VIEW SYSCompany AS SELECT 'A' AS CO, 'B' AS COName");
    tData.CloseDB_TIL();

    const auto r = UpgradeTillDatabase();
    ASSERT_TRUE(tData.BrantelTILL.Connected()) << "the pass connects the till database when it is not connected";
    EXPECT_FALSE(r.ok()) << "a pass with a failed index reported success";
    const QString report = r.failedSteps().join("\n");
    EXPECT_TRUE(report.contains("step 9: ALTER TABLE [dbo].[SYSCompany] ADD [ShortName]")) << report.toStdString();
    EXPECT_TRUE(report.contains("step 11: CREATE NONCLUSTERED INDEX [SYSCompany_idx01]")) << report.toStdString();
    EXPECT_TRUE(report.contains("DataUTIL.til_ExecSQL")) << "the executor's reason is kept: " << report.toStdString();

    QFile f(gSQLDir + "SQLError-TILL.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no till failure file at " << f.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("SYSCompany")) << "the failed statement is in the file";

    auto& cat = tData.BrantelTILL.Native()->catalogue();
    EXPECT_TRUE(cat.tableExists("STKMaster"));
    EXPECT_TRUE(cat.column("SYSCardDevices", "DefaultPrinter").has_value()) << "the later steps ran";
    EXPECT_TRUE(sg_SQLBatch(1).isEmpty()) << "the pass leaves the shared batch empty";
}

TEST_F(TillExecutorPass, ATillDatabaseThatCannotBeReachedIsAFailedPass) {
    gLocalHost = dir_.path() + "/no/such/folder";
    gLocalConnector = "SQLITE";
    // The connection is told the folder must exist, as a server's would.
    const auto r = UpgradeTillDatabase();
    if (tData.BrantelTILL.Connected()) GTEST_SKIP() << "the embedded engine made the missing folder";
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.stoppedEarly);
    EXPECT_TRUE(r.statements.isEmpty());
}
