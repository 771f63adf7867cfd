#include "reporting/viewer/TfrmREP000.h"
#include "core/ui/ModalRunner.h"
#include "core/LineBreak.h"

#include "ui_TfrmREP000.h"

#include "channels/DesktopMail.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/ReportPreviewWidget.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/viewer/TfrmBRT930.h"
#include "reporting/viewer/TfrmREP000A.h"
#include "reporting/viewer/TfrmREP999.h"

#include <QAction>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QTabBar>
#include <QUrl>
#include <QWheelEvent>

using brt::db::ResultSet;
using brt::report::ReportPreviewWidget;

const char* const TfrmREP000::kLayoutIds[5] = {"REP000A", "REP000B", "REP000C", "REP000D", "REP000E"};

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
    // "select": the file selected in its folder where the desktop's file
    // manager offers it, else its folder.
    const auto& shell = sr_ReportServices().shell;
    if (shell                                ? shell(verb, path)
        : verb == QLatin1String("select") ? sg_ShowInFolder(path)
                                          : QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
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
        case ReportResult::Status::PdfWritten:
        case ReportResult::Status::Printed: return;
        case ReportResult::Status::GridData:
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
    ui->StatusBar1->addPanel(kProgram, 80);
    ui->StatusBar1->addPanel(QString(), 300, true);
    preview_ = new ReportPreviewWidget(ui->tsPreview);
    preview_->setObjectName(QStringLiteral("ppViewer1"));
    ui->layPreview->addWidget(preview_);
    preview_->viewport()->installEventFilter(this);
    connect(preview_, &ReportPreviewWidget::pageChanged, this,
            [this](int page) { ui->edPageNo->setText(QString::number(page)); });
    connect(preview_, &ReportPreviewWidget::zoomChanged, this,
            [this](int zoom) { ui->edPageSize->setText(QString::number(zoom)); });
    BrtGrid* const grids[5] = {ui->cxGrid1, ui->cxGrid2, ui->cxGrid3, ui->cxGrid4, ui->cxGrid5};
    for (int n = 0; n < 5; ++n) {
        grids_[n] = grids[n];
        grids_[n]->setScreenId(QLatin1String(kLayoutIds[n]));
        grids_[n]->setExportName(request_.repName.trimmed());
        grids_[n]->setPrintTitle(request_.repName.trimmed() + QStringLiteral(" - ") + request_.title);
        runData_[n] = result_.data[n];
    }
    bindActions();
    // Both tabs hidden: the data grid button shows them.
    updateTabs();
    ui->pgMain->setCurrentWidget(ui->tsPreview);
    if (result_.document) {
        preview_->setDocument(result_.document);
        preview_->setZoom(100);
        preview_->firstPage();
    }
    ui->edPageNo->setText(QString::number(preview_->currentPage()));
    ui->edPageSize->setText(QString::number(preview_->zoom()));
    if (result_.status == ReportResult::Status::GridData) ShowDataGrid();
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
    connect(ui->btnGridCustom1, &QToolButton::clicked, this, &TfrmREP000::btnGridCustom1Click);
    connect(ui->btnGridGroupBox1, &QToolButton::clicked, this, &TfrmREP000::btnGridGroupBox1Click);
    connect(ui->btnGridColSort1, &QToolButton::clicked, this, &TfrmREP000::btnGridColSort1Click);
    connect(ui->btnGridExcel1, &QToolButton::clicked, this, &TfrmREP000::btnGridExcel1Click);
    connect(ui->btnGridFilter, &QToolButton::clicked, this, &TfrmREP000::btnGridFilterClick);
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

// ---- PDF and sending ----

bool TfrmREP000::ensureDocument() {
    // Grid output shows no report: it is laid out when a button needs it.
    return result_.document || RegenerateReport();
}

bool TfrmREP000::writePdf(const QString& path, const QString& routine) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (brt::report::writePdf(*result_.document, path, &error)) return true;
    sg_ShowError(QStringLiteral("REP000-08"), QStringLiteral("Report could not be written to ") + path + kCR + error, kProgram,
                 routine);
    return false;
}

void TfrmREP000::btnPDFClick() {
    if (!ensureDocument()) return;
    const QString path = ButtonPDFFileName();
    if (!writePdf(path, QStringLiteral("btnPDFClick"))) return;
    xPDFLocation = path;
    runShell(QStringLiteral("open"), path);
}

void TfrmREP000::btnLocationClick() {
    const QString last = !xPDFLocation.trimmed().isEmpty() ? xPDFLocation : result_.pdfPath;
    if (!last.trimmed().isEmpty()) runShell(QStringLiteral("select"), last);
    else runShell(QStringLiteral("open"), request_.context.pdfFolder);
}

