// Debtor payments (RDR009) and journals (RDR010) on the demo: the ledger
// rows of each criteria case against the rows picked out here, with their
// signs, dates and order.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class DebtorPayments : public ReportFormTest {
protected:
    struct Row {
        QString branch, source, account, txTp, docNo, tranDate, dtoDate, drCr;
        double amount, discount;
    };
    std::vector<Row> ledger() {
        const auto rs = company("SELECT Branch, SourceBranch, Account, TxTp, DocNo, TranDate, DTODate, DrCr, Amount, Discount FROM DEBTxan "
                                "WHERE CO = '01'");
        std::vector<Row> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "Branch"), value(rs, r, "SourceBranch"), value(rs, r, "Account"), value(rs, r, "TxTp"),
                           value(rs, r, "DocNo"), value(rs, r, "TranDate"), value(rs, r, "DTODate"), value(rs, r, "DrCr"),
                           rs.value(r, "Amount").toDouble(), rs.value(r, "Discount").toDouble()});
        return out;
    }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
};

TEST_F(DebtorPayments, PaymentsByTypeDateKindBranchAndAccounts) {
    const struct {
        const char* xfers;
        const char* posting;
        const char* branch;
        const char* from;
        const char* to;
        const char* fromAccount;
        const char* toAccount;
        QStringList types;
        QStringList lines;
    } cases[] = {
        {"*ALL*", "N", "*ALL*", "2023/09/01", "2024/03/15", "", "", {"DEBPMX", "DEBPMT", "DEBPMR", "DEBPXR"},
         {"From Date=2023/09/01", "To Date=2024/03/15", "Date Type=Transaction Date"}},
        {"Y", "N", "*ALL*", "2023/01/01", "2024/03/15", "", "", {"DEBPMX", "DEBPMR", "DEBPXR"},
         {"From Date=2023/01/01", "To Date=2024/03/15", "Date Type=Transaction Date", "Bank Transfers=Yes"}},
        {"N", "Y", "02", "2023/01/01", "2024/03/15", "", "", {"DEBPMT", "DEBPMR", "DEBPXR"},
         {"Branch=02 - Riverside", "From Date=2023/01/01", "To Date=2024/03/15", "Date Type=Create Date", "Bank Transfers=No"}},
        {"*ALL*", "N", "*ALL*", "", "2024/03/15", "ABE001", "CAK001", {"DEBPMX", "DEBPMT", "DEBPMR", "DEBPXR"},
         {"To Date=2024/03/15", "Date Type=Transaction Date"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("transfers %1 posting %2 branch %3").arg(c.xfers, c.posting, c.branch).toStdString());
        auto form = open("RDR009");
        choose(*form, "cmbXfers", c.xfers);
        choose(*form, "cmbDate", c.posting);
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edFromAccount")->setText(c.fromAccount);
        form->Edit("edToAccount")->setText(c.toAccount);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const bool posting = QString(c.posting) == "Y";
        QStringList want;
        double total = 0;
        for (const Row& r : ledger()) {
            const QString date = posting ? r.dtoDate : r.tranDate;
            if (!c.types.contains(r.txTp) || (QString(c.branch) != "*ALL*" && r.source != c.branch)) continue;
            if ((*c.from && date < c.from) || date > c.to) continue;
            if ((*c.fromAccount && r.account < c.fromAccount) || (*c.toAccount && r.account > c.toAccount)) continue;
            want << r.docNo;
            total += r.drCr == "C" ? r.amount : -r.amount;
        }
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(column(rows, "ReceiptNo")), sorted(want));
        double got = 0;
        for (int i = 0; i < rows.rowCount(); ++i) got += rows.value(i, "Amount").toDouble();
        EXPECT_NEAR(got, total, 0.01) << "payments positive, reversals negative";
        EXPECT_EQ(criteria, c.lines);
        // Ordered by the date the run selects on.
        const QString orderColumn = posting ? "DTODate" : "Date";
        for (int i = 1; i < rows.rowCount(); ++i) EXPECT_LE(value(rows, i - 1, orderColumn), value(rows, i, orderColumn));
    }
}

