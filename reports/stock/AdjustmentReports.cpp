/*
 * Small helpers that quote values for SQL, run a read with its error message, and create extra
 * work tables.
 */
#include "reports/stock/AdjustmentReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/SysTempTables.h"

#include <QLineEdit>
#include <QStandardItemModel>

// The cut comes before the quoting, so width counts the value's own characters and the closing
// quote is never lost.
QString adj_Text(const QString& value, int width) { return sg_Quoted(width > 0 ? value.left(width) : value); }
QString adj_Number(double value) { return sg_Quoted(sg_SqlNumber(value)); }

bool adj_Read(const QString& sql, brt::db::ResultSet& rows, const QString& errorNo, const QString& table, const QString& unit,
              const QString& routine, const QString& message) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        const QString lead = message.isEmpty() ? QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") : message;
        sg_ShowError(errorNo, lead + e.message(), unit, routine);
        // Empties the result, so a caller that goes on after a failure finds no rows from an
        // earlier read.
        rows = brt::db::ResultSet();
        return false;
    }
}

bool adj_CreateTable(ReportPlan& plan, const QString& name, const std::vector<ReportPrintFlow::WorkColumn>& columns) {
    stt_BeginTable(name);
    for (const auto& c : columns) stt_AddColumn(QLatin1String(c.name), QLatin1String(c.type), c.length);
    if (!stt_CreateTable()) return false;
    // The name joins the plan only after the table was made, so a failed creation leaves no entry.
    plan.workTables.push_back(name);
    return true;
}

