#include "core/ui/SysFuncUi.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QAction>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QTableWidget>
#include <QWidget>

namespace {
QRect screenOf(const QWidget* form) {
    const QScreen* s = form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QString columnText(const QComboBox* combo, int row, int column) {
    const QAbstractItemModel* m = combo->model();
    if (!m || column < 0 || column >= m->columnCount()) return QString();
    return m->index(row, column, combo->rootModelIndex()).data(Qt::DisplayRole).toString().trimmed();
}

void clearRow(QTableWidget* grid, int row, bool visibleOnly) {
    const QBrush window = grid->palette().brush(QPalette::Base);
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (visibleOnly && grid->isColumnHidden(c)) continue;
        QTableWidgetItem* item = grid->item(row, c);
        if (!item) continue;
        item->setText(QString());
        item->setBackground(window);
    }
}
}  // namespace

int sg_FindComboItem(const QString& code, const QComboBox* combo, bool codeOnly) {
    const QString wanted = code.trimmed();
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        const QString key = codeOnly ? sg_GetCode(text, QStringLiteral("-"), QStringLiteral("Y")) : text.trimmed();
        if (key == wanted) return i;
    }
    return -1;
}

QString sg_GetColumnComboText(const QComboBox* combo, int column) {
    if (combo->currentIndex() < 0) return QString();
    return columnText(combo, combo->currentIndex(), column);
}

int sg_FindColumnComboItem(const QString& text, const QComboBox* combo, int column) {
    const QString wanted = text.trimmed();
    int found = 0;
    for (int i = 0; i < combo->count(); ++i)
        if (columnText(combo, i, column) == wanted) found = i;
    return found;
}

void sg_ClearGridRows(QTableWidget* grid, bool hasFooter, int mode) {
    const int lastData = grid->rowCount() - 1 - (hasFooter ? 1 : 0);
    for (int r = 0; r <= lastData; ++r) clearRow(grid, r, false);
    if (mode != 0 && mode != 1) return;
    if (hasFooter) {
        grid->setRowCount(2);
        clearRow(grid, 1, mode == 1);
    } else {
        grid->setRowCount(1);
    }
}

int sg_CentreTop(const QWidget* form, int steps) {
    const QRect s = screenOf(form);
    return (s.height() - form->height()) / 2 + (steps > 0 ? 10 * steps : 0);
}

int sg_CentreLeft(const QWidget* form, int steps) {
    const QRect s = screenOf(form);
    return (s.width() - form->width()) / 2 + (steps > 0 ? 10 * steps : 0);
}

void sg_PlaceForm(QWidget* form, int down, int across, bool stretch) {
    const QRect s = screenOf(form);
    int d = down;
    if (down > 0) {
        const bool headOffice = gBranchCategory == QLatin1String("H") || gBranchCategory == QLatin1String("R");
        d = 10 * (headOffice ? down + 1 : down);
    }
    const int a = across > 0 ? 10 * across : across;
    const int top = (s.height() - form->height()) / 2 + 30 + d;
    const int left = (s.width() - form->width()) / 2 + a;
    form->move(left, top);
    if (stretch) form->resize(form->width(), s.height() - top - 30);
}

void sg_DropChildConnections(QObject* form) {
    for (QObject* child : form->findChildren<QObject*>()) QObject::disconnect(child, nullptr, form, nullptr);
}

bool sg_AddWindowMenuItem(QWidget* form, const QString& text, const std::function<void()>& run) {
    auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    QMenu* menu = sub ? sub->systemMenu() : nullptr;
    if (!menu) return false;
    for (const QAction* a : menu->actions())
        if (a->text() == text) return true;
    menu->addSeparator();
    menu->addAction(text, form, run);
    return true;
}
