// RPS028 till sales by supplier, RPS029 profitability by till, RPS030
// transaction activity by till and RPS032 void sales, driven through the
// forms on the demo: each form's rows for a table of criteria against the
// till documents, voids and cash-ups read and added up here.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <map>

namespace {

using tilltest::Row;
using tilltest::rowsOf;

using tilltest::cents;
// Returns count against the sales; every other type as stored.
double signOf(const QString& txTp) { return tilltest::isReturn(txTp) ? -1 : 1; }
// A zero in either figure gives 0, which also keeps the division away from a zero sales value.
// Otherwise the percentage is rounded to two decimals: a profit of 25 on sales of 80 is 3125 after
// the scaling by 10000, so 31.25.
double gp(double profit, double excl) { return profit != 0 && excl != 0 ? std::round(profit / excl * 10000) / 100 : 0; }

const char* const kToday = "2024/03/15";
// The server's day, back days ago: the forms that read the cashier by the
// day run on a demo of the workstation's today.
QString day(int back) { return QDate::currentDate().addDays(-back).toString("yyyy/MM/dd"); }

// Shared base of the fixtures for all four forms. The tests compare what a print leaves in rows
// and criteria with totals worked out separately from the stored documents, so the form's own
// arithmetic is never used to check itself.
class TillActivity : public ReportFormTest {
protected:
    // Opens the form and fills in the two dates only. Branch, till and type keep the form's own
    // defaults until the test chooses others, and the caller owns the form.
    std::unique_ptr<TfrmReportBase> dated(const QString& code, const QString& from, const QString& to) {
        auto f = open(code);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
    // Streamed into the assertion on a print that should have succeeded, so a refusal shows its
    // dialogs and status text instead of a bare false.
    QString failure() const { return sg_RecordedDialogs().join("\n") + " / " + sg_StatusMessage(1).text; }
    static double n(const brt::db::ResultSet& rs, int r, const char* c) { return rs.value(r, c).toDouble(); }
};

// ---- RPS029 ----

struct TillDay {
    // Signed sums for one till on one day. Sales value, cost and profit are stored as line totals,
    // while the two rebates are stored per unit and have to be multiplied by the quantity before
    // they are added.
    double excl = 0, profit = 0, reb = 0, avg = 0, cost = 0;
};

// Keyed by till and then date, and the map's order is the row order the report is held to. The
// branch is not part of the key, so with *ALL* branches the same till number at two branches on
// one day adds up into a single entry.
std::map<std::pair<QString, QString>, TillDay> tillDays(const QString& branch, const QString& till, const QString& from,
                                                        const QString& to) {
    std::map<std::pair<QString, QString>, TillDay> out;
    // Text lines (H), which on a debtor's payment carry the amount paid, are no sales.
    for (const Row& l : rowsOf("SELECT Branch, TillNo, TranDate, TxTp, LineTotalExcl, TotalCostExcl, Profit, RebAmnt, RebAvgAmnt, "
                               "Quantity FROM DOCDetails WHERE CO = '01' AND StockType <> 'H'")) {
        // *ALL* switches off the branch or till test; the date range applies in every case.
        if ((branch != "*ALL*" && l.s("Branch") != branch) || (till != "*ALL*" && l.s("TillNo") != till) ||
            !tilltest::inRange(l.s("TranDate"), from, to))
            continue;
        // One sign serves all five sums, so a return takes back everything its sale brought in: a
        // sale of 100 and a return of 40 leave 60.
        const double s = signOf(l.s("TxTp"));
        TillDay& d = out[{l.s("TillNo"), l.s("TranDate")}];
        d.excl += s * l.d("LineTotalExcl");
        d.cost += s * l.d("TotalCostExcl");
        d.profit += s * l.d("Profit");
        // A rebate of 0.50 on a quantity of 4 adds 2.00 for a sale and takes off 2.00 for a
        // return.
        d.reb += s * l.d("RebAmnt") * l.d("Quantity");
        d.avg += s * l.d("RebAvgAmnt") * l.d("Quantity");
    }
    return out;
}

TEST_F(TillActivity, ProfitabilityPerTillAndDayForEachCriterion) {
    // Both rights are needed here, because without them the form prints its cost and profit
    // columns as 0, as the refusals test below shows.
    gAllowViewProfit = "Y";
    gAllowViewCost = "Y";
    // The cases change the branch, the till and the dates in turn, so that a criterion the form
    // ignored would give the wrong rows for at least one of them.
    const struct {
        const char *branch, *till, *from, *to;
    } cases[] = {{"01", "*ALL*", "2024/03/01", "2024/03/15"}, {"02", "*ALL*", "2024/03/01", "2024/03/15"},
                 {"*ALL*", "*ALL*", "2024/03/10", "2024/03/15"}, {"01", "02", "2024/03/01", "2024/03/15"},
                 {"01", "*ALL*", "2024/03/12", "2024/03/13"}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 till %2 %3 - %4").arg(c.branch, c.till, c.from, c.to).toStdString());
        auto f = dated("RPS029", c.from, c.to);
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTill", c.till);
        // Everything compared below comes from this print, so a refusal ends the test here.
        ASSERT_TRUE(print(*f)) << failure().toStdString();
        QStringList want;
        // Net profit is the profit plus the average rebate, and net GP sets that against the same
        // sales value. With sales of 200, profit 50 and average rebate 10, GP is 25.00, net profit
        // 60.00 and net GP 30.00.
        for (const auto& [key, d] : tillDays(c.branch, c.till, c.from, c.to))
            want << QStringList{key.first, key.second, cents(d.excl), cents(d.cost), cents(d.profit), cents(gp(d.profit, d.excl)),
                                cents(d.reb), cents(d.avg), cents(d.profit + d.avg), cents(gp(d.profit + d.avg, d.excl))}
                        .join('|');
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "TillNo"), value(rows, r, "TranDate"), cents(n(rows, r, "LineTotalExcl")),
                               cents(n(rows, r, "TotalCostExcl")), cents(n(rows, r, "Profit")), cents(n(rows, r, "GP")),
                               cents(n(rows, r, "RebAmnt")), cents(n(rows, r, "RebAvgAmnt")), cents(n(rows, r, "NetProfit")),
                               cents(n(rows, r, "NetGP"))}
                       .join('|');
        // Two empty lists would compare as equal, so each case must have data to prove anything.
        ASSERT_FALSE(want.isEmpty());
        // The lists are compared unsorted, which checks the report's till and date order as well
        // as its figures.
        EXPECT_EQ(got, want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        seen << want.join(';');
        // The branch does not appear among the printed criteria, and the date range has two spaces
        // on each side of its dash.
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("Date Range=%1  -  %2").arg(c.from, c.to),
                                         "Till No=" + f->Combo("cmbTill")->currentText()}));
    }
}

