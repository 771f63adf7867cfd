// The footer rows of the tools' grids on the demo: the statements' Debit,
// Credit and Doc.Balance, the posting trace's Debit and Credit under
// "Posting Total" (a trace balances), and the document view's money
// columns; each against sums asked of the ledgers directly, and following
// the grid's filter.
#include "support/AccountsFixture.h"

#include "core/SysFuncGlobal.h"
#include "core/ui/BrtGrid.h"
#include "tools/accounts/TfrmCRD103.h"
#include "tools/accounts/TfrmDEB105.h"
#include "tools/accounts/TfrmDEB108.h"
#include "tools/ledger/TfrmGLG302.h"

#include <memory>

namespace {

// Checks the totals a grid shows in its footer against sums that SQL takes straight from the
// ledger tables. Each test puts its selection into the global return variables, builds a form and
// calls FormShow, which reads them; so the variables have to be filled first. The expected figures
// come from a separate query with the same restrictions as the form, and expectFooter compares
// both the number and its formatted text. The three tests cover the debtor and creditor
// statements, the posting trace and the document view.
class ToolGridFooters : public AccountsTest {
protected:
    // Opens a statement for one account and a period range. fromSlot is the index of the first
    // period and the slot after it takes the last, because the two statements read different
    // slots: 1 and 2 for the debtor's, 11 and 12 for the creditor's.
    template <class Form>
    std::unique_ptr<Form> statement(const QString& account, int from, int to, int fromSlot) {
        gRetText[1] = account;
        gRetText[2] = "opened from a report";
        gRetInteger[fromSlot] = from;
        gRetInteger[fromSlot + 1] = to;
        auto form = std::make_unique<Form>();
        form->FormShow();
        return form;
    }
    // The footer's sums against the expected ones: the value to the cent
    // and the text in the money format.
    static void expectFooter(const BrtGrid& grid, const QString& column, double want, const std::string& what) {
        EXPECT_NEAR(grid.footerValue(column), want, 0.005) << what << ": " << column.toStdString();
        // The text is compared exactly, so the expected sum goes through cents() first; a raw sum
        // of doubles can carry a tiny binary remainder.
        EXPECT_EQ(grid.footerText(column), sg_FormatNumber(cents(want), 2)) << what << ": " << column.toStdString();
    }
    // Sums of a ledger's rows: debit, credit and the open balances signed
    // the statement's way (a debtor's credits and a creditor's debits
    // negative).
    struct Sums {
        double debit, credit, docBalance;
    };
    // The where text is appended to the account condition as it stands, so it must be empty or
    // begin with " AND".
    static Sums ledgerSums(const QString& table, const QString& branch, const QString& account, const QString& where, bool debtor) {
        // With an open debit of 100 and an open credit of 30, a debtor's sum is 70 and a
        // creditor's is -70.
        const QString sign = debtor ? "CASE WHEN DrCr = 'D' THEN Balance ELSE -Balance END" : "CASE WHEN DrCr = 'D' THEN -Balance ELSE Balance END";
        const auto rs = gData.Brantel.OpenDataSet("SELECT SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE 0 END), SUM(CASE WHEN DrCr = 'D' THEN 0 ELSE "
                                                  "Amount END), SUM(" + sign + "), COUNT(*) FROM " + table + " WHERE CO = '01' AND Branch = " +
                                                  sg_Quoted(branch) + " AND Account = " + sg_Quoted(account) + where);
        // SUM over no rows gives NULL, which reads as 0 and would agree with the footer of an
        // empty grid. The row count keeps such a case from passing without testing anything.
        EXPECT_GT(rs.value(0, 3).toInt(), 0) << "the demo has rows for " << account.toStdString() << where.toStdString();
        return {rs.value(0, 0).toDouble(), rs.value(0, 1).toDouble(), rs.value(0, 2).toDouble()};
    }
};

TEST_F(ToolGridFooters, StatementsSumDebitCreditAndDocBalanceOfTheLinesShown) {
    const QString creditor = query("SELECT Account FROM CRDTxans WHERE CO = '01' GROUP BY Account ORDER BY COUNT(*) DESC").first();
    // The creditor's most frequent type other than CRDINV, so the filter case below has rows to
    // show while any invoices are left out.
    const QString creditorType = query("SELECT TxTp FROM CRDTxans WHERE CO = '01' AND Account = " + sg_Quoted(creditor) +
                                       " AND TxTp <> 'CRDINV' GROUP BY TxTp ORDER BY COUNT(*) DESC").first();
    struct Case {
        bool debtor;
        QString account;
        int from, to;
        bool unallocated;
        QString gridType;  // a filter of the grid on TxTp; empty none
    } cases[] = {
        {true, "ABE001", 101, 113, false, ""},
        {true, "ABE001", 108, 111, false, ""},
        {true, "OBR001", 101, 113, true, ""},
        {true, "ABE001", 101, 113, false, "POSASL"},
        {false, creditor, 101, 113, false, ""},
        {false, creditor, 110, 112, false, ""},
        {false, creditor, 101, 113, true, ""},
        {false, creditor, 101, 113, false, creditorType},
    };
    for (const Case& c : cases) {
        const std::string what = QStringLiteral("%1 %2 %3..%4%5%6").arg(c.debtor ? "debtor" : "creditor", c.account).arg(c.from).arg(c.to)
                                     .arg(c.unallocated ? " unallocated" : "", c.gridType.isEmpty() ? "" : " grid filter " + c.gridType)
                                     .toStdString();
        SCOPED_TRACE(what);
        std::unique_ptr<StatementFormBase> form;
        // The last argument is the slot of the first period, which differs between the two forms.
        if (c.debtor) form = statement<TfrmDEB105>(c.account, c.from, c.to, 1);
        else form = statement<TfrmCRD103>(c.account, c.from, c.to, 11);
        // The box is set before BuildGrid so that the rows are built with it.
        form->chkUnAllocated->setChecked(c.unallocated);
        ASSERT_TRUE(form->BuildGrid());
        BrtGrid& grid = form->Grid();
        // The filter is set on a grid that is already built, so the footer has to follow the
        // filtered rows and not keep the totals of the full statement.
        if (!c.gridType.isEmpty()) grid.setFilter(GridFilter{true, {{"TxTp", GridOp::Equal, c.gridType}}});
        // Unallocated lines are expected from every period, so this condition replaces the period
        // range instead of adding to it. Rounding keeps out balances below half a cent: 0.004
        // counts as settled, 0.01 as open.
        QString where = c.unallocated ? QStringLiteral(" AND ROUND(Balance,2) <> 0") : QStringLiteral(" AND AP >= %1 AND AP <= %2").arg(c.from).arg(c.to);
        if (!c.gridType.isEmpty()) where += " AND TxTp = " + sg_Quoted(c.gridType);
        const Sums want = c.debtor ? ledgerSums("DEBTxan", "01", c.account, where, true) : ledgerSums("CRDTxans", "HO", c.account, where, false);
        // isVisibleTo asks whether the bar would show if the form did, so the check holds without
        // the form being on screen.
        ASSERT_TRUE(grid.footerBar()->isVisibleTo(form.get()));
        expectFooter(grid, "Debit", want.debit, what);
        expectFooter(grid, "Credit", want.credit, what);
        expectFooter(grid, "DocBalance", want.docBalance, what);
        EXPECT_EQ(grid.footerText("Balance"), "") << "the running balance has no sum";
    }
}

TEST_F(ToolGridFooters, TheTraceShowsABalancedPostingTotal) {
    // The traces of the demo with the most lines, of a debtor sale and of a
    // creditor invoice.
    QStringList traces = query("SELECT GLTrace FROM GLGAccTxans WHERE CO = '01' AND GLTrace > 0 GROUP BY GLTrace ORDER BY COUNT(*) DESC, GLTrace").mid(0, 2);
    // value(0) gives an empty string when the demo has no such trace, which the first assertion in
    // the loop then reports.
    traces << query("SELECT GLTrace FROM DEBTxan WHERE CO = '01' AND TxTp = 'POSASL' AND GLTrace > 0 ORDER BY RecID").value(0)
           << query("SELECT GLTrace FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDINV' AND GLTrace > 0 ORDER BY RecID").value(0);
    for (const QString& trace : traces) {
        SCOPED_TRACE("trace " + trace.toStdString());
        ASSERT_FALSE(trace.isEmpty());
        // Clears what an earlier round or test left behind. A leftover period or transaction type
        // would narrow the trace, and its footer would no longer match the sum of the whole
        // posting.
        sg_ClearReturnVars(QString());
        gRetInteger[1] = trace.toInt();
        gRetText[1] = "*ALL*";
        TfrmGLG302 form;
        form.FormShow();
        ASSERT_GT(form.RowCount(), 1);
        // Restricted to the company because another company can hold lines under the same trace
        // number.
        const auto sums = gData.Brantel.OpenDataSet("SELECT SUM(Debit), SUM(Credit) FROM GLGAccTxans WHERE CO = '01' AND GLTrace = " + trace);
        const BrtGrid& grid = form.Grid();
        expectFooter(grid, "Debit", sums.value(0, 0).toDouble(), "trace " + trace.toStdString());
        expectFooter(grid, "Credit", sums.value(0, 1).toDouble(), "trace " + trace.toStdString());
        EXPECT_EQ(grid.footerText("Debit"), grid.footerText("Credit")) << "the posting balances";
        // Two footers that are both zero would also agree, so the balance check above needs a
        // total greater than zero.
        EXPECT_GT(grid.footerValue("Debit"), 0);
        EXPECT_EQ(grid.footerText("Description"), "Posting Total");
        // The "Posting Total" label sits in this column's footer and would not be seen if the
        // column were hidden.
        EXPECT_TRUE(grid.isColumnVisible("Description"));
    }
}

TEST_F(ToolGridFooters, TheDocumentViewSumsItsMoneyColumns) {
    // Document number and account come back as one text joined by '|', which section() splits
    // again below. More than two detail rows are required so that the footer has something to add
    // up.
    const QString sale = query("SELECT h.DocNo + '|' + h.Account FROM DOCHeader h WHERE h.CO = '01' AND h.TxTp = 'POSASL' AND "
                               "(SELECT COUNT(*) FROM DOCDetails d WHERE d.CO = h.CO AND d.TxTp = h.TxTp AND d.DocNo = h.DocNo) > 2 ORDER BY h.RecID")
                             .value(0);
    const QString payment = query("SELECT h.DocNo + '|' + h.Account FROM DOCHeader h WHERE h.CO = '01' AND h.TxTp = 'DEBPMT' AND "
                                  "(SELECT COUNT(*) FROM DOCDetails d WHERE d.CO = h.CO AND d.TxTp = h.TxTp AND d.DocNo = h.DocNo) > 1 ORDER BY h.RecID")
                                .value(0);
    ASSERT_FALSE(sale.isEmpty());
    ASSERT_FALSE(payment.isEmpty());
    struct Case {
        const char* txTp;
        QString doc;
        bool lines;  // the lines grid; else the allocations
        QStringList columns;
    } cases[] = {
        {"POSASL", sale, true, {"LineTotalIncl", "LineTotalExcl", "LineVAT", "LineDiscount", "PriceIncl", "Profit"}},
        {"DEBPMT", payment, false, {"BaseDocAmnt", "BasePayAmnt", "BasePayDisc", "BaseDocBal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.txTp);
        sg_ClearReturnVars(QString());
        gRetText[1] = c.doc.section('|', 1, 1);
        gRetText[2] = "name";
        gRetText[3] = c.doc.section('|', 0, 0);
        gRetText[4] = c.txTp;
        TfrmDEB108 form;
        form.FormShow();
        // Lines and allocations sit in different grids, but both are checked against DOCDetails,
        // so one sum query serves both cases.
        const BrtGrid& grid = c.lines ? form.Lines() : form.Allocations();
        ASSERT_GT(grid.filteredRowCount(), 1);
        for (const QString& column : c.columns) {
            // The column name is used both in the SQL and to find the footer, so a name added to a
            // case must exist in the table and in the grid.
            const double want = number("SELECT SUM(" + column + ") FROM DOCDetails WHERE CO = '01' AND Branch = '01' AND TxTp = " +
                                       sg_Quoted(c.txTp) + " AND DocNo = " + sg_Quoted(c.doc.section('|', 0, 0)));
            expectFooter(grid, column, want, c.txTp);
        }
    }
}

}  // namespace
