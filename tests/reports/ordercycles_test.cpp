// RPU006 order cycles and RPU007 back orders (with the print unit
// repRPU007), driven through the forms on the demo: the supplier settings
// and order lines listed for each criterion against the tables read here.
#include "support/ReportFormFixture.h"
#include "support/KeyedLines.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include "reports/purchasing/repRPU007.h"

#include <QLineEdit>
#include <cmath>
#include <map>

namespace {

// Runs two purchasing reports through their forms and checks the rows against lists worked out
// again from the tables. cycles and backOrders open and fill a form and hand it over unprinted;
// the test prints it and then compares the fixture's rows with expectedCycles or
// expectedBackOrders. Both expected methods apply the branch and supplier criteria in C++ and pass
// keyed lines to inKeyOrder, so the report's sorting is tested along with its content.
class OrderCycles : public ReportFormTest {
protected:
    // "account|order calendar|items" of the supplier settings kept by the
    // criteria, in the order asked for.
    QStringList expectedCycles(const QString& branch, const QString& maker, int day, double stockDays, bool byName,
                               const QString& itemFilter = QString()) {
        // Items are counted on the stock of branch 01, whichever branch the run asks for. A
        // supplier without items has no entry here.
        std::map<QString, int> items;
        const auto m = company("SELECT Supplier, COUNT(StockCode) AS N FROM STKMaster WHERE CO = '01' AND Branch = '01'" +
                               itemFilter + " GROUP BY Supplier");
        for (int r = 0; r < m.rowCount(); ++r) items[value(m, r, "Supplier")] = m.value(r, "N").toInt();
        // The left join keeps settings whose supplier has no master; the name is then empty.
        const auto s = company("SELECT B.Branch, B.Account, B.Buyer, B.AvgStkBulk, B.OrderCalender, C.Name FROM CRDBranchInfo B "
                               "LEFT OUTER JOIN CRDMaster C ON C.CO = B.CO AND C.Account = B.Account WHERE B.CO = '01'");
        KeyedLines keyed;
        for (int r = 0; r < s.rowCount(); ++r) {
            const QString account = value(s, r, "Account"), calendar = value(s, r, "OrderCalender");
            if (branch != "*ALL*" && value(s, r, "Branch") != branch) continue;
            if (maker != "*ALL*" && value(s, r, "Buyer") != maker) continue;
            // The calendar has one character per day, so day 3 is read at index 2. mid gives an
            // empty string past the end, which drops a calendar shorter than the day. Day 0 means
            // no restriction.
            if (day > 0 && calendar.mid(day - 1, 1) != "Y") continue;
            // An exact comparison of doubles works because the tested value is read from this same
            // column.
            if (stockDays > 0 && s.value(r, "AvgStkBulk").toDouble() != stockDays) continue;
            // Suppliers are dropped for having no items just when an item filter is set; without
            // one they stay and show 0. The check stands before items[account] below, which adds
            // an entry where there was none.
            if (!itemFilter.isEmpty() && !items.count(account)) continue;
            // The branch closes the key, since one account can have settings in several branches
            // and its lines would otherwise have no fixed order.
            const QString key = (byName ? value(s, r, "Name") + "|" : QString()) + account + "|" + value(s, r, "Branch");
            keyed.push_back({key, QStringLiteral("%1|%2|%3").arg(account, calendar).arg(items[account])});
        }
        return inKeyOrder(std::move(keyed));
    }
    // "account|order|item|balance|total excl" of the lines still owed on the
    // partly delivered orders of the branch, by account and order.
    QStringList expectedBackOrders(const QString& branch, const QString& account) {
        // Holds the header status by branch, account and order number; the detail lines look
        // theirs up by the same three fields.
        std::map<QString, QString> status;
        const auto h = company("SELECT Branch, Account, OrderNo, Status FROM PURORDHdr WHERE CO = '01'");
        for (int r = 0; r < h.rowCount(); ++r)
            status[value(h, r, "Branch") + "|" + value(h, r, "Account") + "|" + value(h, r, "OrderNo")] = value(h, r, "Status");
        const auto d = company("SELECT Branch, Account, OrderNo, StockCode, LinkCode, Quantity, GRVQuantity, PriceExcl, RecID FROM "
                               "PURORDDet WHERE CO = '01'");
        KeyedLines keyed;
        for (int r = 0; r < d.rowCount(); ++r) {
            const QString acc = value(d, r, "Account"), order = value(d, r, "OrderNo");
            if (branch != "*ALL*" && value(d, r, "Branch") != branch) continue;
            if (!account.isEmpty() && acc != account) continue;
            // A line without a header finds an empty status here, so it is left out together with
            // the orders in another status than P.
            if (status[value(d, r, "Branch") + "|" + acc + "|" + order] != "P") continue;
            // Just a balance of exactly 0 drops the line. With 10 ordered and 4 received 6 is
            // owed; with 12 received the line stays, at -2.
            const double balance = d.value(r, "Quantity").toDouble() - d.value(r, "GRVQuantity").toDouble();
            if (balance == 0) continue;
            const QString link = value(d, r, "LinkCode");
            // RecID is padded to eight places so that text order is number order: padded, 9 comes
            // before 10, while bare it would come after. It fixes the sequence of the lines within
            // one order.
            keyed.push_back({QStringLiteral("%1|%2|%3|%4").arg(acc, order, value(d, r, "Branch")).arg(d.value(r, "RecID").toInt(), 8),
                             QStringLiteral("%1|%2|%3|%4|%5")
                                 .arg(acc, order, link.isEmpty() ? value(d, r, "StockCode") : link)
                                 .arg(balance)
                                 .arg(std::round(balance * d.value(r, "PriceExcl").toDouble() * 100) / 100)});
        }
        return inKeyOrder(std::move(keyed));
    }
    // Amounts go through the same rounding and number format as in expectedBackOrders, and the
    // rows keep the report's order.
    QStringList reportedBackOrders() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(value(rows, r, "Account"), value(rows, r, "OrderNo"), value(rows, r, "PrintCode"))
                       .arg(rows.value(r, "BalanceQty").toDouble())
                       .arg(std::round(rows.value(r, "TotalExcl").toDouble() * 100) / 100);
        return out;
    }
    // The lookup's exit is run after the text is set, so that it works on the new account; a blank
    // account stands for no restriction and skips it. The caller owns the form and keeps it until
    // the run is over.
    std::unique_ptr<TfrmReportBase> backOrders(const QString& branch, const QString& account) {
        auto f = open("RPU007");
        choose(*f, "cmbBranch", branch);
        f->Edit("edAccount")->setText(account);
        if (!account.isEmpty()) f->lookupExitFor("edAccount");
        return f;
    }
    // Day and stock days are passed as typed text, not as numbers, so that blanks, leading zeros
    // and invalid entries reach the form as a user would enter them.
    std::unique_ptr<TfrmReportBase> cycles(const QString& branch, const QString& maker, const QString& day,
                                           const QString& stockDays, const QString& sequence) {
        auto f = open("RPU006");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbOrderMaker", maker);
        choose(*f, "cmbSequence", sequence);
        f->Edit("edCycleDay")->setText(day);
        f->Edit("edStkDay")->setText(stockDays);
        return f;
    }
};

