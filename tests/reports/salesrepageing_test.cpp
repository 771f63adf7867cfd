// The age analysis by salesrep (RDR029 and its unit repRDR029) on the demo
// and on accounts made for the balance options' boundaries: the accounts
// listed, their fixed-point buckets, the order by default branch, salesrep
// and account, the criteria lines and the outcome the form shows.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <cmath>

namespace {

// The eight ageing columns run from newest to oldest, and the tests rely on the positions: index 4
// is D120 and index 7 is DOver. The INSERT in account() names its columns in the same order, so a
// change here must be made there too.
const char* const kD[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};

// account() puts a customer and its balances into the company database, run() prints the report
// with one set of criteria, and zz() reads back which of the made accounts came out.
class SalesrepAgeing : public ReportFormTest {
protected:
    // Writes one DEBMaster row and its DEBBalance row for period 113. The branch holding the
    // account and its default branch are separate arguments, because the report selects by the
    // first and sorts by the second.
    void account(const QString& acc, const char* branch, const char* defBranch, const char* crm, const char* rep, std::vector<double> d) {
        company(QStringLiteral("INSERT INTO DEBMaster (CO, Branch, Account, Name, AccountType, DefBranch, CRMCode, SalesRep) VALUES "
                               "('01', %1, %2, %3, 'BF', %4, %5, %6)")
                    .arg(sg_Quoted(branch), sg_Quoted(acc), sg_Quoted("Test " + acc), sg_Quoted(defBranch), sg_Quoted(crm), sg_Quoted(rep)));
        // Callers may give just the leading buckets. The rest become zero, so {50} means 50 in
        // DCurr and nothing older.
        d.resize(8);
        QStringList v;
        // Four decimals keep an amount below a cent alive in the SQL text: 0.004 is written as
        // 0.0040, where two decimals would turn it into 0.00.
        for (double x : d) v << QString::number(x, 'f', 4);
        company(QStringLiteral("INSERT INTO DEBBalance (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver) VALUES "
                               "('01', %1, %2, 113, %3)")
                    .arg(sg_Quoted(branch), sg_Quoted(acc), v.join(", ")));
    }
    // Opens a fresh form for each call, so no criteria carry over from the run before. The result
    // of print() is not checked here; the status text is kept for the caller to judge.
    void run(const char* branch, const char* option, bool zero, bool negative) {
        auto form = open("RDR029");
        choose(*form, "cmbBranch", branch);
        choose(*form, "cmbBalOptions", option);
        form->findChild<QCheckBox*>("chkZeroBals")->setChecked(zero);
        form->findChild<QCheckBox*>("chkNegBals")->setChecked(negative);
        print(*form);
        status = sg_StatusMessage(1).text;
    }
    // Leaves out the accounts of the demo, so that a test can state its full expected list from
    // the ZZ accounts it made.
    QStringList zz() const {
        QStringList out;
        for (const QString& a : column(rows, "Account"))
            if (a.startsWith("ZZ")) out << a;
        return out;
    }
    QString status;
};

TEST_F(SalesrepAgeing, AccountsAndBucketsForEachCriteriaCase) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* option;
        bool zero, negative;
    } cases[] = {{"*ALL*", "0", false, true}, {"*ALL*", "0", true, true}, {"01", "0", false, false}, {"*ALL*", "1", false, true},
                 {"*ALL*", "3", false, true}, {"*ALL*", "5", false, true}, {"*ALL*", "6", false, true}, {"02", "2", false, true}};
    // Holds the expected result of each case as one joined string, to show at the end that the
    // cases really select different accounts.
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 option %2 zero %3 neg %4").arg(c.branch, c.option).arg(c.zero).arg(c.negative).toStdString());
        run(c.branch, c.option, c.zero, c.negative);
        // Independently, from the aged balances and the CRM list.
        const auto rs = company(QStringLiteral("SELECT T0.DefBranch, T0.Account, T0.SalesRep, T1.* FROM DEBMaster T0 INNER JOIN DEBBalance T1 ON "
                                               "T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account WHERE T0.CO = '01' AND "
                                               "T1.AP = 113 AND T0.CRMCode IN (SELECT CRMCode FROM DEBCRMMaster WHERE CO = '01')") +
                                (QString(c.branch) == "*ALL*" ? QString() : " AND T0.Branch = " + sg_Quoted(c.branch)));
        QStringList want;
        for (int r = 0; r < rs.rowCount(); ++r) {
            double d[8], total = 0;
            // The inner assignment fills d[i] while the same value is added to the total, so the
            // bucket sums below can use the array.
            for (int i = 0; i < 8; ++i) total += d[i] = rs.value(r, kD[i]).toDouble();
            // The total is rounded to cents before it is tested for zero or below: 0.004 becomes 0
            // and counts as a zero balance, while 0.01 stays.
            total = std::round(total * 100) / 100;
            if (!c.zero && total == 0) continue;
            if (!c.negative && total < 0) continue;
            // Each sum takes its bucket and all older ones, built up from the oldest. With -10 in
            // D120 and 15 in DOver, from120 is 5, and with nothing newer the other sums are 5 as
            // well.
            const double from120 = d[4] + d[5] + d[6] + d[7], from90 = from120 + d[3], from60 = from90 + d[2], from30 = from60 + d[1];
            const double all = from30 + d[0];
            const int o = QString(c.option).toInt();
            // Option 0 keeps every account that passed the two checkbox tests. Options 1 to 5 need
            // a sum above zero from a rising age onwards, and 6 takes accounts whose whole balance
            // is below zero.
            const bool keep = o == 0 || (o == 1 && all > 0) || (o == 2 && from30 > 0) || (o == 3 && from60 > 0) || (o == 4 && from90 > 0) ||
                              (o == 5 && from120 > 0) || (o == 6 && all < 0);
            if (keep) want << value(rs, r, "Account") + "|" + QString::number(total, 'f', 2) + "|" + QString::number(from120, 'f', 2);
        }
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "Account") + "|" + QString::number(rows.value(r, "Balance").toDouble(), 'f', 2) + "|" +
                       QString::number(rows.value(r, "D120Over").toDouble(), 'f', 2);
        // Both sides are sorted because this compares content alone: account, balance and the 120
        // days on figure, each to two decimals. The order of the rows has its own check below.
        EXPECT_EQ(sorted(got), sorted(want));
        distinct.insert(sorted(want).join(','));
        // The selection finds accounts; the options may leave none to print.
        EXPECT_EQ(status, "Report Printed.. ") << sg_RecordedDialogs().join('\n').toStdString();
        if (want.isEmpty()) continue;
        // The code of the option is fixed by the test, but the description behind " -" is taken
        // from the report's own line. So the check holds for the code and the layout, whatever the
        // wording.
        EXPECT_TRUE(criteria.contains("Balance Options=" + QString(c.option) + " -" +
                                      criteria.filter("Balance Options=").value(0).section(" -", 1)));
        EXPECT_EQ(criteria.contains("Include ZERO Balances="), c.zero);
        EXPECT_EQ(criteria.contains("Include NEGATIVE Balances="), c.negative);
        // By default branch, salesrep and account.
        QStringList order;
        // The tab sorts before any printable character, so comparing the joined text gives the
        // same order as comparing the three fields one after the other.
        for (int r = 0; r < rows.rowCount(); ++r) order << value(rows, r, "DefBranch") + "\t" + value(rows, r, "RepCode") + "\t" + value(rows, r, "Account");
        QStringList byKey = order;
        std::sort(byKey.begin(), byKey.end());
        EXPECT_EQ(order, byKey);
    }
    // At least six of the eight cases must expect different results, or the demo data would not
    // tell the options apart.
    EXPECT_GE(distinct.size(), 6);
}

