#include "core/PlatformServices.h"

#include <QProcess>

namespace {

PlatformServices& installed() {
    static PlatformServices p;
    return p;
}

}  // namespace

const PlatformServices& sg_Platform() { return installed(); }

void sg_SetPlatform(PlatformServices services) { installed() = std::move(services); }

bool sg_StartProcess(const QString& path, const QStringList& arguments, const QString& workingFolder) {
    // A copy: the stand-in may install another platform while it runs.
    if (const auto start = sg_Platform().startProcess) return start(path, arguments);
    return QProcess::startDetached(path, arguments, workingFolder);
}
