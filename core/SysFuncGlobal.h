#pragma once
// Start-up initialisation of the session, the workstation identity and the
// shared return area.
#include <QString>

// Where the workstation identity comes from. The system one asks the
// operating system; tests install their own to fix the values.
class WorkstationInfo {
public:
    virtual ~WorkstationInfo() = default;
    // Adapter address as six upper-case hex bytes joined by "-", or one of
    // the two fallback texts.
    virtual QString macAddress();
    virtual QString computerName();  // untrimmed, uncut
    virtual QString windowsUser();   // empty when it cannot be read
    virtual QString ipAddress();     // last IPv4 address of the host name; empty when none
    // The program's version parts; false when they cannot be had.
    virtual bool programVersion(int& major, int& minor, int& release);
};

// The platform's workstation (core/PlatformServices.h), else the system one.
WorkstationInfo& sm_WorkstationInfo();

inline constexpr const char* kMacNotFound = "Mac NOT Found";
inline constexpr const char* kMacAddressNotFound = "MACAddress Not Found";

// The writable program folder: the environment variable BRT_HOME when set,
// else the per-user data folder (~/.local/share/brantel). Always ends in "/".
QString sg_ProgramFolder();

// The canonical spelling of each sub-folder of the program folder.
inline constexpr const char* kTempFolder = "Temp";
inline constexpr const char* kSQLFolder = "SQL";
inline constexpr const char* kLogsFolder = "LOGS";
inline constexpr const char* kPDFFolder = "PDF";
inline constexpr const char* kUpgradesFolder = "Upgrades";
inline constexpr const char* kSessionFolder = "Session";

// Prepares the session: folders, identity, version, defaults, shared lists.
void sg_InitGlobals();

// "S" texts, "I" integers, "D" doubles, "B" booleans, "" all four. Exact case.
void sg_ClearReturnVars(const QString& kind = QString());

// Workstation identity.
void sm_GetMACAddress(QString& address);
void sm_GetComputerName(QString& name);  // cut to 20 characters
void sm_GetWindowsUser(QString& name);
void sm_GetIPAddress(QString& address);
// major.minor.release with minor and release padded to two digits; "0.0.0"
// and the box "Get Program Version FAILED" when the version is unknown.
void sm_GetProgramVersion(QString& version);
QString sm_FormatProgramVersion(int major, int minor, int release);

// The program's name for version records: its file name without any
// extension (no ".exe" is assumed).
QString sm_ProgramName();
