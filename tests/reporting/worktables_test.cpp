// Work tables on the company connection, on both drivers: the embedded
// engine through its C API, and through ODBC (Debian's SQLite ODBC driver),
// each with the translation on.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/run/SysTempTables.h"
#include "reports/sales/TillReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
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

TEST_P(WorkTables, AnInsertTextQuotesEveryValueAsItsColumnSays) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 5}, {"Notes", "X", 0}, {"Qty", "F", 0}, {"Units", "I", 0}, {"Pic", "P", 0}};
    const struct {
        std::vector<QVariant> values;
        const char* text;
    } cases[] = {
        {{"O'Brien", "x'y", 2.5, 7, QByteArray("p")}, "( 'O''Bri', 'x''y', '2.5', '7', NULL )"},
        {{QVariant(), QVariant(), -0.0, 2.9, QVariant()}, "( '', '', '0', '3', NULL )"},
        {{"ab", "", std::nan(""), qint64(1) << 40, {}}, "( 'ab', '', '0', '1099511627776', NULL )"},
        {{"''", "", 0.1 + 0.2, -3, {}}, "( '''''', '', '0.30000000000000004', '-3', NULL )"},
        {{"z", "", 1e-7, 0}, "( 'z', '', '0.0000001', '0', NULL )"},
        {{"short"}, "( 'short', '', '0', '0', NULL )"},
        {{"", "a longer note than any width"}, "( '', 'a longer note than any width', '0', '0', NULL )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stt_InsertRow("##tmp_T_51", columns, c.values),
                  QString("INSERT INTO ##tmp_T_51 ( [Code], [Notes], [Qty], [Units], [Pic] ) VALUES ") + c.text);
    }
}

// Every value written reads back as it was given: texts cut to a "C"
// column's width and whole in an "X" column, whatever they hold; a missing
// value as an empty text or 0; numbers as the double they were, a
// negative zero as 0.
TEST_P(WorkTables, WrittenValuesReadBackAsGiven) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 8}, {"Notes", "X", 0}, {"Qty", "F", 0}, {"Cost", "M", 0}, {"Units", "I", 0}};
    WindowWorkTable table(QStringLiteral("V"), columns);
    ASSERT_TRUE(table.Create()) << dialogs().toStdString();
    const QString longText = QString("ab'c\r\n").repeated(2000);
    const struct {
        QVariant code, notes;
        double qty, cost;
        qint64 units;
        QString wantCode, wantNotes;
        double wantQty;
    } cases[] = {
        {"O'Brien", "it's ''quoted''", 1.5, 2.25, 3, "O'Brien", "it's ''quoted''", 1.5},
        {"a\r\nb;c", "x ;\r\nDROP TABLE T; -- /* ]", -0.0, 0, -4, "a\r\nb;c", "x ;\r\nDROP TABLE T; -- /* ]", 0},
        {QString::fromUtf8("\xc3\xa9\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80"), "back\\slash \\' \"dq\" %_[", 1e-7, 1234.5678, 2147483647,
         QString::fromUtf8("\xc3\xa9\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80"), "back\\slash \\' \"dq\" %_[", 1e-7},
        {QVariant(), QVariant(), std::nan(""), -0.5, 0, "", "", 0},
        {"12345678901", longText, 0.1 + 0.2, 1e14, -2147483647, "12345678", longText, 0.1 + 0.2},
        {"N'x'", "' :name @v 10:30 ?", -123456.789, 0, 1, "N'x'", "' :name @v 10:30 ?", -123456.789},
    };
    for (const auto& c : cases) table.WriteRow({c.code, c.notes, c.qty, c.cost, c.units});
    ASSERT_TRUE(table.Flush()) << dialogs().toStdString();
    const auto rs = table.Rows();
    ASSERT_EQ(rs.rowCount(), int(std::size(cases)));
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto& c = cases[r];
        SCOPED_TRACE(r);
        EXPECT_EQ(rs.value(r, "Code").toString(), c.wantCode);
        EXPECT_EQ(rs.value(r, "Notes").toString(), c.wantNotes);
        EXPECT_DOUBLE_EQ(rs.value(r, "Qty").toDouble(), c.wantQty);  // the ODBC driver reads back 15 digits
        if (c.wantQty == 0) { EXPECT_FALSE(std::signbit(rs.value(r, "Qty").toDouble())); }
        EXPECT_NEAR(rs.value(r, "Cost").toDouble(), c.cost, 1e-4);
        EXPECT_EQ(rs.value(r, "Units").toLongLong(), c.units);
    }
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().toStdString();
}

