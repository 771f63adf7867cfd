// RCR030 the stock financial ratio, through its form on the demo: each
// supplier's stock value, balance and sales against the stock, balances and
// daily sales asked directly, the buyer, zero-balance and sequence choices,
// the line arithmetic (no division by a month count of 0), and the stock
// figures hidden from a user who may not view cost.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <cmath>

// Checks the RCR030 report at two levels: rcr030_Line() is called directly with plain numbers, and
// the whole form is printed and its rows compared with SQL. For the form, ratio() fills the
// choices, print() fills rows, got() reads them while checking the derived columns, and expected()
// builds the same lines from the tables. The fixture holds gAllowViewCost at Y around each test,
// since the stock figures come out null without that right. This struct is declared again here for
// the direct call, so its fields must match the definition that the function is built with.
struct Rcr030Line {
    double plus = 0, minus = 0, perc = 0, avgSales = 0, overStock = 0;
};
// Declared outside the unnamed namespace on purpose of linkage: inside it, the name would be a
// different function, local to this file, and would not link to the real one.
Rcr030Line rcr030_Line(double stock, double balance, double sales, int months);

namespace {

class Rcr030 : public ReportFormTest {
protected:
    // The base set-up runs first, and the global is saved before it is overwritten, so TearDown()
    // can put it back.
    void SetUp() override {
        ReportFormTest::SetUp();
        allowed_ = gAllowViewCost;
        gAllowViewCost = QStringLiteral("Y");
    }
    // GoogleTest runs this even after a failed ASSERT, so the N set by the cost test does not leak
    // into later tests.
    void TearDown() override {
        gAllowViewCost = allowed_;
        ReportFormTest::TearDown();
    }
    QString allowed_;
    // account|buyer name (the head buyers name theirs)|stock|balance|average
    // sales, in the sequence.
    QStringList expected(const QString& buyer, bool zero, bool byBuyer, int from, int to) {
        // Gives both ends of a BETWEEN, the AND included. Stripping the slashes turns 2024/03/01
        // into 20240301, the form that Period * 100 + DayNo takes for period 202403 and day 1;
        // with eight digits on both sides, text order is date order.
        const QString range = QString("(SELECT REPLACE(FromDate, '/', '') FROM SysAP WHERE CO = '01' AND AP = %1) AND (SELECT REPLACE(ToDate, "
                                      "'/', '') FROM SysAP WHERE CO = '01' AND AP = %2)").arg(from).arg(to);
        // The three figures differ in scope. Stock is on hand times average cost less average
        // rebate, over all branches but only types P and N. The balance is that of the supplier's
        // own branch at gAP, whatever periods are asked for. Sales cover all branches and stock
        // types within the range. Each ageing column has its own ISNULL, as one null would make
        // the whole sum of that row null.
        const QStringList all = lines(
            "SELECT C.Account, ISNULL(Y.BuyerName, ''), ISNULL((SELECT SUM(B.Onhand * (M.AvgCostExcl - M.RebateAvgExcl)) FROM STKBalance B "
            "INNER JOIN STKMaster M ON M.CO = B.CO AND M.Branch = B.Branch AND M.StockCode = B.StockCode WHERE M.CO = C.CO AND M.Supplier = "
            "C.Account AND M.StockType IN ('P', 'N')), 0), ISNULL((SELECT SUM(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + "
            "ISNULL(D090, 0) + ISNULL(D120, 0) + ISNULL(D150, 0) + ISNULL(D180, 0) + ISNULL(DOver, 0)) FROM CRDBalances X WHERE X.CO = C.CO AND "
            "X.Branch = C.Branch AND X.Account = C.Account AND X.AP = " + QString::number(gAP) + "), 0), ISNULL((SELECT SUM(S.SaleExcl) FROM "
            "STKDailyStats S INNER JOIN STKMaster M ON M.CO = S.CO AND M.Branch = S.Branch AND M.StockCode = S.StockCode AND M.LinkCode = "
            "S.LinkCode WHERE S.CO = C.CO AND M.Supplier = C.Account AND CAST(S.Period * 100 + S.DayNo AS NVARCHAR(8)) BETWEEN " + range +
            "), 0) FROM CRDMaster C LEFT JOIN CRDBUYERS Y ON Y.CO = C.CO AND Y.BuyerCode = C.Buyer AND Y.BuyerType = 'H' WHERE C.CO = '01' AND C.Branch = 'HO'" +
            (buyer.isEmpty() ? QString() : " AND C.Buyer = '" + buyer + "'") + (byBuyer ? " ORDER BY C.Buyer, C.Account" : " ORDER BY C.Account"));
        QStringList out;
        // Both ends count, so periods 107 to 109 make 3 months.
        const int months = to - from + 1;
        for (const QString& l : all) {
            const QStringList f = l.split('|');
            const double stock = f[2].toDouble(), balance = f[3].toDouble();
            // A supplier is left out only when both figures are zero; no stock with a balance of
            // 500 still gives a line.
            if (!zero && stock == 0 && balance == 0) continue;
            out << f[0] + "|" + f[1] + "|" + sg_SqlNumber(stock, 2) + "|" + sg_SqlNumber(balance, 2) + "|" +
                       sg_SqlNumber(f[4].toDouble() / months, 2);
        }
        return out;
    }
    // Reading also tests: the derived columns are recomputed from the row's own stock, balance and
    // average, so a wrong one fails here even where the returned lines match.
    QStringList got() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const double stock = rows.value(r, "STKBalance").toDouble(), balance = rows.value(r, "CRDBalance").toDouble();
            const double avg = rows.value(r, "AvgSales").toDouble(), diff = stock - balance;
            EXPECT_NEAR(rows.value(r, "PlusFinance").toDouble(), diff > 0 ? diff : 0, 0.005);
            EXPECT_NEAR(rows.value(r, "MinusFinance").toDouble(), diff > 0 ? 0 : diff, 0.005);
            EXPECT_NEAR(rows.value(r, "OverStock").toDouble(), stock - avg, 0.005);
            // The percentage is of the stock, rounded to two places: 600 against 800 gives -200 /
            // 600, or -33.33. Without stock it is 0, which avoids dividing by zero.
            EXPECT_NEAR(rows.value(r, "LinePerc").toDouble(), stock != 0 ? std::round(diff / stock * 10000) / 100 : 0, 0.0051);
            out << value(rows, r, "Account") + "|" + value(rows, r, "BuyerName") + "|" + sg_SqlNumber(stock, 2) + "|" + sg_SqlNumber(balance, 2) +
                       "|" + sg_SqlNumber(avg, 2);
        }
        return out;
    }
    // No period is typed, so the ones the form opens with stand; the first test expects them to be
    // gAP - 3 and gAP - 1.
    std::unique_ptr<TfrmReportBase> ratio(const char* buyer, const char* zero, const char* seq) {
        auto form = open("RCR030");
        choose(*form, "cmbBuyer", buyer);
        choose(*form, "cmbZeroBal", zero);
        choose(*form, "cmbPrintSeq", seq);
        form->periodExitFor("edAPFrom");
        form->periodExitFor("edApTo");
        return form;
    }
};

