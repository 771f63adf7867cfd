// Accounting periods, single-row look-ups, document numbers and price
// rounding, on small company databases built in code.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"
#include "core/db/ProcedureRegistry.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "core/support/CompanyFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <cmath>

namespace {

// Tests period arithmetic, look-ups by key, document numbers and price rounding against tables
// created in the tests. CompanyFixture supplies the database: company runs statements and rows
// reads results back. The routines take company, branch and current period from globals and answer
// partly through gRetText and gRetInteger, so a test sets the former before a call and reads the
// latter before the next one. The document number tests also rely on a registry of procedures
// shared by the whole process, and one of them starts this program again as two worker processes.
class Periods : public CompanyFixture {
protected:
    void SetUp() override {
        CompanyFixture::SetUp();
        company({"CREATE TABLE SysAP (RecID int IDENTITY(1,1) NOT NULL, CO nvarchar(10), AP int, FromDate nvarchar(10), "
                 "ToDate nvarchar(10), GLYear int, APActive nvarchar(1), APOpen nvarchar(1))"});
        // 2023 month by month without period 7 (July), then January 2024;
        // December is closed, November open but not active.
        for (int m = 1; m <= 12; ++m) {
            // The gap lets the tests tell stepping by rows from subtracting period numbers, and
            // gives dates that belong to no period.
            if (m == 7) continue;
            const QDate from(2023, m, 1);
            // November has a blank open flag, not a Y, and its only complaint in the tests is that
            // it is not active. A blank therefore does not lead to the NOT OPEN message there.
            const QString open = m == 12 ? "N" : m == 11 ? "" : "Y";
            const QString active = m == 11 ? "N" : "Y";
            // The last day is the day before the first of the next month, so February runs to
            // 2023/02/28 without a table of month lengths.
            company({QString("INSERT INTO SysAP (CO, AP, FromDate, ToDate, GLYear, APActive, APOpen) VALUES "
                             "('01', %1, '%2', '%3', 2024, '%4', '%5')")
                         .arg(m)
                         .arg(from.toString("yyyy/MM/dd"), from.addMonths(1).addDays(-1).toString("yyyy/MM/dd"), active,
                              open)});
        }
        // The row of company 02 covers 2000 to 2099, so a look-up that forgot the company would
        // find a period for every date the tests expect to fail, such as 2023/07/10.
        company({"INSERT INTO SysAP (CO, AP, FromDate, ToDate, GLYear, APActive, APOpen) VALUES "
                 "('01', 13, '2024/01/01', '2024/01/31', 2024, 'Y', 'Y')",
                 "INSERT INTO SysAP (CO, AP, FromDate, ToDate, GLYear, APActive, APOpen) VALUES "
                 "('02', 13, '2000/01/01', '2099/12/31', 2024, 'Y', 'Y')"});
        gCO = "01";
        // The current period is January 2024, from which the age tests count back.
        gAP = 13;
    }
};

TEST_F(Periods, ValidAPByDate) {
    struct Case {
        const char* date;
        bool valid;
        const char* error;
        int ap;
    };
    // A closed or inactive period still returns its number, 12 or 11, along with the error. The
    // number is 0 when no period covers the date.
    const Case cases[] = {
        {"2024/01/15", true, "", 13},
        {"2023/12/05", false, "[SysLoadData.sld_ValidAP] Accounting Period for : 2023/12/05 is NOT OPEN ", 12},
        {"2023/11/30", false, "[SysLoadData.sld_ValidAP] Accounting Period for : 2023/11/30 is NOT ACTIVE ", 11},
        {"2023/07/10", false, "[SysLoadData.sld_ValidAP] NO Corresponding Period Found for Date : 2023/07/10", 0},
        {"2023/06/30", true, "", 6},
    };
    for (const auto& c : cases) {
        // Error text and code are reset by hand because a successful sld_ValidAP does not clear
        // the code, as the end of this test shows.
        gLastError.clear();
        gLastErrorCode = 0;
        gRetText[5] = "stale";
        EXPECT_EQ(sld_ValidAP(c.date), c.valid) << c.date;
        EXPECT_EQ(gLastError.toStdString(), c.error) << c.date;
        EXPECT_EQ(gLastErrorCode, c.valid ? 0 : 1) << c.date;
        EXPECT_EQ(gRetInteger[1], c.ap) << c.date;
        EXPECT_EQ(gRetText[5].toStdString(), "") << "the return area is cleared first";
    }
    // Slot 3 still holds the range of the last case, the period for 2023/06/30.
    EXPECT_EQ(gRetText[3].toStdString(), "2023/06/01 - 2023/06/30");
    // A success after a failure leaves the code as it was.
    EXPECT_FALSE(sld_ValidAP("1999/01/01"));
    EXPECT_TRUE(sld_ValidAP("2024/01/02"));
    EXPECT_EQ(gLastErrorCode, 1);
}

TEST_F(Periods, LookUpStepAndCount) {
    EXPECT_EQ(sld_GetPeriod("2023/03/31"), 3);
    // After sld_GetPeriod slots 1 and 2 hold the two dates and slots 3 and 4 the flags. After
    // sld_GetAP and sld_ValidAP slot 3 holds the whole range instead, so what a slot means depends
    // on the last routine called.
    EXPECT_EQ(gRetText[1].toStdString() + " " + gRetText[2].toStdString() + " " + gRetText[3].toStdString() +
                  gRetText[4].toStdString(),
              "2023/03/01 2023/03/31 YY");
    EXPECT_EQ(sld_GetPeriod("2023/07/04"), 0);

    // Unlike sld_ValidAP, sld_GetAP sets the code back to 0 when it succeeds.
    gLastErrorCode = 7;
    EXPECT_TRUE(sld_GetAP(5));
    EXPECT_EQ(gLastErrorCode, 0);
    EXPECT_EQ(QString("%1 %2 %3").arg(gRetInteger[1]).arg(gRetInteger[2]).arg(gRetText[3]).toStdString(),
              "5 2024 2023/05/01 - 2023/05/31");
    EXPECT_FALSE(sld_GetAP(7));
    EXPECT_EQ(gLastErrorCode, 1);
    EXPECT_EQ(gLastError.toStdString(), "[SysLoadData.sld_GetAP] NO Corresponding Period Found for \"AP\" : 7");
    QFile log(gSQLDir + "sld_GetAP.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no sld_GetAP.log";
    // Two look-ups have run by now, yet the log splits into four pieces, so the entries do not
    // pile up from call to call.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).split("\r\n").size(), 4) << "the look-up's four lines";

    struct Step {
        int ap, back, expected;
    };
    // The step counts existing rows downwards from the last one at or below the given period. From
    // 8 one back is 6, because 7 does not exist; 7 with no step also gives 6, and 100 gives 13. A
    // negative step gives 0.
    const Step steps[] = {{7, 0, 6}, {8, 1, 6}, {13, 3, 10}, {13, 0, 13}, {5, -1, 0}, {100, 0, 13}};
    for (const auto& s : steps) EXPECT_EQ(sld_GetPrevAP(s.ap, s.back), s.expected) << s.ap << " back " << s.back;
    // Too few periods: the slots of the earlier look-up stay.
    sld_GetAP(5);
    // Period 1 has nothing before it, so the result is 0. A caller must test the result, since the
    // slots still describe period 5.
    EXPECT_EQ(sld_GetPrevAP(1, 1), 0);
    EXPECT_EQ(gRetInteger[1], 5);
    EXPECT_EQ(gRetText[3].toStdString(), "2023/05/01 - 2023/05/31");

    EXPECT_EQ(sld_GetNextAP(6), 8);
    EXPECT_EQ(sld_GetNextAP(13), 0);
    // The difference is a count of rows with both ends included, so a period against itself is 1.
    // From 1 to 13 there are 13 numbers less the missing 7, which makes 12. A start after the end
    // gives 0.
    EXPECT_EQ(sld_GetAPDiff(3, 3), 1);
    EXPECT_EQ(sld_GetAPDiff(5, 3), 0);
    EXPECT_EQ(sld_GetAPDiff(1, 13), 12);
}

TEST_F(Periods, AgeBuckets) {
    struct Case {
        const char* date;
        int ap, bucket;
    };
    // The bucket is the number of rows back from the current period, at most 7. Period 8 is five
    // back (12, 11, 10, 9, 8). Period 3 is nine back because 7 is missing, and is capped. A period
    // not among the rows gets the number of rows up to gAP, also capped. When neither date nor
    // period helps, the result is -1.
    const Case cases[] = {
        {"", 0, -1},           // nothing to tell
        {"2030/01/01", 0, -1},  // a date outside every period
        {"2024/01/20", 0, 0},   // the current period
        {"", 12, 1},           {"", 8, 5},    {"", 3, 7},  // 9 periods back: capped
        {"2023/12/31", 3, 1},  // the date wins over AP
        {"", 20, 7},           // after gAP: the row count, capped
        {"", -5, 7},           // no period 0 among the rows
    };
    for (const auto& c : cases) EXPECT_EQ(sld_GetAGE(c.date, c.ap), c.bucket) << "'" << c.date << "' AP " << c.ap;
}

TEST_F(Periods, AgeWithFewPeriods) {
    // Periods 10 to 13 remain, so the count for an unknown period is 4 and lies under the cap,
    // which the case of 20 above could not show. The row of company 02 also survives the delete
    // and must not be counted.
    company({"DELETE FROM SysAP WHERE AP < 10"});
    EXPECT_EQ(sld_GetAGE("", 30), 4) << "a period after gAP with only four periods up to it";
}

TEST_F(Periods, ErrorsNameTheRoutine) {
    company({"DROP TABLE SysAP"});
    EXPECT_FALSE(sld_ValidAP("2024/01/01"));
    EXPECT_EQ(gLastErrorCode, 1);
    EXPECT_TRUE(gLastError.startsWith("[SysLoadData.sld_ValidAP] SQL Error reading object \"SysAP\".\r"))
        << gLastError.toStdString();
    EXPECT_FALSE(sld_GetAP(1));
    // Code 2 marks the SQL error, while 1 from this routine means that no period was found.
    // sld_ValidAP uses 1 for both.
    EXPECT_EQ(gLastErrorCode, 2);
    try {
        sld_GetAGE("2024/01/01", 0);
        FAIL() << "sld_GetAGE did not raise";
    } catch (const LookupError& e) {
        // The message of the inner look-up is kept after a carriage return, so the text names both
        // the routine that was called and the one whose statement failed.
        EXPECT_TRUE(e.message().startsWith("[SysLoadData.sld_GetAGE] Failed accounting period.\r[SysLoadData.sld_GetPeriod] "
                                           "SQL Error reading object \"SysAP\"."))
            << e.message().toStdString();
    }
}

// ---- single rows ----

class Lookups : public CompanyFixture {};

TEST_F(Lookups, RowsByKey) {
    company({"CREATE TABLE CRDBuyers (CO nvarchar(10), BuyerCode nvarchar(10), BuyerName nvarchar(50), BuyerType nvarchar(1))",
             "INSERT INTO CRDBuyers VALUES ('01', 'B1', 'Head buyer', 'H'), ('01', 'B2', 'Branch buyer', 'B')",
             "CREATE TABLE SysWH (CO nvarchar(10), Branch nvarchar(10), WH nvarchar(10), WHName nvarchar(50))",
             "INSERT INTO SysWH VALUES ('01', 'HO', '01', 'Central store'), ('01', '01', '01', 'Branch store')",
             "CREATE TABLE POSTillMaster (CO nvarchar(10), Branch nvarchar(10), TillNo nvarchar(5), Name nvarchar(50), "
             "AdminTill nvarchar(1))",
             "INSERT INTO POSTillMaster VALUES ('01', '01', '03', 'Present cashier', 'N')",
             "CREATE TABLE POSTillHistory (CO nvarchar(10), Branch nvarchar(10), TillNo nvarchar(5), CashupDate nvarchar(10), "
             "Name nvarchar(50), AdminTill nvarchar(1))",
             "INSERT INTO POSTillHistory VALUES ('01', '01', '03', '2020/02/02', 'Earlier cashier', 'Y')",
             "CREATE TABLE SysUser (UserCode nvarchar(10), DefCO nvarchar(10), DefBranch nvarchar(10), DefAccount nvarchar(10))",
             "INSERT INTO SysUser VALUES ('A', '01', '01', 'A01'), ('B', '01', '01', 'A01'), ('C', '01', '01', 'B07'), "
             "('D', '01', '01', ''), ('E', '01', '02', 'Z99')"});
    gCO = "01";
    gBranch = "01";
    // The warehouse look-up falls back on this branch when none is given. It differs from gBranch,
    // so a look-up that used the wrong global would return Branch store.
    gStockBranch = "HO";
    QString v;
    sld_GetBuyerName("B1", v);
    EXPECT_EQ(v.toStdString(), "Head buyer");
    // The buyer exists but has type B, and the name is blanked instead of keeping the one found
    // before.
    sld_GetBuyerName("B2", v);
    EXPECT_EQ(v.toStdString(), "") << "a buyer that is not of type H";
    sld_GetWHName("01", "", "", v);
    EXPECT_EQ(v.toStdString(), "Central store") << "blank branch and company: the stock-share branch of gCO";
    sld_GetWHName("01", "01", "01", v);
    EXPECT_EQ(v.toStdString(), "Branch store");
    const QString today = sg_GetDate(0), yesterday = sg_GetDate(-1);
    company(QStringList{QString("INSERT INTO POSTillHistory VALUES ('01', '01', '03', '%1', 'Yesterday''s cashier', 'N')")
                            .arg(yesterday)});
    // Today and a blank date read the present till row, an earlier date reads the history row of
    // exactly that day. The history row of 2020 is there to be passed over, and the present
    // cashier must not stand in for yesterday's.
    const std::pair<QString, std::string> cashups[] = {
        {today, "Present cashier"}, {"", "Present cashier"}, {yesterday, "Yesterday's cashier"}};
    for (const auto& [date, name] : cashups) {
        sld_GetCashierName("01", "03", date, v);
        EXPECT_EQ(v.toStdString(), name) << "cash-up date '" << date.toStdString() << "'";
    }
    sld_Get_DefCashAccount(v);
    // The accounts of the users of this company and branch, each quoted and listed once, with
    // commas between them. A01 belongs to two users, the blank account is dropped, and Z99 belongs
    // to branch 02.
    EXPECT_EQ(v.toStdString(), "'A01','B07'");
    gBranch = "03";
    sld_Get_DefCashAccount(v);
    EXPECT_EQ(v.toStdString(), "");
    try {
        // The sales rep table was not created in this test, so the statement itself fails.
        sld_GetSalesRep("01", "R1", v);
        FAIL() << "a missing table did not raise";
    } catch (const LookupError& e) {
        EXPECT_TRUE(e.message().startsWith("[SysLoadData.sld_GetSalesRep] SQL Error reading object \"SYSSalesReps\".\r"))
            << e.message().toStdString();
    }
}

TEST_F(Lookups, Pictures) {
    company({"CREATE TABLE SysRepImages (CO nvarchar(10), ImageCode nvarchar(20), ImageData varbinary(max) NULL)",
             "INSERT INTO SysRepImages VALUES ('01', 'IMGLOGO', 0x89504E47), ('01', 'EMPTY', NULL)"});
    gCO = "01";
    EXPECT_TRUE(sld_LoadSmallImage("IMGLOGO"));
    EXPECT_EQ(gSharedStream.toHex().toStdString(), "89504e47");
    // Both kinds of miss return false but treat the shared stream differently, so a caller has to
    // check the result before using the stream, or it may show the picture loaded earlier.
    EXPECT_FALSE(sld_LoadSmallImage("NONE"));
    EXPECT_EQ(gSharedStream.toHex().toStdString(), "89504e47") << "no row leaves the previous picture";
    EXPECT_FALSE(sld_LoadSmallImage("EMPTY"));
    EXPECT_TRUE(gSharedStream.isEmpty()) << "a null picture empties the stream";
}

// ---- document numbers ----

class DocNumbers : public CompanyFixture {
protected:
    void SetUp() override {
        CompanyFixture::SetUp();
        // sld_GenerateDocNo gets its number from the procedure BRANTEL_GENERATE_NUMBER, which has
        // to be registered before the embedded engine can run it.
        brt_RegisterEmbeddedProcedures();
    }
};

TEST_F(DocNumbers, ArgumentsAreCheckedBeforeTheCall) {
    struct Case {
        const char *co, *branch, *mod, *txtp, *error;
    };
    // A blank counts as empty, as the branch case shows. The other cases go one character past the
    // limits: 11 for the company, 4 for the module and 7 for the transaction type.
    const Case cases[] = {
        {"", "01", "UTL", "UTLGRD", "SysLoadData.sld_GenerateDocNo] Invalid CO parameter: empty or null."},
        {"01234567890", "01", "UTL", "UTLGRD",
         "SysLoadData.sld_GenerateDocNo] CO parameter exceeds 10 characters: \"01234567890\"."},
        {"01", " ", "UTL", "UTLGRD", "SysLoadData.sld_GenerateDocNo] Invalid BRANCH parameter: empty or null."},
        {"01", "01", "STKX", "UTLGRD", "SysLoadData.sld_GenerateDocNo] MODCODE parameter exceeds 3 characters: \"STKX\"."},
        {"01", "01", "UTL", "", "SysLoadData.sld_GenerateDocNo] Invalid TXTP parameter: empty or null."},
        {"01", "01", "UTL", "UTLGRDX", "SysLoadData.sld_GenerateDocNo] TXTP parameter exceeds 6 characters: \"UTLGRDX\"."},
    };
    gData.Brantel.Close();  // no database call may happen
    for (const auto& c : cases) {
        try {
            sld_GenerateDocNo(c.co, c.branch, c.mod, c.txtp);
            ADD_FAILURE() << "accepted " << c.error;
        } catch (const LookupError& e) {
            EXPECT_EQ(e.message().toStdString(), c.error);
        }
    }
}

// A series belongs to company, branch, module and transaction type together, and a new one starts
// at 1.
TEST_F(DocNumbers, SeriesAdvanceOnePerCall) {
    EXPECT_EQ(sld_GenerateDocNo("01", "01", "UTL", "UTLGRD").toStdString(), "1");
    EXPECT_EQ(sld_GenerateDocNo("01", "01", "UTL", "UTLGRD").toStdString(), "2");
    EXPECT_EQ(sld_GenerateDocNo("01", "02", "UTL", "UTLGRD").toStdString(), "1") << "each branch has its own series";
    EXPECT_EQ(sld_GenerateDocNo("01", "01", "GLG", "GLGTRC").toStdString(), "1");
    // Inside the caller's transaction the number rolls back with it.
    gData.Brantel.BeginTrans();
    EXPECT_EQ(sld_GenerateDocNo("01", "01", "UTL", "UTLGRD").toStdString(), "3");
    gData.Brantel.RollbackTrans();
    // The rollback put the stored number back to 2, so 3 is given a second time. A caller must not
    // use a number outside the transaction in which it was drawn.
    EXPECT_EQ(sld_GenerateDocNo("01", "01", "UTL", "UTLGRD").toStdString(), "3");
    // The stored value is the last number given, not the next one.
    EXPECT_EQ(rows("SELECT CO, Branch, ModCode, TxTp, LastNumber FROM SysNumberSeries ORDER BY RecID").join(",").toStdString(),
              "01|01|UTL|UTLGRD|3,01|02|UTL|UTLGRD|1,01|01|GLG|GLGTRC|1");
}

TEST_F(DocNumbers, AProcedureWithoutARowGivesZeroAndAZeroRaises) {
    // This replaces the embedded procedure for the whole process with one that returns its column
    // but no row.
    brt::db::ProcedureRegistry::instance().addProcedure("BRANTEL_GENERATE_NUMBER",
                                                        [](brt::db::Connection&, const brt::db::ProcArgs&) {
                                                            return brt::db::ResultSet({{"NUMBER", brt::db::ColumnType::Integer, 0}});
                                                        });
    EXPECT_EQ(sld_GenerateDocNo("01", "01", "POS", "POSPIK").toStdString(), "0");
    brt::db::ProcedureRegistry::instance().addProcedure("BRANTEL_GENERATE_NUMBER", [](brt::db::Connection&,
                                                                                      const brt::db::ProcArgs&) {
        brt::db::ResultSet rs({{"NUMBER", brt::db::ColumnType::Integer, 0}});
        rs.addRow({QVariant(0)});
        return rs;
    });
    try {
        sld_GenerateDocNo("01", "01", "POS", "POSPIK");
        // FAIL leaves the test at once, so the real procedure has to be put back before it. The
        // registration at the end serves the normal path.
        brt_RegisterEmbeddedProcedures();
        FAIL() << "a 0 did not raise";
    } catch (const LookupError& e) {
        EXPECT_EQ(e.message().toStdString(),
                  "SysLoadData.sld_GenerateDocNo] SQL Error executing BRANTEL_GENERATE_NUMBER for \"POS\"/\"POSPIK\".\r"
                  "SysLoadData.sld_GenerateDocNo] Failed to generate document number for \"POS\"/\"POSPIK\".");
    }
    brt_RegisterEmbeddedProcedures();
}

// Two processes drawing numbers from one database file at the same time:
// the test program starts itself twice as a worker.
TEST(DocNumberWorker, Draw) {
    // Carries the database directory and the number of draws, joined by a bar. It is unset in a
    // normal run, so the test is skipped there.
    const QString spec = qEnvironmentVariable("BRT_DOCNO_WORKER");
    if (spec.isEmpty()) GTEST_SKIP() << "runs only as a worker of DocNumbers.UniqueAcrossTwoProcesses";
    const QStringList parts = spec.split('|');
    // This test has no fixture, and the worker is a process of its own, so it must create its data
    // modules, register the procedures and connect by itself.
    sg_CreateDataModules();
    brt_RegisterEmbeddedProcedures();
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", parts[0], "N", "", "", "company"));
    const int count = parts[1].toInt();
    QStringList numbers;
    for (int i = 0; i < count; ++i) numbers << sld_GenerateDocNo("01", "01", "POS", "POSPIK");
    // The prefix lets the parent find this line among the output of the test framework.
    printf("NUMBERS %s\n", numbers.join(',').toUtf8().constData());
}

TEST_F(DocNumbers, UniqueAcrossTwoProcesses) {
    sld_GenerateDocNo("01", "01", "POS", "POSPIK");  // the table exists before the workers race
    gData.Brantel.Close();
    const int perWorker = 1000;
    std::vector<std::unique_ptr<QProcess>> workers;
    // Both workers are started before either is waited for, so that their draws can overlap.
    for (int w = 0; w < 2; ++w) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRT_DOCNO_WORKER", dir_.path() + "|" + QString::number(perWorker));
        p->setProcessEnvironment(env);
        // The filter limits the child to the worker test; without it the child would run this test
        // too and start workers of its own.
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DocNumberWorker.Draw"});
        workers.push_back(std::move(p));
    }
    QSet<QString> seen;
    int total = 0;
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000)) << "a worker did not finish";
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        const int at = out.indexOf("NUMBERS ");
        ASSERT_GE(at, 0) << "a worker gave no numbers: " << out.toStdString() << p->readAllStandardError().toStdString();
        // The prefix is 8 characters long, and the numbers run from there to the end of that line.
        for (const QString& n : out.mid(at + 8).section('\n', 0, 0).split(',')) {
            EXPECT_FALSE(seen.contains(n)) << "number " << n.toStdString() << " was given twice";
            seen.insert(n);
            ++total;
        }
    }
    EXPECT_EQ(total, 2 * perWorker);
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", dir_.path(), "N", "", "", "company"));
    // The draw before the workers started gave 1 and the workers took 2000, so the series must
    // stand at 2001. A number drawn but lost would pass the check for duplicates and show up here.
    EXPECT_EQ(rows("SELECT LastNumber FROM SysNumberSeries WHERE TxTp = 'POSPIK'").join(",").toStdString(),
              std::to_string(1 + 2 * perWorker));
}

