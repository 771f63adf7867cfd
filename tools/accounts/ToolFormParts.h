#pragma once
// The pieces every account tool window is made of: read-only header edits
// by caption, the status bar with the tool's code, shortcuts, and money as
// the tools show it.
#include <QHash>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class BrtGrid;
class ReportRunLock;
class MessageStatusBar;
class QToolButton;
class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// A read-only edit added to the form layout under its caption.
QLineEdit* acc_HeaderEdit(QWidget* owner, QFormLayout* layout, const QString& caption);
// The status bar: the code, the message panel, a hint panel.
MessageStatusBar* acc_StatusBar(QWidget* owner, QVBoxLayout* layout, const QString& code);
// The same panels on a bar of a window's layout.
void acc_SetUpStatusBar(MessageStatusBar* bar, const QString& code);
// Binds a laid-out window's actions: each action "acX" works for the window
// and its children by its shortcut, and the navigation item "dxX" (a tool
// button) runs it and shows its caption.
void acc_BindActions(QWidget* form);
// A window opened from another window of the workspace: when it closes it
// leaves the open-forms list and the window that was active when it was
// made (the one it was opened from) becomes active again. Call in the
// constructor.
void acc_ReturnToOpener(QWidget* tool);
// The statement the tool returns to shows the message (kind "Info",
// "Warn" or "Error") in its status panel 1 once it is active again.
void acc_TellOpener(QWidget* tool, const QString& kind, const QString& text);
// What a laid-out navigation bar shows, a line per shown group:
// "Options: Save, Exit".
QStringList acc_ShownItems(const QWidget* navigation);
// The item of a navigation column by its caption; null when there is none.
QToolButton* acc_NavItem(const QWidget* navigation, const QString& caption);
// Shows or hides a navigation item with its action enabled or not.
void acc_ShowItem(QWidget* form, const QString& name, bool on);
// A hint in the hint panel, the panel widened to show it whole.
void acc_ShowHint(MessageStatusBar* bar, const QString& text);
// True when the lock was not had (another report is running): the bar's
// message panel says so and the caller prints nothing.
bool acc_ReportRunRefused(const ReportRunLock& lock, MessageStatusBar* bar);
// A shortcut of the window and its children.
void acc_Shortcut(QWidget* owner, const QKeySequence& key, const std::function<void()>& run);
// Grows the window (its frame in the workspace) to what its layout needs
// now, such as a panel just shown below the grid, within the workspace.
void acc_FitToContents(QWidget* tool);
// A tool window's set-up after its form: the status bar's panels and its
// actions on their items and keys; a window of the workspace goes back to
// its opener when it closes, a dialog shows its own technical notes on F1.
void acc_SetUpToolWindow(QWidget* form, MessageStatusBar* bar, const QString& code);
void acc_SetUpToolDialog(QWidget* dialog, MessageStatusBar* bar, const QString& code);
// F1 in a modal tool window shows its technical notes (the main window's
// F1 serves the windows of the workspace).
void acc_OfferTechnicalNotes(QWidget* dialog, const QString& formCode);
// Shows the named columns (field, UTF-8 caption) in that order and hides
// the others, as the window's designed layout; names the rows lack are
// passed over.
void acc_ShowColumns(BrtGrid& grid, const std::vector<std::pair<const char*, const char*>>& columns);
// Two decimals, "." and no grouping.
QString acc_Money(double v);
// Money in a grid: two decimals with thousands separators ("%.2n").
QString acc_GridMoney(double v);

// Edits by name, as the detail windows keep them.
class FieldEdits {
public:
    void add(const QString& name, QLineEdit* edit) { edits_.insert(name, edit); }
    QLineEdit* edit(const QString& name) const { return edits_.value(name); }
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text) const;

private:
    QHash<QString, QLineEdit*> edits_;
};
