// RST064 warehouse movement, driven through its form on the demo: each
// item's lines are its movements of the range in date order, its running
// balance starts at what the movements before the range give, and the
// range, warehouse and period choices change what is read.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <algorithm>
#include <tuple>

namespace {

class Rst064 : public ReportFormTest {
protected:
    QString periodDate(int ap, const char* column) {
        return value(company(QStringLiteral("SELECT %1 FROM SysAP WHERE CO = '01' AND AP = %2").arg(QLatin1String(column)).arg(ap)), 0,
                     QLatin1String(column));
    }
    bool run(TfrmReportBase& form, const QString& from, const QString& to, bool pdf = false) {
        form.Edit("edFromDate")->setText(from);
        form.Edit("edToDate")->setText(to);
        return print(form, pdf);
    }
    // Every item's lines: in date order, each balance the one before plus
    // its quantity, the first from the opening balance; the opening balance
    // is what the item's movements in its dispatch warehouse give before
    // the From Date; the lines are the item's stock transactions of the
    // range (till sales of POSASL/POSCSH aside) and its dispatch lines.
    void checkLines(const QString& from, const QString& to) {
        QString item, lastDate;
        double balance = 0;
        std::map<QString, int> linesOf;
        int credits = 0;
        // An item's lines in the order they were written (the report groups
        // them by the warehouse each moved in).
        std::vector<int> order(size_t(rows.rowCount()));
        for (int r = 0; r < rows.rowCount(); ++r) order[size_t(r)] = r;
        const auto key = [&](int r) {
            return std::make_tuple(value(rows, r, "Branch"), value(rows, r, "StockCode"), rows.value(r, "RecID").toLongLong());
        };
        std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
        for (int r : order) {
            const QString key = value(rows, r, "Branch") + "|" + value(rows, r, "StockCode");
            const double qty = rows.value(r, "Quantity").toDouble();
            if (key != item) {
                item = key;
                lastDate.clear();
                balance = rows.value(r, "OpenBalance").toDouble();
                const double before = company("SELECT ISNULL(SUM(CASE WHEN T.DrCr = 'D' THEN T.Qty ELSE -T.Qty END), 0) FROM STKTxan T INNER JOIN STKMaster M ON M.CO = T.CO AND "
                                              "M.Branch = T.Branch AND M.StockCode = T.StockCode AND M.LinkCode = '' WHERE T.CO = '01' "
                                              "AND T.Branch = " + sg_Quoted(value(rows, r, "Branch")) + " AND T.StockCode = " +
                                              sg_Quoted(value(rows, r, "StockCode")) + " AND T.WH = M.DispatchWH AND T.TranDate < " +
                                              sg_Quoted(from)).value(0, 0).toDouble();
                EXPECT_DOUBLE_EQ(balance, before) << "opening balance of " << key.toStdString();
            }
            EXPECT_GE(value(rows, r, "TranDate"), lastDate) << key.toStdString() << ": the running balance follows the dates";
            EXPECT_GE(value(rows, r, "TranDate"), from);
            EXPECT_LE(value(rows, r, "TranDate"), to);
            lastDate = value(rows, r, "TranDate");
            // Stored positive, a credit prints negative and the balance falls
            // by it; only an adjustment taken back (negative on its own side)
            // prints the other way.
            if ((qty < 0) != (value(rows, r, "DrCr") == "C"))
                EXPECT_TRUE(value(rows, r, "TxTp") == "STKADD" || value(rows, r, "TxTp") == "STKADC")
                    << key.toStdString() << " line " << r << " " << value(rows, r, "TxTp").toStdString();
            else if (qty < 0)
                ++credits;
            balance += qty;
            EXPECT_NEAR(rows.value(r, "Balance").toDouble(), balance, 1e-6) << key.toStdString() << " line " << r;
            ++linesOf[key];
        }
        for (const auto& [key, n] : linesOf) {
            const QString br = key.section('|', 0, 0), code = key.section('|', 1);
            const int txans = company("SELECT COUNT(*) FROM (SELECT DISTINCT TranDate, DocNo, TxTp, DrCr, WH FROM STKTxan WHERE CO = '01' "
                                      "AND Branch = " + sg_Quoted(br) + " AND StockCode = " + sg_Quoted(code) + " AND TranDate >= " +
                                      sg_Quoted(from) + " AND TranDate <= " + sg_Quoted(to) + " AND TxTp NOT IN ('POSASL', 'POSCSH')) X")
                                  .value(0, 0).toInt();
            // Dispatches of one document on one day of the same quantity print
            // as one line (the report groups them).
            const int dispatched = company("SELECT COUNT(*) FROM (SELECT DISTINCT H.DispDate, H.DocNo, D.TxTp, D.WH, D.Quantity FROM "
                                           "DEBDispDet D INNER JOIN DEBDispHdr H ON H.CO = D.CO AND H.Branch = D.Branch AND H.DispatchNo = "
                                           "D.DispatchNo AND H.SourceTxTp = D.TxTp AND H.SourceDocNo = D.DocNo WHERE D.CO = '01' AND D.Branch = " +
                                           sg_Quoted(br) + " AND D.StockCode = " + sg_Quoted(code) + " AND H.DispDate >= " + sg_Quoted(from) +
                                           " AND H.DispDate <= " + sg_Quoted(to) + ") X").value(0, 0).toInt();
            EXPECT_EQ(n, txans + dispatched) << key.toStdString() << ": one line per movement";
        }
        if (rows.rowCount() > 0) { EXPECT_GT(credits, 0) << "the range holds movements out"; }
    }
};

TEST_F(Rst064, LinesFollowTheMovementsInDateOrderFromTheOpeningBalance) {
    struct Case {
        const char* branch;
        int fromAp, toAp;
    } cases[] = {{"01", 113, 113}, {"01", 110, 113}, {"02", 108, 112}, {"*ALL*", 112, 113}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, periods %2 to %3").arg(c.branch).arg(c.fromAp).arg(c.toAp).toStdString());
        logIn(QString(c.branch) == "*ALL*" ? "HO" : c.branch);
        auto form = open("RST064");
        choose(*form, "cmbBranch", c.branch);
        const QString from = periodDate(c.fromAp, "FromDate"), to = periodDate(c.toAp, "ToDate");
        ASSERT_TRUE(run(*form, from, to)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        EXPECT_GT(rows.rowCount(), 0);
        checkLines(from, to);
        EXPECT_TRUE(criteria.contains("Date Range=" + from + " - " + to)) << criteria.join(", ").toStdString();
    }
}

TEST_F(Rst064, TheOnhandOfADayIsWhatTheMovementsBeforeItGiveInTheOpenOrAClosedPeriod) {
    const QString before = "SELECT ISNULL(SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END), 0) FROM STKTxan WHERE CO = '01' AND Branch = '01' AND StockCode = 'TIM2001' AND "
                           "WH = '01' AND TranDate < ";
    const struct {
        const char* call;
        int ap;
        const char* day;
    } cases[] = {{"dbo.STKFunc_Get_Onhand_By_Day('01', '01', 'TIM2001', '04', '01')", 113, "04"},
                 {"dbo.STKFunc_Get_Hist_Onhand_By_Day('01', '01', '110', 'TIM2001', '15', '01')", 110, "15"},
                 {"dbo.STKFunc_Get_Hist_Onhand_By_Day('01', '01', '105', 'TIM2001', '01', '01')", 105, "01"}};
    for (const auto& c : cases) {
        const QString day = periodDate(c.ap, "FromDate").left(8) + c.day;
        EXPECT_DOUBLE_EQ(company(QStringLiteral("SELECT ") + c.call).value(0, 0).toDouble(),
                         company(before + sg_Quoted(day)).value(0, 0).toDouble())
            << c.call;
    }
}

TEST_F(Rst064, TransfersBothWaysAndDispatchesShowWithTheirSides) {
    auto form = open("RST064");
    ASSERT_TRUE(run(*form, periodDate(113, "FromDate"), periodDate(113, "ToDate")));
    int out = 0, in = 0, dispatches = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "TxTp") == "STKWHT" && value(rows, r, "StockCode") == "TIM2001")
            (rows.value(r, "Quantity").toDouble() < 0 ? out : in)++;
        if (rows.value(r, "DetQuantity").toDouble() > 0) {
            ++dispatches;
            EXPECT_EQ(value(rows, r, "DrCr"), "C");
            EXPECT_LT(rows.value(r, "Quantity").toDouble(), 0) << "a dispatch takes stock out";
            EXPECT_FALSE(value(rows, r, "InvoiceDate").isEmpty());
        }
    }
    EXPECT_EQ(out, 2) << "the transfer to the second warehouse and the one back, each leaving one warehouse";
    EXPECT_EQ(in, 2);
    EXPECT_GT(dispatches, 0) << "the demo dispatches sales in the current period";
}

TEST_F(Rst064, OneWarehouseKeepsItsOwnLinesAndAReversedRangeIsRefused) {
    auto form = open("RST064");
    choose(*form, "cmbWH", "01");
    const QString from = periodDate(110, "FromDate"), to = periodDate(113, "ToDate");
    ASSERT_TRUE(run(*form, from, to, true));
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_TRUE(result.ok()) << result.errorText.toStdString();
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "DispatchWH"), "01");
    EXPECT_TRUE(pdfText.contains("Warehouse Movement Report")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Warehouse=") || pdfText.contains("Warehouse")) << "criteria block";
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "DocNo"))) << "a row";
    EXPECT_TRUE(pdfText.contains("Total ")) << "a total";
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(run(*form, to, from)) << "a To Date before the From Date";
    EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "refused before the question";
}

}  // namespace
