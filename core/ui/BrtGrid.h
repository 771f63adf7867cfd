#pragma once
// The program's data grid: a table view over a result set with the user's
// own arrangement of it (column order, visibility, widths, sort, grouping),
// a filter, a find panel, a group box, printing and the Excel export. Every
// screen with a list of rows uses it; the main toolbar's grid buttons reach
// it through handleToolbarKey.
#include "core/db/ResultSet.h"
#include "core/ui/GridFilter.h"
#include "core/ui/GridModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPagedPaintDevice;
class QTableView;

// The pseudo key codes of the main toolbar's grid buttons.
namespace GridKey {
constexpr int Print = 124;
constexpr int Customise = 125;
constexpr int Excel = 126;
constexpr int Find = 127;
constexpr int Restore = 128;
constexpr int First = 129;
constexpr int Previous = 130;
constexpr int Next = 131;
constexpr int Last = 132;
constexpr int GroupBox = 133;
constexpr int ColumnSorting = 134;
}  // namespace GridKey

// What the footer row shows under a column.
enum class GridFooterKind {
    None,
    Sum,    // the sum of the column over the rows shown, in the column's format
    Count,  // the number of the rows shown with a value in the column
    Text,   // a fixed text ("Posting Total")
};

// One line of the customisation list.
struct GridColumnChoice {
    QString name;
    QString caption;
    bool visible = true;
};

class BrtGrid : public QWidget {
    Q_OBJECT
public:
    explicit BrtGrid(QWidget* parent = nullptr);
    ~BrtGrid() override;

    // The screen id under which the user's layout is kept (the form's unit
    // name, "BRT021"); the export file is named after exportName, which
    // defaults to it.
    void setScreenId(const QString& id) { screenId_ = id; }
    const QString& screenId() const { return screenId_; }
    void setExportName(const QString& name) { exportName_ = name; }
    QString exportName() const { return exportName_.isEmpty() ? screenId_ : exportName_; }
    // The print title's second part: callers pass their form code, " - "
    // and the screen's title.
    void setPrintTitle(const QString& title) { printTitle_ = title; }
    const QString& printTitle() const { return printTitle_; }

    // Replaces the rows. The column arrangement is kept for columns of the
    // same names; the first result set fixes the designed layout.
    void setResultSet(brt::db::ResultSet rows);
    // Takes the present arrangement as the designed one (after the screen
    // set its captions, widths and order).
    void markDesignedLayout();

    GridDataModel* dataModel() const { return data_; }
    GridProxyModel* proxyModel() const { return proxy_; }
    GridGroupModel* groupModel() const { return group_; }
    QTableView* view() const { return view_; }

    // ---- columns, by field name (any case) ----
    int columnCount() const;
    int logicalColumn(const QString& name) const;  // -1 when none
    QString columnName(int logical) const;
    QStringList columnOrder() const;     // every column, in the order shown
    QStringList visibleColumns() const;  // the shown ones, in order
    void moveColumn(const QString& name, int visualPosition);
    void setColumnVisible(const QString& name, bool visible);
    bool isColumnVisible(const QString& name) const;
    void setColumnWidth(const QString& name, int width);
    int columnWidth(const QString& name) const;
    void setCaption(const QString& name, const QString& caption);

    // Columns whose names hold "cost", "profit" or "gp" (any case) are for
    // users with the view-cost right only ("profit" and "gp" also need the
    // view-profit right); for the others they stay hidden whatever a layout
    // or a customisation says.
    static bool isCostColumnName(const QString& name);
    bool mayShowColumn(const QString& name) const;

    // ---- sort, group, filter, find ----
    void setSort(const QString& column, Qt::SortOrder order = Qt::AscendingOrder);
    QString sortColumn() const;
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    void setColumnSortingEnabled(bool on);
    bool columnSortingEnabled() const { return sortingOn_; }
    void setGroupColumn(const QString& column);  // empty: no grouping
    QString groupColumn() const;
    void setFilter(const GridFilter& filter);
    const GridFilter& filter() const;
    void setFindText(const QString& text);
    QString findText() const;
    void setFindPanelVisible(bool visible);
    bool findPanelVisible() const;
    void setGroupBoxVisible(bool visible);
    bool groupBoxVisible() const;

