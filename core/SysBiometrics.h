#pragma once
// The fingerprint match of the DigitalPersona log-in: the captured feature
// set against every template of SYSUserBiometrics, the first that verifies
// naming the user.
#include <QByteArray>
#include <QString>

inline constexpr const char* kUnitSysBiometrics = "SysBiometrics";

// The matched user's columns, and "START" while matching, "OK" on success,
// otherwise the reason.
extern QString sbUserCode, sbUserName, sbUserPswd, sbSupervisor, sbSuperCardNo, sbUserGroup, sbResult;

// True when a stored template verifies; the sb fields then hold its user.
// Reading the templates fails: "SBM-001" shown, the error raised again.
bool sbVerifyID(const QByteArray& featureSet, int status);
// Loads the SysUser row of sbUserCode; "SBM-003" and raised again on an SQL
// error.
bool sbVerifyUser();

// The SysUser columns a match reads, of the row the condition selects
// ("[UserCode] = 'X'"); false when there is none. Throws DbError.
struct TBiometricUser {
    QString UserCode, Username, UserPswd, Supervisor, SuperCardNo, UserGroup;
};
bool sb_ReadUser(const QString& condition, TBiometricUser* user);
