// RST023 stock valuation by supplier, on a demo built for today: each
// supplier's amounts against an independent valuation, parents broken into
// whole packs under their packs' own suppliers, and a failing read that
// stops the run as a whole.
#include "support/ReportFormFixture.h"
#include "support/ValuationCheck.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"

#include <QLineEdit>

namespace {

class Rst023 : public ReportFormTest {
protected:
    Rst023() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gPriceCode = "P1";
    }
    std::map<QString, valuation::Sums> expected(const QString& branch, const QDate& date, const QString& option) {
        const auto prices = valuation::prices(gPriceCode);
        std::map<QString, valuation::Sums> out;
        for (const auto& i : valuation::items(branch, QString(), date, "'C','X','M'")) {
            if (!valuation::passes(option, i.onhand)) continue;
            if (i.type != "P") {
                out[i.supplier].add(i.onhand, i.units, i.last, i.avg, prices.value(i.branch + "|" + i.code + "|" + i.link));
                out[i.supplier].noCost += i.costFound ? 0 : 1;
                continue;
            }
            double rest = std::nearbyint(i.onhand * 10000);
            for (const auto& p : valuation::packs(i.branch, i.code, true)) {
                if (rest > 0 && rest < p.units * 10000) continue;
                const double q = std::trunc(rest / p.units / 10000);
                rest -= p.units * q * 10000;
                const double price = std::nearbyint(prices.value(i.branch + "|" + p.code + "|" + p.link) * 10000) / 10000;
                out[p.supplier].add(q, p.units, p.units * i.last, p.units * i.avg, price);
                out[p.supplier].noCost += i.costFound ? 0 : 1;
            }
        }
        return out;
    }
    void check(const std::map<QString, valuation::Sums>& want) {
        ASSERT_EQ(rows.rowCount(), int(want.size())) << "suppliers";
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString supplier = value(rows, r, "Supplier");
            const auto it = want.find(supplier);
            ASSERT_NE(it, want.end()) << "supplier " << supplier.toStdString();
            for (const char* a : valuation::kAmounts) {
                const double w = it->second.v.count(a) ? it->second.v.at(a) : 0.0;
                EXPECT_NEAR(rows.value(r, a).toDouble(), w, 1e-6 * std::max(1.0, std::abs(w)))
                    << "RST023 supplier " << supplier.toStdString() << " " << a;
            }
            EXPECT_EQ(rows.value(r, "NoCostItems").toInt(), it->second.noCost);
        }
    }
};

QDate closedDay() {
    const QDate m = QDate::currentDate().addMonths(-2);
    return QDate(m.year(), m.month(), 20);
}

TEST_F(Rst023, SuppliersAgainstAnIndependentValuation) {
    const QDate today = QDate::currentDate();
    const struct {
        const char* branch;
        QDate date;
        const char* option;
    } cases[] = {{"01", closedDay(), "A"}, {"01", today, "A"}, {"02", today, "C"}, {"03", closedDay(), "D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, sg_FormatDate(c.date), c.option).toStdString());
        auto form = open("RST023");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbSelectItems", c.option);
        form->Edit("edDate")->setText(sg_FormatDate(c.date));
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        check(expected(c.branch, c.date, c.option));
        QStringList labels;
        for (const QString& line : criteria.mid(0, 4)) labels << line.section('=', 0, 0);
        EXPECT_EQ(labels, QStringList({"Branch", "Warehouse", "Valuation Date", "Selling Price"}));
        EXPECT_FALSE(criteria.join(",").contains("Items Selected")) << "no \"Items Selected\" line here";
    }
}

TEST_F(Rst023, AParentsPacksGoUnderTheirOwnSuppliers) {
    // The screws (Bolton) have a case of 24 from Toolcraft: 30 on hand are a
    // case, a box of six and no single.
    company("UPDATE STKBalance SET Onhand = 30 WHERE CO = '01' AND Branch = '01' AND StockCode = 'HWR3003' AND WH = '01'");
    company("DELETE FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = 'HWR3003' AND WH <> '01'");
    company("DELETE FROM STKTxan WHERE CO = '01' AND Branch = '01' AND StockCode = 'HWR3003' AND WH <> '01'");
    // The movement that brings the item to 30, positive on the side of the difference.
    company("INSERT INTO STKTxan (CO, Branch, StockCode, WH, AP, TxDate, TxTp, DocNo, DrCr, Qty) SELECT '01', '01', 'HWR3003', "
            "'01', 113, '" + sg_FormatDate(QDate::currentDate()) + "', 'STKADJ', 'T1', CASE WHEN D.Q >= 0 THEN 'D' ELSE 'C' END, "
            "ABS(D.Q) FROM (SELECT 30 - SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END) AS Q FROM STKTxan WHERE CO = '01' AND "
            "Branch = '01' AND StockCode = 'HWR3003') D");
    auto form = open("RST023");
    form->Edit("edDate")->setText(sg_FormatDate(QDate::currentDate()));
    ASSERT_TRUE(print(*form));
    check(expected("01", QDate::currentDate(), "A"));
    const auto last = company("SELECT LastCostExcl FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = 'HWR3003' "
                              "AND LinkCode = ''").value(0, 0).toDouble();
    bool toolcraft = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Supplier") == "TOO001") {
            toolcraft = true;
            EXPECT_EQ(value(rows, r, "Name"), "Toolcraft Imports");
            EXPECT_GE(rows.value(r, "PlusLastCost").toDouble(), 24 * last - 1e-6) << "one case of 24 at the parent's unit cost";
        }
    EXPECT_TRUE(toolcraft);
}

TEST_F(Rst023, KitsAreValuedHere) {
    auto form = open("RST023");
    form->Edit("edDate")->setText(sg_FormatDate(QDate::currentDate()));
    ASSERT_TRUE(print(*form));
    double items = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Supplier") == "PLM001") items += rows.value(r, "SummItems").toDouble();
    const auto kits = company("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '01' AND Supplier = 'PLM001' AND "
                              "StockType = 'K'").value(0, 0).toDouble();
    EXPECT_GT(kits, 0);
    const auto all = company("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '01' AND Supplier = 'PLM001' AND "
                             "StockType NOT IN ('C','X','M','P')").value(0, 0).toDouble();
    EXPECT_GE(items, all) << "kits count among the plumbing supplier's items";
}

TEST_F(Rst023, AFailingReadStopsTheWholeRun) {
    company("DROP TABLE CRDMaster");
    auto form = open("RST023");
    form->Edit("edDate")->setText(sg_FormatDate(QDate::currentDate()));
    EXPECT_FALSE(print(*form)) << "no report on part of the suppliers";
    EXPECT_FALSE(sg_RecordedErrors().isEmpty());
}

TEST_F(Rst023, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto form = open("RST023");
    form->Edit("edDate")->setText(sg_FormatDate(closedDay()));
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Stock Valuation by Supplier", "Selling Price", "ABR001", "Abraham Brick", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST023 PDF lacks \"" << s << "\"";
}

}  // namespace
