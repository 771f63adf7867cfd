// The viewer's "Report Data Grid" on real runs: the five grids with their
// saved layouts, the tool panel acting on the active grid, the grid filter
// that filters the report laid out again, the Excel export read back with
// openpyxl, and grid output that opens the viewer on its grids.
#include "support/ViewerFixture.h"
#include "core/ui/ModalRunner.h"

#include "core/ui/TfrmBRT150.h"
#include "core/ui/TfrmCMN005.h"

#include "support/XlsxRows.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>

using namespace viewertest;

namespace {

// The filter dialog answers with `filter` and applies it.
void answerFilter(const GridFilter& filter) {
    sg_SetModalRunner(sg_ModalRunnerFor<QDialog>([filter](QDialog& d) {
        auto& form = dynamic_cast<TfrmBRT150&>(d);
        form.setEditorFilter(filter);
        form.applyFilter();
    }));
}

std::set<QString> gridColumn(const BrtGrid& grid, const QString& column) {
    std::set<QString> out;
    for (int r : grid.filteredRows()) out.insert(grid.cellValue(r, column).toString());
    return out;
}

class ViewerGrid : public ViewerTest {};

TEST_F(ViewerGrid, FromThePreviewTheGridsShowTheRunsRowsWithTheSavedLayoutAndTheButtonGoesBack) {
    // The user's saved layout of the first grid: the stock code first, the
    // head group hidden, sorted by description downwards.
    sgrd_SaveGrids("REP000A",
                   "[Grid]\r\nSortColumn=Description1\r\nSortOrder=DESC\r\nGroupColumn=\r\n[Column0]\r\nName=StockCode\r\n"
                   "Visible=1\r\nWidth=120\r\n[Column1]\r\nName=Food\r\nVisible=0\r\nWidth=60\r\n");
    viewRst013([this](TfrmREP000& v) {
        EXPECT_FALSE(v.PreviewTabVisible());
        EXPECT_FALSE(v.GridTabVisible()) << "both tabs are hidden at show";
        EXPECT_FALSE(v.GridPageActive());
        v.btnDataGridClick();
        EXPECT_TRUE(v.GridPageActive());
        EXPECT_TRUE(v.PreviewTabVisible() && v.GridTabVisible()) << "from a preview both tabs show";
        EXPECT_EQ(v.ActiveDataSet(), 0);

        const BrtGrid& g = *v.DataGrid(0);
        const brt::db::ResultSet& fed = *v.PipelineData(0);
        EXPECT_EQ(g.filteredRowCount(), fed.rowCount());
        EXPECT_EQ(g.columnCount(), fed.columnCount()) << "one column per field";
        EXPECT_EQ(g.columnOrder().value(0), "StockCode");
        EXPECT_FALSE(g.isColumnVisible("Food")) << "the saved layout REP000A was not restored";
        EXPECT_EQ(g.sortColumn(), "Description1");
        EXPECT_EQ(gridColumn(g, "StockCode"), columnSet(fed, "StockCode"));
        for (int n = 1; n < 5; ++n) EXPECT_EQ(v.DataGrid(n)->filteredRowCount(), 0) << "pipeline " << n + 1 << " is closed";

        v.btnDataGridClick();
        EXPECT_FALSE(v.GridPageActive()) << "pressed again from the grids, the button returns to the report";
        EXPECT_FALSE(v.PreviewTabVisible() || v.GridTabVisible());
    });
}

TEST_F(ViewerGrid, EveryPipelineInItsOwnGridAndThePanelActsOnTheActiveOne) {
    adjust = [](ReportRequest& r) {
        // Five caller data sets of different sizes beside RST013's own.
        for (int n = 1; n < 5; ++n)
            r.data[n] = ReportDataSource::select(
                QStringLiteral("SELECT TOP %1 StockCode, Description1 FROM STKMaster WHERE CO = '01' ORDER BY StockCode").arg(n));
    };
    viewRst013([this](TfrmREP000& v) {
        v.btnDataGridClick();
        for (int n = 1; n < 5; ++n) EXPECT_EQ(v.DataGrid(n)->filteredRowCount(), n) << "grid " << n + 1;

        v.SetActiveDataSet(2);
        v.btnGridGroupBox1Click();
        v.btnGridColSort1Click();
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(v.DataGrid(n)->groupBoxVisible(), n == 2) << "group box of grid " << n + 1;
            EXPECT_EQ(v.DataGrid(n)->columnSortingEnabled(), n != 2) << "column sorting of grid " << n + 1;
        }
        v.btnGridColSort1Click();
        EXPECT_TRUE(v.DataGrid(2)->columnSortingEnabled()) << "the button toggles";

        // Customising the third grid keeps its layout under its own id.
        sg_SetModalRunner(sg_ModalRunnerFor<QDialog>([](QDialog& d) {
            auto& f = dynamic_cast<TfrmCMN005&>(d);
            f.clGridColumns->item(1)->setCheckState(Qt::Unchecked);  // Description1
            f.saveSettings();
        }));
        v.btnGridCustom1Click();
        EXPECT_FALSE(v.DataGrid(2)->isColumnVisible("Description1"));
        EXPECT_TRUE(v.DataGrid(1)->isColumnVisible("Description1"));
        const auto saved = company("SELECT ScreenID FROM SysSaveGrids WHERE CO = '01' AND UserCode = 'SYSTEM'");
        EXPECT_EQ(column(saved, "ScreenID"), QStringList{"REP000C"});

        // The export names the workbook after the report.
        const QString file = v.btnGridExcel1Click();
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith("RST013-")) << file.toStdString();
        const QJsonArray sheet = readXlsx(file);
        ASSERT_EQ(sheet.size(), 3) << "a header and the third grid's two rows";
        EXPECT_EQ(sheet[0].toArray().size(), 1) << "only the visible column";
    });
}

