// Production progress (RPS051) and the production item summary (RPS052) on
// the demo's orders: the lines and per-item boxes of each criteria case,
// selected on the delivery date, against the order tables read here.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"

#include <map>

namespace {

// Runs the two report forms under a set of criteria and compares what they select with rows worked
// out here. lines() joins order headers, order lines and stock master for company 01 without
// applying the criteria; each test then applies branch, type, date and account conditions in C++,
// so the expected side does not rest on the report's selection. Each case sets the form's fields,
// calls print(), and then checks the rows, criteria lines or PDF text that the run left behind.
class Production : public ReportFormTest {
protected:
    // One order line flattened with its header. Dates stay text and are compared as strings, which
    // works because year, month and day come in that order at fixed width: "2024/03/15" sorts
    // before "2024/04/30".
    struct Line {
        QString branch, txTp, docNo, date, delivery, account, code, link, description;
        int boxes, dispatched;
        bool stocked;  // an item of the stock master (of the given branch)
    };
    // An empty stockBranch looks each item up in the order line's own branch; a given one looks
    // every item up in that single branch. byLineDate keeps only lines dated the same as their
    // order.
    std::vector<Line> lines(const QString& stockBranch, bool byLineDate) {
        // The LEFT JOIN keeps lines whose item is not in the stock master. Their M columns come
        // back null, and since MB is part of the join condition, a null MB means that no item
        // matched.
        const auto rs = company(
            "SELECT H.Branch, H.TxTp, H.DocNo, H.TranDate, H.DeliveryDate, H.Account, L.StockCode, L.LinkCode, L.NoOfBox, "
            "L.DispatchBox, L.TranDate AS LineDate, M.Description1, M.StockType, M.Branch AS MB FROM ORDHeader H JOIN ORDDetails L ON "
            "L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo LEFT JOIN STKMaster M ON M.CO = L.CO AND "
            "M.Branch = " + (stockBranch.isEmpty() ? QString("L.Branch") : "'" + stockBranch + "'") +
            " AND M.StockCode = L.StockCode AND M.LinkCode = L.LinkCode WHERE H.CO = '01'");
        std::vector<Line> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (byLineDate && value(rs, r, "LineDate") != value(rs, r, "TranDate")) continue;
            // Filled by position, so the order here must follow the fields of Line; nine of them
            // are strings, and the compiler would not notice two that changed places.
            out.push_back({value(rs, r, "Branch"), value(rs, r, "TxTp"), value(rs, r, "DocNo"), value(rs, r, "TranDate"),
                           value(rs, r, "DeliveryDate"), value(rs, r, "Account"), value(rs, r, "StockCode"), value(rs, r, "LinkCode"),
                           value(rs, r, "Description1"), rs.value(r, "NoOfBox").toInt(), rs.value(r, "DispatchBox").toInt(),
                           !rs.value(r, "MB").isNull() && value(rs, r, "StockType") != "T"});
        }
        return out;
    }
};

