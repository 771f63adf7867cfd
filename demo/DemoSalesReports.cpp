#include "demo/DemoSalesReports.h"

#include "demo/DemoSales.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoTillCashups.h"

#include <QDate>
#include <cmath>

namespace brt::demo {

namespace {

QString str(const QString& v) { return sqlText(v); }
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// The till documents of the sales generator: numbered from 2000000 and sold
// on a branch's cash account or the walk-in account.
const char* const kTillDocs =
    "DocNo LIKE '2%' AND LEN(DocNo) = 7 AND Account IN ('CASH01', 'CASH02', 'CASH03', 'WALKIN')";
const char* const kSaleTypes = "('POSCSH', 'POSASL', 'POSCSR', 'POSART')";

const char* const kHeaderColumns =
    "CO, Branch, SourceBranch, TxTp, DocNo, TillNo, CashierID, Account, Name, TranDate, TranTime, AP, Status, DrCr, TotalExcl, "
    "TotalVAT, TotalIncl, TotalTaxable, TotalExempt, TotalLineDisc, TotalDiscount, DocDiscount, DocDiscVAT, VATIndicator, "
    "ExportDoc, Cash, CreditCards, Vouchers, Tendered, FinalTotal, TotalCostExcl, TotalCostIncl, Profit, TotalRebAmnt, Supervisor";
const char* const kLineColumns =
    "CO, Branch, SourceBranch, TxTp, DocNo, TillNo, [LineNo], StockCode, LinkCode, StockType, Description1, Quantity, PriceExcl, "
    "PriceIncl, DiscountType, DiscountValue, LineDiscount, LineVAT, LineTotalExcl, LineTotalIncl, CostExcl, CostIncl, "
    "TotalCostExcl, TotalCostIncl, RebAmnt, RebAvgAmnt, Profit, SapDocNo, WH, Salesrep, DrCr, TranDate, Account, FreeLineInd, "
    "Dept, SubDept, VATCode, VATRate, AP";

// The company test of a pass that reads every line or header of the
// company: written so that the table is read straight through, not through
// the index that leads with the company, which would fetch each row of a
// large table on its own (the company's rows are nearly all of them).
QString wholeCompany(const QString& co, const char* alias = nullptr) {
    return QStringLiteral("CONCAT(%1CO, N'') = %2").arg(alias ? QLatin1String(alias) + QLatin1Char('.') : QString(), str(co));
}

// The same day one year earlier, as text (29 February is not copied).
QString yearBefore(const QString& date) {
    return QStringLiteral("CONCAT(CAST(CAST(SUBSTRING(%1, 1, 4) AS int) - 1 AS varchar(4)), SUBSTRING(%1, 5, 6))").arg(date);
}

void laybyes(const GenContext& ctx, const QString& co, const StatementSink& sink) {
    // Laybye sales, forfeits and expiries at two branches, raised by the
    // laybye office (no till, no lines); each carries a profit of its own,
    // which no sales audit may take off the sales.
    DemoRandom rng = ctx.random(QStringLiteral("salesreports"));
    long long docNo = 7000000;
    const struct {
        const char* txTp;
        int every;
    } kinds[] = {{"POSLBS", 9}, {"POSLBF", 23}, {"POSLEF", 31}};
    // Ten rows a statement: a statement's literals are bound as parameters,
    // and preparing one of thousands costs as the square of their number.
    DemoRows rows(sink, QStringLiteral("INSERT INTO DOCHeader (%1)").arg(QLatin1String(kHeaderColumns)));
    for (const char* branch : {"01", "02"})
        for (const auto& k : kinds)
            for (int back = 3; back < 364; back += k.every) {
                const QDate day = ctx.today.addDays(-back);
                const double incl = rng.amount(200, 2400), excl = std::round(incl / 1.15 * 100) / 100;
                const double cost = std::round(incl * 0.62 * 100) / 100;
                const int ap = kDemoCurrentPeriod - ((ctx.today.year() - day.year()) * 12 + ctx.today.month() - day.month());
                rows.add(QStringLiteral("%1, %2, %2, %3, %4, N'', N'', N'LAY001', N'Laybye', %5, N'10:00:00', %6, N'', N'D', "
                                        "%7, %8, %9, %9, 0, 0, 0, 0, 0, N'Y', N'N', 0, 0, 0, 0, %9, %10, %11, %12, 0, N''")
                            .arg(str(co), str(QLatin1String(branch)), str(QLatin1String(k.txTp)), str(QString::number(++docNo)),
                                 str(d(day)), sqlInt(ap), sqlNumber(excl, 2), sqlNumber(incl - excl, 2), sqlNumber(incl, 2))
                             .arg(sqlNumber(cost / 1.15, 2), sqlNumber(cost, 2), sqlNumber(excl - cost / 1.15, 2)));
            }
}

void previousYear(const GenContext& ctx, const QString& co, const StatementSink& sink) {
    // Eleven weeks up to yesterday, one year back: before the year the sales
    // generator writes, so each day is sold once.
    const QString from = d(ctx.today.addDays(-80)), to = d(ctx.today.addDays(-1));
    const QString where = QStringLiteral(" WHERE CO = %1 AND TxTp IN %2 AND %3 AND TranDate >= %4 AND TranDate <= %5 AND "
                                         "SUBSTRING(TranDate, 6, 5) <> '02/29'")
                              .arg(str(co), QLatin1String(kSaleTypes), QLatin1String(kTillDocs), str(from), str(to));
    // Only onto days that hold no document yet (the copies themselves aside),
    // so that each item and day keeps one statistics row.
    QString headers = QLatin1String(kHeaderColumns);
    headers.replace(QStringLiteral(" DocNo, "), QStringLiteral(" CONCAT('9', DocNo), "))
        .replace(QStringLiteral("TranDate, "), yearBefore(QStringLiteral("TranDate")) + QStringLiteral(", "))
        .replace(QStringLiteral(" AP, "), QStringLiteral(" AP - 12, "));
    sink(QStringLiteral("INSERT INTO DOCHeader (%1) SELECT %2 FROM DOCHeader").arg(QLatin1String(kHeaderColumns), headers) + where +
         QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DOCHeader X WHERE X.CO = DOCHeader.CO AND X.TranDate = %1 AND NOT "
                        "(X.DocNo LIKE '92%' AND LEN(X.DocNo) = 8))")
             .arg(yearBefore(QStringLiteral("DOCHeader.TranDate"))));
    QString lines = QLatin1String(kLineColumns);
    lines.replace(QStringLiteral(" DocNo, "), QStringLiteral(" CONCAT('9', DocNo), "))
        .replace(QStringLiteral("TranDate, "), yearBefore(QStringLiteral("TranDate")) + QStringLiteral(", "))
        .replace(QStringLiteral(", AP"), QStringLiteral(", AP - 12"));
    // A line is copied with its document; the lines are read straight
    // through and written in the order of branch and item.
    QString lineWhere = where;
    lineWhere.replace(QStringLiteral(" WHERE CO = %1").arg(str(co)), QStringLiteral(" WHERE ") + wholeCompany(co));
    sink(QStringLiteral("INSERT INTO DOCDetails (%1) SELECT %2 FROM DOCDetails").arg(QLatin1String(kLineColumns), lines) + lineWhere +
         QStringLiteral(" AND EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND "
                        "H.TxTp = DOCDetails.TxTp AND H.DocNo = CONCAT('9', DOCDetails.DocNo)) ORDER BY SourceBranch, StockCode, RecID"));
}

// The lines of every document get what their writer could not know: their
// document's branch, date and account, a return's credit side, the item's
// description and department, and the item's last cost where none was
// given; then what derives from those, and the header's cost and profit
// from its lines.
void completeLines(const QString& co, const StatementSink& sink) {
    const QString header = QStringLiteral(
        "(SELECT H.%1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND H.TxTp = DOCDetails.TxTp "
        "AND H.DocNo = DOCDetails.DocNo)");
    const QString hasHeader = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND H.TxTp = "
        "DOCDetails.TxTp AND H.DocNo = DOCDetails.DocNo)");
    const QString master = QStringLiteral(
        "(SELECT M.%1 FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = DOCDetails.SourceBranch AND "
        "M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode)");
    const QString known = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = DOCDetails.SourceBranch AND "
        "M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode)");
    // (few lines lack their branch, and the index on it finds them)
    sink(QStringLiteral("UPDATE DOCDetails SET SourceBranch = %1 WHERE CO = %2 AND SourceBranch = N''")
             .arg(header.arg(QStringLiteral("SourceBranch")), str(co)) +
         hasHeader);
    // Each column below is set where its own test holds, in one pass over
    // the lines, as a pass of its own would set it.
    const auto onePass = [](const QStringList& columns, const QStringList& tests, const QStringList& values) {
        QStringList sets, any;
        for (int i = 0; i < columns.size(); ++i) {
            sets << QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END").arg(columns[i], tests[i], values[i]);
            if (!any.contains(QStringLiteral("(%1)").arg(tests[i]))) any << QStringLiteral("(%1)").arg(tests[i]);
        }
        return QStringLiteral("UPDATE DOCDetails SET %1 WHERE (%2)").arg(sets.join(QStringLiteral(", ")), any.join(QStringLiteral(" OR ")));
    };
    // (a blank one whose header's is blank too stays as it is: the pass
    // leaves such lines, most of the cash sales, unwritten)
    const QString filled = QStringLiteral("DATALENGTH(%1) > 0");
    // A return's lines are on the credit side.
    sink(onePass({QStringLiteral("TranDate"), QStringLiteral("Account"), QStringLiteral("DrCr")},
                 {QStringLiteral("TranDate = N'' AND ") + filled.arg(header.arg(QStringLiteral("TranDate"))),
                  QStringLiteral("Account = N'' AND ") + filled.arg(header.arg(QStringLiteral("Account"))),
                  QStringLiteral("TxTp IN ('POSCSR', 'POSART') AND DrCr <> N'C'")},
                 {header.arg(QStringLiteral("TranDate")), header.arg(QStringLiteral("Account")), QStringLiteral("N'C'")}) +
         QStringLiteral(" AND %1").arg(wholeCompany(co)));
    // An item's description and department; a stocked item sold without a
    // cost sells at its last cost.
    const QString item = QStringLiteral("StockType NOT IN ('H', 'M', 'X')"), noDept = QStringLiteral("(Dept = N'' OR SubDept = N'')");
    sink(onePass({QStringLiteral("Description1"), QStringLiteral("Dept"), QStringLiteral("SubDept"), QStringLiteral("CostExcl")},
                 {QStringLiteral("Description1 = N'' AND ") + item, noDept, noDept, QStringLiteral("CostExcl = 0 AND ") + item},
                 {master.arg(QStringLiteral("Description1")), master.arg(QStringLiteral("DeptCode")), master.arg(QStringLiteral("SubDept")),
                  master.arg(QStringLiteral("LastCostExcl"))}) +
         QStringLiteral(" AND %1 AND StockCode <> N''").arg(wholeCompany(co)) + known);
    // What derives from those, in one pass: each column as its own pass in
    // turn would set it (where it is still 0), a later one reading the total
    // cost as the first sets it.
    const QString totalCost = QStringLiteral("CASE WHEN TotalCostExcl = 0 AND CostExcl <> 0 THEN ROUND(CostExcl * Quantity, 2) ELSE "
                                             "TotalCostExcl END");
    sink(onePass({QStringLiteral("TotalCostExcl"), QStringLiteral("CostIncl"), QStringLiteral("TotalCostIncl"), QStringLiteral("TotalDiscount"),
                  QStringLiteral("Profit")},
                 {QStringLiteral("TotalCostExcl = 0 AND CostExcl <> 0"), QStringLiteral("CostIncl = 0 AND CostExcl <> 0"),
                  QStringLiteral("TotalCostIncl = 0 AND %1 <> 0").arg(totalCost), QStringLiteral("TotalDiscount = 0 AND LineDiscount <> 0"),
                  QStringLiteral("Profit = 0 AND LineTotalExcl <> %1").arg(totalCost)},
                 {QStringLiteral("ROUND(CostExcl * Quantity, 2)"), QStringLiteral("ROUND(CostExcl * 1.15, 2)"),
                  QStringLiteral("ROUND(%1 * 1.15, 2)").arg(totalCost), QStringLiteral("LineDiscount"),
                  QStringLiteral("ROUND(LineTotalExcl - %1, 2)").arg(totalCost)}) +
         QStringLiteral(" AND %1 AND StockType <> 'H'").arg(wholeCompany(co)));
    // Headers written before their lines' values were known (lines priced
    // from the stock master) take their lines' totals; a cash slip's
    // customer paid them in cash.
    const QString sum = QStringLiteral(
        "(SELECT ROUND(SUM(D.%1), 2) FROM DOCDetails D WHERE D.CO = DOCHeader.CO AND D.Branch = DOCHeader.Branch AND D.TxTp = "
        "DOCHeader.TxTp AND D.DocNo = DOCHeader.DocNo AND D.StockType <> 'H')");
    sink(QStringLiteral("UPDATE DOCHeader SET TotalExcl = %1, TotalVAT = %2, TotalIncl = %3, TotalTaxable = (SELECT "
                        "ISNULL(ROUND(SUM(D.LineTotalIncl), 2), 0) FROM DOCDetails D WHERE D.CO = DOCHeader.CO AND D.Branch = DOCHeader.Branch "
                        "AND D.TxTp = DOCHeader.TxTp AND D.DocNo = DOCHeader.DocNo AND D.StockType <> 'H' AND D.VATCode <> 'E') WHERE "
                        "%4 AND TotalExcl = 0 AND TotalIncl = 0 AND TxTp IN %5 AND EXISTS (SELECT 1 FROM DOCDetails D WHERE "
                        "D.CO = DOCHeader.CO AND D.Branch = DOCHeader.Branch AND D.TxTp = DOCHeader.TxTp AND D.DocNo = "
                        "DOCHeader.DocNo AND D.LineTotalExcl <> 0)")
             .arg(sum.arg(QStringLiteral("LineTotalExcl")), sum.arg(QStringLiteral("LineVAT")), sum.arg(QStringLiteral("LineTotalIncl")),
                  wholeCompany(co), QLatin1String(kSaleTypes)));
    sink(QStringLiteral("UPDATE DOCHeader SET Cash = TotalIncl, Tendered = TotalIncl, FinalTotal = TotalIncl WHERE %1 AND "
                        "TxTp IN ('POSCSH', 'POSCSR') AND Tendered = 0 AND Cash = 0 AND CreditCards = 0 AND TotalIncl <> 0")
             .arg(wholeCompany(co)));
    // Headers whose lines came without their cost.
    const QString lines = QStringLiteral(
        "(SELECT ROUND(SUM(D.%1), 2) FROM DOCDetails D WHERE D.CO = DOCHeader.CO AND D.Branch = DOCHeader.Branch AND D.TxTp = "
        "DOCHeader.TxTp AND D.DocNo = DOCHeader.DocNo AND D.StockType <> 'H')");
    sink(QStringLiteral("UPDATE DOCHeader SET TotalCostExcl = %1, TotalCostIncl = %2, Profit = ROUND(TotalExcl - %1, 2) WHERE %3 "
                        "AND TotalCostExcl = 0 AND TxTp IN %4 AND EXISTS (SELECT 1 FROM DOCDetails D WHERE D.CO = DOCHeader.CO AND "
                        "D.Branch = DOCHeader.Branch AND D.TxTp = DOCHeader.TxTp AND D.DocNo = DOCHeader.DocNo AND D.TotalCostExcl "
                        "<> 0)")
             .arg(lines.arg(QStringLiteral("TotalCostExcl")), lines.arg(QStringLiteral("TotalCostIncl")), wholeCompany(co),
                  QLatin1String(kSaleTypes)));
    sink(QStringLiteral("UPDATE DOCHeader SET TotalCostIncl = %1 WHERE %2 AND TotalCostIncl = 0 AND TotalCostExcl <> 0")
             .arg(lines.arg(QStringLiteral("TotalCostIncl")), wholeCompany(co)));
}