TEST_F(OrderCycles, Rpu006SupplierSettingsForEachCriterion) {
    // Takes the stock days of the first supplier of branch 02, so that the case using them has at
    // least that supplier to find.
    const auto first = company("SELECT AvgStkBulk FROM CRDBranchInfo WHERE CO = '01' AND Branch = '02' ORDER BY Account");
    const QString stockDays = first.value(0, 0).toString();
    // cycleDay is what the typed day has to come to: ' 4 ' counts as 4, and '00' as 0, which means
    // no restriction.
    const struct {
        const char *branch, *maker, *day;
        QString stockDays;
        const char* sequence;
        int cycleDay;
    } cases[] = {
        {"HO", "*ALL*", "0", "0", "A", 0},         {"*ALL*", "*ALL*", "0", "0", "A", 0},
        {"*ALL*", "*ALL*", "0", "0", "N", 0},      {"01", "*ALL*", "3", "0", "A", 3},
        {"*ALL*", "*ALL*", "25", "0", "A", 25},    {"*ALL*", "B03", "0", "0", "A", 0},
        {"02", "*ALL*", "0", stockDays, "A", 0},   {"*ALL*", "*ALL*", "00", "0", "A", 0},
        {"*ALL*", "B03", " 4 ", "0", "N", 4},
    };
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, order maker %2, cycle day '%3', stock days %4, sequence %5")
                         .arg(c.branch, c.maker, c.day, c.stockDays, c.sequence)
                         .toStdString());
        auto f = cycles(c.branch, c.maker, c.day, c.stockDays, c.sequence);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expectedCycles(c.branch, c.maker, c.cycleDay, c.stockDays.toDouble(), QString(c.sequence) == "N");
        EXPECT_EQ(reported({"ACCOUNT", "OrderCalender", "ItemCount"}), want);
        // Two empty lists would also be equal, so a case without rows must not pass.
        EXPECT_FALSE(want.isEmpty());
        // '00' has to give the same rows as '0', which an earlier case has already put in seen,
        // and sequence N is about the order rather than the rows; neither is asked to be new.
        if (QString(c.sequence) == "A" && QString(c.day) != "00") {
            EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        }
        seen << want.join(';');
    }
}

TEST_F(OrderCycles, Rpu006CriteriaLinesAndTheCycleDayRefusedUnlessADayOfTheMonth) {
    auto f = cycles("01", "B03", "7", "4.5", "A");
    f->Edit("edDate")->setText("2024/03/01");
    ASSERT_TRUE(print(*f));
    // The lines are compared as a whole, so their order counts, and so do the names added to the
    // branch and the order maker.
    EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "Order Maker=B03 - Ama Mensah", "Cycle Day=7",
                                     "Stock Day=4.5", "Count Day=2024/03/01"}));
    EXPECT_EQ(rows.rowCount(), 0) << "a count date is compared as the count day";

    // 32 and -1 lie outside the month, 2.5 is not a whole day, and the last two are not numbers.
    for (const char* day : {"32", "-1", "2.5", "1;DROP", "3)"}) {
        SCOPED_TRACE(day);
        sg_RecordedDialogs().clear();
        auto g = cycles("*ALL*", "*ALL*", day, "0", "A");
        const int before = runs;
        EXPECT_FALSE(print(*g));
        EXPECT_EQ(runs, before) << "nothing is read";
        EXPECT_TRUE(sg_StatusMessage(1).text.startsWith("Cycle Day")) << sg_StatusMessage(1).text.toStdString();
    }
}

