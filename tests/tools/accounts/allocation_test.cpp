// Debtor allocation: the allocation row and its mirror, the trigger writer,
// and allocate -> de-allocate -> reverse round trips on the demo, where
// after every step every touched document's paid amount is the sum of its
// allocation rows, its amount is paid plus balance, and the aged buckets
// add up to the account's balance.
#include "support/AccountsFixture.h"

#include "core/SysParams.h"
#include "core/db/DbError.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/ToolForms.h"
#include "core/ui/NavBar.h"
#include "tools/accounts/DebtorAllocation.h"
#include "tools/accounts/SysDEBDocDeAllocate.h"
#include "tools/accounts/SysWriteTrigger.h"
#include "tools/accounts/TfrmDEB040A.h"
#include "tools/accounts/TfrmDEB105.h"
#include "tools/accounts/TfrmDEB199.h"
#include "tools/accounts/vtDebTxanDetail.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <functional>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <set>

namespace {

// A save applied, or why not.
::testing::AssertionResult Saved(const DebtorAllocation& m) {
    // Keeps the outcome so that the ledger's own message ends up in the failure text of the
    // assertion.
    const LedgerOutcome o = m.Save();
    if (o.applied()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not saved: " << o.message.toStdString();
}

TEST(DebTxanDetail, ChecksRunInOrderAndTheLastFailureIsReported) {
    const struct {
        const char *co, *txTp;
        double amount;
        const char* result;
    } cases[] = {
        {"", "", 10, "7 - Transaction Type is Blank"},
        {"", "POSASL", 10, "1 - Company Code is Blank"},
        {"01", "POSASL", 0, "8 - Allocation Amount is Zero"},
        {"01", "POSASL", 10, "0"},
    };
    // In the first case both the type and the company are blank and the answer is message 7, not
    // 1: the checks run on after a failure, and a later one replaces the earlier text.
    for (const auto& c : cases) {
        TDebTxanDetail row;
        row.Prepare();
        row.CO = c.co, row.Branch = "01", row.Account = "ABE001", row.SourceTxTp = "DEBPMT", row.SourceDocNo = "MT1";
        row.TxTp = c.txTp, row.DocNo = "S1", row.Amount = c.amount;
        QString result;
        row.GenerateSQL(result);
        EXPECT_EQ(result.toStdString(), c.result);
        // Statements exist exactly when the result is "0", so a row that failed a check leaves
        // nothing to run.
        EXPECT_EQ(row.ReturnSQL().isEmpty(), QLatin1String(c.result) != QLatin1String("0"));
    }
}

TEST(DebTxanDetail, TheRowAndItsMirror) {
    TDebTxanDetail row;
    row.Prepare();
    row.CO = "01", row.Branch = "01", row.Account = "OBR001", row.SourceTxTp = "DEBPMT", row.SourceDocNo = "MT1";
    row.TxTp = "POSASL", row.DocNo = "S1", row.DrCr = "D", row.Amount = 60.5, row.Details = "Account sale";
    row.SourceDetails = "O'Brien's receipt", row.DTOUser = "DEMO", row.DTODate = "2024/03/15";
    QString result;
    row.GenerateSQL(result);
    ASSERT_EQ(result, "0");
    // One allocation gives two INSERT lines, one seen from each document.
    const QStringList lines = row.ReturnSQL().split('\n');
    ASSERT_EQ(lines.size(), 2);
    // The first line has the payment as its source and carries SourceDetails with DrCr as set. The
    // apostrophes of the text are doubled for SQL.
    EXPECT_TRUE(lines[0].contains("'DEBPMT','MT1','POSASL','S1','','O''Brien''s receipt','60.5','0','0','0','D'")) << lines[0].toStdString();
    // The mirror swaps the two documents, takes Details in place of SourceDetails and turns the
    // side from D to C. The amount keeps its sign.
    EXPECT_TRUE(lines[1].contains("'POSASL','S1','DEBPMT','MT1','','Account sale','60.5','0','0','0','C'")) << lines[1].toStdString();
    // The time is read back from the row because the test does not set it.
    EXPECT_TRUE(lines[1].endsWith("'2024/03/15','" + row.DTOTime + "','DEMO','00000000');"));
}

// The allocation's save as a routine: a document and its open items with
// what is allocated in, the statements or the refusal out.
class AllocationPlan : public ::testing::Test {
protected:
    // Builds a receipt of 100 in period 113 against invoices of 60 in period 112 and 70 in period
    // 113. Together the invoices exceed the receipt by 30, so filling both in full is an
    // over-allocation.
    AllocationPlan() {
        session.co = "01", session.branch = "01", session.debtorBranch = "01", session.userCode = "DEMO", session.macID = "TEST-PC";
        session.date = "2024/03/15", session.time = "10:00:00";
        pay.recID = 11, pay.txTp = "DEBPMT", pay.docNo = "MT1", pay.drCr = "C", pay.tranDate = "2024/03/15", pay.ap = 113;
        pay.amount = 100, pay.balance = 100, pay.found = true;
        items = {item(21, "POSASL", "S1", 60, 112), item(22, "POSASL", "S2", 70, 113)};
    }
    static OpenItem item(int recID, const char* txTp, const char* docNo, double balance, int ap) {
        OpenItem i;
        i.recID = recID, i.txTp = txTp, i.docNo = docNo, i.drCr = "D", i.tranDate = "2024/03/01", i.ap = ap;
        // Amount and balance are equal, so nothing has been paid on the item yet.
        i.amount = i.balance = balance;
        return i;
    }
    // Types the texts into the items from the top and asks for the save's plan; no database takes
    // part. Each call adds its answers to refusals, so a test that reads them by position clears
    // the list first.
    LedgerPlan plan(const std::vector<QString>& typed, const QString& bees = "N", bool beesOn = false) {
        DebtorAllocation a;
        a.Set("OBR001", pay, items);
        for (size_t i = 0; i < typed.size(); ++i) refusals.push_back(a.TypeAllocation(int(i), typed[i]));
        return deb040_Allocate(session, a, bees, beesOn);
    }
    // Cuts each statement to its first three words, enough to compare the kind and the order of
    // the writes.
    static QStringList starts(const LedgerChange& c) {
        QStringList out;
        for (const QString& s : c.statements()) out << s.section(' ', 0, 2);
        return out;
    }
    ToolSession session;
    AllocationDocument pay;
    std::vector<OpenItem> items;
    std::vector<QString> refusals;
};

TEST_F(AllocationPlan, WhatASaveWrites) {
    // 60 and 40 use up the receipt of 100 exactly: the first invoice is paid in full, the second
    // in part.
    const LedgerPlan p = plan({"60", "40"});
    ASSERT_FALSE(p.refused()) << p.refusal.toStdString();
    // The payment and each invoice: a guarded paid-amount update; two rows
    // per allocation; the payment's line and open balance.
    const QStringList s = p.change.statements();
    // Eleven statements: one update of the payment, then five for each invoice. The invoices' own
    // updates therefore stand at positions 3 and 8.
    EXPECT_EQ(starts(p.change), (QStringList{"UPDATE DEBTxan SET", "INSERT INTO DebTxanDetail", "INSERT INTO DebTxanDetail", "UPDATE DEBTxan SET",
                                            "INSERT INTO DOCDetails", "UPDATE DOCHeader SET", "INSERT INTO DebTxanDetail",
                                            "INSERT INTO DebTxanDetail", "UPDATE DEBTxan SET", "INSERT INTO DOCDetails", "UPDATE DOCHeader SET"}));
    // The payment is raised once by the total of 100, not once for each invoice.
    EXPECT_TRUE(s[0].contains("PaidAmount + '100'") && s[0].contains("RecID = '11'")) << s[0].toStdString();
    EXPECT_TRUE(s[3].contains("PaidAmount + '60'") && s[3].contains("RecID = '21'")) << s[3].toStdString();
    EXPECT_TRUE(s[8].contains("PaidAmount + '40'") && s[8].contains("RecID = '22'")) << s[8].toStdString();
    for (const LedgerStep& st : p.change.steps())
        if (st.sql.startsWith("UPDATE DEBTxan")) {
            // The update has to hit exactly one row. Hitting none means that the document no
            // longer holds what was loaded, and the step brings its own message for that.
            EXPECT_EQ(st.expectRows, 1);
            EXPECT_TRUE(st.refusal.endsWith("has changed. Allocation NOT saved")) << st.refusal.toStdString();
        }
    // The periods touched are 113 for the receipt and 112 and 113 for the invoices, so one rebuild
    // from 112 covers them.
    ASSERT_EQ(p.change.followUps().size(), 1u);
    EXPECT_EQ(p.change.followUps()[0].fromAP, 112) << "the aged balances from the earliest period touched";
}

TEST_F(AllocationPlan, TheBeesTriggerOnlyForABeesAccountWithTheSwitchOn) {
    const struct {
        const char* bees;
        bool on;
        int triggers;
    } cases[] = {{"Y", true, 1}, {"Y", false, 0}, {"N", true, 0}};
    // Account flag and switch are both needed: each of the last two cases turns one of them off
    // and expects no trigger.
    for (const auto& c : cases) {
        const LedgerPlan p = plan({"60"}, c.bees, c.on);
        EXPECT_EQ(p.change.statements().filter("BEECRD").size(), c.triggers) << c.bees << c.on;
    }
    // A head office branch adds a second follow-up, the balance trigger, after the rebuild of the
    // aged balances.
    session.branchType = "H";
    const LedgerPlan h = plan({"60"});
    ASSERT_EQ(h.change.followUps().size(), 2u);
    EXPECT_EQ(h.change.followUps()[1].txTp, "DEBBAL");
}

// Each typed "Allocate", as the window passes the cell's text: taken,
// refused and kept, or bounded; and the save's answer.
TEST_F(AllocationPlan, TypedAmountsAndTheirRefusals) {
    // Two kinds of refusal differ at the save. A text that is no valid amount is kept, so saving
    // repeats its message. An amount beyond the bound, such as 61 against a balance of 60, is set
    // back to 0, so saving finds nothing to allocate.
    const struct {
        const char *typed, *refusal, *save;
    } cases[] = {
        {"60", "", ""},
        {"60.00", "", ""},
        {"nan", "Allocate : [nan] is NOT a valid Amount", "Allocate : [nan] is NOT a valid Amount"},
        {"inf", "Allocate : [inf] is NOT a valid Amount", "Allocate : [inf] is NOT a valid Amount"},
        {"abc", "Allocate : [abc] is NOT a valid Amount", "Allocate : [abc] is NOT a valid Amount"},
        {"1e308", "Allocate : [1e308] is NOT a valid Amount", "Allocate : [1e308] is NOT a valid Amount"},
        {"10.001", "Allocate CANNOT have more than 2 Decimals : [10.001]", "Allocate CANNOT have more than 2 Decimals : [10.001]"},
        {"-5", "Allocated Amount is Greater Than Document Balance", "Nothing to Allocate"},
        {"61", "Allocated Amount is Greater Than Document Balance", "Nothing to Allocate"},
        {"0", "", "Nothing to Allocate"},
    };
    for (const auto& c : cases) {
        // plan() appends to this list; without clearing it the first entry would still belong to
        // the first case.
        refusals.clear();
        const LedgerPlan p = plan({c.typed});
        EXPECT_EQ(refusals[0].toStdString(), c.refusal) << c.typed;
        EXPECT_EQ(p.refusal.toStdString(), c.save) << c.typed;
        // The second operand asks whether a refusal text is expected: a refused save carries no
        // statements, an accepted one does.
        EXPECT_EQ(p.change.isEmpty(), *c.save != 0) << c.typed;
    }
    // Over the document's balance in total: refused at the save.
    EXPECT_EQ(plan({"60", "70"}).refusal, "CANNOT POST : Over Allocation");
}

// The reversal of a document's allocations as a routine.
TEST_F(AllocationPlan, AReversalGivesEachAllocationBack) {
    // The receipt stands fully allocated with a balance of 0. Its two allocation rows, 501 and
    // 502, gave 60 to S1 and 40 to S2.
    DebtorReversal r;
    r.account = "OBR001";
    r.document = {11, "DEBPMT", "MT1"};
    r.ap = 113;
    r.balance = 0;
    r.rows = {{501, {21, "POSASL", "S1"}, 112, 60}, {502, {22, "POSASL", "S2"}, 113, 40}};
    const LedgerPlan p = deb199_Reverse(session, r);
    ASSERT_FALSE(p.refused()) << p.refusal.toStdString();
    const QStringList s = p.change.statements();
    // Each allocation: both paid amounts lowered (guarded), the row and its
    // mirror deleted, the payment's line removed and its balance raised.
    EXPECT_EQ(s.filter(QRegularExpression("^UPDATE DEBTxan SET PaidAmount = PaidAmount \\+ '-60'.*RecID = '(11|21)'")).size(), 2);
    // Two matches for the amount of 40: the receipt, 11, and the invoice it paid, 22. Each
    // allocation is given back on both documents.
    EXPECT_EQ(s.filter(QRegularExpression("^UPDATE DEBTxan SET PaidAmount = PaidAmount \\+ '-40'.*RecID = '(11|22)'")).size(), 2);
    // The pattern ends at the closing quote, so each delete names one row by its RecID and nothing
    // more.
    EXPECT_EQ(s.filter(QRegularExpression("^DELETE FROM DEBTxanDetail WHERE RecID = '50[12]'$")).size(), 2);
    EXPECT_EQ(s.filter("UPDATE DOCHeader SET Balance = Balance + ").size(), 2);
    const QStringList audit = s.filter("INSERT INTO SYSAUDIT");
    ASSERT_EQ(audit.size(), 1);
    // The audit row records the receipt's balance before and after: 0 plus 60 plus 40 gives 100.
    EXPECT_TRUE(audit[0].contains("'0.00','100.00'")) << audit[0].toStdString();
    ASSERT_FALSE(p.change.followUps().empty());
    // The rebuild starts at 112, the period of the first row, although the receipt itself lies in
    // 113.
    EXPECT_EQ(p.change.followUps()[0].fromAP, 112);
    // A row whose allocated document is gone refuses the whole reversal.
    r.rows[1].target.recID = 0;
    // A target RecID of 0 stands for a document that was not found. The first row is still sound,
    // yet nothing of the reversal is kept.
    EXPECT_EQ(deb199_Reverse(session, r).refusal, "Allocated Transaction was NOT FOUND : S2");
    r.rows.clear();
    EXPECT_TRUE(deb199_Reverse(session, r).change.isEmpty()) << "nothing to reverse";
}

// The base for the tests on the demo database: pick() finds a document, load() reads it with its
// open items, and snapshot() and expectConsistent() judge the tables after each step.
class Allocation : public AccountsTest {
protected:
    // A recID of 0 means that pick() found no matching document.
    struct Doc {
        int recID = 0;
        QString account, txTp, docNo;
    };
    // An open document of the side with open documents of the other side
    // on the same account; txTp a LIKE pattern.
    Doc pick(const QString& drCr, const QString& txTp) {
        const QString other = drCr == "C" ? "D" : "C";
        // Asks for at least two open documents on the other side, so that an automatic allocation
        // can have more than one line to fill. Sorting by RecID makes the choice repeatable on the
        // same data.
        const auto r = query("SELECT T.RecID, T.Account, T.TxTp, T.DocNo FROM DEBTxan T WHERE T.CO = '01' AND T.Branch = " + sg_Quoted(gDebtorBranch) +
                             " AND T.DrCr = " + sg_Quoted(drCr) + " AND ROUND(T.Balance, 2) > 0 AND T.TxTp LIKE " + sg_Quoted(txTp) +
                             " AND (SELECT COUNT(*) FROM DEBTxan O WHERE O.CO = T.CO AND O.Branch = T.Branch AND O.Account = T.Account "
                             "AND O.DrCr = " + sg_Quoted(other) + " AND ROUND(O.Balance, 2) > 0) >= 2 ORDER BY T.RecID");
        if (r.isEmpty()) return {};
        // query() gives each row as text with its fields joined by bars, so the fields are split
        // in the order of the SELECT.
        const QStringList c = r.first().split('|');
        return {c[0].toInt(), c[1], c[2], c[3]};
    }
    std::unique_ptr<DebtorAllocation> load(const Doc& d) {
        auto m = std::make_unique<DebtorAllocation>();
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
        EXPECT_TRUE(m->Load(d.recID, d.account));
        return m;
    }
    // What must hold for an account after any change: every document's paid
    // amount is the sum of the allocation rows whose source it is, amount =
    // paid + balance, nothing negative; the aged buckets of the current
    // period add up to the balance and to the open items.
    void expectConsistent(const QString& account, const QString& step) {
        const QString acc = sg_Quoted(account), br = sg_Quoted(gDebtorBranch);
        // Sums the allocation rows that name the document as their source. A document without rows
        // gives NULL, which IFNULL turns into 0 so that it is compared as unpaid.
        const auto bad = query("SELECT T.TxTp, T.DocNo, T.Amount, T.PaidAmount, T.Balance, (SELECT IFNULL(SUM(A.Amount), 0) FROM DEBTxanDetail A "
                               "WHERE A.CO = T.CO AND A.Branch = T.Branch AND A.Account = T.Account AND A.SourceTxTp = T.TxTp AND "
                               "A.SourceDocNo = T.DocNo) FROM DEBTxan T WHERE T.CO = '01' AND T.Branch = " + br + " AND T.Account = " + acc);
        for (const QString& r : bad) {
            const QStringList c = r.split('|');
            const double amount = c[2].toDouble(), paid = c[3].toDouble(), balance = c[4].toDouble(), rows = c[5].toDouble();
            // Both sides are rounded to cents first, because sums of binary fractions can differ
            // in their last digits.
            EXPECT_DOUBLE_EQ(cents(paid), cents(rows)) << step.toStdString() << ": " << r.toStdString() << " paid is not its allocation rows";
            EXPECT_DOUBLE_EQ(cents(amount), cents(paid + balance)) << step.toStdString() << ": " << r.toStdString();
            EXPECT_GE(cents(balance), 0) << step.toStdString() << ": " << r.toStdString();
            EXPECT_GE(cents(paid), 0) << step.toStdString() << ": " << r.toStdString();
        }
        // Debits less credits over the full amounts gives what the account owes; the D buckets
        // have to add up to it.
        const double owing = cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan WHERE CO = '01' AND Branch = " +
                                          br + " AND Account = " + acc));
        // The same sum over the open balances belongs to the B buckets. Allocating moves amounts
        // between these buckets but takes the same from both sides.
        const double open = cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Balance ELSE -Balance END) FROM DEBTxan WHERE CO = '01' AND Branch = " +
                                         br + " AND Account = " + acc));
        const auto aged = query("SELECT DCurr + D030 + D060 + D090 + D120 + D150 + D180 + DOver, BCurr + B030 + B060 + B090 + B120 + B150 + B180 + "
                                "BOver FROM DEBBalance WHERE CO = '01' AND Branch = " + br + " AND Account = " + acc + " AND AP = 113");
        // The buckets are read from row 0 below, so a missing or second row has to stop the check
        // here.
        ASSERT_EQ(aged.size(), 1) << step.toStdString() << ": one aged row of the current period";
        EXPECT_DOUBLE_EQ(cents(aged.first().section('|', 0, 0).toDouble()), owing) << step.toStdString() << ": D buckets";
        EXPECT_DOUBLE_EQ(cents(aged.first().section('|', 1, 1).toDouble()), open) << step.toStdString() << ": B buckets";
    }
    // Everything an allocation may touch, as text.
    static QString snapshot(const QString& account) {
        // Two snapshots that compare equal mean that no row was added, removed or changed. The
        // debtor tables are limited to the account, the document, trigger and audit tables are
        // taken whole, and sorting by RecID keeps the text stable.
        QStringList s;
        for (const char* t : {"DEBTxan", "DEBTxanDetail", "DEBBalance"})
            s << query(QStringLiteral("SELECT * FROM %1 WHERE Account = %2 ORDER BY RecID").arg(t, sg_Quoted(account))).join('\n');
        s << query("SELECT * FROM DOCDetails ORDER BY RecID").join('\n') << query("SELECT * FROM DOCHeader ORDER BY RecID").join('\n')
          << query("SELECT * FROM SvrTrig ORDER BY RecID").join('\n') << query("SELECT * FROM SYSAudit ORDER BY RecID").join('\n');
        return s.join("\n--\n");
    }
    // Gives "paid|balance" as one text, or an empty string when the row does not exist.
    static QString docRow(int recID) { return query("SELECT PaidAmount, Balance FROM DEBTxan WHERE RecID = " + QString::number(recID)).value(0); }
};