// A till report's number given as til_NumValue makes the cell that
// til_Num's text made: rounded to 6 decimals (ties, residues of sums),
// zeros of either sign as 0.
TEST_P(WorkTables, TillNumbersGivenAsValuesStoreWhatTheirTextStored) {
    const struct {
        double value, stored;
    } cases[] = {
        {0.1 + 0.2, 0.3},
        {1.0 / 3, 0.333333},
        {-2.0 / 3, -0.666667},
        {1234567.8912345, 1234567.891235},
        {12.3456785, 12.345678},  // the binary value lies below the tie
        {99.9999995, 100},
        {1e15 / 3, 333333333333333.3125},
        {2.5e-7, 0},
        {-2.5e-7, 0},  // "-0.000000"
        {-0.0, 0},
        {0, 0},
        {-1234.5, -1234.5},
    };
    const std::vector<WorkColumn> columns = {{"Amount", "F", 0}, {"Cost", "M", 0}};
    const QString byText = sg_TempTableName(QStringLiteral("TNA")), byValue = sg_TempTableName(QStringLiteral("TNB"));
    ASSERT_TRUE(stt_CreateWorkTable(byText, columns) && stt_CreateWorkTable(byValue, columns)) << dialogs().toStdString();
    for (const auto& c : cases) {
        sg_AddSQL(sg_InsertSql(byText, {QStringLiteral("Amount"), QStringLiteral("Cost")}, {til_Num(c.value), til_Num(c.value)}));
        sg_AddSQL(stt_InsertRow(byValue, columns, {til_NumValue(c.value), til_NumValue(c.value)}));
    }
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << dialogs().toStdString();
    // Each cell as the engine holds it: its storage class (an expression
    // has no declared type to read it by) and its bits.
    const auto cells = [&](const QString& table, const char* column) {
        const auto rs = run(QStringLiteral("SELECT CASE WHEN 1 = 1 THEN [%1] END FROM %2 ORDER BY RecID").arg(QLatin1String(column), table));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QVariant v = rs.value(r, 0);
            const double d = v.toDouble();
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            out << QString::fromLatin1(v.typeName()) + QStringLiteral(":%1").arg(bits, 16, 16, QLatin1Char('0'));
        }
        return out;
    };
    for (const char* column : {"Amount", "Cost"}) {
        SCOPED_TRACE(column);
        const QStringList written = cells(byText, column);
        ASSERT_EQ(written.size(), qsizetype(std::size(cases)));
        EXPECT_EQ(cells(byValue, column), written);
    }
    const auto rs = run(QStringLiteral("SELECT Amount FROM ") + byValue + QStringLiteral(" ORDER BY RecID"));
    ASSERT_EQ(rs.rowCount(), int(std::size(cases)));
    for (int r = 0; r < rs.rowCount(); ++r) {
        SCOPED_TRACE(cases[r].value);
        const double stored = rs.value(r, 0).toDouble();
        if (GetParam()) {
            EXPECT_NEAR(stored, cases[r].stored, 1e-14 * std::max(1.0, std::fabs(cases[r].stored)));  // 15 digits read back
        } else {
            EXPECT_EQ(stored, cases[r].stored);
        }
        if (stored == 0) {
            EXPECT_FALSE(std::signbit(stored)) << "a negative zero";
        }
    }
}

