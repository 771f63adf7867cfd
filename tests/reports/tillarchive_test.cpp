// The till balance archive (RPS033 summary, RPS053 with the day's pick-ups),
// the archived day-end status (RPS034 through the print unit repPOS504), the
// current till status (RPS035) and the float card (RPS036), driven through
// their forms on the demo: each cash-up's over or short recomputed from its
// slips; rows against the cash-ups, pick-ups and slips added up here; the
// checks, the till preselection, all branches' slip counts, failed reads
// that end the run; each template rendered.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "../core/support/DemoFiles.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reports/sales/repPOS504.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <set>

using namespace tilltest;

namespace {

// Position is the contract here: index i means the same tender in this list, in kCounts and in the
// local column arrays of the tests below, so reordering one of them alone would compare different
// tenders. The same names in upper case are the DOCHeader columns.
const QStringList kTenders{"Cash", "Cheques", "CreditCards", "Vouchers", "Transfers",
                           "TenderAmount1", "TenderAmount2", "TenderAmount3", "TenderAmount4"};
// Kept as its own list because the names do not follow from kTenders: the fifth is TransfersCount,
// but the sixth is Tender1Count, without the word Amount.
const QStringList kCounts{"CashCount", "ChequesCount", "CreditCardsCount", "VouchersCount", "TransfersCount",
                          "Tender1Count", "Tender2Count", "Tender3Count", "Tender4Count"};

// The sign is taken after rounding to cents, so 0.004 counts as Balances and -0.01 as Short.
// Comparing the raw value with zero would call both of them a difference.
QString status(double overUnder) {
    const double v = sg_RoundTo(2, overUnder);
    return v > 0 ? "Over" : v < 0 ? "Short" : "Balances";
}

// One POSTillHistory row. The date stays as yyyy/mm/dd text, whose alphabetical order is also date
// order; the range filter and the sorts rely on that. The cash-up number is held as an integer so
// that it sorts by value and prints as plain digits in keys.
struct Cashup {
    QString branch, till, date, name, admin;
    long long no;
    double tenders[9], counts[9], openFloat, closeFloat, pickups, payouts, overUnder;
};

// Reads the table afresh on each call, so a row a test has just inserted is included. No order is
// asked of the database; a caller that compares rows by position has to sort first.
std::vector<Cashup> cashups() {
    std::vector<Cashup> out;
    for (const Row& h : rowsOf("SELECT * FROM POSTillHistory WHERE CO = '01'")) {
        // The initialisers follow the member order of Cashup, so a new field must be added at the
        // same place in both. The two empty braces zero the tender and count arrays, which the
        // loop then fills.
        Cashup c{h.s("Branch"), h.s("TillNo"), h.s("CashupDate"), h.s("Name"), h.s("AdminTill"), (long long)h.d("CashupNo"), {}, {},
                 h.d("OpenFloat"), h.d("CloseFloat"), h.d("Pickups"), h.d("Payouts"), h.d("OverUnder")};
        for (int i = 0; i < 9; ++i) {
            c.tenders[i] = h.d(kTenders[i].toLatin1());
            c.counts[i] = h.d(kCounts[i].toLatin1());
        }
        out.push_back(c);
    }
    return out;
}

// The nine pick-up sums of each "branch|till|day" (any cash-up) or of each
// "branch|till|day|cash-up".
std::map<QString, std::vector<double>> pickups(bool byCashup) {
    // Only tills and days that have pick-ups get a key. Callers therefore test count() before
    // at(), which throws on an absent key, and take absence as nine zeros or as no pick-ups.
    std::map<QString, std::vector<double>> out;
    for (const Row& p : rowsOf("SELECT * FROM POSTillPickups WHERE CO = '01'")) {
        QString key = p.s("Branch") + "|" + p.s("TillNo") + "|" + p.s("PickUpDate");
        // Going through an integer gives the number the same text as QString::number on
        // Cashup::no, which is what the lookups append.
        if (byCashup) key += "|" + QString::number((long long)p.d("CashupNo"));
        auto& s = out[key];
        // Zero-fills the vector the first time a key is met; on later rows the size is already
        // nine and the running sums are left alone.
        s.resize(9);
        for (int i = 0; i < 9; ++i) s[i] += p.d(kTenders[i].toLatin1());
    }
    return out;
}

// Pairs the two sides of each comparison: archive() drives the form with a selection, and chosen()
// applies the same selection to the history table to get the expected cash-ups.
class TillArchive : public ReportFormTest {
protected:
    // Fills in the form, prints it and hands it back, so the caller can still read its controls.
    // The outcome is read from the fixture's members such as runs and rows; runs is not reset
    // here, so a test that counts more than one run sets it to 0 itself.
    std::unique_ptr<TfrmReportBase> archive(const char* code, const QString& branch, const QString& till, const QString& from,
                                            const QString& to, bool ignoreAdmin = true, bool pdf = false) {
        auto f = open(code);
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbTill", till);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        // The cast yields null if the control is not a check box, and the call would then crash
        // instead of failing an expectation.
        qobject_cast<QCheckBox*>(f->Control("chkAdminTills"))->setChecked(ignoreAdmin);
        print(*f, pdf);
        return f;
    }
    // Both ends of the date range are included, and *ALL* switches off the branch or till
    // condition. An administration till is dropped only when ignoreAdmin is set. The result keeps
    // the order of cashups(), so callers sort it into the order of their report.
    static std::vector<Cashup> chosen(const QString& branch, const QString& till, const QString& from, const QString& to, bool ignoreAdmin) {
        std::vector<Cashup> out;
        for (const Cashup& c : cashups())
            if ((branch == "*ALL*" || c.branch == branch) && (till == "*ALL*" || c.till == till) && c.date >= from && c.date <= to &&
                !(ignoreAdmin && c.admin == "Y"))
                out.push_back(c);
        return out;
    }
};

// Over/under must equal the declared tenders less the signed slip amounts. With 500 declared,
// sales of 520 and a refund of 30, 490 is expected and the till is 10 over. Floats and payouts
// take no part, and pick-ups are checked separately.
TEST_F(TillArchive, EachCashupsOverOrShortIsItsDeclaredTendersAgainstItsSlips) {
    std::map<QString, std::vector<double>> slips;  // branch|till|day|cash-up -> nine signed tenders, nine counts
    for (const Row& h : rowsOf("SELECT * FROM DOCHeader WHERE CO = '01' AND CashupNo <> ''")) {
        // The cash-up number enters this key as the column's own text but is looked up as
        // QString::number(c.no), so the two match only while the column holds plain digits.
        auto& s = slips[h.s("SourceBranch") + "|" + h.s("TillNo") + "|" + h.s("TranDate") + "|" + h.s("CashupNo")];
        s.resize(18);
        // These three slip types give money back, so their positive amounts are taken off the
        // expected takings.
        const double sign = QStringList{"POSCSR", "POSART", "POSCOD"}.contains(h.s("TxTp")) ? -1 : 1;
        for (int i = 0; i < 9; ++i) {
            s[i] += sign * h.d(kTenders[i].toUpper().toLatin1());
            // Counts ignore the sign: a POSCSR slip with 50 in CASH puts -50 in s[0] but still
            // adds 1 to s[9]. Zero and negative amounts are not counted.
            if (h.d(kTenders[i].toUpper().toLatin1()) > 0) s[9 + i] += 1;
        }
    }
    const auto picked = pickups(true);
    std::map<QString, int> statuses;
    int admin = 0;
    for (const Cashup& c : cashups()) {
        const QString key = c.branch + "|" + c.till + "|" + c.date + "|" + QString::number(c.no);
        // A cash-up without slips is compared with eighteen zeros, so its counts must be 0 and its
        // over/under the whole declared amount.
        const auto s = slips.count(key) ? slips.at(key) : std::vector<double>(18, 0);
        double declared = 0, expected = 0;
        for (int i = 0; i < 9; ++i) {
            declared += c.tenders[i];
            expected += s[i];
            EXPECT_EQ(c.counts[i], s[9 + i]) << key.toStdString() << " " << kCounts[i].toStdString();
        }
        EXPECT_NEAR(c.overUnder, declared - expected, 0.0001) << "cash-up " << key.toStdString() << " over/under";
        double p = 0;
        if (picked.count(key))
            for (double v : picked.at(key)) p += v;
        EXPECT_NEAR(c.pickups, p, 0.001) << key.toStdString();
        ++statuses[status(c.overUnder)];
        // Finds cash-ups whose difference disappears in rounding, such as 0.003. The 0.001 floor
        // keeps floating-point noise from passing as such a case.
        if (status(c.overUnder) == "Balances" && c.overUnder != 0 && std::abs(c.overUnder) > 0.001) ++statuses["Balances though not 0"];
        if (c.admin == "Y") ++admin;
    }
    // Guards the demo data: if one of these outcomes no longer occurred, the status checks in the
    // report tests would pass without ever exercising it.
    for (const char* s : {"Over", "Short", "Balances", "Balances though not 0"}) EXPECT_GT(statuses[s], 0) << "no cash-up is " << s;
    EXPECT_GT(admin, 0) << "no administration till";
}

// Runs the form once per selection and compares the rows by position, so a wrong order fails as
// surely as a wrong amount.
TEST_F(TillArchive, SummaryRowsAreTheCashupsWithTheirTotalsAndStatus) {
    const struct {
        const char *login, *branch, *till, *from, *to;
        bool ignoreAdmin;
    } cases[] = {{"01", "*ALL*", "*ALL*", "2024/02/01", "2024/02/29", true},
                 {"01", "01", "*ALL*", "2024/02/01", "2024/02/29", false},
                 {"01", "01", "03", "2024/01/01", "2024/03/15", false},
                 {"01", "02", "02", "2023/12/01", "2024/01/15", true},
                 {"01", "*ALL*", "01", "2024/03/10", "2024/03/14", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3..%4 ignore %5").arg(c.branch, c.till, c.from, c.to).arg(c.ignoreAdmin).toStdString());
        logIn(c.login);
        auto want = chosen(c.branch, c.till, c.from, c.to, c.ignoreAdmin);
        // An empty expectation would let the row loop pass without checking anything.
        ASSERT_FALSE(want.empty());
        // The summary runs by till first and then by date, whereas the detail report below runs by
        // date first. The cash-up number comes last, to settle two cash-ups of one till on one
        // day.
        std::stable_sort(want.begin(), want.end(), [](const Cashup& a, const Cashup& b) {
            return std::tie(a.till, a.date, a.branch, a.no) < std::tie(b.till, b.date, b.branch, b.no);
        });
        runs = 0;
        auto f = archive("RPS033", c.branch, c.till, c.from, c.to, c.ignoreAdmin);
        // Has to stop the test, because the row checks below mean nothing unless this selection
        // produced its own report.
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Cashup& e = want[r];
            const std::string at = (e.branch + "|" + e.till + "|" + e.date).toStdString();
            ASSERT_EQ(value(rows, r, "TillNo"), e.till) << "row " << r;
            ASSERT_EQ(value(rows, r, "CashupDate"), e.date) << at;
            EXPECT_EQ(value(rows, r, "Branch"), e.branch) << at;
            // The report carries at most 50 characters of the name, so the stored name is cut to
            // match.
            EXPECT_EQ(value(rows, r, "Name"), e.name.left(50)) << at;
            double till = 0, count = 0;
            for (int i = 0; i < 9; ++i) {
                EXPECT_NEAR(rows.value(r, kTenders[i]).toDouble(), e.tenders[i], 0.001) << at;
                till += e.tenders[i];
                count += e.counts[i];
            }
            // The total is the sum of the nine declared tenders; pick-ups and payouts stay in
            // their own columns.
            EXPECT_NEAR(rows.value(r, "TillTotal").toDouble(), till, 0.001) << at;
            EXPECT_NEAR(rows.value(r, "CountTotal").toDouble(), count, 0.001) << at;
            EXPECT_NEAR(rows.value(r, "Pickups").toDouble(), e.pickups, 0.001) << at;
            EXPECT_NEAR(rows.value(r, "Payouts").toDouble(), e.payouts, 0.001) << at;
            EXPECT_EQ(value(rows, r, "Status"), status(e.overUnder)) << at << " over/under " << e.overUnder;
        }
        // The till criterion is the combo's displayed text, not the bare code, which is why the
        // form is kept in f until here.
        EXPECT_EQ(criteria, (QStringList{"Till Number=" + f->Combo("cmbTill")->currentText(),
                                         QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to)}));
    }
}

