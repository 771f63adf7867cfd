#include "reporting/viewer/TfrmREP000.h"
#include "core/ui/ModalRunner.h"
#include "core/LineBreak.h"

#include "ui_TfrmREP000.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/ReportPreviewWidget.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/viewer/TfrmREP999.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QTabBar>
#include <QUrl>
#include <QWheelEvent>

using brt::report::ReportPreviewWidget;

const char* const TfrmREP000::kGridNotAvailable = "The report data grids are not available yet";
const char* const TfrmREP000::kWhatsAppNotAvailable = "Sending reports by WhatsApp is not available yet";
const char* const TfrmREP000::kEMailNotAvailable = "Sending reports by e-mail is not available yet";

namespace {

const QString kProgram = QStringLiteral("REP000");

// The arrow keys zoom in steps of 2 between these; below kPageTurnZoom the
// up and down keys and the wheel turn pages instead of scrolling.
constexpr int kArrowZoomMin = 50;
constexpr int kArrowZoomMax = 300;
constexpr int kArrowZoomStep = 2;
constexpr int kPageTurnZoom = 55;
constexpr double kScrollStep = 0.1;

// Hands a file or folder to the desktop; where no handler takes it, the user
// is told where it is instead of being left with nothing.
void runShell(const QString& verb, const QString& path) {
    // The desktop cannot select a file in its folder: open the folder.
    const QString target = verb == QLatin1String("select") ? QFileInfo(path).absolutePath() : path;
    const auto& shell = sr_ReportServices().shell;
    if (shell ? shell(verb, path) : QDesktopServices::openUrl(QUrl::fromLocalFile(target))) return;
    const bool folder = verb == QLatin1String("open") && (path.endsWith(QLatin1Char('/')) || QFileInfo(path).isDir());
    sg_ShowInfo(folder ? QStringLiteral("The PDF folder is ") + QDir::toNativeSeparators(path)
                       : QStringLiteral("The PDF was written to ") + QDir::toNativeSeparators(path));
}

}  // namespace

bool LoadCloudReport(const QString& repName, const QString& modCode) {
    TfrmREP999 form;
    form.xRepName = repName;
    form.xModCode = modCode;
    sg_RunModal(form);
    return form.xReturn;
}

void sr_PresentReport(const ReportRequest& request, ReportResult& result) {
    switch (result.status) {
        case ReportResult::Status::Failed:
            sg_SetCursor(QStringLiteral("RESET"));
            sg_ShowError(result.errorNo, result.errorText, kProgram, result.routine);
            return;
        case ReportResult::Status::NoDefinition: sg_ShowWarning(result.errorText); return;
        case ReportResult::Status::GridData:
            // The grid view comes with the data grids.
            sg_ShowMessage(QLatin1String(TfrmREP000::kGridNotAvailable));
            return;
        case ReportResult::Status::PdfWritten:
        case ReportResult::Status::Printed: return;
        case ReportResult::Status::Previewable: break;
    }
    TfrmREP000 viewer(request, result);
    viewer.setWindowState(viewer.windowState() | Qt::WindowMaximized);
    sg_RunModal(viewer);
    if (!viewer.xPDFLocation.isEmpty()) result.pdfPath = viewer.xPDFLocation;
}

void sr_InstallReportWindows() {
    ReportServices& s = sr_ReportServices();
    s.present = &sr_PresentReport;
    s.download = &LoadCloudReport;
}

TfrmREP000::TfrmREP000(ReportRequest request, ReportResult result, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmREP000>()), request_(std::move(request)), result_(std::move(result)) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    preview_ = new ReportPreviewWidget(ui->tsPreview);
    preview_->setObjectName(QStringLiteral("ppViewer1"));
    ui->layPreview->addWidget(preview_);
    preview_->viewport()->installEventFilter(this);
    connect(preview_, &ReportPreviewWidget::pageChanged, this,
            [this](int page) { ui->edPageNo->setText(QString::number(page)); });
    connect(preview_, &ReportPreviewWidget::zoomChanged, this,
            [this](int zoom) { ui->edPageSize->setText(QString::number(zoom)); });
    bindActions();
    ui->pgMain->tabBar()->hide();
    ui->pgMain->setCurrentWidget(ui->tsPreview);
    if (result_.document) {
        preview_->setDocument(result_.document);
        preview_->setZoom(100);
        preview_->firstPage();
    }
    ui->edPageNo->setText(QString::number(preview_->currentPage()));
    ui->edPageSize->setText(QString::number(preview_->zoom()));
}

