#include "reports/sales/SalesSummaryRun.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/run/ReportRequest.h"

#include <QLabel>

namespace {

const char* const kTiming = "%1 : Started: %2, Ended: %3, Duration: %4 minutes";

QString hms(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

SalesSummaryRun::SalesSummaryRun(QWidget* form)
    : lblSQL(new QLabel(QStringLiteral("Execution Time : ##"), form)),
      lblDuration(new QLabel(QStringLiteral("Printing :  Started: %s, Ended: %s, Duration: %d minutes"), form)) {
    lblSQL->setObjectName(QStringLiteral("lblSQL"));
    lblDuration->setObjectName(QStringLiteral("lblDuration"));
    // The timings are longer than a narrow criteria panel: they wrap.
    lblSQL->setWordWrap(true);
    lblDuration->setWordWrap(true);
    // The design text's placeholders are never shown unfilled: the label
    // appears when printing starts.
    lblDuration->setVisible(false);
}

bool SalesSummaryRun::Call(ReportPrintFlow& flow, const QString& report, const QString& procedure,
                           const std::vector<std::pair<QString, QVariant>>& params, brt::db::ResultSet& rows) {
    started_ = QDateTime::currentDateTime();
    const ReportDataSource call = ReportDataSource::procedure(procedure, params);
    brt::db::Params bound;
    for (const auto& [name, value] : params) bound.insert(name, value);
    const QDateTime opened = QDateTime::currentDateTime();
    lblSQL->setText(QStringLiteral("Execution Time : Started: ") + hms(opened) + QStringLiteral(", Ended: ..., Duration: ... minutes"));
    lblSQL->setVisible(true);
    try {
        rows = gData.Brantel.OpenDataSet(call.statement(), bound);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("001-004"), QStringLiteral("Error generating Daily Sale Summary Report: ") + e.message(), report,
                     QStringLiteral("PrintReport"));
        flow.Log(QStringLiteral("PrintReport failed: ") + e.message());
        return false;
    }
    const QDateTime ended = QDateTime::currentDateTime();
    lblSQL->setText(QString::fromLatin1(kTiming).arg(QStringLiteral("Execution Time"), hms(opened), hms(ended)).arg(started_.secsTo(ended) / 60));
    flow.Log(QStringLiteral("Execution Time: %1 seconds").arg(opened.secsTo(ended)));
    return true;
}

void SalesSummaryRun::StartPrinting(ReportPrintFlow& flow, int rowCount) {
    flow.Log(QStringLiteral("Total Records Fetched: %1").arg(rowCount));
    started_ = QDateTime::currentDateTime();
    lblDuration->setText(QStringLiteral("Printing: Started: ") + hms(started_) + QStringLiteral(", Ended: ..., Duration: ... minutes"));
    lblDuration->setVisible(true);
}

void SalesSummaryRun::EndPrinting() {
    const QDateTime ended = QDateTime::currentDateTime();
    lblDuration->setText(QString::fromLatin1(kTiming).arg(QStringLiteral("Printing"), hms(started_), hms(ended)).arg(started_.secsTo(ended) / 60));
}
