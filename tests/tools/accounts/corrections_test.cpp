// The corrections of the transaction detail views: the debtor's Paid Amount
// and Balance, the creditor's reschedule and full amend. Each check as a
// table of cases; the change, its stamps and its audit rows commit or roll
// back together.
#include "support/AccountsFixture.h"

#include "core/db/DbError.h"
#include "core/SysServerDate.h"
#include "tools/accounts/TfrmCRD104.h"
#include "tools/accounts/TfrmDEB105A.h"

#include <memory>

namespace {

// Supervisors who type their code and password when the check asks.
class TypingSupervisor : public DialogHost {
public:
    // The test sets these before installing the host; an empty pair plays the supervisor who does
    // not come, and a wrong password the one who is turned away.
    QString code, password;
    int asked = 0;
    void showError(const ErrorDialogData&) override {}
    void showInfo(const QString&, int) override {}
    void showMessage(const QString&, int) override {}
    void showWarning(const QString&, int) override {}
    bool askYesNo(const QString&, const QString&) override { return true; }
    bool confirmPrint(const QString&) override { return true; }
    void showAccessDenied(const QString&, const QString&, const QString&, int) override {}
    bool showVersionMismatch(const QString&, const QString&) override { return false; }
    void showErrorBox(const QString&) override {}
    // Answers the override form in place of a modal window: one Proceed with the stored pair, then
    // Cancel unless the form reports "OK". A bad password therefore ends in a single refusal and
    // cannot leave the test waiting for another entry.
    void runSupervisorOverride(TSupervisorOverride& f) override {
        ++asked;
        f.Proceed(code, password);
        if (f.xReturn != "OK") f.Cancel();
    }
};

// The helpers shared by the debtor and creditor tests. They read the tables through query(), which
// returns each row as one text with its columns joined by '|', so a document is handled as a
// string list indexed by the order of the SELECT.
class Corrections : public AccountsTest {
protected:
    // A debtor document of the given period with something paid and
    // something open: RecID|Account|Amount|PaidAmount|Balance.
    QStringList debtorDoc(int ap) {
        // The amount over 20 leaves room for the paid amounts the tests type. With 10 paid, a
        // balance of the amount less 10.01 is still above 0, so the sum rule is what refuses it
        // and not the sign. The descending order prefers a document that already has something
        // paid.
        const auto r = query("SELECT RecID, Account, Amount, PaidAmount, Balance FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND AP = " +
                             QString::number(ap) + " AND Amount > 20 ORDER BY PaidAmount DESC, RecID");
        // With no matching row the list is empty and indexing it would be out of range, which is
        // why tests assert on it before they read doc[0].
        return r.isEmpty() ? QStringList() : r.first().split('|');
    }
    // xRecID has to be set before FormShow, which loads that record. The form then keeps the row
    // as it was at this moment, and the tests with two users depend on that.
    std::unique_ptr<TfrmDEB105A> openDetail(int recID) {
        auto f = std::make_unique<TfrmDEB105A>();
        f->xRecID = recID;
        f->FormShow();
        return f;
    }
    // Counts over the whole audit table without regard to the document, so the figure is
    // cumulative within a test: refused cases of a loop must leave it unchanged for the final
    // count to be right.
    static int audits(const QString& form) { return int(number("SELECT COUNT(*) FROM SYSAudit WHERE FormCode = " + sg_Quoted(form))); }
};

// Runs the cases through a new form each and compares the stored row before and after. The amounts
// are derived from the document found, so the limits are tested to the cent whatever its size.
TEST_F(Corrections, DebtorCorrectionChecks) {
    // Corrections are accepted in period 113; the test after this one uses 112, which is refused
    // as closed.
    const QStringList doc = debtorDoc(113);
    ASSERT_FALSE(doc.isEmpty());
    const int recID = doc[0].toInt();
    const double amount = doc[2].toDouble();
    const QString a = QString::number(amount, 'f', 2);
    // For an amount of 100, 10 with 90.01 makes 100.01, a cent over, and 10 with 89.99 makes
    // 99.99, a cent short. The first case, -1 with 101, does add up to 100, so the sign of the
    // paid amount has to be checked apart from the sum. Three decimals are refused by the text as
    // typed: "100.000" fails although its value equals the amount.
    const struct {
        QString paid, balance, refusal;  // refusal empty: saved
    } cases[] = {
        {"-1", QString::number(amount + 1, 'f', 2), "Paid Amount CANNOT BE Negative"},
        {QString::number(amount + 1, 'f', 2), "0", "Paid Amount CANNOT BE Greater that Amount"},
        {"0", QString::number(amount + 0.01, 'f', 2), "Txan Balance CANNOT BE Greater that Amount"},
        {"10", QString::number(amount - 9.99, 'f', 2), "Paid + Txan Balance CANNOT BE Greater that Transaction Amount"},
        {"10", QString::number(amount - 10.01, 'f', 2), "Paid + Txan Balance MUST EQUAL the Transaction Amount"},
        {"abc", "0", "Paid Amount : [abc] is NOT a valid Amount"},
        {"nan", "0", "Paid Amount : [nan] is NOT a valid Amount"},
        {"inf", "0", "Paid Amount : [inf] is NOT a valid Amount"},
        {"1e308", "0", "Paid Amount : [1e308] is NOT a valid Amount"},
        {"0", "nan", "Txan Balance : [nan] is NOT a valid Amount"},
        {"0", "-5", "Txan Balance CANNOT BE Negative"},
        {"0", QString::number(amount, 'f', 3), "Txan Balance CANNOT have more than 2 Decimals : [" + QString::number(amount, 'f', 3) + "]"},
        {"10", QString::number(amount - 10, 'f', 2), ""},
    };
    for (const auto& c : cases) {
        // Read again for each case, so that a refusal is compared with the row as the previous
        // case left it and not with the row at the start.
        const QString before = query("SELECT PaidAmount, Balance FROM DEBTxan WHERE RecID = " + doc[0]).first();
        auto f = openDetail(recID);
        f->Save();  // F10 before Ctrl+U does nothing
        EXPECT_FALSE(f->Editing());
        f->EditMode();
        f->SetField("Paid Amount", c.paid);
        f->SetField("Txan.Balance", c.balance);
        const bool saved = f->Save();
        const QString after = query("SELECT PaidAmount, Balance FROM DEBTxan WHERE RecID = " + doc[0]).first();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(saved) << f->StatusText().toStdString();
            // The query gives a number without trailing zeros, so an amount of 250.50 is expected
            // as "240.5" here while the form shows two decimals. Fifteen significant digits also
            // hide the binary residue of the subtraction.
            EXPECT_EQ(after, "10|" + QString::number(amount - 10, 'g', 15));
            // The stamps belong to the same save: the row must carry the user and machine of the
            // session that corrected it.
            EXPECT_EQ(query("SELECT DTOUser, DTOMacID FROM DEBTxan WHERE RecID = " + doc[0]).first(), "DEMO|TEST-PC");
            EXPECT_EQ(f->Field("Paid Amount"), "10.00") << "the form shows the stored row";
            EXPECT_FALSE(f->Editing());
            // The flag tells the enquiry behind the form to read again. It is 1 after the saved
            // case, which comes last, so the twelve refusals before it must not have raised it
            // further.
            EXPECT_EQ(gRefreshEnquiry, 1);
        } else {
            EXPECT_FALSE(saved) << "paid " << c.paid.toStdString() << " balance " << c.balance.toStdString();
            // The status bar must hold exactly the expected refusal. Where a case breaks more than
            // one rule, as a paid amount over the total also breaks the sum, this fixes which of
            // them is reported.
            EXPECT_EQ(f->StatusText(), c.refusal);
            EXPECT_EQ(after, before) << "a refused correction changed the row";
            EXPECT_TRUE(f->Editing()) << "a refusal keeps the edit mode";
            EXPECT_EQ(f->Field("Paid Amount"), c.paid) << "a refusal keeps the typed text";
            EXPECT_EQ(f->Field("Txan.Balance"), c.balance);
        }
    }
    // The pair is PaidAmount and Balance. The user and machine stamps written along with them get
    // no audit row of their own.
    EXPECT_EQ(audits("DEB105A"), 2) << "one audit row for each changed column of the saved case";
    // The audit stores amounts with two decimals, unlike the plain number a query returns. doc[3]
    // was read before the loop, so it is still the paid amount from before the correction.
    EXPECT_EQ(query("SELECT FieldName, OldText, NewText FROM SYSAudit WHERE FormCode = 'DEB105A' AND FieldName = 'PaidAmount'").value(0),
              "PaidAmount|" + QString::number(doc[3].toDouble(), 'f', 2) + "|10.00");
}