// The Done-when case: a filter of the grid filters the rows of the grid,
// of the report laid out again from them (RST013's rows are the caller's data
// set, which the report follows as much as a definition's statement) and of
// the workbook.
TEST_F(ViewerGrid, AGridFilterFiltersTheGridTheReportAndTheWorkbook) {
    const std::set<QString> expected = itemsInWarehouse("011", true);
    ASSERT_GE(expected.size(), 2u) << "the demo needs stock in warehouse 011";
    viewRst013([&](TfrmREP000& v) {
        ASSERT_TRUE(request.data[0].given()) << "RST013 hands its own data set over";
        const int allRows = v.PipelineData(0)->rowCount();
        const int pagesBefore = v.Document()->pageCount();
        v.btnDataGridClick();
        v.acNext();
        answerFilter(GridFilter{true, {{"WH", GridOp::Equal, "011"}, {"TotOnhand", GridOp::Greater, "0"}}});
        v.btnGridFilterClick();

        const BrtGrid& g = *v.DataGrid(0);
        EXPECT_EQ(gridColumn(g, "StockCode"), expected) << "the grid's rows";
        EXPECT_EQ(gridColumn(g, "WH"), std::set<QString>{"011"});

        const brt::db::ResultSet& fed = *v.PipelineData(0);
        EXPECT_LT(fed.rowCount(), allRows);
        EXPECT_EQ(columnSet(fed, "StockCode"), expected) << "the rows the report was laid out from";
        EXPECT_EQ(v.CurrentPage(), 1) << "the new report opens on its first page";
        EXPECT_LE(v.Document()->pageCount(), pagesBefore);

        v.btnPDFClick();
        const QString text = pdfToText(v.xPDFLocation);
        ASSERT_FALSE(text.isEmpty()) << "no PDF of the filtered report";
        EXPECT_TRUE(text.contains("Stock Onhand Report"));
        for (const QString& code : expected) EXPECT_TRUE(text.contains(code)) << code.toStdString() << " missing from the report";
        const std::set<QString> in011 = itemsInWarehouse("011", false);
        int absent = 0;
        for (const QString& code : itemsInWarehouse("01", false))
            if (!in011.count(code)) {
                EXPECT_FALSE(text.contains(QRegularExpression("\\b" + QRegularExpression::escape(code) + "\\b")))
                    << code.toStdString() << " of warehouse 01 only is still in the filtered report";
                ++absent;
            }
        EXPECT_GT(absent, 0) << "the demo needs items of warehouse 01 alone";

        const QString file = v.btnGridExcel1Click();
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(launcher.opened, QStringList{file}) << "the workbook is opened when written";
        const QJsonArray sheet = readXlsx(file);
        ASSERT_EQ(sheet.size(), int(expected.size()) + 1) << "header and the filtered rows";
        const QJsonArray header = sheet[0].toArray();
        int codeAt = -1, whAt = -1;
        for (int c = 0; c < header.size(); ++c) {
            if (header[c].toString() == "StockCode") codeAt = c;
            if (header[c].toString() == "WH") whAt = c;
        }
        ASSERT_GE(codeAt, 0);
        ASSERT_GE(whAt, 0);
        std::set<QString> inBook;
        for (int r = 1; r < sheet.size(); ++r) {
            inBook.insert(sheet[r].toArray()[codeAt].toString());
            EXPECT_EQ(sheet[r].toArray()[whAt].toString(), "011");
        }
        EXPECT_EQ(inBook, expected) << "the workbook's rows";
    });
}