TEST_F(Allocation, TypedAllocationsKeepTheSignAndTheBalanceOfTheirRow) {
    const Doc pay = pick("C", "DEBPM%");
    ASSERT_NE(pay.recID, 0) << "the demo has no open receipt with open invoices";
    auto m = load(pay);
    ASSERT_FALSE(m->Items().empty());
    const double b = m->Items()[0].balance;
    ASSERT_GT(b, 0);
    // The cases run on the same line one after the other, from one cent too much down to half the
    // balance. The last one stays in place and feeds the check of Available() below.
    const struct {
        double typed;
        bool accepted;
    } cases[] = {{b + 0.01, false}, {-1, false}, {b, true}, {0, true}, {cents(b / 2), true}};
    for (const auto& c : cases) {
        EXPECT_EQ(m->SetAllocation(0, c.typed), c.accepted) << c.typed;
        // A refused amount leaves 0 in the line, not the value typed before it.
        EXPECT_DOUBLE_EQ(m->Items()[0].allocate, c.accepted ? cents(c.typed) : 0.0) << c.typed;
    }
    // What is left is the document's balance less the one allocation still standing, half of the
    // first item's balance.
    EXPECT_DOUBLE_EQ(m->Available(), cents(m->Document().balance - cents(b / 2)));
    for (const OpenItem& it : m->Items()) {
        EXPECT_NE(it.recID, pay.recID) << "the document lists itself";
        EXPECT_EQ(it.drCr, "D");
    }
    std::set<int> seen;
    // insert() reports false in second when the RecID is already in the set.
    for (const OpenItem& it : m->Items()) EXPECT_TRUE(seen.insert(it.recID).second) << "an open item listed twice";
}

