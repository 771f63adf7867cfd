#include "app/ShellWidgets.h"

#include "core/ui/MessageStatusBar.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace shell {

void addFormPanels(MessageStatusBar* statusBar, const QString& formCode, const QString& caption) {
    statusBar->addPanel(formCode, 70);
    statusBar->addPanel(caption, 220);
    statusBar->addPanel(QString(), 200, true);
}

MessageStatusBar* formStatusBar(QWidget* parent, const QString& formCode, const QString& caption) {
    auto* bar = new MessageStatusBar(parent);
    addFormPanels(bar, formCode, caption);
    return bar;
}

QTableWidget* grid(QWidget* parent, const QStringList& headers) {
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setHorizontalHeaderLabels(headers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QLineEdit* readOnly(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

QLineEdit* passwordField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(10);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

void upperCase(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

}  // namespace shell
