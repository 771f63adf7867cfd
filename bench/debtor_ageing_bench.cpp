// The heaviest debtor age analyses on the demo built at a large scale
// (BRT_BENCH_SCALE, default 50): RDR012, the monthly analysis (every
// account's aged balance row of the period joined to its master, branch,
// CRM and salesrep, and the last payment of every account in one pass), and
// RDR013, the 7-day analysis (every account's balance through the balance
// function, then the statement ageing of each account with a balance). Each
// form's run through the database layer (extraction, work table, data set
// opened) against the same statements, translated, stepped through SQLite
// directly: RDR012's two selections; RDR013's selection and, per account
// with a balance, the three statements of the ageing procedure.
#include "BenchReports.h"

#include "core/SysFuncText.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/SysFuncUi.h"

#include <QCheckBox>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<BenchDemo> gDemo;
std::unique_ptr<TfrmReportBase> gMonthly, gSevenDay;

void chooseAll(TfrmReportBase& form) {
    BrtComboBox* branch = form.Combo(QStringLiteral("cmbBranch"));
    branch->setCurrentIndex(0);  // "*ALL*"
    form.cmbBranchChange();
}

// RDR012's selections as the form writes them.
QStringList monthlyStatements() {
    const QString co = sg_Quoted(QStringLiteral("01"));
    return {QStringLiteral("SELECT T0.DefBranch, T2.BRName, T0.Account, T0.Name, T0.CRMAccNo, T3.CRMName, T0.SaleType, T0.TermFromValue, "
                               "T0.TermFromType, T0.TermFrom, T0.CreditLimit, T0.AccountType, T4.RepCode, T4.RepName, T1.* FROM DEBMaster T0 "
                               "INNER JOIN DEBBalance T1 ON T0.CO = T1.CO AND T0.Branch = T1.Branch AND T0.Account = T1.Account "
                               "LEFT OUTER JOIN SYSBranch T2 ON T2.CO = T0.CO AND T0.DefBranch = T2.Branch "
                               "LEFT OUTER JOIN DEBCRMMaster T3 ON T3.CO = T0.CO AND T0.CRMAccNo = T3.CRMCode "
                               "LEFT OUTER JOIN SYSSalesReps T4 ON T4.CO = T0.CO AND T0.Branch = T4.Branch AND T0.Salesrep = T4.RepCode "
                               "WHERE T0.CO = ") +
                co + QStringLiteral(" AND T1.AP = '113' ORDER BY T0.Account"),
            QStringLiteral("SELECT Branch, Account, TranDate, Amount FROM (SELECT Branch, Account, TranDate, Amount, "
                                             "ROW_NUMBER() OVER (PARTITION BY Branch, Account ORDER BY TranDate DESC, RecID DESC) AS Newest "
                                             "FROM DEBTxan WHERE CO = ") +
                              co + QStringLiteral(" AND TxTp LIKE 'DEBPM%') X WHERE Newest = 1")};
}

QString sevenDaySelection() {
    return QStringLiteral("SELECT T0.Branch, T0.DefBranch, T1.BRName, T0.Account, T0.[Name], T0.CRMAccNo, T2.CRMName, T0.TermFromValue, "
                          "T0.TermFromType, T0.TermFrom, T0.CreditLimit, dbo.DEBFunc_GetCurrentBalance(T0.CO, T0.Branch, T0.Account, '113') "
                          "AS CurrentBalance FROM DEBMaster T0 LEFT OUTER JOIN SYSBranch T1 ON T1.CO = T0.CO AND T0.DefBranch = T1.Branch "
                          "LEFT OUTER JOIN DEBCRMMaster T2 ON T2.CO = T0.CO AND T0.CRMAccNo = T2.CRMCode WHERE T0.CO = '01'");
}

