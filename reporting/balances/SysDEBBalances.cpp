#include "reporting/balances/SysDEBBalances.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/balances/SysDEBBalance_ReCalc.h"
#include "reporting/lookups/SysDeb.h"

double deb_GetDEBBalance(const QString& account, int ap) { return deb_GetDEBBalance(gDebtorBranch, account, ap); }

double deb_GetDEBBalance(const QString& branch, const QString& account, int ap) {
    BrtQuery q(QStringLiteral("qryDebBalance"), &gData.Brantel);
    q.SetSQL(QStringLiteral("EXEC DEB_Get_CurrentBalance :wCO, :wBranch, :wAccount, :wAP"));
    q.SetParam(QStringLiteral("wCO"), gCO.left(10));
    q.SetParam(QStringLiteral("wBranch"), branch.left(10));
    q.SetParam(QStringLiteral("wAccount"), account.left(10));
    q.SetParam(QStringLiteral("wAP"), ap);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(deb_ReadError("deb_GetDEBBalance", "opening stored proc", "DEB_Get_CurrentBalance", e.message()));
    }
    if (q.Eof() || !q.FindField(QStringLiteral("OpeningBalance"))) return 0.0;
    const BrtField f = q.FieldByName(QStringLiteral("OpeningBalance"));
    return f.IsNull() ? 0.0 : f.AsFloat();
}

double deb_Get_TxanBalance(const QString& account, const QString& txTp, const QString& docNo) {
    sg_ClearReturnVars(QString());
    BrtQuery q(QStringLiteral("qryDebTxan"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Balance], [PaidAmount] FROM DEBTxan WITH (NOLOCK)") + deb_AccountWhere(account) +
             QStringLiteral(" AND [TxTp] = ") + sg_Quoted(txTp) + QStringLiteral(" AND [DocNo] = ") + sg_Quoted(docNo));
    deb_OpenOrRaise(q, "deb_Get_TxanBalance", "DEBTxan");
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
    deb_OpenOrRaise(q, "deb_Get_AllocBalance", "DEBTxanDetail");
    return q.Eof() ? 0.0 : q.Fields(0).AsFloat();
}

bool deb_AgedBalanceStatements(const QString& account, int ap, QStringList& statements) {
    BrtQuery first(QStringLiteral("qryDebMinAP"), &gData.Brantel);
    first.SetSQL(QStringLiteral("SELECT MIN(AP) AS [MinAP] FROM DebTxan WITH (NOLOCK)") + deb_AccountWhere(account));
    try {
        first.Open();
    } catch (const brt::db::DbError& e) {
        throw LookupError(deb_ReadError("deb_ReCalc_Aged_Balances", "reading object", "DebTxan", e.message()));
    }
    const int minAP = first.Eof() ? 0 : first.Fields(0).AsInteger();
    // The period itself and every later one up to the current period.
    QList<int> periods{ap};
    if (ap != gAP) {
        BrtQuery later(QStringLiteral("qryDebLaterAPs"), &gData.Brantel);
        later.SetSQL(QStringLiteral("SELECT [AP] FROM SysAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [AP] > ") +
                     sg_SqlNumber(ap) + QStringLiteral(" AND [AP] <= ") + sg_SqlNumber(gAP) + QStringLiteral(" ORDER BY [AP]"));
        try {
            later.Open();
        } catch (const brt::db::DbError& e) {
            throw LookupError(deb_ReadError("deb_ReCalc_Aged_Balances", "reading object", "SysAP", e.message()));
        }
        for (; !later.Eof(); later.Next()) periods << later.Fields(0).AsInteger();
    }
    // Everything is computed before anything is written; the delete and the
    // rows go in one transaction, so a failure keeps the previous rows.
    std::vector<DbalRow> rows;
    if (!dbal_Calculate_Rows(account, minAP, periods, rows)) return false;
    statements << QStringLiteral("DELETE FROM DEBBalance") + deb_AccountWhere(account) + QStringLiteral(" AND [AP] = ") + sg_SqlNumber(ap);
    for (const DbalRow& row : rows) statements << dbal_WriteStatement(account, row);
    return true;
}

bool deb_ReCalc_Aged_Balances(const QString& account, int ap) {
    QStringList statements;
    if (!deb_AgedBalanceStatements(account, ap, statements)) return false;
    sg_ClearSQL();
    for (const QString& s : statements) sg_AddSQL(s);
    return gData.brt_ExecSQL(1);
}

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
