// The debtor transaction detail (RDR031) on the demo: the transactions of
// each criteria case against the debtor ledger read here, debit and credit
// by the side, the print sequences, the validation order and the PDF.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/forms/CheckListCombo.h"

#include <QHash>
#include <QRadioButton>

namespace {

// Checks the debtor transaction report against the ledger table, read with separate SQL. For the
// criteria cases, wanted() builds the filter from the same choices the form is given, got() turns
// the printed rows into the same text form, and both are sorted so that only content counts.
// Order, criteria lines, ageing buckets, refusals, a failed read and the PDF have checks of their
// own. Accounts and periods are typed first and their exit handlers called afterwards, before
// print(), because the handlers work on what the fields then hold.
class TransactionDetail : public ReportFormTest {
protected:
    // The list offers the types that are not of kind "N"; the demo's
    // company types are all "N" but the receipt, so three are made
    // listable here.
    void SetUp() override {
        ReportFormTest::SetUp();
        company("UPDATE SysTxTp SET TxTpType = 'S' WHERE TxTp IN ('DEBPMT', 'POSASL', 'POSART')");
    }
    // An empty list ticks nothing, which the cases use to mean every type. ASSERT_* returns from
    // the function it stands in, so a failure here ends only this helper and the calling test goes
    // on.
    void tick(TfrmReportBase& f, const QStringList& types) {
        auto* list = f.findChild<TCheckListCombo*>("clTxTp");
        ASSERT_NE(list, nullptr);
        for (const QString& t : types) {
            int found = -1;
            // An item's text starts with the type code, ended by a "|" and possibly padded, so the
            // first section is trimmed before it is compared.
            for (int i = 0; i < list->itemCount(); ++i)
                if (list->itemText(i).section('|', 0, 0).trimmed() == t) found = i;
            ASSERT_GE(found, 0) << "type " << t.toStdString() << " is in the list";
            list->setChecked(found, true);
        }
    }
    // The transactions a case must list, as "account|type|doc|debit|credit".
    QStringList wanted(const QString& branch, const QString& account, int from, int to, const QStringList& types) {
        // BETWEEN includes both periods, so 113 to 113 selects that one period. Branch "*ALL*", an
        // empty account and an empty type list each add no condition.
        QString where = "T.CO = '01' AND T.AP BETWEEN " + QString::number(from) + " AND " + QString::number(to);
        if (branch != "*ALL*") where += " AND T.Branch = " + sg_Quoted(branch);
        if (!account.isEmpty()) where += " AND T.Account = " + sg_Quoted(account);
        if (!types.isEmpty()) where += " AND T.TxTp IN (" + sg_QuotedList(types) + ")";
        // A transaction counts only if its account exists in the same branch. EXISTS tests that
        // without repeating the transaction, as a join on several matching masters would.
        const auto rs = company("SELECT T.Account, T.TxTp, T.DocNo, T.DrCr, T.Amount FROM DEBTxan T WHERE " + where +
                                " AND EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = T.CO AND M.Branch = T.Branch AND M.Account = T.Account)");
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const double a = rs.value(r, "Amount").toDouble();
            const bool d = value(rs, r, "DrCr").trimmed() == "D";
            // The amount goes to one side and the other shows zero: 12.5 on side "D" ends as
            // "12.50|0.00", and 4.25 on any other side as "0.00|4.25".
            out << QStringList{value(rs, r, "Account"), value(rs, r, "TxTp"), value(rs, r, "DocNo"), QString::number(d ? a : 0, 'f', 2),
                               QString::number(d ? 0 : a, 'f', 2)}
                       .join('|');
        }
        return sorted(out);
    }
    // The fields, their order and the two decimals must stay the same as in wanted(), as the lists
    // are compared as plain text.
    QStringList got() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "Account"), value(rows, r, "TxTp"), value(rows, r, "DocNo"),
                               QString::number(rows.value(r, "Debit").toDouble(), 'f', 2),
                               QString::number(rows.value(r, "Credit").toDouble(), 'f', 2)}
                       .join('|');
        return sorted(out);
    }
};

