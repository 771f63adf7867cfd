// RCR041 the creditor remittance transactions, through its form on the
// demo: the period mode's opening line and running balance and the open
// items mode, each against the ledger and the stored balances asked
// directly; a creditor with a balance brought forward and nothing in the
// range keeps its opening line; the period checks.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>

namespace {

// Each test fills the form through remittance(), prints it with the fixture's print(), and
// compares what was printed with figures asked of the tables. expected() walks CRDMaster,
// CRDBalances and CRDTxans and writes one text line per report row; got() writes the printed rows
// in the same shape, so a whole report compares as one list and a difference in order shows as
// well. got() reads the fixture's rows, so it means something only after a print.
class Rcr041 : public ReportFormTest {
protected:
    // account|type|doc|debit|credit|balance|open balance per line, in the
    // report's order; from 0: the open items.
    QStringList expected(int from, int to, const QString& only = QString()) {
        // The filter is added only for a named account; an empty one walks all creditors of branch
        // HO in account order.
        const QString one = only.isEmpty() ? QString() : " AND Account = '" + only + "'";
        QStringList out;
        for (const QString& acc : lines("SELECT Account FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'" + one + " ORDER BY Account")) {
            double balance = 0;
            // The opening balance is the sum of the eight ageing columns stored for the period
            // before the range: from = 110 reads AP = 109. For the open items the balance starts
            // at 0 and simply adds up the lines listed.
            if (from > 0) {
                const QStringList b = lines("SELECT SUM(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + ISNULL(D120, 0) + "
                                            "ISNULL(D150, 0) + ISNULL(D180, 0) + ISNULL(DOver, 0)) FROM CRDBalances WHERE CO = '01' AND Branch = "
                                            "'HO' AND Account = '" + acc + "' AND AP = " + QString::number(from - 1));
                // Text that is not a number converts to 0, so an account without stored balances
                // opens at 0.
                balance = b.isEmpty() ? 0 : b.front().toDouble();
            }
            // TranDate and then RecID fix the order, on which each running balance depends. Open
            // items are chosen by what is left on them whatever their period, and a remainder
            // under half a cent, such as 0.004, counts as settled.
            const QStringList txans = lines("SELECT TxTp, DocNo, DrCr, Amount, Balance FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND "
                                            "Account = '" + acc + "' AND " +
                                            (from > 0 ? QString("AP >= %1 AND AP <= %2").arg(from).arg(to) : QString("ABS(Balance) >= 0.005")) +
                                            " ORDER BY TranDate, RecID");
            // With no transactions an account is dropped from the open items, but from a period
            // report only if its opening balance is zero too.
            if (txans.isEmpty() && (from == 0 || balance == 0)) continue;
            // The opening line has no document and no debit, credit or open amount; only its
            // balance column is filled.
            if (from > 0) out << acc + "|OBAL||0.00|0.00|" + sg_SqlNumber(balance, 2) + "|0.00";
            for (const QString& t : txans) {
                const QStringList f = t.split('|');
                const double amount = f[3].toDouble(), open = f[4].toDouble();
                const bool debit = f[2] == "D";
                // Credits raise what is owed to a creditor and debits lower it: from 300.50 a
                // debit of 100.00 leaves 200.50. The open balance of a debit also changes sign, so
                // 40.00 still open on it is listed as -40.00.
                balance += debit ? -amount : amount;
                out << acc + "|" + f[0] + "|" + f[1] + "|" + sg_SqlNumber(debit ? amount : 0, 2) + "|" + sg_SqlNumber(debit ? 0 : amount, 2) +
                           "|" + sg_SqlNumber(balance, 2) + "|" + sg_SqlNumber(debit ? -open : open, 2);
            }
        }
        return out;
    }
    // Amounts pass through the same two-decimal formatting as in expected(), so equal figures give
    // equal text.
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << value(rows, r, "Account") + "|" + value(rows, r, "TxTp") + "|" + value(rows, r, "DocNo") + "|" +
                       sg_SqlNumber(rows.value(r, "Debit").toDouble(), 2) + "|" + sg_SqlNumber(rows.value(r, "Credit").toDouble(), 2) + "|" +
                       sg_SqlNumber(rows.value(r, "Balance").toDouble(), 2) + "|" + sg_SqlNumber(rows.value(r, "DocBalance").toDouble(), 2);
        return out;
    }
    // A negative from leaves the check box and the periods as the form opens them, which the tests
    // take as the open items mode. Zero is still typed in, since the period checks need it to be
    // refused.
    std::unique_ptr<TfrmReportBase> remittance(int from, int to, const QString& account = QString()) {
        auto form = open("RCR041");
        form->Edit("edAccount")->setText(account);
        // Setting the text does not leave the field by itself, so the exit is run by hand after
        // each entry, as it is for the periods below.
        if (!account.isEmpty()) form->lookupExitFor("edAccount");
        if (from >= 0) {
            form->findChild<QCheckBox*>("chkUnAlloc")->setChecked(false);
            form->Edit("edAPFrom")->setText(QString::number(from));
            form->periodExitFor("edAPFrom");
            form->Edit("edAPTo")->setText(QString::number(to));
            form->periodExitFor("edAPTo");
        }
        return form;
    }
};

