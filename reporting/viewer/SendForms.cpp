/*
 * Equips a send dialog with status panels and an F10 action, then reports failed checks in panel
 * 1, the stretch panel added second.
 */
#include "reporting/viewer/SendForms.h"

#include "core/ui/MessageStatusBar.h"

#include <QAction>

void rep_SetUpSendForm(QDialog& form, MessageStatusBar& statusBar, const QString& code, std::function<void()> send) {
    statusBar.addPanel(code, 80);
    statusBar.addPanel(QString(), 300, true);
    auto* key = new QAction(&form);
    key->setShortcut(QKeySequence(Qt::Key_F10));
    QObject::connect(key, &QAction::triggered, &form, std::move(send));
    // The shortcut fires only once the action belongs to a widget; being its parent is not enough.
    form.addAction(key);
}

bool rep_CheckFailed(MessageStatusBar& statusBar, const QString& text, QWidget* focus) {
    sg_SetStatusPanel(QStringLiteral("Error"), text, &statusBar, 1);
    if (focus) focus->setFocus();
    return false;
}
