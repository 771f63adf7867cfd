/*
 * Filters the rows of a table widget as the user types. Each change of the text runs filter over
 * the whole table, and hiding the bar relies on the same signal to bring the rows back.
 */
#include "core/ui/GridSearchBar.h"

#include <QTableWidget>

TGridSearchBar::TGridSearchBar(QTableWidget* grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {
    setPlaceholderText(QStringLiteral("Search"));
    setClearButtonEnabled(true);
    QLineEdit::hide();
    connect(this, &QLineEdit::textChanged, this, &TGridSearchBar::filter);
}

// Asks whether the bar itself is hidden, so the answer holds even while the parent is not on
// screen.
bool TGridSearchBar::shown() const { return isVisibleTo(parentWidget()); }

void TGridSearchBar::toggle() {
    if (shown())
        hideBar();
    else
        showBar();
}

void TGridSearchBar::showBar() {
    QLineEdit::show();
    setFocus();
}

void TGridSearchBar::hideBar() {
    // Clearing a non-empty text fires textChanged, and filter with an empty text unhides every
    // row.
    clear();
    QLineEdit::hide();
    grid_->setFocus();
}

int TGridSearchBar::visibleRows() const {
    int n = 0;
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (!grid_->isRowHidden(r)) ++n;
    return n;
}

void TGridSearchBar::filter(const QString& text) {
    const QString t = text.trimmed();
    for (int r = 0; r < grid_->rowCount(); ++r) {
        bool hit = t.isEmpty();
        for (int c = 0; !hit && c < grid_->columnCount(); ++c)
            if (const QTableWidgetItem* it = grid_->item(r, c)) hit = it->text().contains(t, Qt::CaseInsensitive);
        grid_->setRowHidden(r, !hit);
    }
}
