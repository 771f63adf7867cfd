// RPU011 order-maker performance, driven through the form on the demo: the
// orders of one day per supplier of the buyer and cycle, with their card
// totals, the suppliers' stock value and last period's sales, the
// suppliers due but not ordered, and the footer counts, against the orders,
// balances and daily statistics read and summed here.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <set>

namespace {

QString cents(double v) { return QString::number(std::round(v * 100) / 100 + 0.0, 'f', 2); }

// Both sides become lines of nine fields joined by |, so that one comparison covers content, order
// and rounding, and a failure shows whole rows.
class OrderMaker : public ReportFormTest {
protected:
    // The fields hold the text typed or chosen on the form; the day stays text so that a test can
    // enter x or -2.
    struct Case {
        QString branch, buyer, day, sequence, date;
    };
    // The day of the log-in branch with orders from the most suppliers.
    QString busiestDay() {
        // A supplier counts once however many orders it has that day. Days that tie are settled by
        // the earliest date, which keeps the choice the same from run to run.
        return company(QStringLiteral("SELECT OrderDate FROM PURORDHdr WHERE CO = '01' AND Branch = %1 GROUP BY OrderDate ORDER "
                                      "BY COUNT(DISTINCT Account) DESC, OrderDate").arg(sg_Quoted(gBranch)))
            .value(0, 0)
            .toString();
    }
    // "account|indicator|order|status|excl|card|var%|stock value|sales" in
    // the report's order: ordered suppliers first, then those due and not ordered.
    QStringList expected(const Case& c, bool headOffice = false) {
        // The inner join leaves out suppliers whose buyer is not in SysBuyer;
        // RefusalsAndNoSuppliers empties that table to get a run without suppliers. The buyer is
        // the one on CRDMaster, not a setting of the branch.
        const auto s = company("SELECT T0.Account, T0.Name, T0.Buyer, T1.Branch, T1.OrderCalender FROM CRDMaster T0 LEFT OUTER JOIN "
                               "CRDBranchInfo T1 ON T1.CO = T0.CO AND T1.Account = T0.Account INNER JOIN SysBuyer T2 ON T2.CO = "
                               "T0.CO AND T2.BuyerCode = T0.Buyer WHERE T0.CO = '01'");
        std::vector<std::pair<QString, QString>> order;  // sort key, account
        for (int r = 0; r < s.rowCount(); ++r) {
            // A supplier without settings comes through the left join with no branch and drops out
            // here. *ALL* has no special meaning for the branch, so a case must name one.
            if (value(s, r, "Branch") != c.branch) continue;
            if (c.buyer != "*ALL*" && value(s, r, "Buyer") != c.buyer) continue;
            const int day = c.day.toInt();
            // A day is ruled out by an N or by a NULL calendar. A calendar shorter than the day
            // gives an empty string, which is not N, so that supplier stays in.
            if (day > 0 && (s.value(r, "OrderCalender").isNull() || value(s, r, "OrderCalender").mid(day - 1, 1) == "N")) continue;
            // In name order the account is added to the key, which gives suppliers of the same
            // name a fixed order.
            order.push_back({c.sequence == "N" ? value(s, r, "Name") + "|" + value(s, r, "Account") : value(s, r, "Account"),
                             value(s, r, "Account")});
        }
        std::stable_sort(order.begin(), order.end());
        // The underscore keeps this map from hiding the value() helper that the loops below call.
        std::map<QString, double> value_, sales;
        // Stock value is the quantity on hand times average cost less average rebate, for example
        // 10 * (5.00 - 0.50) = 45.00. It is summed over the whole company, not just the case's
        // branch.
        const auto b = company("SELECT M.Supplier, B.Onhand, M.AvgCostExcl, M.RebateAvgExcl FROM STKBalance B INNER JOIN STKMaster M "
                               "ON M.CO = B.CO AND M.Branch = B.Branch AND M.StockCode = B.StockCode WHERE B.CO = '01' AND "
                               "M.StockType IN ('P','N')");
        for (int r = 0; r < b.rowCount(); ++r)
            value_[value(b, r, "Supplier")] +=
                b.value(r, "Onhand").toDouble() * (b.value(r, "AvgCostExcl").toDouble() - b.value(r, "RebateAvgExcl").toDouble());
        // Last period: the month before the current period's first day.
        const QString current = company("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = 113").value(0, 0).toString();
        // A current period starting on 2024/03/01 gives 2024/02/01, which is looked up as Period
        // 202402.
        const QDate previous = QDate::fromString(current, "yyyy/MM/dd").addMonths(-1);
        // Sales leave out stock types X and M, whereas the stock value takes P and N alone, so the
        // two sums may cover different items.
        const auto d = company(QStringLiteral("SELECT M.Supplier, S.SaleExcl FROM STKDailyStats S INNER JOIN STKMaster M ON M.CO = "
                                              "S.CO AND M.Branch = S.Branch AND M.StockCode = S.StockCode AND M.LinkCode = "
                                              "S.LinkCode WHERE S.CO = '01' AND S.Period = '%1' AND M.StockType NOT IN ('X','M')")
                                   .arg(previous.toString("yyyyMM")));
        for (int r = 0; r < d.rowCount(); ++r) sales[value(d, r, "Supplier")] += d.value(r, "SaleExcl").toDouble();
        std::map<QString, QStringList> orders;
        // The case's branch plays no part here, as it has already picked the suppliers. Sorting by
        // order number fixes the sequence of a supplier's lines.
        const auto o = company(QStringLiteral("SELECT Branch, Account, OrderNo, Status, TotalExcl, OrdCardNo FROM PURORDHdr WHERE CO = "
                                              "'01' AND Branch = %1 AND OrderDate = %2 ORDER BY OrderNo")
                                   .arg(sg_Quoted(gBranch), sg_Quoted(c.date)));
        const auto g = company("SELECT CardNo, OrderNo, TotalExcl FROM GSMOCBranch WHERE CO = '01'");
        for (int r = 0; r < o.rowCount(); ++r) {
            const double total = o.value(r, "TotalExcl").toDouble();
            double card = total;  // outside head office the order's own card
            if (headOffice) {
                card = 0;
                // A card is matched by card number and order number together; its branch is not
                // compared. An order without a match keeps 0.
                for (int k = 0; k < g.rowCount(); ++k)
                    if (value(g, k, "CardNo") == value(o, r, "OrdCardNo") && value(g, k, "OrderNo") == value(o, r, "OrderNo"))
                        card = g.value(k, "TotalExcl").toDouble();
            }
            // The figure is the order as a percentage of its card, not the difference: 1000
            // against 800 gives 125. Equal amounts give 0, and so does a card of 0, which could
            // not be divided by.
            const double perc = total - card == 0 || card == 0 ? 0 : total / card * 100;
            orders[value(o, r, "Account")] << QStringList{value(o, r, "OrderNo"), value(o, r, "Status"), cents(total), cents(card),
                                                          cents(perc)}
                                                  .join('|');
        }
        QStringList first, second;
        std::set<QString> seen;
        for (const auto& [key, account] : order) {
            // Should the joins give a supplier more than one row, the first is used and the rest
            // are passed over, or its orders would be listed again.
            if (!seen.insert(account).second) continue;
            // Looking up a supplier without stock or sales yields 0, which is the amount its line
            // has to show.
            const QString totals = cents(value_[account]) + "|" + cents(sales[account]);
            // An ordered supplier gets one line per order with its totals repeated on each; one
            // without orders gets a single line whose order number and status are empty.
            if (orders.count(account))
                for (const QString& line : orders[account]) first << account + "|Y|" + line + "|" + totals;
            else
                second << account + "|N|||0.00|0.00|0.00|" + totals;
        }
        return first + second;
    }
    // Writes the nine fields in the sequence expected uses. Rows are taken as they come, so the
    // ordered suppliers must already stand before the others.
    QStringList reportedRows() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "Account"),
                               value(rows, r, "CycleIndicator"),
                               value(rows, r, "OrderNo"),
                               value(rows, r, "Status"),
                               cents(rows.value(r, "TotalExcl").toDouble()),
                               cents(rows.value(r, "OCTotalExcl").toDouble()),
                               cents(rows.value(r, "VariPerc").toDouble()),
                               cents(rows.value(r, "Valuation").toDouble()),
                               cents(rows.value(r, "LastMonthSale").toDouble())}
                       .join('|');
        return out;
    }
    // Fills in the form without printing it, so that a test can still change tables or look for a
    // refusal. The caller owns the form.
    std::unique_ptr<TfrmReportBase> form(const Case& c) {
        auto f = open("RPU011");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbBuyer", c.buyer);
        choose(*f, "cmbSequence", c.sequence);
        f->Edit("edCycleDay")->setText(c.day);
        f->Edit("edDate")->setText(c.date);
        return f;
    }
    // The ASSERTs guard the reads that follow them; one that fails ends this helper but not the
    // test that called it.
    void checkFooter(const QStringList& want) {
        ASSERT_TRUE(result.data[1]) << "the footer totals reach the report";
        const brt::db::ResultSet& footer = *result.data[1];
        ASSERT_EQ(footer.rowCount(), 1);
        // A set, since a supplier with three orders has three lines but is one account.
        std::set<QString> accounts;
        int pending = 0, collected = 0, open = 0;
        for (const QString& line : want) {
            const QStringList f = line.split('|');
            accounts.insert(f[0]);
            // f[3] is the status. It is empty for a supplier without an order, which therefore
            // adds to the accounts but to none of the three order counts.
            pending += f[3] == "P";
            collected += f[3] == "C";
            open += f[3] == "O";
        }
        EXPECT_EQ(footer.value(0, "NoAccounts").toInt(), int(accounts.size()));
        EXPECT_EQ(footer.value(0, "PENDINGORD").toInt(), pending);
        EXPECT_EQ(footer.value(0, "COLLECTEDORD").toInt(), collected);
        EXPECT_EQ(footer.value(0, "OPENORD").toInt(), open);
    }
};

