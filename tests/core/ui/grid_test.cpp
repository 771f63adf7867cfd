// The grid layer on the demo company database: layouts kept in SysSaveGrids,
// cost columns kept from users without the right, filter, find, grouping and
// sorting, and the workbook and PDF it writes, read back.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "support/SessionFixture.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/TfrmBRT150.h"
#include "core/ui/TfrmCMN005.h"
#include "support/PlatformFixture.h"
#include "support/XlsxRows.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>
#include <QUrl>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records the files the program opens with their desktop program.
struct Recorder {
    QStringList opened;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        brt_RegisterEmbeddedProcedures();
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gRootDir = dir_.path() + "/";
        gBRName = "Kestrel Millbrook";
        gUserCode = "DEMO";
        gProgramVersion = "14.50.41";
        gAllowViewCost = gAllowViewProfit = "Y";
        gData.Brantel.Execute(
            "CREATE TABLE GridItems (Code nvarchar(10), Description nvarchar(40), Branch nvarchar(10), Qty int, "
            "CostPrice float, SellPrice float, GPPercent float, LastSold nvarchar(10))");
        gData.Brantel.Execute(
            "INSERT INTO GridItems VALUES "
            "('A100', 'Cement 50kg', '01', 40, 61.5, 89.99, 31.66, '2024/03/01'),"
            "('A200', 'Bolt 10% off', '02', 5, 2.25, 3.5, 35.71, '2024/02/11'),"
            "('A300', 'Wood_glue', '01', 12, 20, 34.95, 42.78, '2023/12/24'),"
            "('B100', 'Roof sheet', '03', 0, 150, 199, 24.62, NULL),"
            "('B200', 'Paint 5l', '02', 7, 310.1, 449, 30.93, '2024/03/14')");
        fixture::editPlatform([this](PlatformServices& p) { p.openFile = [this](const QString& path) { launcher_.opened << path; }; });
        sg_RecordedDialogs().clear();
    }
    void TearDown() override {
        fixture::editPlatform([](PlatformServices& p) { p.openFile = {}; });
        sg_SetModalRunner({});
        fixture::closeSession();
    }
    std::unique_ptr<BrtGrid> makeGrid() {
        auto g = std::make_unique<BrtGrid>();
        g->setScreenId("TST001");
        g->setResultSet(gData.Brantel.OpenDataSet("SELECT * FROM GridItems"));
        g->dataModel()->setColumnType("LastSold", brt::db::ColumnType::Date);
        return g;
    }
    QStringList rowsOf(const BrtGrid& g, const QString& column) {
        QStringList out;
        for (int r : g.filteredRows()) out << g.cellText(r, column);
        return out;
    }
    int savedRows() {
        return gData.Brantel.OpenDataSet("SELECT COUNT(*) FROM SysSaveGrids WHERE ScreenID = 'TST001'").value(0, 0).toInt();
    }
    QTemporaryDir dir_;
    Recorder launcher_;
};

