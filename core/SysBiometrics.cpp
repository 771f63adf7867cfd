/*
 * Finds the user a captured fingerprint belongs to by trying it against the stored templates in
 * turn, then loads that user's SysUser row into the sb globals. sbUserCode links the two steps:
 * sbVerifyID sets it from the matching template, and sbVerifyUser uses it as the key and replaces
 * it with the code from the table.
 */
#include "core/SysBiometrics.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/FingerprintReader.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"

QString sbUserCode, sbUserName, sbUserPswd, sbSupervisor, sbSuperCardNo, sbUserGroup, sbResult;

namespace {
const QChar kCR = QLatin1Char('\r');
}

// The condition goes into the WHERE clause as it stands, so the caller must quote its values.
// Without a row, *user is left unchanged.
bool sb_ReadUser(const QString& condition, TBiometricUser* user) {
    BrtQuery q(QStringLiteral("qrySBUser"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysUser WITH (NOLOCK)") + QStringLiteral(" WHERE ") + condition);
    q.Open();
    if (q.Eof()) return false;
    const auto f = [&q](const char* name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    *user = {f("UserCode"), f("Username"), f("UserPswd"), f("Supervisor"), f("SuperCardNo"), f("UserGroup")};
    return true;
}

bool sbVerifyUser() {
    TBiometricUser u;
    try {
        if (!sb_ReadUser(QStringLiteral("[UserCode] = ") + sg_Quoted(sbUserCode), &u)) return false;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("SBM-003"), QStringLiteral("SQL Error on Table: SysUser :-") + kCR + e.message(),
                     QLatin1String(kUnitSysBiometrics), QStringLiteral("sbVerifyUser"));
        throw;
    }
    sbUserCode = u.UserCode;
    sbUserName = u.Username;
    sbUserPswd = u.UserPswd;
    sbSupervisor = u.Supervisor;
    sbSuperCardNo = u.SuperCardNo;
    sbUserGroup = u.UserGroup;
    return true;
}

bool sbVerifyID(const QByteArray& featureSet, int) {
    // Only the user code is cleared; the other sb fields keep an earlier match until sbVerifyUser
    // succeeds, so use them only after a true result.
    sbUserCode.clear();
    sbResult = QStringLiteral("START");
    BrtQuery q(QStringLiteral("qryBiometrics"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSUserBiometrics WITH (NOLOCK)"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("SBM-001"), QStringLiteral("SQL Error on Table: SYSUserBiometrics") + kCR + e.message(),
                     QLatin1String(kUnitSysBiometrics), QStringLiteral("sbVerifyID"));
        throw;
    }
    if (q.Eof()) {
        sbResult = QStringLiteral("NO Biometric Data FOUND");
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        const QByteArray stored = q.FieldByName(QStringLiteral("FPData")).AsBytes();
        if (featureSet.isEmpty() || stored.isEmpty()) {
            sg_ShowInfo(QStringLiteral("Empty Featureset or Template!"), 0);
            return false;
        }
        // The first template that verifies decides: if its user has no SysUser row, the search
        // ends with false instead of trying further templates.
        if (!fp_Verify(stored, featureSet)) continue;
        sbUserCode = q.FieldByName(QStringLiteral("UserCode")).AsString();
        if (sbVerifyUser()) {
            sbResult = QStringLiteral("OK");
            return true;
        }
        sbResult = QStringLiteral("User Code NOT FOUND on Database (") + sbUserCode + QLatin1Char(')');
        return false;
    }
    sbResult = QStringLiteral("No biometric information found on Database");
    return false;
}
