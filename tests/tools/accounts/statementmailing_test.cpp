// The statement mailing windows on the demo: the extraction's rows for each
// method and period range against the contacts and balances read here, the
// upsert's keys as a table of cases, the period whose balance decides, the
// ticks and counts, the message panel and its picker, the statement and
// missing e-mail windows it opens, and the missing e-mail list against the
// contacts.
#include "support/AccountsFixture.h"

#include "core/SqlBatch.h"
#include "core/SysFuncGlobal.h"
#include "core/ui/BrtGrid.h"
#include "reporting/forms/CriteriaDialogs.h"
#include "tools/ToolForms.h"
#include "tools/mailing/StatementMailing.h"
#include "tools/mailing/TfrmBRT038.h"
#include "tools/mailing/TfrmRDR006A.h"
#include "tools/mailing/TfrmRDR006B.h"

#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <map>

namespace {

// Opens the mailing form on a work table and checks its rows against figures worked out apart from
// the form. open() creates the table, hands its name to the form through the global return area
// and keeps it in the fixture, so it must run before got() reads the table. wanted() derives the
// expected rows from the contacts and transactions of the logged-in debtor branch, and both return
// sorted "account|key|balance|count" lines that can be compared directly. The tests drive the
// form's public methods and read the database or the recorded dialogs, errors and status texts
// afterwards.
class StatementMailing : public AccountsTest {
protected:
    void TearDown() override {
        // A criteria dialog set by one test would otherwise still answer in the next one, so it is
        // reset before the base class takes its own setup down.
        sr_ResetCriteriaDialogs();
        AccountsTest::TearDown();
    }
    // The mailing form's part: the table and the return area.
    std::unique_ptr<TfrmRDR006A> open(const QString& method, int from, int to, const QString& message = "Your statement") {
        // The name replaces the one of an earlier open(), so got() and the direct queries read the
        // table of the form opened last.
        table = sg_TempTableName("RDR006");
        EXPECT_TRUE(rdr006_CreateMailingTable(table));
        // The return area carries the form's input: branch, message, method and table as texts,
        // the period range as integers. It is cleared first so that no value of an earlier window
        // is taken for input, and it must be filled before FormShow(), which reads it and empties
        // it.
        sg_ClearReturnVars(QString());
        gRetText[1] = gBranch;
        gRetText[2] = message;
        gRetText[3] = method;
        gRetText[4] = table;
        gRetInteger[1] = from;
        gRetInteger[2] = to;
        auto form = std::make_unique<TfrmRDR006A>();
        // The unique_ptr owns the form. If Qt also deleted it on close, it would be destroyed
        // twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->FormShow();
        EXPECT_TRUE(gRetText[4].isEmpty()) << "the return area is cleared";
        return form;
    }
    // The rows the extraction must hold, as "account|key", with each key's
    // balance and transaction count: from the contacts, the transactions and
    // the key rule read here.
    QStringList wanted(const QString& method, int from, int to, const QString& account = QString()) {
        // The two maps use different ranges: the balance takes in each transaction up to the last
        // period, the count just those inside the run. For 110 to 112, a debit of 500 in period
        // 105 and a credit of 200 in 111 give balance 300 and count 1, while a transaction in 113
        // enters neither.
        std::map<QString, double> balance;
        std::map<QString, int> lines;
        for (const QString& l : query("SELECT Account, AP, DrCr, Amount FROM DEBTxan WHERE CO = '01' AND Branch = " + sg_Quoted(gDebtorBranch))) {
            const QStringList f = l.split('|');
            if (f[1].toInt() <= to) balance[f[0]] += (f[2] == "D" ? 1 : -1) * f[3].toDouble();
            if (f[1].toInt() >= from && f[1].toInt() <= to) ++lines[f[0]];
        }
        QSet<QString> keys;
        QStringList out;
        for (const QString& l : query("SELECT Account, EMail, CellPhone, MailStmt, WhatsAppStmt FROM DEBContacts WHERE CO = '01' AND Branch = " +
                                      sg_Quoted(gDebtorBranch))) {
            const QStringList f = l.split('|');
            if (!account.isEmpty() && f[0] != account) continue;
            if (method == "EMAIL" && f[3] != "Y") continue;
            if (method == "WHATSAPP" && f[4] != "Y") continue;
            // Rounding to cents gives the figure shown, and the second rounding to whole units
            // decides whether the account is listed. A balance of 0.49 is skipped and 0.50 is
            // kept, as std::round takes halves away from zero. An account without transactions
            // reads 0 from the map and is skipped too.
            const double b = std::round(balance[f[0]] * 100) / 100;
            if (std::round(b) == 0) continue;
            // The key holds what the method sends to: the address, the cell, or both when no
            // method is given. The account leads it, so one address shared by two accounts still
            // makes two rows, while the same address twice in one account makes one.
            const QString key = f[0] + "|" + (method == "EMAIL" ? f[1] : method == "WHATSAPP" ? f[2] : f[1] + "/" + f[2]);
            if (keys.contains(key)) continue;
            keys.insert(key);
            out << key + "|" + QString::number(b, 'f', 2) + "|" + QString::number(lines[f[0]]);
        }
        return sortedList(out);
    }
    QStringList got(const QString& method) {
        QStringList out;
        for (const QString& l : query("SELECT Account, ContactEmail, ContactCell, Balance, NumOfTxans, Send, Message FROM " + table)) {
            // Message is selected last, so a '|' inside its text would add fields at the end
            // without shifting the ones read by index here.
            const QStringList f = l.split('|');
            out << f[0] + "|" + (method == "EMAIL" ? f[1] : method == "WHATSAPP" ? f[2] : f[1] + "/" + f[2]) + "|" +
                       QString::number(f[3].toDouble(), 'f', 2) + "|" + f[4];
            EXPECT_EQ(f[5], "N") << "extracted rows start unticked";
        }
        return sortedList(out);
    }
    // Neither the contacts query nor the work table query has an ORDER BY, so both sides are
    // sorted before they are compared.
    static QStringList sortedList(QStringList l) {
        l.sort();
        return l;
    }
    // Returns a position among the shown rows, which is what select() expects, or -1 when the
    // account is not shown. To read a cell of that row, pass the position through filteredRows()
    // first, because cellValue() takes the grid's own row number.
    int rowOf(TfrmRDR006A& f, const QString& account) {
        const std::vector<int> rows = f.Grid().filteredRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (f.Grid().cellValue(rows[i], "Account").toString() == account) return int(i);
        return -1;
    }
    void select(TfrmRDR006A& f, int shownRow) { f.Grid().view()->setCurrentIndex(f.Grid().view()->model()->index(shownRow, 1)); }
    QString table;
};

TEST_F(StatementMailing, ExtractionForEachMethodAndPeriodRange) {
    const struct {
        const char* method;
        int from, to;
    } cases[] = {{"EMAIL", 101, 113}, {"WHATSAPP", 101, 113}, {"", 101, 113}, {"EMAIL", 110, 112}, {"WHATSAPP", 105, 105}};
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("method '%1' %2-%3").arg(c.method).arg(c.from).arg(c.to).toStdString());
        auto form = open(c.method, c.from, c.to);
        // Cleared after open(), so that the question found below can come from the extraction
        // alone.
        sg_RecordedDialogs().clear();
        form->ExtractAll();
        EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("Extract ALL Debtors")) << "asks first";
        const QStringList want = wanted(c.method, c.from, c.to);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(got(c.method), want);
        distinct.insert(want.join(','));
        EXPECT_EQ(form->Count(), want.size());
        EXPECT_EQ(form->CountSelected(), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM " + table + " WHERE Message <> 'Your statement'"), 0);
    }
    // Five different expected lists prove that the method and the range both matter in the demo
    // data. If two cases expected the same rows, a form that ignored one of its inputs could pass
    // them.
    EXPECT_EQ(distinct.size(), std::size(cases));
}

