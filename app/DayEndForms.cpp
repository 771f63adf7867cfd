/*
 * Shows the day-end runs stored in SysEODLog, opens one as a read-only log, and handles the idle
 * lock and the shutdown countdown. The list keeps each RecID in a hidden column, and viewing and
 * deleting both start from that number. The detail dialog must be given its xRecID before
 * ExtractData fills it, and only then is it shown. The lock and the countdown share no state here:
 * the lock emits once and then stays locked until unlock() is called, while the countdown tells
 * its caller through a flag whether it ran out.
 */
#include "app/DayEndForms.h"

#include "app/ShellServices.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "ui_TfrmCMN012.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QChar kCR = QLatin1Char('\r');

MessageStatusBar* statusBar(QWidget* parent, const QString& code, const QString& text) {
    auto* bar = new MessageStatusBar(parent);
    bar->addPanel(code, 70);
    bar->addPanel(text, 220);
    bar->addPanel(QString(), 200, true);
    return bar;
}

}  // namespace

// The comparison uses the trimmed value, so a padded "9  " still reads as Completed, while an
// unknown code in the list keeps its blanks.
QString sg_DayEndStatusText(const QString& status, bool detail) {
    const QString s = status.trimmed();
    if (s.isEmpty() || s == QLatin1String("X") || s == QLatin1String("0")) return QStringLiteral("Pending Start");
    if (s == QLatin1String("1")) return QStringLiteral("Running...");
    if (s == QLatin1String("9")) return QStringLiteral("Completed");
    return detail ? QString() : status;
}

// ---- TfrmBRT126 ----

TfrmBRT126::TfrmBRT126(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBRT126"));
    setWindowTitle(QStringLiteral("View Day-End Processes"));
    // Offers print and the grid tools on the toolbar but takes no toolbar keys.
    setProperty("ToolbarFlags", QStringLiteral("YYY"));
    auto* lay = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    grdMain = new QTableWidget(0, 8, this);
    grdMain->setHorizontalHeaderLabels({QStringLiteral("Run Date"), QStringLiteral("M/End"), QStringLiteral("Start Date"),
                                        QStringLiteral("Start Time"), QStringLiteral("End Date"), QStringLiteral("End Time"),
                                        QStringLiteral("Status"), QStringLiteral("RecID")});
    // Hidden from the user but still filled, because currentRecID reads the key of the row back
    // from here.
    grdMain->setColumnHidden(7, true);
    grdMain->verticalHeader()->hide();
    grdMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
    body->addWidget(grdMain, 1);
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* ol = new QVBoxLayout(options);
    auto* view = new QPushButton(QStringLiteral("View Logs"), options);
    auto* exit = new QPushButton(QStringLiteral("Exit"), options);
    ol->addWidget(view);
    ol->addWidget(exit);
    ol->addStretch();
    body->addWidget(options);
    lay->addLayout(body);
    lay->addWidget(statusBar(this, QStringLiteral("BRT126"), QStringLiteral("View End-of Day Logs")));
    resize(720, 380);
    connect(view, &QPushButton::clicked, this, &TfrmBRT126::dxViewLogsClick);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Qt drops the row and column of the signal for a slot without parameters. The first press has
    // already made the clicked row current, so currentRecID finds the right one.
    connect(grdMain, &QTableWidget::cellDoubleClicked, this, &TfrmBRT126::dxViewLogsClick);
    const auto action = [this](const QKeySequence& key, auto fn) {
        auto* a = new QAction(this);
        a->setShortcut(key);
        // The keys work while the focus is in this window or one of its children, such as the
        // grid, and leave other windows alone.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, fn);
        addAction(a);
    };
    action(QKeySequence(Qt::Key_Escape), [this] { close(); });
    action(QKeySequence(Qt::Key_F2), [this] { dxViewLogsClick(); });
    action(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { acDeleteExecute(); });
}

void TfrmBRT126::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window appears. The flag limits the loading to the first
    // one, so hiding and showing again keeps the rows and the selection.
    if (!built_) {
        built_ = true;
        BuildGrid();
    }
}

void TfrmBRT126::closeEvent(QCloseEvent* event) {
    RemoveOpenForm(sg_FormHint(this));
    QWidget::closeEvent(event);
}

