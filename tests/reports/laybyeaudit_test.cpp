// The laybye age analysis (RPS048) on a demo built for today: its one row
// against every open laybye of every branch aged here; band edges on a
// fixture of laybyes made for the case; the bands add up to the totals;
// nothing open prints the empty table; a failed read prints nothing.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysServerDate.h"
#include "demo/DemoLaybyes.h"

#include <QDate>
#include <QRegularExpression>
#include <array>

using namespace tilltest;

namespace {

// Band order matters here: position i belongs to the band number i that bandOf returns, and a
// measure plus a suffix names a report column. Band 3 of "Paid" is Paid120.
const char* const kSuffixes[] = {"30", "60", "90", "120", "150", "180", "210", "240", "270", "300", "330", "360", "Ovr"};
// Same order as the values array in expected(). The bare name is the column of the total over all
// bands.
const char* const kMeasures[] = {"LayByes", "OpenBal", "Paid", "Balance"};

// Band index 0..12 of an age in days, as a store manager reads the bands:
// up to 30 days the first, then each 30 days, past 360 the last.
int bandOf(int age) {
    // Negative ages end here too.
    if (age <= 30) return 0;
    if (age > 360) return 12;
    // Taking one off keeps each upper edge in its own band: 60 gives 59 / 30 = 1, 61 gives 60 / 30
    // = 2, and 360 gives 359 / 30 = 11.
    return (age - 1) / 30;
}

// Each test runs the report with runAudit, which leaves the printed rows in the fixture, and
// compares them with figures worked out from POSLBHead by expected(), or with literals.
class LaybyeAudit : public ReportFormTest {
protected:
    // The constructor runs before SetUp, so the demo's date is already set when the base class
    // prepares the test.
    LaybyeAudit() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        // Every age in these tests is counted from this date, and fixture rows are dated back from
        // it, so expected ages do not shift with the calendar.
        today = QDate::fromString(sg_GetDate(0), "yyyy/MM/dd");
    }
    QDate today;

    // Totals per band of the open laybyes, [measure][0] over all of them.
    std::array<std::array<double, 14>, 4> expected() {
        // Slot 0 is the total and slot 1 + band the band, hence 14 slots for 13 bands. The braces
        // start every sum at zero.
        std::array<std::array<double, 14>, 4> e{};
        for (const Row& h : rowsOf("SELECT LBDate, Status, OpenBalance, Paid, Balance FROM POSLBHead WHERE CO = '01'")) {
            if (h.s("Status") != "O") continue;
            // daysTo is positive for a past date. A laybye dated ahead gives a negative count,
            // which is raised to 0 and so falls in the first band.
            const int age = std::max<qint64>(0, QDate::fromString(h.s("LBDate"), "yyyy/MM/dd").daysTo(today));
            // The leading 1 makes the first measure a count, so the same loop counts laybyes and
            // sums money.
            const double v[] = {1, h.d("OpenBalance"), h.d("Paid"), h.d("Balance")};
            for (int m = 0; m < 4; ++m) {
                e[m][0] += v[m];
                e[m][1 + bandOf(age)] += v[m];
            }
        }
        return e;
    }
    void check(const std::array<std::array<double, 14>, 4>& e) {
        // Without this stop the reads of row 0 below would have no row to read. It leaves only
        // check(), not the calling test.
        ASSERT_EQ(rows.rowCount(), 1);
        for (int m = 0; m < 4; ++m) {
            double bands = 0;
            EXPECT_NEAR(rows.value(0, kMeasures[m]).toDouble(), e[m][0], 0.005) << kMeasures[m] << " over all open laybyes";
            for (int b = 0; b < 13; ++b) {
                const QString col = QLatin1String(kMeasures[m]) + QLatin1String(kSuffixes[b]);
                EXPECT_NEAR(rows.value(0, col.toUtf8().constData()).toDouble(), e[m][1 + b], 0.005) << col.toStdString();
                bands += rows.value(0, col.toUtf8().constData()).toDouble();
            }
            // Sets the report's bands against the report's own total, apart from the comparison
            // with the table.
            EXPECT_NEAR(bands, rows.value(0, kMeasures[m]).toDouble(), 0.005) << "the " << kMeasures[m] << " bands do not add up";
        }
    }
    bool runAudit(bool pdf = false) {
        auto form = open("RPS048");
        const bool ran = print(*form, pdf);
        // Copied while the form still exists: it is destroyed when this method returns.
        lastLabel = form->lblCnt()->text();
        return ran;
    }
    QString lastLabel;
};

