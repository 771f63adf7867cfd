// RST062 dispatch notes and RST063 dispatch invoices, driven through their
// forms on the demo: the dispatch-note lines and invoices of each criteria
// case against the dispatch tables read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>

namespace {

// Checks two forms that read the same dispatch tables. For RST062, noteLines() joins the tables in
// SQL, filters status, source branch and warehouse in C++, and its strings are compared with the
// printed rows; the RST063 test builds its list of invoices in place. Both go through inStatus(),
// so a status choice means the same in either check. Session values such as the debtor branch and
// the cost rights must be set before printing, and rows, criteria and request are read after it.
class DispatchNotes : public ReportFormTest {
protected:
    // The first argument is the row's status and the second the form's choice; both are strings,
    // so swapping them would compile. "*ALL*" comes from the RST062 cases and "A" from the RST063
    // ones, and both let any status through. "B" accepts O and P: a row with P passes, one with C
    // does not.
    static bool inStatus(const QString& status, const QString& code) {
        return code == "*ALL*" || code == "A" || (code == "B" ? status == "O" || status == "P" : status == code);
    }
    // "invoice|dispatch|line|item|dispatched" of the note lines of a case: the
    // debtor branch's notes not raised from a credit, once per invoice line
    // of the item.
    QStringList noteLines(const QString& branch, const QString& from, const QString& to, const QString& status, const QString& wh) {
        // DOCDetails is joined on stock and link code, not on the line number, so an item standing
        // on two invoice lines returns its dispatch line twice. The inner join to STKMaster drops
        // items that the source branch does not hold. NOT IN also drops rows whose SourceTxTp is
        // null.
        const auto rs = company("SELECT I.Status, L.DocNo, L.DispatchNo, L.[LineNo], L.StockCode, L.WH, L.DispatchQty, D.SourceBranch "
                                "FROM DEBDispDet L JOIN DEBDispHdr H ON H.CO = L.CO AND H.Branch = L.Branch AND H.Account = L.Account "
                                "AND H.DispatchNo = L.DispatchNo JOIN DEBDispInv I ON I.CO = H.CO AND I.Branch = H.Branch AND "
                                "I.TxTp = H.TxTp AND I.DocNo = H.DocNo JOIN DOCDetails D ON D.CO = L.CO AND D.Branch = L.Branch AND "
                                "D.TxTp = L.TxTp AND D.DocNo = L.DocNo AND D.StockCode = L.StockCode AND D.LinkCode = L.LinkCode JOIN STKMaster M ON "
                                "M.CO = D.CO AND M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode "
                                "WHERE L.CO = '01' AND L.Branch = '01' AND H.SourceTxTp NOT IN ('POSCSR', 'POSART') AND H.DispDate >= " +
                                sg_Quoted(from) + " AND H.DispDate <= " + sg_Quoted(to));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (!inStatus(value(rs, r, "Status"), status)) continue;
            // The branch choice is tested against the invoice line's source branch. The debtor
            // branch is a different thing and stays '01' in the SQL.
            if (branch != "*ALL*" && value(rs, r, "SourceBranch") != branch) continue;
            if (wh != "*ALL*" && value(rs, r, "WH") != wh) continue;
            // The quantity goes through a double on both sides, so 4 and 4.00 give the same text.
            out << QStringList{value(rs, r, "DocNo"), value(rs, r, "DispatchNo"), value(rs, r, "LineNo"), value(rs, r, "StockCode"),
                               QString::number(rs.value(r, "DispatchQty").toDouble())}
                       .join('|');
        }
        return out;
    }
};

