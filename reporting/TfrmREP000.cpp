/*
 * Runs one report from definition to output inside a modal viewer. The first show queues FormShow,
 * which finds the definition, opens the data, runs the report engine and then writes a PDF, prints
 * directly or shows the preview. Up to five pipelines feed the engine, either from the viewer's
 * own queries or from the caller's data sets. Failures and finished non-preview runs start a short
 * timer that closes the window, and FormClose then releases the data and publishes the PDF path.
 * The xFields must be set before the dialog is shown.
 */
#include "reporting/TfrmREP000.h"

#include "ui_TfrmREP000.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/SysReport.h"
#include "reporting/TfrmREP999.h"
#include "reporting/engine/ReportEngine.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/ReportPreviewWidget.h"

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

using brt::db::DbError;
using brt::report::ReportPreviewWidget;
using brt::report::TemplateError;

const char* const TfrmREP000::kGridNotAvailable = "The report data grids are not available yet";
const char* const TfrmREP000::kWhatsAppNotAvailable = "Sending reports by WhatsApp is not available yet";
const char* const TfrmREP000::kEMailNotAvailable = "Sending reports by e-mail is not available yet";

namespace {

const QString kCR = QStringLiteral("\r");
const QString kProgram = QStringLiteral("REP000");

// The arrow keys zoom in steps of 2 between these; below kPageTurnZoom the
// up and down keys and the wheel turn pages instead of scrolling.
constexpr int kArrowZoomMin = 50;
constexpr int kArrowZoomMax = 300;
constexpr int kArrowZoomStep = 2;
// Lies above kArrowZoomMin, so the arrows themselves can reach the page-turning range: from 56 one
// step left gives 54, and up and down then turn pages.
constexpr int kPageTurnZoom = 55;
constexpr double kScrollStep = 0.1;

// These replaceable functions live in function-local statics, which are built on first use and so
// do not depend on the start-up order of other files. An empty one means the built-in behaviour.
TfrmREP000::DirectPrinter& directPrinter() {
    static TfrmREP000::DirectPrinter p;
    return p;
}
TfrmREP000::Shell& shell() {
    static TfrmREP000::Shell s;
    return s;
}
std::function<void(TfrmREP000&)>& shownHook() {
    static std::function<void(TfrmREP000&)> h;
    return h;
}
TfrmREP000::CloudLoader& cloudLoader() {
    static TfrmREP000::CloudLoader l;
    return l;
}

// Counts from 1, unlike the arrays of the form; callers pass n + 1 for array index n.
BrtQuery& callerDataSet(int n) {
    switch (n) {
    case 1: return gData.cds01;
    case 2: return gData.cds02;
    case 3: return gData.cds03;
    case 4: return gData.cds04;
    default: return gData.cds05;
    }
}

// A file-name part taken from report data (account, title, document): it
// names a file of the PDF folder and cannot reach another folder.
QString namePart(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('/'), QLatin1Char('-'));
    out.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return out;
}

// gRootDir must end with a separator, because the folder name is appended directly.
QString pdfFolder() { return gRootDir + QStringLiteral("PDF/"); }

// A replacement set through SetShell takes over completely and gets the verb and path unchanged.
// Otherwise "select" on PDF/a.PDF opens the folder PDF, and other verbs open the path itself.
void runShell(const QString& verb, const QString& path) {
    if (shell()) {
        shell()(verb, path);
        return;
    }
    // The desktop cannot select a file in its folder: open the folder.
    const QString target = verb == QLatin1String("select") ? QFileInfo(path).absolutePath() : path;
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

}  // namespace

// The four setters act on the whole process, so viewers already open are affected too. Passing an
// empty function restores the default.
void TfrmREP000::SetDirectPrinter(DirectPrinter printer) { directPrinter() = std::move(printer); }
void TfrmREP000::SetShell(Shell s) { shell() = std::move(s); }
void TfrmREP000::SetShownHook(std::function<void(TfrmREP000&)> hook) { shownHook() = std::move(hook); }
void TfrmREP000::SetCloudLoader(CloudLoader loader) { cloudLoader() = std::move(loader); }

// FindDefinition reads the common database again after a true result, so true has to mean that the
// definition can now be found there.
bool LoadCloudReport(const QString& repName, const QString& modCode) {
    if (cloudLoader()) return cloudLoader()(repName, modCode);
    TfrmREP999 form;
    form.xRepName = repName;
    form.xModCode = modCode;
    form.exec();
    return form.xReturn;
}