// Every document rung up at a till in the tills' year (slips, payments on
// account and the rest) belongs to its till's cash-up of its day (today's
// open one), whichever generator wrote it; the till master
// holds the open cash-up with its float and what its slips took so far.
void openCashups(const GenContext& ctx, const QString& co, const StatementSink& sink) {
    const QString today = str(d(ctx.today));
    const QString till = QStringLiteral("T.CO = DOCHeader.CO AND T.Branch = DOCHeader.SourceBranch AND T.TillNo = DOCHeader.TillNo");
    sink(QStringLiteral("UPDATE DOCHeader SET CashupNo = CAST(%1 AS nvarchar(10)) WHERE CO = %2 AND CashupNo = N'' AND TillNo <> N'' "
                        "AND TranDate >= %3 AND TranDate <= %4 AND EXISTS (SELECT 1 FROM POSTillMaster T WHERE %5)")
             .arg(demoCashupNoSql(QStringLiteral("SourceBranch"), QStringLiteral("TillNo"), QStringLiteral("TranDate"), ctx.today),
                  str(co), str(d(ctx.today.addDays(1 - kDemoCashupDays))), today, till));
    const QString float_ = demoTillFloatSql(QStringLiteral("Branch"));
    sink(QStringLiteral("UPDATE POSTillMaster SET CashupNo = %1, DTODate = %2, OpenFloat = %3, CloseFloat = %3 WHERE CO = %4")
             .arg(demoCashupNoSql(QStringLiteral("Branch"), QStringLiteral("TillNo"), today, ctx.today), today, float_, str(co)));
    const QString slips = QStringLiteral(
        " FROM DOCHeader H WHERE H.CO = POSTillMaster.CO AND H.SourceBranch = POSTillMaster.Branch AND H.TillNo = "
        "POSTillMaster.TillNo AND H.TranDate = POSTillMaster.DTODate AND H.CashupNo = CAST(POSTillMaster.CashupNo AS nvarchar(10))");
    sink(QStringLiteral("UPDATE POSTillMaster SET Cash = ISNULL((SELECT ROUND(SUM(%1), 2)%3), 0), CreditCards = ISNULL((SELECT "
                        "ROUND(SUM(%2), 2)%3), 0) WHERE CO = %4")
             .arg(demoSignedTender(QStringLiteral("Cash")), demoSignedTender(QStringLiteral("CreditCards")), slips, str(co)));
}

