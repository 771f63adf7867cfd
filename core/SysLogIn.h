#pragma once
// The log-in sequence: a user code, a password and the record id of a
// company database become a logged-in session. Every way in (password
// form, fingerprint, command line, database switch) ends here.
//
// The sequence loads into the session as it goes and puts the previous
// session back whole when it refuses (or when a step raises), the company
// connection included, so a refused log-in or switch leaves the program
// as it was.
#include <QString>

inline constexpr const char* kUnitSysLogIn = "SysLogIn";
// The caption of the user check's message boxes.
inline constexpr const char* kLogInProcessCaption = "Log-in Process";

// The working values of the unit.
extern QString LogInUserCode, LogInPassword, LogInCO, LogInBranch;
extern int LogInCompanyRecID;

// True when the session was loaded; gLogInResult "0" or "1", the reason of a
// refusal in gLastError. SQL errors that the sequence raises propagate after
// the previous session was put back.
bool sli_LogIn(const QString& userCode, const QString& password, int companyRecID, const QString& company,
               const QString& branch);

// The company database by its display name.
bool VerifyDatabase(const QString& displayName);

// The steps (the branch switch reuses some of them).
bool sli_GetCompanySettings();
bool sli_VerifyUser();
bool sli_VerifyUserGroup();
bool sli_VerifyUserCompany();
bool sli_LoadCompanyData();
bool sli_LoadCompany();
bool sli_LoadBranch();
bool sli_GetPeriod();
bool sli_OpenPeriod(int ap);
bool sli_SharedBranches();
void sli_LoadCompanyParams();
bool sli_LoadCCYDetails();
void sli_LoadDefaultBank();
bool sli_Process_Birthday_SMSs();

// A user code that no way in accepts.
bool sli_IsReservedUserCode(const QString& userCode);
inline constexpr const char* kReservedUserMessage = "The SYSTEM user code is RESERVED";

// Where the log-in writes what it does not show: LOGS/SysLogIn.log, one
// line per event ("yyyy-mm-dd hh:nn:ss: text").
void sli_Log(const QString& text);
QString sli_LogFile();
