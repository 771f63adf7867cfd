// RCR036 the creditor transaction detail through its form on the demo: the
// transactions of the creditor-share branch for a period range against the
// ledger asked directly, debits and credits apart, the ticked types, the
// sequences, the source branch, the period checks and a failed read.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/forms/CheckListCombo.h"

#include <QRadioButton>

// Declared at global scope on purpose: inside the unnamed namespace below, the same line would
// name a different, internal function with no definition, and the link would fail. It is given
// whole list texts, code and description, as the combo holds them.
QString rcr036_TypeCondition(const QStringList& ticked);

namespace {

class Rcr036 : public ReportFormTest {
protected:
    // Setting the text does not stand for leaving the field, so the exit handler is called after
    // each period. From is set and left before To is touched, which keeps the To check working
    // against the new From period.
    std::unique_ptr<TfrmReportBase> openFor(int from, int to) {
        auto form = open("RCR036");
        form->Edit("edAPFrom")->setText(QString::number(from));
        form->periodExitFor("edAPFrom");
        form->Edit("edAPTo")->setText(QString::number(to));
        form->periodExitFor("edAPTo");
        return form;
    }
    static TCheckListCombo* types(TfrmReportBase& form) { return form.findChild<TCheckListCombo*>("clTxTp"); }
    // Finds the item by its code followed by the separator, so a code that begins another code
    // cannot tick the wrong line. A code that is not in the list changes nothing and raises no
    // failure here.
    static void tick(TfrmReportBase& form, const QString& code, bool on = true) {
        TCheckListCombo* list = types(form);
        for (int i = 0; i < list->itemCount(); ++i)
            if (list->itemText(i).startsWith(code + " | ")) list->setChecked(i, on);
    }
    // The ledger's transactions of the share branch in the range, as the
    // report lines them: debit or credit by side, the stored buckets.
    QStringList expected(int from, int to, const QString& condition, const QString& order) {
        // The condition and order are pasted in as SQL and must use the aliases T and M. Callers
        // end the order with RecID, because the lists are compared line by line and transactions
        // of one day would otherwise have no fixed order. The inner join drops a transaction whose
        // creditor has no master row.
        return lines("SELECT T.TranDate, T.TxTp, T.DocNo, CASE WHEN T.DrCr = 'D' THEN T.Amount ELSE 0 END, CASE WHEN T.DrCr = 'D' THEN "
                     "0 ELSE T.Amount END, T.Account, M.Name, T.DCurr, T.D030, T.D060, T.D090, T.D120 FROM CRDTxans T JOIN CRDMaster M "
                     "ON M.CO = T.CO AND M.Branch = T.Branch AND M.Account = T.Account WHERE T.CO = '01' AND T.Branch = 'HO' AND T.AP "
                     ">= " + QString::number(from) + " AND T.AP <= " + QString::number(to) + " AND " + condition + " ORDER BY " + order);
    }
    // Builds the twelve fields in the same order as the SELECT in expected(). A column added or
    // moved in one must be added or moved in the other, and in the positions that normalised()
    // rewrites.
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList f;
            for (const char* c : {"Trandate", "TxTp", "DocNo"}) f << value(rows, r, c);
            for (const char* c : {"Debit", "Credit"}) f << sg_SqlNumber(rows.value(r, c).toDouble(), 2);
            for (const char* c : {"Account", "Name"}) f << value(rows, r, c);
            for (const char* c : {"DCurr", "D030", "D060", "D090", "D120"}) f << sg_SqlNumber(rows.value(r, c).toDouble(), 2);
            out << f.join('|');
        }
        return out;
    }
    // Gives the ledger's figures the same two-decimal text that got() produces, so 100 and 100.00
    // compare equal. Positions 3 and 4 are debit and credit, 7 to 11 the aged buckets; the rest
    // stays as read.
    static QStringList normalised(const QStringList& l) {
        QStringList out;
        for (const QString& s : l) {
            QStringList f = s.split('|');
            for (int i : {3, 4, 7, 8, 9, 10, 11}) f[i] = sg_SqlNumber(f[i].toDouble(), 2);
            out << f.join('|');
        }
        return out;
    }
};

