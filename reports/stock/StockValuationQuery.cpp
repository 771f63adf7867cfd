#include "reports/stock/StockValuation.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTK.h"
#include "reporting/run/SysTempTables.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <stdexcept>


// ---- the valuation query ----

QString stv_ValuationSQL(const ValuationQuery& q, const ValuationDate& at) {
    const QString co = sg_Quoted(gCO);
    const bool oneBranch = q.branch != QLatin1String("*ALL*");
    QString balances = QStringLiteral("SELECT B.CO, B.Branch, B.StockCode, SUM(B.") + stv_OnhandColumn(at) +
                       QStringLiteral(") AS Qty FROM ") + stv_BalanceTable(at) + QStringLiteral(" B WITH (NOLOCK) WHERE B.CO = ") + co;
    if (oneBranch) balances += QStringLiteral(" AND B.Branch = ") + sg_Quoted(q.branch);
    if (!at.currentPeriod) balances += QStringLiteral(" AND B.AP = ") + sg_Quoted(QString::number(at.ap));
    if (!q.wh.trimmed().isEmpty()) balances += QStringLiteral(" AND B.WH = ") + sg_Quoted(q.wh);
    balances += QStringLiteral(" GROUP BY B.CO, B.Branch, B.StockCode");
    QString firstCosts = QStringLiteral("SELECT D.CO, D.Branch, D.StockCode, MIN(D.RecID) AS FirstRow FROM STKDailyCosts D "
                                        "WITH (NOLOCK) WHERE D.CO = ") +
                         co + QStringLiteral(" AND D.Period = ") + sg_Quoted(QString::number(at.ap));
    if (oneBranch) firstCosts += QStringLiteral(" AND D.Branch = ") + sg_Quoted(q.branch);
    firstCosts += QStringLiteral(" GROUP BY D.CO, D.Branch, D.StockCode");
    const auto day = [&at](const char* stem) { return QStringLiteral("DC.") + stv_DayColumn(QLatin1String(stem), at); };
    QString sql = QStringLiteral("SELECT ") + q.columns + QStringLiteral(", OH.Qty AS ValOnhand, ") + day("LastCost") +
                  QStringLiteral(" AS ValLastCost, ") + day("AvgCost") + QStringLiteral(" AS ValAvgCost, ") + day("RebLast") +
                  QStringLiteral(" AS ValRebLast, ") + day("RebAvg") +
                  QStringLiteral(" AS ValRebAvg, DC.RecID AS ValCostRow FROM STKMaster T0 WITH (NOLOCK) ") + q.joins +
                  QStringLiteral(" LEFT OUTER JOIN (") + balances +
                  QStringLiteral(") OH ON OH.CO = T0.CO AND OH.Branch = T0.Branch AND OH.StockCode = T0.StockCode "
                                 " LEFT OUTER JOIN (") +
                  firstCosts +
                  QStringLiteral(") F ON F.CO = T0.CO AND F.Branch = T0.Branch AND F.StockCode = T0.StockCode "
                                 " LEFT OUTER JOIN STKDailyCosts DC WITH (NOLOCK) ON DC.RecID = F.FirstRow "
                                 " WHERE T0.CO = ") +
                  co;
    if (oneBranch) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(q.branch);
    return sql + q.where + q.orderBy;
}

ValuationQuery stv_DepartmentQuery(const QString& branch, const QString& wh) {
    return {branch, wh,
            QStringLiteral("T0.Branch, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, T0.Units, T0.DeptCode, "
                           "T1.Description, T0.LastCostExcl, T0.AvgCostExcl, T0.RebateAvgExcl, T0.RebateLastExcl"),
            QStringLiteral(" LEFT OUTER JOIN STKDept T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.DeptCode = T0.DeptCode"),
            QStringLiteral(" AND T0.StockType NOT IN ('C','X','M','K')"),
            QStringLiteral(" ORDER BY T0.Branch, T0.DeptCode, T0.StockCode, T0.LinkCode")};
}

ValuationQuery stv_SupplierQuery(const QString& branch, const QString& wh) {
    // Creditor names are those of the creditor-share branch.
    return {branch, wh,
            QStringLiteral("T0.Branch, T0.Supplier, T1.Name, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, "
                           "T0.Units, T0.DeptCode, T0.LastCostExcl, T0.AvgCostExcl, T0.RebateAvgExcl, T0.RebateLastExcl"),
            QStringLiteral(" LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = ") +
                sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.Account = T0.Supplier"),
            QStringLiteral(" AND T0.StockType NOT IN ('C','X','M')"),
            QStringLiteral(" ORDER BY T0.Branch, T0.Supplier, T0.StockCode, T0.LinkCode")};
}