// ---- price rounding ----

TEST(RoundPrice, ByMethod) {
    struct Case {
        const char* method;
        double price, expected;
    };
    // Methods 3, 8 and 9 can lower a price: 12.30 becomes 12.29 and 12.95 becomes 12.90. Method 3
    // goes up to the tenth and takes off a cent, so an exact tenth loses one. Method 6 moves to
    // the next half above, even from an exact half: 12.50 gives 13.00, whereas method 1 leaves
    // 12.00 alone. Unknown methods return the price unchanged, and so does method 1 for zero and
    // negative prices.
    const Case cases[] = {
        {"1", 12.34, 13.00}, {"1", 12.00, 12.00}, {"2", 12.34, 12.40}, {"2", 12.35, 12.35}, {"3", 12.34, 12.39},
        {"3", 12.30, 12.29}, {"4", 12.34, 12.40}, {"4", 12.30, 12.30}, {"5", 12.34, 12.49}, {"5", 12.50, 12.99},
        {"6", 12.34, 12.50}, {"6", 12.00, 12.50}, {"6", 12.50, 13.00}, {"7", 12.34, 12.99}, {"7", 12.00, 12.99},
        {"8", 12.34, 12.40}, {"8", 12.40, 12.90}, {"8", 12.95, 12.90}, {"9", 12.34, 12.90}, {"9", 12.95, 12.90},
        {"0", 12.34, 12.34}, {"A", 12.34, 12.34}, {"1", 0, 0},         {"1", -5, -5},
    };
    // Prices such as 12.39 have no exact binary form, so the comparison allows a tiny difference.
    for (const auto& c : cases)
        EXPECT_NEAR(sld_RoundPrice(c.method, c.price), c.expected, 1e-9)
            << "method " << c.method << " on " << c.price;
}

}  // namespace