TfrmREP000::~TfrmREP000() = default;

void TfrmREP000::bindActions() {
    auto action = [this](const char* name, QKeySequence key, void (TfrmREP000::*slot)()) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    action("acPrint", QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmREP000::acPrint);
    action("acFirst", QKeySequence(Qt::Key_Home), &TfrmREP000::acFirst);
    action("acLast", QKeySequence(Qt::Key_End), &TfrmREP000::acLast);
    action("acPgUp", QKeySequence(Qt::Key_PageUp), &TfrmREP000::acPrevious);
    action("acPgDown", QKeySequence(Qt::Key_PageDown), &TfrmREP000::acNext);
    action("acUp", QKeySequence(Qt::Key_Up), &TfrmREP000::acUp);
    action("acDown", QKeySequence(Qt::Key_Down), &TfrmREP000::acDown);
    action("acLeft", QKeySequence(Qt::Key_Left), &TfrmREP000::acLeft);
    action("acRight", QKeySequence(Qt::Key_Right), &TfrmREP000::acRight);
    action("acEMail", QKeySequence(Qt::CTRL | Qt::Key_E), &TfrmREP000::btnEMailClick);
    action("acGrid", QKeySequence(Qt::CTRL | Qt::Key_G), &TfrmREP000::btnDataGridClick);

    connect(ui->btnPrint, &QToolButton::clicked, this, &TfrmREP000::acPrint);
    connect(ui->btnPageWidth, &QToolButton::clicked, this, &TfrmREP000::acPageWidth);
    connect(ui->btnWholePage, &QToolButton::clicked, this, &TfrmREP000::acWholePage);
    connect(ui->btnFullView, &QToolButton::clicked, this, &TfrmREP000::acFullView);
    connect(ui->btnFirst, &QToolButton::clicked, this, &TfrmREP000::acFirst);
    connect(ui->btnPrevious, &QToolButton::clicked, this, &TfrmREP000::acPrevious);
    connect(ui->btnNext, &QToolButton::clicked, this, &TfrmREP000::acNext);
    connect(ui->btnLast, &QToolButton::clicked, this, &TfrmREP000::acLast);
    connect(ui->btnPDF, &QToolButton::clicked, this, &TfrmREP000::btnPDFClick);
    connect(ui->btnWhatsApp, &QToolButton::clicked, this, &TfrmREP000::btnWhatsAppClick);
    connect(ui->btnLocation, &QToolButton::clicked, this, &TfrmREP000::btnLocationClick);
    connect(ui->btnEMail, &QToolButton::clicked, this, &TfrmREP000::btnEMailClick);
    connect(ui->btnDataGrid, &QToolButton::clicked, this, &TfrmREP000::btnDataGridClick);
    connect(ui->btnClose, &QToolButton::clicked, this, &TfrmREP000::acClose);
    connect(ui->edPageNo, &QLineEdit::returnPressed, this, [this] { edPageNoEnter(ui->edPageNo->text()); });
    connect(ui->edPageSize, &QLineEdit::returnPressed, this, [this] { edPageSizeEnter(ui->edPageSize->text()); });
}

const brt::db::ResultSet* TfrmREP000::PipelineData(int index) const {
    if (index < 0 || index >= 5) return nullptr;
    return result_.data[index].get();
}

int TfrmREP000::CurrentPage() const { return preview_->currentPage(); }
int TfrmREP000::Zoom() const { return preview_->zoom(); }
QString TfrmREP000::PageNoText() const { return ui->edPageNo->text(); }
QString TfrmREP000::PageSizeText() const { return ui->edPageSize->text(); }

QString TfrmREP000::ButtonPDFFileName() const { return sr_ButtonPdfFileName(request_, sg_GetTimeStamp()); }

