// RPU002 purchase orders, RPU004 TDSS items on order and RPU005 order
// requests, driven through their forms on the demo: the orders and lines of
// each criteria case against the order tables read on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QRadioButton>

namespace {

// Drives three purchase order forms and checks each result against SQL written in the test. A case
// sets the fields, prints, builds a query from the same criteria and compares lines(), the query's
// rows as text, with reported(), the named report columns as text. Columns are matched by
// position, so both lists must name the same values in the same order. RPU004 also depends on the
// global gAllowViewCost, which the tests set before opening the form.
class PurchaseOrders : public ReportFormTest {
protected:
    // The name must be the object name of a radio button on the form: findChild returns null for
    // any other, and the result is used directly.
    static void option(TfrmReportBase& f, const char* name) { f.findChild<QRadioButton*>(name)->setChecked(true); }
};

TEST_F(PurchaseOrders, OrderListForEachStatusBranchBuyerAccountAndType) {
    // Together the cases take each status once, both layouts and all three sequences, with a buyer
    // and an account filter in one case each.
    const struct {
        const char *branch, *from, *to, *status, *buyer, *account, *type, *seq;
    } cases[] = {
        {"01", "2024/01/01", "2024/03/15", "B", "*ALL*", "", "rbSummary", "rbSeqOrderNo"},
        {"*ALL*", "2024/01/01", "2024/03/15", "A", "*ALL*", "", "rbSummary", "rbSeqOrderDate"},
        {"02", "2024/01/01", "2024/03/15", "O", "*ALL*", "", "rbDetail", "rbSeqOrderNo"},
        {"*ALL*", "2024/02/01", "2024/03/15", "P", "B01", "", "rbDetail", "rbSeqAccount"},
        {"03", "2024/01/01", "2024/03/15", "C", "*ALL*", "CAP001", "rbSummary", "rbSeqAccount"},
        {"*ALL*", "2023/12/01", "2024/03/15", "D", "*ALL*", "", "rbDetail", "rbSeqOrderNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, status %4, buyer %5, account '%6', %7, %8")
                         .arg(c.branch, c.from, c.to, c.status, c.buyer, c.account, c.type, c.seq).toStdString());
        auto f = open("RPU002");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbBuyer", c.buyer);
        f->Edit("edAccount")->setText(c.account);  // typed, not looked up: still a filter
        option(*f, c.type);
        option(*f, c.seq);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const bool detail = QString(c.type) == "rbDetail";
        // Detail expects a row for each order line, summary a row for each order. Because of the
        // inner join, an order without lines is expected in the summary only.
        QString q = detail ? "SELECT H.OrderNo, D.StockCode, D.BalQty FROM PURORDHdr H INNER JOIN PURORDDet D ON D.CO = H.CO AND "
                             "D.Branch = H.Branch AND D.OrderNo = H.OrderNo"
                           : "SELECT H.OrderNo, H.Status, H.TotalIncl FROM PURORDHdr H";
        q += QStringLiteral(" WHERE H.CO = '01' AND H.OrderDate >= %1 AND H.OrderDate <= %2").arg(sg_Quoted(c.from), sg_Quoted(c.to));
        if (QString(c.branch) != "*ALL*") q += QStringLiteral(" AND H.Branch = ") + sg_Quoted(c.branch);
        const QString s = c.status;
        // B stands for two stored statuses, O and P, and A adds no condition. The other codes are
        // compared as they are, so P selects only orders with status P.
        if (s == "B") q += " AND H.Status IN ('O','P')";
        else if (s != "A") q += " AND H.Status = " + sg_Quoted(s);
        if (QString(c.buyer) != "*ALL*") q += QStringLiteral(" AND H.Buyer = ") + sg_Quoted(c.buyer);
        if (*c.account) q += QStringLiteral(" AND H.Account = ") + sg_Quoted(c.account);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no orders for this case";
        // The report calls the order's total OrdTot where the table has TotalIncl; only the values
        // are compared, so the differing names do not matter.
        EXPECT_EQ(sorted(reported(detail ? QStringList{"OrderNo", "StockCode", "BalQty"} : QStringList{"OrderNo", "Status", "OrdTot"})),
                  sorted(want));
        // Each row carries the chosen layout in Details, so it must be the same on all rows of a
        // run.
        for (const QString& d : column(rows, "Details")) EXPECT_EQ(d, detail ? "Y" : "N");
        const char* orderColumn = QString(c.seq) == "rbSeqOrderDate" ? "OrderDate" : QString(c.seq) == "rbSeqAccount" ? "Account" : "OrderNo";
        const QStringList order = column(rows, orderColumn);
        // Comparing the column with a sorted copy of itself tests the sequence without fixing the
        // order of ties: rows sharing an account or date hold the same text either way. Order
        // dates sort correctly as text in year, month, day form.
        QStringList inOrder = order;
        inOrder.sort(Qt::CaseInsensitive);
        EXPECT_EQ(order, inOrder) << "ordered by " << orderColumn;
    }
}

