// The wide extractions of the reports on the demo company at a large scale
// (BRT_BENCH_SCALE, default 1000; BRT_BENCH_DEMO names a demo folder built
// before): the report's SQL Server text through the embedded engine
// (translation, run, every cell into the result set) against the same
// translated SQL run by SQLite directly (opened as the program opens it,
// without its mutex), reading every cell.
//
// RST001 is the stock master list with its prices; RST013 the on-hand
// report, whose per-row database function PURFunc_Get_Order_BalanceQty is
// given to the registry as a query, so that it runs as a correlated
// sub-query. Besides these two, the heaviest report of each family, its
// form run once on the demo and the SELECT of its run that gives the most
// rows taken as its extraction: stock movements (RST006) and valuation by
// bin (RST079), the sales analysis (RPS010), the creditors' transaction
// statement (RCR008), the debtors' customer frequency (RDR005) and the
// buyer's product sheet (RPU001).
//
// The two sides run in interleaved rounds, so that the machine's load falls
// on both alike. For callgrind (bench/instructions.py gives the ratios):
// `--capture FILE` runs the forms once and keeps every report's SQL in FILE;
// `--statements FILE --instructions CODE engine|sqlite` runs one side of
// one report once, on those statements.
#include "core/SysFuncText.h"
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "BenchReports.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace brt::db;

namespace {

struct Report {
    QString code;
    QString sql;
};

QString rst001(const QString& co, const QString& br) {
    return QStringLiteral(
               "SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.BuyCostExcl, T0.BuyCostIncl, T0.Barcode, T0.Units, "
               "T0.PackCase, T0.CasePall, T0.Weight, T0.ItemLength, T0.ItemBreadth, T0.ItemHeight, T1.PriceCode, T1.Excl, "
               "T1.Incl FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKPrice T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
               "T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode WHERE T0.CO = '%1' AND T0.Branch = '%2' "
               "ORDER BY T0.StockCode")
        .arg(co, br);
}

QString rst013(const QString& co, const QString& br) {
    return QStringLiteral(
               "SELECT T0.StockCode, T0.StockType, T0.Description1, T0.DeptCode, T0.Supplier, T0.SuppCode, T0.Food, "
               "T0.Category1, T0.Category2, T0.Category3, T0.Category4, T0.MinQty, T0.MaxQty, T0.CreateDate, T0.CreateTime, "
               "T0.CreateUser, T1.WH, SUM(T1.Onhand) AS TotOnhand, SUM(T1.SalesOrder) AS TotSalesOrd, "
               "SUM(T1.Dispatch) AS TotDisp, SUM(T1.Laybye) AS TotLaybye, "
               "dbo.PURFunc_Get_Order_BalanceQty(T0.CO, T0.Branch, T0.StockCode) AS TotPurOrd, 'N' AS Details "
               "FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKBalance T1 WITH (NOLOCK) ON (T0.CO = T1.CO) AND "
               "(T0.Branch = T1.Branch) AND (T0.StockCode = T1.StockCode) WHERE T0.CO = '%1' AND T0.Branch = '%2' "
               "AND T0.Status <> 'X' AND T0.StockType NOT IN ('C','X','M') GROUP BY T0.CO, T0.Branch, T0.StockCode, "
               "T0.StockType, T0.DESCRIPTION1, T0.DEPTCODE, T0.SUPPLIER, T0.SUPPCODE, T0.FOOD, T0.CATEGORY1, T0.CATEGORY2, "
               "T0.CATEGORY3, T0.CATEGORY4, T0.MINQTY, T0.MAXQTY, T0.CreateDate, T0.CreateTime, T0.CreateUser, T1.WH "
               "ORDER BY T0.STOCKCODE")
        .arg(co, br);
}

// A report form set up for its run: the log-in it runs under, then its
// criteria.
struct FormRun {
    const char* code;
    const char* branch;
    const char* category;
    std::function<void(TfrmReportBase&)> criteria;
};

QString day(const QDate& d) { return sg_FormatDate(d); }

std::vector<FormRun> formRuns() {
    const QDate today = QDate::currentDate();
    return {
        {"RST006", "01", "T",
         [](TfrmReportBase& f) {
             // Every branch, periods 101 to 113, quantities.
             f.Combo(QStringLiteral("cmbBranch"))->setCurrentIndex(0);
             f.cmbBranchChange();
             f.Edit(QStringLiteral("edAPFrom"))->setText(QStringLiteral("101"));
             f.Edit(QStringLiteral("edApTo"))->setText(QStringLiteral("113"));
         }},
        {"RST079", "HO", "H",
         [today](TfrmReportBase& f) {
             // Every branch at a day of a closed period.
             f.Edit(QStringLiteral("edDate"))->setText(day(QDate(today.year(), today.month(), 14).addMonths(-4)));
         }},
        {"RPS010", "HO", "H",
         [today](TfrmReportBase& f) {
             // A year of daily statistics.
             f.Edit(QStringLiteral("edFromDate"))->setText(day(today.addYears(-1).addDays(1)));
             f.Edit(QStringLiteral("edToDate"))->setText(day(today));
         }},
        {"RCR008", "HO", "H",
         [](TfrmReportBase& f) {
             // The whole of the demo's years.
             f.Edit(QStringLiteral("edFromDate"))->setText(QStringLiteral("2000/01/01"));
             f.Edit(QStringLiteral("edToDate"))->setText(QStringLiteral("2100/12/31"));
         }},
        {"RDR005", "01", "H",
         [](TfrmReportBase& f) {
             f.Edit(QStringLiteral("edFromAP"))->setText(QStringLiteral("101"));
             f.Edit(QStringLiteral("edToAP"))->setText(QStringLiteral("113"));
         }},
        {"RPU001", "HO", "H", [](TfrmReportBase&) {}},
    };
}

struct Setup {
    std::unique_ptr<BenchDemo> demo;
    QString file;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<SqliteFile> direct;
    std::vector<Report> reports;
    std::vector<QByteArray> translated;