TEST_F(Corrections, DebtorCorrectionInAClosedPeriodIsRefused) {
    const QStringList doc = debtorDoc(112);
    ASSERT_FALSE(doc.isEmpty());
    auto f = openDetail(doc[0].toInt());
    f->EditMode();
    // Nothing paid and the full amount open meet the rules on amounts, which leaves the closed
    // period as the sole reason for a refusal.
    f->SetField("Paid Amount", "0");
    f->SetField("Txan.Balance", QString::number(doc[2].toDouble(), 'f', 2));
    EXPECT_FALSE(f->Save());
    EXPECT_EQ(f->StatusText(), "The Period of this Transaction is CLOSED");
    EXPECT_EQ(audits("DEB105A"), 0);
}

// Tries the same correction under three user groups. The right can be missing altogether, be
// granted through a supervisor's code and password, or belong to the user's own group; the stored
// amount shows whether the save went through.
TEST_F(Corrections, DebtorCorrectionNeedsTheRight) {
    const QStringList doc = debtorDoc(113);
    const struct {
        const char *user, *group, *supervisor, *password;
        bool saved;
    } cases[] = {
        {"BUYER1", "BUYER", "", "", false},       // no right at all
        {"CASH1", "CASH", "", "", false},      // needs a supervisor, none came
        {"CASH1", "CASH", "SUPER1", "BAD", false},
        {"CASH1", "CASH", "SUPER1", "SUP1", true},  // the supervisor's over-ride
        {"DEMO", "MGR", "", "", true},
    };
    int paid = 0;
    for (const auto& c : cases) {
        logIn("01", c.user, c.group);
        TypingSupervisor host;
        host.code = c.supervisor, host.password = c.password;
        // The host must be in place before Save, which is where the form asks for a supervisor.
        sg_SetDialogHost(&host);
        auto f = openDetail(doc[0].toInt());
        f->EditMode();
        // The counter gives each attempt a paid amount not saved before. The first three cases try
        // 1.00 and are refused, so the count goes back to 0; the fourth saves 1.00 and the fifth
        // 2.00. A save that silently did nothing would then show as the old figure.
        const double newPaid = ++paid;
        f->SetField("Paid Amount", QString::number(newPaid, 'f', 2));
        f->SetField("Txan.Balance", QString::number(doc[2].toDouble() - newPaid, 'f', 2));
        EXPECT_EQ(f->Save(), c.saved) << c.user << " / " << c.supervisor << ": " << f->StatusText().toStdString();
        // The host is a local of this pass of the loop, so it is taken out before it is destroyed;
        // otherwise the dialogs would be left with a dangling pointer.
        sg_SetDialogHost(nullptr);
        if (!c.saved) --paid;
        // After a refusal the row must hold the last amount saved or, while the counter is still
        // 0, the paid amount the document had at the start.
        EXPECT_DOUBLE_EQ(number("SELECT PaidAmount FROM DEBTxan WHERE RecID = " + doc[0]), c.saved ? newPaid : double(paid ? paid : doc[3].toDouble()))
            << c.user;
    }
}

