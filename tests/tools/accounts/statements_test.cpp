// The debtor and creditor transaction statements: rows, opening lines and
// running balances against independent sums of the demo ledgers, the
// filters, period navigation, and two windows of different accounts.
#include "support/AccountsFixture.h"

#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/NavBar.h"
#include "core/SessionState.h"
#include "tools/accounts/TfrmCRD103.h"
#include "tools/accounts/TfrmDEB105.h"
#include "tools/accounts/ToolFormParts.h"
#include "reporting/run/ReportRunLock.h"
#include "reporting/run/ReportRunner.h"
#include "core/StatusMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>
#include <memory>

namespace {

// One expected statement line.
struct Line {
    QString txTp, docNo;
    // The sign of balance depends on the ledger: debits raise a debtor's, credits raise a
    // creditor's. docBalance is the open amount of the document under the same sign rule, and is 0
    // on the opening line, whose txTp is OBAL and whose docNo is empty.
    double debit, credit, balance, docBalance;
};

// Statements are compared as text, so a failure prints both in full, one line per row. Two
// decimals also hide binary noise: 0.1 + 0.2 reads as 0.30.
QString describe(const std::vector<Line>& lines) {
    QStringList out;
    for (const Line& l : lines)
        out << QStringLiteral("%1 %2 D%3 C%4 B%5 DB%6").arg(l.txTp, l.docNo).arg(l.debit, 0, 'f', 2).arg(l.credit, 0, 'f', 2)
                   .arg(l.balance, 0, 'f', 2).arg(l.docBalance, 0, 'f', 2);
    return out.join('\n');
}

// Opens the two statement windows the way other windows do, through the global return area, and
// turns their rows into Line values. debtorLedger() and creditorLedger() build the same lines
// straight from the database with their own running balance, and expectSame() compares the two.
// The where clause passed to a ledger helper must match the filters set on the form, and the
// opening flag must be set just for cases where the form shows an opening line.
class Statements : public AccountsTest {
protected:
    // The debtor statement of an account as the reports open it.
    std::unique_ptr<TfrmDEB105> openDebtor(const QString& account, int from, int to) {
        // The return area is the window's input, so it has to be filled before FormShow() reads
        // it.
        gRetText[1] = account;
        gRetText[2] = "opened from a report";
        gRetInteger[1] = from;
        gRetInteger[2] = to;
        auto form = std::make_unique<TfrmDEB105>();
        form->FormShow();
        return form;
    }
    std::unique_ptr<TfrmCRD103> openCreditor(const QString& account, int from, int to) {
        gRetText[1] = account;
        gRetText[2] = "opened from a report";
        // The creditor window takes its periods from integers 11 and 12, where the debtor window
        // uses 1 and 2. Filling the wrong pair would leave it with the periods of some earlier
        // window.
        gRetInteger[11] = from;
        gRetInteger[12] = to;
        auto form = std::make_unique<TfrmCRD103>();
        form->FormShow();
        return form;
    }
    static std::vector<Line> shown(const StatementFormBase& f) {
        std::vector<Line> out;
        // Balances are taken as the form shows them and not added up again here, so a wrong
        // running balance in the form shows up in the comparison.
        for (int r = 0; r < f.RowCount(); ++r)
            out.push_back({f.Value(r, "TxTp").toString(), f.Value(r, "DocNo").toString(), cents(f.Value(r, "Debit").toDouble()),
                           cents(f.Value(r, "Credit").toDouble()), cents(f.Value(r, "Balance").toDouble()),
                           cents(f.Value(r, "DocBalance").toDouble())});
        return out;
    }
    // The debtor ledger read directly: debits raise the balance, the open
    // balance of a credit shows negative.
    static std::vector<Line> debtorLedger(const QString& account, const QString& where, bool opening, int from) {
        std::vector<Line> out;
        // Without an opening line the running balance starts at 0, as for a type filter or open
        // rows.
        double running = 0;
        if (opening) {
            // The where clause does not apply here: the opening balance is the net of everything
            // before the first period. For a statement from 108 it sums periods up to 107.
            running = cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan WHERE CO = '01' AND "
                                   "Branch = '01' AND Account = " + sg_Quoted(account) + " AND AP < " + QString::number(from)));
            out.push_back({"OBAL", "", 0, 0, running, 0});
        }
        for (const QString& r : query("SELECT TxTp, DocNo, DrCr, Amount, Balance FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = " +
                                      sg_Quoted(account) + where + " ORDER BY TranDate, RecID")) {
            const QStringList c = r.split('|');
            const double amount = c[3].toDouble();
            const bool d = c[2] == "D";
            // The sum runs on unrounded amounts and is rounded as it is stored in a line. From an
            // opening 100.00, a debit of 50.00 gives 150.00 and a credit of 30.00 then gives
            // 120.00; an open balance of 30.00 on that credit is expected as -30.00.
            running += d ? amount : -amount;
            out.push_back({c[0], c[1], d ? cents(amount) : 0, d ? 0 : cents(amount), cents(running), cents(d ? c[4].toDouble() : -c[4].toDouble())});
        }
        return out;
    }
    // The creditor ledger: credits raise it, the opening balance is the
    // previous period's aged buckets.
    static std::vector<Line> creditorLedger(const QString& account, const QString& where, bool opening, int from) {
        std::vector<Line> out;
        double running = 0;
        if (opening) {
            // Reads the single period before the first one, so a statement from 110 opens with the
            // buckets of 109. IFNULL is needed on each bucket because one NULL would make the
            // whole sum NULL.
            running = cents(number("SELECT IFNULL(DCurr,0)+IFNULL(D030,0)+IFNULL(D060,0)+IFNULL(D090,0)+IFNULL(D120,0)+IFNULL(D150,0)+"
                                   "IFNULL(D180,0)+IFNULL(DOver,0) FROM CRDBalances WHERE CO = '01' AND Branch = 'HO' AND Account = " +
                                   sg_Quoted(account) + " AND AP = " + QString::number(from - 1)));
            out.push_back({"OBAL", "", 0, 0, running, 0});
        }
        for (const QString& r : query("SELECT TxTp, DocNo, DrCr, Amount, Balance FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Account = " +
                                      sg_Quoted(account) + where + " ORDER BY TranDate, RecID")) {
            const QStringList c = r.split('|');
            const double amount = c[3].toDouble();
            const bool d = c[2] == "D";
            // The mirror image of the debtor rule: from an opening 100.00, a credit of 50.00 gives
            // 150.00 and a debit of 30.00 then gives 120.00, and the open balance of a debit is
            // the one negated.
            running += d ? -amount : amount;
            out.push_back({c[0], c[1], d ? cents(amount) : 0, d ? 0 : cents(amount), cents(running), cents(d ? -c[4].toDouble() : c[4].toDouble())});
        }
        return out;
    }
    static void expectSame(const std::vector<Line>& want, const std::vector<Line>& got, const QString& what) {
        EXPECT_EQ(describe(want), describe(got)) << what.toStdString();
    }
};

