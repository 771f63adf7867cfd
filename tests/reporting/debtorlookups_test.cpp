// Debtor look-ups and the debtor pick list on the demo, checked against the
// demo's rows read and filtered here.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/ui/ModalRunner.h"
#include "reporting/balances/SysDEBBalances.h"
#include "reporting/lookups/SysDeb.h"
#include "reporting/lookups/TfrmBRT002.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "support/SessionFixture.h"

#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DebtorLookups : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        brt_RegisterEmbeddedProcedures();
        gDebtorBranch = "01";
        gAP = 113;
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
    }
    void TearDown() override {
        sg_SetModalRunner({});
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }
    static QStringList accounts(const TfrmBRT002& d) {
        QStringList out;
        for (int r = 0; r < d.Grid()->rowCount(); ++r) out << d.Grid()->item(r, 1)->text();
        out.sort();
        return out;
    }
    QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }

    // The listed debtors of branch 01 whose name, trade name or legal name
    // passes the test, worked out here.
    QStringList debtorsWhere(const std::function<bool(const QStringList&)>& keep) {
        QStringList out;
        for (const QString& r : rows("SELECT Account, Name, TradeName, LegalName, CRMAccNo FROM DEBMaster WHERE CO = '01' AND "
                                     "Branch = '01' AND Status <> 'X'"))
            if (keep(r.split('|'))) out << r.section('|', 0, 0);
        out.sort();
        return out;
    }
    // The account's signed ledger rows of the debtor-share branch.
    std::vector<std::tuple<int, QString, QString, double>> ledger(const QString& account) {
        std::vector<std::tuple<int, QString, QString, double>> out;
        for (const QString& r : rows("SELECT AP, TxTp, TranDate, DrCr, Amount FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND "
                                     "Account = '" + account + "' ORDER BY RecID")) {
            const QStringList f = r.split('|');
            out.emplace_back(f[0].toInt(), f[1], f[2], (f[3] == "D" ? 1 : -1) * f[4].toDouble());
        }
        return out;
    }
};