// Rows queued as INSERT texts (AddRow) and rows written a batch of
// statements at a time (WriteRow) make the same table, cell by cell, with
// the batch's own lines run after the rows.
TEST_P(WorkTables, WrittenRowsAreTheQueuedRowsAndTheBatchFollowsThem) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 5}, {"Qty", "F", 0}, {"Units", "I", 0}};
    WindowWorkTable queued(QStringLiteral("Q"), columns), written(QStringLiteral("W"), columns);
    ASSERT_TRUE(queued.Create() && written.Create()) << dialogs().toStdString();
    const double odd[] = {-0.0, std::nan(""), INFINITY, 1e-300, 0.1 + 0.2, -123456.789, 1e17};
    std::vector<std::vector<QVariant>> rows;
    for (int i = 0; i < 1203; ++i)  // more than two statement batches
        rows.push_back({i % 50 == 0 ? QVariant() : QVariant(QString("R'%1").arg(i)), odd[i % 7] * (i % 3 ? 1 : -1), i % 11});
    for (const auto& r : rows) queued.AddRow(r);
    sg_AddSQL("DELETE FROM " + queued.Name() + " WHERE Units = 7");
    ASSERT_TRUE(queued.Flush()) << dialogs().toStdString();
    for (const auto& r : rows) written.WriteRow(r);
    EXPECT_FALSE(gData.Brantel.InTransaction()) << "no transaction stays open between rows";
    sg_AddSQL("DELETE FROM " + written.Name() + " WHERE Units = 7");
    ASSERT_TRUE(written.Flush()) << dialogs().toStdString();
    EXPECT_FALSE(gData.Brantel.InTransaction());
    EXPECT_TRUE(sg_SQLBatch(1).isEmpty());
    const auto want = queued.Rows(), got = written.Rows();
    ASSERT_EQ(got.rowCount(), want.rowCount());
    EXPECT_EQ(got.rowCount(), 1203 - 109);
    for (int r = 0; r < want.rowCount(); ++r)
        for (const char* c : {"RecID", "Code", "Qty", "Units"}) {
            ASSERT_EQ(got.value(r, c), want.value(r, c)) << c << " of row " << r;
            EXPECT_FALSE(got.value(r, c).isNull()) << c << " of row " << r;
        }
    EXPECT_FALSE(std::signbit(got.value(0, "Qty").toDouble())) << "negative zero is written as 0";
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().toStdString();
}

// A failed write takes out every row written, reports the server's message
// once and discards the batch; the table takes rows again afterwards.
TEST_P(WorkTables, AFailedWriteTakesOutItsRowsAndIsReported) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 5}, {"Qty", "F", 0}};
    WindowWorkTable table(QStringLiteral("F"), columns);
    ASSERT_TRUE(table.Create());
    const struct {
        const char* why;
        int rows, afterDrop;  // rows written, then after the table is dropped (-1: not dropped)
        const char* line;
    } cases[] = {{"a failing batch line after the rows", 700, -1, "DELETE FROM Nowhere"},
                 {"a failing row at Flush", 3, 1, nullptr},
                 {"a failing statement batch while rows are written", 600, 500, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sg_RecordedDialogs().clear();
        for (int i = 0; i < c.rows; ++i) table.WriteRow({QString("A%1").arg(i), i});
        if (c.afterDrop >= 0) {
            run("DROP TABLE " + table.Name());
            for (int i = 0; i < c.afterDrop; ++i) table.WriteRow({"B", i});
        }
        if (c.line) sg_AddSQL(c.line);
        EXPECT_TRUE(dialogs().isEmpty()) << "reported once, by Flush";
        EXPECT_FALSE(table.Flush());
        EXPECT_TRUE(dialogs().contains("SQL Error")) << dialogs().toStdString();
        EXPECT_EQ(sg_RecordedDialogs().size(), 1) << dialogs().toStdString();
        EXPECT_FALSE(gData.Brantel.InTransaction());
        EXPECT_TRUE(sg_SQLBatch(1).isEmpty());
        if (c.afterDrop < 0) { EXPECT_EQ(run("SELECT COUNT(*) FROM " + table.Name()).value(0, 0).toInt(), 0); }
        // The failed statement batch is kept in the failed-batch file.
        QFile failed(sg_CompanySQLErrorFile());
        ASSERT_TRUE(failed.open(QIODevice::ReadOnly));
        const QString kept = QString::fromUtf8(failed.readAll());
        EXPECT_TRUE(kept.contains("INSERT INTO " + table.Name())) << kept.left(300).toStdString();
        EXPECT_TRUE(!c.line || kept.contains(c.line)) << kept.right(300).toStdString();
        failed.close();
        failed.remove();
        ASSERT_TRUE(table.Create());
    }
    table.WriteRow({"C", 2});
    ASSERT_TRUE(table.Flush()) << dialogs().toStdString();
    EXPECT_EQ(table.Rows().rowCount(), 1);
}

