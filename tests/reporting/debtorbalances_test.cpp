// Debtor aged balances: the full rebuild checked against an ageing of the
// demo's open items worked out here, the roll-forward, a document's
// allocated balance, and a failing write that keeps the previous rows.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/balances/SysDEBBalance_ReCalc.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/balances/SysDEBCalcBalance.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <map>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Buckets = std::array<double, 8>;

std::string show(const Buckets& b) {
    QStringList s;
    for (double v : b) s << QString::number(v, 'f', 2);
    return s.join(' ').toStdString();
}

class DebtorBalances : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        fixture::useRootFolder(dir_.path(), {"SQL"});
        brt_RegisterEmbeddedProcedures();
        gDebtorBranch = "01";
        gAP = 113;
        gUserCode = "TESTER";
        gMacID = "WS-TEST";
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        gScdcBranch.clear();
        sg_ResetSession();
    }
    QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }
    void exec(const QString& sql) { gData.Brantel.Execute(sql); }

    // The stored row of a period: D and B buckets.
    std::pair<Buckets, Buckets> stored(const QString& account, int ap) {
        const QStringList r = rows(QString("SELECT DCurr, D030, D060, D090, D120, D150, D180, DOver, BCurr, B030, B060, B090, B120, "
                                           "B150, B180, BOver FROM DEBBalance WHERE CO = '01' AND Branch = '%1' AND Account = '%2' "
                                           "AND AP = %3").arg(gDebtorBranch, account).arg(ap));
        EXPECT_EQ(r.size(), 1) << account.toStdString() << " period " << ap;
        std::pair<Buckets, Buckets> out{};
        const QStringList f = r.value(0).split('|');
        for (int i = 0; i < 8 && f.size() == 16; ++i) {
            out.first[size_t(i)] = f[i].toDouble();
            out.second[size_t(i)] = f[i + 8].toDouble();
        }
        return out;
    }

    // The current period's buckets from the open items: each open debit in
    // the bucket of its period's age (the periods run without gaps), the
    // open credits taken off the oldest first; and the open items by
    // period.
    std::pair<Buckets, Buckets> ageOpenItems(const QString& account) {
        Buckets d{}, b{};
        double openCredits = 0;
        for (const QString& r : rows(QString("SELECT AP, DrCr, Balance FROM DEBTxan WHERE CO = '01' AND Branch = '%1' AND "
                                             "Account = '%2'").arg(gDebtorBranch, account))) {
            const QStringList f = r.split('|');
            const int back = 113 - f[0].toInt();
            const double signedOpen = (f[1] == "D" ? 1 : -1) * f[2].toDouble();
            if (f[1] == "D")
                d[size_t(std::min(back, 7))] += signedOpen;
            else
                openCredits -= signedOpen;
            b[size_t(std::min(back, 7))] += signedOpen;
        }
        for (int i = 7; i >= 0 && openCredits > 0; --i) {
            const double taken = std::min(openCredits, d[size_t(i)]);
            d[size_t(i)] -= taken;
            openCredits -= taken;
        }
        d[0] -= openCredits;
        return {d, b};
    }
    double balanceAt(const QString& account, int ap) {
        double sum = 0;
        for (const QString& r : rows(QString("SELECT DrCr, Amount FROM DEBTxan WHERE CO = '01' AND Branch = '%1' AND Account = '%2' "
                                             "AND AP <= %3").arg(gDebtorBranch, account).arg(ap)))
            sum += (r.section('|', 0, 0) == "D" ? 1 : -1) * r.section('|', 1, 1).toDouble();
        return sum;
    }
    static void expectNear(const Buckets& got, const Buckets& want, const std::string& what) {
        for (size_t i = 0; i < 8; ++i)
            if (std::fabs(got[i] - want[i]) > 0.011) {
                ADD_FAILURE() << what << ": got " << show(got) << ", expected " << show(want);
                return;
            }
    }
    static double sum(const Buckets& b) {
        double s = 0;
        for (double v : b) s += v;
        return s;
    }
    // A fixture account of branch 01 with the given (AP, DrCr, amount)
    // rows, each fully open.
    void fixtureAccount(const QString& account, std::initializer_list<std::tuple<int, const char*, double>> txns) {
        exec(QString("INSERT INTO DEBMaster (CO, Branch, Account, Name, Status) VALUES ('01', '01', '%1', 'Fixture %1', 'O')").arg(account));
        int n = 0;
        for (const auto& [ap, drCr, amount] : txns)
            exec(QString("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, DrCr, Amount, Balance) VALUES ('01', '01', '%1', "
                         "%2, '%3', 'F%4', '%5', %6, %6)")
                     .arg(account)
                     .arg(ap)
                     .arg(QString(drCr) == "D" ? "POSASL" : "DEBPMT")
                     .arg(++n)
                     .arg(drCr)
                     .arg(amount));
    }
    // Makes the database refuse inserts into DEBBalance for one period.
    void refuseInsertsOf(int ap) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir_.filePath("KestrelHW.db").toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql = QString("CREATE TRIGGER refuse_balance BEFORE INSERT ON DEBBalance WHEN NEW.AP = %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'refused by the test'); END").arg(ap).toUtf8();
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
};

