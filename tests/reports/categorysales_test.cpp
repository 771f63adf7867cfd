// The category sales summaries and details RPS018 to RPS021, driven through
// their forms on the demo: each category pair (and item) against sums of the
// till lines added up here, sales for and returns against them, rebates
// times quantities; GP and net GP worked out here; the quiet day's pairs
// that net to nothing or earn only their rebate; profit only for the right;
// a failed query prints nothing; one PDF each.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTextEdit>
#include <cmath>
#include <map>

using namespace tilltest;

namespace {

// The signed totals of one report group, added up in memory from the till lines. expected() builds
// a map of these by a text key made of the group's codes and names, run() drives a form and leaves
// its output in the fixture, and rowKey() makes the same key from a printed row, so a test can set
// each row against its own total. The members start at zero, so a group can be added to as soon as
// the map creates it.
struct Sums {
    double excl = 0, incl = 0, costExcl = 0, costIncl = 0, profit = 0, reb = 0;
};

// GP as the form must give it: rounded to 2 decimals, 0 without sales or profit.
double gp(double profit, double excl) { return profit == 0 || excl == 0 ? 0 : std::nearbyint(profit / excl * 100 * 100) / 100; }

// upper is the number of the higher of the two levels reported, the lower being upper + 1. detail
// splits each pair further by item, and such a form also has a category combo.
struct Member {
    const char* code;
    int upper;
    bool detail;
    const char* heading;
};
// The order matters: tests below pick the summaries as elements 0 and 2 and the details as 1 and
// 3.
const Member kMembers[] = {{"RPS018", 0, false, "Category 0 & 1 Sales Summary"},
                           {"RPS019", 0, true, "Sales Details by Category 0 & 1"},
                           {"RPS020", 1, false, "Category 1 & 2 Sales Summary"},
                           {"RPS021", 1, true, "Category 1 & 2 Sales Detail"}};

class CategorySales : public ReportFormTest {
protected:
    // The rights are globals and are granted afresh for each test, as the profit test below ends
    // with gAllowViewProfit at N.
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // Key of a line's group: the two levels' codes and names (and for a
    // detail the item, its description and supplier), each "" where the
    // item or category is not on file.
    std::map<QString, Sums> expected(const Member& m, const QString& branch, const QString& from, const QString& to,
                                     const QString& upperCode) {
        // Names of levels 1 and 2 are filed under parent and code together, such as HW|FST,
        // because the same code may stand under two parents with different descriptions.
        std::map<QString, QString> names0, names1, names2, suppliers;
        for (const Row& r : rowsOf("SELECT Category0, Description FROM STKCategory0 WHERE CO = '01'")) names0[r.s("Category0")] = r.s("Description");
        for (const Row& r : rowsOf("SELECT FoodLink, Category1, Description FROM STKCATEGORY1 WHERE CO = '01'"))
            names1[r.s("FoodLink") + "|" + r.s("Category1")] = r.s("Description");
        for (const Row& r : rowsOf("SELECT Category1, Category2, Description FROM STKCATEGORY2 WHERE CO = '01'"))
            names2[r.s("Category1") + "|" + r.s("Category2")] = r.s("Description");
        // The names arrive in descending order and each assignment replaces the one before: with B
        // and then A for one account, A remains.
        for (const Row& r : rowsOf("SELECT Account, Name FROM CRDMaster WHERE CO = '01' ORDER BY Name DESC"))
            suppliers[r.s("Account")] = r.s("Name");  // the first name in order wins
        struct Item {
            QString food, cat1, cat2, supplier;
        };
        // Items are found by branch, stock code and link code together, so a line takes the
        // categories its item has in the branch that made the sale.
        std::map<QString, Item> masters;
        for (const Row& r : rowsOf("SELECT Branch, StockCode, LinkCode, Food, Category1, Category2, Supplier FROM STKMaster WHERE CO = '01'"))
            masters[r.s("Branch") + "|" + r.s("StockCode") + "|" + r.s("LinkCode")] = {r.s("Food"), r.s("Category1"), r.s("Category2"), r.s("Supplier")};
        std::map<QString, Sums> out;
        // All lines of the company are read and then filtered and added up here, so the expected
        // figures do not depend on the grouping or joins of the report's own query.
        for (const Row& l : rowsOf("SELECT SourceBranch, TxTp, TranDate, StockCode, LinkCode, Description1, Quantity, LineTotalExcl, "
                                   "LineTotalIncl, TotalCostExcl, TotalCostIncl, Profit, RebAvgAmnt FROM DOCDetails WHERE CO = '01'")) {
            const double s = saleSign(l.s("TxTp"));
            // A sign of 0 marks a kind of document that does not count. The dates are text written
            // year first, so comparing them as strings follows the calendar, and both ends of the
            // range are included.
            if (s == 0 || (branch != "*ALL*" && l.s("SourceBranch") != branch) || l.s("TranDate") < from || l.s("TranDate") > to) continue;
            const auto it = masters.find(l.s("SourceBranch") + "|" + l.s("StockCode") + "|" + l.s("LinkCode"));
            // A line whose item is not on file is kept with blank codes instead of being dropped,
            // so its sales still form a group.
            const Item item = it == masters.end() ? Item{} : it->second;
            // A null string stands for a category that is not on file. The filters below test for
            // exactly that, while in the key it joins as an empty field.
            const auto find = [](const std::map<QString, QString>& names, const QString& key) {
                const auto n = names.find(key);
                return n == names.end() ? QString() : n->second;
            };
            QString up, upName, low, lowName;
            if (m.upper == 0) {
                up = item.food, low = item.cat1;
                upName = find(names0, item.food), lowName = find(names1, item.food + "|" + item.cat1);
                // The head-group filter is on the category table's code.
                if (!upperCode.isEmpty() && (upName.isNull() || up != upperCode)) continue;
            } else {
                up = item.cat1, low = item.cat2;
                // The level-1 name is still looked up with the head group, although the head group
                // is not part of the key. One level-1 code with different names under two head
                // groups therefore gives two groups.
                upName = find(names1, item.food + "|" + item.cat1), lowName = find(names2, item.cat1 + "|" + item.cat2);
                if (!upperCode.isEmpty() && (upName.isNull() || up != upperCode)) continue;
            }
            // The names are part of the key as well as the codes, so a wrong name in the report
            // shows up as a group that is not expected.
            QString key = QStringList{up, upName, low, lowName}.join("|");
            if (m.detail) {
                // The print code is the link code, or the stock code when the link is blank: item
                // A without a link prints as A, and with link B as B. The description is the till
                // line's own, so an item sold under two descriptions makes two groups. The fields
                // must keep the order in which rowKey() reads its columns.
                const QString link = l.s("LinkCode");
                key += "|" + QStringList{l.s("StockCode"), link, link.trimmed().isEmpty() ? l.s("StockCode") : link, l.s("Description1"),
                                         item.supplier, find(suppliers, item.supplier)}
                                 .join("|");
            }
            // The group is created on first use and stays even when its lines cancel out: a sale
            // of 100 and a return of 100 leave a group with zero sales, which the report is
            // expected to list too.
            Sums& e = out[key];
            e.excl += s * l.d("LineTotalExcl");
            e.incl += s * l.d("LineTotalIncl");
            e.costExcl += s * l.d("TotalCostExcl");
            e.costIncl += s * l.d("TotalCostIncl");
            e.profit += s * l.d("Profit");
            // The rebate is an amount per unit and has to be multiplied by the quantity, unlike
            // the other figures, which are totals of the line already: 2.50 on three units gives
            // 7.50.
            e.reb += s * l.d("RebAvgAmnt") * l.d("Quantity");
        }
        return out;
    }
    // The column names are built from the level, so upper = 1 reads Category1, Cat1Name, Category2
    // and Cat2Name. The order of the fields must match the key made in expected(), or no row finds
    // its group.
    QString rowKey(const Member& m, int r) const {
        const int u = m.upper, l = u + 1;
        QStringList k{value(rows, r, QString("Category%1").arg(u)), value(rows, r, QString("Cat%1Name").arg(u)),
                      value(rows, r, QString("Category%1").arg(l)), value(rows, r, QString("Cat%1Name").arg(l))};
        if (m.detail)
            for (const char* c : {"StockCode", "LinkCode", "PrintCode", "Description1", "Supplier", "SuppName"}) k << value(rows, r, c);
        return k.join("|");
    }
    // Logs in before opening the form, as the form's branch choice depends on the log-in. The
    // results are read from the fixture afterwards, not from the returned form. The print is
    // checked with EXPECT because the ASSERT macros work only in functions that return void.
    std::unique_ptr<TfrmReportBase> run(const Member& m, const QString& login, const QString& branch, const QString& from,
                                        const QString& to, const QString& cat = "*ALL*", bool pdf = false) {
        logIn(login);
        auto form = open(m.code);
        choose(*form, "cmbBranch", branch);
        if (m.detail) choose(*form, "cmbCat", cat);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        EXPECT_TRUE(print(*form, pdf)) << m.code << " " << sg_RecordedDialogs().join("\n").toStdString();
        return form;
    }
    // The first day on which VASAIRTIME was sold. Without such a line MIN gives null and the
    // result is an empty string.
    QString quietDay() { return company("SELECT MIN(TranDate) FROM DOCDetails WHERE StockCode = 'VASAIRTIME'").value(0, 0).toString(); }
};

TEST_F(CategorySales, EachPairAndItemAgainstTheTillLines) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
        const char* cat0;  // a head group (level-0 members) or level-1 category to report alone
        const char* cat1;
    } cases[] = {{"HO", "*ALL*", "2024/03/01", "2024/03/20", "", ""},
                 {"HO", "02", "2024/01/01", "2024/02/15", "HW", "FST"},
                 {"01", "01", "2023/12/20", "2024/01/10", "BM", "BRK"},
                 // Returns inside the range: a wide range holds every kind of line.
                 {"HO", "03", "2023/06/01", "2024/06/01", "PL", "PIP"}};
    for (const Member& m : kMembers)
        for (const auto& c : cases) {
            // A summary has no category combo, so it is run and expected unfiltered; a detail
            // takes the code of the case that belongs to its upper level.
            const QString cat = m.detail ? QString(m.upper == 0 ? c.cat0 : c.cat1) : QString();
            SCOPED_TRACE(QStringLiteral("%1 %2 %3..%4 %5").arg(m.code, c.branch, c.from, c.to, cat).toStdString());
            const auto want = expected(m, c.branch, c.from, c.to, cat);
            run(m, c.login, c.branch, c.from, c.to, cat.isEmpty() ? "*ALL*" : cat);
            ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
            // The count is compared first, because the loop looks up the rows the report gave and
            // would not notice a group that it left out.
            ASSERT_EQ(rows.rowCount(), int(want.size()));
            std::pair<QString, QString> previous;
            for (int r = 0; r < rows.rowCount(); ++r) {
                const QString key = rowKey(m, r);
                ASSERT_TRUE(want.count(key)) << m.code << " listed a group no line gives: " << key.toStdString();
                const Sums& e = want.at(key);
                // The tolerance allows a difference of one cent, with a little room for
                // floating-point error.
                const auto near = [&](const char* col, double v) { EXPECT_NEAR(rows.value(r, col).toDouble(), v, 0.011) << col << " of " << key.toStdString(); };
                near("LineTotalExcl", e.excl);
                near("LineTotalIncl", e.incl);
                near("TotalCostExcl", e.costExcl);
                near("TotalCostIncl", e.costIncl);
                near("Profit", e.profit);
                near("RebAvgAmnt", e.reb);
                near("NetProfit", e.profit + e.reb);
                // Worked out from the summed amounts, not averaged over lines: a profit of 25 on
                // sales of 80 gives 31.25, and with a rebate of 5 the net GP is 37.5.
                near("GP", gp(e.profit, e.excl));
                near("NetGP", gp(e.profit + e.reb, e.excl));
                EXPECT_EQ(value(rows, r, "PrntProfit"), QString("Y"));
                // In the order of the two levels' codes.
                const std::pair<QString, QString> order{key.section('|', 0, 0), key.section('|', 2, 2)};
                // Pairs compare by the upper code first and then by the lower. Equal neighbours
                // are allowed, since a detail lists many items under one pair.
                EXPECT_LE(previous, order) << key.toStdString();
                previous = order;
            }
            QStringList expectLines{"Branch=" + QString(c.branch), QStringLiteral("Selected Date=%1 - %2").arg(c.from, c.to)};
            EXPECT_EQ(criteria.mid(0, 2).join(",").section('=', 0, 0), QString("Branch"));
            EXPECT_TRUE(criteria.join(",").contains(expectLines[1])) << criteria.join(",").toStdString();
            // A detail gives three criteria lines even when its category is left at *ALL*, as in
            // the first case.
            if (m.detail) { EXPECT_EQ(criteria.size(), 3); }
        }
}

