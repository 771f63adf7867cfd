// The corrections of the posting trace: each as a table of cases (open and
// closed periods, control and VAT accounts, no right, a failed batch), the
// lines and the audit rows read back by plain queries, and the trace still
// nets to nothing after every correction.
#include "support/AccountsFixture.h"

#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "tools/ledger/TfrmGLG302.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include <memory>

namespace {

// Runs each correction of the posting trace on a private copy of a demo journal and reads the
// ledger and audit tables back. A test copies the journal, opens the form on the copy through the
// return globals, calls a correction or works its panel, then compares lines, audit rows and
// status text. A refused correction must leave the lines exactly as they were before. The copy has
// to exist before the form is opened, and later checks rely on its line order: row 0 is the
// expense, row 1 the VAT, row 2 the bank.
constexpr int kOpenTrace = 950001, kClosedTrace = 950002;

class GLCorrections : public AccountsTest {
protected:
    // The base fixture is set up first and the ledger's own globals are laid on top of it;
    // TearDown goes the other way round.
    void SetUp() override {
        AccountsTest::SetUp();
        gLedgerBranch = query("SELECT SHGLG FROM SysBRShare WHERE CO = '01' AND Branch = '01'").value(0);
        gModCode = "GLG";
        // The ledger's two VAT accounts.
        gParameters.clear();
        // Each parameter is owned by gParameters once moved in. Number 1 holds account 9500 and
        // number 2 holds 9510.
        for (const auto& [no, acc] : {std::pair{1, "9500"}, std::pair{2, "9510"}}) {
            auto p = std::make_unique<TParameter>();
            p->ParamCode = "GLG";
            p->ParamNo = no;
            p->ParamValue = acc;
            gParameters.push_back(std::move(p));
        }
    }
    // gParameters is global and outlives the test object, so it is emptied here to keep these
    // accounts out of the next test.
    void TearDown() override {
        gParameters.clear();
        AccountsTest::TearDown();
    }
    static QString t(int trace) { return QString::number(trace); }
    // A fresh copy of a demo journal (expense D 100 with VAT code S, VAT D
    // 15, bank C 115) under a number of its own.
    static int copyOf(int source, int trace) {
        // ORDER BY RecID copies the lines in the order of the source, which is what lets the tests
        // address them by row. Amounts, period and dates are carried over unchanged, so a copy of
        // the closed journal is in a closed period too.
        gData.Brantel.Execute("INSERT INTO GLGAccTxans (CO, Branch, SourceBranch, GLTrace, AP, TranDate, TxTp, DocNo, GLAccNo, Details, Debit, "
                              "Credit, Amount, DrCr, Remarks, VATCode, VATAmount, Reversal, PostingDate) SELECT CO, Branch, SourceBranch, " +
                              t(trace) + ", AP, TranDate, TxTp, DocNo, GLAccNo, Details, Debit, Credit, Amount, DrCr, Remarks, VATCode, "
                              "VATAmount, Reversal, PostingDate FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(source) + " ORDER BY RecID");
        return trace;
    }
    // The form takes its trace and branch from the return globals, so they are cleared and filled
    // before FormShow. "*ALL*" opens it for any branch, which also leaves the branch box enabled.
    // The caller owns the form.
    std::unique_ptr<TfrmGLG302> open(int trace) {
        sg_ClearReturnVars(QString());
        gRetInteger[1] = trace;
        gRetText[1] = "*ALL*";
        auto f = std::make_unique<TfrmGLG302>();
        f->FormShow();
        return f;
    }
    // Gives one '|' joined string per line, in RecID order. Two such lists being equal means that
    // no line was added, dropped or altered in these ten columns.
    static QStringList lines(int trace) {
        return query("SELECT GLAccNo, DrCr, Debit, Credit, Amount, VATCode, VATAmount, AP, TranDate, SourceBranch FROM GLGAccTxans "
                     "WHERE CO = '01' AND GLTrace = " + t(trace) + " ORDER BY RecID");
    }
    // The trace number is stored as text in FieldName, hence the quoting. The strings expected by
    // the tests follow this column order: description, account, second description, old and new
    // text, old and new value.
    static QStringList audits(int trace) {
        return query("SELECT FieldDesc, Account, Description1, OldText, NewText, OldValue, NewValue FROM SYSAudit WHERE FormCode = 'GLG302' "
                     "AND FieldName = " + sg_Quoted(t(trace)) + " ORDER BY RecID");
    }
    // Adds the signed Amount and Debit less Credit over all lines. For the demo journal that is
    // 100 + 15 - 115 on either side, so 0. The sum goes through cents before it is compared
    // exactly with 0.0.
    static double net(int trace) {
        return cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) + SUM(Debit - Credit) FROM GLGAccTxans "
                            "WHERE CO = '01' AND GLTrace = " + t(trace)));
    }
    // Takes "Y" or "N" and returns the first day of the highest numbered active period in that
    // state. If there is none the result is empty, which the date test asserts against before
    // using it.
    static QString periodDate(const char* open) {
        return query(QString("SELECT FromDate FROM SysAP WHERE CO = '01' AND APActive = 'Y' AND APOpen = '%1' ORDER BY AP DESC").arg(open)).value(0);
    }
};

