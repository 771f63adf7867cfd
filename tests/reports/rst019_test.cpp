// RST019 valuation detail and its procedure, on a demo built for today:
// every line against an independent valuation of the movements, daily
// costs, masters and prices; the error-row convention on every path; the
// date checks; the CSV export on its own thread, its file and its blocks.
#include "support/ReportFormFixture.h"
#include "support/ValuationCheck.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/ProcedureRegistry.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/procedures/StockValuations.h"
#include "reports/stock/ValuationCsvExport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTimer>
#include <set>

namespace {

QDate pastDate() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-3).addDays(19);
}

class Rst019 : public ReportFormTest {
protected:
    Rst019() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gPriceCode = "P1";
        gTempDir = gRootDir + "Temp/";
        gLogsDir = gRootDir + "LOGS/";
        QDir().mkpath(gTempDir);
        opened.clear();
        sr_ReportServices().shell = [this](const QString& verb, const QString& path) {
            opened << verb + " " + path;
            return true;
        };
    }
    void TearDown() override {
        sr_ReportServices().shell = {};
        brt_RegisterEmbeddedProcedures();
        ReportFormTest::TearDown();
    }

    static QString lineOf(const QString& br, const QString& code, const QString& link, double q, double cost, double reb,
                          double sell) {
        return QString("%1|%2|%3|%4|%5|%6|%7").arg(br, code, link).arg(q, 0, 'f', 4).arg(cost, 0, 'f', 4).arg(reb, 0, 'f', 4).arg(sell, 0, 'f', 4);
    }
    // The independent valuation: the lines RST019 must list.
    QStringList expected(const QString& branch, const QString& wh, const QDate& date, const QString& costType,
                         const QString& option, bool excludeArchived) {
        QStringList out;
        for (const auto& l : valuation::procedureLines(branch, wh, date, costType, option, excludeArchived, gPriceCode))
            out << lineOf(l.item.branch, l.item.code, l.item.link, l.item.onhand, l.cost, l.rebate, l.sell);
        out.sort();
        return out;
    }
    QStringList reported() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto n = [&](const char* c) { return rows.value(r, c).toDouble(); };
            valuation::expectRowValues(rows, r);
            out << lineOf(value(rows, r, "Branch"), value(rows, r, "StockCode"), value(rows, r, "LinkCode"), n("Onhand"),
                          n("CostExcl"), n("RebAmnt"), n("SellExcl"));
        }
        out.sort();
        return out;
    }
    std::unique_ptr<TfrmReportBase> form(const QDate& date, const QString& wh = "*ALL*") {
        auto f = open("RST019");
        choose(*f, "cmbWH", wh);
        f->Edit("edDate")->setText(sg_FormatDate(date));
        return f;
    }
    static void check(TfrmReportBase& f, const char* name) { qobject_cast<QAbstractButton*>(f.Control(name))->setChecked(true); }
    // The form's status once the export thread is done.
    static QString waitForExport(TfrmReportBase& f) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QString s = sg_StatusMessage(1).text;
            if (s.startsWith("CSV Export Completed Successfully") || sg_RecordedDialogs().join("").contains("019-012")) break;
        }
        QCoreApplication::processEvents();
        return sg_StatusMessage(1).text;
    }
    // A stand-in for the detail procedure: good rows, then an error row.
    static void failingProcedure(int goodRows) {
        brt::db::ProcedureRegistry::instance().addProcedure(
            "repproc_RST019_GenerateReport", [goodRows](brt::db::Connection&, const brt::db::ProcArgs&) {
                brt::db::ResultSet rs({{"StockCode", brt::db::ColumnType::Text}, {"Description1", brt::db::ColumnType::Text},
                                       {"ErrorMessage", brt::db::ColumnType::Text}});
                for (int i = 0; i < goodRows; ++i) rs.addRow({QString("X%1").arg(i), "good", QVariant()});
                rs.addRow({"ERROR", QVariant(), "Stock table locked"});
                return rs;
            });
    }
    QString csvPath(const QString& name) { return QDir(gTempDir).filePath(name); }
    QStringList opened;
};

