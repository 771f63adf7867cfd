// RST060 transfers older than a date and RST061 suppliers with damaged
// stock, driven through their forms on the demo: the warehouse transfers
// and the damaged-stock balances of each criteria case against the
// movements, balances and creditors read on their own.
#include <QRegularExpression>
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLogIn.h"

#include <map>
#include <set>

namespace {

// Each case runs a form and compares its rows with rows worked out here from the movement and
// balance tables. Both sides are turned into text lines of the same shape, so a mismatch shows the
// whole row. The form's own query is not reused, so an error in it can't hide in the expected
// rows.
class AgedTransfers : public ReportFormTest {
protected:
    // Two fixed decimals on both sides let quantities compare as text, whatever small floating
    // point remainder a division leaves.
    static QString n(double v) { return QString::number(v, 'f', 2); }
    // "item|date|ref|moved|wh|onhand|total" of the warehouse transfers of a
    // case: one line per transfer and warehouse the item has a balance in.
    QStringList transfers(const QString& branch, const QString& olderThan, const QString& from, const QString& to, const QString& wh) {
        // DISTINCT runs over columns that hold neither warehouse nor direction, so movements alike
        // in all of them become one transfer. The LEFT JOIN keeps a movement without a stock
        // master as long as no supplier bound is set; with a bound its Supplier is NULL, the
        // comparison fails and the movement drops out.
        QString q = "SELECT DISTINCT X.Branch, X.StockCode, X.LinkCode, X.TranDate, X.RefNo, X.LinkQty, X.Units FROM STKTxan X "
                    "LEFT JOIN STKMaster M ON M.CO = X.CO AND M.Branch = X.Branch AND M.StockCode = X.StockCode AND "
                    "M.LinkCode = X.LinkCode WHERE X.CO = '01' AND X.TxTp = 'STKWHT'";
        if (branch != "*ALL*") q += " AND X.Branch = " + sg_Quoted(branch);
        if (!olderThan.isEmpty()) q += " AND X.TranDate <= " + sg_Quoted(olderThan);
        if (!from.isEmpty()) q += " AND M.Supplier >= " + sg_Quoted(from);
        if (!to.isEmpty()) q += " AND M.Supplier <= " + sg_Quoted(to);
        const auto moves = company(q);
        const auto balances = company("SELECT Branch, StockCode, WH, Onhand FROM STKBalance WHERE CO = '01'");
        // On-hand by "branch|item", then by warehouse. Several balance rows of one item in one
        // warehouse add up, and the ordered inner map gives the warehouses in code order.
        std::map<QString, std::map<QString, double>> byItem;
        for (int r = 0; r < balances.rowCount(); ++r)
            byItem[value(balances, r, "Branch") + '|' + value(balances, r, "StockCode")][value(balances, r, "WH")] +=
                balances.value(r, "Onhand").toDouble();
        QStringList out;
        for (int r = 0; r < moves.rowCount(); ++r) {
            const double units = moves.value(r, "Units").toDouble();
            // An item without any balance gets an empty map here, so its transfer yields no line
            // at all.
            const auto& whs = byItem[value(moves, r, "Branch") + '|' + value(moves, r, "StockCode")];
            // The total is taken over the item's warehouses before the warehouse filter below, so
            // a run for "012" alone still expects the total of all of them.
            double total = 0;
            for (const auto& [w, onhand] : whs) total += onhand;
            const QString head = QStringList{value(moves, r, "StockCode"), value(moves, r, "TranDate"), value(moves, r, "RefNo"),
                                             n(moves.value(r, "LinkQty").toDouble())}
                                     .join('|');
            // Balances are divided by the movement's Units: an on-hand of 24 at Units 12 is
            // expected as 2.00. Units of 0 gives 0 instead of a division by zero.
            for (const auto& [w, onhand] : whs)
                if (wh == "*ALL*" || w == wh) out << QStringList{head, w, n(units ? onhand / units : 0), n(units ? total / units : 0)}.join('|');
        }
        return out;
    }
    // The fields must stay in the order transfers() writes them, since the two lists are compared
    // as whole strings.
    QStringList reportedTransfers() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "STOCKCODE"), value(rows, r, "TRANDATE"), value(rows, r, "REFNO"),
                               n(rows.value(r, "LINKQTY").toDouble()), value(rows, r, "WH"), n(rows.value(r, "ONHAND").toDouble()),
                               n(rows.value(r, "TOTWH").toDouble())}
                       .join('|');
        return out;
    }
};