TEST_F(DebtorLookups, NameByAccountOrCRMNumberWithItsSlots) {
    const QStringList master = rows("SELECT Name, DefBranch, Status, CRMAccNo, AccountType, TermFromType, TermFromValue, "
                                    "CreditLimit FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = 'OBR001'");
    ASSERT_EQ(master.size(), 1);
    const QStringList m = master[0].split('|');
    for (const QString& key : {QString("OBR001"), m[3]}) {
        QString name;
        deb_GetDebtorName(key, name);
        EXPECT_EQ(name, m[0]) << key.toStdString();
        EXPECT_EQ(gRetText[1], m[1]) << "DefBranch";
        EXPECT_EQ(gRetText[2], m[2]) << "Status";
        EXPECT_EQ(gRetText[6], "OBR001") << "the debtor's own account, also when found by CRM number";
        EXPECT_EQ(gRetText[7], m[3]) << "CRMAccNo";
        EXPECT_EQ(gRetText[8], m[4]) << "AccountType";
        EXPECT_EQ(gRetText[11], m[5]) << "TermFromType";
        EXPECT_EQ(gRetInteger[1], m[6].toInt()) << "TermFromValue";
        EXPECT_DOUBLE_EQ(gRetValue[1], m[7].toDouble()) << "CreditLimit";
    }
    // Another branch's debtor is not found, and the slots are cleared.
    QString name;
    deb_GetDebtorName("RIV001", name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(gRetText[6].isEmpty() && gRetValue[1] == 0);
}

TEST_F(DebtorLookups, PickListSearchesByEachKey) {
    const auto startsWith = [](const QString& s, const char* t) { return s.startsWith(t, Qt::CaseInsensitive); };
    const struct {
        TfrmBRT002::SearchKey key;
        const char* typed;
        QStringList expected;
    } cases[] = {
        {TfrmBRT002::SearchKey::Account, "ab", debtorsWhere([&](const QStringList& f) { return startsWith(f[0], "AB"); })},
        {TfrmBRT002::SearchKey::Name, "bake",
         debtorsWhere([&](const QStringList& f) { return startsWith(f[1], "BAKE") || startsWith(f[2], "BAKE") || startsWith(f[3], "BAKE"); })},
        {TfrmBRT002::SearchKey::NameGeneric, "bake",
         debtorsWhere([](const QStringList& f) {
             return f[1].contains("BAKE", Qt::CaseInsensitive) || f[2].contains("BAKE", Qt::CaseInsensitive) ||
                    f[3].contains("BAKE", Qt::CaseInsensitive);
         })},
        {TfrmBRT002::SearchKey::CRM, "0037", debtorsWhere([](const QStringList& f) { return f[4].contains("0037"); })},
        {TfrmBRT002::SearchKey::Name, "o'b", debtorsWhere([&](const QStringList& f) { return startsWith(f[1], "O'B"); })},
        {TfrmBRT002::SearchKey::Account, "%", {}},
    };
    // The demo tells the name searches apart.
    ASSERT_TRUE(cases[2].expected.contains("CAK001") && !cases[1].expected.contains("CAK001"));
    ASSERT_TRUE(cases[1].expected.contains("OBR001")) << "found by its trade name";
    for (const auto& c : cases) {
        TfrmBRT002 d;
        d.FormShow();
        d.ShowSearch(c.key);
        EXPECT_TRUE(d.SearchShown());
        d.SearchEdit()->setText(c.typed);
        d.btnSearchClick();
        EXPECT_FALSE(d.SearchShown());
        EXPECT_EQ(accounts(d), c.expected) << TfrmBRT002::SearchLabel(c.key).toStdString() << " " << c.typed;
        EXPECT_EQ(d.StatusText(), QString("%1  [%2]  - Records = %3").arg(TfrmBRT002::SearchLabel(c.key), c.typed).arg(c.expected.size()));
        // Show All keeps the last search's description with the new count.
        d.dxShowAllClick();
        EXPECT_EQ(d.StatusText(), QString("%1  [%2]  - Records = %3")
                                      .arg(TfrmBRT002::SearchLabel(c.key), c.typed)
                                      .arg(debtorsWhere([](const QStringList&) { return true; }).size()));
    }
}

TEST_F(DebtorLookups, PickListFirstListIsCappedShowAllIsNot) {
    gData.Brantel.BeginTrans();
    for (int i = 0; i < 520; ++i)
        gData.Brantel.Execute(QString("INSERT INTO DEBMaster (CO, Branch, Account, Name, Status) VALUES ('01', '01', 'Z%1', "
                                      "'Zulu Trader %1', 'O')")
                                  .arg(i, 4, 10, QChar('0')));
    gData.Brantel.CommitTrans();
    const int all = debtorsWhere([](const QStringList&) { return true; }).size();
    TfrmBRT002 d;
    d.FormShow();
    EXPECT_EQ(d.Grid()->rowCount(), TfrmBRT002::kFirstListCap);
    EXPECT_EQ(d.StatusText(), "Records Displayed : 500");
    EXPECT_EQ(d.Grid()->item(0, 2)->text(), "Abel & Sons Builders") << "first by name";
    d.dxShowAllClick();
    EXPECT_EQ(d.Grid()->rowCount(), all);
    EXPECT_FALSE(accounts(d).contains("OLD001")) << "a deleted debtor is never listed";
    // Status texts.
    const auto row = d.Grid()->findItems("OBR001", Qt::MatchExactly).value(0)->row();
    EXPECT_EQ(d.Grid()->item(row, 0)->text(), "On Hold");
}

TEST_F(DebtorLookups, SelectDebtorStartTextChoiceAndExit) {
    QStringList listed;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT002>([&](TfrmBRT002& d) {
        d.FormShow();
        listed = accounts(d);
        d.Grid()->setCurrentCell(0, 1);
        d.dxSelectClick();
    }));
    QString account;
    deb_SelectDebtor("AB", account);
    EXPECT_EQ(listed, QStringList{"ABE001"}) << "account or name beginning with AB";
    EXPECT_EQ(account, "ABE001");
    EXPECT_EQ(gRetText[1], "Abel & Sons Builders");
    EXPECT_EQ(gRetText[2], "01");
    deb_SelectDebtor("?", account);
    EXPECT_EQ(listed, debtorsWhere([](const QStringList&) { return true; })) << "\"?\" is no start text";

    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT002>([](TfrmBRT002& d) {
        d.FormShow();
        d.ShowSearch(TfrmBRT002::SearchKey::Name);
        d.dxExitClick();  // hides the panel only
        EXPECT_FALSE(d.SearchShown());
        d.dxExitClick();
    }));
    deb_SelectDebtor("", account);
    EXPECT_TRUE(account.isEmpty());
    EXPECT_TRUE(gRetText[1].isEmpty() && gRetText[2].isEmpty());
}

