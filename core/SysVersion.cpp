/*
 * Checks the running program against its row in vcVersions, found by suite and program name, and
 * keeps that row up to date. sg_CheckEXEVersion adds a missing row, lets an equal version pass and
 * hands a different one to the mismatch dialog. sg_RecordNewerVersion is the dialog's closing step
 * and moves the recorded version forward, not back.
 */
#include "core/SysVersion.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"

#include <QRegularExpression>

namespace {
const QString kCR = QStringLiteral("\r");
}  // namespace

// Anything that is not a digit separates parts, and a missing part counts as 0, so "14.50" equals
// "14.50.0" and "14.50a" equals "14.50". A part too large for a 64-bit number also reads as 0.
int sg_CompareVersions(const QString& a, const QString& b) {
    static const QRegularExpression sep(QStringLiteral("[^0-9]+"));
    const QStringList pa = a.split(sep, Qt::SkipEmptyParts);
    const QStringList pb = b.split(sep, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa[i].toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].toLongLong() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool sg_RecordNewerVersion(const QString& exeVersion, const QString& systemVersion) {
    // An equal or newer record is left as it is, and the false result means that nothing was
    // written.
    if (sg_CompareVersions(systemVersion, exeVersion) >= 0) return false;
    sg_AddSQL(QStringLiteral("UPDATE vcVersions SET ") + QStringLiteral("[Version] = ") + sg_Quoted(exeVersion) +
                  QStringLiteral(",") + QStringLiteral("[LastPCName] = ") + sg_Quoted(gMacID) +
                  QStringLiteral(",") + QStringLiteral("[Lastupd] = ") + sg_Quoted(sg_GetDate(0)) +
                  QStringLiteral(" WHERE [Suite] = ") + sg_Quoted(gSuite) + QStringLiteral(" AND [PgmName] = ") +
                  sg_Quoted(sm_ProgramName()),
              QStringLiteral("NEW"));
    return cData.cmn_ExecSQL();
}

bool sg_CheckEXEVersion() {
    const QString program = sm_ProgramName();
    BrtQuery q(QStringLiteral("qryVersion"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT [Version], [Description] ") + QStringLiteral(" FROM vcVersions WITH (NOLOCK)") +
             QStringLiteral(" WHERE [Suite] = ") + sg_Quoted(gSuite) + QStringLiteral(" AND [PgmName] = ") +
             sg_Quoted(program));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900004"), QStringLiteral("SQL Error on Table: vcVersions :-") + kCR + e.message(),
                     QStringLiteral("SysFuncGlobal"), QStringLiteral("sg_CheckEXEVersion"));
        // The caller gets the error as well, so an unreadable table does not pass as a matching
        // version.
        throw;
    }
    if (q.IsEmpty()) {
        sg_AddSQL(QStringLiteral("INSERT INTO vcVersions ( ") +
                      QStringLiteral("[Suite], [PgmName], [Description], [Version], [LastUpd], [LastPCName]   ") +
                      QStringLiteral(" ) VALUES ( ") + sg_Quoted(gSuite) + QStringLiteral(",") + sg_Quoted(program) +
                      QStringLiteral(",") + sg_Quoted(gProgramTitle) + QStringLiteral(",") +
                      sg_Quoted(gProgramVersion) + QStringLiteral(",") + sg_Quoted(sg_GetDate(0)) +
                      QStringLiteral(",") + sg_Quoted(gMacID) + QStringLiteral(")"),
                  QStringLiteral("NEW"));
        cData.cmn_ExecSQL();
        return true;
    }
    if (gProgramTitle.trimmed().isEmpty()) gProgramTitle = q.FieldByName(QStringLiteral("Description")).AsString();
    gSystemVersion = q.FieldByName(QStringLiteral("Version")).AsString();
    // This compares text, not numbers: "14.5" against "14.05" opens the dialog although
    // sg_CompareVersions calls them equal.
    if (gSystemVersion.toUpper() != gProgramVersion.toUpper()) return sg_ShowVersionMismatch();
    return true;
}