TEST_F(DispatchNotes, Rst062ListsTheNoteLinesOfTheDebtorBranchByStatusAndWarehouse) {
    // Must agree with the branch '01' written into noteLines().
    gDebtorBranch = "01";
    const struct {
        // The cases move from no filter to status, branch and warehouse together, then to a single
        // day and to partial dispatches up to the day before it.
        const char *branch, *from, *to, *status, *wh, *type;
    } cases[] = {{"*ALL*", "2024/02/01", "2024/03/15", "*ALL*", "*ALL*", "D"}, {"01", "2024/02/01", "2024/03/15", "B", "*ALL*", "G"},
                 {"01", "2024/02/01", "2024/03/15", "C", "01", "D"},        {"01", "2024/03/15", "2024/03/15", "*ALL*", "*ALL*", "D"},
                 {"01", "2024/02/01", "2024/03/14", "P", "*ALL*", "D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, status %4, WH %5").arg(c.branch, c.from, c.to, c.status, c.wh).toStdString());
        auto f = open("RST062");
        // The branch is chosen before the warehouse because it decides which warehouses the second
        // box offers, as the next test shows for "All Branches".
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbWH", c.wh);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbReportType", c.type);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const QStringList want = noteLines(c.branch, c.from, c.to, c.status, c.wh);
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QStringList{value(rows, r, "DocNo"), value(rows, r, "DispatchNo"), value(rows, r, "LineNo"),
                               value(rows, r, "StockCode"), QString::number(rows.value(r, "DispatchQty").toDouble())}
                       .join('|');
        EXPECT_EQ(sorted(got), sorted(want));
        // Lines that share branch, warehouse and description may come in any order and still pass.
        // The tab put in below sorts before letters and digits, so warehouse "w" comes ahead of
        // "w1", which '|' would reverse.
        QStringList order = reported({"SourceBranch", "WH", "Description1"});
        // Each column in its turn, as the query orders them.
        for (QString& o : order) o = o.toLower().replace('|', '\t');
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by branch, warehouse and description";
        // indexOf gives -1 for a column that is not in the result, so the cost column must be
        // absent here, not just empty.
        EXPECT_EQ(rows.indexOf("LastCostExcl"), -1) << "no cost columns without the box";
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Details"), c.type);
        // A criterion left at "*ALL*" prints no line, while the date range is expected in each
        // case. The first case therefore expects one line, and the third, with branch, status and
        // warehouse, four.
        QStringList lines;
        if (QString(c.branch) != "*ALL*") lines << "Source Branch=" + f->Combo("cmbBranch")->currentText();
        lines << QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to);
        if (QString(c.status) != "*ALL*") lines << "Status=" + f->Combo("cmbStatus")->currentText();
        if (QString(c.wh) != "*ALL*") lines << "Warehouse=" + f->Combo("cmbWH")->currentText();
        EXPECT_EQ(criteria, lines);
    }
    // Notes raised from a credit are in the demo, and left out.
    EXPECT_GT(company("SELECT COUNT(*) FROM DEBDispHdr WHERE CO = '01' AND Branch = '01' AND SourceTxTp = 'POSART' AND DispDate >= "
                      "'2024/02/01'").value(0, 0).toInt(), 0);
}

TEST_F(DispatchNotes, Rst062CostsOnlyWithTheBoxAndTheRightAndAWarehouseIsNeeded) {
    gDebtorBranch = "01";
    auto f = open("RST062");
    f->Edit("edFromDate")->setText("2024/02/01");
    qobject_cast<QCheckBox*>(f->Control("chkPrintCosts"))->setChecked(true);
    // One open form is printed twice with different rights, so the change must take effect at
    // print time and not just when the form opens.
    for (const char* right : {"Y", "N"}) {
        SCOPED_TRACE(right);
        // Both rights change together; a user with just one of them is not covered here.
        gAllowViewCost = gAllowViewProfit = right;
        ASSERT_TRUE(print(*f));
        ASSERT_GT(rows.rowCount(), 0);
        // The column must exist under both rights. Without the right its values are null, but the
        // layout stays RST062C because the box is ticked.
        ASSERT_GE(rows.indexOf("TotalCostExcl"), 0);
        EXPECT_EQ(request.repName, "RST062C");
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(rows.value(r, "TotalCostExcl").isNull(), QString(right) == "N");
            EXPECT_EQ(rows.value(r, "Profit").isNull(), QString(right) == "N");
            EXPECT_FALSE(rows.value(r, "LineTotalExcl").isNull()) << "prices are no cost";
        }
    }
    // "All Branches" leaves only "All Warehouses".
    choose(*f, "cmbBranch", "*ALL*");
    EXPECT_EQ(f->Combo("cmbWH")->count(), 1);
    // Index -1 clears the selection, which gives the state without a warehouse that picking from
    // the list cannot reach.
    f->Combo("cmbWH")->setCurrentIndex(-1);
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Select a Valid Warehouse or ALL Warehoused");
}

