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
    return stk_ValuationSQL(stv_StockAtDate(q.branch, q.wh, at), q.columns, q.joins, q.where, q.orderBy);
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
    return stk_ItemAtDate(rows, r, at.isToday);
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
