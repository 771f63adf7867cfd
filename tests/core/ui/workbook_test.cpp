// The grids' workbooks: sheet names the format takes made from any text,
// and sheets written with their cells' own types, row colours and weights,
// read back with openpyxl; a write that fails says why and leaves no file.
#include "core/ui/GridWorkbook.h"
#include "support/XlsxRows.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each sheet of a workbook: its title and its cells as "type:value", with
// the fill colour and the weight of each row's first cell.
QJsonArray readBook(const QString& path) {
    const QString script =
        "import sys, json, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "out = []\n"
        "for ws in wb.worksheets:\n"
        "    rows = []\n"
        "    for row in ws.iter_rows():\n"
        "        c0 = row[0]\n"
        "        fill = c0.fill.fgColor.rgb if c0.fill and c0.fill.fill_type == 'solid' else ''\n"
        "        cells = [type(c.value).__name__ + ':' + (c.value.strftime('%Y-%m-%d') if hasattr(c.value, 'strftime') else str(c.value)) "
        "for c in row]\n"
        "        rows.append({'cells': '|'.join(cells), 'fill': str(fill)[-6:], 'bold': bool(c0.font.b), 'format': row[-1].number_format})\n"
        "    out.append({'title': ws.title, 'rows': rows})\n"
        "print(json.dumps(out))\n";
    return QJsonDocument::fromJson(xlsxScript(script, path)).array();
}

TEST(GridWorkbook, SheetNamesTheFormatTakes) {
    const QString long40 = QString(40, 'A');
    struct Case {
        QString wanted;
        QStringList taken;
        QString name;
    } cases[] = {
        {"ABR001", {}, "ABR001"},
        {"A[1", {}, "A_1"},
        {"A]1", {}, "A_1"},
        {"A:1", {}, "A_1"},
        {"A*1", {}, "A_1"},
        {"A?1", {}, "A_1"},
        {"A/1", {}, "A_1"},
        {"A\\1", {}, "A_1"},
        {"[]:*?/\\", {}, "_______"},
        {"'ABR001", {}, "ABR001"},
        {"ABR001'", {}, "ABR001"},
        {"'O'Brien'", {}, "O'Brien"},
        {"' ' AB ' '", {}, "AB"},
        {"''", {}, "Sheet1"},
        {"", {}, "Sheet1"},
        {"   ", {}, "Sheet1"},
        {long40, {}, QString(31, 'A')},
        // Cut to 31, the end must not be an apostrophe either.
        {QString(30, 'B') + "'C", {}, QString(30, 'B')},
        // Characters, not UTF-16 units: 31 musical symbols fit.
        {QString::fromUcs4(std::u32string(33, U'\U0001D11E').data(), 33), {}, QString::fromUcs4(std::u32string(31, U'\U0001D11E').data(), 31)},
        {"abr001", {"ABR001"}, "abr001 (2)"},
        {"ABR001", {"ABR001", "abr001 (2)"}, "ABR001 (3)"},
        {"History", {}, "History (2)"},
        {long40, {QString(31, 'A')}, QString(27, 'A') + " (2)"},
    };
    for (const Case& c : cases) {
        const QString got = sg_WorkbookSheetName(c.wanted, c.taken);
        EXPECT_EQ(got, c.name) << "wanted \"" << c.wanted.toStdString() << "\"";
        EXPECT_LE(got.toUcs4().size(), 31);
    }
}

TEST(GridWorkbook, SheetsKeepTheirCellsTypesColoursAndWeights) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/book.xlsx");
    WorkbookSheet first{"Rebates:[01]", {{"Account", 12, -1}, {"Date"}, {"Total", 10, 2}}, {}};
    first.rows.push_back({{QString("ABR001"), QDate(2024, 3, 1), 1234.5}, {}});
    first.rows.push_back({{QString("REBATE %"), QVariant(), 2.5}, QColor(255, 250, 230)});
    first.rows.push_back({{}, QColor(255, 255, 213)});  // a coloured separator without a value
    first.rows.push_back({{QString("Total"), QVariant(), qlonglong(7)}, {}, true});
    first.rows.push_back({{QString("nan"), QVariant(), std::nan("")}, {}});
    WorkbookSheet second{"Rebates:[01]", {{"Text"}}, {{{QString(40000, 'x')}, {}}}};
    QString error;
    ASSERT_TRUE(sg_WriteWorkbook(path, {first, second}, &error)) << error.toStdString();
    const QJsonArray book = readBook(path);
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book[0].toObject()["title"].toString(), "Rebates__01_");
    EXPECT_EQ(book[1].toObject()["title"].toString(), "Rebates__01_ (2)") << "two sheets of one name";
    const QJsonArray rows = book[0].toObject()["rows"].toArray();
    ASSERT_EQ(rows.size(), 6);
    struct Want {
        const char *cells, *fill;
        bool bold;
    } want[] = {
        {"str:Account|str:Date|str:Total", "", true},
        {"str:ABR001|datetime:2024-03-01|float:1234.5", "", false},
        {"str:REBATE %|NoneType:None|float:2.5", "FFFAE6", false},
        {"NoneType:None|NoneType:None|NoneType:None", "FFFFD5", false},
        {"str:Total|NoneType:None|int:7", "", true},
        {"str:nan|NoneType:None|NoneType:None", "", false},
    };
    for (int r = 0; r < 6; ++r) {
        const QJsonObject row = rows[r].toObject();
        EXPECT_EQ(row["cells"].toString(), want[r].cells) << "row " << r;
        EXPECT_EQ(row["fill"].toString(), want[r].fill) << "row " << r;
        EXPECT_EQ(row["bold"].toBool(), want[r].bold) << "row " << r;
    }
    EXPECT_EQ(rows[1].toObject()["format"].toString(), "0.00") << "the column's decimals";
    const QString text = book[1].toObject()["rows"].toArray()[1].toObject()["cells"].toString();
    EXPECT_EQ(text.size(), 4 + 32767) << "a text longer than a cell holds is cut, not refused";
}

TEST(GridWorkbook, AFailedWriteSaysWhyAndLeavesNoFile) {
    QTemporaryDir dir;
    // A file where the folder should be.
    QFile blocker(dir.filePath("taken"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("taken/book.xlsx");
    QString error;
    EXPECT_FALSE(sg_WriteWorkbook(path, {WorkbookSheet{"A", {{"X"}}, {{{1.0}, {}}}}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