TEST_F(Corrections, DebtorCorrectionAndItsAuditRowsRollBackTogether) {
    const QStringList doc = debtorDoc(113);
    // DTOUser is read along with the amounts, so that a stamp surviving the rollback would be
    // noticed too.
    const QString before = query("SELECT PaidAmount, Balance, DTOUser FROM DEBTxan WHERE RecID = " + doc[0]).first();
    // The second audit row fails at the server.
    acc_SetLedgerFault([](int step, const QString& sql) {
        // Steps are counted from 0, so two statements have already run when this one throws. Both
        // have to be undone, which a failure at the first step would not prove.
        if (step == 2) throw brt::db::DbError("disk full: " + sql);
    });
    auto f = openDetail(doc[0].toInt());
    f->EditMode();
    f->SetField("Paid Amount", "1");
    f->SetField("Txan.Balance", QString::number(doc[2].toDouble() - 1, 'f', 2));
    EXPECT_FALSE(f->Save());
    // Just the start of the message is fixed, since the rest may carry the error text with the SQL
    // that was thrown above.
    EXPECT_TRUE(f->StatusText().startsWith("Correction NOT saved")) << f->StatusText().toStdString();
    EXPECT_EQ(query("SELECT PaidAmount, Balance, DTOUser FROM DEBTxan WHERE RecID = " + doc[0]).first(), before);
    EXPECT_EQ(audits("DEB105A"), 0);
    // A failure while writing differs from a refused check: the typed 1 is discarded and the
    // stored paid amount is shown again, whereas a refused check keeps the text.
    EXPECT_EQ(f->Field("Paid Amount"), QString::number(doc[3].toDouble(), 'f', 2)) << "the form shows the row as it is";
    // With nothing committed there is nothing new for the enquiry to show, so the flag must stay
    // down.
    EXPECT_EQ(gRefreshEnquiry, 0);
}

