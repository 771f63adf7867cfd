// RPS004 daily sales summary and RPS005 daily sales details, driven through
// their forms on the demo: rows against the document lines they must add up
// to, sales less returns, for each criteria case.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Rebuilds the expected report figures in C++ from the raw document lines and compares them with
// what the forms print. lines() reads the sales and return lines, kept() applies the criteria of a
// Case to one Line, and run() enters the same Case on the form and prints it. The rows, criteria
// and pdfText that the tests read afterwards are shared state left by the latest print, so each
// check belongs after its own run and before the next one.
struct Case {
    const char* login;
    const char* branch;
    // Dates are "yyyy/mm/dd" text, which sorts in date order, and an empty string means no limit
    // on that side.
    const char* from;
    const char* to;
    // misc adds stock types M and X to the lines, while vas narrows them to certain document
    // numbers, so the two pull in opposite directions.
    bool misc, vas;
    // Either "Y" or empty, and empty leaves the combo box at the form's own default.
    const char* belowCost;
    const char* belowNett;
};

// The demo's sales lines with a stock record, as the reports read them.
struct Line {
    QString branch, txTp, code, link, desc, till, type, sap, date;
    // excl, cost and rebAvg are amounts for the whole line, so they are summed as they stand and
    // not multiplied by qty.
    double priceExcl, priceIncl, qty, excl, cost, rebAvg;
    // POSCSR and POSART lines count against the sales: one with quantity 2 and an amount of 100
    // adds -2 and -100 to the sums.
    int sign() const { return txTp == "POSCSR" || txTp == "POSART" ? -1 : 1; }
};

class DailySales : public ReportFormTest {
protected:
    // Runs before each test, so the "N" that one test gives these rights does not carry over into
    // the next.
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gAllowViewProfit = "Y";
    }
    std::vector<Line> lines() {
        // EXISTS instead of a join keeps each document line single, even if several stock records
        // match it.
        const auto rs = company(
            "SELECT D.SourceBranch, D.TxTp, D.StockCode, D.LinkCode, D.Description1, D.TillNo, D.StockType, D.SapDocNo, D.TranDate, "
            "D.PriceExcl, D.PriceIncl, D.Quantity, D.LineTotalExcl, D.TotalCostExcl, D.RebAvgAmnt FROM DOCDetails D WHERE D.CO = '01' AND D.TxTp IN "
            "('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = D.CO AND M.Branch = "
            "D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode)");
        // The values below fill Line by position, so their order has to follow the order in which
        // its fields are declared.
        std::vector<Line> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "SourceBranch"), value(rs, r, "TxTp"), value(rs, r, "StockCode"), value(rs, r, "LinkCode"),
                           value(rs, r, "Description1"), value(rs, r, "TillNo"), value(rs, r, "StockType"), value(rs, r, "SapDocNo"),
                           value(rs, r, "TranDate"), rs.value(r, "PriceExcl").toDouble(), rs.value(r, "PriceIncl").toDouble(),
                           rs.value(r, "Quantity").toDouble(),
                           rs.value(r, "LineTotalExcl").toDouble(), rs.value(r, "TotalCostExcl").toDouble(),
                           rs.value(r, "RebAvgAmnt").toDouble()});
        return out;
    }
    // The test's own statement of the criteria, used for both reports. A change in what the
    // reports select has to be made here too.
    static bool kept(const Line& l, const Case& c) {
        // Wrapping the branch in QString makes this a comparison of text, where two plain char
        // pointers would compare addresses.
        if (QString(c.branch) != "*ALL*" && l.branch != c.branch) return false;
        // Both ends are inclusive: with from and to at 2024/02/29 the lines of that one day stay.
        if (*c.from && l.date < c.from) return false;
        if (*c.to && l.date > c.to) return false;
        // Type H is left out in each case, even with misc set. M and X are left out only without
        // misc.
        if (l.type == "H" || (!c.misc && (l.type == "M" || l.type == "X"))) return false;
        // Looks at the tenth character of the document number. A shorter number gives an empty
        // string, which is not in the list, so the line is dropped.
        if (c.vas && !QStringList{"B", "H", "R"}.contains(l.sap.mid(9, 1))) return false;
        return true;
    }
    // Returns the form so that a caller can compare its combo texts with the criteria, or null
    // when it did not open. The login comes first, so the form opens in the session of the case.
    std::unique_ptr<TfrmReportBase> run(const char* code, const Case& c, bool pdf = false) {
        logIn(c.login);
        auto form = open(code);
        if (!form) return form;
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->findChild<QCheckBox*>("chkMiscItem")->setChecked(c.misc);
        form->findChild<QCheckBox*>("chkVAS")->setChecked(c.vas);
        if (*c.belowCost) choose(*form, "cmbBelowCost", c.belowCost);
        if (*c.belowNett) choose(*form, "cmbBelowNettCost", c.belowNett);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
        return form;
    }
};

