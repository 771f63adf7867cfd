// RPU008 delivery strike rate, RPU009 delivery schedule and RPU010 buyer
// cycles, driven through the forms on the demo: the rows for each criterion
// against the order lines, the delivery diary and the supplier settings
// read and summed here.
#include "support/ReportFormFixture.h"
#include "support/KeyedLines.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QLineEdit>
#include <cmath>
#include <map>

namespace {

QString cents(double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); }

class Deliveries : public ReportFormTest {
protected:
    struct StrikeCase {
        QString branch, from, to, fromAccount, toAccount, buyer, maker;
    };
    // "branch|account|order date|received|outstanding|received value|%"
    // of the open order lines kept by the criteria, grouped as the report.
    QStringList expectedStrike(const StrikeCase& c) {
        std::map<QString, std::pair<QString, QString>> orders;  // branch|order -> account, date
        std::map<QString, QString> orderMaker;
        const auto h = company("SELECT Branch, OrderNo, Account, OrderDate, Buyer FROM PURORDHdr WHERE CO = '01'");
        for (int r = 0; r < h.rowCount(); ++r) {
            const QString key = value(h, r, "Branch") + "|" + value(h, r, "OrderNo");
            orders[key] = {value(h, r, "Account"), value(h, r, "OrderDate")};
            orderMaker[key] = value(h, r, "Buyer");
        }
        std::map<QString, QString> buyer;
        const auto m = company("SELECT Account, Buyer FROM CRDMaster WHERE CO = '01'");
        for (int r = 0; r < m.rowCount(); ++r) buyer[value(m, r, "Account")] = value(m, r, "Buyer");
        struct Sum {
            double recv = 0, bal = 0, recvValue = 0;
        };
        std::map<QString, Sum> groups;
        const auto d = company("SELECT Branch, OrderNo, RecvQty, BalQty, PriceExcl FROM PURORDDet WHERE CO = '01'");
        for (int r = 0; r < d.rowCount(); ++r) {
            const QString key = value(d, r, "Branch") + "|" + value(d, r, "OrderNo");
            if (!orders.count(key) || d.value(r, "BalQty").toDouble() == 0) continue;
            const auto& [account, date] = orders[key];
            if (c.branch != "*ALL*" && value(d, r, "Branch") != c.branch) continue;
            if (!c.from.isEmpty() && date < c.from) continue;
            if (!c.to.isEmpty() && date > c.to) continue;
            if (!c.fromAccount.isEmpty() && account < c.fromAccount) continue;
            if (!c.toAccount.isEmpty() && account > c.toAccount) continue;
            if (c.buyer != "*ALL*" && buyer[account] != c.buyer) continue;
            if (c.maker != "*ALL*" && orderMaker[key] != c.maker) continue;
            Sum& s = groups[value(d, r, "Branch") + "|" + account + "|" + date];
            s.recv += d.value(r, "RecvQty").toDouble();
            s.bal += d.value(r, "BalQty").toDouble();
            s.recvValue += d.value(r, "RecvQty").toDouble() * d.value(r, "PriceExcl").toDouble();
        }
        QStringList out;
        for (const auto& [key, s] : groups)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(key)
                       .arg(s.recv)
                       .arg(s.bal)
                       .arg(cents(s.recvValue), cents(s.recv + s.bal == 0 ? 0 : s.recv / (s.recv + s.bal) * 100));
        return out;
    }
    QStringList reportedStrike() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(value(rows, r, "BRANCH"), value(rows, r, "ACCOUNT"), value(rows, r, "ORDERDATE"))
                       .arg(rows.value(r, "RECV").toDouble())
                       .arg(rows.value(r, "BALANCE").toDouble())
                       .arg(cents(rows.value(r, "RECVValue").toDouble()), cents(rows.value(r, "RECVPERC").toDouble()));
        return out;
    }
    std::unique_ptr<TfrmReportBase> strike(const StrikeCase& c) {
        auto f = open("RPU008");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbBuyer", c.buyer);
        choose(*f, "cmbOrderMaker", c.maker);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        for (const auto& [edit, account] : {std::pair{"edFromAccount", c.fromAccount}, std::pair{"edToAccount", c.toAccount}}) {
            f->Edit(edit)->setText(account);
            f->lookupExitFor(edit);
        }
        return f;
    }
};