TEST_F(TillArchive, DetailRowsCarryEveryPickupOfTheirTillAndDay) {
    // A relief cashier's second, empty cash-up of a till on a day it had pick-ups.
    const auto day = company("SELECT TOP 1 PickUpDate FROM POSTillPickups WHERE CO = '01' AND Branch = '01' AND TillNo = '02' AND "
                             "PickUpDate >= '2024/01/01' AND PickUpDate < '2024/03/15' ORDER BY PickUpDate");
    // The insert below takes its date from this row, so the test cannot go on without one.
    ASSERT_EQ(day.rowCount(), 1);
    // Marked 'N' so that the run without administration tills keeps it. The doubled quote is SQL
    // escaping for a single apostrophe in the name.
    company("INSERT INTO POSTillHistory (CO, Branch, TillNo, CashupNo, CashupDate, Name, AdminTill) VALUES ('01', '01', '02', 1029901, " +
            sg_Quoted(value(day, 0, "PickUpDate")) + ", 'Relief: Dawn O''Connor', 'N')");
    // Keyed by till and day without the cash-up number, because each line shows the whole day's
    // pick-ups. If a till had 300 picked up and was cashed up twice, both lines must show 300.
    const auto picked = pickups(false);
    bool sharedDay = false;
    // Both ranges contain the inserted cash-up, whose day lies from 2024/01/01 up to but not
    // including 2024/03/15.
    for (const auto& [branch, till, from, to] : {std::tuple{"*ALL*", "*ALL*", "2024/01/01", "2024/03/15"}, std::tuple{"01", "02", "2023/06/01", "2024/03/15"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(branch, till).toStdString());
        auto want = chosen(branch, till, from, to, true);
        std::stable_sort(want.begin(), want.end(), [](const Cashup& a, const Cashup& b) {
            return std::tie(a.date, a.till, a.branch, a.no) < std::tie(b.date, b.till, b.branch, b.no);
        });
        runs = 0;
        archive("RPS053", branch, till, from, to);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        std::map<QString, int> lines;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Cashup& e = want[r];
            const QString key = e.branch + "|" + e.till + "|" + e.date;
            ASSERT_EQ(value(rows, r, "Branch") + "|" + value(rows, r, "TillNo") + "|" + value(rows, r, "CashupDate"), key) << "row " << r;
            const auto p = picked.count(key) ? picked.at(key) : std::vector<double>(9, 0);
            const char* pu[] = {"PUCash", "PUCheques", "PUCreditCards", "PUVouchers", "PUTransfers", "PUTender1", "PUTender2", "PUTender3", "PUTender4"};
            double total = 0;
            for (int i = 0; i < 9; ++i) {
                EXPECT_NEAR(rows.value(r, pu[i]).toDouble(), p[i], 0.001) << key.toStdString() << " " << pu[i];
                total += p[i];
            }
            EXPECT_NEAR(rows.value(r, "PUTotal").toDouble(), total, 0.001);
            EXPECT_EQ(value(rows, r, "Status"), status(e.overUnder));
            // The pre-increment gives 2 on the second line of the same till and day. Requiring a
            // total above zero proves that this line repeats real pick-ups and not just zeros.
            if (++lines[key] == 2 && total > 0) sharedDay = true;
        }
        // The run must not leave a transaction open on the shared connection.
        EXPECT_FALSE(gData.Brantel.InTransaction());
    }
    EXPECT_TRUE(sharedDay) << "a till with two cash-ups on a day with pick-ups shows them on both lines";
}