TEST_F(Statements, DebtorRowsAndRunningBalanceFollowTheLedger) {
    const struct {
        const char* account;
        int from, to;
        const char* filter;  // "" all types
        bool unallocated;
    } cases[] = {
        {"ABE001", 101, 113, "", false},  // the whole year
        {"ABE001", 108, 111, "", false},  // a range: the opening line carries the earlier periods
        {"BAK001", 113, 113, "", false},  // the current period only
        {"ABE001", 101, 113, "POSASL", false},  // a type: no opening line, from 0
        {"OBR001", 101, 113, "", true},   // unallocated: every period, open rows only
    };
    for (const auto& c : cases) {
        auto form = openDebtor(c.account, c.from, c.to);
        // Tests the first character: an empty string stands for no filter, and the list is then
        // left as the form opened it.
        if (*c.filter) {
            ASSERT_TRUE(form->cmbTxTp->selectCode(c.filter)) << c.filter;
        }
        form->chkUnAllocated->setChecked(c.unallocated);
        // The form has already built its rows while opening. The filter and the tick box set since
        // then are covered by this second build.
        ASSERT_TRUE(form->BuildGrid());
        // Unallocated rows replace the period condition instead of adding to it, so an open
        // document from before the range is expected too.
        QString where = c.unallocated ? QStringLiteral(" AND ROUND(Balance,2) <> 0")
                                      : QStringLiteral(" AND AP >= %1 AND AP <= %2").arg(c.from).arg(c.to);
        if (*c.filter) where += QStringLiteral(" AND TxTp = '%1'").arg(c.filter);
        const auto want = debtorLedger(c.account, where, !*c.filter && !c.unallocated, c.from);
        // More than one line is required, since an opening line alone would match without
        // comparing a transaction.
        ASSERT_GT(want.size(), size_t(1)) << c.account << " has no rows to show for the case";
        expectSame(want, shown(*form), QStringLiteral("%1 %2..%3 %4").arg(c.account).arg(c.from).arg(c.to).arg(c.filter));
    }
}

