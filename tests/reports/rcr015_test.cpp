// The creditor payment lists through their forms on the demo: the payment
// due list (RCR015), the daily payments (RCR016), the payments with their
// GL class (RCR017) and the payments forecast (RCR019), each against the
// ledger and the creditor master read plainly; the payment reversals'
// signs, a refused selection ending the run, and the PDFs.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {

// The demo's creditor ledger: the share branch's documents with their
// creditor's master fields, as plain rows.
struct Doc {
    // Declared in the order ledger() fills them: the strings share a type, so a swapped pair would
    // still compile and only show up as wrong expectations. Dates are kept as yyyy/MM/dd text,
    // which sorts and compares in calendar order. bankAcc is a "Y" or "N" flag worked out in
    // ledger(), not an account number.
    QString account, name, docNo, tranDate, due, drCr, txTp, reference, source, status, trade, payMthd, bankAcc, glDesc, glNo;
    // Held as the table stores them, with no sign applied. Each test puts the sign on for itself,
    // because the lists decide it differently: by drCr for the due list and the forecast, by txTp
    // for the daily payments.
    double amount, discount, paid, balance;
    // Breaks ties in the expected order when the visible sort fields of two documents are equal.
    qint64 recId;
};

// Shared by the tests of all four forms. The criteria tests take one snapshot with ledger(),
// filter it in C++ by the same criteria they enter on the form, and compare the outcome with what
// print() leaves in rows and criteria.
class Rcr015 : public ReportFormTest {
protected:
    // Reads only creditors of company 01, branch HO, but from any SourceBranch. The left join
    // keeps a document whose creditor has no master row; its master fields are then empty. The
    // result is a copy, so rows a test plants afterwards are not in it.
    std::vector<Doc> ledger() {
        const auto rs = company("SELECT T.RecID, T.Account, M.Name, T.DocNo, T.TranDate, T.PaymentDue, T.DrCr, T.TxTp, T.Reference, "
                                "T.SourceBranch, T.Amount, T.Discount, T.PaidAmount, T.Balance, M.Status, M.Trade, M.PayMthd, "
                                "M.BankAccNo, M.BankBranchCode, M.GLNo FROM CRDTxans T LEFT JOIN CRDMaster M ON M.CO = T.CO AND "
                                "M.Branch = T.Branch AND M.Account = T.Account WHERE T.CO = '01' AND T.Branch = 'HO'");
        // GL descriptions are looked up here by account number instead of through a third join, so
        // the expected description does not depend on the join the report makes.
        std::map<QString, QString> gl;
        const auto accounts = company("SELECT GLAccNo, Description FROM GLGAccMaster WHERE CO = '01'");
        for (int r = 0; r < accounts.rowCount(); ++r) gl[value(accounts, r, "GLAccNo")] = value(accounts, r, "Description");
        std::vector<Doc> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // Both the account number and the branch code must be filled for a "Y". A creditor
            // with an account number but a blank or all-space branch code counts as having no bank
            // details.
            const bool bank = !value(rs, r, "BankAccNo").trimmed().isEmpty() && !value(rs, r, "BankBranchCode").trimmed().isEmpty();
            const QString glNo = value(rs, r, "GLNo").trimmed();
            // Positional initialisation: the fifteen strings first, then the four amounts, then
            // the record id. The count() test before gl[glNo] gives an unknown GL number an empty
            // description without adding an entry to the map.
            out.push_back({value(rs, r, "Account"), value(rs, r, "Name"), value(rs, r, "DocNo"), value(rs, r, "TranDate"),
                           value(rs, r, "PaymentDue"), value(rs, r, "DrCr"), value(rs, r, "TxTp"), value(rs, r, "Reference"),
                           value(rs, r, "SourceBranch"), value(rs, r, "Status"), value(rs, r, "Trade"), value(rs, r, "PayMthd"),
                           bank ? "Y" : "N", gl.count(glNo) ? gl[glNo] : QString(), glNo, rs.value(r, "Amount").toDouble(),
                           rs.value(r, "Discount").toDouble(), rs.value(r, "PaidAmount").toDouble(), rs.value(r, "Balance").toDouble(),
                           rs.value(r, "RecID").toLongLong()});
        }
        return out;
    }
    // Adding 0.0 turns a negative zero into a plain zero. A debit document without discount gives
    // -1 * 0 = -0.0, and the sum removes the minus sign before the value becomes text to compare.
    static QString n2(double v) { return sg_SqlNumber(v + 0.0, 2); }
    // Puts a report column through the same conversion as the expected amounts, so 100 and 100.00
    // compare equal as text.
    QString num(int r, const char* column) const { return n2(rows.value(r, column).toDouble()); }
    // The first, middle and last payment-due dates of the open documents.
    std::tuple<QString, QString, QString> dueDates() {
        // Dates repeat when documents share one, so the middle is the middle document and not the
        // middle of the distinct days: of 5 entries it is index 2, of 4 also index 2. At least one
        // open, dated document must exist, since first() and last() need a non-empty list.
        const QStringList d = column(company("SELECT PaymentDue FROM CRDTxans WHERE CO = '01' AND Balance <> 0 AND PaymentDue <> '' "
                                             "ORDER BY PaymentDue"), "PaymentDue");
        return {d.first(), d[d.size() / 2], d.last()};
    }
    // Runs from the earliest FromDate to the latest ToDate of the company's SysAP rows, so it
    // covers whatever periods that table holds. The two aggregates have no column name and are
    // read by position.
    std::pair<QString, QString> year() {
        const auto ap = company("SELECT MIN(FromDate), MAX(ToDate) FROM SysAP WHERE CO = '01'");
        return {ap.value(0, 0).toString(), ap.value(0, 1).toString()};
    }
};

