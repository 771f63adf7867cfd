/*
 * Finds out who and where the program is and brings the session globals to their starting state.
 * sg_InitGlobals is the entry point: it settles the program folder first, because the other
 * folders are built from it, then asks the workstation for its identity, sets defaults, empties
 * shared lists and creates the sub-folders. The sm_ functions read the workstation through
 * sm_WorkstationInfo, so an implementation installed in the platform services replaces the system
 * one for all of them.
 */
#include "core/SysFuncGlobal.h"

#include "core/Dialogs.h"
#include "core/PlatformServices.h"
#include "core/SessionState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {
// Answers when the platform services have no workstation object of their own installed.
WorkstationInfo gSystemInfo;

// Callers append names directly to the result, so it has to end in a slash: "/opt/brt" becomes
// "/opt/brt/", and a folder that already ends in one is unchanged.
QString withSlash(QString folder) {
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}
}  // namespace

// Two different texts report failure: one when the system lists no adapters at all, the other when
// none of those listed has a usable address. The first match in the system's order wins, so a
// change of adapters can change the answer.
QString WorkstationInfo::macAddress() {
    const auto all = QNetworkInterface::allInterfaces();
    if (all.isEmpty()) return QString::fromLatin1(kMacAddressNotFound);
    // The first adapter with a real hardware address stands for the
    // workstation; loopback and virtual ones have none worth reporting.
    for (const auto& iface : all) {
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        const QString hw = iface.hardwareAddress();
        // Seventeen characters are six pairs of hex digits with five colons between them; this
        // passes over adapters with an empty or longer address. The result is upper case with
        // dashes, so "ab:" becomes "AB-".
        if (hw.size() == 17 && hw != QLatin1String("00:00:00:00:00:00"))
            return hw.toUpper().replace(QLatin1Char(':'), QLatin1Char('-'));
    }
    return QString::fromLatin1(kMacNotFound);
}

QString WorkstationInfo::computerName() { return QSysInfo::machineHostName(); }

