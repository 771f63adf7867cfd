// The debtor statement's maintenance actions on the demo: who may run each
// one, the delete of a payment with its allocations and document, the move
// of an account sale to another branch with its dependent rows, the
// re-transmission trigger, the balance recalculations and the re-print
// routing, each checked by plain queries of the ledger and the documents,
// and a write that fails half-way leaving everything as it was.
#include "support/AccountsFixture.h"

#include "core/SysServerDate.h"
#include "core/ui/BrtComboBox.h"
#include "core/db/DbError.h"
#include "printing/SysDocPrintControl.h"
#include "reporting/run/ReportRunner.h"
#include "tools/accounts/CreditorStatementActions.h"
#include "tools/accounts/TfrmDEB105.h"
#include "core/ui/BrtGrid.h"

#include <QAction>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

// A statement line as the window hands it over: its row, type and number.
DebtorStatementLine lineOf(int recID, const char* txTp, const char* docNo) {
    DebtorStatementLine l;
    l.recID = recID;
    l.txTp = QLatin1String(txTp);
    l.docNo = QLatin1String(docNo);
    return l;
}

// The actions as routines: what each gives for the values it is handed.
TEST(StatementActionPlans, WhatEachActionGives) {
    ToolSession s;
    s.co = "01", s.branch = "01", s.debtorBranch = "01", s.userCode = "DEMO", s.macID = "PC", s.date = "2024/03/15", s.time = "10:00:00";
    s.ap = 113;
    using Kind = LedgerFollowUp::Kind;
    const struct {
        const char* what;
        LedgerPlan plan;
        const char* refusal;
        std::vector<Kind> followUps;
    } cases[] = {
        {"re-calculate", dsa_Recalculate(s, "ABE001", 112), "", {Kind::DebtorRollForward}},
        {"re-calculate without a period", dsa_Recalculate(s, "ABE001", 0), "Invalid Period Entered", {}},
        {"new balance", dsa_NewBalance(s, "ABE001", 101, 113), "", {Kind::DebtorBalanceRow}},
        {"re-transmit", dsa_Retransmit(s, "ABE001", lineOf(5, "POSASL", "A1003")), "", {Kind::ServerTrigger}},
        {"re-transmit the opening line", dsa_Retransmit(s, "ABE001", lineOf(0, "OBAL", "")), "Opening Balance Line.... Please select a Transaction Line", {}},
        {"move within the branch", dsa_MoveToBranch(s, "ABE001", lineOf(5, "POSASL", "A1003"), "01"),
         "Destination Beranch CANNOT be the same and the Current Branch", {}},
        {"move a payment", dsa_MoveToBranch(s, "ABE001", lineOf(5, "DEBPMT", "MT1"), "02"), "Only Account Sales and Returns can be Moved", {}},
        {"move a sale", dsa_MoveToBranch(s, "ABE001", {5, "POSASL", "A1003", "", "", 110}, "02"), "", {Kind::DebtorAgedBalances, Kind::DebtorAgedBalances}},
        {"delete what is not on file", dsa_DeleteTransaction(s, DebtorDeletion{}, 112), "The transaction was NOT FOUND", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.plan.refusal.toStdString(), c.refusal) << c.what;
        std::vector<Kind> kinds;
        for (const LedgerFollowUp& f : c.plan.change.followUps()) kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.followUps) << c.what;
    }
    const LedgerPlan move = dsa_MoveToBranch(s, "ABE001", {5, "POSASL", "A1003", "", "", 110}, "02");
    EXPECT_EQ(move.change.followUps()[0].branch, "01");
    EXPECT_EQ(move.change.followUps()[1].branch, "02");
    EXPECT_EQ(move.change.followUps()[1].fromAP, 110);
    const LedgerPlan trigger = dsa_Retransmit(s, "ABE001", lineOf(5, "POSASL", "A1003"));
    EXPECT_EQ(trigger.change.followUps()[0].allBranches, "N");
    s.branchCategory = "H";
    EXPECT_EQ(dsa_Retransmit(s, "ABE001", lineOf(5, "POSASL", "A1003")).change.followUps()[0].allBranches, "Y") << "a head office's goes to every branch";
}