TEST_F(Deliveries, Rpu008ReceivedAgainstOutstandingForEachCriterion) {
    const StrikeCase cases[] = {
        {"01", "", "", "", "", "*ALL*", "*ALL*"},
        {"*ALL*", "", "", "", "", "*ALL*", "*ALL*"},
        {"*ALL*", "2024/02/01", "", "", "", "*ALL*", "*ALL*"},
        {"*ALL*", "", "2024/02/01", "", "", "*ALL*", "*ALL*"},
        {"*ALL*", "", "", "CAP001", "", "*ALL*", "*ALL*"},
        {"*ALL*", "", "", "", "DUR001", "*ALL*", "*ALL*"},
        {"02", "2024/01/15", "2024/03/15", "BOL001", "GRN001", "*ALL*", "*ALL*"},
        {"*ALL*", "", "", "", "", "B01", "*ALL*"},
        {"*ALL*", "", "", "", "", "*ALL*", "B03"},
    };
    QStringList seen;
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, dates %2 - %3, accounts %4 - %5, buyer %6, order maker %7")
                         .arg(c.branch, c.from, c.to, c.fromAccount, c.toAccount, c.buyer, c.maker)
                         .toStdString());
        auto f = strike(c);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expectedStrike(c);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedStrike(), want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        seen << want.join(';');
    }
}

TEST_F(Deliveries, Rpu008TheBranchStaysOnTheStockShareBranchAndTheCriteriaLines) {
    for (const char* branch : {"01", "HO"}) {
        logIn(branch);
        auto f = open("RPU008");
        EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled()) << branch;
        EXPECT_TRUE(f->Combo("cmbBranch")->currentText().startsWith(gStockBranch + " - ")) << branch;
        EXPECT_TRUE(f->Combo("cmbBuyer")->isEnabled() && f->Combo("cmbOrderMaker")->isEnabled());
    }
    logIn("01");
    auto f = strike({"01", "2024/01/01", "2024/03/15", "ABR001", "TOO001", "B01", "B03"});
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "From Date=2024/01/01", "To Date=2024/03/15", "From Account=ABR001",
                                     "To Account=TOO001", "Buyer=B01 - Nadia Brooks", "Order Maker=B03 - Ama Mensah"}));
    // An account that is not on file is refused on leaving it and dropped at print.
    auto g = strike({"01", "", "", "NOSUCH", "", "*ALL*", "*ALL*"});
    EXPECT_EQ(sg_StatusMessage(1).text, "From Account Entered INVALID");
    ASSERT_TRUE(print(*g));
    EXPECT_FALSE(criteria.join(';').contains("From Account"));
    EXPECT_EQ(g->Edit("edFromAccount")->text(), "");
    // A reversed range is refused before anything is read.
    auto h = strike({"01", "2024/03/01", "2024/02/01", "", "", "*ALL*", "*ALL*"});
    const int before = runs;
    EXPECT_FALSE(print(*h));
    EXPECT_EQ(runs, before);
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date Cannot be Later the TO Date ");
}

TEST_F(Deliveries, Rpu008AnOrderWhoseReceiptsCancelItsBalancePrintsNoPercentage) {
    // Three units delivered that were never ordered: received 3, balance -3.
    company("INSERT INTO PURORDHdr (CO, Branch, OrderNo, Account, OrderDate, Status, Buyer) VALUES ('01', '01', 'Z900', "
            "'ELC001', '2023/06/30', 'P', 'B01')");
    company("INSERT INTO PURORDDet (CO, Branch, OrderNo, Account, StockCode, Quantity, RecvQty, BalQty, PriceExcl) VALUES "
            "('01', '01', 'Z900', 'ELC001', 'ELE5003', 0, 3, -3, 10)");
    auto f = strike({"01", "2023/06/01", "2023/06/30", "", "", "*ALL*", "*ALL*"});
    ASSERT_TRUE(print(*f));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(reportedStrike(), QStringList({"01|ELC001|2023/06/30|3|-3|30.00|0.00"}));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_FALSE(rows.value(0, "RECVPERC").isNull());
}

// ---- RPU009 ----

