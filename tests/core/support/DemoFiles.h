#pragma once
// A demo built by the brantel-demo tool of this build tree into a folder of
// its own, once per test program, and the data modules connected to it:
// gData to the retailer (KestrelHW), cData to the common database.
#include "core/DataModules.h"
#include "core/SessionState.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>

namespace demofiles {

// The demo as of a "today" (the test builds' fixed day unless given).
inline QString builtDemo(const QString& today = QStringLiteral("2024/03/15")) {
    static std::map<QString, std::unique_ptr<QTemporaryDir>> dirs;
    std::unique_ptr<QTemporaryDir>& dir = dirs[today];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const QString tool = QDir(QString::fromLocal8Bit(qgetenv("BRT_BINARY_DIR"))).filePath("demo/brantel-demo");
        QProcess p;
        p.start(tool, {"build", "--out", dir->filePath("demo"), "--today", today, "--quiet"});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            throw std::runtime_error(("the demo could not be built with " + tool + ": " +
                                      QString::fromUtf8(p.readAllStandardError()))
                                         .toStdString());
    }
    return dir->filePath("demo");
}

// A fresh copy of the built demo, so a test may change it.
inline QString demoCopy(QTemporaryDir& into, const QString& today = QStringLiteral("2024/03/15")) {
    const QDir from(builtDemo(today));
    for (const QString& f : from.entryList({"*.db"}, QDir::Files)) QFile::copy(from.filePath(f), into.filePath(f));
    return into.path();
}

// The workstation's today, for a demo whose dates must agree with the clock
// (prices valid today, stock valued at today's date).
inline QString workstationToday() { return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")); }

// Connects the company and common databases of a demo folder.
inline void connectDemo(const QString& folder) {
    gCommonConnector = QStringLiteral("SQLITE");
    gCommonHost = folder;
    gCommonDBName = QStringLiteral("common");
    cData.ConnectDB_Common();
    gData.ConnectDB_BRT(QStringLiteral("SQLITE"), folder, QStringLiteral("N"), QString(), QString(), QStringLiteral("KestrelHW"));
}

}  // namespace demofiles
