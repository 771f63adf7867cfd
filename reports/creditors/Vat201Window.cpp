/*
 * Provides the common frame of the VAT201 windows: a grid with a navigation bar beside it and a
 * status bar below, plus the toolbar keys. A derived window adds its own groups, items and keys in
 * its constructor and then calls BuildGrid, which reads its rows and passes them to showRows.
 * Restore calls BuildGrid again, so that method must be repeatable.
 */
#include "reports/creditors/Vat201Window.h"

#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QAction>
#include <QVBoxLayout>

// Leaves the grid empty: a virtual call from here would not reach the derived BuildGrid, so the
// derived constructor has to make it.
Vat201Window::Vat201Window(const QString& code, const QString& caption, const QString& toolbar) : code_(code), toolbar_(toolbar) {
    setObjectName(QStringLiteral("Tfrm") + code);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    grid_ = new BrtGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    grid_->setScreenId(code);
    left->addWidget(grid_, 1);
    body->addLayout(left, 1);
    nav_ = new NavBar(this);
    QGroupBox* options = nav_->addGroup(QStringLiteral("dxOptions"), QStringLiteral("Options"));
    nav_->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { close(); });
    body->addWidget(nav_);
    layout->addLayout(body, 1);
    status_ = new MessageStatusBar(this);
    status_->addPanel(code, 70);
    status_->addPanel(QString(), 300, true);
    status_->addPanel(QString(), 150);
    status_->setOwnerDraw([](MessageStatusBar& bar, int panel, const QRect& rect, QPainter& painter) {
        sg_DrawStatusPanel(&bar, panel, rect, painter);
    });
    layout->addWidget(status_);
    addKey(QKeySequence(Qt::Key_Escape), [this] { close(); });
}

void Vat201Window::toolbarKeyPress(QObject*, int key) {
    // Print carries the window's title and Restore reads the rows again;
    // the grid does the rest under the window's code.
    switch (key) {
    case kKeyPrint: acGridPrintExecute(); break;
    case kKeyGridRestore: BuildGrid(); break;
    default: grid_->handleToolbarKey(key);
    }
}

QString Vat201Window::acGridExcelExecute() { return sfbrt_ExportGridToExcel(*grid_, code_); }

void Vat201Window::acGridPrintExecute() { sfbrt_PrintGrid(*grid_, code_ + QStringLiteral(" - ") + windowTitle(), QString()); }

// Captions also decide which columns are visible and in what order; summed names the columns
// totalled in the footer. Columns left out are hidden but stay readable through cellValue.
void Vat201Window::showRows(const brt::db::ResultSet& rows, const std::vector<std::pair<const char*, const char*>>& captions,
                            const QStringList& summed) {
    // The result goes in first, since the captions, visibility and order below apply to its
    // columns.
    grid_->setResultSet(rows);
    QStringList shown;
    for (const auto& [name, caption] : captions) {
        grid_->setCaption(QLatin1String(name), QLatin1String(caption));
        shown << QLatin1String(name);
    }
    for (const auto& c : rows.columns()) grid_->setColumnVisible(c.name, shown.contains(c.name, Qt::CaseInsensitive));
    // Going from left to right, a move to position i does not disturb the columns already placed
    // before it.
    for (int i = 0; i < shown.size(); ++i) grid_->moveColumn(shown[i], i);
    grid_->setColumnSortingEnabled(false);
    // A Restore runs this again on the same grid, so the old footer is cleared before the sums are
    // set.
    grid_->clearFooter();
    grid_->setFooterSums(summed);
    grid_->view()->setFocus();
}

QGroupBox* Vat201Window::addNavGroup(const QString& name, const QString& caption) { return nav_->addGroup(name, caption); }

void Vat201Window::addNavItem(QGroupBox* group, const QString& name, const QString& caption, std::function<void()> run) {
    nav_->addItem(group, name, caption, std::move(run));
}

// The shortcut works while the focus is in this window or one of its children, so two open windows
// can both use F5 or Escape. The action must be added to the window, or the shortcut would not
// fire.
void Vat201Window::addKey(const QKeySequence& key, std::function<void()> run) {
    auto* a = new QAction(this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    addAction(a);
}