// ---- RCR015 ----

TEST_F(Rcr015, PaymentDueListRowsForEachCriteriaCase) {
    // The expected rows come from ledger(), which is fixed to branch HO, so the session has to be
    // logged in to that branch before the form opens.
    logIn("HO");
    const auto [first, middle, last] = dueDates();
    struct Case {
        const char* what;
        QString account, from, to;
        // bank and sumDetail do not narrow the selection: the filter below ignores them, and they
        // are expected back unchanged in the BankDet and Details columns of each row.
        const char *payMethod, *bank, *open, *sumDetail;
        // The criteria lines the report should carry, in order. A criterion left empty or at *ALL*
        // adds no line, and neither do the bank details and summary choices, as the cheque case
        // shows with its bank option at Y.
        QStringList lines;
    } cases[] = {
        {"all accounts, the whole range", "", first, last, "*ALL*", "N", "N", "S",
         {"Payment Due Date-From=" + first, "Payment Due Date-To=" + last}},
        {"one account", "BOL001", first, last, "*ALL*", "N", "N", "D",
         {"Account=BOL001", "Payment Due Date-From=" + first, "Payment Due Date-To=" + last}},
        {"cheque payers", "", first, last, "CHEQUE", "Y", "N", "S",
         {"Payment Due Date-From=" + first, "Payment Due Date-To=" + last, "Payment Method=CHEQUE"}},
        {"open accounts only", "", first, last, "*ALL*", "Y", "Y", "D",
         {"Payment Due Date-From=" + first, "Payment Due Date-To=" + last, "Status=OPEN"}},
        {"no dates: every open document, undated ones too", "", "", "", "*ALL*", "N", "N", "S", {}},
        {"due from the middle on", "", middle, "", "*ALL*", "N", "N", "S", {"Payment Due Date-From=" + middle}},
    };
    const std::vector<Doc> docs = ledger();
    // Collects the distinct row counts of the cases. Matching rows alone would prove little if the
    // demo data made a filter pointless, for example if each creditor paid by cheque. Six cases
    // must give at least five different sizes.
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a fresh form, so no selection carries over from the case before.
        auto f = open("RCR015");
        EXPECT_EQ(f->Combo("cmbPayMethod")->itemText(0), "*ALL* - Y");
        f->Edit("edAccount")->setText(c.account);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbPayMethod", c.payMethod);
        choose(*f, "cmbBankDetails", c.bank);
        choose(*f, "cmbOpenAccounts", c.open);
        choose(*f, "cmbSumDetail", c.sumDetail);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        // Pointers into docs, which is const and outlives the loop, so they stay valid while the
        // vector is sorted.
        std::vector<const Doc*> want;
        for (const Doc& d : docs) {
            if (d.balance == 0 || (!c.account.isEmpty() && d.account != c.account)) continue;
            // An undated document has an empty due date, which sorts before any date. A from date
            // therefore drops it, even in the whole-range case, while a to date alone would keep
            // it. Only the case without dates brings the undated documents in.
            if ((!c.from.isEmpty() && d.due < c.from) || (!c.to.isEmpty() && d.due > c.to)) continue;
            if (QString(c.payMethod) != "*ALL*" && d.payMthd != c.payMethod) continue;
            if (QString(c.open) == "Y" && d.status != "O") continue;
            want.push_back(&d);
        }
        ASSERT_FALSE(want.empty());
        // The form promises account and document order. The record id only makes the expected
        // order definite when one account has the same document number twice.
        std::sort(want.begin(), want.end(), [](const Doc* x, const Doc* y) {
            return std::tie(x->account, x->docNo, x->recId) < std::tie(y->account, y->docNo, y->recId);
        });
        // Two comparisons with different strictness: the keys must match in order, the full rows
        // only as a sorted set. Two documents with the same account and number may thus come in
        // either order without failing the test.
        QStringList wantKeys, wantRows, gotKeys, gotRows;
        for (const Doc* d : want) {
            // Credits count as owed and debits as the reverse. A debit of 60 with 10 paid and 50
            // open is expected as -60, -10 and a balance of -50, but its 50 stands unsigned in the
            // debit column, with 0 in the credit column.
            const double s = d->drCr == "C" ? 1 : -1;
            wantKeys << d->account + "|" + d->docNo;
            wantRows << QStringList{d->account, d->name, d->docNo, d->tranDate, n2(s * d->amount), n2(s * d->discount),
                                    n2(s * d->paid), n2(d->drCr == "C" ? d->balance : 0), n2(d->drCr == "D" ? d->balance : 0),
                                    n2(s * d->balance), d->due, d->bankAcc, c.bank, QString(c.sumDetail) == "D" ? "Y" : "N",
                                    d->reference}
                            .join('|');
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            gotKeys << value(rows, r, "Account") + "|" + value(rows, r, "DocNo");
            gotRows << QStringList{value(rows, r, "Account"), value(rows, r, "Name"), value(rows, r, "DocNo"), value(rows, r, "TranDate"),
                                   num(r, "InvAmount"), num(r, "DiscountAmount"), num(r, "PaidAmount"), num(r, "CRDBalance"),
                                   num(r, "DebBalance"), num(r, "Balance"), value(rows, r, "PAYMENTDUE"), value(rows, r, "BankAcc"),
                                   value(rows, r, "BankDet"), value(rows, r, "Details"), value(rows, r, "Reference")}
                           .join('|');
        }
        EXPECT_EQ(gotKeys, wantKeys) << "in account and document order";
        EXPECT_EQ(sorted(gotRows), sorted(wantRows));
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 5u) << "each criterion changes the rows";
}