// The cells of a table as the engine holds them: each value's storage class
// (an expression has no declared type to read it by) and its bits or text.
QStringList storedCells(brt::db::ResultSet rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c) {
            const QVariant v = rs.value(r, c);
            QString cell = QString::fromLatin1(v.typeName()) + QLatin1Char(':');
            if (v.typeId() == QMetaType::Double) {
                const double d = v.toDouble();
                quint64 bits;
                std::memcpy(&bits, &d, sizeof bits);
                cell += QString::number(bits, 16);
            } else {
                cell += v.toString();
            }
            out << cell;
        }
    return out;
}

// Rows written as bound values (WorkRows) are the rows their INSERT text
// (stt_InsertRow) makes, cell by cell, storage class and bits.
TEST_P(WorkTables, BoundRowsAreTheRowsOfTheirText) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 6}, {"Notes", "X", 0}, {"Qty", "F", 0}, {"Cost", "M", 0}, {"Units", "I", 0},
                                             {"Pic", "P", 0}};
    const QString byText = sg_TempTableName(QStringLiteral("BRT")), byValue = sg_TempTableName(QStringLiteral("BRV"));
    ASSERT_TRUE(stt_CreateWorkTable(byText, columns) && stt_CreateWorkTable(byValue, columns)) << dialogs().toStdString();
    const std::vector<std::vector<QVariant>> rows = {
        {"O'Brien & Sons", "it's ''quoted''", 2.5, 12.3456, 7, QByteArray("p")},
        {QVariant(), QVariant(), -0.0, std::nan(""), 2.9, QVariant()},
        {"a\r\nb;c", "x ;\r\nDROP TABLE T; -- /* ] :name @v ?", INFINITY, -0.5, -2147483647, {}},
        {QString::fromUtf8("\xc3\xa9\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80"), QString("ab'c").repeated(3000), 0.1 + 0.2, 1e14, 0, {}},
        {"12", "", 1e-7, 1234.5678, QString("42"), {}},
        {42, 3.5, QString("1.25"), QString("2"), 2147483647, {}},
        {"short"},
    };
    for (const auto& r : rows) sg_AddSQL(stt_InsertRow(byText, columns, r));
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << dialogs().toStdString();
    gData.Brantel.BeginTrans();
    {
        WorkRows bound(byValue, columns);
        for (const auto& r : rows) bound.Write(r);
    }
    gData.Brantel.CommitTrans();
    const QString read = QStringLiteral("SELECT RecID, CASE WHEN 1 = 1 THEN Code END, CASE WHEN 1 = 1 THEN Notes END, CASE WHEN 1 = 1 THEN Qty END, "
                                        "CASE WHEN 1 = 1 THEN Cost END, CASE WHEN 1 = 1 THEN Units END, Pic FROM %1 ORDER BY RecID");
    const QStringList want = storedCells(run(read.arg(byText)));
    ASSERT_EQ(want.size(), qsizetype(rows.size() * 7));
    EXPECT_EQ(storedCells(run(read.arg(byValue))), want);
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().toStdString();
}

// A form's fill writes its rows bound, in order with the statements it
// queues between them; a row the server refuses takes the whole fill back
// with the server's message.
TEST_P(WorkTables, AFillsBoundRowsKeepTheirOrderAndFailWhole) {
    ReportPrintFlow flow(QStringLiteral("WRK"));
    flow.Begin();
    ASSERT_TRUE(flow.BeginWorkTable({{"Code", "C", 5}, {"Units", "I", 0}})) << dialogs().toStdString();
    const QString t = flow.WorkTable();
    EXPECT_TRUE(flow.AddWorkValues({"a", 1}));
    EXPECT_TRUE(flow.AddWorkRow("UPDATE " + t + " SET Units = Units + 10"));
    EXPECT_TRUE(flow.AddWorkValues({"b", 2}));
    EXPECT_TRUE(flow.AddWorkRow("INSERT INTO " + t + " (Code, Units) VALUES ('c', 3)"));
    EXPECT_TRUE(flow.AddWorkValues({"d", 4}));
    ASSERT_TRUE(flow.EndWorkTable()) << dialogs().toStdString();
    QStringList got;
    const auto rs = run("SELECT Code, Units FROM " + t + " ORDER BY RecID");
    for (int r = 0; r < rs.rowCount(); ++r) got << rs.value(r, 0).toString() + QLatin1Char('=') + rs.value(r, 1).toString();
    EXPECT_EQ(got, QStringList({"a=11", "b=2", "c=3", "d=4"})) << "the UPDATE ran where it was queued";

    flow.Begin();
    ASSERT_TRUE(flow.BeginWorkTable({{"Code", "C", 5}, {"Units", "I", 0}}));
    for (int i = 0; i < 1500; ++i) ASSERT_TRUE(flow.AddWorkValues({QString("R%1").arg(i), i}));
    EXPECT_FALSE(flow.AddWorkValues({"big", qint64(1) << 40})) << "a number past an int column";
    EXPECT_TRUE(dialogs().contains("SQL Error") && dialogs().contains("Arithmetic overflow")) << dialogs().toStdString();
    EXPECT_FALSE(gData.Brantel.InTransaction());
    EXPECT_EQ(run("SELECT COUNT(*) FROM " + t).value(0, 0).toInt(), 0) << "the rows before the refused one stayed";
    flow.CleanUp();
}