// Reloads the whole list. The rows are cleared first, so a second call does not add duplicates and
// a failed query leaves an empty grid.
void TfrmBRT126::BuildGrid() {
    sg_SetCursor(QStringLiteral("BUSY"));
    grdMain->setRowCount(0);
    BrtQuery q(QStringLiteral("qryEODLog"), &gData.Brantel);
    try {
        // Runs dated after sg_GetDate(0) are left out. The descending order puts the latest run in
        // row 0, which is the row selected at the end.
        q.SetSQL(QStringLiteral("SELECT * FROM SysEODLog WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
                 QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [RunDate] <= ") +
                 sg_Quoted(sg_GetDate(0)) + QStringLiteral(" ORDER BY [RunDate] DESC"));
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysEODLog :-") + kCR + e.message(),
                     QStringLiteral("BRT126"), QStringLiteral("BuildGrid"));
        // This exit bypasses the reset at the end of the method, so it has to restore the cursor
        // itself.
        sg_SetCursor(QStringLiteral("RESET"));
        return;
    }
    // The order must match the header labels and the fixed indexes used elsewhere: 6 is the status
    // turned into text below, 7 the RecID that currentRecID reads.
    const char* columns[] = {"RunDate", "MonthEnd", "StartDate", "StartTime", "EndDate", "EndTime", "Status", "RecID"};
    for (; !q.Eof(); q.Next()) {
        const int r = grdMain->rowCount();
        grdMain->insertRow(r);
        for (int c = 0; c < 8; ++c) {
            QString v = q.FieldByName(QLatin1String(columns[c])).AsString();
            if (c == 6) v = sg_DayEndStatusText(v, false);
            grdMain->setItem(r, c, new QTableWidgetItem(v));
        }
    }
    if (grdMain->rowCount() > 0) grdMain->selectRow(0);
    sg_SetCursor(QStringLiteral("RESET"));
    grdMain->setFocus();
}

// Text that is not a number also gives 0, since toInt returns 0 on failure. Callers therefore need
// just the one test for id <= 0.
int TfrmBRT126::currentRecID() const {
    const int r = grdMain->currentRow();
    if (r < 0 || !grdMain->item(r, 7)) return 0;
    return grdMain->item(r, 7)->text().toInt();
}

void TfrmBRT126::dxViewLogsClick() {
    const int id = currentRecID();
    if (id <= 0) return;
    TfrmBRT126A log(this);
    log.xRecID = id;
    log.ExtractData();
    sg_RunModal(log);
}

void TfrmBRT126::acDeleteExecute() {
    const int id = currentRecID();
    if (id <= 0) return;
    sg_AddSQL(QStringLiteral("DELETE FROM SysEODLog WHERE [RecID] = ") + sg_Quoted(QString::number(id)), QStringLiteral("NEW"));
    gData.brt_ExecSQL(1);
    // Reading the table again makes row 0 current, not the neighbour of the deleted row.
    BuildGrid();
}

// ---- TfrmBRT126A ----

TfrmBRT126A::TfrmBRT126A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("View Day-End Log"));
    auto* lay = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Takes the member pointer by reference, so one call creates the edit, stores it in the member
    // and returns it for the layout.
    const auto field = [this](QLineEdit*& e) {
        e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Run Date"), this), 0, 0);
    g->addWidget(field(edRunDate), 0, 1);
    chkMonthEnd = new QCheckBox(QStringLiteral("Month-End Run"), this);
    // QCheckBox has no read-only mode, so disabling it is what keeps the user from changing the
    // tick.
    chkMonthEnd->setEnabled(false);
    g->addWidget(chkMonthEnd, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Start Date/Time"), this), 1, 0);
    g->addWidget(field(edStartDate), 1, 1);
    g->addWidget(field(edStartTime), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("End Date/Time"), this), 2, 0);
    g->addWidget(field(edEndDate), 2, 1);
    g->addWidget(field(edEndTime), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Status"), this), 3, 0);
    g->addWidget(field(edStatus), 3, 1);
    lay->addLayout(g);
    auto* stamp = new QGroupBox(QStringLiteral("[ Time Stamp ]"), this);
    auto* sl = new QGridLayout(stamp);
    const char* labels[] = {"Date", "Time", "User Code", "Machine"};
    // Holds the addresses of the member pointers, which lets the loop below assign the members
    // themselves.
    QLineEdit** fields[] = {&edDTODate, &edDTOTime, &edDTOUser, &edDTOMacID};
    for (int i = 0; i < 4; ++i) {
        // Two label and field pairs share a row: for i = 3 the label lands in row 1, column 2 and
        // its field in column 3.
        sl->addWidget(new QLabel(QLatin1String(labels[i]), stamp), i / 2, (i % 2) * 2);
        sl->addWidget(field(*fields[i]), i / 2, (i % 2) * 2 + 1);
    }
    lay->addWidget(stamp);
    memLogData = new QPlainTextEdit(this);
    memLogData->setReadOnly(true);
    lay->addWidget(memLogData, 1);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    lay->addWidget(exit);
    lay->addWidget(statusBar(this, QStringLiteral("BRT126A"), QStringLiteral("View End-of Day Log")));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 480);
}

