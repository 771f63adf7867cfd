/*
 * Drives a statement mailing run and shows its progress, one grid row per contact. The first show
 * copies the return area into a MailingRunInput, builds the run and its rows, and starts a timer
 * whose tick begins the mailing. While it works, the run calls back into the window, which redraws
 * the changed row or the status panel. The first run and a re-send both need the report lock, and
 * both decide afterwards whether the re-send item is offered. Closing the window has the run
 * remove its files.
 */
#include "tools/mailing/TfrmRDR006C.h"

#include "channels/SmtpMail.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/ReportRunLock.h"
#include "tools/accounts/ToolFormParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCode = QStringLiteral("RDR006C");
const char* const kHeadings[] = {"Account", "Name", "E-mail", "Balance", "Status", "Branch", "CellPhone Number", "Error Msg", "Retry"};
// The order must match kHeadings and the cells array in showRow, since all three are indexed by
// the same number. cColumns comes last and so equals the number of columns, 9.
enum { cAccount, cName, cEmail, cBalance, cStatus, cBranch, cCell, cError, cRetry, cColumns };

// A status outside these four gives an invalid colour, which showRow takes as leaving the
// background alone.
QColor statusColour(const QString& status) {
    if (status == QLatin1String(kMailSending)) return Qt::yellow;
    if (status == QLatin1String(kMailSent)) return QColor(192, 220, 192);
    if (status == QLatin1String(kMailSkipped)) return QApplication::palette().color(QPalette::Highlight);
    if (status == QLatin1String(kMailNotSent)) return Qt::red;
    return QColor();
}

}  // namespace

TfrmRDR006C::TfrmRDR006C(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmRDR006C"));
    setWindowTitle(QStringLiteral("Debtor Transaction Statements Email Progress"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    nav_ = new NavBar(this);
    QGroupBox* options = nav_->addGroup(QStringLiteral("Options"), QStringLiteral("Options"));
    nav_->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { close(); });
    QGroupBox* functions = nav_->addGroup(QStringLiteral("Functions"), QStringLiteral("Functions"));
    nav_->addItem(functions, QStringLiteral("dxResend"), QStringLiteral("Re-send Failed Mail"), [this] { ResendFailed(); });
    acc_Shortcut(this, Qt::Key_Escape, [this] { close(); });
    // The shortcut exists even while the menu item is hidden, so it has to ask whether a re-send
    // is on offer.
    acc_Shortcut(this, Qt::Key_F5, [this] {
        if (ResendOffered()) ResendFailed();
    });
    body->addWidget(nav_);
    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto* head = new QFormLayout;
    edFromAddress_ = new QLineEdit(this);
    edFromAddress_->setReadOnly(true);
    edMailCC_ = new QLineEdit(this);
    edMailCC_->setReadOnly(true);
    head->addRow(QStringLiteral("Sending from Address"), edFromAddress_);
    head->addRow(QStringLiteral("BCC Mails to:"), edMailCC_);
    right->addLayout(head);
    grid_ = new QTableWidget(0, cColumns, this);
    grid_->setObjectName(QStringLiteral("grdDebtors"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headings;
    for (const char* h : kHeadings) headings << QLatin1String(h);
    grid_->setHorizontalHeaderLabels(headings);
    grid_->setColumnHidden(cBranch, true);
    grid_->setColumnHidden(cCell, true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(grid_, 1);
    status_ = new MessageStatusBar(this);
    status_->addPanel(kCode, 70);
    status_->addPanel(QString(), 500, true);
    status_->addPanel(QString(), 200);
    outer->addWidget(status_);
    timer_ = new QTimer(this);
    // One start gives one tick, so a run that takes longer than the interval is not started a
    // second time. RunMailing starts the timer again itself when it has to wait.
    timer_->setSingleShot(true);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { RunMailing(); });
}

TfrmRDR006C::~TfrmRDR006C() = default;

void TfrmRDR006C::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    // FormShow must come before the timer starts, because the tick uses the run_ that it creates.
    FormShow();
    timer_->start();
}

void TfrmRDR006C::FormShow() {
    shown_ = true;
    nav_->item(QStringLiteral("Re-send Failed Mail"))->setVisible(false);
    MailingRunInput in;
    in.fromAP = gRetInteger[1];
    in.toAP = gRetInteger[2];
    // A negative pause count is taken as 0.
    in.pauseCount = std::max(0, gRetInteger[3]);
    in.fromDate = gRetText[2];
    in.toDate = gRetText[3];
    in.mailCC = gRetText[4];
    in.message = gRetText[5];
    const auto yes = [](int n) { return gRetText[n] == QLatin1String("Y"); };
    in.ignoreNegative = yes(6);
    in.ignoreZero = yes(7);
    in.noMail = yes(8);
    in.emailClient = yes(9);
    in.sendSms = yes(10);
    in.attachDocuments = yes(12);
    in.commsMethod = gRetText[13].isEmpty() ? QStringLiteral("EMAIL") : gRetText[13];
    in.tempTable = gRetText[14];
    // The range is split at " - " with its spaces, so "a - b" gives "a" and "b", and a hyphen
    // without spaces inside a date does not split it. Text without the separator becomes the from
    // date and leaves the to date empty.
    in.docFromDate = gRetText[15].section(QStringLiteral(" - "), 0, 0).trimmed();
    in.docToDate = gRetText[15].section(QStringLiteral(" - "), 1, 1).trimmed();
    run_ = std::make_unique<StatementMailingRun>(in);
    // Both callbacks are set before BuildRows so that they are in place for whatever the run
    // reports. The run works on the window's own thread, so without processEvents the grid and
    // panel would not repaint until it ended. Clicks and keys are also handled at these points, in
    // the middle of the run.
    run_->status = [this](const QString& kind, const QString& text) {
        sg_SetStatusPanel(kind, text, status_, 1);
        QApplication::processEvents();
    };
    run_->rowChanged = [this](int row) {
        showRow(row);
        QApplication::processEvents();
    };
    run_->BuildRows();
    // The rows must exist before showRow fills them, because setItem does not add rows to the
    // table.
    grid_->setRowCount(int(run_->Rows().size()));
    for (int r = 0; r < grid_->rowCount(); ++r) showRow(r);
    edFromAddress_->setText(mail_SenderAddress());
    edMailCC_->setText(in.mailCC);
}

void TfrmRDR006C::showRow(int r) {
    const MailingRow& row = run_->Rows()[r];
    const QString cells[] = {row.account, row.name, row.email, sg_FormatNumber(row.balance, 2), row.status, row.branch, row.cell, row.errorMsg, row.retry};
    for (int c = 0; c < cColumns; ++c) {
        // Each call makes new items, and setItem deletes the ones they replace. A colour from an
        // earlier status therefore does not linger when the status changes.
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == cBalance) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == cStatus) {
            item->setTextAlignment(Qt::AlignCenter);
            const QColor colour = statusColour(row.status);
            if (colour.isValid()) item->setBackground(colour);
        }
        grid_->setItem(r, c, item);
    }
}