// Checks the sign of returns in two ways: on a prepared day where the profit must cancel out
// exactly, and on ordinary days against sums taken straight from the database.
TEST_F(TillActivity, ReturnsReduceTheProfitOfTheirTillDay) {
    gAllowViewProfit = "Y";
    gAllowViewCost = "Y";
    // The quiet day at branch 03 without its air time: a sale and its return
    // net to nothing, and a sale at cost earns only its rebate, so the day's
    // profit is 0 while its net GP is not. Summed as stored the pair would
    // count twice.
    const auto quiet = company("SELECT MIN(TranDate) AS Day FROM DOCHeader WHERE CO = '01' AND Branch = '03'");
    const QString day = value(quiet, 0, "Day");
    company("DELETE FROM DOCDetails WHERE CO = '01' AND Branch = '03' AND StockCode = 'VASAIRTIME' AND TranDate = '" + day + "'");
    auto f = dated("RPS029", day, day);
    choose(*f, "cmbBranch", "03");
    ASSERT_TRUE(print(*f)) << failure().toStdString();
    // Only row 0 is looked at below, so the day must come down to a single till.
    ASSERT_EQ(rows.rowCount(), 1);
    // Adds the profit without regard to type. A figure above zero proves that the return is stored
    // with a positive profit, so the 0.00 below can only come from subtracting it.
    const auto stored = company("SELECT SUM(Profit) FROM DOCDetails WHERE CO = '01' AND Branch = '03' AND TranDate = '" + day + "'");
    EXPECT_GT(stored.value(0, 0).toDouble(), 0.01) << "summed as stored the return adds to the profit";
    EXPECT_EQ(cents(n(rows, 0, "Profit")), "0.00");
    EXPECT_EQ(n(rows, 0, "GP"), 0);
    // GP and net GP part ways here: the first has a profit of 0 to work from, the second still has
    // the rebate.
    EXPECT_NE(n(rows, 0, "NetGP"), 0) << "the rebate gives a net GP";
    // On an ordinary day every return lowers the day's profit.
    auto g = dated("RPS029", "2024/03/01", "2024/03/15");
    // This print replaces the rows of the quiet day, so the checks on that day have to come before
    // it.
    choose(*g, "cmbBranch", "01");
    ASSERT_TRUE(print(*g));
    double reported = 0;
    for (int r = 0; r < rows.rowCount(); ++r) reported += n(rows, r, "Profit");
    // The first column is the stored profit of the returns and the second that of every other
    // type. With 20 and 500 the report must come to 480, where a plain sum would give 520.
    const auto split = company("SELECT SUM(CASE WHEN TxTp IN ('POSCSR', 'POSART') THEN Profit ELSE 0 END), SUM(CASE WHEN TxTp IN "
                               "('POSCSR', 'POSART') THEN 0 ELSE Profit END) FROM DOCDetails WHERE CO = '01' AND Branch = '01' AND "
                               "TranDate >= '2024/03/01' AND TranDate <= '2024/03/15'");
    // With no profit on the returns, adding and subtracting them would give the same answer and
    // the comparison would show nothing.
    ASSERT_GT(split.value(0, 0).toDouble(), 0);
    // The tolerance leaves room for rounding in the reported rows.
    EXPECT_NEAR(reported, split.value(0, 1).toDouble() - split.value(0, 0).toDouble(), 0.05);
}