TEST_F(TillArchive, TheArchivesCheckTheirDatesAndSayWhenNothingIsThere) {
    // With both dates empty, the FROM message is replaced by the TO message, and the range check
    // adds nothing because equal texts are in order. With only the To date empty, the From date
    // sorts after it, so the range message is the last one set.
    const struct {
        const char *from, *to, *message;
    } cases[] = {{"", "2024/03/01", "Enter the FROM Date"},
                 {"2024/03/01", "", "The From Date CANNOT BE After the To Date"},  // every check runs; the last stays
                 {"", "", "Enter the TO Date"},
                 {"2024/03/02", "2024/03/01", "The From Date CANNOT BE After the To Date"},
                 {"2030/01/01", "2030/01/31", "NO Data found for selected Date Range"}};
    for (const char* code : {"RPS033", "RPS053"})
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 '%2'..'%3'").arg(code, c.from, c.to).toStdString());
            runs = 0;
            archive(code, "*ALL*", "*ALL*", c.from, c.to);
            EXPECT_EQ(runs, 0);
            EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
        }
    // The defaults: all branches and tills, this month to today, admin tills left out.
    auto f = open("RPS053");
    EXPECT_EQ(f->Combo("cmbBranch")->currentText(), QString("*ALL* - All Branches"));
    EXPECT_EQ(f->Combo("cmbTill")->currentText(), QString("*ALL* - All Tills"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(f->Control("chkAdminTills"))->isChecked());
    // Only the day is checked, so the expectation holds in whatever month the test runs.
    EXPECT_TRUE(f->Edit("edFromDate")->text().endsWith("/01"));
}

