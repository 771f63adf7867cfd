// Work tables on the company connection, on both drivers: the embedded
// engine through its C API, and through ODBC (Debian's SQLite ODBC driver),
// each with the translation on.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "reporting/run/SysTempTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using brt::db::ConnectParams;

const QString kSqliteOdbcDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

class WorkTables : public ::testing::TestWithParam<bool> {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        const bool odbc = GetParam();
        if (odbc && !QFileInfo::exists(kSqliteOdbcDriver)) GTEST_SKIP() << "no SQLite ODBC driver on this machine";
        sg_ResetSession();
        sg_CreateDataModules();
        gRootDir = dir.path() + QLatin1Char('/');
        gWorkTableSession = QStringLiteral("51");
        ConnectParams p;
        p.database = dir.filePath(QStringLiteral("company.db"));
        if (odbc) {
            p.transport = brt::db::TransportKind::Odbc;
            p.odbcDriver = kSqliteOdbcDriver;
            // The SQL Server functions and the collation reach the driver's
            // own connection as a loadable module.
            const QString ext = QDir::cleanPath(qEnvironmentVariable("BRT_BINARY_DIR", QCoreApplication::applicationDirPath() + "/..") +
                                                QStringLiteral("/core/brtsqlext.so"));
            if (!QFileInfo::exists(ext)) GTEST_SKIP() << "the SQL function module is not built: " << ext.toStdString();
            p.odbcAttributes.insert(QStringLiteral("LoadExt"), ext);
        }
        gData.Brantel.Open(p);
        sg_RecordedDialogs().clear();
        sg_ClearSQL();
    }
    void TearDown() override {
        gData.Brantel.Close();
        sg_ResetSession();
    }
    brt::db::ResultSet run(const QString& sql) { return gData.Brantel.Execute(sql); }
    QString dialogs() const { return sg_RecordedDialogs().join(QLatin1Char('\n')); }
};

TEST_P(WorkTables, BuiltColumnByColumnFilledAndRead) {
    const QString t = sg_TempTableName(QStringLiteral("RST005"));
    EXPECT_EQ(t, "##tmp_RST005_51");
    stt_BeginTable(t);
    stt_AddColumn("StockCode", "C", 25);
    stt_AddColumn("Notes", "X", 0);
    stt_AddColumn("Qty", "F", 0);
    stt_AddColumn("Cost", "M", 0);
    stt_AddColumn("Units", "I", 0);
    stt_AddColumn("Picture", "P", 0);
    EXPECT_EQ(gTableDDL, "CREATE TABLE [dbo].[##tmp_RST005_51] ([RecID]  int IDENTITY(1, 1) NOT NULL,"
                         "[StockCode]  nvarchar(25) NOT NULL ,[Notes]  nvarchar(max) NOT NULL ,"
                         "[Qty]  float DEFAULT 0 NOT NULL, [Cost]  money DEFAULT 0 NOT NULL, "
                         "[Units]  int DEFAULT 0 NOT NULL, [Picture]  Image, ");
    ASSERT_TRUE(stt_CreateTable()) << dialogs().toStdString();
    EXPECT_TRUE(gTableDDL.endsWith("[Picture]  Image)")) << gTableDDL.toStdString();
    ASSERT_TRUE(stt_CreateIndex(t, "RST005A", "[StockCode]")) << dialogs().toStdString();

    // Rows through batch 1: numbers default to 0, pictures stay NULL.
    sg_ClearSQL();
    sg_AddSQL("INSERT INTO " + t + " (StockCode, Notes, Qty) VALUES ('A1', '', 2.5)");
    sg_AddSQL("INSERT INTO " + t + " (StockCode, Notes, Units) VALUES ('B2', 'two', 3)");
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << dialogs().toStdString();
    const auto rs = run("SELECT RecID, StockCode, Qty, Cost, Units, Picture FROM " + t + " ORDER BY RecID");
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, "RecID").toInt(), 1);
    EXPECT_EQ(rs.value(1, "RecID").toInt(), 2) << "RecID counts from 1 in steps of 1";
    EXPECT_DOUBLE_EQ(rs.value(0, "Qty").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(rs.value(1, "Qty").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rs.value(0, "Cost").toDouble(), 0.0);
    EXPECT_TRUE(rs.value(0, "Picture").isNull());

    // Text columns have no default: an INSERT without them is refused.
    sg_AddSQL("INSERT INTO " + t + " (Qty) VALUES (1)");
    EXPECT_FALSE(gData.brt_ExecSQL(1));
    EXPECT_TRUE(dialogs().contains("SQL Error")) << dialogs().toStdString();

    // The same index name again is refused and reported.
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(stt_CreateIndex(t, "RST005A", "[StockCode]"));
    EXPECT_TRUE(dialogs().contains("SQL Error")) << dialogs().toStdString();

    EXPECT_TRUE(stt_DropTable(t));
    EXPECT_THROW(run("SELECT * FROM " + t), brt::db::DbError) << "the table is gone";
}