// Unlike RST062, the range here is on the invoice's DocDate and no debtor branch is set or
// filtered. The branch choice is compared with the source branch in the document header.
TEST_F(DispatchNotes, Rst063ListsTheInvoicesOfTheRangeByStatus) {
    logIn("HO");
    const struct {
        const char *branch, *from, *to, *status;
    } cases[] = {{"*ALL*", "2024/02/01", "2024/03/15", "A"}, {"01", "2024/02/01", "2024/03/15", "B"}, {"02", "2024/02/01", "2024/03/15", "O"},
                 {"*ALL*", "2024/03/01", "2024/03/15", "C"}, {"01", "2024/02/01", "2024/02/29", "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, status %4").arg(c.branch, c.from, c.to, c.status).toStdString());
        auto f = open("RST063");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbStatus", c.status);
        ASSERT_TRUE(print(*f));
        const auto rs = company("SELECT I.DocNo, I.Status, H.SourceBranch FROM DEBDispInv I JOIN DOCHeader H ON H.CO = I.CO AND H.Branch "
                                "= I.Branch AND H.TxTp = I.TxTp AND H.DocNo = I.DocNo WHERE I.CO = '01' AND I.DocDate >= " +
                                sg_Quoted(c.from) + " AND I.DocDate <= " + sg_Quoted(c.to));
        QStringList want;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (inStatus(value(rs, r, "Status"), c.status) && (QString(c.branch) == "*ALL*" || value(rs, r, "SourceBranch") == c.branch))
                want << value(rs, r, "SourceBranch") + '|' + value(rs, r, "DocNo") + '|' + value(rs, r, "Status");
        ASSERT_FALSE(want.isEmpty());
        const QStringList got = reported({"SourceBranch", "DocNo", "Status"});
        EXPECT_EQ(sorted(got), sorted(want));
        // The joined text starts with the branch and then the invoice, so a list equal to its own
        // sorted copy is in the order wanted.
        EXPECT_EQ(got, sorted(got)) << "by branch and invoice";
        // Branch and status lines are expected even when everything is chosen, whereas RST062
        // leaves such lines out.
        EXPECT_EQ(criteria, (QStringList{"Branch=" + f->Combo("cmbBranch")->currentText(), QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to),
                                         "Document Status=" + f->Combo("cmbStatus")->currentText()}));
    }
}

TEST_F(DispatchNotes, PdfsShowHeadingCriteriaRowAndTotal) {
    gDebtorBranch = "01";
    gAllowViewCost = gAllowViewProfit = "Y";
    // RST062 runs twice, without and with costs, and the second run looks for the Profit heading.
    // The rights set above are needed for the costs to have values.
    const struct {
        const char *code, *heading, *criterion, *column, *total;
        bool costs;
    } reports[] = {{"RST062", "Dispatch Notes Report", "Date Range", "DocNo", "Total", false},
                   {"RST062", "Dispatch Notes Report", "Date Range", "DocNo", "Profit", true},
                   {"RST063", "Dispatch Invoices", "Document Status", "DocNo", "Invoices: ", false}};
    for (const auto& rp : reports) {
        SCOPED_TRACE(rp.code);
        auto f = open(rp.code);
        f->Edit("edFromDate")->setText("2024/02/01");
        if (rp.costs) qobject_cast<QCheckBox*>(f->Control("chkPrintCosts"))->setChecked(true);
        ASSERT_TRUE(print(*f, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains(rp.heading));
        EXPECT_TRUE(pdfText.contains(rp.criterion));
        // The column name picks a cell of the first row, so the PDF must show a value that came
        // from this print's data.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, rp.column)));
        // On failure the last 300 characters are shown, since the total is expected near the end.
        EXPECT_TRUE(pdfText.contains(rp.total)) << pdfText.right(300).toStdString();
    }
}

}  // namespace