// The ranges cross a month end, a leap day and a year end, and the last one is a single day. The
// first entry also serves other tests as the plain case, so its place in the array matters.
const Case kCases[] = {
    {"01", "01", "2024/03/01", "2024/03/15", false, false, "", ""},
    {"HO", "*ALL*", "2024/02/25", "2024/03/05", false, false, "", ""},
    {"HO", "02", "2023/12/20", "2024/01/10", true, false, "", ""},
    {"HO", "03", "2023/10/01", "2024/01/31", false, true, "", ""},
    {"HO", "*ALL*", "2024/01/01", "2024/03/15", true, false, "Y", ""},
    {"01", "01", "2023/06/01", "2024/03/15", false, false, "", "Y"},
    {"HO", "02", "2024/02/29", "2024/02/29", true, true, "", ""},
};

TEST_F(DailySales, Rps004RowsAreTheSignedSumsPerItemAndPriceForEachCriteriaCase) {
    // Read once for all the cases, as the criteria are applied afterwards in kept().
    const auto all = lines();
    using Key = std::tuple<QString, QString, QString, QString, long long, long long>;
    for (const Case& c : kCases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2..%3, misc %4, vas %5, below cost '%6', below nett '%7'")
                         .arg(c.branch, c.from, c.to).arg(c.misc).arg(c.vas).arg(c.belowCost, c.belowNett).toStdString());
        // The comparison loop below reads these four places by index, so their order must stay as
        // it is.
        std::map<Key, std::array<double, 4>> expected;  // qty, excl, cost, nett cost
        for (const Line& l : all) {
            if (!kept(l, c)) continue;
            // Prices enter the key as whole cents, since doubles such as 19.99 * 100 need not come
            // out exact; rounding gives 1999 on both sides. An item sold at two prices therefore
            // gives two rows. A new key starts with four zeros.
            auto& e = expected[{l.branch, l.code, l.link, l.desc, std::llround(l.priceExcl * 100), std::llround(l.priceIncl * 100)}];
            e[0] += l.sign() * l.qty;
            e[1] += l.sign() * l.excl;
            e[2] += l.sign() * l.cost;
            // Nett cost is the cost less the average rebate, and a return reverses both.
            e[3] += l.sign() * (l.cost - l.rebAvg);
        }
        // The loop header has no increment because erase already returns the next entry.
        for (auto it = expected.begin(); it != expected.end();) {
            const auto& e = it->second;
            // Decided on the finished sums, not line by line. Cost equal to sales is not below
            // cost: 100.00 against 100.00 is dropped, 100.01 against 100.00 stays. The 1e-9 keeps
            // rounding noise in the sums from counting as a loss.
            const bool drop = (QString(c.belowCost) == "Y" && !(e[2] > e[1] + 1e-9)) || (QString(c.belowNett) == "Y" && !(e[3] > e[1] + 1e-9));
            it = drop ? expected.erase(it) : std::next(it);
        }
        auto form = run("RPS004", c);
        ASSERT_TRUE(form);
        // The count shows up missing or surplus rows, and the lookup by key below then checks the
        // content of each row.
        ASSERT_EQ(rows.rowCount(), int(expected.size()));
        // Starts empty, and an empty string sorts before any code, so the first row passes the
        // order check.
        QString previous;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Key k{value(rows, r, "SourceBranch"), value(rows, r, "StockCode"), value(rows, r, "LinkCode"),
                        value(rows, r, "Description1"), std::llround(rows.value(r, "PriceExcl").toDouble() * 100),
                        std::llround(rows.value(r, "PriceIncl").toDouble() * 100)};
            const auto e = expected.find(k);
            ASSERT_NE(e, expected.end()) << "RPS004 listed " << std::get<1>(k).toStdString() << " at " << std::get<4>(k)
                                         << " cents, which no line of the case sold";
            // Quantities must agree almost exactly, while amounts may differ by half a cent.
            EXPECT_NEAR(rows.value(r, "Qty").toDouble(), e->second[0], 1e-6) << std::get<1>(k).toStdString();
            EXPECT_NEAR(rows.value(r, "TotExcl").toDouble(), e->second[1], 0.005) << std::get<1>(k).toStdString();
            EXPECT_NEAR(rows.value(r, "TotCostEx").toDouble(), e->second[2], 0.005) << std::get<1>(k).toStdString();
            EXPECT_LE(previous, value(rows, r, "StockCode")) << "rows in stock-code order";
            previous = value(rows, r, "StockCode");
            // GP has no value when the sales net to nothing.
            if (std::abs(e->second[1]) < 1e-9) { EXPECT_TRUE(rows.value(r, "GP").isNull()); }
            // A net return keeps a negative unit cost.
            if (e->second[0] < 0 && e->second[2] < 0) { EXPECT_LT(rows.value(r, "UnitCostEx").toDouble(), 0); }
        }
        // The criteria line shows the text of the combo entry, not just the branch code that was
        // chosen.
        if (QString(c.branch) != "*ALL*") { EXPECT_TRUE(criteria.contains(QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText())); }
        if (*c.from) EXPECT_TRUE(criteria.contains(QStringLiteral("Sales Start Date=") + c.from)) << criteria.join(", ").toStdString();
        else EXPECT_FALSE(criteria.join(",").contains("Sales Start Date"));
        // Compares two booleans, so the line must be there with "Y" and absent without it.
        EXPECT_EQ(criteria.join(",").contains("Below Cost="), QString(c.belowCost) == "Y");
    }
}