QString WorkstationInfo::windowsUser() {
    // The account comes from the effective user id, and the USER variable serves only when the
    // system has no entry for that id.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// Looks up the computer's own name and keeps the last IPv4 address found; the result is empty when
// the look-up fails or yields only IPv6. The look-up blocks, so a slow name service delays the
// caller, including sg_InitGlobals.
QString WorkstationInfo::ipAddress() {
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    QString last;
    for (const auto& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) last = a.toString();
    return last;
}

// The numbers are fixed at build time and count only when all three macros are defined; otherwise
// the caller gets zeros and false.
bool WorkstationInfo::programVersion(int& major, int& minor, int& release) {
#if defined(BRT_VERSION_MAJOR) && defined(BRT_VERSION_MINOR) && defined(BRT_VERSION_RELEASE)
    major = BRT_VERSION_MAJOR;
    minor = BRT_VERSION_MINOR;
    release = BRT_VERSION_RELEASE;
    return true;
#else
    major = minor = release = 0;
    return false;
#endif
}

// Asks the platform services on every call, so an object installed later takes effect at once. The
// caller gets a reference and does not own the object.
WorkstationInfo& sm_WorkstationInfo() {
    WorkstationInfo* installed = sg_Platform().workstation;
    return installed ? *installed : gSystemInfo;
}

QString sg_ProgramFolder() {
    const QString env = qEnvironmentVariable("BRT_HOME").trimmed();
    // A relative BRT_HOME is resolved against the current folder, and dot segments are removed:
    // "/srv/brt/../suite" gives "/srv/suite/".
    if (!env.isEmpty()) return withSlash(QDir::cleanPath(QDir(env).absolutePath()));
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QLatin1String("/.local/share");
    return withSlash(base + QLatin1String("/brantel"));
}

void sm_GetMACAddress(QString& address) { address = sm_WorkstationInfo().macAddress(); }

// Cut to 20 characters. sg_InitGlobals keeps this shortened form in gMacID, so anything compared
// with gMacID must be cut the same way.
void sm_GetComputerName(QString& name) { name = sm_WorkstationInfo().computerName().left(20); }

void sm_GetWindowsUser(QString& name) { name = sm_WorkstationInfo().windowsUser(); }

void sm_GetIPAddress(QString& address) { address = sm_WorkstationInfo().ipAddress(); }

// Minor and release are padded to two digits, so 3, 4, 12 gives "3.04.12"; longer numbers are not
// cut.
QString sm_FormatProgramVersion(int major, int minor, int release) {
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(release, 2, 10, QLatin1Char('0'));
}

void sm_GetProgramVersion(QString& version) {
    // Set before the query so that a failure, which also shows an error box, still leaves a usable
    // text.
    version = QStringLiteral("0.0.0");
    int major = 0, minor = 0, release = 0;
    if (!sm_WorkstationInfo().programVersion(major, minor, release)) {
        sg_ShowErrorBox(QStringLiteral("Get Program Version FAILED"));
        return;
    }
    version = sm_FormatProgramVersion(major, minor, release);
}

// Any folder part is dropped and only the last extension goes, so "brt.rep.exe" gives "brt.rep".
QString sm_ProgramName() {
    const QString name = gExeName.isEmpty() ? QStringLiteral("brantel-reports") : gExeName;
    const QFileInfo fi(name);
    // Only a real extension is dropped: "brtREP.exe" -> "brtREP",
    // "brantel-reports" stays as it is.
    return fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
}

// The letter picks one group: "S" texts, "I" integers, "D" values, "B" booleans. An empty kind
// clears all four and any other text clears nothing. Slots count from 1, so slot 0 is left alone
// and each array needs one element more than its loop's upper limit.
void sg_ClearReturnVars(const QString& kind) {
    const bool all = kind.isEmpty();
    if (all || kind == QLatin1String("S"))
        for (int i = 1; i <= 15; ++i) gRetText[i].clear();
    if (all || kind == QLatin1String("I"))
        for (int i = 1; i <= 12; ++i) gRetInteger[i] = 0;
    if (all || kind == QLatin1String("D"))
        for (int i = 1; i <= 12; ++i) gRetValue[i] = 0;
    if (all || kind == QLatin1String("B"))
        for (int i = 1; i <= 6; ++i) gRetBoolean[i] = false;
}

// Resets shared lists, including the open forms and access rules, so it belongs at start-up before
// anything fills them.
void sg_InitGlobals() {
    // 1. Program folder and file.
    gRootDir = sg_ProgramFolder();
    // The file path is available only once an application object exists; without one, an empty
    // gExeName gets the fixed name below.
    if (QCoreApplication::instance())
        gExeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (gExeName.isEmpty()) gExeName = QStringLiteral("brantel-reports");

    // 2. Workstation identity.
    sm_GetMACAddress(gMACAddress);
    sm_GetComputerName(gMacID);
    sm_GetWindowsUser(gWinUserName);
    sm_GetIPAddress(gIPAddress);
    sm_GetProgramVersion(gProgramVersion);

    // 3. Defaults.
    const QString provider = QStringLiteral("SQLOLEDB.1");
    gDBConnector = provider;
    gCommonConnector = provider;
    gLocalConnector = provider;
    gTillConnector = provider;
    gSessionKey = QStringLiteral("Default");
    gServerCategory.clear();
    gPendingLogText.clear();
    gProgramTitle.clear();
    gReportPath.clear();

    // 4. Folders: one spelling each, so a case-sensitive file system never
    // holds two of them.
    gTempDir = gRootDir + QLatin1String(kTempFolder) + QLatin1Char('/');
    gSQLDir = gRootDir + QLatin1String(kSQLFolder) + QLatin1Char('/');
    gLogsDir = gRootDir + QLatin1String(kLogsFolder) + QLatin1Char('/');
    gPDFDir = gRootDir + QLatin1String(kPDFFolder) + QLatin1Char('/');
    gUpgradesDir = gRootDir + QLatin1String(kUpgradesFolder) + QLatin1Char('/');
    gSessionDir = gRootDir + QLatin1String(kSessionFolder) + QLatin1Char('/');

    // 5. Counters and the receipt-printer control texts (GS = 0x1D, ESC = 0x1B).
    gFormCounter = 0;
    gModuleAccessNo = 1;
    // GS B switches reverse printing and ESC E switches bold, each followed by a raw byte 1 for on
    // or 0 for off, not by the digit character.
    gEscBoldReverseOn = QString(QChar(0x1D)) + QLatin1Char('B') + QChar(1) + QChar(0x1B) + QLatin1Char('E') + QChar(1);
    gEscBoldOn = QString(QChar(0x1B)) + QLatin1Char('E') + QChar(1);
    // Switches off both modes, so it ends either of the two texts above. It contains zero
    // characters, so it must be sent by its length; handling it as a zero-terminated string would
    // cut it short.
    gEscBoldOff = QString(QChar(0x1D)) + QLatin1Char('B') + QChar(0) + QChar(0x1B) + QLatin1Char('E') + QChar(0);

    // 6. Holders and shared lists, empty.
    gLayoutMemo.clear();
    gSQLMemo1.clear();
    gSQLMemo2.clear();
    gWindowList.clear();
    gSharedStream.clear();
    gOpenForms.clear();
    gReportCriteria.clear();
    gExtraCriteria.clear();
    gSelectionList.clear();
    gVatRates.clear();
    gParameters.clear();
    gAccessRules.clear();
    gRepAccessRules.clear();

    // 7. Sub-folders; a failure shows later where a file is written.
    QDir().mkpath(gRootDir);
    // mkdir creates a single level, so the program folder has to exist before this loop. It
    // reports false for a folder that is already there, which is normal on later starts.
    for (const char* sub : {kTempFolder, kSQLFolder, kLogsFolder, kPDFFolder, kUpgradesFolder, kSessionFolder})
        QDir(gRootDir).mkdir(QLatin1String(sub));
}