// The debtors' receipts name what they settle, line by line (those written
// with their lines keep them), and keep what is still open of them.
void receipts(const QString& co, const StatementSink& sink) {
    sink(QStringLiteral("INSERT INTO DOCDetails (CO, Branch, TxTp, DocNo, [LineNo], Description1, Quantity, BaseType, BaseRef, Amount, "
                        "DrCr, TranDate, SourceBranch, Account, StockType) SELECT A.CO, A.Branch, A.SourceTxTp, A.SourceDocNo, A.RecID, "
                        "A.Details, 1, A.TxTp, A.DocNo, A.Amount, A.DrCr, H.TranDate, H.SourceBranch, H.Account, N'H' FROM "
                        "DEBTxanDetail A INNER JOIN DOCHeader H ON H.CO = A.CO AND H.Branch = A.Branch AND H.TxTp = A.SourceTxTp AND "
                        "H.DocNo = A.SourceDocNo WHERE A.CO = %1 AND A.SourceTxTp = 'DEBPMT' AND NOT EXISTS (SELECT 1 FROM DOCDetails L "
                        "WHERE L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo)")
             .arg(str(co)));
    sink(QStringLiteral("UPDATE DOCHeader SET Balance = (SELECT MIN(T.Balance) FROM DEBTxan T WHERE T.CO = DOCHeader.CO AND T.Branch = "
                        "DOCHeader.Branch AND T.TxTp = DOCHeader.TxTp AND T.DocNo = DOCHeader.DocNo) WHERE %1 AND TxTp = 'DEBPMT' "
                        "AND EXISTS (SELECT 1 FROM DEBTxan T WHERE T.CO = DOCHeader.CO AND T.Branch = DOCHeader.Branch AND T.TxTp = "
                        "DOCHeader.TxTp AND T.DocNo = DOCHeader.DocNo)")
             .arg(wholeCompany(co)));
}

