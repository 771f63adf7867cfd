#include "demo/DemoMovement.h"

#include "demo/DemoItems.h"
#include "demo/DemoSales.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStockDetail.h"

#include <QDate>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

struct VirtualCard {
    const char* code;
    const char* description;
    double cost;
};
const VirtualCard kCards[] = {{"VPN0001", "Airtime Voucher R29", 27.50},
                              {"VPN0002", "Electricity Token R100", 97.00},
                              {"VPN0003", "Gift Card R250", 250.00}};
static_assert(std::size(kCards) == std::size(kVirtualCards));

class Writer {
public:
    Writer(const GenContext& ctx, const StatementSink& sink, QString co) : ctx_(ctx), sink_(sink), co_(std::move(co)) {
        firstPeriod_ = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
    }
    void put(const QString& s) const { sink_(s); }
    QString co() const { return sqlText(co_); }
    QDate periodStart(int ap) const { return firstPeriod_.addMonths(ap - kDemoFirstPeriod); }
    // A day of the period, never after today.
    QDate day(int ap, int n) const {
        const QDate on = periodStart(ap).addDays(n - 1);
        return on > ctx_.today ? ctx_.today : on;
    }
    int apOf(const QDate& date) const {
        return kDemoFirstPeriod + (date.year() - firstPeriod_.year()) * 12 + date.month() - firstPeriod_.month();
    }

    // A stock movement of an item's base unit at its buying cost, with the
    // balances it changes: now, and at the end of each closed period from
    // its own on.
    void move(const QString& branch, const QString& wh, const QString& code, const QDate& on, const char* txTp,
              const QString& docNo, double qty, const char* details) const {
        const QString q = sqlNumber(qty, 2);
        const int ap = apOf(on);
        const QString key = QStringLiteral("CO = %1 AND Branch = %2 AND StockCode = %3 AND WH = %4")
                                .arg(co(), sqlText(branch), sqlText(code), sqlText(wh));
        put(QStringLiteral("INSERT INTO STKTxan (CO, Branch, StockCode, LinkCode, WH, AP, TxDate, TranDate, TxTp, DocNo, Qty, "
                           "LinkQty, Onhand, UnitCost, Amount, DrCr, Details, RefNo, DTOUser) SELECT M.CO, M.Branch, "
                           "M.StockCode, N'', %1, %2, %3, %3, %4, %5, %6, %6, ABS(%6), M.BuyCostExcl, ROUND(%6 * M.BuyCostExcl, 2), "
                           "%7, %8, %5, N'SYSTEM' FROM STKMaster M WHERE M.CO = %9 AND M.Branch = %10 AND M.StockCode = %11 AND "
                           "M.LinkCode = N''")
                .arg(sqlText(wh), sqlInt(ap), sqlText(d(on)), sqlText(QLatin1String(txTp)), sqlText(docNo), q,
                     sqlText(qty < 0 ? QStringLiteral("C") : QStringLiteral("D")), sqlText(QLatin1String(details)), co())
                .arg(sqlText(branch), sqlText(code)));
        put(QStringLiteral("UPDATE STKBalance SET Onhand = Onhand + %1 WHERE %2").arg(q, key));
        const QString kept = QStringLiteral(" AND EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = %1 AND M.Branch = %2 AND "
                                            "M.StockCode = %3 AND M.LinkCode = N'')")
                                 .arg(co(), sqlText(branch), sqlText(code));
        put(QStringLiteral("INSERT INTO STKBalance (CO, Branch, StockCode, WH, Onhand, BinLoc1) SELECT %1, %2, %3, %4, %5, "
                           "CONCAT(%4, N'-A1') WHERE NOT EXISTS (SELECT 1 FROM STKBalance WHERE %6)")
                .arg(co(), sqlText(branch), sqlText(code), sqlText(wh), q, key) +
            kept);
        // The warehouse's pick bin holds what moved.
        const QString bin = QStringLiteral("CO = %1 AND StockCode = %2 AND WH = %3 AND BinLoc = CONCAT(WH, N'-A1')")
                                .arg(co(), sqlText(code), sqlText(wh));
        put(QStringLiteral("UPDATE STKBalBins SET Onhand = Onhand + %1 WHERE RecID = (SELECT MAX(N.RecID) FROM STKBalBins N WHERE "
                           "N.CO = %2 AND N.StockCode = %3 AND N.WH = %4 AND N.BinLoc = CONCAT(N.WH, N'-A1'))")
                .arg(q, co(), sqlText(code), sqlText(wh)));
        put(QStringLiteral("INSERT INTO STKBalBins (CO, Branch, StockCode, WH, BinLoc, Onhand) SELECT %1, %2, %3, %4, CONCAT(%4, "
                           "N'-A1'), %5 WHERE NOT EXISTS (SELECT 1 FROM STKBalBins WHERE %6)")
                .arg(co(), sqlText(branch), sqlText(code), sqlText(wh), q, bin) +
            kept);
        if (ap < kDemoCurrentPeriod)
            put(QStringLiteral("UPDATE STKBalHist SET Onhand = Onhand + %1 WHERE %2 AND AP >= %3").arg(q, key, sqlInt(ap)));
    }