class Schedule : public Deliveries {
protected:
    // "branch|delivery|order|account|order incl" of the diary in the range.
    QStringList expectedSchedule(const QString& branch, const QString& from, const QString& to, const QString& account) {
        std::map<QString, QString> incl;  // branch|account|order|delivery date -> total
        const auto h = company("SELECT Branch, Account, OrderNo, DeliveryDate, TotalIncl FROM PURORDHdr WHERE CO = '01'");
        for (int r = 0; r < h.rowCount(); ++r)
            incl[QStringList{value(h, r, "Branch"), value(h, r, "Account"), value(h, r, "OrderNo"), value(h, r, "DeliveryDate")}.join(
                '|')] = cents(h.value(r, "TotalIncl").toDouble());
        const auto d = company("SELECT Branch, DeliveryDate, OrderNo, Account FROM PURDelDiary WHERE CO = '01'");
        std::vector<QString> out;
        for (int r = 0; r < d.rowCount(); ++r) {
            const QString date = value(d, r, "DeliveryDate");
            if (value(d, r, "Branch") != branch || date < from || date > to) continue;
            if (!account.isEmpty() && value(d, r, "Account") != account) continue;
            const QString key =
                QStringList{value(d, r, "Branch"), value(d, r, "Account"), value(d, r, "OrderNo"), date}.join('|');
            out.push_back(QStringList{value(d, r, "Branch"), date, value(d, r, "OrderNo"), value(d, r, "Account"),
                                      incl.count(key) ? incl[key] : "none"}
                              .join('|'));
        }
        std::sort(out.begin(), out.end());
        return QStringList(out.begin(), out.end());
    }
    QStringList reportedSchedule() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "Branch"), value(rows, r, "DeliveryDate"), value(rows, r, "OrderNo"),
                               value(rows, r, "Account"),
                               rows.value(r, "TotalIncl").isNull() ? "none" : cents(rows.value(r, "TotalIncl").toDouble())}
                       .join('|');
        return out;
    }
    std::unique_ptr<TfrmReportBase> schedule(const QString& branch, const QString& from, const QString& to,
                                             const QString& account) {
        auto f = open("RPU009");
        choose(*f, "cmbBranch", branch);
        f->Edit("edDateFrom")->setText(from);
        f->Edit("edDateTo")->setText(to);
        f->Edit("edAccount")->setText(account);
        if (!account.isEmpty()) f->lookupExitFor("edAccount");
        return f;
    }
};

TEST_F(Schedule, Rpu009DeliveriesOfTheBranchInTheRange) {
    const struct {
        const char *branch, *from, *to, *account;
    } cases[] = {{"01", "2024/01/01", "2024/03/31", ""},
                 {"02", "2024/01/01", "2024/03/31", ""},
                 {"01", "2024/02/15", "2024/03/31", ""},
                 {"03", "2024/01/01", "2024/03/31", "CAP001"}};
    QStringList seen;
    bool late = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 - %3, account '%4'").arg(c.branch, c.from, c.to, c.account).toStdString());
        auto f = schedule(c.branch, c.from, c.to, c.account);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expectedSchedule(c.branch, c.from, c.to, c.account);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedSchedule(), want);
        EXPECT_FALSE(seen.contains(want.join(';')));
        seen << want.join(';');
        late |= want.join(';').contains("|none");
        QStringList lines{"Branch=" + f->Combo("cmbBranch")->currentText(), QStringLiteral("Delivery Date=%1  -  %2").arg(c.from, c.to)};
        if (*c.account) lines << "Supplier=" + QString(c.account) + " - " + f->Edit("edName")->text();
        EXPECT_EQ(criteria, lines);
    }
    EXPECT_TRUE(late) << "a delivery booked on another day than its order's shows no order total";
}

TEST_F(Schedule, Rpu009OneTradingBranchAndItsDateChecks) {
    auto f = open("RPU009");
    QStringList items;
    for (int i = 0; i < f->Combo("cmbBranch")->count(); ++i) items << f->Combo("cmbBranch")->itemText(i);
    EXPECT_FALSE(items.join(';').contains("*ALL*"));
    EXPECT_EQ(f->Combo("cmbBranch")->currentText(), "01 - Millbrook");
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled());
    const struct {
        const char *from, *to, *message;
    } refused[] = {{"", "2024/03/01", "Enter the From Date"},
                   {"2024/03/01", "", "Enter the TO Date"},
                   {"2024/03/02", "2024/03/01", "From Date must be before To Date"}};
    for (const auto& c : refused) {
        auto g = schedule("01", c.from, c.to, "");
        const int before = runs;
        EXPECT_FALSE(print(*g));
        EXPECT_EQ(runs, before);
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
}