TEST_F(GridTest, LayoutIsSavedAndRestoredPerCompanyUserAndScreen) {
    auto fresh = makeGrid();
    sfbrt_LoadGridLayout(*fresh, "TST001");
    EXPECT_EQ(fresh->visibleColumns().join(","), "Code,Description,Branch,Qty,CostPrice,SellPrice,GPPercent,LastSold")
        << "a first opening keeps the designed layout";

    auto g = makeGrid();
    g->moveColumn("SellPrice", 0);
    g->setColumnVisible("Branch", false);
    g->setColumnWidth("Description", 211);
    g->setSort("Qty", Qt::DescendingOrder);
    g->setGroupColumn("Branch");
    sgrd_SaveGrids("TST001", g->layoutText());
    g->setColumnWidth("Description", 150);
    sgrd_SaveGrids("TST001", g->layoutText());
    EXPECT_EQ(savedRows(), 1) << "saving again replaces the row";

    auto back = makeGrid();
    sfbrt_LoadGridLayout(*back, "TST001");
    EXPECT_EQ(back->visibleColumns().join(","), "SellPrice,Code,Description,Qty,CostPrice,GPPercent,LastSold");
    EXPECT_EQ(back->columnWidth("Description"), 150);
    EXPECT_EQ(back->sortColumn(), "Qty");
    EXPECT_EQ(back->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(back->groupColumn(), "Branch");

    gUserCode = "OTHER";
    auto other = makeGrid();
    sfbrt_LoadGridLayout(*other, "TST001");
    EXPECT_TRUE(other->isColumnVisible("Branch")) << "another user's layout is not applied";

    gUserCode = "DEMO";
    sfbrt_DeleteGridLayout("TST001");
    EXPECT_EQ(savedRows(), 0);
    back->restoreDesignedLayout();
    EXPECT_EQ(back->visibleColumns().join(","), "Code,Description,Branch,Qty,CostPrice,SellPrice,GPPercent,LastSold");
}

TEST_F(GridTest, CustomiseDialogSavesWhatTheUserChose) {
    auto g = makeGrid();
    sg_SetModalRunner([](QDialog& d) {
        auto& f = dynamic_cast<TfrmCMN005&>(d);
        f.clGridColumns->setCurrentRow(2);  // Branch
        f.moveUp();
        f.moveUp();
        f.clGridColumns->item(1)->setCheckState(Qt::Unchecked);  // Code
        f.saveSettings();
        return 0;
    });
    sfbrt_CustomiseGrid(*g, "TST001");
    EXPECT_EQ(g->visibleColumns().join(","), "Branch,Description,Qty,CostPrice,SellPrice,GPPercent,LastSold");
    EXPECT_EQ(savedRows(), 1);
    sg_SetModalRunner([](QDialog& d) {
        dynamic_cast<TfrmCMN005&>(d).restoreDefaults();
        return 0;
    });
    sfbrt_CustomiseGrid(*g, "TST001");
    EXPECT_EQ(savedRows(), 0) << "Restore Defaults removes the saved layout";
    EXPECT_FALSE(g->isColumnVisible("Code")) << "the grid on screen keeps its arrangement";
}

TEST_F(GridTest, CostColumnsStayHiddenFromUsersWithoutTheRight) {
    gAllowViewCost = "N";
    auto g = makeGrid();
    EXPECT_EQ(g->visibleColumns().join(","), "Code,Description,Branch,Qty,SellPrice,LastSold");
    QStringList listed;
    for (const auto& c : g->customisableColumns()) listed << c.name;
    EXPECT_EQ(listed.join(","), "Code,Description,Branch,Qty,SellPrice,LastSold");
    g->restoreLayout("[Column0]\nName=CostPrice\nVisible=1\n[Column1]\nName=GPPercent\nVisible=1\n");
    EXPECT_FALSE(g->isColumnVisible("CostPrice")) << "a layout cannot show a cost column";
    auto choices = g->customisableColumns();
    std::reverse(choices.begin(), choices.end());
    g->applyCustomisation(choices);
    EXPECT_EQ(g->columnOrder().join(","), "LastSold,SellPrice,Qty,Branch,Description,Code,CostPrice,GPPercent")
        << "unlisted columns stand after the listed ones";
    gAllowViewCost = "Y";
    gAllowViewProfit = "N";
    auto p = makeGrid();
    EXPECT_TRUE(p->isColumnVisible("CostPrice"));
    EXPECT_FALSE(p->isColumnVisible("GPPercent"));
}

TEST_F(GridTest, FilterFindSortAndGroup) {
    auto g = makeGrid();
    struct Case {
        const char* what;
        GridFilter filter;
        const char* codes;
    };
    auto f = [](std::vector<GridCondition> c, bool all = true) {
        GridFilter x;
        x.conditions = std::move(c);
        x.matchAll = all;
        return x;
    };
    const Case cases[] = {
        {"numbers compare as numbers", f({{"Qty", GridOp::GreaterOrEqual, "7"}}), "A100,A300,B200"},
        {"text without case or trailing blanks", f({{"Branch", GridOp::Equal, "02  "}}), "A200,B200"},
        {"dates by day", f({{"LastSold", GridOp::Less, "2024/02/12"}}), "A200,A300"},
        {"contains takes % literally", f({{"Description", GridOp::Contains, "10%"}}), "A200"},
        {"contains takes _ literally", f({{"Description", GridOp::Contains, "t_1"}}), ""},
        {"like takes the user's pattern", f({{"Description", GridOp::Like, "wood_glue"}}), "A300"},
        {"blank", f({{"LastSold", GridOp::Blank, ""}}), "B100"},
        {"or", f({{"Branch", GridOp::Equal, "03"}, {"Qty", GridOp::Equal, "5"}}, false), "A200,B100"},
    };
    for (const auto& c : cases) {
        g->setFilter(c.filter);
        EXPECT_EQ(rowsOf(*g, "Code").join(",").toStdString(), c.codes) << c.what;
        const GridFilter round = GridFilter::fromText(c.filter.toText());
        EXPECT_TRUE(round == c.filter) << c.what << ": the text form gives the filter back";
    }
    g->setFilter({});
    g->setFindText("PAINT");
    EXPECT_EQ(rowsOf(*g, "Code").join(","), "B200");
    g->setColumnVisible("Description", false);
    EXPECT_EQ(rowsOf(*g, "Code").join(","), "") << "find searches the shown columns";
    g->setColumnVisible("Description", true);
    g->setFindText("");

    g->setSort("SellPrice", Qt::DescendingOrder);
    EXPECT_EQ(rowsOf(*g, "Code").join(","), "B200,B100,A100,A300,A200");
    g->setGroupColumn("Branch");
    EXPECT_EQ(rowsOf(*g, "Code").join(","), "A100,A300,B200,A200,B100") << "by branch, then by price";
    auto* gm = g->groupModel();
    ASSERT_EQ(gm->groups().size(), 3u);
    EXPECT_EQ(gm->groupText(0), "Branch : 01 (2)");
    EXPECT_EQ(gm->rowCount(), 8);
    gm->setExpanded(1, false);
    EXPECT_EQ(gm->rowCount(), 6) << "a collapsed group shows its group row only";
    EXPECT_TRUE(g->handleToolbarKey(GridKey::First));
    EXPECT_EQ(g->cellText(g->currentDataRow(), "Code"), "A100");
    g->handleToolbarKey(GridKey::Last);
    EXPECT_EQ(g->cellText(g->currentDataRow(), "Code"), "B100");
    EXPECT_FALSE(g->handleToolbarKey(999));
}

TEST_F(GridTest, SqlConditionEscapesTheUsersWildcards) {
    GridFilter f;
    f.conditions = {{"Description", GridOp::Contains, "10%"}, {"Code", GridOp::BeginsWith, "A_["}, {"Qty", GridOp::Greater, "4"}};
    auto type = [](const QString& c) { return c == "Qty" ? brt::db::ColumnType::Integer : brt::db::ColumnType::Text; };
    const QString cond = f.toSqlCondition(type);
    EXPECT_EQ(cond, "([Description] LIKE '%10[%]%' AND [Code] LIKE 'A[_][[]%' AND [Qty] > 4)");
    const auto rs = gData.Brantel.OpenDataSet("SELECT Code FROM GridItems WHERE " +
                                              GridFilter{true, {{"Description", GridOp::Contains, "t_1"}}}.toSqlCondition(type));
    EXPECT_EQ(rs.rowCount(), 0) << "on the server too, _ of the user's word is no wildcard";
}

TEST_F(GridTest, ExcelExportWritesTypedCellsOfTheVisibleColumnsWithTheFilter) {
    auto g = makeGrid();
    g->setColumnVisible("CostPrice", false);
    g->moveColumn("Qty", 0);
    g->setFilter(GridFilter{true, {{"Qty", GridOp::Greater, "0"}}});
    g->setSort("Code");
    const QString file = sfbrt_ExportGridToExcel(*g, "TST001-Items");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("TST001-Items-" + sg_GetTimeStamp().left(9)));
    EXPECT_EQ(QFileInfo(file).dir().dirName(), "Temp");
    EXPECT_EQ(launcher_.opened, QStringList{file});
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("The grid was exported to " + QDir::toNativeSeparators(file)))
        << sg_RecordedDialogs().join("\n").toStdString();

    const QString script =
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows():\n"
        "    print('|'.join(type(c.value).__name__ + ':' + (c.value.strftime('%Y-%m-%d') if hasattr(c.value, 'strftime') else str(c.value)) for c in row))\n";
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, file});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << py.readAllStandardError().toStdString();
    EXPECT_EQ(lines[0], "str:Qty|str:Code|str:Description|str:Branch|str:SellPrice|str:GPPercent|str:LastSold");
    EXPECT_EQ(lines[1], "int:40|str:A100|str:Cement 50kg|str:01|float:89.99|float:31.66|datetime:2024-03-01");
    EXPECT_EQ(lines[2], "int:5|str:A200|str:Bolt 10% off|str:02|float:3.5|float:35.71|datetime:2024-02-11");
    EXPECT_EQ(lines[4], "int:7|str:B200|str:Paint 5l|str:02|int:449|float:30.93|datetime:2024-03-14");
}