TEST_F(GLCorrections, RemoveVAT) {
    const struct {
        const char* what;
        int source, row;
        bool extraLine, noRight;
        QString refusal;  // empty: removed
    } cases[] = {
        {"the exclusive line", kOpenTrace, 0, false, false, ""},
        {"the VAT line", kOpenTrace, 1, false, false, "Cannot Remove VAT - Please select the Exclusive Line and NOT the VAT Line"},
        {"the bank line", kOpenTrace, 2, false, false, "Cannot Remove VAT - Please select the Exclusive Line and NOT the VAT Line"},
        {"four lines", kOpenTrace, 0, true, false, "Cannot Remove VAT on more than 3 Detail Lines"},
        {"a closed period", kClosedTrace, 0, false, false, "Period of the Transaction is NOT OPEN"},
        {"no right", kOpenTrace, 0, false, true, "No Access to correct General Ledger Transactions"},
    };
    int n = 960000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int trace = copyOf(c.source, ++n);
        // The fourth line carries zero amounts, so the trace still balances and only the number of
        // lines can cause the refusal.
        if (c.extraLine)
            gData.Brantel.Execute("INSERT INTO GLGAccTxans (CO, GLTrace, AP, TxTp, GLAccNo, Debit, Credit, Amount, DrCr) VALUES ('01', " + t(trace) +
                                  ", 113, 'GLGJNL', '6200', 0, 0, 0, 'D')");
        // The right is deleted before logIn, so the user signs on without it. It is not put back
        // inside the loop, which is why this case must stay last.
        if (c.noRight) gData.Brantel.Execute("DELETE FROM SYSGrpAccess WHERE ModCode = 'GLG' AND AccessNo = 51");
        if (c.noRight) logIn("01", "DEMO", "MGR");
        // Read after the extra line is in, so that the comparison for a refused case covers that
        // line as well.
        const QStringList before = lines(trace);
        auto f = open(trace);
        const bool removed = f->RemoveVAT(c.row);
        EXPECT_EQ(removed, c.refusal.isEmpty()) << f->StatusText().toStdString();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(f->StatusText(), c.refusal);
            EXPECT_EQ(lines(trace), before);
            EXPECT_TRUE(audits(trace).isEmpty());
            continue;
        }
        const QStringList after = lines(trace);
        ASSERT_EQ(after.size(), 2);
        // The VAT of 15 is folded into the expense: 100 + 15 = 115, with the VAT code blank and
        // the VAT amount 0. The bank line keeps its 115 and loses nothing, so the trace still nets
        // to zero.
        EXPECT_TRUE(after[0].startsWith("6100|D|115|0|115||0|")) << after[0].toStdString();
        EXPECT_TRUE(after[1].startsWith("1000|C|0|115|115||0|")) << after[1].toStdString();
        // The audit holds the exclusive line's amount before and after.
        EXPECT_EQ(audits(trace), QStringList{"Remove VAT Entry|6100||Remove VAT Trace No: " + t(trace) + "|Add to Acc.: 6100|100|115"});
        EXPECT_EQ(f->StatusText(), "VAT Line Removed from Trace : " + t(trace));
        EXPECT_EQ(net(trace), 0.0);
        EXPECT_EQ(f->RowCount(), 2);  // reloaded
    }
}

