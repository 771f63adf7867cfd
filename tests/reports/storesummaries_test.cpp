// RPS059 store item sales summary and RPS061 all stores item sales summary,
// driven through the forms on the demo: the header figures against the
// documents and payouts added up here, the items against the daily
// statistics, balances and prices read here, the stock value at the day's
// or today's on-hand and cost, and the totals tied to the daily summary.
#include "support/KeyedLines.h"
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <map>

namespace {

using tilltest::Row;
using tilltest::rowsOf;

using tilltest::cents;

// Expected header figures, added up straight from the tables. The sums are raw doubles, and
// rounding happens only when a test formats them with cents.
struct Header {
    double sales = 0, laybye = 0, excl = 0, costExcl = 0, costIncl = 0, cards = 0, payOuts = 0, returns = 0;
    int customers = 0;
    // Tells a branch without documents from one whose totals happen to be zero. The all-stores
    // test expects a header row only where this is set.
    bool any = false;
};

// The documents of a source branch over the days, and the payouts of the days that have documents
// (a replenishment of a till, type POSDSR, is money in, not a payout).
Header header(const QString& branch, const QString& from, const QString& to) {
    Header h;
    QSet<QString> days;
    for (const Row& d : rowsOf("SELECT SourceBranch, TxTp, TranDate, TotalIncl, TotalExcl, TotalCostExcl, TotalCostIncl, CreditCards "
                               "FROM DOCHeader WHERE CO = '01' AND SourceBranch = '" + branch + "'")) {
        if (!tilltest::inRange(d.s("TranDate"), from, to)) continue;
        h.any = true;
        // A document of whatever type marks its day, even one that adds to no total below, so the
        // payouts of that day still count.
        days.insert(d.s("TranDate"));
        const QString t = d.s("TxTp");
        if (tilltest::isSale(t)) {
            h.sales += d.d("TotalIncl");
            h.excl += d.d("TotalExcl");
            h.costExcl += d.d("TotalCostExcl");
            h.costIncl += d.d("TotalCostIncl");
            h.cards += d.d("CreditCards");
            // Counts sale documents, not different people: three sales to one customer make three.
            ++h.customers;
        } else if (t == "POSLPM") {
            h.laybye += d.d("TotalIncl");
            // Laybye payments raise the exclusive total but bring no cost with them, so they push
            // up the GP that is worked out from excl and costExcl.
            h.excl += d.d("TotalExcl");
        } else if (tilltest::isReturn(t)) {
            // The sign is turned here: a return document of 50.00 leaves returns at -50.00. Tests
            // therefore add returns to sales to get the net figure and never subtract them.
            h.returns -= d.d("TotalIncl");
        }
    }
    // This loop has to follow the document loop, because it keeps a payout only when its day is
    // already in the set.
    for (const Row& p : rowsOf("SELECT PayDate, Amount FROM POSPayOuts WHERE CO = '01' AND TxTp <> 'POSDSR' AND Branch = '" + branch + "'"))
        if (days.contains(p.s("PayDate"))) h.payOuts += p.d("Amount");
    return h;
}

// Turns a yyyy/mm/dd date into one number, so that it compares with the period and day of the
// daily statistics. The digits are taken by position, so month and day need their leading zeros.
int key(const QString& date) { return date.left(4).toInt() * 10000 + date.mid(5, 2).toInt() * 100 + date.mid(8, 2).toInt(); }

// One expected item line. The quantity is in single units, summed over the days of the range,
// while on-hand, price and average cost are one figure each.
struct Item {
    QString code, link, description;
    double qty = 0, onhand = 0, price = 0, avgCost = 0;
};

// The items a branch sold by the daily statistics, with today's on-hand and the price of the code, by description.
std::vector<Item> itemsSold(const QString& branch, const QString& from, const QString& to, const QString& priceCode) {
    // Keyed by stock code and link code together, so two links of one stock code stay separate
    // lines.
    std::map<QString, Item> items;
    std::map<QString, std::pair<QString, double>> master;  // description, units
    std::map<QString, double> avg;
    for (const Row& m : rowsOf("SELECT StockCode, LinkCode, Description1, Units, AvgCostIncl FROM STKMaster WHERE CO = '01' AND Branch = '" +
                               branch + "'")) {
        master[m.s("StockCode") + "|" + m.s("LinkCode")] = {m.s("Description1"), m.d("Units")};
        avg[m.s("StockCode") + "|" + m.s("LinkCode")] = m.d("AvgCostIncl");
    }
    for (const Row& s : rowsOf("SELECT StockCode, LinkCode, Period, DayNo, SaleQty FROM STKDailyStats WHERE CO = '01' AND Branch = '" +
                               branch + "'")) {
        // Period 202403 and day 12 give 20240312, the same form key() makes of a date. A range
        // that crosses a month end therefore needs no special case.
        const int k = s.rs->value(s.r, "Period").toInt() * 100 + s.rs->value(s.r, "DayNo").toInt();
        const QString id = s.s("StockCode") + "|" + s.s("LinkCode");
        // The zero test looks at each day and not at the sum: days of +2 and -2 leave the item in
        // the list with a quantity of 0. Statistics without a master row are dropped, as they have
        // neither description nor units.
        if (k < key(from) || k > key(to) || s.d("SaleQty") == 0 || !master.count(id)) continue;
        Item& it = items[id];
        it.code = s.s("StockCode");
        it.link = s.s("LinkCode");
        it.description = master[id].first;
        // Converts what was sold into units: 3 sold of a link holding 6 units add 18.
        it.qty += s.d("SaleQty") * master[id].second;
        it.avgCost = avg[id];
    }
    // Balances are kept by stock code alone and summed over their rows, so each link of a code
    // shows the same on-hand.
    std::map<QString, double> onhand;
    for (const Row& b : rowsOf("SELECT StockCode, Onhand FROM STKBalance WHERE CO = '01' AND Branch = '" + branch + "'"))
        onhand[b.s("StockCode")] += b.d("Onhand");
    // The price in force on the last day: the latest to start.
    std::map<QString, double> prices;
    // Rows come in order of start date, then RecID, and each match overwrites the one before, so
    // the latest start wins. An empty ToDate means the price has no end. The dates compare
    // correctly as text because they are written year first.
    for (const Row& p : rowsOf("SELECT StockCode, LinkCode, Incl, FromDate, ToDate FROM STKPrice WHERE CO = '01' AND Branch = '" + branch +
                               "' AND PriceCode = '" + priceCode + "' ORDER BY FromDate, RecID"))
        if (p.s("FromDate") <= to && (p.s("ToDate").isEmpty() || p.s("ToDate") >= to)) prices[p.s("StockCode") + "|" + p.s("LinkCode")] = p.d("Incl");
    KeyedLines order;
    std::vector<Item> out;
    for (auto& [id, it] : items) {
        it.onhand = onhand[it.code];
        // A missing price becomes 0 and the item stays in the list, which is what the report is
        // expected to print.
        it.price = prices.count(id) ? prices[id] : 0;
        out.push_back(it);
    }
    // The map is in order of its case-sensitive key, but the store report lists by description
    // without regard to case. Code and link break ties, so the order is fixed and whole lists can
    // be compared line by line.
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) {
        return std::make_tuple(a.description.toLower(), a.code.toLower(), a.link.toLower()) <
               std::make_tuple(b.description.toLower(), b.code.toLower(), b.link.toLower());
    });
    return out;
}

