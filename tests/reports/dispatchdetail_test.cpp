// RST071 dispatch detail, driven through its form on the demo: every line
// of the debtor branch's dispatches of each criteria case against the
// dispatch tables read on their own, with its balance and box counts.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <cmath>
#include <set>

namespace {

// Runs RST071 through its form and compares the rows that come back with the same lines worked out
// here from SQL. expected() and reportedLines() build the same eleven-part, pipe-joined string per
// dispatch line, so whole lists can be compared as text after sorting, while row order is checked
// separately. A case fills the form's fields, prints, and then reads rows and criteria, which
// belong to that print. The remaining tests cover a range without dispatches and the text of the
// PDF.
class DispatchDetail : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // expected() has branch '01' written into its SQL, so the session's debtor branch must
        // match it for both sides to cover the same dispatches.
        gDebtorBranch = "01";
    }
    // Rounds to the nearest whole box, by default with halves going to the even number: 5 / 2 =
    // 2.5 gives 2 and 7 / 2 = 3.5 gives 4. The box size must not be zero; expected() puts 1 in its
    // place before calling.
    static QString boxes(double qty, double box) { return QString::number(qty == 0 ? 0 : std::trunc(std::nearbyint(qty / box))); }
    QStringList expected(const QString& from, const QString& to, const QString& status, const QString& account, const QString& rep,
                         bool excludeDispatched) {
        // Inner joins, so a dispatch without its invoice record, document header or detail lines
        // yields nothing. Both ends of the date range are included.
        QString q = "SELECT H.Account, H.DocNo, H.DispatchNo, I.Status, L.StockCode, L.LinkCode, L.InvQty, L.DispatchQty, L.Quantity, "
                    "L.SQMBox FROM DEBDispHdr H JOIN DEBDispInv I ON I.CO = H.CO AND I.Branch = H.Branch AND I.Account = H.Account AND "
                    "I.DocNo = H.DocNo JOIN DOCHeader D ON D.CO = H.CO AND D.Branch = H.Branch AND D.Account = H.Account AND D.TxTp = "
                    "H.TxTp AND D.DocNo = H.DocNo JOIN DEBDispDet L ON L.CO = H.CO AND L.Branch = H.Branch AND L.Account = H.Account "
                    "AND L.DispatchNo = H.DispatchNo WHERE H.CO = '01' AND H.Branch = '01' AND H.DispDate >= " +
                    sg_Quoted(from) + " AND H.DispDate <= " + sg_Quoted(to);
        // An empty account means no account filter, while the rep uses "*ALL*" for the same
        // purpose.
        if (!account.isEmpty()) q += " AND H.Account = " + sg_Quoted(account);
        if (rep != "*ALL*") q += " AND D.SalesRep = " + sg_Quoted(rep);
        const auto rs = company(q);
        // The items of each invoice with a line that has nothing left to dispatch.
        std::set<QString> done;
        // Read without the date range or account, so a zero balance on a later dispatch also
        // removes earlier lines of that item. With 10 invoiced and dispatched as 6 and then 4, the
        // second line's zero balance excludes both.
        const auto zero = company("SELECT DocNo, StockCode, LinkCode FROM DEBDispDet WHERE CO = '01' AND Branch = '01' AND DispatchBalance = 0");
        for (int r = 0; r < zero.rowCount(); ++r)
            done.insert(value(zero, r, "DocNo") + '|' + value(zero, r, "StockCode") + '|' + value(zero, r, "LinkCode"));
        // The lookup below uses at(), which throws on a status other than these three; with status
        // "A" no filter stands before it.
        static const std::map<QString, QString> words{{"O", "Open"}, {"P", "Partial"}, {"C", "Closed"}};
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString st = value(rs, r, "Status");
            // "B" keeps O and P, "A" keeps any status, and another code must match exactly. For
            // "B", a row with C differs from both O and P and is skipped.
            if (status == "B" ? st != "O" && st != "P" : status != "A" && st != status) continue;
            if (excludeDispatched && done.count(value(rs, r, "DocNo") + '|' + value(rs, r, "StockCode") + '|' + value(rs, r, "LinkCode")))
                continue;
            const double inv = rs.value(r, "InvQty").toDouble(), qty = rs.value(r, "Quantity").toDouble();
            // The balance takes off the table's DispatchQty, not this line's Quantity. A missing
            // or zero box size becomes 1, so boxes then equal units. With 10 invoiced, DispatchQty
            // 6, Quantity 4 and box 2, the balance is 4 and the box counts are 5, 2 and 2.
            const double bal = inv - rs.value(r, "DispatchQty").toDouble(), box = rs.value(r, "SQMBox").toDouble() ? rs.value(r, "SQMBox").toDouble() : 1;
            out << QStringList{value(rs, r, "Account"), value(rs, r, "DocNo"), value(rs, r, "DispatchNo"), value(rs, r, "StockCode"),
                               words.at(st), QString::number(inv), QString::number(qty), QString::number(bal), boxes(inv, box),
                               boxes(qty, box), boxes(bal, box)}
                       .join('|');
        }
        return out;
    }
    // The fields must stay in the order used by expected(). The report's DispatchQty is matched
    // with the table's Quantity, and its InvoiceNo with DocNo. Box counts are taken as text, so
    // they must read as plain whole numbers.
    QStringList reportedLines() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "Account"), value(rows, r, "InvoiceNo"), value(rows, r, "DispatchNo"),
                               value(rows, r, "StockCode"), value(rows, r, "Status"),
                               QString::number(rows.value(r, "InvoiceQty").toDouble()),
                               QString::number(rows.value(r, "DispatchQty").toDouble()),
                               QString::number(rows.value(r, "DispatchBal").toDouble()), value(rows, r, "InvBoxes"),
                               value(rows, r, "DispBox"), value(rows, r, "DispBal")}
                       .join('|');
        return out;
    }
};