TEST_F(TillActivity, ProfitabilityRefusalsNoDataAndTheProfitRight) {
    auto f = dated("RPS029", "2024/03/02", "2024/03/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date is AFTER To Date");
    // A valid range with no till documents in it is refused with a message of its own and does not
    // print an empty report.
    auto g = dated("RPS029", "2019/01/01", "2019/01/31");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "NO DATA FOUND FOR THE DATES SELECTED");
    // Without the rights no cost or profit figure leaves the form.
    gAllowViewProfit = "N";
    // Both rights are withdrawn before the form is opened. The rows must still print, with zeros
    // in the guarded columns.
    gAllowViewCost = "N";
    auto h = dated("RPS029", "2024/03/10", "2024/03/15");
    ASSERT_TRUE(print(*h));
    // The loop below would pass without checking anything if there were no rows.
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r)
        for (const char* c : {"TotalCostExcl", "Profit", "GP", "NetProfit", "NetGP", "RebAvgAmnt"}) EXPECT_EQ(n(rows, r, c), 0) << c;
    // Dropping the table spoils it for any later print, so the failed read comes last in the test.
    company("DROP TABLE DOCDetails");
    // Emptied so that the count of one below covers this print alone.
    sg_RecordedErrors().clear();
    auto k = dated("RPS029", "2024/03/10", "2024/03/15");
    EXPECT_FALSE(print(*k));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    // A failed read must make the print return false and record one error that names the table and
    // the routine.
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: DOCDetails :-\r"));
    EXPECT_EQ(sg_RecordedErrors().front().xRoutine, "PrintReport");
}

// ---- RPS030 ----

class Transactions : public TillActivity {
protected:
    // The constructor runs before SetUp, so the demo's day is already set when the base SetUp
    // starts.
    Transactions() { demoToday_ = day(0); }
    void SetUp() override {
        TillActivity::SetUp();
        // Two refunds at the tills of each debtor branch in March, one before,
        // and one of a branch that keeps no debtors.
        for (const char* branch : {"01", "HO"})
            for (const QString& values : {"'RF0001', '" + day(3) + "', 120.50, '02'", "'RF0002', '" + day(0) + "', 75.00, '01'",
                                          "'RF0003', '" + day(24) + "', 30.00, '01'"})
                company(QStringLiteral("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Amount, "
                                       "BaseDocNo, DrCr, BaseDocType, DTOUser) SELECT '01', '%1', '01', 'ABE001', 113, 'DEBRFN', %2, "
                                       "'D', 'POSCOP', 'SUPER1'")
                            .arg(QLatin1String(branch), values));
        // Dated like RF0001 three days back, so only its branch XX can keep RF0009 out of the
        // rows.
        company("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Amount, BaseDocNo, DrCr) "
                "VALUES ('01', 'XX', '02', 'ABE001', 113, 'DEBRFN', 'RF0009', '" + day(3) + "', 10, '01', 'D')");
        // Every till cashed up a second time three days back: a document
        // still prints once, under the day's first cashier.
        company("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name) SELECT CO, Branch, TillNo, CashupNo + "
                "500000, CashupDate, 'Second Shift' FROM POSTillHistory WHERE CO = '01' AND CashupDate = '" + day(3) + "'");
    }