// Rows of a second table of the run, and of some columns only, go bound in
// the same fill: the columns left out take their defaults (0 for a
// number), and a refused row takes both tables' rows back.
TEST_P(WorkTables, AFillWritesBoundRowsOfAnyOfItsTablesAndColumns) {
    ReportPrintFlow flow(QStringLiteral("WRK"));
    flow.Begin();
    const QString totals = sg_TempTableName(QStringLiteral("WRT"));
    const std::vector<WorkColumn> totalColumns = {{"Label", "C", 10}, {"Amount", "F", 0}, {"Units", "I", 0}};
    ASSERT_TRUE(stt_CreateWorkTable(totals, totalColumns)) << dialogs().toStdString();
    ASSERT_TRUE(flow.BeginWorkTable({{"Code", "C", 5}, {"Units", "I", 0}})) << dialogs().toStdString();
    const QString t = flow.WorkTable();
    EXPECT_TRUE(flow.AddWorkValues({"a", 1}));
    EXPECT_TRUE(flow.AddWorkValues(totals, totalColumns, {"first", 1.5, 2}));
    EXPECT_TRUE(flow.AddWorkValues(totals, {{"Label", "C", 10}, {"Units", "I", 0}}, {"no amount", 3}));
    EXPECT_TRUE(flow.AddWorkValues({"b", 2}));
    EXPECT_TRUE(flow.AddWorkValues(totals, totalColumns, {"a label longer than ten", 2.25, 4}));
    ASSERT_TRUE(flow.EndWorkTable()) << dialogs().toStdString();
    const auto rs = run("SELECT Label, COALESCE(CAST(Amount AS varchar(20)), 'NULL'), Units FROM " + totals + " ORDER BY RecID");
    QStringList got;
    for (int r = 0; r < rs.rowCount(); ++r) got << rs.value(r, 0).toString() + '|' + rs.value(r, 1).toString() + '|' + rs.value(r, 2).toString();
    EXPECT_EQ(got, QStringList({"first|1.5|2", "no amount|0|3", "a label lo|2.25|4"}));
    EXPECT_EQ(run("SELECT COUNT(*) FROM " + t).value(0, 0).toInt(), 2);

    run("DELETE FROM " + totals);
    ASSERT_TRUE(flow.BeginWorkTable({{"Code", "C", 5}, {"Units", "I", 0}}));
    EXPECT_TRUE(flow.AddWorkValues(totals, totalColumns, {"kept?", 1, 1}));
    EXPECT_TRUE(flow.AddWorkValues({"c", 3}));
    EXPECT_FALSE(flow.AddWorkValues(totals, totalColumns, {"big", 0, qint64(1) << 40})) << "a number past an int column";
    EXPECT_FALSE(gData.Brantel.InTransaction());
    EXPECT_EQ(run("SELECT COUNT(*) FROM " + totals).value(0, 0).toInt(), 0) << "the second table's rows stayed";
    EXPECT_EQ(run("SELECT COUNT(*) FROM " + t).value(0, 0).toInt(), 0) << "the run's table's rows stayed";
    flow.CleanUp();
    stt_DropTable(totals);
}

// One step of a batch: a row of the table, or a statement over it ("%1"
// the table's name).
struct BatchStep {
    std::vector<QVariant> row;
    const char* statement = nullptr;
};