TEST_F(Rcr030, EachSupplierAgainstItsStockBalanceAndSales) {
    const struct {
        const char *buyer, *zero, *seq;
    } cases[] = {{"*ALL*", "N", "A"}, {"*ALL*", "Y", "A"}, {"*ALL*", "N", "B"}, {"B01", "Y", "A"}, {"B01", "N", "B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("buyer ") + c.buyer + " zero " + c.zero + " sequence " + c.seq);
        auto form = ratio(c.buyer, c.zero, c.seq);
        EXPECT_EQ(form->Edit("edAPFrom")->text(), QString::number(gAP - 3));
        EXPECT_EQ(form->Edit("edApTo")->text(), QString::number(gAP - 1));
        ASSERT_TRUE(print(*form)) << (sg_RecordedDialogs().join("\n") + sg_StatusMessage(1).text).toStdString();
        const QString buyer = QString(c.buyer) == "*ALL*" ? QString() : QString(c.buyer);
        // Compared unsorted, because the row order is what the sequence choice changes.
        EXPECT_EQ(got(), expected(buyer, QString(c.zero) == "Y", QString(c.seq) == "B", gAP - 3, gAP - 1));
        QStringList want{"Selected Buyer=" + form->Combo("cmbBuyer")->currentText(),
                         QString("From Period=%1 [").arg(gAP - 3) + form->Edit("edAPFromDates")->text() + "]",
                         QString("To Period=%1 [").arg(gAP - 1) + form->Edit("edApToDates")->text() + "]"};
        if (QString(c.zero) == "Y") want << "Include ZERO Balances=YES";
        want << "Report Sequence=" + form->Combo("cmbPrintSeq")->currentText();
        EXPECT_EQ(criteria, want);
    }
    // The demo discriminates: the zero-balance choice and the buyer change the rows.
    EXPECT_NE(expected("", true, false, gAP - 3, gAP - 1), expected("", false, false, gAP - 3, gAP - 1));
}

TEST_F(Rcr030, TheLineArithmetic) {
    // Inputs come first, then the expected results. In the fourth row 600 less 800 gives minus
    // -200, sales of 90 over 2 months average 45, and 600 - 45 leaves 555 overstock.
    const struct {
        double stock, balance, sales;
        int months;
        double plus, minus, perc, avg, over;
    } cases[] = {
        {1000, 0, 300, 3, 1000, 0, 100, 100, 900},      // stock without a balance
        {0, 500, 0, 3, 0, -500, 0, 0, 0},               // a balance without stock
        {800, 600, 120, 0, 200, 0, 25, 0, 800},         // no months: no average, no division
        {600, 800, 90, 2, 0, -200, -33.33, 45, 555},
        {400, 400, 0, 1, 0, 0, 0, 0, 400},
    };
    for (const auto& c : cases) {
        const Rcr030Line l = rcr030_Line(c.stock, c.balance, c.sales, c.months);
        SCOPED_TRACE(testing::Message() << c.stock << " / " << c.balance << " over " << c.months);
        EXPECT_DOUBLE_EQ(l.plus, c.plus);
        EXPECT_DOUBLE_EQ(l.minus, c.minus);
        // So tight a tolerance holds only because the percentage is already rounded; an unrounded
        // -33.3333 would miss -33.33 by 0.0033.
        EXPECT_NEAR(l.perc, c.perc, 1e-9);
        EXPECT_DOUBLE_EQ(l.avgSales, c.avg);
        EXPECT_DOUBLE_EQ(l.overStock, c.over);
        EXPECT_FALSE(std::isnan(l.avgSales) || std::isinf(l.avgSales));
    }
}

TEST_F(Rcr030, ThePeriodChecksAndTheCostRight) {
    // A period of 0 counts as not selected, and each refusal is matched on its full text.
    const struct {
        QString from, to, said;
    } refusals[] = {{"0", "110", "Select the From Period"}, {"110", "0", "Select the To Period"},
                    {"111", "110", "From Period CANNOT be after To Period"}};
    for (const auto& c : refusals) {
        auto form = open("RCR030");
        form->Edit("edAPFrom")->setText(c.from);
        form->Edit("edApTo")->setText(c.to);
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, c.said);
    }
    // Set before the form is opened, so the right is already missing both then and when printing.
    gAllowViewCost = QStringLiteral("N");
    auto form = ratio("*ALL*", "Y", "A");
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The derived columns must go too, as the balance stays visible: a PlusFinance of 200
        // beside a balance of 600 would reveal a stock of 800.
        for (const char* c : {"STKBalance", "PlusFinance", "MinusFinance", "LinePerc", "OverStock"})
            EXPECT_TRUE(rows.value(r, c).isNull()) << c << " shown to a user who may not view cost";
        EXPECT_FALSE(rows.value(r, "CRDBalance").isNull());
    }
}

TEST_F(Rcr030, ThePdfRenders) {
    auto form = ratio("*ALL*", "N", "A");
    ASSERT_TRUE(print(*form, true));
    // A miss puts the whole extracted text in the failure message, which shows whether one item or
    // the entire content is lacking.
    for (const char* text : {"Stock Financial Ratio", "Report Sequence", "Audit Variance Supplies", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(text)) << text << "\n" << pdfText.toStdString();
}

}  // namespace