TEST_F(Allocation, RoundTrips) {
    // Each case allocates, saves, takes the rows back one by one, then allocates again and
    // reverses the whole document. They share one database, so a case that left something behind
    // would disturb those after it.
    const struct {
        const char* what;
        const char* drCr;
        const char* txTp;
        const char* how;  // "auto", "line", "half"
    } cases[] = {
        {"a receipt auto-allocated across several invoices", "C", "DEBPM%", "auto"},
        {"a receipt, one line", "C", "DEBPM%", "line"},
        {"a part of a receipt", "C", "DEBPM%", "half"},
        {"a credit note", "C", "POSART", "line"},
        {"an invoice against the credits", "D", "POSASL", "auto"},
    };
    for (const auto& c : cases) {
        const Doc d = pick(c.drCr, c.txTp);
        if (d.recID == 0) {
            ADD_FAILURE() << "the demo has no case for " << c.what;
            continue;
        }
        const QString before = snapshot(d.account);
        // The document may have been paid in part before, so later checks compare with this text
        // and not with 0.
        const QString docBefore = docRow(d.recID);
        // "half" types half of what the line can take, which is the smaller of the item's and the
        // document's balance: an item of 60 against a receipt of 100 gives 30. The item's sign is
        // put back because the minimum is taken on its absolute value.
        auto m = load(d);
        if (QLatin1String(c.how) == QLatin1String("auto"))
            m->AutoAllocate();
        else if (QLatin1String(c.how) == QLatin1String("line"))
            m->AllocateLine(0);
        else
            ASSERT_TRUE(m->SetAllocation(0, cents(std::min(std::fabs(m->Items()[0].balance), m->Document().balance) / 2) *
                                                 (m->Items()[0].balance < 0 ? -1 : 1)));
        // An overdrawn document would be refused by the save, so a wrong preparation is caught
        // here first.
        ASSERT_GE(m->Available(), 0) << c.what;
        ASSERT_TRUE(Saved(*m)) << c.what;
        // Save() is const, so the model still holds the balance it loaded and the difference is
        // the amount just written.
        const double allocated = cents(m->Document().balance - m->Available());
        EXPECT_DOUBLE_EQ(cents(number("SELECT PaidAmount FROM DEBTxan WHERE RecID = " + QString::number(d.recID))),
                         cents(docBefore.section('|', 0, 0).toDouble() + allocated))
            << c.what;
        expectConsistent(d.account, QString(c.what) + " allocated");
        // De-allocate every row just written, from the allocation form.
        gRetInteger[1] = d.recID, gRetText[1] = d.account;
        // The form learns its document from the two globals set above, so they have to be filled
        // before FormShow().
        TfrmDEB040A form;
        form.FormShow();
        // Counts the lines with an amount. The form may show more than these, because the document
        // can have older allocations, hence the comparison with "at least".
        const int written = int(std::count_if(m->Items().begin(), m->Items().end(), [](const OpenItem& i) { return i.allocate != 0; }));
        ASSERT_GE(int(form.Model().Current().size()), written) << c.what << ": saved rows not under Current Allocations";
        // The row is looked up again for each item, since taking back one allocation can shift the
        // rows of the others.
        for (const OpenItem& it : m->Items()) {
            if (it.allocate == 0) continue;
            int row = -1;
            for (int r = 0; r < int(form.Model().Current().size()); ++r)
                if (form.Model().Current()[size_t(r)].docNo == it.docNo && form.Model().Current()[size_t(r)].txTp == it.txTp) row = r;
            ASSERT_GE(row, 0) << c.what << ": " << it.docNo.toStdString();
            EXPECT_TRUE(form.DeAllocate(row)) << c.what << ": " << gSddaError.toStdString();
            expectConsistent(d.account, QString(c.what) + " de-allocated " + it.docNo);
        }
        // Paid amount and balance have to match their starting text, including anything that was
        // paid before this test.
        EXPECT_EQ(docRow(d.recID), docBefore) << c.what << ": de-allocation did not give back what was allocated";
        // Allocate again and reverse everything of the document.
        auto again = load(d);
        again->AutoAllocate();
        ASSERT_TRUE(Saved(*again));
        TfrmDEB199 view;
        // This form takes its document from its own fields and not from the globals; they are set
        // before FormShow() reads the allocations.
        view.xAccount = d.account, view.xTxTp = d.txTp, view.xDocNo = d.docNo;
        view.FormShow();
        ASSERT_TRUE(view.Reverse()) << c.what << ": " << view.StatusText().toStdString();
        expectConsistent(d.account, QString(c.what) + " reversed");
        // Looks for the document on both sides, as source and as target, so a mirror row left
        // behind is found as well.
        EXPECT_EQ(number("SELECT COUNT(*) FROM DEBTxanDetail WHERE Account = " + sg_Quoted(d.account) + " AND ((SourceTxTp = " +
                         sg_Quoted(d.txTp) + " AND SourceDocNo = " + sg_Quoted(d.docNo) + ") OR (TxTp = " + sg_Quoted(d.txTp) +
                         " AND DocNo = " + sg_Quoted(d.docNo) + "))"),
                  0)
            << c.what << ": allocation rows of the reversed document are left";
        // Unlike the de-allocation above, the reversal also gives back older allocations, so the
        // paid amount ends at 0 and not at its starting value.
        EXPECT_DOUBLE_EQ(number("SELECT PaidAmount FROM DEBTxan WHERE RecID = " + QString::number(d.recID)), 0)
            << c.what << ": every payment of the document was an allocation";
        (void)before;
    }
}