// Adds what the creditor form needs to the debtor helpers. The tests run either as the ordinary
// user of the fixture, who may change the payment due date and the reconciliation number, or as
// the administrator, who may amend the remaining fields.
class CreditorAmend : public Corrections {
protected:
    // A creditor transaction of the current period whose trace it shares
    // with another document when `shared`: RecID|TxTp|DocNo|GLTrace|Amount.
    QStringList creditorDoc(bool shared) {
        // The shared query finds a trace whose ledger lines carry more than one document number
        // and sets no condition on the period. The other query takes the first transaction of
        // period 113, where an amendment can be saved.
        const QString sql = shared ? "SELECT T.RecID, T.TxTp, T.DocNo, T.GLTrace, T.Amount FROM CRDTxans T WHERE T.CO = '01' AND "
                                     "(SELECT COUNT(DISTINCT G.DocNo) FROM GLGAccTxans G WHERE G.GLTrace = T.GLTrace) > 1 ORDER BY T.RecID"
                                   : "SELECT RecID, TxTp, DocNo, GLTrace, Amount FROM CRDTxans WHERE CO = '01' AND AP = 113 ORDER BY RecID";
        const auto r = query(sql);
        return r.isEmpty() ? QStringList() : r.first().split('|');
    }
    // sRecID and sReschedule are the inputs of the form and go in before FormShow. Each call reads
    // the record anew, so two forms opened one after the other hold the same state until one of
    // them saves.
    std::unique_ptr<TfrmCRD104> open(int recID) {
        auto f = std::make_unique<TfrmCRD104>();
        f->sRecID = recID;
        f->sReschedule = "Y";
        f->FormShow();
        return f;
    }
    // Administrator rights come from the user's card number being equal to the configured marker,
    // so both globals are set to one value. The tests call this before they open their first form.
    void beAdministrator() {
        acc_AdministratorMarker() = "ADM7001";
        gUserSuperCardNo = "ADM7001";
    }
};

// Shows that the restriction holds at the save and not just on the screen: a field closed to this
// user is changed by code, and its column must still keep its value.
TEST_F(CreditorAmend, OrdinaryUserReschedulesOnly) {
    const QStringList doc = creditorDoc(false);
    ASSERT_FALSE(doc.isEmpty());
    const QString before = query("SELECT TranDate, Reference, Balance FROM CRDTxans WHERE RecID = " + doc[0]).first();
    auto f = open(doc[0].toInt());
    EXPECT_FALSE(f->Editable("edReference")) << "only the administrator amends the reference";
    // SetField gets past the disabled edit, so this text does reach the form. Save has to leave it
    // out by itself.
    f->SetField("edReference", "CHANGED");
    f->SetField("edPaymentDue", "2024/04/30");
    f->SetField("edReconNo", "77");
    EXPECT_TRUE(f->Save()) << f->StatusText().toStdString();
    EXPECT_EQ(query("SELECT TranDate, Reference, Balance FROM CRDTxans WHERE RecID = " + doc[0]).first(), before);
    EXPECT_EQ(query("SELECT PaymentDue, ReconNo, DTOUser FROM CRDTxans WHERE RecID = " + doc[0]).first(), "2024/04/30|77|DEMO");
    // One row for the payment due date and one for the reconciliation number. A third would mean
    // that the ignored reference had been taken as a change.
    EXPECT_EQ(audits("CRD104"), 2);
}