// The delete of a payment: the row must hold what was read before anything
// else; each allocation given back.
TEST(StatementActionPlans, TheDeleteIsGuardedFirst) {
    ToolSession s;
    s.co = "01", s.branch = "01", s.debtorBranch = "01", s.userCode = "DEMO", s.macID = "PC", s.date = "2024/03/15", s.time = "10:00:00";
    DebtorDeletion d;
    d.account = "ABE001";
    for (const auto& [c, v] : std::vector<std::pair<const char*, QVariant>>{{"RecID", qlonglong(9)}, {"TxTp", "DEBPMT"}, {"DocNo", "MT1"},
                                                                         {"AP", qlonglong(112)}, {"Amount", 100.0}, {"PaidAmount", 60.0},
                                                                         {"Balance", 40.0}, {"DrCr", "C"}})
        d.txan.set(c, v);
    d.allocations = {{31, {21, "POSASL", "A1"}, 60}, {32, {0, "POSASL", "GONE"}, 5}};
    const LedgerPlan p = dsa_DeleteTransaction(s, d, 0);
    ASSERT_FALSE(p.refused()) << p.refusal.toStdString();
    const LedgerStep& first = p.change.steps().front();
    EXPECT_TRUE(first.sql.endsWith("AND Amount = '100' AND PaidAmount = '60' AND Balance = '40'")) << first.sql.toStdString();
    EXPECT_EQ(first.refusal, "Document CHANGED by another User : [DEBPMT] : MT1");
    const QStringList sql = p.change.statements();
    EXPECT_EQ(sql.filter("RecID = '21'").size(), 1) << "the allocated invoice gets its 60 back";
    EXPECT_EQ(sql.filter("GONE").size(), 0) << "an allocation whose document is gone gives nothing back";
    EXPECT_EQ(sql.filter(QRegularExpression("^DELETE FROM (DOCHeader|DOCDetails|DOCPayments|DOCSignatures) WHERE CO")).size(), 4);
    EXPECT_EQ(sql.filter("INSERT INTO SYSAUDIT").size(), 1);
}

// The creditor statement's recalculation and delete as routines.
TEST(StatementActionPlans, TheCreditorStatementsActions) {
    ToolSession s;
    s.co = "01", s.branch = "01", s.creditorBranch = "HO", s.userCode = "DEMO", s.macID = "PC", s.date = "2024/03/15", s.time = "10:00:00";
    s.ap = 113;
    EXPECT_EQ(crd103_Recalculate(s, "PLM001", 112, 113).refusal, "From and To Period MUST BE the Same");
    EXPECT_EQ(crd103_Recalculate(s, "PLM001", 114, 114).refusal, "Period to ReCalculate cannot be in the Future [113]");
    const LedgerPlan r = crd103_Recalculate(s, "PLM001", 112, 112);
    ASSERT_EQ(r.change.followUps().size(), 1u);
    EXPECT_EQ(r.change.followUps()[0].kind, LedgerFollowUp::Kind::CreditorAgedBalances);
    EXPECT_EQ(r.change.followUps()[0].fromAP, 112);
    CreditorDeletion d;
    d.account = "PLM001";
    for (const auto& [c, v] : std::vector<std::pair<const char*, QVariant>>{{"RecID", qlonglong(9)}, {"TxTp", "CRDPMT"}, {"DocNo", "PMT1"},
                                                                         {"TxNo", qlonglong(70)}, {"GLTrace", qlonglong(500)}, {"Amount", 100.0},
                                                                         {"PaidAmount", 100.0}, {"Balance", 0.0}, {"DrCr", "D"}})
        d.txan.set(c, v);
    d.counterparts = {{"CRDINV", "INV1", 11}};
    const LedgerPlan p = crd103_DeleteTransaction(s, d, 112);
    ASSERT_FALSE(p.refused());
    EXPECT_TRUE(p.change.steps().front().sql.endsWith("AND Amount = '100' AND PaidAmount = '100' AND Balance = '0'"))
        << p.change.steps().front().sql.toStdString();
    EXPECT_EQ(p.change.statements().filter("DELETE FROM GLGAccTxans WHERE CO = '01' AND GLTrace = '500' AND TxTp = 'CRDPMT' AND DocNo = 'PMT1'").size(), 1);
    EXPECT_EQ(p.change.statements().filter("UPDATE CRDTxans SET [PaidAmount]").size(), 1) << "the invoice paid by it is recomputed";
    EXPECT_EQ(crd103_DeleteTransaction(s, CreditorDeletion{}, 112).refusal, "System Error : Transaction Record NOT FOUND");
}