TEST_P(WorkTables, BeginDropsAnOlderTableAndARecIdOnlyTableIsCreated) {
    const QString t = sg_TempTableName(QStringLiteral("RST014"));
    stt_BeginTable(t);
    stt_AddColumn("Code", "C", 10);
    ASSERT_TRUE(stt_CreateTable());
    run("INSERT INTO " + t + " (Code) VALUES ('old')");

    stt_BeginTable(t);
    ASSERT_TRUE(stt_CreateTable()) << "a table of only RecID: " << gTableDDL.toStdString() << dialogs().toStdString();
    EXPECT_EQ(gTableDDL, "CREATE TABLE [dbo].[##tmp_RST014_51] ([RecID]  int IDENTITY(1, 1) NOT NULL)");
    EXPECT_EQ(run("SELECT COUNT(*) FROM " + t).value(0, 0).toInt(), 0) << "the old rows survived";
}

TEST_P(WorkTables, DropsOfMissingTablesAndPermanentNames) {
    // A temporary name that is not there drops silently.
    EXPECT_TRUE(stt_DropTable("##tmp_NONE_51"));
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().toStdString();
    // A permanent name: looked up first, no DROP when it is missing.
    EXPECT_FALSE(stt_FindLiveTable("RepWork"));
    EXPECT_TRUE(stt_DropTable("RepWork"));
    stt_BeginTable("RepWork");
    stt_AddColumn("Code", "C", 5);
    ASSERT_TRUE(stt_CreateTable()) << dialogs().toStdString();
    EXPECT_TRUE(stt_FindLiveTable("RepWork"));
    EXPECT_TRUE(stt_DropTable("RepWork"));
    EXPECT_FALSE(stt_FindLiveTable("RepWork"));
    // A leading blank makes a name permanent; the statements use it trimmed.
    stt_BeginTable(" Spaced");
    ASSERT_TRUE(stt_CreateTable());
    EXPECT_TRUE(stt_FindLiveTable("Spaced"));
}

TEST_P(WorkTables, AnUnknownTypeCodeIsRefusedAtCreateAndTheCallersBatchIsDiscarded) {
    EXPECT_EQ(stt_ColumnType("c", 10), "") << "codes compare case-sensitively";
    sg_AddSQL("INSERT INTO Nowhere VALUES (1)");
    stt_BeginTable(sg_TempTableName("BAD"));
    EXPECT_TRUE(sg_SQLBatch(1).isEmpty()) << "the caller's half-built batch 1 is discarded";
    stt_AddColumn("Odd", "Z", 0);
    EXPECT_FALSE(stt_CreateTable());
    EXPECT_TRUE(dialogs().contains("SQL Error")) << dialogs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Drivers, WorkTables, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Odbc" : "Embedded"; });

}  // namespace
