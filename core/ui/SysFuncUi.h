#pragma once
// The helpers that work on widgets: combo search, grid clearing and window
// placement.
#include <QString>

#include <functional>

class QComboBox;
class QObject;
class QTableWidget;
class QWidget;

// Index of the first item whose trimmed text (with codeOnly: its code before
// "-") equals the trimmed code; -1 when none.
int sg_FindComboItem(const QString& code, const QComboBox* combo, bool codeOnly);
// Trimmed text of a column of the selected item of a multi-column combo
// (the columns of its model).
QString sg_GetColumnComboText(const QComboBox* combo, int column);
// Index of the last item whose trimmed column text equals the trimmed text;
// 0 when none.
int sg_FindColumnComboItem(const QString& text, const QComboBox* combo, int column);

// Empties a grid whose header is its fixed row. Every data row (the last row
// is the footer when hasFooter) gets the window colour and empty cells; then
// mode 0 or 1 leaves one empty data row (and the footer when hasFooter,
// emptied in every column with mode 0, the visible ones with mode 1); other
// modes keep the row count.
void sg_ClearGridRows(QTableWidget* grid, bool hasFooter, int mode);

// Window placement on the screen that holds the form.
int sg_CentreTop(const QWidget* form, int steps);
int sg_CentreLeft(const QWidget* form, int steps);
void sg_PlaceForm(QWidget* form, int down, int across, bool stretch);

// Adds a separator and the item to the window menu of the form's MDI frame,
// once per text; false when the form has no frame (yet) or no such menu.
bool sg_AddWindowMenuItem(QWidget* form, const QString& text, const std::function<void()>& run);

// Drops every connection of the form's children to the form. A form's
// destructor calls it first: ~QWidget takes the focus off a focused field
// after the form's members are gone, and no exit check may run then.
void sg_DropChildConnections(QObject* form);