    // Every report's SQL: the two stock reports', then each form's heaviest
    // SELECT (run by the forms, unless `statements` names a file of them).
    explicit Setup(const QString& statements) {
        if (statements.isEmpty() || bench_ExistingDemo().isEmpty())
            demo = std::make_unique<BenchDemo>(bench_Scale(1000), QDate(), MachineConfig::Write);
        file = (demo ? demo->folder() : bench_ExistingDemo()) + QStringLiteral("/KestrelHW.db");
        ProcedureRegistry::instance().addScalarQuery(
            QStringLiteral("PURFunc_Get_Order_BalanceQty"), {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("sc")},
            QStringLiteral("SELECT ISNULL(SUM(OrderQty - ReceivedQty), 0) FROM PURORDDet WHERE CO = @co AND Branch = @br "
                           "AND StockCode = @sc AND LineStatus = 'O' AND OrderQty > ReceivedQty"),
            QStringLiteral("float"));
        ConnectParams p;
        p.database = file;
        p.createFolder = false;
        conn = makeConnection(p);
        conn->open();
        if (!statements.isEmpty()) {
            QFile f(statements);
            if (f.open(QIODevice::ReadOnly)) {
                for (const QJsonValue v : QJsonDocument::fromJson(f.readAll()).array()) {
                    const QJsonObject o = v.toObject();
                    reports.push_back({o.value(QStringLiteral("code")).toString(), o.value(QStringLiteral("sql")).toString()});
                }
            }
        } else {
            const ResultSet where =
                conn->query(QStringLiteral("SELECT TOP 1 CO, Branch FROM STKMaster GROUP BY CO, Branch ORDER BY COUNT(*) DESC"));
            const QString co = where.value(0, 0).toString(), br = where.value(0, 1).toString();
            reports = {{QStringLiteral("RST001"), rst001(co, br)}, {QStringLiteral("RST013"), rst013(co, br)}};
            captureForms();
        }
        QStringList sql;
        for (const Report& r : reports) sql << r.sql;
        // The SQL the engine sends SQLite: its one step.
        translated = sqlite_TranslatedFor(file, sql);
        direct = std::make_unique<SqliteFile>(file, SqliteFile::ReadOnly);
    }