// The steps queued in batch 1 for `table`: a row as AddRow queues it, or
// as its INSERT text (stt_InsertRow) when `table` is null.
void queueSteps(const std::vector<BatchStep>& steps, WindowWorkTable* table, const QString& name, const std::vector<WorkColumn>& columns) {
    for (const BatchStep& s : steps) {
        if (s.statement)
            sg_AddSQL(QString::fromLatin1(s.statement).arg(name));
        else if (table)
            table->AddRow(s.row);
        else
            sg_AddSQL(stt_InsertRow(name, columns, s.row));
    }
}

// Rows queued with AddRow are bound, yet the table is the one their INSERT
// texts make, cell by cell, with the statements queued before, between and
// after them run where they stand; rows of a second window's table queued
// in the same batch go with it, and rows of a batch emptied go with the
// batch.
TEST_P(WorkTables, QueuedRowsAreTheRowsOfTheirTextInTheirPlace) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 6}, {"Notes", "X", 0}, {"Qty", "F", 0}, {"Cost", "M", 0}, {"Units", "I", 0},
                                             {"Pic", "P", 0}};
    const std::vector<BatchStep> steps = {
        {{}, "INSERT INTO %1 (Code, Notes, Units) VALUES ('pre', '', 1)"},
        {{"O'Brien & Sons", "it's ''quoted''", 2.5, 12.3456, 7, QByteArray("p")}},
        {{QVariant(), QVariant(), -0.0, std::nan(""), 2.9, QVariant()}},
        {{}, "UPDATE %1 SET Units = Units + 100, Notes = Notes + ' upd'"},
        {{"a\r\nb;c", "x ;\r\nDROP TABLE T; -- /* ] :name @v ?", INFINITY, -0.5, -2147483647, {}}},
        {{}, "DELETE FROM %1 WHERE Code = 'pre'"},
        {{QString::fromUtf8("\xc3\xa9\xe6\x97\xa5\xe6\x9c\xac\xf0\x9f\x98\x80"), QString("ab'c").repeated(3000), 0.1 + 0.2, 1e14, 0, {}}},
        {{42, 3.5, QString("1.25"), QString("2"), 2147483647, {}}},
        {{"short"}},
        {{}, "UPDATE %1 SET Qty = Qty * 2 WHERE Units = 0"},
    };
    const QString byText = sg_TempTableName(QStringLiteral("QRT"));
    ASSERT_TRUE(stt_CreateWorkTable(byText, columns)) << dialogs().toStdString();
    queueSteps(steps, nullptr, byText, columns);
    ASSERT_TRUE(gData.brt_ExecSQL(1)) << dialogs().toStdString();

    WindowWorkTable table(QStringLiteral("QRV"), columns), other(QStringLiteral("QRO"), {{"Label", "C", 4}, {"N", "I", 0}});
    ASSERT_TRUE(table.Create() && other.Create()) << dialogs().toStdString();
    other.AddRow({"gone", 1});
    sg_ClearSQL();
    table.AddRow({"gone"});
    sg_AddSQL("UPDATE " + other.Name() + " SET N = 5", "NEW");
    queueSteps(steps, &table, table.Name(), columns);
    other.AddRow({"second table", 2});
    sg_AddSQL("UPDATE " + other.Name() + " SET N = N + 1");
    ASSERT_TRUE(table.Flush()) << dialogs().toStdString();
    EXPECT_TRUE(sg_SQLBatch(1).isEmpty());
    EXPECT_FALSE(gData.Brantel.InTransaction());

    const QString read = QStringLiteral("SELECT RecID, CASE WHEN 1 = 1 THEN Code END, CASE WHEN 1 = 1 THEN Notes END, CASE WHEN 1 = 1 THEN Qty END, "
                                        "CASE WHEN 1 = 1 THEN Cost END, CASE WHEN 1 = 1 THEN Units END, Pic FROM %1 ORDER BY RecID");
    const QStringList want = storedCells(run(read.arg(byText)));
    ASSERT_EQ(want.size(), qsizetype(6 * 7)) << "the DELETE ran after the first rows";
    EXPECT_EQ(storedCells(run(read.arg(table.Name()))), want);
    const auto rs = other.Rows();
    ASSERT_EQ(rs.rowCount(), 1) << "the rows of an emptied batch were not written";
    EXPECT_EQ(rs.value(0, "Label").toString() + '=' + rs.value(0, "N").toString(), "seco=3") << "the UPDATEs ran before and after the row";
    EXPECT_TRUE(dialogs().isEmpty()) << dialogs().toStdString();
    stt_DropTable(byText);
}

