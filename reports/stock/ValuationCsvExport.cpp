/*
 * Writes result rows already held in memory to a CSV file from a worker thread. The constructor
 * takes the record count and the start time; run then writes the header, turns the rows into lines
 * through csv_Text and QuoteCSVField, and writes them in blocks of 1000. A requested interruption
 * ends the loop between two rows, and an error ends the run through the failed signal. The log
 * gets a line at the start and another at the end or on the error.
 */
#include "reports/stock/ValuationCsvExport.h"

#include "reporting/procedures/StockValuations.h"
#include "reports/stock/StockValuationRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <stdexcept>

// Plain values come back unchanged; a,"b" becomes "a,""b""".
QString QuoteCSVField(const QString& value) {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\r')) &&
        !value.contains(QLatin1Char('\n')))
        return value;
    QString v = value;
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString csv_Text(const QVariant& value) {
    if (value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString s = QString::number(value.toDouble(), 'g', 15);
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3. Very small or large
        // numbers come out with an exponent and are written again with six decimals, so 0.00001
        // becomes 0.000010.
        return s.contains(QLatin1Char('e')) ? QString::number(value.toDouble(), 'f', 6) : s;
    }
    default:
        return value.toString();
    }
}

// The count is read from rows before rows_ takes the pointer over. Members are initialised in the
// order the class declares them, so sTotalRecords has to stay declared before rows_.
TExportCSVThread::TExportCSVThread(QString fileName, std::shared_ptr<const brt::db::ResultSet> rows, QString logCode,
                                   QObject* parent)
    : QThread(parent),
      sFileName(std::move(fileName)),
      sTotalRecords(rows ? rows->rowCount() : 0),
      sStartTime(QDateTime::currentDateTime()),
      rows_(std::move(rows)),
      logCode_(std::move(logCode)) {}

void TExportCSVThread::run() {
    const auto stamp = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    svr_AppendLog(logCode_, QStringLiteral("ExportToCSV: Started at ") + stamp(sStartTime));
    emit exportStarted(sStartTime);
    QFile file(sFileName);
    int n = 0;
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(("Cannot create " + sFileName + ": " + file.errorString()).toStdString());
        // Flushing at each write makes a full disk show up at the block concerned and not at the
        // end.
        const auto write = [&file](const QByteArray& bytes) {
            if (file.write(bytes) != bytes.size() || !file.flush())
                throw std::runtime_error(file.errorString().toStdString());
        };
        std::vector<int> columns;
        QStringList header;
        for (const char* c : kValuationDetailColumns) {
            header << QLatin1String(c);
            // A column the result lacks gives a negative index and later an empty field, so the
            // header and the lines keep the same layout.
            columns.push_back(rows_->indexOf(QLatin1String(c)));
        }
        write(QByteArray("\xEF\xBB\xBF") + header.join(QLatin1Char(',')).toUtf8() + "\r\n");
        QElapsedTimer sinceProgress, sinceKeepAlive;
        sinceProgress.start();
        sinceKeepAlive.start();
        QByteArray block;
        QStringList fields;
        for (int r = 0; r < sTotalRecords; ++r) {
            if (isInterruptionRequested()) {
                stopped_ = true;
                break;
            }
            ++n;
            fields.clear();
            for (int c : columns) fields << QuoteCSVField(c < 0 ? QString() : csv_Text(rows_->value(r, c)));
            block += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
            if (n % 1000 == 0) {
                write(block);
                block.clear();
                emit progress(n, sTotalRecords);
            }
            if (sinceKeepAlive.elapsed() > 60000) {
                emit keepAlive();
                sinceKeepAlive.restart();
            }
            if (n % 5000 == 0 || sinceProgress.elapsed() >= 6000) {
                emit progress(n, sTotalRecords);
                sinceProgress.restart();
            }
        }
        // The lines left over from the last full block, also after a stop: 2300 rows leave 300
        // here.
        if (!block.isEmpty()) {
            write(block);
            emit progress(n, sTotalRecords);
        }
        file.close();
        if (file.error() != QFile::NoError) throw std::runtime_error(file.errorString().toStdString());
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        svr_AppendLog(logCode_, QStringLiteral("ExportToCSV: Error during export - ") + message);
        emit failed(message);
        return;
    }
    const QDateTime end = QDateTime::currentDateTime();
    svr_AppendLog(logCode_, QStringLiteral("ExportToCSV: Ended at ") + stamp(end) +
                                QStringLiteral(", Duration: %1 seconds").arg(qAbs(sStartTime.secsTo(end))));
    // A stopped export logs its end but sends no completed signal.
    if (!stopped_) emit completed(sStartTime, end);
}