TEST_F(Rcr041, PeriodsAndOpenItemsAgainstTheLedger) {
    // from and to count back from the current period gAP. With gAP at 112, {2, 0} prints 110 to
    // 112, {1, 0} prints 111 to 112 and {11, 0} twelve periods.
    const struct {
        int from, to;  // -1: open items only
        const char* account;
    } cases[] = {{-1, 0, ""}, {-1, 0, "AUD001"}, {0, 0, ""}, {1, 0, ""}, {2, 0, "AUD001"}, {11, 0, ""}};
    for (const auto& c : cases) {
        const int from = c.from < 0 ? -1 : gAP - c.from, to = c.from < 0 ? 0 : gAP - c.to;
        SCOPED_TRACE(QString("periods %1 to %2 account '%3'").arg(from).arg(to).arg(c.account).toStdString());
        auto form = remittance(from, to, c.account);
        ASSERT_TRUE(print(*form)) << (sg_RecordedDialogs().join("\n") + sg_StatusMessage(1).text).toStdString();
        // expected() knows the open items as from 0, so the form's -1 is raised to 0 here.
        EXPECT_EQ(got(), expected(std::max(from, 0), to, c.account));
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "RepType"), from < 0 ? "U" : "B");
        QStringList lines;
        // The account line is expected only when one was entered; its name, like the period dates
        // below, is taken from the form's own fields.
        if (*c.account) lines << QString("Account=") + c.account + " - " + form->Edit("edName")->text();
        if (from < 0)
            lines << "Print Option=Un-Allocated Transaction Lines Only";
        else
            lines << QString("From Period=%1 - ").arg(from) + form->Edit("edAPFromDates")->text()
                  << QString("To Period=%1 - ").arg(to) + form->Edit("edAPToDates")->text();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(Rcr041, ABalanceBroughtForwardWithNothingInTheRangeKeepsItsOpeningLine) {
    auto form = remittance(gAP, gAP, "AUD002");
    ASSERT_TRUE(print(*form));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(value(rows, 0, "TxTp"), "OBAL");
    // The text names the period the balance comes from, one before the range, while the AP column
    // holds the From period itself.
    EXPECT_EQ(value(rows, 0, "Details"), QString("Opening Balance (%1)").arg(gAP - 1));
    EXPECT_NEAR(rows.value(0, "Balance").toDouble(), 300.50, 0.001);
    EXPECT_EQ(value(rows, 0, "AP"), QString::number(gAP));
    // The opening line is dated the first day of the From period.
    EXPECT_EQ(value(rows, 0, "TranDate"), lines(QString("SELECT FromDate FROM SysAP WHERE CO = '01' AND AP = %1").arg(gAP)).front());
}

TEST_F(Rcr041, ThePeriodChecks) {
    // The earliest period in the calendar cannot start a range, because the opening balance needs
    // the period before it.
    const int first = lines("SELECT MIN(AP) FROM SysAP WHERE CO = '01'").front().toInt();
    const struct {
        int from, to;
        QString said;
    } cases[] = {
        {0, gAP, "From/To Period Cannot Be Zero!"},
        {gAP, gAP - 1, "From Period Cannot Be After To Period!"},
        {first, gAP, "Previous Period NOT FOUND for " + QString::number(first)},
        {gAP, gAP + 50, "To Period is Invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        auto form = remittance(c.from, c.to);
        // The run counter must not move: a refused entry has to stop before the report is run, not
        // merely show its message.
        const int before = runs;
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, c.said);
        EXPECT_EQ(runs, before);
    }
}

TEST_F(Rcr041, ThePdfShowsTheOpeningLineARowAndTotals) {
    auto form = remittance(gAP - 2, gAP, "AUD001");
    ASSERT_TRUE(print(*form, true));
    // Amounts are searched for as the page writes them, with a space between the thousands.
    for (const char* text : {"Creditor Transaction Remittance", "From Period", "Opening Balance", "AUD-PMT1", "600.60", "1 000.60"})
        EXPECT_TRUE(pdfText.contains(text)) << text << "\n" << pdfText.toStdString();
}

}  // namespace