// The rows the upsert keeps: one per address the method sends to.
TEST_F(StatementMailing, UpsertKeysAsATableOfCases) {
    const struct {
        const char* what;
        const char* method;
        const char* account;
        QStringList rows;  // "email|cell" of the account's rows
    } cases[] = {
        {"one contact", "EMAIL", "HIL001", {"elena.fairweather@hilltopproduce.example.com|"}},
        {"one address met twice is one row", "EMAIL", "BAK001", {"aiden.marsh@joineryworks.example.com|"}},
        {"two WhatsApp contacts without e-mail stay two", "WHATSAPP", "CAK001",
         {"brendan.venter@sweetthings.example.com|", "|082-555-9061", "|082-555-9062"}},
        {"every contact by address and cell", "", "CAK001",
         {"brendan.venter@sweetthings.example.com|", "quinton.ramsay@sweetthings.example.com|", "|082-555-9061", "|082-555-9062"}},
        {"every contact: one address, two cells", "", "BAK001",
         {"aiden.marsh@joineryworks.example.com|", "aiden.marsh@joineryworks.example.com|082-555-9070", "gugu.naidoo@joineryworks.example.com|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = open(c.method, 101, 113);
        form->ExtractAll(false);
        QStringList rows;
        for (const QString& l : query("SELECT ContactEmail, ContactCell FROM " + table + " WHERE Account = " + sg_Quoted(c.account))) {
            // The cells of the first contacts are generated; the made ones are fixed.
            const QString cell = l.section('|', 1);
            // A generated cell is blanked so that the row can be written down in the table above:
            // an address with a generated number becomes "address|", while 082-555-9061 stays as
            // it is.
            rows << l.section('|', 0, 0) + "|" + (cell.startsWith("082-555-90") ? cell : QString());
        }
        EXPECT_EQ(sortedList(rows), sortedList(c.rows));
        EXPECT_EQ(got(c.method), wanted(c.method, 101, 113));
    }
}

// The balance that decides whether an account is extracted is the one its
// row shows: of the last period of the run, not of the current period.
TEST_F(StatementMailing, TheRunsLastPeriodDecides) {
    // HIL001 is settled in the current period.
    gData.Brantel.Execute("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount) SELECT '01', '01', 'HIL001', 113, "
                          "'DEBJDR', 'JSET', '2024/03/05', 'D', -SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan "
                          "WHERE CO = '01' AND Branch = '01' AND Account = 'HIL001'");
    // The inserted debit is the negative of the account's net sum. A net of 750.00 gets a debit of
    // -750.00 in period 113, so a run to 112 still sees 750.00 and lists the account, while a run
    // to 113 sees 0 and leaves it out.
    const struct {
        int to;
        bool listed;
    } cases[] = {{112, true}, {113, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        auto form = open("EMAIL", 101, c.to);
        form->ExtractAll(false);
        const QStringList rows = query("SELECT Balance FROM " + table + " WHERE Account = 'HIL001'");
        EXPECT_EQ(!rows.isEmpty(), c.listed);
        // The expected sum stops at period 112, which fits because the run to 112 is the one case
        // that lists the account. The check for rows also keeps first() off an empty list.
        if (!rows.isEmpty()) {
            EXPECT_NEAR(rows.first().toDouble(), number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan WHERE "
                                                        "CO = '01' AND Branch = '01' AND Account = 'HIL001' AND AP <= 112"),
                        0.005);
        }
        EXPECT_EQ(got("EMAIL"), wanted("EMAIL", 101, c.to));
    }
}

TEST_F(StatementMailing, CriteriaNarrowTheExtraction) {
    sr_SetCriteriaDialog(CriteriaKind::Debtor, [](const CriteriaSpec& spec) {
        // The clause returned below names T0 itself, so it fits the extraction's query just when
        // the form asks for that alias.
        EXPECT_EQ(QString(spec.alias), "T0");
        return CriteriaChoice{true, " AND T0.Account = 'CAK001'", "", {{"Account", "CAK001"}}};
    });
    auto form = open("WHATSAPP", 101, 113);
    // No ExtractAll() follows before the rows are compared: choosing criteria must run the
    // extraction by itself.
    form->SelectionCriteria();
    EXPECT_EQ(got("WHATSAPP"), wanted("WHATSAPP", 101, 113, "CAK001"));
    // The criteria serve one extraction.
    form->ExtractAll(false);
    EXPECT_EQ(got("WHATSAPP"), wanted("WHATSAPP", 101, 113));
}

TEST_F(StatementMailing, TicksAndTheCountLine) {
    auto form = open("EMAIL", 101, 113);
    form->ExtractAll(false);
    const int n = form->Count();
    // The test goes on to use the second and third shown rows, so it stops here if there are fewer
    // than three.
    ASSERT_GE(n, 3);
    const auto sent = [&] { return int(number("SELECT COUNT(*) FROM " + table + " WHERE Send = 'Y'")); };
    const int row = form->Grid().filteredRows()[1];
    form->ToggleSend(row);
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(form->CountSelected(), 1);
    EXPECT_EQ(sg_StatusMessage(2).text, QString("Total No.of Lines: %1   -   Lines Selected : 1").arg(n));
    // The row is looked up again instead of reusing the number from before the first tick, so the
    // second tick falls on the row that is now shown second.
    form->ToggleSend(form->Grid().filteredRows()[1]);
    EXPECT_EQ(sent(), 0) << "a second tick unticks";
    form->SelectAll(true);
    EXPECT_EQ(sent(), n);
    form->SelectAll(false);
    EXPECT_EQ(sent(), 0);
    form->Grid().view()->selectRow(0);
    // selectRow() replaces the selection and this call adds to it, leaving rows 0 and 2 selected
    // with row 1 between them unselected. Marking must tick those 2 rows; treating the selection
    // as one block would tick 3.
    form->Grid().view()->selectionModel()->select(form->Grid().view()->model()->index(2, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->MarkSelection();
    EXPECT_EQ(sent(), 2);
    EXPECT_EQ(form->CountSelected(), 2);
    form->ClearAll();
    EXPECT_EQ(number("SELECT COUNT(*) FROM " + table), 0);
    EXPECT_EQ(form->Count(), 0);
}

TEST_F(StatementMailing, MessagePanelAndPicker) {
    auto form = open("EMAIL", 101, 113, "First text");
    form->ExtractAll(false);
    const int shown = rowOf(*form, "HIL001");
    ASSERT_GE(shown, 0);
    select(*form, shown);
    const QString recID = form->Grid().cellValue(form->Grid().filteredRows()[size_t(shown)], "RecID").toString();
    // Reads the message from the table, not from the memo, so that the test can tell what was
    // saved from what is just being edited.
    const auto stored = [&] { return query("SELECT Message FROM " + table + " WHERE RecID = " + recID).value(0); };
    form->ViewMessage();
    ASSERT_TRUE(form->MessagePanelOpen());
    EXPECT_EQ(form->Memo()->toPlainText(), "First text");
    // The picker's first message of the debtor module, then Exit empties it.
    const QString first = query("SELECT MsgText FROM SYSMessage WHERE CO = '01' AND Branch = '01' AND ModCode = 'DEB' ORDER BY MsgCode").value(0);
    ASSERT_FALSE(first.isEmpty()) << "the demo has stored debtor messages";
    const int messages = int(number("SELECT COUNT(*) FROM SYSMessage WHERE CO = '01' AND Branch = '01' AND ModCode = 'DEB'"));
    ASSERT_GE(messages, 2);
    // The runner acts as the user in the modal picker. It selects without moving the current row,
    // so the text returned must be the first by MsgCode.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT038>([messages](TfrmBRT038& d) {
        d.FormShow();
        EXPECT_EQ(d.Grid().filteredRowCount(), messages);
        d.SelectClick();
    }));
    form->PickMessage();
    EXPECT_EQ(form->Memo()->toPlainText(), first);
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT038>([](TfrmBRT038& d) { d.reject(); }));
    form->PickMessage();
    EXPECT_EQ(form->Memo()->toPlainText(), "") << "Exit leaves the message empty";
    // At this point the memo is empty while the table still holds "First text", so a Cancel that
    // wrote the memo back would be noticed.
    form->CancelMessage();
    EXPECT_FALSE(form->MessagePanelOpen());
    EXPECT_EQ(stored(), "First text") << "Cancel keeps the stored message";
    form->ViewMessage();
    // The apostrophe checks that saving quotes the text: put into the SQL as it is, it would end
    // the string literal early.
    form->Memo()->setPlainText("Settle by Friday, it's overdue");
    form->SaveItem();
    EXPECT_FALSE(form->MessagePanelOpen());
    EXPECT_EQ(stored(), "Settle by Friday, it's overdue");
}

