/*
 * Shows a result set in a table with sorting, grouping, filtering, searching, a footer and a
 * layout that can be saved as text. Rows pass from the data model through the proxy, which sorts
 * and filters, to the group model, which adds heading rows for the view. Columns are addressed by
 * name from outside and by logical index inside, while their order and visibility live in the
 * view's header. Footer values are cached until the proxy or the footer setup changes. New data
 * keeps the user's layout, and every restored layout ends with the rule that hides cost columns.
 */
#include "core/ui/BrtGrid.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/GridLayouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

using brt::db::ColumnType;

namespace {

// A layout text as sections of name=value lines, in order.
struct IniSection {
    QString name;
    // Keys are stored in lower case, so lookups must use lower-case names. A key repeated within
    // one section keeps its last value.
    QHash<QString, QString> values;
};

std::vector<IniSection> parseIni(const QString& text) {
    std::vector<IniSection> out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the "\r" left over from the CRLF line ends that layoutText writes.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            out.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without a name, and lines before the first section, are dropped. Only the first
        // "=" splits the line, so a value may itself contain one: "Name=A=B" gives "A=B".
        if (eq <= 0 || out.empty()) continue;
        out.back().values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return out;
}

}  // namespace

// The footer row: one cell under each shown column, lined up with the
// view's columns and scrolled with them.
class GridFooterBar : public QWidget {
public:
    explicit GridFooterBar(BrtGrid* grid) : QWidget(grid), grid_(grid) {
        setObjectName(QStringLiteral("GridFooter"));
        // Qt no longer clears the background with this attribute, so paintEvent has to fill the
        // whole rectangle itself before it draws the cells.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return {0, fontMetrics().height() + 8}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        const QTableView* v = grid_->view();
        const QHeaderView* h = v->horizontalHeader();
        // Left edge of the view's viewport in footer coordinates: with the viewport at x 3 and the
        // footer at x 1 within the grid, the offset is 2. Clipping to the viewport's width keeps
        // half-scrolled cells from spilling past the table.
        const int offset = v->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
        p.setClipRect(QRect(offset, 0, v->viewport()->width(), height()));
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        const QFontMetrics fm(bold);
        for (int l = 0; l < h->count(); ++l) {
            if (h->isSectionHidden(l)) continue;
            // sectionViewportPosition already includes the horizontal scroll and the visual order,
            // so looping over logical indexes still puts each cell under its column.
            const QRect cell(offset + h->sectionViewportPosition(l), 1, h->sectionSize(l), height() - 2);
            if (cell.right() < offset || cell.left() > offset + v->viewport()->width()) continue;
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const BrtGrid::FooterItem* item = grid_->footerItem(l);
            if (!item) continue;
            const QRect inner = cell.adjusted(4, 0, -4, 0);
            const bool number = item->kind != GridFooterKind::Text;
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(inner, (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       fm.elidedText(grid_->footerTextOf(l), Qt::ElideRight, inner.width()));
        }
    }

private:
    BrtGrid* grid_;
};

BrtGrid::BrtGrid(QWidget* parent) : QWidget(parent) {
    data_ = new GridDataModel(this);
    proxy_ = new GridProxyModel(this);
    proxy_->setDataModel(data_);
    group_ = new GridGroupModel(this);
    group_->setProxy(proxy_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    findPanel_ = new QWidget(this);
    auto* fl = new QHBoxLayout(findPanel_);
    fl->setContentsMargins(4, 2, 4, 2);
    fl->addWidget(new QLabel(QStringLiteral("Find"), findPanel_));
    findEdit_ = new QLineEdit(findPanel_);
    findEdit_->setObjectName(QStringLiteral("edtFind"));
    fl->addWidget(findEdit_, 1);
    auto* clear = new QPushButton(QStringLiteral("Clear"), findPanel_);
    fl->addWidget(clear);
    findPanel_->hide();
    // setFindText writes the text back into this edit with signals blocked, otherwise the two
    // would call each other.
    connect(findEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { setFindText(t); });
    connect(clear, &QPushButton::clicked, findEdit_, &QLineEdit::clear);

    groupPanel_ = new QWidget(this);
    auto* gl = new QHBoxLayout(groupPanel_);
    gl->setContentsMargins(4, 2, 4, 2);
    gl->addWidget(new QLabel(QStringLiteral("Group by"), groupPanel_));
    groupCombo_ = new QComboBox(groupPanel_);
    groupCombo_->setObjectName(QStringLiteral("cmbGroupBy"));
    gl->addWidget(groupCombo_, 1);
    groupPanel_->hide();
    // activated fires for the user's choice only, so setting the index from code does not group
    // again. Entry 0 is "(none)"; the others carry the column name as item data because the text
    // shown is the caption.
    connect(groupCombo_, &QComboBox::activated, this, [this](int i) {
        setGroupColumn(i <= 0 ? QString() : groupCombo_->itemData(i).toString());
    });

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Grid"));
    view_->setModel(group_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->verticalHeader()->setDefaultSectionSize(20);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionsMovable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSortIndicatorShown(false);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(findPanel_);
    layout->addWidget(groupPanel_);
    layout->addWidget(view_, 1);
    footerBar_ = new GridFooterBar(this);
    footerBar_->hide();
    layout->addWidget(footerBar_);

    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &BrtGrid::onHeaderClicked);
    // A move can change which column comes first, and the group headings are written in the first
    // shown one.
    connect(view_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { updateGroupTextColumn(); });
    connect(view_, &QTableView::doubleClicked, this, &BrtGrid::onRowActivated);
    connect(view_, &QTableView::customContextMenuRequested, this, &BrtGrid::showMenu);
    // Spans belong to row numbers, which mean other rows after a rebuild, so all are dropped
    // before each heading row is stretched over the full width again.
    connect(group_, &GridGroupModel::rebuilt, this, [this] {
        view_->clearSpans();
        for (int r = 0; r < group_->rowCount(); ++r)
            if (group_->entry(r).group && group_->columnCount() > 1) view_->setSpan(r, 0, 1, group_->columnCount());
    });

    // The footer's sums follow the rows shown; its cells follow the columns.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &BrtGrid::footerChanged);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &BrtGrid::footerChanged);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &BrtGrid::footerChanged);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &BrtGrid::footerChanged);
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &BrtGrid::footerChanged);
    // Resizing, moving and scrolling only need a repaint. The cached footer values do not depend
    // on them, so footerChanged is not called here.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, footerBar_, qOverload<>(&QWidget::update));
    connect(view_->horizontalHeader(), &QHeaderView::sectionMoved, footerBar_, qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footerBar_, qOverload<>(&QWidget::update));

    menu_ = new QMenu(this);
    // The actions read the screen id and the title when they are triggered, so values set after
    // construction are the ones used.
    menu_->addAction(QStringLiteral("Customise Grid"), this, [this] { sfbrt_CustomiseGrid(*this, screenId_); });
    menu_->addAction(QStringLiteral("Print Grid"), this, [this] { sfbrt_PrintGrid(*this, printTitle_, QString()); });
    menu_->addAction(QStringLiteral("Export Grid to Excell"), this, [this] { sfbrt_ExportGridToExcel(*this, exportName()); });
}

BrtGrid::~BrtGrid() = default;

void BrtGrid::setResultSet(brt::db::ResultSet rows) {
    // The old layout must be read before the rows are replaced, since it is built from the columns
    // present now. It is restored by column name, so it survives a result set with other columns
    // or another order. Only the first load has nothing to keep; it hides the cost columns and
    // then records the designed layout.
    const bool first = data_->columnCount() == 0 && !haveDesigned_;
    const QString keep = first ? QString() : layoutText();
    data_->setResultSet(std::move(rows));
    if (!keep.isEmpty()) restoreLayout(keep);
    else applyCostRule();
    fillGroupCombo();
    updateGroupTextColumn();
    if (first) markDesignedLayout();
}

void BrtGrid::markDesignedLayout() {
    // Takes the current state as the one restoreDesignedLayout returns to; a later call replaces
    // the earlier snapshot.
    designed_ = layoutText();
    haveDesigned_ = true;
}

// ---- columns ----

int BrtGrid::columnCount() const { return data_->columnCount(); }
int BrtGrid::logicalColumn(const QString& name) const { return data_->columnOf(name); }
QString BrtGrid::columnName(int logical) const { return data_->columnName(logical); }

QStringList BrtGrid::columnOrder() const {
    QStringList out;
    const QHeaderView* h = view_->horizontalHeader();
    // v is a position on screen; the header turns it into the logical index that the data model
    // uses.
    for (int v = 0; v < columnCount(); ++v) out << columnName(h->logicalIndex(v));
    return out;
}

QStringList BrtGrid::visibleColumns() const {
    QStringList out;
    const QHeaderView* h = view_->horizontalHeader();
    for (int v = 0; v < columnCount(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l)) out << columnName(l);
    }
    return out;
}

