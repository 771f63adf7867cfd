#include "app/FingerprintLogIn.h"

#include "core/FingerHasher.h"
#include "core/FingerprintReader.h"
#include "core/IniFile.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"

#include <QDir>

namespace {

FingerprintReaderFactory& readerFactory() {
    static FingerprintReaderFactory f;
    return f;
}

}  // namespace

void sg_SetFingerprintReaderFactory(FingerprintReaderFactory factory) { readerFactory() = std::move(factory); }

std::unique_ptr<TFingerprintReader> sg_MakeFingerprintReader() {
    if (readerFactory()) return readerFactory()();
    auto sim = std::make_unique<TFingerprintSimulator>(gBDCaptureFolder.trimmed());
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
