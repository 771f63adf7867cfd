/*
 * Lets the user pick one stored message and hands its text back to the caller. The caller sets
 * xModCode before showing the dialog, because the first show runs the query with it. SelectClick
 * copies the row's text into xReturnMsg and accepts; leaving by Exit does not touch it, so text
 * that was empty before stays empty.
 */
#include "tools/mailing/TfrmBRT038.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/NavBar.h"
#include "tools/accounts/ToolFormParts.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

TfrmBRT038::TfrmBRT038(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select a System Message"));
    setObjectName(QStringLiteral("TfrmBRT038"));
    auto* layout = new QHBoxLayout(this);
    auto* nav = new NavBar(this);
    QGroupBox* options = nav->addGroup(QStringLiteral("Options"), QStringLiteral("Options"));
    nav->addItem(options, QStringLiteral("dxSelect"), QStringLiteral("Select"), [this] { SelectClick(); });
    nav->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { reject(); });
    layout->addWidget(nav);
    grid_ = new BrtGrid(this);
    grid_->setScreenId(QStringLiteral("BRT038"));
    grid_->setGroupBoxVisible(false);
    grid_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grid_, 1);
    connect(grid_->view(), &QTableView::doubleClicked, this, [this] { SelectClick(); });
    acc_Shortcut(this, Qt::Key_Return, [this] { SelectClick(); });
    acc_Shortcut(this, Qt::Key_Enter, [this] { SelectClick(); });
    resize(640, 360);
}

TfrmBRT038::~TfrmBRT038() = default;

void TfrmBRT038::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    // FormShow sets the flag, so showing the dialog again does not repeat the query.
    if (!shown_) FormShow();
}

void TfrmBRT038::FormShow() {
    shown_ = true;
    sg_SetCursor(QStringLiteral("BUSY"));
    brt::db::ResultSet rows;
    // After a failed query the method goes on with an empty result, so the cursor is reset and the
    // grid is filled in either case.
    try {
        rows = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM SysMessage WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
                                         QStringLiteral("   AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral("   AND [ModCode] = ") +
                                         sg_Quoted(xModCode) + QStringLiteral(" ORDER BY [MsgCode] "));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysMessage :-") + kCR + e.message(),
                     QStringLiteral("BRT038"), QStringLiteral("BuildGrid"));
    }
    sg_SetCursor(QStringLiteral("RESET"));
    grid_->setResultSet(std::move(rows));
    // Only three columns are shown, but the query must still fetch MsgText, which SelectClick
    // reads from the row.
    acc_ShowColumns(*grid_, {{"ModCode", "Module"}, {"MsgCode", "Code"}, {"MsgName", "Message Name"}});
    grid_->goFirst();
    grid_->view()->setFocus();
}

void TfrmBRT038::SelectClick() {
    const int row = grid_->currentDataRow();
    // With no row left by the filter, or none current, Enter does nothing and the dialog stays
    // open.
    if (grid_->filteredRowCount() == 0 || row < 0) return;
    xReturnMsg = grid_->cellValue(row, QStringLiteral("MsgText")).toString();
    accept();
}