    // "till|sequence|type|doc|cashier|lines|incl|cash" of the documents and refunds.
    QStringList expected(const QString& branch, const QString& till, const QString& types, const QString& from, const QString& to) {
        // The first date alone decides where the cashier comes from. A range that starts earlier
        // and ends today still takes the names from the cash-ups.
        const bool today = from == day(0);
        std::map<QString, QString> history, master;
        // Read from the highest cash-up number down, each later row overwrites the one before, so
        // the lowest number of the day stays. Of cash-ups 100 and 500100 the name kept is that of
        // 100, which is how Second Shift drops out.
        for (const Row& h : rowsOf("SELECT Branch, TillNo, CashupDate, Name FROM POSTillHistory WHERE CO = '01' ORDER BY CashupNo DESC"))
            history[h.s("Branch") + "|" + h.s("TillNo") + "|" + h.s("CashupDate")] = h.s("Name");
        for (const Row& m : rowsOf("SELECT Branch, TillNo, Name FROM POSTillMaster WHERE CO = '01'"))
            master[m.s("Branch") + "|" + m.s("TillNo")] = m.s("Name");
        // A till with no matching record gives an empty name and its document stays in the list.
        // The void list below is stricter and may drop such a line.
        const auto cashier = [&](const QString& br, const QString& t, const QString& date) {
            return today ? master[br + "|" + t] : history[br + "|" + t + "|" + date];
        };
        // Counts the detail lines of each document, text lines included. The key uses the
        // document's Branch, whereas the branch filter and the cashier go by SourceBranch.
        std::map<QString, int> lines;
        for (const Row& l : rowsOf("SELECT Branch, TxTp, DocNo FROM DOCDetails WHERE CO = '01'"))
            ++lines[l.s("Branch") + "|" + l.s("TxTp") + "|" + l.s("DocNo")];
        // Gives each type its place in the till's listing and its sign. A POSCSR of 50.00 is
        // listed under 2 as -50.00.
        const std::map<QString, std::pair<QString, double>> order = {
            {"POSCSH", {"1", 1}}, {"POSCSR", {"2", -1}}, {"POSASL", {"3", 1}}, {"POSART", {"4", -1}}, {"DEBPMC", {"5", 1}},
            {"DEBPMT", {"6", 1}}, {"DEBPMR", {"7", -1}}, {"POSVCS", {"8", -1}}};
        QStringList out;
        // NONE leaves out the till documents altogether, so only the refunds remain; an empty
        // string stands for all types.
        if (types != "NONE")
            for (const Row& h : rowsOf("SELECT Branch, SourceBranch, TillNo, TxTp, DocNo, TranDate, TotalIncl, Cash FROM DOCHeader "
                                       "WHERE CO = '01'")) {
                const QString t = h.s("TxTp");
                // DEBRFN is passed over here because refunds are added from DEBTxan below, and one
                // taken from both places would be listed twice.
                if ((branch != "*ALL*" && h.s("SourceBranch") != branch) || (till != "*ALL*" && h.s("TillNo") != till) ||
                    !tilltest::inRange(h.s("TranDate"), from, to) || t == "DEBRFN" || (!types.isEmpty() && !types.split(',').contains(t)))
                    continue;
                // A type outside the table keeps its stored sign and gets Z, which sorts after all
                // the digits.
                const auto o = order.count(t) ? order.at(t) : std::pair<QString, double>{"Z", 1};
                out << QStringList{h.s("TillNo"), o.first, t, h.s("DocNo"), cashier(h.s("SourceBranch"), h.s("TillNo"), h.s("TranDate")),
                                   QString::number(lines[h.s("Branch") + "|" + t + "|" + h.s("DocNo")]), cents(o.second * h.d("TotalIncl")),
                                   cents(o.second * h.d("Cash"))}
                           .join('|');
            }
        // Refunds are picked by gDebtorBranch and date only, so they appear whatever branch, till
        // or type was chosen. BaseDocNo holds the till: RF0001 becomes till 02, sequence 9, no
        // lines, with -120.50 as both total and cash.
        for (const Row& x : rowsOf("SELECT SourceBranch, BaseDocNo, DocNo, TranDate, Amount FROM DEBTxan WHERE CO = '01' AND TxTp = "
                                   "'DEBRFN' AND Branch = '" + gDebtorBranch + "'"))
            if (tilltest::inRange(x.s("TranDate"), from, to))
                out << QStringList{x.s("BaseDocNo"), "9", "DEBRFN", x.s("DocNo"), cashier(x.s("SourceBranch"), x.s("BaseDocNo"), x.s("TranDate")),
                                   "0", cents(-x.d("Amount")), cents(-x.d("Amount"))}
                           .join('|');
        // Sorted because the report is held only to till and sequence order; the order of
        // documents within a sequence is left open.
        return sorted(out);
    }
};

