#include "demo/DemoSalesReports.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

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
    "Dept, SubDept";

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
    QStringList rows;
    for (const char* branch : {"01", "02"})
        for (const auto& k : kinds)
            for (int back = 3; back < 364; back += k.every) {
                const QDate day = ctx.today.addDays(-back);
                const double incl = rng.amount(200, 2400), excl = std::round(incl / 1.15 * 100) / 100;
                const double cost = std::round(incl * 0.62 * 100) / 100;
                const int ap = kDemoCurrentPeriod - ((ctx.today.year() - day.year()) * 12 + ctx.today.month() - day.month());
                rows << QStringLiteral("(%1, %2, %2, %3, %4, N'', N'', N'LAY001', N'Laybye', %5, N'10:00:00', %6, N'', N'D', "
                                       "%7, %8, %9, %7, 0, 0, 0, 0, 0, N'Y', N'N', 0, 0, 0, 0, %9, %10, %11, %12, 0, N'')")
                            .arg(str(co), str(QLatin1String(branch)), str(QLatin1String(k.txTp)), str(QString::number(++docNo)),
                                 str(d(day)), sqlInt(ap), sqlNumber(excl, 2), sqlNumber(incl - excl, 2), sqlNumber(incl, 2))
                            .arg(sqlNumber(cost / 1.15, 2), sqlNumber(cost, 2), sqlNumber(excl - cost / 1.15, 2));
            }
    sink(QStringLiteral("INSERT INTO DOCHeader (%1) VALUES ").arg(QLatin1String(kHeaderColumns)) + rows.join(QStringLiteral(", ")));
}

void exemptAndExport(const QString& co, const StatementSink& sink) {
    const QString where = QStringLiteral(" WHERE CO = %1 AND TxTp IN %2 AND %3").arg(str(co), QLatin1String(kSaleTypes),
                                                                                      QLatin1String(kTillDocs));
    // A fifth of some documents exempt; whole documents without VAT; exports
    // (without VAT); document discounts with their VAT.
    sink(QStringLiteral("UPDATE DOCHeader SET TotalExempt = ROUND(TotalExcl * 0.2, 2)") + where + QStringLiteral(" AND DocNo LIKE '%3'"));
    sink(QStringLiteral("UPDATE DOCHeader SET VATIndicator = N'N', TotalExempt = TotalExcl") + where +
         QStringLiteral(" AND DocNo LIKE '%5'"));
    sink(QStringLiteral("UPDATE DOCHeader SET VATIndicator = N'N', ExportDoc = N'Y', TotalExempt = TotalExcl") + where +
         QStringLiteral(" AND DocNo LIKE '%47'"));
    sink(QStringLiteral("UPDATE DOCHeader SET DocDiscount = ROUND(TotalIncl * 0.05, 2), DocDiscVAT = ROUND(ROUND(TotalIncl * 0.05, 2) "
                        "* 15 / 115, 2)") +
         where + QStringLiteral(" AND DocNo LIKE '%9'"));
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
        .replace(QStringLiteral("TranDate, "), yearBefore(QStringLiteral("TranDate")) + QStringLiteral(", "));
    // A line is copied with its document.
    sink(QStringLiteral("INSERT INTO DOCDetails (%1) SELECT %2 FROM DOCDetails").arg(QLatin1String(kLineColumns), lines) + where +
         QStringLiteral(" AND EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = DOCDetails.CO AND H.Branch = DOCDetails.Branch AND "
                        "H.TxTp = DOCDetails.TxTp AND H.DocNo = CONCAT('9', DOCDetails.DocNo))"));
    // Their daily statistics, as the sales generator keeps them.
    const QString signedSum = QStringLiteral("SUM(CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN (%1) * -1 ELSE (%1) END)");
    sink(QStringLiteral("INSERT INTO STKDailyStats (CO, Branch, StockCode, LinkCode, Period, DayNo, SaleQty, LinkQty, SaleExcl, "
                        "SaleCostEx, RebateExcl) SELECT D.CO, D.SourceBranch, D.StockCode, D.LinkCode, CAST(CONCAT(SUBSTRING(D.TranDate, "
                        "1, 4), SUBSTRING(D.TranDate, 6, 2)) AS int), CAST(SUBSTRING(D.TranDate, 9, 2) AS int), %1, %2, ROUND(%3, 2), "
                        "ROUND(%4, 2), ROUND(%5, 2) FROM DOCDetails D INNER JOIN STKMaster M ON M.CO = D.CO AND M.Branch = "
                        "D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE D.CO = %6 AND D.TxTp IN %7 "
                        "AND D.StockType <> 'H' AND D.DocNo LIKE '92%' AND LEN(D.DocNo) = 8 GROUP BY D.CO, D.SourceBranch, "
                        "D.StockCode, D.LinkCode, D.TranDate")
             .arg(signedSum.arg(QStringLiteral("D.Quantity")), signedSum.arg(QStringLiteral("D.Quantity * M.Units")),
                  signedSum.arg(QStringLiteral("D.LineTotalExcl")), signedSum.arg(QStringLiteral("D.TotalCostExcl")),
                  signedSum.arg(QStringLiteral("D.RebAvgAmnt")), str(co), QLatin1String(kSaleTypes)));
}

}  // namespace

void generateSalesReports(const GenContext& ctx, const StatementSink& sink) {
    const QString co = ctx.database == QLatin1String("retail") ? QStringLiteral("01") : QStringLiteral("02");
    // Every sales line carries its item's sub-department.
    sink(QStringLiteral("UPDATE DOCDetails SET SubDept = (SELECT M.SubDept FROM STKMaster M WHERE M.CO = DOCDetails.CO AND M.Branch = "
                        "DOCDetails.SourceBranch AND M.StockCode = DOCDetails.StockCode AND M.LinkCode = DOCDetails.LinkCode) WHERE "
                        "CO = %1 AND SubDept = N'' AND TxTp IN %2 AND EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = DOCDetails.CO "
                        "AND M.Branch = DOCDetails.SourceBranch AND M.StockCode = DOCDetails.StockCode AND M.LinkCode = "
                        "DOCDetails.LinkCode)")
             .arg(str(co), QLatin1String(kSaleTypes)));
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
    if (ctx.database != QLatin1String("retail")) return;
    laybyes(ctx, co, sink);
    exemptAndExport(co, sink);
    previousYear(ctx, co, sink);
}

}  // namespace brt::demo