TEST_F(Allocation, ALineBreakInADocumentsTextsDoesNotStopItsAllocation) {
    const Doc pay = pick("C", "DEBPM%");
    ASSERT_NE(pay.recID, 0);
    // The open invoices of the account carry line breaks in their texts.
    gData.Brantel.Execute("UPDATE DEBTxan SET Details = 'Account sale' + CHAR(13) + CHAR(10) + 'second line', "
                          "Reference = 'REF' + CHAR(10) + 'B' WHERE CO = '01' AND Account = " + sg_Quoted(pay.account) +
                          " AND DrCr = 'D' AND ROUND(Balance, 2) > 0");
    // Loaded after the update, so the open items carry the new texts into the statements of the
    // save.
    auto m = load(pay);
    ASSERT_FALSE(m->Items().empty());
    m->AllocateLine(0);
    const OpenItem item = m->Items()[0];
    // Makes sure that the line break is really in the item; otherwise the save below would prove
    // nothing.
    ASSERT_EQ(item.details, "Account sale\r\nsecond line");
    ASSERT_TRUE(Saved(*m)) << sg_RecordedDialogs().join("\n").toStdString();
    // The allocation row has to hold the texts unchanged, with both the CR LF and the single LF.
    // The bar in the expected text separates the two columns.
    EXPECT_EQ(query("SELECT Details, Reference FROM DEBTxanDetail WHERE Account = " + sg_Quoted(pay.account) + " AND SourceTxTp = " +
                    sg_Quoted(pay.txTp) + " AND SourceDocNo = " + sg_Quoted(pay.docNo) + " AND DocNo = " + sg_Quoted(item.docNo)),
              QStringList{"Account sale\r\nsecond line|REF\nB"});
    expectConsistent(pay.account, "allocated against an invoice with line breaks");
}

