// The debtors without movement (RDR011) on the demo: each account's last
// transaction by entry on or before the date against the transactions read
// here, its balance, the balance options, and a failing balance procedure.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/db/ProcedureRegistry.h"
#include "core/db/DbError.h"
#include "reporting/procedures/EmbeddedProcedures.h"

#include <cmath>

namespace {

// Drives the RDR011 form through a run and compares the rows it lists with a second calculation
// made straight from the tables. run fills in the form and prints it, which leaves rows, criteria,
// result and pdfText in the fixture; got turns those rows into text lines, and wanted builds lines
// of the same shape from the transactions and aged balances. The first test compares the two lists
// as they stand, so wanted has to give the report's order as well as its content, and the test's
// own accounts must be inserted before the first run.
class NoMovement : public ReportFormTest {
protected:
    // The result of print is dropped here, so that a run meant to fail can take the same path;
    // callers look at rows, runs, result or the recorded dialogs instead.
    void run(const char* branch, const QString& date, const char* option, bool pdf = false) {
        auto form = open("RDR011");
        choose(*form, "cmbBranch", branch);
        form->Edit("edDate")->setText(date);
        choose(*form, "cmbBalOptions", option);
        print(*form, pdf);
    }
    // Account|TranDate|TxTp description|Amount|Balance, the last entry of
    // each account without a transaction after the date; its balance and
    // aged balance those of the branch that keeps it.
    QStringList wanted(const char* branch, const QString& date, const char* option) {
        // The date is left out of the query because rows after it are needed too: they tell which
        // accounts have moved. The branch criterion is matched against SourceBranch, while the
        // balances below go by Branch, and the two may differ for one row.
        const auto tx = company(QStringLiteral("SELECT T0.Branch, T0.Account, T0.TranDate, T0.TxTp, T0.Amount, T0.RecID FROM DEBTxan T0 "
                                               "WHERE T0.CO = '01'") +
                                (QString(branch) == "*ALL*" ? QString() : " AND T0.SourceBranch = " + sg_Quoted(branch)));
        QMap<QString, int> last;
        QSet<QString> moved;
        for (int r = 0; r < tx.rowCount(); ++r) {
            const QString a = value(tx, r, "Account");
            // Dates are yyyy/MM/dd text, so comparing strings compares days. A row after the date
            // marks its account and cannot become its last entry; an empty date marks no account.
            if (!date.isEmpty() && value(tx, r, "TranDate") > date) {
                moved.insert(a);
                continue;
            }
            // The highest RecID wins, whatever its date. For ZZOLD the entry of 2023/08/02 goes in
            // after that of 2023/08/05, so last ends on the earlier date.
            if (!last.contains(a) || tx.value(r, "RecID").toInt() > tx.value(last[a], "RecID").toInt()) last[a] = r;
        }
        QStringList out;
        // QMap runs in key order, which gives the lines by account, the order the report is
        // checked for.
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            // An account with entries on both sides of the date is in last and in moved; this
            // drops it.
            if (moved.contains(it.key())) continue;
            const int r = it.value();
            const QString keptBy = sg_Quoted(value(tx, r, "Branch"));
            const auto aged = company("SELECT * FROM DEBBalance WHERE CO = '01' AND Branch = " + keptBy + " AND AP = 113 AND Account = " +
                                      sg_Quoted(it.key()));
            // total takes the eight age columns, from30 the same without DCurr. Without a
            // DEBBalance row both stay 0.
            double total = 0, from30 = 0;
            if (aged.rowCount())
                for (const char* c : {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"}) {
                    total += aged.value(0, c).toDouble();
                    if (QString(c) != "DCurr") from30 += aged.value(0, c).toDouble();
                }
            const QString o = option;
            // Options 1, 2 and 6 keep a positive total, a positive amount outside DCurr and a
            // negative total; 7 keeps a zero total or no aged row, and 0 filters nothing. ZZOLD
            // with 120 in DCurr passes 1 but not 2, ZZDUE with 80 in D060 passes both, and ZZCRED
            // with -50 passes 6. The 0.00005 margin keeps a sum of doubles that misses zero by a
            // rounding error from counting as a balance.
            if (o == "1" && !(aged.rowCount() && total > 0.00005)) continue;
            if (o == "2" && !(aged.rowCount() && from30 > 0.00005)) continue;
            if (o == "6" && !(aged.rowCount() && total < -0.00005)) continue;
            if (o == "7" && aged.rowCount() && std::abs(total) > 0.00005) continue;
            // The balance is summed from the transactions, debits plus and the rest minus, up to
            // AP 113 and without regard to the date: ZZOLD comes to 100 + 20 = 120.
            const auto bal = company("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) AS B FROM DEBTxan WHERE CO = '01' AND "
                                     "Branch = " + keptBy + " AND AP <= 113 AND Account = " + sg_Quoted(it.key()));
            // A type without a description gives an empty field rather than dropping the account.
            const auto desc = cData.BrantelCommon.Execute("SELECT TxTpDesc FROM vcSysTxTp WHERE Suite = 'BRANTEL' AND TxTp = " +
                                                          sg_Quoted(value(tx, r, "TxTp")));
            out << QStringList{it.key(), value(tx, r, "TranDate"), desc.rowCount() ? value(desc, 0, "TxTpDesc") : QString(),
                               QString::number(tx.value(r, "Amount").toDouble(), 'f', 2),
                               QString::number(std::round(bal.value(0, "B").toDouble() * 100) / 100, 'f', 2)}
                       .join('|');
        }
        return out;
    }
    // Field order, decimals and rounding match wanted, so that a difference between the lists is
    // one in the data. The rows keep the order of the report.
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "Account"), value(rows, r, "LastTxanDate"), value(rows, r, "LastTxTp"),
                               QString::number(rows.value(r, "LastTxTpAmount").toDouble(), 'f', 2),
                               QString::number(std::round(rows.value(r, "Balance").toDouble() * 100) / 100, 'f', 2)}
                       .join('|');
        return out;
    }
};