TEST_F(Rcr015, PaymentDueListOpensOnTodaysDueDocuments) {
    logIn("HO");
    auto f = open("RCR015");
    // The form must fill both dates itself with one and the same day. That day is then read off
    // the form instead of computed here, so planting the documents does not depend on the test's
    // own clock.
    ASSERT_FALSE(f->Edit("edFromDate")->text().isEmpty());
    EXPECT_EQ(f->Edit("edFromDate")->text(), f->Edit("edToDate")->text());
    const QString day = f->Edit("edFromDate")->text();
    // Moves the lowest-numbered open document of each head office account to the form's day, which
    // gives the list something to find whatever dates the demo holds. It runs before printing, and
    // the dates on the form are left as they opened.
    gData.Brantel.Execute("UPDATE CRDTxans SET PaymentDue = '" + day + "' WHERE RecID IN (SELECT MIN(RecID) FROM CRDTxans WHERE "
                          "CO = '01' AND Branch = 'HO' AND Balance <> 0 GROUP BY Account)");
    ASSERT_TRUE(print(*f));
    const QStringList want = lines("SELECT Account, DocNo FROM CRDTxans WHERE CO = '01' AND Branch = 'HO' AND Balance <> 0 AND "
                                   "PaymentDue = '" + day + "' ORDER BY Account, DocNo");
    // Guards against agreement on an empty or trivial list.
    ASSERT_GE(want.size(), 3);
    EXPECT_EQ(reported({"Account", "DocNo"}), want);
    EXPECT_EQ(criteria, QStringList({"Payment Due Date-From=" + day, "Payment Due Date-To=" + day}));
}

// ---- RCR016 ----