TEST_F(DebtorBalances, AgeingNetsCreditsOldestFirst) {
    const auto entries = [](std::initializer_list<std::pair<double, double>> periods) {
        std::vector<DbalEntry> list;
        int ap = 100;
        for (const auto& [debits, credits] : periods) list.push_back({++ap, 0, debits, credits});
        return list;
    };
    const struct {
        const char* what;
        std::vector<DbalEntry> list;
        Buckets expected;
    } cases[] = {
        {"debits of 100 in three periods, a credit of 250 in the last", entries({{100, 0}, {100, 0}, {100, -250}}), {50, 0, 0, 0, 0, 0, 0, 0}},
        {"credits above every debit", entries({{100, 0}, {50, -400}}), {-250, 0, 0, 0, 0, 0, 0, 0}},
        {"a credit total above 0 lands in Over", entries({{0, 0}, {20, 30}}), {20, 0, 0, 0, 0, 0, 0, 30}},
        {"twelve periods of debits: the eighth to twelfth newest summed in Over",
         entries({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}}),
         {12, 11, 10, 9, 8, 7, 6, 1 + 2 + 3 + 4 + 5}},
        {"a credit eats through Over into 180", entries({{100, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 0}, {0, -120}}),
         {0, 20, 0, 0, 0, 0, 0, 0}},
        {"no periods", {}, {}},
    };
    for (auto c : cases) expectNear(dbal_AgeBuckets(c.list), c.expected, c.what);
}

TEST_F(DebtorBalances, RebuildMatchesTheOpenItemsOfEveryAccount) {
    int accounts = 0;
    for (const char* branch : {"01", "02", "03", "HO"}) {
        gDebtorBranch = branch;
        for (const QString& account : rows(QString("SELECT Account FROM DEBMaster WHERE CO = '01' AND Branch = '%1'").arg(branch))) {
            ASSERT_TRUE(deb_ReCalc_Aged_Balances(account, 113)) << account.toStdString();
            const auto [d, b] = stored(account, 113);
            const auto [wantD, wantB] = ageOpenItems(account);
            expectNear(d, wantD, account.toStdString() + " D buckets");
            expectNear(b, wantB, account.toStdString() + " B buckets");
            EXPECT_NEAR(sum(d), balanceAt(account, 113), 0.011) << account.toStdString() << ": buckets add up to the balance";
            ++accounts;
        }
    }
    EXPECT_GE(accounts, 14);
    EXPECT_TRUE(sg_RecordedErrors().isEmpty());
}

TEST_F(DebtorBalances, RebuildFromAnEarlierPeriodAndABackDatedReceipt) {
    // Three periods back: that period and the three after it, nothing else.
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("ABE001", 110));
    EXPECT_EQ(rows("SELECT AP FROM DEBBalance WHERE Account = 'ABE001' AND DTOUser = 'TESTER' ORDER BY AP"),
              QStringList({"110", "111", "112", "113"}));
    EXPECT_EQ(rows("SELECT DTOMacID FROM DEBBalance WHERE Account = 'ABE001' AND AP = 110"), QStringList{"WS-TEST"});
    // The current period alone.
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("HIL001", 113));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DEBBalance WHERE Account = 'HIL001' AND DTOUser = 'TESTER'"), QStringList{"1"});

    // A receipt back-dated into period 108, not yet allocated.
    exec("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount, Balance) VALUES "
         "('01', '01', '01', 'ABE001', 108, 'DEBPMT', 'BACK1', '2023/10/12', 'C', 321.45, 321.45)");
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("ABE001", 108));
    for (int ap = 108; ap <= 113; ++ap)
        EXPECT_NEAR(sum(stored("ABE001", ap).first), balanceAt("ABE001", ap), 0.011) << "period " << ap;
    const auto [d, b] = stored("ABE001", 113);
    expectNear(d, ageOpenItems("ABE001").first, "after the back-dated receipt");
    expectNear(b, ageOpenItems("ABE001").second, "open items after the back-dated receipt");
}

