// The age analyses (RDR012 monthly, RDR013 7-day, RDR014 by date) on the
// demo: the accounts and buckets of each criteria case against the aged
// balances and transactions read here, the buckets against the accounts'
// balances, the balance options at their boundaries on accounts made for
// them, the monthly grid with its Excel export and its drill-down into the
// account's statement, and a second monthly form beside the first.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/BrtGrid.h"
#include "core/StatusMessages.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <map>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>

namespace {

// The two arrays run in parallel: the same index is the same age band in the D and the B columns,
// from current at 0 to the oldest at 7. monthlyWanted relies on this to swap one set for the
// other, and the D names also serve as the column names of the printed rows.
const char* const kD[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
const char* const kB[] = {"BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};

// Rounds to two decimals with halves away from zero, so 0.004 becomes 0 and 0.01 stays. Comparing
// the result with 0 is therefore a test for less than half a cent, not for an exact zero.
double cents(double v) { return std::round(v * 100) / 100; }

class AgeAnalyses : public ReportFormTest {
protected:
    // An account of branch 01 with the aged balance row of period 113 given here.
    void account(const QString& acc, const QString& type, std::vector<double> d, std::vector<double> b = {}) {
        company(QStringLiteral("INSERT INTO DEBMaster (CO, Branch, Account, Name, AccountType, DefBranch, CRMCode, TermFromValue) VALUES "
                               "('01', '01', %1, %2, %3, '01', 'C01', 30)")
                    .arg(sg_Quoted(acc), sg_Quoted(QStringLiteral("Test ") + acc), sg_Quoted(type)));
        // Callers give only the leading buckets. Padding with zeros keeps the values in step with
        // the sixteen columns of the INSERT, so {0, -20} means -20 in D030 and nothing elsewhere.
        d.resize(8);
        b.resize(8);
        QStringList v;
        // Four decimals keep an amount such as 0.004 alive in the table; with two it would be
        // stored as 0.00 and the rounding boundary would no longer be tested. The D values must go
        // in before the B values to match the column list.
        for (double x : d) v << QString::number(x, 'f', 4);
        for (double x : b) v << QString::number(x, 'f', 4);
        company(QStringLiteral("INSERT INTO DEBBalance (CO, Branch, Account, AP, DCurr, D030, D060, D090, D120, D150, D180, DOver, BCurr, "
                               "B030, B060, B090, B120, B150, B180, BOver) VALUES ('01', '01', %1, 113, %2)")
                    .arg(sg_Quoted(acc), v.join(QStringLiteral(", "))));
    }
    // Fills in the criteria for period 113 and nothing more. The layout and the choice between
    // screen and report are left alone, so a test sets those afterwards on the same form.
    void monthly(TfrmReportBase& f, const char* option, bool zero, bool negative, bool accountType = false, const char* branch = "01") {
        choose(f, "cmbBranch", branch);
        f.Edit("edAP")->setText("113");
        choose(f, "cmbBalOptions", option);
        f.findChild<QCheckBox*>("chkZeroBals")->setChecked(zero);
        f.findChild<QCheckBox*>("chkNegBals")->setChecked(negative);
        f.findChild<QRadioButton*>(accountType ? "rbBalAccType" : "rbBalAP")->setChecked(true);
    }
    // The accounts the monthly analysis must list, from the aged balances.
    QStringList monthlyWanted(const QString& branch, int ap, const QString& option, bool zero, bool negative, bool accountType) {
        // The join pairs each master with its own branch's balance row, so an account kept by two
        // branches gives two lines, and one without a balance row for the period gives none.
        const auto rs = company(QStringLiteral("SELECT T0.Account, T0.AccountType, T1.* FROM DEBMaster T0 INNER JOIN DEBBalance T1 ON T0.CO = "
                                               "T1.CO AND T0.Branch = T1.Branch AND T0.Account = T1.Account WHERE T0.CO = '01' AND T1.AP = ") +
                                QString::number(ap) + (branch == "*ALL*" ? QString() : " AND T0.Branch = " + sg_Quoted(branch)));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // With the account default type, only accounts other than BF show their B buckets. The
            // array d is still read from the D columns for them, because the balance option is
            // tested on those whichever set is shown.
            const bool oi = accountType && rs.value(r, "AccountType").toString() != "BF";
            double shown = 0, d[8];
            for (int i = 0; i < 8; ++i) {
                shown += rs.value(r, oi ? kB[i] : kD[i]).toDouble();
                d[i] = rs.value(r, kD[i]).toDouble();
            }
            // Rounding has to come before the two filters: a total of 0.004 then counts as zero
            // and is dropped unless zero balances are asked for, and a total of -0.004 is not
            // treated as negative.
            shown = cents(shown);
            if (!zero && shown == 0) continue;
            if (!negative && shown < 0) continue;
            double from[8];
            from[7] = d[7];
            // Builds running totals from the oldest bucket back, so from[i] is everything aged i
            // bands or more. For {-500, 100} this gives from[1] = 100 and from[0] = -400.
            for (int i = 6; i >= 0; --i) from[i] = from[i + 1] + d[i];
            const int o = option.toInt();
            // Option 0 keeps every account, options 1 to 4 need a positive sum from band o-1
            // onwards, and 5 needs a negative sum from 30 days on. The margin is half of the
            // fourth decimal, so floating-point residue around zero does not count as a balance.
            const bool keep = o == 0 || (o >= 1 && o <= 4 ? from[o - 1] > 0.00005 : from[1] < -0.00005);
            if (keep) out << rs.value(r, 0).toString() + "|" + QString::number(shown, 'f', 2);
        }
        // The query has no ORDER BY, so the lines are sorted here and callers must sort their own
        // side before comparing. The account leads each line, which makes this account order as
        // well.
        return sorted(out);
    }
};

TEST_F(AgeAnalyses, MonthlyAccountsAndBucketsForEachCriteriaCase) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* option;
        bool zero, negative, accountType;
        QStringList lines;
    } cases[] = {
        {"*ALL*", "0", false, true, false, {"Balance Options=0 - All Accounts", "Balance Type=Period Balances", "Include ZERO Balances=NO",
                                            "Include NEGATIVE Balances=YES"}},
        {"01", "0", true, true, false, {"Include ZERO Balances=YES"}},
        {"01", "0", false, false, false, {"Include NEGATIVE Balances=NO"}},
        {"*ALL*", "1", false, true, true, {"Balance Type=Account Default"}},
        {"*ALL*", "2", false, true, false, {}},
        {"*ALL*", "4", false, true, false, {}},
        {"*ALL*", "5", false, true, false, {}},
        {"02", "0", false, true, true, {}},
    };
    // Collects the expected list of each case. If the demo data gave nearly the same accounts
    // whatever the criteria, the comparisons below would prove little, so at least six of the
    // eight lists must differ.
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 option %2 zero %3 neg %4 type %5").arg(c.branch, c.option).arg(c.zero).arg(c.negative).arg(c.accountType).toStdString());
        auto form = open("RDR012");
        monthly(*form, c.option, c.zero, c.negative, c.accountType, c.branch);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList want = monthlyWanted(c.branch, 113, c.option, c.zero, c.negative, c.accountType);
        // The lines take the same "account|total" form as monthlyWanted, so one comparison covers
        // both which accounts are listed and what total each shows.
        QStringList gotMoney;
        for (int r = 0; r < rows.rowCount(); ++r) gotMoney << value(rows, r, "Account") + "|" + QString::number(rows.value(r, "Balance").toDouble(), 'f', 2);
        EXPECT_EQ(sorted(gotMoney), want);
        distinct.insert(want.join(','));
        // Each row's buckets add up to its total; printed by branch, then account.
        QStringList order, seen;
        for (int r = 0; r < rows.rowCount(); ++r) {
            double sum = 0;
            for (const char* b : kD) sum += rows.value(r, b).toDouble();
            EXPECT_NEAR(sum, rows.value(r, "Balance").toDouble(), 0.005) << value(rows, r, "Account").toStdString();
            // D090Plus is a summary of the five bands from 90 days on. It repeats amounts already
            // in the buckets, which is why it is left out of the sum above.
            EXPECT_NEAR(rows.value(r, "D090Plus").toDouble(),
                        rows.value(r, "D090").toDouble() + rows.value(r, "D120").toDouble() + rows.value(r, "D150").toDouble() +
                            rows.value(r, "D180").toDouble() + rows.value(r, "DOver").toDouble(),
                        0.005);
            order << value(rows, r, "DefBranch") + "|" + value(rows, r, "Account");
        }
        // The comparison with the expected accounts sorts both sides and so says nothing about
        // print order. Here the rows are kept as they came and compared with a sorted copy of
        // themselves.
        seen = order;
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(order, seen) << "by default branch, then account";
        // The expected text takes the date range from the form's own edAPDates field, so the
        // printed period must agree with what the user saw on screen.
        EXPECT_TRUE(criteria.contains("Period=113 [" + form->Edit("edAPDates")->text() + "]")) << criteria.join('\n').toStdString();
        for (const QString& l : c.lines) EXPECT_TRUE(criteria.contains(l)) << l.toStdString() << " in " << criteria.join('\n').toStdString();
        EXPECT_EQ(request.repName, "RDR012");
    }
    EXPECT_GE(distinct.size(), 6) << "the criteria change the accounts listed";
}

