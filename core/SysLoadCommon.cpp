/*
 * Reads single rows of the common control database through the shared query cData.vcLoadQuery1.
 * Both look-ups take the same path: empty the outputs, close the query, set the SQL, open it, copy
 * the fields out and close again. Because the query is shared, a caller must not hold a result of
 * its own open on it. A failed open is reported in a dialog here and not passed on as a DbError.
 */
#include "core/SysLoadCommon.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

namespace {


QString field(const BrtQuery& q, const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); }

}  // namespace

void slc_GetEXETitle(const QString& pgmName, QString& title) {
    title.clear();
    const int dot = pgmName.indexOf(QLatin1Char('.'));
    // Without a dot indexOf gives -1 and the whole name is looked up.
    const QString program = dot < 0 ? pgmName : pgmName.left(dot);
    BrtQuery& q = cData.vcLoadQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT [DisplayName] FROM vcMainMenu WITH (NOLOCK) WHERE [PgmName] = ") + sg_Quoted(program));
    try {
        q.Open();
    } catch (const brt::db::DbError&) {
        // Closed before the dialog, so that the shared query is already free while the message is
        // up.
        q.Close();
        sg_ShowError(QStringLiteral("SLC-004"), QStringLiteral("SQL Error on : vcMainMenu"),
                     QLatin1String(kUnitSysLoadCommon), QStringLiteral("slc_GetEXETitle"));
        return;
    }
    if (!q.Eof()) title = field(q, "DisplayName");
    q.Close();
}

bool slc_GetControlSettings(const QString& code, QString& password) {
    // This runs before code is read, so code must not refer to an entry of gRetText.
    sg_ClearReturnVars();
    password.clear();
    BrtQuery& q = cData.vcLoadQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT * FROM vcControl WITH (NOLOCK) WHERE [Suite] = ") + sg_Quoted(gSuite) +
             QStringLiteral(" AND [Code] = ") + sg_Quoted(code));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        q.Close();
        sg_ShowError(QStringLiteral("SLC-007"), QStringLiteral("SQL Error on Table: vcControl :-") + kCR + e.message(),
                     QLatin1String(kUnitSysLoadCommon), QStringLiteral("slc_GetControlSettings"));
        return false;
    }
    const bool found = !q.Eof();
    if (found) {
        gRetText[1] = field(q, "Details");
        gRetText[2] = field(q, "DBConnector");
        gRetText[3] = field(q, "DBUser");
        password = field(q, "DBPswd");
    }
    q.Close();
    return found;
}
