// RST056 fast and slow moving items, driven through its form on the demo:
// the ranked lines of each criteria case against the daily statistics
// summed per stock code, ranked and cut independently.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "demo/DemoMovement.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <algorithm>

namespace {

struct Expected {
    QString code;
    double qty = 0, excl = 0, cost = 0, units = 0;
    QString link;
};

class Rst056 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = QStringLiteral("Y");
    }
    QString periodDate(int ap, const char* column) {
        return value(company(QStringLiteral("SELECT %1 FROM SysAP WHERE CO = '01' AND AP = %2").arg(QLatin1String(column)).arg(ap)), 0,
                     QLatin1String(column));
    }
    // The statistics of the range per stock code; a link code whose quantity
    // nets to nothing or less is left out when `ignore` holds. A tie goes
    // by the units of the stock code's row that the query ranks first.
    std::vector<Expected> expected(const QString& branch, const QString& from, const QString& to, bool ignore, const QString& by,
                                   bool slow, int n) {
        QString q = QStringLiteral(
                        "SELECT S.StockCode, S.LinkCode, M.Units, SUM(S.LinkQty) AS Qty, SUM(S.SaleExcl) AS Excl, SUM(S.SaleCostEx) AS Cost "
                        "FROM STKDailyStats S INNER JOIN STKMaster M ON M.CO = S.CO AND M.Branch = S.Branch AND M.StockCode = "
                        "S.StockCode AND M.LinkCode = S.LinkCode WHERE S.CO = '01' AND M.StockType NOT IN ('M','X') AND "
                        "S.Period * 100 + S.DayNo BETWEEN %1 AND %2")
                        .arg(QString(from).remove('/'), QString(to).remove('/'));
        if (branch != "*ALL*") q += " AND S.Branch = " + sg_Quoted(branch);
        q += " GROUP BY S.StockCode, S.LinkCode, M.Units ORDER BY S.StockCode, S.LinkCode";
        const auto rs = company(q);
        const auto measure = [&](const Expected& e) { return by == "Q" ? e.qty : by == "P" ? e.excl - e.cost : e.excl; };
        std::map<QString, Expected> items, first;  // per stock code: the sums, the row ranked first
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (ignore && rs.value(r, "Qty").toDouble() <= 0) continue;
            const Expected row{value(rs, r, "StockCode"), rs.value(r, "Qty").toDouble(), rs.value(r, "Excl").toDouble(),
                               rs.value(r, "Cost").toDouble(), rs.value(r, "Units").toDouble(), value(rs, r, "LinkCode")};
            auto [top, fresh] = first.emplace(row.code, row);
            if (!fresh) {
                const double a = measure(row), b = measure(top->second);
                if (std::abs(a - b) > 1e-9 ? (slow ? a < b : a > b) : row.units > top->second.units) top->second = row;
            }
            Expected& e = items[row.code];
            if (e.code.isEmpty()) e = {row.code, 0, 0, 0, 0, row.link};
            e.qty += row.qty;
            e.excl += row.excl;
            e.cost += row.cost;
        }
        std::vector<Expected> out;
        for (auto& [k, e] : items) {
            e.units = first[k].units;
            out.push_back(e);
        }
        std::stable_sort(out.begin(), out.end(), [&](const Expected& a, const Expected& b) {
            if (std::abs(measure(a) - measure(b)) > 1e-9) return slow ? measure(a) < measure(b) : measure(a) > measure(b);
            if (a.units != b.units) return a.units > b.units;
            return a.code.compare(b.code, Qt::CaseInsensitive) < 0;
        });
        if (int(out.size()) > n) out.resize(size_t(n));
        return out;
    }
    void run(TfrmReportBase& form, const QString& from, const QString& to, bool pdf = false) {
        form.Edit("edFromDate")->setText(from);
        form.Edit("edToDate")->setText(to);
        ASSERT_TRUE(print(form, pdf)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
    }
};

