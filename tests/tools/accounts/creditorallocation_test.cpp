// Creditor allocation: the allocation row, the form's rules, and allocate
// -> view -> reverse round trips on the demo, where after every step every
// transaction's paid amount is what its allocation rows say, its amount is
// paid plus balance, and the aged buckets add up to the account's ledger
// and open items; a fault mid-posting leaves every row as it was.
#include "support/AccountsFixture.h"

#include "core/db/DbError.h"
#include "core/ui/ModalRunner.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "tools/accounts/CreditorAllocation.h"
#include "tools/accounts/CreditorAllocationRows.h"
#include "tools/accounts/SysCRDPostAllocations.h"
#include "tools/accounts/TfrmCRD099.h"
#include "tools/accounts/TfrmCRD103.h"
#include "tools/accounts/TfrmCRD199.h"
#include "tools/accounts/TfrmCRD199A.h"
#include "tools/accounts/TfrmDEB040A.h"
#include "tools/accounts/vtCrdTxanDetails.h"

#include <QTableWidget>
#include <array>
#include <functional>
#include <vector>

namespace {

// GenerateSQL returns its verdict through the argument, "0" for a row that can be written and a
// number with text otherwise. The fourth case breaks three rules, with company, source branch and
// amount missing, and reports the source branch: a later failure replaces an earlier one.
TEST(CrdTxanDetails, ChecksRunInOrderAndTheLastFailureIsReported) {
    const struct {
        const char *co, *sourceBranch, *user;
        double amount;
        const char* result;
    } cases[] = {
        {"01", "HO", "DEMO", 10, "0"},
        {"", "HO", "DEMO", 10, "1 - Company Code is Blank"},
        {"01", "", "DEMO", 10, "10 - Source Branch is Blank"},
        {"", "", "DEMO", 0, "10 - Source Branch is Blank"},
        {"01", "HO", "DEMO", 0, "8 - Amount is Zero"},
        {"01", "", "", 10, "92 - TimeStamp User Code Blank"},
    };
    for (const auto& c : cases) {
        TCrdTxanDetails row;
        // Prepare comes first, before the fields are filled, so that the row starts from its own
        // initial values and a case sets no more than it needs.
        row.Prepare();
        row.CO = c.co, row.Branch = "HO", row.Account = "PLM001", row.TranDate = "2024/03/08", row.TxTp = "CRDPMT", row.DrCr = "D";
        row.DocNo = "PMT1", row.SourceBranch = c.sourceBranch, row.SourceTxTp = "CRDINV", row.SourceDocNo = "INV1";
        row.Amount = c.amount, row.DTOUser = c.user, row.DTOMacID = "PC";
        QString result;
        row.GenerateSQL(result);
        EXPECT_EQ(result.toStdString(), c.result);
        // The statement must be empty exactly when the verdict is not "0". A caller that looked at
        // the SQL alone would then still find nothing to run for a bad row.
        EXPECT_EQ(row.ReturnSQL.isEmpty(), QLatin1String(c.result) != QLatin1String("0"));
    }
    TCrdTxanDetails row;
    row.Prepare();
    row.CO = "01", row.Branch = "HO", row.Account = "PLM001", row.TranDate = "2024/03/08", row.TxTp = "CRDPMT", row.DrCr = "D";
    row.DocNo = "PMT1", row.SourceBranch = "HO", row.SourceTxTp = "CRDINV", row.SourceDocNo = "INV1", row.SourceTxNo = 7, row.TxNo = 9;
    row.Amount = 60.5, row.Reference = "O'Neil", row.DTOUser = "DEMO", row.DTOMacID = "PC";
    QString result;
    row.GenerateSQL(result);
    // Fixes the order of the columns and the way values are written: the source transaction number
    // 7 stands before the date and the row's own 9 after it, numbers are quoted like text, 60.5 is
    // not padded, and the apostrophe in the reference is doubled.
    EXPECT_TRUE(row.ReturnSQL.contains("VALUES ( '01','HO','PLM001','','HO','CRDINV','INV1','7','2024/03/08','9','CRDPMT','PMT1','O''Neil','','60.5'"))
        << row.ReturnSQL.toStdString();
}

// The posting as a routine: the document and the lines handed over in, the
// rows and recomputations out.
TEST(CrdPostPlan, TheRowsOfEachLine) {
    // The plan is built from these values and no database is opened. That is why this is a plain
    // test without the accounts fixture and can look at the statements themselves.
    ToolSession s;
    s.co = "01", s.branch = "01", s.creditorBranch = "HO", s.userCode = "DEMO", s.macID = "PC", s.date = "2024/03/15", s.time = "10:00:00";
    CreditorDocument doc;
    doc.recID = 5, doc.txNo = 70, doc.ap = 113, doc.account = "PLM001", doc.docNo = "PMT1", doc.txTp = "CRDPMT", doc.drCr = "D";
    doc.sourceBranch = "HO", doc.tranDate = "2024/03/15";
    // The hand-over names the document it was made for, and the plan is refused unless this agrees
    // with the document passed in beside it.
    CrdAllocHandOver lines;
    lines.account = "PLM001", lines.txTp = "CRDPMT", lines.docNo = "PMT1";
    // The allocation of 95 and the discount of 5 together settle 100 of this invoice. Its period,
    // 112, is earlier than the document's 113, which decides where the balances are rebuilt from.
    CrdAllocLine inv;
    inv.txTp = "CRDINV", inv.docNo = "INV1", inv.txNo = 11, inv.drCr = "C", inv.alloc = 95, inv.disc = 5, inv.ap = 112, inv.date = "2024/02/10";
    CrdAllocLine plain = inv;
    plain.docNo = "INV2", plain.txNo = 12, plain.alloc = 40, plain.disc = 0;
    // A copy of the first invoice that keeps the discount of 5. An allocation of 0 drops the line
    // from the posting even so.
    CrdAllocLine none = inv;
    none.docNo = "INV3", none.alloc = 0;
    // The remainder that stays unallocated on the document. It has an amount but no transaction
    // behind it, so it must produce no rows.
    CrdAllocLine rest;
    rest.docNo = "UA/99999", rest.txTp = "UNAL", rest.alloc = 10;
    lines.lines = {inv, plain, none, rest};
    const LedgerPlan p = scpa_PostPlan(s, doc, lines, 0);
    ASSERT_FALSE(p.refused()) << p.refusal.toStdString();
    // Keeps the inserts and leaves out the updates that recompute the transactions, which are
    // counted separately below.
    const QStringList rows = p.change.statements().filter("INSERT INTO");
    // The discounted line: its row, the CRDDIS row, the document's row and
    // the document's CRDDIS row; the plain line two; nothing for a line of
    // 0 or the remainder.
    EXPECT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.filter("CRDDIS").size(), 2);
    // Three transactions recomputed, none left below 0.
    int keepOpen = 0;
    // Counts the updates that carry a floor of 0 for the balance and must hit exactly one row. If
    // an allocation would push a transaction below 0 the condition matches no row, and the missing
    // row makes the whole change fail.
    for (const LedgerStep& st : p.change.steps()) keepOpen += st.sql.contains("ROUND([Balance], 2) >= 0") && st.expectRows == 1;
    EXPECT_EQ(keepOpen, 3);
    ASSERT_EQ(p.change.followUps().size(), 1u);
    EXPECT_EQ(p.change.followUps()[0].kind, LedgerFollowUp::Kind::CreditorAgedBalances);
    // The aged balances are rebuilt from the earlier of the two periods, 112 and not 113. The
    // remainder line has no period set here and must not pull the start back.
    EXPECT_EQ(p.change.followUps()[0].fromAP, 112);
    lines.docNo = "PMT2";
    // The same lines under another document number are refused as a whole, so allocations made for
    // one payment cannot be posted to another.
    EXPECT_EQ(scpa_PostPlan(s, doc, lines, 0).refusal, "The allocation lines are not those of CRDPMT PMT1");
}

