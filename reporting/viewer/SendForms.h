#pragma once
// What the viewer's two send forms (TfrmREP000A, TfrmBRT930) share: the
// status bar with the form's code, F10 as the send key, a failed check shown
// on the form.
#include <QDialog>
#include <QString>
#include <functional>

class MessageStatusBar;
class QWidget;

// Panels of the form's status bar (its code, then the message panel) and
// the send key.
void rep_SetUpSendForm(QDialog& form, MessageStatusBar& statusBar, const QString& code, std::function<void()> send);
// The text of a failed check as an error on the status bar, the focus on
// the field (when given); false, for `return rep_CheckFailed(...)`.
bool rep_CheckFailed(MessageStatusBar& statusBar, const QString& text, QWidget* focus);