void BrtGrid::moveColumn(const QString& name, int visualPosition) {
    const int l = logicalColumn(name);
    if (l < 0) return;
    QHeaderView* h = view_->horizontalHeader();
    // The column was found, so there is at least one and the clamp range is valid. With 5 columns,
    // position 9 becomes 4.
    const int to = std::clamp(visualPosition, 0, columnCount() - 1);
    const int from = h->visualIndex(l);
    if (from != to) h->moveSection(from, to);
    updateGroupTextColumn();
}

void BrtGrid::setColumnVisible(const QString& name, bool visible) {
    const int l = logicalColumn(name);
    if (l < 0) return;
    // The cost rule wins over the request: asking to show a barred column leaves it hidden.
    view_->horizontalHeader()->setSectionHidden(l, !(visible && mayShowColumn(name)));
    updateGroupTextColumn();
    // The search covers shown columns only, so a change of visibility has to run an active search
    // again with the new set.
    if (!proxy_->findText().isEmpty()) setFindText(proxy_->findText());
}

bool BrtGrid::isColumnVisible(const QString& name) const {
    const int l = logicalColumn(name);
    return l >= 0 && !view_->horizontalHeader()->isSectionHidden(l);
}

void BrtGrid::setColumnWidth(const QString& name, int width) {
    const int l = logicalColumn(name);
    if (l < 0 || width <= 0) return;
    QHeaderView* h = view_->horizontalHeader();
    // A hidden column is shown for a moment to take its new size and then hidden again, so the
    // width is there when the user shows it. Zero and negative widths are ignored.
    if (h->isSectionHidden(l)) {
        h->setSectionHidden(l, false);
        h->resizeSection(l, width);
        h->setSectionHidden(l, true);
    } else {
        h->resizeSection(l, width);
    }
}