TEST_F(ViewerGrid, TheFilterOfADefinitionsStatementFiltersItsReportToo) {
    ReportRequest r = sr_SessionRequest("RPT", "SYS001");
    r.where[0] = " WHERE T0.CO = '01'";
    const ReportResult done = sr_RunReport(r);
    ASSERT_EQ(done.status, ReportResult::Status::Previewable) << done.errorText.toStdString();
    TfrmREP000 v(r, done);
    v.btnDataGridClick();
    answerFilter(GridFilter{true, {{"BRName", GridOp::Contains, "head"}}});
    v.btnGridFilterClick();
    ASSERT_EQ(v.PipelineData(0)->rowCount(), 1);
    EXPECT_EQ(v.PipelineData(0)->value(0, "BRName").toString(), "Kestrel Head Office");
    // A cancelled filter dialog leaves the report as it is.
    sg_SetModalRunner(sg_ModalRunnerFor<QDialog>([](QDialog& d) { dynamic_cast<TfrmBRT150&>(d).exitForm(); }));
    const auto* before = v.Document();
    v.btnGridFilterClick();
    EXPECT_EQ(v.Document(), before);
}

TEST_F(ViewerGrid, GridOutputOpensOnTheGrids) {
    sgrd_SaveGrids("REP000A", "[Grid]\r\nSortColumn=\r\nGroupColumn=\r\n[Column0]\r\nName=Food\r\nVisible=0\r\n");
    adjust = [](ReportRequest& r) { r.gridOutput = "Y"; };
    viewRst013([this](TfrmREP000& v) {
        EXPECT_EQ(result.status, ReportResult::Status::GridData);
        EXPECT_EQ(v.Document(), nullptr) << "grid output lays no report out";
        EXPECT_TRUE(v.GridPageActive());
        EXPECT_FALSE(v.PreviewTabVisible()) << "the preview tab never shows in grid output";
        EXPECT_EQ(v.DataGrid(0)->filteredRowCount(), v.PipelineData(0)->rowCount());
        EXPECT_FALSE(v.DataGrid(0)->isColumnVisible("Food")) << "with the caller's data set 1 the layouts are restored";
        v.btnDataGridClick();
        EXPECT_TRUE(v.GridPageActive()) << "in grid output the button reloads the grids";
        EXPECT_FALSE(v.PreviewTabVisible());

        // The PDF button lays the report out from what the grids hold.
        answerFilter(GridFilter{true, {{"WH", GridOp::Equal, "011"}}});
        v.btnGridFilterClick();
        v.btnPDFClick();
        ASSERT_FALSE(v.xPDFLocation.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(pdfToText(v.xPDFLocation).contains("Stock Onhand Report"));
        EXPECT_EQ(columnSet(*v.PipelineData(0), "WH"), std::set<QString>{"011"});
    });

    // A report of the definition's own statements: the first grid only, as
    // the run opened it, without the saved layout.
    ReportRequest r = sr_SessionRequest("RPT", "SYS001");
    r.where[0] = " WHERE T0.CO = '01'";
    r.gridOutput = "Y";
    sgrd_SaveGrids("REP000A", "[Grid]\r\nSortColumn=\r\nGroupColumn=\r\n[Column0]\r\nName=BRName\r\nVisible=0\r\n");
    const ReportResult done = sr_RunReport(r);
    ASSERT_EQ(done.status, ReportResult::Status::GridData) << done.errorText.toStdString();
    TfrmREP000 v(r, done);
    EXPECT_TRUE(v.GridPageActive());
    EXPECT_EQ(v.DataGrid(0)->filteredRowCount(), 4);
    EXPECT_TRUE(v.DataGrid(0)->isColumnVisible("BRName"));
}

TEST(ViewerFilterRows, RowsPassAsTheServerComparesThem) {
    using brt::db::ColumnDef;
    using brt::db::ColumnType;
    brt::db::ResultSet rows({ColumnDef{"Code", ColumnType::Text}, ColumnDef{"Qty", ColumnType::Float}});
    rows.addRow({QString("a100 "), 5.0});
    rows.addRow({QString("A200"), 12.5});
    rows.addRow({QString("B100"), QVariant()});
    const auto type = [&rows](const QString& c) { return rows.columns()[size_t(rows.indexOf(c))].type; };
    const struct {
        GridFilter filter;
        const char* codes;
    } cases[] = {
        {GridFilter{}, "a100 |A200|B100"},
        {GridFilter{true, {{"Code", GridOp::Equal, "A100"}}}, "a100 "},
        {GridFilter{true, {{"Qty", GridOp::Greater, "10"}}}, "A200"},
        {GridFilter{false, {{"Qty", GridOp::Blank, ""}, {"Code", GridOp::BeginsWith, "a2"}}}, "A200|B100"},
    };
    for (const auto& c : cases) {
        const brt::db::ResultSet out = sr_FilterRows(rows, c.filter, type);
        QStringList codes;
        for (int r = 0; r < out.rowCount(); ++r) codes << out.value(r, 0).toString();
        EXPECT_EQ(codes.join('|').toStdString(), c.codes) << c.filter.describe().toStdString();
        EXPECT_EQ(out.columnCount(), 2);
    }
}

}  // namespace