// The allocation view's changes as routines.
TEST(CrdAllocationRowChanges, DetailsSidesAndTheirGuards) {
    // These routines return a plan as well, so the guards against changes by other users can be
    // read off the SQL without having two users at work.
    ToolSession s;
    s.co = "01", s.creditorBranch = "HO", s.userCode = "DEMO", s.macID = "PC", s.date = "2024/03/15", s.time = "10:00:00";
    // Old and new text differ by a trailing blank only, which counts as no change and gives an
    // empty plan.
    EXPECT_TRUE(crd199_EditDetails(s, "PLM001", "CRDINV", "INV1", "Paint ", "Paint").change.isEmpty()) << "nothing changed";
    EXPECT_EQ(crd199_EditDetails(s, "PLM001", "CRDINV", "INV1", "Paint", QString(51, 'x')).refusal, "Details CANNOT BE longer than 50 Characters");
    const LedgerPlan d = crd199_EditDetails(s, "PLM001", "CRDINV", "INV1", "Paint", "Paint & brushes");
    ASSERT_EQ(d.change.steps().size(), 2u);
    // The old text is part of the condition, so if somebody else has changed the details in the
    // meantime the update finds no row.
    EXPECT_TRUE(d.change.steps()[0].sql.endsWith("AND [Details] = 'Paint'")) << d.change.steps()[0].sql.toStdString();
    // The condition is on the document's key and not on a record number, so several rows may
    // match. At least one is required; none is reported as a change by another user.
    EXPECT_EQ(d.change.steps()[0].expectRows, kAtLeastOneRow);
    EXPECT_EQ(d.change.steps()[0].refusal, "Document CHANGED by another User : [CRDINV] : INV1");
    EXPECT_TRUE(crd199_SetDrCr(s, "PLM001", 9, "C", "C", {"CRDPMT", "PMT1", 7}, 112).change.isEmpty()) << "the side it has";
    // Record 0 stands for a row without an allocation detail, and it is refused before a statement
    // is built.
    EXPECT_EQ(crd199_SetDrCr(s, "PLM001", 0, "C", "D", {"CRDPMT", "PMT1", 7}, 112).refusal, "Allocation Detail Record was NOT FOUND ");
    const LedgerPlan side = crd199_SetDrCr(s, "PLM001", 9, "C", "D", {"CRDPMT", "PMT1", 7}, 112);
    ASSERT_FALSE(side.change.steps().empty());
    // The old side is in the condition, so two users switching the same row cannot both succeed:
    // for the second one the row no longer has the side 'C'.
    EXPECT_TRUE(side.change.steps()[0].sql.contains("RecID = '9' AND DRCR = 'C'")) << side.change.steps()[0].sql.toStdString();
    EXPECT_EQ(side.change.followUps().size(), 1u);
}

// The form's rules on lines of its own (an account without open items).
class CrdAllocationRules : public AccountsTest {
protected:
    // The account has no transactions, so Open succeeds with an empty list and a message. The
    // tests then put in lines of their own through Lines(), which keeps the arithmetic independent
    // of the demo data.
    CreditorAllocation open(const QString& drCr, double amount, double discount = 0, double term = 0, const QString& txTp = "CRDPMT") {
        CreditorAllocation m;
        CrdAllocInput in;
        in.account = "NOSUCH", in.txTp = txTp, in.docNo = "X1", in.drCr = drCr, in.amount = amount, in.discount = discount;
        in.termDiscount = term;
        EXPECT_TRUE(m.Open(in));
        EXPECT_EQ(m.OpenMessage(), "NO UnAllocated Transaction Exist for this account");
        return m;
    }
    // Without an amount of its own the line counts as untouched, its amount being equal to its
    // balance. Passing both describes a line that is partly paid, such as 40 open out of 100.
    static CrdAllocLine line(const QString& drCr, double balance, double amount = 0) {
        CrdAllocLine l;
        l.drCr = drCr, l.balance = balance, l.amount = amount ? amount : balance, l.docNo = "L", l.txTp = drCr == "C" ? "CRDINV" : "CRDDBN";
        return l;
    }
};

TEST_F(CrdAllocationRules, AutoAllocTakesTheNewestLinesFirst) {
    auto m = open("D", 150);
    m.Lines() = {line("C", 60), line("C", 80), line("C", 100)};  // oldest first
    // The walk starts at the end of the list. The last line takes 100 of the 150, the one before
    // it gets the remaining 50 although 80 is open on it, and the first is not reached.
    m.AutoAllocate();
    EXPECT_EQ(m.Lines()[2].alloc, 100);
    EXPECT_EQ(m.Lines()[1].alloc, 50);
    EXPECT_EQ(m.Lines()[0].alloc, 0);
    EXPECT_FALSE(m.Lines()[0].ticked) << "the walk stopped at the line that took the rest";
    EXPECT_EQ(m.Totals().toAllocate, 0);
    // Used up exactly by a line: the line above is ticked with nothing.
    auto e = open("D", 100);
    e.Lines() = {line("C", 60), line("C", 80), line("C", 100)};
    // Here the amount runs out exactly at a line's end. The last line takes 100 of 100, and the
    // walk notices that nothing is left only at the next line, which it ticks with 0 before it
    // stops.
    e.AutoAllocate();
    EXPECT_EQ(e.Lines()[2].alloc, 100);
    EXPECT_TRUE(e.Lines()[1].ticked);
    EXPECT_EQ(e.Lines()[1].alloc, 0);
    EXPECT_FALSE(e.Lines()[0].ticked);
}

TEST_F(CrdAllocationRules, TypedAllocationsAreBoundedByTheOutstandingBalance) {
    auto m = open("D", 500);
    // Both lines have an amount of 100 but less than that still open. The limit must be what is
    // open, 40 and 30, and not the original amount.
    m.Lines() = {line("C", 40, 100), line("D", 30, 100)};
    const struct {
        int line;
        double typed, kept;
        bool reset;
    } cases[] = {{0, 60, 40, true}, {0, -10, 0, false}, {0, 25, 25, false}, {1, -20, 20, false}, {1, 20, 20, false}, {1, -31, 30, true}};
    for (const auto& c : cases) {
        const QString message = m.TypeAllocation(c.line, c.typed);
        EXPECT_EQ(m.Lines()[size_t(c.line)].alloc, c.kept) << c.typed;
        EXPECT_EQ(message.isEmpty(), !c.reset) << c.typed;
        if (c.reset) {
            EXPECT_EQ(message, "Allocated Amount Exceeds Balance Amount.   Allocated Amount Reset to Balance Amount");
        }
    }
}

TEST_F(CrdAllocationRules, TickingTakesTheDocumentDiscount) {
    // A discount of 5 on a document of 100 gives a rate of 5 percent, and that rate is applied to
    // a line when it is ticked.
    auto m = open("D", 100, 5);
    EXPECT_DOUBLE_EQ(m.DiscPerc(), 5.0);
    m.Lines() = {line("C", 100)};
    // The line of 100 is settled in full by 95 allocated and 5 discount. The net total counts
    // both, 95 + 5 = 100, and unticking gives the whole 100 back.
    m.Tick(0, true);
    EXPECT_EQ(m.Lines()[0].alloc, 95);
    EXPECT_EQ(m.Lines()[0].disc, 5);
    EXPECT_EQ(m.Totals().nettAlloc, 100);
    EXPECT_EQ(m.Totals().nettDisc, 5);
    m.Tick(0, false);
    EXPECT_EQ(m.Lines()[0].alloc, 0);
    EXPECT_EQ(m.Totals().toAllocate, 100);
}