TEST_F(TransactionDetail, TransactionsForEachCriteriaCase) {
    logIn("HO");
    // An account of head office's own debtors, which its account edit knows.
    const QString someAccount = value(company("SELECT Account FROM DEBTxan WHERE CO = '01' AND Branch = 'HO' AND AP = 112 ORDER BY RecID"), 0, "Account");
    // Each sequence button is paired with the column it should sort by. Between them the cases
    // vary branch, account, period range and types.
    const struct {
        const char* branch;
        QString account;
        int from, to;
        QStringList types;
        const char* sequence;
        const char* orderColumn;
    } cases[] = {
        {"01", "", 113, 113, {}, "rbTransactionDate", "Trandate"},
        {"01", "", 101, 113, {"DEBPMT"}, "rbAccount", "Account"},
        {"01", "", 105, 110, {"POSASL", "POSART"}, "rbTransactionType", "TxTp"},
        {"*ALL*", "", 110, 113, {}, "rbReference", "Reference"},
        {"02", "", 101, 113, {}, "rbTransactionDate", "Trandate"},
        {"HO", "", 101, 113, {}, "rbAccount", "Account"},
        {"HO", someAccount, 101, 113, {}, "rbTransactionDate", "Trandate"},
    };
    // Collects each case's expected rows as one text, for the size check after the loop.
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 account %2 %3-%4 types %5 %6").arg(c.branch, c.account).arg(c.from).arg(c.to).arg(c.types.join(','), c.sequence).toStdString());
        auto form = open("RDR031");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAccount")->setText(c.account);
        // Called even when the account is empty, so all cases take the same path through the form.
        form->lookupExitFor("edAccount");
        form->Edit("edAPFrom")->setText(QString::number(c.from));
        form->Edit("edAPTo")->setText(QString::number(c.to));
        // Both periods are typed before either exit runs, so a handler that looks at the pair
        // finds the range of this case and not a half-changed one.
        form->periodExitFor("edAPFrom");
        form->periodExitFor("edAPTo");
        tick(*form, c.types);
        form->findChild<QRadioButton*>(c.sequence)->setChecked(true);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList want = wanted(c.branch, c.account, c.from, c.to, c.types);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(got(), want);
        // The list is already sorted, so two cases that select the same transactions give the same
        // text and the set keeps only one.
        distinct.insert(want.join(','));
        // Written in the chosen sequence.
        QStringList order = column(rows, c.orderColumn), sortedOrder = order;
        std::sort(sortedOrder.begin(), sortedOrder.end());
        EXPECT_EQ(order, sortedOrder) << "in " << c.orderColumn << " order";
        EXPECT_TRUE(criteria.contains("SourceBranch=" + form->Combo("cmbBranch")->currentText())) << criteria.join('\n').toStdString();
        EXPECT_TRUE(criteria.contains("From Period=" + QString::number(c.from) + " - " + form->Edit("edAPFromDates")->text()));
        // The account line is expected even when no account was chosen, then with nothing between
        // "=" and " - ".
        EXPECT_TRUE(criteria.contains("Account=" + c.account + " - " + form->Edit("edName")->text())) << criteria.join('\n').toStdString();
        EXPECT_EQ(request.repName, "RDR031");
    }
    // With seven cases, two that list the same rows would leave six entries, which would mean a
    // criterion had no effect.
    EXPECT_EQ(distinct.size(), std::size(cases)) << "each criterion changes the rows";
}

TEST_F(TransactionDetail, DebitAndCreditByTheSideWithTheFullAccount) {
    // A ten-character account; a side other than "D" is a credit.
    company("INSERT INTO DEBMaster (CO, Branch, Account, Name) VALUES ('01', '01', 'ABCDEFGHIJ', 'O''Brien Ten Letters')");
    company("INSERT INTO DEBTxan (CO, Branch, Account, AP, TxTp, DocNo, TranDate, DrCr, Amount, DCURR) VALUES "
            "('01', '01', 'ABCDEFGHIJ', 113, 'DEBJDR', 'J1', '2024/03/02', 'D', 12.5, 12.5), "
            "('01', '01', 'ABCDEFGHIJ', 113, 'DEBJCR', 'J2', '2024/03/03', 'C', 4.25, -4.25), "
            "('01', '01', 'ABCDEFGHIJ', 113, 'DEBJCR', 'J3', '2024/03/04', 'X', 1, 0)");
    // No period is set here, so the form's own starting range has to include 113, the period of
    // the three new rows.
    auto form = open("RDR031");
    form->Edit("edAccount")->setText("ABCDEFGHIJ");
    form->lookupExitFor("edAccount");
    ASSERT_TRUE(print(*form));
    // J3 has side "X" and must land under credit with its 1.00, the same treatment wanted() gives.
    EXPECT_EQ(got(), sorted({"ABCDEFGHIJ|DEBJDR|J1|12.50|0.00", "ABCDEFGHIJ|DEBJCR|J2|0.00|4.25", "ABCDEFGHIJ|DEBJCR|J3|0.00|1.00"}));
    // The checks on row 0 rely on J1, the earliest of the three, being printed first.
    EXPECT_EQ(value(rows, 0, "Name"), "O'Brien Ten Letters");
    EXPECT_DOUBLE_EQ(rows.value(0, "DCurr").toDouble(), 12.5);
}