TfrmREP000::TfrmREP000(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmREP000>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    preview_ = new ReportPreviewWidget(ui->tsPreview);
    preview_->setObjectName(QStringLiteral("ppViewer1"));
    ui->layPreview->addWidget(preview_);
    // Wheel events arrive at the scroll area's viewport and not at the preview itself, so the
    // filter has to sit there.
    preview_->viewport()->installEventFilter(this);
    // Names run from rQuery01 to rQuery05, padded to two digits.
    for (int n = 0; n < 5; ++n)
        rQuery[n] = std::make_unique<BrtQuery>(QStringLiteral("rQuery%1").arg(n + 1, 2, 10, QLatin1Char('0')),
                                               &gData.Brantel);
    // Closing goes through a timer so that the routine asking for it can finish before the window
    // goes away.
    Timer_FormClose.setSingleShot(true);
    Timer_FormClose.setInterval(50);
    connect(&Timer_FormClose, &QTimer::timeout, this, [this] { close(); });
    connect(preview_, &ReportPreviewWidget::pageChanged, this,
            [this](int page) { ui->edPageNo->setText(QString::number(page)); });
    connect(preview_, &ReportPreviewWidget::zoomChanged, this,
            [this](int zoom) { ui->edPageSize->setText(QString::number(zoom)); });
    bindActions();
}

// Covers a viewer that is destroyed without having been closed; the data sets must be released in
// that case too.
TfrmREP000::~TfrmREP000() {
    if (!closed_) FormClose();
}

void TfrmREP000::bindActions() {
    // The form owns each action. Adding it to the form is what makes its shortcut work, as no menu
    // holds it.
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

// Reads the flags, so it must run after they are set. OpenCallerDataSets binds a flagged set
// itself if this was not called.
void TfrmREP000::BindCallerDataSets() {
    for (int n = 0; n < 5; ++n) callerSet_[n] = xUseCDS[n] ? &callerDataSet(n + 1) : nullptr;
}

// The index counts from 0. Null means out of range, a pipeline without data, or a form that has
// already closed; the pointer must not be kept past FormClose.
const brt::db::ResultSet* TfrmREP000::PipelineData(int index) const {
    if (index < 0 || index >= 5) return nullptr;
    return ds_[index];
}

int TfrmREP000::CurrentPage() const { return preview_->currentPage(); }
int TfrmREP000::Zoom() const { return preview_->zoom(); }
QString TfrmREP000::PageNoText() const { return ui->edPageNo->text(); }
QString TfrmREP000::PageSizeText() const { return ui->edPageSize->text(); }

void TfrmREP000::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Queued so that the window finishes showing before the work starts. The shown_ flag keeps a
    // later show, such as after hiding, from running the report again.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
}

bool TfrmREP000::failRun(const QString& errorNo, const QString& message, const QString& routine) {
    sg_SetCursor(QStringLiteral("RESET"));
    sg_ShowError(errorNo, message, kProgram, routine);
    closeSoon();
    return false;
}

void TfrmREP000::closeSoon() { Timer_FormClose.start(); }

// Each step runs only if the one before it succeeded, and each failure leaves through closeSoon.
// The path is emptied first, so a failed run reports no PDF.
void TfrmREP000::FormShow() {
    ui->pgMain->tabBar()->hide();
    ui->pgMain->setCurrentWidget(ui->tsPreview);
    gLastError.clear();
    sPDFLocation.clear();

    if (!FindDefinition()) {
        sg_ShowWarning(QStringLiteral("Load Cloud Report Failed: ") + xRepName);
        closeSoon();
        return;
    }
    try {
        if (!BuildSQL()) {
            closeSoon();
            return;
        }
    } catch (const DbError& e) {
        // A statement the server refuses: the run cannot go on.
        failRun(QStringLiteral("REP000-05"), QStringLiteral("SQL Error opening Report Data: ") + xRepName + kCR + e.message(),
                QStringLiteral("BuildSQL"));
        return;
    }
    if (xGridOutPut == QLatin1String("Y")) {
        // The grid view comes with the data grids.
        sg_ShowMessage(QLatin1String(kGridNotAvailable));
        closeSoon();
        return;
    }
    PrintOrPreview();
    // The hook is for a preview that stays open: an active timer means the form is about to close.
    if (!Timer_FormClose.isActive() && isVisible() && shownHook()) shownHook()(*this);
}