TEST_F(PurchaseOrders, OrderListCriteriaLinesAndBuyerNames) {
    auto f = open("RPU002");
    // These three checks come before any field is set, so they show what the form offers on
    // opening.
    EXPECT_EQ(f->Combo("cmbStatus")->currentText(), "B - Open & Partially Delivered");
    EXPECT_EQ(f->Combo("cmbBuyer")->itemText(0), "*ALL* - Buyers");
    // Two entries are the *ALL* line and a single buyer.
    EXPECT_EQ(f->Combo("cmbBuyer")->count(), 2) << "the buyers of type H";
    f->Edit("edFromDate")->setText("2024/01/01");
    f->Edit("edToDate")->setText("2024/03/15");
    f->Edit("edAccount")->setText("ABR001");
    ASSERT_TRUE(print(*f));
    // The whole list is compared, including its order. Branch, status, buyer and sequence were not
    // touched and show the form's defaults. The account has no name beside it because it was typed
    // without the lookup exit.
    EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "From Date=2024/01/01", "To Date=2024/03/15",
                                     "Order Status=B - Open & Partially Delivered", "Buyer=*ALL* - Buyers", "Account=ABR001",
                                     "Sequence=Order Number"}));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto b = company("SELECT Buyer FROM PURORDHdr WHERE CO = '01' AND Branch = '01' AND OrderNo = " +
                               sg_Quoted(value(rows, r, "OrderNo")));
        // Both sides are true or false: the name must be empty exactly when the order's buyer is
        // not B01. An order of B01 compares false with false, any other true with true.
        EXPECT_EQ(value(rows, r, "BuyerName").isEmpty(), value(b, 0, "Buyer") != "B01") << "names of buyers of type H only";
    }
    // The collection card's total beside the order's.
    const auto carded = company("SELECT H.OrderNo, C.TotalIncl FROM PURORDHdr H INNER JOIN PUROCHead C ON C.CO = H.CO AND "
                                "C.Branch = H.Branch AND C.OrderNo = H.OrderNo WHERE H.CO = '01' AND H.Branch = '01'");
    ASSERT_GT(carded.rowCount(), 0);
    auto all = open("RPU002");
    // All statuses and a start date well back keep the form from filtering out orders that have a
    // card, since each of them is looked for in the rows below.
    choose(*all, "cmbStatus", "A");
    all->Edit("edFromDate")->setText("2023/01/01");
    all->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*all));
    for (int r = 0; r < carded.rowCount(); ++r) {
        // indexOf returns -1 for an order that is not in the report, and the assertion stops the
        // test before that is used as a row number.
        const int i = int(column(rows, "OrderNo").indexOf(value(carded, r, "OrderNo")));
        ASSERT_GE(i, 0) << value(carded, r, "OrderNo").toStdString();
        EXPECT_DOUBLE_EQ(rows.value(i, "CARDTOT").toDouble(), carded.value(r, "TotalIncl").toDouble());
    }
}

TEST_F(PurchaseOrders, TdssItemsOnOrderByChoiceCostAndSupplier) {
    // For tdss, A adds no condition, T takes items marked Y and N takes the others; above set to Y
    // keeps only lines priced over the last cost.
    const struct {
        const char *branch, *tdss, *above, *account;
    } cases[] = {{"*ALL*", "A", "N", ""}, {"*ALL*", "T", "N", ""}, {"01", "N", "Y", ""}, {"*ALL*", "T", "Y", ""}, {"02", "A", "N", "CAP001"}};
    // Set before the forms are opened, because the cost columns checked below depend on it.
    gAllowViewCost = "Y";
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, TDSS %2, above cost %3, account '%4'").arg(c.branch, c.tdss, c.above, c.account).toStdString());
        auto f = open("RPU004");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbStatus", c.tdss);
        choose(*f, "LUCombo1", c.above);
        f->Edit("edFromDate")->setText("2023/12/01");
        f->Edit("edToDate")->setText("2024/03/15");
        f->Edit("edAccount")->setText(c.account);
        if (*c.account) f->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*f));
        // On order means an order of status O or P with a balance still to come on the line. The
        // inner join to the stock master leaves out lines whose item is not held in the order's
        // branch.
        QString q = "SELECT H.OrderNo, D.StockCode, D.BalQty FROM PURORDHdr H INNER JOIN PURORDDet D ON D.CO = H.CO AND D.Branch = "
                    "H.Branch AND D.OrderNo = H.OrderNo INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.Branch AND "
                    "M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE H.CO = '01' AND H.Status IN ('O','P') AND "
                    "D.BalQty > 0 AND H.OrderDate >= '2023/12/01' AND H.OrderDate <= '2024/03/15'";
        if (QString(c.branch) != "*ALL*") q += QStringLiteral(" AND H.Branch = ") + sg_Quoted(c.branch);
        if (QString(c.tdss) == "T") q += " AND M.TDSS = 'Y'";
        // In SQL a null TDSS fails this test as well as the one for 'Y', so such an item would be
        // expected under A only.
        if (QString(c.tdss) == "N") q += " AND M.TDSS <> 'Y'";
        // Strictly greater: a line priced at exactly the last cost is not above it.
        if (QString(c.above) == "Y") q += " AND D.PriceExcl > M.LastCostExcl";
        if (*c.account) q += QStringLiteral(" AND H.Account = ") + sg_Quoted(c.account);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no lines on order for this case";
        EXPECT_EQ(sorted(reported({"OrderNo", "StockCode", "BalQty"})), sorted(want));
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_FALSE(rows.value(r, "LastCostExcl").isNull());
        if (*c.account) { EXPECT_TRUE(criteria.contains("Account=CAP001 - Cape Timber Mills")) << criteria.join(", ").toStdString(); }
    }
    // Users who may not view cost get the lines without the cost columns.
    gAllowViewCost = "N";
    // A new form is opened after the permission changed, so nothing from the earlier runs carries
    // over.
    auto f = open("RPU004");
    f->Edit("edFromDate")->setText("2023/12/01");
    f->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*f));
    // The loop below checks nothing when there are no rows, so at least one is required first.
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_TRUE(rows.value(r, "LastCostExcl").isNull());
        EXPECT_TRUE(rows.value(r, "AboveCost").isNull());
    }
}