// The ageing columns are the transaction's open balance in the bucket of
// its period's age (the current period, one period back ... four back),
// worked out here from its period and balance; a settled one shows none.
TEST_F(TransactionDetail, EachOpenTransactionIsAgedByItsPeriod) {
    auto form = open("RDR031");
    // Starting at 107 takes in ages 0 to 6 counted back from 113. Periods 107 and 108 are more
    // than four back, so their rows must be zero in all five buckets.
    form->Edit("edAPFrom")->setText("107");
    form->periodExitFor("edAPFrom");
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
    const auto ledger = company("SELECT Account, TxTp, DocNo, AP, Balance FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND AP >= 107");
    // From here on this name hides the fixture's open(), so the form has to be opened before it.
    QHash<QString, std::pair<int, double>> open;
    for (int r = 0; r < ledger.rowCount(); ++r)
        open.insert(value(ledger, r, "Account") + '|' + value(ledger, r, "TxTp") + '|' + value(ledger, r, "DocNo"),
                    {ledger.value(r, "AP").toInt(), ledger.value(r, "Balance").toDouble()});
    const char* const buckets[] = {"DCurr", "D030", "D060", "D090", "D120"};
    // Sums per bucket, so the test can show afterwards that each column held money and was not
    // just zeros matching zeros.
    double aged[5] = {};
    int settled = 0;
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = value(rows, r, "Account") + '|' + value(rows, r, "TxTp") + '|' + value(rows, r, "DocNo");
        ASSERT_TRUE(open.contains(key)) << key.toStdString();
        const auto [ap, balance] = open.value(key);
        if (balance == 0) ++settled;
        for (int age = 0; age < 5; ++age) {
            // A balance belongs to one bucket only: for period 111, 113 - 111 = 2, so the whole
            // balance is expected in D060 and 0 in the other four.
            const double want = 113 - ap == age ? balance : 0;
            EXPECT_NEAR(rows.value(r, buckets[age]).toDouble(), want, 0.005)
                << key.toStdString() << " of period " << ap << " in " << buckets[age];
            aged[age] += rows.value(r, buckets[age]).toDouble();
        }
    }
    for (int age = 0; age < 5; ++age) EXPECT_GT(aged[age], 0) << "something is open in " << buckets[age];
    // At least one settled transaction must be listed, or the claim that such rows show no ageing
    // would go untested.
    EXPECT_GT(settled, 0);
}

TEST_F(TransactionDetail, ValidationInOrder) {
    // Each entry breaks one rule, so the message that appears can be tied to that rule.
    const struct {
        const char *from, *to, *account, *message;
    } cases[] = {
        {"113", "112", "", "To Period Cannot be Before From Period"},
        {"0", "113", "", "From/To Period Cannot Be Zero!"},
        {"113", "999", "", "To Period is Invalid"},
        {"113", "113", "NOSUCH", "Account Number Entered is INVALID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto form = open("RDR031");
        form->Edit("edAPFrom")->setText(c.from);
        form->Edit("edAPTo")->setText(c.to);
        form->Edit("edAccount")->setText(c.account);
        form->lookupExitFor("edAccount");
        // Reset after the form is open and the exit has run, so the count covers only the print()
        // that follows.
        runs = 0;
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
        // A refusal has to come before the report is run, not just show a message.
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(TransactionDetail, AFailedReadPrintsNothing) {
    // The table goes before the form opens. The error expected below still names DEBTxan, although
    // DEBMaster is the one dropped.
    company("DROP TABLE DEBMaster");
    auto form = open("RDR031");
    runs = 0;
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0) << "no report on an empty table after the error";
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains("SQL Error on Table: DEBTxan")) << sg_RecordedDialogs().join('\n').toStdString();
}

TEST_F(TransactionDetail, Pdf) {
    auto form = open("RDR031");
    form->Edit("edAPFrom")->setText("110");
    form->periodExitFor("edAPFrom");
    ASSERT_TRUE(print(*form, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Debtors Transaction Detail Report")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("From Period")) << pdfText.toStdString();
    // The document number comes from the rows of this same print, so the PDF is matched to its
    // data and not to a fixed demo number.
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "DocNo"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
