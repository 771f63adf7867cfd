// The debtors without movement (RDR011) on the demo: each account's last
// transaction by entry on or before the date against the transactions read
// here, its balance, the balance options, and a failing balance procedure.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/db/ProcedureRegistry.h"
#include "core/db/DbError.h"
#include "reporting/procedures/EmbeddedProcedures.h"

#include <cmath>

namespace {

class NoMovement : public ReportFormTest {
protected:
    void run(const char* branch, const QString& date, const char* option, bool pdf = false) {
        auto form = open("RDR011");
        choose(*form, "cmbBranch", branch);
        form->Edit("edDate")->setText(date);
        choose(*form, "cmbBalOptions", option);
        print(*form, pdf);
    }
    // Account|TranDate|TxTp description|Amount|Balance, the last entry of
    // each account on or before the date.
    QStringList wanted(const char* branch, const QString& date, const char* option) {
        const auto tx = company(QStringLiteral("SELECT T0.Account, T0.TranDate, T0.TxTp, T0.Amount, T0.RecID FROM DEBTxan T0 WHERE T0.CO = '01'") +
                                (QString(branch) == "*ALL*" ? QString() : " AND T0.SourceBranch = " + sg_Quoted(branch)) +
                                (date.isEmpty() ? QString() : " AND T0.TranDate <= " + sg_Quoted(date)));
        QMap<QString, int> last;
        for (int r = 0; r < tx.rowCount(); ++r) {
            const QString a = value(tx, r, "Account");
            if (!last.contains(a) || tx.value(r, "RecID").toInt() > tx.value(last[a], "RecID").toInt()) last[a] = r;
        }
        QStringList out;
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            const int r = it.value();
            const auto aged = company("SELECT * FROM DEBBalance WHERE CO = '01' AND Branch = '01' AND AP = 113 AND Account = " + sg_Quoted(it.key()));
            double total = 0, from30 = 0;
            if (aged.rowCount())
                for (const char* c : {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"}) {
                    total += aged.value(0, c).toDouble();
                    if (QString(c) != "DCurr") from30 += aged.value(0, c).toDouble();
                }
            const QString o = option;
            if (o == "1" && !(aged.rowCount() && total > 0.00005)) continue;
            if (o == "2" && !(aged.rowCount() && from30 > 0.00005)) continue;
            if (o == "6" && !(aged.rowCount() && total < -0.00005)) continue;
            if (o == "7" && aged.rowCount() && std::abs(total) > 0.00005) continue;
            const auto bal = company("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE -Amount END) AS B FROM DEBTxan WHERE CO = '01' AND "
                                     "Branch = '01' AND AP <= 113 AND Account = " + sg_Quoted(it.key()));
            const auto desc = cData.BrantelCommon.Execute("SELECT TxTpDesc FROM vcSysTxTp WHERE Suite = 'BRANTEL' AND TxTp = " +
                                                          sg_Quoted(value(tx, r, "TxTp")));
            out << QStringList{it.key(), value(tx, r, "TranDate"), desc.rowCount() ? value(desc, 0, "TxTpDesc") : QString(),
                               QString::number(tx.value(r, "Amount").toDouble(), 'f', 2),
                               QString::number(std::round(bal.value(0, "B").toDouble() * 100) / 100, 'f', 2)}
                       .join('|');
        }
        return out;
    }
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "Account"), value(rows, r, "LastTxanDate"), value(rows, r, "LastTxTp"),
                               QString::number(rows.value(r, "LastTxTpAmount").toDouble(), 'f', 2),
                               QString::number(std::round(rows.value(r, "Balance").toDouble() * 100) / 100, 'f', 2)}
                       .join('|');
        return out;
    }
};

TEST_F(NoMovement, LastTransactionOnOrBeforeTheDateForEachCriteriaCase) {
    // An entry made late but dated early is the last one all the same; an
    // account whose only transaction is after the date is not listed; one
    // without an aged balance counts as a zero balance.
    company("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount) VALUES "
            "('01', '01', '01', 'ABE001', 106, 'DEBJDR', 'LATE1', '2023/08/02', 'D', 12.5), "
            "('01', '01', '01', 'ZZLATE', 113, 'DEBJDR', 'AFTER1', '2024/03/14', 'D', 40), "
            "('01', '01', '01', 'ZZNOAG', 106, 'DEBJDR', 'NOAGE1', '2023/08/03', 'D', 0)");
    company("INSERT INTO DEBMaster (CO, Branch, Account, Name) VALUES ('01', '01', 'ZZLATE', 'Late Starter'), ('01', '01', 'ZZNOAG', 'No Ageing')");
    const struct {
        const char* branch;
        const char* date;
        const char* option;
    } cases[] = {{"*ALL*", "2023/09/30", "0"}, {"*ALL*", "", "0"}, {"02", "2023/12/31", "0"}, {"*ALL*", "2023/09/30", "1"},
                 {"*ALL*", "2023/09/30", "2"}, {"*ALL*", "2023/09/30", "6"}, {"*ALL*", "2023/09/30", "7"}};
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 date %2 option %3").arg(c.branch, c.date, c.option).toStdString());
        run(c.branch, c.date, c.option);
        const QStringList want = wanted(c.branch, c.date, c.option);
        EXPECT_EQ(got(), want);
        distinct.insert(want.join(','));
        EXPECT_TRUE(criteria.contains("No Sales Since=" + QString(c.date))) << criteria.join('\n').toStdString();
        EXPECT_TRUE(criteria.filter("Balance Options=" + QString(c.option) + " - ").size() == 1);
        const QStringList accounts = column(rows, "Account");
        if (*c.date) { EXPECT_FALSE(accounts.contains("ZZLATE")); }
        if (QString(c.option) == "0" && QString(c.branch) == "*ALL*" && *c.date) {
            ASSERT_TRUE(accounts.contains("ABE001"));
            EXPECT_EQ(value(rows, int(accounts.indexOf("ABE001")), "LastTxanDate"), "2023/08/02") << "the newest entry, not the newest date";
        }
        if (QString(c.option) == "7") { EXPECT_TRUE(accounts.contains("ZZNOAG")); }
        if (QString(c.option) == "1") { EXPECT_FALSE(accounts.contains("ZZNOAG")); }
    }
    EXPECT_GE(distinct.size(), 6);
    run("*ALL*", "2023/09/30", "0", true);
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Debtors No Movement Report")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("No Sales Since"));
    EXPECT_TRUE(pdfText.contains("ABE001"));
    EXPECT_TRUE(pdfText.contains("Accounts"));
}

// A balance procedure that raises ends the run with the system's error; no
// report and no half-filled table.
TEST_F(NoMovement, AFailingBalanceProcedureEndsTheRun) {
    brt::db::ProcedureRegistry::instance().addProcedure("DEB_Get_CurrentBalance", [](brt::db::Connection&, const brt::db::ProcArgs&) -> brt::db::ResultSet {
        throw brt::db::DbError(brt::db::DbError::Kind::Sql, "balance unavailable");
    });
    const int before = runs;
    run("*ALL*", "2023/09/30", "0");
    brt_RegisterEmbeddedProcedures();
    EXPECT_EQ(runs, before);
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("balance unavailable")) << sg_RecordedDialogs().join('\n').toStdString();
}

}  // namespace