TEST_F(AgedTransfers, Rst060ListsTheWarehouseTransfersOnOrBeforeTheDatePerWarehouse) {
    logIn("HO");
    // The cases set the branch, date, supplier range and warehouse alone or together. The detail
    // choice is not passed to transfers(): "S" and "D" must give the same rows and differ only in
    // the Details flag.
    const struct {
        const char *branch, *olderThan, *from, *to, *wh, *detail;
    } cases[] = {
        {"*ALL*", "", "", "", "*ALL*", "D"},          {"01", "2024/02/14", "", "", "*ALL*", "S"},
        {"01", "2023/12/01", "", "", "*ALL*", "D"},   {"01", "", "ABR001", "ABR001", "*ALL*", "D"},
        {"01", "", "", "", "012", "D"},               {"02", "2024/03/15", "", "CAP001", "*ALL*", "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, older than %2, suppliers %3 to %4, WH %5")
                         .arg(c.branch, c.olderThan, c.from, c.to, c.wh)
                         .toStdString());
        auto f = open("RST060");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbWH", c.wh);
        choose(*f, "cmbSumDetail", c.detail);
        f->Edit("edDate")->setText(c.olderThan);
        f->Edit("edFromAccount")->setText(c.from);
        // The exit has to run after the text is set, because the bound counts only once the
        // account has its name; an account left without one is dropped at print.
        f->lookupExitFor("edFromAccount");
        f->Edit("edToAccount")->setText(c.to);
        f->lookupExitFor("edToAccount");
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const QStringList want = transfers(c.branch, c.olderThan, c.from, c.to, c.wh);
        // Without this a case that matches nothing in the demo would pass by comparing two empty
        // lists.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(reportedTransfers()), sorted(want));
        // The summary or detail choice travels with every row, so each one is checked and not just
        // the first.
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Details"), QString(c.detail) == "D" ? "Y" : "N");
        // Only criteria that narrow the run are expected, in this order, because the whole list is
        // compared. The second case thus gives two lines, the branch and "Older Than=2024/02/14".
        // Combo criteria are read back from the form, since they print the shown text and not the
        // code.
        QStringList lines;
        if (QString(c.branch) != "*ALL*") lines << "Branch=" + f->Combo("cmbBranch")->currentText();
        if (*c.olderThan) lines << QStringLiteral("Older Than=%1").arg(c.olderThan);
        if (*c.from) lines << QStringLiteral("From Supp.=%1").arg(c.from);
        if (*c.to) lines << QStringLiteral("To Supp.=%1").arg(c.to);
        if (QString(c.wh) != "*ALL*") lines << "Warehouse.=" + f->Combo("cmbWH")->currentText();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(AgedTransfers, Rst060SummaryCountsTransfersNotWarehouseLines) {
    logIn("HO");
    for (const char* branch : {"*ALL*", "01"}) {
        SCOPED_TRACE(branch);
        // The inner DISTINCT brings a transfer's movements down to one row before COUNT runs;
        // counting STKTxan directly would count movements instead.
        QString q = "SELECT COUNT(*) AS N FROM (SELECT DISTINCT Branch, StockCode, LinkCode, TranDate, RefNo, LinkQty FROM STKTxan "
                    "WHERE CO = '01' AND TxTp = 'STKWHT'";
        if (QString(branch) != "*ALL*") q += " AND Branch = " + sg_Quoted(branch);
        const int want = company(q + ") X").value(0, "N").toInt();
        ASSERT_GT(want, 0);
        auto f = open("RST060");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbWH", "*ALL*");
        choose(*f, "cmbSumDetail", "D");
        // The second argument asks for the PDF as well, whose text the summary is read from.
        ASSERT_TRUE(print(*f, true)) << sg_StatusMessage(1).text.toStdString();
        ASSERT_GT(rows.rowCount(), want);  // a transfer prints a line per warehouse
        // The printed count may carry thousands separators, so the pattern accepts commas and they
        // are removed before comparing: "1,234" becomes "1234".
        const auto m = QRegularExpression(QStringLiteral("Transfers: ([0-9,]+)")).match(pdfText);
        ASSERT_TRUE(m.hasMatch()) << pdfText.right(300).toStdString();
        EXPECT_EQ(m.captured(1).remove(','), QString::number(want));
    }
}

TEST_F(AgedTransfers, Rst060CountsEachWarehouseBalanceOnceAndDropsAnUnnamedSupplier) {
    // A transfer's two movements (out of the store, into the cage) are one
    // line per warehouse, its on-hand that warehouse's balance.
    auto f = open("RST060");
    choose(*f, "cmbBranch", "01");
    choose(*f, "cmbWH", "012");
    f->Edit("edDate")->clear();
    ASSERT_TRUE(print(*f));
    const auto cage = company("SELECT StockCode, Onhand FROM STKBalance WHERE CO = '01' AND Branch = '01' AND WH = '012'");
    // Looking up an item that the query did not return gives 0, so a reported row for such an item
    // passes only with an on-hand of 0.
    std::map<QString, double> onhand;
    for (int r = 0; r < cage.rowCount(); ++r) onhand[value(cage, r, "StockCode")] = cage.value(r, "Onhand").toDouble();
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_DOUBLE_EQ(rows.value(r, "ONHAND").toDouble(), onhand[value(rows, r, "STOCKCODE")]) << value(rows, r, "STOCKCODE").toStdString();
    // An account typed without its name is no supplier bound.
    const int all = rows.rowCount();
    f->Edit("edFromAccount")->setText("ZZZ999");
    f->lookupExitFor("edFromAccount");
    EXPECT_TRUE(f->Edit("edFromName")->text().isEmpty());
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(rows.rowCount(), all);
    // The print itself empties the account, so the form no longer shows a bound that was not
    // applied.
    EXPECT_TRUE(f->Edit("edFromAccount")->text().isEmpty());
}

// The expected suppliers depend on gDamagesWH, which sli_LoadCompanyParams() sets for the branch
// logged in. Each test therefore logs in first, loads the parameters next and only then opens the
// form or calls suppliers().
class DamagedSuppliers : public AgedTransfers {
protected:
    // The suppliers of items with a balance in the damaged-stock warehouse
    // of the branch, with a filter on the creditor.
    QStringList suppliers(const QString& filter) {
        // DISTINCT brings several damaged items of one supplier down to one row, and the inner
        // joins leave out items without a master or a known creditor. "<> 0" keeps negative
        // balances too. The filter is appended as it stands, so it has to begin with " AND ".
        const auto rs = company("SELECT DISTINCT C.Account, C.Name FROM STKBalance B JOIN STKMaster M ON M.CO = B.CO AND M.Branch = "
                                "B.Branch AND M.StockCode = B.StockCode AND M.LinkCode = '' JOIN CRDMaster C ON C.CO = B.CO AND "
                                "C.Account = M.Supplier WHERE B.CO = '01' AND B.Branch = '01' AND B.WH = " + sg_Quoted(gDamagesWH) +
                                " AND B.Onhand <> 0" + filter);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << value(rs, r, "Account") + '|' + value(rs, r, "Name");
        return out;
    }
};

TEST_F(DamagedSuppliers, Rst061ListsEachSupplierOnceInTheChosenSequence) {
    logIn("01");
    sli_LoadCompanyParams();
    ASSERT_EQ(gDamagesWH, "012") << "the branch's damaged-stock warehouse";
    // The filter is the SQL meaning of the choices beside it: trade "B" stands for C.Trade = 'Y',
    // "C" for 'N', and "*ALL*" adds no condition. A new case has to keep the two in step.
    const struct {
        const char *seq, *trade, *status, *buyer, *filter;
    } cases[] = {{"A", "*ALL*", "O", "*ALL*", " AND C.Status = 'O'"},
                 {"N", "B", "O", "*ALL*", " AND C.Status = 'O' AND C.Trade = 'Y'"},
                 {"S", "*ALL*", "O", "B01", " AND C.Status = 'O' AND C.Buyer = 'B01'"},
                 {"A", "C", "O", "*ALL*", " AND C.Status = 'O' AND C.Trade = 'N'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("sequence %1, trade %2, status %3, buyer %4").arg(c.seq, c.trade, c.status, c.buyer).toStdString());
        auto f = open("RST061");
        choose(*f, "cmbSortSeq", c.seq);
        choose(*f, "cmbTrade", c.trade);
        choose(*f, "cmbStatus", c.status);
        choose(*f, "cmbBuyer", c.buyer);
        ASSERT_TRUE(print(*f));
        QStringList want = sorted(suppliers(c.filter));
        // Left in the order of the report, because the sequence check below needs it; only the
        // comparison of contents sorts a copy.
        const QStringList got = reported({"ACCOUNT", "NAME"});
        EXPECT_EQ(sorted(got), want);
        EXPECT_EQ(QSet<QString>(got.begin(), got.end()).size(), got.size()) << "a supplier once";
        // The key is the name for sequence "N" and the account for the others, "S" included.
        // Taking everything from the first bar on keeps a name whole even if it holds a bar
        // itself.
        QStringList order;
        for (const QString& g : got) order << (QString(c.seq) == "N" ? g.section('|', 1) : g.section('|', 0, 0));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "in the sequence " << c.seq;
        // Trade "C" is allowed to find no supplier in the demo; the other cases must find one, or
        // their comparison would prove nothing.
        if (QString(c.trade) != "C") {
            ASSERT_FALSE(want.isEmpty());
        }
        // Branch and status are expected in every case, while trade and buyer appear only when
        // narrowed. The capitals of "YES" and "No" differ and are matched exactly.
        QStringList lines{"Branch=" + f->Combo("cmbBranch")->currentText()};
        if (QString(c.trade) == "B") lines << "Trade Accounts=YES";
        if (QString(c.trade) == "C") lines << "Trade Accounts=No";
        lines << "Account Status=" + f->Combo("cmbStatus")->currentText();
        if (QString(c.buyer) != "*ALL*") lines << "Buyer=" + f->Combo("cmbBuyer")->currentText();
        EXPECT_EQ(criteria, lines);
    }
    // Two items of one supplier lie in the cage: the supplier is still one line.
    EXPECT_GT(company("SELECT COUNT(*) FROM STKBalance B JOIN STKMaster M ON M.CO = B.CO AND M.Branch = B.Branch AND M.StockCode = "
                      "B.StockCode AND M.LinkCode = '' WHERE B.CO = '01' AND B.Branch = '01' AND B.WH = '012' AND B.Onhand <> 0 "
                      "GROUP BY M.Supplier HAVING COUNT(*) > 1").rowCount(), 0);
}

// Branch 02 has no damaged-stock warehouse, so the report must come out empty and not fall back to
// the stock of other warehouses. The print still succeeds.
TEST_F(DamagedSuppliers, Rst061ListsNothingWithoutADamagedStockWarehouse) {
    logIn("02");
    sli_LoadCompanyParams();
    EXPECT_TRUE(gDamagesWH.isEmpty());
    auto f = open("RST061");
    ASSERT_TRUE(print(*f));
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(DamagedSuppliers, PdfsShowHeadingCriteriaRowAndTotal) {
    logIn("01");
    sli_LoadCompanyParams();
    for (const auto& [code, heading, criterion] : {std::tuple{"RST060", "Transfered Items Older than Selected Date", "Branch"},
                                                  std::tuple{"RST061", "Suppliers With Damages List", "Account Status"}}) {
        SCOPED_TRACE(code);
        auto f = open(code);
        if (QString(code) == "RST060") choose(*f, "cmbSumDetail", "D");
        ASSERT_TRUE(print(*f, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        // Row 0 is read below to find its reference or account in the PDF text, so there must be
        // one.
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains(heading)) << pdfText.left(300).toStdString();
        EXPECT_TRUE(pdfText.contains(criterion));
        EXPECT_TRUE(pdfText.contains(value(rows, 0, QString(code) == "RST060" ? "REFNO" : "ACCOUNT")));
        EXPECT_TRUE(pdfText.contains(QString(code) == "RST060" ? "Transfers: " : "Suppliers: ")) << pdfText.right(300).toStdString();
    }
}

}  // namespace
