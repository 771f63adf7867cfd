#pragma once
// The workstation configuration file "MSHelp16.cnf", the session file and
// the connection-string rule.
#include <QString>
#include <vector>

inline constexpr const char* kMachineConfigFile = "MSHelp16.cnf";

// The folder that holds the configuration file: the environment variable
// BRT_CONFIG_DIR when set; else /etc/brantel/MSHelp16 when it exists (one
// file for every user of the workstation, as the suite shares it); else the
// per-user ~/.config/brantel/MSHelp16.
QString sg_MachineConfigFolder();

// Seconds a connect may take before it fails (the [System] key
// "ConnectTimeout" when present and positive, else 15).
extern int gConnectTimeout;
inline constexpr int kDefaultConnectTimeout = 15;

// Reads the configuration file into the session (with the program's own
// [System] keys ConnectTimeout and CustomerID, and [HelpDevice]
// BDCaptureFolder, which the suite's other programs ignore). False when the file is not
// there (nothing changed, gLastError empty) or cannot be used: unreadable,
// not text, or without a single [Section] line (gLastError names the file and
// the reason). Passwords are held in the session only.
bool sg_ReadMachineConfig();

// The connection string of every database, in the suite's layout. Values that
// hold ";", "=", braces, quotes or outer blanks are written in braces (a "}"
// doubled), so they cannot add attributes. The provider text and the cloud
// flag do not enter the string.
QString sg_BuildConnectString(const QString& host, const QString& database, const QString& user,
                              const QString& password, const QString& connector = {},
                              const QString& onAzure = {});
// The same with the password written as eight asterisks: the only form kept
// for display.
QString sg_BuildDisplayConnectString(const QString& host, const QString& database, const QString& user,
                                     const QString& connector = {}, const QString& onAzure = {});
inline constexpr const char* kMaskedPassword = "********";

// Splits a connection string back into its attributes (names as written,
// values unquoted), in order; for checks and for tools that read one.
struct ConnectAttribute {
    QString name, value;
};
std::vector<ConnectAttribute> sg_ParseConnectString(const QString& text);

// The session file: gRootDir + "Session/brtSSN-" + key + ".ini", section
// "brt" + gModCode. Characters of the key that could leave the folder or
// are not allowed in file names become "_".
QString sg_SessionFileName();
// Throws std::runtime_error when the file cannot be written.
void sg_WriteSessionValue(const QString& key, const QString& value);
QString sg_ReadSessionValue(const QString& key);
