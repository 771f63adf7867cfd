// The debtor age analyses of one branch on the demo, each by its own branch
// rule, every account at the balance its master keeps (its ledger): the
// monthly analysis (RDR012) and the analysis by salesrep (RDR029) take the
// accounts the branch holds, the latter only those with a CRM manager; the
// 7-day analysis (RDR013) the accounts whose default branch it is, wherever
// they are held; the age analysis by date (RDR014) prints each account's
// master balance beside its open items.
#include "support/ReportFormFixture.h"

#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

class AgedBranches : public ReportFormTest {
protected:
    // Account|balance of the rows of the last run.
    QStringList reportedBalances(const char* column = "Balance") const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << value(rows, r, "Account") + '|' + sg_SqlNumber(rows.value(r, column).toDouble(), 2);
        return sorted(out);
    }
    // Account|ledger balance of the masters a rule takes, with a balance.
    QStringList ledger(const QString& rule) {
        const auto rs = company("SELECT M.Account, SUM(CASE WHEN X.DrCr = 'D' THEN X.Amount ELSE -X.Amount END) AS Balance FROM DEBMaster M "
                                "INNER JOIN DEBTxan X ON X.CO = M.CO AND X.Branch = M.Branch AND X.Account = M.Account WHERE M.CO = '01' AND " +
                                rule + " GROUP BY M.Branch, M.Account");
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (const QString b = sg_SqlNumber(rs.value(r, "Balance").toDouble(), 2); b != "0.00" && b != "-0.00")
                out << value(rs, r, "Account") + '|' + b;
        return sorted(out);
    }
    static QStringList accounts(const QStringList& balances) {
        QStringList out;
        for (const QString& b : balances) out << b.section('|', 0, 0);
        return out;
    }
};

TEST_F(AgedBranches, EachAnalysisOfBranch01ByItsRuleAtTheMastersBalance) {
    logIn("01");
    const QString held = "M.Branch = '01'";

    auto monthly = open("RDR012");
    choose(*monthly, "cmbBranch", "01");
    monthly->Edit("edAP")->setText("113");
    monthly->findChild<QRadioButton*>("rbBalAP")->setChecked(true);
    ASSERT_TRUE(print(*monthly));
    const QStringList rdr012 = reportedBalances();
    EXPECT_EQ(rdr012, ledger(held));

    auto sevenDay = open("RDR013");
    choose(*sevenDay, "cmbBranch", "01");
    ASSERT_TRUE(print(*sevenDay));
    const QStringList rdr013 = reportedBalances();
    EXPECT_EQ(rdr013, ledger("M.DefBranch = '01'"));

    auto bySalesrep = open("RDR029");
    choose(*bySalesrep, "cmbBranch", "01");
    ASSERT_TRUE(print(*bySalesrep));
    const QStringList rdr029 = reportedBalances();
    EXPECT_EQ(rdr029, ledger(held + " AND EXISTS (SELECT 1 FROM DEBCRMMaster C WHERE C.CO = M.CO AND C.CRMCode = M.CRMCode)"));

    // Where the rules part: an account held at 01 that buys at 02, a head
    // office account that buys at 01, accounts without a CRM manager.
    EXPECT_TRUE(accounts(rdr012).contains("OBR001") && !accounts(rdr012).contains("KES001")) << rdr012.join(", ").toStdString();
    EXPECT_TRUE(accounts(rdr013).contains("KES001") && !accounts(rdr013).contains("OBR001")) << rdr013.join(", ").toStdString();
    for (const char* noManager : {"CAK001", "HIL001"}) {
        EXPECT_TRUE(accounts(rdr012).contains(noManager));
        EXPECT_FALSE(accounts(rdr029).contains(noManager));
    }

    // The age analysis by date: every account's master balance beside its
    // open items past their terms.
    auto byDate = open("RDR014");
    choose(*byDate, "cmbBranch", "*ALL*");
    choose(*byDate, "cmbRepType", "D");
    ASSERT_TRUE(print(*byDate));
    QStringList rdr014 = reportedBalances("DEBBal");
    rdr014.removeDuplicates();
    // A master's own ledger, nothing or zero for a branch that keeps the
    // account without transactions.
    QStringList all = ledger("1 = 1");
    for (const QString& a : lines("SELECT M.Account FROM DEBMaster M WHERE M.CO = '01' AND NOT EXISTS (SELECT 1 FROM DEBTxan X WHERE "
                                  "X.CO = M.CO AND X.Branch = M.Branch AND X.Account = M.Account)"))
        all << a + "|0.00";
    ASSERT_GT(rdr014.size(), 3);
    for (const QString& b : rdr014) EXPECT_TRUE(all.contains(b)) << b.toStdString() << " is not a master's ledger balance";
}

}  // namespace