TEST_F(StatementMailing, ViewStatementAndMissingEmailOpenTheirWindows) {
    brt_RegisterToolForms();
    auto form = open("EMAIL", 104, 112);
    form->ExtractAll(false);
    struct Opened {
        QString formClass, title, account, name, type;
        int from = 0, to = 0;
    };
    std::vector<Opened> opened;
    // Takes the place of opening real windows. The return area is shared by both calls, so its
    // values are copied at the moment of opening, before the next window can overwrite them.
    sg_SetMdiOpener([&](const QString& cls, const std::function<QWidget*()>&, bool, const QString&) {
        opened.push_back({cls, gNewFormTitle, gRetText[1], gRetText[2], gRetText[5], gRetInteger[1], gRetInteger[2]});
        return true;
    });
    const int shown = rowOf(*form, "CAK001");
    ASSERT_GE(shown, 0);
    select(*form, shown);
    form->ViewStatement();
    form->MissingEmail();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].formClass, "TfrmDEB105");
    EXPECT_EQ(opened[0].title, "Debtors Statement Enquiry - Account: CAK001");
    EXPECT_EQ(opened[0].account, "CAK001");
    EXPECT_EQ(opened[0].name, query("SELECT Name FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = 'CAK001'").value(0));
    EXPECT_EQ(opened[0].type, "D");
    EXPECT_EQ(opened[0].from, 104);
    EXPECT_EQ(opened[0].to, 112);
    EXPECT_EQ(opened[1].formClass, "TfrmRDR006B");
    EXPECT_EQ(opened[1].title, "Accounts with Balances/No Email");
    // The account of the statement window opened just before must not be passed on to this one.
    EXPECT_TRUE(opened[1].account.isEmpty());
}