TEST_F(Statements, DebtorOpeningLineAndEmptyRange) {
    auto form = openDebtor("NEW001", 0, 0);
    EXPECT_EQ(form->edAPFrom->text(), "113") << "periods 0 open the current period";
    EXPECT_EQ(form->edAPTo->text(), "113");
    ASSERT_EQ(form->RowCount(), 1) << "an account without transactions shows the opening line alone";
    EXPECT_EQ(form->Value(0, "TxTp").toString(), "OBAL");
    // The label names the period before the first one shown: 113 - 1 = 112.
    EXPECT_EQ(form->Value(0, "Details").toString(), "Opening Balance (112)");
    EXPECT_EQ(form->StatusText(), "No Transactions Found for Selected Period");
}

TEST_F(Statements, DebtorPeriodNavigation) {
    auto form = openDebtor("ABE001", 112, 113);
    // From 112-113, one step forward would take the end to 114, past the current period 113, so
    // both ends become 113. The step back then moves both, giving 112-112.
    form->NextPeriod();
    EXPECT_EQ(form->edAPFrom->text() + "-" + form->edAPTo->text(), "113-113") << "beyond the current period both become it";
    form->PrevPeriod();
    EXPECT_EQ(form->edAPFrom->text() + "-" + form->edAPTo->text(), "112-112");
    // No BuildGrid() is called here: the navigation itself must have rebuilt the rows for the new
    // period.
    expectSame(debtorLedger("ABE001", " AND AP >= 112 AND AP <= 112", true, 112), shown(*form), "after Prev.Period");
    auto first = openDebtor("ABE001", 101, 101);
    first->PrevPeriod();
    EXPECT_EQ(first->StatusText(), "The From PERIOD is invalid");
}

TEST_F(Statements, TwoDebtorWindowsKeepTheirOwnRows) {
    auto a = openDebtor("ABE001", 101, 113);
    auto b = openDebtor("CAK001", 101, 113);
    EXPECT_NE(a->WorkTableName(), b->WorkTableName());
    // The builds are interleaved on purpose. With one shared work table, the second build would
    // replace the rows of the first window.
    b->BuildGrid();
    a->BuildGrid();
    b.reset();  // closing one leaves the other's table
    ASSERT_TRUE(a->BuildGrid());
    expectSame(debtorLedger("ABE001", " AND AP >= 101 AND AP <= 113", true, 101), shown(*a), "the first window after the second closed");
    // A window opened after another has closed must not take over the table of the one still open,
    // so the first window is compared once more at the end.
    auto c = openDebtor("CAK001", 101, 113);
    expectSame(debtorLedger("CAK001", " AND AP >= 101 AND AP <= 113", true, 101), shown(*c), "the third window");
    expectSame(debtorLedger("ABE001", " AND AP >= 101 AND AP <= 113", true, 101), shown(*a), "the first window still");
}

