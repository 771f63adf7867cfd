// The annexure daily balancing (RPS037), the till disbursements and
// replenishments (RPS038) and the overs and unders by till (RPS056), driven
// through their forms on the demo: each data set and row against the cash
// office's, vouchers', payouts' and cash-ups' tables added up here; the
// checks; a failed fill that prints nothing; each template rendered.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>

using namespace tilltest;

namespace {

// The tests add up the raw tables themselves, run a report form after logIn() and open(), and
// compare the two. The annexure delivers several data sets, read through set(), while the two till
// reports are read from rows. The helpers annexure() and payouts() drop the answer of print(), so
// tests set runs to 0 beforehand and then look at that count to see whether a report opened. All
// results sit in fixture members that belong to the latest run. cents() writes anything within
// half a cent of zero as "0.00", so a rounding rest such as -0.001 does not appear as "-0.00".
QString cents(double v) { return QString::number(std::abs(v) < 0.005 ? 0.0 : v, 'f', 2); }

class CashOffice : public ReportFormTest {
protected:
    // Logs in as HO on every call, whatever login the test used before, so a test that needs
    // another branch's login afterwards has to log in again.
    std::unique_ptr<TfrmReportBase> annexure(const QString& branch, const QString& day, bool pdf = false) {
        logIn("HO");
        auto f = open("RPS037");
        choose(*f, "cmbBranch", branch);
        f->Edit("edCashUpDate")->setText(day);
        print(*f, pdf);
        return f;
    }
    // Returns the form so that the caller can still read the texts shown in its lists, which the
    // recorded criteria repeat.
    std::unique_ptr<TfrmReportBase> payouts(const char* login, const QString& branch, const QString& code, const QString& till,
                                            const QString& from, const QString& to, bool ignoreRefunds, bool pdf = false) {
        logIn(login);
        auto f = open("RPS038");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbPayOutCodes", code);
        choose(*f, "cmbTill", till);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        qobject_cast<QCheckBox*>(f->Control("chkIgnoreDEBRFN"))->setChecked(ignoreRefunds);
        print(*f, pdf);
        return f;
    }
    // Counts from 1, so set(1) reads data[0]. A data set that was not filled comes back as an
    // empty result, and a row count on it gives 0 instead of following an empty pointer.
    brt::db::ResultSet set(int n) { return result.data[n - 1] ? *result.data[n - 1] : brt::db::ResultSet(); }
};

TEST_F(CashOffice, TheAnnexureIsTheCashOfficesDayWithItsDepositsPickupsAndVouchers) {
    // The expected figures of one branch for one day. Everything starts at zero, so a branch
    // without rows in some table still compares correctly.
    struct Day {
        double cards = 0, vouchers = 0, cash = 0, transfers = 0, cardDeposits = 0, generated = 0, unpaidToday = 0, allUnpaid = 0,
               tillCards = 0, cashBack = 0, depositCash = 0, depositCheques = 0;
        int count = 0, pickedUp = 0, cashBackCount = 0, consolidated = 0, deposits = 0;
        bool hasPickups = false;
    };
    // Builds one Day per branch. An entry comes into being as soon as any of the tables has a
    // matching row, so being in the map does not mean that the branch had pick-ups.
    const auto expected = [](const QString& branch, const QString& day) {
        std::map<QString, Day> out;
        const auto mine = [&](const QString& b) { return branch == "*ALL*" || b == branch; };
        for (const Row& p : rowsOf("SELECT * FROM POSTillPickups WHERE CO = '01'"))
            if (mine(p.s("Branch")) && p.s("PickUpDate") == day) {
                Day& d = out[p.s("Branch")];
                // Marks the branches for which the report owes a row in its fourth data set;
                // entries made by vouchers or deposits alone do not set it.
                d.hasPickups = true;
                d.cards += p.d("CreditCards"), d.vouchers += p.d("Vouchers"), d.cash += p.d("Cash"), d.transfers += p.d("Transfers");
            }
        for (const Row& c : rowsOf("SELECT * FROM POSCOFCardDeposits WHERE CO = '01'"))
            if (mine(c.s("Branch")) && c.s("DepositDate") == day) out[c.s("Branch")].cardDeposits += c.d("DepositAmount");
        for (const Row& v : rowsOf("SELECT * FROM POSVouchers WHERE CO = '01'")) {
            // Only the branch is tested here, not the day, because the total of all unpaid
            // vouchers runs over every date.
            if (!mine(v.s("VoucherBranch"))) continue;
            Day& d = out[v.s("VoucherBranch")];
            if (v.s("Status") == "U") d.allUnpaid += v.d("Amount");
            // Counted by pick-up date, whenever the voucher was made. An unpaid voucher of 100
            // made last week and picked up today adds 100 to allUnpaid and 1 to pickedUp, and
            // nothing to the figures of the day's new vouchers.
            if (v.s("PickUpDate") == day) ++d.pickedUp;
            // Everything after this line concerns vouchers created on the day itself.
            if (v.s("DateCreated") != day) continue;
            // These figures overlap on purpose: an unpaid type P voucher of 40 made today counts
            // in generated, unpaidToday and cashBack, and in allUnpaid above.
            d.generated += v.d("Amount"), ++d.count;
            if (v.s("Status") == "U") d.unpaidToday += v.d("Amount");
            if (v.s("VoucherType") == "P") d.cashBack += v.d("Amount"), ++d.cashBackCount;
        }
        // Card takings as cashed up at the tills, kept apart from the cards in the pick-ups
        // because the report shows both.
        for (const Row& h : rowsOf("SELECT * FROM POSTillHistory WHERE CO = '01'"))
            if (mine(h.s("Branch")) && h.s("CashupDate") == day) out[h.s("Branch")].tillCards += h.d("CreditCards");
        for (const Row& h : rowsOf("SELECT * FROM POSCOFConsolidateHist WHERE CO = '01'"))
            if (mine(h.s("Branch")) && h.s("TranDate") == day) ++out[h.s("Branch")].consolidated;
        for (const Row& h : rowsOf("SELECT * FROM POSCOFDeposits WHERE CO = '01'"))
            if (mine(h.s("Branch")) && h.s("DepositDate") == day) {
                Day& d = out[h.s("Branch")];
                ++d.deposits, d.depositCash += h.d("Cash"), d.depositCheques += h.d("Cheques");
            }
        return out;
    };
    // Set once some branch has unpaid vouchers from other days. If the two unpaid totals were
    // equal in every case, a report that mixed up their columns would still pass.
    bool unpaidElsewhere = false;
    for (const auto& [branch, day] : {std::pair{"01", "2024/03/13"}, std::pair{"*ALL*", "2024/03/12"}, std::pair{"02", "2024/02/20"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(branch, day).toStdString());
        const auto want = expected(branch, day);
        runs = 0;
        annexure(branch, day);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(criteria.isEmpty()) << "the annexure records no criteria";
        // The consolidations and deposits are reported for the whole selection and not by branch,
        // so they are added up over all entries, including branches without pick-ups.
        int consolidated = 0, deposits = 0, withPickups = 0;
        double depositCash = 0, depositCheques = 0;
        for (const auto& [b, d] : want) {
            consolidated += d.consolidated, deposits += d.deposits, depositCash += d.depositCash, depositCheques += d.depositCheques;
            withPickups += d.hasPickups;
        }
        EXPECT_EQ(set(1).rowCount(), consolidated);
        EXPECT_EQ(set(2).rowCount(), deposits);
        // The third data set is only checked for having rows; its contents are not compared.
        EXPECT_GT(set(3).rowCount(), 0);
        ASSERT_EQ(set(4).rowCount(), withPickups) << "one row per branch with pick-ups";
        ASSERT_GT(withPickups, 0);
        // The rows are matched to the expected figures by branch and not by position, so their
        // order does not matter. A branch that is not expected makes at() throw, which fails the
        // test.
        for (int r = 0; r < set(4).rowCount(); ++r) {
            const auto s = set(4);
            const Day& d = want.at(value(s, r, "Branch"));
            const std::string at = value(s, r, "Branch").toStdString();
            const std::pair<const char*, double> money[] = {{"CreditCards", d.cards}, {"Vouchers", d.vouchers}, {"Cash", d.cash},
                                                            {"Transfers", d.transfers}, {"CardDeposits", d.cardDeposits},
                                                            {"VouchersGenerated", d.generated}, {"VouchersUnPaidToday", d.unpaidToday},
                                                            {"VouchersAllUnPaid", d.allUnpaid}, {"TillCards", d.tillCards},
                                                            {"VouchCashBack", d.cashBack}};
            // Half a cent of tolerance takes up the rounding of sums of doubles while still
            // catching a difference of one cent.
            for (const auto& [column, v] : money) EXPECT_NEAR(s.value(r, column).toDouble(), v, 0.005) << at << " " << column;
            EXPECT_EQ(s.value(r, "VouchersCount").toInt(), d.count) << at;
            EXPECT_EQ(s.value(r, "VouchersPickUpCnt").toInt(), d.pickedUp) << at;
            EXPECT_EQ(s.value(r, "VouchCashBackCnt").toInt(), d.cashBackCount) << at;
            // With 300 unpaid in all and 100 of it from today, the other 200 must come from
            // earlier or later days.
            if (d.allUnpaid > d.unpaidToday + 0.005) unpaidElsewhere = true;
        }
        EXPECT_NEAR(set(5).value(0, "Cash").toDouble(), depositCash, 0.005);
        EXPECT_NEAR(set(5).value(0, "Cheques").toDouble(), depositCheques, 0.005);
    }
    EXPECT_TRUE(unpaidElsewhere) << "unpaid vouchers of other days count among all unpaid";
}

TEST_F(CashOffice, TheAnnexureProposesYesterdayPrintsOnEnterAndWantsADate) {
    logIn("01");
    // Set before the form is opened, so that the parameter is in force when the form sets up its
    // branch list.
    setParameter("BRANCH", 20, "N");
    auto f = open("RPS037");
    // Yesterday is counted from the machine's clock and not from the demo's dates, which is why a
    // demo date is typed in before printing.
    EXPECT_EQ(f->Edit("edCashUpDate")->text(), QDate::currentDate().addDays(-1).toString("yyyy/MM/dd"));
    EXPECT_TRUE(f->Combo("cmbBranch")->currentText().startsWith("01"));
    EXPECT_FALSE(f->Combo("cmbBranch")->isEnabled()) << "branch parameter 20 \"N\" locks the branch";
    f->Edit("edCashUpDate")->setText("2024/03/13");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the count of runs can be checked at once.
    // It does not take ownership, so the event may live on the stack.
    QCoreApplication::sendEvent(f->Edit("edCashUpDate"), &enter);
    EXPECT_EQ(runs, 1) << "Enter in the date prints at once";
    f->Edit("edCashUpDate")->setText("");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Enter the Cashup Date"));
}

TEST_F(CashOffice, PayoutsSplitIntoDisbursementsAndReplenishmentsByTheirCriteria) {
    // The cases vary one filter at a time where they can. The first two differ only in the refund
    // switch, which shows that ticking it removes the DEBRFN payouts.
    const struct {
        const char *login, *branch, *code, *till, *from, *to;
        bool ignoreRefunds;
    } cases[] = {{"HO", "*ALL*", "*ALL*", "*ALL*", "2024/03/01", "2024/03/15", false},
                 {"HO", "*ALL*", "*ALL*", "*ALL*", "2024/03/01", "2024/03/15", true},
                 {"01", "01", "CT", "*ALL*", "2024/01/01", "2024/03/15", false},
                 {"01", "01", "FLOAT", "01", "2023/10/01", "2024/03/15", false},
                 {"01", "01", "STAFF", "*ALL*", "2023/03/16", "2024/03/15", false},
                 {"01", "01", "*ALL*", "03", "2024/02/01", "2024/03/15", false}};
    // Gathers the codes printed over all cases, so that the last line can tell whether the cases
    // together met every kind of payout.
    std::map<QString, int> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4..%5 %6").arg(c.branch, c.code, c.till, c.from, c.to).arg(c.ignoreRefunds).toStdString());
        QStringList want;
        for (const Row& p : rowsOf("SELECT * FROM POSPayOuts WHERE CO = '01'")) {
            const QString code = p.s("PayoutCode");
            if ((QString(c.branch) != "*ALL*" && p.s("Branch") != c.branch) || !inRange(p.s("PayDate"), c.from, c.to) ||
                (QString(c.till) != "*ALL*" && p.s("TillNo") != c.till) || (c.ignoreRefunds && code == "DEBRFN"))
                continue;
            // CT is a choice that covers two codes: it keeps CASHIN and CASHOUT and skips the
            // rest. *ALL* keeps everything, and any other choice needs an exact match, so FLOAT
            // keeps only FLOAT.
            if (QString(c.code) == "CT" ? !(code == "CASHIN" || code == "CASHOUT") : QString(c.code) != "*ALL*" && code != c.code) continue;
            // The transaction type decides the column. A POSDSR payout of 250 ends in "0|250", any
            // other type in "250|0".
            const bool in = p.s("TxTp") == "POSDSR";
            want << QStringList{p.s("TillNo"), p.s("PayDate"), p.s("PayTime"), p.s("TxTp"), p.s("DocNo"), code,
                                QString::number(in ? 0 : p.d("Amount")), QString::number(in ? p.d("Amount") : 0)}
                        .join("|");
        }
        ASSERT_FALSE(want.isEmpty());
        // Only the expected rows are sorted. The printed rows stay as they came, so the comparison
        // below tests their order along with their contents; rows equal in till, date and time
        // must follow by type and document number.
        std::sort(want.begin(), want.end());
        runs = 0;
        auto f = payouts(c.login, c.branch, c.code, c.till, c.from, c.to, c.ignoreRefunds);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << QStringList{value(rows, r, "TillNo"), value(rows, r, "PayDate"), value(rows, r, "PayTime"), value(rows, r, "TxTp"),
                               value(rows, r, "DocNo"), value(rows, r, "PayoutCode"),
                               QString::number(rows.value(r, "Disbursement").toDouble()),
                               QString::number(rows.value(r, "Replenishment").toDouble())}
                       .join("|");
            EXPECT_EQ(value(rows, r, "PayDesc"), value(rows, r, "Details"));
            ++seen[value(rows, r, "PayoutCode")];
        }
        EXPECT_EQ(got, want) << "in till, date, time order";
        // The criterion repeats the whole text of the list entry, code and description, so it is
        // read back from the form.
        if (QString(c.code) != "*ALL*") { EXPECT_TRUE(criteria.contains("Disbursement Code=" + f->Combo("cmbPayOutCodes")->currentText())); }
        EXPECT_TRUE(criteria.contains(QStringLiteral("Disbursements Start Date=%1").arg(c.from)));
    }
    // A code that was never printed is created here with 0 and fails the check.
    for (const char* code : {"DEBRFN", "CASHIN", "CASHOUT", "FLOAT", "STAFF"}) EXPECT_GT(seen[code], 0) << "no " << code << " payout listed";
}