ItemAtDate stv_ItemAtDate(const brt::db::ResultSet& rows, int r, const ValuationDate& at) {
    ItemAtDate item;
    const auto number = [&](const char* column) { return rows.value(r, QLatin1String(column)).toDouble(); };
    item.onhand = number("ValOnhand");
    if (at.isToday) {
        item.lastCost = number("LastCostExcl");
        item.avgCost = number("AvgCostExcl");
        item.rebateLast = number("RebateLastExcl");
        item.rebateAvg = number("RebateAvgExcl");
        return item;
    }
    item.costFound = !rows.value(r, QStringLiteral("ValCostRow")).isNull();
    item.lastCost = number("ValLastCost");
    item.avgCost = number("ValAvgCost");
    item.rebateLast = number("ValRebLast");
    item.rebateAvg = number("ValRebAvg");
    return item;
}

// ---- selling prices and packs ----

namespace {
QString itemKey(const QString& branch, const QString& stockCode, const QString& linkCode = QString()) {
    return branch + QChar(0x1f) + stockCode + QChar(0x1f) + linkCode;
}
}  // namespace

QString ValuationPriceBook::sql(const QString& branch, const QString& priceCode) {
    QString sql = QStringLiteral("SELECT Branch, StockCode, LinkCode, FromDate, ToDate, Excl FROM STKPrice WITH (NOLOCK) "
                                 "WHERE CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND PriceCode = ") + sg_Quoted(priceCode);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND Branch = ") + sg_Quoted(branch);
    return sql + QStringLiteral(" ORDER BY RecID");
}

bool ValuationPriceBook::load(const QString& branch, const QString& priceCode) {
    prices_.clear();
    const QString sql = ValuationPriceBook::sql(branch, priceCode);
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("200011"), QStringLiteral("SQL Error Reading : STKPRICE ") + kCR + e.message(),
                     QStringLiteral("SysSTK"), QStringLiteral("sk_GetSellPrice"));
        return false;
    }
    // The first row valid today of each item, as sk_GetSellPrice finds it.
    const QDate today = QDate::currentDate();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString key = itemKey(rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString());
        if (prices_.contains(key) || !sk_PriceValidOn(rs.value(r, 3).toString(), rs.value(r, 4).toString(), today)) continue;
        prices_.insert(key, rs.value(r, 5).toDouble());
    }
    return true;
}

double ValuationPriceBook::excl(const QString& branch, const QString& stockCode, const QString& linkCode) const {
    return prices_.value(itemKey(branch, stockCode, linkCode), 0.0);
}

QString ValuationPacks::sql(const QString& branch, bool largestFirst) {
    QString sql = QStringLiteral("SELECT T0.Branch, T0.StockCode, T0.LinkCode, T0.Units, T0.Supplier, T1.Name FROM STKMaster T0 "
                                 "WITH (NOLOCK) LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON T1.CO = T0.CO AND "
                                 "T1.Branch = ") +
                  sg_Quoted(gCreditorBranch) + QStringLiteral(" AND T1.Account = T0.Supplier WHERE T0.CO = ") + sg_Quoted(gCO);
    if (branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(branch);
    return sql + QStringLiteral(" AND T0.StockType = ") + sg_Quoted(QStringLiteral("C")) +
           QStringLiteral(" ORDER BY T0.Branch, T0.StockCode, T0.Units ") +
           (largestFirst ? QStringLiteral("DESC") : QStringLiteral("ASC")) + QStringLiteral(", T0.LinkCode");
}

bool ValuationPacks::load(const QString& branch, bool largestFirst, const QString& unit) {
    packs_.clear();
    const QString sql = ValuationPacks::sql(branch, largestFirst);
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: StkMaster :-") + kCR + e.message(), unit,
                     QStringLiteral("ProcessChildItems"));
        return false;
    }
    for (int r = 0; r < rs.rowCount(); ++r)
        packs_[itemKey(rs.value(r, 0).toString(), rs.value(r, 1).toString())].push_back(
            {rs.value(r, 1).toString(), rs.value(r, 2).toString(), rs.value(r, 4).toString(), rs.value(r, 5).toString(),
             rs.value(r, 3).toDouble()});
    return true;
}

const std::vector<ChildPack>& ValuationPacks::of(const QString& branch, const QString& stockCode) const {
    static const std::vector<ChildPack> none;
    const auto it = packs_.constFind(itemKey(branch, stockCode));
    return it == packs_.constEnd() ? none : *it;
}
