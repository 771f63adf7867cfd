// RST013 stock on hand, driven through its form on the demo: the rows of
// each criteria case against the stock movements they must add up to.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/run/SysReport.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

struct Key {
    QString branch, code, wh;
    bool operator<(const Key& o) const { return std::tie(branch, code, wh) < std::tie(o.branch, o.code, o.wh); }
};

class Rst013 : public ReportFormTest {
protected:
    // On-hand per (branch, item, warehouse) from the movements up to a period
    // (0: all of them), for the items the report lists.
    std::map<Key, double> movements(int upToAp, const QString& branch, const QString& wh) {
        QString q = QStringLiteral(
            "SELECT X.Branch, X.StockCode, X.WH, SUM(CASE WHEN X.DrCr = 'D' THEN X.Qty ELSE -X.Qty END) AS Qty FROM STKTxan X INNER JOIN STKMaster M ON M.CO = X.CO "
            "AND M.Branch = X.Branch AND M.StockCode = X.StockCode AND M.LinkCode = '' WHERE X.CO = '01' AND "
            "M.Status <> 'X' AND M.StockType NOT IN ('C','X','M')");
        if (upToAp) q += QStringLiteral(" AND X.AP <= ") + QString::number(upToAp);
        if (branch != QLatin1String("*ALL*")) q += QStringLiteral(" AND X.Branch = ") + sg_Quoted(branch);
        if (wh != QLatin1String("*ALL*")) q += QStringLiteral(" AND X.WH = ") + sg_Quoted(wh);
        q += QStringLiteral(" GROUP BY X.Branch, X.StockCode, X.WH");
        const auto rs = company(q);
        std::map<Key, double> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out[{value(rs, r, "Branch"), value(rs, r, "StockCode"), value(rs, r, "WH")}] = rs.value(r, "Qty").toDouble();
        return out;
    }
    // The report's rows keyed the same way (the branch comes from the item).
    std::map<Key, double> reported(const QString& branch) {
        std::map<Key, double> out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.value(r, "WH").isNull()) continue;
            QString br = branch;
            if (br == QLatin1String("*ALL*")) {
                const auto m = company(QStringLiteral("SELECT Branch FROM STKBalance WHERE CO = '01' AND StockCode = ") +
                                       sg_Quoted(value(rows, r, "StockCode")) + QStringLiteral(" AND WH = ") +
                                       sg_Quoted(value(rows, r, "WH")));
                br = m.rowCount() ? value(m, 0, "Branch") : QString();
            }
            out[{br, value(rows, r, "StockCode"), value(rows, r, "WH")}] = rows.value(r, "TotOnhand").toDouble();
        }
        return out;
    }
    static bool passes(const QString& option, double q) {
        if (option == "B") return q > 0;
        if (option == "C") return q < 0;
        if (option == "D") return q == 0;
        if (option == "E") return q >= 0;
        if (option == "F") return q <= 0;
        if (option == "G") return q != 0;
        return true;
    }
};