// The daily statistics are what the document lines give, per selling branch
// (the documents' source branch), item and day (returns against sales);
// kits also per kit. Every sold line counts, also an item its branch keeps
// no master of (head office's sales, an item sold from another branch's
// range): its units are the item's in the company, else one. The lines are
// read straight through and sorted: grouped by the company too, the index
// that leads with it would give the order and fetch every line on its own.
void dailyStatistics(const QString& co, const StatementSink& sink) {
    const QString day = QStringLiteral(
        "CAST(CONCAT(SUBSTRING(D.TranDate, 1, 4), SUBSTRING(D.TranDate, 6, 2)) AS int), CAST(SUBSTRING(D.TranDate, 9, 2) AS int)");
    const QString signedSum = QStringLiteral("SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN (%1) * -1 ELSE (%1) END)");
    const QString units = QStringLiteral(
        "COALESCE(M.Units, (SELECT MAX(U.Units) FROM STKMaster U WHERE U.CO = D.CO AND U.StockCode = D.StockCode AND U.LinkCode = "
        "D.LinkCode), 1)");
    sink(QStringLiteral("INSERT INTO STKDailyStats (CO, Branch, StockCode, LinkCode, Period, DayNo, SaleQty, LinkQty, SaleExcl, "
                        "SaleCostEx, RebateExcl) SELECT %7, D.SourceBranch, D.StockCode, D.LinkCode, %1, %2, ROUND(%3, 2), "
                        "ROUND(%4, 2), ROUND(%5, 2), ROUND(%6, 2) FROM DOCDetails D LEFT OUTER JOIN STKMaster M ON M.CO = D.CO AND "
                        "M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE %9 AND "
                        "D.TxTp IN %8 AND D.StockType <> 'H' GROUP BY D.SourceBranch, D.StockCode, D.LinkCode, D.TranDate")
             .arg(day, signedSum.arg(QStringLiteral("D.Quantity")), signedSum.arg(QStringLiteral("D.Quantity * ") + units),
                  signedSum.arg(QStringLiteral("D.LineTotalExcl")), signedSum.arg(QStringLiteral("D.TotalCostExcl")),
                  signedSum.arg(QStringLiteral("D.RebAvgAmnt")), str(co), QLatin1String(kSaleTypes), wholeCompany(co, "D")));
    sink(QStringLiteral("INSERT INTO STKKITSales (CO, Branch, StockCode, Period, DayNo, SaleQty, SaleExcl, SaleCostEx, RebateExcl) "
                        "SELECT %6, D.SourceBranch, D.StockCode, %1, ROUND(%2, 2), ROUND(%3, 2), ROUND(%4, 2), ROUND(%5, 2) FROM "
                        "DOCDetails D WHERE %8 AND D.TxTp IN %7 AND D.StockType = 'K' GROUP BY D.SourceBranch, D.StockCode, "
                        "D.TranDate")
             .arg(day, signedSum.arg(QStringLiteral("D.Quantity")), signedSum.arg(QStringLiteral("D.LineTotalExcl")),
                  signedSum.arg(QStringLiteral("D.TotalCostExcl")), signedSum.arg(QStringLiteral("D.RebAvgAmnt")), str(co),
                  QLatin1String(kSaleTypes), wholeCompany(co, "D")));
}

