/*
 * Keeps one process-wide settings object and refills it from an ini file. A load starts from a
 * fresh set of defaults and replaces the shared object in one assignment, so values of an earlier
 * load do not linger, even when the file is absent.
 */
#include "channels/ChannelSettings.h"

#include "core/IniFile.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"

#include <QDir>
#include <QFileInfo>

ChannelSettings& sg_ChannelSettings() {
    static ChannelSettings s;
    return s;
}

bool sg_LoadChannelSettings(const QString& path) {
    const QString file =
        path.isEmpty() ? QDir(sg_MachineConfigFolder()).filePath(QLatin1String(kProgramSettingsFile)) : path;
    ChannelSettings s;
    IniFile ini;
    const bool found = QFileInfo::exists(file) && ini.load(file);
    if (found) {
        const QString channels = QStringLiteral("Channels"), sms = QStringLiteral("SMS"), chat = QStringLiteral("WhatsApp");
        s.siteCAFile = ini.value(channels, QStringLiteral("SiteCAFile"));
        bool ok = false;
        const int timeout = ini.value(channels, QStringLiteral("TimeoutSeconds")).toInt(&ok);
        // A missing, non-numeric, zero or negative timeout leaves the default of 60 seconds.
        if (ok && timeout > 0) s.timeoutSeconds = timeout;
        // The key's presence decides here, not its content, so the default address survives only
        // when the key is missing.
        if (ini.hasKey(sms, QStringLiteral("RestBaseURL"))) s.smsRestBaseURL = ini.value(sms, QStringLiteral("RestBaseURL"));
        s.smsTestUserCode = ini.value(sms, QStringLiteral("TestUserCode"));
        s.smsTestCellNo = ini.value(sms, QStringLiteral("TestCellNo"));
        s.whatsAppAccount = ini.value(chat, QStringLiteral("Account"));
    }
    sg_ChannelSettings() = s;
    return found;
}