TEST_F(TillArchive, BothArchivesRenderHeadingCriteriaARowAndATotal) {
    for (const char* code : {"RPS033", "RPS053"}) {
        archive(code, "*ALL*", "*ALL*", "2024/03/01", "2024/03/14", true, true);
        ASSERT_FALSE(pdfPath.isEmpty()) << code << sg_RecordedDialogs().join("\n").toStdString();
        // The date 2024/03/12 lies inside the range but is neither of its ends, so finding it
        // shows that a data row was printed and not just the criteria line.
        for (const char* s : {"Till Balance Archive", "Date Range", "2024/03/12", "Grand Total"}) EXPECT_TRUE(pdfText.contains(s)) << code << " lacks " << s;
    }
}

TEST_F(TillArchive, AFailedPickupReadEndsTheDetailRun) {
    // The cash-up table stays in place, so there are still cash-ups to report and the failure
    // comes from the pick-ups.
    company("DROP TABLE POSTillPickups");
    archive("RPS053", "*ALL*", "*ALL*", "2024/03/01", "2024/03/14");
    EXPECT_EQ(runs, 0) << "a report opened without its pick-ups";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: POSTillPickUps")) << sg_RecordedDialogs().join("\n").toStdString();
    // A ## table is visible to every connection while it exists, so an error on selecting from it
    // shows that the failed run removed it.
    EXPECT_THROW(company("SELECT * FROM ##tmp_RPS053_77"), brt::db::DbError) << "the work table outlived the run";
}

