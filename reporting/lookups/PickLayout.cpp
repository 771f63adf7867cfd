/*
 * Builds the widgets and layouts of a searchable pick list and hands them back as plain pointers.
 * pick_Layout has to run first, because the other functions add to the button column it returns;
 * pick_Finish comes last, since its stretch takes the space left under the buttons. Qt's parent
 * links make the dialog the owner of the widgets, so the returned struct owns nothing.
 */
#include "reporting/lookups/PickLayout.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

PickLayout pick_Layout(QDialog* dialog, const QString& panelTitle, const QString& hideCaption, const QStringList& headers,
                       int visibleColumns) {
    PickLayout l;
    auto* outer = new QHBoxLayout(dialog);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    l.searchPanel = new QGroupBox(panelTitle, dialog);
    auto* sp = new QHBoxLayout(l.searchPanel);
    l.searchLabel = new QLabel(l.searchPanel);
    l.searchEdit = new QLineEdit(l.searchPanel);
    l.search = new QPushButton(QStringLiteral("Search"), l.searchPanel);
    l.hide = new QPushButton(hideCaption, l.searchPanel);
    sp->addWidget(l.searchLabel);
    sp->addWidget(l.searchEdit, 1);
    sp->addWidget(l.search);
    sp->addWidget(l.hide);
    // Only hiding is wired up here; the panel starts hidden and stays so until the caller shows
    // it.
    QObject::connect(l.hide, &QPushButton::clicked, l.searchPanel, &QWidget::hide);
    l.searchPanel->hide();
    left->addWidget(l.searchPanel);
    l.grid = new QTableWidget(dialog);
    l.grid->setColumnCount(int(headers.size()));
    l.grid->setHorizontalHeaderLabels(headers);
    // With five headers and visibleColumns 3, columns 3 and 4 are hidden, yet their cells can
    // still be filled and read.
    for (int c = visibleColumns; c < l.grid->columnCount(); ++c) l.grid->setColumnHidden(c, true);
    l.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    l.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    l.grid->verticalHeader()->hide();
    left->addWidget(l.grid, 1);
    l.buttons = new QVBoxLayout;
    outer->addLayout(l.buttons);
    return l;
}

void pick_Heading(QDialog* dialog, const PickLayout& layout, const QString& caption) {
    layout.buttons->addWidget(new QLabel(caption, dialog));
}

void pick_Button(QDialog* dialog, const PickLayout& layout, const QString& caption, const std::function<void()>& slot) {
    auto* b = new QPushButton(caption, dialog);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one instead of selecting a row.
    b->setAutoDefault(false);
    layout.buttons->addWidget(b);
    // The dialog is the context object, so the connection ends with it and the slot may safely
    // refer to it.
    QObject::connect(b, &QPushButton::clicked, dialog, slot);
}

void pick_Finish(QDialog* dialog, const PickLayout& layout) {
    layout.buttons->addStretch(1);
    dialog->resize(820, 480);
}
