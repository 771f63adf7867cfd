// RST065 balance audit grid: one column per transaction type, two lines per
// item, totals and the variance against the stored balance; over the
// demo's deliberately wrong balances exactly those items show a variance;
// the Excel workbook is read back with openpyxl; the grid prints an item a
// line.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/GridModel.h"
#include "core/ui/MessageStatusBar.h"
#include "demo/DemoStockDocs.h"
#include "support/PlatformFixture.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <set>

namespace {

class Rst065 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        fixture::editPlatform([this](PlatformServices& p) { p.openFile = [this](const QString& path) { opened << path; }; });
    }
    void TearDown() override {
        fixture::editPlatform([](PlatformServices& p) { p.openFile = {}; });
        ReportFormTest::TearDown();
    }
    QString periodDay(int ap, int day) {
        const auto rs = company("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = " + QString::number(ap));
        return value(rs, 0, "FromDate").left(8) + QString("%1").arg(day, 2, 10, QLatin1Char('0'));
    }
    std::unique_ptr<TfrmReportBase> run(const QString& from, const QString& to, const QString& branch = QString()) {
        auto f = open("RST065");
        if (!branch.isEmpty()) choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        f->dxPrintClick();
        return f;
    }
    const brt::db::ResultSet& grid(TfrmReportBase& f) {
        return qobject_cast<BrtGrid*>(f.Control("grdLines"))->dataModel()->resultSet();
    }
    // Runs the form's own function of that caption (its key's action).
    static void trigger(TfrmReportBase& f, const QString& caption) {
        for (QAction* a : f.actions())
            if (a->text() == caption) a->trigger();
    }
    QStringList opened;
};

TEST_F(Rst065, TheVariancesAreExactlyTheDeliberateOnes) {
    const int p = brt::demo::kDemoAuditVariancePeriod;
    const QString from = periodDay(brt::demo::kDemoAuditVariancePeriod - 2, 1), to = periodDay(p, 25);
    auto f = run(from, to);
    const auto& g = grid(*f);
    ASSERT_GT(g.rowCount(), 2) << sg_RecordedDialogs().join("\n").toStdString();
    // The deliberate wrong balances of branch 01 at the end of the range,
    // found independently: the stored on-hand of the day against the movements.
    const auto wrong = company(
        "SELECT H.StockCode FROM STKBalHist H WHERE H.CO = '01' AND H.Branch = '01' AND H.AP = " + QString::number(p) +
        " GROUP BY H.StockCode HAVING ABS(SUM(H.Onhand25) - (SELECT SUM(CASE WHEN X.DrCr = 'D' THEN X.Qty ELSE -X.Qty END) FROM STKTxan X WHERE X.CO = '01' AND X.Branch = "
        "'01' AND X.StockCode = H.StockCode AND X.TxDate <= '" + to + "')) > 0.005");
    std::set<QString> want, got;
    for (const QString& c : column(wrong, "StockCode")) want.insert(c);
    const int variance = g.columnCount() - 1, nett = g.columnCount() - 3;
    for (int r = 0; r < g.rowCount(); r += 2) {
        EXPECT_EQ(g.value(r, 2).toString(), "Qty");
        EXPECT_EQ(g.value(r + 1, 2).toString(), "Value");
        const double v = g.value(r, variance).toDouble();
        EXPECT_NEAR(v, g.value(r, nett).toDouble() - g.value(r, nett + 1).toDouble(), 0.006);
        if (std::abs(v) >= 0.005) got.insert(g.value(r, 0).toString());
    }
    EXPECT_EQ(want.size(), 3u);
    EXPECT_EQ(got, want);
    EXPECT_EQ(g.columns()[size_t(variance)].name, "Variance");
}

