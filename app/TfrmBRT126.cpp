/*
 * Lists the day-end runs of the current company and branch in a grid, from which a run's log can
 * be opened or its record deleted. The grid is filled by BuildGrid on first show and again after a
 * delete. Each row carries its RecID in a hidden column, and both actions get their record from
 * there through currentRecID.
 */
#include "app/TfrmBRT126.h"

#include "app/ShellWidgets.h"
#include "core/SysServerDate.h"
#include "app/TfrmBRT126A.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/ModalRunner.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Blank, "X" and "0" all count as not started. For an unknown code such as "5" the detail form
// gives an empty text, while the list form returns the code as stored.
QString sg_DayEndStatusText(const QString& status, bool detail) {
    const QString s = status.trimmed();
    if (s.isEmpty() || s == QLatin1String("X") || s == QLatin1String("0")) return QStringLiteral("Pending Start");
    if (s == QLatin1String("1")) return QStringLiteral("Running...");
    if (s == QLatin1String("9")) return QStringLiteral("Completed");
    return detail ? QString() : status;
}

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
    // Hidden from the user but needed: currentRecID reads column 7 to know which record to open or
    // delete.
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
    lay->addWidget(shell::formStatusBar(this, QStringLiteral("BRT126"), QStringLiteral("View End-of Day Logs")));
    resize(720, 380);
    connect(view, &QPushButton::clicked, this, &TfrmBRT126::dxViewLogsClick);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(grdMain, &QTableWidget::cellDoubleClicked, this, &TfrmBRT126::dxViewLogsClick);
    // The shortcut context limits each key to the time when this widget or one of its children has
    // the focus, so other open windows can use the same keys.
    const auto action = [this](const QKeySequence& key, auto fn) {
        auto* a = new QAction(this);
        a->setShortcut(key);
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
    // A widget gets a show event each time it is shown again; the flag keeps later ones from
    // reloading the grid and losing the selected row.
    if (!built_) {
        built_ = true;
        BuildGrid();
    }
}

void TfrmBRT126::closeEvent(QCloseEvent* event) {
    RemoveOpenForm(sg_FormHint(this));
    QWidget::closeEvent(event);
}

// Reads runs dated up to today's server date, newest first. The rows are cleared before the query,
// so after an SQL error the grid stays empty.
void TfrmBRT126::BuildGrid() {
    sg_SetCursor(QStringLiteral("BUSY"));
    grdMain->setRowCount(0);
    BrtQuery q(QStringLiteral("qryEODLog"), &gData.Brantel);
    try {
        q.SetSQL(QStringLiteral("SELECT * FROM SysEODLog WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
                 QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [RunDate] <= ") +
                 sg_Quoted(sg_GetDate(0)) + QStringLiteral(" ORDER BY [RunDate] DESC"));
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysEODLog :-") + kCR + e.message(),
                     QStringLiteral("BRT126"), QStringLiteral("BuildGrid"));
        sg_SetCursor(QStringLiteral("RESET"));
        return;
    }
    // The order must match the header labels set in the constructor, with Status at 6 and RecID at
    // 7, because the code below and currentRecID use these positions.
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

// Returns 0 when no row is current or the cell holds no number; callers treat 0 or less as nothing
// to do.
int TfrmBRT126::currentRecID() const {
    const int r = grdMain->currentRow();
    if (r < 0 || !grdMain->item(r, 7)) return 0;
    return grdMain->item(r, 7)->text().toInt();
}

void TfrmBRT126::dxViewLogsClick() {
    const int id = currentRecID();
    if (id <= 0) return;
    // The record id has to be set before ExtractData, and the data is loaded before the window
    // runs. The log window lives only for this call.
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
    // Reads the table again instead of removing the row, so the grid shows what is really stored;
    // the selection returns to the first row.
    BuildGrid();
}
