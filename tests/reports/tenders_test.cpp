// The tender reports driven through their forms on the demo: RPS025 cheque
// deposits, RPS026 mobile money, RPS027 tender-type profitability and RPS031
// card payments by till, each case against the tables read on their own;
// the tenders tied to the slips that took them.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QRadioButton>
#include <map>

using namespace tilltest;

namespace {

// The demo's dates are kept as yyyy/mm/dd text, so the tests below compare them as plain strings:
// "2024/03/03" < "2024/03/04" orders as the days do. A date in another layout would break those
// filters without an error.
const char* const kFrom = "2024/03/03";
const char* const kTo = "2024/03/05";

// Each test works out its expected rows from the tables, drives one form with the helpers below
// and compares what was printed. The order is fixed: log in and open with form(), fill the fields,
// then printed(); rows, criteria and pdfText are read after that.
class Tenders : public ReportFormTest {
protected:
    // Both rights are granted after the base set-up so that cost and profit columns are filled.
    // The test of the rights overrides them itself.
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // The login must come before the form opens, because the branch box is set by who is logged
    // in: a form opened as "02" starts on branch 02 with the box disabled.
    std::unique_ptr<TfrmReportBase> form(const char* code, const char* login) {
        logIn(login);
        return open(code);
    }
    void dates(TfrmReportBase& f, const char* from, const char* to) {
        f.Edit("edFromDate")->setText(from);
        f.Edit("edToDate")->setText(to);
    }
    // Prints and requires success, giving the status message and recorded dialogs as the reason on
    // failure. An ASSERT ends just the function it stands in, so after a failure here the calling
    // test still runs on to its own checks.
    void printed(TfrmReportBase& f, bool pdf = false) {
        ASSERT_TRUE(print(f, pdf)) << sg_StatusMessage(1).text.toStdString() << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    }
};

// ---- RPS025 ----

TEST_F(Tenders, ChequeDepositsOfEachBranchAndDay) {
    // An empty date means no filter on the deposit date, and "*ALL*" none on the branch, for both
    // the form and the expected list.
    const struct {
        const char* branch;
        const char* date;
    } cases[] = {{"*ALL*", ""}, {"02", ""}, {"*ALL*", "2024/03/04"}, {"01", "2024/03/04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 deposit %2").arg(c.branch, c.date).toStdString());
        QStringList want;
        // The query's order matters: the list is compared with the report unsorted, so this also
        // checks that rows come by deposit date, then branch, till and RecID.
        for (const Row& q : rowsOf("SELECT * FROM POSCHEQMST WHERE CO = '01' ORDER BY DEPOSITDATE, BRANCH, TILLNO, RecID"))
            if ((QString(c.branch) == "*ALL*" || q.s("BRANCH") == c.branch) && (!*c.date || q.s("DEPOSITDATE") == c.date))
                want << q.s("DEPOSITDATE") + "|" + q.s("BRANCH") + "|" + q.s("TILLNO") + "|" + q.s("CHEQUENO") + "|" + q.s("DRAWER");
        // Without this, a case that matches nothing in the demo would compare two empty lists and
        // pass.
        ASSERT_FALSE(want.isEmpty());
        auto f = form("RPS025", "HO");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edDate")->setText(c.date);
        printed(*f);
        EXPECT_EQ(reported({"DEPOSITDATE", "BRANCH", "TILLNO", "CHEQUENO", "DRAWER"}), want) << "in deposit-date order";
        // The criterion must be listed exactly when a date was entered. With an empty date the
        // text sought is a bare "Deposit Date=", which must be absent.
        EXPECT_EQ(criteria.contains(QStringLiteral("Deposit Date=") + c.date), *c.date != 0) << criteria.join(",").toStdString();
    }
}

