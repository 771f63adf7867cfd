/*
 * Supplies the set-up and display helpers shared by the account tool windows. The two set-up
 * functions lay out the status panels and bind actions to buttons; a workspace window then also
 * gets an event filter that reactivates its opener on close, while a dialog gets an F1 shortcut
 * instead. Much of it works by object name: an action "acX" belongs to the tool button "dxX". The
 * status panels are addressed by number, so their order is shared by all the helpers that write to
 * them.
 */
#include "tools/accounts/ToolFormParts.h"

#include "core/ui/BrtGrid.h"
#include "core/ui/TfrmBRT710.h"

#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/ReportRunLock.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>

QLineEdit* acc_HeaderEdit(QWidget* owner, QFormLayout* layout, const QString& caption) {
    auto* e = new QLineEdit(owner);
    e->setReadOnly(true);
    layout->addRow(caption, e);
    return e;
}

MessageStatusBar* acc_StatusBar(QWidget* owner, QVBoxLayout* layout, const QString& code) {
    auto* bar = new MessageStatusBar(owner);
    acc_SetUpStatusBar(bar, code);
    layout->addWidget(bar);
    return bar;
}

void acc_SetUpStatusBar(MessageStatusBar* bar, const QString& code) {
    // Panels are numbered in the order they are added: 0 the code, 1 messages, 2 hints. Adding one
    // in between would send messages and hints to the wrong place.
    bar->addPanel(code, 70);
    bar->addPanel(QString(), 300, true);
    bar->addPanel(QString(), 200);
}

void acc_BindActions(QWidget* form) {
    // Only actions directly under the form are bound, so those belonging to nested widgets keep
    // their own shortcuts.
    for (QAction* a : form->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        const QString name = a->objectName();
        if (!name.startsWith(QLatin1String("ac"))) continue;
        // The shortcut then works only while the form or one of its children has the focus, and
        // for that the action must also be added to the form, as the next line does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        form->addAction(a);
        // For "acSave", mid(2) gives "Save" and the button looked for is "dxSave". An action
        // without a button still works by its key.
        if (auto* item = form->findChild<QToolButton*>(QStringLiteral("dx") + name.mid(2))) item->setDefaultAction(a);
    }
}

namespace {

// Watches a tool window's close.
class OpenerReturn : public QObject {
public:
    // The tool is the parent, so the filter is destroyed with it. The area and opener are held
    // through QPointer because either may be gone before the tool closes.
    OpenerReturn(QWidget* tool, QMdiArea* area, QMdiSubWindow* opener) : QObject(tool), area_(area), opener_(opener) {
        setObjectName(QStringLiteral("OpenerReturn"));
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            RemoveOpenForm(sg_FormHint(static_cast<QWidget*>(watched)));
            // After the closing window's frame has gone.
            QTimer::singleShot(0, area_, [area = area_, opener = opener_, kind = kind_, text = text_] {
                // The lambda works on copies, since this object may already have been deleted with
                // its tool when the timer fires; the copied QPointers turn null if the area or
                // opener went meanwhile.
                if (!area || !opener) return;
                area->setActiveSubWindow(opener);
                if (text.isEmpty() || !opener->widget()) return;
                if (auto* bar = opener->widget()->findChild<MessageStatusBar*>()) sg_SetStatusPanel(kind, text, bar, 1);
            });
        }
        // The event is only observed; returning true would swallow it and the window would never
        // close.
        return false;
    }
    // Has to be called before the tool closes, because the text is copied at the close event. A
    // second call replaces the first message.
    void tell(const QString& kind, const QString& text) {
        kind_ = kind;
        text_ = text;
    }

private:
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> opener_;
    QString kind_, text_;
};

}  // namespace

void acc_ReturnToOpener(QWidget* tool) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QMdiArea*> areas = top->findChildren<QMdiArea*>();
        // findChildren does not return the widget itself, so an area that is itself a top-level
        // window is added by hand.
        if (auto* area = qobject_cast<QMdiArea*>(top)) areas.prepend(area);
        for (QMdiArea* area : areas)
            if (QMdiSubWindow* opener = area->currentSubWindow()) {
                tool->installEventFilter(new OpenerReturn(tool, area, opener));
                return;
            }
    }
    // Without a workspace there is nothing to return to; the list still
    // loses the window.
    tool->installEventFilter(new OpenerReturn(tool, nullptr, nullptr));
}

void acc_TellOpener(QWidget* tool, const QString& kind, const QString& text) {
    // A tool that never went through acc_ReturnToOpener has no such child, and the message is
    // dropped silently.
    if (auto* r = tool->findChild<OpenerReturn*>(QStringLiteral("OpenerReturn"), Qt::FindDirectChildrenOnly)) r->tell(kind, text);
}