    // The movements of these documents at each day's last cost, as the
    // stock module costs them.
    void settleCosts(const QStringList& docNos) const {
        QStringList days, docs;
        for (int day = 1; day <= 31; ++day) days << QStringLiteral("WHEN '%1' THEN C.LastCost%1").arg(day, 2, 10, QLatin1Char('0'));
        for (const QString& n : docNos) docs << sqlText(n);
        const QString cost = QStringLiteral("FROM STKDailyCosts C WHERE C.CO = STKTxan.CO AND C.Branch = STKTxan.Branch AND "
                                            "C.StockCode = STKTxan.StockCode AND C.LinkCode = N'' AND C.Period = STKTxan.AP");
        put(QStringLiteral("UPDATE STKTxan SET UnitCost = (SELECT CASE SUBSTRING(STKTxan.TxDate, 9, 2) %1 END %2) WHERE CO = %3 "
                           "AND DocNo IN (%4) AND EXISTS (SELECT 1 %2)")
                .arg(days.join(QLatin1Char(' ')), cost, co(), docs.join(QStringLiteral(", "))));
        put(QStringLiteral("UPDATE STKTxan SET Amount = ROUND(Qty * UnitCost, 2), Price = CASE WHEN TxTp IN ('STKADD', "
                           "'STKADC') THEN UnitCost ELSE Price END WHERE CO = %1 AND DocNo IN (%2)")
                .arg(co(), docs.join(QStringLiteral(", "))));
    }

private:
    const GenContext& ctx_;
    const StatementSink& sink_;
    QString co_;
    QDate firstPeriod_;
};

// Till lines of an item at its selling price (cost x 1.45), VAT at 15%.
QString saleLineColumns(const QString& qty, const QString& cost) {
    const QString price = QStringLiteral("ROUND(M.BuyCostExcl * 1.45, 2)");
    const QString excl = QStringLiteral("ROUND(%1 * %2, 2)").arg(qty, price);
    const QString totalCost = QStringLiteral("ROUND(%1 * %2, 2)").arg(qty, cost);
    return QStringLiteral("%1, ROUND(%2 * 1.15, 2), %2, ROUND(%2 * 1.15, 2), N'S', 15, ROUND(%3 * 0.15, 2), %3, "
                          "%3 + ROUND(%3 * 0.15, 2), %4, %5, %3 - %5")
        .arg(qty, price, excl, cost, totalCost);
}
const char* const kSaleLineInsert =
    "INSERT INTO DOCDetails (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, StockType, "
    "Description1, TranDate, Quantity, Price, PriceExcl, PriceIncl, VATCode, VATRate, LineVAT, LineTotalExcl, LineTotalIncl, "
    "CostExcl, TotalCostExcl, Profit) ";

