#include "reports/stock/StockReports.h"

#include "core/SysFuncText.h"
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"
#include "reporting/ReportFormRegistry.h"
#include "reporting/SysReport.h"

#include <QWidget>

void brt_RegisterPurchaseOrderFunctions() {
    brt::db::ProcedureRegistry::instance().addScalarFunction(
        QStringLiteral("PURFunc_Get_Order_BalanceQty"), 3, [](brt::db::Connection& conn, const QVariantList& args) {
            const auto rs = conn.query(
                QStringLiteral("SELECT SUM(OrderQty - ReceivedQty) AS Qty FROM PURORDDet WHERE CO = :co AND Branch = :br "
                               "AND StockCode = :sc AND LineStatus = 'O' AND OrderQty > ReceivedQty"),
                {{QStringLiteral("co"), args.value(0)}, {QStringLiteral("br"), args.value(1)}, {QStringLiteral("sc"), args.value(2)}});
            const QVariant v = rs.rowCount() > 0 ? rs.value(0, 0) : QVariant();
            return v.isNull() ? QVariant(0.0) : QVariant(v.toDouble());
        });
}

void brt_RegisterStockReports() {
    static bool done = false;
    if (done) return;
    done = true;
    brt_RegisterPurchaseOrderFunctions();
    const std::pair<const char*, QWidget* (*)()> forms[] = {{"RST001", &brt_CreateRST001}, {"RST002", &brt_CreateRST002},
                                                           {"RST003", &brt_CreateRST003}, {"RST004", &brt_CreateRST004},
                                                           {"RST013", &brt_CreateRST013}};
    for (const auto& [code, create] : forms)
        sg_RegisterReportForm(QLatin1String(code), [create = create] {
            QWidget* w = create();
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
}

QStringList stk_StockTypeItems() {
    return {"*ALL* - All Items",           "N - Normal Items.",     "P - Parent Items Only.",
            "C - Parent & Child Items.",   "B - Parent & Normal Items.", "K - Kit Items Only.",
            "M - Miscellaneous Items Only.", "X - Service Items Only."};
}

QString stk_StockTypeCondition(const QString& code) {
    if (code == QLatin1String("C")) return QStringLiteral(" AND T0.StockType IN ('P','C')");
    if (code == QLatin1String("B")) return QStringLiteral(" AND T0.StockType IN ('P','N')");
    if (code == QLatin1String("N") || code == QLatin1String("P") || code == QLatin1String("K") ||
        code == QLatin1String("M") || code == QLatin1String("X"))
        return QStringLiteral(" AND T0.StockType = ") + sg_Quoted(code);
    return QString();
}

QString crd_CreditorConditions(const CreditorCriteria& c) {
    QString sql;
    if (c.trade == QLatin1String("B")) {
        sql += QStringLiteral(" AND T1.Trade = 'Y'");
        sr_AddCriteria(QStringLiteral("Trade Accounts"), QStringLiteral("YES"));
    } else if (c.trade == QLatin1String("C")) {
        sql += QStringLiteral(" AND T1.Trade = 'N'");
        sr_AddCriteria(QStringLiteral("Trade Accounts"), QStringLiteral("NO"));
    }
    if (!c.status.isEmpty() && c.status != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T1.Status = ") + sg_Quoted(c.status);
        sr_AddCriteria(QStringLiteral("Account Status"), c.statusText);
    }
    if (!c.buyer.isEmpty() && c.buyer != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T1.Buyer = ") + sg_Quoted(c.buyer);
        sr_AddCriteria(QStringLiteral("Buyer"), c.buyerText);
    }
    if (!c.stockDay.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND T1.StockTakeDate = ") + sg_Quoted(c.stockDay.trimmed());
        sr_AddCriteria(QStringLiteral("Stock Take Day"), c.stockDay.trimmed());
    }
    return sql;
}