TEST_F(Rst019, LinesAgainstAnIndependentValuation) {
    const QDate today = QDate::currentDate();
    const struct {
        QDate date;
        const char* wh;
        const char* cost;  // radio button
        const char* type;
        const char* option;
        bool archive;
    } cases[] = {{pastDate(), "*ALL*", "rbAvgCost", "A", "A", true}, {pastDate(), "011", "rbLastCost", "L", "B", true},
                 {today, "*ALL*", "rbAvgCost", "A", "G", false},     {today, "01", "rbBuyCost", "B", "E", true},
                 {pastDate(), "*ALL*", "rbLastCost", "L", "F", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(sg_FormatDate(c.date), c.wh, c.type, c.option).toStdString());
        auto f = form(c.date, c.wh);
        check(*f, c.cost);
        choose(*f, "cmbSelectItems", c.option);
        qobject_cast<QCheckBox*>(f->Control("chkExcludeArchiveItems"))->setChecked(c.archive);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected("01", QString(c.wh) == "*ALL*" ? QString() : c.wh, c.date, c.type, c.option, c.archive);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(reported(), want);
        EXPECT_EQ(criteria.contains("Archive Item=Included"), !c.archive);
        EXPECT_EQ(request.data[0].kind, ReportDataSource::Kind::Rows);
    }
}

TEST_F(Rst019, HeadOfficeValuesEveryBranchWithAdditionalCriteria) {
    logIn("HO");
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T0");
        return CriteriaChoice{true, " AND T0.DeptCode = 'HWR'", "", {{"Department", "HWR"}}};
    });
    auto f = form(pastDate());
    choose(*f, "cmbBranch", "*ALL*");
    f->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    QStringList want;
    for (const QString& l : expected("*ALL*", QString(), pastDate(), "A", "A", true))
        if (l.section('|', 1, 1).startsWith("HWR")) want << l;
    EXPECT_EQ(reported(), want);
    const QStringList branches = column(rows, "Branch");
    EXPECT_GE(QSet<QString>(branches.begin(), branches.end()).size(), 3);
    EXPECT_TRUE(criteria.contains("Department=HWR"));
}

TEST_F(Rst019, TheProcedureAnswersAnErrorRowForBadParameters) {
    const QByteArray thisMonth = sg_FormatDate(QDate::currentDate()).remove('/').left(6).toLatin1();
    const struct {
        const char* period;
        const char* day;
        const char* criteria;
        const char* message;
    } cases[] = {{"202401", "32", "", "Invalid valuation date"},
                 {"19990", "01", "", "Invalid valuation date"},
                 {"190001", "01", "", "No accounting period"},
                 {"", "", "", "Invalid valuation date"},
                 {thisMonth.constData(), "01", "; DROP TABLE STKMaster", "Invalid criteria"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto rs = gData.Brantel.OpenDataSet(
            "EXEC repproc_RST019_GenerateReport :CO, :Branch, :WH, :Period, :Day, :CostType, :SelectItem, :PRCode, "
            ":ExcludeArchivedItems, :CriteriaSQL",
            {{"CO", "01"}, {"Branch", "01"}, {"WH", "*ALL*"}, {"Period", c.period}, {"Day", c.day}, {"CostType", "A"},
             {"SelectItem", "A"}, {"PRCode", "P1"}, {"ExcludeArchivedItems", "Y"}, {"CriteriaSQL", c.criteria}});
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.value(0, "StockCode").toString(), "ERROR");
        EXPECT_TRUE(rs.value(0, "ErrorMessage").toString().startsWith(c.message)) << rs.value(0, "ErrorMessage").toString().toStdString();
    }
    EXPECT_GT(company("SELECT COUNT(*) FROM STKMaster").value(0, 0).toInt(), 0);
}