// Searches the company's own definition first, then the common database, then loads from the cloud
// and reads the common database once more. The first hit wins.
bool TfrmREP000::FindDefinition() {
    QString error;
    sFoundLocalReport = QStringLiteral("NO");
    switch (rep_ReadLocalDefinition(gData.Brantel, xRepName, sDefinition, &error)) {
    case DefinitionRead::Found:
        sFoundLocalReport = QStringLiteral("YES");
        break;
    case DefinitionRead::Error:
        // An error on the local read is shown, but the search still goes on to the common
        // database.
        sg_ShowError(QStringLiteral("REP000-02"), QStringLiteral("SQL Error on Table: SysReports") + kCR + error,
                     kProgram, QStringLiteral("Get_Local_Report"));
        break;
    default: break;
    }
    if (sFoundLocalReport != QLatin1String("YES")) {
        // A lambda because it runs up to twice, before and after the cloud load.
        auto readCommon = [&] {
            switch (rep_ReadCommonDefinition(cData.BrantelCommon, xRepName, sDefinition, &error)) {
            case DefinitionRead::Found: return true;
            case DefinitionRead::Blank:
                gLastError = QStringLiteral("Common Report Template is BLANK: ") + xRepName;
                return false;
            case DefinitionRead::Missing:
                gLastError = QStringLiteral("Report NOT FOUND on Common DB: ") + xRepName;
                return false;
            case DefinitionRead::Error:
                sg_ShowError(QStringLiteral("REP000-03"), QStringLiteral("SQL Error on Table: SysReports") + kCR + error,
                             kProgram, QStringLiteral("Read_Common_Report"));
                return false;
            }
            return false;
        };
        if (!readCommon()) {
            if (!LoadCloudReport(xRepName, xModCode)) return false;
            if (!readCommon()) return false;
        }
    }
    // Set before the engine runs, because sr_ReportScriptContext passes them to the report's
    // scripts.
    gReportName = sDefinition.RepName;
    gReportDesc = sDefinition.Description;
    return true;
}

bool TfrmREP000::BuildSQL() {
    bool anyCaller = false;
    for (bool f : xUseCDS) anyCaller = anyCaller || f;
    // One flag is enough to leave out all of the viewer's own queries. With only xUseCDS[1] set,
    // the second pipeline has data and the other four stay null.
    if (anyCaller) {
        sg_SetCursor(QStringLiteral("SQL"));
        OpenCallerDataSets();
        sg_SetCursor(QStringLiteral("RESET"));
        return true;
    }
    for (int n = 0; n < 5; ++n) {
        const QString& callerOrder = xOrderBy[n];
        // An order given by the caller replaces the definition's order completely; a blank one
        // keeps it.
        const QString orderBy = callerOrder.trimmed().isEmpty() ? sDefinition.OrderBy[n] : callerOrder;
        sRunSQL[n] = rep_ComposeSQL(sDefinition.SQL[n], xWhere[n], sDefinition.GroupBy[n], orderBy);
    }
    if (sRunSQL[0].trimmed().isEmpty()) {
        sg_ShowError(QStringLiteral("REP000-01"), QStringLiteral("NO Master SQL Statement found for Report"), kProgram,
                     QStringLiteral("BuildSQL"));
        return false;
    }
    // Definitions may come from the remote template database: each statement
    // runs only as one read-only SELECT.
    for (int n = 0; n < 5; ++n) {
        if (sRunSQL[n].trimmed().isEmpty()) continue;
        const QString why = rep_CheckReadOnlySelect(sRunSQL[n]);
        if (!why.isEmpty()) {
            sg_ShowError(QStringLiteral("REP000-06"),
                         QStringLiteral("Report SQL%1 of %2 was refused: only one SELECT may run, and %3")
                             .arg(n + 1, 2, 10, QLatin1Char('0'))
                             .arg(xRepName, why),
                         kProgram, QStringLiteral("BuildSQL"));
            return false;
        }
    }
    OpenReportQueries();
    return true;
}

void TfrmREP000::OpenCallerDataSets() {
    for (int n = 0; n < 5; ++n) {
        ds_[n] = nullptr;
        BrtQuery* q = callerSet_[n];
        if (!q && xUseCDS[n]) q = callerSet_[n] = &callerDataSet(n + 1);
        if (!q) continue;
        // A set the caller has already opened is used as it stands, without running its query
        // again.
        if (!q->Active()) q->Open();
        // Only a pointer is kept, so the query must stay open for as long as the pipeline is read.
        ds_[n] = &q->Data();
    }
}

void TfrmREP000::OpenReportQueries() {
    for (int n = 0; n < 5; ++n) {
        // A blank statement leaves its pipeline null instead of pointing at data from an earlier
        // open.
        ds_[n] = nullptr;
        if (n > 0 && sRunSQL[n].trimmed().isEmpty()) continue;
        rQuery[n]->Close();
        rQuery[n]->SetSQL(sRunSQL[n]);
        rQuery[n]->Open();
        ds_[n] = &rQuery[n]->Data();
    }
}