TEST_F(LaybyeAudit, OneRowOfBandsOverEveryOpenLaybyeOfEveryBranch) {
    ASSERT_TRUE(runAudit()) << sg_RecordedDialogs().join("\n").toStdString();
    const auto e = expected();
    ASSERT_GT(e[0][0], 20);
    check(e);
    const int open = int(e[0][0]);
    // A single arg() replaces both %1 marks, so with 25 open laybyes the text is "Processing :
    // 25/25", the count at its end.
    EXPECT_EQ(lastLabel, QStringLiteral("Processing : %1/%1").arg(open));
    EXPECT_TRUE(criteria.isEmpty());
    // Closed, expired and refunded laybyes are not counted; every branch is.
    const auto others = rowsOf("SELECT COUNT(*) AS N FROM POSLBHead WHERE CO = '01' AND Status <> 'O'");
    // If every laybye were open, the totals would match even for a report that ignored the status.
    EXPECT_GT(others.front().d("N"), 0);
    const auto branches = rowsOf("SELECT COUNT(DISTINCT Branch) AS N FROM POSLBHead WHERE CO = '01' AND Status = 'O'");
    EXPECT_GE(branches.front().d("N"), 3);
}

TEST_F(LaybyeAudit, AgesAtTheBandEdges) {
    // One laybye per case on a table that holds only it.
    const struct {
        // Neighbouring ages step over an edge by one day, such as 30 and 31 or 360 and 361. The
        // bands are written out, so this test does not lean on bandOf.
        int age;  // negative: dated ahead of today
        const char* band;
    } cases[] = {{0, "30"},    {1, "30"},    {30, "30"},   {31, "60"},   {180, "180"}, {181, "210"},
                 {330, "330"}, {331, "360"}, {360, "360"}, {361, "Ovr"}, {-10, "30"},  {-400, "30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age));
        gData.Brantel.Execute("DELETE FROM POSLBHead");
        gData.Brantel.Execute(QStringLiteral("INSERT INTO POSLBHead (CO, Branch, LBNo, LBCustNo, LBDate, Status, OpenBalance, Paid, Balance) "
                                             "VALUES ('01', '02', '1', '1', '%1', 'O', 100, 40, 60)")
                                  .arg(today.addDays(-c.age).toString("yyyy/MM/dd")));
        ASSERT_TRUE(runAudit());
        ASSERT_EQ(rows.rowCount(), 1);
        for (const char* s : kSuffixes) {
            const bool mine = QLatin1String(s) == QLatin1String(c.band);
            // Exact comparison works because the single laybye contributes whole numbers. The
            // other twelve bands must be zero, so a laybye counted twice also fails.
            EXPECT_EQ(rows.value(0, ("LayByes" + std::string(s)).c_str()).toDouble(), mine ? 1 : 0) << "band " << s;
            EXPECT_EQ(rows.value(0, ("Balance" + std::string(s)).c_str()).toDouble(), mine ? 60 : 0) << "band " << s;
        }
        EXPECT_EQ(rows.value(0, "LayByes").toDouble(), 1);
        EXPECT_EQ(rows.value(0, "OpenBal").toDouble(), 100);
    }
}

TEST_F(LaybyeAudit, TwoLaybyesKeepToTheirOwnBands) {
    gData.Brantel.Execute("DELETE FROM POSLBHead");
    // The two-text arg() fills %1 and %2 together; each later arg() takes the lowest mark left, so
    // total, paid and balance land in %3, %4 and %5. The balances are 200 and 50.
    for (const auto& [no, age, total, paid] : {std::tuple{"1", 10, 300.0, 100.0}, std::tuple{"2", 100, 500.0, 450.0}})
        gData.Brantel.Execute(QStringLiteral("INSERT INTO POSLBHead (CO, Branch, LBNo, LBCustNo, LBDate, Status, OpenBalance, Paid, Balance) "
                                             "VALUES ('01', '01', '%1', '1', '%2', 'O', %3, %4, %5)")
                                  .arg(no, today.addDays(-age).toString("yyyy/MM/dd"))
                                  .arg(total)
                                  .arg(paid)
                                  .arg(total - paid));
    // A closed laybye of the same day never counts.
    gData.Brantel.Execute(QStringLiteral("INSERT INTO POSLBHead (CO, Branch, LBNo, LBCustNo, LBDate, Status, OpenBalance, Paid, Balance) "
                                         "VALUES ('01', '01', '3', '1', '%1', 'C', 900, 900, 0)")
                              .arg(today.addDays(-10).toString("yyyy/MM/dd")));
    ASSERT_TRUE(runAudit());
    // The figures below are the same result by hand: age 10 is in the first band, age 100 gives 99
    // / 30 = 3, the "120" band, and the balances add to 250.
    check(expected());
    EXPECT_EQ(rows.value(0, "LayByes30").toDouble(), 1);
    EXPECT_EQ(rows.value(0, "OpenBal30").toDouble(), 300);
    EXPECT_EQ(rows.value(0, "LayByes120").toDouble(), 1);
    EXPECT_EQ(rows.value(0, "Paid120").toDouble(), 450);
    EXPECT_EQ(rows.value(0, "LayByes").toDouble(), 2);
    EXPECT_EQ(rows.value(0, "Balance").toDouble(), 250);
}

TEST_F(LaybyeAudit, NothingOpenPrintsTheEmptyTableAndAFailedReadPrintsNothing) {
    // Rows remain but none is open, so this is a successful read with no result. It has to come
    // before the table is dropped.
    gData.Brantel.Execute("UPDATE POSLBHead SET Status = 'C'");
    ASSERT_TRUE(runAudit());
    EXPECT_EQ(rows.rowCount(), 0);
    gData.Brantel.Execute("DROP TABLE POSLBHead");
    // Cleared so that the message found below can only come from the failing run.
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(runAudit()) << "the report ran after its read failed";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: POSLBHead :-")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(LaybyeAudit, TheDemosEdgeLaybyesAreThere) {
    // The fixed open laybyes of branch 01 at the band edges.
    QStringList dates;
    for (const Row& h : rowsOf("SELECT LBDate FROM POSLBHead WHERE CO = '01' AND Branch = '01' AND Status = 'O' AND LBCustNo = '7'"))
        dates << h.s("LBDate");
    // The ages are turned back into dates from today, so the demo must have been built for the
    // same day.
    for (int age : brt::demo::kLaybyeEdgeAges)
        EXPECT_TRUE(dates.contains(today.addDays(-age).toString("yyyy/MM/dd"))) << "no open laybye aged " << age;
}

TEST_F(LaybyeAudit, RendersTheBands) {
    ASSERT_TRUE(runAudit(true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("LAYBYE AGE ANALYSIS"));
    EXPECT_TRUE(pdfText.contains("331 - 360 days"));
    EXPECT_TRUE(pdfText.contains("All open laybyes"));
    const QString total = QString::number(rows.value(0, "LayByes").toInt());
    // The space after the number keeps a total of 25 from matching a printed 250.
    EXPECT_TRUE(pdfText.contains(QRegularExpression("All open laybyes\\s+" + total + "\\s"))) << pdfText.toStdString();
}

}  // namespace

namespace {

// The valuation lists the same open laybyes the age analysis ages: their
// totals agree.
TEST_F(LaybyeAudit, AgreesWithTheValuationOfOpenLaybyes) {
    gAllowViewProfit = gAllowViewCost = QStringLiteral("Y");
    ASSERT_TRUE(runAudit());
    // Taken out of rows now, because printing RPS041 below replaces them.
    const double laybyes = rows.value(0, "LayByes").toDouble(), total = rows.value(0, "OpenBal").toDouble(),
                 paid = rows.value(0, "Paid").toDouble(), balance = rows.value(0, "Balance").toDouble();
    auto form = open("RPS041");
    ASSERT_TRUE(print(*form));
    double t = 0, p = 0, b = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        t += rows.value(r, "OpenBalance").toDouble();
        p += rows.value(r, "Paid").toDouble();
        b += rows.value(r, "Balance").toDouble();
    }
    // The valuation has one row per laybye, so its row count must equal the analysis's count.
    EXPECT_EQ(rows.rowCount(), int(laybyes));
    EXPECT_NEAR(t, total, 0.005);
    EXPECT_NEAR(p, paid, 0.005);
    EXPECT_NEAR(b, balance, 0.005);
}

}  // namespace