// Another account typed over the shown one: its lines go until the periods
// build the new account's statement (no line of one account under the
// other's header, where Print Txan or Delete would act on it).
TEST_F(Statements, AnotherAccountEmptiesTheLinesUntilItsStatementIsBuilt) {
    auto debtor = openDebtor("OBR001", 112, 113);
    ASSERT_GT(debtor->RowCount(), 1);
    // The same account in lower case is not a change of account, so the lines must stay.
    debtor->edAccount->setText("obr001");
    debtor->AccountCheck();
    EXPECT_GT(debtor->RowCount(), 1) << "the same account, whatever the case";
    debtor->edAccount->setText("ABE001");
    debtor->AccountCheck();
    EXPECT_EQ(debtor->RowCount(), 0);
    // With no lines there is no transaction to act on, so the print must report failure rather
    // than use a row of the previous account.
    EXPECT_FALSE(debtor->PrintTxan());
    // The periods 112 to 113 survive the change of account, so the new statement covers the same
    // range.
    debtor->BuildGrid();
    expectSame(debtorLedger("ABE001", " AND AP >= 112 AND AP <= 113", true, 112), shown(*debtor), "after the build");
    // Ordered by number of transactions, so the first account surely has rows to show and the
    // second is a different one to switch to.
    const QStringList creditors = query("SELECT Account FROM CRDTxans WHERE CO = '01' GROUP BY Account ORDER BY COUNT(*) DESC");
    ASSERT_GE(creditors.size(), 2);
    auto creditor = openCreditor(creditors[0], 101, 113);
    ASSERT_GT(creditor->RowCount(), 0);
    creditor->edAccount->setText(creditors[1]);
    creditor->AccountCheck();
    EXPECT_EQ(creditor->RowCount(), 0);
    creditor->edAccount->clear();
    creditor->AccountCheck();
    EXPECT_EQ(creditor->RowCount(), 0);
}

TEST_F(Statements, CreditorRowsFollowTheLedger) {
    const QString account = query("SELECT Account FROM CRDTxans WHERE CO = '01' GROUP BY Account ORDER BY COUNT(*) DESC").first();
    // The "*" in the filter column is a marker. It is replaced below by a type found in the
    // account's own transactions, as the code cannot be written down in advance.
    const struct {
        int from, to;
        const char* filter;
        bool unallocated;
    } cases[] = {{105, 113, "", false}, {110, 112, "", false}, {101, 113, "*", false}, {101, 113, "", true}};
    // The filter: the account's most frequent type that the suite lists.
    QString type;
    {
        // The probe lives in its own block, so its window is gone before the cases open theirs.
        // selectCode() fails for a type that the list lacks, and once a type is found the
        // isEmpty() test stops further tries.
        auto probe = openCreditor(account, 101, 113);
        for (const QString& t : query("SELECT TxTp FROM CRDTxans WHERE CO = '01' AND Account = " + sg_Quoted(account) +
                                      " GROUP BY TxTp ORDER BY COUNT(*) DESC"))
            if (type.isEmpty() && probe->cmbTxTp->selectCode(t)) type = t;
        ASSERT_FALSE(type.isEmpty()) << "the type list has none of the account's types";
    }
    for (const auto& c : cases) {
        auto form = openCreditor(account, c.from, c.to);
        const QString filter = *c.filter ? type : QString();
        if (!filter.isEmpty()) {
            ASSERT_TRUE(form->cmbTxTp->selectCode(filter));
        }
        form->chkUnAllocated->setChecked(c.unallocated);
        ASSERT_TRUE(form->BuildGrid());
        QString where = c.unallocated ? QStringLiteral(" AND ROUND(Balance,2) <> 0")
                                      : QStringLiteral(" AND AP >= %1 AND AP <= %2").arg(c.from).arg(c.to);
        if (!filter.isEmpty()) where += QStringLiteral(" AND TxTp = '%1'").arg(filter);
        // An opening line is expected just for a plain period range. With a type or with
        // unallocated rows the running balance starts from 0.
        const auto want = creditorLedger(account, where, filter.isEmpty() && !c.unallocated, c.from);
        ASSERT_GT(want.size(), size_t(1)) << account.toStdString() << " has no rows for the case";
        expectSame(want, shown(*form), QStringLiteral("%1 %2..%3 %4").arg(account).arg(c.from).arg(c.to).arg(filter));
    }
}

