// RPU012 damages by buyer and RPU013 the supplier order card, driven through
// their forms on the demo: the damaged stock and the purchase items of each
// criteria case against the stock, balances, buyers and prices read on
// their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"

#include <cmath>

namespace {

// Selects the expected rows in C++ from broad queries, or in SQL of its own, and compares them
// with the printed rows as sorted text, so that row order is a separate check. damaged() and
// reportedDamages() build the same "|" separated layout and must change together. The reports also
// depend on session globals such as gDamagesWH and gPriceCode, which a test has to set before it
// prints and which must agree with the '012' and 'P1' written into the queries.
class DamagesOrderCard : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        logIn("HO");
        gAllowViewCost = "Y";
    }
    // "branch|account|item|onhand|value|buyer" of the damaged stock of a case.
    QStringList damaged(const QString& branch, const QString& from, const QString& to, const QString& buyer, int day) {
        // The left joins keep stock whose supplier has no branch record or buyer. Such rows come
        // back with an empty buyer type and are dropped by the test for H below, so that rule is
        // stated in one place.
        const auto rs = company(
            "SELECT M.Branch, M.StockCode, M.Supplier, M.AvgCostExcl, M.StockType, M.Status, B.Onhand, I.Buyer, I.OrderCalender, "
            "Y.BuyerName, Y.BuyerType FROM STKMaster M JOIN STKBalance B ON B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = "
            "M.StockCode LEFT JOIN CRDBranchInfo I ON I.CO = M.CO AND I.Branch = M.Branch AND I.Account = M.Supplier LEFT JOIN "
            "CRDBUYERS Y ON Y.CO = M.CO AND Y.BuyerCode = I.Buyer WHERE M.CO = '01' AND B.WH = '012'");
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString supplier = value(rs, r, "Supplier"), calendar = value(rs, r, "OrderCalender");
            const double onhand = rs.value(r, "Onhand").toDouble();
            if (branch != "*ALL*" && value(rs, r, "Branch") != branch) continue;
            // Stock that rounds to 0.00 counts as none: 0.004 is dropped and 0.006 stays. Negative
            // stock is not zero and stays too.
            if (std::round(onhand * 100) == 0 || value(rs, r, "BuyerType") != "H" || value(rs, r, "Status") == "X") continue;
            if (value(rs, r, "StockType") != "P" && value(rs, r, "StockType") != "N") continue;
            // Supplier codes are compared as text with both ends included, and an empty end sets
            // no limit.
            if ((!from.isEmpty() && supplier < from) || (!to.isEmpty() && supplier > to)) continue;
            if (buyer != "*ALL*" && value(rs, r, "Buyer") != buyer) continue;
            // The calendar holds one character per day, counted from 1, so day 3 reads index 2.
            // Only an "N" excludes the supplier; a calendar too short for the day gives an empty
            // string and keeps it. Day 0 means no cycle filter.
            if (day > 0 && calendar.mid(day - 1, 1) == "N") continue;
            // Numbers are written with two decimals here and in reportedDamages(), so they can be
            // compared as text. Stock of 3 at an average cost of 12.50 gives "3.00" and "37.50".
            out << QStringList{value(rs, r, "Branch"), supplier, value(rs, r, "StockCode"), QString::number(onhand, 'f', 2),
                               QString::number(onhand * rs.value(r, "AvgCostExcl").toDouble(), 'f', 2), value(rs, r, "BuyerName")}
                       .join('|');
        }
        return out;
    }
    // The fields have to come in the same order as in damaged().
    QStringList reportedDamages() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "BRANCH"), value(rows, r, "ACCOUNT"), value(rows, r, "STOCKCODE"),
                               QString::number(rows.value(r, "ONHAND").toDouble(), 'f', 2),
                               QString::number(rows.value(r, "TOTEXCL").toDouble(), 'f', 2), value(rows, r, "BUYERNAME")}
                       .join('|');
        return out;
    }
    // Fills the form without printing, so that a test can print it, expect a refusal or print it
    // again. The day is passed as text so that input which is not a number can be entered too.
    std::unique_ptr<TfrmReportBase> rpu012(const QString& branch, const QString& from, const QString& to, const QString& buyer,
                                           const QString& day) {
        auto f = open("RPU012");
        choose(*f, "cmbBranch", branch);
        // The account must be in the edit before its lookup exit runs, as that works on what was
        // entered.
        for (const auto& [edit, account] : {std::pair{"edFromAccount", from}, std::pair{"edToAccount", to}}) {
            f->Edit(edit)->setText(account);
            f->lookupExitFor(edit);
        }
        choose(*f, "cmbBuyer", buyer);
        f->Edit("edCycleDay")->setText(day);
        return f;
    }
};