// The till sales the movements book: one cash sale per sales movement.
void tillSales(const Writer& w) {
    w.put(QLatin1String(kSaleLineInsert) +
          QStringLiteral("SELECT T.CO, T.Branch, T.Branch, N'POSCSH', CONCAT(N'M', T.RecID), N'01', 1, T.StockCode, N'', "
                         "M.StockType, M.Description1, T.TxDate, ") +
          saleLineColumns(QStringLiteral("(0 - T.Qty)"), QStringLiteral("T.UnitCost")) +
          QStringLiteral(" FROM STKTxan T INNER JOIN STKMaster M ON M.CO = T.CO AND M.Branch = T.Branch AND M.StockCode = "
                         "T.StockCode AND M.LinkCode = N'' WHERE T.CO = %1 AND T.TxTp = N'POSSAL' AND T.Qty < 0")
              .arg(w.co()));
}

// A cash return of an item on a day it sold nothing, back into stock.
void tillReturn(const Writer& w, const QString& branch, const QString& code, const QDate& on, const QString& docNo, double qty) {
    w.move(branch, QStringLiteral("01"), code, on, "POSCSR", docNo, qty, "Till return");
    w.put(QLatin1String(kSaleLineInsert) +
          QStringLiteral("SELECT M.CO, M.Branch, M.Branch, N'POSCSR', %1, N'01', 1, M.StockCode, N'', M.StockType, "
                         "M.Description1, %2, ")
              .arg(sqlText(docNo), sqlText(d(on))) +
          saleLineColumns(sqlNumber(qty, 2), QStringLiteral("M.BuyCostExcl")) +
          QStringLiteral(" FROM STKMaster M WHERE M.CO = %1 AND M.Branch = %2 AND M.StockCode = %3 AND M.LinkCode = N''")
              .arg(w.co(), sqlText(branch), sqlText(code)));
}

void saleHeaders(const Writer& w) {
    w.put(QStringLiteral(
              "INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, TillNo, Account, Name, TranDate, TranTime, AP, "
              "TotalExcl, TotalVAT, TotalIncl, TotalTaxable, Cash, Tendered, FinalTotal, DTODate, DTOTime, DTOUser) SELECT D.CO, "
              "D.Branch, D.SourceBranch, D.TxTp, D.DocNo, D.TillNo, N'', N'Cash Sale', D.TranDate, N'12:00:00', ISNULL((SELECT "
              "MAX(P.AP) FROM SysAP P WHERE P.CO = D.CO AND P.FromDate <= D.TranDate AND P.ToDate >= D.TranDate), 0), "
              "SUM(D.LineTotalExcl), SUM(D.LineVAT), SUM(D.LineTotalIncl), SUM(D.LineTotalIncl), SUM(D.LineTotalIncl), "
              "SUM(D.LineTotalIncl), SUM(D.LineTotalIncl), D.TranDate, N'12:00:00', N'CASH1' FROM DOCDetails D WHERE D.CO = %1 "
              "AND D.TxTp IN ('POSCSH', 'POSCSR') AND D.DocNo LIKE N'M%' GROUP BY D.CO, D.Branch, D.SourceBranch, D.TxTp, "
              "D.DocNo, D.TillNo, D.TranDate")
              .arg(w.co()));
}

// Every sixth sale is dispatched from the item's dispatch warehouse; packs
// of a parent item go out as cases of six.
void dispatchNotes(const Writer& w) {
    const QString sales = QStringLiteral("H.CO = %1 AND H.TxTp = N'POSCSH' AND H.DocNo LIKE N'M%' AND H.RecID % 6 = 0").arg(w.co());
    w.put(QStringLiteral(
              "INSERT INTO DEBDispHdr (CO, Branch, TxTp, DispatchNo, DispatchDate, Account, Name, InvTxTp, InvDocNo, DocNo, "
              "DispDate, SourceTxTp, SourceDocNo, DTODate, DTOTime, DTOUser) SELECT H.CO, H.Branch, H.TxTp, CONCAT(N'DM', "
              "H.RecID), H.TranDate, H.Account, H.Name, H.TxTp, H.DocNo, H.DocNo, H.TranDate, H.TxTp, H.DocNo, H.TranDate, "
              "N'15:00:00', N'SYSTEM' FROM DOCHeader H WHERE ") +
          sales);
    w.put(QStringLiteral(
              "INSERT INTO DEBDispDet (CO, Branch, Account, DispatchNo, [LineNo], StockCode, LinkCode, Description1, QtyOrdered, "
              "QtyDispatched, WH, TxTp, DocNo, Quantity, Units) SELECT D.CO, D.Branch, H.Account, CONCAT(N'DM', H.RecID), "
              "D.[LineNo], D.StockCode, D.LinkCode, D.Description1, D.Quantity, D.Quantity, M.DispatchWH, D.TxTp, D.DocNo, "
              "D.Quantity * CASE WHEN M.StockType = N'P' THEN 6 ELSE 1 END, CASE WHEN M.StockType = N'P' THEN 6 ELSE 1 END FROM "
              "DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = "
              "D.DocNo INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = D.Branch AND M.StockCode = D.StockCode AND "
              "M.LinkCode = D.LinkCode WHERE ") +
          sales);
}

