#include "tools/accounts/ToolFormParts.h"

#include "core/ui/BrtGrid.h"

#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/run/ReportRunLock.h"

#include <QAction>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

QLineEdit* acc_HeaderEdit(QWidget* owner, QFormLayout* layout, const QString& caption) {
    auto* e = new QLineEdit(owner);
    e->setReadOnly(true);
    layout->addRow(caption, e);
    return e;
}

MessageStatusBar* acc_StatusBar(QWidget* owner, QVBoxLayout* layout, const QString& code) {
    auto* bar = new MessageStatusBar(owner);
    bar->addPanel(code, 70);
    bar->addPanel(QString(), 300, true);
    bar->addPanel(QString(), 200);
    layout->addWidget(bar);
    return bar;
}

void acc_ShowColumns(BrtGrid& grid, const std::vector<std::pair<const char*, const char*>>& columns) {
    for (const QString& name : grid.columnOrder()) grid.setColumnVisible(name, false);
    int position = 0;
    for (const auto& [field, caption] : columns) {
        const QString f = QLatin1String(field);
        if (grid.logicalColumn(f) < 0) continue;
        grid.setCaption(f, QString::fromUtf8(caption));
        grid.setColumnVisible(f, true);
        grid.moveColumn(f, position++);
    }
    grid.markDesignedLayout();
}

bool acc_ReportRunRefused(const ReportRunLock& lock, MessageStatusBar* bar) {
    if (lock.held()) return false;
    sg_SetStatusPanel(QStringLiteral("Warn"), ReportRunLock::busyText(), bar, 1);
    return true;
}

void acc_ShowHint(MessageStatusBar* bar, const QString& text) {
    sg_SetStatusPanel(QStringLiteral("Info"), text, bar, 2);
    // The panel draws its text at 8 points after a 30 pixel icon.
    const int panel = bar->hasButtonPanel() ? 3 : 2;
    QFont f = bar->font();
    f.setPointSize(8);
    const int wide = 30 + QFontMetrics(f).horizontalAdvance(text) + 10;
    if (bar->panelRect(panel).width() < wide) bar->setPanelWidth(panel, wide);
}

void acc_Shortcut(QWidget* owner, const QKeySequence& key, const std::function<void()>& run) {
    auto* a = new QAction(owner);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, owner, run);
    owner->addAction(a);
}

QString acc_Money(double v) { return QString::number(v, 'f', 2); }

QString acc_GridMoney(double v) { return sg_FormatNumber(v, 2); }

double acc_ParseMoney(QString text, bool* ok) { return text.remove(QLatin1Char(' ')).remove(QLatin1Char(',')).trimmed().toDouble(ok); }

QString FieldEdits::text(const QString& name) const {
    const QLineEdit* e = edits_.value(name);
    return e ? e->text() : QString();
}

void FieldEdits::setText(const QString& name, const QString& text) const {
    if (QLineEdit* e = edits_.value(name)) e->setText(text);
}
