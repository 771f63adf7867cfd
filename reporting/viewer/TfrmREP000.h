#pragma once
// "Report Viewer": the preview and output window of a finished report. The
// runner made the document (reporting/run/ReportRunner.h); the viewer pages
// and zooms it, prints it through the print dialog, writes it to a PDF, shows
// the PDF folder, and offers the data grids and sending.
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
class QAction;

class TfrmREP000 : public QDialog {
    Q_OBJECT
public:
    TfrmREP000(ReportRequest request, ReportResult result, QWidget* parent = nullptr);
    ~TfrmREP000() override;

    const ReportRequest& Request() const { return request_; }
    const ReportResult& Result() const { return result_; }
    // The PDF written while the viewer was open (the PDF button).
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

    // The file name the PDF button writes.
    QString ButtonPDFFileName() const;

    // Messages of the buttons whose function comes with the sending channels.
    static const char* const kGridNotAvailable;
    static const char* const kWhatsAppNotAvailable;
    static const char* const kEMailNotAvailable;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindActions();

    std::unique_ptr<Ui::TfrmREP000> ui;
    brt::report::ReportPreviewWidget* preview_ = nullptr;
    ReportRequest request_;
    ReportResult result_;
};

// Shows a run's result the way the program does: the viewer (modal) for a
// document, the system's dialogs for a failure, a missing definition and the
// grid output that is not there yet. Records a PDF written from the viewer
// in result.pdfPath.
void sr_PresentReport(const ReportRequest& request, ReportResult& result);

// Fills the report services with the program's windows and desktop: the
// viewer, the template download window, the desktop's file handler. Call at
// start-up; tests replace single services after it.
void sr_InstallReportWindows();

// The definition look-up's download: TfrmREP999 shown modally; true when it
// copied the definition into vcSysReports.
bool LoadCloudReport(const QString& repName, const QString& modCode);