// Every document and line carries the period its date falls in: headers
// written without one take it from the company's periods, lines their
// header's.
void periods(const QString& co, const StatementSink& sink) {
    sink(QStringLiteral("UPDATE DOCHeader SET AP = (SELECT MAX(P.AP) FROM SysAP P WHERE P.CO = DOCHeader.CO AND DOCHeader.TranDate "
                        "BETWEEN P.FromDate AND P.ToDate) WHERE %1 AND AP = 0 AND EXISTS (SELECT 1 FROM SysAP P WHERE P.CO = "
                        "DOCHeader.CO AND DOCHeader.TranDate BETWEEN P.FromDate AND P.ToDate)")
             .arg(wholeCompany(co)));
    sink(QStringLiteral("UPDATE DOCDetails SET AP = (SELECT H.AP FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = "
                        "DOCDetails.Branch AND H.TxTp = DOCDetails.TxTp AND H.DocNo = DOCDetails.DocNo) WHERE %1 AND AP = 0 AND "
                        "EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND H.TxTp = "
                        "DOCDetails.TxTp AND H.DocNo = DOCDetails.DocNo)")
             .arg(wholeCompany(co)));
}

// A debtor document's header holds what its debtor transaction holds: the
// amount paid on it and the balance still open.
void documentBalances(const QString& co, const StatementSink& sink) {
    const QString txan = QStringLiteral("FROM DEBTxan T WHERE T.CO = DOCHeader.CO AND T.Branch = DOCHeader.Branch AND T.Account = "
                                        "DOCHeader.Account AND T.TxTp = DOCHeader.TxTp AND T.DocNo = DOCHeader.DocNo");
    sink(QStringLiteral("UPDATE DOCHeader SET Paid = (SELECT MAX(T.PaidAmount) %1), Balance = (SELECT MAX(T.Balance) %1) WHERE %2 AND "
                        "TxTp IN (SELECT DISTINCT TxTp FROM DEBTxan) AND EXISTS (SELECT 1 %1)")
             .arg(txan, wholeCompany(co)));
}

}  // namespace