// A row the server refuses takes back every row and statement of the
// batch, committed rows stay, and the user reads the server's message as
// the batch's executor shows it (for a key the same as for the batch as
// text); the failed-batch file holds the batch as text.
TEST_P(WorkTables, ARefusedQueuedRowTakesTheWholeBatchBack) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 5}, {"Units", "I", 0}};
    const struct {
        const char* why;
        std::vector<QVariant> refused;
        const char* message;  // null: the message the batch as text gives
    } cases[] = {{"a duplicate key", {"kept", 5}, nullptr}, {"a number past an int column", {"big", qint64(1) << 40}, "Arithmetic overflow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<BatchStep> steps = {
            {{"a", 1}},
            {{}, "UPDATE %1 SET Units = Units + 10"},
            {{"b", 2}},
            {c.refused},
            {{"c", 3}},
            {{}, "DELETE FROM %1 WHERE Code = 'kept'"},
        };
        const auto keyed = [&](const QString& t) {
            run("CREATE UNIQUE INDEX [" + t.mid(2) + "K] ON " + t + " (Code)");
            run("INSERT INTO " + t + " (Code, Units) VALUES ('kept', 9)");
        };
        const QString byText = sg_TempTableName(QStringLiteral("QFT"));
        ASSERT_TRUE(stt_CreateWorkTable(byText, columns)) << dialogs().toStdString();
        keyed(byText);
        sg_RecordedDialogs().clear();
        queueSteps(steps, nullptr, byText, columns);
        EXPECT_FALSE(gData.brt_ExecSQL(1));
        ASSERT_EQ(sg_RecordedDialogs().size(), 1);
        const QString textMessage = sg_RecordedDialogs().front();
        EXPECT_EQ(run("SELECT COUNT(*) FROM " + byText).value(0, 0).toInt(), 1);
        QFile failed(sg_CompanySQLErrorFile());
        ASSERT_TRUE(failed.open(QIODevice::ReadOnly));
        const QString textKept = QString::fromUtf8(failed.readAll());
        failed.close();
        failed.remove();
        sg_RecordedDialogs().clear();

        WindowWorkTable table(QStringLiteral("QFV"), columns), other(QStringLiteral("QFO"), columns);
        ASSERT_TRUE(table.Create() && other.Create()) << dialogs().toStdString();
        keyed(table.Name());
        other.AddRow({"o", 1});
        queueSteps(steps, &table, table.Name(), columns);
        EXPECT_FALSE(table.Flush());
        ASSERT_EQ(sg_RecordedDialogs().size(), 1) << dialogs().toStdString();
        const QString shown = sg_RecordedDialogs().front();
        if (c.message) {
            EXPECT_TRUE(shown.startsWith("ErrorBox|SQL Error\r") && shown.contains(c.message)) << shown.toStdString();
        } else {
            EXPECT_TRUE(textMessage.contains("duplicate")) << textMessage.toStdString();
            EXPECT_EQ(shown, QString(textMessage).replace(byText.mid(2), table.Name().mid(2)));
        }
        EXPECT_FALSE(gData.Brantel.InTransaction());
        EXPECT_TRUE(sg_SQLBatch(1).isEmpty());
        const auto rs = table.Rows();
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.value(0, "Code").toString() + '=' + rs.value(0, "Units").toString(), "kept=9") << "the UPDATE and DELETE were taken back";
        EXPECT_EQ(other.Rows().rowCount(), 0) << "the second table's row was taken back";
        ASSERT_TRUE(failed.open(QIODevice::ReadOnly));
        const QString kept = QString::fromUtf8(failed.readAll());
        failed.close();
        failed.remove();
        EXPECT_EQ(kept, stt_InsertRow(other.Name(), columns, {"o", 1}) + " ;\r\n" + QString(textKept).replace(byText, table.Name()));

        // Nothing of the failed batch is left to a later one.
        table.AddRow({"d", 4});
        ASSERT_TRUE(table.Flush()) << dialogs().toStdString();
        EXPECT_EQ(table.Rows().rowCount(), 2);
        stt_DropTable(byText);
    }
}

