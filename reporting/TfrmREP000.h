#pragma once
// "Report Viewer": the one window in which every report is produced. Created
// and shown modally by sr_PrintReport only. At show it finds the definition,
// builds and opens its statements (or takes the caller's data sets), runs the
// template and, by the output type, previews, prints directly or writes a PDF
// and closes.
#include "core/BrtQuery.h"
#include "reporting/ReportDefinitions.h"
#include "reporting/engine/ReportDocument.h"
#include "reporting/engine/ReportScriptFunctions.h"

#include <QDialog>
#include <QTimer>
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
    explicit TfrmREP000(QWidget* parent = nullptr);
    ~TfrmREP000() override;

    // Input fields; index n - 1 holds statement n's xWhere0n and the like.
    QString xModCode, xRepName, xRepTitle, xShortTitle, xDocNo, xDirectPrint, xGridOutPut, xOutPutType, xAccount;
    QString xWhere[5], xOrderBy[5], xGroupBy[5];  // xGroupBy is carried, never used
    bool xUseCDS[5] = {false, false, false, false, false};
    // Output: the PDF written while the viewer was open.
    QString xPDFLocation;

    // Working fields.
    QString sFoundLocalReport;  // "YES" / "NO"
    TReportDefinition sDefinition;
    QString sRunSQL[5];
    QString sPDFLocation;

    // Pipeline n reads gData.cds0n instead of rQuery0n where its flag is set.
    void BindCallerDataSets();

    // The production run; at show, queued so that it may close the window.
    void FormShow();
    bool FindDefinition();
    bool BuildSQL();
    void OpenCallerDataSets();
    void OpenReportQueries();
    void PrintOrPreview();
    void FormClose();

    // What each pipeline feeds the report: null for a closed pipeline.
    const brt::db::ResultSet* PipelineData(int index) const;
    const brt::report::ReportDocument* Document() const { return doc_.get(); }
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

    // The file name of the PDF written at show for output type "P", and by
    // the PDF button.
    QString ShowPDFFileName() const;
    QString ButtonPDFFileName() const;

    // Platform stand-ins, replaceable by tests. The printer prints to the
    // named printer without a dialog; the shell opens a file ("open") or
    // shows it in its folder ("select").
    using DirectPrinter =
        std::function<bool(const brt::report::ReportDocument& doc, const QString& printer, QString* error)>;
    using Shell = std::function<void(const QString& verb, const QString& path)>;
    static void SetDirectPrinter(DirectPrinter printer);
    static void SetShell(Shell shell);
    // Called once the run at show is over and the window is still open
    // (a preview); tests drive the viewer from it.
    static void SetShownHook(std::function<void(TfrmREP000&)> hook);
    // The template download window; the default shows TfrmREP999 modally.
    using CloudLoader = std::function<bool(const QString& repName, const QString& modCode)>;
    static void SetCloudLoader(CloudLoader loader);

    // Messages of the buttons whose function comes with the sending channels.
    static const char* const kGridNotAvailable;
    static const char* const kWhatsAppNotAvailable;
    static const char* const kEMailNotAvailable;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool writePdf(const QString& path);
    void closeSoon();
    bool failRun(const QString& errorNo, const QString& message, const QString& routine);
    void bindActions();

    std::unique_ptr<Ui::TfrmREP000> ui;
    brt::report::ReportPreviewWidget* preview_ = nullptr;
    std::unique_ptr<BrtQuery> rQuery[5];
    const brt::db::ResultSet* ds_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    BrtQuery* callerSet_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    std::shared_ptr<const brt::report::ReportDocument> doc_;
    brt::report::ReportScriptContext context_;
    QTimer Timer_FormClose;
    bool shown_ = false;
    bool closed_ = false;
};

// The definition look-up's download: TfrmREP999 shown modally; true when it
// copied the definition into vcSysReports.
bool LoadCloudReport(const QString& repName, const QString& modCode);