// Fixture for both forms. The helpers open and fill a form without running it; a test then calls
// print and reads the data sets, criteria or PDF text that the run left behind. Each run replaces
// the last one's data, so a test comparing two runs must copy its sets in between.
class StoreSummaries : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Both rights are granted after the base set-up, so they hold whatever it does. Without
        // them the footer's cost, stock value and GP would be 0 and the comparisons with figures
        // added up here would fail.
        gAllowViewCost = "Y";
        gAllowViewProfit = "Y";
    }
    // Text for a failed assertion: the dialogs recorded so far and the current status message,
    // which usually tell why a run was refused.
    QString failure() const { return sg_RecordedDialogs().join("\n") + " / " + sg_StatusMessage(1).text; }
    // Takes no branch, because the form's branch combo is locked and follows the session. A test
    // picks the branch through the log-in or gStockBranch before calling this.
    std::unique_ptr<TfrmReportBase> store(const QString& date) {
        auto f = open("RPS059");
        f->Edit("edDate")->setText(date);
        return f;
    }
    // Here the branch is chosen in the form; "*ALL*" stands for all branches.
    std::unique_ptr<TfrmReportBase> stores(const QString& branch, const QString& from, const QString& to) {
        auto f = open("RPS061");
        choose(*f, "cmbBranch", branch);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
    // Data set n of the last run.
    brt::db::ResultSet set(int n) const { return result.data[n - 1] ? *result.data[n - 1] : brt::db::ResultSet(); }
    // Both overloads write the same line: branch name, stock code, link code, quantity, on-hand
    // and price, joined by bars. Without a branch the first field is empty but still there, so the
    // field positions hold for both reports.
    static QStringList itemLines(const brt::db::ResultSet& rs, bool withBranch) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringList{withBranch ? value(rs, r, "BRName") : QString(), value(rs, r, "StockCode"), value(rs, r, "LinkCode"),
                               cents(rs.value(r, "SaleQty").toDouble()), cents(rs.value(r, "Onhand").toDouble()),
                               cents(rs.value(r, "SellIncl").toDouble())}
                       .join('|');
        return out;
    }
    // The expected side of the comparison, built from itemsSold. Its fields must stay in step with
    // the overload above.
    static QStringList itemLines(const std::vector<Item>& items, const QString& branchName = QString()) {
        QStringList out;
        for (const Item& it : items)
            out << QStringList{branchName, it.code, it.link, cents(it.qty), cents(it.onhand), cents(it.price)}.join('|');
        return out;
    }
    // Expects the branch to exist: front() on an empty result is undefined.
    static QString branchName(const QString& branch) {
        return rowsOf("SELECT BRName FROM SysBranch WHERE CO = '01' AND Branch = '" + branch + "'").front().s("BRName");
    }
};

