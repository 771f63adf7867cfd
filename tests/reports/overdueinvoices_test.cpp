// The overdue invoices (RDR015) on the demo: the detail's documents and the
// summary's accounts of each criteria case against the debtor ledger read
// here, days overdue, the accounts in credit left out at the cent, the
// last payment as the latest one, a failed batch and the PDFs.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QDate>
#include <QTimer>
#include <cmath>
#include <map>

namespace {

// The tests add debtors and ledger documents, run RDR015 as detail (D) or summary (S), and compare
// its rows with lists worked out from DEBTxan, DEBMaster and DEBBalance. The selection rules sit
// in openDocs; wantedDetail turns its result into one line per document and wantedSummary into one
// per account. Test data has to be inserted before print, since the form and the expected lists
// read the same tables. Amounts on both sides pass through money, which rounds to the cent; adding
// 0.0 turns a negative zero into zero, so -0.004 reads 0.00 and not -0.00.
QString money(double v) { return QString::number(std::round(v * 100) / 100 + 0.0, 'f', 2); }

// The made data lives in company 01, branch 01 and period 113, the same keys that openDocs reads.
// A debtor made under other keys would be missing from the expected lists.
class OverdueInvoices : public ReportFormTest {
protected:
    // Without withAged the debtor gets no DEBBalance row at all, which is a different case from a
    // row holding zero. With it, the whole aged balance goes into DCurr.
    void debtor(const QString& acc, double aged, bool withAged = true, const char* defBranch = "01") {
        company(QString("INSERT INTO DEBMaster (CO, Branch, Account, Name, Status, DefBranch, TermFromValue) VALUES ('01', '01', %1, %2, 'O', %3, 30)")
                    .arg(sg_Quoted(acc), sg_Quoted("Overdue " + acc), sg_Quoted(defBranch)));
        // Four decimals are needed to store -0.004; with two it would be written as zero and the
        // rounding edge would be lost.
        if (withAged)
            company(QString("INSERT INTO DEBBalance (CO, Branch, Account, AP, DCurr) VALUES ('01', '01', %1, 113, %2)").arg(sg_Quoted(acc)).arg(aged, 0, 'f', 4));
    }
    // The open amount is passed without a sign; the side, D or C, gives the sign when openDocs
    // reads it back. An open amount of 0 makes a settled document, which is how the payments are
    // entered.
    void doc(const QString& acc, const QString& no, const char* txTp, const char* side, double amount, double open, const QString& due,
             const QString& date = "2024/02/01") {
        // Each arg call fills the lowest markers still left, so the chained calls must follow the
        // sequence of the columns.
        company(QString("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount, Balance, PaymentDue) VALUES "
                        "('01', '01', %1, 113, %2, %3, %4, %5, %6, %7, %8)")
                    .arg(sg_Quoted(acc), sg_Quoted(txTp), sg_Quoted(no), sg_Quoted(date), sg_Quoted(side))
                    .arg(amount, 0, 'f', 2)
                    .arg(open, 0, 'f', 2)
                    .arg(sg_Quoted(due)));
    }
    void fixtures() {
        debtor("ZZDUE", 100);
        doc("ZZDUE", "I1", "POSASL", "D", 100, 80, "2024/03/15");   // due on the report date
        doc("ZZDUE", "I2", "POSASL", "D", 50, 50, "2024/03/16");    // not yet due
        doc("ZZDUE", "C1", "POSART", "C", 30, 30, "2024/03/01");    // an open credit note
        // These two accounts lie on either side of the credit limit: -0.004 rounds to zero and
        // stays in the detail, while -0.01 is a credit of one cent and drops out.
        debtor("ZZ0004", -0.004);
        doc("ZZ0004", "I3", "POSASL", "D", 10, 10, "2024/01/31");
        debtor("ZZ0010", -0.01);
        doc("ZZ0010", "I4", "POSASL", "D", 10, 10, "2024/01/31");
        // The invoice and the credit note cancel out, so the detail lists both documents while the
        // summary has nothing to show for the account.
        debtor("ZZNET", 5);
        doc("ZZNET", "I5", "POSASL", "D", 20, 20, "2024/02/10");
        doc("ZZNET", "C2", "POSART", "C", 20, 20, "2024/02/10");
        // With no balance row the aged balance counts as 0, which is enough for the detail but not
        // for the summary, where it must be above zero.
        debtor("ZZNOAGE", 0, false);
        doc("ZZNOAGE", "I6", "POSASL", "D", 40, 40, "2024/02/10");
        // The later payment by date was entered first.
        doc("ZZDUE", "P1", "DEBPMX", "C", 70, 0, "", "2024/03/10");
        // Both payments have nothing open, so they never become document rows and serve only the
        // last payment columns.
        doc("ZZDUE", "P2", "DEBPMT", "C", 25, 0, "", "2024/02/20");
    }