// Filtering on a type hides the periods and the label says "Balance": the
// header keeps its shape and the creditor's name still reads from its start.
TEST_F(Statements, AFilterKeepsTheHeadersShape) {
    const QString account = query("SELECT Account FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDINV' GROUP BY Account").value(0);
    auto form = openCreditor(account, 109, 113);
    form->resize(1080, 460);
    // The window has to be really shown: in a hidden window isVisible() is false for its fields as
    // well, so the check on the periods would pass whatever the filter did.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Measured before the filter is chosen, to compare with the positions after it.
    const QRect name = form->edName->geometry(), balance = form->edBalance->geometry();
    ASSERT_TRUE(form->cmbTxTp->selectCode("CRDINV"));
    ASSERT_TRUE(form->BuildGrid());
    // Qt posts layout changes as events. Without handling them first, the old positions would be
    // read again and a field about to move would still seem in place.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->edAPFrom->isVisible()) << "the periods stay shown under a filter";
    EXPECT_EQ(form->lblBalance->text(), "Balance");
    EXPECT_EQ(form->edName->geometry(), name) << "the name moved";
    EXPECT_EQ(form->edBalance->geometry(), balance) << "the balance moved";
    // Setting the text of a QLineEdit leaves the cursor at its end, which scrolls a long name so
    // that its start is hidden. Position 0 keeps the start in view.
    EXPECT_EQ(form->edName->cursorPosition(), 0) << "the name is shown from its end";
}

TEST_F(Statements, CreditorOpeningBalanceIsThePreviousPeriodsBuckets) {
    // Looks for an account whose first buckets do not add up to zero in 109, so that there is a
    // real aged balance behind the opening line checked below.
    const QString account = query("SELECT Account FROM CRDBalances WHERE CO = '01' AND Branch = 'HO' AND AP = 109 AND IFNULL(DCurr,0) + IFNULL(D030,0) + IFNULL(D060,0) <> 0").value(0);
    ASSERT_FALSE(account.isEmpty()) << "the demo has no creditor with an aged balance in period 109";
    auto form = openCreditor(account, 110, 110);
    ASSERT_GE(form->RowCount(), 1);
    EXPECT_EQ(form->Value(0, "Details").toString(), "Opening Balance (109)");
    // The condition 1 = 0 removes the transactions, so the helper returns just its opening line
    // and front() is the expected balance.
    EXPECT_DOUBLE_EQ(cents(form->Value(0, "Balance").toDouble()), creditorLedger(account, " AND 1 = 0", true, 110).front().balance);
    auto again = openCreditor(account, 110, 110);
    // One step on from 110 the statement starts at 111, so the opening line names 110.
    again->NextPeriod();
    EXPECT_EQ(again->Value(0, "Details").toString(), "Opening Balance (110)");
}