// ---- RPS059 ----

TEST_F(StoreSummaries, StoreSummaryOfADayForEachCase) {
    // The latest payout day in the span, so that the first case has payouts to list. MAX gives one
    // row even when nothing matches, hence the check for an empty value and not for a missing row.
    const QString payday = value(company("SELECT MAX(PayDate) AS D FROM POSPayOuts WHERE CO = '01' AND Branch = '01' AND PayDate >= "
                                         "'2024/03/01' AND PayDate <= '2024/03/14'"),
                                 0, "D");
    ASSERT_FALSE(payday.isEmpty());
    // The flag past says where the stock value must come from: the history of that day when true,
    // today's balance and average cost when false.
    const struct {
        const char* login;
        QString date;
        const char* price;
        bool past;
    } cases[] = {{"01", payday, "P1", false}, {"02", "2024/03/12", "P2", false}, {"01", "2024/02/14", "P1", true},
                 {"03", "2024/03/12", "RETL", false}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("log-in %1 on %2").arg(c.login, c.date).toStdString());
        logIn(c.login);
        setParameter("BRANCH", 6, c.price);
        auto f = store(c.date);
        EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
        ASSERT_TRUE(print(*f)) << failure().toStdString();
        const Header h = header(c.login, c.date, c.date);
        // Without documents nearly every figure below would compare zero with zero and prove
        // nothing.
        ASSERT_TRUE(h.any);
        const auto a = set(1);
        ASSERT_EQ(a.rowCount(), 1);
        // Figures are compared as text rounded to cents, so tiny differences from adding doubles
        // in another order do not count.
        const auto num = [&](const brt::db::ResultSet& rs, const char* col) { return cents(rs.value(0, col).toDouble()); };
        EXPECT_EQ(num(a, "Sales"), cents(h.sales));
        EXPECT_EQ(num(a, "Laybyes"), cents(h.laybye));
        EXPECT_EQ(num(a, "TotalSales"), cents(h.sales + h.laybye)) << "sales and laybye payments";
        EXPECT_EQ(num(a, "PayOuts"), cents(h.payOuts));
        EXPECT_EQ(num(a, "CreditCards"), cents(h.cards));
        // Sales of 1000.00, laybye payments of 200.00, cards of 300.00 and payouts of 50.00 leave
        // 850.00 to submit. Returns play no part in this form's figure.
        EXPECT_EQ(num(a, "CashToSubmit"), cents(h.sales + h.laybye - h.cards - h.payOuts));
        EXPECT_EQ(num(a, "Exchanges"), cents(h.returns));
        // The day's payouts.
        QStringList pay;
        // Compared as a list in RecID order, so the order of the printed payouts is checked as
        // well as their amounts.
        for (const Row& p : rowsOf("SELECT Details, Amount FROM POSPayOuts WHERE CO = '01' AND TxTp <> 'POSDSR' AND Branch = '" + QString(c.login) +
                                   "' AND PayDate = '" + c.date + "' ORDER BY RecID"))
            pay << p.s("Details") + "|" + cents(p.d("Amount"));
        QStringList gotPay;
        const auto b = set(2);
        for (int r = 0; r < b.rowCount(); ++r) gotPay << value(b, r, "Details") + "|" + cents(b.value(r, "Amount").toDouble());
        EXPECT_EQ(gotPay, pay);
        // The items, valued at the day's or today's stock.
        const std::vector<Item> items = itemsSold(c.login, c.date, c.date, c.price);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(itemLines(set(3), false), itemLines(items));
        // The local named value hides the fixture's value() helper for the rest of this loop body;
        // only the member calls on result sets still work below.
        double sold = 0, value = 0;
        // The accounting period whose date range holds the day. It is also the key into the two
        // history tables, and a day outside every period would leave front() without a row.
        const int ap = rowsOf("SELECT AP FROM SysAP WHERE CO = '01' AND FromDate <= '" + c.date + "' AND ToDate >= '" + c.date + "'")
                           .front().rs->value(0, "AP").toInt();
        // Checks the case table against the periods of the demo, so a shift in those periods shows
        // up here and not as a puzzling stock value.
        EXPECT_EQ(ap < 113, c.past);
        for (const Item& it : items) {
            sold += it.qty;
            if (!c.past) {
                // Today's stock at today's average cost: 10 on hand at 4.50 add 45.00.
                value += it.onhand * it.avgCost;
                continue;
            }
            // The history tables have one column for each day of the month. Day 14 reads Onhand14
            // and AvgCost14, and the leading zero of an early day is part of the column name.
            const QString dd = c.date.right(2);
            // The quantity held is summed over the balance rows of the stock code, while the cost
            // belongs to the exact link and is a single figure. Both stay 0 when there is no
            // history row.
            double held = 0, cost = 0;
            for (const Row& r : rowsOf(QStringLiteral("SELECT Onhand%1 AS Q FROM STKBalHist WHERE CO = '01' AND Branch = '%2' AND StockCode = "
                                                      "'%3' AND AP = %4").arg(dd, c.login, it.code).arg(ap)))
                held += r.d("Q");
            for (const Row& r : rowsOf(QStringLiteral("SELECT AvgCost%1 AS C FROM STKDailyCosts WHERE CO = '01' AND Branch = '%2' AND "
                                                      "StockCode = '%3' AND LinkCode = '%4' AND Period = %5").arg(dd, c.login, it.code, it.link).arg(ap)))
                cost = r.d("C");
            value += held * cost;
        }
        const auto d = set(4);
        ASSERT_EQ(d.rowCount(), 1);
        EXPECT_EQ(num(d, "TotalItemsSold"), cents(sold));
        EXPECT_EQ(num(d, "StockValue"), cents(value));
        EXPECT_EQ(d.value(0, "Customers").toInt(), h.customers);
        // The number of master items of the branch with status A, whether or not they sold that
        // day.
        EXPECT_EQ(d.value(0, "Items").toInt(),
                  company("SELECT COUNT(*) AS N FROM STKMaster WHERE CO = '01' AND Branch = '" + QString(c.login) + "' AND Status = 'A'")
                      .value(0, "N").toInt());
        EXPECT_EQ(num(d, "CostExcl"), cents(h.costExcl));
        // The sales are rounded to cents before the percentage is taken. Sales of 200.00 with a
        // cost of 150.00 give 25.00. The tolerance lets the last decimal differ by one through
        // rounding.
        const double excl = std::round(h.excl * 100) / 100;
        EXPECT_NEAR(d.value(0, "GP").toDouble(), std::round((excl - h.costExcl) / excl * 10000) / 100, 0.011);
        EXPECT_EQ(criteria, (QStringList{"SourceBranch=" + f->Combo("cmbBranch")->currentText(), "Date=" + c.date}));
        const QString all = itemLines(set(3), false).join(';');
        // A form that ignored the log-in or the date would repeat an earlier list and fail here.
        EXPECT_FALSE(seen.contains(all)) << "each case changes the items";
        seen << all;
    }
}