// Checks the aged figures against a second source: balances are recomputed from the transactions
// instead of being read from the aged balance table that monthlyWanted uses.
TEST_F(AgeAnalyses, MonthlyBucketsAddUpToTheAccountsBalance) {
    auto form = open("RDR012");
    monthly(*form, "0", true, true, false, "*ALL*");
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 5);
    // Each row is an account at a branch that keeps it (an account may be
    // kept by two branches, and the row names only its default branch): per
    // account, the rows are its masters' ledgers and newest receipts there.
    std::map<QString, QStringList> got, want;
    const auto key = [](double balance, const QString& date, double amount) {
        return QString::number(balance, 'f', 2) + "|" + date + "|" + QString::number(amount, 'f', 2);
    };
    for (int r = 0; r < rows.rowCount(); ++r)
        got[value(rows, r, "Account")] << key(rows.value(r, "Balance").toDouble(), value(rows, r, "LastPayDate"),
                                              rows.value(r, "LastPayAmnt").toDouble());
    // Only accounts that the report listed are looked up. Whether the right accounts are listed is
    // the business of the tests that use monthlyWanted.
    for (const auto& [account, listed] : got) {
        const auto masters = company("SELECT Branch FROM DEBMaster WHERE CO = '01' AND Account = " + sg_Quoted(account));
        for (int m = 0; m < masters.rowCount(); ++m) {
            const QString of = " FROM DEBTxan T WHERE T.CO = '01' AND T.Branch = " + sg_Quoted(value(masters, m, "Branch")) +
                               " AND T.Account = " + sg_Quoted(account);
            // Debits add and everything else subtracts, over all periods up to and including 113,
            // so the result is a closing balance and not the movement of one period.
            const auto bal = company("SELECT SUM(CASE WHEN T.DrCr = 'D' THEN T.Amount ELSE -T.Amount END) AS B" + of + " AND T.AP <= 113");
            // The first row is the newest receipt, with the highest RecID deciding between
            // receipts of the same day. Unlike the balance, this is not limited by period. A
            // branch with no receipt expects an empty date and 0.00.
            const auto pay = company("SELECT T.TranDate, T.Amount" + of + " AND T.TxTp LIKE 'DEBPM%' ORDER BY T.TranDate DESC, T.RecID DESC");
            want[account] << key(bal.rowCount() ? bal.value(0, "B").toDouble() : 0.0, pay.rowCount() ? value(pay, 0, "TranDate") : QString(),
                                 pay.rowCount() ? pay.value(0, "Amount").toDouble() : 0.0);
        }
    }
    for (auto& [account, listed] : got) {
        // The rows do not say which branch they belong to, so the two sides cannot be paired one
        // by one. Sorting both lists compares them as sets that still count duplicates.
        listed.sort();
        QStringList& w = want[account];
        w.sort();
        EXPECT_EQ(listed, w) << account.toStdString() << ": balance|last paid|amount per branch that keeps it";
    }
}