TEST_F(Allocation, AReversalGivesBackOnlyWhatItsAllocationsPaid) {
    const Doc d = pick("C", "DEBPM%");
    auto m = load(d);
    m->AllocateLine(0);
    ASSERT_TRUE(Saved(*m));
    // Another program settled 5.00 of the receipt without allocation rows.
    gData.Brantel.Execute("UPDATE DEBTxan SET PaidAmount = PaidAmount + 5, Balance = Balance - 5 WHERE RecID = " + QString::number(d.recID));
    // The amount itself is unaffected by the settlement, so it can be read afterwards and used for
    // the expected balance.
    const double amount = number("SELECT Amount FROM DEBTxan WHERE RecID = " + QString::number(d.recID));
    TfrmDEB199 view;
    view.xAccount = d.account, view.xTxTp = d.txTp, view.xDocNo = d.docNo;
    view.FormShow();
    ASSERT_GE(view.Grid().rowCount(), 2) << "the document and its allocations";
    ASSERT_TRUE(view.Reverse()) << view.StatusText().toStdString();
    // With a receipt of 100 and 60 allocated, paid stands at 65 after the outside settlement. The
    // reversal takes back the 60, which leaves 5 paid and 95 open; setting paid to 0 would lose
    // the 5.
    EXPECT_EQ(docRow(d.recID), "5|" + QString::number(amount - 5, 'g', 15));
    // The reversal as a whole writes one audit row, not one for each allocation.
    EXPECT_EQ(number("SELECT COUNT(*) FROM SYSAudit WHERE FormCode = 'DEB199'"), 1);
}

TEST_F(Allocation, OverAllocationIsRefused) {
    const Doc d = pick("C", "DEBPM%");
    auto m = load(d);
    const QString before = snapshot(d.account);
    // Each line is bounded by its own balance alone, so filling them all can exceed the receipt.
    // The total is judged at the save.
    for (int i = 0; i < int(m->Items().size()); ++i) m->SetAllocation(i, m->Items()[size_t(i)].balance);
    // If the receipt is large enough for all its invoices there is no over-allocation to refuse.
    if (m->Available() >= 0) GTEST_SKIP() << "the receipt covers every open invoice";
    // SaveRefusal() gives the reason without writing; the next line checks that Save() itself
    // holds back too.
    EXPECT_EQ(m->SaveRefusal(), "CANNOT POST : Over Allocation");
    EXPECT_FALSE(m->Save().applied());
    EXPECT_EQ(snapshot(d.account), before);
}

TEST_F(Allocation, AFaultMidSaveLeavesEveryRowAsItWas) {
    // The faults fall at different depths, so rows written before the break have to be undone. As
    // nothing is kept, each turn starts from the same data.
    for (int failAt : {1, 3, 5}) {
        const Doc d = pick("C", "DEBPM%");
        auto m = load(d);
        m->AutoAllocate();
        const QString before = snapshot(d.account);
        // The hook is called with the number and the text of a ledger step; throwing DbError from
        // it looks like a lost connection.
        acc_SetLedgerFault([failAt](int step, const QString& sql) {
            if (step == failAt) throw brt::db::DbError("connection lost at " + sql.left(30));
        });
        EXPECT_FALSE(m->Save().applied()) << "fault at step " << failAt;
        // The hook is global. Left in place it would also break the ledger writes that follow.
        acc_SetLedgerFault({});
        EXPECT_EQ(snapshot(d.account), before) << "fault at step " << failAt;
        // A failed save must not tell the open enquiry to rebuild.
        EXPECT_EQ(gRefreshEnquiry, 0);
    }
}

TEST_F(Allocation, TwoUsersAllocatingTheSameInvoiceNeverOverAllocate) {
    const Doc d = pick("C", "DEBPM%");
    auto first = load(d);
    auto second = load(d);  // read before the first saves
    // Both take all that the invoice or the receipt holds, whichever is
    // less: after the first save one of them has nothing left.
    ASSERT_FALSE(first->Items().empty());
    const int i = 0;
    // A receipt of 100 and an invoice of 60 give 60 and empty the invoice; a receipt of 50 gives
    // 50 and empties the receipt. In both cases the second save cannot fit.
    const double a = std::min(first->Items()[0].balance, first->Document().balance);
    ASSERT_TRUE(first->SetAllocation(i, a));
    ASSERT_TRUE(second->SetAllocation(i, a));
    ASSERT_TRUE(Saved(*first));
    const QString between = snapshot(d.account);
    // The second model still shows the old balances, so the amount passes its own checks. The
    // guarded update finds the changed row and refuses.
    const LedgerOutcome refused = second->Save();
    EXPECT_FALSE(refused.applied()) << "the stale allocation drove the invoice below zero";
    EXPECT_TRUE(refused.message.contains("has changed")) << refused.message.toStdString();
    // Steps of the second save that ran before the refusal must be undone, so the tables have to
    // equal the state after the first save.
    EXPECT_EQ(snapshot(d.account), between);
    expectConsistent(d.account, "after the refused second allocation");
}