class StatementActions : public AccountsTest {
protected:
    std::unique_ptr<TfrmDEB105> open(const QString& account, int from = 101, int to = 113) {
        gRetText[1] = account;
        gRetInteger[1] = from;
        gRetInteger[2] = to;
        auto f = std::make_unique<TfrmDEB105>();
        f->FormShow();
        return f;
    }
    static bool selectLine(TfrmDEB105& f, const QString& txTp, const QString& docNo) {
        for (int r = 0; r < f.RowCount(); ++r)
            if (f.Value(r, "TxTp").toString() == txTp && f.Value(r, "DocNo").toString() == docNo) return f.SelectRow(r);
        return false;
    }
    // The aged balance row of the account and the ledger's own sum, both
    // to the cent.
    static double aged(const QString& branch, const QString& account, int ap = 113) {
        return cents(number("SELECT DCurr + D030 + D060 + D090 + D120 + D150 + D180 + DOver FROM DEBBalance WHERE CO = '01' AND Branch = " +
                            sg_Quoted(branch) + " AND Account = " + sg_Quoted(account) + " AND AP = " + QString::number(ap)));
    }
    static double ledger(const QString& branch, const QString& account, int ap = 113) {
        return cents(number("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) FROM DEBTxan WHERE CO = '01' AND Branch = " +
                            sg_Quoted(branch) + " AND Account = " + sg_Quoted(account) + " AND AP <= " + QString::number(ap)));
    }
    // Everything the actions may change.
    static QStringList snapshot() {
        return {query("SELECT RecID, Branch, Account, TxTp, DocNo, PaidAmount, Balance FROM DEBTxan ORDER BY RecID").join(';'),
                query("SELECT RecID, Branch FROM DEBTxanDetail ORDER BY RecID").join(';'),
                query("SELECT RecID, Branch, TxTp, DocNo FROM DOCHeader ORDER BY RecID").join(';'),
                query("SELECT COUNT(*), SUM(LENGTH(Branch)) FROM DOCDetails").join(';'),
                query("SELECT RecID, Branch FROM DOCPayments ORDER BY RecID").join(';'),
                query("SELECT RecID, Branch FROM DOCSignatures ORDER BY RecID").join(';'),
                query("SELECT RecID, Branch FROM STKSerialMst ORDER BY RecID").join(';'),
                query("SELECT * FROM DEBBalance ORDER BY RecID").join(';'),
                query("SELECT COUNT(*) FROM SYSAudit").join(';'),
                query("SELECT COUNT(*) FROM SvrTrig").join(';')};
    }
    static void exec(const QString& sql) { gData.Brantel.Execute(sql); }
    // The dialogs asked for, without the line breaks the questions begin with.
    static QStringList dialogs() {
        QStringList out;
        for (QString l : sg_RecordedDialogs()) out << l.remove('\r');
        return out;
    }
};