TEST_F(OrderMaker, OrdersOfTheDayPerSupplierAndTheSuppliersNotOrdered) {
    const QString day = busiestDay();
    // After the first, the cases change the buyer, the cycle day, the branch with that same cycle
    // day, the sequence and the date.
    const Case cases[] = {{"01", "*ALL*", "0", "A", day},  {"01", "B01", "0", "A", day}, {"01", "*ALL*", "5", "A", day},
                          {"02", "*ALL*", "5", "A", day},  {"01", "*ALL*", "0", "N", day},
                          {"01", "*ALL*", "0", "A", "2024/01/02"}};
    QStringList seen;
    // Gathered over the cases: both kinds of line have to turn up somewhere, or one half of the
    // list would go untested.
    bool notOrdered = false, ordered = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, buyer %2, cycle day %3, sequence %4, date %5")
                         .arg(c.branch, c.buyer, c.day, c.sequence, c.date)
                         .toStdString());
        auto f = form(c);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        const QStringList want = expected(c);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedRows(), want);
        checkFooter(want);
        // Sequence N lists the same suppliers as the first case, merely ordered by name, so it is
        // not asked to differ.
        if (c.sequence == "A") {
            EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        }
        seen << want.join(';');
        ordered |= want.join(';').contains("|Y|");
        notOrdered |= want.join(';').contains("|N|");
    }
    EXPECT_TRUE(ordered && notOrdered);
    EXPECT_NE(expected({"01", "*ALL*", "0", "A", day}).join(';').indexOf(QRegularExpression("\\|[1-9][0-9.,]*\\.[0-9]{2}$")), -1)
        << "the suppliers' last period sales are not all 0";
}