// Three separate sources must agree with the printed total: the cheque table, the cheque amounts
// on the slip headers and the cheque payment lines. A cheque lost or doubled in one of them shows
// up as a difference.
TEST_F(Tenders, ChequeDepositsTieToTheSlipsCheques) {
    const auto deposits = company("SELECT SUM(AMOUNT) FROM POSCHEQMST WHERE CO = '01'");
    // EXISTS counts a slip's Cheques once however many cheques it took. With a join, a slip of 300
    // paid by two cheques would add 600.
    const auto slips = company("SELECT SUM(H.Cheques) FROM DOCHeader H WHERE H.CO = '01' AND EXISTS (SELECT 1 FROM POSCHEQMST Q "
                               "WHERE Q.CO = H.CO AND Q.BRANCH = H.Branch AND Q.TXTP = H.TxTp AND Q.DOCNO = H.DocNo)");
    const auto tenders = company("SELECT SUM(Amount) FROM DOCPayments WHERE CO = '01' AND PayCode = 'CQ' AND TranDate <> ''");
    auto f = form("RPS025", "HO");
    choose(*f, "cmbBranch", "*ALL*");
    printed(*f);
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r) total += rows.value(r, "AMOUNT").toDouble();
    // Rules out an agreement of zeros, which the comparisons below would accept.
    EXPECT_GT(total, 0);
    EXPECT_NEAR(total, deposits.value(0, 0).toDouble(), 0.005);
    EXPECT_NEAR(total, slips.value(0, 0).toDouble(), 0.005) << "every cheque deposited is one a slip took";
    EXPECT_NEAR(total, tenders.value(0, 0).toDouble(), 0.005);
}

// A branch login is held to its own branch, while "HO" may choose. Later tests rely on this when
// they skip choosing a branch where the box is disabled.
TEST_F(Tenders, ABranchUserReportsItsOwnBranch) {
    for (const char* code : {"RPS025", "RPS027", "RPS031"}) {
        SCOPED_TRACE(code);
        auto own = form(code, "02");
        EXPECT_FALSE(own->Combo("cmbBranch")->isEnabled());
        EXPECT_TRUE(own->Combo("cmbBranch")->currentText().startsWith("02"));
        auto ho = form(code, "HO");
        EXPECT_TRUE(ho->Combo("cmbBranch")->isEnabled());
    }
}

// ---- RPS026 ----

TEST_F(Tenders, MobileMoneyByServiceAndTill) {
    // The type chosen on the form fixes a pair of slip type and company: B is POSCSH with BOLORO,
    // M is POSMCD with MOBICASH, and A sets neither condition.
    const struct {
        const char* login;
        const char* type;
        const char* till;
        const char* txTp;     // empty: any
        const char* company;  // empty: any
    } cases[] = {{"01", "A", "*ALL*", "", ""},
                 {"01", "B", "*ALL*", "POSCSH", "BOLORO"},
                 {"01", "M", "*ALL*", "POSMCD", "MOBICASH"},
                 {"02", "A", "02", "", ""},
                 {"02", "M", "01", "POSMCD", "MOBICASH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 till %3").arg(c.login, c.type, c.till).toStdString());
        QStringList want;
        for (const Row& m : rowsOf("SELECT * FROM POSMobiCash WHERE CO = '01'")) {
            // The branch expected is that of the login, since this test chooses no branch on the
            // form. Both ends of the date range are included.
            if (m.s("Branch") != c.login || m.s("TranDate") < kFrom || m.s("TranDate") > kTo) continue;
            if (QString(c.till) != "*ALL*" && m.s("TillNo") != c.till) continue;
            // Slip type and company must both match, so a MOBICASH row on a POSCSH slip is
            // expected under A but under neither B nor M.
            if (*c.txTp && (m.s("TxTp") != c.txTp || m.s("TradeCompany") != c.company)) continue;
            const bool debit = m.s("DrCr") == "D";
            // The amount goes into one of two columns by DrCr: a "D" row of 50 is expected as
            // "id|50|0", any other as "id|0|50". The order matches Payment and Deposit in the
            // printed rows below.
            want << m.s("TxanID") + "|" + QString::number(debit ? m.d("Total") : 0) + "|" + QString::number(debit ? 0 : m.d("Total"));
        }
        ASSERT_FALSE(want.isEmpty());
        auto f = form("RPS026", c.login);
        dates(*f, kFrom, kTo);
        choose(*f, "cmbTradeCompany", c.type);
        choose(*f, "cmbTill", c.till);
        printed(*f);
        QStringList got;
        // Numbers go through QString::number on both sides, so a value the database holds as 50.00
        // and one computed as 50 both read "50".
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "TxanID") + "|" + QString::number(rows.value(r, "Payment").toDouble()) + "|" +
                       QString::number(rows.value(r, "Deposit").toDouble());
        // The table is read without an ORDER BY, so both lists are sorted and the order of the
        // printed rows is not checked here.
        EXPECT_EQ(sorted(got), sorted(want));
        // This report puts two spaces on each side of the dash, RPS031 one. The entry is matched
        // whole, so the spacing counts.
        EXPECT_TRUE(criteria.contains(QStringLiteral("Date Range=%1  -  %2").arg(kFrom, kTo))) << criteria.join(",").toStdString();
    }
}

