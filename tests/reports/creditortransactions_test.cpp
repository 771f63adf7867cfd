// The creditor transaction statement (RCR008) and the unallocated
// transactions (RCR009) through their forms on the demo, each case against
// the creditor ledger asked directly.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <map>

namespace {

// Zero-padded year, month and day, so comparing the texts in SQL also compares the dates. The
// expected criteria lines below spell these two dates out, so a change here has to be made there
// too.
const char* const kYearFrom = "2023/03/01";
const char* const kYearTo = "2024/03/15";

// Holds the two helpers that the ledger tests share: one switches on a company parameter, the
// other turns a stored amount with its debit or credit mark into the signed amount the reports
// show.
class CreditorTransactions : public ReportFormTest {
protected:
    // The parameter goes into the global list, which takes ownership of it. It must be added
    // before the form that should see it is opened.
    void setCrd35(const QString& value) {
        auto p = std::make_unique<TParameter>();
        p->ParamCode = "CRD";
        p->ParamNo = 35;
        p->ParamValue = value;
        gParameters.push_back(std::move(p));
    }
    // Signed amount of a ledger row: what the company owes positive.
    static double sign(const brt::db::ResultSet& rs, int r, const char* column) {
        // The ledger keeps the direction in DrCr beside the amount. A credit of 250 gives 250 and
        // a debit of 250 gives -250; anything other than exactly C is treated as a debit.
        const double v = rs.value(r, column).toDouble();
        return value(rs, r, "DrCr") == "C" ? v : -v;
    }
};

// The rows are checked in their printed order, then the second data set of the same report is
// checked against them.
TEST_F(CreditorTransactions, StatementRowsForEachCriteriaCase) {
    struct Case {
        const char* user;
        // The preselection depends on the user: HO starts without a branch condition or Branch
        // line, while user 02 starts with its own branch and prints it.
        const char* branch;  // "" keeps the preselection
        const char* fromAccount;
        const char* toAccount;
        const char* type;
        const char* fromDate;
        const char* toDate;
        // Holds the branch, account and type conditions. The date bounds are added when the query
        // is built, from the same two fields that go into the form.
        const char* where;  // on the ledger T
        QStringList lines;
    } cases[] = {
        {"HO", "", "", "", "*ALL*", kYearFrom, kYearTo, "1 = 1", {"From Date=2023/03/01", "To Date=2024/03/15"}},
        {"02", "", "", "", "*ALL*", kYearFrom, kYearTo, "T.SourceBranch = '02'",
         {"Branch=02 - Riverside", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"HO", "01", "", "", "*ALL*", "", "", "T.SourceBranch = '01'", {"Branch=01 - Millbrook"}},
        {"HO", "", "DUR001", "", "*ALL*", kYearFrom, kYearTo, "T.Account >= 'DUR001'",
         {"Supplier From=DUR001 - Durable Paints", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"HO", "", "", "CAP001", "*ALL*", kYearFrom, kYearTo, "T.Account <= 'CAP001'",
         {"Supplier To=CAP001 - Cape Timber Mills", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"HO", "", "BOL001", "ELC001", "CRDPMT", kYearFrom, kYearTo,
         "T.Account >= 'BOL001' AND T.Account <= 'ELC001' AND T.TxTp = 'CRDPMT'",
         {"Supplier From=BOL001 - Bolton Fasteners", "Supplier To=ELC001 - Electra Wholesale",
          "Type=CRDPMT - Creditor Payment (EFT)", "From Date=2023/03/01", "To Date=2024/03/15"}},
        {"HO", "", "", "", "*ALL*", "2024/03/08", "2024/03/08", "T.TranDate = '2024/03/08'",
         {"From Date=2024/03/08", "To Date=2024/03/08"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " branch '" + c.branch + "' accounts " + c.fromAccount + ".." +
                     c.toAccount + " type " + c.type + " dates " + c.fromDate + ".." + c.toDate);
        logIn(c.user);
        auto form = open("RCR008");
        if (*c.branch) choose(*form, "cmbBranch", c.branch);
        // Both accounts are entered before either signal is sent, so whatever the form does on
        // leaving one field already sees the other.
        form->Edit("edFromAccount")->setText(c.fromAccount);
        form->Edit("edToAccount")->setText(c.toAccount);
        // Setting the text from code does not emit editingFinished, as a user leaving the field
        // would. The signal is sent by hand so that the form reacts to the account as it does in
        // use.
        emit form->Edit("edFromAccount")->editingFinished();
        emit form->Edit("edToAccount")->editingFinished();
        choose(*form, "cmbType", c.type);
        form->Edit("edFromDate")->setText(c.fromDate);
        form->Edit("edToDate")->setText(c.toDate);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // An empty date leaves out its whole condition, so the case without dates asks for the
        // full ledger of branch 01. The sort by date and then RecID fixes the order of
        // transactions on the same day, which the list comparison needs.
        const auto want = company(QStringLiteral("SELECT T.RecID, T.DrCr, T.Amount, T.VATAmount FROM CRDTxans T WHERE T.CO = '01' "
                                                 "AND %1%2%3 ORDER BY T.TranDate, T.RecID")
                                      .arg(c.where,
                                           *c.fromDate ? QStringLiteral(" AND T.TranDate >= '%1'").arg(c.fromDate) : QString(),
                                           *c.toDate ? QStringLiteral(" AND T.TranDate <= '%1'").arg(c.toDate) : QString()));
        ASSERT_GT(want.rowCount(), 0) << "the demo has transactions for this case";
        EXPECT_EQ(column(rows, "RecID"), column(want, "RecID")) << "by date, then as entered";
        // The shorter length is used because a difference in length has already been reported
        // above but does not stop the test. Reading past the end of either side is avoided this
        // way.
        for (int r = 0; r < std::min(rows.rowCount(), want.rowCount()); ++r) {
            EXPECT_DOUBLE_EQ(rows.value(r, "Amount").toDouble(), sign(want, r, "Amount")) << "credits positive, debits negative";
            EXPECT_DOUBLE_EQ(rows.value(r, "VATAmount").toDouble(), sign(want, r, "VATAmount"));
            EXPECT_EQ(value(rows, r, "Details"), "Y");
        }
        // The type summary reads the same rows by type.
        ASSERT_TRUE(result.data[1]);
        const brt::db::ResultSet& byType = *result.data[1];
        // The two sets are ordered differently, so sorted copies of their record numbers are
        // compared. A transaction missing from the summary or repeated in it makes them unequal.
        QStringList a = column(rows, "RecID"), b = column(byType, "RecID");
        a.sort();
        b.sort();
        EXPECT_EQ(a, b);
        // The second list starts as a copy of the first and is then sorted. If the copy is
        // unchanged by that, the rows already came grouped by type, in alphabetical order without
        // regard to case.
        QStringList types = column(byType, "TxTp"), sorted = types;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(types, sorted);
        EXPECT_EQ(criteria, c.lines);
    }
}

// Works out the expected reference and order number for each transaction from the ledger and the
// voucher heads, then compares them with the printed rows by RecID.
TEST_F(CreditorTransactions, StatementReferencesComeFromTheVoucherOfTheTransactionsOwnType) {
    logIn("HO");
    auto form = open("RCR008");
    form->Edit("edFromDate")->setText(kYearFrom);
    form->Edit("edToDate")->setText(kYearTo);
    // Asks for the summary, which the rows report as N in Details. The cases above leave this
    // choice alone and get Y.
    choose(*form, "cmbSumDetail", "S");
    ASSERT_TRUE(print(*form));
    // The left join keeps transactions without a voucher. Number, branch and account are not
    // enough to match one: the type pairs let an invoice take only a STKGRV voucher and a CRDDBN
    // only a STKRTD. Without them a payment carrying the number of a return note would pick up
    // that note's reference.
    const auto ledger = company(QStringLiteral("SELECT T.RecID, T.TxTp, T.SourceBranch, T.GRVNo, T.Reference, H.DocReference, "
                                               "H.OrderNo FROM CRDTxans T LEFT JOIN STKGRVHead H ON H.CO = T.CO AND H.Branch = "
                                               "T.SourceBranch AND H.GRVNo = T.GRVNo AND H.Account = T.Account AND ((T.TxTp = "
                                               "'CRDINV' AND H.TxTp = 'STKGRV') OR (T.TxTp = 'CRDDBN' AND H.TxTp = 'STKRTD')) "
                                               "WHERE T.CO = '01' AND T.TranDate >= '%1' AND T.TranDate <= '%2'")
                                    .arg(kYearFrom, kYearTo));
    std::map<QString, std::pair<QString, int>> expected;
    int fromVoucher = 0;
    for (int r = 0; r < ledger.rowCount(); ++r) {
        // A null DocReference means that no voucher was joined. The transaction then keeps its own
        // Reference and is expected to show order number 0.
        const bool voucher = !ledger.value(r, "DocReference").isNull();
        fromVoucher += voucher;
        expected[value(ledger, r, "RecID")] = {value(ledger, r, voucher ? "DocReference" : "Reference"),
                                               voucher ? ledger.value(r, "OrderNo").toInt() : 0};
    }
    // At least one reference must come from a voucher, otherwise the join would go untested.
    EXPECT_GT(fromVoucher, 0);
    ASSERT_EQ(rows.rowCount(), ledger.rowCount()) << "one row per transaction, none twice";
    for (int r = 0; r < rows.rowCount(); ++r) {
        // For a RecID that the ledger does not have, the map supplies an empty reference and order
        // 0, so an unexpected row is compared with those.
        const auto& [reference, order] = expected[value(rows, r, "RecID")];
        EXPECT_EQ(value(rows, r, "Reference"), reference) << value(rows, r, "TxTp").toStdString() << " " << value(rows, r, "DocNo").toStdString();
        EXPECT_EQ(rows.value(r, "OrderNum").toInt(), order) << value(rows, r, "DocNo").toStdString();
        EXPECT_EQ(value(rows, r, "Details"), "N") << "summary";
    }
    // A payment made against a return note keeps its own reference; two
    // vouchers under one supplier document each give their invoice its own.
    const auto paidAtBranch = company("SELECT RecID FROM CRDTxans WHERE TxTp = 'CRDPMT' AND SourceBranch = '02'");
    // The record number taken next must identify a single payment, so exactly one is required.
    ASSERT_EQ(paidAtBranch.rowCount(), 1);
    const QString payment = value(paidAtBranch, 0, "RecID");
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "RecID") == payment) {
            EXPECT_EQ(value(rows, r, "Reference"), "Cash paid at Riverside");
            EXPECT_EQ(rows.value(r, "OrderNum").toInt(), 0);
        }
    QStringList split;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "BaseDocNo") == "CAP-SPLIT110") split << value(rows, r, "Reference");
    // Both entries are read by index below, so the count has to be right before going on.
    ASSERT_EQ(split.size(), 2);
    EXPECT_NE(split[0], split[1]);
    // The two references must differ and both start with DN and a space, which shows that they are
    // the vouchers' own references and not the supplier document they share.
    EXPECT_TRUE(split[0].startsWith("DN ") && split[1].startsWith("DN ")) << split.join(",").toStdString();
}

TEST_F(CreditorTransactions, StatementConsolidationBoxAndAnAccountWithAnApostrophe) {
    logIn("HO");
    auto plain = open("RCR008");
    // isVisibleTo asks whether the box would show if the form did. The form is not shown by this
    // test, so isVisible could not tell a hidden box from a visible one.
    EXPECT_FALSE(qobject_cast<QCheckBox*>(plain->Control("chkConsolidate"))->isVisibleTo(plain.get()));
    // Set between the two openings: the first form shows the state without the parameter, the
    // second one the state with it.
    setCrd35("Y");
    auto form = open("RCR008");
    auto* box = qobject_cast<QCheckBox*>(form->Control("chkConsolidate"));
    EXPECT_TRUE(box->isVisibleTo(form.get()) && box->isChecked()) << "shown and ticked with CRD 35 = Y";
    form->Edit("edFromDate")->setText(kYearFrom);
    form->Edit("edToDate")->setText(kYearTo);
    ASSERT_TRUE(print(*form));
    EXPECT_FALSE(column(rows, "Account").contains("ELC001")) << "the consolidation account is left out";
    // An empty report would also lack ELC001, so there must be rows for the check above to mean
    // anything.
    EXPECT_GT(rows.rowCount(), 0);
    // The same form is printed again with only the box changed, so the return of ELC001 can be put
    // down to the box alone.
    box->setChecked(false);
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(column(rows, "Account").contains("ELC001"));

    // A doubled quote inside an SQL text stands for one quote, so the stored account is O'NEIL.
    // The form below is given the single quote, as a user would type it.
    company("INSERT INTO CRDMaster (CO, Branch, Account, Name) VALUES ('01', 'HO', 'O''NEIL', 'O''Neil Timber')");
    // The date lies inside the range still set on the form, and the source branch 01 is no
    // obstacle because user HO prints without a branch condition.
    company("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, DocNo, TranDate, AP, Reference, DrCr, Amount) "
            "VALUES ('01', 'HO', '01', 'O''NEIL', 'CRDINV', 'INV99999', '2024/03/01', 113, 'Inv 1', 'C', 250)");
    form->Edit("edFromAccount")->setText("O'NEIL");
    form->Edit("edToAccount")->setText("O'NEIL");
    ASSERT_TRUE(print(*form));
    // Exactly one row shows that the apostrophe neither broke the query nor widened it. The error
    // text is added in case the query failed.
    ASSERT_EQ(rows.rowCount(), 1) << result.errorText.toStdString();
    EXPECT_EQ(value(rows, 0, "Name"), "O'Neil Timber");
    // QStringList::contains compares whole entries, so the line must end right after the dash and
    // blank, with no name. Unlike the cases above, editingFinished is not sent for these two
    // fields.
    EXPECT_TRUE(criteria.contains("Supplier From=O'NEIL - ")) << criteria.join(", ").toStdString();
}

// Open items are ledger rows with a balance above zero. The report must show the same ones, with
// amount and balance signed by debit or credit.
TEST_F(CreditorTransactions, UnallocatedTransactionsForEachCriteriaCase) {
    struct Case {
        const char* user;
        const char* branch;
        const char* account;
        const char* from;
        const char* to;
        const char* where;
        // The order matters in the comparison: this report prints the dates before the supplier,
        // while the statement prints the supplier first.
        QStringList lines;
    } cases[] = {
        {"01", "", "", "", "", "T.SourceBranch = 'HO'", {"Branch=HO - Head Office"}},
        {"HO", "*ALL*", "", "", "", "1 = 1", {}},
        {"HO", "02", "", "", "", "T.SourceBranch = '02'", {"Branch=02 - Riverside"}},
        {"HO", "*ALL*", "PLM001", "", "", "T.Account = 'PLM001'", {"Supplier=PLM001 - Plumbline Pipes"}},
        {"HO", "*ALL*", "DUR001", "2023/09/01", "2023/12/31", "T.Account = 'DUR001' AND T.TranDate >= '2023/09/01' AND "
                                                              "T.TranDate <= '2023/12/31'",
         {"From Date=2023/09/01", "To Date=2023/12/31", "Supplier=DUR001 - Durable Paints"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " branch '" + c.branch + "' account '" + c.account + "'");
        logIn(c.user);
        auto form = open("RCR009");
        if (*c.branch) choose(*form, "cmbBranch", c.branch);
        form->Edit("edAccount")->setText(c.account);
        emit form->Edit("edAccount")->editingFinished();
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The stored balance is positive for debits too, so one condition finds open items of both
        // kinds. The query sorts by account alone, so the order within an account is left open and
        // only the account column is compared as a list.
        const auto want = company(QStringLiteral("SELECT T.Account, T.TxTp, T.DocNo, T.DrCr, T.Amount, T.Balance FROM CRDTxans T "
                                                 "WHERE T.CO = '01' AND T.Balance > 0 AND %1 ORDER BY T.Account")
                                      .arg(c.where));
        ASSERT_GT(want.rowCount(), 0) << "the demo has open items for this case";
        EXPECT_EQ(column(rows, "ACCOUNT"), column(want, "Account"));
        std::map<QString, std::pair<double, double>> expected, got;
        // Type and document number are joined into the key, for example CRDINV and INV99999 give
        // CRDINVINV99999. The same number under two types therefore stays two entries, and the
        // amounts can be compared without regard to order.
        for (int r = 0; r < want.rowCount(); ++r)
            expected[value(want, r, "TxTp") + value(want, r, "DocNo")] = {sign(want, r, "Amount"), sign(want, r, "Balance")};
        for (int r = 0; r < rows.rowCount(); ++r)
            got[value(rows, r, "TXTP") + value(rows, r, "DOCNO")] = {rows.value(r, "TOTAL").toDouble(), rows.value(r, "BALANCE").toDouble()};
        EXPECT_EQ(got, expected);
        EXPECT_EQ(criteria, c.lines);
    }
    // A settled transaction never shows, whatever the dates.
    logIn("HO");
    // No dates or account are set and the branch is *ALL*, which gives the widest list the form
    // can print. A settled item has the best chance of turning up here.
    auto form = open("RCR009");
    choose(*form, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*form));
    // Rows with an amount of zero are left out, since their zero balance does not come from being
    // settled.
    const auto settled = company("SELECT DocNo FROM CRDTxans WHERE CO = '01' AND Balance = 0 AND Amount > 0");
    ASSERT_GT(settled.rowCount(), 0);
    const QStringList listed = column(rows, "DOCNO");
    // Limited to the first fifty because each number needs a query of its own. A number that also
    // belongs to an open transaction is passed over, as it may rightly be listed.
    for (const QString& doc : column(settled, "DocNo").mid(0, 50))
        if (!company("SELECT 1 FROM CRDTxans WHERE CO = '01' AND Balance > 0 AND DocNo = " + sg_Quoted(doc)).rowCount()) {
            EXPECT_FALSE(listed.contains(doc)) << doc.toStdString() << " is settled";
        }
    // Looks for one payment with a balance below zero. The ledger stores such a rest as a positive
    // debit, so a rest of 100 should be printed as -100.
    bool unallocatedPayment = false;
    for (int r = 0; r < rows.rowCount(); ++r)
        unallocatedPayment = unallocatedPayment || (value(rows, r, "TXTP") == "CRDPMT" && rows.value(r, "BALANCE").toDouble() < 0);
    EXPECT_TRUE(unallocatedPayment) << "a payment with an unallocated rest shows as a negative balance";
}

// Checks that the filled layouts of both reports reach the PDF, including the summary by
// transaction type, which is fed by the statement's second data set.
TEST_F(CreditorTransactions, BothReportsRenderToPdf) {
    logIn("HO");
    auto rcr008 = open("RCR008");
    rcr008->Edit("edFromDate")->setText("2024/02/01");
    rcr008->Edit("edToDate")->setText(kYearTo);
    ASSERT_TRUE(print(*rcr008, true));
    // Without a path there is no text to search, so the error text is reported here and the test
    // stops.
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Kestrel Hardware", "Creditors Transactions", "From Date", "2024/02/01", "Bolton Fasteners",
                          "Totals by Transaction Type", "Creditor Invoice", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR008 PDF lacks \"" << s << "\"";
    auto rcr009 = open("RCR009");
    choose(*rcr009, "cmbBranch", "*ALL*");
    // Only the start date is given, which is enough for the From Date line that is looked for
    // below.
    rcr009->Edit("edFromDate")->setText("2024/01/01");
    ASSERT_TRUE(print(*rcr009, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Unallocated Transactions", "From Date", "Durable Paints", "Open Balance", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR009 PDF lacks \"" << s << "\"";
}

}  // namespace