TEST_F(DailySales, Rps004BelowCostComparesSalesLessReturns) {
    // A return of an item sold at a loss is not itself a sale below cost:
    // the test takes the signed sums, so returns cannot turn a profitable
    // item into one listed below cost.
    const Case c{"HO", "*ALL*", "2023/03/16", "2024/03/15", true, false, "Y", ""};
    run("RPS004", c);
    // Without this the loop would pass on an empty report.
    ASSERT_GT(rows.rowCount(), 0) << "the demo sells below cost";
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_GT(rows.value(r, "TotCostEx").toDouble(), rows.value(r, "TotExcl").toDouble()) << value(rows, r, "StockCode").toStdString();
}

TEST_F(DailySales, CostAndProfitColumnsAreEmptyWithoutTheRight) {
    // Overrides the "Y" from SetUp, and does so before run() opens the form.
    gAllowViewCost = "N";
    gAllowViewProfit = "N";
    run("RPS004", kCases[0]);
    ASSERT_GT(rows.rowCount(), 0);
    for (const char* col : {"TotCostEx", "Profit", "GP", "NetProfit", "NetGP", "LastCostExcl"})
        EXPECT_TRUE(rows.value(0, col).isNull()) << col << " shown to a user who may not view cost or profit";
    run("RPS005", kCases[0]);
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_TRUE(rows.value(0, "Profit").isNull());
    EXPECT_TRUE(rows.value(0, "TotalCostExcl").isNull());
}