TEST_F(Tenders, BoloroPaymentsLeaveOutMobiCashOnACashSlip) {
    const auto stray = company("SELECT COUNT(*) FROM POSMobiCash WHERE Branch = '01' AND TxTp = 'POSCSH' AND TradeCompany = 'MOBICASH'");
    // The test has meaning just as long as the demo holds such a row; without it the loop below
    // would pass whatever the form selects.
    ASSERT_GT(stray.value(0, 0).toInt(), 0) << "the demo books a Mobi-Cash credit on a cash slip";
    auto f = form("RPS026", "01");
    dates(*f, kFrom, kTo);
    choose(*f, "cmbTradeCompany", "B");
    printed(*f);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "TradeCompany"), "BOLORO");
    // The same form is used again, now with the type that sets no company and with dates beyond
    // the demo's data, so the refusal comes from the empty range and not from the company filter.
    choose(*f, "cmbTradeCompany", "A");
    f->Edit("edFromDate")->setText("2030/01/01");
    f->Edit("edToDate")->setText("2030/01/02");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "NO Data Found for Selected Date Range");
}

// ---- RPS027 ----

struct Line {
    // Signed sums over the lines of one run, kept once for the tables and once for the report. The
    // nett pair moves RebAmnt from cost to profit: cost 80, profit 20 and RebAmnt 5 give nettCost
    // 75 and nettProfit 25.
    double excl = 0, incl = 0, cost = 0, profit = 0, nettCost = 0, nettProfit = 0;
};