TEST_F(Rst056, RankedLinesAreTheStatisticsPerStockCodeForEachCriteriaCase) {
    const QString yearFrom = periodDate(102, "FromDate"), now = periodDate(113, "ToDate");
    const QString monthFrom = periodDate(110, "FromDate"), monthTo = periodDate(110, "ToDate");
    struct Case {
        const char* branch;
        int type;  // 0 fast, 1 slow
        const char* sort;
        bool year;
        bool ignore;
        const char* items;
    } cases[] = {
        {"01", 0, "S", true, true, "10"},  {"01", 1, "S", true, true, "10"}, {"02", 0, "Q", false, true, "12"},
        {"03", 1, "P", true, true, "10"},  {"01", 0, "P", false, true, "100"}, {"01", 1, "Q", true, false, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 type %2 sort %3 year %4 ignore %5 N %6")
                         .arg(c.branch).arg(c.type).arg(c.sort).arg(c.year).arg(c.ignore).arg(c.items).toStdString());
        auto form = open("RST056");
        choose(*form, "cmbBranch", c.branch);
        form->Combo("cmbReportType")->setCurrentIndex(c.type);
        choose(*form, "cmbSort", c.sort);
        form->findChild<QCheckBox*>("chkIgnoreQuantities")->setChecked(c.ignore);
        form->Edit("edNumItems")->setText(c.items);
        const QString from = c.year ? yearFrom : monthFrom, to = c.year ? now : monthTo;
        run(*form, from, to);
        const auto want = expected(c.branch, from, to, c.ignore, c.sort, c.type == 1, QString(c.items).toInt());
        ASSERT_EQ(rows.rowCount(), int(want.size())) << "one line per stock code, N of them when N items moved";
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(value(rows, r, "StockCode"), want[size_t(r)].code) << "rank " << r + 1;
            EXPECT_NEAR(rows.value(r, "Qty").toDouble(), want[size_t(r)].qty, 0.001) << want[size_t(r)].code.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotExcl").toDouble(), want[size_t(r)].excl, 0.01) << want[size_t(r)].code.toStdString();
            EXPECT_NEAR(rows.value(r, "TotProfit").toDouble(), want[size_t(r)].excl - want[size_t(r)].cost, 0.01);
            const double onhand = company("SELECT ISNULL(SUM(Onhand), 0) FROM STKBalance WHERE CO = '01' AND Branch = " +
                                          sg_Quoted(c.branch) + " AND StockCode = " + sg_Quoted(want[size_t(r)].code)).value(0, 0).toDouble();
            EXPECT_DOUBLE_EQ(rows.value(r, "TotOnhand").toDouble(), onhand) << want[size_t(r)].code.toStdString();
            const double days = QDate::fromString(from, "yyyy/MM/dd").daysTo(QDate::fromString(to, "yyyy/MM/dd"));
            EXPECT_EQ(rows.value(r, "Days").toInt(), int(days));
            EXPECT_NEAR(rows.value(r, "ToOrder").toDouble(), want[size_t(r)].qty - onhand - rows.value(r, "PurOrder").toDouble(), 0.001);
        }
        EXPECT_TRUE(criteria.contains(QStringLiteral("Report Type=Top [%1] ").arg(c.items) + form->Combo("cmbReportType")->currentText()));
        EXPECT_TRUE(criteria.contains("Date Range=[" + from + " - " + to + "]")) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst056, AReturnWithoutSalesIsRankedOnlyWhenNegativeQuantitiesCount) {
    // The demo's till return of an item on a day it sold nothing.
    const auto day = company("SELECT TranDate FROM DOCHeader WHERE CO = '01' AND TxTp = 'POSCSR' AND DocNo = 'MR0001'");
    ASSERT_EQ(day.rowCount(), 1) << "the demo needs its till return";
    const QString on = value(day, 0, "TranDate"), returned = QLatin1String(brt::demo::kReturnedItem);
    auto form = open("RST056");
    form->Combo("cmbReportType")->setCurrentIndex(1);
    choose(*form, "cmbSort", "Q");
    form->Edit("edNumItems")->setText("9999");
    form->Edit("edFromDate")->setText(on);
    form->Edit("edToDate")->setText(on);
    // Ticked, the return is left out: the day's other items, or nothing.
    if (print(*form)) EXPECT_FALSE(column(rows, "StockCode").contains(returned)) << "ticked: a return alone is not ranked";
    else EXPECT_EQ(sg_StatusMessage(1).text, "NO DATA FOUND");
    form->findChild<QCheckBox*>("chkIgnoreQuantities")->setChecked(false);
    run(*form, on, on);
    const int r = int(column(rows, "StockCode").indexOf(returned));
    ASSERT_GE(r, 0) << "unticked: the returned item is ranked";
    EXPECT_LT(rows.value(r, "Qty").toDouble(), 0);
    for (int before = 0; before < r; ++before)
        EXPECT_LE(rows.value(before, "Qty").toDouble(), rows.value(r, "Qty").toDouble()) << "a slow report runs from the lowest quantity";
    EXPECT_EQ(rows.value(r, "Days").toInt(), 0);
    EXPECT_EQ(rows.value(r, "DailyRate").toDouble(), 0) << "equal dates give no daily rate";
}