// Loads the template, runs the engine into doc_ and then sends the document where xOutPutType
// says. Types P, D and Y finish and close the form; other values show the preview.
void TfrmREP000::PrintOrPreview() {
    QString error;
    const QByteArray text = rep_TemplateText(sDefinition, gReportPath, &error);
    if (text.isEmpty()) {
        failRun(QStringLiteral("REP000-04"), QStringLiteral("Report Template could not be loaded: ") + xRepName + kCR + error,
                QStringLiteral("PrintOrPreview"));
        return;
    }
    try {
        brt::report::ReportEngine engine(brt::report::loadTemplate(text, xRepName));
        for (int n = 0; n < 5; ++n) engine.setPipeline(n, ds_[n]);
        // The engine is given a pointer, so the context is kept in a member that lasts beyond the
        // run.
        context_ = sr_ReportScriptContext();
        engine.setScriptContext(&context_);
        engine.setImageFolder(gReportPath);
        // The finished document is constant and shared, so the preview, printing and PDF output
        // all use the same pages without running the report again.
        doc_ = std::make_shared<const brt::report::ReportDocument>(engine.run());
    } catch (const TemplateError& e) {
        failRun(QStringLiteral("REP000-04"), QStringLiteral("Report Template could not be loaded: ") + xRepName + kCR + e.message(),
                QStringLiteral("PrintOrPreview"));
        return;
    }

    const QString type = xOutPutType.toUpper();
    if (type == QLatin1String("P")) {
        QDir().mkpath(pdfFolder());
        const QString path = ShowPDFFileName();
        // The path is recorded only after a successful write, so the caller never receives the
        // name of a file that was not made.
        if (writePdf(path)) sPDFLocation = path;
        closeSoon();
        return;
    }
    if (type == QLatin1String("D") || type == QLatin1String("Y")) {
        QString printError;
        // Prints one copy on the user's printer without a dialog.
        const bool ok = directPrinter() ? directPrinter()(*doc_, gUserPrinter, &printError)
                                        : brt::report::printToPrinter(*doc_, gUserPrinter, 1, &printError);
        if (!ok)
            sg_ShowError(QStringLiteral("REP000-07"), QStringLiteral("Report could not be printed on ") + gUserPrinter + kCR + printError,
                         kProgram, QStringLiteral("PrintOrPreview"));
        closeSoon();
        return;
    }
    preview_->setDocument(doc_);
    preview_->setZoom(100);
    preview_->firstPage();
    // The boxes are filled directly, so they are right even if setting the page or zoom raised no
    // change signal.
    ui->edPageNo->setText(QString::number(preview_->currentPage()));
    ui->edPageSize->setText(QString::number(preview_->zoom()));
}

// Account C001, title INV and document 1001 give C001_INV_1001- followed by the date; title ARP
// leaves the account out. The name holds no time, so the same document gets the same path again
// that day.
QString TfrmREP000::ShowPDFFileName() const {
    const QString today = sg_DateToYMD(sg_GetDate(0)).trimmed();
    if (xRepTitle.trimmed() == QLatin1String("ARP"))
        return pdfFolder() + namePart(xRepTitle + QLatin1Char('_') + xDocNo + QLatin1Char('-') + today) + QStringLiteral(".PDF");
    return pdfFolder() +
           namePart(xAccount.trimmed() + QLatin1Char('_') + xRepTitle + QLatin1Char('_') + xDocNo + QLatin1Char('-') + today) +
           QStringLiteral(".PDF");
}

// Type V names the file by account, document and date. Other types use the report name and a time
// stamp, which tells repeated exports apart.
QString TfrmREP000::ButtonPDFFileName() const {
    if (xOutPutType == QLatin1String("V"))
        return pdfFolder() +
               namePart(xAccount.trimmed() + QLatin1Char('-') + xDocNo + QLatin1Char('-') + sg_DateToYMD(sg_GetDate(0))) +
               QStringLiteral(".PDF");
    return pdfFolder() + namePart(xRepName.trimmed() + QLatin1Char('-') + sg_GetTimeStamp()) + QStringLiteral(".PDF");
}

bool TfrmREP000::writePdf(const QString& path) {
    QString error;
    // A missing document takes the same error path as a failed write, with no detail text.
    if (!doc_ || !brt::report::writePdf(*doc_, path, &error)) {
        sg_ShowError(QStringLiteral("REP000-08"), QStringLiteral("Report could not be written to ") + path + kCR + error,
                     kProgram, QStringLiteral("PrintOrPreview"));
        return false;
    }
    return true;
}