// dayEnd() logs in, opens RPS034 and prints in one call, so a test can change the log-in from one
// run to the next.
class DayEndStatus : public ReportFormTest {
protected:
    std::unique_ptr<TfrmReportBase> dayEnd(const char* login, const QString& branch, const QString& till, const QString& date) {
        logIn(login);
        auto f = open("RPS034");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbTill", till);
        f->Edit("edCashUpDate")->setText(date);
        print(*f);
        return f;
    }
};

// Two different keys meet in each row: pick-ups belong to the single cash-up, while slip counts
// belong to the till's whole day. A cash-up without pick-ups must not appear at all.
TEST_F(DayEndStatus, CashupsWithPickupsAndTheSlipsOfTheirTillsDay) {
    std::map<QString, std::vector<long long>> slips;  // branch|till|day -> slips per tender
    std::set<QString> splitPaid;                      // days with a slip paid in cash and by voucher
    // Unlike the over/short test, this reads slips whether or not they carry a cash-up number,
    // since the report counts the day's slips.
    for (const Row& h : rowsOf("SELECT SourceBranch, TillNo, TranDate, CASH, CHEQUES, CREDITCARDS, VOUCHERS, TRANSFERS, TENDERAMOUNT1, "
                               "TENDERAMOUNT2, TENDERAMOUNT3, TENDERAMOUNT4 FROM DOCHeader WHERE CO = '01'")) {
        auto& s = slips[h.s("SourceBranch") + "|" + h.s("TillNo") + "|" + h.s("TranDate")];
        s.resize(9);
        if (h.d("CASH") > 0 && h.d("VOUCHERS") > 0) splitPaid.insert(h.s("SourceBranch") + "|" + h.s("TillNo") + "|" + h.s("TranDate"));
        for (int i = 0; i < 9; ++i)
            if (h.d(kTenders[i].toUpper().toLatin1()) > 0) ++s[i];
    }
    const auto picked = pickups(true);
    const char* cnt[] = {"CashCnt", "ChequesCnt", "CreditCardsCnt", "VouchersCnt", "TransfersCnt",
                         "TenderAmount1Cnt", "TenderAmount2Cnt", "TenderAmount3Cnt", "TenderAmount4Cnt"};
    // Each name is the tender's column with a 1 appended, so the pick-ups of TenderAmount1 are in
    // TenderAmount11.
    const char* sums[] = {"Cash1", "Cheques1", "CreditCards1", "Vouchers1", "Transfers1", "TenderAmount11", "TenderAmount21", "TenderAmount31", "TenderAmount41"};
    const struct {
        const char *login, *branch, *till, *date;
    } cases[] = {{"HO", "*ALL*", "*ALL*", "2024/03/13"}, {"01", "01", "*ALL*", "2024/03/13"}, {"01", "01", "02", "2024/03/11"},
                 {"HO", "02", "*ALL*", "2024/02/20"},
                 // A blank date is passed on: every day's cash-ups, each counting its own day's slips.
                 {"HO", "03", "*ALL*", ""}};
    bool twoTenders = false, missing = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.branch, c.till, c.date).toStdString());
        std::vector<Cashup> want;
        for (const Cashup& h : cashups())
            if ((QString(c.branch) == "*ALL*" || h.branch == c.branch) && (QString(c.till) == "*ALL*" || h.till == c.till) &&
                (QString(c.date).isEmpty() || h.date == c.date)) {
                // Skipped cash-ups are noted in missing, so the test can prove at the end that the
                // exclusion really occurred.
                if (picked.count(h.branch + "|" + h.till + "|" + h.date + "|" + QString::number(h.no))) want.push_back(h);
                else missing = true;
            }
        std::sort(want.begin(), want.end(),
                  [](const Cashup& a, const Cashup& b) { return std::tie(a.date, a.branch, a.till) < std::tie(b.date, b.branch, b.till); });
        ASSERT_FALSE(want.empty());
        runs = 0;
        dayEnd(c.login, c.branch, c.till, c.date);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        // The form passes its choices on as a request, and this shows that it reaches POS504
        // although the form's own code is RPS034.
        EXPECT_EQ(request.modCode, QString("POS"));
        EXPECT_EQ(request.repName, QString("POS504"));
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Cashup& e = want[r];
            const QString day = e.branch + "|" + e.till + "|" + e.date;
            ASSERT_EQ(value(rows, r, "Branch") + "|" + value(rows, r, "TillNo") + "|" + value(rows, r, "CashUpDate"), day);
            EXPECT_EQ(value(rows, r, "AllTills"), QString(c.till) == "*ALL*" ? "Y" : "N");
            // The lookup cannot miss, because want holds only cash-ups whose key was found in
            // picked.
            const auto& p = picked.at(day + "|" + QString::number(e.no));
            const auto s = slips.count(day) ? slips.at(day) : std::vector<long long>(9, 0);
            long long paidTwice = 0;
            for (int i = 0; i < 9; ++i) {
                EXPECT_NEAR(rows.value(r, kTenders[i]).toDouble(), e.tenders[i], 0.001) << day.toStdString();
                EXPECT_NEAR(rows.value(r, sums[i]).toDouble(), p[i], 0.001) << day.toStdString() << " " << sums[i];
                EXPECT_EQ(rows.value(r, cnt[i]).toLongLong(), s[i]) << day.toStdString() << " " << cnt[i];
                paidTwice += s[i];
            }
            // Guards against both sides agreeing on zero: the comparison above would also pass if
            // neither had found a slip.
            EXPECT_GT(rows.value(r, "CashCnt").toLongLong() + rows.value(r, "CreditCardsCnt").toLongLong(), 0)
                << "all branches count each branch's slips: " << day.toStdString();
            if (splitPaid.count(day)) twoTenders = true;
        }
        // A blank date leaves the criterion as "Cash Up Date=" with nothing after it. The till
        // appears here as its code, not as the combo text that RPS033 prints.
        EXPECT_EQ(criteria, (QStringList{"Branch=" + request.criteria[0].value, QStringLiteral("Cash Up Date=%1").arg(c.date),
                                         QStringLiteral("Till Number=%1").arg(c.till)}));
    }
    EXPECT_TRUE(missing) << "a cash-up without pick-ups is left out";
    EXPECT_TRUE(twoTenders) << "a slip paid with two tenders counts under both";
}

