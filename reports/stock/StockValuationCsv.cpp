/*
 * Runs one CSV export on a worker thread and mirrors it on the form. ExportToCSV starts the thread
 * and ties its signals to handlers that run on the form's thread, so status texts, progress and
 * the database connection are touched there alone. The thread is freed in one of two ways: by the
 * finished handler after it ends by itself, or by stopExport, which waits for it. sExportThread is
 * what both share, and it is what Running() reports.
 */
#include "reports/stock/StockValuationCsv.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/db/DbError.h"
#include "reporting/run/ReportRunner.h"
#include "reports/stock/StockValuationRun.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProgressBar>
#include <QUrl>

// The form is held by reference and must outlive this object. An empty done is allowed, since it
// is tested before the call.
ValuationCsvRun::ValuationCsvRun(TfrmValuationRun& form, QLabel* lines, QString errorNo, std::function<void()> done)
    : form_(form), lblCSV(lines), errorNo_(std::move(errorNo)), done_(std::move(done)) {}

// True means only that the thread was started; a later failure arrives through the failed signal.
// Without rows it warns, starts nothing and never calls done_.
bool ValuationCsvRun::ExportToCSV(const QString& path, std::shared_ptr<const brt::db::ResultSet> rows) {
    form_.ClearStatus();
    form_.ShowStatus(QStringLiteral("Info"), QStringLiteral("Exporting to CSV File..."));
    if (rows->rowCount() < 1) {
        form_.ClearStatus();
        form_.ShowStatus(QStringLiteral("Warn"), QStringLiteral("No records to export."));
        return false;
    }
    form_.ShowStatus(QStringLiteral("Info"), QStringLiteral("Exporting %1 records...").arg(rows->rowCount()));
    form_.Progress()->setValue(100);
    auto* thread = new TExportCSVThread(path, std::move(rows), form_.ReportCode());
    // Every signal is queued to the form's thread; none outlives it.
    QObject::connect(thread, &TExportCSVThread::exportStarted, &form_, [this](const QDateTime& start) {
        form_.ClearStatus();
        form_.ShowStatus(QStringLiteral("Info"), QStringLiteral("Exporting to CSV... Started: ") + start.toString(QStringLiteral("HH:mm:ss")));
    });
    QObject::connect(thread, &TExportCSVThread::progress, &form_, [this](int count, int total) { UpdateUI(count, total); });
    // The handler runs on the form's thread, so the query uses gData's connection there. A failure
    // is only logged, because the rows being exported are already in memory.
    QObject::connect(thread, &TExportCSVThread::keepAlive, &form_, [this] {
        try {
            gData.Brantel.OpenDataSet(QStringLiteral("SELECT 1"));
        } catch (const brt::db::DbError& e) {
            form_.WriteErrorLog(QStringLiteral("ExportToCSV: Keep-alive failed - ") + e.message());
        }
    });
    QObject::connect(thread, &TExportCSVThread::completed, &form_, [this, path](const QDateTime& start, const QDateTime& end) {
        form_.ClearStatus();
        form_.ShowStatus(QStringLiteral("Success"), QStringLiteral("CSV Export Completed. Started: %1, Ended: %2, Duration: %3 seconds")
                                                        .arg(start.toString(QStringLiteral("HH:mm:ss")),
                                                             end.toString(QStringLiteral("HH:mm:ss")))
                                                        .arg(qAbs(start.secsTo(end))));
        form_.Progress()->setValue(100);
        openCSV(path);
        if (done_) done_();
    });
    // sExportThread is left alone here; the finished handler clears it after success and failure
    // alike.
    QObject::connect(thread, &TExportCSVThread::failed, &form_, [this](const QString& message) {
        sg_ShowError(errorNo_, QStringLiteral("Error during CSV export: ") + message, form_.ReportCode(), QStringLiteral("ExportToCSV"));
    });
    QObject::connect(thread, &QThread::finished, &form_, [this, finished = QPointer<TExportCSVThread>(thread)] {
        if (!finished) return;  // already stopped and freed by closing
        // Compared first, so that a late finish cannot clear the pointer to another thread.
        if (sExportThread == finished) sExportThread = nullptr;
        finished->deleteLater();
    });
    sExportThread = thread;
    thread->start();
    return true;
}

void ValuationCsvRun::UpdateUI(int count, int total) {
    // Widened to 64 bits because count * 100 overflows an int above 21,474,836 lines. The division
    // truncates: 999 of 1000 shows 99. A total of 0 gives 0.
    const int percent = total < 1 ? 0 : std::min(100, int(qint64(count) * 100 / total));
    lblCSV->setText(QStringLiteral("Lines Written to CSV: %1 of %2 (%3%)").arg(count).arg(total).arg(percent));
    form_.Progress()->setValue(percent);
}

void ValuationCsvRun::openCSV(const QString& path) {
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return;
    const auto& shell = sr_ReportServices().shell;
    // A shell function set in the report services takes the place of the desktop's own opener.
    const bool opened = shell ? shell(QStringLiteral("open"), path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened) form_.WriteErrorLog(QStringLiteral("ExportToCSV: Failed to open CSV file ") + path);
}

// Does nothing when no export runs, so the destructor can call it freely. The handlers are
// disconnected before the wait, and the delete comes last because destroying a QThread that is
// still running aborts the program. The wait blocks the caller until the thread's code returns.
void ValuationCsvRun::stopExport() {
    if (!sExportThread) return;
    TExportCSVThread* thread = sExportThread;
    sExportThread = nullptr;
    thread->disconnect(&form_);
    thread->requestInterruption();
    thread->wait();
    delete thread;
}