TEST_F(GLCorrections, ChangeLineDetail) {
    // An empty refusal means the change must succeed. The audit list is in writing order: changing
    // both account and VAT code gives two rows, account first, while changing the code alone gives
    // one.
    const struct {
        const char* what;
        int row, account;
        const char* vat;
        QString refusal;
        QStringList audit;
    } cases[] = {
        {"account and VAT code", 0, 6200, "", "",
         {"UPDATE GL Account No.|||Repairs and Maintenance|Stationery|6100|6200", "Change the VAT Code.||VAT Code Chnage : S - |S||0|0"}},
        {"VAT code only", 0, 6100, "Z", "", {"Change the VAT Code.||VAT Code Chnage : S - Z|S|Z|0|0"}},
        {"nothing changed", 0, 6100, "S", "-", {}},
        {"the VAT line", 1, 6200, "", "Not Allowed On VAT Account. Use Remove VAT Option", {}},
        {"to a control account", 0, 8100, "S", "Cannot Post to a CONTROL Account", {}},
        {"to a VAT account", 2, 9510, "", "Account does not allow Journals", {}},
        {"to no account", 0, 4242, "S", "Account Number Entered was NOT FOUND", {}},
    };
    int n = 961000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int trace = copyOf(kOpenTrace, ++n);
        const QStringList before = lines(trace);
        auto f = open(trace);
        const bool changed = f->ChangeLineDetail(c.row, c.account, c.vat);
        EXPECT_EQ(changed, c.refusal.isEmpty()) << f->StatusText().toStdString();
        // "-" marks a change that must return false without a particular message being expected.
        // Its length of 1 skips the text check but still makes the refusal non-empty for the line
        // above.
        if (c.refusal.size() > 1) { EXPECT_EQ(f->StatusText(), c.refusal); }
        // Compared before the branch below, so refused cases are also held to their empty audit
        // list.
        EXPECT_EQ(audits(trace), c.audit);
        if (!changed) {
            EXPECT_EQ(lines(trace), before);
            continue;
        }
        // value(0) is the first line of the trace, which is enough because the cases that succeed
        // all change row 0.
        EXPECT_EQ(query("SELECT GLAccNo, VATCode FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace) + " ORDER BY RecID").value(0),
                  QString::number(c.account) + "|" + c.vat);
        EXPECT_EQ(net(trace), 0.0);
    }
}