TEST_F(DebtorPayments, ReversalsCountNegativeAndTheSecondDateColumn) {
    auto form = open("RDR009");
    form->Edit("edFromDate")->clear();
    form->Edit("edToDate")->setText("2024/12/31");
    choose(*form, "cmbDate", "Y");
    qobject_cast<QCheckBox*>(form->Control("chkOrderBy"))->setChecked(true);
    ASSERT_TRUE(print(*form, true));
    EXPECT_FALSE(criteria.join(',').contains("From Date")) << "an empty from date sets no limit and no line";
    EXPECT_TRUE(criteria.contains("Date Type=Create Date"));
    int reversals = 0;
    for (const Row& r : ledger())
        if (r.txTp == "DEBPMR" || r.txTp == "DEBPXR") ++reversals;
    ASSERT_GT(reversals, 0);
    const auto reversal = company("SELECT DocNo, Amount FROM DEBTxan WHERE CO = '01' AND TxTp IN ('DEBPMR','DEBPXR')");
    for (int i = 0; i < rows.rowCount(); ++i)
        if (value(rows, i, "ReceiptNo") == value(reversal, 0, "DocNo")) {
            EXPECT_DOUBLE_EQ(rows.value(i, "Amount").toDouble(), -reversal.value(0, "Amount").toDouble());
        }
    // The two columns named Date, both kept: the transaction date first,
    // then (Date_1) the one the run did not select on, here the transaction
    // date again.
    EXPECT_EQ(rows.columnCount() > 0 ? rows.columns()[0].name : QString(), "Date");
    const int second = rows.indexOf("Date_1");
    ASSERT_GT(second, 0) << "the second Date column was lost";
    for (int i = 0; i < rows.rowCount(); ++i) EXPECT_EQ(rows.value(i, second).toString(), value(rows, i, "Date"));
    // Within a day, by receipt number.
    for (int i = 1; i < rows.rowCount(); ++i)
        if (value(rows, i - 1, "DTODate") == value(rows, i, "DTODate")) {
            EXPECT_LE(value(rows, i - 1, "ReceiptNo"), value(rows, i, "ReceiptNo"));
        }
    EXPECT_TRUE(pdfText.contains("Debtors Payments") && pdfText.contains("Date Type") && pdfText.contains("Receipt No"));
}

TEST_F(DebtorPayments, JournalsByLedgerBranch) {
    logIn("HO");
    for (const char* branch : {"01", "*ALL*"}) {
        auto form = open("RDR010");
        choose(*form, "cmbBranch", branch);
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*form, QString(branch) == "01"));
        QStringList want;
        for (const Row& r : ledger())
            if ((r.txTp == "DEBJCR" || r.txTp == "DEBJDR") && (QString(branch) == "*ALL*" || r.branch == branch) && r.tranDate >= "2023/01/01" &&
                r.tranDate <= "2024/03/15")
                want << r.docNo;
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(column(rows, "DOCNO")), sorted(want)) << branch;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const double debit = rows.value(i, "Debit").toDouble(), credit = rows.value(i, "Credit").toDouble();
            EXPECT_TRUE((debit == 0) != (credit == 0)) << "one side only: " << value(rows, i, "DOCNO").toStdString();
        }
        if (QString(branch) == "01") {
            EXPECT_TRUE(criteria.contains("Branch=01 - Millbrook"));
            EXPECT_TRUE(pdfText.contains("Debtors Journals") && pdfText.contains("Debit") && pdfText.contains("Millbrook"));
        }
    }
    // A journal made at another branch belongs to its ledger branch.
    const auto moved = company("SELECT Branch, DocNo FROM DEBTxan WHERE CO = '01' AND TxTp LIKE 'DEBJ%' AND SourceBranch <> Branch");
    ASSERT_GT(moved.rowCount(), 0);
    auto form = open("RDR010");
    choose(*form, "cmbBranch", value(moved, 0, "Branch"));
    form->Edit("edFromDate")->clear();
    form->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(column(rows, "DOCNO").contains(value(moved, 0, "DocNo")));
}

}  // namespace