TEST_F(CashOffice, TheDisbursementChecksAndTheCodeList) {
    logIn("01");
    auto f = open("RPS038");
    // The two entries that are not single payout codes frame the list: all disbursements first,
    // cash transfers last.
    EXPECT_EQ(f->Combo("cmbPayOutCodes")->itemText(0), QString("*ALL* - All Disbursements"));
    EXPECT_EQ(f->Combo("cmbPayOutCodes")->itemText(f->Combo("cmbPayOutCodes")->count() - 1), QString("CT - Cash Transfers"));
    EXPECT_TRUE(f->Combo("cmbBranch")->currentText().startsWith("01"));
    const struct {
        const char *from, *to, *message;
    } cases[] = {{"", "2024/03/01", "Enter the from Date"}, {"2024/03/01", "", "Enter the TO Date"},
                 {"2024/03/02", "2024/03/01", "From Date CANNOT be after TO Date"}};
    // The same form serves every case, so both dates are set each time and nothing is left over
    // from the refusal before.
    for (const auto& c : cases) {
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
    f->Edit("edFromDate")->setText("2030/01/01");
    f->Edit("edToDate")->setText("2030/01/31");
    EXPECT_TRUE(print(*f)) << "no payouts print an empty report";
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(CashOffice, AFailedPayoutFillPrintsNothing) {
    // Enough payouts for a second batch; the work table goes missing during the fill.
    for (int copy = 1; copy <= 3; ++copy)
        company(QStringLiteral("INSERT INTO POSPayOuts (CO, Branch, TillNo, DocNo, TxTp, PayoutCode, PayDate, PayTime, Amount) SELECT CO, "
                               "Branch, TillNo, CONCAT(DocNo, '-%1'), TxTp, PayoutCode, PayDate, PayTime, Amount FROM POSPayOuts")
                    .arg(copy));
    logIn("HO");
    auto f = open("RPS038");
    f->Edit("edFromDate")->setText("2023/03/16");
    f->Edit("edToDate")->setText("2024/03/15");
    bool dropped = false;
    QTimer watch;
    // The timer can only fire while the form lets events through during its fill, so the drop
    // lands in the middle of the run, once the progress label shows 1500. The flag is raised
    // before the table is dropped, so a further tick does not try it again.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (dropped || f->lblCnt()->text() != "Processing : 1500") return;
        dropped = true;
        company("DROP TABLE ##tmp_RPS038_77");
    });
    watch.start(0);
    runs = 0;
    print(*f);
    // Stops here if the fault never happened, because the checks below would then say nothing
    // about a failed fill.
    ASSERT_TRUE(dropped) << "the run did not get past 1500 payouts";
    EXPECT_EQ(runs, 0) << "a report opened after a failed fill";
    // The failed fill must also close its transaction, or later work on the connection would still
    // run inside it.
    EXPECT_FALSE(gData.Brantel.InTransaction());
}