// A supplier held under two branches still names each item line once.
TEST_F(CategorySales, ASupplierUnderTwoBranchesCountsItsLinesOnce) {
    // The copy differs in branch and name, so a plain join on the account would find two creditors
    // for each BOL001 item and double its sales.
    company("INSERT INTO CRDMaster (CO, Branch, Account, Name) SELECT CO, '01', Account, 'Bolton Fasteners Millbrook' FROM CRDMaster "
            "WHERE CO = '01' AND Account = 'BOL001'");
    // Makes sure that the demo held one row and the insert added one; otherwise the test would not
    // exercise a supplier with two names.
    ASSERT_EQ(company("SELECT COUNT(*) FROM CRDMaster WHERE CO = '01' AND Account = 'BOL001'").value(0, 0).toInt(), 2);
    for (const Member& m : {kMembers[1], kMembers[3]}) {
        SCOPED_TRACE(m.code);
        const auto want = expected(m, "01", "2024/03/01", "2024/03/10", "");
        run(m, "HO", "01", "2024/03/01", "2024/03/10");
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        // Counts the rows of that supplier, so the test cannot pass on a range in which none of
        // its items was sold.
        int bolton = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = rowKey(m, r);
            ASSERT_TRUE(want.count(key)) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotalExcl").toDouble(), want.at(key).excl, 0.011) << key.toStdString();
            if (value(rows, r, "Supplier") == "BOL001") ++bolton;
        }
        EXPECT_GT(bolton, 0);
    }
}