TEST_F(Production, ProgressLinesByDeliveryDateBranchTypeAndAccount) {
    // The cases vary one criterion at a time from the first: transaction type, a shorter period,
    // an account, and finally another branch with its own login.
    const struct {
        const char* login;
        const char* branch;
        const char* txTp;
        const char* from;
        const char* to;
        const char* account;
    } cases[] = {{"01", "01", "*ALL*", "2024/03/01", "2024/04/30", ""}, {"01", "01", "DEBSOR", "2024/03/01", "2024/04/30", ""},
                 {"01", "01", "DEBQOT", "2024/03/01", "2024/04/30", ""}, {"01", "01", "*ALL*", "2024/03/15", "2024/03/20", ""},
                 {"01", "01", "*ALL*", "2024/03/01", "2024/04/30", "ABE001"}, {"02", "02", "*ALL*", "2024/03/01", "2024/04/30", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3..%4 %5").arg(c.branch, c.txTp, c.from, c.to, c.account).toStdString());
        logIn(c.login);
        auto form = open("RPS051");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbTxTp", c.txTp);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edAccount")->setText(c.account);
        // The account's criteria line expected below also holds the text of edName, so the account
        // goes through its lookup exit instead of only being typed.
        if (*c.account) form->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*form));
        QStringList want;
        int unstocked = 0;
        // Items are looked up in the one stock branch, whatever branch the order belongs to, and
        // lines dated differently from their order are dropped.
        for (const Line& l : lines(gStockBranch, true)) {
            if ((QString(c.branch) != "*ALL*" && l.branch != c.branch) || (QString(c.txTp) != "*ALL*" && l.txTp != c.txTp)) continue;
            // The delivery date decides, and both ends count: for 2024/03/15 to 2024/03/20 a line
            // due on the 20th is wanted and one due on the 21st is not.
            if (l.delivery < c.from || l.delivery > c.to || (*c.account && l.account != c.account)) continue;
            if (!l.stocked) {
                ++unstocked;
                continue;
            }
            want << QString("%1|%2|%3|%4").arg(l.docNo, l.code).arg(l.boxes).arg(l.dispatched);
        }
        // Without this, a case that matches nothing in the demo would pass by comparing two empty
        // lists.
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4").arg(value(rows, r, "DocNo"), value(rows, r, "StockCode"), value(rows, r, "NoOfBox"),
                                              value(rows, r, "DispatchBox"));
        // Sorting both sides leaves row order out of this comparison; the next check covers it.
        EXPECT_EQ(sorted(got), sorted(want));
        for (int r = 1; r < rows.rowCount(); ++r) EXPECT_GE(value(rows, r - 1, "TranDate"), value(rows, r, "TranDate")) << "newest first";
        // From here to the end of the loop body this list hides the method lines(). A criterion
        // left at *ALL* adds no entry, and To Date comes before From Date because the comparison
        // includes the order.
        QStringList lines;
        if (QString(c.branch) != "*ALL*") lines << "Branch=" + form->Combo("cmbBranch")->currentText();
        if (QString(c.txTp) != "*ALL*") lines << "Transaction Type=" + form->Combo("cmbTxTp")->currentText();
        lines << QString("To Date=") + c.to << QString("From Date=") + c.from;
        if (*c.account) lines << QString("Account=") + c.account + " " + form->Edit("edName")->text();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(Production, AnOrderDueOutsideThePeriodAndALineOfNoStockItem) {
    // Due in the period though dated before it; and a line of an item the
    // stock branch does not hold, which is left out.
    const auto doc = company("SELECT DocNo, TranDate, DeliveryDate FROM ORDHeader WHERE CO = '01' AND DocNo LIKE 'SO%' AND TxTp = "
                             "'DEBSOR' AND Branch = '01' ORDER BY DocNo");
    ASSERT_GT(doc.rowCount(), 0);
    // Copying the keys and TranDate from the header makes the new line join its order and carry
    // the same date, so the missing stock item is the only reason left to exclude it. LineNo is
    // bracketed because it is a reserved word in Transact-SQL.
    company("INSERT INTO ORDDetails (CO, Branch, TxTp, DocNo, [LineNo], StockCode, Description1, Quantity, NoOfBox, TranDate, Account) "
            "SELECT CO, Branch, TxTp, DocNo, 99, 'NOITEM01', 'Custom flashing', 4, 2, TranDate, Account FROM ORDHeader WHERE CO = '01' "
            "AND TxTp = 'DEBSOR' AND DocNo = '" + value(doc, 0, "DocNo") + "'");
    auto form = open("RPS051");
    const QString due = value(doc, 0, "DeliveryDate");
    // The same day at both ends still selects the order, since the period includes its first and
    // last day.
    form->Edit("edFromDate")->setText(due);
    form->Edit("edToDate")->setText(due);
    ASSERT_TRUE(print(*form, true));
    // Finding the order's other lines shows the run did reach this order; without that, the
    // absence of NOITEM01 would prove nothing.
    EXPECT_TRUE(column(rows, "DocNo").contains(value(doc, 0, "DocNo")));
    EXPECT_FALSE(column(rows, "StockCode").contains("NOITEM01"));
    EXPECT_LT(value(doc, 0, "TranDate"), due) << "dated before the period it is due in";
    EXPECT_TRUE(pdfText.contains("Sales/Quotation Production Progress") && pdfText.contains("From Date") &&
                pdfText.contains(value(doc, 0, "DocNo")) && pdfText.contains("Grand Total"))
        << pdfText.left(600).toStdString();
}