QString TfrmRDR006C::Cell(int row, int column) const {
    // A cell that was never filled or lies outside the grid has no item, and reads as empty text.
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

// isHidden tells whether the item itself was hidden. isVisible would also be false whenever the
// window is not on screen.
bool TfrmRDR006C::ResendOffered() const { return !nav_->item(QStringLiteral("Re-send Failed Mail"))->isHidden(); }

bool TfrmRDR006C::RunMailing() {
    // When the method is called directly before the tick, this keeps the pending tick from
    // starting the mailing again.
    timer_->stop();
    // The lock object lives until the method returns, so it covers the whole run.
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, status_)) {
        // The mailing starts once the other report has finished.
        timer_->start();
        return false;
    }
    // False asks for the normal pass over the rows; ResendFailed passes true for the repeat.
    const bool done = run_->Run(false);
    // Offered while a row failed.
    nav_->item(QStringLiteral("Re-send Failed Mail"))->setVisible(done && run_->Failed() > 0);
    return done;
}

bool TfrmRDR006C::ResendFailed() {
    const ReportRunLock lock;
    // Unlike the first run, a refused re-send is not tried again by the timer. The item stays on
    // offer and the user can choose it again.
    if (acc_ReportRunRefused(lock, status_)) return false;
    const bool done = run_->Run(true);
    // A Failed() of 2 keeps the item for another try and 0 hides it. A run that returns false
    // hides it whatever the count.
    nav_->item(QStringLiteral("Re-send Failed Mail"))->setVisible(done && run_->Failed() > 0);
    return done;
}

void TfrmRDR006C::closeEvent(QCloseEvent* e) {
    // The PDF files of this run go with its window; nothing else of the
    // folder is touched.
    if (run_) run_->RemoveFiles();
    QWidget::closeEvent(e);
}

BRT_TOOL_FORM(TfrmRDR006C)