TEST_F(OrderMaker, HeadOfficeMeasuresOrdersAgainstItsCopyOfTheCards) {
    // The log-in comes first because expected reads the orders of gBranch, and the orders added
    // below belong to HO.
    logIn("HO");
    // Three orders for three outcomes: above its card, equal to its card, and without a card.
    company("INSERT INTO PURORDHdr (CO, Branch, OrderNo, Account, OrderDate, Status, OrdCardNo, TotalExcl) VALUES "
            "('01', 'HO', '9001', 'ABR001', '2024/03/14', 'O', 'OC1', 1000), ('01', 'HO', '9002', 'ABR001', '2024/03/14', 'C', "
            "'OC2', 500), ('01', 'HO', '9003', 'CAP001', '2024/03/14', 'P', 'OC3', 300)");
    // OC3 gets no row. The cards are stored under branch 01 although the orders belong to HO,
    // which makes no difference to the match.
    company("INSERT INTO GSMOCBranch (CO, Branch, CardNo, OrderNo, TotalExcl) VALUES ('01', '01', 'OC1', '9001', 800), "
            "('01', '01', 'OC2', '9002', 500)");
    const Case c{"01", "*ALL*", "0", "A", "2024/03/14"};
    auto f = form(c);
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    const QStringList want = expected(c, true);
    EXPECT_EQ(reportedRows(), want);
    EXPECT_TRUE(want.join(';').contains("ABR001|Y|9001|O|1000.00|800.00|125.00|")) << want.join('\n').toStdString();
    EXPECT_TRUE(want.join(';').contains("ABR001|Y|9002|C|500.00|500.00|0.00|")) << "no variance: 0 %";
    EXPECT_TRUE(want.join(';').contains("CAP001|Y|9003|P|300.00|0.00|0.00|")) << "no card: 0 %";
    checkFooter(want);
    // The buyer and the cycle day, left at *ALL* and 0, get no line of their own.
    EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "Print Sequence=A - Account"}));
}