TEST_F(DebtorBalances, RebuildEdgeCasesOnAFixtureAccount) {
    // Debits of 100 in three periods, a credit of 250 in the current one; an
    // open debit six periods back (B180) and one seven back (Over).
    fixtureAccount("TST001", {{110, "D", 100}, {111, "D", 100}, {112, "D", 100}, {113, "C", 250}, {107, "D", 7}, {106, "D", 6}});
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("TST001", 113));
    const auto [d, b] = stored("TST001", 113);
    expectNear(d, {0, 63, 0, 0, 0, 0, 0, 0}, "netted oldest first: what is left is the newest debit's");
    expectNear(b, {-250, 100, 100, 100, 0, 0, 7, 6}, "open items: B180 is the sixth previous period, Over the ones before");

    // A gap in the periods: ages follow the periods listed.
    exec("DELETE FROM SysAP WHERE CO = '01' AND AP = 112");
    fixtureAccount("TST002", {{110, "D", 10}, {111, "D", 20}, {113, "D", 40}});
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("TST002", 113));
    expectNear(stored("TST002", 113).first, {40, 20, 10, 0, 0, 0, 0, 0}, "no empty bucket for the missing period");

    // No transactions: a row of zeros for every period from the one asked.
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("NEW001", 110));
    EXPECT_EQ(rows("SELECT AP FROM DEBBalance WHERE Account = 'NEW001' AND DTOUser = 'TESTER' AND DCurr = 0 AND D030 = 0 AND "
                   "DOver = 0 AND BCurr = 0 ORDER BY AP"),
              QStringList({"110", "111", "113"}));

    // Rebuilt from before the account's first transaction: the periods
    // before it get no row, the later ones theirs.
    fixtureAccount("TST003", {{110, "D", 10}});
    ASSERT_TRUE(deb_ReCalc_Aged_Balances("TST003", 105));
    EXPECT_EQ(rows("SELECT AP FROM DEBBalance WHERE Account = 'TST003' ORDER BY AP"), QStringList({"110", "111", "113"}));

    // A work list without periods writes nothing.
    gDbalAccount = "TST001";
    gDbalFromAP = 300;
    gDbalToAP = 300;
    EXPECT_FALSE(dbal_Calculate_Balance());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DEBBalance WHERE AP = 300"), QStringList{"0"});
    gDbalFromAP = 0;
    gDbalToAP = 111;
    EXPECT_TRUE(dbal_Calculate_Balance());
    expectNear(stored("TST001", 111).first, {100, 100, 0, 0, 7, 6, 0, 0}, "one row by the globals");
}

TEST_F(DebtorBalances, AFailedWriteKeepsThePreviousRowsAndSaysSo) {
    const QStringList before = rows("SELECT AP, DCurr, D030, DOver, BCurr, DTOUser FROM DEBBalance WHERE Account = 'ABE001' ORDER BY AP");
    ASSERT_FALSE(before.isEmpty());
    refuseInsertsOf(111);  // the starting row, deleted first, cannot come back
    exec("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, DrCr, Amount, Balance) VALUES ('01', '01', 'ABE001', 111, "
         "'POSASL', 'LATE1', 'D', 999, 999)");
    EXPECT_FALSE(deb_ReCalc_Aged_Balances("ABE001", 111));
    EXPECT_EQ(rows("SELECT AP, DCurr, D030, DOver, BCurr, DTOUser FROM DEBBalance WHERE Account = 'ABE001' ORDER BY AP"), before)
        << "the rows of every period are as they were";
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("refused by the test")) << sg_RecordedDialogs().join('\n').toStdString();

    // A failed read: reported, and nothing deleted.
    exec("DROP TABLE SysAP");
    gDbalAccount = "ABE001";
    gDbalFromAP = 0;
    gDbalToAP = 113;
    EXPECT_FALSE(dbal_Calculate_Balance());
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "DBAL-01");
    EXPECT_TRUE(sg_RecordedErrors().last().xMessage.contains("SQL Error on Table: SysAP :-")) << sg_RecordedErrors().last().xMessage.toStdString();
}

