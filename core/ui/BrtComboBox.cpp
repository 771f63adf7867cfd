/*
 * Fills a drop-down list either with plain text items or, from the first addRow on, with rows of a
 * multi-column item model drawn by a table view. Code lookups go through the sg_ helpers and see
 * only the text of an item.
 */
#include "core/ui/BrtComboBox.h"

#include "core/SysFuncText.h"
#include "core/ui/SysFuncUi.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

BrtComboBox::BrtComboBox(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(dropDown_);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void BrtComboBox::clearItems() {
    clear();
    if (columns_) columns_->setRowCount(0);
}

void BrtComboBox::addItem(const QString& text) { QComboBox::addItem(text); }

void BrtComboBox::useColumns(int n) {
    // The column count only grows: a shorter row later leaves its last cells empty. Installing the
    // model replaces the one in use, so plain items added earlier disappear from the list.
    if (columns_ && columns_->columnCount() >= n) return;
    if (!columns_) {
        columns_ = new QStandardItemModel(0, n, this);
        setModel(columns_);
        auto* view = new QTableView(this);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        setView(view);
    } else {
        columns_->setColumnCount(n);
    }
}

void BrtComboBox::addRow(const QStringList& columns) {
    useColumns(std::max<int>(1, int(columns.size())));
    QList<QStandardItem*> row;
    for (const QString& c : columns) row << new QStandardItem(c);
    columns_->appendRow(row);
}

QString BrtComboBox::currentCode() const { return sg_GetCode(currentText()); }

bool BrtComboBox::selectCode(const QString& code) {
    const int i = sg_FindComboItem(code, this, true);
    if (i < 0) return false;
    setCurrentIndex(i);
    return true;
}