// An item of the movement cases' own (once per scale step), as a copy of an
// item of the range:
// no other generator sells or moves it, so its case holds beside theirs.
void ownItem(const Writer& w, const QString& branch, const QString& code, const char* description, const QString& like) {
    w.put(QStringLiteral(
              "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
              "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, DispatchWH, Barcode, Units, "
              "BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, VirtualCard, Frequency, "
              "PackSize, CreateDate, CreateUser) SELECT CO, Branch, %1, N'', StockType, Status, %2, DeptCode, SubDept, "
              "Supplier, CONCAT(N'S-', %1), Food, Category1, Category2, Category3, Category4, DefaultWH, DispatchWH, N'', "
              "Units, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, N'N', Frequency, "
              "PackSize, CreateDate, N'SYSTEM' FROM STKMaster WHERE CO = %3 AND Branch = %4 AND StockCode = %5 AND LinkCode = "
              "N''")
              .arg(sqlText(code), sqlText(QLatin1String(description)), w.co(), sqlText(branch), sqlText(like)));
}

void virtualCards(const GenContext& ctx, const Writer& w) {
    for (int step = 0; step < ctx.scale; ++step)
        for (const VirtualCard& c : kCards) {
            const QString code = stepCode(c.code, step);
            w.put(QStringLiteral(
                      "INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, DeptCode, SubDept, "
                      "Supplier, SuppCode, Food, Category1, Category2, Category3, Category4, DefaultWH, DispatchWH, Barcode, "
                      "Units, BuyCostExcl, BuyCostIncl, LastCostExcl, LastCostIncl, AvgCostExcl, AvgCostIncl, VirtualCard, "
                      "Frequency, PackSize, CreateDate, CreateUser) SELECT CO, Branch, %1, N'', N'N', N'A', %2, DeptCode, SubDept, "
                      "Supplier, CONCAT(N'S-', %1), Food, Category1, Category2, Category3, Category4, DefaultWH, N'', N'', 1, %3, "
                      "ROUND(%3 * 1.15, 2), %3, ROUND(%3 * 1.15, 2), %3, ROUND(%3 * 1.15, 2), N'Y', N'W', N'EACH', CreateDate, "
                      "N'SYSTEM' FROM STKMaster WHERE CO = %4 AND StockCode = %5 AND LinkCode = N''")
                      .arg(sqlText(code), sqlText(QString::fromLatin1(c.description)), sqlNumber(c.cost, 2), w.co(),
                           sqlText(stepCode("ELE5003", step))));
        }
}

}  // namespace