TEST_F(OrderMaker, RefusalsAndNoSuppliers) {
    // One day past the end of the month, one that is no number and one below zero; runs must stay
    // as it was for each.
    for (const char* day : {"32", "x", "-2"}) {
        auto f = form({"01", "*ALL*", day, "A", "2024/03/14"});
        const int before = runs;
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(runs, before);
        EXPECT_TRUE(sg_StatusMessage(1).text.startsWith("Cycle Day")) << sg_StatusMessage(1).text.toStdString();
    }
    // The form is filled in while SysBuyer still holds B01 and printed after the table is emptied,
    // so the criteria are valid and the run ends for want of suppliers.
    auto g = form({"01", "B01", "0", "A", "2024/03/14"});
    company("DELETE FROM SysBuyer");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Records found");
}

TEST_F(OrderMaker, ThePdfCarriesTheFooterCounts) {
    auto f = form({"01", "*ALL*", "0", "A", busiestDay()});
    ASSERT_TRUE(print(*f));
    ASSERT_TRUE(result.data[1]);
    // Taken as a copy, because the PDF run below fills result again and the counts of this first
    // run are still needed after it.
    const brt::db::ResultSet footer = *result.data[1];
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"Ordermaker Performance Report", "Print Sequence", "ABR001"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
    // The footer counts as the footer table holds them.
    const QString counts = QStringLiteral("Suppliers: %1    Pending orders: %2    Collected orders: %3    Open orders: %4")
                               .arg(footer.value(0, "NoAccounts").toInt())
                               .arg(footer.value(0, "PENDINGORD").toInt())
                               .arg(footer.value(0, "COLLECTEDORD").toInt())
                               .arg(footer.value(0, "OPENORD").toInt());
    // simplified turns runs of spaces and line breaks into single spaces on both sides, so the
    // gaps in the PDF's layout do not matter.
    EXPECT_NE(pdfText.simplified().indexOf(counts.simplified()), -1) << counts.toStdString() << "\n" << pdfText.toStdString();
}

}  // namespace