// Takes an administrator's date, balance and paid amount through their rules. A refused case must
// leave all three columns alone; the last case is saved and shows the period following the date.
TEST_F(CreditorAmend, AdministratorChecks) {
    beAdministrator();
    const QStringList doc = creditorDoc(false);
    const double amount = doc[4].toDouble();
    // Derived from the current date, so the case stays in the future on whatever day the test
    // runs.
    const QString tomorrow = sg_GetDate(1);
    // A paid value of "A" stands for the document's full amount, which is known only at run time.
    // Together with a balance of 0 it satisfies the sum rule, so those cases can fail on nothing
    // but the date or the balance text.
    const struct {
        QString date;
        const char *balance, *paid, *refusal;
    } cases[] = {
        {"2024/03/10", "40", "-1", "Paid CANNOT BE Negative"},
        {"2024/03/10", "nan", "A", "Balance : [nan] is NOT a valid Amount"},
        {"2024/03/10", "0", "1e308", "Paid : [1e308] is NOT a valid Amount"},
        {"2024/13/10", "0", "A", "Date : [2024/13/10] is NOT a valid Date"},
        {"2024/03/10", "0", "1", "Balance + Paid does not equal the transaction Amount"},
        {"", "0", "A", "Enter the Transaction Date"},
        {tomorrow, "0", "A", "The Transaction Date Cannot be Future Dated"},
        {"2024/02/10", "0", "A", "The Period of the Transaction Date is NOT OPEN"},
        {"2024/03/15", "0", "A", ""},
    };
    for (const auto& c : cases) {
        const QString before = query("SELECT TranDate, Balance, PaidAmount FROM CRDTxans WHERE RecID = " + doc[0]).first();
        auto f = open(doc[0].toInt());
        f->SetField("edTranDate", c.date);
        f->SetField("edBalance", c.balance);
        f->SetField("edPaidAmount", QString(c.paid) == "A" ? QString::number(amount, 'f', 2) : QString(c.paid));
        const bool saved = f->Save();
        // An empty refusal text begins with the terminating zero, so this test is false for the
        // case that is expected to save.
        if (*c.refusal) {
            EXPECT_FALSE(saved) << c.date.toStdString();
            EXPECT_EQ(f->StatusText(), c.refusal);
            EXPECT_EQ(query("SELECT TranDate, Balance, PaidAmount FROM CRDTxans WHERE RecID = " + doc[0]).first(), before);
        } else {
            EXPECT_TRUE(saved) << f->StatusText().toStdString();
            // The period is not typed anywhere: 113 must come out of the date 2024/03/15. The
            // balance reads "0" since the query returns plain numbers.
            EXPECT_EQ(query("SELECT TranDate, AP, Balance FROM CRDTxans WHERE RecID = " + doc[0]).first(), "2024/03/15|113|0");
        }
    }
}

// The trace number alone does not identify a document's ledger lines. The test uses a trace that
// two documents share and checks that a new date moves the lines of the amended document and
// leaves its neighbour's where they were.
TEST_F(CreditorAmend, ADateChangeMovesOnlyThisDocumentsLedgerLines) {
    beAdministrator();
    // The shared trace's documents are of an earlier period: open it for
    // the case.
    const QStringList doc = creditorDoc(true);
    ASSERT_FALSE(doc.isEmpty()) << "the demo has no trace shared by two documents";
    const int ap = int(number("SELECT AP FROM CRDTxans WHERE RecID = " + doc[0]));
    gData.Brantel.Execute("UPDATE SysAP SET APOpen = 'Y' WHERE CO = '01' AND AP = " + QString::number(ap));
    // Taken before the amendment, with the document itself excluded by its number, so that the
    // same query afterwards shows whether a line of another document was touched.
    const QString others = query("SELECT TranDate, AP FROM GLGAccTxans WHERE GLTrace = " + doc[3] + " AND DocNo <> " + sg_Quoted(doc[2])).join(',');
    auto f = open(doc[0].toInt());
    f->SetField("edTranDate", "2024/03/14");
    ASSERT_TRUE(f->Save()) << f->StatusText().toStdString();
    // DISTINCT folds the document's lines into a single row only if they agree on date and period,
    // so one line left behind would add a second row to the result.
    EXPECT_EQ(query("SELECT DISTINCT TranDate, AP FROM GLGAccTxans WHERE GLTrace = " + doc[3] + " AND DocNo = " + sg_Quoted(doc[2])),
              QStringList{"2024/03/14|113"});
    EXPECT_EQ(query("SELECT TranDate, AP FROM GLGAccTxans WHERE GLTrace = " + doc[3] + " AND DocNo <> " + sg_Quoted(doc[2])).join(','), others)
        << "another document's lines of the trace moved";
}

