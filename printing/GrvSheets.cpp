#include "printing/GrvSheets.h"

#include "core/SessionState.h"
#include "core/SysLoadData.h"
#include "reporting/lookups/SysCrd.h"

std::optional<brt::db::ResultSet> grv_Rows(const QString& sql, const GrvReadError& error) {
    brt::db::ResultSet rows;
    if (!grv_Read(sql, QLatin1String(error.errorNo), QLatin1String(error.table), QLatin1String(error.unit), QLatin1String(error.routine), rows))
        return std::nullopt;
    return rows;
}

std::optional<GrvParties> grv_Parties(const QString& account, const QString& wh, const char* unit) {
    GrvParties p;
    if (!grv_Guard(QLatin1String(unit), QStringLiteral("crd_GetCreditorName"), [&] {
            crd_GetCreditorName(account, p.name);
            sld_GetWHName(wh, gStockBranch, gCO, p.whName);
            crd_GetAccountBuyer(account, p.buyerCode);
            p.buyerName = gRetText[1];
        }))
        return std::nullopt;
    return p;
}