TEST_F(StoreSummaries, StoreSummaryReportsTheBranchItShows) {
    // A user of branch 01 whose stock is kept by branch 02: the combo shows
    // 02, and 02 is what the summary holds.
    gStockBranch = "02";
    // The price code is set to that of branch 02, since the expected items further down are priced
    // with P2.
    setParameter("BRANCH", 6, "P2");
    auto f = store("2024/03/12");
    EXPECT_EQ(sg_GetCode(f->Combo("cmbBranch")->currentText()), "02");
    ASSERT_TRUE(print(*f)) << failure().toStdString();
    EXPECT_EQ(cents(set(1).value(0, "Sales").toDouble()), cents(header("02", "2024/03/12", "2024/03/12").sales));
    // Proves that the two branches differ on this day, so the match above cannot come from reading
    // branch 01.
    EXPECT_NE(cents(set(1).value(0, "Sales").toDouble()), cents(header("01", "2024/03/12", "2024/03/12").sales));
    EXPECT_EQ(itemLines(set(3), false), itemLines(itemsSold("02", "2024/03/12", "2024/03/12", "P2")));
}

TEST_F(StoreSummaries, StoreSummaryTiesToTheDailySummary) {
    // The same day and branch through the daily summary: its cash and account
    // sales are the summary's sales, its laybye payments its laybyes, and its
    // sales less returns the sales with the returns.
    setParameter("BRANCH", 6, "P1");
    setParameter("CO", 42, "LAY001");
    auto f = store("2024/03/12");
    ASSERT_TRUE(print(*f)) << failure().toStdString();
    // Copied before the daily summary runs, because set() looks at the last run only.
    const auto a = set(1);
    auto daily = open("RPS001");
    daily->Edit("edFromDate")->setText("2024/03/12");
    daily->Edit("edToDate")->setText("2024/03/12");
    ASSERT_TRUE(print(*daily)) << failure().toStdString();
    double sales = 0, laybye = 0, nett = 0;
    // The daily summary may spread the day over several rows, so its columns are added up before
    // they are compared.
    for (int r = 0; r < rows.rowCount(); ++r) {
        sales += rows.value(r, "CashSales").toDouble() + rows.value(r, "AccountSales").toDouble();
        laybye += rows.value(r, "LaybyePayments").toDouble();
        nett += rows.value(r, "NettIncl").toDouble();
    }
    // Guards against an empty day, on which both reports would agree at zero.
    ASSERT_GT(sales, 0);
    EXPECT_NEAR(a.value(0, "Sales").toDouble(), sales, 0.01);
    EXPECT_NEAR(a.value(0, "Laybyes").toDouble(), laybye, 0.01);
    // Exchanges are negative, so adding them takes the returns off: 500.00 and -40.00 give a net
    // 460.00.
    EXPECT_NEAR(a.value(0, "Sales").toDouble() + a.value(0, "Exchanges").toDouble(), nett, 0.01);
}