TEST_F(Tenders, TenderProfitabilityOfEachTender) {
    // The position in this array is also the index set on cmbTenderType, so the two must keep the
    // same order. Position 0 stands for no tender chosen and has no column.
    const char* columns[] = {"", "Cash", "Cheques", "CreditCards", "Vouchers", "Transfers"};
    // The last case leaves the To Date empty, and the same empty text goes to the form and to
    // inRange.
    const struct {
        const char* branch;
        int tender;
        const char* from;
        const char* to;
    } cases[] = {{"*ALL*", 0, kFrom, kTo}, {"*ALL*", 1, kFrom, kTo}, {"01", 2, kFrom, kTo},
                 {"02", 3, kFrom, kTo},    {"*ALL*", 4, "2024/03/04", "2024/03/04"}, {"01", 3, "2024/03/01", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 tender %2 %3..%4").arg(c.branch).arg(c.tender).arg(c.from, c.to).toStdString());
        std::map<QString, double> tender;  // branch|type|doc -> the tender's amount
        std::map<QString, QString> source;
        for (const Row& h : rowsOf("SELECT * FROM DOCHeader WHERE CO = '01'")) {
            const QString k = h.s("Branch") + "|" + h.s("TxTp") + "|" + h.s("DocNo");
            // With no tender chosen each slip gets 1, so the test for a zero amount further down
            // drops none of them.
            tender[k] = c.tender ? h.d(columns[c.tender]) : 1;
            // Lines are tied to their header by Branch, but the report's branch filter goes by the
            // header's SourceBranch, so that is kept here with the date.
            source[k] = h.s("SourceBranch") + "|" + h.s("TranDate");
        }
        Line want;
        int lines = 0;
        for (const Row& l : rowsOf("SELECT * FROM DOCDetails WHERE CO = '01'")) {
            const QString k = l.s("Branch") + "|" + l.s("TxTp") + "|" + l.s("DocNo");
            // Lines without a header must go before source[k] is split, as s[1] needs both parts.
            // The tender's amount is used just as a yes or no: a slip paid 60 in cash and 40 by
            // card counts with its whole lines under either tender, not with a share.
            if (!source.count(k) || tender[k] == 0) continue;
            const QStringList s = source[k].split('|');
            if ((QString(c.branch) != "*ALL*" && s[0] != c.branch) || !inRange(s[1], c.from, c.to)) continue;
            // The tables hold the amounts unsigned by direction, so a line of 115 that is not "D"
            // adds -115 to each sum.
            const double sign = l.s("DrCr") == "D" ? 1 : -1;
            want.excl += sign * l.d("LineTotalExcl");
            want.incl += sign * l.d("LineTotalIncl");
            want.cost += sign * l.d("TotalCostExcl");
            want.profit += sign * l.d("Profit");
            want.nettCost += sign * (l.d("TotalCostExcl") - l.d("RebAmnt"));
            want.nettProfit += sign * (l.d("Profit") + l.d("RebAmnt"));
            ++lines;
        }
        ASSERT_GT(lines, 0);
        auto f = form("RPS027", "HO");
        choose(*f, "cmbBranch", c.branch);
        dates(*f, c.from, c.to);
        f->Combo("cmbTenderType")->setCurrentIndex(c.tender);
        printed(*f);
        // The count is checked as well as the sums, because a missing line and a doubled one, or
        // two lines that cancel out, could leave the totals right.
        ASSERT_EQ(rows.rowCount(), lines);
        Line got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got.excl += rows.value(r, "LINETOTALEXCL").toDouble();
            got.incl += rows.value(r, "LINETOTALINCL").toDouble();
            got.cost += rows.value(r, "TOTALCOSTEXCL").toDouble();
            got.profit += rows.value(r, "PROFIT").toDouble();
            got.nettCost += rows.value(r, "NETTCOST").toDouble();
            got.nettProfit += rows.value(r, "NETTPROFIT").toDouble();
            // Neighbouring rows are compared as text, which for this date layout is date order.
            // Rows of the same day may come in any order.
            if (r) { EXPECT_LE(value(rows, r - 1, "TRANDATE"), value(rows, r, "TRANDATE")); }
        }
        EXPECT_NEAR(got.excl, want.excl, 0.01);
        EXPECT_NEAR(got.incl, want.incl, 0.01);
        EXPECT_NEAR(got.cost, want.cost, 0.01);
        EXPECT_NEAR(got.profit, want.profit, 0.01);
        EXPECT_NEAR(got.nettCost, want.nettCost, 0.01);
        EXPECT_NEAR(got.nettProfit, want.nettProfit, 0.01);
        // The tender is named among the criteria just when one was chosen; index 0 must leave no
        // such entry.
        EXPECT_EQ(criteria.contains(QStringLiteral("Tender Type=") + f->Combo("cmbTenderType")->currentText()), c.tender > 0);
    }
}

TEST_F(Tenders, AHalfCashHalfCardSlipCountsUnderBothTenders) {
    const auto mixed = company("SELECT DocNo FROM DOCHeader WHERE CO = '01' AND Cash <> 0 AND CreditCards <> 0 AND TranDate = '2024/03/03' "
                               "AND SourceBranch = '01'");
    // The first slip found is enough, but the demo must hold one paid partly in cash and partly by
    // card on that day.
    ASSERT_GT(mixed.rowCount(), 0);
    const QString doc = mixed.value(0, 0).toString();
    // Positions in the tender list: 1 is Cash, 3 is CreditCards, as in the columns of the test
    // before.
    for (int tender : {1, 3}) {
        auto f = form("RPS027", "HO");
        choose(*f, "cmbBranch", "01");
        dates(*f, "2024/03/03", "2024/03/03");
        f->Combo("cmbTenderType")->setCurrentIndex(tender);
        printed(*f);
        const auto lines = company("SELECT COUNT(*) FROM DOCDetails WHERE CO = '01' AND DocNo = " + sg_Quoted(doc));
        // The slip must appear with its full number of lines under each tender. The lines are
        // counted by DocNo alone, so the number has to belong to a single slip of the company.
        EXPECT_EQ(column(rows, "DOCNO").count(doc), lines.value(0, 0).toInt()) << "all lines of " << doc.toStdString();
    }
}