TEST_F(CrdAllocationRules, TheRemainderLineTakesUpExactlyWhatRemains) {
    // Covers both sides of the document, each once under- and once over-allocated. With 30 of 100
    // allocated the remainder is 70; with 130 it is -30, so the extra line may be negative and
    // still brings the open amount to 0.
    const struct {
        const char* doc;
        double amount, allocated;
    } cases[] = {{"D", 100, 30}, {"D", 100, 130}, {"C", 100, 30}, {"C", 100, 130}};
    for (const auto& c : cases) {
        auto m = open(c.doc, c.amount);
        // The line is on the side opposite to the document, since debits are set against credits.
        // Its balance of 500 is large enough that the typed 130 is not cut.
        m.Lines() = {line(QLatin1String(c.doc) == QLatin1String("D") ? "C" : "D", 500)};
        m.TypeAllocation(0, c.allocated);
        ASSERT_TRUE(m.AddRemainder());
        const CrdAllocLine& r = m.Lines().back();
        EXPECT_EQ(r.docNo, "UA/99999");
        EXPECT_EQ(r.txTp, "UNAL");
        EXPECT_EQ(r.alloc, c.amount - c.allocated);
        EXPECT_EQ(m.Totals().toAllocate, 0) << c.doc << " " << c.allocated;
        // A second remainder would have an amount of 0, so the call has to report that it added
        // nothing.
        EXPECT_FALSE(m.AddRemainder()) << "nothing remains";
    }
}

// A cell typed as text: what is no amount is refused naming its column and
// kept, the line takes nothing and the save is refused until it is mended;
// a negative amount only on a debit line (taken as its size).
TEST_F(CrdAllocationRules, MalformedCellsAreRefusedAndKept) {
    // The same kinds of bad text are tried in the allocation and in the discount column, and the
    // message must name the right one. The debit line is the exception for the sign, where -5 is
    // kept as 5. An accepted 25 out of 100 is no refusal, as a partial allocation is not forbidden
    // here.
    const struct {
        const char* line;  // the line's side
        bool discount;
        const char *typed, *message;
        double kept;
    } cases[] = {
        {"C", false, "nan", "Alloc.Amnt : [nan] is NOT a valid Amount", 0},
        {"C", false, "inf", "Alloc.Amnt : [inf] is NOT a valid Amount", 0},
        {"C", false, "abc", "Alloc.Amnt : [abc] is NOT a valid Amount", 0},
        {"C", false, "-5", "Alloc.Amnt CANNOT BE Negative", 0},
        {"C", false, "1e308", "Alloc.Amnt : [1e308] is NOT a valid Amount", 0},
        {"C", false, "12.345", "Alloc.Amnt CANNOT have more than 2 Decimals : [12.345]", 0},
        {"D", false, "-5", "", 5},
        {"C", false, "25", "", 25},
        {"C", true, "nan", "Alloc.Disc. : [nan] is NOT a valid Amount", 0},
        {"C", true, "-5", "Alloc.Disc. CANNOT BE Negative", 0},
        {"C", true, "1e308", "Alloc.Disc. : [1e308] is NOT a valid Amount", 0},
    };
    for (const auto& c : cases) {
        auto m = open("D", 100);
        m.Lines() = {line(c.line, 40)};
        EXPECT_EQ(m.TypeCell(0, c.typed, c.discount).toStdString(), c.message) << c.typed;
        const CrdAllocLine& l = m.Lines()[0];
        EXPECT_EQ(c.discount ? l.disc : l.alloc, c.kept) << c.typed;
        bool ask = false;
        EXPECT_EQ(m.SaveRefusal(ask).toStdString(), c.message) << c.typed << ": the save is refused while the text stays";
        if (*c.message) {
            // The rejected text is kept apart from the figure, which is 0. That is how the grid
            // can go on showing what was typed while the totals leave it out.
            EXPECT_EQ(c.discount ? l.rejectedDisc : l.rejectedAlloc, c.typed);
            // Typed again as an amount, the line is mended.
            m.TypeCell(0, "10", c.discount);
            // With 10 in place the complaint about the text must be gone. What may remain is the
            // remark that the allocation does not match the amount, a different rule.
            EXPECT_TRUE(m.SaveRefusal(ask).isEmpty() || m.SaveRefusal(ask) == "Allocation Amounts do not match the transaction amount");
        }
    }
}

// Ticking a line while the document is already over-allocated takes 0 from
// it: a negative allocation would be posted as its size (and over-allocate
// the document further); the save then refuses the over-allocation.
TEST_F(CrdAllocationRules, TickingWhileOverAllocatedTakesNothing) {
    auto m = open("D", 100);
    m.Lines() = {line("C", 80), line("C", 50), line("C", 40)};
    m.TypeAllocation(0, 80);
    m.TypeAllocation(1, 50);
    // 80 and 50 have been allocated out of 100, so 30 too much is out before the third line is
    // touched.
    ASSERT_EQ(m.Totals().toAllocate, -30);
    m.Tick(2, true);
    EXPECT_TRUE(m.Lines()[2].ticked);
    EXPECT_EQ(m.Lines()[2].alloc, 0);
    EXPECT_EQ(m.Totals().toAllocate, -30);
    bool ask = false;
    EXPECT_EQ(m.SaveRefusal(ask), "Allocation Value is Greater than Txan Value");
}

TEST_F(CrdAllocationRules, SaveRefusals) {
    // "N" forbids a partial allocation outright. "Y" lets it pass but sets the flag, which tells
    // the form to ask the user first. A full allocation gives neither a refusal nor a question
    // under either setting.
    const struct {
        const char* partial;
        double typed;
        const char* refusal;
        bool ask;
    } cases[] = {{"N", 50, "Allocation Amounts do not match the transaction amount", false},
                 {"N", 100, "", false},
                 {"Y", 50, "", true},
                 {"Y", 100, "", false}};
    for (const auto& c : cases) {
        auto m = open("D", 100);
        // The input is taken back from the model, changed and opened again. The lines are put in
        // after that, because Open builds the list anew.
        CrdAllocInput in = m.Input();
        in.allowPartial = c.partial;
        m.Open(in);
        m.Lines() = {line("C", 200)};
        m.TypeAllocation(0, c.typed);
        bool ask = false;
        EXPECT_EQ(m.SaveRefusal(ask), c.refusal) << c.partial << c.typed;
        EXPECT_EQ(ask, c.ask) << c.partial << c.typed;
    }
    auto over = open("D", 100);
    over.Lines() = {line("C", 200)};
    over.TypeAllocation(0, 100);
    // The discount is set on the line directly. The 100 allocated and 10 discount add up to 110
    // against a document of 100, so the discount has to count towards the limit.
    over.Lines()[0].disc = 10;  // typed on a payment
    bool ask = false;
    EXPECT_EQ(over.SaveRefusal(ask), "Allocation Value is Greater than Txan Value");
}