int BrtGrid::columnWidth(const QString& name) const {
    const int l = logicalColumn(name);
    if (l < 0) return 0;
    // Although const, this touches the header for a hidden column: it is shown and hidden again,
    // and the header's resize signals reach the footer.
    QHeaderView* h = view_->horizontalHeader();
    if (!h->isSectionHidden(l)) return h->sectionSize(l);
    // A hidden section reports no size; its size comes back when shown.
    h->setSectionHidden(l, false);
    const int w = h->sectionSize(l);
    h->setSectionHidden(l, true);
    return w;
}

void BrtGrid::setCaption(const QString& name, const QString& caption) {
    data_->setCaption(name, caption);
    // The group list displays captions, so it has to be filled again.
    fillGroupCombo();
}

bool BrtGrid::isCostColumnName(const QString& name) {
    // Matches anywhere in the name and in any case, so "UnitCost" and "GPPercent" both count as
    // cost columns.
    const QString n = name.toLower();
    return n.contains(QLatin1String("cost")) || n.contains(QLatin1String("profit")) || n.contains(QLatin1String("gp"));
}

bool BrtGrid::mayShowColumn(const QString& name) const {
    if (!isCostColumnName(name)) return true;
    // The cost permission is needed for every cost column, and profit and gp columns need the
    // profit permission as well. With cost "Y" and profit "N", "UnitCost" may be shown but
    // "GrossProfit" may not; with cost "N" neither may. Blanks around the setting are ignored, but
    // a lower-case "y" does not count as permission.
    if (gAllowViewCost.trimmed() != QLatin1String("Y")) return false;
    const QString n = name.toLower();
    if ((n.contains(QLatin1String("profit")) || n.contains(QLatin1String("gp"))) &&
        gAllowViewProfit.trimmed() != QLatin1String("Y"))
        return false;
    return true;
}

void BrtGrid::applyCostRule() {
    // Only hides, never shows, so a column the user has hidden stays hidden when the rule is
    // applied again.
    QHeaderView* h = view_->horizontalHeader();
    for (int l = 0; l < columnCount(); ++l)
        if (!mayShowColumn(columnName(l))) h->setSectionHidden(l, true);
    updateGroupTextColumn();
}

// ---- sort, group, filter, find ----

