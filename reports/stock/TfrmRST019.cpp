// "Stock Control Reports : Valuation Detail": every item of a branch and
// warehouse valued at a date by the company database's detail procedure,
// printed, shown in grids, written as a PDF, or exported to a CSV file in
// the background.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reports/stock/StockValuationRun.h"
#include "reports/stock/StockValuationCsv.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QRadioButton>
#include <optional>

namespace {

// Runs the detail procedure once and sends its rows one of two ways: to the CSV export, or to the
// report as print, grid or PDF. The CSV box wins over the output buttons. Validate settles the
// file path in sCSVPath, which Extract then uses, and blocks a new run while an export is going.
// The export outlives Extract and works with this form and its label, so both closing and
// destroying the form stop it first.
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
        // The label must exist before this line because the export is given it, and the callback
        // keeps a pointer to this form.
        csv.emplace(*this, lblCSV, QStringLiteral("019-012"), [this] { OnExportThreadTerminate(); });
        connect(grpCSV, &QCheckBox::toggled, this, [this](bool on) { grpCSVCheckBoxClick(on); });
    }
    // The callback points into this form, so the export has to end before the members go.
    ~TfrmRST019() override { csv->stopExport(); }

private:
    QRadioButton *rbGrid, *rbPDF;
    QCheckBox* grpCSV;
    QLineEdit* edCSVFile;
    QLabel* lblCSV;
    QString sCSVPath;
    std::optional<ValuationCsvRun> csv;  // made once lblCSV exists

    // Switching on always proposes a new name from the user code and the time, replacing what was
    // there; switching off empties the path. While off, the edit also takes no focus.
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
        // Comes first, because a second run would overwrite sStartTime and sCSVPath while the
        // first export is still going.
        if (csv->Running()) {
            ClearStatus();
            ShowStatus(QStringLiteral("Warn"), QStringLiteral("A CSV export is still running"));
            return false;
        }
        if (!TfrmValuationRun::Validate()) return false;
        if (!grpCSV->isChecked()) return true;
        // The file goes into the program's folders and is a CSV file, since
        // the desktop opens it with its handler when it is written.
        QString reason;
        // When the path is refused, the function has already filled reason, so the empty branch
        // just falls through to the message below. Only a path that is accepted and ends in .csv,
        // in upper or lower case, returns true.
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
        lblDuration()->setText(svr_Pending(QStringLiteral("Processing: "), sStartTime));
        lblDuration()->show();
        brt::db::ResultSet rows;
        if (!RunProcedure(QStringLiteral("repproc_RST019_GenerateReport"), rows)) return false;
        // Done ahead of the choice of output, so that the file and the report get the same treated
        // cost columns.
        svr_HideCosts(rows, {"CostExcl", "RebAmnt", "NettCost", "CostValue", "NettCostValue"});
        if (grpCSV->isChecked()) {
            // The rows go into a shared, constant set because the export still reads them after
            // Extract has returned.
            if (csv->ExportToCSV(sCSVPath, std::make_shared<const brt::db::ResultSet>(std::move(rows))))
                lblDuration()->setText(svr_Span(QStringLiteral("Process complete: "), sStartTime, QDateTime::currentDateTime()));
            // False here does not mean failure: the file is the output, and there is nothing to
            // print.
            return false;
        }
        if (rbGrid->isChecked()) plan().gridOutput = true;
        if (rbPDF->isChecked()) plan().outputType = QStringLiteral("P");
        // The start is kept across StartPrinting and put back, so that the duration includes the
        // time the procedure took and not only the printing.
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

    // The span runs from the start set in Extract, before the procedure, so it covers both the
    // reading and the writing of the file.
    void OnExportThreadTerminate() {
        lblDuration()->setText(svr_Span(QStringLiteral("Process complete: "), sStartTime, QDateTime::currentDateTime()));
        ClearStatus();
        ShowStatus(QStringLiteral("Success"), QStringLiteral("CSV Export Completed Successfully"));
    }
    void closeEvent(QCloseEvent* event) override {
        TfrmValuationRun::closeEvent(event);
        // The base class may turn the close down; the form then stays open and the export goes on.
        if (event->isAccepted()) csv->stopExport();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST019)
