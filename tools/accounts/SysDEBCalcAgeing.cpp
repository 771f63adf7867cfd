#include "tools/accounts/SysDEBCalcAgeing.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

double sdca_Calc_CurrAP_Balance(const QString& account, int ap) {
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
            QStringLiteral("EXEC DEB_Get_OpeningBalance ") + sg_Quoted(gCO) + QLatin1Char(',') + sg_Quoted(gDebtorBranch) +
            QLatin1Char(',') + sg_Quoted(account) + QLatin1Char(',') + sg_Quoted(QString::number(ap)));
        return rs.rowCount() ? rs.value(0, QStringLiteral("OpeningBalance")).toDouble() : 0.0;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("300001"), QStringLiteral("Error in StoredProc: DEB_Get_OpeningBalance :-") + kCR + e.message(),
                     QStringLiteral("SysDEBCalcAgeing"), QStringLiteral("sdca_Calc_CurrAP_Balance"));
        return 0;
    }
}