TEST_F(NoMovement, LastTransactionOnOrBeforeTheDateForEachCriteriaCase) {
    // An entry made late but dated early is the last one all the same; an
    // account whose only transaction is after the date is not listed, nor
    // one that moved after it; one without an aged balance counts as a zero
    // balance.
    company("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount) VALUES "
            "('01', '01', '01', 'ABE001', 106, 'DEBJDR', 'LATE1', '2023/08/02', 'D', 12.5), "
            "('01', '01', '01', 'ZZOLD', 106, 'DEBJDR', 'OLD1', '2023/08/05', 'D', 100), "
            "('01', '01', '01', 'ZZOLD', 106, 'DEBJDR', 'OLD2', '2023/08/02', 'D', 20), "
            "('01', '01', '01', 'ZZDUE', 105, 'DEBJDR', 'DUE1', '2023/07/20', 'D', 80), "
            "('01', '01', '01', 'ZZCRED', 105, 'DEBJCR', 'CRED1', '2023/07/01', 'C', 50), "
            "('01', '01', '01', 'ZZLATE', 113, 'DEBJDR', 'AFTER1', '2024/03/14', 'D', 40), "
            "('01', '01', '01', 'ZZNOAG', 106, 'DEBJDR', 'NOAGE1', '2023/08/03', 'D', 0)");
    company("INSERT INTO DEBMaster (CO, Branch, Account, Name) VALUES ('01', '01', 'ZZOLD', 'Old Entries'), ('01', '01', 'ZZDUE', 'Overdue'), "
            "('01', '01', 'ZZCRED', 'In Credit'), ('01', '01', 'ZZLATE', 'Late Starter'), ('01', '01', 'ZZNOAG', 'No Ageing')");
    // ZZNOAG has a master but gets no row here, which makes it the account without an aged
    // balance.
    company("INSERT INTO DEBBalance (CO, Branch, Account, AP, DCurr, D060, DOver) VALUES ('01', '01', 'ZZOLD', 113, 120, 0, 0), "
            "('01', '01', 'ZZDUE', 113, 0, 80, 0), ('01', '01', 'ZZCRED', 113, -50, 0, 0)");
    const struct {
        const char* branch;
        const char* date;
        const char* option;
    } cases[] = {{"*ALL*", "2023/09/30", "0"}, {"*ALL*", "", "0"}, {"02", "2023/12/31", "0"}, {"*ALL*", "2023/09/30", "1"},
                 {"*ALL*", "2023/09/30", "2"}, {"*ALL*", "2023/09/30", "6"}, {"*ALL*", "2023/09/30", "7"}};
    // Collects the wanted list of each case. Seven cases must leave seven different lists, or some
    // criterion would pass without having changed anything.
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 date %2 option %3").arg(c.branch, c.date, c.option).toStdString());
        run(c.branch, c.date, c.option);
        const QStringList want = wanted(c.branch, c.date, c.option);
        EXPECT_EQ(got(), want);
        distinct.insert(want.join(','));
        EXPECT_TRUE(criteria.contains("No Sales Since=" + QString(c.date))) << criteria.join('\n').toStdString();
        // filter keeps the lines that contain the text, so a missing option line fails as well as
        // a doubled one.
        EXPECT_TRUE(criteria.filter("Balance Options=" + QString(c.option) + " - ").size() == 1);
        const QStringList accounts = column(rows, "Account");
        // Skipped for the empty date, where no entry counts as too late and both accounts may be
        // listed.
        if (*c.date) {
            EXPECT_FALSE(accounts.contains("ZZLATE"));
            EXPECT_FALSE(accounts.contains("ABE001")) << "ABE001 moved after the date";
            // No account listed has moved since the date.
            for (const QString& a : accounts)
                EXPECT_EQ(company("SELECT COUNT(*) FROM DEBTxan WHERE CO = '01' AND Account = " + sg_Quoted(a) + " AND TranDate > " +
                                  sg_Quoted(c.date) + (QString(c.branch) == "*ALL*" ? QString() : " AND SourceBranch = " + sg_Quoted(c.branch)))
                              .value(0, 0)
                              .toInt(),
                          0)
                    << a.toStdString();
        }
        if (QString(c.option) == "0" && QString(c.branch) == "*ALL*" && *c.date) {
            // Has to stop the test here, because indexOf gives -1 for a missing account and the
            // next line uses it as a row number.
            ASSERT_TRUE(accounts.contains("ZZOLD"));
            EXPECT_EQ(value(rows, int(accounts.indexOf("ZZOLD")), "LastTxanDate"), "2023/08/02") << "the newest entry, not the newest date";
        }
        if (QString(c.option) == "7") { EXPECT_TRUE(accounts.contains("ZZNOAG")); }
        if (QString(c.option) == "1") { EXPECT_FALSE(accounts.contains("ZZNOAG")); }
    }
    EXPECT_EQ(distinct.size(), std::size(cases));
    // Option 0 leaves ZZOLD among the rows, so the PDF must hold it.
    run("*ALL*", "2023/09/30", "0", true);
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Debtors No Movement Report")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("No Sales Since"));
    EXPECT_TRUE(pdfText.contains("ZZOLD"));
    EXPECT_TRUE(pdfText.contains("Accounts"));
}

