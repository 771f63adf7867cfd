#pragma once
// Access rights: vcSysAccess definitions (every right "N" until a grant says
// otherwise), SYSGrpAccess grants of the user's group and SYSUserAccess
// grants of the user in the branch, the user's last; the report access
// levels; the access check with its single and double supervisor override;
// and the look-ups over the lists the log-in loads (rights, parameters, VAT).
#include "core/RecordClasses.h"

#include <QHash>
#include <QString>
#include <QStringList>

inline constexpr const char* kUnitSysLoadAccess = "SysLoadAccess";
inline constexpr const char* kUnitSysFuncBrantel = "SysFuncBrantel";

// Settings of the log-in and the rights that the suite ships as fixed values:
// the user codes whose "UTL" rights start "Y", the password the suite gives
// new users, and a substitute password for every user (empty = off). They
// are read from the [LogIn] section of "brtSettings.ini" in the workstation
// configuration folder (keys PrivilegedUsers as a comma list,
// DefaultPassword, SubstituteUserCode, SubstitutePassword, and
// VersionBypass "Y"/"N": whether Ctrl+F12 on the version-mismatch window
// starts a program of another version); the shipped values apply where the
// file says nothing.
struct LogInSettings {
    QStringList privilegedUserCodes{QStringLiteral("SYSTEM"), QStringLiteral("DIZIVA")};
    QString defaultPassword;
    QString substituteUserCode;
    QString substitutePassword;
    bool versionBypass = true;
};
inline constexpr const char* kProgramSettingsFile = "brtSettings.ini";
LogInSettings& sg_LogInSettings();
// Reads the file (the shipped values for what it lacks); false when absent.
bool sg_LoadLogInSettings(const QString& path = QString());

// ---- loading ----
using AccessDictionary = QHash<QString, TAccessRule*>;

bool acc_LoadAccessRights(const QString& co, const QString& branch, const QString& userCode);
bool acc_Load_AccessControl();
bool acc_LoadAllAccess_Overrides(AccessDictionary& dictionary, const QString& co, const QString& branch,
                                 const QString& userGroup, const QString& userCode);
void acc_ApplyAccessOverride(AccessDictionary& dictionary, const QString& modCode, int accessNo,
                             const QString& options);
bool acc_Load_RepAccess(const QString& co, const QString& branch, const QString& userCode);

// ---- look-ups over the loaded lists (memory only) ----
void sfbrt_GetAccessValue(const QString& modCode, int accessNo, QString& value);
QString sfbrt_GetAccessValue(const QString& modCode, int accessNo);
void sfbrt_GetParamValue(const QString& paramCode, int paramNo, QString& value);
QString sfbrt_GetParamValue(const QString& paramCode, int paramNo);
// Blank dates of the visited entries become "2000/01/01" and "2100/01/01"
// in the loaded list.
double sfbrt_GetVATRate(const QString& vatCode, const QString& date);

// ---- the check ----

// ShowMessage "Y" shows the "Security Access" dialog on a refusal.
bool sfbrt_CheckUserAccess(const QString& modCode, int accessNo, const QString& showMessage);
bool sfbrt_SupervisorOverride(const QString& modCode, int accessNo);
bool sfbrt_DoubleOverride(const QString& modCode, int accessNo);

// The supervisor's right to grant a request: the Options of the
// supervisor's group row, replaced by the supervisor's own row for gCO and
// gBranch; "N" when neither exists. Errors go to the dialog with the given
// numbers; a failed read gives "N".
struct GrantReadErrors {
    QString groupErrorNo, userErrorNo, program, routine;
};
QString sfbrt_SupervisorGrant(const QString& supervisorCode, const QString& supervisorGroup, const QString& modCode,
                              int accessNo, const GrantReadErrors& errors);

// The single supervisor over-ride "Supervisor Over-Ride Code Required"
// without its window: the window (core/ui TfrmCMN900) forces upper case,
// passes the typed values to Proceed and shows its answer in status panel 1.
class TSupervisorOverride {
public:
    enum class Focus { None, Code, Password };
    QString xModCode;
    int xAccessNo = 0;
    QString xReturn;
    // The supervisor's row as read.
    QString sUserCode, sUserPswd, sSupervisor, sSuperGroupCode;

    void Show();
    // Empty when granted (xReturn "OK"); else the "Error" status text, with
    // the control to focus.
    QString Proceed(const QString& code, const QString& password, Focus* focus = nullptr);
    void Cancel() { xReturn = QStringLiteral("CANCEL"); }
};

// The double over-ride "Double Supervisor Over-Ride Required": two different
// supervisors, exact passwords, grant "Y" or "V".
class TDoubleOverride {
public:
    QString xModCode;
    int xAccessNo = 0;
    QString xReturn, xAuthUser1, xAuthUser2;
    QString sSuperUser1, sSuperPswd1, sUserGroup1, sSuperUser2, sSuperPswd2, sUserGroup2;

    // False when no access number was given (the over-ride fails at once).
    bool Show();
    // Supervisor n (1 or 2) with the codes typed so far; empty when allowed.
    QString VerifySupervisor(int n, const QString& code1, const QString& code2, const QString& password);
    // Empty when both were verified (xReturn "OK"); else the status text and
    // which supervisor (1 or 2) to focus.
    QString Proceed(const QString& code1, const QString& password1, const QString& code2, const QString& password2,
                    int* focusSupervisor = nullptr);
    void Cancel() { xReturn = QStringLiteral("CANCEL"); }
};
