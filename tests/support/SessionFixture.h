#pragma once
// Session set-ups shared by the test programs: a fresh session on a copy of
// the built demo, a scratch root folder, the common database on the embedded
// engine, and query rows as text. Header-only, so every test program can use
// it whatever libraries it links.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/support/DemoFiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

namespace fixture {

// A fresh session with the data modules connected to a copy of the demo in
// `dir`, signed on to company 01, branch 01. Throws when the demo cannot be
// built or connected.
// `today` names the day the demo was built for (the fixed test day unless given).
inline void openDemo(QTemporaryDir& dir, const QString& today = QString()) {
    sg_ResetSession();
    sg_CreateDataModules();
    demofiles::connectDemo(today.isEmpty() ? demofiles::demoCopy(dir) : demofiles::demoCopy(dir, today));
    gCO = QStringLiteral("01");
    gBranch = QStringLiteral("01");
}

// Drops the connections and forgets the session.
inline void closeSession() {
    sg_CreateDataModules();
    sg_ResetSession();
}

// `folder` as the program's root, with its SQL folder and the given
// sub-folders made.
inline void useRootFolder(const QString& folder, std::initializer_list<const char*> subFolders) {
    gRootDir = folder + "/";
    gSQLDir = gRootDir + "SQL/";
    for (const char* sub : subFolders) QDir(folder).mkdir(sub);
}

// An empty embedded database `name` in `folder` (an empty file is an empty
// SQLite database), as the demo builder would make it: the program's own
// connections open only databases that are there.
inline void makeDatabaseFile(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name + ".db"));
    if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
}

// The common database "common" on the embedded engine in `folder`.
inline void useEmbeddedCommon(const QString& folder) {
    makeDatabaseFile(folder, QStringLiteral("common"));
    gCommonConnector = QStringLiteral("SQLITE");
    gCommonHost = folder;
    gCommonDBName = QStringLiteral("common");
}

// The rows of a query as "a|b" lines.
inline QStringList rows(BrtConnection& db, const QString& sql) {
    BrtQuery q("qryFixture", &db);
    q.SetSQL(sql);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        QStringList r;
        for (int c = 0; c < q.FieldCount(); ++c) r << q.Fields(c).AsString();
        out << r.join('|');
    }
    return out;
}

// The text of a file, or a "<missing …>" marker that names it.
inline QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing %1>").arg(path);
}

}  // namespace fixture