TEST_F(Rst065, APackSoldAndATransferBetweenWarehousesCountInTheUnitsOfTheBalances) {
    // The current period holds no wrong balance; it holds a pack of six sold
    // off the shelf of a parent item and transfers between warehouses, each
    // booked out of one and into the other.
    const QString from = periodDay(gAP, 1);
    const QString to = value(company("SELECT MAX(TranDate) AS D FROM STKTxan WHERE CO = '01' AND Branch = '01'"), 0, "D");
    auto f = run(from, to);
    const auto& g = grid(*f);
    // The parent's own movements stay out of the columns (parents and kits
    // are not audited line by line), so its line differs by exactly them.
    const auto parent = company("SELECT COALESCE(SUM(CASE WHEN X.DrCr = 'D' THEN X.Qty ELSE -X.Qty END), 0) AS Q FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO AND "
                                "M.Branch = X.Branch AND M.StockCode = X.StockCode AND M.LinkCode = X.LinkCode WHERE X.CO = '01' "
                                "AND X.Branch = '01' AND X.StockCode = 'TIM2003' AND M.StockType = 'P' AND X.TranDate >= '" +
                                from + "' AND X.TranDate <= '" + to + "'");
    const int variance = g.columnCount() - 1;
    std::set<QString> seen;
    for (int r = 0; r < g.rowCount(); r += 2) {
        const QString code = g.value(r, 0).toString();
        seen.insert(code);
        const double want = code == "TIM2003" ? -parent.value(0, "Q").toDouble() : 0.0;
        EXPECT_NEAR(g.value(r, variance).toDouble(), want, 0.005) << code.toStdString();
    }
    EXPECT_TRUE(seen.count("TIM2003")) << "the pack sale is in the range";
    const auto both = company("SELECT TxTp FROM STKTxan WHERE CO = '01' AND Branch = '01' AND TranDate >= '" + from +
                              "' AND TranDate <= '" + to + "' GROUP BY TxTp HAVING COUNT(DISTINCT DrCr) = 2");
    EXPECT_FALSE(both.empty()) << "a type booked on both sides is in the range";
    // Such a type has a column on each side, both kept: the credit one as
    // "<type>_1", headed by the type as the debit one is.
    const auto* model = qobject_cast<BrtGrid*>(f->Control("grdLines"))->dataModel();
    for (int r = 0; r < both.rowCount(); ++r) {
        const QString type = value(both, r, "TxTp");
        const int debit = g.indexOf(type), credit = g.indexOf(type + "_1");
        ASSERT_GE(debit, 0) << type.toStdString();
        ASSERT_GT(credit, g.indexOf("Total DR")) << type.toStdString() << " lost its credit column";
        EXPECT_EQ(model->caption(credit), type);
        EXPECT_EQ(model->caption(debit), type);
    }
}

TEST_F(Rst065, ColumnsPerTypeWithTheirTotals) {
    const int p = brt::demo::kDemoAuditVariancePeriod;
    auto f = run(periodDay(p, 1), periodDay(p + 3, 28));
    const auto& g = grid(*f);
    QStringList names;
    for (const auto& c : g.columns()) names << c.name;
    const auto types = company("SELECT DISTINCT TxTp, DrCr FROM STKTxan WHERE CO = '01' AND Branch = '01' AND TxDate >= '" +
                               periodDay(p, 1) + "' AND TxDate <= '" + periodDay(p + 3, 28) + "' ORDER BY DrCr DESC, TxTp");
    QStringList want{"Stock Code", "Description #1", "Type", "Open.Balance"};
    QString last = "D";
    QStringList debits;
    for (int r = 0; r < types.rowCount(); ++r) {
        if (value(types, r, "DrCr") != last) want << "Total DR", last = value(types, r, "DrCr");
        const QString type = value(types, r, "TxTp");
        if (last == "D") debits << type;
        want << (last == "C" && debits.contains(type) ? type + "_1" : type);  // a type on both sides (see above)
    }
    want << (last == "D" ? "Total DR" : "Total CR") << "Nett Total" << "Onhand" << "Variance";
    EXPECT_EQ(names, want);
    // Each item's debit total is the sum of its debit columns.
    const int dr = names.indexOf("Total DR");
    ASSERT_GT(dr, 4);
    for (int r = 0; r < g.rowCount(); ++r) {
        double s = 0;
        for (int c = 4; c < dr; ++c) s += g.value(r, c).toDouble();
        EXPECT_NEAR(g.value(r, dr).toDouble(), s, 1e-6);
    }
}

TEST_F(Rst065, ExportsTheGridToAWorkbookNamedAfterThePeriod) {
    const int p = brt::demo::kDemoAuditVariancePeriod;
    auto f = run(periodDay(p, 1), periodDay(p, 25));
    ASSERT_GT(grid(*f).rowCount(), 2);
    QString path;
    trigger(*f, "Export to Excel");
    path = gRootDir + "Temp/STKAudit-" + QString::number(p) + ".xlsx";
    ASSERT_TRUE(QFile::exists(path)) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(opened, QStringList{path});
    QProcess py;
    py.start("/usr/bin/python3", {"-c", "import openpyxl,sys\nwb = openpyxl.load_workbook(sys.argv[1])\nws = wb.active\n"
                                        "print(ws.title)\nprint('|'.join(str(c.value) for c in ws[1]))\nprint(ws.max_row)\n"
                                        "print(ws.cell(row=2, column=1).value)",
                                  path});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split('\n');
    ASSERT_EQ(out.size(), 4) << QString::fromUtf8(py.readAllStandardError()).toStdString();
    EXPECT_EQ(out[0], QString::number(p));
    EXPECT_TRUE(out[1].startsWith("Stock Code|Description #1|Type|Open.Balance")) << out[1].toStdString();
    EXPECT_TRUE(out[1].endsWith("Nett Total|Onhand|Variance"));
    EXPECT_EQ(out[2].toInt(), grid(*f).rowCount() + 1);
    EXPECT_EQ(out[3], grid(*f).value(0, 0).toString());
}