TEST_F(Rcr015, DailyPaymentsRowsForEachCriteriaCase) {
    logIn("HO");
    const auto [from, to] = year();
    const QStringList paid = column(company("SELECT TranDate FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDPMT' ORDER BY TranDate"), "TranDate");
    // The date of the middle payment, used as an open-ended start so that the last case keeps part
    // of the payments and leaves the to date empty.
    const QString half = paid[paid.size() / 2];
    struct Case {
        // Each case names a branch, because this form's list does not start with an *ALL* entry.
        // Here sumDetail is no filter either: it comes back in the Details column.
        const char *what, *branch, *account, *type, *payMethod, *sumDetail;
        QString from, to;
        QStringList lines;
    } cases[] = {
        {"head office's payments of the year", "HO", "", "*ALL*", "*ALL*", "S", from, to,
         {"Branch=HO - Head Office", "From Date=" + from, "To Date=" + to}},
        {"branch 02's payments", "02", "", "*ALL*", "*ALL*", "D", from, to,
         {"Branch=02 - Riverside", "From Date=" + from, "To Date=" + to}},
        {"one account", "HO", "BOL001", "*ALL*", "*ALL*", "S", from, to,
         {"Branch=HO - Head Office", "Account=BOL001/Bolton Fasteners", "From Date=" + from, "To Date=" + to}},
        {"trade accounts", "HO", "", "T", "*ALL*", "S", from, to,
         {"Branch=HO - Head Office", "From Date=" + from, "To Date=" + to, "Trade=Y"}},
        {"non-trade accounts", "HO", "", "N", "*ALL*", "S", from, to,
         {"Branch=HO - Head Office", "From Date=" + from, "To Date=" + to, "Trade=N"}},
        {"cheque payers", "HO", "", "*ALL*", "CHEQUE", "S", from, to,
         {"Branch=HO - Head Office", "From Date=" + from, "To Date=" + to, "Payment Method=CHEQUE"}},
        {"from the second half", "HO", "", "*ALL*", "*ALL*", "S", half, "", {"Branch=HO - Head Office", "From Date=" + half}},
    };
    const std::vector<Doc> docs = ledger();
    // The daily list takes payments and their reversals, four types in all, where the GL class
    // list further down takes CRDPMT alone.
    const QSet<QString> types{"CRDPMT", "CRDPMC", "CRDPRC", "CRDPRV"};
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR016");
        EXPECT_EQ(f->Combo("cmbPayMethod")->itemText(0), "*ALL* - All Payment Methods");
        // The opening state is checked before the case overwrites it: the first branch entry is
        // not *ALL*, and the from date starts at the session's period start.
        EXPECT_NE(f->Combo("cmbBranch")->itemText(0).left(5), "*ALL*");
        EXPECT_EQ(f->Edit("edFromDate")->text(), gAPFromDate);
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edAccount")->setText(c.account);
        // Leaving the field is simulated as well as typing in it, because the criteria line is
        // expected to show the creditor's name after the code: BOL001/Bolton Fasteners. An empty
        // account has nothing to look up.
        if (*c.account) f->lookupExitFor("edAccount");
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbType", c.type);
        choose(*f, "cmbPayMethod", c.payMethod);
        choose(*f, "cmbSumDetail", c.sumDetail);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        QStringList wantDates, wantRows, gotDates, gotRows;
        for (const Doc& d : docs) {
            // The branch is matched on the source branch, not on the creditor's own. The case for
            // branch 02 therefore expects payments that came from 02 for creditors kept at HO.
            if (!types.contains(d.txTp) || d.source != c.branch || (*c.account && d.account != c.account)) continue;
            if ((!c.from.isEmpty() && d.tranDate < c.from) || (!c.to.isEmpty() && d.tranDate > c.to)) continue;
            // The form's T stands for Trade = Y and its N for Trade = N. A creditor whose Trade is
            // neither, such as one without a master row, appears only under *ALL*.
            if ((QString(c.type) == "T" && d.trade != "Y") || (QString(c.type) == "N" && d.trade != "N")) continue;
            if (QString(c.payMethod) != "*ALL*" && d.payMthd != c.payMethod) continue;
            wantDates << d.tranDate;
            // The sign follows the transaction type, not drCr: CRDPMT and CRDPMC add, CRDPRC and
            // CRDPRV subtract.
            const double s = d.txTp == "CRDPMT" || d.txTp == "CRDPMC" ? 1 : -1;
            wantRows << QStringList{d.tranDate, d.account, d.name, d.txTp, d.docNo, d.reference, d.glNo, d.glDesc, n2(s * d.amount),
                                    QString(c.sumDetail) == "D" ? "Y" : "N"}
                            .join('|');
        }
        ASSERT_FALSE(wantRows.isEmpty());
        // Only the order of the days is checked. Payments within one day may come in any order,
        // which is why the full rows are compared sorted.
        wantDates.sort();
        for (int r = 0; r < rows.rowCount(); ++r) {
            gotDates << value(rows, r, "TranDate");
            gotRows << QStringList{value(rows, r, "TranDate"), value(rows, r, "Account"), value(rows, r, "Name"), value(rows, r, "TxTp"),
                                   value(rows, r, "DocNo"), value(rows, r, "Reference"), value(rows, r, "GLNo").trimmed(),
                                   value(rows, r, "Description"), num(r, "Amount"), value(rows, r, "Details")}
                           .join('|');
        }
        EXPECT_EQ(gotDates, wantDates) << "in date order";
        EXPECT_EQ(sorted(gotRows), sorted(wantRows));
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(wantRows.size()));
    }
    EXPECT_GE(counts.size(), 5u);
}