// Runs the four combinations of the two rights, since cost and profit must be hidden independently
// of each other: the nett columns follow the same right as their plain ones.
TEST_F(Tenders, AReturnLineShowsNegativeAndProfitFollowsTheRight) {
    const struct {
        const char* cost;
        const char* profit;
    } rights[] = {{"Y", "Y"}, {"N", "Y"}, {"Y", "N"}, {"N", "N"}};
    for (const auto& g : rights) {
        SCOPED_TRACE(QStringLiteral("cost %1 profit %2").arg(g.cost, g.profit).toStdString());
        gAllowViewCost = g.cost;
        gAllowViewProfit = g.profit;
        auto f = form("RPS027", "HO");
        // Set again because form() logs in and opens the form in between. The values under test
        // must hold when the report is printed, whatever they were after the login.
        gAllowViewCost = g.cost;
        gAllowViewProfit = g.profit;
        choose(*f, "cmbBranch", "01");
        dates(*f, "2024/03/04", "2024/03/04");
        f->Combo("cmbTenderType")->setCurrentIndex(1);
        printed(*f);
        int returns = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A hidden amount is expected as null, not as 0, so a genuine zero is not mistaken for
            // a withheld figure.
            const bool shownCost = !rows.value(r, "TOTALCOSTEXCL").isNull(), shownProfit = !rows.value(r, "PROFIT").isNull();
            EXPECT_EQ(shownCost, QString(g.cost) == "Y");
            EXPECT_EQ(!rows.value(r, "NETTCOST").isNull(), QString(g.cost) == "Y");
            EXPECT_EQ(shownProfit, QString(g.profit) == "Y");
            EXPECT_EQ(!rows.value(r, "NETTPROFIT").isNull(), QString(g.profit) == "Y");
            // The rights are checked on each row, the negative signs just on the cash returns.
            // Cost and profit are tested for sign only where they are shown, as a null would read
            // as 0 and fail.
            if (value(rows, r, "TXTP") != "POSCSR") continue;
            ++returns;
            EXPECT_LT(rows.value(r, "LINETOTALINCL").toDouble(), 0);
            if (shownCost) { EXPECT_LT(rows.value(r, "TOTALCOSTEXCL").toDouble(), 0); }
            if (shownProfit) { EXPECT_LT(rows.value(r, "PROFIT").toDouble(), 0); }
        }
        EXPECT_GT(returns, 0) << "the day holds a cash return";
    }
}

// ---- RPS031 ----