// Runs once, whichever of done and the destructor comes first. It closes all five caller data
// sets, including those this report did not use, so callers must reopen them before reading again.
void TfrmREP000::FormClose() {
    if (closed_) return;
    closed_ = true;
    Timer_FormClose.stop();
    for (auto& q : rQuery) q->Close();
    for (int n = 1; n <= 5; ++n) callerDataSet(n).Close();
    for (auto& d : ds_) d = nullptr;
    xPDFLocation = sPDFLocation;
}

// QDialog brings close, accept and reject through here. The cleanup comes before the base call, so
// xPDFLocation is ready when exec returns.
void TfrmREP000::done(int result) {
    FormClose();
    QDialog::done(result);
}

bool TfrmREP000::eventFilter(QObject* watched, QEvent* event) {
    if (watched == preview_->viewport() && event->type() == QEvent::Wheel && preview_->zoom() < kPageTurnZoom) {
        const auto* w = static_cast<QWheelEvent*>(event);
        if (w->angleDelta().y() > 0) acPrevious();
        else if (w->angleDelta().y() < 0) acNext();
        // Consuming the event stops the scroll area from also scrolling after the page has turned.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmREP000::acFirst() { preview_->firstPage(); }
void TfrmREP000::acPrevious() { preview_->previousPage(); }
void TfrmREP000::acNext() { preview_->nextPage(); }
void TfrmREP000::acLast() { preview_->lastPage(); }

void TfrmREP000::acUp() {
    // The limit itself scrolls: zoom 54 turns the page, 55 moves within it.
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
    // The floor cuts the last step short: 51 goes to 50, not 49.
    preview_->setZoom(qMax(kArrowZoomMin, z - kArrowZoomStep));
}

void TfrmREP000::acRight() {
    const int z = preview_->zoom();
    if (z >= kArrowZoomMax) return;
    // The ceiling works the same way: 299 goes to 300, and a zoom already above 300 is left alone.
    preview_->setZoom(qMin(kArrowZoomMax, z + kArrowZoomStep));
}

void TfrmREP000::acPageWidth() { preview_->zoomToPageWidth(); }
void TfrmREP000::acWholePage() { preview_->zoomToWholePage(); }
void TfrmREP000::acFullView() { preview_->setZoom(100); }

void TfrmREP000::edPageNoEnter(const QString& text) {
    bool ok = false;
    const int page = text.trimmed().toInt(&ok);
    if (ok) preview_->goToPage(page);
    // Written back in each case, so text that is not a number is replaced by the page actually
    // shown.
    ui->edPageNo->setText(QString::number(preview_->currentPage()));
}

void TfrmREP000::edPageSizeEnter(const QString& text) {
    bool ok = false;
    const int zoom = text.trimmed().toInt(&ok);
    if (ok) preview_->setZoom(zoom);
    ui->edPageSize->setText(QString::number(preview_->zoom()));
    // Selecting the text lets the next typed zoom replace it.
    ui->edPageSize->selectAll();
}

// The user's printer is preselected but can be changed in the dialog. Cancelling keeps the viewer
// open; once accepted, the viewer closes, even if an error had to be shown.
void TfrmREP000::acPrint() {
    if (!doc_) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!gUserPrinter.isEmpty()) printer.setPrinterName(gUserPrinter);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QString error;
    if (!brt::report::printDocument(*doc_, printer, &error))
        sg_ShowError(QStringLiteral("REP000-07"), QStringLiteral("Report could not be printed on ") + printer.printerName() + kCR + error,
                     kProgram, QStringLiteral("acPrint"));
    close();
}

void TfrmREP000::btnPDFClick() {
    if (!doc_) return;
    QDir().mkpath(pdfFolder());
    const QString path = ButtonPDFFileName();
    if (!writePdf(path)) return;
    // The latest export wins: this path is what the location button selects and what the caller
    // receives on closing.
    sPDFLocation = path;
    runShell(QStringLiteral("open"), path);
}

void TfrmREP000::btnLocationClick() {
    // Before a PDF has been written there is no file to select, so the PDF folder is opened
    // instead.
    if (!sPDFLocation.trimmed().isEmpty()) runShell(QStringLiteral("select"), sPDFLocation);
    else runShell(QStringLiteral("open"), gRootDir + QStringLiteral("PDF"));
}

void TfrmREP000::btnWhatsAppClick() { sg_ShowMessage(QLatin1String(kWhatsAppNotAvailable)); }
void TfrmREP000::btnEMailClick() { sg_ShowMessage(QLatin1String(kEMailNotAvailable)); }
void TfrmREP000::btnDataGridClick() { sg_ShowMessage(QLatin1String(kGridNotAvailable)); }

void TfrmREP000::acClose() { close(); }