// What each statement window shows besides its rows: the navigation bar
// by groups, the filter box, the grid print's header, the window menu's
// enquiry, the keys of the debtor statement's actions, and what the keys of
// actions still to come say.
TEST_F(Statements, TheWindowsShowTheirItemsBoxesAndMenus) {
    const struct {
        const char* code;
        QStringList nav;
        const char* printTitle;
        std::vector<std::pair<QKeySequence, const char*>> notYet;
    } cases[] = {
        {"DEB105",
         {"Options: View Txan Details, View Document, Exit",
          "Functions: Print Statement, Print O/I Statement, Print Txan, View GL Posting, View Allocations, Allocate Line",
          "Utilities: Prev.Period, Next Period"},
         "DEB105 - Debtors Statement",
         {}},
        {"CRD103",
         {"Options: View Details, Exit",
          "Functions: Print Statement, Print Txan, Print GRV, View GL Posting, View Allocations, Allocate Line",
          "Navigate: Prev.Period, Next Period"},
         "CRD103 - Creditors Transaction Statement",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QMdiArea area;
        std::unique_ptr<StatementFormBase> owned;
        if (QLatin1String(c.code) == QLatin1String("DEB105")) {
            gRetText[1] = "ABE001", gRetInteger[1] = 113, gRetInteger[2] = 113;
            owned = std::make_unique<TfrmDEB105>();
        } else {
            gRetText[1] = "C001", gRetInteger[11] = 113, gRetInteger[12] = 113;
            owned = std::make_unique<TfrmCRD103>();
        }
        // Ownership passes to the sub-window and with it to the area, which lives for one round of
        // the loop. If the unique_ptr kept the form as well, it would be deleted twice.
        StatementFormBase* form = owned.release();  // the sub-window owns it
        QMdiSubWindow* sub = area.addSubWindow(form);
        area.show();
        sub->show();
        EXPECT_EQ(acc_ShownItems(&form->Navigation()), c.nav);
        if (QLatin1String(c.code) == QLatin1String("DEB105")) {
            EXPECT_EQ(form->StatusText(2), "[Ctrl-LeftClick] to Select Multiple Rows");
            EXPECT_TRUE(HintShownWhole(form->StatusBar(), form->StatusText(2)));
        }
        auto* box = form->findChild<QGroupBox*>("gbFiltering");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), "[ Transaction Filtering ]");
        EXPECT_TRUE(box->isAncestorOf(form->cmbTxTp));
        EXPECT_TRUE(box->isAncestorOf(form->chkUnAllocated));
        EXPECT_EQ(form->Grid().printTitle(), c.printTitle);
        const QList<QAction*> menu = sub->systemMenu()->actions();
        // Checked first, because the next line indexes the second item from the end.
        ASSERT_GE(menu.size(), 2);
        EXPECT_TRUE(menu[menu.size() - 2]->isSeparator());
        EXPECT_EQ(menu.last()->text(), "View Print Audit Enquiry");
        for (const auto& [key, what] : c.notYet) {
            sg_ResetStatusMessages();
            int actions = 0;
            for (QAction* a : form->actions())
                if (a->shortcut() == key) ++actions, a->trigger();
            EXPECT_EQ(actions, 1) << key.toString().toStdString();
            EXPECT_EQ(sg_StatusMessage(1).text, QString(what) + " is not available in this version") << key.toString().toStdString();
        }
        // The maintenance actions each have their one key.
        if (QLatin1String(c.code) == QLatin1String("DEB105"))
            for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
                                            QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_T),
                                            QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::Key_F11)}) {
                int actions = 0;
                // Adds 1 for each action with this key, and exactly one is required. With two
                // enabled actions on the same key Qt reports the shortcut as ambiguous and
                // triggers neither.
                for (QAction* a : form->actions()) actions += a->shortcut() == key;
                EXPECT_EQ(actions, 1) << key.toString().toStdString();
            }
        // Print GRV opens the GRV print utility for the selected voucher: on
        // the opening line, selected as the window opens, it says to choose a
        // transaction.
        if (QLatin1String(c.code) == QLatin1String("CRD103")) {
            // Cleared so that the message read below comes from this key and not from an earlier
            // step.
            sg_ResetStatusMessages();
            int actions = 0;
            for (QAction* a : form->actions())
                if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F1)) ++actions, a->trigger();
            EXPECT_EQ(actions, 1);
            EXPECT_EQ(sg_StatusMessage(1).text, "Opening Balance Line.... Please select a Transaction Line");
        }
        // Move to Branch shows only where the company moves accounts (CO 79).
        if (QToolButton* move = acc_NavItem(&form->Navigation(), "Move to Branch")) { EXPECT_FALSE(move->isVisibleTo(form)); }
    }
}