TEST_F(GLCorrections, ChangeDateAndBranch) {
    const QString openDate = periodDate("Y"), closedDate = periodDate("N");
    ASSERT_FALSE(openDate.isEmpty());
    ASSERT_FALSE(closedDate.isEmpty());
    // The period number is looked up from its first day; a successful change must put it on the
    // lines together with the new date.
    const int openAP = int(number("SELECT AP FROM SysAP WHERE CO = '01' AND FromDate = " + sg_Quoted(openDate)));
    const struct {
        const char* what;
        int source;
        QString date, refusal;
    } cases[] = {
        {"an open period", kOpenTrace, openDate, ""},
        {"a closed new period", kOpenTrace, closedDate, "Period for New Date is NOT OPEN"},
        {"no period", kOpenTrace, "1901/01/01", "No Period holds the New Date"},
        {"blank", kOpenTrace, " ", "Enter the new Date"},
        {"from a closed period", kClosedTrace, openDate, "Period of the Transaction is NOT OPEN"},
    };
    int n = 962000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int trace = copyOf(c.source, ++n);
        const QStringList before = lines(trace);
        const QString oldDate = query("SELECT TranDate FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace)).value(0);
        auto f = open(trace);
        const bool changed = f->ChangeDate(0, c.date);
        EXPECT_EQ(changed, c.refusal.isEmpty()) << f->StatusText().toStdString();
        if (!changed) {
            EXPECT_EQ(f->StatusText(), c.refusal);
            EXPECT_EQ(lines(trace), before);
            EXPECT_TRUE(audits(trace).isEmpty());
            continue;
        }
        // Only row 0 is passed to ChangeDate, yet the whole trace has to move. DISTINCT yields a
        // single row only if every line has the same new date and period.
        EXPECT_EQ(query("SELECT DISTINCT TranDate, AP FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace)),
                  QStringList{c.date + "|" + QString::number(openAP)});
        EXPECT_EQ(audits(trace), QStringList{"Change Transaction Date|||" + oldDate + "|" + c.date + "|0|0"});
        EXPECT_EQ(gRefreshEnquiry, 1);
        EXPECT_EQ(net(trace), 0.0);
    }

    // The branch: the same branch asks and writes nothing; another moves
    // every line of the trace, with its audit row.
    const int trace = copyOf(kOpenTrace, 963001);
    auto f = open(trace);
    // Cleared after opening, so that the filter below sees only dialogs raised by ChangeBranch
    // itself.
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(f->ChangeBranch(0, "01"));
    EXPECT_TRUE(sg_RecordedDialogs().filter("Source Branch").isEmpty());
    EXPECT_FALSE(f->ChangeBranch(1, "02"));
    EXPECT_EQ(f->StatusText(), "Cannot Amend Sourcebranch. Account Selected is a VAT Account");
    ASSERT_TRUE(f->ChangeBranch(0, "02")) << f->StatusText().toStdString();
    EXPECT_EQ(query("SELECT DISTINCT SourceBranch FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace)), QStringList{"02"});
    // Exactly one row is expected for three moved lines, which also shows that the two refused
    // calls before it wrote no audit.
    EXPECT_EQ(audits(trace), QStringList{"Change Source Branch|||01|02|0|0"});
}

// The two panels as F2 and F3 open them on the selected line.
TEST_F(GLCorrections, ThePanelsOfTheSelectedLine) {
    const int trace = copyOf(kOpenTrace, 965001);
    auto f = open(trace);
    ASSERT_TRUE(f->OpenLineDetail());
    ASSERT_TRUE(f->LineDetailShown());
    EXPECT_EQ(f->AccountEdit()->text(), "6100");
    EXPECT_EQ(f->VATCodeBox()->currentText(), "S");
    // Only the account is edited and the VAT code stays at S, so one audit row is expected and not
    // the pair that a change of both would give.
    f->AccountEdit()->setText("6200");
    ASSERT_TRUE(f->UpdateLineDetail()) << f->StatusText().toStdString();
    EXPECT_FALSE(f->LineDetailShown());
    EXPECT_EQ(audits(trace), QStringList{"UPDATE GL Account No.|||Repairs and Maintenance|Stationery|6100|6200"});
    EXPECT_EQ(query("SELECT GLAccNo, VATCode FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace) + " ORDER BY RecID").value(0), "6200|S");

    ASSERT_TRUE(f->OpenChangeDate());
    EXPECT_TRUE(f->ChangeDateShown());
    EXPECT_EQ(f->NewDateEdit()->text(), query("SELECT TranDate FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace)).value(0));
    f->NewDateEdit()->setText(periodDate("N"));
    // A refused date leaves its panel open with the message shown, so the user can mend the entry;
    // a successful update closes the panel, as the line details did above.
    EXPECT_FALSE(f->UpdateDate());
    EXPECT_EQ(f->StatusText(), "Period for New Date is NOT OPEN");
    EXPECT_TRUE(f->ChangeDateShown());
}

// "Change Branch" as the window offers it: its item checks the selected
// line and enables the branch box; choosing a branch there (or F4 on the
// box's item) moves the trace; Esc disables the box again.
TEST_F(GLCorrections, ChangeBranchFromItsItemAndTheBox) {
    const int trace = copyOf(kOpenTrace, 966001);
    sg_ClearReturnVars(QString());
    gRetInteger[1] = trace;
    // A named branch starts with the box disabled, unlike "*ALL*", so the box can only become
    // enabled through the item.
    gRetText[1] = "01";  // opened from a statement line of branch 01
    auto f = std::make_unique<TfrmGLG302>();
    f->FormShow();
    EXPECT_FALSE(f->BranchBoxEnabled());
    QAction* item = f->findChild<QAction*>("acChangeBranch");
    // The item is found by its object name and used through the pointer from here on, so a missing
    // one has to stop the test.
    ASSERT_NE(item, nullptr);
    ASSERT_NE(f->findChild<QToolButton*>("dxChangeBranch"), nullptr) << "Change Branch is an item of the Utilities";
    // On the VAT line: refused, the box stays disabled.
    f->SelectRow(1);
    item->trigger();
    EXPECT_EQ(f->StatusText(), "Cannot Amend Sourcebranch. Account Selected is a VAT Account");
    EXPECT_FALSE(f->BranchBoxEnabled());
    f->SelectRow(0);
    item->trigger();
    ASSERT_TRUE(f->BranchBoxEnabled()) << f->StatusText().toStdString();
    // Esc gives the box up first.
    f->EscapeKey();
    EXPECT_FALSE(f->BranchBoxEnabled());
    // Esc gave the box up, so the item must be triggered again before a branch can be chosen.
    item->trigger();
    BrtComboBox* box = f->BranchBox();
    int other = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith("02")) other = i;
    // other stays -1 when no entry starts with "02"; the test stops here instead of choosing an
    // index that does not exist.
    ASSERT_GE(other, 0);
    box->setCurrentIndex(other);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to start the change.
    emit box->activated(other);
    EXPECT_EQ(query("SELECT DISTINCT SourceBranch FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + t(trace)), QStringList{"02"});
    EXPECT_EQ(f->StatusText(), "Source Branch Changed : 01 To 02");
    EXPECT_FALSE(f->BranchBoxEnabled());
    EXPECT_EQ(audits(trace), QStringList{"Change Source Branch|||01|02|0|0"});
}

// Esc closes an open correction panel first, then the window.
TEST_F(GLCorrections, EscClosesAnOpenPanelFirst) {
    const int trace = copyOf(kOpenTrace, 966101);
    auto f = open(trace);
    // The form must really be shown, or the isVisible checks below could not tell a closed window
    // from one never opened.
    f->show();
    // false takes the line details and true the date panel; in both rounds a single Esc must close
    // the panel and leave the window up.
    for (const bool date : {false, true}) {
        ASSERT_TRUE(date ? f->OpenChangeDate() : f->OpenLineDetail());
        f->EscapeKey();
        EXPECT_FALSE(f->LineDetailShown());
        EXPECT_FALSE(f->ChangeDateShown());
        EXPECT_TRUE(f->isVisible()) << "Esc closed the window with a panel open";
    }
    // Opened for any branch, the box is enabled: the next Esc disables it,
    // the one after closes.
    ASSERT_TRUE(f->BranchBoxEnabled());
    f->EscapeKey();
    EXPECT_FALSE(f->BranchBoxEnabled());
    EXPECT_TRUE(f->isVisible());
    f->EscapeKey();
    EXPECT_FALSE(f->isVisible());
}

// An open panel makes room for itself: the window grows within the
// workspace, and every item beside the grid keeps its height.
TEST_F(GLCorrections, AnOpenPanelKeepsTheItemsWhole) {
    const int trace = copyOf(kOpenTrace, 966151);
    QMdiArea area;
    area.resize(1280, 700);
    area.show();
    auto f = open(trace);
    TfrmGLG302* form = f.get();
    // addSubWindow puts the form into a frame owned by the area, so the unique_ptr gives it up to
    // avoid a second delete. The raw pointer taken above stays usable while the area lives.
    QMdiSubWindow* frame = area.addSubWindow(f.release());
    frame->resize(1100, 480);  // as the workspace first shows it
    frame->show();
    const struct {
        const char* what;
        bool (TfrmGLG302::*openPanel)();
    } cases[] = {
        {"line details", &TfrmGLG302::OpenLineDetail},
        {"date", &TfrmGLG302::OpenChangeDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Esc has something to give up in each round, so it never closes the window: first the
        // branch box, enabled because the form was opened for "*ALL*", then the line panel left
        // open by the first round.
        form->EscapeKey();
        ASSERT_TRUE((form->*c.openPanel)());
        // Lets the resize and the layout take effect before heights and positions are read.
        QCoreApplication::processEvents();
        for (const QToolButton* b : form->findChildren<QToolButton*>())
            if (b->objectName().startsWith("dx") && b->isVisible()) {
                // A button lower than its size hint would be squeezed by the panel. Hidden buttons
                // are passed over, as their height says nothing about the layout.
                EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString();
            }
        // The frame's geometry is relative to the viewport of the area, so its bottom edge can be
        // compared directly with the viewport's height.
        EXPECT_LE(frame->geometry().bottom(), area.viewport()->height()) << "the window left the workspace";
    }
}

// An account that is not on file: said so, its number left to mend, no name
// of another account beside it, and nothing written.
TEST_F(GLCorrections, AnUnknownAccountIsSaidAndKeepsNoName) {
    const int trace = copyOf(kOpenTrace, 966201);
    const QStringList before = lines(trace);
    auto f = open(trace);
    ASSERT_TRUE(f->OpenLineDetail());
    // The name must be there at first, otherwise finding it blank later would not show that it had
    // been cleared.
    EXPECT_FALSE(f->AccountNameEdit()->text().isEmpty());
    f->AccountEdit()->setText("9999");
    // setText does not emit editingFinished, so it is sent by hand to run the check made on
    // leaving the field. UpdateLineDetail below has to refuse the same number again by itself.
    emit f->AccountEdit()->editingFinished();
    EXPECT_EQ(f->StatusText(), "Account Number Entered was NOT FOUND");
    EXPECT_EQ(f->AccountNameEdit()->text(), "");
    EXPECT_FALSE(f->UpdateLineDetail());
    EXPECT_EQ(f->StatusText(), "Account Number Entered was NOT FOUND");
    EXPECT_TRUE(f->LineDetailShown());
    EXPECT_EQ(lines(trace), before);
}

// Two users correcting one trace: the second is told, the first stays.
TEST_F(GLCorrections, TheSecondOfTwoCorrectionsIsRefused) {
    const int trace = copyOf(kOpenTrace, 966301);
    // Both forms load the trace before either writes. When b saves, a still holds the old state,
    // and that is what its own correction must be refused for.
    auto a = open(trace), b = open(trace);
    ASSERT_TRUE(b->ChangeLineDetail(0, 6200, "S")) << b->StatusText().toStdString();
    // Taken after b's change, so the last comparison proves that b's work survived and that a
    // added nothing to it.
    const QStringList between = lines(trace);
    EXPECT_FALSE(a->RemoveVAT(0));
    EXPECT_TRUE(a->StatusText().startsWith("The Correction was NOT Saved: Document CHANGED by another User : [")) << a->StatusText().toStdString();
    EXPECT_EQ(lines(trace), between);
}

// A failed batch writes nothing, not even its audit row, and says so.
TEST_F(GLCorrections, AFailedBatchIsSaidAndWritesNothing) {
    const int trace = copyOf(kOpenTrace, 964001);
    const QStringList before = lines(trace);
    auto f = open(trace);
    // The hook throws at step 1 and lets any other step pass, so the failure comes from within the
    // batch. It is set after the form has loaded. Lines and audit rows are both checked
    // afterwards, because they must be written together or not at all.
    acc_SetLedgerFault([](int step, const QString&) {
        if (step == 1) throw brt::db::DbError("disk full");
    });
    EXPECT_FALSE(f->RemoveVAT(0));
    EXPECT_TRUE(f->StatusText().startsWith("The Correction was NOT Saved")) << f->StatusText().toStdString();
    EXPECT_EQ(lines(trace), before);
    EXPECT_TRUE(audits(trace).isEmpty());
}

}  // namespace