TEST_F(PurchaseOrders, OrderRequestsHonourTheirDatesAccountAndBranch) {
    const struct {
        const char *branch, *from, *to, *account;
    } cases[] = {{"*ALL*", "2023/12/01", "2024/03/15", ""}, {"01", "2023/12/01", "2024/03/15", ""},
                 {"*ALL*", "2024/03/01", "2024/03/15", ""}, {"*ALL*", "2023/12/01", "2024/03/15", "GRN001"}};
    // Collects the result of every case so far. Each case must give a list not seen before, which
    // catches a criterion that is ignored even where the expected query would agree by chance.
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 to %3, account '%4'").arg(c.branch, c.from, c.to, c.account).toStdString());
        auto f = open("RPU005");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edAccount")->setText(c.account);
        if (*c.account) f->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*f));
        // Only orders with a collection card qualify, and the join gives a row for each card, so
        // an order with two cards is expected twice.
        QString q = QStringLiteral("SELECT H.OrderNo, C.CardNo, C.TotalIncl FROM PURORDHdr H INNER JOIN PUROCHead C ON C.CO = "
                                   "H.CO AND C.Branch = H.Branch AND C.OrderNo = H.OrderNo WHERE H.CO = '01' AND H.OrderDate >= "
                                   "%1 AND H.OrderDate <= %2").arg(sg_Quoted(c.from), sg_Quoted(c.to));
        if (QString(c.branch) != "*ALL*") q += QStringLiteral(" AND H.Branch = ") + sg_Quoted(c.branch);
        if (*c.account) q += QStringLiteral(" AND H.Account = ") + sg_Quoted(c.account);
        const QStringList want = lines(q);
        ASSERT_FALSE(want.isEmpty()) << "the demo has no collected orders for this case";
        const QStringList got = sorted(reported({"OrderNo", "CardNo", "CardTot"}));
        EXPECT_EQ(got, sorted(want));
        // If the account were ignored, for example, the GRN001 case would repeat the list of the
        // first case, which has the same branch and dates.
        EXPECT_FALSE(seen.contains(got.join(","))) << "this criterion changed nothing";
        seen << got.join(",");
        // Only the two leading criteria lines are checked, as the ones after them depend on the
        // case.
        EXPECT_EQ(criteria.mid(0, 2), QStringList({QStringLiteral("From Date=") + c.from, QStringLiteral("To Date=") + c.to}));
    }
}

TEST_F(PurchaseOrders, RenderToPdf) {
    gAllowViewCost = "Y";
    const struct {
        const char *code, *type;
        std::vector<const char*> texts;
    } reports[] = {{"RPU002", "rbSummary", {"Purchase Orders Report", "Order Status", "Cape Timber Mills", "Orders:"}},
                   {"RPU002", "rbDetail", {"Purchase Orders Report", "Sequence", "Shutterply", "Orders:"}},
                   {"RPU004", "", {"TDSS Items on Purchase Orders", "From Date", "Lines on order:"}},
                   {"RPU005", "", {"Orders Placed with Collection method", "From Date", "Orders collected:"}}};
    for (const auto& r : reports) {
        auto f = open(r.code);
        choose(*f, "cmbBranch", "*ALL*");
        // The type is empty for RPU004 and RPU005, which keep the defaults of their other fields;
        // only RPU002 gets a layout and all statuses.
        if (*r.type) {
            option(*f, r.type);
            choose(*f, "cmbStatus", "A");
        }
        f->Edit("edFromDate")->setText("2023/12/01");
        f->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*f, true)) << r.code;
        // Checked before the texts, so that a run without a PDF fails here with the recorded
        // dialogs and not with a list of missing words.
        ASSERT_FALSE(pdfPath.isEmpty()) << r.code << sg_RecordedDialogs().join("\n").toStdString();
        for (const char* s : r.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << r.code << " PDF lacks \"" << s << "\"";
    }
}

}  // namespace
