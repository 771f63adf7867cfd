/*
 * Turns the status choice of a dispatch report into an SQL condition and a stored status into a
 * printed word. The letter that opens each list entry is the code dsp_StatusCondition expects,
 * without the text behind it.
 */
#include "reports/stock/DispatchReports.h"

#include "core/SysFuncText.h"

QStringList dsp_StatusItems() {
    return {QStringLiteral("A - All Dispatch Invoices"), QStringLiteral("O - Open Invoices"),
            QStringLiteral("B - Open & Partially Processed"), QStringLiteral("P - Partially Processed"), QStringLiteral("C - Closed ")};
}

QString dsp_StatusCondition(const QString& column, const QString& code) {
    if (code == QLatin1String("A") || code == QLatin1String("*ALL*") || code.isEmpty()) return QString();
    // "B" is a choice only, standing for two stored statuses.
    if (code == QLatin1String("B")) return QStringLiteral(" AND ") + column + QStringLiteral(" IN ('O','P')");
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sg_Quoted(code);
}

QString dsp_StatusWord(const QString& status) {
    if (status == QLatin1String("O")) return QStringLiteral("Open");
    if (status == QLatin1String("C")) return QStringLiteral("Closed");
    if (status == QLatin1String("P")) return QStringLiteral("Partial");
    return status;
}
