/*
 * Opens the SELECTs of the creditor reports and turns a database error into a message and a false
 * result, so callers only test the bool. crd_Open merely words the message for a table and leaves
 * the work to crd_OpenWith.
 */
#include "reports/creditors/CreditorReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"

#include <QStringList>

bool crd_Open(brt::db::ResultSet& rows, const QString& sql, const QString& errorNo, const QString& table,
              const QString& program, const QString& routine) {
    return crd_OpenWith(rows, sql, errorNo, QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-"), program, routine);
}

bool crd_OpenWith(brt::db::ResultSet& rows, const QString& sql, const QString& errorNo, const QString& message,
                  const QString& program, const QString& routine) {
    // Only a DbError becomes false; another kind of exception passes on to the caller.
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errorNo, message + kCR + e.message(), program, routine);
        return false;
    }
}