// Each account sits on one edge of the filters, and all are in branch 01, the default branch of
// monthly. They must be inserted before the forms run, and the ZZ prefix sets them apart from the
// demo's own accounts.
TEST_F(AgeAnalyses, MonthlyBalanceOptionBoundaries) {
    account("ZZ0004", "BF", {0.004});
    account("ZZ0010", "BF", {0.01});
    account("ZZNEG2", "BF", {-500, 100});          // 30 days on above 0, total below
    account("ZZCUR5", "BF", {-50});                 // negative in the current bucket only
    account("ZZ30N5", "BF", {0, -20});              // negative from 30 days on
    account("ZZOI", "OI", {0, 0, 0, 0, 80}, {80});  // open item: B shown, D tested
    // Two cases to trace: under option 2, ZZNEG2 is listed because its sum from 30 days on is 100
    // although its total is -400, and it goes once negative balances are excluded. Under option 5,
    // ZZ30N5 qualifies with -20, while ZZCUR5 has 0 from 30 days on and does not.
    const struct {
        const char* option;
        bool zero, negative, accountType;
        QStringList listed;  // among the ZZ accounts
    } cases[] = {
        {"0", false, true, false, {"ZZ0010", "ZZ30N5", "ZZCUR5", "ZZNEG2", "ZZOI"}},
        {"0", true, true, false, {"ZZ0004", "ZZ0010", "ZZ30N5", "ZZCUR5", "ZZNEG2", "ZZOI"}},
        {"0", false, false, false, {"ZZ0010", "ZZOI"}},
        {"1", false, true, false, {"ZZ0010", "ZZOI"}},
        {"2", false, true, false, {"ZZNEG2", "ZZOI"}},
        {"2", false, false, false, {"ZZOI"}},
        {"4", false, true, false, {"ZZOI"}},
        {"5", false, true, false, {"ZZ30N5"}},
        {"4", false, true, true, {"ZZOI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("option %1 zero %2 neg %3 type %4").arg(c.option).arg(c.zero).arg(c.negative).arg(c.accountType).toStdString());
        auto form = open("RDR012");
        monthly(*form, c.option, c.zero, c.negative, c.accountType);
        ASSERT_TRUE(print(*form));
        QStringList zz;
        for (const QString& a : column(rows, "Account"))
            if (a.startsWith("ZZ")) zz << a;
        EXPECT_EQ(sorted(zz), sorted(c.listed));
        if (c.accountType)
            for (int r = 0; r < rows.rowCount(); ++r)
                if (value(rows, r, "Account") == "ZZOI") {
                    // The account holds its 80 in D120 and in BCurr. The report puts the B figures
                    // into its D columns, so the 80 must appear as current, even though option 4
                    // selected the account for its amount in D120.
                    EXPECT_EQ(rows.value(r, "DCurr").toDouble(), 80) << "the open-item buckets are shown";
                    EXPECT_EQ(rows.value(r, "D120").toDouble(), 0);
                }
    }
}

TEST_F(AgeAnalyses, MonthlyValidationAndPdf) {
    auto form = open("RDR012");
    form->Edit("edAP")->setText("0");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Period");
    for (const char* layout : {"rbLandscape", "rbPortrait"}) {
        SCOPED_TRACE(layout);
        auto f = open("RDR012");
        monthly(*f, "0", false, true, false, "*ALL*");
        // Has to follow monthly, which does not touch the layout. The portrait choice is visible
        // in the request as a different report name, RDR012A.
        f->findChild<QRadioButton*>(layout)->setChecked(true);
        ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join('\n').toStdString();
        EXPECT_EQ(request.repName, QString(layout) == "rbPortrait" ? "RDR012A" : "RDR012");
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_TRUE(pdfText.contains("Debtors Monthly Age Analysis")) << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains("Balance Options")) << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains("ABE001"));
        EXPECT_TRUE(pdfText.contains("Grand Total"));
    }
}