// Rows written a batch at a time: a row the server refuses fails its
// batch, the batches written before are taken out again, the rows after
// it are not written, and Flush reports the server's message once and
// discards batch 1; a refused row among the last rows fails them with
// batch 1's lines.
TEST_P(WorkTables, ARefusedWrittenRowFailsTheWrite) {
    const std::vector<WorkColumn> columns = {{"Code", "C", 5}, {"Units", "I", 0}};
    WindowWorkTable table(QStringLiteral("WF"), columns), probe(QStringLiteral("WFP"), columns);
    ASSERT_TRUE(table.Create() && probe.Create());
    const struct {
        const char* why;
        int rows, refused;  // rows written, the one refused
    } cases[] = {{"in a statement batch while rows are written", 1300, 700}, {"among the rows Flush sends", 520, 510}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sg_RecordedDialogs().clear();
        const QString later = "INSERT INTO " + probe.Name() + " (Code, Units) VALUES ('late', 1)";
        for (int i = 0; i < c.rows; ++i) {
            table.WriteRow({QString("A%1").arg(i), i == c.refused ? QVariant(qint64(1) << 40) : QVariant(i)});
            // The rows after the refused one reach no batch.
            if (i == c.refused + 1 && c.refused < 1000) { EXPECT_TRUE(dialogs().isEmpty()) << "reported by Flush"; }
        }
        sg_AddSQL(later);
        EXPECT_FALSE(table.Flush());
        ASSERT_EQ(sg_RecordedDialogs().size(), 1) << dialogs().toStdString();
        EXPECT_TRUE(dialogs().startsWith("ErrorBox|SQL Error\r") && dialogs().contains("Arithmetic overflow")) << dialogs().toStdString();
        EXPECT_FALSE(gData.Brantel.InTransaction());
        EXPECT_TRUE(sg_SQLBatch(1).isEmpty());
        EXPECT_EQ(run("SELECT COUNT(*) FROM " + table.Name()).value(0, 0).toInt(), 0);
        EXPECT_EQ(probe.Rows().rowCount(), 0) << "batch 1's line did not run";
        QFile failed(sg_CompanySQLErrorFile());
        ASSERT_TRUE(failed.open(QIODevice::ReadOnly));
        const QString kept = QString::fromUtf8(failed.readAll());
        failed.close();
        failed.remove();
        const int first = c.refused / 500 * 500;
        EXPECT_TRUE(kept.startsWith(stt_InsertRow(table.Name(), columns, {QString("A%1").arg(first), first}) + "\r\n")) << kept.left(200).toStdString();
        EXPECT_TRUE(kept.contains("'1099511627776'"));
        EXPECT_EQ(kept.contains(later), c.rows - first < 500) << "batch 1's lines go with the last rows";
    }
    table.WriteRow({"C", 2});
    ASSERT_TRUE(table.Flush()) << dialogs().toStdString();
    EXPECT_EQ(table.Rows().rowCount(), 1);
}

// A table whose name the INSERT text cannot read as it stands (made, as
// its name is bracketed there) takes no rows, queued or written: the
// server's refusal is shown as before.
TEST_P(WorkTables, ANameTheInsertTextCannotReadTakesNoRows) {
    gWorkTableSession = QStringLiteral("7 7");
    const std::vector<WorkColumn> columns = {{"Code", "C", 5}};
    WindowWorkTable table(QStringLiteral("NM"), columns);
    ASSERT_TRUE(table.Create()) << dialogs().toStdString();
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "written" : "queued");
        sg_RecordedDialogs().clear();
        for (int i = 0; i < 600; ++i) written ? table.WriteRow({"a"}) : table.AddRow({"a"});
        EXPECT_FALSE(table.Flush());
        EXPECT_TRUE(dialogs().startsWith("ErrorBox|SQL Error\r") && dialogs().contains("Incorrect syntax")) << dialogs().toStdString();
        EXPECT_EQ(run("SELECT COUNT(*) FROM [" + table.Name() + "]").value(0, 0).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, WorkTables, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Odbc" : "Embedded"; });

}  // namespace
