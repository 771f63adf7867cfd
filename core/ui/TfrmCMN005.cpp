/*
 * Lets the user choose which grid columns are visible and in what order. The caller passes the
 * columns in with setColumns, runs the dialog and reads the result back with columns(). The list
 * widget holds the working state: its row order is the column order and its check marks are the
 * visibility. The dialog changes no grid itself; xApply, xSave and xDelete tell the caller what to
 * do.
 */
#include "core/ui/TfrmCMN005.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Holds the column's name beside the shown caption, so that columns() can return it whatever text
// the row displays.
constexpr int kNameRole = Qt::UserRole + 1;
}

TfrmCMN005::TfrmCMN005(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCMN005"));
    setWindowTitle(QStringLiteral("Grid Customisation Settings"));
    setModal(true);
    auto* outer = new QHBoxLayout(this);

    auto* bar = new QVBoxLayout;
    // Adds a titled box to the left-hand bar and returns its layout for the buttons that follow.
    auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(4, 4, 4, 4);
        bar->addWidget(box);
        return l;
    };
    // One action drives both the key and the button, so disabling the action, as updateMoves does,
    // disables both. The action is returned for callers that need to keep it.
    auto item = [&](QVBoxLayout* into, const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        into->addWidget(b);
        return a;
    };
    QVBoxLayout* options = group(QStringLiteral("Options"));
    item(options, QStringLiteral("Save Settings"), QKeySequence(Qt::Key_F10), &TfrmCMN005::saveSettings);
    // As a shortcut, Esc runs exitForm, which clears the flags before rejecting.
    item(options, QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape), &TfrmCMN005::exitForm);
    item(options, QStringLiteral("Restore Defaults"), QKeySequence(Qt::Key_F9), &TfrmCMN005::restoreDefaults);
    QVBoxLayout* functions = group(QStringLiteral("Functions"));
    item(functions, QStringLiteral("Select ALL"), QKeySequence(Qt::Key_F2), &TfrmCMN005::selectAll);
    item(functions, QStringLiteral("De-Select ALL"), QKeySequence(Qt::Key_F3), &TfrmCMN005::deselectAll);
    QVBoxLayout* order = group(QStringLiteral("Order Columns"));
    actMoveUp = item(order, QStringLiteral("Move Column UP"), QKeySequence(Qt::CTRL | Qt::Key_Up), &TfrmCMN005::moveUp);
    actMoveDown = item(order, QStringLiteral("Move Column DOWN"), QKeySequence(Qt::CTRL | Qt::Key_Down), &TfrmCMN005::moveDown);
    bar->addStretch(1);
    outer->addLayout(bar);

    auto* right = new QVBoxLayout;
    clGridColumns = new QListWidget(this);
    clGridColumns->setObjectName(QStringLiteral("clGridColumns"));
    right->addWidget(clGridColumns, 1);
    auto* hint = new QLabel(QStringLiteral("Click on the checkbox to select or hide a column from being displayed on the grid."), this);
    hint->setWordWrap(true);
    right->addWidget(hint);
    outer->addLayout(right, 1);
    // Keeps the move actions in step with the selection, whether it changes by mouse, keyboard or
    // code.
    connect(clGridColumns, &QListWidget::currentRowChanged, this, [this] { updateMoves(); });
    resize(460, 420);
}

void TfrmCMN005::setColumns(const std::vector<GridColumnChoice>& columns) {
    source_ = columns;
    clGridColumns->clear();
    for (const auto& c : columns) {
        // A column without a caption is listed under its name, and columns() then returns that
        // name as its caption too.
        auto* it = new QListWidgetItem(c.caption.isEmpty() ? c.name : c.caption, clGridColumns);
        it->setData(kNameRole, c.name);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(c.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (clGridColumns->count() > 0) clGridColumns->setCurrentRow(0);
    // Needed for an empty list, where no row gets selected; both moves are then disabled.
    updateMoves();
}

// Rebuilds the choices from top to bottom, so moved rows come back in their new order, hidden ones
// included.
std::vector<GridColumnChoice> TfrmCMN005::columns() const {
    std::vector<GridColumnChoice> out;
    for (int i = 0; i < clGridColumns->count(); ++i) {
        const QListWidgetItem* it = clGridColumns->item(i);
        out.push_back({it->data(kNameRole).toString(), it->text(), it->checkState() == Qt::Checked});
    }
    return out;
}

void TfrmCMN005::saveSettings() {
    // The three flags are set together before the dialog closes, so nothing remains from an
    // earlier run.
    xApply = xSave = true;
    xDelete = false;
    accept();
}

void TfrmCMN005::exitForm() {
    xApply = xSave = xDelete = false;
    reject();
}

void TfrmCMN005::restoreDefaults() {
    // Restoring also accepts the dialog, so the caller has to test xDelete to tell it from saving.
    xDelete = true;
    xApply = xSave = false;
    accept();
}

void TfrmCMN005::selectAll() {
    for (int i = 0; i < clGridColumns->count(); ++i) clGridColumns->item(i)->setCheckState(Qt::Checked);
}

void TfrmCMN005::deselectAll() {
    for (int i = 0; i < clGridColumns->count(); ++i) clGridColumns->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmCMN005::moveUp() {
    const int i = clGridColumns->currentRow();
    // Stops at the top row and also when nothing is selected, where the row is -1.
    if (i < 1) return;
    // takeItem hands the item over without deleting it and insertItem gives it back to the list,
    // so name and check mark move along. With A, B, C and row 2, the result is A, C, B with row 1
    // selected.
    QListWidgetItem* it = clGridColumns->takeItem(i);
    clGridColumns->insertItem(i - 1, it);
    clGridColumns->setCurrentRow(i - 1);
    // Selection signals may fire while the item is out and the list one row short, so the state is
    // worked out again on the full list.
    updateMoves();
}

void TfrmCMN005::moveDown() {
    const int i = clGridColumns->currentRow();
    if (i < 0 || i >= clGridColumns->count() - 1) return;
    QListWidgetItem* it = clGridColumns->takeItem(i);
    // The index counts in the shortened list: moving A down in A, B, C leaves B, C, and inserting
    // at 1 gives B, A, C.
    clGridColumns->insertItem(i + 1, it);
    clGridColumns->setCurrentRow(i + 1);
    updateMoves();
}

// Of three rows, row 0 can only go down, row 2 only up and row 1 both ways; with no selection
// neither move is enabled.
void TfrmCMN005::updateMoves() {
    const int i = clGridColumns->currentRow();
    actMoveUp->setEnabled(i >= 1);
    actMoveDown->setEnabled(i >= 0 && i < clGridColumns->count() - 1);
}