TEST_F(Rcr036, TheShareBranchsTransactionsOfThePeriodsByDate) {
    auto form = openFor(108, 113);
    EXPECT_EQ(types(*form)->itemCount(), company("SELECT COUNT(*) FROM SysTxTp WHERE ModCode = 'CRD'").value(0, 0).toInt());
    EXPECT_TRUE(types(*form)->checkedItems().isEmpty());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(form->Control("rbTransactionDate"))->isChecked());
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    // Branch 01's user: the transactions of branch 01 on the share branch's ledger.
    const QStringList want = normalised(expected(108, 113, "T.SourceBranch = '01'", "T.TranDate, T.RecID"));
    // Without this, two empty lists would agree and the comparison would prove nothing.
    ASSERT_FALSE(want.isEmpty());
    EXPECT_EQ(got(), want);
    int debits = 0, credits = 0, aged = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const double d = rows.value(r, "Debit").toDouble(), c = rows.value(r, "Credit").toDouble();
        // One side of a line must be zero. The counts below then show that the period holds both
        // debits and credits, so neither column passes by being empty throughout.
        EXPECT_TRUE(d == 0 || c == 0);
        debits += d != 0;
        credits += c != 0;
        for (const char* b : {"DCurr", "D030", "D060", "D090", "D120"}) aged += rows.value(r, b).toDouble() != 0;
    }
    EXPECT_GT(debits, 0);
    EXPECT_GT(credits, 0);
    EXPECT_GT(aged, 0) << "open items carry their aged balance";
    EXPECT_EQ(criteria.mid(0, 2), QStringList({"SourceBranch=" + form->Combo("cmbBranch")->currentText(), "Account= - "}));
    EXPECT_TRUE(criteria.at(2).startsWith("From Period=108 - ")) << criteria.at(2).toStdString();
}

TEST_F(Rcr036, TheAgedBucketsOfTheTransactionsAddUpToTheAgedBalances) {
    // Every creditor's stored transaction buckets against its aged balance
    // of the current period (the audit creditors, AUD..., differ on purpose).
    const auto mismatched = company(
        "SELECT B.Account FROM CRDBalances B WHERE B.CO = '01' AND B.AP = 113 AND B.Account NOT LIKE 'AUD%' AND ABS(ISNULL(B.DCurr, 0) - (SELECT ISNULL(SUM(T.DCurr), 0) "
        "FROM CRDTxans T WHERE T.CO = B.CO AND T.Branch = B.Branch AND T.Account = B.Account)) + ABS(ISNULL(B.D030, 0) + ISNULL(B.D060, 0) "
        "+ ISNULL(B.D090, 0) + ISNULL(B.D120, 0) + ISNULL(B.D150, 0) + ISNULL(B.D180, 0) + ISNULL(B.DOver, 0) - (SELECT ISNULL(SUM(T.D030 "
        "+ T.D060 + T.D090 + T.D120 + T.D150 + T.D180 + T.DOver), 0) FROM CRDTxans T WHERE T.CO = B.CO AND T.Branch = B.Branch AND "
        "T.Account = B.Account)) > 0.005");
    // The query adds the absolute difference of DCurr to that of the older buckets taken as one
    // sum, so a surplus in one cannot hide a shortage in the other. An amount in the wrong older
    // bucket, D060 for D030 say, does not show here.
    EXPECT_EQ(mismatched.rowCount(), 0) << column(mismatched, "Account").join(", ").toStdString();
}