// Works on real transactions of the demo. pick() finds a document, input() prepares the form's
// model, Save hands the chosen lines over through a global, and post() turns them into rows.
// expectConsistent() and snapshot() then judge the tables.
class CrdAllocation : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // The hand-over is global and outlives a test. Left filled, it could give its lines back
        // to the next model that is opened for the same document.
        gAllocWorkGrid.clear();
    }
    struct Doc {
        // The order of these members matters, because Doc is filled by position in pick() and in
        // the test with two debits.
        int recID = 0, ap = 0, txNo = 0;
        QString account, txTp, docNo, drCr, tranDate;
        double balance = 0;
    };
    // An open creditor transaction of a side and type (LIKE) on an account
    // with open transactions of the other side.
    static Doc pick(const QString& drCr, const QString& txTp, const QString& also = QString()) {
        const QString other = drCr == "C" ? "D" : "C";
        // Balances are rounded to cents before they are compared with 0, so a residue of the
        // floating-point sums does not pass for an open item. The EXISTS part makes sure there is
        // something on the other side to allocate to. The extra condition is appended as it stands
        // and so has to begin with " AND".
        const auto r = query("SELECT T.RecID, T.Account, T.TxTp, T.DocNo, T.DrCr, T.TranDate, T.AP, T.TxNo, T.Balance FROM CRDTxans T "
                             "WHERE T.CO = '01' AND T.Branch = 'HO' AND T.DrCr = " + sg_Quoted(drCr) +
                             " AND ROUND(T.Balance, 2) > 0 AND T.TxTp LIKE " + sg_Quoted(txTp) + also +
                             " AND EXISTS (SELECT 1 FROM CRDTxans O WHERE O.CO = T.CO AND O.Branch = T.Branch AND O.Account = T.Account "
                             "AND O.DrCr = " + sg_Quoted(other) + " AND ROUND(O.Balance, 2) > 0 AND O.TxTp NOT IN ('CRDPMT', 'CRDPMX')) "
                             "ORDER BY T.RecID");
        if (r.isEmpty()) return {};
        const QStringList c = r.first().split('|');
        // The columns are taken out of order to suit the struct: 6 is the period and 7 the
        // transaction number. When nothing was found the Doc is empty, with a record number of 0,
        // and callers test for that.
        return {c[0].toInt(), c[6].toInt(), c[7].toInt(), c[1], c[2], c[3], c[4], c[5], c[8].toDouble()};
    }
    // The amount offered for allocation is the document's open balance and not its original
    // amount, so a partly allocated document is handled like a new one of the smaller size.
    static CrdAllocInput input(const Doc& d) {
        CrdAllocInput in;
        in.account = d.account, in.txTp = d.txTp, in.docNo = d.docNo, in.drCr = d.drCr, in.tranDate = d.tranDate;
        in.amount = d.balance, in.ignoreRecID = d.recID;
        in.discount = number("SELECT Discount FROM CRDTxans WHERE RecID = " + QString::number(d.recID));
        return in;
    }
    // Save must have filled the hand-over before this is called. The document is named by its
    // record number and period, with the account, type and number cleared so that no values from
    // an earlier posting remain. On failure the reason is in gScpaError.
    static bool post(const Doc& d) {
        gScpaRecID = d.recID, gScpaAP = d.ap;
        gScpaAccount.clear(), gScpaTxTp.clear(), gScpaDocNo.clear();
        return scpa_Post_Allocations();
    }
    // What must hold for an account after any change.
    static void expectConsistent(const QString& account, const QString& step) {
        // Recomputes from the base rows what the posting stores as totals, so a mistake in any of
        // the three tables shows up. Amounts are rounded to cents on both sides before they are
        // compared.
        const QString acc = sg_Quoted(account);
        // The inner sum takes the allocation rows whose source is the transaction, credits as plus
        // and debits as minus. Its sign depends on the side, so the size is what is compared with
        // the paid amount. A transaction without rows must have 0 paid.
        const auto rows = query("SELECT T.TxTp, T.DocNo, T.Amount, T.PaidAmount, T.Balance, (SELECT IFNULL(SUM(CASE WHEN A.DrCr = 'C' THEN "
                                "A.Amount WHEN A.DrCr = 'D' THEN -A.Amount ELSE 0 END), 0) FROM CRDTxanDetails A WHERE A.CO = T.CO AND "
                                "A.Branch = T.Branch AND A.Account = T.Account AND A.SourceTxTp = T.TxTp AND A.SourceDocNo = T.DocNo AND "
                                "A.SourceTxNo = T.TxNo) FROM CRDTxans T WHERE T.CO = '01' AND T.Branch = 'HO' AND T.Account = " + acc);
        for (const QString& r : rows) {
            const QStringList c = r.split('|');
            const double amount = c[2].toDouble(), paid = c[3].toDouble(), balance = c[4].toDouble(), alloc = std::fabs(c[5].toDouble());
            EXPECT_DOUBLE_EQ(cents(paid), cents(alloc)) << step.toStdString() << ": " << r.toStdString() << " paid is not its rows";
            EXPECT_DOUBLE_EQ(cents(amount), cents(paid + balance)) << step.toStdString() << ": " << r.toStdString();
            EXPECT_GE(cents(balance), 0) << step.toStdString() << ": " << r.toStdString();
        }
        // Credits count as plus and debits as minus. The full amounts make up the ledger total, to
        // be matched by the sum of the D columns; the open balances make up the other, to be
        // matched by the B columns.
        const double ledger = cents(number("SELECT SUM(CASE WHEN DrCr = 'C' THEN Amount ELSE -Amount END) FROM CRDTxans WHERE CO = '01' "
                                           "AND Branch = 'HO' AND Account = " + acc));
        const double open = cents(number("SELECT SUM(CASE WHEN DrCr = 'C' THEN Balance ELSE -Balance END) FROM CRDTxans WHERE CO = '01' "
                                         "AND Branch = 'HO' AND Account = " + acc));
        const auto aged = query("SELECT DCurr + D030 + D060 + D090 + D120 + D150 + D180 + DOver, BCurr + B030 + B060 + B090 + B120 + B150 + "
                                "B180 + BOver FROM CRDBalances WHERE CO = '01' AND Branch = 'HO' AND Account = " + acc + " AND AP = 113");
        // The two comparisons below read the first row, so the check must stop here if the period
        // has no aged row or more than one.
        ASSERT_EQ(aged.size(), 1) << step.toStdString() << ": one aged row of the current period";
        EXPECT_DOUBLE_EQ(cents(aged.first().section('|', 0, 0).toDouble()), ledger) << step.toStdString() << ": D buckets";
        EXPECT_DOUBLE_EQ(cents(aged.first().section('|', 1, 1).toDouble()), open) << step.toStdString() << ": B buckets";
    }
    // Turns the account's transactions, allocation rows and balances into one text, together with
    // the whole audit table. The fixed order by RecID makes two snapshots equal exactly when the
    // rows are.
    static QString snapshot(const QString& account) {
        QStringList s;
        for (const char* t : {"CRDTxans", "CRDTxanDetails", "CRDBalances"})
            s << query(QStringLiteral("SELECT * FROM %1 WHERE Account = %2 ORDER BY RecID").arg(t, sg_Quoted(account))).join('\n');
        s << query("SELECT * FROM SYSAudit ORDER BY RecID").join('\n');
        return s.join("\n--\n");
    }
    static QString paidOf(int recID) { return query("SELECT PaidAmount, Balance FROM CRDTxans WHERE RecID = " + QString::number(recID)).value(0); }
};