void TfrmREP000::btnWhatsAppClick() {
    // Without the chat service's address the button does nothing.
    if (sfbrt_GetParamValue(QStringLiteral("SYS"), 186).trimmed().isEmpty()) return;
    if (!ensureDocument()) return;
    const QString path = ButtonPDFFileName();
    if (!writePdf(path, QStringLiteral("btnWhatsAppClick"))) return;
    xPDFLocation = path;
    TfrmBRT930 form(this);
    form.xCellNo.clear();
    form.xAccount = request_.account;
    form.xAttachment = path;
    form.memTitle()->setPlainText(request_.shortTitle);
    if (form.FormShow()) sg_RunModal(form);
}

void TfrmREP000::SetUseOutlook(bool on) { ui->chkOutlook->setChecked(on); }
bool TfrmREP000::UseOutlook() const { return ui->chkOutlook->isChecked(); }

void TfrmREP000::btnEMailClick() {
    if (UseOutlook()) MailByOutlook();
    else MailBySMTPForm();
}

namespace {
bool isPurchaseOrder(const ReportRequest& r) { return r.repName.trimmed() == QLatin1String("PUR010"); }

// The desktop client's subject: the title; without one "Account: " and the
// account; a purchase order under its document number.
QString mailSubject(const ReportRequest& r, const QString& purchaseOrder) {
    if (isPurchaseOrder(r)) return purchaseOrder;
    if (!r.title.trimmed().isEmpty()) return r.title;
    if (!r.account.trimmed().isEmpty()) return QStringLiteral("Account: ") + r.account + QStringLiteral(" - ") + r.title;
    return QString();
}
}  // namespace

QString TfrmREP000::DesktopMailSubject() const {
    return mailSubject(request_, QStringLiteral("Purchase-Order-") + request_.docNo);
}

QString TfrmREP000::SmtpMailSubject() const {
    return mailSubject(request_, request_.context.script.co.name + QStringLiteral(" Purchase Order : ") + request_.docNo);
}

void TfrmREP000::MailByOutlook() {
    if (!ensureDocument()) return;
    const QString path = sr_DesktopMailPdfFileName(request_);
    if (!writePdf(path, QStringLiteral("MailByOutlook"))) return;
    std::unique_ptr<DesktopMailItem> item = mail_CreateItem(olMailItem);
    if (!request_.mailTo.trimmed().isEmpty()) item->RecipientsAdd(request_.mailTo);
    item->Subject = DesktopMailSubject();
    item->AttachmentsAdd(path);
    const MailResult shown = item->Display();
    if (!shown)
        sg_ShowError(QStringLiteral("REP000-09"), QStringLiteral("The report could not be handed to the mail client") + kCR + shown.error,
                     kProgram, QStringLiteral("MailByOutlook"));
}

void TfrmREP000::MailBySMTPForm() {
    if (!ensureDocument()) return;
    const QString path = sr_SmtpMailPdfFileName(request_);
    if (!writePdf(path, QStringLiteral("MailBySMTPForm"))) return;
    TfrmREP000A form(this);
    form.xMailTo = request_.mailTo;
    form.edAttachment()->setText(path);
    form.edSubject()->setText(SmtpMailSubject());
    form.FormShow();
    // What an earlier send said does not stand for this one.
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    sg_RunModal(form);
    // The send form closes once the message went: the viewer says to whom.
    if (form.xSent) {
        QString to = form.edToAddress()->text().trimmed();
        if (!form.edToCCAddress()->text().trimmed().isEmpty()) to += QStringLiteral(", Cc: ") + form.edToCCAddress()->text().trimmed();
        sg_SetStatusPanel(QStringLiteral("Msg"), QStringLiteral("EMail Sent to ") + to, ui->StatusBar1, 1);
    }
}

// ---- "Report Data Grid" ----

ResultSet sr_FilterRows(const ResultSet& rows, const GridFilter& filter, const GridColumnTypeFn& type) {
    ResultSet out(rows.columns());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto value = [&rows, r](const QString& column) {
            const int c = rows.indexOf(column);
            return c < 0 ? QVariant() : rows.value(r, c);
        };
        if (filter.matches(value, type)) out.addRow(rows.row(r));
    }
    return out;
}

BrtGrid* TfrmREP000::DataGrid(int index) const { return index >= 0 && index < 5 ? grids_[index] : nullptr; }
int TfrmREP000::ActiveDataSet() const { return ui->pgDataSets->currentIndex(); }
void TfrmREP000::SetActiveDataSet(int index) { ui->pgDataSets->setCurrentIndex(index); }
bool TfrmREP000::GridPageActive() const { return ui->pgMain->currentWidget() == ui->tsDataGrid; }
MessageStatusBar* TfrmREP000::statusBar() const { return ui->StatusBar1; }
BrtGrid& TfrmREP000::activeGrid() const { return *grids_[std::clamp(ActiveDataSet(), 0, 4)]; }

