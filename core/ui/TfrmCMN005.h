#pragma once
// "Grid Customisation Settings": a check list of the grid's columns that the
// user may see, in the order shown; the user ticks, orders and then saves,
// exits or restores the defaults.
#include "core/ui/BrtGrid.h"

#include <QDialog>
#include <vector>

class QAction;
class QListWidget;

class TfrmCMN005 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN005(QWidget* parent = nullptr);

    bool xApply = false, xSave = false, xDelete = false;
    QListWidget* clGridColumns;
    QAction* actMoveUp;
    QAction* actMoveDown;

    void setColumns(const std::vector<GridColumnChoice>& columns);
    std::vector<GridColumnChoice> columns() const;

    // The navigation bar's items.
    void saveSettings();     // F10
    void exitForm();         // Esc
    void restoreDefaults();  // F9
    void selectAll();        // F2
    void deselectAll();      // F3
    void moveUp();           // Ctrl+Up
    void moveDown();         // Ctrl+Down

private:
    void updateMoves();
    std::vector<GridColumnChoice> source_;
};
