#pragma once
// The small widget builders the shell's hand-built forms share.
#include <QString>
#include <QStringList>

class MessageStatusBar;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace shell {

// A field being edited is light yellow; password fields show "#" for each
// character, as the suite's forms do.
inline const QString kFieldEditing = QStringLiteral("QLineEdit:focus, QComboBox:focus { background: rgb(255, 235, 168); } "
                                              "QLineEdit { lineedit-password-character: 35; }");

// The status bar of a hand-built form: the form code, its caption and the
// message panel that takes the rest. The first puts the panels into a bar
// the form's layout already holds.
void addFormPanels(MessageStatusBar* statusBar, const QString& formCode, const QString& caption);
MessageStatusBar* formStatusBar(QWidget* parent, const QString& formCode, const QString& caption);

// A read-only pick list: whole rows, one at a time, no row numbers.
QTableWidget* grid(QWidget* parent, const QStringList& headers);
QLineEdit* readOnly(QWidget* parent);
// A password field of the suite's ten characters.
QLineEdit* passwordField(QWidget* parent);
// Upper-case typing, as the suite's password and code fields have it.
void upperCase(QLineEdit* e);

}  // namespace shell