// The ageing procedure's three statements for one account, with its values.
QStringList ageingStatements(const QString& branch, const QString& account, double balance, const QString& end) {
    const QString where = QStringLiteral("CO = '01' AND Branch = ") + sg_Quoted(branch) + QStringLiteral(" AND Account = ") + sg_Quoted(account);
    const QString due = sg_SqlNumber(balance < 0 ? -balance : balance);
    return {QStringLiteral("SELECT ROUND(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE Amount * -1 END), 2) AS Balance FROM "
                                             "DEBTxan WHERE ") + where + QStringLiteral(" AND AP <= 113"),
            QStringLiteral("SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = 113"),
            QStringLiteral("WITH x AS (SELECT TranDate, Amount, SUM(Amount) OVER (ORDER BY TranDate DESC, RecID DESC ROWS UNBOUNDED "
                               "PRECEDING) AS Newer FROM DEBTxan WHERE ") +
                where + QStringLiteral(" AND AP <= 113 AND DrCr = ") + sg_Quoted(balance < 0 ? QStringLiteral("C") : QStringLiteral("D")) +
                QStringLiteral("), y AS (SELECT DATEDIFF(day, TranDate, ") + sg_Quoted(end) + QStringLiteral(") AS Days, CASE WHEN ") + due +
                QStringLiteral(" - (Newer - Amount) <= 0 THEN 0 WHEN ") + due + QStringLiteral(" - (Newer - Amount) < Amount THEN ") + due +
                QStringLiteral(" - (Newer - Amount) ELSE Amount END AS Part FROM x) SELECT SUM(CASE WHEN Days <= 7 THEN Part ELSE 0 END), "
                               "SUM(CASE WHEN Days > 60 THEN Part ELSE 0 END) FROM y")};
}

void RDR012_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gMonthly, QStringLiteral("RDR012"));
    state.counters["rows"] = bench_LastRows();
}

void RDR012_SqliteDirect(benchmark::State& state) {
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    const std::vector<QByteArray> sql = sqlite_TranslatedFor(gDemo->companyFile(), monthlyStatements());
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) rows += sqlite_StepThroughText(db, text, state);
    }
    state.counters["rows"] = double(rows);
}

void RDR013_ThroughTheLayer(benchmark::State& state) {
    bench_PrintRounds(state, *gSevenDay, QStringLiteral("RDR013"));
    state.counters["rows"] = bench_LastRows();
}

void RDR013_SqliteDirect(benchmark::State& state) {
    // The accounts with a balance and the statements of each, made first.
    const brt::db::ResultSet accounts = gData.Brantel.OpenDataSet(sevenDaySelection());
    const QString end = gData.Brantel.OpenDataSet(QStringLiteral("SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = 113")).value(0, 0).toString();
    QStringList statements{sevenDaySelection()};
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const double balance = accounts.value(r, QStringLiteral("CurrentBalance")).toDouble();
        if (balance == 0) continue;
        statements += ageingStatements(accounts.value(r, 0).toString(), accounts.value(r, QStringLiteral("Account")).toString(), balance, end);
    }
    const std::vector<QByteArray> sql = sqlite_TranslatedFor(gDemo->companyFile(), statements);
    const SqliteFile db(gDemo->companyFile(), SqliteFile::ReadOnly);
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QByteArray& text : sql) rows += sqlite_StepThroughText(db, text, state);
    }
    state.counters["statements"] = double(sql.size());
}

BENCHMARK(RDR012_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RDR012_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RDR013_ThroughTheLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RDR013_SqliteDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench_ReportMain(
        argc, argv,
        [] {
            gDemo = std::make_unique<BenchDemo>(bench_Scale(50), QDate(), MachineConfig::Write);
            bench_SignOn(*gDemo, QStringLiteral("HO"), QStringLiteral("H"));
            bench_OwnSiteFolder(*gDemo);
            gAP = 113;
            gDebtorBranch = QStringLiteral("HO");
            gMonthly = bench_OpenForm(QStringLiteral("RDR012"));
            chooseAll(*gMonthly);
            gMonthly->Edit(QStringLiteral("edAP"))->setText(QStringLiteral("113"));
            gMonthly->findChild<QCheckBox*>(QStringLiteral("chkZeroBals"))->setChecked(true);
            gSevenDay = bench_OpenForm(QStringLiteral("RDR013"));
            chooseAll(*gSevenDay);
            // A demo built beforehand (BRT_BENCH_DEMO) has its own scale.
            if (gDemo->existing.isEmpty())
                std::printf("debtor_ageing_bench: demo at scale %d built in %.1f s\n", gDemo->scale, gDemo->buildSeconds);
            std::printf("debtor_ageing_bench: %ld debtor accounts, %ld debtor transactions\n",
                        bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBMaster")), bench_Count(QStringLiteral("SELECT COUNT(*) FROM DEBTxan")));
        },
        [] {
            gSevenDay.reset();
            gMonthly.reset();
            gDemo.reset();
        });
}