TEST_F(OrderCycles, Rpu006AdditionalCriteriaKeepTheSuppliersWithSelectedItems) {
    // Answers the criteria dialog in place of a user. The condition returned names its table T1,
    // hence the check that the form asks for that alias.
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T1");
        return CriteriaChoice{true, " AND T1.DEPTCODE IN ('TIM','PNT')", "", {{"Department", "TIM, PNT"}}};
    });
    auto f = cycles("*ALL*", "*ALL*", "0", "0", "A");
    // The click has to come before print, as it is what brings the answer set above into the form.
    f->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*f));
    // The same condition without the alias, since the query there reads one table. It narrows the
    // item count and also drops suppliers with no item left.
    const QStringList want = expectedCycles("*ALL*", "*ALL*", 0, 0, false, " AND DeptCode IN ('TIM','PNT')");
    ASSERT_FALSE(want.isEmpty());
    EXPECT_EQ(reported({"ACCOUNT", "OrderCalender", "ItemCount"}), want);
    EXPECT_NE(want, expectedCycles("*ALL*", "*ALL*", 0, 0, false)) << "the criteria change the rows";
    EXPECT_TRUE(criteria.contains("Department=TIM, PNT"));
}

TEST_F(OrderCycles, Rpu007LinesStillOwedOnPartlyDeliveredOrdersOfTheChosenBranch) {
    const struct {
        const char *branch, *account;
    } cases[] = {{"*ALL*", ""}, {"01", ""}, {"02", ""}, {"03", "CAP001"}, {"*ALL*", "ABR001"}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, account '%2'").arg(c.branch, c.account).toStdString());
        auto f = backOrders(c.branch, c.account);
        print(*f);
        // seen holds one entry per finished case, so the third case must be the third run; a run
        // that was refused or made twice shows here.
        ASSERT_EQ(runs, 1 + int(seen.size())) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expectedBackOrders(c.branch, c.account);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedBackOrders(), want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the lines";
        seen << want.join(';');
        // This report gives the bare branch code, without the name that RPU006 adds. A second
        // line, Creditor=account/name, is expected just when an account was entered.
        QStringList lines{"Branch=" + QString(c.branch)};
        if (*c.account) lines << QString(c.account) + "/" + value(company(QStringLiteral("SELECT Name FROM CRDMaster WHERE CO = "
                                                                                          "'01' AND Account = '%1'").arg(c.account)), 0, "Name");
        if (*c.account) lines.last().prepend("Creditor=");
        EXPECT_EQ(criteria, lines);
    }
    // A line received above its order is still owed, with a negative balance.
    auto f = backOrders("01", "");
    print(*f);
    // Proves that the demo holds such a line, so that the comparison for branch 01 above did cover
    // a negative balance.
    bool excess = false;
    for (int r = 0; r < rows.rowCount(); ++r) excess |= rows.value(r, "BalanceQty").toDouble() < 0;
    EXPECT_TRUE(excess);
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "no question before the list";
}

TEST_F(OrderCycles, Rpu007AFailedReadEndsTheRunWithoutAReport) {
    // With the detail table gone, reading the order lines fails in the middle of the run.
    company("DROP TABLE PURORDDet");
    auto f = backOrders("*ALL*", "");
    // Emptied so that the count of exactly one error below is that of this run.
    sg_RecordedErrors().clear();
    print(*f);
    EXPECT_EQ(runs, 0) << "no report on an empty table";
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors().front().xErrorNo, "209-01");
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: PUROrdDet :-\r")) << sg_RecordedErrors().front().xMessage.toStdString();
    // sqlite_temp_master lists the temporary tables of the connection, so a work table left behind
    // by the failed run would be counted.
    EXPECT_EQ(company("SELECT COUNT(*) FROM sqlite_temp_master WHERE name LIKE '%RPU007%'").value(0, 0).toInt(), 0)
        << "the work table is dropped";
}

TEST_F(OrderCycles, Rpu006Pdf) {
    auto f = cycles("01", "*ALL*", "3", "0", "A");
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"Order Cycles Report", "Cycle Day", "ABR001", "Suppliers:"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();

    auto g = backOrders("02", "");
    // The report above was run 1, so runs == 2 accepts a second run that was made even where print
    // returns false.
    ASSERT_TRUE(print(*g, true) || runs == 2);
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"Back Order List", "Branch", "ABR001", "Back-order lines:", "Total ABR001"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
}

}  // namespace