// Fills the fields from the row with xRecID. On a query error or a missing row they stay as they
// were, and the caller still shows the dialog.
void TfrmBRT126A::ExtractData() {
    BrtQuery q(QStringLiteral("qryEODRun"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysEODLog WITH (NOLOCK)  WHERE [RecID] = ") + sg_Quoted(QString::number(xRecID)));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysEODLog :-") + kCR + e.message(),
                     QStringLiteral("BRT126A"), QStringLiteral("ExtractData"));
        return;
    }
    if (q.Eof()) return;
    const auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    edRunDate->setText(f("RunDate"));
    edStartDate->setText(f("StartDate"));
    edStartTime->setText(f("StartTime"));
    edEndDate->setText(f("EndDate"));
    edEndTime->setText(f("EndTime"));
    edDTODate->setText(f("DTODate"));
    edDTOTime->setText(f("DTOTime"));
    edDTOUser->setText(f("DTOUser"));
    edDTOMacID->setText(f("DTOMacID"));
    memLogData->setPlainText(f("LogData"));
    chkMonthEnd->setChecked(f("MonthEnd") == QLatin1String("Y"));
    edStatus->setText(sg_DayEndStatusText(f("Status"), true));
}

// ---- TfrmCMN012 ----

TfrmCMN012::TfrmCMN012(QWidget* parent, int tickMs) : QDialog(parent), ui(new Ui::TfrmCMN012) {
    ui->setupUi(this);
    gauge = ui->gauge;
    Timer1.setInterval(tickMs);
    // Single shot, so the next tick is timed from the end of the last one and slow handling cannot
    // pile up ticks.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TfrmCMN012::Timer1Timer);
    connect(ui->btnStopTimer, &QPushButton::clicked, this, &TfrmCMN012::btnStopTimerClick);
}

TfrmCMN012::~TfrmCMN012() { delete ui; }

void TfrmCMN012::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs on each show event, so the count starts again from 10 whenever the dialog appears.
void TfrmCMN012::FormShow() {
    sCnt = 10;
    gauge->setValue(sCnt);
    Timer1.start();
}

// One step of the countdown. Ticks one to nine take sCnt from 10 down to 1 and start the timer
// again; the tenth reaches 0 and ends the program, about ten seconds after showing at 1000 ms a
// tick.
void TfrmCMN012::Timer1Timer() {
    Timer1.stop();
    --sCnt;
    if (sCnt < 1) {
        // Set before done(), because sg_ShowShutdown reads the flag once the modal run is over.
        terminated = true;
        gauge->setValue(0);
        done(QDialog::Rejected);
        sg_TerminateProgram();
        return;
    }
    gauge->setValue(sCnt);
    QCoreApplication::processEvents();
    Timer1.start();
}

bool sg_ShowShutdown(int tickMs) {
    TfrmCMN012 countdown(nullptr, tickMs);
    sg_RunModal(countdown);
    // The dialog result would not do here: closing the window also gives Rejected, just as running
    // out does.
    return countdown.terminated;
}

void TfrmCMN012::btnStopTimerClick() {
    Timer1.stop();
    accept();
}

void TfrmCMN012::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Escape with a reject and leave the timer running; here it counts as the
    // user coming back, like the button.
    if (event->key() == Qt::Key_Escape) {
        btnStopTimerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- TIdleLock ----

TIdleLock::TIdleLock(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!enabled_ || locked_) return;
        // Set before the signal, so that input arriving while a slot runs does not restart the
        // count, and an unlock() called from a directly connected slot is not overwritten
        // afterwards.
        locked_ = true;
        emit lock();
    });
    // A filter on the application object sees the events of all its widgets, so input in any
    // window or dialog counts as activity.
    qApp->installEventFilter(this);
}

TIdleLock::~TIdleLock() {
    // qApp is null once the application object is gone, which happens if this object outlives it.
    if (qApp) qApp->removeEventFilter(this);
}

// Multiplied as int, 300 seconds becoming 300000 ms, so the argument must not exceed 2147483.
void TIdleLock::setIdleSeconds(int seconds) { setIdleMs(seconds * 1000); }

void TIdleLock::setIdleMs(int ms) {
    idleMs_ = ms;
    restart();
}

// Switching off stops the count but keeps locked_, so a lock already raised still needs unlock().
void TIdleLock::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

void TIdleLock::unlock() {
    locked_ = false;
    restart();
}

// The one place that decides whether the timer runs. Starting a running QTimer begins its interval
// anew, which is how each input pushes the lock back; an idle time of zero or less means no lock.
void TIdleLock::restart() {
    if (enabled_ && !locked_ && idleMs_ > 0)
        timer_.start(idleMs_);
    else
        timer_.stop();
}

bool TIdleLock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (!locked_) restart();
        break;
    default:
        break;
    }
    // The base class returns false, so the filter only watches and the event still reaches its
    // receiver.
    return QObject::eventFilter(watched, event);
}