// The daily statistics hold the same lines of the items on file: the
// summary's sales of the categorised pairs are theirs.
TEST_F(CategorySales, TheSummaryTiesToTheDailyStatistics) {
    for (const Member& m : {kMembers[0], kMembers[2]}) {
        SCOPED_TRACE(m.code);
        // February 2024 has 29 days, so the range covers the same month as period 202402 in the
        // statistics.
        run(m, "HO", "02", "2024/02/01", "2024/02/29");
        double reported = 0;
        // Rows without a name for the upper level are left out, because the statistics are joined
        // to the item master and hold nothing for lines whose item is not on file.
        for (int r = 0; r < rows.rowCount(); ++r)
            if (!value(rows, r, QString("Cat%1Name").arg(m.upper)).isEmpty()) reported += rows.value(r, "LineTotalExcl").toDouble();
        const double stats = company("SELECT SUM(S.SaleExcl) FROM STKDailyStats S INNER JOIN STKMaster M ON M.CO = S.CO AND M.Branch = "
                                     "S.Branch AND M.StockCode = S.StockCode AND M.LinkCode = S.LinkCode WHERE S.CO = '01' AND "
                                     "S.Branch = '02' AND S.Period = 202402")
                                 .value(0, 0)
                                 .toDouble();
        // SUM over no rows is null and would read as 0, so without this check an empty month could
        // agree with an empty report.
        EXPECT_GT(stats, 0);
        EXPECT_NEAR(reported, stats, 0.05);
    }
}