TEST_F(GridTest, PrintCarriesTheSuitesPageHeader) {
    auto g = makeGrid();
    const QString pdf = dir_.filePath("grid.pdf");
    ASSERT_TRUE(g->printToPdf(pdf, "TST001 - Items", QString()));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& want : {QString("Company : [01]"), QString("Kestrel Millbrook"), QString("Program : [Version: 14.50.41] TST001 - Items"),
                                QString("User    : DEMO"), "Date : " + sg_GetDate(0), QString("Page : 1"), QString("Cement 50kg"),
                                QString("449.00")})
        EXPECT_TRUE(text.contains(want)) << "the printed grid lacks '" << want.toStdString() << "':\n" << text.toStdString();
}

TEST_F(GridTest, SavedFiltersOfAForm) {
    auto g = makeGrid();
    GridFilter f{true, {{"Branch", GridOp::Equal, "02"}}};
    EXPECT_EQ(gridFilterSaveAs("TST001", "", "   ", f), 0);
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Filter Description");
    const int id = gridFilterSaveAs("TST001", "", "branch two", f);
    ASSERT_GT(id, 0);
    const int id2 = gridFilterSaveAs("TST001", "B", "zero stock", GridFilter{true, {{"Qty", GridOp::Equal, "0"}}});
    EXPECT_NE(id2, id) << "every filter gets a number of its own";
    gUserCode = "OTHER";
    gridFilterSaveAs("TST001", "", "theirs", f);
    gUserCode = "DEMO";

    std::vector<SavedGridFilter> list;
    ASSERT_TRUE(gridFilterLoad("TST001", "", false, list));
    QStringList names;
    for (const auto& s : list) names << s.description;
    EXPECT_EQ(names.join(","), "BRANCH TWO,ZERO STOCK") << "own filters of every sub-key, upper case";
    ASSERT_TRUE(gridFilterLoad("TST001", "B", true, list));
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(gridFilterLoad("TST001", "", true, list));
    EXPECT_EQ(list.size(), 3u);

    sg_SetModalRunner([](QDialog& d) {
        auto& form = dynamic_cast<TfrmBRT150&>(d);
        form.selectFilter(0);  // BRANCH TWO
        form.applyFilter();
        return 0;
    });
    EXPECT_TRUE(sfbrt_GridFilters("TST001", "Items", "", *g));
    EXPECT_EQ(rowsOf(*g, "Code").join(","), "A200,B200");
}