TEST_F(Tenders, CardPaymentsByTillManualAndThroughTheTerminal) {
    const struct {
        const char* login;
        const char* branch;
        const char* till;
        const char* from;
        const char* to;
        bool summary;
    } cases[] = {{"HO", "*ALL*", "*ALL*", kFrom, kTo, false},
                 {"01", "01", "02", kFrom, kTo, true},
                 {"HO", "02", "*ALL*", "2024/03/04", "2024/03/04", false}};
    // The tills cashed up a second time on the range's first day: a payment
    // still prints once, under the day's first cashier.
    company(QStringLiteral("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name) SELECT CO, Branch, TillNo, "
                           "CashupNo + 500000, CashupDate, 'Second Shift' FROM POSTillHistory WHERE CO = '01' AND CashupDate = '%1'")
                .arg(QLatin1String(kFrom)));
    std::map<QString, QString> cashiers;  // branch|till|date -> the day's first cash-up's name
    // Reading the highest CashupNo first lets each later row overwrite the one before, so the
    // lowest number stays. With cash-ups 12 and 500012 of one till and day, 'Second Shift' is
    // stored first and then replaced by the name of 12.
    for (const Row& h : rowsOf("SELECT Branch, TillNo, CashupDate, Name FROM POSTillHistory WHERE CO = '01' ORDER BY CashupNo DESC"))
        cashiers[h.s("Branch") + "|" + h.s("TillNo") + "|" + h.s("CashupDate")] = h.s("Name");
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1 till %2 %3..%4").arg(c.branch, c.till, c.from, c.to).toStdString());
        QStringList want;
        for (const Row& p : rowsOf("SELECT * FROM DOCPayments WHERE CO = '01' AND PayCode = 'CR'")) {
            if (QString(c.branch) != "*ALL*" && p.s("SourceBranch") != c.branch) continue;
            if (QString(c.till) != "*ALL*" && p.s("TillNo") != c.till) continue;
            if (p.s("TranDate") < c.from || p.s("TranDate") > c.to) continue;
            // A payment with a terminal ID goes to the online column, one without to the manual
            // column: 250 is expected as "0|250" or "250|0".
            const bool online = !p.s("CCTerminalID").isEmpty();
            // A till with no cash-up that day would give an empty name here, whereas the form
            // prints the till's own name, so the ranges in the cases must cover days that were
            // cashed up. A summary still expects one row per payment; what differs is RepType, "S"
            // or "D".
            want << p.s("DocNo") + "|" + cashiers[p.s("SourceBranch") + "|" + p.s("TillNo") + "|" + p.s("TranDate")] + "|" +
                        QString::number(online ? 0 : p.d("Amount")) + "|" + QString::number(online ? p.d("Amount") : 0) + "|" +
                        (c.summary ? "S" : "D");
        }
        ASSERT_FALSE(want.isEmpty());
        auto f = form("RPS031", c.login);
        // The box is disabled for the login "01", whose case asks for that same branch, so
        // skipping the choice leaves the filter as expected.
        if (f->Combo("cmbBranch")->isEnabled()) choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTill", c.till);
        dates(*f, c.from, c.to);
        f->findChild<QRadioButton*>(c.summary ? "rbSummary" : "rbDetail")->setChecked(true);
        printed(*f);
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << value(rows, r, "DocNo") + "|" + value(rows, r, "CashName") + "|" +
                       QString::number(rows.value(r, "ManualCard").toDouble()) + "|" + QString::number(rows.value(r, "OnlineCard").toDouble()) +
                       "|" + value(rows, r, "RepType");
            // Sorting the lists below loses the printed order, so the order by till is checked
            // here, between neighbouring rows.
            if (r) { EXPECT_LE(value(rows, r - 1, "TillNo"), value(rows, r, "TillNo")) << "in till order"; }
        }
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_TRUE(criteria.contains(QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to)));
    }
}

TEST_F(Tenders, CardPaymentsTieToTheSlipsCardTenders) {
    auto f = form("RPS031", "HO");
    choose(*f, "cmbBranch", "*ALL*");
    dates(*f, kFrom, kTo);
    printed(*f);
    std::map<QString, double> perDoc;
    // A slip can have several card payments, so they are added up per document. Each row fills one
    // of the two columns and holds 0 in the other, which makes their sum the amount paid.
    for (int r = 0; r < rows.rowCount(); ++r)
        perDoc[value(rows, r, "DocNo")] += rows.value(r, "ManualCard").toDouble() + rows.value(r, "OnlineCard").toDouble();
    ASSERT_FALSE(perDoc.empty());
    for (const auto& [doc, paid] : perDoc) {
        const auto h = company("SELECT CreditCards FROM DOCHeader WHERE CO = '01' AND DocNo = " + sg_Quoted(doc));
        // The slip is looked up by DocNo alone, so this also makes sure that the number names
        // exactly one slip before the amounts are compared.
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_NEAR(paid, h.value(0, 0).toDouble(), 0.005) << "slip " << doc.toStdString();
    }
}