TEST_F(CategorySales, TheQuietDaysPairsNetToNothingEarnOnlyTheirRebateOrHaveNoItem) {
    const QString day = quietDay();
    ASSERT_FALSE(day.isEmpty());
    run(kMembers[0], "HO", "03", day, day);
    ASSERT_EQ(rows.rowCount(), 3) << "a pair sold and returned, a pair sold at cost, the air time";
    // Each row falls into one of three kinds, and each kind must occur once. The row without an
    // item is recognised first, by its blank code and name; the others are then told apart by
    // whether any sales remain.
    int zeroSales = 0, rebateOnly = 0, noItem = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const double excl = rows.value(r, "LineTotalExcl").toDouble(), netGp = rows.value(r, "NetGP").toDouble();
        if (value(rows, r, "Category0").isEmpty() && value(rows, r, "Cat0Name").isEmpty()) {
            ++noItem;
            EXPECT_GT(excl, 0);
        } else if (std::abs(excl) < 0.001) {
            ++zeroSales;
            // Without sales there is nothing to divide by, and both percentages must come out as
            // 0.
            EXPECT_EQ(rows.value(r, "GP").toDouble(), 0.0);
            EXPECT_EQ(netGp, 0.0);
        } else {
            ++rebateOnly;
            EXPECT_NEAR(rows.value(r, "Profit").toDouble(), 0, 0.001);
            EXPECT_EQ(rows.value(r, "GP").toDouble(), 0.0);
            EXPECT_NEAR(rows.value(r, "RebAvgAmnt").toDouble(), 7.5, 0.001) << "2.50 a unit on three";
            // The profit is nil here, so the net GP comes from the rebate alone: 7.50 on sales of
            // 150, for example, would be 5 percent.
            EXPECT_NEAR(netGp, gp(7.5, excl), 0.001);
            EXPECT_GT(netGp, 0);
        }
    }
    EXPECT_EQ(zeroSales, 1);
    EXPECT_EQ(rebateOnly, 1);
    EXPECT_EQ(noItem, 1);
    // The PDF prints no GP for the pair without sales: its line holds six
    // figures (sales, cost, profit, rebate, net profit), not eight.
    run(kMembers[0], "HO", "03", day, day, "*ALL*", true);
    // A division of zero by zero would reach the page as the text nan.
    EXPECT_FALSE(pdfText.contains("nan", Qt::CaseInsensitive));
    // Matches an amount with two decimals, an optional minus and spaces between thousands, so 1
    // 234.50 counts as one figure and not two.
    const QRegularExpression figure(QStringLiteral("-?\\d{1,3}(?: \\d{3})*\\.\\d{2}"));
    int zeroLines = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Rows with sales are passed over, and so are rows without a category name, because an
        // empty string would be found in every printed line.
        if (std::abs(rows.value(r, "LineTotalExcl").toDouble()) >= 0.001 || value(rows, r, "Cat1Name").isEmpty()) continue;
        for (const QString& printed : pdfText.split('\n'))
            if (printed.contains(value(rows, r, "Cat1Name")) && printed.contains(value(rows, r, "Category1") + " ")) {
                ++zeroLines;
                EXPECT_EQ(printed.count(figure), 6) << printed.toStdString();
            }
    }
    // The line must have been found exactly once; with no match, the count of figures above would
    // never have been tested.
    EXPECT_EQ(zeroLines, 1);
}

