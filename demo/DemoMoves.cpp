#include "demo/DemoMoves.h"

#include "demo/DemoItemRows.h"
#include "demo/DemoSession.h"
#include "demo/DemoSql.h"
#include "demo/DemoStockDetail.h"

#include <cmath>

namespace brt::demo {

namespace {

QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
QString text(const QString& s) { return sqlText(s.isNull() ? QStringLiteral("") : s); }
double cents(double v) { return demoCents(v); }

const char* const kColumns =
    "INSERT INTO STKTxan (CO, Branch, StockCode, LinkCode, WH, AP, TranDate, TxDate, TxTp, DocNo, Qty, LinkQty, Onhand, "
    "Cases, UnitCost, Amount, Price, AvgCostExcl, RebateAvgExcl, DrCr, Details, RefNo, DTOUser, Units) ";

}  // namespace

QDate demoFirstPeriodStart(const QDate& today) {
    return QDate(today.year(), today.month(), 1).addMonths(-(kDemoPeriodCount - 1));
}

int demoPeriodOf(const QDate& date, const QDate& today) {
    const QDate first = demoFirstPeriodStart(today);
    return kDemoFirstPeriod + (date.year() - first.year()) * 12 + date.month() - first.month();
}

double demoMoveUnitCost(double lastCostExcl, double units, const QDate& date, const QDate& today) {
    // The share as the statements write it (four decimals).
    const double share = std::round(demoCostShare(demoPeriodOf(date, today), date.day(), today) * 10000.0) / 10000.0;
    return cents(lastCostExcl / (units > 0 ? units : 1) * share);
}

DemoMove demoBookedMove(const DemoSignedMove& m) {
    DemoMove dm;
    dm.branch = m.branch;
    dm.wh = m.wh;
    dm.code = m.code;
    dm.link = m.link;
    dm.txTp = m.txTp;
    dm.docNo = m.docNo;
    dm.date = m.date;
    if (m.txTp == QLatin1String("STKADD") || m.txTp == QLatin1String("STKADC")) {
        dm.side = m.txTp == QLatin1String("STKADD") ? 'D' : 'C';
        dm.qty = dm.side == 'D' ? m.qty : -m.qty;
    } else {
        dm.side = m.qty < 0 ? 'C' : 'D';
        dm.qty = std::abs(m.qty);
    }
    dm.details = m.details;
    dm.ref = m.ref;
    dm.user = m.user;
    return dm;
}

QString demoMoveStatement(const QString& co, const DemoMove& m, const QDate& today) {
    const QString share = sqlNumber(demoCostShare(demoPeriodOf(m.date, today), m.date.day(), today), 4);
    const QString cost = QStringLiteral("ROUND(M.LastCostExcl / M.Units * %1, 2)").arg(share);
    const QString qty = sqlNumber(m.qty, 4);
    const QString pack = QStringLiteral(
        "ISNULL((SELECT MAX(P.PackCase) FROM STKMaster P WHERE P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = "
        "M.StockCode AND P.LinkCode = N'' AND P.PackCase > 0), 1)");
    return QLatin1String(kColumns) +
           QStringLiteral("SELECT M.CO, M.Branch, M.StockCode, M.LinkCode, %1, %2, %3, %3, %4, %5, %6 * M.Units, %6, "
                          "ABS(%6 * M.Units), ABS(%6 * M.Units) / %7, %8, ROUND(%6 * M.Units * %8, 2), ROUND(%8 * M.Units, 2), "
                          "%8, ROUND(%8 * 0.02, 2), %9, %10, %11, %12, M.Units FROM STKMaster M WHERE M.CO = %13 AND M.Branch = %14 "
                          "AND M.StockCode = %15 AND M.LinkCode = %16")
               .arg(text(m.wh), sqlInt(demoPeriodOf(m.date, today)), text(d(m.date)), text(m.txTp), text(m.docNo), qty, pack,
                    cost, text(QString(QLatin1Char(m.side))))
               .arg(text(m.details), text(m.ref), text(m.user), text(co), text(m.branch), text(m.code), text(m.link));
}

void demoMoveRow(DemoItemStatements& out, const QString& co, const DemoMove& m, const QDate& today) {
    static const DemoItemStatements::Kind kind = [] {
        const QString cost = QStringLiteral("ROUND(M.LastCostExcl / M.Units * V.Share, 2)");
        const QString pack = QStringLiteral(
            "ISNULL((SELECT MAX(P.PackCase) FROM STKMaster P WHERE P.CO = M.CO AND P.Branch = M.Branch AND P.StockCode = "
            "M.StockCode AND P.LinkCode = N'' AND P.PackCase > 0), 1)");
        return DemoItemStatements::Kind{
            QLatin1String(kColumns).trimmed(),
            QStringLiteral("M.CO, M.Branch, M.StockCode, M.LinkCode, V.WH, V.AP, V.TxDate, V.TxDate, V.TxTp, V.DocNo, V.Qty * M.Units, "
                           "V.Qty, ABS(V.Qty * M.Units), ABS(V.Qty * M.Units) / %1, %2, ROUND(V.Qty * M.Units * %2, 2), "
                           "ROUND(%2 * M.Units, 2), %2, ROUND(%2 * 0.02, 2), V.DrCr, V.Details, V.RefNo, V.DTOUser, M.Units")
                .arg(pack, cost),
            {"WH", "AP", "TxDate", "TxTp", "DocNo", "Qty", "Share", "DrCr", "Details", "RefNo", "DTOUser"}};
    }();
    out.row(kind, co, m.branch, m.code, m.link,
            {text(m.wh), sqlInt(demoPeriodOf(m.date, today)), text(d(m.date)), text(m.txTp), text(m.docNo), sqlNumber(m.qty, 4),
             sqlNumber(demoCostShare(demoPeriodOf(m.date, today), m.date.day(), today), 4), text(QString(QLatin1Char(m.side))),
             text(m.details), text(m.ref), text(m.user)});
}

QString demoMoveInsert() { return QLatin1String(kColumns).trimmed(); }

QString demoMoveValues(const QString& co, const DemoMove& m, const QDate& today, const DemoMoveItem& item) {
    const double unit = demoMoveUnitCost(item.lastCostExcl, item.units, m.date, today);
    const double base = m.qty * item.units;
    return QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %14, %17, %18, "
                          "%19, %20, %21, %22")
               .arg(text(co), text(m.branch), text(m.code), text(m.link), text(m.wh), sqlInt(demoPeriodOf(m.date, today)),
                    text(d(m.date)), text(m.txTp), text(m.docNo))
               .arg(sqlNumber(base, 4), sqlNumber(m.qty, 4), sqlNumber(std::abs(base), 4),
                    sqlNumber(std::abs(base) / (item.packCase > 0 ? item.packCase : 1), 4), sqlNumber(unit, 2),
                    sqlNumber(cents(base * unit), 2), sqlNumber(cents(unit * item.units), 2), sqlNumber(cents(unit * 0.02), 2),
                    text(QString(QLatin1Char(m.side))))
               .arg(text(m.details), text(m.ref), text(m.user), sqlNumber(item.units, 4));
}

}  // namespace brt::demo