    // The rows that pass the filter and the find text, in the order shown
    // (every group expanded): data-model row numbers.
    std::vector<int> filteredRows() const;
    int filteredRowCount() const;
    // The shown text and the raw value of a column of a data-model row.
    QString cellText(int dataRow, const QString& column) const;
    QVariant cellValue(int dataRow, const QString& column) const;
    // The data-model row of the current row of the view; -1 on a group row
    // or when there is none.
    int currentDataRow() const;

    // ---- footer ----
    // A row under the grid with a sum, a count or a text under chosen
    // columns; the sums and counts are over the rows that pass the filter
    // and the find text. It shows while any column has one, and it is part
    // of the printed grid and of the Excel export. Set by field name, it
    // stays for the next result set.
    void setFooter(const QString& column, GridFooterKind kind, const QString& text = QString());
    void setFooterSums(const QStringList& columns);
    void clearFooter();
    bool hasFooter() const;
    // The footer's text under a column as the grid shows it (empty: none),
    // and the value of a sum or a count.
    QString footerText(const QString& column) const;
    double footerValue(const QString& column) const;
    QWidget* footerBar() const { return footerBar_; }

    // ---- layout text (what SysSaveGrids keeps) ----
    // INI-style: a [Grid] section with the sort and the grouping, then one
    // [Column<n>] section per column in the order shown (Name, Visible,
    // Width).
    QString layoutText() const;
    // Applies a layout text; columns it does not name keep their place after
    // the named ones, names it has that the grid lacks are passed over.
    void restoreLayout(const QString& text);
    void restoreDesignedLayout();

    // ---- customisation ----
    // The columns the customisation dialog lists, in the order shown; the
    // ones the user may not see are left out.
    std::vector<GridColumnChoice> customisableColumns() const;
    // Moves the listed columns to the front in the list's order, then shows
    // or hides each as the list says; columns not listed stand after them.
    void applyCustomisation(const std::vector<GridColumnChoice>& choices);

    // ---- output ----
    // The visible columns in their order, the filtered rows (groups
    // expanded), numbers and dates as typed cells. False with the reason on
    // failure.
    bool exportToXlsx(const QString& path, QString* error = nullptr) const;
    // Pages with the suite's grid print header: sfbrt_SetGridPrintHeader
    // gives the lines, the header font and the page margins.
    void printTo(QPagedPaintDevice& device, const QString& title, const QString& extra) const;
    bool printToPdf(const QString& path, const QString& title, const QString& extra) const;
    // The number of pages of the last printTo.
    int lastPageCount() const { return lastPages_; }

    // The main toolbar's grid keys; false for a code the grid has no use for.
    bool handleToolbarKey(int code);
    // The grid's pop-up menu: "Customise Grid", "Print Grid", "Export Grid to Excell".
    QMenu* popupMenu() const { return menu_; }

    // Moves the current row; false when there is no row.
    bool goFirst();
    bool goPrevious();
    bool goNext();
    bool goLast();

signals:
    void layoutApplied();

private:
    friend class GridFooterBar;
    struct FooterItem {
        GridFooterKind kind = GridFooterKind::None;
        QString text;
    };
    const FooterItem* footerItem(int logical) const;
    QString footerTextOf(int logical) const;
    double footerValueOf(int logical) const;
    void footerChanged();
    void applyCostRule();
    void applySortKeys();
    void updateGroupTextColumn();
    void fillGroupCombo();
    void onHeaderClicked(int logical);
    void onRowActivated(const QModelIndex& index);
    bool goToRow(int row);
    void showMenu(const QPoint& pos);

    QString screenId_, exportName_, printTitle_;
    GridDataModel* data_;
    GridProxyModel* proxy_;
    GridGroupModel* group_;
    QTableView* view_;
    QWidget* findPanel_;
    QLineEdit* findEdit_;
    QWidget* groupPanel_;
    QComboBox* groupCombo_;
    QMenu* menu_;
    QWidget* footerBar_;
    QHash<QString, FooterItem> footer_;  // by upper-case field name
    mutable std::vector<double> footerValues_;  // by logical column, while valid
    mutable bool footerValid_ = false;
    QString designed_;
    bool haveDesigned_ = false;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sortingOn_ = true;
    mutable int lastPages_ = 0;
};
