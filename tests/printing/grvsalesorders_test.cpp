// The GRV lines against open sales orders (repSTK299RK): for each line of a
// demo voucher the open order lines of its item at the debtor-share branch,
// read here from the orders, closed orders and quotations left out.
#include "printing/support/GrvPrintFixture.h"

#include "core/SysFuncText.h"

#include <QSet>

namespace {

using brt::demo::grvSheetsNo;

class GrvSalesOrders : public GrvPrintFixture {};

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

TEST_F(GrvSalesOrders, EachLineWithTheOpenOrdersOfItsItem) {
    const int grv = grvSheetsNo(0, 0);
    ASSERT_TRUE(print("repSTK299RK", "ABR001", grv).ok) << runs << runError.toStdString() << errors().join('\n').toStdString();
    ASSERT_EQ(request.repName, QStringLiteral("STK299K"));
    ASSERT_EQ(sets.size(), 1u);
    const auto lines = query(QStringLiteral("SELECT * FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                             QString::number(grv) + QStringLiteral(" ORDER BY RecID"));
    const auto orders = query("SELECT D.*, H.Account AS Customer, H.Name AS CustomerName, H.TranDate AS OrderDate, H.Status AS OrderStatus FROM "
                              "ORDDetails D JOIN ORDHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo "
                              "WHERE D.CO = '01' AND D.Branch = '01'");
    QStringList expected;
    QSet<QString> closedSeen, quoteSeen;
    for (const Row& l : lines)
        for (const Row& o : orders) {
            if (o.text("StockCode") != l.text("StockCode") || o.text("LinkCode") != l.text("LinkCode") || o.number("QtyBalance") <= 0) continue;
            if (o.text("TxTp") != "DEBSOR") {
                quoteSeen << o.text("DocNo");
                continue;
            }
            if (o.text("OrderStatus") == "9") {
                closedSeen << o.text("DocNo");
                continue;
            }
            expected << QStringList{l.text("StockCode"), o.text("DocNo"), o.text("Customer"), o.text("CustomerName"), o.text("OrderDate"),
                                    QString::number(o.number("Quantity")), QString::number(o.number("QtyInvoice")),
                                    QString::number(o.number("QtyBalance")), QString::number(o.number("DispatchQty")),
                                    QString::number(l.number("RecvQty"))}
                            .join('|');
        }
    QStringList printed;
    for (const Row& r : sets[0]) {
        printed << QStringList{r.text("StockCode"), r.text("OrdNo"), r.text("OrdAccount"), r.text("OrdName"), r.text("OrdDate"),
                               QString::number(r.number("OrdQty")), QString::number(r.number("InvQty")), QString::number(r.number("BalQty")),
                               QString::number(r.number("DispQty")), QString::number(r.number("GRVQty"))}
                       .join('|');
        EXPECT_EQ(r.number("RecvQty"), r.number("GRVQty"));
        EXPECT_EQ(r.text("Account"), "ABR001");
        EXPECT_EQ(r.text("TxTp"), "STKGRV");
        EXPECT_EQ(r.text("GRVNo"), QString::number(grv));
    }
    EXPECT_EQ(sorted(printed), sorted(expected));
    EXPECT_GE(expected.size(), 3);
    EXPECT_FALSE(closedSeen.isEmpty()) << "the demo has no closed order of a voucher item";
    EXPECT_FALSE(quoteSeen.isEmpty()) << "the demo has no open quotation of a voucher item";
}

TEST_F(GrvSalesOrders, NoLinesNoList) {
    EXPECT_FALSE(print("repSTK299RK", "CAP001", grvSheetsNo(0, 0)).ok);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(GrvSalesOrders, PdfShowsHeadingOrderAndTotal) {
    ASSERT_TRUE(print("repSTK299RK", "ABR001", grvSheetsNo(0, 0)).ok);
    ASSERT_FALSE(pdfPath.isEmpty()) << runError.toStdString();
    EXPECT_FALSE(workTablesLeft());
    const QString text = pdfText(pdfPath);
    for (const char* s : {"S/ORDERS ITEMS", "Abel & Sons Builders", "Cement 50kg", "Total:"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

}  // namespace