void generateMovement(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const Writer w(ctx, sink, wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    const int cur = kDemoCurrentPeriod;

    // Movements the reports tell apart (the retailer's range): an item
    // received into the branch's second warehouse and never sold; a return on a day without
    // sales; stock sent to the second warehouse and part of it brought back.
    const QString br = QStringLiteral("01");
    if (!wholesale) {
        for (int step = 0; step < ctx.scale; ++step) {
            ownItem(w, br, stepCode(kNeverSoldItem, step), "Plaster Sand bulk bag", stepCode("BLD1005", step));
            ownItem(w, br, stepCode(kReturnedItem, step), "Door Hinge Brass 100mm Pair", stepCode("HWR3005", step));
        }
        w.move(br, QStringLiteral("011"), QLatin1String(kNeverSoldItem), w.day(cur, 2), "STKADD", QStringLiteral("MA0001"), 30,
               "Opening stock");
        w.move(br, QStringLiteral("01"), QStringLiteral("TIM2001"), w.day(cur, 3), "STKWHT", QStringLiteral("MW0001"), -10, "To warehouse 011");
        w.move(br, QStringLiteral("011"), QStringLiteral("TIM2001"), w.day(cur, 3), "STKWHT", QStringLiteral("MW0001"), 10, "From warehouse 01");
        w.move(br, QStringLiteral("011"), QStringLiteral("TIM2001"), w.day(cur, 5), "STKWHT", QStringLiteral("MW0002"), -4, "To warehouse 01");
        w.move(br, QStringLiteral("01"), QStringLiteral("TIM2001"), w.day(cur, 5), "STKWHT", QStringLiteral("MW0002"), 4, "From warehouse 011");
    }
    tillSales(w);
    if (!wholesale) tillReturn(w, br, QLatin1String(kReturnedItem), w.day(cur - 1, 28), QStringLiteral("MR0001"), 2);
    w.settleCosts({"MA0001", "MW0001", "MW0002", "MR0001"});
    saleHeaders(w);
    dispatchNotes(w);
    if (!wholesale) virtualCards(ctx, w);

    // Rebates of the suppliers who give them, on their receipts.
    w.put(QStringLiteral("UPDATE STKGRVDetl SET RebateCost = ROUND(RecvTotal * 0.025, 2) WHERE CO = %1 AND Account IN "
                         "(N'BOL001', N'DUR001') AND RebateCost = 0")
              .arg(w.co()));
    // The global stock master as the first stock branch keeps the item.
    const QString first = QStringLiteral(
        "(SELECT MAX(M.%1) FROM STKMaster M WHERE M.CO = %2 AND M.StockCode = GSMMaster.StockCode AND M.LinkCode = N'' AND "
        "M.Branch = (SELECT MIN(B.Branch) FROM STKMaster B WHERE B.CO = M.CO AND B.StockCode = M.StockCode))");
    QStringList sets;
    for (const char* c : {"StockType", "DeptCode", "Units", "Food", "SuppCode", "Barcode"})
        sets << QStringLiteral("%1 = ISNULL(%2, %1)").arg(QLatin1String(c), first.arg(QLatin1String(c), w.co()));
    w.put(QStringLiteral("UPDATE GSMMaster SET ") + sets.join(QStringLiteral(", ")));
    w.put(QStringLiteral("INSERT INTO GSMDept (DeptCode, Description) SELECT S.DeptCode, MAX(S.Description) FROM STKDept S WHERE "
                         "S.CO = %1 AND NOT EXISTS (SELECT 1 FROM GSMDept G WHERE G.DeptCode = S.DeptCode) GROUP BY S.DeptCode")
              .arg(w.co()));

    // The day columns of the balances the movements above changed.
    DemoStockLayout layout;
    layout.co = wholesale ? QStringLiteral("02") : QStringLiteral("01");
    layout.firstPeriod = w.periodStart(kDemoFirstPeriod);
    demoDayBalances(sink, layout);

    // The daily statistics, with the till lines above.
    demoDailySalesStats(sink, layout.co);
}

void generatePins(const GenContext& ctx, const StatementSink& sink) {
    // Each branch holds its own PINs; some are sold (status 1), the rest
    // wait for the tills (status 0).
    int pin = 0;
    for (int step = 0; step < ctx.scale; ++step)
        for (const QString branch : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
            for (int k = 0; k < int(std::size(kCards)); ++k) {
                const int available = 2 * (k + 1) + branch.toInt() + step % 3;
                QStringList rows;
                for (int n = 0; n < available + 2; ++n)
                    rows << QStringLiteral("(N'01', %1, %2, %3, %4)")
                                .arg(sqlText(branch), sqlText(stepCode(kCards[k].code, step)),
                                     sqlText(QStringLiteral("%1").arg(7300000000LL + (++pin) * 7919LL)),
                                     sqlText(n < available ? QStringLiteral("0") : QStringLiteral("1")));
                sink(QStringLiteral("INSERT INTO PinMaster (CO, BRANCH, STOCKCODE, PINNo, STATUS) VALUES ") +
                     rows.join(QStringLiteral(", ")));
            }
}

}  // namespace brt::demo