TEST_F(Allocation, BeesAndBalanceTriggersCommitWithTheAllocation) {
    // ABE001 orders through BEES; the suite's BEES switch is on.
    bool found = false;
    // Parameter SYS 198 is switched on where it exists. It is added only if the loop found none,
    // so that no second entry competes with the first.
    for (auto& p : gParameters)
        if (p->ParamCode == "SYS" && p->ParamNo == 198) p->ParamValue = "Y", found = true;
    if (!found) {
        auto p = std::make_unique<TParameter>();
        p->ParamCode = "SYS", p->ParamNo = 198, p->ParamValue = "Y";
        gParameters.push_back(std::move(p));
    }
    // Takes the first open credit of whatever type, because the trigger depends on the account and
    // not on the kind of document.
    const auto r = query("SELECT RecID, TxTp, DocNo FROM DEBTxan WHERE Account = 'ABE001' AND DrCr = 'C' AND Balance > 0 ORDER BY RecID");
    ASSERT_FALSE(r.isEmpty()) << "ABE001 has no open credit";
    const QStringList c = r.first().split('|');
    auto m = load({c[0].toInt(), "ABE001", c[1], c[2]});
    ASSERT_FALSE(m->Items().empty()) << "ABE001 has no open debit";
    m->AllocateLine(0);
    ASSERT_TRUE(Saved(*m));
    // The trigger row names the credit by number and by type, with the type in Text1. Comparing
    // the full list also proves that exactly one was written.
    EXPECT_EQ(query("SELECT TxTp, Account, DocNo, Text1, Text2 FROM SvrTrig WHERE TxTp = 'BEECRD'"),
              QStringList{"BEECRD|ABE001|" + c[2] + "|" + c[1] + "|Document Allocation"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM SvrTrig WHERE TxTp = 'DEBBAL'"), 0) << "branch 01 is no head office";
}

TEST_F(Allocation, AtHeadOfficeTheBalanceTriggerGoesToEveryTradingBranch) {
    // The login comes before pick(), which reads gDebtorBranch for its query.
    logIn("HO", "DEMO", "MGR");
    ASSERT_EQ(gBranchType, "H");
    const Doc d = pick("C", "%");
    if (d.recID == 0) GTEST_SKIP() << "no open credit at head office";
    auto m = load(d);
    m->AllocateLine(0);
    ASSERT_TRUE(Saved(*m));
    // The expected branches come from the branch table itself: trading branches that are not of
    // category H, in branch order.
    const QStringList trading = query("SELECT Branch FROM SysBranch WHERE CO = '01' AND TradingBranch = 'Y' AND BranchCategory <> 'H' ORDER BY Branch");
    QStringList want;
    for (const QString& b : trading) want << b + "|DEBBAL|" + d.account;
    // Sorted by RecID, the order of writing, so the triggers have to be written in branch order
    // too.
    EXPECT_EQ(query("SELECT Branch, TxTp, Account FROM SvrTrig WHERE TxTp = 'DEBBAL' ORDER BY RecID"), want);
    expectConsistent(d.account, "head office");
}

TEST_F(Allocation, APaymentsDocumentLinesFollowItsAllocations) {
    // Needs a receipt that has a DOCHeader and has paid something, as its document lines are what
    // is followed here.
    const auto r = query("SELECT T.RecID, T.Account, T.DocNo FROM DEBTxan T INNER JOIN DOCHeader H ON H.CO = T.CO AND H.Branch = T.Branch "
                         "AND H.TxTp = T.TxTp AND H.DocNo = T.DocNo WHERE T.CO = '01' AND T.Branch = '01' AND T.TxTp = 'DEBPMT' AND "
                         "T.PaidAmount > 0 ORDER BY T.RecID");
    ASSERT_FALSE(r.isEmpty()) << "the demo has no allocated receipt with a document";
    const QStringList c = r.first().split('|');
    // This string and the next hold the queries, not their results, so they can be run again after
    // each step.
    const QString lines = "SELECT BaseType, BaseRef, Amount FROM DOCDetails WHERE TxTp = 'DEBPMT' AND DocNo = " + sg_Quoted(c[2]) + " ORDER BY RecID";
    const QString header = "SELECT Balance FROM DOCHeader WHERE TxTp = 'DEBPMT' AND DocNo = " + sg_Quoted(c[2]);
    const QStringList before = query(lines);
    ASSERT_FALSE(before.isEmpty());
    const double open = number(header);
    // The first line names the document it settles, by type and number, and the amount; this is
    // the allocation to be taken back.
    const QStringList first = before.first().split('|');
    // sdda_DeAllocate_Document takes its arguments from these globals, so all five are set before
    // the call: the account, the source document and the target.
    gSddaAccount = c[1], gSddaSourceTxTp = "DEBPMT", gSddaSourceDocNo = c[2], gSddaTxTp = first[0], gSddaDocNo = first[1];
    ASSERT_TRUE(sdda_DeAllocate_Document()) << gSddaError.toStdString();
    // The expected text is the old list without its first entry, so the other lines have to stay
    // untouched and in order.
    EXPECT_EQ(query(lines), before.mid(1)) << "the line naming the de-allocated document stays";
    // The receipt's open balance grows by the amount of the removed line.
    EXPECT_DOUBLE_EQ(cents(number(header)), cents(open + first[2].toDouble()));
    expectConsistent(c[1], "receipt de-allocated");
    // Allocating it again writes the line back.
    auto m = std::make_unique<DebtorAllocation>();
    // A new model is loaded because the de-allocation has changed the balances it has to start
    // from.
    ASSERT_TRUE(m->Load(c[0].toInt(), c[1]));
    for (int i = 0; i < int(m->Items().size()); ++i)
        if (m->Items()[size_t(i)].docNo == first[1]) m->AllocateLine(i);
    ASSERT_TRUE(Saved(*m));
    // The amount is turned into a number and back so that it is written without trailing zeros, 60
    // and not 60.00.
    EXPECT_TRUE(query(lines).contains(first[0] + "|" + first[1] + "|" + QString::number(first[2].toDouble())));
    // After taking back and allocating again the header is at its starting balance.
    EXPECT_DOUBLE_EQ(cents(number(header)), cents(open));
}

TEST_F(Allocation, DeAllocationFailures) {
    gSddaAccount = "ABE001", gSddaSourceTxTp = "DEBPMT", gSddaSourceDocNo = "NOSUCH", gSddaTxTp = "POSASL", gSddaDocNo = "S1";
    EXPECT_FALSE(sdda_DeAllocate_Document());
    // The comparison is exact, so the space at the end of the message counts.
    EXPECT_EQ(gSddaError, "Original Transaction was NOT FOUND ");
    logIn("01", "CASH1", "CASH");
    EXPECT_FALSE(sdda_DeAllocate_Document()) << "a cashier may not de-allocate";
}

TEST_F(Allocation, TheRightIsChecked) {
    logIn("01", "CASH1", "CASH");
    const Doc d = pick("C", "DEBPM%");
    auto m = load(d);
    // A cashier can still load the document and fill a line in memory; the right is checked when
    // saving.
    m->AllocateLine(0);
    const QString before = snapshot(d.account);
    EXPECT_FALSE(m->Save().applied());
    EXPECT_EQ(snapshot(d.account), before);
}

TEST_F(Allocation, AutoAllocateTakesTheOpenItemsTopDownUntilTheDocumentIsSpent) {
    const Doc pay = pick("C", "DEBPM%");
    ASSERT_NE(pay.recID, 0);
    // A receipt of 100 against two open invoices of 60 and 70, the rest of
    // the account settled.
    const QString acc = sg_Quoted(pay.account) + " AND Branch = " + sg_Quoted(gDebtorBranch), rec = QString::number(pay.recID);
    gData.Brantel.Execute("UPDATE DEBTxan SET Amount = 100, PaidAmount = 0, Balance = 100 WHERE RecID = " + rec);
    // The invoices are taken by date and then RecID, and the first two become the 60 and the 70.
    // The text in acc already closes the account and adds the branch condition.
    const auto invoices = query("SELECT RecID FROM DEBTxan WHERE CO = '01' AND Account = " + acc + " AND DrCr = 'D' ORDER BY TranDate, RecID");
    ASSERT_GE(invoices.size(), 2);
    // All debits are settled first and two are opened again after that. In the other order this
    // update would close those two as well.
    gData.Brantel.Execute("UPDATE DEBTxan SET PaidAmount = Amount, Balance = 0 WHERE CO = '01' AND Account = " + acc + " AND DrCr = 'D'");
    gData.Brantel.Execute("UPDATE DEBTxan SET Amount = 60, PaidAmount = 0, Balance = 60 WHERE RecID = " + invoices[0]);
    gData.Brantel.Execute("UPDATE DEBTxan SET Amount = 70, PaidAmount = 0, Balance = 70 WHERE RecID = " + invoices[1]);
    gRetInteger[1] = pay.recID, gRetText[1] = pay.account;
    TfrmDEB040A form;
    form.FormShow();
    ASSERT_EQ(form.OpenItemsGrid().rowCount(), 2);
    EXPECT_EQ(form.SideShown(), "C") << "the receipt is a credit";
    form.AutoAllocate();
    // Column 8 holds Allocate. The first invoice takes its full 60, which leaves 100 - 60 = 40 for
    // the second, short of its 70.
    EXPECT_EQ(form.OpenItemsGrid().item(0, 8)->text(), "60.00");
    EXPECT_EQ(form.OpenItemsGrid().item(1, 8)->text(), "40.00");
    ASSERT_NE(form.FooterGrid().item(0, 8), nullptr) << "the footer shows the total of Allocate";
    EXPECT_EQ(form.FooterGrid().item(0, 8)->text(), "100.00");
    EXPECT_EQ(form.AvailableText(), "0.00");
    // The form offers the field's text but not the field, so the test searches the line edits for
    // one that shows this text and has the green style.
    bool green = false;
    for (QLineEdit* e : form.findChildren<QLineEdit*>())
        if (e->text() == form.AvailableText() && e->styleSheet().contains("#00FF00")) green = true;
    EXPECT_TRUE(green) << "Available for Allocation turns green at 0";
}

TEST_F(Allocation, TheFormShowsItsSideColoursFooterAndTheItemsOfThePageInView) {
    const Doc inv = pick("D", "POSASL");
    ASSERT_NE(inv.recID, 0) << "the demo has no open invoice with open credits";
    gRetInteger[1] = inv.recID, gRetText[1] = inv.account;
    TfrmDEB040A form;
    form.FormShow();
    EXPECT_EQ(form.SideShown(), "D") << "an invoice is a debit";
    // The open items of an invoice are credits, painted as such.
    ASSERT_GT(form.OpenItemsGrid().rowCount(), 0);
    EXPECT_EQ(form.OpenItemsGrid().item(0, 0)->background().color(), QColor(0xFF, 0xFA, 0xE6));
    // The footer shows a total of 0.00 from the start, before anything is allocated.
    EXPECT_EQ(form.FooterGrid().item(0, 8)->text(), "0.00");
    form.AllocateLine(0);
    // With a single line filled, the total has to equal that line's own text.
    EXPECT_EQ(form.FooterGrid().item(0, 8)->text(), form.OpenItemsGrid().item(0, 8)->text());
    EXPECT_EQ(form.NavigationItems(), (QStringList{"Options: Save, Exit", "Functions: Allocate Line, Auto-Allocate, View Allocation",
                                                            "Grid Search: Search in Grid"}))
        << "the form opens on the Allocation page";
    // Page 0 holds the Current Allocations, page 1 the Allocation. The navigation items follow the
    // page in view.
    form.ShowPage(0);
    EXPECT_EQ(form.NavigationItems(), (QStringList{"Options: Save, Exit", "Functions: De-Allocate, View Allocation"}));
    form.GridSearch();
    EXPECT_FALSE(form.GridSearchShown()) << "no grid search on the Current Allocations page";
    // Back to the page with the open items, because the search does not open on the other one.
    form.ShowPage(1);
    // Ctrl+S opens the search under the grid and says how to close it; Esc
    // closes the search first, then the form.
    form.show();
    // The action is found by its shortcut and triggered directly, so the test does not depend on
    // keyboard focus.
    QAction* ctrlS = nullptr;
    for (QAction* a : form.actions())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_S)) ctrlS = a;
    ASSERT_NE(ctrlS, nullptr);
    ctrlS->trigger();
    EXPECT_TRUE(form.GridSearchShown());
    EXPECT_EQ(form.StatusText(2), "Press [Esc] to Close Search Box");
    EXPECT_TRUE(HintShownWhole(*form.findChild<MessageStatusBar*>(), "Press [Esc] to Close Search Box"));
    form.EscapeKey();
    EXPECT_FALSE(form.GridSearchShown());
    EXPECT_EQ(form.StatusText(2), "");
    EXPECT_TRUE(form.isVisible()) << "the first Esc closes only the search";
    // Closing the search leaves the grid on column 7, next to the Allocate column.
    EXPECT_EQ(form.OpenItemsGrid().currentColumn(), 7);
    form.EscapeKey();
    EXPECT_FALSE(form.isVisible());
}