TEST_F(DayEndStatus, TheTillStartsAtAllTillsWhateverALookUpLeftInTheReturnSlot) {
    for (const char* code : {"RPS034", "RPS035"}) {
        // Set before the form is opened, so that a form taking its starting till from this slot
        // would show 02.
        gRetText[1] = "02";
        auto f = open(code);
        EXPECT_EQ(f->Combo("cmbTill")->currentText(), QString("*ALL* - All Tills")) << code;
    }
    // The slot is global and would otherwise carry the value into later tests.
    gRetText[1].clear();
}

TEST_F(DayEndStatus, AFailedSlipCountEndsTheRunAndADayWithoutPickupsPrintsNothing) {
    // This run comes first because it needs DOCHeader intact; otherwise the lack of a report could
    // be put down to the failed read instead of the empty day.
    dayEnd("01", "01", "*ALL*", "2030/01/01");
    EXPECT_EQ(runs, 0) << "a day without pick-ups printed";
    company("DROP TABLE DOCHeader");
    dayEnd("01", "01", "*ALL*", "2024/03/13");
    EXPECT_EQ(runs, 0) << "a report opened with slip counts of 0 after a failed read";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: DOCHeader")) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_THROW(company("SELECT * FROM ##tmp_POS504_77"), brt::db::DbError);
}

