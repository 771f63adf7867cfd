#pragma once
// The layout the searchable pick lists share: a search panel (hidden until a
// search is asked for) above the grid on the left, the list's options and
// searches in a column of buttons on the right.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

struct PickLayout {
    QGroupBox* searchPanel = nullptr;
    QLabel* searchLabel = nullptr;
    QLineEdit* searchEdit = nullptr;
    QPushButton* search = nullptr;  // runs the search
    QPushButton* hide = nullptr;    // hides the panel
    QTableWidget* grid = nullptr;   // read-only, one row selected at a time
    QVBoxLayout* buttons = nullptr;
};

// Lays `dialog` out: the panel titled `panelTitle` with its hide button
// captioned `hideCaption`; the grid with `headers`, those from
// `visibleColumns` on hidden. The search and hide buttons and a double
// click are left to the caller to connect.
PickLayout pick_Layout(QDialog* dialog, const QString& panelTitle, const QString& hideCaption, const QStringList& headers,
                       int visibleColumns);
// A caption above a group of buttons in the right-hand column.
void pick_Heading(QDialog* dialog, const PickLayout& layout, const QString& caption);
// A button of the right-hand column (Enter does not press it).
void pick_Button(QDialog* dialog, const PickLayout& layout, const QString& caption, const std::function<void()>& slot);
// Closes the right-hand column and gives the dialog its size.
void pick_Finish(QDialog* dialog, const PickLayout& layout);