// ---- RPU010 ----

TEST_F(Deliveries, Rpu010SupplierSettingsByBuyerAndCycleDay) {
    const auto m = company("SELECT T0.Account, T0.Buyer, T1.Branch, T1.OrderCalender, T0.Name FROM CRDMaster T0 LEFT OUTER JOIN "
                           "CRDBranchInfo T1 ON T1.CO = T0.CO AND T1.Account = T0.Account WHERE T0.CO = '01'");
    const auto expected = [&](const QString& branch, const QString& buyer, int day, bool byName) {
        KeyedLines keyed;
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString calendar = value(m, r, "OrderCalender");
            if (branch != "*ALL*" && value(m, r, "Branch") != branch) continue;
            if (buyer != "*ALL*" && value(m, r, "Buyer") != buyer) continue;
            // No settings: no calendar to test, so a cycle day leaves the supplier out.
            if (day > 0 && (m.value(r, "OrderCalender").isNull() || calendar.mid(day - 1, 1) == "N")) continue;
            keyed.push_back({(byName ? value(m, r, "Name") + "|" : QString()) + value(m, r, "Account") + "|" + value(m, r, "Branch"),
                             value(m, r, "Account") + "|" + value(m, r, "Branch") + "|" + calendar});
        }
        return inKeyOrder(std::move(keyed));
    };
    const struct {
        const char *branch, *buyer, *day, *sequence;
        int cycleDay;
    } cases[] = {{"*ALL*", "*ALL*", "0", "A", 0}, {"01", "*ALL*", "0", "A", 0}, {"*ALL*", "B02", "0", "A", 0},
                 {"*ALL*", "*ALL*", "25", "A", 25}, {"03", "*ALL*", "2", "N", 2}, {"*ALL*", "*ALL*", "0", "N", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, buyer %2, cycle day %3").arg(c.branch, c.buyer, c.day).toStdString());
        auto f = open("RPU010");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbBuyer", c.buyer);
        choose(*f, "cmbSequence", c.sequence);
        f->Edit("edCycleDay")->setText(c.day);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected(c.branch, c.buyer, c.cycleDay, QString(c.sequence) == "N");
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reported({"ACCOUNT", "BRANCH", "OrderCalender"}), want);
    }
    // Suppliers without settings are listed under all branches only; a
    // calendar that ends before the day counts as a match here, where the
    // order cycles keep only a "Y".
    EXPECT_TRUE(expected("*ALL*", "*ALL*", 0, false).join(';').contains("||"));
    EXPECT_FALSE(expected("01", "*ALL*", 0, false).join(';').contains("||"));
    const QStringList day25 = expected("*ALL*", "*ALL*", 25, false);
    EXPECT_TRUE(day25.join(';').contains("GRN001|01|")) << "GRN001's calendar ends on the 20th";
    auto f = open("RPU010");
    f->Edit("edCycleDay")->setText("40");
    const int before = runs;
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(runs, before);
    EXPECT_TRUE(sg_StatusMessage(1).text.startsWith("Cycle Day"));
}

TEST_F(Deliveries, PdfsOfTheThreeReports) {
    auto f = strike({"01", "", "", "", "", "*ALL*", "*ALL*"});
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"Supplier Delivery Strike Rate Report", "Branch", "ABR001", "Total branch 01"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
    auto g = open("RPU009");
    g->Edit("edDateFrom")->setText("2024/01/01");
    ASSERT_TRUE(print(*g, true));
    for (const char* text : {"Supplier Delivery Schedule", "Delivery Date", "ABR001", "Deliveries:"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
    auto h = open("RPU010");
    choose(*h, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*h, true));
    for (const char* text : {"Buyer Cycles Report", "Branch", "ABR001", "Supplier settings:"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
}

}  // namespace
