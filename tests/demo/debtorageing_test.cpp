// The demo's aged balances are what the program's own rebuild makes of the
// ledger. On a copy of the demo every debtor's rows are cleared and rebuilt
// by deb_ReCalc_Aged_Balances (what the statement mailing and the
// statement's Re-calculate run) from the company's first period: every row
// of every debtor and period must come back as the demo holds it, no row
// more and none less. And each row's age buckets add up to the account's
// ledger at the period's end, the current row's open items to the balance
// its master keeps.
#include "demo/support/DemoTestSupport.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/db/ResultSet.h"
#include "core/support/DemoFiles.h"
#include "reporting/balances/SysDEBBalances.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace demotest;

namespace {

constexpr const char* kColumns[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver",
                                    "BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};
constexpr const char* kCaptions[] = {"Current", "30 Days", "60 Days", "90 Days", "120 Days", "150 Days", "180 Days", "Over",
                                     "open Current", "open 30", "open 60", "open 90", "open 120", "open 150", "open 180", "open Over"};

using Buckets = std::array<double, 16>;
// "branch account period" -> the row's D and B buckets.
using AgedRows = std::map<QString, Buckets>;

QString key(const QString& branch, const QString& account, int ap) {
    return QStringLiteral("%1 at %2 period %3").arg(account, branch).arg(ap);
}

brt::db::ResultSet open(const QString& sql) { return gData.Brantel.OpenDataSet(sql); }

AgedRows agedRows(const QString& co) {
    QString sql = QStringLiteral("SELECT Branch, Account, AP");
    for (const char* c : kColumns) sql += QStringLiteral(", ") + QLatin1String(c);
    const brt::db::ResultSet rs = open(sql + QStringLiteral(" FROM DEBBalance WHERE CO = '%1'").arg(co));
    AgedRows rows;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString k = key(rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toInt());
        EXPECT_EQ(rows.count(k), 0u) << "two aged balance rows of " << k.toStdString();
        Buckets& b = rows[k];
        for (size_t i = 0; i < b.size(); ++i) b[i] = rs.value(r, int(i) + 3).toDouble();
    }
    return rows;
}

QString show(const Buckets& b) {
    QStringList parts;
    for (size_t i = 0; i < b.size(); ++i)
        if (std::abs(b[i]) >= 0.005) parts << QStringLiteral("%1 %2").arg(QLatin1String(kCaptions[i])).arg(b[i], 0, 'f', 2);
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(", "));
}

double sumOf(const Buckets& b, size_t from) {
    double s = 0;
    for (size_t i = from; i < from + 8; ++i) s += b[i];
    return s;
}

struct Company {
    QLatin1String database;
    const char* co;
};
const Company kCompanies[] = {{QLatin1String(brt::demo::kRetailDB), "01"}, {QLatin1String(brt::demo::kWholesaleDB), "02"}};