// Takes seven kinds of document through the complete cycle: allocate, post, view, reverse. The
// account is checked after the posting and again after the reversal, so an error in one direction
// cannot be hidden by the other.
TEST_F(CrdAllocation, RoundTrips) {
    const struct {
        const char* what;
        const char* drCr;
        const char* txTp;
        const char* also;
        const char* how;  // "auto", "line", "half", "remainder"
    } cases[] = {
        {"a payment auto-allocated", "D", "CRDPM%", "", "auto"},
        {"a payment, one line", "D", "CRDPM%", "", "line"},
        {"a part of a payment", "D", "CRDPM%", "", "half"},
        {"a payment with its settlement discount", "D", "CRDPMT", " AND T.Discount > 0", "line"},
        {"a debit note", "D", "CRDDBN", "", "line"},
        {"a debit journal", "D", "CRDJDR", "", "line"},
        {"an invoice against the debits, with the remainder left open", "C", "CRDINV", "", "remainder"},
    };
    for (const auto& c : cases) {
        const Doc d = pick(c.drCr, c.txTp, QLatin1String(c.also));
        if (d.recID == 0) {
            // A case the demo cannot supply counts as a failure, so a change to the data does not
            // quietly shrink the test. The remaining cases still run.
            ADD_FAILURE() << "the demo has no case for " << c.what;
            continue;
        }
        const QString docBefore = paidOf(d.recID);
        CreditorAllocation m;
        ASSERT_TRUE(m.Open(input(d)));
        ASSERT_FALSE(m.Lines().empty()) << c.what;
        const QString how = QLatin1String(c.how);
        if (how == "auto") {
            m.AutoAllocate();
        } else if (how == "half") {
            // Half of the smaller of the two balances fits within both the line and the document,
            // which guarantees that the line as well as the payment stays partly open.
            m.TypeAllocation(0, cents(std::min(m.Lines()[0].balance, d.balance) / 2));
        } else {
            m.Tick(0, true);
        }
        if (how == "remainder") {
            // AddRemainder also returns false when the ticked line used up the document exactly,
            // and then there is nothing to leave open. That outcome is accepted too.
            ASSERT_TRUE(m.AddRemainder() || m.Totals().toAllocate == 0);
        }
        if (QString::fromLatin1(c.also).contains(QStringLiteral("Discount"))) {
            ASSERT_GT(m.Lines()[0].disc, 0) << "the document's discount goes to the line";
        }
        double value = 0, disc = 0;
        m.Save(value, disc);
        ASSERT_NE(value, 0) << c.what;
        ASSERT_TRUE(post(d)) << c.what << ": " << gScpaError.toStdString();
        EXPECT_TRUE(gAllocWorkGrid.empty()) << "the posted lines stay handed over";
        expectConsistent(d.account, QString(c.what) + " allocated");
        // The view lists the document and every row whose source it is.
        TfrmCRD199 view;
        // The view is told its document by account, type, number and both record keys. These are
        // set before FormShow, which builds the grid from them.
        view.xAccount = d.account, view.xTxTp = d.txTp, view.xDocNo = d.docNo, view.xSourceRecID = d.recID, view.xSourceTxNo = d.txNo;
        view.FormShow();
        // Rows carrying the document's own type are left out of the count. The grid has one row
        // more, since its first row is the document itself.
        const int rows = int(number("SELECT COUNT(*) FROM CRDTxanDetails WHERE Account = " + sg_Quoted(d.account) + " AND SourceTxTp = " +
                                    sg_Quoted(d.txTp) + " AND SourceDocNo = " + sg_Quoted(d.docNo) + " AND TxTp <> " + sg_Quoted(d.txTp)));
        ASSERT_EQ(view.Grid().rowCount(), 1 + rows) << c.what;
        EXPECT_EQ(view.Grid().item(0, 2)->text(), d.docNo);
        // The running balance ends at what the document's rows leave of it.
        // Reverse from row 1: the line reversal lists the allocations.
        int listed = 0;
        // The view opens the reversal form as a modal window, and this runner takes the user's
        // place: it loads the form, notes how many allocations it lists and reverses them.
        // Returning 1 reports the dialog as done, 0 as given up.
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmCRD199A>([&](TfrmCRD199A& r) {
            if (!r.FormShow()) return 0;
            listed = r.Grid().rowCount();
            EXPECT_TRUE(r.Reverse()) << c.what << ": " << r.StatusText().toStdString();
            return 1;
        }));
        EXPECT_TRUE(view.ReverseAllocation(0)) << c.what;
        // The runner refers to locals of this pass of the loop, so it is removed before they go
        // out of scope.
        sg_SetModalRunner({});
        EXPECT_EQ(listed, rows) << c.what;
        EXPECT_EQ(view.xReversal, "Y");
        expectConsistent(d.account, QString(c.what) + " reversed");
        // Looks in both directions: rows with the document as their source and rows that allocate
        // the document elsewhere. Discount rows name the transaction number instead of the
        // document number, so they need two conditions of their own.
        EXPECT_EQ(number("SELECT COUNT(*) FROM CRDTxanDetails WHERE Account = " + sg_Quoted(d.account) + " AND ((SourceTxTp = " +
                         sg_Quoted(d.txTp) + " AND SourceDocNo = " + sg_Quoted(d.docNo) + ") OR (TxTp = " + sg_Quoted(d.txTp) +
                         " AND DocNo = " + sg_Quoted(d.docNo) + ") OR (DocNo = " + sg_Quoted(QString::number(d.txNo)) +
                         " AND TxTp = 'CRDDIS') OR (SourceDocNo = " + sg_Quoted(QString::number(d.txNo)) + " AND SourceTxTp = 'CRDDIS'))"),
                  0)
            << c.what << ": allocation or discount rows of the reversed document are left";
        EXPECT_DOUBLE_EQ(number("SELECT PaidAmount FROM CRDTxans WHERE RecID = " + QString::number(d.recID)), 0) << c.what;
        EXPECT_EQ(number("SELECT COUNT(*) FROM SYSAudit WHERE FormCode = 'CRD199A' AND Account = " + sg_Quoted(d.account)), 1) << c.what;
        // Several cases may pick a document of the same account, and each expects exactly one
        // audit row, so the row of this case is removed before the next.
        gData.Brantel.Execute("DELETE FROM SYSAudit WHERE FormCode = 'CRD199A'");
        (void)docBefore;
    }
}

// Two users reversing one document's allocations: the second is told and
// writes nothing (no second audit, no balance given back twice).
TEST_F(CrdAllocation, TheSecondOfTwoReversalsIsRefused) {
    const Doc d = pick("D", "CRDPM%");
    ASSERT_NE(d.recID, 0);
    CreditorAllocation m;
    ASSERT_TRUE(m.Open(input(d)));
    m.Tick(0, true);
    double value = 0, disc = 0;
    m.Save(value, disc);
    ASSERT_TRUE(post(d)) << gScpaError.toStdString();
    TfrmCRD199A a, b;
    // Both forms list the allocations before either one reverses, so the second works from rows
    // that the first has deleted by then.
    for (TfrmCRD199A* f : {&a, &b}) {
        f->xAccount = d.account, f->xTxTp = d.txTp, f->xDocNo = d.docNo, f->xTxNo = d.txNo;
        ASSERT_TRUE(f->FormShow());
    }
    ASSERT_TRUE(a.Reverse()) << a.StatusText().toStdString();
    // Taken between the two reversals. It includes the audit table, so even an audit row alone
    // from the second attempt would be found.
    const QString between = snapshot(d.account);
    EXPECT_FALSE(b.Reverse());
    EXPECT_TRUE(b.StatusText().startsWith("Reversal NOT done : Allocation Detail Record was NOT FOUND ")) << b.StatusText().toStdString();
    EXPECT_EQ(snapshot(d.account), between);
    expectConsistent(d.account, "after the refused second reversal");
}