void generateSalesReports(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database == QLatin1String("retail");
    const QString co = retail ? QStringLiteral("01") : QStringLiteral("02");
    // Commission terms: two reps earn over a limit, one never reaches its
    // limit, one is not marked for commission.
    const struct {
        const char* rep;
        double limit, perc;
        const char* earns;
    } reps[] = {{"R01", 1000, 5, "Y"}, {"R02", 500, 3, "N"}, {"R03", 99999999, 4, "Y"}, {"R04", 0, 2, "Y"}};
    for (const auto& r : reps)
        sink(QStringLiteral("UPDATE SYSSALESREPS SET BaseLimit = %1, TargetPerc = %2, EarnComm = %3 WHERE CO = %4 AND RepCode = %5")
                 .arg(sqlNumber(r.limit, 2), sqlNumber(r.perc, 2), str(QLatin1String(r.earns)), str(co), str(QLatin1String(r.rep))));
    completeLines(co, sink);
    openCashups(ctx, co, sink);
    receipts(co, sink);
    if (retail) {
        laybyes(ctx, co, sink);
        previousYear(ctx, co, sink);
    }
    periods(co, sink);
    documentBalances(co, sink);
    dailyStatistics(co, sink);
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoSalesReports) {
    registerGenerator({"sales_reports", &generateSalesReports, {"company"},
        {"DOCDetails", "DOCHeader", "POSTillMaster", "STKDailyStats", "STKKITSales", "SYSSALESREPS"},
        {"DEBTxan", "DEBTxanDetail", "DOCDetails", "DOCHeader", "POSTillMaster", "STKMaster", "SysAP", "SYSSALESREPS"}});
}
