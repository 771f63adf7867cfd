// The reads of the till slips on the demo company at a large scale
// (BRT_BENCH_SCALE, default 1000; BRT_BENCH_DEMO names a demo folder built
// before): each statement's SQL Server text through the embedded engine
// (translation, run, every cell into the result set) against the same
// translated SQL run by SQLite directly, reading every cell, in interleaved
// rounds.
//
// Lines: the print control's read of a document's lines with their stock
// columns (the largest till document of the demo); Balance: SLIP8's previous
// balance of the account with the most debtor postings; Cage: the stock-cage
// slips' read of the same document's lines with its header.
#include "core/db/Connection.h"
#include "BenchDemo.h"
#include "QtBenchmarkMain.h"
#include "SqliteDirect.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace brt::db;

namespace {

QString q(const QString& v) { return QLatin1Char('\'') + v + QLatin1Char('\''); }

struct Read {
    const char* name;
    QString sql;
};

struct Setup {
    BenchDemo demo{bench_Scale(1000)};
    std::unique_ptr<Connection> conn;
    std::unique_ptr<SqliteFile> direct;
    std::vector<Read> reads;
    std::vector<QByteArray> translated;

    Setup() {
        const QString file = demo.companyFile();
        ConnectParams p;
        p.database = file;
        p.createFolder = false;
        conn = makeConnection(p);
        conn->open();
        const ResultSet doc = conn->query(QStringLiteral(
            "SELECT TOP 1 CO, Branch, TxTp, DocNo FROM DOCDetails WHERE TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') "
            "GROUP BY CO, Branch, TxTp, DocNo ORDER BY COUNT(*) DESC"));
        const QString co = doc.value(0, 0).toString(), br = doc.value(0, 1).toString(), txTp = doc.value(0, 2).toString(),
                      docNo = doc.value(0, 3).toString();
        const ResultSet acc = conn->query(QStringLiteral(
            "SELECT TOP 1 CO, Branch, Account, MAX(TranDate) FROM DEBTxan GROUP BY CO, Branch, Account ORDER BY COUNT(*) DESC"));
        std::printf("document %s/%s %s %s; account %s\n", qPrintable(co), qPrintable(br), qPrintable(txTp), qPrintable(docNo),
                    qPrintable(acc.value(0, 2).toString()));
        const QString key = QStringLiteral(" WHERE T0.CO = ") + q(co) + QStringLiteral(" AND T0.Branch = ") + q(br) +
                            QStringLiteral(" AND T0.TxTp = ") + q(txTp) + QStringLiteral(" AND T0.DocNo = ") + q(docNo);
        reads = {
            {"Lines",
             QStringLiteral("SELECT T0.*, T1.Descriptions, T1.Food, T1.Category1, T1.Category2, T1.Category3, T1.Category4, "
                            " T1.KitFunction, T1.KitPrint, T1.QtyDecimal, T1.TileItem, T1.SugSell, T1.Binlocation, T1.SuppCode, "
                            "T2.Picker, T3.Description AS PickerName FROM DOCDetails T0 WITH (NOLOCK) LEFT JOIN STKMaster T1 "
                            "WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = ") +
                 q(br) +
                 QStringLiteral(" AND T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode LEFT JOIN STKBinLoc T2 WITH "
                                "(NOLOCK) ON T2.CO = T0.CO AND T2.Branch = ") +
                 q(br) +
                 QStringLiteral(" AND T2.WH = T0.WH AND T2.BinLoc = T1.BinLocation LEFT JOIN SysCodeMaster T3 WITH (NOLOCK) "
                                "ON T3.CO = T0.CO AND T3.CodeType = 'BRCPIK' AND T3.Code = T2.Picker") +
                 key + QStringLiteral(" ORDER BY T0.[LineNo]")},
            {"Balance",
             QStringLiteral("SELECT ROUND(SUM(CASE WHEN [DrCr] = 'D' THEN [Amount] ELSE [Amount] * -1 END), 2) AS [Balance] "
                            "FROM DEBTxan WITH (NOLOCK) WHERE [CO] = ") +
                 q(acc.value(0, 0).toString()) + QStringLiteral(" AND [Branch] = ") + q(acc.value(0, 1).toString()) +
                 QStringLiteral(" AND [Account] = ") + q(acc.value(0, 2).toString()) + QStringLiteral(" AND [TranDate] <= ") +
                 q(acc.value(0, 3).toString()) + QStringLiteral(" AND NOT ([TxTp] = 'POSASL' AND [DocNo] = '0')")},
            {"Cage",
             QStringLiteral("SELECT T0.TxTp, T0.DocNo, T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T0.Quantity, "
                            "T0.Price, T0.PriceExcl, T0.PriceIncl, T0.LineTotalExcl, T0.LineVAT, T0.LineTotalIncl, T0.LineTotal, "
                            "T1.Account, T1.Name, T1.TranDate, T1.TranTime, T1.TillNo FROM DOCDetails T0 WITH (NOLOCK) "
                            "INNER JOIN DOCHeader T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp "
                            "AND T1.DocNo = T0.DocNo") +
                 key + QStringLiteral(" ORDER BY T0.RecID")},
        };
        QStringList texts;
        for (const Read& r : reads) texts << r.sql;
        translated = sqlite_TranslatedFor(file, texts);
        direct = std::make_unique<SqliteFile>(file, SqliteFile::ReadOnly);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void extraction(benchmark::State& state, int which) {
    Setup& s = setup();
    const Read& r = s.reads[size_t(which)];
    const QByteArray& sql = s.translated[size_t(which)];
    bench_InTurn(
        state, [&] { return (long long)s.conn->query(r.sql).rowCount(); },
        [&] { return (long long)sqlite_StepThroughText(*s.direct, sql, state); });
}

void BM_SlipLines(benchmark::State& state) { extraction(state, 0); }
void BM_SlipBalance(benchmark::State& state) { extraction(state, 1); }
void BM_SlipCage(benchmark::State& state) { extraction(state, 2); }
BENCHMARK(BM_SlipLines)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SlipBalance)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SlipCage)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench_RunSpecified(argc, argv);
}