TEST_F(DailySales, DatesAreRequiredAndInOrder) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/15", "Please Enter The From Date!"},
                 {"2024/03/01", "", "Please Enter The To Date!"},
                 {"2024/03/15", "2024/03/01", "From Date Cannot Exceed To Date!"}};
    // Both reports must refuse the same input with the same message, each time on a newly opened
    // form.
    for (const char* code : {"RPS004", "RPS005"})
        for (const auto& c : cases) {
            auto form = open(code);
            form->Edit("edFromDate")->setText(c.from);
            form->Edit("edToDate")->setText(c.to);
            EXPECT_FALSE(print(*form)) << code << " ran with " << c.from << ".." << c.to;
            EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message)) << code;
        }
}

TEST_F(DailySales, Rps005ListsEverySalesLineSignedInTypeAndDocumentOrder) {
    const auto all = lines();
    for (const Case& c : kCases) {
        // The below-cost filters are applied to sums per item in the summary test and have no
        // counterpart for single lines in kept(), so five of the seven cases remain.
        if (*c.belowCost || *c.belowNett) continue;
        SCOPED_TRACE(QStringLiteral("branch %1, %2..%3").arg(c.branch, c.from, c.to).toStdString());
        int count = 0;
        double excl = 0, qty = 0;
        for (const Line& l : all)
            if (kept(l, c)) {
                ++count;
                excl += l.sign() * l.excl;
                qty += l.sign() * l.qty;
            }
        run("RPS005", c);
        ASSERT_EQ(rows.rowCount(), count);
        double gotExcl = 0, gotQty = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            gotExcl += rows.value(r, "LineTotalExcl").toDouble();
            gotQty += rows.value(r, "Quantity").toDouble();
            // Type and document number are compared as one text. Equal neighbours are allowed,
            // because a document can have several lines.
            if (r > 0) { EXPECT_LE(value(rows, r - 1, "TxTp") + value(rows, r - 1, "DocNo"), value(rows, r, "TxTp") + value(rows, r, "DocNo")); }
        }
        // The lines are not matched one by one: the count together with the signed totals of
        // amount and quantity stands for them.
        EXPECT_NEAR(gotExcl, excl, 0.01);
        EXPECT_NEAR(gotQty, qty, 1e-6);
        EXPECT_EQ(rows.indexOf("SourceBranch") >= 0, QString(c.branch) != "*ALL*") << "the branch column goes with one branch";
    }
}

TEST_F(DailySales, Rps005TillRestrictsTheLinesAndGivesItsLine) {
    const Case c{"01", "01", "2024/03/01", "2024/03/15", false, false, "", ""};
    logIn("01");
    // The form is filled by hand since Case has no till. edToDate is not entered, while kept()
    // still stops at 2024/03/15, so the counts agree only if the form's own To Date selects the
    // same lines.
    auto form = open("RPS005");
    form->Edit("edFromDate")->setText(c.from);
    choose(*form, "cmbTill", "02");
    ASSERT_TRUE(print(*form));
    int count = 0;
    // The condition is a bool and adds 1 or 0.
    for (const Line& l : lines()) count += kept(l, c) && l.till == "02";
    ASSERT_GT(count, 0);
    EXPECT_EQ(rows.rowCount(), count);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "TillNo"), "02");
    EXPECT_TRUE(criteria.contains(QStringLiteral("Till=") + form->Combo("cmbTill")->currentText())) << criteria.join(", ").toStdString();
}

TEST_F(DailySales, PdfsShowHeadingCriteriaRowsAndTotals) {
    for (const char* code : {"RPS004", "RPS005"}) {
        run(code, kCases[0], true);
        ASSERT_FALSE(pdfText.isEmpty()) << code;
        EXPECT_TRUE(pdfText.contains(code == QString("RPS004") ? "Daily Sales Summary Report" : "Daily Sales Details Report")) << code;
        EXPECT_TRUE(pdfText.contains("Sales Start Date")) << code;
        // Uses the rows of the same print, so the PDF is checked against the data it was made
        // from.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode"))) << code;
        EXPECT_TRUE(pdfText.contains("Total")) << code;
    }
}

}  // namespace