TEST_F(Transactions, EveryDocumentOfTheTillsSignedAndSequencedByType) {
    // The letter is what the form is given and the list beside it is what that letter must select.
    // The range from day(4) to day(2) takes in day(3), which has both a refund and a second
    // cash-up.
    const struct {
        const char *login, *branch, *till, *type, *types;
        QString from, to;
    } cases[] = {{"01", "01", "*ALL*", "A", "", day(4), day(2)},
                 {"01", "01", "*ALL*", "B", "POSCSH,POSASL,POSCSR,POSART", day(4), day(2)},
                 {"01", "01", "*ALL*", "C", "POSCSH,POSASL", day(4), day(2)},
                 {"01", "01", "*ALL*", "D", "POSCSR,POSART", day(14), day(2)},
                 {"HO", "*ALL*", "*ALL*", "E", "DEBPMT,DEBPMR", day(364), day(0)},
                 {"01", "01", "*ALL*", "F", "NONE", day(14), day(0)},
                 {"01", "01", "02", "A", "", day(4), day(2)},
                 {"HO", "*ALL*", "*ALL*", "C", "POSCSH,POSASL", day(3), day(3)},
                 {"HO", "02", "*ALL*", "C", "POSCSH,POSASL", day(3), day(3)},
                 {"01", "01", "*ALL*", "A", "", day(0), day(0)}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("log-in %6 branch %1 till %2 type %3 %4 - %5").arg(c.branch, c.till, c.type, c.from, c.to, c.login).toStdString());
        // The log-in has to come before the form is opened, since a branch user finds the branch
        // fixed.
        logIn(c.login);  // head office may choose the branch
        auto f = dated("RPS030", c.from, c.to);
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTill", c.till);
        choose(*f, "cmbTxTp", c.type);
        ASSERT_TRUE(print(*f)) << failure().toStdString();
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "TillNo"), value(rows, r, "Sequence"), value(rows, r, "TxTp"), value(rows, r, "DocNo"),
                               value(rows, r, "Cashier"), value(rows, r, "Lines"), cents(n(rows, r, "TotalIncl")), cents(n(rows, r, "Cash"))}
                       .join('|');
        // In till and sequence order.
        for (int r = 1; r < got.size(); ++r)
            EXPECT_LE(std::make_pair(got[r - 1].section('|', 0, 0), got[r - 1].section('|', 1, 1)),
                      std::make_pair(got[r].section('|', 0, 0), got[r].section('|', 1, 1)))
                << "row " << r;
        // Worked out under the same log-in as the print, because the refunds depend on
        // gDebtorBranch.
        const QStringList want = expected(c.branch, c.till, QLatin1String(c.types), c.from, c.to);
        ASSERT_FALSE(want.isEmpty());
        // Sorting the report's rows here loses their order, which is why the loop above checks it
        // first.
        EXPECT_EQ(sorted(got), want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        seen << want.join(';');
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("From Date=%1").arg(c.from), QStringLiteral("To Date=%1").arg(c.to),
                                         "Till=" + f->Combo("cmbTill")->currentText(), "Txtp=" + f->Combo("cmbTxTp")->currentText()}));
    }
    // A cash return prints negative totals and cash; refunds carry the till.
    logIn("01");
    // Runs from fourteen days back to today, so RF0001 and RF0002 fall inside it and RF0003, at 24
    // days, falls outside.
    const QString year = expected("01", "*ALL*", "", day(14), day(0)).join(';');
    EXPECT_TRUE(year.contains("|2|POSCSR|") && year.contains("|-")) << "cash returns print negative";
    EXPECT_TRUE(year.contains("02|9|DEBRFN|RF0001|")) << "a refund under its till";
    EXPECT_FALSE(year.contains("RF0003") || year.contains("RF0009")) << "refunds of other days or branches";
}