TEST_F(CreditorAmend, AReferenceWithALineBreakIsAmendedAndAudited) {
    beAdministrator();
    const QStringList doc = creditorDoc(false);
    ASSERT_FALSE(doc.isEmpty());
    // Written straight to the table because the test needs a stored text with a carriage return
    // and line feed in it. Saving a new reference over such a text must work like over any other.
    gData.Brantel.Execute("UPDATE CRDTxans SET Reference = 'GRV 1' + CHAR(13) + CHAR(10) + 'part two' WHERE RecID = " + doc[0]);
    auto f = open(doc[0].toInt());
    f->SetField("edReference", "NEW REF");
    ASSERT_TRUE(f->Save()) << f->StatusText().toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_EQ(query("SELECT Reference FROM CRDTxans WHERE RecID = " + doc[0]), QStringList{"NEW REF"});
    // The old text must reach the audit with its line break intact, and not shortened or flattened
    // to one line.
    EXPECT_EQ(query("SELECT OldText, NewText FROM SYSAudit WHERE FormCode = 'CRD104' AND FieldName = 'Reference'"),
              QStringList{"GRV 1\r\npart two|NEW REF"});
}

TEST_F(CreditorAmend, AFailedAmendChangesNothing) {
    beAdministrator();
    const QStringList doc = creditorDoc(false);
    // Whole rows are compared here, stamps included, so a column written outside the rolled-back
    // change would show up as well.
    const QString before = query("SELECT * FROM CRDTxans WHERE RecID = " + doc[0]).first();
    const QString gl = query("SELECT * FROM GLGAccTxans WHERE GLTrace = " + doc[3]).join(',');
    acc_SetLedgerFault([](int step, const QString& sql) {
        // The statement at step 0 has already run when step 1 throws, so the check is on undoing
        // work and not merely on stopping early.
        if (step == 1) throw brt::db::DbError("deadlock: " + sql);
    });
    auto f = open(doc[0].toInt());
    f->SetField("edTranDate", "2024/03/14");
    f->SetField("edReference", "NEW REF");
    EXPECT_FALSE(f->Save());
    EXPECT_EQ(query("SELECT * FROM CRDTxans WHERE RecID = " + doc[0]).first(), before);
    EXPECT_EQ(query("SELECT * FROM GLGAccTxans WHERE GLTrace = " + doc[3]).join(','), gl);
    EXPECT_EQ(audits("CRD104"), 0);
    EXPECT_TRUE(f->StatusText().startsWith("Transaction NOT Updated")) << f->StatusText().toStdString();
}

// The other fields of an amendment: each malformed value refused naming its
// field, nothing written, the text kept.
TEST_F(CreditorAmend, MalformedFieldsAreRefused) {
    beAdministrator();
    const QStringList doc = creditorDoc(false);
    // The values lie just outside what is accepted where there is a limit: "ABCDEFGHIJK" has 11
    // characters against 10 allowed, and 2024/02/31 has the right form but is no day of the
    // calendar. "12a" shows that a number is not read up to its first wrong character.
    const struct {
        const char *edit, *text, *refusal;
    } cases[] = {
        {"edVATAmount", "inf", "VAT Amount : [inf] is NOT a valid Amount"},
        {"edVATAmount", "abc", "VAT Amount : [abc] is NOT a valid Amount"},
        {"edVATAmount", "-5", "VAT Amount CANNOT BE Negative"},
        {"edReconNo", "12a", "Stmt.Recon.No : [12a] is NOT a valid Number"},
        {"edReconNo", "-3", "Stmt.Recon.No MUST BE from 0 to 999999999 : [-3]"},
        {"edRebateCode", "ABCDEFGHIJK", "Rebate Code CANNOT BE longer than 10 Characters"},
        {"edPaymentDue", "2024/02/31", "Payment Due Date : [2024/02/31] is NOT a valid Date"},
    };
    // One copy before the loop is enough, because none of the cases may write. It is compared at
    // the end, after the ordinary user's attempt as well.
    const QString before = query("SELECT * FROM CRDTxans WHERE RecID = " + doc[0]).first();
    for (const auto& c : cases) {
        auto f = open(doc[0].toInt());
        f->SetField(c.edit, c.text);
        EXPECT_FALSE(f->Save()) << c.edit;
        EXPECT_EQ(f->StatusText(), c.refusal);
        EXPECT_EQ(f->Field(c.edit), c.text);
    }
    // An ordinary user's reschedule reads its two fields as strictly.
    gUserSuperCardNo.clear();
    // The form is opened after the card number has been cleared, so it comes up with the rights of
    // an ordinary user while the marker itself stays configured.
    auto f = open(doc[0].toInt());
    f->SetField("edReconNo", "nan");
    EXPECT_FALSE(f->Save());
    EXPECT_EQ(f->StatusText(), "Stmt.Recon.No : [nan] is NOT a valid Number");
    EXPECT_EQ(query("SELECT * FROM CRDTxans WHERE RecID = " + doc[0]).first(), before);
    EXPECT_EQ(audits("CRD104"), 0);
}