TEST_F(Rst065, PrintsTheGridAnItemALineWithItsQuantitiesAndValues) {
    auto none = open("RST065");
    trigger(*none, "Print Audit");
    EXPECT_EQ(runs, 0) << "nothing prints before a grid is built";
    EXPECT_EQ(sg_StatusMessage(1).text, "Print/Preview the audit before printing it");

    const int p = brt::demo::kDemoAuditVariancePeriod;
    const QString from = periodDay(p, 1), to = periodDay(p, 25);
    auto f = run(from, to);
    const auto& g = grid(*f);
    ASSERT_GT(g.rowCount(), 2);
    wantPdf_ = true;
    trigger(*f, "Print Audit");
    ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(request.repName, "RST065");
    ASSERT_EQ(rows.rowCount() * 2, g.rowCount()) << "a line per item";
    QStringList names;
    for (const auto& c : g.columns()) names << c.name;
    const auto cell = [&](int r, const char* name) { return names.contains(name) ? g.value(r, names.indexOf(name)).toDouble() : 0.0; };
    double variances = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const int q = 2 * i;
        const std::string code = value(rows, i, "StockCode").toStdString();
        EXPECT_EQ(value(rows, i, "StockCode"), g.value(q, 0).toString());
        EXPECT_EQ(rows.value(i, "OpenBalance").toDouble(), cell(q, "Open.Balance")) << code;
        EXPECT_EQ(rows.value(i, "DebitQty").toDouble(), cell(q, "Total DR")) << code;
        EXPECT_EQ(rows.value(i, "CreditQty").toDouble(), cell(q, "Total CR")) << code;
        EXPECT_EQ(rows.value(i, "Onhand").toDouble(), cell(q, "Onhand")) << code;
        EXPECT_EQ(rows.value(i, "Variance").toDouble(), cell(q, "Variance")) << code;
        EXPECT_EQ(rows.value(i, "DebitValue").toDouble(), cell(q + 1, "Total DR")) << "the value line, " << code;
        EXPECT_EQ(rows.value(i, "NettValue").toDouble(), cell(q + 1, "Nett Total")) << "the value line, " << code;
        variances += std::abs(rows.value(i, "Variance").toDouble());
    }
    EXPECT_GT(variances, 0) << "the deliberate wrong balances print";
    EXPECT_TRUE(criteria.contains("Dates=" + from + " - " + to)) << criteria.join(", ").toStdString();
    EXPECT_TRUE(pdfText.contains("Stock Audit Report : Balance Audit")) << pdfText.left(400).toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(pdfText.contains(from + " - " + to));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
    EXPECT_TRUE(pdfText.contains("Nett Value"));
}

TEST_F(Rst065, HeadOfficeChoosesTheBranchOthersAuditTheirStockBranch) {
    const int p = brt::demo::kDemoAuditVariancePeriod;
    const QString from = periodDay(p, 1), to = periodDay(p, 25);
    logIn("HO");
    auto f = run(from, to, "02");
    EXPECT_TRUE(f->Combo("cmbBranch")->isEnabled());
    EXPECT_EQ(f->Combo("cmbBranch")->findText("*ALL*", Qt::MatchStartsWith), -1) << "one branch at a time";
    const auto items = company("SELECT DISTINCT X.StockCode FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO AND M.Branch = "
                               "X.Branch AND M.StockCode = X.StockCode AND M.LinkCode = X.LinkCode WHERE X.CO = '01' AND "
                               "X.Branch = '02' AND X.TranDate >= '" + from + "' AND X.TranDate <= '" + to +
                               "' AND M.StockType NOT IN ('P','K')");
    std::set<QString> want, got;
    for (const QString& c : column(items, "StockCode")) want.insert(c);
    const auto& g = grid(*f);
    for (int r = 0; r < g.rowCount(); r += 2) got.insert(g.value(r, 0).toString());
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(got, want);

    logIn("01");
    auto own = open("RST065");
    EXPECT_FALSE(own->Combo("cmbBranch")->isEnabled());
    EXPECT_TRUE(own->Combo("cmbBranch")->currentText().startsWith("01"));
}

TEST_F(Rst065, ChecksAndNoData) {
    auto f = run("2024/02/02", "2024/02/01");
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date CANNOT be after the TO Date");
    auto g = run("1990/01/01", "1990/01/02");
    EXPECT_FALSE(sg_StatusMessage(1).text.isEmpty());
}

}  // namespace