void BrtGrid::setSort(const QString& column, Qt::SortOrder order) {
    // A name that is not found gives a negative index, which applySortKeys takes as no sort.
    sortColumn_ = logicalColumn(column);
    sortOrder_ = order;
    applySortKeys();
}

QString BrtGrid::sortColumn() const { return columnName(sortColumn_); }

// Governs header clicks only; setSort and a restored layout sort regardless.
void BrtGrid::setColumnSortingEnabled(bool on) { sortingOn_ = on; }

void BrtGrid::applySortKeys() {
    std::vector<GridSortKey> keys;
    // The group column has to be the first key so that the rows of one group lie together; the
    // chosen sort then orders the rows inside each group. Grouped by Branch and sorted by Amount
    // descending, each branch lists its largest amounts first.
    if (group_->groupColumn() >= 0) keys.push_back({group_->groupColumn(), Qt::AscendingOrder});
    if (sortColumn_ >= 0) keys.push_back({sortColumn_, sortOrder_});
    proxy_->setSortKeys(keys);
    QHeaderView* h = view_->horizontalHeader();
    h->setSortIndicatorShown(sortColumn_ >= 0);
    if (sortColumn_ >= 0) h->setSortIndicator(sortColumn_, sortOrder_);
}

void BrtGrid::setGroupColumn(const QString& column) {
    // An empty or unknown name removes the grouping. A column missing from the group list, such as
    // a barred cost column, leaves the list on "(none)", because findData gives -1 and the index
    // is raised to 0.
    const int l = column.trimmed().isEmpty() ? -1 : logicalColumn(column);
    group_->setGroupColumn(l);
    applySortKeys();
    const int i = l < 0 ? 0 : groupCombo_->findData(columnName(l));
    groupCombo_->setCurrentIndex(std::max(0, i));
}

QString BrtGrid::groupColumn() const { return columnName(group_->groupColumn()); }

void BrtGrid::setFilter(const GridFilter& filter) { proxy_->setGridFilter(filter); }
const GridFilter& BrtGrid::filter() const { return proxy_->gridFilter(); }

void BrtGrid::setFindText(const QString& text) {
    // Hidden columns are left out so that a row never matches on text the user can't see. The
    // columns are handed to the proxy before the text they apply to.
    std::vector<int> cols;
    const QHeaderView* h = view_->horizontalHeader();
    for (int l = 0; l < columnCount(); ++l)
        if (!h->isSectionHidden(l)) cols.push_back(l);
    if (cols.empty()) cols.push_back(-1);  // nothing shown: nothing found
    proxy_->setFindColumns(cols);
    proxy_->setFindText(text);
    if (findEdit_->text() != text) {
        const QSignalBlocker block(findEdit_);
        findEdit_->setText(text);
    }
}

QString BrtGrid::findText() const { return proxy_->findText(); }

void BrtGrid::setFindPanelVisible(bool visible) {
    findPanel_->setVisible(visible);
    // Hiding the panel also drops the search; otherwise rows would stay filtered by a text no
    // longer on screen.
    if (visible) findEdit_->setFocus();
    else if (!findText().isEmpty()) setFindText(QString());
}

// Asks isHidden because isVisible is also false while the parent window has not been shown yet.
bool BrtGrid::findPanelVisible() const { return !findPanel_->isHidden(); }
void BrtGrid::setGroupBoxVisible(bool visible) { groupPanel_->setVisible(visible); }
bool BrtGrid::groupBoxVisible() const { return !groupPanel_->isHidden(); }

void BrtGrid::fillGroupCombo() {
    // The grouping is read before the list is cleared so it can be selected again afterwards.
    // Barred cost columns are not offered.
    const QString current = groupColumn();
    const QSignalBlocker block(groupCombo_);
    groupCombo_->clear();
    groupCombo_->addItem(QStringLiteral("(none)"));
    for (int l = 0; l < columnCount(); ++l)
        if (mayShowColumn(columnName(l))) groupCombo_->addItem(data_->caption(l), columnName(l));
    const int i = current.isEmpty() ? 0 : groupCombo_->findData(current);
    groupCombo_->setCurrentIndex(std::max(0, i));
}

void BrtGrid::updateGroupTextColumn() {
    const QHeaderView* h = view_->horizontalHeader();
    // Walks in screen order and stops at the first shown column. When all are hidden, the previous
    // choice stays.
    for (int v = 0; v < columnCount(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l)) {
            group_->setGroupTextColumn(l);
            return;
        }
    }
}