TEST_F(Statements, AWindowDestroyedWhileItsAccountHasFocusChecksNoAccount) {
    // Destroying a shown window takes the focus off its account field after
    // the window's members are gone: the account check may not run then (it
    // would first clear the return values).
    std::unique_ptr<StatementFormBase> forms[] = {openDebtor("", 0, 0), openCreditor("", 0, 0)};
    for (auto& form : forms) {
        SCOPED_TRACE(form->metaObject()->className());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QLineEdit* account = form->edAccount;
        ASSERT_NE(account, nullptr);
        // An unknown account is left typed and unconfirmed, so that losing the focus gives the
        // field a reason to run its check.
        account->setText("NOSUCH");
        account->setFocus();
        QApplication::processEvents();
        // If the field never had the focus, destroying the window would not take it away and the
        // test would prove nothing.
        ASSERT_TRUE(account->hasFocus());
        // Acts as a marker: the account check clears the return values first, so a late run would
        // wipe this text.
        gRetText[12] = "untouched";
        form.reset();
        EXPECT_EQ(gRetText[12], "untouched") << "the account check ran on a destroyed window";
    }
}

// "Print Statement" and "Print O/I Statement" print the account's two
// statements (the form's periods and their dates for the first), and the
// first leaves its print-audit row.
TEST_F(Statements, TheStatementActionsPrintTheAccountsStatements) {
    std::vector<ReportRequest> printed;
    QStringList firstLines;
    // Starts from default services, then replaces the two steps used here: run records the
    // request, and present does nothing, so no preview opens.
    sr_ReportServices() = ReportServices{};
    sr_ReportServices().run = [&](const ReportRequest& r) {
        printed.push_back(r);
        // The print's data table is read while the run is in progress, so the test does not depend
        // on the table still being there once the print has ended.
        const auto rows = gData.Brantel.OpenDataSet("SELECT * FROM " + r.data[0].table + " ORDER BY RecID");
        firstLines << (rows.rowCount() ? rows.value(0, "TxTp").toString() + "|" + rows.value(0, "Details").toString() : QString());
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    auto form = openDebtor("ABE001", 110, 112);
    const auto trigger = [&](const QKeySequence& key) {
        for (QAction* a : form->actions())
            if (a->shortcut() == key) a->trigger();
    };
    // Without the right (DEB 45) the statement does not print.
    gData.Brantel.Execute("DELETE FROM SYSGrpAccess WHERE ModCode = 'DEB' AND AccessNo = 45");
    // The rights are loaded again after each change in the database, so that the session works
    // with the new rows and not with those read at log-in.
    ASSERT_TRUE(acc_LoadAccessRights(gCO, "01", "DEMO"));
    trigger(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("AccessDenied|DEB [45]")) << sg_RecordedDialogs().join('\n').toStdString();
    // The right comes back through the user's own row, while the group's row stays deleted. This
    // shows that a user's right is enough by itself.
    gData.Brantel.Execute("INSERT INTO SYSUserAccess (CO, Branch, UserCode, ModCode, AccessNo, Options) VALUES ('01', '01', 'DEMO', 'DEB', 45, 'Y')");
    ASSERT_TRUE(acc_LoadAccessRights(gCO, "01", "DEMO"));
    trigger(QKeySequence(Qt::CTRL | Qt::Key_S));
    trigger(QKeySequence(Qt::CTRL | Qt::Key_I));
    // Put back before the checks below, which may leave the test early: the run function refers to
    // local variables that are gone once the test returns.
    sr_ReportServices() = ReportServices{};
    ASSERT_EQ(printed.size(), 2u) << sg_RecordedDialogs().join('\n').toStdString();
    EXPECT_EQ(printed[0].repName, "DEB105R");
    EXPECT_EQ(printed[0].account, "ABE001");
    EXPECT_TRUE(printed[0].title.startsWith("Statement Period [")) << printed[0].title.toStdString();
    // The printed opening line differs from the one in the window: its type is OPENBAL, not OBAL,
    // and it names the first period itself, 110, where the window would name 109.
    EXPECT_EQ(firstLines[0], "OPENBAL|Opening Balance : 110");
    EXPECT_EQ(printed[1].repName, "DEB105RA");
    const auto audit = gData.Brantel.OpenDataSet("SELECT TxTp, DocNo, ModCode, Comment FROM SYSPrintAudit WHERE TxTp = 'DEBSTM' AND DTOMacID = 'TEST-PC'");
    // Two statements were printed, yet there must be a single DEBSTM row.
    ASSERT_EQ(audit.rowCount(), 1);
    EXPECT_EQ(audit.value(0, "DocNo").toString(), "ABE001");
    EXPECT_EQ(audit.value(0, "ModCode").toString(), "DEB");
    EXPECT_EQ(audit.value(0, "Comment").toString(), "Debtor Statement Print");
}

TEST_F(Statements, NoStatementPrintsWhileAnotherReportRuns) {
    // Without this right the debtor statement would be refused for lack of access, and the test
    // would not reach the check for a running report.
    gData.Brantel.Execute("INSERT INTO SYSUserAccess (CO, Branch, UserCode, ModCode, AccessNo, Options) VALUES ('01', '01', 'DEMO', 'DEB', 45, 'Y')");
    ASSERT_TRUE(acc_LoadAccessRights(gCO, "01", "DEMO"));
    auto debtor = openDebtor("ABE001", 110, 112);
    auto creditor = openCreditor("ABR001", 110, 112);
    const struct {
        const char* what;
        std::function<void()> print;
    } prints[] = {
        {"the debtor statement", [&] { debtor->PrintStatement(); }},
        {"the open-item statement", [&] { debtor->PrintOIStatement(); }},
        {"the creditor statement", [&] { creditor->PrintStatement(); }},
    };
    QStringList printed;
    bool innerRefused = false;
    QString innerTold;
    sr_ReportServices() = ReportServices{};
    sr_ReportServices().run = [&](const ReportRequest& r) {
        printed << r.repName;
        // A statement's run lets window messages through: another window's print among them.
        if (r.repName == "DEB105R") {
            // Tries the creditor statement from inside the debtor statement's run. The message is
            // copied at once, because later prints may write to the same status line.
            innerRefused = !creditor->PrintStatement();
            innerTold = sg_StatusMessage(1).text;
        }
        ReportResult done;
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    {
        // A report form's run holds the lock.
        const ReportRunLock formRun;
        // The lock has to be held for the refusals below to mean anything. It is released when
        // formRun leaves this block, which the busy() check after it confirms.
        ASSERT_TRUE(formRun.held());
        for (const auto& p : prints) {
            // Emptied before each print, so that the message of the previous refusal cannot pass
            // for this one.
            sg_StoreStatusMessage(1, "Info", "");
            p.print();
            EXPECT_TRUE(printed.isEmpty()) << p.what << " printed inside another report's run";
            EXPECT_EQ(sg_StatusMessage(1).text, "Another Report is Running. Please wait until it has finished.") << p.what;
        }
    }
    EXPECT_FALSE(ReportRunLock::busy());
    // The same three prints now run with the lock free. The creditor statement is also tried
    // inside the first of them, so if that attempt got through, CRD103R would appear twice in the
    // list.
    for (const auto& p : prints) p.print();
    sr_ReportServices() = ReportServices{};
    EXPECT_EQ(printed.join(","), "DEB105R,DEB105RA,CRD103R") << "once the run has ended each prints, and only once";
    EXPECT_TRUE(innerRefused) << "the creditor statement printed inside the debtor statement's run";
    EXPECT_EQ(innerTold, "Another Report is Running. Please wait until it has finished.");
    EXPECT_FALSE(ReportRunLock::busy()) << "a refused or finished print left the lock held";
}

}  // namespace