// A file manager on a session bus of the test's own: answers ShowItems
// with the URIs it was asked to show, on a thread of its own (the caller
// waits for the answer on the main thread).
class FakeFileManager : public QDBusVirtualObject {
public:
    QStringList shown;
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.interface() != "org.freedesktop.FileManager1" || m.member() != "ShowItems") return false;
        shown << m.arguments().value(0).toStringList();
        c.send(m.createReply());
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

TEST_F(GridTest, TheFolderOfAFileOpensWithTheFileSelectedWhereAFileManagerAnswers) {
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(daemon.waitForReadyRead(10000)) << "no dbus-daemon";
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    const QString file = dir_.filePath("PDF/RST013 o'clock, 50%.PDF");
    QDir().mkpath(QFileInfo(file).absolutePath());

    // Nobody owns the name: the folder opens.
    EXPECT_TRUE(sg_ShowInFolder(file));
    EXPECT_EQ(launcher_.opened, QStringList{QFileInfo(file).absolutePath()});

    launcher_.opened.clear();
    QDBusConnection peer = QDBusConnection::connectToBus(address, "file-manager");
    ASSERT_TRUE(peer.isConnected());
    QThread thread;
    thread.start();
    FakeFileManager manager;
    manager.moveToThread(&thread);
    ASSERT_TRUE(peer.registerVirtualObject("/org/freedesktop/FileManager1", &manager));
    ASSERT_TRUE(peer.registerService("org.freedesktop.FileManager1"));
    EXPECT_TRUE(sg_ShowInFolder(file));
    peer.unregisterObject("/org/freedesktop/FileManager1");
    thread.quit();
    thread.wait();
    EXPECT_EQ(manager.shown, QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)});
    EXPECT_TRUE(launcher_.opened.isEmpty()) << "the folder opened besides";
    QDBusConnection::disconnectFromBus("file-manager");
    daemon.kill();
    daemon.waitForFinished();
}

}  // namespace