bool TfrmREP000::eventFilter(QObject* watched, QEvent* event) {
    if (watched == preview_->viewport() && event->type() == QEvent::Wheel && preview_->zoom() < kPageTurnZoom) {
        const auto* w = static_cast<QWheelEvent*>(event);
        if (w->angleDelta().y() > 0) acPrevious();
        else if (w->angleDelta().y() < 0) acNext();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmREP000::acFirst() { preview_->firstPage(); }
void TfrmREP000::acPrevious() { preview_->previousPage(); }
void TfrmREP000::acNext() { preview_->nextPage(); }
void TfrmREP000::acLast() { preview_->lastPage(); }

void TfrmREP000::acUp() {
    if (preview_->zoom() < kPageTurnZoom) acPrevious();
    else preview_->scrollBy(-kScrollStep);
}

void TfrmREP000::acDown() {
    if (preview_->zoom() < kPageTurnZoom) acNext();
    else preview_->scrollBy(kScrollStep);
}

void TfrmREP000::acLeft() {
    // A zoom already below the arrows' floor (whole page) is not raised by
    // zooming down.
    const int z = preview_->zoom();
    if (z <= kArrowZoomMin) return;
    preview_->setZoom(qMax(kArrowZoomMin, z - kArrowZoomStep));
}

void TfrmREP000::acRight() {
    const int z = preview_->zoom();
    if (z >= kArrowZoomMax) return;
    preview_->setZoom(qMin(kArrowZoomMax, z + kArrowZoomStep));
}

void TfrmREP000::acPageWidth() { preview_->zoomToPageWidth(); }
void TfrmREP000::acWholePage() { preview_->zoomToWholePage(); }
void TfrmREP000::acFullView() { preview_->setZoom(100); }

void TfrmREP000::edPageNoEnter(const QString& text) {
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    if (ok) preview_->goToPage(page);
    ui->edPageNo->setText(QString::number(preview_->currentPage()));
}

void TfrmREP000::edPageSizeEnter(const QString& text) {
    bool ok = false;
    const int zoom = text.trimmed().toInt(&ok);
    if (ok) preview_->setZoom(zoom);
    ui->edPageSize->setText(QString::number(preview_->zoom()));
    ui->edPageSize->selectAll();
}

void TfrmREP000::acPrint() {
    if (!result_.document) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!gUserPrinter.isEmpty()) printer.setPrinterName(gUserPrinter);
    QPrintDialog dialog(&printer, this);
    if (sg_RunModal(dialog) != QDialog::Accepted) return;
    QString error;
    if (!brt::report::printDocument(*result_.document, printer, &error))
        sg_ShowError(QStringLiteral("REP000-07"), QStringLiteral("Report could not be printed on ") + printer.printerName() + kCR + error,
                     kProgram, QStringLiteral("acPrint"));
    close();
}

void TfrmREP000::btnPDFClick() {
    if (!result_.document) return;
    QDir().mkpath(request_.context.pdfFolder);
    const QString path = ButtonPDFFileName();
    QString error;
    if (!brt::report::writePdf(*result_.document, path, &error)) {
        sg_ShowError(QStringLiteral("REP000-08"), QStringLiteral("Report could not be written to ") + path + kCR + error,
                     kProgram, QStringLiteral("btnPDFClick"));
        return;
    }
    xPDFLocation = path;
    runShell(QStringLiteral("open"), path);
}

void TfrmREP000::btnLocationClick() {
    const QString last = !xPDFLocation.trimmed().isEmpty() ? xPDFLocation : result_.pdfPath;
    if (!last.trimmed().isEmpty()) runShell(QStringLiteral("select"), last);
    else runShell(QStringLiteral("open"), request_.context.pdfFolder);
}

void TfrmREP000::btnWhatsAppClick() { sg_ShowMessage(QLatin1String(kWhatsAppNotAvailable)); }
void TfrmREP000::btnEMailClick() { sg_ShowMessage(QLatin1String(kEMailNotAvailable)); }
void TfrmREP000::btnDataGridClick() { sg_ShowMessage(QLatin1String(kGridNotAvailable)); }

void TfrmREP000::acClose() { close(); }