TEST_F(DamagesOrderCard, Rpu012ListsTheDamagedStockOfItemsWithAHeadBuyer) {
    gDamagesWH = "012";
    // Cycle day "0" and an empty one are both given, and both must mean no filter: toInt() turns
    // the empty text into 0.
    const struct {
        const char *branch, *from, *to, *buyer, *day;
    } cases[] = {{"*ALL*", "", "", "*ALL*", "0"},         {"01", "", "", "*ALL*", ""},
                 {"01", "CAP001", "", "*ALL*", "0"},      {"01", "", "ABR001", "B01", "0"},
                 {"01", "", "", "*ALL*", "1"},            {"01", "", "", "*ALL*", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, suppliers %2 to %3, buyer %4, cycle day %5").arg(c.branch, c.from, c.to, c.buyer, c.day).toStdString());
        auto f = rpu012(c.branch, c.from, c.to, c.buyer, c.day);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const QStringList want = damaged(c.branch, c.from, c.to, c.buyer, QString(c.day).toInt());
        // Guards against a case that would pass because neither side has rows.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(reportedDamages()), sorted(want));
        // Taken in the order the report printed them, unlike the sorted comparison above, with the
        // buyer name as the leading key.
        QStringList order = reported({"BUYERNAME", "BRANCH", "ACCOUNT", "STOCKCODE"});
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by buyer, branch, supplier and item";
        // The whole list is compared, so a criterion that was not entered must leave no line, and
        // the lines must come in this order.
        QStringList lines;
        if (QString(c.branch) != "*ALL*") lines << "Branch=" + f->Combo("cmbBranch")->currentText();
        if (*c.from) lines << QStringLiteral("From Supplier=%1").arg(c.from);
        if (*c.to) lines << QStringLiteral("To Supplier=%1").arg(c.to);
        if (QString(c.buyer) != "*ALL*") lines << "Buyer=" + f->Combo("cmbBuyer")->currentText();
        if (QString(c.day).toInt() > 0) lines << QStringLiteral("Cycle Day=%1").arg(c.day);
        EXPECT_EQ(criteria, lines);
    }
    // The cycle days pick different suppliers.
    EXPECT_NE(sorted(damaged("01", "", "", "*ALL*", 1)), sorted(damaged("01", "", "", "*ALL*", 3)));
    // Items of suppliers without a head buyer and an item written off are left out.
    EXPECT_LT(damaged("01", "", "", "*ALL*", 0).size(),
              company("SELECT COUNT(*) FROM STKBalance WHERE CO = '01' AND Branch = '01' AND WH = '012'").value(0, 0).toInt());
}

TEST_F(DamagesOrderCard, Rpu012RefusesACycleDayThatIsNoDayAndHidesCostsWithoutTheRight) {
    gDamagesWH = "012";
    // Covers plain text, a number followed by other text, a day past 31, a negative day and a
    // fraction. Each must be refused as a whole and not cut down to its leading digits.
    for (const char* day : {"x", "1; DROP TABLE STKMaster", "32", "-1", "2.5"}) {
        SCOPED_TRACE(day);
        auto f = rpu012("01", "", "", "*ALL*", day);
        EXPECT_FALSE(print(*f));
        EXPECT_TRUE(sg_StatusMessage(1).text.startsWith("Cycle Day")) << sg_StatusMessage(1).text.toStdString();
    }
    // Changed before the next form is opened. The rows must still be listed, only without their
    // cost figures.
    gAllowViewCost = "N";
    auto f = rpu012("01", "", "", "*ALL*", "0");
    ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Null and not zero, so that a hidden cost cannot be taken for a cost of 0.00.
        EXPECT_TRUE(rows.value(r, "TOTEXCL").isNull());
        EXPECT_TRUE(rows.value(r, "AVGCOSTEXCL").isNull());
    }
    // No damaged-stock warehouse: no stock in it.
    gDamagesWH.clear();
    // The same form is printed a second time, so the warehouse has to be read at each print and
    // not kept from when the form was opened.
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Stock Master Records on File");
}