TEST_F(Rcr036, TickedTypesSequencesAndTheSourceBranch) {
    // The login comes before the form is opened, since the form takes its starting branch from the
    // user. All branches are then chosen, which is why the conditions of the cases do not mention
    // SourceBranch.
    logIn("HO");
    auto form = openFor(101, 113);
    choose(*form, "cmbBranch", "*ALL*");
    const struct {
        QStringList ticked;
        const char* radio;
        QString condition, order;
    } cases[] = {
        {{}, "rbAccount", "1 = 1", "T.Account, T.TranDate, T.RecID"},
        {{"CRDPMT"}, "rbReference", "T.TxTp = 'CRDPMT'", "T.Reference, T.TranDate, T.RecID"},
        {{"CRDINV", "CRDDBN"}, "rbTransactionType", "T.TxTp IN ('CRDINV', 'CRDDBN')", "T.TxTp, T.TranDate, T.RecID"},
        // Ticking and then clearing every type prints them all again.
        {{}, "rbTransactionDate", "1 = 1", "T.TranDate, T.RecID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        // One form serves all the cases, so ticks last from one to the next. The three types the
        // cases use are cleared first, and then those of this case are set.
        for (const char* t : {"CRDINV", "CRDDBN", "CRDPMT"}) tick(*form, t, false);
        for (const QString& t : c.ticked) tick(*form, t);
        qobject_cast<QRadioButton*>(form->Control(c.radio))->setChecked(true);
        ASSERT_TRUE(print(*form));
        EXPECT_EQ(got(), normalised(expected(101, 113, c.condition, c.order)));
    }
    // The condition is built from the code before the separator: one ticked type gives an
    // equality, two give an IN list. The exact text matters, as it is appended to the report's own
    // SQL, where the table is T0 and not T.
    EXPECT_EQ(rcr036_TypeCondition({"CRDINV | Creditor Invoice"}), " AND T0.TxTp = 'CRDINV'");
    EXPECT_EQ(rcr036_TypeCondition({"CRDINV | Creditor Invoice", "CRDDBN | Creditor Debit Note"}), " AND T0.TxTp IN ( 'CRDINV','CRDDBN')");

    // One creditor, one source branch.
    choose(*form, "cmbBranch", "02");
    // The last case left no type ticked and the transaction date chosen, so this run is restricted
    // by branch and account alone and is ordered by date.
    form->Edit("edAccount")->setText("BOL001");
    form->lookupExitFor("edAccount");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(got(), normalised(expected(101, 113, "T.Account = 'BOL001' AND T.SourceBranch = '02'", "T.TranDate, T.RecID")));
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(criteria.at(1), "Account=BOL001 - " + form->Edit("edName")->text());
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Creditors Transaction Detail Report")) << pdfText.toStdString();
}

TEST_F(Rcr036, PeriodChecksAndAFailedRead) {
    auto form = openFor(113, 113);
    // The exit handler is left out here and for the next period, so it is the print itself that
    // must refuse the zero and then the reversed range. The period 999 is refused on leaving the
    // field.
    form->Edit("edAPFrom")->setText("0");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("From/To Period Cannot Be Zero!"));
    form->Edit("edAPFrom")->setText("113");
    form->Edit("edAPTo")->setText("108");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, QString("To Period Cannot be Before From Period"));
    form->Edit("edAPTo")->setText("999");
    form->periodExitFor("edAPTo");
    EXPECT_EQ(sg_StatusMessage(1).text, QString("To Period is Invalid"));
    EXPECT_EQ(runs, 0);

    form->Edit("edAPTo")->setText("113");
    // With valid periods back in place, the missing master table makes the read fail. The recorded
    // errors are cleared first so that exactly one can be counted, and runs must still be 0
    // because no report may follow a failed read.
    company("DROP TABLE CRDMaster");
    sg_RecordedErrors().clear();
    EXPECT_FALSE(print(*form));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors().front().xErrorNo, "100015");
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: CRDTXANS :-")) << sg_RecordedErrors().front().xMessage.toStdString();
    EXPECT_EQ(runs, 0);
}

}  // namespace