// The current status is today's: the demo is built for the workstation's day.
class CurrentTillStatus : public ReportFormTest {
protected:
    // Set in the constructor because GoogleTest creates the fixture object before it calls SetUp,
    // so the date is in place before any set-up or test body runs.
    CurrentTillStatus() { demoToday_ = demofiles::workstationToday(); }
};

// The expected rows start from POSTillMaster, so a till without pick-ups today still needs its
// line, with 0.
TEST_F(CurrentTillStatus, EveryTillWithTodaysPickups) {
    const auto picked = pickups(false);
    for (const auto& [login, branch, till] : {std::tuple{"01", "01", "*ALL*"}, std::tuple{"HO", "*ALL*", "*ALL*"}, std::tuple{"01", "01", "02"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(branch, till).toStdString());
        logIn(login);
        auto f = open("RPS035");
        EXPECT_TRUE(f->Combo("cmbBranch")->currentText().startsWith(QString(login) == "HO" ? "HO" : "01")) << "the log-in branch to start with";
        // Without this the form would be invisible from the start, and the check after printing
        // would prove nothing.
        f->show();
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbTill", till);
        runs = 0;
        print(*f);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        QStringList want;
        for (const Row& t : rowsOf("SELECT Branch, TillNo, OpenFloat, Cash FROM POSTillMaster WHERE CO = '01'"))
            if ((QString(branch) == "*ALL*" || t.s("Branch") == branch) && (QString(till) == "*ALL*" || t.s("TillNo") == till)) {
                const QString key = t.s("Branch") + "|" + t.s("TillNo") + "|" + demofiles::workstationToday();
                // Index 0 is cash, the one tender compared here. The till comes before the branch
                // so that sorting the text gives the report's order, and both sides format the
                // number with QString::number so that equal amounts give equal text.
                want << t.s("TillNo") + "|" + t.s("Branch") + "|" + QString::number(picked.count(key) ? picked.at(key)[0] : 0);
            }
        // Only the expected list is sorted; the rows are left as they came, so the comparison also
        // checks the report's order.
        std::sort(want.begin(), want.end());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "TILLNO") + "|" + value(rows, r, "BRANCH") + "|" + QString::number(rows.value(r, "CASH1").toDouble());
        EXPECT_EQ(got, want) << sql.toStdString();
        // Lets queued events run first, so that a form hidden through the event queue is already
        // hidden when it is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(f->isVisible()) << "RPS035 goes back to the main window after printing";
    }
}