// The screen run: the grid of the form's own work table, its Excel export,
// and the double-click into the account's statement; a second form's run
// leaves the first one's table and grid alone.
TEST_F(AgeAnalyses, MonthlyGridExportAndDrillDownPerForm) {
    // The periods start at -1 so that a drill-down which never passed them cannot be mistaken for
    // one that did.
    struct Opened {
        QString account, name;
        int fromAP = -1, toAP = -1;
    } opened;
    int opens = 0;
    // Registers a plain widget in place of the statement form. The drill-down hands over its
    // arguments in the global gRetText and gRetInteger slots, so they are copied at the moment the
    // form is created, before anything else can overwrite them.
    sg_RegisterToolForm("TfrmDEB105", [&]() -> QWidget* {
        ++opens;
        opened = {gRetText[1], gRetText[2], gRetInteger[1], gRetInteger[2]};
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    auto first = open("RDR012");
    monthly(*first, "0", false, true, false, "01");
    first->findChild<QRadioButton*>("rbScreenReport")->setChecked(true);
    const int before = runs;
    first->dxPrintClick();
    EXPECT_EQ(runs, before) << "the screen run shows its grid, no report";
    auto* grid = first->findChild<BrtGrid*>("cxGrid1");
    ASSERT_NE(grid, nullptr);
    // isVisibleTo asks whether the grid would show if its form did, so the check does not depend
    // on the form being on screen.
    ASSERT_TRUE(grid->isVisibleTo(first.get()));
    const QStringList want = monthlyWanted("01", 113, "0", false, true, false);
    // Reads the accounts through the grid's filtered rows, in their order, so comparing the result
    // also tests the sequence of the rows.
    const auto gridAccounts = [&](BrtGrid* g) {
        QStringList out;
        for (int r : g->filteredRows()) out << g->cellValue(r, "Account").toString();
        return out;
    };
    QStringList wantAccounts;
    // Cuts the total off each "account|total" line. The list stays in the order monthlyWanted
    // sorted it.
    for (const QString& w : want) wantAccounts << w.section('|', 0, 0);
    EXPECT_EQ(gridAccounts(grid), wantAccounts) << "the grid lists the accounts in account order";
    EXPECT_EQ(grid->visibleColumns(), QStringList({"Account", "Name", "Balance", "DCurr", "D030", "D060", "D090", "D120", "D150", "D180",
                                                   "DOver", "CreditLimit", "LastPayDate", "LastPayAmnt"}));

    // A second form over another branch.
    auto second = open("RDR012");
    monthly(*second, "0", false, true, false, "02");
    second->findChild<QRadioButton*>("rbScreenReport")->setChecked(true);
    second->dxPrintClick();
    auto* grid2 = second->findChild<BrtGrid*>("cxGrid1");
    // The two lists have to differ, or the later check that the first grid kept its rows could not
    // tell the two forms' tables apart.
    EXPECT_NE(gridAccounts(grid2), gridAccounts(grid));

    // The first form's double-click reloads its own table.
    sg_RecordedDialogs().clear();
    QTableView* view = grid->view();
    // The signal is emitted by hand, without a mouse event that would select a cell, so the
    // current index must be set first. currentDataRow then gives the row whose account and name
    // the statement should receive.
    view->setCurrentIndex(view->model()->index(0, 0));
    const int row = grid->currentDataRow();
    ASSERT_GE(row, 0);
    Q_EMIT view->doubleClicked(view->currentIndex());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(opened.account, grid->cellValue(row, "Account").toString());
    EXPECT_EQ(opened.name, grid->cellValue(row, "Name").toString());
    EXPECT_EQ(opened.fromAP, sld_GetPrevAP(113, 4));
    EXPECT_EQ(opened.toAP, 113);
    EXPECT_FALSE(sg_RecordedDialogs().join('\n').contains("SQL Error")) << sg_RecordedDialogs().join('\n').toStdString();
    // If both forms filled one shared table, reloading after the double-click would bring branch
    // 02's rows into this grid.
    EXPECT_EQ(gridAccounts(grid), wantAccounts) << "the first form's rows after the second form's run";

    // Excel: the grid's rows read back from the workbook.
    QTemporaryDir x;
    const QString path = x.filePath("RDR012.xlsx");
    ASSERT_TRUE(grid->exportToXlsx(path));
    QProcess unzip;
    // An xlsx file is a zip archive, and -p writes the named parts to standard output. Cell texts
    // may be kept in the shared strings or in the sheet itself, so both are read. The test needs
    // the unzip program; without it the output is empty and the checks below fail.
    unzip.start("unzip", {"-p", path, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    unzip.waitForFinished(30000);
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(xml.contains("Total Due")) << "the captions head the sheet";
    for (const QString& a : wantAccounts) EXPECT_TRUE(xml.contains(a)) << a.toStdString();
    // The registered factory refers to local variables of this test, so it must not outlive them.
    sg_UnregisterToolForm("TfrmDEB105");
}

TEST_F(AgeAnalyses, SevenDayAccountsWithABalanceAndBucketsThatAddUp) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* account;
        QStringList lines;
    } cases[] = {
        {"*ALL*", "", {}},
        {"02", "", {"Branch=02 - Riverside"}},
        {"*ALL*", "HIL001", {"Account=HIL001 Hilltop Farm Stall"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 account %2").arg(c.branch, c.account).toStdString());
        logIn(*c.account ? "01" : "HO");  // the account is looked up in the debtor-share branch
        auto form = open("RDR013");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAccount")->setText(c.account);
        // Setting the text from code does not raise editingFinished, so it is emitted here to make
        // the form react as it would when a user leaves the field.
        if (*c.account) Q_EMIT form->Edit("edAccount")->editingFinished();
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        // Independently: every account's balance of the current period.
        const auto rs = company(QStringLiteral("SELECT T0.Account, (SELECT SUM(CASE WHEN T.DrCr = 'D' THEN T.Amount ELSE -T.Amount END) FROM "
                                               "DEBTxan T WHERE T.CO = T0.CO AND T.Branch = T0.Branch AND T.Account = T0.Account AND T.AP <= 113) "
                                               "AS B FROM DEBMaster T0 WHERE T0.CO = '01'") +
                                (QString(c.branch) == "*ALL*" ? QString() : " AND T0.DefBranch = " + sg_Quoted(c.branch)) +
                                (*c.account ? " AND T0.Account = " + sg_Quoted(c.account) : QString()) + " ORDER BY T0.Account");
        QStringList want;
        // Accounts whose balance rounds to zero cents are left out of the expected list, so the
        // report must not print them.
        for (int r = 0; r < rs.rowCount(); ++r)
            if (cents(rs.value(r, "B").toDouble()) != 0) want << value(rs, r, "Account") + "|" + QString::number(cents(rs.value(r, "B").toDouble()), 'f', 2);
        QStringList got;
        bool negative = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const double balance = rows.value(r, "Balance").toDouble();
            got << value(rows, r, "Account") + "|" + QString::number(balance, 'f', 2);
            double sum = 0;
            for (const char* b : {"D007", "D014", "D021", "D030", "DOver"}) {
                sum += rows.value(r, b).toDouble();
                // Multiplying by the sign of the balance lets one check serve both directions.
                // With a balance of -120, a bucket of -120 becomes 120 and passes, while a bucket
                // of 10 becomes -10 and fails.
                EXPECT_GE(rows.value(r, b).toDouble() * (balance < 0 ? -1 : 1), -0.005) << "a bucket on the balance's side";
            }
            EXPECT_NEAR(sum, balance, 0.02) << value(rows, r, "Account").toStdString();
            EXPECT_NEAR(rows.value(r, "AmountDUE").toDouble(), balance, 0.02);
            // In this report DCurr carries the whole balance and is not an age band, so it is not
            // part of the sum of buckets.
            EXPECT_EQ(rows.value(r, "DCurr").toDouble(), balance);
            negative = negative || balance < 0;
        }
        EXPECT_EQ(got, want);
        if (*c.account) { EXPECT_TRUE(negative) << "HIL001 pays more than it buys: the negative-balance procedure"; }
        for (const QString& l : c.lines) EXPECT_TRUE(criteria.contains(l)) << l.toStdString() << " in " << criteria.join('\n').toStdString();
    }
    // Terms as the report prints them.
    auto form = open("RDR013");
    // The form must be on screen first; otherwise it would already count as not visible and the
    // closing check at the end would pass without proving anything.
    form->show();
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edAccount")->setText("OBR001");
    ASSERT_TRUE(print(*form, true));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(value(rows, 0, "Terms"), "60 S/Stm");
    EXPECT_TRUE(pdfText.contains("7 Days Age Analysis")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Account") && pdfText.contains("OBR001"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
    EXPECT_TRUE(form->isVisible()) << "it closes once the run has ended";
    // The close takes effect only when the event loop runs, so the form is still visible right
    // after printing and pending events have to be processed before the second check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible()) << "the form closes after its report";
}

TEST_F(AgeAnalyses, ByDateTransactionsPastTheirTerms) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* account;
        const char* date;
        const char* type;
    } cases[] = {
        {"*ALL*", "", "2024/03/15", "S"}, {"*ALL*", "", "2024/01/31", "D"}, {"02", "", "2024/03/15", "D"}, {"*ALL*", "OBR001", "2024/03/15", "S"},
    };
    QSet<int> counts;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 account %2 date %3 type %4").arg(c.branch, c.account, c.date, c.type).toStdString());
        logIn(*c.account ? "01" : "HO");
        auto form = open("RDR014");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAccount")->setText(c.account);
        if (*c.account) Q_EMIT form->Edit("edAccount")->editingFinished();
        form->Edit("edDate")->setText(c.date);
        choose(*form, "cmbRepType", c.type);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QDate on = QDate::fromString(c.date, "yyyy/MM/dd");
        // Here transactions are tied to the master by their source branch, and the branch
        // criterion also applies to that one, unlike the 7-day test, which filters on the default
        // branch.
        const auto rs = company(QStringLiteral("SELECT T0.DefBranch, T0.Account, T0.TermFromValue, T1.DocNo, T1.TranDate, T1.DrCr, T1.Balance FROM "
                                               "DEBMaster T0, DEBTxan T1 WHERE T1.CO = T0.CO AND T1.SourceBranch = T0.Branch AND T1.Account = "
                                               "T0.Account AND T0.CO = '01'") +
                                (QString(c.branch) == "*ALL*" ? QString() : " AND T1.SourceBranch = " + sg_Quoted(c.branch)) +
                                (*c.account ? " AND T0.Account = " + sg_Quoted(c.account) : QString()));
        QStringList want;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const double bal = rs.value(r, "Balance").toDouble();
            const qint64 days = QDate::fromString(value(rs, r, "TranDate"), "yyyy/MM/dd").daysTo(on);
            // Settled items and items still within their terms are skipped; an item exactly at its
            // term stays. With 30 days and 2024/03/15, a transaction of 2024/02/14 is 30 days old
            // and listed, and one of 2024/02/15 is 29 days old and not. Transactions after the
            // date give negative days.
            if (cents(bal) == 0 || days < rs.value(r, "TermFromValue").toInt()) continue;
            want << QStringList{value(rs, r, "DefBranch"), value(rs, r, "Account"), value(rs, r, "DocNo"), QString::number(days),
                                QString::number(value(rs, r, "DrCr") == "D" ? bal : -bal, 'f', 2)}
                        .join('|');
        }
        // Sorts on default branch, account and document number only. Days and amount are text
        // here, so including them would order 100 before 30. The report's rows are compared
        // unsorted and must follow the same order.
        std::sort(want.begin(), want.end(), [](const QString& a, const QString& b) {
            return a.section('|', 0, 2) < b.section('|', 0, 2);
        });
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << QStringList{value(rows, r, "DEFBranch"), value(rows, r, "Account"), value(rows, r, "DocNo"), value(rows, r, "Days"),
                               QString::number(rows.value(r, "InvBal").toDouble(), 'f', 2)}
                       .join('|');
            EXPECT_EQ(value(rows, r, "Details"), QString(c.type) == "D" ? "Y" : "N");
        }
        EXPECT_EQ(got, want);
        // Records how many rows each case gave. At least three different sizes among the four
        // cases show that the criteria really narrow the list.
        counts.insert(int(got.size()));
        if (*c.account) {
            ASSERT_GE(criteria.size(), 2);
            EXPECT_EQ(criteria[0], "Account=OBR001 - O'Brien Roofing");
            EXPECT_EQ(criteria[1], "Account=OBR001 O'Brien Roofing");
        }
    }
    EXPECT_GE(counts.size(), 3) << "the criteria change the transactions listed";
    // A blank date is refused after the confirmation.
    auto form = open("RDR014");
    form->Edit("edDate")->clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Please Enter Valid Date!");
    // The report, in detail and in summary.
    for (const char* type : {"D", "S"}) {
        auto f = open("RDR014");
        choose(*f, "cmbBranch", "*ALL*");
        f->Edit("edDate")->setText("2024/03/15");
        choose(*f, "cmbRepType", type);
        ASSERT_TRUE(print(*f, true));
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // The document number of the first row is looked up in the PDF below, so there must be at
        // least one row. The number has to appear in detail and be absent from the summary.
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains("Age Analysis By Date")) << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains("Grand Total"));
        EXPECT_EQ(pdfText.contains(value(rows, 0, "DocNo")), QString(type) == "D") << "the documents only in detail";
    }
}

}  // namespace