TEST_F(Rst013, RowsPerItemAndWarehouseEqualTheMovementsForEachCriteriaCase) {
    struct Case {
        const char* branch;
        const char* wh;
        const char* period;  // "" = the current period the form starts with
        const char* option;
    } cases[] = {
        {"01", "*ALL*", "", "A"},   {"01", "*ALL*", "0", "B"},  {"01", "011", "", "A"},  {"02", "*ALL*", "105", "A"},
        {"02", "021", "110", "G"},  {"03", "*ALL*", "112", "C"}, {"01", "*ALL*", "", "D"}, {"01", "*ALL*", "", "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, period '%3', option %4")
                         .arg(c.branch, c.wh, c.period, c.option).toStdString());
        auto form = open("RST013");
        ASSERT_TRUE(form);
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbOptions", c.option);
        if (*c.period) form->Edit("edAP")->setText(c.period);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const int ap = QString::fromLatin1(c.period).toInt();
        auto expected = movements(ap == 0 || ap == 113 ? 0 : ap, c.branch, c.wh);
        for (auto it = expected.begin(); it != expected.end();)
            it = passes(c.option, it->second) ? std::next(it) : expected.erase(it);
        const auto got = reported(c.branch);
        EXPECT_EQ(got.size(), expected.size()) << "rows with a warehouse";
        for (const auto& [k, qty] : expected) {
            const auto f = got.find(k);
            if (f == got.end()) {
                ADD_FAILURE() << "item " << k.code.toStdString() << " in warehouse " << k.wh.toStdString()
                              << " with on-hand " << qty << " is missing";
                continue;
            }
            EXPECT_DOUBLE_EQ(f->second, qty) << "on-hand of " << k.code.toStdString() << " in " << k.wh.toStdString();
        }
        // No period condition and no warehouse: items that never moved keep
        // one row with no warehouse and empty sums; otherwise none.
        int unmoved = 0;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, "WH").isNull()) {
                ++unmoved;
                EXPECT_TRUE(rows.value(r, "TotOnhand").isNull()) << value(rows, r, "StockCode").toStdString();
            }
        const bool keepsUnmoved = QString(c.option) == "A" && QString(c.wh) == "*ALL*" && (ap == 0 || ap == 113);
        if (keepsUnmoved)
            EXPECT_GT(unmoved, 0) << "items without balance rows are listed once with no warehouse";
        else
            EXPECT_EQ(unmoved, 0) << "option " << c.option << " listed items without balance rows";
    }
}

TEST_F(Rst013, CurrentPeriodAndPeriodZeroReadTodaysBalancesWithTheLineApCurrent) {
    for (const char* period : {"113", "0"}) {
        auto form = open("RST013");
        form->Edit("edAP")->setText(period);
        ASSERT_TRUE(print(*form));
        EXPECT_TRUE(sql.contains(" STKBalance T1")) << period << ": " << sql.toStdString();
        EXPECT_FALSE(sql.contains("T1.AP")) << period;
        EXPECT_TRUE(criteria.contains("AP=Current")) << period << ": " << criteria.join(", ").toStdString();
        EXPECT_TRUE(criteria.contains(QStringLiteral("Balance Period=") + period));
    }
    auto form = open("RST013");
    form->Edit("edAP")->setText("108");
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(sql.contains(" STKBalHist T1") && sql.contains("T1.AP = 108")) << sql.toStdString();
    EXPECT_FALSE(criteria.contains("AP=Current"));
}

TEST_F(Rst013, OptionDDoesNotListItemsWithoutBalanceRows) {
    auto form = open("RST013");
    choose(*form, "cmbOptions", "D");
    ASSERT_TRUE(print(*form));
    const auto never = company("SELECT M.StockCode FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND "
                               "M.StockType = 'N' AND NOT EXISTS (SELECT 1 FROM STKBalance B WHERE B.CO = M.CO AND "
                               "B.Branch = M.Branch AND B.StockCode = M.StockCode)");
    ASSERT_GT(never.rowCount(), 0) << "the demo needs items that never moved";
    const QStringList listed = column(rows, "StockCode");
    for (const QString& code : column(never, "StockCode"))
        EXPECT_FALSE(listed.contains(code)) << "RST013 option D listed item " << code.toStdString()
                                            << " which has no balance rows";
    EXPECT_GT(rows.rowCount(), 0) << "the demo has items at exactly nothing on hand";
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "TotOnhand").toDouble(), 0.0);
    EXPECT_TRUE(criteria.contains("ONHAND== 0")) << criteria.join(", ").toStdString();
}

