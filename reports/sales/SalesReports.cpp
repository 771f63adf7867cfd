#include "reports/sales/SalesReports.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QLineEdit>

QString sal_Signed(const QString& expr, const QString& txTp) {
    return QStringLiteral("CASE WHEN %1 IN ('POSCSR', 'POSART') THEN (%2) * -1 ELSE (%2) END").arg(txTp, expr);
}

QString sal_SignedSum(const QString& expr, const QString& txTp) { return QStringLiteral("SUM(") + sal_Signed(expr, txTp) + QLatin1Char(')'); }

QString sal_LineConditions(ReportPrintFlow& flow, const SalesLineFilter& f) {
    QString sql = QStringLiteral(" WHERE T0.[CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.[TxTp] IN (") +
                  QLatin1String(kSalesTxTypes) + QLatin1Char(')');
    if (f.branch != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND T0.[SourceBranch] = ") + sg_Quoted(f.branch);
        flow.Line(QStringLiteral("Branch"), f.branchText);
    }
    if (!f.fromDate.isEmpty()) {
        sql += QStringLiteral(" AND T0.[TranDate] >= ") + sg_Quoted(f.fromDate);
        flow.Line(QStringLiteral("Sales Start Date"), f.fromDate);
    }
    if (!f.toDate.isEmpty()) {
        sql += QStringLiteral(" AND T0.[TranDate] <= ") + sg_Quoted(f.toDate);
        flow.Line(QStringLiteral("Sales End Date"), f.toDate);
    }
    sql += QStringLiteral(" AND T0.[StockType] <> 'H'");
    if (!f.includeMisc) sql += QStringLiteral(" AND T0.[StockType] NOT IN ('M', 'X')");
    if (f.vasOnly) sql += QStringLiteral(" AND SUBSTRING(T0.SapDocNo, 10, 1) IN ('B', 'H', 'R')");
    return sql;
}

bool sal_CheckDates(TfrmReportBase& form, QLineEdit* from, QLineEdit* to, const SalesDateTexts& texts) {
    const auto refuse = [&](QLineEdit* edit, const char* message) {
        form.ShowStatus(QStringLiteral("Error"), QString::fromLatin1(message));
        edit->setFocus();
        return false;
    };
    const QString f = from->text().trimmed(), t = to->text().trimmed();
    if (*texts.blankFrom && f.isEmpty()) return refuse(from, texts.blankFrom);
    if (*texts.blankTo && t.isEmpty()) return refuse(to, texts.blankTo);
    if (!f.isEmpty() && !t.isEmpty() && f > t) return refuse(from, texts.order);
    return true;
}

QStringList sal_DefaultCashAccounts() {
    BrtQuery& q = gData.vLoadQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT DISTINCT [DefAccount] FROM SysUser WITH (NOLOCK) WHERE [DefCO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [DefBranch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [DefAccount] <> '' ORDER BY [DefAccount]"));
    QStringList out;
    q.Open();
    for (; !q.Eof(); q.Next()) out << q.FieldByName(QStringLiteral("DefAccount")).AsString().trimmed();
    q.Close();
    return out;
}

bool sal_MayViewProfit() { return gAllowViewProfit.trimmed() == QLatin1String("Y"); }

QString sal_ItemCostColumns(const QString& alias) {
    QString out;
    for (const char* c : {"BaseCostExcl", "BaseCostIncl", "LastCostExcl", "LastCostIncl"})
        out += sr_CostColumn(QStringLiteral("%1.[%2]").arg(alias, QLatin1String(c)), QLatin1String(c)) + QStringLiteral(", ");
    return out;
}