TEST_F(CashOffice, OversAndUndersAreTheCashupsOfThePeriod) {
    const struct {
        const char *login, *branch, *till, *from, *to;
    } cases[] = {{"HO", "*ALL*", "*ALL*", "2024/03/01", "2024/03/14"}, {"01", "01", "03", "2024/02/01", "2024/02/29"},
                 {"01", "01", "*ALL*", "2024/03/10", "2024/03/10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3..%4").arg(c.branch, c.till, c.from, c.to).toStdString());
        QStringList want;
        // The filter treats both period ends as part of the range through inRange(), and the cases
        // include a period of a single day.
        for (const Row& h : rowsOf("SELECT * FROM POSTillHistory WHERE CO = '01'"))
            if ((QString(c.branch) == "*ALL*" || h.s("Branch") == c.branch) && (QString(c.till) == "*ALL*" || h.s("TillNo") == c.till) &&
                inRange(h.s("CashupDate"), c.from, c.to))
                want << QStringList{h.s("CashupDate"), h.s("TillNo"), h.s("Branch"), h.s("Name"), cents(h.d("Cash")), cents(h.d("CreditCards")),
                                    cents(h.d("Pickups")), cents(h.d("OverUnder"))}
                            .join("|");
        // Sorting the joined text gives the order by date, till, branch and name that the report
        // has to deliver, since its own rows are compared unsorted.
        std::sort(want.begin(), want.end());
        ASSERT_FALSE(want.isEmpty());
        logIn(c.login);
        auto f = open("RPS056");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbTill", c.till);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        runs = 0;
        print(*f);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "CashupDate"), value(rows, r, "TillNo"), value(rows, r, "Branch"), value(rows, r, "Name"),
                               cents(rows.value(r, "Cash").toDouble()), cents(rows.value(r, "CreditCards").toDouble()),
                               cents(rows.value(r, "PickUps").toDouble()), cents(rows.value(r, "OverUnder").toDouble())}
                       .join("|");
        EXPECT_EQ(got, want);
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("From Date=%1").arg(c.from), QStringLiteral("To Date=%1").arg(c.to),
                                         "Till=" + f->Combo("cmbTill")->currentText()}));
    }
    // Still logged in as the last case left it. One form goes through the refusals and then the
    // empty period, so only the fields that change are set again.
    auto f = open("RPS056");
    f->Edit("edFromDate")->setText("2024/03/02");
    f->Edit("edToDate")->setText("2024/03/01");
    runs = 0;
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("From Date cant be later than the To Date"));
    // The To Date stays filled, so the message can only come from the missing From Date.
    f->Edit("edFromDate")->setText("");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("Enter the From Date"));
    f->Edit("edFromDate")->setText("2030/01/01");
    f->Edit("edToDate")->setText("2030/01/01");
    EXPECT_TRUE(print(*f)) << "an empty period prints an empty report";
}