// Payments and their reversals: a reversal takes the payment back.
TEST_F(Rcr015, DailyPaymentsReversalsCarryTheNegatedAmount) {
    logIn("HO");
    // All amounts are stored positive, so the minus signs expected below can only come from the
    // report. Each payment type has a day of its own, which fixes the order of the rows, and the
    // invoice on the last day shows that other types stay out of the range.
    gData.Brantel.Execute("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, DrCr, Amount) VALUES "
                          "('01', 'HO', 'HO', 'ABR001', 'CRDPMT', 1, 'P1', '2019/05/01', 'D', 100), "
                          "('01', 'HO', 'HO', 'ABR001', 'CRDPMC', 2, 'P2', '2019/05/02', 'D', 40), "
                          "('01', 'HO', 'HO', 'ABR001', 'CRDPRC', 3, 'P3', '2019/05/03', 'C', 40), "
                          "('01', 'HO', 'HO', 'ABR001', 'CRDPRV', 4, 'P4', '2019/05/04', 'C', 100), "
                          "('01', 'HO', 'HO', 'ABR001', 'CRDINV', 5, 'I5', '2019/05/04', 'C', 900)");
    auto f = open("RCR016");
    f->Edit("edFromDate")->setText("2019/05/01");
    f->Edit("edToDate")->setText("2019/05/31");
    ASSERT_TRUE(print(*f));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r) got << value(rows, r, "TxTp") + "|" + num(r, "Amount");
    EXPECT_EQ(got, QStringList({"CRDPMT|100.00", "CRDPMC|40.00", "CRDPRC|-40.00", "CRDPRV|-100.00"}));
}

// Nothing found is said and the empty report still shows; a selection the
// server refuses is said and no report runs.
TEST_F(Rcr015, DailyPaymentsSayNothingFoundAndStopOnAnError) {
    logIn("HO");
    {
        auto f = open("RCR016");
        f->Edit("edFromDate")->setText("2019/01/01");
        f->Edit("edToDate")->setText("2019/01/02");
        // Cleared so that the message looked for below can only come from this run.
        sg_RecordedDialogs().clear();
        // The test compares runs before and after: a report with no rows still counts as one run,
        // while the refused selection further down must leave the number unchanged.
        const int before = runs;
        ASSERT_TRUE(print(*f));
        EXPECT_EQ(runs, before + 1);
        EXPECT_EQ(rows.rowCount(), 0);
        EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("No Payment Data Found for Selection Criteria"))
            << sg_RecordedDialogs().join("\n").toStdString();
    }
    // The list takes its GL descriptions from this table, so the selection fails at print time
    // while the form itself still opens. The message names CRDTxans, the table the selection is
    // made on, and not the one dropped.
    gData.Brantel.Execute("DROP TABLE GLGAccMaster");
    auto f = open("RCR016");
    sg_RecordedDialogs().clear();
    const int before = runs;
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(runs, before) << "no report on a refused selection";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: CRDTxans :-")) << sg_RecordedDialogs().join("\n").toStdString();
}

// "Summary / Details" chooses what prints: the day totals alone, or each
// payment under its day.
TEST_F(Rcr015, DailyPaymentsSummaryPrintsTheDaysOnly) {
    logIn("HO");
    const auto [from, to] = year();
    struct Case {
        const char* sumDetail;
        bool payments;
    } cases[] = {{"S", false}, {"D", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sumDetail);
        auto f = open("RCR016");
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbSumDetail", c.sumDetail);
        ASSERT_TRUE(print(*f, true));
        // Rows are there in both modes, and the first one's document number is read from them
        // either way. The choice only affects what the PDF shows, so the text is checked instead
        // of the row count.
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains("Total " + value(rows, 0, "TranDate")));
        EXPECT_EQ(pdfText.contains(value(rows, 0, "DocNo")), c.payments) << "the first payment's document number";
    }
}

// ---- RCR017 ----

