#pragma once
// "Report Viewer": the preview and output window of a finished report. The
// runner made the document (reporting/run/ReportRunner.h); the viewer pages
// and zooms it, prints it through the print dialog, writes it to a PDF, shows
// the PDF folder, sends the PDF by WhatsApp or e-mail, and shows the data of
// the five pipelines in grids ("Report Data Grid"). A grid's filter filters
// the report too: the document is laid out again from the rows the filters
// let through.
#include "core/ui/GridFilter.h"
#include "reporting/run/ReportRequest.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmREP000;
}
namespace brt::report {
class ReportPreviewWidget;
}
class BrtGrid;
class MessageStatusBar;
class QAction;

class TfrmREP000 : public QDialog {
    Q_OBJECT
public:
    TfrmREP000(ReportRequest request, ReportResult result, QWidget* parent = nullptr);
    ~TfrmREP000() override;

    const ReportRequest& Request() const { return request_; }
    const ReportResult& Result() const { return result_; }
    // The PDF written while the viewer was open (the PDF and WhatsApp
    // buttons; the e-mail senders leave it alone).
    QString xPDFLocation;

    // What each pipeline fed the report: null for a closed pipeline.
    const brt::db::ResultSet* PipelineData(int index) const;
    const brt::report::ReportDocument* Document() const { return result_.document.get(); }
    brt::report::ReportPreviewWidget* Preview() const { return preview_; }
    int CurrentPage() const;
    int Zoom() const;
    QString PageNoText() const;
    QString PageSizeText() const;

    // Toolbar buttons and keys (the actions' slots).
    void acFirst();
    void acPrevious();
    void acNext();
    void acLast();
    void acUp();
    void acDown();
    void acLeft();
    void acRight();
    void acPageWidth();
    void acWholePage();
    void acFullView();
    void edPageNoEnter(const QString& text);
    void edPageSizeEnter(const QString& text);
    void acPrint();
    void btnPDFClick();
    void btnLocationClick();
    void btnWhatsAppClick();
    void btnEMailClick();
    void btnDataGridClick();
    void acClose();

    // The file name the PDF and WhatsApp buttons write.
    QString ButtonPDFFileName() const;
    // The subjects the two e-mail senders start with.
    QString DesktopMailSubject() const;
    QString SmtpMailSubject() const;
    void SetUseOutlook(bool on);  // "Use Outlook to Mail"
    bool UseOutlook() const;
    void MailByOutlook();
    void MailBySMTPForm();

    // ---- "Report Data Grid" ----
    // The grid view at show (grid output "Y").
    void ShowDataGrid();
    // Grid n (0..4) shows pipeline n; its layout is kept under kLayoutIds[n].
    BrtGrid* DataGrid(int index) const;
    int ActiveDataSet() const;
    void SetActiveDataSet(int index);
    bool PreviewTabVisible() const { return previewTab_; }
    bool GridTabVisible() const { return gridTab_; }
    bool GridPageActive() const;
    MessageStatusBar* statusBar() const;
    // The tool panel of the grids; each acts on the grid of the active page.
    void btnGridCustom1Click();
    void btnGridGroupBox1Click();
    void btnGridColSort1Click();
    QString btnGridExcel1Click();  // the workbook written, empty when none
    void btnGridFilterClick();
    // Lays the report out again from the rows each grid's filter lets
    // through and shows its first page; false (after the error) when the
    // template failed.
    bool RegenerateReport();

    static const char* const kLayoutIds[5];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindActions();
    void updateTabs();
    void showDocument();
    bool ensureDocument();
    bool writePdf(const QString& path, const QString& routine);
    BrtGrid& activeGrid() const;

    std::unique_ptr<Ui::TfrmREP000> ui;
    brt::report::ReportPreviewWidget* preview_ = nullptr;
    BrtGrid* grids_[5] = {};
    ReportRequest request_;
    ReportResult result_;  // result_.data: what fed the document shown
    std::shared_ptr<const brt::db::ResultSet> runData_[5];  // every row the run opened
    bool previewTab_ = false, gridTab_ = false;
};

// The rows of a data set that pass a grid filter, in their order; the
// column types of `type` (the grid's) decide how values compare.
brt::db::ResultSet sr_FilterRows(const brt::db::ResultSet& rows, const GridFilter& filter, const GridColumnTypeFn& type);

// Shows a run's result the way the program does: the viewer (modal) on its
// preview for a document or on its grids for grid output, the system's
// dialogs for a failure and a missing definition. Records a PDF written from
// the viewer in result.pdfPath.
void sr_PresentReport(const ReportRequest& request, ReportResult& result);

// Fills the report services with the program's windows and desktop: the
// viewer, the template download window, the desktop's file handler. Call at
// start-up; tests replace single services after it.
void sr_InstallReportWindows();

// The definition look-up's download: TfrmREP999 shown modally; true when it
// copied the definition into vcSysReports.
bool LoadCloudReport(const QString& repName, const QString& modCode);