    // Each form run once; of the SELECTs its run sent, the one that gives
    // the most rows on its own.
    void captureForms() {
        QStringList seen;
        bool keep = false;
        bench_SeeStatements([&](const QString& sql) {
            if (keep) seen << sql;
        });
        bench_SignOn(*demo, QStringLiteral("HO"), QStringLiteral("H"));
        bench_OwnSiteFolder(*demo);
        gCreditorBranch = QStringLiteral("HO");
        gDebtorBranch = QStringLiteral("01");
        gAP = 113;
        gAllowViewCost = QStringLiteral("Y");
        gPriceCode = QStringLiteral("P1");
        for (const FormRun& run : formRuns()) {
            gBranch = gStockBranch = gLookupBranch = QLatin1String(run.branch);
            gBranchCategory = QLatin1String(run.category);
            auto form = bench_OpenForm(QLatin1String(run.code));
            run.criteria(*form);
            seen.clear();
            keep = true;
            const bool ok = form->dxPrintClick();
            keep = false;
            if (!ok) std::fprintf(stderr, "%s: the run failed: %s\n", run.code, qPrintable(sg_RecordedDialogs().join(QStringLiteral(" | "))));
            QString best;
            int most = -1;
            for (const QString& sql : seen) {
                const QString head = sql.trimmed().left(6).toUpper();
                if (head != QLatin1String("SELECT") && !head.startsWith(QLatin1String("WITH"))) continue;
                try {
                    const int rows = conn->query(sql).rowCount();
                    if (rows > most) most = rows, best = sql;
                } catch (const DbError&) {
                    // Of another database, or of the run's own work tables.
                }
            }
            if (most >= 0) reports.push_back({QLatin1String(run.code), best});
            else std::fprintf(stderr, "%s: no SELECT of its run reads on its own\n", run.code);
        }
    }
};

QString& statementsFile() {
    static QString f;
    return f;
}

Setup& setup() {
    static Setup s(statementsFile());
    return s;
}

long long viaEngine(const Report& r) {
    const ResultSet rs = setup().conn->query(r.sql);
    return rs.rowCount();
}

long long viaSqlite(const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3* db = *setup().direct;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return -1;
    }
    long long rows = 0, sink = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sink += (long long)sqlite3_column_double(st, c); break;
            case SQLITE_TEXT: sink += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 0 : 1); break;
            default: break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sink);
    return rows;
}

}  // namespace

namespace {

void extraction(benchmark::State& state, int which) {
    Setup& s = setup();
    const Report& r = s.reports[size_t(which)];
    const QByteArray& sql = s.translated[size_t(which)];
    double engine = 0, direct = 0;
    long long rows = 0;
    for (auto _ : state) {
        // One round: each side once, in turn.
        QElapsedTimer t;
        t.start();
        rows = viaEngine(r);
        engine += double(t.nsecsElapsed());
        t.restart();
        if (viaSqlite(sql) != rows) state.SkipWithError("the two sides read different row counts");
        direct += double(t.nsecsElapsed());
    }
    state.counters["rows"] = double(rows);
    state.counters["engine_ms"] = engine / 1e6 / double(state.iterations());
    state.counters["sqlite_ms"] = direct / 1e6 / double(state.iterations());
    state.counters["ratio"] = direct > 0 ? engine / direct : 0;
}

void registerBenchmarks() {
    Setup& s = setup();
    for (size_t i = 0; i < s.reports.size(); ++i) {
        const std::string name = "BM_" + s.reports[i].code.toStdString();
        benchmark::RegisterBenchmark(name.c_str(), [i](benchmark::State& st) { extraction(st, int(i)); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
}

}  // namespace

// The measured calls, apart, for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) long long brtBenchEngine(int which) { return viaEngine(setup().reports[size_t(which)]); }
extern "C" __attribute__((noinline)) long long brtBenchSqlite(const QByteArray* sql) { return viaSqlite(*sql); }

int main(int argc, char** argv) {
    bench_OffscreenUnlessSet();
    QApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--statements") == 0) statementsFile() = QString::fromLocal8Bit(argv[i + 1]);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--capture") != 0) continue;
        // --capture FILE: the reports' SQL, for the runs under callgrind.
        QJsonArray all;
        for (const Report& r : setup().reports)
            all.append(QJsonObject{{QStringLiteral("code"), r.code}, {QStringLiteral("sql"), r.sql}});
        QFile f(QString::fromLocal8Bit(argv[i + 1]));
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(all).toJson()) < 0) return 1;
        for (const Report& r : setup().reports) std::printf("%s\n", qPrintable(r.code));
        return 0;
    }
    for (int i = 1; i + 2 < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") != 0) continue;
        // --instructions CODE engine|sqlite
        Setup& s = setup();
        int which = -1;
        for (size_t k = 0; k < s.reports.size(); ++k)
            if (s.reports[k].code == QLatin1String(argv[i + 1])) which = int(k);
        if (which < 0) {
            std::fprintf(stderr, "no report %s\n", argv[i + 1]);
            return 1;
        }
        const QByteArray& sql = s.translated[size_t(which)];
        viaEngine(s.reports[size_t(which)]);  // warm: the same pages in the cache for both
        viaSqlite(sql);
        const long long rows = std::strcmp(argv[i + 2], "engine") == 0 ? brtBenchEngine(which) : brtBenchSqlite(&sql);
        std::printf("%s %s: %lld rows\n", argv[i + 1], argv[i + 2], rows);
        if (std::getenv("BRT_BENCH_SHOW_SQL")) std::printf("%s\n", sql.constData());
        return 0;
    }
    registerBenchmarks();
    const int rc = bench_RunSpecified(argc, argv);
    return rc;
}