std::vector<int> BrtGrid::filteredRows() const {
    std::vector<int> out;
    // Reads the proxy, not the group model: the result is in display order, holds no headings and
    // still includes the rows of collapsed groups. The numbers are row indexes of the data model,
    // as cellText and cellValue expect.
    const int n = proxy_->rowCount();
    out.reserve(size_t(n));
    for (int r = 0; r < n; ++r) out.push_back(proxy_->sourceRowOf(r));
    return out;
}

int BrtGrid::filteredRowCount() const { return proxy_->rowCount(); }

QString BrtGrid::cellText(int dataRow, const QString& column) const {
    const int c = logicalColumn(column);
    return c < 0 ? QString() : data_->displayText(dataRow, c);
}

QVariant BrtGrid::cellValue(int dataRow, const QString& column) const {
    const int c = logicalColumn(column);
    return c < 0 ? QVariant() : data_->rawValue(dataRow, c);
}

// View rows include group headings, so the group model has to translate the row before it can be
// used on the data.
int BrtGrid::currentDataRow() const { return group_->sourceRow(view_->currentIndex().row()); }

void BrtGrid::onHeaderClicked(int logical) {
    if (!sortingOn_) return;
    // A second click on the same header turns the order round; a click on another column starts
    // ascending.
    if (sortColumn_ == logical)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        sortOrder_ = Qt::AscendingOrder;
    sortColumn_ = logical;
    applySortKeys();
}

void BrtGrid::onRowActivated(const QModelIndex& index) {
    if (!index.isValid()) return;
    const auto& e = group_->entry(index.row());
    // Only headings react here: a double click opens or closes their group. Data rows are left
    // alone.
    if (e.group) group_->setExpanded(e.groupIndex, !group_->isExpanded(e.groupIndex));
}

// ---- navigation ----

bool BrtGrid::goToRow(int row) {
    // row counts view rows, headings included; the go methods below skip the headings before they
    // call this.
    if (row < 0 || row >= group_->rowCount()) return false;
    // The first shown column: a current cell in a hidden column leaves the
    // arrow keys without a cell to move from.
    const QHeaderView* header = view_->horizontalHeader();
    // Stays in use when every column is hidden. Without any columns it is -1, which the max below
    // raises to 0.
    int l = header->logicalIndex(0);
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v))) {
            l = header->logicalIndex(v);
            break;
        }
    view_->setCurrentIndex(group_->index(row, std::max(0, l)));
    view_->scrollTo(view_->currentIndex());
    return true;
}

bool BrtGrid::goFirst() {
    // Fails when no data row is on view, for example when all that is left are headings.
    for (int r = 0; r < group_->rowCount(); ++r)
        if (!group_->entry(r).group) return goToRow(r);
    return false;
}

bool BrtGrid::goLast() {
    for (int r = group_->rowCount() - 1; r >= 0; --r)
        if (!group_->entry(r).group) return goToRow(r);
    return false;
}

bool BrtGrid::goNext() {
    // Without a current cell the search starts at -1 and so finds the first data row. With
    // headings at rows 0 and 3, going on from row 2 lands on row 4; at the last data row the
    // current cell stays and the result is false.
    const int cur = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    for (int r = cur + 1; r < group_->rowCount(); ++r)
        if (!group_->entry(r).group) return goToRow(r);
    return false;
}

bool BrtGrid::goPrevious() {
    // Without a current cell the search starts past the end, so it finds the last data row.
    const int cur = view_->currentIndex().isValid() ? view_->currentIndex().row() : group_->rowCount();
    for (int r = cur - 1; r >= 0; --r)
        if (!group_->entry(r).group) return goToRow(r);
    return false;
}

// ---- footer ----

void BrtGrid::setFooter(const QString& column, GridFooterKind kind, const QString& text) {
    // Keys are upper case so that column names match in any case. An item may be set before its
    // column is loaded, since it is looked up by name only when drawn or read.
    if (kind == GridFooterKind::None) footer_.remove(column.toUpper());
    else footer_.insert(column.toUpper(), {kind, text});
    footerBar_->setVisible(!footer_.isEmpty());
    footerChanged();
}

void BrtGrid::setFooterSums(const QStringList& columns) {
    for (const QString& c : columns) setFooter(c, GridFooterKind::Sum);
}