TEST_F(CategorySales, ProfitPrintsOnlyForTheRightAndWhenAskedFor) {
    const QString day = quietDay();
    const struct {
        const char* right;
        bool ticked;
        const char* printProfit;
    } cases[] = {{"Y", true, "Y"}, {"Y", false, "N"}, {"N", true, "N"}};
    // The third case ticks the box without the right, and the profit must still be withheld: both
    // the right and the tick are needed.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("right %1 ticked %2").arg(c.right).arg(c.ticked).toStdString());
        gAllowViewProfit = c.right;
        logIn("HO");
        auto form = open("RPS019");
        // The box starts ticked only when the right is held, so the right has to be set before the
        // form is opened.
        EXPECT_EQ(form->findChild<QCheckBox*>("chkPrintProfit")->isChecked(), QString(c.right) == "Y");
        form->findChild<QCheckBox*>("chkPrintProfit")->setChecked(c.ticked);
        choose(*form, "cmbBranch", "03");
        form->Edit("edFromDate")->setText(day);
        form->Edit("edToDate")->setText(day);
        ASSERT_TRUE(print(*form));
        ASSERT_GT(rows.rowCount(), 0);
        double profits = 0, sales = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(value(rows, r, "PrntProfit"), QString(c.printProfit));
            // Absolute values are added up, so a loss cannot cancel a profit and make withheld and
            // shown figures look alike.
            for (const char* col : {"TotalCostExcl", "Profit", "RebAvgAmnt", "NetProfit", "NetGP"}) profits += std::abs(rows.value(r, col).toDouble());
            sales += std::abs(rows.value(r, "LineTotalExcl").toDouble());
        }
        EXPECT_GT(sales, 0);
        // Works in both directions: the sum must be above zero when profit is printed and exactly
        // zero when it is not, while the sales are given either way.
        EXPECT_EQ(profits > 0, QString(c.printProfit) == "Y") << "cost and profit figures only for a printed profit";
    }
}

