/*
 * Makes the fingerprint reader, from the platform's own maker when one is set and otherwise as a
 * simulator, and keeps the hasher it shares with the settings loader.
 */
#include "app/FingerprintLogIn.h"

#include "core/FingerHasher.h"
#include "core/FingerprintReader.h"
#include "core/IniFile.h"
#include "core/PlatformServices.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"

#include <QDir>

std::unique_ptr<TFingerprintReader> sg_MakeFingerprintReader() {
    if (const auto make = sg_Platform().makeFingerprintReader) return make();
    auto sim = std::make_unique<TFingerprintSimulator>(gBDCaptureFolder.trimmed());
    // The simulator gets the address of the static hasher, so a pass phrase loaded later goes into
    // the same object.
    sim->setHasher(&sg_FingerHasher());
    return sim;
}

TFingerHasher& sg_FingerHasher() {
    static TFingerHasher hasher;
    return hasher;
}

void sg_LoadFingerprintSettings(const QString& settingsFile) {
    const QString path = settingsFile.isEmpty()
                             ? QDir(sg_MachineConfigFolder()).filePath(QLatin1String(kProgramSettingsFile))
                             : settingsFile;
    IniFile ini;
    ini.load(path);
    sg_FingerHasher().setPassPhrase(ini.value(QStringLiteral("LogIn"), QStringLiteral("FingerPassPhrase")));
}