TEST_F(GridTest, FooterSumsAndCountsTheRowsShownInTheColumnsFormat) {
    auto g = makeGrid();
    g->setFooterSums({"Qty", "SellPrice", "CostPrice"});
    g->setFooter("Code", GridFooterKind::Count);
    g->setFooter("Description", GridFooterKind::Text, "Total");
    g->setFooter("LastSold", GridFooterKind::Count);
    EXPECT_TRUE(g->hasFooter());
    EXPECT_TRUE(g->footerBar()->isVisibleTo(g.get()));
    struct Case {
        const char* what;
        GridFilter filter;
        const char* find;
        const char *qty, *sell, *cost, *codes, *sold;
    } cases[] = {
        {"every row", {}, "", "64", "776.44", "543.85", "5", "4"},
        {"the filter's rows", GridFilter{true, {{"Branch", GridOp::Equal, "02"}}}, "", "12", "452.50", "312.35", "2", "2"},
        {"the found rows", {}, "ROOF", "0", "199.00", "150.00", "1", "0"},
        {"no row", GridFilter{true, {{"Qty", GridOp::Greater, "1000"}}}, "", "0", "0.00", "0.00", "0", "0"},
    };
    for (const Case& c : cases) {
        g->setFilter(c.filter);
        g->setFindText(c.find);
        EXPECT_EQ(g->footerText("Qty"), c.qty) << c.what;
        EXPECT_EQ(g->footerText("SellPrice"), c.sell) << c.what;
        EXPECT_EQ(g->footerText("CostPrice"), c.cost) << c.what;
        EXPECT_EQ(g->footerText("Code"), c.codes) << c.what;
        EXPECT_EQ(g->footerText("LastSold"), c.sold) << c.what << ": a count passes over cells without a value";
        EXPECT_EQ(g->footerText("Description"), "Total") << c.what;
        EXPECT_EQ(g->footerText("Branch"), "") << c.what << ": a column without a footer";
    }
    g->setFilter({});
    g->setFindText("");

    // The column's format: thousands grouped with the program's separator,
    // its decimals, a minus; a sum
    // that cancels out is no "-0.00". The footer stays for the next rows.
    struct Format {
        const char* values;
        int decimals;
        const char* shown;
    } formats[] = {
        {"1234.5, 2000, -0.25", 2, "3,234.25"},
        {"-1500.125, -0.5", 2, "-1,500.63"},
        {"0.1, 0.2, -0.3", 2, "0.00"},
        {"999999.4, 0.05", 0, "999,999"},
        {"999999.4, 0.2", 0, "1,000,000"},
        {"12.3456, 1", 3, "13.346"},
    };
    for (const Format& f : formats) {
        QStringList selects;
        for (const QString& v : QString(f.values).split(','))
            selects << "SELECT 'X' AS Code, CAST(" + v.trimmed() + " AS float) AS SellPrice";
        g->dataModel()->setDecimals("SellPrice", f.decimals);
        g->setResultSet(gData.Brantel.OpenDataSet(selects.join(" UNION ALL ")));
        EXPECT_EQ(g->footerText("SellPrice"), QString(f.shown).replace(',', sg_ProgramFormats().thousandSeparator)) << f.values;
    }
    g->clearFooter();
    EXPECT_FALSE(g->hasFooter());
    EXPECT_TRUE(g->footerBar()->isHidden());
    EXPECT_EQ(g->footerText("SellPrice"), "");
}

TEST_F(GridTest, FooterIsPrintedAndExportedUnderItsColumns) {
    auto g = makeGrid();
    g->setFooterSums({"Qty", "SellPrice", "CostPrice"});
    g->setFooter("Description", GridFooterKind::Text, "Items Total");
    g->setColumnVisible("CostPrice", false);
    g->setFilter(GridFilter{true, {{"Qty", GridOp::Greater, "0"}}});
    g->dataModel()->setDecimals("SellPrice", 2);
    g->setResultSet(gData.Brantel.OpenDataSet("SELECT * FROM GridItems"));
    g->setSort("Code");

    const QString pdf = dir_.filePath("footer.pdf");
    ASSERT_TRUE(g->printToPdf(pdf, "TST001 - Items", QString()));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int footerAt = -1, lastRowAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains("Items Total")) footerAt = i;
        if (lines[i].contains("Paint 5l")) lastRowAt = i;
    }
    ASSERT_GE(footerAt, 0) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[footerAt].simplified(), "Items Total 64 577.44") << "the printed footer, without the hidden column";
    EXPECT_GT(footerAt, lastRowAt) << "the footer follows the rows";

    const QString file = sfbrt_ExportGridToExcel(*g, "TST001-Footer");
    ASSERT_FALSE(file.isEmpty());
    const QJsonArray rows = readXlsx(file);
    ASSERT_EQ(rows.size(), 6) << "a heading, four rows and the footer";
    QStringList last;
    for (const auto& v : rows.last().toArray()) last << v.toString();
    EXPECT_EQ(last.join("|"), "|Items Total||64|577.44||") << "the footer row under the visible columns, sums as numbers";
}