TEST_F(Transactions, RefusalsAndAFailedRead) {
    const struct {
        QString from, to;
        const char* message;
    } refused[] = {{"", day(14), "Enter the From Date"},
                   {day(14), "", "Enter the To Date"},
                   {day(13), day(14), "From Date cant be later than the To Date"}};
    for (const auto& c : refused) {
        auto f = dated("RPS030", c.from, c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    // A branch user reports the log-in branch only.
    auto g = open("RPS030");
    EXPECT_EQ(sg_GetCode(g->Combo("cmbBranch")->currentText()), "01");
    EXPECT_FALSE(g->Combo("cmbBranch")->isEnabled());
    company("DROP TABLE DEBTxan");
    sg_RecordedErrors().clear();
    auto h = dated("RPS030", day(3), day(3));
    EXPECT_FALSE(print(*h));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: DEBTxan :-\r"));
    EXPECT_EQ(sg_RecordedErrors().front().xRoutine, "GetDebtorsRefund");
}

// ---- RPS032 ----

class Voids : public TillActivity {
protected:
    Voids() { demoToday_ = day(0); }
    void SetUp() override {
        TillActivity::SetUp();
        // The spare till was cashed up yesterday by a relief cashier.
        company("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name) VALUES ('01', '01', '09', '1099001', "
                "'" + day(1) + "', 'Relief Cashier')");
    }
    // "doc|item|qty|type|cashier|summary" in document order.
    QStringList expected(const QString& till, const QString& types, const QString& from, const QString& to, const QString& summary) {
        // Both ends of the range decide the cashier here. Today alone needs a till master record,
        // a range with neither end today needs a cash-up of the void's own day, and a range with
        // one end today takes whichever it finds.
        const bool fromToday = from == day(0), toToday = to == day(0);
        std::map<QString, QString> history, master;
        for (const Row& h : rowsOf("SELECT Branch, TillNo, CashupDate, Name FROM POSTillHistory WHERE CO = '01'"))
            history[h.s("Branch") + "|" + h.s("TillNo") + "|" + h.s("CashupDate")] = h.s("Name");
        for (const Row& m : rowsOf("SELECT Branch, TillNo, Name FROM POSTillMaster WHERE CO = '01'"))
            master[m.s("Branch") + "|" + m.s("TillNo")] = m.s("Name");
        QStringList out;
        // Ordered by document and then RecID, and compared unsorted later, so the lines of one
        // document must also print in the order they were recorded.
        for (const Row& v : rowsOf("SELECT H.TillNo, H.DocNo, H.TxTp, H.TranDate, D.StockCode, D.Quantity, D.VoidType FROM POSVoidsHdr H "
                                   "INNER JOIN POSVoidsDet D ON D.CO = H.CO AND D.Branch = H.Branch AND D.TillNo = H.TillNo AND "
                                   "D.DocNo = H.DocNo WHERE H.CO = '01' AND H.Branch = '01' ORDER BY H.DocNo, D.RecID")) {
            if ((till != "*ALL*" && v.s("TillNo") != till) || !tilltest::inRange(v.s("TranDate"), from, to) ||
                (!types.isEmpty() && !types.split(',').contains(v.s("TxTp"))))
                continue;
            // The first key finds the till's master record, the second adds the void's date to
            // find the cash-up of that day.
            const QString m = "01|" + v.s("TillNo"), h = m + "|" + v.s("TranDate");
            QString cashier;
            if (fromToday && toToday) {
                // A void without a master record is left out altogether, not listed with a blank
                // cashier.
                if (!master.count(m)) continue;
                cashier = master[m];
            } else if (!fromToday && !toToday) {
                // A range from yesterday to tomorrow also comes here, since neither end is today.
                // Voids of a day without a cash-up drop out, even though the date lies within the
                // range.
                if (!history.count(h)) continue;
                cashier = history[h];
            } else {
                // The master record wins over the cash-up, and with neither the line stays with an
                // empty name. From yesterday to today, till 09 has no master record and so shows
                // Relief Cashier from its cash-up.
                cashier = master.count(m) ? master[m] : history.count(h) ? history[h] : QString();
            }
            out << QStringList{v.s("DocNo"), v.s("StockCode"), cents(v.d("Quantity")), v.s("VoidType"), cashier, summary}.join('|');
        }
        return out;
    }
};

TEST_F(Voids, VoidedLinesWithTheCashierOfTheirDay) {
    // An empty radio name leaves the form's own setting alone, and those cases expect D, so they
    // also pin detail as the default.
    const struct {
        const char *till, *type, *types;
        QString from, to;
        const char *radio, *summary;
    } cases[] = {
        {"*ALL*", "A", "", day(14), day(5), "rbDetail", "D"},
        {"*ALL*", "B", "POSCSH,POSASL,POSCSR,POSART", day(14), day(5), "rbSummary", "S"},
        {"*ALL*", "C", "POSCSH,POSASL", day(14), day(5), "", "D"},
        {"*ALL*", "D", "POSCSR,POSART", day(14), day(5), "", "D"},
        {"02", "A", "", day(14), day(5), "", "D"},
        // Today alone: the spare till has no master record and drops out.
        {"*ALL*", "A", "", day(0), day(0), "", "D"},
        // Yesterday to tomorrow: today is not cashed up yet.
        {"*ALL*", "A", "", day(1), day(-1), "", "D"},
        // Yesterday to today: the till's current cashier, the cash-up's for the spare till.
        {"*ALL*", "A", "", day(1), day(0), "", "D"},
    };
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("till %1 type %2 %3 - %4 %5").arg(c.till, c.type, c.from, c.to, c.radio).toStdString());
        auto f = dated("RPS032", c.from, c.to);
        choose(*f, "cmbTill", c.till);
        choose(*f, "cmbTxTp", c.type);
        // Only the Summary column differs between the two settings; the voided lines are listed in
        // full either way.
        if (*c.radio) qobject_cast<QRadioButton*>(f->Control(c.radio))->setChecked(true);
        ASSERT_TRUE(print(*f)) << failure().toStdString();
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "DocNo"), value(rows, r, "StockCode"), cents(n(rows, r, "Quantity")),
                               value(rows, r, "VoidType"), value(rows, r, "Cashier"), value(rows, r, "Summary")}
                       .join('|');
        const QStringList want = expected(c.till, QLatin1String(c.types), c.from, c.to, QLatin1String(c.summary));
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(got, want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        seen << want.join(';');
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to), "Till=" + f->Combo("cmbTill")->currentText(),
                                         "Documents=" + f->Combo("cmbTxTp")->currentText()}));
    }
    // Looks at the expected rows themselves, to make sure the demo data really tells the cashier
    // rules for today alone and for yesterday to today apart.
    const QString today = expected("*ALL*", "", day(0), day(0), "D").join(';'), span = expected("*ALL*", "", day(1), day(0), "D").join(';');
    EXPECT_TRUE(span.contains("|Relief Cashier|")) << "the spare till's cash-up cashier";
    EXPECT_FALSE(today.contains("|Relief Cashier|"));
    EXPECT_FALSE(expected("*ALL*", "", day(1), day(-1), "D").join(';').contains("|" + day(0)))
        << "today is not cashed up";
}