TEST_F(SalesrepAgeing, BalanceOptionBoundariesBranchAndSalesreps) {
    // This and the next account lie on either side of the rounding to cents: 0.004 is listed only
    // when zero balances are included, 0.01 is listed without them.
    account("ZZ0004", "01", "01", "C01", "R01", {0.004});
    account("ZZ0010", "01", "01", "C01", "R01", {0.01});
    // The total is -400 but 100 is 30 days old, so options 2 and 6 both list it, and option 2
    // drops it once negative balances are left out.
    account("ZZNEG2", "01", "01", "C01", "R02", {-500, 100});
    account("ZZ120A", "01", "01", "C01", "R02", {0, 0, 0, 0, -10, 0, 0, 15});  // 120 days on summed: 5 above 0
    account("ZZNOCR", "01", "01", "C99", "R01", {50});                          // no CRM row: never listed
    account("ZZOTHR", "02", "01", "C01", "R01", {70});                          // held by branch 02, default branch 01
    account("ZZNORP", "01", "01", "C01", "R03", {30});                          // R03 is a rep of branch 02 only
    const struct {
        const char* branch;
        const char* option;
        bool zero, negative;
        QStringList listed;
    } cases[] = {
        {"01", "0", false, true, {"ZZ0010", "ZZ120A", "ZZNEG2", "ZZNORP"}},
        {"01", "0", true, true, {"ZZ0004", "ZZ0010", "ZZ120A", "ZZNEG2", "ZZNORP"}},
        {"01", "2", false, true, {"ZZ120A", "ZZNEG2"}},
        {"01", "2", false, false, {"ZZ120A"}},
        {"01", "5", false, true, {"ZZ120A"}},
        {"01", "6", false, true, {"ZZNEG2"}},
        {"*ALL*", "1", false, true, {"ZZ0010", "ZZ120A", "ZZNORP", "ZZOTHR"}},
        {"02", "0", false, true, {"ZZOTHR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 option %2 zero %3 neg %4").arg(c.branch, c.option).arg(c.zero).arg(c.negative).toStdString());
        run(c.branch, c.option, c.zero, c.negative);
        EXPECT_EQ(sorted(zz()), sorted(c.listed));
    }
    // The account whose salesrep is not one of its default branch's sorts
    // first there, with no code.
    run("01", "0", false, true);
    QStringList reps;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "DefBranch") == "01") reps << value(rows, r, "RepCode");
    // first() may not be called on an empty list, so the test has to stop here if no row came out.
    ASSERT_FALSE(reps.isEmpty());
    EXPECT_EQ(reps.first(), "");
}

TEST_F(SalesrepAgeing, ValidationNoDataAndPdf) {
    auto form = open("RDR029");
    form->Edit("edAP")->setText("0");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Period");
    // With its balances removed, period 112 is accepted as input but selects nothing, which leads
    // to the message for no data instead of the one for a missing period.
    company("DELETE FROM DEBBalance WHERE AP = 112");
    auto empty = open("RDR029");
    empty->Edit("edAP")->setText("112");
    // The run counter is noted before the click, to show that the report is not run at all when
    // the selection is empty.
    const int before = runs;
    empty->dxPrintClick();
    EXPECT_EQ(runs, before);
    EXPECT_EQ(sg_StatusMessage(1).text, "NO Data Found for Selection");
    auto f = open("RDR029");
    choose(*f, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*f, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Age Analysis by Salesrep")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Balance Options"));
    EXPECT_TRUE(pdfText.contains("ABE001"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