// The steps share one database and session, and each change stays for the steps after it. The
// price deletion, the withdrawn rights and the dropped table therefore stand in a deliberate
// order, with the most destructive last.
TEST_F(StoreSummaries, StoreSummaryEdgesAndRefusals) {
    setParameter("BRANCH", 6, "P1");
    // A day without documents: a header of zeros and a GP of 0.
    auto f = store("2019/01/01");
    ASSERT_TRUE(print(*f)) << failure().toStdString();
    for (const char* c : {"Sales", "Laybyes", "TotalSales", "PayOuts", "CashToSubmit", "Exchanges"})
        EXPECT_EQ(set(1).value(0, c).toDouble(), 0) << c;
    // There are no sales to divide by here, so this also covers the division by zero in the GP.
    EXPECT_EQ(set(4).value(0, "GP").toDouble(), 0);
    EXPECT_EQ(set(3).rowCount(), 0);
    // An item without a price for the branch's price code prints 0.
    const std::vector<Item> sold = itemsSold("01", "2024/03/12", "2024/03/12", "P1");
    ASSERT_FALSE(sold.empty());
    company("DELETE FROM STKPrice WHERE CO = '01' AND Branch = '01' AND PriceCode = 'P1' AND StockCode = '" + sold.front().code + "'");
    auto p = store("2024/03/12");
    ASSERT_TRUE(print(*p));
    EXPECT_EQ(itemLines(set(3), false), itemLines(itemsSold("01", "2024/03/12", "2024/03/12", "P1")));
    // Takes the first item's line up to its on-hand field and puts 0.00 in place of the price, so
    // the item must still be listed with its other figures unchanged.
    EXPECT_TRUE(itemLines(set(3), false).contains(itemLines({sold.front()}).front().section('|', 0, 4) + "|0.00"));
    // Enter in the date runs the report.
    const int runsBefore = runs;
    auto e = store("2024/03/12");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event is delivered at once, without the event loop, so the run counter can be read on
    // the next line.
    QCoreApplication::sendEvent(e->Edit("edDate"), &enter);
    EXPECT_EQ(runs, runsBefore + 1) << "Enter in the date prints";
    // A blank date is refused; a later one than today stops without a word.
    auto g = store("");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Date");
    // Clears the message of the blank date; otherwise the check for silence below would find it.
    sg_ResetStatusMessages();
    auto h = store("2099/01/01");
    EXPECT_FALSE(print(*h));
    EXPECT_TRUE(sg_StatusMessage(1).text.isEmpty()) << sg_StatusMessage(1).text.toStdString();
    // Without the rights the footer holds no cost, value or GP.
    gAllowViewCost = "N";
    gAllowViewProfit = "N";
    auto k = store("2024/03/12");
    ASSERT_TRUE(print(*k));
    for (const char* c : {"StockValue", "CostExcl", "CostIncl", "GP"}) EXPECT_EQ(set(4).value(0, c).toDouble(), 0) << c;
    // A failed read stops the run with the form's error; no report opens.
    company("DROP TABLE POSPayOuts");
    // Emptied first, so that the count of one error belongs to this run alone.
    sg_RecordedErrors().clear();
    const int before = runs;
    auto m = store("2024/03/12");
    EXPECT_FALSE(print(*m));
    EXPECT_EQ(runs, before);
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors().front().xErrorNo, "RPS059");
    // The payouts are read as part of the document step, so a missing payouts table is reported
    // under DOCHeader and that step's routine name.
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error Reading Data for DOCHeader \r"))
        << sg_RecordedErrors().front().xMessage.toStdString();
    EXPECT_EQ(sg_RecordedErrors().front().xRoutine, "Read_Document_Info");
}