TEST_F(Voids, RefusalsNoRecordsAndAFailedRead) {
    const struct {
        QString from, to;
        const char* message;
    } refused[] = {{"", day(14), "Enter the From Date"},
                   {day(14), "", "Enter the To Date"},
                   {day(13), day(14), "From Date CANNOT be AFTER the To Date"}};
    for (const auto& c : refused) {
        auto f = dated("RPS032", c.from, c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    auto g = dated("RPS032", "2019/01/01", "2019/01/31");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Records Found");
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "the void list asks nothing";
    company("DROP TABLE POSVoidsDet");
    sg_RecordedErrors().clear();
    auto h = dated("RPS032", day(14), day(5));
    EXPECT_FALSE(print(*h));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    // The error names POSVoidsHDR although the table dropped is POSVoidsDet.
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: POSVoidsHDR :-\r"));
    EXPECT_EQ(sg_RecordedErrors().front().xRoutine, "ExtractData");
}

// ---- RPS028 ----

class SupplierTill : public TillActivity {
protected:
    // Setting the text from code does not leave the field as a user would, so the lookup on exit
    // is run by hand. It is skipped for an empty supplier, which lets the refusal test reach the
    // print with nothing entered.
    std::unique_ptr<TfrmReportBase> form(const QString& supplier, const QString& till, const QString& from, const QString& to) {
        auto f = dated("RPS028", from, to);
        f->Edit("edAccount")->setText(supplier);
        if (!supplier.isEmpty()) f->lookupExitFor("edAccount");
        choose(*f, "cmbTill", till);
        return f;
    }
    // "item|link|qty|excl|profit" per item of the supplier sold at branch 01.
    static QStringList expected(const QString& supplier, const QString& till, const QString& from, const QString& to) {
        // The supplier comes from the stock master, matched on stock and link code together. An
        // item missing there reads as an empty supplier and so never matches a named one.
        std::map<QString, QString> suppliers;
        for (const Row& m : rowsOf("SELECT StockCode, LinkCode, Supplier FROM STKMaster WHERE CO = '01' AND Branch = '01'"))
            suppliers[m.s("StockCode") + "|" + m.s("LinkCode")] = m.s("Supplier");
        // Holds quantity, sales value and profit, in that order, for each item.
        std::map<QString, std::array<double, 3>> items;
        for (const Row& l : rowsOf("SELECT StockCode, LinkCode, TxTp, TillNo, TranDate, Quantity, LineTotalExcl, Profit FROM DOCDetails "
                                   "WHERE CO = '01' AND SourceBranch = '01' AND Branch = '01'")) {
            const QString key = l.s("StockCode") + "|" + l.s("LinkCode");
            // Only sales and returns count towards an item; lines of other document types are
            // passed over.
            if (suppliers[key] != supplier || (till != "*ALL*" && l.s("TillNo") != till) || !tilltest::inRange(l.s("TranDate"), from, to) ||
                !(tilltest::isSale(l.s("TxTp")) || tilltest::isReturn(l.s("TxTp"))))
                continue;
            const double s = signOf(l.s("TxTp"));
            auto& a = items[key];
            a[0] += s * l.d("Quantity");
            a[1] += s * l.d("LineTotalExcl");
            a[2] += s * l.d("Profit");
        }
        QStringList out;
        // The key already holds the stock and link codes with a bar between them, so it fills the
        // first two columns. Items come out in key order, and one whose sales and returns cancel
        // keeps its row with zeros.
        for (const auto& [key, a] : items) out << key + "|" + cents(a[0]) + "|" + cents(a[1]) + "|" + cents(a[2]);
        return out;
    }
};

TEST_F(SupplierTill, TheSuppliersItemsSoldAtTheTills) {
    gAllowViewProfit = "Y";
    gAllowViewCost = "Y";
    const struct {
        const char *supplier, *till, *from, *to;
    } cases[] = {{"BOL001", "*ALL*", "2024/03/01", "2024/03/15"}, {"DUR001", "*ALL*", "2024/03/01", "2024/03/15"},
                 {"BOL001", "02", "2024/03/01", "2024/03/15"}, {"BOL001", "*ALL*", "2024/03/08", "2024/03/15"}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 till %2 %3 - %4").arg(c.supplier, c.till, c.from, c.to).toStdString());
        auto f = form(c.supplier, c.till, c.from, c.to);
        ASSERT_TRUE(print(*f)) << failure().toStdString();
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "StockCode"), value(rows, r, "LinkCode"), cents(n(rows, r, "Quantity")),
                               cents(n(rows, r, "LineTotalExcl")), cents(n(rows, r, "Profit"))}
                       .join('|');
        const QStringList want = expected(c.supplier, c.till, c.from, c.to);
        ASSERT_FALSE(want.isEmpty());
        // Compared unsorted, so the report must list its items by stock code and then link code.
        EXPECT_EQ(got, want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the rows";
        seen << want.join(';');
        // The chosen till is printed under the label Cashier.
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("Supplier=%1/%2").arg(c.supplier, f->Edit("edName")->text()),
                                         "Cashier=" + f->Combo("cmbTill")->currentText(),
                                         QStringLiteral("Dated=%1 - %2").arg(c.from, c.to)}));
        // The name is read from the form for the criteria above, so an empty one would match
        // itself; this shows that the lookup really filled it in.
        EXPECT_FALSE(f->Edit("edName")->text().isEmpty());
    }
}