TEST_F(Rcr015, PaymentsWithGLClassRowsForEachCriteriaCase) {
    logIn("HO");
    const auto [from, to] = year();
    const QStringList paid = column(company("SELECT TranDate FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDPMT' ORDER BY TranDate"), "TranDate");
    const QString half = paid[paid.size() / 2];
    struct Case {
        // Goes into cmbSumDetail, which on this form picks the sequence instead of summary or
        // details: D orders by date, T by GL class.
        const char *what, *branch, *type, *seq;
        QString from, to;
        QStringList lines;
    } cases[] = {
        {"every branch by date", "*ALL*", "*ALL*", "D", from, to, {"From Date=" + from, "To Date=" + to}},
        {"branch 02", "02", "*ALL*", "D", from, to, {"Branch=02 - Riverside", "From Date=" + from, "To Date=" + to}},
        {"trade accounts by GL class", "HO", "T", "T", from, to,
         {"Branch=HO - Head Office", "From Date=" + from, "To Date=" + to, "Trade=Y"}},
        {"non-trade accounts", "*ALL*", "N", "D", "", "", {"Trade=N"}},
        {"every payment by GL class", "*ALL*", "*ALL*", "T", "", half, {"To Date=" + half}},
    };
    const std::vector<Doc> docs = ledger();
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR017");
        // No period is proposed here, unlike on the daily payments form, so a case with empty
        // dates covers the whole ledger.
        EXPECT_TRUE(f->Edit("edFromDate")->text().isEmpty());
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbType", c.type);
        choose(*f, "cmbSumDetail", c.seq);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        std::vector<const Doc*> want;
        for (const Doc& d : docs) {
            // Reversals and the other payment types are left out, and so the amount is expected
            // below without any sign change.
            if (d.txTp != "CRDPMT" || (QString(c.branch) != "*ALL*" && d.source != c.branch)) continue;
            if ((!c.from.isEmpty() && d.tranDate < c.from) || (!c.to.isEmpty() && d.tranDate > c.to)) continue;
            if ((QString(c.type) == "T" && d.trade != "Y") || (QString(c.type) == "N" && d.trade != "N")) continue;
            want.push_back(&d);
        }
        ASSERT_FALSE(want.empty());
        const bool byClass = QString(c.seq) == "T";
        // The class order goes by GL description, not number, so payments without a description
        // come first. The record id settles ties, which makes the order complete; the rows are
        // then compared in sequence, not sorted as for the other lists.
        std::sort(want.begin(), want.end(), [&](const Doc* x, const Doc* y) {
            return byClass ? std::tie(x->glDesc, x->recId) < std::tie(y->glDesc, y->recId)
                           : std::tie(x->tranDate, x->recId) < std::tie(y->tranDate, y->recId);
        });
        QStringList wantRows;
        for (const Doc* d : want)
            wantRows << QStringList{d->tranDate, d->account, d->name, d->payMthd, d->reference, n2(d->amount),
                                    d->trade == "Y" ? "TRADE" : "Non-TRADE", d->glDesc}
                            .join('|');
        QStringList gotRows;
        for (int r = 0; r < rows.rowCount(); ++r)
            gotRows << QStringList{value(rows, r, "TRANDATE"), value(rows, r, "ACCOUNT"), value(rows, r, "NAME"), value(rows, r, "PAYMTHD"),
                                   value(rows, r, "REFERENCE"), num(r, "AMOUNT"), value(rows, r, "TRADE"), value(rows, r, "Description")}
                           .join('|');
        EXPECT_EQ(gotRows, wantRows);
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 4u);
}

// ---- RCR019 ----

TEST_F(Rcr015, PaymentsForecastRowsForEachCriteriaCase) {
    logIn("HO");
    const auto [first, middle, last] = dueDates();
    struct Case {
        const char *what, *branch, *status, *sumDetail;
        QString from, to;
        QStringList lines;
    } cases[] = {
        {"every open document", "*ALL*", "*ALL*", "S", "", "", {}},
        {"the creditor branch, due up to the middle", "HO", "*ALL*", "D", first, middle,
         {"Branch=HO - Head Office", "From Date=" + first, "To Date=" + middle}},
        {"branch 01's documents", "01", "*ALL*", "S", "", "", {"Branch=01 - Millbrook"}},
        {"accounts on hold", "*ALL*", "H", "S", "", "", {"Account Status=H"}},
        {"open accounts from the middle on", "*ALL*", "O", "S", middle, "", {"From Date=" + middle, "Account Status=O"}},
    };
    const std::vector<Doc> docs = ledger();
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR019");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbSumDetail", c.sumDetail);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        // Keyed by due date, then account, so walking the map yields the expected row order
        // directly. Undated documents have an empty key and come first. A new entry starts at a
        // total of 0.
        std::map<std::pair<QString, QString>, std::pair<const Doc*, double>> days;
        for (const Doc& d : docs) {
            // Skips balances of zero or below, and then filters on the source branch as the daily
            // list does.
            if (d.balance <= 0 || (QString(c.branch) != "*ALL*" && d.source != c.branch)) continue;
            if ((!c.from.isEmpty() && d.due < c.from) || (!c.to.isEmpty() && d.due > c.to)) continue;
            if (QString(c.status) != "*ALL*" && d.status != c.status) continue;
            auto& day = days[{d.due, d.account}];
            // Any document of the account will do here: only the name and status are taken from
            // it, and those come from the creditor master.
            day.first = &d;
            // A credit of 200 and a debit of 50 due the same day give one row of 150. A day whose
            // documents cancel out still has its row, with a total of 0.
            day.second += d.drCr == "C" ? d.balance : -d.balance;
        }
        QStringList want, got;
        for (const auto& [key, day] : days) {
            // The weekday is worked out separately from the report, with the language fixed to
            // English so the machine's locale plays no part: 2020/06/30 gives Tuesday. An empty
            // due date makes an invalid QDate, and the name stays empty.
            const QDate date = QDate::fromString(key.first, "yyyy/MM/dd");
            want << QStringList{key.second, day.first->name, day.first->status,
                                date.isValid() ? QLocale(QLocale::English).dayName(date.dayOfWeek()) : QString(), key.first,
                                n2(day.second), QString(c.sumDetail) == "D" ? "Y" : "N"}
                        .join('|');
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString due = value(rows, r, "PAYMENTDUE");
            got << QStringList{value(rows, r, "ACCOUNT"), value(rows, r, "NAME"), value(rows, r, "STATUS"), value(rows, r, "DAYNAME"),
                               due, num(r, "TOTAL"), value(rows, r, "Details")}
                       .join('|');
        }
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(got, want) << "one row per due date and account, in that order";
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 4u);
}

