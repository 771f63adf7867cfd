#pragma once
// The valuation detail written as a CSV file on a thread of its own, so
// that the window stays responsive. The rows are all in memory before the
// thread starts; the thread never touches the database connection (a
// SQLite connection belongs to its thread) nor a control: progress, the
// keep-alive, completion and failure reach the window as queued signals
// that the user-interface thread runs.
//
// The file: UTF-8 with a byte-order mark, lines ending CR LF, the header
// of the fifteen detail columns, then one line per row; a value holding a
// comma, a double quote, a CR or an LF is wrapped in double quotes with
// inner quotes doubled.
#include "core/db/ResultSet.h"

#include <QDateTime>
#include <QString>
#include <QThread>
#include <memory>

QString QuoteCSVField(const QString& value);
// A value as the file writes it: numbers in their general decimal form.
QString csv_Text(const QVariant& value);

class TExportCSVThread : public QThread {
    Q_OBJECT
public:
    TExportCSVThread(QString fileName, std::shared_ptr<const brt::db::ResultSet> rows, QString logCode,
                     QObject* parent = nullptr);

    const QString& FileName() const { return sFileName; }
    int TotalRecords() const { return sTotalRecords; }
    const QDateTime& StartTime() const { return sStartTime; }
    // Lines written so far by a failed or stopped export.
    bool Stopped() const { return stopped_; }

signals:
    void exportStarted(const QDateTime& start);
    // Lines written so far, and the total.
    void progress(int count, int total);
    // The connection is to be kept alive (run on the window's thread).
    void keepAlive();
    void completed(const QDateTime& start, const QDateTime& end);
    void failed(const QString& message);

protected:
    void run() override;

private:
    QString sFileName;
    int sTotalRecords;
    QDateTime sStartTime;
    std::shared_ptr<const brt::db::ResultSet> rows_;
    QString logCode_;
    bool stopped_ = false;
};