TEST_F(Rst056, RefusesBadNumbersAndTwoGroupingsAndPicksTheTemplateOfTheGrouping) {
    auto form = open("RST056");
    for (const auto& [n, message] : {std::pair{"9", "Number of Items must be a whole number of 10 or more"},
                                     {"12.5", "Number of Items must be a whole number of 10 or more"},
                                     {"abc", "Number of Items is not a number"}}) {
        form->Edit("edNumItems")->setText(n);
        EXPECT_FALSE(print(*form)) << n;
        EXPECT_EQ(sg_StatusMessage(1).text, message) << n;
    }
    form->Edit("edNumItems")->setText("10");
    form->findChild<QCheckBox*>("chkSuppGroup")->setChecked(true);
    form->findChild<QCheckBox*>("chkDepartment")->setChecked(true);
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Please select either to group by Supplier OR Department, not both!");
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "refused before the confirmation question";
    const QString from = periodDate(102, "FromDate"), to = periodDate(113, "ToDate");
    form->findChild<QCheckBox*>("chkDepartment")->setChecked(false);
    run(*form, from, to);
    EXPECT_EQ(request.repName, "RST056");
    QStringList suppliers = column(rows, "Supplier");
    QStringList grouped = suppliers;
    std::stable_sort(grouped.begin(), grouped.end());
    EXPECT_EQ(suppliers, grouped) << "the supplier report reads its lines supplier by supplier";
    form->findChild<QCheckBox*>("chkSuppGroup")->setChecked(false);
    form->findChild<QCheckBox*>("chkDepartment")->setChecked(true);
    run(*form, from, to);
    EXPECT_EQ(request.repName, "RST056B");
    form->findChild<QCheckBox*>("chkDepartment")->setChecked(false);
    run(*form, from, to, true);
    EXPECT_EQ(request.repName, "RST056A");
    EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Top Fast/Slow Moving Items")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Date Range")) << "criteria block";
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "Description1"))) << "a row";
    EXPECT_TRUE(pdfText.contains("Grand Total") || pdfText.contains("Items: ")) << "a total";
}

TEST_F(Rst056, UsersWhoMayNotSeeProfitGetNoProfitRankingNorFigures) {
    gAllowViewProfit = "N";
    gAllowViewCost = "N";
    auto form = open("RST056");
    EXPECT_EQ(form->Combo("cmbSort")->count(), 2) << "no \"P - Profit\" for them";
    run(*form, periodDate(102, "FromDate"), periodDate(113, "ToDate"));
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_TRUE(rows.value(0, "TotProfit").isNull());
    EXPECT_TRUE(rows.value(0, "TotCostExcl").isNull());
    EXPECT_FALSE(rows.value(0, "LineTotExcl").isNull());
}

}  // namespace