void BrtGrid::clearFooter() {
    footer_.clear();
    footerBar_->hide();
    footerChanged();
}

bool BrtGrid::hasFooter() const { return !footer_.isEmpty(); }

const BrtGrid::FooterItem* BrtGrid::footerItem(int logical) const {
    // The pointer leads into footer_ and is valid only until that hash changes.
    const auto it = footer_.constFind(columnName(logical).toUpper());
    return it == footer_.constEnd() || logical < 0 ? nullptr : &*it;
}

void BrtGrid::footerChanged() {
    // Only marks the values as stale. A burst of model signals thus costs one new calculation, at
    // the next read.
    footerValid_ = false;
    footerBar_->update();
}

double BrtGrid::footerValueOf(int logical) const {
    // One pass over the rows fills the values of all columns, and later reads come from the cache.
    // Whatever changes the rows or the footer items must go through footerChanged, or old sums
    // remain.
    if (!footerValid_) {
        footerValues_.assign(size_t(columnCount()), 0.0);
        std::vector<int> kinds(size_t(columnCount()), 0);
        bool any = false;
        for (int l = 0; l < columnCount(); ++l) {
            const FooterItem* item = footerItem(l);
            // 0 in kinds means nothing to add up, so Sum and Count must not have the value 0 in
            // the enum. Text columns keep the value 0.0.
            if (item && item->kind != GridFooterKind::Text) kinds[size_t(l)] = int(item->kind), any = true;
        }
        if (any) {
            std::vector<long double> sums(size_t(columnCount()), 0.0L);
            for (int r : filteredRows())
                for (int l = 0; l < columnCount(); ++l) {
                    if (!kinds[size_t(l)]) continue;
                    const QVariant& v = data_->rawValue(r, l);
                    // Nulls count for neither kind: the values 5, null and 7 give a count of 2 and
                    // a sum of 12.
                    if (v.isNull()) continue;
                    if (kinds[size_t(l)] == int(GridFooterKind::Count)) sums[size_t(l)] += 1;
                    else sums[size_t(l)] += v.toDouble();
                }
            for (size_t l = 0; l < sums.size(); ++l) footerValues_[l] = double(sums[l]);
        }
        footerValid_ = true;
    }
    return logical >= 0 && logical < int(footerValues_.size()) ? footerValues_[size_t(logical)] : 0.0;
}

QString BrtGrid::footerTextOf(int logical) const {
    const FooterItem* item = footerItem(logical);
    if (!item) return QString();
    switch (item->kind) {
        case GridFooterKind::Text: return item->text;
        case GridFooterKind::Count: return sg_FormatNumber(footerValueOf(logical), 0, true);
        case GridFooterKind::Sum: {
            // Rounded first, so a sum that cancels out shows no "-0.00".
            const int d = data_->decimals(logical);
            // With 2 decimals the scale is 100: a sum of -0.001 becomes -0.1, rounds to -0, and
            // the comparison with 0 then replaces it by plain 0.0.
            const double scale = std::pow(10.0, d);
            const double v = std::round(footerValueOf(logical) * scale) / scale;
            return sg_FormatNumber(v == 0 ? 0.0 : v, d, true);
        }
        case GridFooterKind::None: break;
    }
    return QString();
}

QString BrtGrid::footerText(const QString& column) const { return footerTextOf(logicalColumn(column)); }
double BrtGrid::footerValue(const QString& column) const {
    const int l = logicalColumn(column);
    return footerItem(l) ? footerValueOf(l) : 0.0;
}

// ---- layout text ----

