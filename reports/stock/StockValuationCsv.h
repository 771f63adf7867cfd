#pragma once
// A valuation form's CSV export in the background: the export thread on
// the fetched rows, its status texts and progress on the form, the
// keep-alive on the form's connection, opening the written file, and
// stopping a running export when the form closes.
#include "reports/stock/ValuationCsvExport.h"

#include <functional>

class QLabel;
class TfrmValuationRun;

class ValuationCsvRun {
public:
    // lines: the "Lines Written to CSV:" label; errorNo: the number of the
    // failure dialog; done runs on the form once the file is written and opened.
    ValuationCsvRun(TfrmValuationRun& form, QLabel* lines, QString errorNo, std::function<void()> done);
    ~ValuationCsvRun() { stopExport(); }
    ValuationCsvRun(const ValuationCsvRun&) = delete;
    ValuationCsvRun& operator=(const ValuationCsvRun&) = delete;

    bool Running() const { return sExportThread != nullptr; }
    // Starts the export of the fetched rows to path; false when none started.
    bool ExportToCSV(const QString& path, std::shared_ptr<const brt::db::ResultSet> rows);
    // Waits for a running export to stop; it touches nothing of the form afterwards.
    void stopExport();

private:
    void UpdateUI(int count, int total);
    void openCSV(const QString& path);

    TfrmValuationRun& form_;
    QLabel* lblCSV;
    QString errorNo_;
    std::function<void()> done_;
    TExportCSVThread* sExportThread = nullptr;
};