// ---- the two summaries of one store and day ----

// RPS059 and RPS061 read the same documents and payouts and define their
// totals apart: the store form adds the laybye payments to the sales, the
// all-stores form the (negative) returns. Every other header figure is the
// same, and neither takes a till's replenishment from the safe for a payout.
TEST_F(StoreSummaries, TheTwoSummariesOfOneStoreAndDay) {
    // The last day of branch 01 with a replenishment, a disbursement, a laybye payment and a return.
    const std::vector<Row> days = rowsOf(
        "SELECT MAX(P.PayDate) AS D FROM POSPayOuts P WHERE P.CO = '01' AND P.Branch = '01' AND P.TxTp = 'POSDSR' AND EXISTS (SELECT 1 "
        "FROM POSPayOuts O WHERE O.CO = P.CO AND O.Branch = P.Branch AND O.PayDate = P.PayDate AND O.TxTp <> 'POSDSR') AND EXISTS "
        "(SELECT 1 FROM DOCHeader H WHERE H.CO = P.CO AND H.SourceBranch = P.Branch AND H.TranDate = P.PayDate AND H.TxTp = 'POSLPM') "
        "AND EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = P.CO AND H.SourceBranch = P.Branch AND H.TranDate = P.PayDate AND H.TxTp "
        "IN ('POSCSR', 'POSART'))");
    // An aggregate query gives a row even without a match, so the check on the day itself is the
    // one that catches unsuitable data.
    ASSERT_FALSE(days.empty());
    const QString day = days.front().s("D");
    ASSERT_FALSE(day.isEmpty()) << "no day of branch 01 has a replenishment, a payout, a laybye payment and a return";
    double out = 0, in = 0;
    for (const Row& p : rowsOf("SELECT TxTp, Amount FROM POSPayOuts WHERE CO = '01' AND Branch = '01' AND PayDate = '" + day + "'"))
        (p.s("TxTp") == "POSDSR" ? in : out) += p.d("Amount");
    ASSERT_GT(in, 0);
    ASSERT_GT(out, 0);
    setParameter("BRANCH", 6, "P1");
    ASSERT_TRUE(print(*store(day))) << failure().toStdString();
    // The store run's header and payout lines are both collected before the all-stores form runs,
    // whose second set holds items instead of payouts.
    const auto one = set(1);
    QStringList payouts;
    for (int r = 0; r < set(2).rowCount(); ++r) payouts << value(set(2), r, "Details");
    ASSERT_TRUE(print(*stores("01", day, day))) << failure().toStdString();
    const auto all = set(1);
    ASSERT_EQ(one.rowCount(), 1);
    ASSERT_EQ(all.rowCount(), 1);
    const auto n = [](const brt::db::ResultSet& rs, const char* c) { return rs.value(0, c).toDouble(); };
    for (const char* c : {"Sales", "Laybyes", "PayOuts", "CreditCards", "Exchanges"})
        EXPECT_EQ(cents(n(one, c)), cents(n(all, c))) << c << " differs between the store and the all-stores summary";
    EXPECT_EQ(cents(n(one, "PayOuts")), cents(out)) << "the disbursements of the day, without the replenishment";
    EXPECT_FALSE(payouts.contains(rowsOf("SELECT Details FROM POSPayOuts WHERE CO = '01' AND Branch = '01' AND PayDate = '" + day +
                                         "' AND TxTp = 'POSDSR'").front().s("Details")))
        << "the replenishment is listed among the payouts";
    // With no laybye payments or no returns, the differing totals checked below would not show
    // which of the two each form adds.
    ASSERT_NE(n(one, "Laybyes"), 0);
    ASSERT_NE(n(one, "Exchanges"), 0);
    EXPECT_EQ(cents(n(one, "TotalSales")), cents(n(one, "Sales") + n(one, "Laybyes")));
    EXPECT_EQ(cents(n(all, "TotalSales")), cents(n(all, "Sales") + n(all, "Exchanges")));
    // The store form has sales + laybyes - cards - payouts, the other sales + returns - payouts -
    // cards, so the difference is laybyes less returns. Laybyes of 200.00 and returns of -50.00
    // put the figures 250.00 apart.
    EXPECT_EQ(cents(n(one, "CashToSubmit") - n(all, "CashToSubmit")), cents(n(one, "Laybyes") - n(one, "Exchanges")))
        << "the two cash figures differ by the laybye payments and the returns, as their captions say";
    // The captions say what each adds.
    ASSERT_TRUE(print(*store(day), true)) << failure().toStdString();
    // The PDF text may break a caption over lines or pad it, so white space is folded to single
    // spaces before the search.
    EXPECT_NE(pdfText.simplified().indexOf("Cash to Submit = Total Sales - Credit Cards - Payouts"), -1) << pdfText.toStdString();
    ASSERT_TRUE(print(*stores("01", day, day), true)) << failure().toStdString();
    EXPECT_NE(pdfText.simplified().indexOf("Cash to Submit = Sales less Returns - Payouts - Credit Cards"), -1) << pdfText.toStdString();
}