TEST_F(CashOffice, EachTemplateRendersHeadingCriteriaARowAndATotal) {
    // The rendered text belongs to the latest print, so each report's phrases are checked before
    // the next one is run.
    annexure("01", "2024/03/13", true);
    for (const char* s : {"Annexure Daily Balancing", "2024/03/13", "Banked: cash", "Vouchers issued", "Totals"})
        EXPECT_TRUE(pdfText.contains(s)) << "RPS037 lacks " << s << pdfText.left(400).toStdString();
    // The helper does not pass on whether printing worked, so the stored result is asked instead.
    payouts("HO", "*ALL*", "*ALL*", "*ALL*", "2024/03/01", "2024/03/15", false, true);
    EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
    for (const char* s : {"Till Disbursements/Replenishments", "Disbursements Start Date", "Float replenishment", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "RPS038 lacks " << s;
    // The payouts helper left HO logged in. Branch and till are not chosen here, so the report
    // runs with what the form proposes.
    logIn("01");
    auto f = open("RPS056");
    f->Edit("edFromDate")->setText("2024/03/01");
    f->Edit("edToDate")->setText("2024/03/14");
    ASSERT_TRUE(print(*f, true));
    // 2024/03/12 is neither end of the period, so finding it shows that a cash-up row was printed
    // and not just the criteria.
    for (const char* s : {"Over/Under By Till", "From Date", "2024/03/12", "Grand Total"}) EXPECT_TRUE(pdfText.contains(s)) << "RPS056 lacks " << s;
}

}  // namespace