// The accounts with a balance and no mailed-statement contact with an
// e-mail address, of the debtor-share branch also where it is not the
// log-in branch.
TEST_F(StatementMailing, MissingEmailListsTheDebtorShareBranchsAccounts) {
    gData.Brantel.Execute("UPDATE DEBContacts SET MailStmt = 'N' WHERE CO = '01' AND Account = 'HIL001'");
    // The two updates take accounts off the mailing in different ways: HIL001 keeps its addresses
    // but loses the mail flag, RIV001 keeps its flags but loses the addresses. Branch 03 then
    // shares the debtors of 01 and must list HIL001 as well.
    gData.Brantel.Execute("UPDATE DEBContacts SET EMail = '' WHERE CO = '01' AND Account = 'RIV001'");
    gData.Brantel.Execute("UPDATE SysBRShare SET SHDEB = '01' WHERE CO = '01' AND Branch = '03'");
    const struct {
        const char* branch;
        QStringList accounts;
    } cases[] = {{"01", {"HIL001"}}, {"02", {"RIV001"}}, {"03", {"HIL001"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        // The log-in must come before the window and the queries below, as both depend on the
        // debtor branch it sets.
        logIn(c.branch, "DEMO", "MGR");
        TfrmRDR006B list;
        list.FormShow();
        QStringList got;
        for (int r = 0; r < list.Grid().rowCount(); ++r)
            if (list.Grid().item(r, 0)) got << list.Grid().item(r, 0)->text();
        EXPECT_EQ(got, c.accounts);
        // The wanted accounts by contacts and balance read here.
        QStringList want;
        for (const QString& a : query("SELECT Account FROM DEBMaster WHERE CO = '01' AND Branch = " + sg_Quoted(gDebtorBranch) + " ORDER BY Account")) {
            const double b = number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan WHERE CO = '01' AND Branch = " +
                                    sg_Quoted(gDebtorBranch) + " AND Account = " + sg_Quoted(a) + " AND AP <= 113");
            // In SQL a NULL address compared with <> '' is not true, so contacts with a NULL
            // address and with an empty one both count as having none.
            const double mailable = number("SELECT COUNT(*) FROM DEBContacts WHERE CO = '01' AND Branch = " + sg_Quoted(gDebtorBranch) +
                                           " AND Account = " + sg_Quoted(a) + " AND MailStmt = 'Y' AND EMail <> ''");
            if (std::round(b) != 0 && mailable == 0) want << a;
        }
        EXPECT_EQ(got, want);
        if (!got.isEmpty()) {
            EXPECT_EQ(list.Grid().item(0, 3)->textAlignment() & Qt::AlignRight, Qt::AlignRight);
            EXPECT_TRUE(list.Grid().item(0, 2)->text().isEmpty());
        }
    }
}

TEST_F(StatementMailing, AFailedReadWritesNothing) {
    auto form = open("EMAIL", 101, 113);
    // Dropped after the form has opened, so the failure falls into the extraction and not into the
    // opening.
    gData.Brantel.Execute("DROP TABLE DEBContacts");
    sg_RecordedErrors().clear();
    sg_RecordedDialogs().clear();
    form->ExtractAll(false);
    EXPECT_EQ(number("SELECT COUNT(*) FROM " + table), 0);
    // Stops the test here when no error was recorded, because last() may not be called on an empty
    // list.
    ASSERT_FALSE(sg_RecordedErrors().isEmpty());
    EXPECT_TRUE(sg_RecordedErrors().last().xMessage.contains("SQL Error: DEBMaster")) << sg_RecordedErrors().last().xMessage.toStdString();
    EXPECT_EQ(sg_RecordedErrors().last().xRoutine, "BuildGrid");
}

}  // namespace