// ---- RPS061 ----

TEST_F(StoreSummaries, AllStoresForEachCase) {
    // The price code expected for each branch. This test sets no parameter, so the report has to
    // find each branch's own code in the demo data.
    const std::map<QString, QString> prices = {{"01", "P1"}, {"02", "P2"}, {"03", "RETL"}};
    // All branches and single ones, one day and several. The last case crosses a month end and so
    // reads the statistics of two periods.
    const struct {
        const char *branch, *from, *to;
        QStringList branches;
    } cases[] = {{"*ALL*", "2024/03/10", "2024/03/12", {"01", "02", "03"}},
                 {"02", "2024/03/10", "2024/03/12", {"02"}},
                 {"*ALL*", "2024/03/12", "2024/03/12", {"01", "02", "03"}},
                 {"01", "2024/02/20", "2024/03/05", {"01"}}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 - %3").arg(c.branch, c.from, c.to).toStdString());
        auto f = stores(c.branch, c.from, c.to);
        ASSERT_TRUE(print(*f)) << failure().toStdString();
        QStringList want, got;
        KeyedLines items;
        for (const QString& b : c.branches) {
            // The header row depends on documents, but the items are added regardless, as they
            // come from the daily statistics.
            const Header h = header(b, c.from, c.to);
            if (h.any)
                want << QStringList{branchName(b), cents(h.sales), cents(h.laybye), cents(h.sales + h.returns), cents(h.payOuts), cents(h.cards),
                                    cents(h.sales + h.returns - h.payOuts - h.cards), cents(h.returns)}
                            .join('|');
            for (const QString& l : itemLines(itemsSold(b, c.from, c.to, prices.at(b)), branchName(b)))
                items.push_back({l.section('|', 1, 1) + "|" + l.section('|', 0, 0) + "|" + l.section('|', 2, 2), l});
        }
        const auto a = set(1);
        for (int r = 0; r < a.rowCount(); ++r)
            got << QStringList{value(a, r, "BRName"), cents(a.value(r, "Sales").toDouble()), cents(a.value(r, "Laybyes").toDouble()),
                               cents(a.value(r, "TotalSales").toDouble()), cents(a.value(r, "PayOuts").toDouble()),
                               cents(a.value(r, "CreditCards").toDouble()), cents(a.value(r, "CashToSubmit").toDouble()),
                               cents(a.value(r, "Exchanges").toDouble())}
                       .join('|');
        EXPECT_EQ(got, want) << "sales less returns, and the cash to submit from that";
        EXPECT_EQ(itemLines(set(2), true), inKeyOrder(items));
        // Headers and items are joined for this check, so a case fails only if it repeats an
        // earlier one in both.
        EXPECT_FALSE(seen.contains(want.join(';') + itemLines(set(2), true).join(';')));
        seen << want.join(';') + itemLines(set(2), true).join(';');
        EXPECT_FALSE(itemLines(set(2), true).join(';').contains("Head Office")) << "never head office";
        EXPECT_EQ(criteria, (QStringList{"SourceBranch=" + f->Combo("cmbBranch")->currentText(),
                                         QStringLiteral("Date Range=%1  -  %2").arg(c.from, c.to)}));
    }
}