QStringList acc_ShownItems(const QWidget* navigation) {
    QStringList out;
    for (const QGroupBox* g : navigation->findChildren<QGroupBox*>()) {
        // isVisibleTo asks whether the group would show once the navigation does, so the answer is
        // right even before the window is on screen.
        if (!g->isVisibleTo(navigation)) continue;
        QStringList items;
        for (const QToolButton* b : g->findChildren<QToolButton*>())
            if (b->isVisibleTo(navigation)) items << b->text();
        out << g->title() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return out;
}

void acc_ShowItem(QWidget* form, const QString& name, bool on) {
    if (auto* item = form->findChild<QToolButton*>(QStringLiteral("dx") + name)) item->setVisible(on);
    // Hiding the button alone would leave the shortcut working, so the action is disabled with it.
    if (auto* a = form->findChild<QAction*>(QStringLiteral("ac") + name)) a->setEnabled(on);
}

void acc_ShowColumns(BrtGrid& grid, const std::vector<std::pair<const char*, const char*>>& columns) {
    for (const QString& name : grid.columnOrder()) grid.setColumnVisible(name, false);
    int position = 0;
    for (const auto& [field, caption] : columns) {
        const QString f = QLatin1String(field);
        // The position advances only for fields the grid has, so the order has no gaps: with A, B
        // and C asked for and B lacking, A goes to 0 and C to 1.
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
    // The panel only grows: a text 250 pixels wide needs 290 and widens a panel of 200, and a
    // shorter hint later leaves it at 290.
    if (bar->panelRect(panel).width() < wide) bar->setPanelWidth(panel, wide);
}

void acc_Shortcut(QWidget* owner, const QKeySequence& key, const std::function<void()>& run) {
    auto* a = new QAction(owner);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(a, &QAction::triggered, owner, run);
    owner->addAction(a);
}

QToolButton* acc_NavItem(const QWidget* navigation, const QString& caption) {
    for (QToolButton* b : navigation->findChildren<QToolButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void acc_FitToContents(QWidget* tool) {
    // Pending layout changes, such as a panel just shown, must be applied first or the minimum
    // size would be the old one.
    if (QLayout* l = tool->layout()) l->activate();
    const QSize need = tool->minimumSizeHint();
    auto* frame = qobject_cast<QMdiSubWindow*>(tool->parentWidget());
    if (!frame) {
        tool->resize(tool->size().expandedTo(need));
        return;
    }
    // The difference between frame and tool is the border and title bar. A tool needing 600 by 400
    // inside a frame 10 wider and 30 taller needs a frame of 610 by 430.
    QSize size = frame->size().expandedTo(need + (frame->size() - tool->size()));
    QPoint at = frame->pos();
    if (QMdiArea* area = frame->mdiArea()) {
        const QSize room = area->viewport()->size();
        size = size.boundedTo(room);
        // The frame is moved back inside the area: with room for 1000, a width of 700 and x at
        // 400, x becomes 300.
        at.setX(std::max(0, std::min(at.x(), room.width() - size.width())));
        at.setY(std::max(0, std::min(at.y(), room.height() - size.height())));
    }
    frame->setGeometry(QRect(at, size));
}

void acc_SetUpToolWindow(QWidget* form, MessageStatusBar* bar, const QString& code) {
    acc_SetUpStatusBar(bar, code);
    acc_BindActions(form);
    acc_ReturnToOpener(form);
}

void acc_SetUpToolDialog(QWidget* dialog, MessageStatusBar* bar, const QString& code) {
    acc_SetUpStatusBar(bar, code);
    acc_BindActions(dialog);
    acc_OfferTechnicalNotes(dialog, code);
}

void acc_OfferTechnicalNotes(QWidget* dialog, const QString& formCode) {
    acc_Shortcut(dialog, QKeySequence(Qt::Key_F1), [formCode] { sfbrt_ShowFormHelp(formCode); });
}

QString acc_Money(double v) { return QString::number(v, 'f', 2); }

QString acc_GridMoney(double v) { return sg_FormatNumber(v, 2); }


QString FieldEdits::text(const QString& name) const {
    const QLineEdit* e = edits_.value(name);
    // An unknown name reads as empty text, which the caller cannot tell from an empty edit.
    return e ? e->text() : QString();
}

void FieldEdits::setText(const QString& name, const QString& text) const {
    if (QLineEdit* e = edits_.value(name)) e->setText(text);
}
