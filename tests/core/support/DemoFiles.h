#pragma once
// A demo built by the brantel-demo tool of this build tree into a folder of
// its own, once per test program, and the data modules connected to it:
// gData to the retailer (KestrelHW), cData to the common database.
#include "core/DataModules.h"
#include "core/SessionState.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace demofiles {

inline QString builtDemo() {
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QString tool = QDir(QString::fromLocal8Bit(qgetenv("BRT_BINARY_DIR"))).filePath("demo/brantel-demo");
        QProcess p;
        p.start(tool, {"build", "--out", dir->filePath("demo"), "--today", "2024/03/15", "--quiet"});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            throw std::runtime_error(("the demo could not be built with " + tool + ": " +
                                      QString::fromUtf8(p.readAllStandardError()))
                                         .toStdString());
    }
    return dir->filePath("demo");
}

// A fresh copy of the built demo, so a test may change it.
inline QString demoCopy(QTemporaryDir& into) {
    const QDir from(builtDemo());
    for (const QString& f : from.entryList({"*.db"}, QDir::Files)) QFile::copy(from.filePath(f), into.filePath(f));
    return into.path();
}

// Connects the company and common databases of a demo folder.
inline void connectDemo(const QString& folder) {
    gCommonConnector = QStringLiteral("SQLITE");
    gCommonHost = folder;
    gCommonDBName = QStringLiteral("common");
    cData.ConnectDB_Common();
    gData.ConnectDB_BRT(QStringLiteral("SQLITE"), folder, QStringLiteral("N"), QString(), QString(), QStringLiteral("KestrelHW"));
}

}  // namespace demofiles