TEST_F(CategorySales, TheMemoAndTheCategoryComboCarryTheCompanysLevelNames) {
    // The level name is put both into the table and into the parameters already held in memory,
    // with the same module, number and value.
    company("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES ('01', '01', 'STK', '', 124, 'Range')");
    auto p = std::make_unique<TParameter>();
    p->ParamCode = "STK";
    p->ParamNo = 124;
    p->ParamValue = "Range";
    gParameters.push_back(std::move(p));
    logIn("01");
    auto form = open("RPS021");
    // The value given for the parameter replaces the usual word for the upper level in the combo,
    // while the memo keeps Category for the level below it.
    EXPECT_EQ(form->Combo("cmbCat")->itemText(0), QString("*ALL* - All Range"));
    EXPECT_TRUE(form->findChild<QTextEdit*>()->toPlainText().contains("Print a Sales Detail Report by Range and Category"))
        << form->findChild<QTextEdit*>()->toPlainText().toStdString();
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled()) << "only head office chooses the branch";
    // The list is global, so it is emptied to keep the renamed level out of later tests.
    gParameters.clear();
}

TEST_F(CategorySales, AFailedQueryPrintsNothing) {
    // Removes a table that the report needs for its names, so that the query itself fails. The
    // dialog is expected to name DOCDETAILS, the table the report is about, and not the one that
    // was dropped.
    company("DROP TABLE STKCategory0");
    logIn("HO");
    auto form = open("RPS018");
    EXPECT_FALSE(print(*form));
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: DOCDETAILS")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(CategorySales, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.code);
        run(m, "HO", "01", "2024/03/01", "2024/03/05", "*ALL*", true);
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains(m.heading)) << pdfText.left(300).toStdString();
        EXPECT_TRUE(pdfText.contains("Selected Date"));
        // The first row is recognised by its print code in a detail and by its upper category code
        // in a summary: Category0 for RPS018, Category1 for RPS020.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, m.detail ? "PrintCode" : (m.upper ? "Category1" : "Category0"))));
        EXPECT_TRUE(pdfText.contains("Grand Total"));
    }
}

}  // namespace
