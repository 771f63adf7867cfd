#include "demo/DemoStockDocs.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <QDate>

#include <cmath>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

const char* const kCodes[] = {"BLD1001", "HWR3002", "PLB4001", "ELE5003", "PNT6002", "GDN7002", "TLS8001"};

}  // namespace

void generateStockDocuments(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    const QStringList branches = wholesale ? QStringList{"01"} : QStringList{"01", "02", "03"};
    DemoRandom rng = ctx.random(QStringLiteral("stockdocs-") + ctx.database);
    const QDate firstPeriod = QDate(ctx.today.year(), ctx.today.month(), 1).addMonths(-(kDemoPeriodCount - 1));

    // Count adjustments: an STKADJ document whose lines add (STKADD) or
    // deduct (STKADC), every line's quantity and value positive (its type
    // is its side); the document's total is the net of its lines, what
    // they add less what they deduct. Some documents only add, some only
    // deduct, some both.
    int docNo = 0;
    const auto adjustment = [&](const QString& branch, int ap, const QDate& on, const QStringList& lineTypes) {
        const QString no = QStringLiteral("ADJ%1").arg(++docNo, 5, 10, QLatin1Char('0'));
        double total = 0;
        for (int l = 0; l < lineTypes.size(); ++l) {
            const double qty = double(rng.between(1, 12));
            const double cost = double(rng.between(500, 25000)) / 100.0;
            const double excl = std::round(qty * cost * 100) / 100;
            total += lineTypes[l] == QLatin1String("STKADC") ? -excl : excl;
            sink(QStringLiteral("INSERT INTO STKDocDet (CO, Branch, TxTp, DocNo, TranDate, [LineNo], StockCode, WH, Quantity, "
                                "LinkQty, LastCostExcl, AvgCostExcl, LastCostIncl, AvgCostIncl, TotalExcl, TotalVAT, TotalIncl, Status) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %7, N'01', %8, %8, %9, %9, %10, %10, %11, %12, %13, N'9')")
                     .arg(co, sqlText(branch), sqlText(lineTypes[l]), sqlText(no), sqlText(d(on)), sqlInt(l + 1),
                          sqlText(QLatin1String(kCodes[(docNo + l) % 7])), sqlNumber(qty, 0), sqlNumber(cost, 2))
                     .arg(sqlNumber(std::round(cost * 115) / 100, 2), sqlNumber(excl, 2), sqlNumber(excl * 0.15, 2),
                          sqlNumber(excl * 1.15, 2)));
        }
        sink(QStringLiteral("INSERT INTO STKDocHdr (CO, Branch, TxTp, DocNo, TranDate, AP, Reference, Details, FromBranch, FromWH, "
                            "Status, TotalExcl, DocVAT, TotalIncl, DTODate, DTOUser) VALUES (%1, %2, N'STKADJ', %3, %4, %5, %6, "
                            "N'Count adjustment', %2, N'01', N'9', %7, %8, %9, %4, N'SYSTEM')")
                 .arg(co, sqlText(branch), sqlText(no), sqlText(d(on)), sqlInt(ap),
                      sqlText(QStringLiteral("Ref %1").arg(no)), sqlNumber(total, 2), sqlNumber(total * 0.15, 2),
                      sqlNumber(total * 1.15, 2)));
    };
    for (int step = 0; step < ctx.scale; ++step)
        for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
            const QDate start = firstPeriod.addMonths(ap - kDemoFirstPeriod);
            const int days = ap == kDemoCurrentPeriod ? std::max(1, ctx.today.day()) : start.daysInMonth();
            for (const QString& br : branches) {
                const int kind = int(rng.between(0, 3));
                if (kind == 0) continue;
                QStringList lines;
                if (kind != 2) lines << QStringLiteral("STKADD");
                if (kind != 1) lines << QStringLiteral("STKADC");
                adjustment(br, ap, start.addDays(int(rng.between(0, days - 1))), lines);
            }
        }
}

// Runs after the stock ledger: the wrong balances, which nothing may mend
// again. The stock program once stored
// wrong balances for three of the retailer's items in the main warehouse
// (ten periods back, from the 20th on), items that moved there in that
// period: the balance audits find them there and, as opening balances, in
// the period after.
void generateAuditVariances(const GenContext& ctx, const StatementSink& sink) {
    const bool wholesale = ctx.database == QLatin1String("wholesale");
    const QString co = sqlText(wholesale ? QStringLiteral("02") : QStringLiteral("01"));
    if (wholesale) return;
    QStringList days;
    for (int day = 20; day <= 31; ++day) days << QStringLiteral("Onhand%1 = Onhand%1 + (RecID % 3) - 1.5").arg(day);
    sink(QStringLiteral("UPDATE STKBalHist SET Onhand = Onhand + (RecID % 3) - 1.5, %1 WHERE RecID IN (SELECT TOP 3 H.RecID "
                        "FROM STKBalHist H WHERE H.CO = %2 AND H.Branch = N'01' AND H.WH = N'01' AND H.AP = %3 AND H.StockCode "
                        "NOT LIKE N'%-%' AND EXISTS (SELECT 1 FROM STKTxan X WHERE X.CO = H.CO AND X.Branch = H.Branch AND "
                        "X.StockCode = H.StockCode AND X.WH = H.WH AND X.AP = H.AP) ORDER BY H.RecID)")
             .arg(days.join(QStringLiteral(", ")), co, sqlInt(kDemoAuditVariancePeriod)));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoStockDocs) {
    registerGenerator({"stock_documents", &generateStockDocuments, {"company"},
        {"STKDocDet", "STKDocHdr"},
        {}});
    registerGenerator({"audit_variances", &generateAuditVariances, {"company"},
        {"STKBalHist"},
        {"STKBalHist", "STKTxan"}});
}