TEST_F(Tenders, ACardSlipWithoutItsCashUpNamesTheTill) {
    auto f = form("RPS031", "HO");
    choose(*f, "cmbBranch", "01");
    // The range is chosen to hold a single card payment, made at till 02 of branch 01 on a day
    // with no cash-up.
    dates(*f, "2023/03/01", "2023/03/31");
    printed(*f);
    ASSERT_EQ(rows.rowCount(), 1);
    const auto till = company("SELECT Name FROM POSTillMaster WHERE CO = '01' AND Branch = '01' AND TillNo = '02'");
    // With no cashier to name, the row falls back on the till's name from POSTillMaster.
    EXPECT_EQ(value(rows, 0, "CashName"), till.value(0, 0).toString());
    // Confirms the condition the test rests on: the history has no cash-up for that till on the
    // printed date. If the demo gained one, this would fail rather than leave the fallback
    // untested.
    EXPECT_EQ(company("SELECT COUNT(*) FROM POSTillHistory WHERE Branch = '01' AND TillNo = '02' AND CashupDate = " +
                      sg_Quoted(value(rows, 0, "TranDate"))).value(0, 0).toInt(), 0);
}

TEST_F(Tenders, CardPaymentDatesAreChecked) {
    const struct {
        const char* from;
        const char* to;
        const char* message;  // empty: the run goes ahead
    } cases[] = {{"", kTo, "Enter the From Date"},
                 {kFrom, "", "Enter the To Date"},
                 {kTo, kFrom, "From Date cant be later than the To Date"},
                 {"2024/03/04", "2024/03/04", ""},
                 {"2030/01/01", "2030/01/01", "No Records Found"}};
    // A new form for each case keeps the dates of one from reaching the next. The last case passes
    // the date checks and is refused because nothing is found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto f = form("RPS031", "HO");
        choose(*f, "cmbBranch", "*ALL*");
        dates(*f, c.from, c.to);
        // One column drives both checks: an empty message expects the print to succeed, any other
        // expects it to be refused with that text.
        EXPECT_EQ(print(*f), !*c.message);
        if (*c.message) { EXPECT_EQ(sg_StatusMessage(1).text, c.message); }
    }
}

TEST_F(Tenders, ThePdfsShowHeadingCriteriaRowsAndTotals) {
    // The texts are sought letter for letter in the PDF, spelling included, so they change
    // together with what the report prints. Each row text is one that the demo's data must bring
    // up for that login and range.
    const struct {
        const char* code;
        const char* heading;
        const char* row;
        const char* login;
        const char* total;
    } cases[] = {{"RPS025", "Cheque Deposits", "D'Souza Builders", "HO", "Cheques: "},
                 {"RPS026", "Boloro/Mobi-Cash Transactions", "BOLORO", "01", "Transactions: "},
                 {"RPS027", "Tender Type Profitibality", "POSCSR", "HO", "Lines: "},
                 {"RPS031", "Credit Card Payments by TILL", "Total Till 01", "HO", "Card payments: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto f = form(c.code, c.login);
        // The forms differ in their fields, so each is looked up before it is filled. RPS025 is
        // run here without a date, which is why the last check leaves it out.
        if (f->Edit("edFromDate")) dates(*f, kFrom, kTo);
        if (f->Combo("cmbBranch") && f->Combo("cmbBranch")->isEnabled()) choose(*f, "cmbBranch", "*ALL*");
        printed(*f, true);
        EXPECT_TRUE(pdfText.contains(c.heading)) << pdfText.left(400).toStdString();
        EXPECT_TRUE(pdfText.contains(c.row)) << pdfText.left(1500).toStdString();
        EXPECT_TRUE(pdfText.contains(c.total)) << pdfText.right(400).toStdString();
        if (QString(c.code) != "RPS025") { EXPECT_TRUE(pdfText.contains("2024/03/03")); }
    }
}

}  // namespace