TEST_F(StoreSummaries, AllStoresEdges) {
    // Every user starts on all branches.
    auto f = open("RPS061");
    EXPECT_EQ(sg_GetCode(f->Combo("cmbBranch")->currentText()), "*ALL*");
    EXPECT_TRUE(f->Combo("cmbBranch")->isEnabled());
    // A branch without documents in the range has items but no header row.
    company("DELETE FROM DOCHeader WHERE CO = '01' AND SourceBranch = '03' AND TranDate >= '2024/03/10' AND TranDate <= '2024/03/12'");
    auto g = stores("*ALL*", "2024/03/10", "2024/03/12");
    ASSERT_TRUE(print(*g)) << failure().toStdString();
    EXPECT_FALSE(column(set(1), "BRName").contains(branchName("03")));
    // Only the documents were deleted; the daily statistics that feed the item list are untouched.
    EXPECT_TRUE(column(set(2), "BRName").contains(branchName("03")));
    const struct {
        const char *from, *to, *message;
    } refused[] = {{"", "2024/03/01", "Enter the From Date"},
                   {"2024/03/01", "", "Enter the TO Date"},
                   {"2024/03/02", "2024/03/01", "From Date is AFTER the TO Date"}};
    // Status messages are not reset between the cases, but the three expected texts differ, so one
    // left over from the case before cannot pass.
    for (const auto& c : refused) {
        auto h = stores("*ALL*", c.from, c.to);
        EXPECT_FALSE(print(*h));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    // A failed read stops the run with its error.
    company("DROP TABLE STKDailyStats");
    // The dropped table makes this the last step of the test, and the list is cleared so that the
    // single error counted is this run's.
    sg_RecordedErrors().clear();
    auto k = stores("*ALL*", "2024/03/10", "2024/03/12");
    EXPECT_FALSE(print(*k));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors().front().xErrorNo, "061-04");
    EXPECT_EQ(sg_RecordedErrors().front().xRoutine, "Read_Stock_Movements");
}

// Checks only that the titles, captions and criteria reach the printed page; the figures are
// covered by the tests above.
TEST_F(StoreSummaries, ThePdfs) {
    setParameter("BRANCH", 6, "P1");
    const QString payday = value(company("SELECT MAX(PayDate) AS D FROM POSPayOuts WHERE CO = '01' AND Branch = '01' AND PayDate >= "
                                         "'2024/03/01' AND PayDate <= '2024/03/14'"),
                                 0, "D");
    // A day with payouts is used, so that the payout section has something to print.
    auto f = store(payday);
    ASSERT_TRUE(print(*f, true)) << failure().toStdString();
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"Store : Item Sales Summary", "Total Sales (Sales + Laybye Payments)", "SourceBranch", "Items Sold",
                             "Total Payouts", "Stock Value", "GP %", "Total Items Sold"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
    auto g = stores("*ALL*", "2024/03/10", "2024/03/12");
    ASSERT_TRUE(print(*g, true)) << failure().toStdString();
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"ALL Stores : Item Sales Summary", "Sales less Returns", "Date Range", "Kestrel Riverside", "All Stores",
                             "Total Items Sold"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
}

}  // namespace
