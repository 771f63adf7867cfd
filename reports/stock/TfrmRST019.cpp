// "Stock Control Reports : Valuation Detail": every item of a branch and
// warehouse valued at a date by the company database's detail procedure,
// printed, shown in grids, written as a PDF, or exported to a CSV file in
// the background.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/ReportRunner.h"
#include "reports/stock/StockValuationRun.h"
#include "reports/stock/ValuationCsvExport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QUrl>

namespace {

const ValuationRunSpec kSpec{
    .form = {.code = "RST019",
             .caption = "Stock Control Reports : Valuation Detail",
             .memo = "*Depending on your selection criteria, the report may run for some time.",
             .title = "Stock Valuation Detail",
             .confirm = "Would you like to generate the Valuation Detail Report?",
             .printItem = "Print Report",
             .waitMessage = "",
             .criteria = {.item = "Report Criteria", .kind = CriteriaKind::Stock, .alias = "T0"}},
    .dateBeforeWarehouse = true,
    .archiveLine = "Archive Item",
    .generating = "Generating Report...",
    .generated = "Valuation Detail Report Generated Successfully",
    .errorNo = "019-004",
    .errorText = "Error processing report: "};

class TfrmRST019 : public TfrmValuationRun {
public:
    TfrmRST019() : TfrmValuationRun(kSpec) {
        const auto outputs = addRadioButtons(QStringLiteral(" Report Output Format"),
                                             {{QStringLiteral("rbDefault"), QStringLiteral(" &Standard Report")},
                                              {QStringLiteral("rbGrid"), QStringLiteral("  &Grid View (Quick)")},
                                              {QStringLiteral("rbPDF"), QStringLiteral("  &PDF Export")}},
                                             0);
        rbGrid = outputs[1], rbPDF = outputs[2];
        grpCSV = addCheckBox(QStringLiteral("grpCSV"), QStringLiteral(" &Output to CSV File"));
        edCSVFile = addTextEdit(QStringLiteral("edCSVFile"), QStringLiteral("Output Path"), true);
        lblCSV = new QLabel(QStringLiteral("Lines Written to CSV:"), this);
        lblCSV->setObjectName(QStringLiteral("lblCSV"));
        addField(QString(), lblCSV, {lblCSV});
        connect(grpCSV, &QCheckBox::toggled, this, [this](bool on) { grpCSVCheckBoxClick(on); });
    }
    ~TfrmRST019() override { stopExport(); }

private:
    QRadioButton *rbGrid, *rbPDF;
    QCheckBox* grpCSV;
    QLineEdit* edCSVFile;
    QLabel* lblCSV;
    QString sCSVPath;
    TExportCSVThread* sExportThread = nullptr;

    void grpCSVCheckBoxClick(bool on) {
        edCSVFile->setReadOnly(!on);
        edCSVFile->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        if (!on) {
            edCSVFile->clear();
            return;
        }
        edCSVFile->setText(gTempDir + gUserCode.trimmed() + QStringLiteral("_RST019_") +
                           QString::number(sg_TimeToSeconds(sg_GetTime())) + QStringLiteral(".CSV"));
    }

    bool Validate() override {
        if (sExportThread) {
            ClearStatus();
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("A CSV export is still running"));
            return false;
        }
        if (!TfrmValuationRun::Validate()) return false;
        if (!grpCSV->isChecked()) return true;
        // The file goes into the program's folders and is a CSV file, since
        // the desktop opens it with its handler when it is written.
        QString reason;
        if (!stv_ExportPath(edCSVFile->text(), sCSVPath, reason)) {
        } else if (!sCSVPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
            reason = QStringLiteral("The output file must be a .CSV file");
        } else {
            return true;
        }
        ClearStatus();
        return refuse(edCSVFile, reason);
    }

    bool Extract() override {
        sStartTime = QDateTime::currentDateTime();
        lblDuration()->setText(QStringLiteral("Processing: Started: ") + sStartTime.toString(QStringLiteral("HH:mm:ss")) +
                               QStringLiteral(", Ended: ..., Duration: ... minutes"));
        lblDuration()->show();
        brt::db::ResultSet rows;
        if (!RunProcedure(QStringLiteral("repproc_RST019_GenerateReport"), rows)) return false;
        svr_HideCosts(rows, {"CostExcl", "RebAmnt", "NettCost", "CostValue", "NettCostValue"});
        if (grpCSV->isChecked()) {
            if (ExportToCSV(std::make_shared<const brt::db::ResultSet>(std::move(rows))))
                lblDuration()->setText(svr_Span(QStringLiteral("Process complete: "), sStartTime, QDateTime::currentDateTime()));
            return false;
        }
        if (rbGrid->isChecked()) plan().gridOutput = true;
        if (rbPDF->isChecked()) plan().outputType = QStringLiteral("P");
        const QDateTime started = sStartTime;
        StartPrinting("Process");
        sStartTime = started;
        flow().UseRows(std::move(rows));
        return true;
    }
    void AfterReport() override {
        TfrmValuationRun::AfterReport();
        EndPrinting("Process complete");
    }

