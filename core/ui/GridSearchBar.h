#pragma once
// The search bar under a string grid: while shown, the rows that do not
// hold its text (in any cell, any letter case) are hidden; hiding it shows
// every row again and gives the focus back to the grid.
#include <QLineEdit>

class QTableWidget;

class TGridSearchBar : public QLineEdit {
    Q_OBJECT
public:
    TGridSearchBar(QTableWidget* grid, QWidget* parent);
    QTableWidget* grid() const { return grid_; }
    bool shown() const;
    // Shows the bar with the focus in it, or hides it and focuses the grid.
    void toggle();
    void showBar();
    void hideBar();
    // Rows of the grid left visible by the search.
    int visibleRows() const;

private:
    void filter(const QString& text);
    QTableWidget* grid_;
};