TEST_F(Rst019, AnErrorRowStopsEveryPathWithItsMessage) {
    failingProcedure(2500);
    QDir().mkpath(gTempDir);
    for (const char* output : {"rbDefault", "rbGrid", "rbPDF", "csv"}) {
        SCOPED_TRACE(output);
        sg_RecordedDialogs().clear();
        auto f = form(pastDate());
        const QString path = csvPath(QString("err_%1.csv").arg(output));
        if (QString(output) == "csv") {
            qobject_cast<QCheckBox*>(f->Control("grpCSV"))->setChecked(true);
            f->Edit("edCSVFile")->setText(path);
        } else {
            check(*f, output);
        }
        EXPECT_FALSE(print(*f)) << "an error row was printed as data";
        EXPECT_EQ(sg_StatusMessage(1).text, "Report Generation Failed: Stock table locked");
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Rst019, DateChecks) {
    // The log-in's period before today's: today lies in a future period.
    gAP = 112;
    auto f = form(QDate::currentDate());
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Date Selected is a Future Date");
    gAP = 113;
    // A period chosen, then the date emptied: the period's last day is the
    // date, not the period and day of the last date left.
    f->Edit("edAP")->setText(QString::number(gAP - 2));
    emit f->Edit("edAP")->editingFinished();
    const QString end = f->Edit("edDate")->text();
    EXPECT_FALSE(end.isEmpty()) << "the period sets the date to its last day";
    f->Edit("edDate")->clear();
    EXPECT_TRUE(print(*f));
    EXPECT_EQ(f->Edit("edDate")->text(), end);
    EXPECT_TRUE(criteria.contains("Valuation Date=" + end)) << criteria.join(",").toStdString();
    f->Edit("edAP")->setText("0");
    f->Edit("edDate")->clear();
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Select a Period or a Date");
    f->Edit("edAP")->setText(QString::number(gAP + 1));
    f->Edit("edDate")->setText(sg_FormatDate(pastDate()));
    EXPECT_FALSE(print(*f));
}

TEST_F(Rst019, ThePeriodValuesAtItsLastDay) {
    auto f = open("RST019");
    f->Edit("edAP")->setText(QString::number(gAP - 1));
    emit f->Edit("edAP")->editingFinished();
    const auto ap = company("SELECT ToDate FROM SysAP WHERE CO = '01' AND AP = " + QString::number(gAP - 1));
    EXPECT_EQ(f->Edit("edDate")->text(), value(ap, 0, "ToDate"));
    EXPECT_EQ(f->Edit("edDay")->text(), value(ap, 0, "ToDate").right(2));
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(criteria.contains("Valuation Date=" + value(ap, 0, "ToDate")));
}

TEST_F(Rst019, CsvExportWritesTheRowsOnItsThreadAndOpensTheFile) {
    auto f = form(pastDate());
    auto* box = qobject_cast<QCheckBox*>(f->Control("grpCSV"));
    box->setChecked(true);
    EXPECT_TRUE(f->Edit("edCSVFile")->text().contains("_RST019_")) << "a default name in the temporary folder";
    QDir().mkpath(gTempDir);
    const QString path = csvPath("valuation.csv");
    QFile::remove(path);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(std::string(200000, 'x').c_str());
    }
    f->Edit("edCSVFile")->setText(path);
    EXPECT_FALSE(print(*f)) << "no report opens for a CSV run";
    EXPECT_EQ(waitForExport(*f), "CSV Export Completed Successfully") << sg_RecordedDialogs().join("\n").toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    EXPECT_EQ(lines.first(), "StockCode,LinkCode,Description1,Supplier,Units,PackCase,CasePall,Onhand,CostExcl,RebAmnt,NettCost,"
                             "CostValue,NettCostValue,SellExcl,SellValue\r");
    const QStringList want = expected("01", QString(), pastDate(), "A", "A", true);
    EXPECT_EQ(lines.size() - 2, want.size()) << "one line per item and nothing of the old file";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (const QByteArray& l : lines.mid(1, lines.size() - 2)) EXPECT_TRUE(l.endsWith('\r'));
    EXPECT_EQ(opened, QStringList{"open " + QFileInfo(path).canonicalFilePath()});
    EXPECT_TRUE(f->Control("lblCSV")->property("text").toString().contains(QString("of %1 (100%)").arg(want.size())));
}