void TfrmREP000::updateTabs() {
    // The pages are switched by the viewer; their tabs show only while the
    // user may switch between both (grids opened from the preview).
    ui->pgMain->tabBar()->setVisible(previewTab_ && gridTab_);
}

void TfrmREP000::ShowDataGrid() {
    previewTab_ = false;
    gridTab_ = true;
    updateTabs();
    ui->pgMain->setCurrentWidget(ui->tsDataGrid);
    SetActiveDataSet(0);
    if (request_.data[0].given()) {
        btnDataGridClick();
        return;
    }
    if (runData_[0]) grids_[0]->setResultSet(*runData_[0]);
}

void TfrmREP000::btnDataGridClick() {
    if (previewTab_) {
        // Back from the grids to the report.
        previewTab_ = gridTab_ = false;
        updateTabs();
        ui->pgMain->setCurrentWidget(ui->tsPreview);
        SetActiveDataSet(0);
        return;
    }
    previewTab_ = request_.gridOutput.trimmed().toUpper() != QLatin1String("Y");
    gridTab_ = true;
    updateTabs();
    ui->pgMain->setCurrentWidget(ui->tsDataGrid);
    SetActiveDataSet(0);
    sg_SetCursor(QStringLiteral("SQL"));
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Loading Grid....."), ui->StatusBar1, 1);
    for (int n = 0; n < 5; ++n) grids_[n]->setResultSet(runData_[n] ? *runData_[n] : ResultSet());
    for (int n = 0; n < 5; ++n) {
        try {
            sfbrt_LoadGridLayout(*grids_[n], QLatin1String(kLayoutIds[n]));
        } catch (const brt::db::DbError& e) {
            // The grid keeps its own arrangement.
            sg_ShowError(QStringLiteral("REP000-10"), QStringLiteral("SQL Error on Table: SysSaveGrids") + kCR + e.message(),
                         kProgram, QStringLiteral("btnDataGridClick"));
        }
    }
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    sg_SetCursor(QStringLiteral("RESET"));
}

void TfrmREP000::btnGridCustom1Click() { sfbrt_CustomiseGrid(activeGrid(), activeGrid().screenId()); }
void TfrmREP000::btnGridGroupBox1Click() { activeGrid().setGroupBoxVisible(!activeGrid().groupBoxVisible()); }
void TfrmREP000::btnGridColSort1Click() { activeGrid().setColumnSortingEnabled(!activeGrid().columnSortingEnabled()); }
QString TfrmREP000::btnGridExcel1Click() { return sfbrt_ExportGridToExcel(activeGrid(), request_.repName.trimmed()); }

void TfrmREP000::btnGridFilterClick() {
    if (!sfbrt_GridFilters(request_.repName, request_.title, QString(), activeGrid())) return;
    RegenerateReport();
}

bool TfrmREP000::RegenerateReport() {
    std::shared_ptr<const ResultSet> fed[5];
    for (int n = 0; n < 5; ++n) {
        const BrtGrid& grid = *grids_[n];
        fed[n] = runData_[n];
        // Every pipeline follows its grid's filter, the caller's data sets
        // as much as the definition's statements.
        if (!runData_[n] || grid.filter().isEmpty()) continue;
        const GridDataModel* model = grid.dataModel();
        const auto type = [model](const QString& column) {
            const int c = model->columnOf(column);
            return c < 0 ? brt::db::ColumnType::Unknown : model->columnType(c);
        };
        fed[n] = std::make_shared<const ResultSet>(sr_FilterRows(*runData_[n], grid.filter(), type));
    }
    // Laid out for the preview only: the output type of the run (a PDF, a
    // printed copy) happened once, at the run.
    ReportRequest again = request_;
    again.outputType = QStringLiteral("N");
    ReportResult r = sr_RenderReport(again, result_.definition, fed);
    if (!r.ok()) {
        sg_ShowError(r.errorNo, r.errorText, kProgram, r.routine);
        return false;
    }
    result_.document = r.document;
    for (int n = 0; n < 5; ++n) result_.data[n] = fed[n];
    showDocument();
    return true;
}

void TfrmREP000::showDocument() {
    preview_->setDocument(result_.document);
    preview_->firstPage();
    ui->edPageNo->setText(QString::number(preview_->currentPage()));
    ui->edPageSize->setText(QString::number(preview_->zoom()));
}

void TfrmREP000::acClose() { close(); }
