// The valuation runs' timing texts and their log.
#include "reports/stock/StockValuationRun.h"

#include "core/SessionState.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextStream>

namespace {

QString hms(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

QString svr_Pending(const QString& stem, const QDateTime& from) {
    return stem + QStringLiteral("Started: ") + hms(from) + QStringLiteral(", Ended: ..., Duration: ... minutes");
}

QString svr_Span(const QString& stem, const QDateTime& from, const QDateTime& to) {
    return stem + QStringLiteral("Started: %1, Ended: %2, Duration: %3 minutes")
                      .arg(hms(from), hms(to))
                      .arg(qAbs(from.secsTo(to)) / 60);
}

void svr_AppendLog(const QString& code, const QString& text) {
    // The export thread writes to the same log: one line at a time.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString dir = gLogsDir.isEmpty() ? gRootDir + QStringLiteral("LOGS/") : gLogsDir;
    QDir().mkpath(dir);
    QFile log(QDir(dir).filePath(code + QStringLiteral("_Error.log")));
    if (!log.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&log) << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << ": " << text << "\n";
}
