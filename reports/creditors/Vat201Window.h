#pragma once
// The window of the VAT201 drill-downs: a read-only grid over the rows of
// a query or of rows built in code, the navigation bar with "Exit" (and
// the form's own items), a line of the sums of its amount columns, the
// status bar (report code, messages) and the main toolbar's grid keys.
// A drill-down takes its inputs from the return area when it is made.
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class BrtGrid;
class MessageStatusBar;
class NavBar;
class QGroupBox;
class QKeySequence;

class Vat201Window : public QWidget, public ToolbarClient {
public:
    Vat201Window(const QString& code, const QString& caption, const QString& toolbar);

    BrtGrid* grid() const { return grid_; }
    MessageStatusBar* StatusBar1() const { return status_; }
    const QString& code() const { return code_; }

    QSize sizeHint() const override { return {1000, 560}; }
    QString toolbarFlags() const override { return toolbar_; }
    void toolbarKeyPress(QObject* sender, int key) override;
    // The grid to a workbook "<code>-<time stamp>.xlsx"; the file.
    QString acGridExcelExecute();
    void acGridPrintExecute();
    // Builds the rows again (toolbar key 128).
    virtual void BuildGrid() = 0;

protected:
    // Shows rows: the captions given (field, caption), the columns not
    // named hidden, and the grid's footer with the sums of the summed columns.
    void showRows(const brt::db::ResultSet& rows, const std::vector<std::pair<const char*, const char*>>& captions,
                  const QStringList& summed);
    NavBar* nav() const { return nav_; }
    // A key of this window alone (not of the other windows of the workspace).
    void addKey(const QKeySequence& key, std::function<void()> run);
    QGroupBox* addNavGroup(const QString& name, const QString& caption);
    void addNavItem(QGroupBox* group, const QString& name, const QString& caption, std::function<void()> run);

private:
    QString code_, toolbar_;
    BrtGrid* grid_;
    NavBar* nav_;
    MessageStatusBar* status_;
};
