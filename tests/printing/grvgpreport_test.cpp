// The GRV gross-profit report (repSTK299RE): the figures of a line and of
// another pack size as a table worked out by hand, and the report of a demo
// voucher against its lines, rebates, promotions, pack sizes and previous
// receipts read here, its header totals tied to its rows; a completed
// voucher's stored costs, a line without one, and reads that fail.
#include "printing/support/GrvPrintFixture.h"

#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "printing/GrvSheets.h"

#include <QSet>
#include <cmath>

namespace {

using brt::demo::grvSheetsNo;

class GrvGpReport : public GrvPrintFixture {
protected:
    void SetUp() override {
        GrvPrintFixture::SetUp();
        slipfixture::setParam(QStringLiteral("BRANCH"), 6, QStringLiteral("RETL"));
    }
    // The item's retail price excluding VAT valid today, 0 without one.
    double retail(const QString& stock, const QString& link, const QString& today) {
        for (const Row& p : query(QStringLiteral("SELECT * FROM STKPrice WHERE CO = '01' AND Branch = '01' AND PriceCode = 'RETL' AND StockCode = ") +
                                  sg_Quoted(stock) + QStringLiteral(" AND LinkCode = ") + sg_Quoted(link)))
            if (p.text("FromDate").trimmed() <= today && (p.text("ToDate").trimmed().isEmpty() || p.text("ToDate") >= today)) return p.number("Excl");
        return 0;
    }
    std::vector<Row> grvLines(int grv) {
        return query(QStringLiteral("SELECT * FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                     QString::number(grv) + QStringLiteral(" ORDER BY [LineNo]"));
    }
    // The rows of each line's code, the line's own row first.
    QHash<QString, std::vector<Row>> rowsByCode() const {
        QHash<QString, std::vector<Row>> out;
        for (const Row& r : sets.at(1)) out[r.text("StockCode") + '|' + r.text("LinkCode")].push_back(r);
        return out;
    }
};

TEST_F(GrvGpReport, LineFigures) {
    struct Case {
        const char* what;
        GrvGpLine in;
        GrvGpFigures out;
    };
    const auto line = [](double price, const char* ind, double rate) {
        GrvGpLine l;
        l.recvPrice = price;
        l.taxIndicator = QLatin1String(ind);
        l.taxRate = rate;
        return l;
    };
    std::vector<Case> cases;
    {  // prices by the line's VAT
        Case c{"inclusive price", line(114, "I", 14), {}};
        c.out.priceExcl = 100, c.out.priceIncl = 114;
        cases.push_back(c);
        Case e{"exclusive price", line(100, "E", 15), {}};
        e.out.priceExcl = 100, e.out.priceIncl = 115;
        cases.push_back(e);
    }
    {  // a completed voucher's stored unit cost
        Case c{"stored cost", line(0, "E", 15), {}};
        c.in.stored = true, c.in.storedUnitCost = 10, c.in.units = 6;
        c.out.unitCost = 10, c.out.unitCostIncl = 11.5, c.out.packCost = 60, c.out.packCostIncl = 69;
        cases.push_back(c);
    }
    for (double onHand : {0.0, -4.0}) {  // nothing on hand: this receipt's own cost
        Case c{"own cost", line(80, "E", 15), {}};
        c.in.recvQty = 10, c.in.recvTotal = 845, c.in.onHand = onHand, c.in.avgCostExcl = 91.29;
        c.out.priceExcl = 80, c.out.priceIncl = 92, c.out.unitCost = 84.5, c.out.unitCostIncl = 97.175, c.out.packCost = 84.5,
        c.out.packCostIncl = 97.175;
        cases.push_back(c);
    }
    {  // on hand: the average with the stock already there, free stock counted
        Case c{"average", line(0, "I", 15), {}};
        c.in.recvQty = 8, c.in.recvFreeQty = 2, c.in.recvTotal = 971.75, c.in.recvTax = 126.75, c.in.onHand = 20, c.in.avgCostExcl = 91.29;
        c.out.unitCost = 89.02667, c.out.unitCostIncl = 102.38067, c.out.packCost = 89.02667, c.out.packCostIncl = 102.38067;
        cases.push_back(c);
        Case n{"item not on file", c.in, {}};
        n.in.itemFound = false;
        n.out.unitCost = 84.5, n.out.unitCostIncl = 97.175, n.out.packCost = 84.5, n.out.packCostIncl = 97.175;
        cases.push_back(n);
    }
    {  // profit, mark-up and GP before and after the rebate
        Case c{"profit", line(0, "E", 15), {}};
        c.in.stored = true, c.in.storedUnitCost = 100, c.in.recvQty = 3, c.in.rebate = 5, c.in.sellExcl = 120;
        c.out.unitCost = 100, c.out.unitCostIncl = 115, c.out.packCost = 100, c.out.packCostIncl = 115;
        c.out.profit = 20, c.out.totalProfit = 60, c.out.mup = 20, c.out.gp = 16.67, c.out.nettPriceExcl = 95, c.out.nettPriceIncl = 109.25,
        c.out.nettProfit = 25, c.out.totalNettProfit = 75, c.out.nettMup = 25, c.out.nettGp = 20.83;
        cases.push_back(c);
        Case z{"no selling price", c.in, {}};
        z.in.sellExcl = 0;
        z.out.unitCost = 100, z.out.unitCostIncl = 115, z.out.packCost = 100, z.out.packCostIncl = 115;
        cases.push_back(z);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GrvGpFigures f = rep_STK299RE_LineFigures(c.in);
        const std::pair<const char*, std::pair<double, double>> got[] = {
            {"priceExcl", {f.priceExcl, c.out.priceExcl}},     {"priceIncl", {f.priceIncl, c.out.priceIncl}},
            {"U", {f.unitCost, c.out.unitCost}},               {"Ui", {f.unitCostIncl, c.out.unitCostIncl}},
            {"A", {f.packCost, c.out.packCost}},               {"Ai", {f.packCostIncl, c.out.packCostIncl}},
            {"profit", {f.profit, c.out.profit}},              {"mup", {f.mup, c.out.mup}},
            {"gp", {f.gp, c.out.gp}},                          {"nettPriceExcl", {f.nettPriceExcl, c.out.nettPriceExcl}},
            {"nettPriceIncl", {f.nettPriceIncl, c.out.nettPriceIncl}}, {"nettProfit", {f.nettProfit, c.out.nettProfit}},
            {"nettMup", {f.nettMup, c.out.nettMup}},           {"nettGp", {f.nettGp, c.out.nettGp}},
            {"totalProfit", {f.totalProfit, c.out.totalProfit}}, {"totalNettProfit", {f.totalNettProfit, c.out.totalNettProfit}},
        };
        for (const auto& [name, v] : got) EXPECT_NEAR(v.first, v.second, 1e-9) << name;
    }
}

TEST_F(GrvGpReport, AnotherPackSizeScalesTheLinesCostAndRebate) {
    GrvGpLine l;
    l.units = 6, l.rebate = 30, l.taxRate = 15;
    GrvGpFigures f;
    f.unitCost = 450, f.unitCostIncl = 517.5;
    struct Case {
        int units;
        double sell;
        double avg, avgIncl, profit, mup, gp, nettExcl, nettIncl, nettProfit, nettMup, nettGp;
    };
    for (const Case& c : {Case{24, 12000, 10800, 12420, 1200, 11.111, 10, 10680, 12282, 1320, 12.36, 11},
                          Case{1, 500, 450, 517.5, 50, 11.111, 10, 445, 511.75, 55, 12.36, 11},
                          Case{24, 0, 10800, 12420, 0, 0, 0, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.units);
        const GrvGpFigures k = rep_STK299RE_LinkFigures(l, f, {c.units, c.sell, 0});
        EXPECT_NEAR(k.packCost, c.avg, 1e-9);
        EXPECT_NEAR(k.packCostIncl, c.avgIncl, 1e-9);
        EXPECT_NEAR(k.profit, c.profit, 1e-9);
        EXPECT_NEAR(k.mup, c.mup, 1e-9);
        EXPECT_NEAR(k.gp, c.gp, 1e-9);
        EXPECT_NEAR(k.nettPriceExcl, c.nettExcl, 1e-9);
        EXPECT_NEAR(k.nettPriceIncl, c.nettIncl, 1e-9);
        EXPECT_NEAR(k.nettProfit, c.nettProfit, 1e-9);
        EXPECT_NEAR(k.nettMup, c.nettMup, 1e-9);
        EXPECT_NEAR(k.nettGp, c.nettGp, 1e-9);
    }
}

TEST_F(GrvGpReport, EveryReceivedLineWithItsRebatesPromotionsPackSizesAndPreviousReceipt) {
    const int grv = grvSheetsNo(0, 0);
    ASSERT_TRUE(print("repSTK299RE", "ABR001", grv).ok) << runs << runError.toStdString() << sg_RecordedDialogs().join('\n').toStdString();
    ASSERT_EQ(request.repName, QStringLiteral("STK299E"));
    ASSERT_EQ(sets.size(), 2u);
    const auto rows = rowsByCode();
    const QString today = sg_GetDate(0);
    const auto promos = query("SELECT D.StockCode, D.CprNo, H.FromDate, H.ToDate FROM STKCPRDet D JOIN STKCPRHdr H ON H.CO = D.CO AND H.Branch = "
                              "D.Branch AND H.CprNo = D.CprNo WHERE D.CO = '01' AND D.Branch = '01'");
    const auto rebates = query(QStringLiteral("SELECT * FROM STKGRVDREB WHERE CO = '01' AND Branch = '01' AND GRVNo = ") + QString::number(grv));
    const auto others = query(QStringLiteral("SELECT GRVNo, StockCode, LinkCode FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND TxTp = "
                                             "'STKGRV' AND GRVNo <> ") +
                              QString::number(grv));
    int counted = 0;
    double profit = 0, rebateTotal = 0, sales = 0;
    QString previousOrder;
    for (const Row& l : grvLines(grv)) {
        const QString key = l.text("StockCode") + '|' + l.text("LinkCode");
        SCOPED_TRACE(key.toStdString());
        if (l.text("ReturnLine") == "Y") {
            EXPECT_FALSE(rows.contains(key)) << "a return line was reported";
            continue;
        }
        ++counted;
        ASSERT_TRUE(rows.contains(key));
        int valid = 0;
        for (const Row& p : promos)
            if (p.text("StockCode") == l.text("StockCode") && p.text("FromDate") <= today && p.text("ToDate") >= today) ++valid;
        const std::vector<Row> mine = rows.value(key);
        EXPECT_EQ(int(mine.size()), std::max(valid, 1)) << "a row per promotion valid today";
        const Row& r = mine[0];
        double rebate = 0;
        for (const Row& b : rebates)
            if (b.text("StockCode") == l.text("StockCode") && b.text("LinkCode") == l.text("LinkCode") && b.number("LineNo") == l.number("LineNo"))
                rebate += b.number("Rebate");
        EXPECT_DOUBLE_EQ(r.number("RecvRebates"), rebate);
        EXPECT_DOUBLE_EQ(r.number("RecvQty"), l.number("RecvQty"));
        EXPECT_EQ(r.text("PromoType"), valid ? "Contract" : "");
        int prev = 0;
        for (const Row& o : others)
            if (o.text("StockCode") == l.text("StockCode") && o.text("LinkCode") == l.text("LinkCode")) prev = std::max(prev, int(o.number("GRVNo")));
        EXPECT_EQ(int(r.number("PrevGRVNo")), prev);
        EXPECT_DOUBLE_EQ(r.number("SellExcl"), retail(l.text("StockCode"), l.text("LinkCode"), today));
        // The row's own figures agree with one another.
        if (r.number("SellExcl") != 0) {
            EXPECT_NEAR(r.number("Profit"), r.number("SellExcl") - r.number("NewAvgExcl"), 1e-6);
            EXPECT_NEAR(r.number("NettProfit"), r.number("Profit") + rebate, 1e-6);
            EXPECT_NEAR(r.number("TotalProfit"), r.number("Profit") * l.number("RecvQty"), 1e-6);
            profit += r.number("TotalProfit");
            rebateTotal += rebate * l.number("RecvQty");
            sales += r.number("SellExcl") * l.number("RecvQty");
        } else {
            EXPECT_EQ(r.number("Profit"), 0);
            EXPECT_EQ(r.number("GP"), 0);
        }
        previousOrder += key + ' ';
    }
    // The other pack sizes of a line with a link code, but for the one of stock type "P".
    ASSERT_TRUE(rows.contains("TIM2003|TIM2003/24"));
    EXPECT_FALSE(rows.contains("TIM2003|")) << "the pack of stock type P was listed";
    const Row pack = rows.value("TIM2003|TIM2003/24").at(0);
    const Row line = rows.value("TIM2003|TIM2003/6").at(0);
    EXPECT_NEAR(pack.number("NewAvgExcl"), 24 * line.number("NewAvgExcl") / 6, 1e-3);
    EXPECT_DOUBLE_EQ(pack.number("SellExcl"), retail("TIM2003", "TIM2003/24", today));
    EXPECT_EQ(pack.number("RecvQty"), 0);
    EXPECT_EQ(pack.number("TotalProfit"), 0);

    ASSERT_EQ(sets[0].size(), 1u);
    const Row& h = sets[0][0];
    EXPECT_EQ(h.number("GRVLines"), counted);
    EXPECT_NEAR(h.number("GRVProfit"), profit, 1e-6);
    EXPECT_NEAR(h.number("GRVRebates"), rebateTotal, 1e-6);
    EXPECT_NEAR(h.number("GRVNettProfit"), profit + rebateTotal, 1e-6);
    EXPECT_NEAR(h.number("GRVGP"), sales ? std::round(profit / sales * 10000) / 100 : 0, 1e-9);
    EXPECT_GT(rebateTotal, 0) << "the demo voucher has no rebate on a priced line";
    const Row crd = query("SELECT * FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = 'ABR001'").at(0);
    EXPECT_EQ(h.text("Name"), crd.text("Name"));
    EXPECT_EQ(h.text("Addr1"), crd.text("BusAddress1"));
    EXPECT_EQ(h.text("Addr4"), crd.text("BusAddress4"));
    EXPECT_EQ(h.text("Addr5"), crd.text("BusPostCode"));
    EXPECT_FALSE(workTablesLeft());
}

TEST_F(GrvGpReport, ACompletedVoucherTakesItsStoredCostsAndALineWithoutOneItsOwn) {
    const int grv = grvSheetsNo(0, 0);
    ASSERT_TRUE(print("repSTK299RE", "ABR001", grv).ok);
    const auto open = rowsByCode();
    const QString where = QStringLiteral(" WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") + QString::number(grv);
    query(QStringLiteral("UPDATE STKGRVHead SET GRVStatus = 'C'") + where);
    query(QStringLiteral("INSERT INTO STKGRVDAvgCosts (CO, Branch, TxTp, GRVNo, StockCode, LinkCode, NewUnitAvgCost) VALUES ('01', '01', "
                         "'STKGRV', ") +
          QString::number(grv) + QStringLiteral(", 'TIM2001', '', 30.125)"));
    ASSERT_TRUE(print("repSTK299RE", "ABR001", grv).ok) << runs << runError.toStdString() << errors().join('\n').toStdString();
    const auto done = rowsByCode();
    EXPECT_DOUBLE_EQ(done["TIM2001|"][0].number("NewAvgExcl"), 30.125);
    EXPECT_DOUBLE_EQ(done["TIM2001|"][0].number("NewAvgIncl"), sg_RoundTo(5, 30.125 * 1.15));
    // The line before it had a stored cost; this one has none and keeps its own.
    for (const char* code : {"PNT6001|", "BLD1001|", "GDN7001|"})
        EXPECT_DOUBLE_EQ(done[code][0].number("NewAvgExcl"), open[code][0].number("NewAvgExcl")) << code;
    EXPECT_NE(done["PNT6001|"][0].number("NewAvgExcl"), 30.125);
}

TEST_F(GrvGpReport, AFailedReadEndsTheRunWithoutAReport) {
    // The promotions first: the rebates are read before them.
    for (const char* table : {"STKCPRDet", "STKGRVDREB"}) {
        SCOPED_TRACE(table);
        sg_RecordedDialogs().clear();
        query(QStringLiteral("DROP TABLE ") + table);
        EXPECT_FALSE(print("repSTK299RE", "ABR001", grvSheetsNo(0, 0)).ok);
        EXPECT_EQ(runs, 0);
        ASSERT_FALSE(errors().isEmpty());
        EXPECT_TRUE(errors().join('\n').contains("SQL Error on Table")) << errors().join('\n').toStdString();
    }
}

TEST_F(GrvGpReport, NothingForAVoucherThatIsNotThere) {
    EXPECT_FALSE(print("repSTK299RE", "CAP001", grvSheetsNo(0, 0)).ok);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(GrvGpReport, PdfShowsHeadingRowAndTotals) {
    ASSERT_TRUE(print("repSTK299RE", "ABR001", grvSheetsNo(0, 0)).ok);
    ASSERT_FALSE(pdfPath.isEmpty()) << runError.toStdString();
    const QString text = pdfText(pdfPath);
    for (const char* s : {"GP% REPORT", "INV-7731/0", "TIM2003/24", "Cement 50kg", "Nett GP%", "Rebates"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

}  // namespace