// Runs without the accounts fixture, so it resets the session, creates the data modules and
// connects a copy of the demo by itself.
TEST(TriggerWriter, OneRowOrEveryTradingBranch) {
    QTemporaryDir dir;
    sg_ResetSession();
    sg_CreateDataModules();
    demofiles::connectDemo(demofiles::demoCopy(dir));
    gCO = "01", gUserCode = "DEMO";
    // This lambda is called at once and its list stays fixed; the one named rows is kept and
    // queries again on each call.
    const QStringList trading = [] {
        QStringList out;
        const auto rs = gData.Brantel.OpenDataSet("SELECT Branch FROM SysBranch WHERE CO = '01' AND TradingBranch = 'Y' AND "
                                                  "BranchCategory <> 'H' ORDER BY Branch");
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
        return out;
    }();
    const auto rows = [] {
        QStringList out;
        const auto rs = gData.Brantel.OpenDataSet("SELECT Branch FROM SvrTrig WHERE TxTp = 'DEBBAL' ORDER BY RecID");
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
        return out;
    };
    // Category H makes the writer add one row for each trading branch instead of one for its own
    // branch.
    gBranch = "HO", gBranchCategory = "H";
    svrt_PrepareTrigger();
    gSvrtTxTp = "DEBBAL", gSvrtAccount = "KES001", gSvrtDocNo = "113";
    ASSERT_TRUE(svrt_WriteTrigger());
    EXPECT_EQ(rows(), trading);
    // Emptied so that the next check sees just the row of the ordinary branch.
    gData.Brantel.Execute("DELETE FROM SvrTrig");
    gBranch = "02", gBranchCategory = "B";
    svrt_PrepareTrigger();
    gSvrtTxTp = "DEBBAL";
    ASSERT_TRUE(svrt_WriteTrigger());
    EXPECT_EQ(rows(), QStringList{"02"});
    // Preparing clears the type set before, so the call below meets a blank type.
    svrt_PrepareTrigger();
    // Cleared so that the last recorded error is sure to come from this call.
    sg_RecordedErrors().clear();
    EXPECT_FALSE(svrt_WriteTrigger()) << "a blank type";
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "600007");
    EXPECT_TRUE(sg_RecordedErrors().last().xMessage.contains("3 - Transaction Type is Blank"));
    // The connections are closed before dir goes out of scope and removes the database files.
    gData.Brantel.Close();
    cData.BrantelCommon.Close();
    sg_ResetSession();
}

}  // namespace