TEST_F(DamagesOrderCard, Rpu013ListsThePurchaseItemsOncePerPriceOfThePriceCode) {
    // The company parameters are loaded under this login to fill gPriceCode. The assertion on it
    // is fatal because the expected rows below are selected with 'P1'.
    logIn("01");
    sli_LoadCompanyParams();
    ASSERT_EQ(gPriceCode, "P1");
    for (const char* branch : {"01", "*ALL*"}) {
        SCOPED_TRACE(branch);
        logIn("HO");
        auto f = open("RPU013");
        choose(*f, "cmbBranch", branch);
        ASSERT_TRUE(print(*f));
        // Joining the prices gives one row per price record, and an item without a P1 price drops
        // out. With all branches, an item appears once for each branch that prices it.
        QString q = "SELECT M.Branch, M.StockCode, M.LinkCode, P.Incl FROM STKMaster M JOIN STKPrice P ON P.CO = M.CO AND P.Branch = "
                    "M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode WHERE M.CO = '01' AND P.PriceCode = 'P1' AND "
                    "M.StockType <> 'P' AND M.PurchaseItem = 'Y'";
        if (QString(branch) != "*ALL*") q += " AND M.Branch = '01'";
        // replace() takes the branch out of the selected columns, leaving the three that are
        // compared with the report. The conditions on the branch stay as they are.
        const QStringList want = lines(q.replace("SELECT M.Branch, ", "SELECT "));
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(reported({"StockCode", "LinkCode", "Incl"})), sorted(want));
        // Here the branch line is expected for "*ALL*" as well, whereas RPU012 leaves it out.
        EXPECT_EQ(criteria, QStringList{"Branch=" + f->Combo("cmbBranch")->currentText()});
    }
    // Items without a price of the code are not on the card.
    EXPECT_GT(company("SELECT COUNT(*) FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND M.PurchaseItem = 'Y' AND "
                      "NOT EXISTS (SELECT 1 FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = M.StockCode "
                      "AND P.LinkCode = M.LinkCode AND P.PriceCode = 'P1')").value(0, 0).toInt(), 0);
}

TEST_F(DamagesOrderCard, PdfsShowHeadingCriteriaRowAndTotal) {
    // Both globals are set directly, since each report in the loop needs a different one and no
    // company parameters are loaded here.
    gDamagesWH = "012";
    gPriceCode = "P1";
    for (const auto& [code, heading] : {std::pair{"RPU012", "Damages in Order Maker / Buyer Squence Report"}, std::pair{"RPU013", "Blank Order Card"}}) {
        SCOPED_TRACE(code);
        auto f = open(code);
        choose(*f, "cmbBranch", "01");
        ASSERT_TRUE(print(*f, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        // The checks below take their text from the first row.
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains(heading)) << pdfText.left(300).toStdString();
        EXPECT_TRUE(pdfText.contains("Branch"));
        // The two reports name their columns differently, so the one to look for depends on the
        // code.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, QString(code) == "RPU012" ? "ACCOUNT" : "StockCode"))) << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains(QString(code) == "RPU012" ? "Total" : "Items: ")) << pdfText.right(300).toStdString();
    }
}

}  // namespace