// Rebuilds every debtor of each company on a copy of the demo in `dir` and
// compares; then ties the demo's rows to the ledger and the masters.
void expectTheRebuildsRows(const QString& dir) {
    QTemporaryDir copy;
    for (const QString& f : QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(dir).filePath(f), copy.filePath(f))) << f.toStdString();
    for (const Company& company : kCompanies) {
        SCOPED_TRACE(company.database.data());
        sg_ResetSession();
        sg_CreateDataModules();
        demofiles::connectDemo(copy.path());
        gData.ConnectDB_BRT(QStringLiteral("SQLITE"), copy.path(), QStringLiteral("N"), QString(), QString(), company.database);
        gCO = QLatin1String(company.co);
        gUserCode = QStringLiteral("TESTER");
        gMacID = QStringLiteral("WS-TEST");
        const brt::db::ResultSet periods = open(QStringLiteral("SELECT MIN(AP), MAX(AP) FROM SysAP WHERE CO = '%1'").arg(gCO));
        const int first = periods.value(0, 0).toInt();
        gAP = periods.value(0, 1).toInt();
        const AgedRows demo = agedRows(gCO);
        ASSERT_FALSE(demo.empty());

        const brt::db::ResultSet masters = open(QStringLiteral("SELECT DISTINCT Branch, Account FROM DEBMaster WHERE CO = '%1'").arg(gCO));
        ASSERT_GT(masters.rowCount(), 0);
        for (int r = 0; r < masters.rowCount(); ++r) {
            gDebtorBranch = masters.value(r, 0).toString();
            const QString account = masters.value(r, 1).toString();
            gData.Brantel.Execute(QStringLiteral("DELETE FROM DEBBalance WHERE CO = '%1' AND Branch = '%2' AND Account = '%3'")
                                      .arg(gCO, gDebtorBranch, account));
            ASSERT_TRUE(deb_ReCalc_Aged_Balances(account, first)) << account.toStdString() << " at " << gDebtorBranch.toStdString();
        }
        EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << sg_RecordedErrors().first().xMessage.toStdString();
        const AgedRows rebuilt = agedRows(gCO);

        int differences = 0;
        for (const auto& [k, mine] : demo) {
            const auto it = rebuilt.find(k);
            if (it == rebuilt.end()) {
                ADD_FAILURE() << "the demo holds " << k.toStdString() << " (" << show(mine).toStdString() << "), which the rebuild does not";
                ++differences;
                continue;
            }
            bool same = true;
            for (size_t i = 0; i < mine.size(); ++i) same = same && std::abs(mine[i] - it->second[i]) < 0.005;
            if (!same) {
                ADD_FAILURE() << k.toStdString() << ": the demo holds " << show(mine).toStdString() << ", the rebuild gives "
                              << show(it->second).toStdString();
                ++differences;
            }
            if (differences > 20) return;
        }
        for (const auto& [k, theirs] : rebuilt)
            if (!demo.count(k)) ADD_FAILURE() << "the rebuild writes " << k.toStdString() << " (" << show(theirs).toStdString() << "), which the demo lacks";

        // The buckets add up: each row's age buckets to the ledger up to its
        // period, the current row's open items to the master's balance.
        const brt::db::ResultSet ledger = open(QStringLiteral(
            "SELECT B.Branch, B.Account, B.AP, (SELECT ISNULL(SUM(CASE WHEN X.DrCr = 'D' THEN X.Amount ELSE -X.Amount END), 0) FROM DEBTxan X "
            "WHERE X.CO = B.CO AND X.Branch = B.Branch AND X.Account = B.Account AND X.AP <= B.AP), ISNULL((SELECT MAX(M.Balance) FROM "
            "DEBMaster M WHERE M.CO = B.CO AND M.Branch = B.Branch AND M.Account = B.Account), 0) FROM DEBBalance B WHERE B.CO = '%1'")
                                                           .arg(gCO));
        ASSERT_EQ(size_t(ledger.rowCount()), rebuilt.size());
        for (int r = 0; r < ledger.rowCount(); ++r) {
            const QString k = key(ledger.value(r, 0).toString(), ledger.value(r, 1).toString(), ledger.value(r, 2).toInt());
            const auto it = demo.find(k);
            if (it == demo.end()) continue;
            EXPECT_NEAR(sumOf(it->second, 0), ledger.value(r, 3).toDouble(), 0.011) << k.toStdString() << ": the age buckets are not the ledger";
            if (ledger.value(r, 2).toInt() == gAP) {
                EXPECT_NEAR(sumOf(it->second, 8), ledger.value(r, 4).toDouble(), 0.011)
                    << k.toStdString() << ": the open items are not the master's balance";
            }
        }
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_RecordedErrors().clear();
        sg_RecordedDialogs().clear();
    }
    sg_ResetSession();
}

TEST(DemoDebtorAgeing, TheAgedBalancesAreTheRebuildOfTheLedger) { expectTheRebuildsRows(sharedDemoDir()); }

TEST(DemoDebtorAgeing, ALargerScaleHoldsTheRebuildToo) { expectTheRebuildsRows(largerDemoDir()); }

}  // namespace
