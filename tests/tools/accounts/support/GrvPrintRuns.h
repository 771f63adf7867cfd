#pragma once
// The account-tool fixture with every report run of a GRV print recorded
// instead of shown (its request, and the tables and rows of its data sets
// read while the work tables are there) or written to a PDF.
#include "AccountsFixture.h"

#include "printing/PrintRegistry.h"
#include "reporting/run/ReportRunner.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

// An amount rounded to cents, as the work tables' rows are compared: "1234.50".
inline QString grv_Money(double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); }

// What one report run was given.
struct PrintRun {
    QString repName, title, account, docNo;
    QStringList tables;
    std::vector<brt::db::ResultSet> data;
};

class GrvPrintRunsTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        capture();
    }
    void TearDown() override {
        sr_ReportServices() = ReportServices{};
        prt_ResetPrints();
        AccountsTest::TearDown();
    }
    // Every run is recorded instead of shown; `ok` false fails it.
    void capture(bool ok = true) {
        sr_ReportServices().run = [this, ok](const ReportRequest& r) {
            PrintRun run{r.repName, r.title, r.account, r.docNo, {}, {}};
            for (const ReportDataSource& d : r.data)
                if (d.given()) {
                    run.tables << QRegularExpression(QStringLiteral("FROM\\s+(\\S+)")).match(d.statement()).captured(1);
                    run.data.push_back(gData.Brantel.OpenDataSet(d.statement()));
                }
            runs.push_back(run);
            ReportResult done;
            done.status = ok ? ReportResult::Status::Previewable : ReportResult::Status::Failed;
            return done;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    // Every run writes its PDF instead, with the fit check on when asked.
    void toPdf(bool checkLabels = false) {
        sr_ReportServices().run = [this, checkLabels](const ReportRequest& r) {
            ReportRequest p = r;
            p.outputType = QStringLiteral("P");
            p.context.checkLabels = checkLabels;
            ReportResult done = sr_RunReport(p);
            pdf = done.pdfPath;
            runError = done.errorText;
            return done;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    }
    // A work table a recorded run read is still there.
    bool workTablesLeft() const {
        for (const PrintRun& r : runs)
            for (const QString& t : r.tables) try {
                    gData.Brantel.OpenDataSet(QStringLiteral("SELECT COUNT(*) FROM ") + t);
                    return true;
                } catch (const std::exception&) {
                }
        return false;
    }

    std::vector<PrintRun> runs;
    QString pdf, runError;
};