namespace {

// Adds nothing to its base; it gives the tests that go through the windows a suite name of their
// own.
class AllocationFromStatement : public Allocation {};

// Malformed amounts typed into the window's "Allocate" cell: refused, the
// text kept, and the save writes nothing.
TEST_F(AllocationFromStatement, MalformedAllocationsAreRefusedAndKept) {
    const Doc d = pick("C", "DEBPM%");
    const QString before = snapshot(d.account);
    // Each text gets a new form, so the status text and the cell are not left over from the one
    // before.
    for (const char* text : {"nan", "inf", "abc", "-5", "1e308"}) {
        gRetInteger[1] = d.recID, gRetText[1] = d.account;
        TfrmDEB040A form;
        form.FormShow();
        ASSERT_GT(form.OpenItemsGrid().rowCount(), 0);
        // Setting the item's text fires the grid's change signal, so the form handles it like an
        // edit by the user.
        form.OpenItemsGrid().item(0, 8)->setText(text);
        EXPECT_FALSE(form.StatusText().isEmpty()) << text;
        EXPECT_TRUE(form.StatusText().startsWith("Allocate") || form.StatusText() == "Allocated Amount is Greater Than Document Balance")
            << text << ": " << form.StatusText().toStdString();
        // A text that is no amount stays for the user to mend; "-5" is an
        // amount of the wrong side, set back to 0 as the bound check does.
        EXPECT_EQ(form.OpenItemsGrid().item(0, 8)->text(), QString(text) == "-5" ? "0.00" : QString(text));
        // The save has to refuse both kinds: a kept text because it is no amount, and the -5
        // because the line is back at 0 and nothing is left to allocate.
        EXPECT_FALSE(form.Save()) << text;
        EXPECT_EQ(snapshot(d.account), before) << text;
    }
}

// Once saved, the statement the allocation was opened from is active again
// and says so on its status bar.
TEST_F(AllocationFromStatement, TheStatementSaysTheAllocationWasSaved) {
    const Doc d = pick("C", "DEBPM%");
    gRetText[1] = d.account;
    // For the statement these two globals are the first and the last period. The allocation form
    // reads the first one as a RecID, so the statement has to be shown before they are filled
    // again below.
    gRetInteger[1] = 101, gRetInteger[2] = 113;
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // Created with plain new because the MDI area takes over the window together with its frame.
    auto* statement = new TfrmDEB105;
    QMdiSubWindow* statementWindow = area.addSubWindow(statement);
    statementWindow->show();  // shows the statement of the account
    area.setActiveSubWindow(statementWindow);
    gRetInteger[1] = d.recID, gRetText[1] = d.account;
    // As the workspace opens a tool: the window goes with its frame.
    auto* form = new TfrmDEB040A;
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* formWindow = area.addSubWindow(form);
    // The frame does not close by itself when its form is deleted, so it is tied to the form here.
    // Otherwise an empty frame could stay the current window.
    QObject::connect(form, &QObject::destroyed, formWindow, [formWindow] { formWindow->deleteLater(); });
    formWindow->show();
    ASSERT_EQ(form->Model().Document().recID, d.recID);
    form->AllocateLine(0);
    ASSERT_TRUE(form->Save()) << form->StatusText().toStdString();
    // Closing and activating the windows runs through posted events, and one event can post
    // another, hence several rounds.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // Outside a running event loop processEvents() leaves deferred deletions waiting, so they are
    // delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.currentSubWindow(), statementWindow);
    EXPECT_EQ(statement->StatusText(1), "Allocation Saved : " + d.docNo);
}

TEST_F(AllocationFromStatement, AllocateLineOpensTheFormAndTheStatementRebuilds) {
    const Doc d = pick("C", "DEBPM%");
    gRetText[1] = d.account;
    gRetText[2] = "from the age analysis";
    gRetInteger[1] = 101, gRetInteger[2] = 113;  // the whole year
    TfrmDEB105 statement;
    statement.FormShow();
    // Searches by RecID on each call, because a rebuild of the statement can move the row. It
    // gives -1 when the document is not listed.
    const auto rowOf = [&] {
        for (int r = 0; r < statement.RowCount(); ++r)
            if (statement.Value(r, "MainRecID").toInt() == d.recID) return r;
        return -1;
    };
    const int row = rowOf();
    ASSERT_GE(row, 0);
    ASSERT_TRUE(statement.SelectRow(row));
    // Holds the form that the opener creates, so it is released at the end of the test.
    std::unique_ptr<QWidget> opened;
    brt_RegisterToolForms();
    // Takes the place of the main window: it creates the form, keeps it and shows nothing. It has
    // to be set before AllocateLine() asks for a window.
    sg_SetMdiOpener([&](const QString&, const std::function<QWidget*()>& create, bool, const QString&) {
        opened.reset(create());
        return false;
    });
    statement.AllocateLine();
    auto* form = dynamic_cast<TfrmDEB040A*>(opened.get());
    ASSERT_NE(form, nullptr) << "Allocate Line opened no allocation form";
    // The unique_ptr owns the form, so it must not delete itself on closing; otherwise it would be
    // deleted twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // No window is shown here, so the loading that goes with showing the form is called by hand.
    form->FormShow();
    EXPECT_EQ(form->Model().Document().recID, d.recID);
    form->AllocateLine(0);
    ASSERT_TRUE(form->Save()) << form->StatusText().toStdString();
    EXPECT_EQ(gRefreshEnquiry, 1);
    // Activating the statement is what makes it look at the flag: it rebuilds its rows and sets
    // the flag back to 0.
    statement.Activated();
    EXPECT_EQ(gRefreshEnquiry, 0) << "the statement that rebuilt keeps the flag up";
    for (int r = 0; r < statement.RowCount(); ++r)
        if (statement.Value(r, "MainRecID").toInt() == d.recID) {
            // The statement shows credits as negative, so a receipt with 60 paid in the table
            // appears here as -60.
            EXPECT_DOUBLE_EQ(cents(statement.Value(r, "PaidAmount").toDouble()),
                             -cents(number("SELECT PaidAmount FROM DEBTxan WHERE RecID = " + QString::number(d.recID))));
        }
    // View Allocations lists the document and what it settles.
    int shownRows = 0;
    // A modal form would wait for the user. The runner loads it, counts its rows and returns at
    // once.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmDEB199>([&](TfrmDEB199& v) {
        v.FormShow();
        shownRows = v.Grid().rowCount();
    }));
    // The rebuild must leave the document on the same row, as that row is selected next.
    ASSERT_EQ(rowOf(), row);
    statement.SelectRow(row);
    statement.ViewAllocations();
    // The runner refers to the local shownRows, so it is removed before that variable goes out of
    // scope.
    sg_SetModalRunner({});
    // One row for the document itself and one for each allocation row that has it as its source.
    EXPECT_EQ(shownRows, 1 + int(number("SELECT COUNT(*) FROM DEBTxanDetail WHERE Account = " + sg_Quoted(d.account) + " AND SourceTxTp = " +
                                         sg_Quoted(d.txTp) + " AND SourceDocNo = " + sg_Quoted(d.docNo))));
}

}  // namespace