TEST_F(CrdAllocation, TheAgedRowNetsDebitsAgainstTheOldestCreditsAndSumsTheOpenItems) {
    struct Tx {
        int ap;
        const char* drCr;
        double amount;
    };
    // The D columns set debits against the oldest credits: 250 clears period 111 and 112 and takes
    // 50 of 113, leaving 50 in the current column. The B columns leave each item in its own
    // period, so the current one is 100 - 250 = -150. Counted from 113, periods 106, 105 and 102
    // lie seven or more back and share the last column: 30 + 20 + 10 = 60. Period 90 adds its 70
    // to the B column alone, giving 130.
    const struct {
        const char* what;
        std::vector<Tx> txs;
        std::array<double, 8> d, b;
    } cases[] = {
        {"no transactions", {}, {}, {}},
        {"debits of 250 against three months of 100",
         {{111, "C", 100}, {112, "C", 100}, {113, "C", 100}, {113, "D", 250}},
         {50, 0, 0, 0, 0, 0, 0, 0},
         {-150, 100, 100, 0, 0, 0, 0, 0}},
        {"debits over every credit stay in the current bucket", {{110, "C", 100}, {113, "D", 500}}, {-400, 0, 0, 0, 0, 0, 0, 0},
         {-500, 0, 0, 100, 0, 0, 0, 0}},
        {"older months than seven are over, a period the company has not stays out of the D columns",
         {{102, "C", 10}, {105, "C", 20}, {106, "C", 30}, {112, "C", 40}, {90, "C", 70}},
         {0, 40, 0, 0, 0, 0, 0, 60},
         {0, 40, 0, 0, 0, 0, 0, 130}},
    };
    for (const auto& c : cases) {
        gData.Brantel.Execute("DELETE FROM CRDTxans WHERE Account = 'AGE001'");
        gData.Brantel.Execute("DELETE FROM CRDBalances WHERE Account = 'AGE001'");
        // Amount and balance get the same value, so each inserted transaction is fully open.
        for (const Tx& t : c.txs)
            gData.Brantel.Execute(QStringLiteral("INSERT INTO CRDTxans (CO, Branch, Account, TxTp, DocNo, AP, DrCr, Amount, Balance) VALUES "
                                                 "('01', 'HO', 'AGE001', 'CRDINV', 'X', %1, '%2', %3, %3)")
                                      .arg(t.ap)
                                      .arg(QLatin1String(t.drCr))
                                      .arg(t.amount));
        // The rebuild takes its account and first period from these globals. Starting at 113
        // limits it to the one period that is checked below.
        gCbalAccount = "AGE001", gCbalFromAP = 113;
        ASSERT_TRUE(Calc_OI_Aged_Balance()) << c.what;
        const auto row = query("SELECT DCurr, D030, D060, D090, D120, D150, D180, DOver, BCurr, B030, B060, B090, B120, B150, B180, BOver, "
                               "PDC FROM CRDBalances WHERE Account = 'AGE001' AND AP = 113");
        ASSERT_EQ(row.size(), 1) << c.what;
        const QStringList v = row.first().split('|');
        // The query lists the eight D columns first and the eight B columns after them, so the B
        // column of the same age is eight places further on.
        for (int i = 0; i < 8; ++i) {
            EXPECT_DOUBLE_EQ(v[i].toDouble(), c.d[size_t(i)]) << c.what << ": D column " << i;
            EXPECT_DOUBLE_EQ(v[8 + i].toDouble(), c.b[size_t(i)]) << c.what << ": B column " << i;
        }
        // Rebuilt again, the row is updated in place and keeps its PDC.
        gData.Brantel.Execute("UPDATE CRDBalances SET PDC = 9 WHERE Account = 'AGE001'");
        ASSERT_TRUE(Calc_OI_Aged_Balance());
        EXPECT_EQ(query("SELECT PDC FROM CRDBalances WHERE Account = 'AGE001' AND AP = 113"), QStringList{"9"}) << c.what;
    }
}

// Breaks the posting at its first statement and at three later ones. Whatever was written before
// the fault must be gone, in the audit and the aged balances as well.
TEST_F(CrdAllocation, AFaultMidPostingLeavesEveryRowAsItWas) {
    for (int failAt : {0, 1, 3, 5}) {
        const Doc d = pick("D", "CRDPM%");
        ASSERT_NE(d.recID, 0);
        CreditorAllocation m;
        ASSERT_TRUE(m.Open(input(d)));
        m.AutoAllocate();
        double value = 0, disc = 0;
        m.Save(value, disc);
        const QString before = snapshot(d.account);
        int steps = 0;
        acc_SetLedgerFault([&](int step, const QString& sql) {
            // Records how far the posting got. Without this, a posting that failed for some other
            // reason before the fault would look like a successful rollback.
            steps = std::max(steps, step + 1);
            if (step == failAt) throw brt::db::DbError("connection lost at " + sql.left(30));
        });
        EXPECT_FALSE(post(d)) << "fault at step " << failAt;
        // The fault is global, so it is removed before the next pass prepares its own document.
        acc_SetLedgerFault({});
        EXPECT_EQ(snapshot(d.account), before) << "fault at step " << failAt;
        EXPECT_GT(steps, failAt);
        // The failed posting is not expected to have used up the lines, so they are dropped here
        // to let the next pass start from a clean list.
        gAllocWorkGrid.clear();
    }
}

TEST_F(CrdAllocation, TwoUsersAllocatingTheSameInvoiceNeverOverAllocate) {
    // Two debits of one account, both read before either is posted, take the
    // same open invoice.
    const Doc first = pick("D", "CRDDBN");
    ASSERT_NE(first.recID, 0);
    const auto other = query("SELECT RecID, TxTp, DocNo, TranDate, AP, TxNo, Balance FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND "
                             "Account = " + sg_Quoted(first.account) + " AND DrCr = 'D' AND ROUND(Balance, 2) > 0 AND RecID <> " +
                             QString::number(first.recID) + " ORDER BY RecID");
    ASSERT_FALSE(other.isEmpty()) << "a second open debit of " << first.account.toStdString();
    const QStringList o = other.first().split('|');
    // The fields go in by position: record number, period, transaction number, then the texts and
    // the balance. The account is the first debit's, so both compete for the same invoices.
    const Doc second{o[0].toInt(), o[4].toInt(), o[5].toInt(), first.account, o[1], o[2], "D", o[3], o[6].toDouble()};
    CreditorAllocation a, b;
    ASSERT_TRUE(a.Open(input(first)));
    ASSERT_TRUE(b.Open(input(second)));
    // The invoice the first debit settles in full.
    int ia = -1;
    // Takes the first invoice that is no larger than the debit. The debit can then settle it
    // completely, which leaves nothing on it for the second user.
    for (int i = 0; i < int(a.Lines().size()); ++i)
        if (a.Lines()[size_t(i)].balance <= first.balance && ia < 0) ia = i;
    ASSERT_GE(ia, 0);
    const CrdAllocLine target = a.Lines()[size_t(ia)];
    int ib = -1;
    for (int i = 0; i < int(b.Lines().size()); ++i)
        if (b.Lines()[size_t(i)].recID == target.recID) ib = i;
    ASSERT_GE(ib, 0);
    a.TypeAllocation(ia, target.balance);
    // The second model still shows the invoice as open, because it was read before the first
    // posting. The amount is therefore accepted here, and the conflict has to be found by the
    // posting.
    b.TypeAllocation(ib, std::min(target.balance, second.balance));
    double value = 0, disc = 0;
    a.Save(value, disc);
    ASSERT_TRUE(post(first)) << gScpaError.toStdString();
    const QString between = snapshot(first.account);
    // The second save must come after the first posting. There is one hand-over for both models,
    // and an earlier save would have replaced the first user's lines.
    b.Save(value, disc);
    EXPECT_FALSE(post(second)) << "the stale allocation drove the invoice below nothing";
    // The message must say that the data has changed, so that the user knows to open the
    // allocation again instead of retrying.
    EXPECT_TRUE(gScpaError.contains("has changed")) << gScpaError.toStdString();
    EXPECT_EQ(snapshot(first.account), between);
    expectConsistent(first.account, "after the refused second allocation");
}

TEST_F(CrdAllocation, ARowThatFailsItsChecksWritesNothing) {
    const Doc d = pick("D", "CRDPM%");
    ASSERT_NE(d.recID, 0);
    // The blank source branch lets the form open and save as usual. It is the row check during the
    // posting that fails, with its rule 10.
    gData.Brantel.Execute("UPDATE CRDTxans SET SourceBranch = '' WHERE RecID = " + QString::number(d.recID));
    CreditorAllocation m;
    ASSERT_TRUE(m.Open(input(d)));
    m.Tick(0, true);
    double value = 0, disc = 0;
    m.Save(value, disc);
    const QString before = snapshot(d.account);
    // The list of recorded errors is emptied first, so the entry examined below can only come from
    // this posting.
    sg_RecordedErrors().clear();
    EXPECT_FALSE(post(d));
    EXPECT_EQ(snapshot(d.account), before);
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "100012");
    EXPECT_TRUE(gScpaError.startsWith("Error Generating SQL CrdTxanDetails ")) << gScpaError.toStdString();
    EXPECT_TRUE(gScpaError.endsWith("10 - Source Branch is Blank")) << gScpaError.toStdString();
}

