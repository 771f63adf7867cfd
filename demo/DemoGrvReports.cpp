#include "demo/DemoGrvReports.h"

#include "demo/DemoSql.h"

#include <QStringList>

namespace brt::demo {

namespace {

QString q(const QString& s) { return sqlText(s); }
QString n(double v) { return sqlNumber(v, 2); }

struct Line {
    const char* code;
    double qty, orderFree, recvFree, cost;
};
// An open voucher or return of the retailer: its branch, type, status, age
// in days and supplier, and its lines (quantity, free stock ordered and
// received, unit cost excluding VAT).
struct OpenGrv {
    const char *branch, *txTp, *status;
    int age;
    const char* account;
    std::vector<Line> lines;
};
const OpenGrv kOpen[] = {
    {"01", "STKGRV", "X", 2, "ABR001", {{"BLD1001", 10, 3, 2, 84.50}, {"BLD1002", 5, 0, 0, 112.00}}},
    {"01", "STKGRV", "O", 9, "CAP001", {{"TIM2002", 4, 0, 1, 61.25}}},
    {"01", "STKRTD", "O", 4, "PLM001", {{"PLB4003", 2, 0, 0, 45.00}}},
    {"02", "STKGRV", "X", 1, "DUR001", {{"PNT6001", 6, 2, 0, 230.00}, {"PNT6001", 1, 1, 1, 0}}},
    {"02", "STKRTD", "X", 30, "GRN001", {{"GDN7001", 3, 0, 0, 19.90}}},
};
constexpr double kVat = 0.15;

}  // namespace

void generateOpenGrvs(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    const QString co = QStringLiteral("01");
    for (int step = 0; step < ctx.scale; ++step) {
        int k = 0;
        for (const OpenGrv& g : kOpen) {
            const int grvNo = 60000000 + step * 10 + ++k;
            const QString date = ctx.today.addDays(-g.age - step % 28).toString(QStringLiteral("yyyy/MM/dd"));
            double excl = 0;
            for (const Line& l : g.lines) {
                excl += l.qty * l.cost;
                sink(QStringLiteral("INSERT INTO STKGRVDetl (CO, Branch, TxTp, GRVNo, GRVDate, Account, StockCode, LinkCode, "
                                    "Description1, RecvQty, RecvTotal, RecvTax, LinkQty, OrderFreeQty, RecvFreeQty) SELECT M.CO, "
                                    "M.Branch, %1, %2, %3, %4, M.StockCode, M.LinkCode, M.Description1, %5, %6, %7, %5, %8, %9 "
                                    "FROM STKMaster M WHERE M.CO = %10 AND M.Branch = %11 AND M.StockCode = %12 AND M.LinkCode = ''")
                         .arg(q(g.txTp), sqlInt(grvNo), q(date), q(g.account), n(l.qty), n(l.qty * l.cost), n(l.qty * l.cost * kVat),
                              n(l.orderFree), n(l.recvFree))
                         .arg(q(co), q(g.branch), q(l.code)));
            }
            const double tax = demoCents(excl * kVat);
            sink(QStringLiteral("INSERT INTO STKGRVHead (CO, Branch, TxTp, GRVNo, GRVDate, GRVStatus, Account, WH, DocNo, GRVTax, "
                                "GRVTotalExcl, GRVTotalIncl, DocTotalExcl, DocTax, DocTotalIncl, DTOUser) VALUES (%1, %2, %3, %4, %5, "
                                "%6, %7, %2, %8, %9, %10, %11, %10, %9, %11, N'BUYER1')")
                     .arg(q(co), q(g.branch), q(g.txTp), sqlInt(grvNo), q(date), q(g.status), q(g.account),
                          q(QStringLiteral("%1%2").arg(QLatin1String(g.txTp) == QLatin1String("STKRTD") ? "CN" : "INV").arg(grvNo)))
                     .arg(n(tax), n(excl), n(excl + tax)));
        }
    }
}

void generateGrvLog(const GenContext& ctx, const StatementSink& sink) {
    Q_UNUSED(ctx);
    // Every voucher and return was received on its date. An authorised one
    // went through every step that day, and every third one before the 25th
    // was posted only on the 25th; one not authorised has its recon sheet
    // printed and, for even numbers, reconciled; a parked one is only received.
    sink(QStringLiteral(
        "INSERT INTO STKGLog (CO, Branch, TxTp, GRVNo, GRVDate, Account, GRVType, RECVDate, PrintDate, ReconDate, AuthDate, "
        "PostDate, DTOUser) SELECT H.CO, H.Branch, H.TxTp, H.GRVNo, H.GRVDate, H.Account, CASE WHEN H.TxTp = 'STKRTD' THEN 'R' "
        "ELSE 'G' END, H.GRVDate, CASE WHEN H.GRVStatus = 'X' THEN '' ELSE H.GRVDate END, CASE WHEN H.GRVStatus = 'C' OR "
        "(H.GRVStatus = 'O' AND H.GRVNo % 2 = 0) THEN H.GRVDate ELSE '' END, CASE WHEN H.GRVStatus = 'C' THEN H.GRVDate ELSE '' "
        "END, CASE WHEN H.GRVStatus <> 'C' THEN '' WHEN H.GRVNo % 3 = 0 AND SUBSTRING(H.GRVDate, 9, 2) < '25' THEN "
        "SUBSTRING(H.GRVDate, 1, 8) + '25' ELSE H.GRVDate END, H.DTOUser FROM STKGRVHead H"));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoGrvReports) {
    registerGenerator({"open_grvs", &generateOpenGrvs, {"company"}, {"STKGRVDetl", "STKGRVHead"}, {"STKMaster"}});
    registerGenerator({"grv_log", &generateGrvLog, {"company"}, {"STKGLog"}, {"STKGRVHead"}});
}