// A debit document due on a day takes its balance off the day's total.
TEST_F(Rcr015, PaymentsForecastDebitsReduceTheirDay) {
    logIn("HO");
    // Latest due date first, so row 0 gives the account and day on which the debit notes are
    // planted.
    const auto invoice = company("SELECT Account, PaymentDue, Balance FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDINV' AND Balance > 0 "
                                 "ORDER BY PaymentDue DESC, RecID");
    ASSERT_GT(invoice.rowCount(), 0);
    const QString account = value(invoice, 0, "Account"), due = value(invoice, 0, "PaymentDue");
    // Two debit notes on the invoice's day: D9 of 60 with 10 paid leaves 50 open, D10 of 70 is
    // fully paid and leaves 0. The report must use the open balance, not the amount of 60 or 70.
    gData.Brantel.Execute("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, DrCr, Amount, "
                          "PaidAmount, Balance, PaymentDue) VALUES ('01', 'HO', 'HO', '" + account + "', 'CRDDBN', 9, 'D9', '" + due +
                          "', 'D', 60, 10, 50, '" + due + "'), ('01', 'HO', 'HO', '" + account + "', 'CRDDBN', 10, 'D10', '" + due +
                          "', 'D', 70, 70, 0, '" + due + "')");
    auto f = open("RCR019");
    // The invoice may come from any source branch while the debit notes are planted under HO, so a
    // single branch could miss one side of the sum.
    choose(*f, "cmbBranch", "*ALL*");
    f->Edit("edFromDate")->setText(due);
    f->Edit("edToDate")->setText(due);
    ASSERT_TRUE(print(*f));
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "ACCOUNT") == account) total += rows.value(r, "TOTAL").toDouble();
    // Adds up the invoices this account has on that day, since the forecast joins them in one row.
    // With invoices of 120 and 80 the expected total is 200 - 50 = 150.
    double balance = 0;
    for (int r = 0; r < invoice.rowCount(); ++r)
        if (value(invoice, r, "Account") == account && value(invoice, r, "PaymentDue") == due) balance += invoice.value(r, "Balance").toDouble();
    EXPECT_EQ(n2(total), n2(balance - 50)) << "the open debit note less, the settled one not at all";
}

// ---- ties ----

// What two lists print of the same documents agrees: the open balances of
// the due list and of the forecast, the payments of the daily list and of
// the GL class list.
TEST_F(Rcr015, TotalsAgreeAcrossThePaymentLists) {
    logIn("HO");
    // Reads the rows of the latest print, so each total has to be taken before the next form
    // prints; dueTotal and dailyTotal are kept for that reason.
    const auto total = [&](const char* column) {
        double sum = 0;
        for (int r = 0; r < rows.rowCount(); ++r) sum += rows.value(r, column).toDouble();
        return n2(sum);
    };
    auto due = open("RCR015");
    // The due list opens on a single day. Emptying both dates widens it to every open document,
    // undated ones included, which is what the forecast is compared over.
    due->Edit("edFromDate")->clear();
    due->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*due));
    const QString dueTotal = total("Balance");
    auto forecast = open("RCR019");
    choose(*forecast, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*forecast));
    EXPECT_EQ(total("TOTAL"), dueTotal) << "the due list and the forecast over every open document";
    // Two empty lists would also agree, so the common total must not be zero.
    EXPECT_NE(dueTotal, n2(0));

    const auto [from, to] = year();
    auto daily = open("RCR016");
    daily->Edit("edFromDate")->setText(from);
    daily->Edit("edToDate")->setText(to);
    ASSERT_TRUE(print(*daily));
    const QString dailyTotal = total("Amount");
    auto classed = open("RCR017");
    // The daily list covers one branch, here left as the form opens, so the GL class list is
    // narrowed to HO to match. The daily list also nets CRDPMC, CRDPRC and CRDPRV, which the other
    // leaves out; the totals can agree only while those three add up to zero in the demo.
    choose(*classed, "cmbBranch", "HO");
    classed->Edit("edFromDate")->setText(from);
    classed->Edit("edToDate")->setText(to);
    ASSERT_TRUE(print(*classed));
    EXPECT_EQ(total("AMOUNT"), dailyTotal) << "head office's payments of the year";
    EXPECT_NE(dailyTotal, n2(0));
}

