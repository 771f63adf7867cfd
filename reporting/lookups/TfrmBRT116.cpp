/*
 * Builds a modal customer list over POSLBCust, with a search panel that stays hidden until a
 * search key or button opens it. FormShow loads the first list, and each search replaces it
 * through BuildGrid with an extra SQL condition. Whether the panel is shown decides what Enter, a
 * double click and the select button do: they run the search while it is open and choose the
 * current row otherwise. The panel's label also records which field is searched. lby_PickCustomer
 * wraps the dialog for callers and treats a blank account as no choice.
 */
#include "reporting/lookups/TfrmBRT116.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/SysFuncUi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid's columns: caption and field.
const char* const kColumns[][2] = {
    {"Cust. No", "LBCUSTNO"}, {"Cust Name", "Name"}, {"Home Phone", "HomePhone"}, {"CellPhone", "CellPhone"}, {"ID Number", "IDNo"}};
// These indexes must match the order of kColumns, since dxSelectClick reads the account and name
// by them.
constexpr int kAccountColumn = 0, kNameColumn = 1;
const char* const kByNumber = "Cust No.";
const char* const kByName = "Cust. Name";

}  // namespace

TfrmBRT116::TfrmBRT116(QWidget* parent) : PickDialog(parent) {
    setObjectName(QStringLiteral("TfrmBRT116"));
    setWindowTitle(QStringLiteral("Select a Laybye Customer"));
    resize(760, 480);
    auto* top = new QHBoxLayout(this);
    auto* nav = new QVBoxLayout;
    // Auto-default is turned off because QDialog would otherwise let Enter press one of these
    // buttons instead of reaching the dialog's own Enter handling.
    const auto button = [&](const char* name, const char* caption, void (TfrmBRT116::*slot)()) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        nav->addWidget(b);
    };
    nav->addWidget(new QLabel(QStringLiteral("Options"), this));
    button("dxSelect", "Select Cust.", &TfrmBRT116::dxSelectClick);
    button("dxExit", "Exit", &TfrmBRT116::dxExitClick);
    nav->addWidget(new QLabel(QStringLiteral("Search"), this));
    button("dxF2", "Cust No.", &TfrmBRT116::dxF2Click);
    button("dxF3", "Cust. Name", &TfrmBRT116::dxF3Click);
    button("dxRestore", "Restore Grid", &TfrmBRT116::dxRestoreClick);
    nav->addStretch();
    top->addLayout(nav);

    auto* right = new QVBoxLayout;
    auto* panel = new QGroupBox(QStringLiteral("Search Laybye Customers"), this);
    panel->setObjectName(QStringLiteral("pnlSearch"));
    pnlSearch_ = panel;
    auto* ph = new QHBoxLayout(panel);
    lblSearch_ = new QLabel(QStringLiteral("Account No."), panel);
    edSearchText_ = new QLineEdit(panel);
    edSearchText_->setObjectName(QStringLiteral("edSearchText"));
    auto* btnSearch = new QPushButton(QStringLiteral("Search"), panel);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    auto* btnSearchExit = new QPushButton(QStringLiteral("Exit"), panel);
    btnSearchExit->setObjectName(QStringLiteral("btnSearchExit"));
    for (QPushButton* b : {btnSearch, btnSearchExit}) b->setAutoDefault(false);
    ph->addWidget(lblSearch_);
    ph->addWidget(edSearchText_, 1);
    ph->addWidget(btnSearch);
    ph->addWidget(btnSearchExit);
    right->addWidget(panel);
    panel->hide();

    grid_ = new QTableWidget(0, std::size(kColumns), this);
    grid_->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    QStringList captions;
    for (const auto& c : kColumns) captions << QLatin1String(c[0]);
    grid_->setHorizontalHeaderLabels(captions);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(kNameColumn, 240);
    right->addWidget(grid_, 1);
    top->addLayout(right, 1);

    // textEdited fires for typing but not for setText, so this handler does not call itself.
    // setText moves the cursor to the end, hence the position is saved and put back.
    connect(edSearchText_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edSearchText_->cursorPosition();
        edSearchText_->setText(t.toUpper());
        edSearchText_->setCursorPosition(pos);
    });
    edSearchText_->installEventFilter(this);
    // editingFinished also fires when the box loses focus, so one user action can ask for the
    // search twice. The SearchShown() test in btnSearchClick turns the second request into a
    // no-op.
    connect(edSearchText_, &QLineEdit::editingFinished, this, [this] { btnSearchClick(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnSearchExit, &QPushButton::clicked, this, [this] { btnSearchExitClick(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { dxSelectClick(); });
}

// The child widgets are deleted later, by QWidget's destructor. A signal from one of them at that
// point would run a handler on a partly destroyed dialog.
TfrmBRT116::~TfrmBRT116() { sg_DropChildConnections(this); }

QString TfrmBRT116::SearchLabel() const { return lblSearch_->text(); }
// isHidden() reports the panel's own state. isVisible() would also be false while the dialog
// itself is not on screen, and the search could not be worked then.
bool TfrmBRT116::SearchShown() const { return !pnlSearch_->isHidden(); }

void TfrmBRT116::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT116::FormShow() {
    xAccount.clear();
    xName.clear();
    // A start text of " SMI " is trimmed to "SMI" and lists names that begin with it; a blank one
    // gives the capped first list.
    const QString t = xStartSearch.trimmed();
    BuildGrid(t.isEmpty() ? QString() : QStringLiteral(" AND NAME LIKE ") + sg_QuotedLike(QString(), t, QStringLiteral("%")));
}

// The condition goes into the statement as it stands, so callers must quote typed text first, as
// they do with sg_QuotedLike. The row cap applies only when the condition is blank; a search
// returns every match.
void TfrmBRT116::BuildGrid(const QString& condition) {
    const QString sql = (condition.isEmpty() ? QStringLiteral("SELECT TOP(%1) * FROM POSLBCust ").arg(kFirstListCap)
                                             : QStringLiteral("SELECT * FROM POSLBCust ")) +
                        QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gBranch) + condition +
                        QStringLiteral(" ORDER BY Name ");
    brt::db::ResultSet rs;
    try {
        // The result is read in full before the grid is touched, so a failing query can return
        // with the old rows still in place.
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: POSLBCust\r") + e.message(), QStringLiteral("BRT116"),
                     QStringLiteral("BuildGrid"));
        return;
    }
    grid_->clearContents();
    grid_->setRowCount(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(rs.value(r, kColumns[c][1]).toString());
            // The row's branch has no column of its own, so it travels in the account cell's user
            // role, where dxSelectClick picks it up for xDefBranch.
            if (c == kAccountColumn) cell->setData(Qt::UserRole, rs.value(r, "Branch").toString());
            grid_->setItem(r, c, cell);
        }
    // A current row lets Enter choose at once. With an empty result there is none, and
    // dxSelectClick returns without closing.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, kAccountColumn);
    grid_->setFocus();
}

// The label is more than a caption: btnSearchClick compares it with kByName to choose the field.
// Text from an earlier search stays in the box.
void TfrmBRT116::showSearch(const QString& label) {
    lblSearch_->setText(label);
    pnlSearch_->show();
    edSearchText_->setFocus();
}

void TfrmBRT116::dxF2Click() { showSearch(QLatin1String(kByNumber)); }
void TfrmBRT116::dxF3Click() { showSearch(QLatin1String(kByName)); }

void TfrmBRT116::btnSearchClick() {
    if (!SearchShown()) return;
    const QString typed = edSearchText_->text().trimmed();
    // Hiding the panel can take the focus from the text box and so call this method again. The
    // panel already counts as hidden by then, and the nested call returns at the first line.
    pnlSearch_->hide();
    if (typed.isEmpty()) return;
    // "SMI" by name becomes a match on "%SMI%", anywhere in the name, while "100" by number
    // becomes "100%", at the start only. Any label other than kByName, including the initial
    // "Account No.", searches by number.
    BuildGrid(SearchLabel() == QLatin1String(kByName)
                  ? QStringLiteral(" AND Name LIKE ") + sg_QuotedLike(QStringLiteral("%"), typed, QStringLiteral("%"))
                  : QStringLiteral(" AND LBCustNo LIKE ") + sg_QuotedLike(QString(), typed, QStringLiteral("%")));
}

void TfrmBRT116::btnSearchExitClick() {
    pnlSearch_->hide();
    grid_->setFocus();
}

void TfrmBRT116::dxSelectClick() {
    if (SearchShown()) return btnSearchClick();
    const int r = grid_->currentRow();
    // Without a usable row the dialog stays open and the outputs are unchanged.
    if (r < 0 || r >= grid_->rowCount() || !grid_->item(r, kAccountColumn)) return;
    xAccount = grid_->item(r, kAccountColumn)->text();
    xName = grid_->item(r, kNameColumn) ? grid_->item(r, kNameColumn)->text() : QString();
    xDefBranch = grid_->item(r, kAccountColumn)->data(Qt::UserRole).toString();
    accept();
}

void TfrmBRT116::dxExitClick() { reject(); }

void TfrmBRT116::dxRestoreClick() {
    if (SearchShown()) {
        pnlSearch_->hide();
        return;
    }
    dxExitClick();
}

bool TfrmBRT116::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edSearchText_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed here. If it went on to the dialog, the panel would already be hidden
        // and the same Enter would choose the current row.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSearchClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmBRT116::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F2: return dxF2Click();
        case Qt::Key_F3: return dxF3Click();
        // Only Ctrl+R is taken; a plain R leaves the switch and goes to the base class.
        case Qt::Key_R:
            if (e->modifiers() & Qt::ControlModifier) return dxRestoreClick();
            break;
        default: break;
    }
    PickDialog::keyPressEvent(e);
}

bool lby_PickCustomer(const QString& startText, QString& account, QString& name) {
    TfrmBRT116 dlg;
    dlg.xStartSearch = startText;
    sg_RunModal(dlg);
    // Both arguments are overwritten even when the user leaves without choosing, in which case
    // FormShow has blanked them. The gRetText entries change only after a choice.
    account = dlg.xAccount;
    name = dlg.xName;
    if (account.isEmpty()) return false;
    gRetText[1] = dlg.xName;
    gRetText[2] = dlg.xDefBranch;
    return true;
}