TEST_F(CrdAllocation, TheHandOverBelongsToItsDocument) {
    const Doc d = pick("D", "CRDPM%");
    const Doc other = pick("C", "CRDINV");
    ASSERT_NE(d.recID, 0);
    ASSERT_NE(other.recID, 0);
    CreditorAllocation m;
    ASSERT_TRUE(m.Open(input(d)));
    m.Tick(0, true);
    double value = 0, disc = 0;
    m.Save(value, disc);
    // Opened again for the same document: the saved lines come back.
    CreditorAllocation again;
    // Open recognises its own document in the hand-over and restores the amounts, so a user who
    // returns before posting finds the earlier work.
    ASSERT_TRUE(again.Open(input(d)));
    EXPECT_EQ(again.Lines()[0].alloc, m.Lines()[0].alloc);
    // Posted against another document: refused, nothing written.
    const QString before = snapshot(other.account);
    // The global still holds the lines of the first document, and the posting compares them with
    // the document it is given before it writes.
    EXPECT_FALSE(post(other));
    EXPECT_EQ(snapshot(other.account), before);
    // Opened for another document: its own lines, the hand-over dropped.
    CreditorAllocation third;
    ASSERT_TRUE(third.Open(input(other)));
    EXPECT_TRUE(gAllocWorkGrid.empty());
    for (const CrdAllocLine& l : third.Lines()) EXPECT_EQ(l.alloc, 0);
}

// Posting rebuilds the aged balances from the earliest period involved. Starting later would leave
// wrong rows behind, and starting too early would rewrite periods that did not change.
TEST_F(CrdAllocation, TheRebuildStartsAtTheEarliestPostedPeriodAndKeepsOtherProgramsColumns) {
    const Doc d = pick("D", "CRDPM%");
    ASSERT_NE(d.recID, 0);
    // These two columns are not computed by the rebuild. Giving them recognisable values in all
    // rows of the account shows whether rows are updated in place or written anew without them.
    gData.Brantel.Execute("UPDATE CRDBalances SET PDC = 7, DeliveryBalance = 3 WHERE Account = " + sg_Quoted(d.account));
    CreditorAllocation m;
    ASSERT_TRUE(m.Open(input(d)));
    m.Tick(int(m.Lines().size()) - 1, true);
    m.AddRemainder();
    // The remainder was appended at the end, so the ticked line is the one before it. The
    // remainder itself must have no influence on the first period.
    const int lineAP = m.Lines()[m.Lines().size() - 2].ap;
    const int fromAP = std::min(d.ap, lineAP);
    const QString older = "SELECT * FROM CRDBalances WHERE Account = " + sg_Quoted(d.account) + " AND AP < " + QString::number(fromAP) +
                          " ORDER BY RecID";
    const QStringList olderBefore = query(older);
    double value = 0, disc = 0;
    m.Save(value, disc);
    ASSERT_TRUE(post(d)) << gScpaError.toStdString();
    EXPECT_EQ(query(older), olderBefore) << "the remainder line took the rebuild back to the first period";
    EXPECT_EQ(query("SELECT DISTINCT PDC, DeliveryBalance FROM CRDBalances WHERE Account = " + sg_Quoted(d.account)), QStringList{"7|3"});
    // Both ends of the range are rebuilt and stamped: starting from 111, the periods 111, 112 and
    // 113 give 113 - 111 + 1 = 3 rows.
    EXPECT_EQ(number("SELECT COUNT(*) FROM CRDBalances WHERE Account = " + sg_Quoted(d.account) + " AND AP >= " + QString::number(fromAP) +
                     " AND DTOUser = 'DEMO'"),
              113 - fromAP + 1);
    expectConsistent(d.account, "with a remainder");
}

TEST_F(CrdAllocation, TheViewsChangesKeepToTheAccountAndItsBalances) {
    const Doc d = pick("D", "CRDPM%");
    CreditorAllocation m;
    ASSERT_TRUE(m.Open(input(d)));
    m.Tick(0, true);
    // Copied before the save, since the line's record number, type and document number are needed
    // later to find it in the view.
    const CrdAllocLine l = m.Lines()[0];
    double value = 0, disc = 0;
    m.Save(value, disc);
    ASSERT_TRUE(post(d)) << gScpaError.toStdString();
    // Another creditor has a transaction of the same type and number.
    gData.Brantel.Execute("INSERT INTO CRDTxans (CO, Branch, Account, TxTp, DocNo, Details, DrCr, Amount) VALUES ('01', 'HO', 'ZZZ999', " +
                          sg_Quoted(l.txTp) + ", " + sg_Quoted(l.docNo) + ", 'not mine', 'C', 5)");
    TfrmCRD199 view;
    view.xAccount = d.account, view.xTxTp = d.txTp, view.xDocNo = d.docNo, view.xSourceRecID = d.recID, view.xSourceTxNo = d.txNo;
    view.FormShow();
    int row = -1;
    // The search begins at row 1 because row 0 is the document. Columns 1 and 2 hold the type and
    // the number.
    for (int r = 1; r < view.Grid().rowCount(); ++r)
        if (view.Grid().item(r, 1)->text() == l.txTp && view.Grid().item(r, 2)->text() == l.docNo) row = r;
    ASSERT_GE(row, 1) << "the allocation just posted is not in the view";
    ASSERT_TRUE(view.EditDetails(row, "Corrected"));
    EXPECT_EQ(query("SELECT Details FROM CRDTxans WHERE Account = 'ZZZ999'"), QStringList{"not mine"});
    // The edit made on the allocation must reach the allocated transaction as well, while the
    // transaction of the other account with the same type and number keeps its text.
    EXPECT_EQ(query("SELECT Details FROM CRDTxans WHERE RecID = " + QString::number(l.recID)), QStringList{"Corrected"});
    // A side switch recomputes the document.
    ASSERT_TRUE(view.SetDrCr(row, "D"));
    expectConsistent(d.account, "side switched");
    EXPECT_FALSE(view.SetDrCr(0, "C")) << "row 1 is the transaction itself";
    // A count of the allocations that cannot be read stops the reversal:
    // the transaction keeps what its allocations paid.
    const QString txans = "SELECT * FROM CRDTxans WHERE Account = " + sg_Quoted(d.account) + " ORDER BY RecID";
    const QStringList before = query(txans);
    // Dropping the table makes the count fail. An error must not be read as "no allocations", and
    // since the table is gone for good, this part has to come last in the test.
    gData.Brantel.Execute("DROP TABLE CRDTxanDetails");
    sg_RecordedErrors().clear();
    bool opened = false;
    // The runner does nothing but note that the reversal form was opened, which must not happen
    // once the count has failed.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmCRD199A>([&](TfrmCRD199A&) { opened = true; }));
    EXPECT_FALSE(view.ReverseAllocation(0));
    sg_SetModalRunner({});
    EXPECT_FALSE(opened);
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().last().xErrorNo, "199A-02");
    EXPECT_EQ(query(txans), before);
}

TEST_F(CrdAllocation, TheRightsAreChecked) {
    const Doc d = pick("D", "CRDPM%");
    // The session is changed before the form is created, so that the form is opened and saved by a
    // user without the right to allocate.
    logIn("HO", "CASH1", "CASH");
    TfrmCRD099 form;
    form.xAccount = d.account, form.xTxTp = d.txTp, form.xDocNo = d.docNo, form.xDrCr = d.drCr, form.xAmount = d.balance;
    form.xIgnoreRecID = d.recID;
    form.FormShow();
    form.TickLine(0, true);
    EXPECT_FALSE(form.SaveAndExit());
    EXPECT_EQ(form.xAllocSaved, "N");
    EXPECT_TRUE(gAllocWorkGrid.empty());
}

