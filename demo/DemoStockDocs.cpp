#include "demo/DemoStockDocs.h"

#include "demo/DemoSession.h"
#include "demo/DemoSql.h"

#include <QDate>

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

    // A GRV's document total is its goods total less the settlement discount.
    sink(QStringLiteral("UPDATE STKGRVHead SET DocTotalExcl = ROUND(GRVTotalExcl * 0.98, 2) WHERE CO = %1").arg(co));

    // The movements as the audits read them: a size and a direction, the
    // posting date and the costs the movement carried.
    sink(QStringLiteral("UPDATE STKTxan SET TranDate = TxDate, LinkQty = ABS(Qty), DrCr = CASE WHEN Qty < 0 THEN N'C' ELSE "
                        "N'D' END, AvgCostExcl = UnitCost, RebateAvgExcl = ROUND(UnitCost * 0.02, 2) WHERE CO = %1")
             .arg(co));
    sink(QStringLiteral("UPDATE STKMaster SET PackSize = CONCAT(CAST(Units AS int), N' x 1') WHERE CO = %1").arg(co));
    // Bins of the picking report: a line kept without a bin, and one bin
    // name that every branch uses for the same item.
    sink(QStringLiteral("UPDATE STKMaster SET Binlocation = N'' WHERE CO = %1 AND Branch = N'01' AND StockCode LIKE N'GDN7002%'")
             .arg(co));
    sink(QStringLiteral("UPDATE STKMaster SET Binlocation = N'SHARED-01' WHERE CO = %1 AND StockCode LIKE N'TLS8002%'").arg(co));
    // The stock program once stored wrong balances for three of the
    // retailer's items in the main warehouse (ten periods back, from the
    // 20th on): the balance audits find them there and, as opening
    // balances, in the period after.
    if (!wholesale) {
        QStringList days;
        for (int day = 20; day <= 31; ++day) days << QStringLiteral("Onhand%1 = Onhand%1 + (RecID % 3) - 1.5").arg(day);
        sink(QStringLiteral("UPDATE STKBalHist SET Onhand = Onhand + (RecID % 3) - 1.5, %1 WHERE RecID IN (SELECT TOP 3 RecID "
                            "FROM STKBalHist WHERE CO = %2 AND Branch = N'01' AND WH = N'01' AND AP = %3 AND StockCode NOT "
                            "LIKE N'%-%' ORDER BY RecID)")
                 .arg(days.join(QStringLiteral(", ")), co, sqlInt(kDemoAuditVariancePeriod)));
    }

    int docNo = 0;
    const auto document = [&](const QString& branch, const QString& txTp, const QDate& on, const QString& other,
                              const std::vector<std::pair<QString, double>>& lines) {
        const QString no = QStringLiteral("%1%2").arg(txTp.mid(3)).arg(++docNo, 5, 10, QLatin1Char('0'));
        double total = 0;
        for (int l = 0; l < int(lines.size()); ++l) {
            // An adjustment's lines add or deduct; a transfer's lines are its own type.
            const QString lineType = txTp == QLatin1String("STKADJ") ? lines[size_t(l)].first : txTp;
            const double qty = double(rng.between(1, 12));
            const double cost = lines[size_t(l)].second;
            const double excl = qty * cost;
            total += excl;
            sink(QStringLiteral("INSERT INTO STKDocDet (CO, Branch, TxTp, DocNo, TranDate, StockCode, Qty, UnitCost, TotalExcl, "
                                "Reason) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                     .arg(co, sqlText(branch), sqlText(lineType), sqlText(no), sqlText(d(on)),
                          sqlText(QLatin1String(kCodes[(docNo + l) % 7])), sqlNumber(qty, 0), sqlNumber(cost, 2))
                     .arg(sqlNumber(excl, 2), sqlText(lineType == QLatin1String("STKADC") ? QStringLiteral("DAM") : QStringLiteral("CNT"))));
        }
        sink(QStringLiteral("INSERT INTO STKDOCHDR (CO, Branch, TxTp, DocNo, TranDate, WH, OtherBranch, Reference, TotalExcl, "
                            "DTOUser) VALUES (%1, %2, %3, %4, %5, %2, %6, %7, %8, N'SYSTEM')")
                 .arg(co, sqlText(branch), sqlText(txTp), sqlText(no), sqlText(d(on)), sqlText(other),
                      sqlText(QStringLiteral("Ref %1").arg(no)), sqlNumber(total, 2)));
    };
    for (int step = 0; step < ctx.scale; ++step)
        for (int ap = kDemoFirstPeriod; ap <= kDemoCurrentPeriod; ++ap) {
            const QDate start = firstPeriod.addMonths(ap - kDemoFirstPeriod);
            const int days = ap == kDemoCurrentPeriod ? std::max(1, ctx.today.day()) : start.daysInMonth();
            for (int b = 0; b < branches.size(); ++b) {
                const QString& br = branches[b];
                const auto on = [&] { return start.addDays(int(rng.between(0, days - 1))); };
                const auto cost = [&] { return double(rng.between(500, 25000)) / 100.0; };
                // Transfers between the retailer's branches: out of one, into the next.
                if (branches.size() > 1 && rng.chance(0.7)) {
                    const QString to = branches[(b + 1) % branches.size()];
                    const QDate when = on();
                    const std::vector<std::pair<QString, double>> lines{{QString(), cost()}, {QString(), cost()}};
                    document(br, QStringLiteral("STKIBO"), when, to, lines);
                    document(to, QStringLiteral("STKIBI"), when, br, lines);
                }
                // Adjustments: some only add, some only deduct, some both.
                const int kind = int(rng.between(0, 3));
                if (kind == 0) continue;
                std::vector<std::pair<QString, double>> lines;
                if (kind != 2) lines.push_back({QStringLiteral("STKADD"), cost()});
                if (kind != 1) lines.push_back({QStringLiteral("STKADC"), cost()});
                document(br, QStringLiteral("STKADJ"), on(), QStringLiteral(""), lines);
            }
        }
}

}  // namespace brt::demo
