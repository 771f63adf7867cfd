/*
 * Loads the workstation's configuration file into the session globals, builds and splits connect
 * strings, and keeps per-module values in a session file. sg_ReadMachineConfig belongs before the
 * rest, since it sets the timeout that goes into the connect strings and the session key that
 * names the session file. quoteValue and sg_ParseConnectString are counterparts, so a change to
 * the quoting on one side needs the same change on the other.
 */
#include "core/SysConfig.h"

#include "core/IniFile.h"
#include "core/SessionState.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>

int gConnectTimeout = kDefaultConnectTimeout;

namespace {

// Ties a key of the file to the global that receives its value. Reading assigns every target, so a
// repeated read also overwrites values that were changed in memory.
struct ConfigKey {
    const char* section;
    const char* key;
    const char* defaultValue;
    QString* target;
};

// Every key of the file, in the order it is read. Keys this program does not
// act on are still held: the file is shared by the suite's programs.
const ConfigKey kConfigKeys[] = {
    {"System", "Format", "A", &gSystemFormat},
    {"Common", "Connector", "", &gCommonConnector},
    {"Common", "Host", "", &gCommonHost},
    {"Common", "User", "", &gCommonUser},
    {"Common", "Pswd", "", &gCommonPswd},
    {"Common", "DBName", "", &gCommonDBName},
    {"Common", "OnAzure", "N", &gCommonOnAzure},
    {"Common", "SvrCat", "", &gServerCategory},
    {"Local", "Connector", "", &gLocalConnector},
    {"Local", "Host", "", &gLocalHost},
    {"Local", "User", "", &gLocalUser},
    {"Local", "Pswd", "", &gLocalPswd},
    {"Local", "DBName", "", &gLocalDBName},
    {"Local", "StandAloneTill", "Y", &gLocalStandAloneTill},
    {"Local", "OnAzure", "N", &gLocalOnAzure},
    {"Till", "Connector", "", &gTillConnector},
    {"Till", "Host", "", &gTillHost},
    {"Till", "User", "", &gTillUser},
    {"Till", "Pswd", "", &gTillPswd},
    {"Till", "DBName", "", &gTillDBName},
    {"Till", "AllowDBConnect", "N", &gTillAllowDBConnect},
    {"Till", "OnAzure", "N", &gTillOnAzure},
    {"Till", "Company", "", &gCO},
    {"Till", "Branch", "", &gBranch},
    {"Till", "FixIP", "N", &gTillFixIP},
    {"Till", "HawkEye", "", &gTillHawkEye},
    {"Till", "ScaleAttached", "N", &gScaleAttached},
    {"Till", "ScalePort", "", &gScalePort},
    {"Till", "ScaleBaudRate", "9600", &gScaleBaudRate},
    {"Till", "ScaleDataBits", "8", &gScaleDataBits},
    {"Till", "ScaleStopBits", "1", &gScaleStopBits},
    {"Till", "ScaleParity", "None", &gScaleParity},
    {"Till", "ScaleMachine", "Others", &gScaleMachine},
    {"Till", "SignPad", "N", &gSignPad},
    {"Till", "SignPadType", "", &gSignPadType},
    {"Till", "TillLoginWH", "", &gTillLoginWH},
    {"Till", "CardDeviceType", "M", &gCardDeviceType},
    {"Till", "CardDeviceID", "", &gCardDeviceID},
    {"Till", "AltPrinter1", "", &gAltPrinter1},
    {"Till", "AltPrinter2", "", &gAltPrinter2},
    {"Till", "AltPrinter3", "", &gAltPrinter3},
    {"HelpDevice", "DeviceActive", "N", &gDeviceActive},
    {"HelpDevice", "DeviceIni", "", &gDeviceIni},
    {"HelpDevice", "DeviceUseCP", "", &gDeviceUseCP},
    {"HelpDevice", "DeviceCP", "", &gDeviceCP},
    {"HelpDevice", "DeviceUseIP", "", &gDeviceUseIP},
    {"HelpDevice", "DeviceIPAddr", "", &gDeviceIPAddr},
    {"HelpDevice", "DeviceIPPort", "", &gDeviceIPPort},
    {"HelpDevice", "RevmaxActive", "N", &gRevmaxActive},
    {"HelpDevice", "RevmaxURL", "", &gRevmaxURL},
    {"HelpDevice", "BDActive ", "N", &gBDActive},
    {"HelpDevice", "BDDeviceCode", "", &gBDDeviceCode},
    {"HelpDevice", "BDDeviceName", "", &gBDDeviceName},
    // Not a key of the suite: the folder of the fingerprint reader simulator.
    {"HelpDevice", "BDCaptureFolder", "", &gBDCaptureFolder},
};

// True for a value that would be misread if written plainly: a semicolon would end it early, a
// brace or quote could pass for quoting, and outer blanks could get lost.
bool needsQuoting(const QString& v) {
    if (v.isEmpty()) return false;
    if (v.front().isSpace() || v.back().isSpace()) return true;
    for (QChar c : v)
        if (c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char('{') || c == QLatin1Char('}')
            || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    return false;
}

// Wraps the value in braces and doubles each closing brace inside, so that a single one marks the
// end: p;w}1 becomes {p;w}}1}.
QString quoteValue(const QString& v) {
    if (!needsQuoting(v)) return v;
    QString out = QStringLiteral("{");
    for (QChar c : v) {
        out += c;
        if (c == QLatin1Char('}')) out += c;
    }
    return out + QLatin1Char('}');
}

// The password is inserted as passed, so the caller has to quote it; the other three values are
// quoted here. The timeout is the one in force at the time of the call.
QString buildString(const QString& host, const QString& database, const QString& user, const QString& password) {
    return QStringLiteral("Provider Name=SQL Server;Server=") + quoteValue(host) + QLatin1Char(';')
           + QStringLiteral("Database=") + quoteValue(database) + QLatin1Char(';') + QStringLiteral("User ID=")
           + quoteValue(user) + QLatin1Char(';') + QStringLiteral("Password=") + password + QLatin1Char(';')
           + QStringLiteral("Login Prompt=False;") + QStringLiteral("Connect Timeout=%1;").arg(gConnectTimeout);
}

// File-name characters only: the key comes from the configuration file and
// from codes typed at log-in.
QString safeFilePart(const QString& key) {
    // Path characters such as '/' and '.' become underscores, so a key cannot point to another
    // folder: "01-A/B" gives "01-A_B".
    QString out;
    for (QChar c : key) {
        const bool ok = c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(' ');
        out += ok ? c : QLatin1Char('_');
    }
    return out;
}

}  // namespace

// A set BRT_CONFIG_DIR wins even if that folder does not exist, the system folder counts only when
// present, and the home folder is the last resort. The result may thus name a missing folder,
// which the caller has to check.
QString sg_MachineConfigFolder() {
    const QString env = qEnvironmentVariable("BRT_CONFIG_DIR").trimmed();
    if (!env.isEmpty()) return QDir::cleanPath(env);
    const QString system = QStringLiteral("/etc/brantel/MSHelp16");
    if (QFileInfo(system).isDir()) return system;
    return QDir::homePath() + QLatin1String("/.config/brantel/MSHelp16");
}

// False has two meanings: with an empty gLastError the folder or file is absent, otherwise the
// file is there but unusable and gLastError says why. Both are settled before the first setting is
// assigned, so a failure leaves the earlier settings in place.
bool sg_ReadMachineConfig() {
    gLastError.clear();
    const QString folder = sg_MachineConfigFolder();
    if (!QFileInfo(folder).isDir()) return false;
    const QString path = folder + QLatin1Char('/') + QLatin1String(kMachineConfigFile);
    if (!QFileInfo(path).isFile()) return false;
    const auto unusable = [&path](const QString& why) {
        gLastError = QStringLiteral("The configuration file %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    {
        // The enclosing block closes this handle before IniFile opens the same path.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return unusable(f.errorString());
        const QByteArray bytes = f.readAll();
        // A zero byte marks binary content. Text saved as UTF-16 is refused as well, because its
        // plain letters contain zero bytes.
        if (bytes.contains('\0')) return unusable(QStringLiteral("it is not a text file"));
        // An INI file has at least one [Section] line; text without any is
        // some other file under this name.
        static const QRegularExpression section(QStringLiteral("^\\s*\\[[^\\]]*\\]\\s*$"),
                                                QRegularExpression::MultilineOption);
        // Latin-1 gives every byte a character, so this test works whatever the encoding of the
        // values.
        if (!QString::fromLatin1(bytes).contains(section)) return unusable(QStringLiteral("it has no [Section] lines"));
    }
    IniFile ini;
    if (!ini.load(path)) return unusable(QStringLiteral("it could not be opened"));

    for (const auto& k : kConfigKeys)
        *k.target = ini.value(QLatin1String(k.section), QLatin1String(k.key), QLatin1String(k.defaultValue));

    bool ok = false;
    const int timeout = ini.value(QStringLiteral("System"), QStringLiteral("ConnectTimeout")).toInt(&ok);
    // A missing, non-numeric, zero or negative entry gives the default; "30" gives 30.
    gConnectTimeout = ok && timeout > 0 ? timeout : kDefaultConnectTimeout;
    // The installation's customer number (release notes for this customer);
    // 0 when there is none.
    const int customer = ini.value(QStringLiteral("System"), QStringLiteral("CustomerID")).trimmed().toInt(&ok);
    gCustomerID = ok && customer > 0 ? customer : 0;

    // Must follow the loop that loads company and branch: "01" and "A" give "01-A". A later change
    // of gCO or gBranch does not update the key.
    gSessionKey = gCO.trimmed() + QLatin1Char('-') + gBranch.trimmed();
    if (gServerCategory.trimmed() == QLatin1String("ALL")) gServerCategory.clear();
    // Also has to come after the loop, which sets a connector missing from the file to empty and
    // would undo this fallback.
    for (QString* c : {&gTillConnector, &gLocalConnector, &gCommonConnector})
        if (c->trimmed().isEmpty()) *c = gDBConnector;
    return true;
}

QString sg_BuildConnectString(const QString& host, const QString& database, const QString& user,
                              const QString& password, const QString&, const QString&) {
    return buildString(host, database, user, quoteValue(password));
}

QString sg_BuildDisplayConnectString(const QString& host, const QString& database, const QString& user,
                                     const QString&, const QString&) {
    // The mask is passed without quoting, so it appears unchanged in the displayed text.
    return buildString(host, database, user, QLatin1String(kMaskedPassword));
}

// Each pass of the outer loop reads one name and value, in the order of the text; repeated names
// are kept as separate entries.
std::vector<ConnectAttribute> sg_ParseConnectString(const QString& text) {
    std::vector<ConnectAttribute> out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(';') || text[i].isSpace())) ++i;
        if (i >= n) break;
        const int eq = text.indexOf(QLatin1Char('='), i);
        // A remainder without '=' is dropped and the attributes found so far are returned.
        if (eq < 0) break;
        ConnectAttribute a;
        a.name = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        if (i < n && text[i] == QLatin1Char('{')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('}')) {
                    // A doubled brace stands for one brace of the value, and a single one ends it:
                    // {p;w}}1} is read back as p;w}1. If the closing brace is missing, the value
                    // runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('}')) {
                        a.value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    // Anything between the closing brace and the next semicolon is skipped by the
                    // loop below.
                    ++i;
                    break;
                }
                a.value += text[i++];
            }
            while (i < n && text[i] != QLatin1Char(';')) ++i;
        } else {
            const int semi = text.indexOf(QLatin1Char(';'), i);
            const int end = semi < 0 ? n : semi;
            // A plain value is taken untrimmed and may be empty, as in "Server=;".
            a.value = text.mid(i, end - i);
            i = end;
        }
        out.push_back(a);
    }
    return out;
}

QString sg_SessionFileName() {
    // No separator is added after gRootDir, so it must end with one. The key "01-A" gives
    // Session/brtSSN-01-A.ini below it.
    return gRootDir + QLatin1String("Session/brtSSN-") + safeFilePart(gSessionKey.trimmed()) + QLatin1String(".ini");
}

void sg_WriteSessionValue(const QString& key, const QString& value) {
    const QString path = sg_SessionFileName();
    IniFile ini;
    // Loading first keeps the other keys and modules, since save writes the whole set back. The
    // result is not tested because the file may not exist before the first write.
    ini.load(path);
    ini.setValue(QLatin1String("brt") + gModCode.trimmed(), key, value);
    ini.save(path);
}

QString sg_ReadSessionValue(const QString& key) {
    IniFile ini;
    if (!ini.load(sg_SessionFileName())) return {};
    // The section depends on the current module, so a value is found only under the gModCode it
    // was written with.
    return ini.value(QLatin1String("brt") + gModCode.trimmed(), key);
}
