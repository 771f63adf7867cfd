// RCR034 the creditor open item balance audit, through its form on the demo:
// the creditors whose stored balance and transactions differ by a unit or
// more (exactly the one planted in the demo), their open items and running
// balance against the ledger asked directly, a failed procedure that stops
// the audit, and one creditor chosen.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ProcedureRegistry.h"
#include "core/db/DbError.h"
#include "reporting/procedures/EmbeddedProcedures.h"

#include <cmath>

namespace {

class Rcr034 : public ReportFormTest {
protected:
    void TearDown() override {
        brt_RegisterEmbeddedProcedures();
        ReportFormTest::TearDown();
    }
    // The creditors whose balance for the current period and open items
    // differ by a unit or more, each with its open items of a unit or more
    // (rounded) in date order: account|date|doc|debit|credit|running.
    QStringList expected(const QString& only = QString()) {
        const QStringList accounts = lines(
            "SELECT M.Account, ISNULL((SELECT SUM(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + ISNULL(D120, 0) + "
            "ISNULL(D150, 0) + ISNULL(D180, 0) + ISNULL(DOver, 0)) FROM CRDBalances B WHERE B.CO = M.CO AND B.Account = M.Account AND B.AP = " +
            QString::number(gAP) + "), 0) - ISNULL((SELECT SUM(CASE WHEN T.DrCr = 'C' THEN T.Balance ELSE -T.Balance END) FROM CRDTxans T "
            "WHERE T.CO = M.CO AND T.Branch = M.Branch AND T.Account = M.Account), 0) FROM CRDMaster M WHERE M.CO = '01' AND M.Branch = 'HO'" +
            (only.isEmpty() ? QString() : " AND M.Account = '" + only + "'") + " ORDER BY M.Account");
        QStringList out;
        for (const QString& a : accounts) {
            if (std::trunc(a.section('|', 1, 1).toDouble()) == 0) continue;
            double running = 0;
            for (const QString& item : lines("SELECT TranDate, DocNo, DrCr, Balance FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Account = '" +
                                             a.section('|', 0, 0) + "' AND ABS(Balance) >= 0.5 ORDER BY TranDate, RecID")) {
                const QStringList f = item.split('|');
                const double b = f[3].toDouble();
                running += f[2] == "C" ? b : -b;
                out << a.section('|', 0, 0) + "|" + f[0] + "|" + f[1] + "|" + sg_SqlNumber(f[2] == "D" ? b : 0, 2) + "|" +
                           sg_SqlNumber(f[2] == "C" ? b : 0, 2) + "|" + sg_SqlNumber(running, 2);
            }
        }
        return out;
    }
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << value(rows, r, "ACCOUNT") + "|" + value(rows, r, "TRANDATE") + "|" + value(rows, r, "DOCNO") + "|" +
                       sg_SqlNumber(rows.value(r, "DEBIT").toDouble(), 2) + "|" + sg_SqlNumber(rows.value(r, "CREDIT").toDouble(), 2) + "|" +
                       sg_SqlNumber(rows.value(r, "BALANCE").toDouble(), 2);
        return out;
    }
};

TEST_F(Rcr034, TheCreditorsThatDifferWithTheirOpenItems) {
    const struct {
        const char* account;  // "" every creditor
        const char* details;
        QStringList listed;  // accounts listed
    } cases[] = {
        {"", "Y", {"AUD001"}},
        {"", "N", {"AUD001"}},
        {"AUD003", "Y", {}},  // 0.75 is under a unit
        {"AUD001", "Y", {"AUD001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("account '") + c.account + "' details " + c.details);
        auto form = open("RCR034");
        form->Edit("edAccount")->setText(c.account);
        form->lookupExitFor("edAccount");
        choose(*form, "cmbDetails", c.details);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(got(), expected(c.account));
        QStringList listed;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (!listed.contains(value(rows, r, "ACCOUNT"))) listed << value(rows, r, "ACCOUNT");
        EXPECT_EQ(listed, c.listed);
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(value(rows, r, "PrtDetails"), c.details);
            EXPECT_EQ(rows.value(r, "NUMACCOUNTS").toInt(), c.listed.size());
            EXPECT_NEAR(rows.value(r, "VARIANCE").toDouble(), 25.0, 0.001);
            EXPECT_NEAR(rows.value(r, "ACCBALANCE").toDouble(), 625.60, 0.001);
            EXPECT_NEAR(rows.value(r, "TXANBALANCE").toDouble(), 600.60, 0.001);
        }
        EXPECT_EQ(criteria, *c.account ? QStringList({QString("Account=") + c.account + " - " + form->Edit("edName")->text()})
                                       : QStringList());
    }
}

TEST_F(Rcr034, TheOpenItemUnderAUnitIsPrintedSoTheRunningBalanceAddsUp) {
    auto form = open("RCR034");
    ASSERT_TRUE(print(*form));
    // 1000.00 less 400.00 and the journal of 0.60: the last line's running
    // balance is what the lines above it add up to, the transactions' balance.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(value(rows, 2, "DOCNO"), "AUD-JNL1");
    EXPECT_NEAR(rows.value(2, "ALLOCBALANCE").toDouble(), 0.60, 0.001);
    EXPECT_NEAR(rows.value(2, "BALANCE").toDouble(), 600.60, 0.001);
}

TEST_F(Rcr034, AFailedProcedureStopsTheAudit) {
    brt::db::ProcedureRegistry::instance().addProcedure("SupplierTransactionsBalance", [](brt::db::Connection&, const brt::db::ProcArgs&)
                                                            -> brt::db::ResultSet { throw brt::db::DbError("the procedure failed"); });
    auto form = open("RCR034");
    sg_RecordedErrors().clear();
    const int before = runs;
    EXPECT_FALSE(print(*form) && result.ok());
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("Error reading procedure SupplierTransactionsBalance"));
    EXPECT_EQ(runs, before) << "a balance that could not be read is no variance to list";
}

TEST_F(Rcr034, ThePdfShowsTheAccountItsItemsAndTotals) {
    auto form = open("RCR034");
    form->Edit("edAccount")->setText("AUD001");
    form->lookupExitFor("edAccount");
    ASSERT_TRUE(print(*form, true));
    ASSERT_EQ(result.status, ReportResult::Status::PdfWritten) << result.errorText.toStdString();
    for (const char* text : {"Supplier Open Item Balance Audit", "Account", "Audit Variance Supplies", "AUD-INV1", "600.60", "25.00"})
        EXPECT_TRUE(pdfText.contains(text)) << text << "\n" << pdfText.toStdString();
    // Without details: the creditor and its balances, not its items.
    form = open("RCR034");
    choose(*form, "cmbDetails", "N");
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Audit Variance Supplies")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("25.00")) << pdfText.toStdString();
    EXPECT_FALSE(pdfText.contains("AUD-INV1")) << pdfText.toStdString();
}

}  // namespace