TEST_F(Production, ItemSummarySumsTheBoxesPerItemInEitherSequence) {
    logIn("HO");
    const struct {
        const char* sort;
        const char* branch;
        const char* account;
        const char* dept;  // additional criteria: the item's department, "" none
    } cases[] = {{"S", "*ALL*", "", ""}, {"D", "*ALL*", "", ""}, {"S", "01", "", ""}, {"S", "*ALL*", "BAK001", ""}, {"D", "01", "", "BLD"}};
    // Keyed by branch as well as item, because the same item may have another department in each
    // branch.
    std::map<QString, QString> deptOf;
    const auto items = company("SELECT Branch, StockCode, LinkCode, DeptCode FROM STKMaster WHERE CO = '01'");
    for (int r = 0; r < items.rowCount(); ++r)
        deptOf[value(items, r, "Branch") + "|" + value(items, r, "StockCode") + "|" + value(items, r, "LinkCode")] = value(items, r, "DeptCode");
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.sort, c.branch, c.account, c.dept).toStdString());
        const QString dept = c.dept;
        // Answers the additional criteria for this case. With no department the default choice
        // goes back; otherwise the clause uses the alias handed in, so alias M and BLD give " AND
        // M.DeptCode = 'BLD'".
        answerCriteria([dept](const CriteriaSpec& spec) {
            CriteriaChoice choice;
            if (dept.isEmpty()) return choice;
            choice.selected = true;
            choice.sql = QString(" AND %1.DeptCode = '%2'").arg(spec.alias, dept);
            choice.lines = {{"Department", dept}};
            return choice;
        });
        auto form = open("RPS052");
        // Has to come after answerCriteria(), which supplies the answer, and before print(), which
        // uses it.
        form->dxSTKCriteriaClick();
        choose(*form, "cmbSortSeq", c.sort);
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText("2024/03/01");
        form->Edit("edToDate")->setText("2024/04/30");
        form->Edit("edAccount")->setText(c.account);
        ASSERT_TRUE(print(*form));
        std::map<QString, std::pair<int, int>> sums;
        // Unlike the progress report, the summary takes each item from the line's own branch and
        // does not compare the line's date with the order's.
        for (const Line& l : lines({}, false)) {
            if (!l.stocked || l.delivery < "2024/03/01" || l.delivery > "2024/04/30") continue;
            if ((QString(c.branch) != "*ALL*" && l.branch != c.branch) || (*c.account && l.account != c.account)) continue;
            if (!dept.isEmpty() && deptOf[l.branch + "|" + l.code + "|" + l.link] != dept) continue;
            // The branch is not part of the key, so under *ALL* an item with the same description
            // in two branches becomes one row: 3 boxes in one and 5 in the other give 8.
            auto& s = sums[l.code + "|" + l.link + "|" + l.description];
            s.first += l.boxes;
            s.second += l.dispatched;
        }
        QStringList want;
        for (const auto& [k, s] : sums) want << QString("%1|%2|%3").arg(k).arg(s.first).arg(s.second);
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4|%5").arg(value(rows, r, "StockCode"), value(rows, r, "LinkCode"), value(rows, r, "Description1"),
                                                 value(rows, r, "Qty"), value(rows, r, "DQty"));
        EXPECT_EQ(sorted(got), sorted(want));
        const QString key = QString(c.sort) == "D" ? "Description1" : "StockCode";
        // Neighbours may be equal, since items can share a description, and upper case on both
        // sides makes the comparison ignore case.
        for (int r = 1; r < rows.rowCount(); ++r) EXPECT_LE(value(rows, r - 1, key).toUpper(), value(rows, r, key).toUpper());
        if (!dept.isEmpty()) { EXPECT_TRUE(criteria.contains("Department=" + dept)); }
    }
    // A separate run for the PDF, with branch and sequence as the form opens them and no
    // additional criteria asked for.
    auto form = open("RPS052");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/04/30");
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Production Item Summary") && pdfText.contains("To Date") && pdfText.contains("BLD1001") &&
                pdfText.contains("Grand Total"))
        << pdfText.left(600).toStdString();
}

}  // namespace