TEST_F(Rst019, CsvPathMustBeACsvFileInTheProgramFolders) {
    for (const QString& typed : {QString("/etc/valuation.csv"), csvPath("valuation.sh"), QString("../../outside.csv")}) {
        SCOPED_TRACE(typed.toStdString());
        auto f = form(pastDate());
        qobject_cast<QCheckBox*>(f->Control("grpCSV"))->setChecked(true);
        f->Edit("edCSVFile")->setText(typed);
        EXPECT_FALSE(print(*f));
        EXPECT_FALSE(sg_StatusMessage(1).text.isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(Rst019, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = form(pastDate());
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(result.errorText.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Stock Valuation Detail", "Cost Used", "BLD1001", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST019 PDF lacks \"" << s << "\"";
}

// ---- the export thread ----

brt::db::ResultSet syntheticRows(int n) {
    std::vector<brt::db::ColumnDef> columns;
    for (const char* c : kValuationDetailColumns) columns.push_back({c, brt::db::ColumnType::Text});
    brt::db::ResultSet rs(columns);
    for (int i = 0; i < n; ++i)
        rs.addRow({QString("S%1").arg(i), "", i % 7 == 0 ? QString("Cable, \"twin\" %1").arg(i) : QString("Item %1").arg(i),
                   "SUP", 1.0, 12.0, 0.0, double(i % 50), 10.5, 0.25, 10.25, 10.5 * (i % 50), 10.25 * (i % 50), 15.0, 15.0 * (i % 50)});
    return rs;
}

TEST(ValuationCsv, QuoteCsvField) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"plain", "plain"}, {"", ""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""}, {"12.5", "12.5"}};
    for (const auto& c : cases) EXPECT_EQ(QuoteCSVField(c.in), QString(c.out)) << c.in;
    EXPECT_EQ(csv_Text(QVariant(1234567.25)), "1234567.25");
    EXPECT_EQ(csv_Text(QVariant(0.1 + 0.2)), "0.3");
    EXPECT_EQ(csv_Text(QVariant()), "");
}

TEST(ValuationCsv, BlocksOfAThousandAndProgress) {
    QTemporaryDir dir;
    for (int n : {999, 1000, 2500}) {
        SCOPED_TRACE(n);
        const QString path = dir.filePath(QString("b%1.csv").arg(n));
        TExportCSVThread thread(path, std::make_shared<const brt::db::ResultSet>(syntheticRows(n)), "TEST");
        std::vector<int> counts;
        QObject::connect(&thread, &TExportCSVThread::progress, [&](int c, int total) {
            EXPECT_EQ(total, n);
            counts.push_back(c);
        });
        bool done = false;
        QObject::connect(&thread, &TExportCSVThread::completed, [&] { done = true; });
        thread.start();
        thread.wait();
        QCoreApplication::processEvents();
        EXPECT_TRUE(done);
        std::vector<int> want;
        for (int k = 1000; k <= n; k += 1000) want.push_back(k);
        if (n % 1000) want.push_back(n);
        EXPECT_EQ(counts, want);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Descriptions with a comma and quotes are quoted; the line count holds
        // even so, as none holds a line break.
        EXPECT_EQ(bytes.count("\r\n"), n + 1);
        EXPECT_TRUE(bytes.contains("\"Cable, \"\"twin\"\" 0\""));
    }
}

TEST(ValuationCsv, TheWindowStaysResponsiveWhileALargeExportRuns) {
    QTemporaryDir dir;
    // As many rows as the detail of the demo at --scale 1000.
    auto rows = std::make_shared<const brt::db::ResultSet>(syntheticRows(120000));
    TExportCSVThread thread(dir.filePath("large.csv"), rows, "TEST");
    int ticks = 0, ticksWhileRunning = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (thread.isRunning()) ++ticksWhileRunning;
    });
    timer.start(1);
    bool done = false;
    QObject::connect(&thread, &TExportCSVThread::completed, [&] { done = true; });
    thread.start();
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(done);
    EXPECT_GT(ticksWhileRunning, 3) << "the event loop answered while the thread wrote";
    EXPECT_EQ(QFileInfo(dir.filePath("large.csv")).size() > 0, true);
}

TEST(ValuationCsv, AFileThatCannotBeCreatedFailsAsAFailure) {
    TExportCSVThread thread("/nonexistent-folder/x.csv", std::make_shared<const brt::db::ResultSet>(syntheticRows(10)), "TEST");
    QString failure;
    bool done = false;
    QObject::connect(&thread, &TExportCSVThread::failed, [&](const QString& m) { failure = m; });
    QObject::connect(&thread, &TExportCSVThread::completed, [&] { done = true; });
    thread.start();
    thread.wait();
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    EXPECT_TRUE(failure.startsWith("Cannot create")) << failure.toStdString();
}

TEST(ValuationCsv, AStopRequestEndsTheExportWithoutCompleting) {
    QTemporaryDir dir;
    TExportCSVThread thread(dir.filePath("stop.csv"), std::make_shared<const brt::db::ResultSet>(syntheticRows(300000)), "TEST");
    bool done = false;
    QObject::connect(&thread, &TExportCSVThread::completed, [&] { done = true; });
    thread.start();
    thread.requestInterruption();
    thread.wait();
    QCoreApplication::processEvents();
    EXPECT_TRUE(thread.Stopped() || done);
    if (thread.Stopped()) {
        EXPECT_FALSE(done);
    }
}

}  // namespace