    // The open amount is signed here: an open credit note of 30 is held as -30.
    struct Doc {
        QString account, docNo, due;
        double open;
    };
    // The open documents of branch 01's debtors that a case lists, with the
    // accounts' aged balances of period 113.
    std::vector<Doc> openDocs(const QString& defBranch, const QString& account, const QString& date, std::map<QString, double>& aged) {
        const auto b = company("SELECT * FROM DEBBalance WHERE CO = '01' AND Branch = '01' AND AP = 113");
        for (int r = 0; r < b.rowCount(); ++r) {
            double s = 0;
            // The aged balance is the sum of all eight columns, not the current one alone.
            for (const char* c : {"DCURR", "D030", "D060", "D090", "D120", "D150", "D180", "DOVER"}) s += b.value(r, c).toDouble();
            aged[value(b, r, "Account")] = s;
        }
        const auto t = company("SELECT T.Account, T.DocNo, T.DrCr, T.Balance, T.PaymentDue, M.DefBranch, M.Status FROM DEBTxan T "
                               "INNER JOIN DEBMaster M ON M.CO = T.CO AND M.Branch = T.Branch AND M.Account = T.Account "
                               "WHERE T.CO = '01' AND T.Branch = '01'");
        std::vector<Doc> out;
        for (int r = 0; r < t.rowCount(); ++r) {
            const QString a = value(t, r, "Account");
            // Debtors with status X and documents with nothing open are left out whatever the
            // criteria.
            if (value(t, r, "Status") == "X" || t.value(r, "Balance").toDouble() == 0) continue;
            if (defBranch != "*ALL*" && value(t, r, "DefBranch") != defBranch) continue;
            if (!account.isEmpty() && a != account) continue;
            // An empty report date switches this filter off. A document due on the report date
            // itself passes, and so does one with an empty due date, because empty text sorts
            // before a date.
            if (!date.isEmpty() && value(t, r, "PaymentDue") > date) continue;
            const double open = std::round((value(t, r, "DrCr") == "D" ? 1 : -1) * t.value(r, "Balance").toDouble() * 100) / 100;
            // Reading the map with brackets creates a zero for an account without a balance row,
            // so that account passes. The balance is rounded before the test: -0.004 becomes zero
            // and stays, -0.01 remains negative and is dropped.
            if (open == 0 || std::round(aged[a] * 100) / 100 < 0) continue;
            out.push_back({a, value(t, r, "DocNo"), value(t, r, "PaymentDue"), open});
        }
        return out;
    }
    QStringList wantedDetail(const QString& defBranch, const QString& account, const QString& date) {
        std::map<QString, double> aged;
        QStringList out;
        const QDate on = QDate::fromString(date, "yyyy/MM/dd");
        for (const Doc& d : openDocs(defBranch, account, date, aged)) {
            const QDate due = QDate::fromString(d.due, "yyyy/MM/dd");
            // Days overdue run from the due date to the report date: due 2024/03/01 and listed on
            // 2024/03/15 gives 14. If either date is empty or invalid the column is expected to be
            // 0. The map can be read here because openDocs filled it before the loop began.
            out << QStringList{d.account, d.docNo, money(d.open), QString::number(on.isValid() && due.isValid() ? due.daysTo(on) : 0),
                               money(aged[d.account])}
                       .join('|');
        }
        return sorted(out);
    }
    QStringList wantedSummary(const QString& defBranch, const QString& account, const QString& date) {
        std::map<QString, double> aged;
        std::map<QString, std::pair<double, int>> sums;
        for (const Doc& d : openDocs(defBranch, account, date, aged)) {
            // Credit notes are negative, so they reduce the sum but still add one to the document
            // count.
            sums[d.account].first += d.open;
            ++sums[d.account].second;
        }
        QStringList out;
        // An account needs a net amount that is not zero at the cent and an aged balance above
        // zero. For 2024/03/15, ZZDUE has 80 - 30, giving 50.00 over 2 documents with an aged
        // balance of 100.00.
        for (const auto& [a, s] : sums)
            if (std::round(s.first * 100) != 0 && aged[a] > 0) out << QStringList{a, money(s.first), QString::number(s.second), money(aged[a])}.join('|');
        return sorted(out);
    }
    // The account's exit lookup is run by hand after its text is set, for an empty account too.
    void criteriaOf(TfrmReportBase& f, const char* branch, const QString& account, const QString& date, const char* type) {
        choose(f, "cmbBranch", branch);
        f.Edit("edAccount")->setText(account);
        f.lookupExitFor("edAccount");
        f.Edit("edDate")->setText(date);
        choose(f, "cmbRepType", type);
    }
};

TEST_F(OverdueInvoices, DetailAndSummaryForEachCriteriaCase) {
    fixtures();
    const struct {
        const char* branch;
        // The made debtors all have default branch 01 and no open document due in 2023, so the 02
        // and 2023/12/31 cases rest on the demo's own documents.
        QString account, date;
    } cases[] = {
        {"*ALL*", "", "2024/03/15"}, {"01", "", "2024/03/15"}, {"02", "", "2024/03/15"}, {"*ALL*", "", "2023/12/31"},
        {"*ALL*", "", ""},           {"*ALL*", "ZZDUE", "2024/03/15"},
    };
    // The row lists of all runs are collected to show that the criteria matter; a form that
    // ignored them would repeat the same few lists.
    QSet<QString> distinct;
    for (const auto& c : cases) {
        for (const char* type : {"D", "S"}) {
            SCOPED_TRACE(QString("branch %1 account %2 date %3 type %4").arg(c.branch, c.account, c.date, type).toStdString());
            auto form = open("RDR015");
            criteriaOf(*form, c.branch, c.account, c.date, type);
            ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
            QStringList got;
            if (QString(type) == "D") {
                // The chosen type also selects the report: D runs RDR015D, while S runs RDR015H.
                EXPECT_EQ(request.repName, "RDR015D");
                for (int r = 0; r < rows.rowCount(); ++r)
                    got << QStringList{value(rows, r, "Account"), value(rows, r, "DocNo"), money(rows.value(r, "Balance").toDouble()),
                                       value(rows, r, "OVDDays"), money(rows.value(r, "CurrentBalance").toDouble())}
                               .join('|');
                EXPECT_EQ(sorted(got), wantedDetail(c.branch, c.account, c.date));
            } else {
                EXPECT_EQ(request.repName, "RDR015H");
                // The column names mean other things than in the detail: PaymentDue holds the
                // account's net open amount, not a date, and Balance holds the aged balance, which
                // the detail calls CurrentBalance.
                for (int r = 0; r < rows.rowCount(); ++r)
                    got << QStringList{value(rows, r, "Account"), money(rows.value(r, "PaymentDue").toDouble()), value(rows, r, "NumDocs"),
                                       money(rows.value(r, "Balance").toDouble())}
                               .join('|');
                EXPECT_EQ(sorted(got), wantedSummary(c.branch, c.account, c.date));
            }
            EXPECT_FALSE(got.isEmpty());
            distinct.insert(got.join(','));
            QStringList order;
            for (int r = 0; r < rows.rowCount(); ++r) order << value(rows, r, "Branch") + "|" + value(rows, r, "Account");
            QStringList s = order;
            // Comparing with a sorted copy checks the sequence and still allows repeated accounts,
            // which the detail has when a debtor owes several documents.
            std::sort(s.begin(), s.end());
            EXPECT_EQ(order, s) << "by branch, then account";
            EXPECT_TRUE(criteria.contains("Debtors from=" + form->Combo("cmbBranch")->currentText())) << criteria.join('\n').toStdString();
            // The comparison works both ways: the line must appear when a date was given and must
            // be absent when it was not.
            EXPECT_EQ(criteria.contains("Payment Due Date=" + c.date), !c.date.isEmpty());
            EXPECT_EQ(criteria.contains("Debtors Account=" + c.account), !c.account.isEmpty());
        }
    }
    // Six criteria cases in two types make twelve runs, so at most two may repeat an earlier list.
    EXPECT_GE(distinct.size(), 10u);
}

TEST_F(OverdueInvoices, TheMadeAccountsAtTheirEdges) {
    fixtures();
    auto form = open("RDR015");
    criteriaOf(*form, "*ALL*", "", "2024/03/15", "D");
    ASSERT_TRUE(print(*form));
    // Keeping only the ZZ accounts lets the expected rows be written out in full, independent of
    // the demo's own debtors.
    QStringList zz;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Account").startsWith("ZZ"))
            zz << value(rows, r, "Account") + "|" + value(rows, r, "DocNo") + "|" + value(rows, r, "OVDDays") + "|" +
                      money(rows.value(r, "Balance").toDouble());
    // The 44 days of I3 run from 2024/01/31 across a February of 29 days. I2, due a day after the
    // report date, and I4, whose account is one cent in credit, must both be absent.
    EXPECT_EQ(sorted(zz), sorted({"ZZDUE|I1|0|80.00", "ZZDUE|C1|14|-30.00", "ZZ0004|I3|44|10.00", "ZZNET|I5|34|20.00",
                                  "ZZNET|C2|34|-20.00", "ZZNOAGE|I6|34|40.00"}))
        << "due on the day listed at 0 days; -0.004 rounds to 0.00 and is listed, -0.01 is not";
    // The last payment is repeated on each of the account's document rows, so every ZZDUE row is
    // checked. Taking the payment entered last would give 25 instead of 70.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "Account") == "ZZDUE") {
            EXPECT_EQ(value(rows, r, "LastPayDate"), "2024/03/10") << "the latest payment, though entered first";
            EXPECT_DOUBLE_EQ(rows.value(r, "LastPayAmount").toDouble(), 70);
        }