TEST_F(DebtorLookups, PickListReadFailures) {
    gData.Brantel.Execute("DROP TABLE DEBMaster");
    TfrmBRT002 d;
    int rejected = 0;
    QObject::connect(&d, &QDialog::rejected, [&] { ++rejected; });
    d.FormShow();
    EXPECT_EQ(rejected, 1) << "closes without a choice when the list cannot be read";
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo, "002-001");
    EXPECT_EQ(sg_RecordedErrors()[0].xPrgName, "BRT002");
    EXPECT_TRUE(sg_RecordedErrors()[0].xMessage.contains("[BrtQuery.BuildGrid] SQL Error reading object \"DEBMaster\"."));
    d.ShowSearch(TfrmBRT002::SearchKey::Account);
    d.SearchEdit()->setText("A");
    d.btnSearchClick();
    EXPECT_EQ(rejected, 1) << "a failed search leaves the dialog open";
    EXPECT_EQ(sg_RecordedErrors().size(), 2);
}

TEST_F(DebtorLookups, BalancesOfAccountsAndDocuments) {
    for (const QString& account : {QString("ABE001"), QString("HIL001"), QString("NEW001")})
        for (int ap : {105, 113}) {
            double expected = 0;
            for (const auto& [txAP, tp, date, amount] : ledger(account))
                if (txAP <= ap) expected += amount;
            EXPECT_NEAR(deb_GetDEBBalance(account, ap), expected, 0.005) << account.toStdString() << " " << ap;
            const QStringList viaFunction =
                rows(QString("SELECT dbo.DEBFunc_GetCurrentBalance(CO, Branch, Account, %1) FROM DEBMaster WHERE CO = '01' AND "
                             "Branch = '01' AND Account = '%2'").arg(ap).arg(account));
            EXPECT_NEAR(viaFunction.value(0).toDouble(), expected, 0.005);
        }
    // One document: its balance and paid amount.
    const QStringList invoice = rows("SELECT TOP 1 Account, TxTp, DocNo, Balance, PaidAmount FROM DEBTxan WHERE CO = '01' AND "
                                     "Branch = '01' AND PaidAmount > 0 AND Balance > 0 ORDER BY RecID");
    ASSERT_EQ(invoice.size(), 1);
    const QStringList f = invoice[0].split('|');
    EXPECT_DOUBLE_EQ(deb_Get_TxanBalance(f[0], f[1], f[2]), f[3].toDouble());
    EXPECT_DOUBLE_EQ(gRetValue[2], f[4].toDouble());
    EXPECT_DOUBLE_EQ(deb_Get_TxanBalance(f[0], f[1], "NONE"), 0.0);
    // A receipt's allocated documents, and a document without allocations.
    const QStringList receipt = rows("SELECT TOP 1 Account, TxTp, DocNo FROM DEBTxan T WHERE CO = '01' AND Branch = '01' AND "
                                     "TxTp = 'DEBPMT' AND PaidAmount > 0 ORDER BY RecID");
    ASSERT_EQ(receipt.size(), 1);
    const QStringList r = receipt[0].split('|');
    double open = 0;
    for (const QString& line : rows("SELECT SourceTxTp, SourceDocNo FROM DEBTxanDetail WHERE CO = '01' AND Branch = '01' AND "
                                    "TxTp = '" + r[1] + "' AND DocNo = '" + r[2] + "'"))
        open += rows("SELECT Balance FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND TxTp = '" + line.section('|', 0, 0) +
                     "' AND DocNo = '" + line.section('|', 1, 1) + "'")
                    .value(0)
                    .toDouble();
    EXPECT_NEAR(deb_Get_AllocBalance(r[0], r[1], r[2]), open, 0.005);
    const QStringList unallocated = rows("SELECT TOP 1 Account, TxTp, DocNo FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND "
                                         "PaidAmount = 0 ORDER BY RecID");
    ASSERT_EQ(unallocated.size(), 1);
    const QStringList u = unallocated[0].split('|');
    EXPECT_DOUBLE_EQ(deb_Get_AllocBalance(u[0], u[1], u[2]), 0.0);
}