TEST_F(DebtorBalances, RollForwardAgesThePreviousRowWithoutNetting) {
    fixtureAccount("TST001", {{110, "D", 100}, {111, "D", 100}, {112, "D", 100}, {113, "C", 250}});
    gScdcAccount = "TST001";
    gScdcFromAP = 0;
    EXPECT_FALSE(scdc_ReCalc_Account());
    EXPECT_TRUE(gScdcLastError.isEmpty());
    EXPECT_EQ(gScdcBranch, "01") << "a blank branch becomes the debtor-share branch";
    gScdcFromAP = 999;
    EXPECT_FALSE(scdc_ReCalc_Account());
    EXPECT_EQ(gScdcLastError, "Invalid Period Entered");
    gScdcAccount = "NOBODY";
    gScdcFromAP = 110;
    EXPECT_FALSE(scdc_ReCalc_Account());
    EXPECT_EQ(gScdcLastError, "No Debtor Found");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DEBBalance WHERE Account = 'NOBODY'"), QStringList{"0"});

    // No previous row: the movement alone.
    gScdcAccount = "TST001";
    ASSERT_TRUE(scdc_ReCalc_Account());
    expectNear(stored("TST001", 110).first, {100, 0, 0, 0, 0, 0, 0, 0}, "first period");
    gScdcFromAP = 111;
    ASSERT_TRUE(scdc_ReCalc_Account());
    expectNear(stored("TST001", 111).first, {100, 100, 0, 0, 0, 0, 0, 0}, "aged by one period");

    // Back-dated from 110: each period from the one before, no netting, and
    // the B columns left alone.
    exec("UPDATE DEBBalance SET D030 = 55 WHERE Account = 'TST001' AND AP = 111");
    ASSERT_TRUE(scdc_ReCalc_BackDated_Balances("TST001", 110));
    expectNear(stored("TST001", 111).first, {100, 100, 0, 0, 0, 0, 0, 0}, "111 rebuilt from 110");
    expectNear(stored("TST001", 113).first, {-250, 100, 100, 100, 0, 0, 0, 0}, "a payment lowers DCurr only");
    EXPECT_EQ(rows("SELECT BCurr, B030 FROM DEBBalance WHERE Account = 'TST001' AND AP = 113"), QStringList{"0|0"});
    EXPECT_FALSE(scdc_ReCalc_BackDated_Balances("TST001", 200)) << "no period from 200 to the current one";
    EXPECT_FALSE(scdc_ReCalc_BackDated_Balances("NOBODY", 110));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DEBBalance WHERE Account = 'NOBODY'"), QStringList{"0"});
}

TEST_F(DebtorBalances, AllocatedBalanceOfADocument) {
    exec("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, DrCr, Amount, PaidAmount, Balance) VALUES "
         "('01', '01', 'ABE001', 113, 'POSASL', 'INV500', 'D', 500, 0, 500)");
    exec("INSERT INTO DEBTxanDetail (CO, Branch, Account, TxTp, DocNo, SourceTxTp, SourceDocNo, DrCr, Amount) VALUES "
         "('01', '01', 'ABE001', 'DEBPMT', 'R1', 'POSASL', 'INV500', 'C', 200), "
         "('01', '01', 'ABE001', 'DEBJDR', 'J1', 'POSASL', 'INV500', 'D', 50), "
         "('01', '01', 'ABE001', 'DEBJDR', 'J2', 'POSASL', 'INV500', 'X', 75)");
    ASSERT_TRUE(sdbc_Calc_Alloc_Balance("ABE001", "POSASL", "INV500"));
    const QStringList recomputed = rows("SELECT PaidAmount, Balance FROM DEBTxan WHERE DocNo = 'INV500'").value(0).split('|');
    EXPECT_DOUBLE_EQ(recomputed.value(0).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(recomputed.value(1).toDouble(), 350.0);
    EXPECT_FALSE(sdbc_Calc_Alloc_Balance("ABE001", "POSASL", "NONE"));
    // The demo's documents recompute to what they hold.
    const QStringList docs = rows("SELECT TOP 25 Account, TxTp, DocNo, PaidAmount, Balance FROM DEBTxan WHERE CO = '01' AND "
                                  "Branch = '01' AND PaidAmount > 0 ORDER BY RecID");
    ASSERT_EQ(docs.size(), 25);
    for (const QString& doc : docs) {
        const QStringList f = doc.split('|');
        ASSERT_TRUE(sdbc_Calc_Alloc_Balance(f[0], f[1], f[2]));
        const QStringList now = rows(QString("SELECT PaidAmount, Balance FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND "
                                             "TxTp = '%1' AND DocNo = '%2'").arg(f[1], f[2]))
                                    .value(0)
                                    .split('|');
        EXPECT_NEAR(now.value(0).toDouble(), f[3].toDouble(), 0.005) << doc.toStdString();
        EXPECT_NEAR(now.value(1).toDouble(), f[4].toDouble(), 0.005) << doc.toStdString();
    }
}

}  // namespace
