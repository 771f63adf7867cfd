#include "reporting/lookups/SysDeb.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

namespace {

QString readError(const char* routine, const char* what, const char* object, const QString& message) {
    return QStringLiteral("[%1.%2] SQL Error %3 \"%4\".\r")
               .arg(QLatin1String(kUnitSysLoadData), QLatin1String(routine), QLatin1String(what), QLatin1String(object)) +
           message;
}

void openOrRaise(BrtQuery& q, const char* routine, const char* table) {
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(readError(routine, "reading object", table, e.message()));
    }
}

}  // namespace

double deb_GetDEBBalance(const QString& account, int ap) {
    BrtQuery q(QStringLiteral("qryDebBalance"), &gData.Brantel);
    q.SetSQL(QStringLiteral("EXEC DEB_Get_CurrentBalance :wCO, :wBranch, :wAccount, :wAP"));
    q.SetParam(QStringLiteral("wCO"), gCO.left(10));
    q.SetParam(QStringLiteral("wBranch"), gDebtorBranch.left(10));
    q.SetParam(QStringLiteral("wAccount"), account.left(10));
    q.SetParam(QStringLiteral("wAP"), ap);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(readError("deb_GetDEBBalance", "opening stored proc", "DEB_Get_CurrentBalance", e.message()));
    }
    if (q.Eof() || !q.FindField(QStringLiteral("OpeningBalance"))) return 0.0;
    const BrtField f = q.FieldByName(QStringLiteral("OpeningBalance"));
    return f.IsNull() ? 0.0 : f.AsFloat();
}

double deb_Get_TxanBalance(const QString& account, const QString& txTp, const QString& docNo) {
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryDebTxan"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Balance], [PaidAmount] FROM DEBTxan WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND [Account] = ") +
             sg_Quoted(account) + QStringLiteral(" AND [TxTp] = ") + sg_Quoted(txTp) + QStringLiteral(" AND [DocNo] = ") +
             sg_Quoted(docNo));
    openOrRaise(q, "deb_Get_TxanBalance", "DEBTxan");
    if (q.Eof()) return 0.0;
    gRetValue[1] = q.Fields(0).AsFloat();
    gRetValue[2] = q.Fields(1).AsFloat();
    return gRetValue[1];
}

double deb_Get_AllocBalance(const QString& account, const QString& txTp, const QString& docNo) {
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryDebAlloc"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT ISNULL(SUM(T1.Balance),0) AS AllocatedDocBal FROM DEBTxanDetail T0 WITH (NOLOCK) "
                            "LEFT OUTER JOIN DEBTxan T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch "
                            "AND T1.TxTp = T0.SourceTxTp AND T1.DocNo = T0.SourceDocNo WHERE T0.CO = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND T0.Account = ") +
             sg_Quoted(account) + QStringLiteral(" AND T0.TxTp = ") + sg_Quoted(txTp) + QStringLiteral(" AND T0.DocNo = ") +
             sg_Quoted(docNo));
    openOrRaise(q, "deb_Get_AllocBalance", "DEBTxanDetail");
    return q.Eof() ? 0.0 : q.Fields(0).AsFloat();
}
