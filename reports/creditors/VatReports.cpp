#include "reports/creditors/VatReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

#include <cmath>

bool vat_Rate(double& percent, QString& message) {
    const QString text = sfbrt_GetParamValue(QStringLiteral("CO"), 1);
    bool ok = false;
    percent = text.trimmed().toDouble(&ok);  // QString::toDouble reads "." decimals whatever the locale
    if (ok && std::isfinite(percent) && percent > 0) return true;
    percent = 0;
    message = QLatin1String(kVatRateRefused) + QLatin1Char('"') + text + QLatin1Char('"');
    return false;
}

QString vat_InputAccount() { return sfbrt_GetParamValue(QStringLiteral("GLG"), 1).trimmed(); }
QString vat_OutputAccount() { return sfbrt_GetParamValue(QStringLiteral("GLG"), 2).trimmed(); }

QString vat_AccountCondition(const QString& alias) {
    return QStringLiteral(" AND ") + alias + QStringLiteral("GLAccNo IN (") + sg_Quoted(vat_InputAccount()) + QStringLiteral(", ") +
           sg_Quoted(vat_OutputAccount()) + QLatin1Char(')');
}

QString vat_CashBookCondition(const QString& alias) {
    return QStringLiteral(" AND ") + alias + QStringLiteral("TxTp IN ( SELECT TxTp FROM GLGCBTxTp )");
}

QString vat_TillSalesFigures() {
    const auto figure = [](const char* column, const char* extra, const char* name) {
        const QString cond = QLatin1String(extra);
        return QStringLiteral("SUM(CASE WHEN T0.TxTp IN ('POSCSH','POSASL')%2 THEN T0.%1 ELSE 0 END) - "
                              "SUM(CASE WHEN T0.TxTp IN ('POSCSR','POSART')%2 THEN T0.%1 ELSE 0 END) AS %3")
            .arg(QLatin1String(column), cond, QLatin1String(name));
    };
    return figure("TOTALEXCL", "", "TotalSalesEx") + QStringLiteral(", ") +
           figure("TOTALEXEMPT", " AND T0.VATINDICATOR NOT IN ('N')", "TotalSalesExempt") + QStringLiteral(", ") +
           figure("TOTALINCL", " AND T0.VATINDICATOR IN ('N')", "Export") + QStringLiteral(", ") +
           figure("TOTALVAT", "", "TotalSalesVAT");
}

QString vat_Where(const VatRange& range, const QString& co, const QString& branchColumn, const QString& dateColumn) {
    const QString alias = branchColumn.contains(QLatin1Char('.')) ? branchColumn.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.')
                                                                  : QString();
    QString sql = QStringLiteral(" WHERE ") + alias + QStringLiteral("CO = ") + sg_Quoted(co);
    if (range.branch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND ") + branchColumn + QStringLiteral(" = ") + sg_Quoted(range.branch);
    return sql + QStringLiteral(" AND ") + dateColumn + QStringLiteral(" >= ") + sg_Quoted(range.from) + QStringLiteral(" AND ") +
           dateColumn + QStringLiteral(" <= ") + sg_Quoted(range.to);
}

bool vat_Read(const QString& sql, brt::db::ResultSet& rows, const QString& table, const QString& routine, const QString& errorNo,
              const QString& kind) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errorNo, QStringLiteral("SQL Error on ") + kind + QStringLiteral(": ") + table + QStringLiteral(" :-\r") + e.message(),
                     QStringLiteral("TBrtQuery"), routine);
        return false;
    }
    return true;
}

double vat_Number(const brt::db::ResultSet& rows, int row, const QString& column) {
    if (row >= rows.rowCount()) return 0;
    const QVariant v = rows.value(row, column);
    return v.isNull() ? 0 : v.toDouble();
}