TEST_F(CurrentTillStatus, RendersHeadingCriteriaARowAndATotal) {
    auto f = open("RPS035");
    choose(*f, "cmbBranch", "01");
    ASSERT_TRUE(print(*f, true));
    // The till's name is looked for because it can come only from a printed row or a criterion,
    // not from the template's fixed headings.
    for (const char* s : {"Current Till Status", "Branch", "Millbrook Yard Till", "Grand Total"}) EXPECT_TRUE(pdfText.contains(s)) << "RPS035 lacks " << s;
}

TEST_F(DayEndStatus, EachTemplateRendersHeadingCriteriaARowAndATotal) {
    // The print unit is called directly here, without print() and its pdf argument, so the PDF has
    // to be asked for by hand.
    wantPdf_ = true;
    ASSERT_TRUE(repPOS504_Run({"01", "*ALL*", "*ALL*", "2024/03/13", "Y", "*ALL* - All Branches", ""}));
    for (const char* s : {"Till Status Report : Archived", "Cash Up Date", "2024/03/13", "Grand Total"}) EXPECT_TRUE(pdfText.contains(s)) << "POS504 lacks " << s;
    auto card = open("RPS036");
    ASSERT_TRUE(print(*card, true));
    // The float card is a blank-style form and must come out once, from a single row.
    EXPECT_EQ(rows.rowCount(), 1);
    for (const char* s : {"FLOAT CARD", "Total Float", "R200 notes"}) EXPECT_TRUE(pdfText.contains(s)) << "RPS036 lacks " << s;
}

}  // namespace