// ---- PDFs ----

// A summary prints no heading over what it leaves empty (the columns of
// the details, the groups' headers), only its totals under their headings;
// its details print every heading. The forecast's documents without a due
// date are a group of their own, with no weekday.
TEST_F(Rcr015, SummariesHeadOnlyTheirTotalsAndAnUndatedDueHasNoWeekday) {
    logIn("HO");
    const auto [from, to] = year();
    struct Case {
        const char* code;
        const char* sumDetail;
        std::vector<std::pair<const char*, QString>> edits;
        // Shown texts are searched for literally, hidden ones as regular expressions, so a hidden
        // entry may hold a pattern such as Due\s+Monday, which matches across spaces or a line
        // break.
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"RCR015", "S", {{"edFromDate", ""}, {"edToDate", ""}}, {"Amount", "Balance"}, {"Doc No", "Reference", "Due Date", "Bank"}},
        {"RCR015", "D", {{"edFromDate", ""}, {"edToDate", ""}}, {"Amount", "Balance", "Doc No", "Reference", "Due Date"}, {}},
        {"RCR016", "S", {{"edFromDate", from}, {"edToDate", to}}, {"Amount"}, {"Doc No", "Reference", "GL Account", "Name"}},
        {"RCR016", "D", {{"edFromDate", from}, {"edToDate", to}}, {"Amount", "Doc No", "GL Account"}, {}},
        {"RCR019", "S", {}, {"Due", "Total without a due date"}, {"Account", "Name", "Status", "No due date", "Due\\s+Monday"}},
        {"RCR019", "D", {}, {"Due", "Account", "Name", "Status", "No due date", "Total without a due date"}, {"Due\\s+Monday"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.sumDetail);
        auto f = open(c.code);
        for (const auto& [edit, text] : c.edits) f->Edit(edit)->setText(text);
        choose(*f, "cmbSumDetail", c.sumDetail);
        ASSERT_TRUE(print(*f, true));
        ASSERT_GT(rows.rowCount(), 0);
        for (const char* t : c.shown) EXPECT_TRUE(pdfText.contains(QLatin1String(t))) << "no \"" << t << "\" in\n" << pdfText.toStdString();
        // The word boundaries keep a hidden heading from matching inside a longer word: Bank would
        // not be found in Banking.
        for (const char* t : c.hidden)
            EXPECT_FALSE(pdfText.contains(QRegularExpression(QStringLiteral("\\b") + QLatin1String(t) + QStringLiteral("\\b"))))
                << "\"" << t << "\" in\n" << pdfText.toStdString();
    }
}

TEST_F(Rcr015, EachPaymentListRendersToPdf) {
    logIn("HO");
    const auto [from, to] = year();
    struct Case {
        const char* code;
        std::vector<std::pair<const char*, QString>> edits;
        // Details are chosen where the form offers them, because texts such as BOL001 and CRDPMT
        // belong to single documents and a summary leaves those out. For RCR017 the same combo
        // selects the GL class order.
        std::vector<std::pair<const char*, const char*>> combos;
        std::vector<const char*> texts;
    } cases[] = {
        {"RCR015", {{"edFromDate", ""}, {"edToDate", ""}}, {{"cmbSumDetail", "D"}, {"cmbBankDetails", "Y"}, {"cmbOpenAccounts", "Y"}},
         {"Payments Due List", "OPEN", "BOL001", "Credit Balance", "Grand Total"}},
        {"RCR016", {{"edFromDate", from}, {"edToDate", to}}, {{"cmbSumDetail", "D"}},
         {"Daily Payments List", "From Date", "CRDPMT", "GL Account", "Grand Total"}},
        {"RCR017", {{"edFromDate", from}, {"edToDate", to}}, {{"cmbSumDetail", "T"}},
         {"Payments with GL Class", "From Date", "Courier & Freight", "Non-TRADE", "Grand Total"}},
        {"RCR019", {}, {{"cmbSumDetail", "D"}}, {"Payments Forecast", "Branch", "Friday", "Grand Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto f = open(c.code);
        for (const auto& [edit, text] : c.edits) f->Edit(edit)->setText(text);
        for (const auto& [combo, item] : c.combos) choose(*f, combo, item);
        ASSERT_TRUE(print(*f, true));
        // An empty path means no PDF was written. Stopping here reports the run's own error text
        // instead of a row of missing words.
        ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
        for (const char* s : c.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << c.code << " PDF lacks \"" << s << "\"";
    }
}

}  // namespace
