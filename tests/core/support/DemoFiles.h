#pragma once
// The demo of the test run, and the data modules connected to a copy of it:
// gData to the retailer (KestrelHW), cData to the common database.
//
// ctest's fixture builds each demo once per run (BRT_TEST_DEMO/<yyyy-mm-dd>,
// see cmake/BrtTestDemo.cmake); a test program run on its own builds the
// demos it asks for with the demo tool of its build tree, once per program.
// Tests never change the built demo: they work on copies.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/db/Connection.h"
#include "core/db/ConnectorChoice.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>

namespace demofiles {

inline const QString kTestDay = QStringLiteral("2024/03/15");

// The workstation's today, for a demo whose dates must agree with the clock
// (prices valid today, stock valued at today's date).
inline QString workstationToday() { return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")); }

// The folder of the demo as of `today` at `scale`: the databases in demo/,
// the workstation file in config/.
inline QString builtDemoSite(const QString& today = kTestDay, int scale = 1) {
    static std::map<QString, QString> sites;
    static std::map<QString, std::unique_ptr<QTemporaryDir>> own;
    QString name = QString(today).replace(QLatin1Char('/'), QLatin1Char('-'));
    if (scale != 1) name += QStringLiteral("-x%1").arg(scale);
    QString& site = sites[name];
    if (!site.isEmpty()) return site;
    const QString run = qEnvironmentVariable("BRT_TEST_DEMO");
    if (!run.isEmpty() && QFile::exists(QDir(run).filePath(name + QStringLiteral("/built")))) {
        site = QDir(run).filePath(name);
        return site;
    }
    std::unique_ptr<QTemporaryDir>& dir = own[name];
    dir = std::make_unique<QTemporaryDir>();
    const QString tool = QDir(qEnvironmentVariable("BRT_BINARY_DIR")).filePath(QStringLiteral("demo/brantel-demo"));
    QProcess p;
    p.start(tool, {QStringLiteral("build"), QStringLiteral("--out"), dir->filePath(QStringLiteral("demo")),
                   QStringLiteral("--config"), dir->filePath(QStringLiteral("config")), QStringLiteral("--today"), today,
                   QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--quiet")});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        throw std::runtime_error(("the demo could not be built with " + tool + ": " +
                                  QString::fromUtf8(p.readAllStandardError()))
                                     .toStdString());
    site = dir->path();
    return site;
}

// The built demo's databases (read them, never change them).
inline QString builtDemo(const QString& today = kTestDay, int scale = 1) {
    return QDir(builtDemoSite(today, scale)).filePath(QStringLiteral("demo"));
}

// The rows of a copy's common database name the folder the demo was built
// in (the companies' hosts and report folders, the secondary database, the
// cloud server): every text that names `from` names `to` instead, so that
// the copy is whole and the built demo is never reached through it.
inline void relocateCommon(const QString& to, const QString& from) {
    auto conn = brt::db::makeConnection(
        brt::db::paramsFromConnector(QStringLiteral("SQLITE"), to, QStringLiteral("common"), QString(), QString()));
    conn->open();
    conn->beginTransaction();
    const brt::db::ResultSet tables = conn->query(QStringLiteral(
        "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE'"));
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString table = tables.value(t, 0).toString();
        for (const brt::db::ColumnInfo& c : conn->catalogue().columns(table)) {
            if (!c.type.contains(QLatin1String("char")) && !c.type.contains(QLatin1String("text"))) continue;
            conn->execute(QStringLiteral("UPDATE [%1] SET [%2] = REPLACE([%2], :from, :to) WHERE CHARINDEX(:from, [%2]) > 0")
                              .arg(table, c.name),
                          {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
        }
    }
    conn->commit();
    conn->close();
}

// A fresh copy of the built demo's databases in `folder`, so a test may
// change it. Its rows still name the built demo's folder (the host of the
// companies, the cloud server): a test that follows them only reads there.
inline QString copyDemoDatabases(const QString& folder, const QString& today = kTestDay, int scale = 1) {
    const QDir from(builtDemo(today, scale));
    const QDir into(folder);
    for (const QString& f : from.entryList({QStringLiteral("*.db")}, QDir::Files))
        if (!QFile::copy(from.filePath(f), into.filePath(f)))
            throw std::runtime_error(("the demo database " + f + " could not be copied").toStdString());
    return folder;
}
inline QString demoCopy(QTemporaryDir& into, const QString& today = kTestDay, int scale = 1) {
    return copyDemoDatabases(into.path(), today, scale);
}

// A copy of the whole built demo in `folder`: the databases and the files
// beside them in `folder`/demo, the workstation file in `folder`/config,
// each naming the copy.
inline void copyDemoSite(const QString& folder, const QString& today = workstationToday(), int scale = 1) {
    const QString site = builtDemoSite(today, scale);
    const QString from = QDir(QDir(site).filePath(QStringLiteral("demo"))).absolutePath();
    const QString to = QDir(QDir(folder).filePath(QStringLiteral("demo"))).absolutePath();
    for (const char* part : {"demo", "config"}) {
        const QDir src(QDir(site).filePath(QLatin1String(part)));
        QDirIterator it(src.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QDir().mkpath(QDir(folder).filePath(QLatin1String(part)));
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = QDir(folder).filePath(QLatin1String(part) + QLatin1Char('/') + src.relativeFilePath(path));
            if (it.fileInfo().isDir()) {
                QDir().mkpath(target);
            } else if (!QFile::copy(path, target)) {
                throw std::runtime_error(("the demo file " + path + " could not be copied").toStdString());
            }
        }
    }
    relocateCommon(to, from);
    QFile cfg(QDir(folder).filePath(QStringLiteral("config/MSHelp16.cnf")));
    if (!cfg.open(QIODevice::ReadOnly)) throw std::runtime_error("the demo's workstation file is missing");
    const QByteArray text = cfg.readAll().replace(QDir::toNativeSeparators(from).toUtf8(), QDir::toNativeSeparators(to).toUtf8());
    cfg.close();
    if (!cfg.open(QIODevice::WriteOnly | QIODevice::Truncate) || cfg.write(text) != text.size())
        throw std::runtime_error("the demo's workstation file could not be written");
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