TEST_F(Rst013, OpenOrdersDetailsFlagAndSequence) {
    auto form = open("RST013");
    choose(*form, "cmbSortSeq", "4");
    ASSERT_TRUE(print(*form));
    const QStringList cat4 = column(rows, "Category4");
    QStringList sorted = cat4;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(cat4, sorted) << "\"4 - Branch Name\" orders by the fourth category level";
    // The open orders of an item come once, however many warehouse rows it has.
    std::map<QString, double> onOrder;
    std::map<QString, int> whRows;
    for (int r = 0; r < rows.rowCount(); ++r) {
        onOrder[value(rows, r, "StockCode")] += rows.value(r, "TotPurOrd").toDouble();
        ++whRows[value(rows, r, "StockCode")];
        EXPECT_EQ(value(rows, r, "Details"), "N");
    }
    int multiWarehouse = 0;
    double total = 0;
    for (const auto& [code, qty] : onOrder) {
        const auto po = company("SELECT SUM(OrderQty - ReceivedQty) FROM PURORDDet WHERE CO = '01' AND Branch = '01' AND "
                                "LineStatus = 'O' AND OrderQty > ReceivedQty AND StockCode = " + sg_Quoted(code));
        EXPECT_DOUBLE_EQ(qty, po.value(0, 0).toDouble()) << "open orders of " << code.toStdString();
        total += qty;
        if (whRows[code] > 1 && qty > 0) ++multiWarehouse;
    }
    EXPECT_GT(multiWarehouse, 0) << "the demo needs items on order with stock in two warehouses";
    const auto all = company("SELECT SUM(D.OrderQty - D.ReceivedQty) FROM PURORDDet D INNER JOIN STKMaster M ON M.CO = D.CO "
                             "AND M.Branch = D.Branch AND M.StockCode = D.StockCode AND M.LinkCode = '' WHERE D.CO = '01' "
                             "AND D.Branch = '01' AND D.LineStatus = 'O' AND D.OrderQty > D.ReceivedQty AND M.Status <> 'X' "
                             "AND M.StockType NOT IN ('C','X','M')");
    EXPECT_DOUBLE_EQ(total, all.value(0, 0).toDouble()) << "the On Order total is the open orders of the branch";
    const int count = rows.rowCount();
    choose(*form, "cmbWHDetail", "Y");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), count) << "Print WH Details changes only the Details column";
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Details"), "Y");
}

TEST_F(Rst013, HeadOfficeUserGetsAllTradingBranchesAndAWarehouseAcrossThem) {
    logIn("HO");
    auto form = open("RST013");
    BrtComboBox* branch = form->Combo("cmbBranch");
    ASSERT_GT(branch->count(), 0);
    EXPECT_EQ(branch->itemText(0), "*ALL* - All Branches");
    EXPECT_EQ(form->sSourceBranch, "*ALL*");
    for (int i = 0; i < branch->count(); ++i) EXPECT_FALSE(branch->itemText(i).startsWith("HO ")) << "head office listed";
    ASSERT_TRUE(print(*form));
    QStringList whs = column(rows, "WH");
    whs.removeAll(QString());
    EXPECT_TRUE(whs.contains("02") && whs.contains("031")) << "every branch's warehouses: " << whs.join(",").toStdString();
}

TEST_F(Rst013, AdditionalCriteriaNarrowTheItemsAndTheirLinesAreMerged) {
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T0");
        EXPECT_EQ(spec.kind, CriteriaKind::Stock);
        return CriteriaChoice{true, " AND T0.DEPTCODE = 'PNT'", "", {{"Department", "PNT"}}};
    });
    auto form = open("RST013");
    form->dxSTKCriteriaClick();
    EXPECT_EQ(form->sCriteria, "Y");
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "DeptCode"), "PNT");
    EXPECT_EQ(criteria.count("Department=PNT"), 1) << criteria.join(", ").toStdString();

    // Cancelling the dialog drops what was chosen before.
    answerCriteria([](const CriteriaSpec&) { return CriteriaChoice{}; });
    form->dxSTKCriteriaClick();
    EXPECT_EQ(form->sCriteria, "N");
    EXPECT_TRUE(form->sCriteriaSQL.isEmpty());
}