TEST_F(DispatchDetail, ListsEveryDispatchLineWithItsBalanceAndBoxes) {
    // Account and rep come from a real dispatch, the lowest numbered one from 2024/02/01 on, so
    // that the cases filtering on them have something to find.
    const auto invoice = company("SELECT TOP 1 H.Account, D.SalesRep FROM DEBDispHdr H JOIN DOCHeader D ON D.CO = H.CO AND D.Branch = "
                                 "H.Branch AND D.TxTp = H.TxTp AND D.DocNo = H.DocNo WHERE H.CO = '01' AND H.Branch = '01' AND "
                                 "H.DispDate >= '2024/02/01' ORDER BY H.DispatchNo");
    const QString account = value(invoice, 0, "Account"), rep = value(invoice, 0, "SalesRep");
    // The first case is the widest; each later one changes a single criterion: status, account,
    // rep, the exclusion, or a range of one day.
    const struct {
        const char *from, *to, *status;
        QString account, rep;
        bool exclude;
    } cases[] = {{"2024/02/01", "2024/03/15", "A", "", "*ALL*", false}, {"2024/02/01", "2024/03/15", "B", "", "*ALL*", false},
                 {"2024/02/01", "2024/03/15", "C", "", "*ALL*", false}, {"2024/02/01", "2024/03/15", "A", account, "*ALL*", false},
                 {"2024/02/01", "2024/03/15", "A", "", rep, false},     {"2024/02/01", "2024/03/15", "A", "", "*ALL*", true},
                 {"2024/03/15", "2024/03/15", "A", "", "*ALL*", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2, status %3, account %4, rep %5, exclude %6")
                         .arg(c.from, c.to, c.status, c.account, c.rep)
                         .arg(c.exclude)
                         .toStdString());
        auto f = open("RST071");
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbSalesRep", c.rep);
        f->Edit("edAccount")->setText(c.account);
        // Setting the text by code does not leave the field, so the exit step is called by hand.
        // The criteria check below reads the account's name from edName.
        f->lookupExitFor("edAccount");
        qobject_cast<QCheckBox*>(f->Control("chkDispatched"))->setChecked(c.exclude);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const QStringList want = expected(c.from, c.to, c.status, c.account, c.rep, c.exclude);
        // Without this, an empty report would match an empty expectation and the case would prove
        // nothing.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(reportedLines()), sorted(want));
        // A tab sorts before letters and digits but '|' sorts after them. Account "ab" must come
        // before "ab1", yet "ab|" would sort after "ab1|"; with tabs the shorter value comes
        // first. Lower case keeps capitals from affecting the order.
        QStringList order = reported({"Account", "InvoiceNo", "DispatchNo"});
        for (QString& o : order) o = o.toLower().replace('|', '\t');
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by account, invoice and dispatch";
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to),
                                         "Account=" + (c.account.isEmpty() ? QStringLiteral("All Accounts")
                                                                           : c.account + " - " + f->Edit("edName")->text()),
                                         "SalesRep=" + f->Combo("cmbSalesRep")->currentText(),
                                         "Document Status=" + f->Combo("cmbStatus")->currentText()}));
    }
    // The demo has lines with and without a box size, and the exclusion drops some.
    EXPECT_LT(expected("2024/02/01", "2024/03/15", "A", "", "*ALL*", true).size(), expected("2024/02/01", "2024/03/15", "A", "", "*ALL*", false).size());
    // These two guard the data: without zero sizes the fall-back to 1 goes untried, and without
    // sizes above 1 a missing division could pass unnoticed.
    EXPECT_GT(company("SELECT COUNT(*) FROM DEBDispDet WHERE SQMBox = 0").value(0, 0).toInt(), 0);
    EXPECT_GT(company("SELECT COUNT(*) FROM DEBDispDet WHERE SQMBox > 1").value(0, 0).toInt(), 0);
}

TEST_F(DispatchDetail, NoDispatchesInTheRange) {
    auto f = open("RST071");
    f->Edit("edFromDate")->setText("2020/01/01");
    f->Edit("edToDate")->setText("2020/01/31");
    EXPECT_FALSE(print(*f));
    // The trailing space belongs to the expected message, as the comparison is exact.
    EXPECT_EQ(sg_StatusMessage(1).text, "No Records on DEBDispHdr ");
    EXPECT_EQ(runs, 0);
}

TEST_F(DispatchDetail, PdfShowsHeadingCriteriaRowAndTotal) {
    auto f = open("RST071");
    // The end date is left as the form sets it; the checks below take their values from the rows
    // found.
    f->Edit("edFromDate")->setText("2024/02/01");
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_TRUE(pdfText.contains("Dispatch Detail Report"));
    EXPECT_TRUE(pdfText.contains("Document Status"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "InvoiceNo")));
    EXPECT_TRUE(pdfText.contains("Total " + value(rows, 0, "Account")));
}

}  // namespace