// Two users on one transaction: the one who saves second is told, and the
// first one's change stays.
TEST_F(CreditorAmend, TheSecondOfTwoUsersIsTold) {
    const QStringList doc = creditorDoc(false);
    // Both forms load the row before either saves, so the first one is out of date as soon as the
    // second has saved.
    auto a = open(doc[0].toInt()), b = open(doc[0].toInt());
    b->SetField("edReconNo", "11");
    ASSERT_TRUE(b->Save()) << b->StatusText().toStdString();
    // The two users change different columns, and still the later save is refused: the check
    // covers the document and not just the field being written.
    a->SetField("edPaymentDue", "2024/05/31");
    EXPECT_FALSE(a->Save());
    EXPECT_EQ(a->StatusText(), "Transaction NOT Updated : Document CHANGED by another User : [" + doc[1] + "] : " + doc[2]);
    EXPECT_EQ(query("SELECT ReconNo FROM CRDTxans WHERE RecID = " + doc[0]), QStringList{"11"});
    // The one row belongs to the reconciliation number that was saved. The refused change of the
    // due date must leave no trace in the audit.
    EXPECT_EQ(audits("CRD104"), 1);
}

TEST_F(Corrections, TheSecondOfTwoUsersOfADebtorTransactionIsTold) {
    const QStringList doc = debtorDoc(113);
    const double amount = doc[2].toDouble();
    auto a = openDetail(doc[0].toInt()), b = openDetail(doc[0].toInt());
    // Both forms enter edit mode before the first save, so the conflict arises between two
    // corrections that are already under way.
    for (auto* f : {a.get(), b.get()}) f->EditMode();
    b->SetField("Paid Amount", "3.00");
    b->SetField("Txan.Balance", QString::number(amount - 3, 'f', 2));
    ASSERT_TRUE(b->Save()) << b->StatusText().toStdString();
    a->SetField("Paid Amount", "4.00");
    a->SetField("Txan.Balance", QString::number(amount - 4, 'f', 2));
    EXPECT_FALSE(a->Save());
    // The document list of the helper has no type or number, and the message names both, so they
    // are read here. Their '|' is split again to build the expected text.
    const QString key = query("SELECT TxTp, DocNo FROM DEBTxan WHERE RecID = " + doc[0]).first();
    EXPECT_EQ(a->StatusText(), "Correction NOT saved : Document CHANGED by another User : [" + key.section('|', 0, 0) + "] : " + key.section('|', 1, 1));
    EXPECT_DOUBLE_EQ(number("SELECT PaidAmount FROM DEBTxan WHERE RecID = " + doc[0]), 3);
    // A conflict reloads the row: the form shows the other user's 3.00 in place of the 4.00 typed,
    // so that the user goes on from the current figures.
    EXPECT_EQ(a->Field("Paid Amount"), "3.00") << "the refused form shows what is stored";
}

// An empty marker has to mean that nobody is administrator. With a bare comparison a user without
// a card number would be equal to a marker that was not set, and would gain the rights.
TEST(AdministratorMarker, ExactCompareAndNobodyWithoutASetting) {
    acc_AdministratorMarker().clear();
    EXPECT_FALSE(acc_IsAdministrator(""));
    acc_AdministratorMarker() = "ADM7001";
    EXPECT_TRUE(acc_IsAdministrator("ADM7001"));
    // One blank more, one digit less and a change of case must each fail, so the comparison may
    // not trim, shorten or fold its values.
    EXPECT_FALSE(acc_IsAdministrator("ADM7001 "));
    EXPECT_FALSE(acc_IsAdministrator("ADM700"));
    EXPECT_FALSE(acc_IsAdministrator("adm7001"));
    // The marker is global and this test has no fixture to restore it, so it is cleared again for
    // the tests that follow.
    acc_AdministratorMarker().clear();
}

}  // namespace