// The window's two amount cells: each malformed text refused on the status
// bar, kept in its cell, and nothing handed over for posting.
TEST_F(CrdAllocation, MalformedAmountsInTheGridHandNothingOver) {
    const Doc d = pick("D", "CRDPMT", " AND T.Discount > 0");
    ASSERT_NE(d.recID, 0);
    // Column 8 is the allocated amount and column 9 the discount. Setting the text of the cell
    // raises the grid's change signal, so the form reacts as it does to typing.
    for (const int column : {8, 9})
        for (const char* text : {"nan", "inf", "abc", "-5", "1e308"}) {
            // Emptied for each text, so the check at the end speaks for this attempt alone.
            gAllocWorkGrid.clear();
            TfrmCRD099 form;
            form.xAccount = d.account, form.xTxTp = d.txTp, form.xDocNo = d.docNo, form.xDrCr = d.drCr, form.xAmount = d.balance;
            form.xDiscount = 75, form.xIgnoreRecID = d.recID;
            form.FormShow();
            ASSERT_GT(form.Grid().rowCount(), 0);
            form.Grid().item(0, column)->setText(text);
            EXPECT_TRUE(form.StatusText().startsWith(column == 8 ? "Alloc.Amnt" : "Alloc.Disc.")) << text << ": " << form.StatusText().toStdString();
            EXPECT_EQ(form.Grid().item(0, column)->text(), text);
            EXPECT_FALSE(form.SaveAndExit()) << text;
            EXPECT_EQ(form.xAllocSaved, "N");
            EXPECT_TRUE(gAllocWorkGrid.empty()) << text;
        }
}

TEST_F(CrdAllocation, TheAllocationGridsShowMoneyAsTheSuiteShowsIt) {
    const Doc d = pick("D", "CRDPMT", " AND T.Discount > 0");
    ASSERT_NE(d.recID, 0);
    TfrmCRD099 form;
    form.xAccount = d.account, form.xTxTp = d.txTp, form.xDocNo = d.docNo, form.xDrCr = d.drCr, form.xAmount = d.balance;
    form.xDiscount = 75, form.xIgnoreRecID = d.recID;
    form.FormShow();
    ASSERT_GT(form.Grid().rowCount(), 0);
    // Grouping of digits shows only from a thousand up. Without such a line the comparison would
    // also pass for a grid that does not group, so the test insists on finding one.
    bool grouped = false;
    for (int r = 0; r < form.Grid().rowCount(); ++r) {
        const CrdAllocLine& l = form.Model().Lines()[size_t(r)];
        EXPECT_EQ(form.Grid().item(r, 7)->text(), sg_FormatNumber(l.balance, 2));
        EXPECT_TRUE(form.Grid().item(r, 7)->textAlignment() & Qt::AlignRight);
        grouped = grouped || l.balance >= 1000;
    }
    EXPECT_TRUE(grouped) << "no line of a thousand or more";
    // A typed amount is read as shown.
    int row = 0;
    while (form.Model().Lines()[size_t(row)].balance < 1000) ++row;
    // The blank between the thousands is how the grid shows the figure itself, so the same text
    // must be read back as 1000.5 and not be refused or cut off at the blank.
    form.Grid().item(row, 8)->setText("1 000.50");
    EXPECT_DOUBLE_EQ(form.Model().Lines()[size_t(row)].alloc, 1000.5);
    EXPECT_EQ(form.TotalText("Nett Allocated"), sg_FormatNumber(1000.5, 2));
    // The debtor allocation's grids as well.
    const auto r = query("SELECT T.RecID, T.Account FROM DEBTxan T WHERE T.CO = '01' AND T.Branch = " + sg_Quoted(gDebtorBranch) +
                         " AND T.DrCr = 'C' AND ROUND(T.Balance, 2) > 0 AND EXISTS (SELECT 1 FROM DEBTxan O WHERE O.CO = T.CO AND "
                         "O.Branch = T.Branch AND O.Account = T.Account AND O.DrCr = 'D' AND O.Amount >= 1000 AND ROUND(O.Balance, 2) > 0) "
                         "ORDER BY T.RecID");
    ASSERT_FALSE(r.isEmpty()) << "no open debtor credit against an invoice of a thousand or more";
    // The debtor form takes its document from these globals, the record number in one and the
    // account in the other, so they are set before it is created.
    gRetInteger[1] = r.first().section('|', 0, 0).toInt(), gRetText[1] = r.first().section('|', 1, 1);
    TfrmDEB040A deb;
    deb.FormShow();
    bool debGrouped = false;
    for (int i = 0; i < deb.OpenItemsGrid().rowCount(); ++i) {
        const OpenItem& it = deb.Model().Items()[size_t(i)];
        EXPECT_EQ(deb.OpenItemsGrid().item(i, 4)->text(), sg_FormatNumber(it.amount, 2));
        debGrouped = debGrouped || it.amount >= 1000;
    }
    EXPECT_TRUE(debGrouped);
}

TEST_F(CrdAllocation, TheStatementAllocatesViewsAndReverses) {
    const Doc d = pick("D", "CRDPM%");
    // The statement gets its inputs through the shared return variables, which must be filled
    // before FormShow builds the lines.
    gRetText[1] = d.account;
    gRetText[2] = "from the age analysis";
    gRetInteger[11] = 101, gRetInteger[12] = 113;
    TfrmCRD103 statement;
    statement.FormShow();
    int row = -1;
    for (int r = 0; r < statement.RowCount(); ++r)
        if (statement.Value(r, "TxanRecID").toInt() == d.recID) row = r;
    ASSERT_GE(row, 0);
    // A settled line opens nothing.
    int settled = -1;
    // Lines without a transaction record are passed over, since their balance may be 0 without
    // there being a settled document behind them.
    for (int r = 0; r < statement.RowCount(); ++r)
        if (statement.Value(r, "TxanRecID").toInt() > 0 && statement.Value(r, "DocBalance").toDouble() == 0) settled = r;
    ASSERT_GE(settled, 0);
    ASSERT_TRUE(statement.SelectRow(settled));
    bool opened = false;
    // The comma operator notes the call and then returns 0, so that a form opened by mistake would
    // be closed at once and would still be noticed.
    sg_SetModalRunner([&](QDialog&) { return opened = true, 0; });
    statement.AllocateLine();
    EXPECT_FALSE(opened);
    EXPECT_EQ(statement.StatusText(1), "This document is fully Allocated");
    ASSERT_TRUE(statement.SelectRow(row));
    bool shown = false;
    // Plays the user in the allocation form: load it, allocate the first line, save. The result of
    // the save becomes the result of the dialog, which tells the statement whether to post.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmCRD099>([&](TfrmCRD099& f) {
        f.FormShow();
        shown = f.Grid().rowCount() > 0;
        f.AllocateLine(0);
        return int(f.SaveAndExit());
    }));
    statement.AllocateLine();
    sg_SetModalRunner({});
    ASSERT_TRUE(shown) << "Allocate Line opened no allocation form";
    // The statement has to do the posting itself after the form closes, for the form by itself
    // only hands its lines over.
    EXPECT_GT(number("SELECT PaidAmount FROM CRDTxans WHERE RecID = " + QString::number(d.recID)), 0);
    EXPECT_EQ(statement.StatusText(1), "Allocation Saved : " + d.docNo) << "the statement says the allocation was saved";
    expectConsistent(d.account, "allocated from the statement");
    statement.SelectRow(row);
    int viewRows = 0;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmCRD199>([&](TfrmCRD199& v) {
        v.FormShow();
        viewRows = v.Grid().rowCount();
    }));
    statement.ViewAllocations();
    sg_SetModalRunner({});
    // The document takes up the first row, so two rows are the least that shows an allocation.
    EXPECT_GE(viewRows, 2) << "View Allocations opened no view of the document's allocations";
    EXPECT_TRUE(sg_RecordedErrors().isEmpty());
}

}  // namespace