TEST_F(Rst013, AnUnknownPeriodRefusesToRun) {
    auto form = open("RST013");
    form->Edit("edAP")->setText("999");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sg_StatusMessage(1).text, "Select the Period");
    form->Edit("edAP")->setText("0");
    EXPECT_TRUE(print(*form)) << "period 0 is the current period";
}

TEST_F(Rst013, WarehouseDetailsPrintTheWarehouseLinesAndOnOrderCountsOnce) {
    // An item of branch 01 with stock in two warehouses and open orders.
    const auto item = company(
        "SELECT B.StockCode FROM STKBalance B WHERE B.CO = '01' AND B.Branch = '01' AND B.StockCode IN (SELECT D.StockCode "
        "FROM PURORDDet D WHERE D.CO = '01' AND D.Branch = '01' AND D.LineStatus = 'O' AND D.OrderQty > D.ReceivedQty) "
        "GROUP BY B.StockCode HAVING COUNT(DISTINCT B.WH) > 1 ORDER BY B.StockCode");
    ASSERT_GT(item.rowCount(), 0);
    const QString code = value(item, 0, "StockCode");
    // (warehouse "01" would read as the branch column)
    const auto whs = company("SELECT WH FROM STKBalance WHERE CO = '01' AND Branch = '01' AND WH <> '01' AND StockCode = " +
                             sg_Quoted(code) + " ORDER BY WH");
    ASSERT_GT(whs.rowCount(), 0);
    auto form = open("RST013");
    const auto lines = [&](const QString& details) {
        choose(*form, "cmbWHDetail", details);
        EXPECT_TRUE(print(*form, true));
        return pageTexts();
    };
    const QStringList plain = lines("N");
    EXPECT_EQ(plain.count(code), 1) << "one line per item";
    for (int r = 0; r < whs.rowCount(); ++r)
        EXPECT_FALSE(plain.contains(value(whs, r, "WH"))) << "no warehouse line without details";
    const QStringList detailed = lines("Y");
    EXPECT_EQ(detailed.count(code), 1);
    for (int r = 0; r < whs.rowCount(); ++r)
        EXPECT_TRUE(detailed.contains(value(whs, r, "WH"))) << "warehouse " << value(whs, r, "WH").toStdString();
    const auto po = company("SELECT SUM(D.OrderQty - D.ReceivedQty) FROM PURORDDet D INNER JOIN STKMaster M ON M.CO = D.CO "
                            "AND M.Branch = D.Branch AND M.StockCode = D.StockCode AND M.LinkCode = '' WHERE D.CO = '01' "
                            "AND D.Branch = '01' AND D.LineStatus = 'O' AND D.OrderQty > D.ReceivedQty AND M.Status <> 'X' "
                            "AND M.StockType NOT IN ('C','X','M')");
    const QString total = sg_FormatNumber(po.value(0, 0).toDouble(), 2);
    const int grand = int(detailed.indexOf("Grand Total"));
    ASSERT_GE(grand, 0);
    EXPECT_TRUE(detailed.mid(grand).contains(total)) << "On Order grand total " << total.toStdString();
    for (const QString& t : detailed)
        EXPECT_FALSE(QRegularExpression("^\\(\\d").match(t).hasMatch()) << "negatives print with a minus: " << t.toStdString();
}

TEST_F(Rst013, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto form = open("RST013");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Kestrel Hardware", "Stock Onhand Report", "Selected Branch", "01 - Millbrook", "BLD1001",
                          "Cement 50kg General Purpose", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST013 PDF lacks \"" << s << "\"";
    if (const QByteArray out = qgetenv("BRT_RST013_PDF"); !out.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(out));
        QFile::copy(pdfPath, QString::fromLocal8Bit(out));
    }
}

}  // namespace