    auto summary = open("RDR015");
    criteriaOf(*summary, "*ALL*", "", "2024/03/15", "S");
    ASSERT_TRUE(print(*summary));
    QStringList accounts;
    for (const QString& a : column(rows, "Account"))
        if (a.startsWith("ZZ")) accounts << a;
    EXPECT_EQ(sorted(accounts), sorted({"ZZDUE"})) << "ZZNET nets to 0, ZZNOAGE and ZZ0004 have no positive balance";
}

TEST_F(OverdueInvoices, NoData) {
    auto form = open("RDR015");
    // No document is due by this date, so the run has to end with the message before a report is
    // opened.
    criteriaOf(*form, "*ALL*", "", "1990/01/01", "D");
    runs = 0;
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "NO Data found to Process");
    EXPECT_EQ(runs, 0);
}

// A batch that fails after the first thousand rows were sent ends the run
// with the error: no report on the rows stored before, and none kept.
TEST_F(OverdueInvoices, AFailedBatchEndsTheRun) {
    debtor("ZZMANY", 100);
    QStringList values;
    // The 1500 documents are enough to fill a first batch of a thousand and leave the run inside
    // the second one when the table is dropped.
    for (int i = 0; i < 1500; ++i)
        values << QString("('01', '01', 'ZZMANY', 113, 'POSASL', 'M%1', '2024/02/01', 'D', 10, 10, '2024/02/01')").arg(i);
    company("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount, Balance, PaymentDue) VALUES " +
            values.join(", "));
    auto form = open("RDR015");
    // Limiting the run to this account keeps the demo's documents out, so the processed count
    // refers to the made rows alone.
    criteriaOf(*form, "*ALL*", "ZZMANY", "2024/03/15", "D");
    QTimer watch;
    bool dropped = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The label serves as the signal for how far the run is: 1200 lies after the first
        // thousand rows and before the end. The flag makes the drop happen once. If the label's
        // wording or its counting step changes, this condition has to change with it.
        if (dropped || form->lblCnt()->text() != "Processing : 1200") return;
        dropped = true;
        // The two leading hash signs name a global temporary table in T-SQL, which other
        // connections can reach as well.
        company("DROP TABLE ##tmp_RDR015D_77");
    });
    // A timer with interval 0 fires whenever events are processed, so it gets its turn during
    // print only because the run lets events through while it counts.
    watch.start(0);
    runs = 0;
    EXPECT_FALSE(print(*form));
    // Checked before the remaining expectations, which say nothing about a failed batch unless the
    // table was really dropped in the middle of the run.
    ASSERT_TRUE(dropped) << "the run did not get past 1200 rows";
    EXPECT_EQ(runs, 0) << "a report opened after a failed batch";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error")) << sg_RecordedDialogs().join("\n").toStdString();
    // The failed run must also have closed its transaction, or later work on this connection would
    // fall inside it.
    EXPECT_FALSE(gData.Brantel.InTransaction());
}

TEST_F(OverdueInvoices, Pdfs) {
    fixtures();
    for (const char* type : {"D", "S"}) {
        SCOPED_TRACE(type);
        auto form = open("RDR015");
        criteriaOf(*form, "*ALL*", "", "2024/03/15", type);
        ASSERT_TRUE(print(*form, true)) << sg_RecordedDialogs().join('\n').toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_TRUE(pdfText.contains(QString(type) == "D" ? "Debtors Overdue Invoices - Detail" : "Debtors Overdue Invoices - Summary"))
            << pdfText.toStdString();
        EXPECT_TRUE(pdfText.contains("Payment Due Date"));
        // ZZDUE is the one made account that both the detail and the summary list, so the same
        // check serves both types.
        EXPECT_TRUE(pdfText.contains("ZZDUE"));
        EXPECT_TRUE(pdfText.contains("Grand Total"));
    }
}

}  // namespace