QString BrtGrid::layoutText() const {
    QStringList lines;
    lines << QStringLiteral("[Grid]") << QStringLiteral("Version=1")
          << QStringLiteral("Columns=%1").arg(columnCount())
          << QStringLiteral("SortColumn=") + sortColumn()
          << QStringLiteral("SortOrder=") + (sortOrder_ == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC"))
          << QStringLiteral("GroupColumn=") + groupColumn();
    // Columns are written in screen order, and restoreLayout takes their positions from the order
    // of the sections. The number in "[Column3]" is not read back, nor are Version and Columns.
    const QStringList order = columnOrder();
    for (int i = 0; i < order.size(); ++i) {
        lines << QStringLiteral("[Column%1]").arg(i) << QStringLiteral("Name=") + order[i]
              << QStringLiteral("Visible=") + (isColumnVisible(order[i]) ? QStringLiteral("1") : QStringLiteral("0"))
              << QStringLiteral("Width=%1").arg(columnWidth(order[i]));
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void BrtGrid::restoreLayout(const QString& text) {
    const auto sections = parseIni(text);
    int position = 0;
    QString sort, order, grouping;
    bool haveGrid = false;
    for (const auto& s : sections) {
        if (s.name.compare(QLatin1String("Grid"), Qt::CaseInsensitive) == 0) {
            haveGrid = true;
            sort = s.values.value(QStringLiteral("sortcolumn"));
            order = s.values.value(QStringLiteral("sortorder"));
            grouping = s.values.value(QStringLiteral("groupcolumn"));
            continue;
        }
        if (!s.name.startsWith(QLatin1String("Column"), Qt::CaseInsensitive)) continue;
        const QString name = s.values.value(QStringLiteral("name"));
        // Columns the data no longer has are skipped without using up a position. A saved order A,
        // B, C without B puts A at 0 and C at 1, and columns the text does not name end up to the
        // right.
        if (logicalColumn(name) < 0) continue;
        moveColumn(name, position++);
        bool ok = false;
        const int w = s.values.value(QStringLiteral("width")).toInt(&ok);
        if (ok && w > 0) setColumnWidth(name, w);
        // A missing Visible line means shown; only "0" hides.
        setColumnVisible(name, s.values.value(QStringLiteral("visible"), QStringLiteral("1")) != QLatin1String("0"));
    }
    if (haveGrid) {
        // Set directly on the models so that the sort keys are built once, with grouping and sort
        // both in place. Text without a [Grid] section leaves both as they are.
        group_->setGroupColumn(grouping.isEmpty() ? -1 : logicalColumn(grouping));
        sortColumn_ = sort.isEmpty() ? -1 : logicalColumn(sort);
        sortOrder_ = order.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
        applySortKeys();
        fillGroupCombo();
    }
    // Covers the columns the text did not mention, so a saved layout can't bring a barred one into
    // view.
    applyCostRule();
    emit layoutApplied();
}

void BrtGrid::restoreDesignedLayout() {
    if (haveDesigned_) restoreLayout(designed_);
}

// ---- customisation ----

std::vector<GridColumnChoice> BrtGrid::customisableColumns() const {
    std::vector<GridColumnChoice> out;
    for (const QString& name : columnOrder()) {
        // Barred columns are left out, so the user is never offered a choice that setColumnVisible
        // would refuse.
        if (!mayShowColumn(name)) continue;
        out.push_back({name, data_->caption(logicalColumn(name)), isColumnVisible(name)});
    }
    return out;
}

void BrtGrid::applyCustomisation(const std::vector<GridColumnChoice>& choices) {
    // The index in the list is the new position, so columns not listed, such as barred ones, move
    // to the right of the listed ones.
    for (int i = 0; i < int(choices.size()); ++i) moveColumn(choices[size_t(i)].name, i);
    for (const auto& c : choices) setColumnVisible(c.name, c.visible);
    applyCostRule();
}

// ---- toolbar keys and menu ----

bool BrtGrid::handleToolbarKey(int code) {
    // True means the key belongs to the grid, even if a step found no row to go to; false leaves
    // the key to the caller.
    switch (code) {
        case GridKey::Print: sfbrt_PrintGrid(*this, printTitle_, QString()); return true;
        case GridKey::Customise: sfbrt_CustomiseGrid(*this, screenId_); return true;
        case GridKey::Excel: sfbrt_ExportGridToExcel(*this, exportName()); return true;
        case GridKey::Find: setFindPanelVisible(!findPanelVisible()); return true;
        case GridKey::Restore: restoreDesignedLayout(); return true;
        case GridKey::First: goFirst(); return true;
        case GridKey::Previous: goPrevious(); return true;
        case GridKey::Next: goNext(); return true;
        case GridKey::Last: goLast(); return true;
        case GridKey::GroupBox: setGroupBoxVisible(!groupBoxVisible()); return true;
        case GridKey::ColumnSorting: setColumnSortingEnabled(!columnSortingEnabled()); return true;
        default: return false;
    }
}

// The view reports the position relative to its viewport, so that is the widget to map from. popup
// returns at once, without waiting for a choice.
void BrtGrid::showMenu(const QPoint& pos) { menu_->popup(view_->viewport()->mapToGlobal(pos)); }