TEST_F(SupplierTill, RefusalsAndTheExitAfterAPrint) {
    auto f = form("", "*ALL*", "2024/03/01", "2024/03/15");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Supplier") << "the supplier is asked for first";
    auto g = form("BOL001", "*ALL*", "2024/03/02", "2024/03/01");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "From/To Date Range Error");
    // Shown, Exit closes at once; after a print the first Exit only re-arms it.
    g->show();
    // The refused print above does not count as a print, so the first Exit already closes the
    // form.
    g->dxExitClick();
    EXPECT_FALSE(g->isVisible());
    auto h = form("BOL001", "*ALL*", "2024/03/01", "2024/03/15");
    h->show();
    ASSERT_TRUE(print(*h));
    EXPECT_EQ(sg_StatusMessage(1).text, "Report Printed");
    h->dxExitClick();
    EXPECT_TRUE(h->isVisible()) << "the first Exit after a print leaves the form open";
    // The Exit before this one used up the hold left by the print, so this one closes the form.
    h->dxExitClick();
    EXPECT_FALSE(h->isVisible());
}

// ---- the prints ----

TEST_F(TillActivity, ThePdfs) {
    gAllowViewProfit = "Y";
    gAllowViewCost = "Y";
    // Each form comes with the step it needs before printing and some texts its PDF must contain.
    // RPS028 refuses to print without a supplier, so it alone sets one.
    const struct {
        const char* code;
        std::function<void(TfrmReportBase&)> set;
        QStringList texts;
    } cases[] = {
        {"RPS028", [](TfrmReportBase& f) { f.Edit("edAccount")->setText("BOL001"); f.lookupExitFor("edAccount"); },
         {"Till Sales by Supplier", "Supplier", "BOL001", "Items:"}},
        {"RPS029", [](TfrmReportBase&) {}, {"Profitability by Till", "Date Range", "Total Till 01", "Till days:"}},
        {"RPS030", [](TfrmReportBase&) {}, {"Transaction Activity by Till", "Txtp", "POSCSH", "Documents:"}},
        {"RPS032", [](TfrmReportBase&) {}, {"Void Sales List", "Documents", "V9", "Total voided"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto f = dated(c.code, "2024/03/11", "2024/03/13");
        // Runs after the dates are filled in and before the print, which reads the criteria from
        // the form.
        c.set(*f);
        ASSERT_TRUE(print(*f, true)) << failure().toStdString();
        ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
        // Expected rather than asserted, so one run reports every missing text along with the
        // whole text of the PDF.
        for (const QString& text : c.texts) EXPECT_NE(pdfText.indexOf(text), -1) << text.toStdString() << "\n" << pdfText.toStdString();
    }
}

}  // namespace