TEST_F(DebtorLookups, PayDueDatesAndLastPayment) {
    ASSERT_EQ(rows("SELECT TermFromType, TermFromValue FROM DEBMaster WHERE Branch = '01' AND Account = 'CAK001'"), QStringList{"S|30"});
    ASSERT_EQ(rows("SELECT TermFromType, TermFromValue FROM DEBMaster WHERE Branch = '01' AND Account = 'ABE001'"), QStringList{"D|30"});
    const struct {
        const char* account;
        const char* date;
        const char* due;
    } cases[] = {{"CAK001", "2024/01/15", "2024/03/01"},
                 {"ABE001", "2024/01/15", "2024/02/14"},
                 {"NOPE01", "2024/01/15", "2024/01/15"},
                 {"CAK001", "2024/02/10", "2024/03/30"}};
    for (const auto& c : cases) {
        QString due;
        deb_GetPayDueDate(c.account, c.date, due);
        EXPECT_EQ(due, c.due) << c.account << " " << c.date;
    }
    QString due;
    EXPECT_THROW(deb_GetPayDueDate("ABE001", "15/01/2024", due), LookupError);

    QString paid = "x";
    deb_GetLastPaidDate("NEW001", paid);
    EXPECT_TRUE(paid.isEmpty());
    EXPECT_EQ(gRetValue[1], 0.0);
    QString lastDate;
    double lastAmount = 0;
    for (const auto& [ap, tp, date, amount] : ledger("ABE001"))
        if ((tp == "DEBPMT" || tp == "DEBPMX") && date > lastDate) {
            lastDate = date;
            lastAmount = -amount;
        }
    ASSERT_FALSE(lastDate.isEmpty());
    deb_GetLastPaidDate("ABE001", paid);
    EXPECT_EQ(paid, lastDate);
    EXPECT_EQ(gRetText[1], lastDate);
    EXPECT_DOUBLE_EQ(gRetValue[1], lastAmount);
}

TEST_F(DebtorLookups, AFailingReadRaisesTheRoutinesMessage) {
    gData.Brantel.Execute("DROP TABLE DEBTxan");
    const struct {
        const char* prefix;
        std::function<void()> call;
    } cases[] = {
        {"[SysLoadData.deb_Get_TxanBalance] SQL Error reading object \"DEBTxan\".\r", [] { deb_Get_TxanBalance("A", "B", "C"); }},
        {"[SysLoadData.deb_GetDEBBalance] SQL Error opening stored proc \"DEB_Get_CurrentBalance\".\r", [] { deb_GetDEBBalance("A", 113); }},
        {"[SysLoadData.deb_GetLastPaidDate] SQL Error reading object \"DEBTxan\".\r", [] {
             QString d;
             deb_GetLastPaidDate("A", d);
         }},
        {"[SysLoadData.deb_ReCalc_Aged_Balances] SQL Error reading object \"DebTxan\".\r", [] { deb_ReCalc_Aged_Balances("A", 113); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error raised for " << c.prefix;
        } catch (const LookupError& e) {
            EXPECT_TRUE(e.message().startsWith(c.prefix)) << e.message().toStdString();
        }
    }
}

}  // namespace