    // Starts the export of the fetched rows; false when none started.
    bool ExportToCSV(std::shared_ptr<const brt::db::ResultSet> rows) {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Exporting to CSV File..."));
        if (rows->rowCount() < 1) {
            ClearStatus();
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("No records to export."));
            return false;
        }
        ShowStatus(QStringLiteral("Info"), QStringLiteral("Exporting %1 records...").arg(rows->rowCount()));
        Progress()->setValue(100);
        auto* thread = new TExportCSVThread(sCSVPath, std::move(rows), ReportCode());
        // Every signal is queued to this window's thread; none outlives it.
        connect(thread, &TExportCSVThread::exportStarted, this, [this](const QDateTime& start) {
            ClearStatus();
            ShowStatus(QStringLiteral("Info"), QStringLiteral("Exporting to CSV... Started: ") + start.toString(QStringLiteral("HH:mm:ss")));
        });
        connect(thread, &TExportCSVThread::progress, this, [this](int count, int total) { UpdateUI(count, total); });
        connect(thread, &TExportCSVThread::keepAlive, this, [this] {
            try {
                gData.Brantel.OpenDataSet(QStringLiteral("SELECT 1"));
            } catch (const brt::db::DbError& e) {
                WriteErrorLog(QStringLiteral("ExportToCSV: Keep-alive failed - ") + e.message());
            }
        });
        connect(thread, &TExportCSVThread::completed, this, [this, path = sCSVPath](const QDateTime& start, const QDateTime& end) {
            ClearStatus();
            ShowStatus(QStringLiteral("Success"), QStringLiteral("CSV Export Completed. Started: %1, Ended: %2, Duration: %3 seconds")
                                                      .arg(start.toString(QStringLiteral("HH:mm:ss")),
                                                           end.toString(QStringLiteral("HH:mm:ss")))
                                                      .arg(qAbs(start.secsTo(end))));
            Progress()->setValue(100);
            openCSV(path);
            OnExportThreadTerminate();
        });
        connect(thread, &TExportCSVThread::failed, this, [this](const QString& message) {
            sg_ShowError(QStringLiteral("019-012"), QStringLiteral("Error during CSV export: ") + message, ReportCode(),
                         QStringLiteral("ExportToCSV"));
        });
        connect(thread, &QThread::finished, this, [this, done = QPointer<TExportCSVThread>(thread)] {
            if (!done) return;  // already stopped and freed by closing
            if (sExportThread == done) sExportThread = nullptr;
            done->deleteLater();
        });
        sExportThread = thread;
        thread->start();
        return true;
    }

    void UpdateUI(int count, int total) {
        const int percent = total < 1 ? 0 : std::min(100, int(qint64(count) * 100 / total));
        lblCSV->setText(QStringLiteral("Lines Written to CSV: %1 of %2 (%3%)").arg(count).arg(total).arg(percent));
        Progress()->setValue(percent);
    }

    void openCSV(const QString& path) {
        if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return;
        const auto& shell = sr_ReportServices().shell;
        const bool opened = shell ? shell(QStringLiteral("open"), path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        if (!opened) WriteErrorLog(QStringLiteral("ExportToCSV: Failed to open CSV file ") + path);
    }

    void OnExportThreadTerminate() {
        lblDuration()->setText(svr_Span(QStringLiteral("Process complete: "), sStartTime, QDateTime::currentDateTime()));
        ClearStatus();
        ShowStatus(QStringLiteral("Success"), QStringLiteral("CSV Export Completed Successfully"));
    }

    // Closing waits for a running export to stop; it touches nothing here afterwards.
    void stopExport() {
        if (!sExportThread) return;
        TExportCSVThread* thread = sExportThread;
        sExportThread = nullptr;
        thread->disconnect(this);
        thread->requestInterruption();
        thread->wait();
        delete thread;
    }
    void closeEvent(QCloseEvent* event) override {
        TfrmValuationRun::closeEvent(event);
        if (event->isAccepted()) stopExport();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST019)
