#pragma once
// The run of the daily sales summary: the company database's procedure
// called with its named parameters, timed on the form's "Execution Time"
// and "Printing" labels and written to the report's log.
#include "core/db/ResultSet.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class QLabel;
class QWidget;
class ReportPrintFlow;

class SalesSummaryRun {
public:
    // The labels "lblSQL" and "lblDuration" of the form, placed by the form.
    explicit SalesSummaryRun(QWidget* form);
    QLabel* lblSQL;
    QLabel* lblDuration;

    // Calls the procedure. A failure shows "001-004" under "PrintReport" and
    // logs "PrintReport failed: "; false.
    bool Call(ReportPrintFlow& flow, const QString& report, const QString& procedure,
              const std::vector<std::pair<QString, QVariant>>& params, brt::db::ResultSet& rows);
    // After the rows were fetched: their count in the log, and printing starts.
    void StartPrinting(ReportPrintFlow& flow, int rowCount);
    void EndPrinting();

private:
    QDateTime started_;
};