// Every account, whichever branch keeps it, with the balance its master
// keeps: the head office's and branch 02's accounts too.
TEST_F(NoMovement, EachAccountWithTheBalanceOfTheBranchThatKeepsIt) {
    run("*ALL*", "", "0");
    // With no date and no balance option no account drops out, so the rows can be matched one to
    // one with the masters that have transactions in their own branch.
    const auto masters = company("SELECT M.Account, M.Branch, M.Balance FROM DEBMaster M WHERE M.CO = '01' AND EXISTS (SELECT 1 FROM "
                                 "DEBTxan X WHERE X.CO = M.CO AND X.Branch = M.Branch AND X.Account = M.Account)");
    QStringList want, branches;
    for (int r = 0; r < masters.rowCount(); ++r) {
        want << value(masters, r, "Account") + '|' + sg_SqlNumber(masters.value(r, "Balance").toDouble(), 2);
        branches << value(masters, r, "Branch");
    }
    // Without these branches in the demo, the comparison below would prove nothing about accounts
    // kept elsewhere than in 01.
    EXPECT_TRUE(branches.contains("HO") && branches.contains("02"));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r) got << value(rows, r, "Account") + '|' + sg_SqlNumber(rows.value(r, "Balance").toDouble(), 2);
    // The query above sets no order, so both sides are sorted before they are compared.
    EXPECT_EQ(sorted(got), sorted(want));
}

// A balance procedure that raises ends the run with the system's error; no
// report and no half-filled table.
TEST_F(NoMovement, AFailingBalanceProcedureEndsTheRun) {
    // The stub takes the procedure's name in a registry shared by the whole process, so it answers
    // the call made during the run below.
    brt::db::ProcedureRegistry::instance().addProcedure("DEB_Get_CurrentBalance", [](brt::db::Connection&, const brt::db::ProcArgs&) -> brt::db::ResultSet {
        throw brt::db::DbError(brt::db::DbError::Kind::Sql, "balance unavailable");
    });
    const int before = runs;
    run("*ALL*", "", "0");
    // Puts the embedded procedures back before the checks; the registry outlives this test, and
    // later ones would otherwise meet the throwing stub.
    brt_RegisterEmbeddedProcedures();
    EXPECT_EQ(runs, before);
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("balance unavailable")) << sg_RecordedDialogs().join('\n').toStdString();
}

}  // namespace
