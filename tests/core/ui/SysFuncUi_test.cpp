// Combo search, grid clearing and window placement.
#include "core/SessionState.h"
#include "core/ui/SysFuncUi.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(SysFuncUi, FindComboItemByTextOrCode) {
    QComboBox combo;
    combo.addItems({"*ALL* - Branches", "01 - Main Branch", " 02 - Depot ", "02X - Other"});
    const struct {
        const char* code;
        bool codeOnly;
        int index;
    } cases[] = {
        {"01", true, 1},  {" 02 ", true, 2}, {"02 - Depot", false, 2}, {"02X", true, 3},
        {"03", true, -1}, {"", true, -1},    {"01", false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sg_FindComboItem(c.code, &combo, c.codeOnly), c.index) << "code '" << c.code << "' codeOnly " << c.codeOnly;
    combo.addItem(" ");
    EXPECT_EQ(sg_FindComboItem("", &combo, false), 4) << "a blank code finds a blank item";
}

TEST(SysFuncUi, MultiColumnCombo) {
    QComboBox combo;
    auto* model = new QStandardItemModel(0, 3, &combo);
    for (const auto& row : {QStringList{"A", "Apples ", "1"}, QStringList{"B", "Pears", "2"}, QStringList{"C", "Apples", "3"}}) {
        QList<QStandardItem*> items;
        for (const auto& t : row) items << new QStandardItem(t);
        model->appendRow(items);
    }
    combo.setModel(model);
    combo.setCurrentIndex(1);
    EXPECT_EQ(sg_GetColumnComboText(&combo, 1), "Pears");
    EXPECT_EQ(sg_GetColumnComboText(&combo, 2), "2");
    EXPECT_EQ(sg_FindColumnComboItem(" Apples", &combo, 1), 2) << "the later of two matches";
    EXPECT_EQ(sg_FindColumnComboItem("Plums", &combo, 1), 0) << "none gives 0";
    EXPECT_EQ(sg_FindColumnComboItem("B", &combo, 0), 1);
}

QTableWidget* filledGrid(int rows, int cols) {
    auto* g = new QTableWidget(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g->setItem(r, c, new QTableWidgetItem(QString("r%1c%2").arg(r).arg(c)));
    return g;
}

TEST(SysFuncUi, ClearGridRows) {
    struct Case {
        int rows;
        bool footer;
        int mode;
        int rowsAfter;
        const char* footerCol0;  // last row, a visible column, afterwards
        const char* footerCol1;  // last row, the hidden column, afterwards
    };
    const Case cases[] = {
        {5, true, 0, 2, "", ""},         // the old footer is gone; the new last row was a data row
        {2, true, 0, 2, "", ""},         // the footer itself, emptied in every column
        {2, true, 1, 2, "", "r1c1"},     // the footer, emptied in the visible columns only
        {5, false, 0, 1, "", ""},
        {5, false, 7, 5, "", ""},        // other modes keep the rows
        {5, true, 7, 5, "r4c0", "r4c1"}, // and the footer
    };
    for (const auto& c : cases) {
        std::unique_ptr<QTableWidget> g(filledGrid(c.rows, 3));
        g->setColumnHidden(1, true);
        sg_ClearGridRows(g.get(), c.footer, c.mode);
        ASSERT_EQ(g->rowCount(), c.rowsAfter) << c.rows << " rows, footer " << c.footer << " mode " << c.mode;
        EXPECT_EQ(g->item(0, 1)->text(), "") << "data rows are emptied, hidden columns too";
        const int last = g->rowCount() - 1;
        EXPECT_EQ(g->item(last, 0)->text(), c.footerCol0) << c.rows << " rows, footer " << c.footer << " mode " << c.mode;
        EXPECT_EQ(g->item(last, 1)->text(), c.footerCol1) << c.rows << " rows, footer " << c.footer << " mode " << c.mode;
    }
}

TEST(SysFuncUi, Placement) {
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget form;
    form.resize(400, 300);
    EXPECT_EQ(sg_CentreTop(&form, 0), (s.height() - 300) / 2);
    EXPECT_EQ(sg_CentreTop(&form, 3), (s.height() - 300) / 2 + 30);
    EXPECT_EQ(sg_CentreLeft(&form, -2), (s.width() - 400) / 2) << "steps below 1 add nothing";
    EXPECT_EQ(sg_CentreLeft(&form, 2), (s.width() - 400) / 2 + 20);

    gBranchCategory = "T";
    sg_PlaceForm(&form, 2, -5, false);
    EXPECT_EQ(form.y(), (s.height() - 300) / 2 + 30 + 20);
    EXPECT_EQ(form.x(), (s.width() - 400) / 2 - 5) << "a step count below 1 is taken as pixels";
    gBranchCategory = "H";
    sg_PlaceForm(&form, 2, 1, true);
    const int top = (s.height() - 300) / 2 + 30 + 30;
    EXPECT_EQ(form.y(), top) << "a head-office branch steps once more";
    EXPECT_EQ(form.x(), (s.width() - 400) / 2 + 10);
    EXPECT_EQ(form.height(), s.height() - top - 30);
    gBranchCategory.clear();
}

}  // namespace