// Who may: a right missing, or a user who is not the administrator, asks
// nothing and changes nothing.
TEST_F(StatementActions, RefusedWithoutTheRight) {
    acc_AdministratorMarker() = "ADM7001";
    // The demo keeps OBR001 at branch 02 as well.
    ASSERT_EQ(number("SELECT COUNT(*) FROM DEBMaster WHERE CO = '01' AND Branch = '02' AND Account = 'OBR001'"), 1);
    const QStringList before = snapshot();
    const struct {
        const char* what;
        const char *user, *group, *card;
        std::function<bool(TfrmDEB105&)> run;
    } cases[] = {
        {"delete by a manager with another card", "DEMO", "MGR", "ADM7002", [](TfrmDEB105& f) { return f.DeleteTransaction(); }},
        {"delete by a manager without a card", "DEMO", "MGR", "", [](TfrmDEB105& f) { return f.DeleteTransaction(); }},
        {"delete by a buyer with the card", "BUYER1", "BUYER", "ADM7001", [](TfrmDEB105& f) { return f.DeleteTransaction(); }},
        {"recalculate by a cashier", "CASH1", "CASH", "", [](TfrmDEB105& f) { return f.RecalculateBalance(); }},
        {"new balance by a cashier", "CASH1", "CASH", "", [](TfrmDEB105& f) { return f.NewBalance(); }},
        {"re-transmit by a cashier", "CASH1", "CASH", "", [](TfrmDEB105& f) { return f.Retransmit(); }},
        {"move by a cashier", "CASH1", "CASH", "", [](TfrmDEB105& f) {
             f.MoveToBranch();
             f.cmbMoveBranch->setCurrentIndex(f.cmbMoveBranch->findText("02", Qt::MatchStartsWith));
             return f.MoveDocument();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logIn("01", c.user, c.group);
        gUserSuperCardNo = c.card;
        auto f = open("OBR001");
        ASSERT_TRUE(selectLine(*f, "POSASL", "100242"));
        sg_RecordedDialogs().clear();
        EXPECT_FALSE(c.run(*f));
        EXPECT_TRUE(dialogs().filter("YesNo|").isEmpty()) << sg_RecordedDialogs().join('\n').toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

// Deleting a payment gives what it paid back to the invoices, removes its
// allocation rows on both sides and its document (not another type's
// document of the same number), audits it and rebuilds the aged balances;
// a fault half-way leaves everything as it was.
TEST_F(StatementActions, DeleteTransactionRestoresTheCounterparts) {
    acc_AdministratorMarker() = "ADM7001";
    gUserSuperCardNo = "ADM7001 ";
    const QString account = "ABE001", docNo = "MT1014";
    exec("INSERT INTO DOCHeader (CO, Branch, TxTp, DocNo, Account, SourceBranch) VALUES ('01', '01', 'DEBPMT', 'MT1014', 'ABE001', '01'), "
         "('01', '01', 'DEBQOT', 'MT1014', 'ABE001', '01')");
    exec("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, BaseType, BaseRef) VALUES ('01', '01', 'DEBPMT', 'MT1014', 'POSASL', 'A1003'), "
         "('01', '01', 'DEBQOT', 'MT1014', '', '')");
    exec("INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, Account, Amount) VALUES ('01', '01', 'DEBPMT', 'MT1014', 'ABE001', 100)");
    // What the payment paid, per invoice, read from its allocation rows.
    std::map<QString, double> paid;
    for (const QString& l : query("SELECT DocNo, Amount FROM DEBTxanDetail WHERE Branch = '01' AND Account = 'ABE001' AND SourceTxTp = 'DEBPMT' "
                                  "AND SourceDocNo = 'MT1014'"))
        paid[l.section('|', 0, 0)] += l.section('|', 1, 1).toDouble();
    ASSERT_GE(paid.size(), 3u);
    std::map<QString, QString> expected;
    for (const auto& [doc, a] : paid) {
        const QStringList r = query("SELECT PaidAmount, Balance FROM DEBTxan WHERE Branch = '01' AND Account = 'ABE001' AND TxTp = 'POSASL' AND "
                                    "DocNo = " + sg_Quoted(doc)).first().split('|');
        expected[doc] = QString::number(cents(r[0].toDouble() - a), 'f', 2) + "|" + QString::number(cents(r[1].toDouble() + a), 'f', 2);
    }
    const int otherDetails = number("SELECT COUNT(*) FROM DEBTxanDetail WHERE NOT ((SourceTxTp = 'DEBPMT' AND SourceDocNo = 'MT1014') OR "
                                    "(TxTp = 'DEBPMT' AND DocNo = 'MT1014'))");
    const int audits = number("SELECT COUNT(*) FROM SYSAudit");
    const QStringList before = snapshot();

    for (const bool fault : {true, false}) {
        SCOPED_TRACE(fault ? "a write that fails half-way" : "the administrator");
        auto f = open(account, 101, 113);
        ASSERT_TRUE(selectLine(*f, "DEBPMT", docNo));
        if (fault)
            acc_SetLedgerFault([](int, const QString& sql) {
                if (sql.startsWith("DELETE FROM DOCPayments", Qt::CaseInsensitive)) throw brt::db::DbError("disk full");
            });
        sg_RecordedDialogs().clear();
        EXPECT_EQ(f->DeleteTransaction(), !fault) << f->StatusText().toStdString();
        acc_SetLedgerFault({});
        EXPECT_TRUE(dialogs().contains("YesNo|Txan Maintenance|Clear Txan ?")) << sg_RecordedDialogs().join('\n').toStdString();
        if (fault) {
            EXPECT_EQ(snapshot(), before);
            EXPECT_TRUE(f->StatusText().startsWith("Transaction NOT Deleted")) << f->StatusText().toStdString();
            continue;
        }
        EXPECT_EQ(number("SELECT COUNT(*) FROM DEBTxan WHERE TxTp = 'DEBPMT' AND DocNo = 'MT1014'"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM DEBTxanDetail WHERE (SourceTxTp = 'DEBPMT' AND SourceDocNo = 'MT1014') OR "
                         "(TxTp = 'DEBPMT' AND DocNo = 'MT1014')"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM DEBTxanDetail"), otherDetails) << "other allocations stay";
        for (const auto& [doc, want] : expected) {
            const QStringList r = query("SELECT PaidAmount, Balance FROM DEBTxan WHERE Branch = '01' AND Account = 'ABE001' AND TxTp = 'POSASL' "
                                        "AND DocNo = " + sg_Quoted(doc)).first().split('|');
            EXPECT_EQ(QString::number(cents(r[0].toDouble()), 'f', 2) + "|" + QString::number(cents(r[1].toDouble()), 'f', 2), want) << doc.toStdString();
        }
        EXPECT_EQ(query("SELECT TxTp FROM DOCHeader WHERE DocNo = 'MT1014'"), QStringList{"DEBQOT"});
        EXPECT_EQ(query("SELECT TxTp FROM DOCDetails WHERE DocNo = 'MT1014'"), QStringList{"DEBQOT"});
        EXPECT_EQ(number("SELECT COUNT(*) FROM DOCPayments WHERE DocNo = 'MT1014'"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM SYSAudit"), audits + 1);
        EXPECT_EQ(query("SELECT Account, Description1, FieldDesc FROM SYSAudit WHERE FormCode = 'DEB105'"),
                  QStringList{"ABE001|DEBPMT MT1014|Transaction Deleted"});
        EXPECT_DOUBLE_EQ(aged("01", account), ledger("01", account)) << "the aged balance follows the ledger";
        for (int r = 0; r < f->RowCount(); ++r) EXPECT_NE(f->Value(r, "DocNo").toString(), docNo) << "the statement is rebuilt";
    }
}

// A payment deleted after an allocation was made of it since it was read:
// refused, nothing deleted.
TEST_F(StatementActions, ADeleteAfterAnotherUsersAllocationIsRefused) {
    acc_AdministratorMarker() = "ADM7001";
    gUserSuperCardNo = "ADM7001";
    const ToolSession s = acc_ToolSession();
    const int recID = int(number("SELECT RecID FROM DEBTxan WHERE Branch = '01' AND Account = 'ABE001' AND TxTp = 'DEBPMT' AND DocNo = 'MT1014'"));
    const DebtorDeletion read = dsa_ReadDeletion(s, "ABE001", recID);
    exec("UPDATE DEBTxan SET PaidAmount = PaidAmount + 1, Balance = Balance - 1 WHERE RecID = " + QString::number(recID));
    const QStringList before = snapshot();
    const LedgerOutcome done = acc_ApplyLedgerChange(dsa_DeleteTransaction(s, read, 101).change);
    EXPECT_EQ(done.state, LedgerOutcome::State::Refused);
    EXPECT_EQ(done.message, "Document CHANGED by another User : [DEBPMT] : MT1014");
    EXPECT_EQ(snapshot(), before);
}

// The maintenance actions are on the grid's pop-up menu with their keys;
// the delete only for the administrator. Each runs its action.
TEST_F(StatementActions, ThePopupMenuHoldsTheMaintenanceActions) {
    auto f = open("ABE001", 113, 113);
    const auto items = [&] {
        QStringList out;
        for (QAction* a : f->PopupActions()) out << a->text() + " " + a->shortcut().toString();
        return out;
    };
    EXPECT_EQ(items(), (QStringList{"Re-Calculate Closing Balance Ctrl+R", "New Balance Ctrl+K", "Re-Transmit Document Ctrl+T"}));
    acc_AdministratorMarker() = "ADM7001";
    gUserSuperCardNo = "ADM7001";
    EXPECT_EQ(items().size(), 4);
    EXPECT_EQ(items().last(), "Clear Txan Ctrl+Shift+Del");
    f->PopupActions().front()->trigger();
    EXPECT_EQ(f->StatusText(), "Closing Balance Re-Calculated");
    f->PopupActions().at(1)->trigger();
    EXPECT_EQ(f->StatusText(), "Aged Balance Re-Built for Period 113");
}

TEST_F(StatementActions, DeleteLeavesTheOpeningLineAlone) {
    acc_AdministratorMarker() = "ADM7001";
    gUserSuperCardNo = "ADM7001";
    auto f = open("ABE001", 110, 113);
    ASSERT_TRUE(f->SelectRow(0));
    ASSERT_EQ(f->SelectedValue("TxTp").toString(), "OBAL");
    const QStringList before = snapshot();
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(f->DeleteTransaction());
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());
    EXPECT_EQ(snapshot(), before);
}

// Moving an account sale: the refusals, then the move of its header,
// lines, payments, signature, serial numbers and ledger row (and only the
// rows of its own type), the audit row and both branches' aged balances.
TEST_F(StatementActions, MoveToBranch) {
    // The demo keeps OBR001 at branch 02 as well.
    ASSERT_EQ(number("SELECT COUNT(*) FROM DEBMaster WHERE CO = '01' AND Branch = '02' AND Account = 'OBR001'"), 1);
    // Another type's documents of the same number: one in the source branch
    // stays, one in the destination does not block the move.
    exec("INSERT INTO DOCHeader (CO, Branch, TxTp, DocNo, Account, SourceBranch) VALUES ('01', '01', 'DEBQOT', '100242', 'OBR001', '01'), "
         "('01', '02', 'DEBQOT', '100242', 'OBR001', '02')");
    exec("INSERT INTO DOCPayments (CO, Branch, TxTp, DocNo, Account, Amount) VALUES ('01', '01', 'POSASL', '100242', 'OBR001', 50)");
    const QString docNo = "100242";
    const struct {
        const char* what;
        const char *account, *txTp, *docNo, *destination;
        const char* error;  // "" moves
    } cases[] = {
        {"into the current branch", "OBR001", "POSASL", "100242", "01", "105-008|Destination Beranch CANNOT be the same and the Current Branch"},
        {"where the account does not exist", "ABE001", "POSASL", "A1001", "03", "105-009|Debtor Account: ABE001 Does NOT EXIST in Branch: 03"},
        {"a payment does not open the panel", "OBR001", "DEBPMT", "200116", "02", "-"},
        {"the account sale", "OBR001", "POSASL", "100242", "02", ""},
        {"the same sale again, now in the destination", "OBR001", "POSASL", "100242", "02", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open(c.account);
        const bool listed = selectLine(*f, c.txTp, c.docNo);
        if (QString(c.error) == "-" && !listed) continue;
        ASSERT_TRUE(listed);
        const QStringList before = snapshot();
        const double source = ledger("01", c.account);
        f->MoveToBranch();
        if (QString(c.error) == "-") {
            EXPECT_FALSE(f->MovePanelShown());
            EXPECT_FALSE(f->MoveDocument());
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        ASSERT_TRUE(f->MovePanelShown());
        EXPECT_EQ(f->edMoveDocNo->text(), c.docNo);
        const int item = f->cmbMoveBranch->findText(c.destination, Qt::MatchStartsWith);
        ASSERT_GE(item, 0);
        f->cmbMoveBranch->setCurrentIndex(item);
        sg_RecordedErrors().clear();
        const bool moved = f->MoveDocument();
        if (*c.error) {
            EXPECT_FALSE(moved);
            ASSERT_EQ(sg_RecordedErrors().size(), 1);
            EXPECT_EQ(sg_RecordedErrors()[0].xErrorNo + "|" + QString(sg_RecordedErrors()[0].xMessage).remove('\r'), QString(c.error));
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        ASSERT_TRUE(moved) << f->StatusText(1).toStdString();
        const double amount = number("SELECT Amount FROM DEBTxan WHERE TxTp = 'POSASL' AND DocNo = '100242'");
        EXPECT_EQ(query("SELECT Branch FROM DEBTxan WHERE TxTp = 'POSASL' AND DocNo = '100242'"), QStringList{"02"});
        EXPECT_EQ(query("SELECT Branch, TxTp FROM DOCHeader WHERE DocNo = '100242' ORDER BY Branch, TxTp"),
                  (QStringList{"01|DEBQOT", "02|DEBQOT", "02|POSASL"}));
        EXPECT_EQ(number("SELECT COUNT(*) FROM DOCDetails WHERE TxTp = 'POSASL' AND DocNo = '100242' AND Branch <> '02'"), 0);
        EXPECT_GT(number("SELECT COUNT(*) FROM DOCDetails WHERE TxTp = 'POSASL' AND DocNo = '100242' AND Branch = '02'"), 0);
        EXPECT_EQ(query("SELECT DISTINCT Branch FROM DOCPayments WHERE TxTp = 'POSASL' AND DocNo = '100242'"), QStringList{"02"});
        EXPECT_EQ(query("SELECT Branch FROM DOCSignatures WHERE DocNo = '100242'"), QStringList{"02"});
        EXPECT_EQ(query("SELECT Branch FROM STKSerialMst WHERE DEBDocNo = '100242'"), QStringList{"02"});
        EXPECT_EQ(query("SELECT Branch, FormCode, FieldName, FieldDesc, OldText, NewText FROM SYSAudit WHERE FieldName = 'MOVEDOC'"),
                  QStringList{"02|DEB105|MOVEDOC|Move Document: 100242|Move From : 01|Move To : 02"});
        EXPECT_DOUBLE_EQ(ledger("01", "OBR001"), cents(source - amount));
        EXPECT_DOUBLE_EQ(aged("01", "OBR001"), ledger("01", "OBR001")) << "the source branch's aged balance";
        EXPECT_DOUBLE_EQ(aged("02", "OBR001"), cents(amount)) << "the destination's aged balance";
        EXPECT_FALSE(f->MovePanelShown());
    }
}

TEST_F(StatementActions, RetransmitWritesTheTriggerOnlyWhenItWasWritten) {
    for (const bool fault : {true, false}) {
        SCOPED_TRACE(fault ? "a failed write" : "written");
        auto f = open("ABE001");
        ASSERT_TRUE(selectLine(*f, "POSASL", "A1005"));
        const int before = number("SELECT COUNT(*) FROM SvrTrig");
        if (fault)
            acc_SetLedgerFault([](int, const QString&) { throw brt::db::DbError("disk full"); });
        sg_RecordedDialogs().clear();
        EXPECT_EQ(f->Retransmit(), !fault);
        acc_SetLedgerFault({});
        EXPECT_EQ(dialogs().contains("Message|Transmission Trigger Created"), !fault) << sg_RecordedDialogs().join('\n').toStdString();
        if (fault) {
            EXPECT_EQ(number("SELECT COUNT(*) FROM SvrTrig"), before);
            continue;
        }
        EXPECT_EQ(query("SELECT Branch, TxTp, DocNo, Account, CreateUser FROM SvrTrig WHERE DocNo = 'A1005'"),
                  QStringList{"01|POSASL|A1005|ABE001|DEMO"});
    }
    // Nothing for the opening line.
    auto f = open("ABE001", 110, 113);
    ASSERT_TRUE(f->SelectRow(0));
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(f->Retransmit());
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());
}

// The two balance tools put a tampered aged balance row right again.
TEST_F(StatementActions, BalanceRecalculations) {
    const struct {
        const char* what;
        std::function<bool(TfrmDEB105&)> run;
    } cases[] = {
        {"re-calculate the closing balance", [](TfrmDEB105& f) { return f.RecalculateBalance(); }},
        {"new aged balance", [](TfrmDEB105& f) { return f.NewBalance(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE DEBBalance SET DCurr = DCurr + 1000 WHERE Branch = '01' AND Account = 'ABE001' AND AP = 113");
        ASSERT_NE(aged("01", "ABE001"), ledger("01", "ABE001"));
        auto f = open("ABE001", 113, 113);
        const QStringList shown = f->Grid().visibleColumns();
        ASSERT_FALSE(shown.contains("SubAccount")) << "a debtor of no group shows no sub-account";
        EXPECT_TRUE(c.run(*f)) << f->StatusText().toStdString();
        EXPECT_DOUBLE_EQ(aged("01", "ABE001"), ledger("01", "ABE001"));
        EXPECT_EQ(f->Grid().visibleColumns(), shown) << "the statement shows the same columns after the tool";
    }
}

// Print Txan: which question each type asks (answered no, so nothing
// prints), and the re-print inputs of a document.
TEST_F(StatementActions, PrintTxanRouting) {
    sg_SetRecordedAnswer(false);
    const struct {
        const char *txTp, *docNo, *question;
    } cases[] = {
        {"POSASL", "A1001", "YesNo|Document Re-Print| Print Document : [POSASL] - A1001 ?"},
        {"POSART", "A1004", "YesNo|Document Re-Print| Print Document : [POSART] - A1004 ?"},
        {"DEBPMT", "MT1014", "YesNo|Payment Re-Print| Re-Print Payment : MT1014 ?"},
        {"DEBPMX", "MX1007", "YesNo|Payment Re-Print| Re-Print Payment : MX1007 ?"},
        {"DEBJDR", "", "YesNo|Journal Re-Print| Print Journal : "},
        {"DEBJCR", "", "YesNo|Journal Re-Print| Print Journal : "},
        {"OBAL", "", ""},
    };
    auto f = open("ABE001", 101, 113);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.txTp);
        int row = -1;
        for (int r = 0; r < f->RowCount() && row < 0; ++r)
            if (f->Value(r, "TxTp").toString() == c.txTp && (!*c.docNo || f->Value(r, "DocNo").toString() == c.docNo)) row = r;
        if (row < 0 && QString(c.txTp).startsWith("DEBJ")) continue;  // the account has no journal of this kind
        ASSERT_GE(row, 0);
        f->SelectRow(row);
        sg_RecordedDialogs().clear();
        EXPECT_FALSE(f->PrintTxan());
        EXPECT_FALSE(f->StatusText(1).contains("Re-Printed")) << "a re-print answered No says it printed";
        const QStringList asked = dialogs().filter("YesNo|");
        if (!*c.question) {
            EXPECT_TRUE(asked.isEmpty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(c.question)) << asked[0].toStdString();
    }
    // A document of VATIndicator "N" is re-printed unmarked, another marked.
    sg_SetRecordedAnswer(true);
    exec("UPDATE DOCHeader SET VATIndicator = 'N' WHERE TxTp = 'POSASL' AND DocNo = 'A1001'");
    exec("UPDATE DOCHeader SET VATIndicator = 'Y' WHERE TxTp = 'POSASL' AND DocNo = 'A1003'");
    for (const auto& [docNo, mark] : {std::pair{"A1001", "N"}, std::pair{"A1003", "Y"}}) {
        ASSERT_TRUE(selectLine(*f, "POSASL", docNo));
        sdpc_ClearInputs();
        EXPECT_TRUE(f->PrintTxan());
        EXPECT_EQ(f->StatusText(1), QString("Document Re-Printed : [POSASL] - ") + docNo);
        EXPECT_EQ(sdpc_DocNo, docNo);
        EXPECT_EQ(sdpc_MarkReprint, mark) << docNo;
        EXPECT_EQ(sdpc_PrintPrices, "Y");
    }
}

// The statement's print audit row only for a statement that printed.
TEST_F(StatementActions, PrintAuditOnlyForAPrintedStatement) {
    const auto audits = [] {
        return number("SELECT COUNT(*) FROM SYSPrintAudit WHERE TxTp = 'DEBSTM' AND DocNo = 'ABE001' AND DTOMacID = 'TEST-PC'");
    };
    for (const bool prints : {false, true}) {
        SCOPED_TRACE(prints ? "printed" : "the print failed");
        sr_ReportServices() = ReportServices{};
        sr_ReportServices().run = [prints](const ReportRequest&) {
            ReportResult done;
            done.status = prints ? ReportResult::Status::Previewable : ReportResult::Status::Failed;
            return done;
        };
        sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
        const int before = audits();
        auto f = open("ABE001", 110, 112);
        f->PrintStatement();
        sr_ReportServices() = ReportServices{};
        EXPECT_EQ(audits(), before + (prints ? 1 : 0));
    }
}

// A journal re-prints through DEB050: the journal's own lines of the
// account, its heading and total against the ledger.
TEST_F(StatementActions, JournalReprint) {
    const QStringList journal = query("SELECT DocNo, Account FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND TxTp = 'DEBJDR' ORDER BY RecID");
    ASSERT_FALSE(journal.isEmpty());
    const QString docNo = journal[0].section('|', 0, 0), account = journal[0].section('|', 1, 1);
    QString pdf;
    ReportRequest seen;
    sr_ReportServices() = ReportServices{};
    sr_ReportServices().run = [&](const ReportRequest& r) {
        seen = r;
        ReportRequest p = r;
        p.outputType = "P";
        const ReportResult done = sr_RunReport(p);
        pdf = done.pdfPath;
        return done;
    };
    sr_ReportServices().present = [](const ReportRequest&, ReportResult&) {};
    auto f = open(account, 101, 113);
    ASSERT_TRUE(selectLine(*f, "DEBJDR", docNo));
    sg_RecordedDialogs().clear();
    EXPECT_TRUE(f->PrintTxan()) << sg_RecordedDialogs().join('\n').toStdString();
    sr_ReportServices() = ReportServices{};
    EXPECT_EQ(f->StatusText(1), "Journal Re-Printed : " + docNo);
    EXPECT_EQ(seen.repName, "DEB050");
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = acc_PdfText(pdf);
    EXPECT_TRUE(text.contains("DEBTOR JOURNAL")) << text.toStdString();
    EXPECT_TRUE(text.contains(docNo));
    const QString name = query("SELECT Name FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = " + sg_Quoted(account)).value(0);
    EXPECT_TRUE(text.contains(name)) << name.toStdString();
    // Every line of the journal's number of the account, and only those.
    const QStringList lines = query("SELECT TxTp, Amount FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Account = " + sg_Quoted(account) +
                                    " AND DocNo = " + sg_Quoted(docNo));
    double total = 0;
    for (const QString& l : lines) total += l.section('|', 1, 1).toDouble();
    const QRegularExpressionMatch m = QRegularExpression("Total\\s+[-\\d ,.]+\\s+[-\\d ,.]+\\s+([-\\d ,.]*\\d)").match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_DOUBLE_EQ(QString(m.captured(1)).remove(' ').remove(',').toDouble(), cents(total));
}

}  // namespace
