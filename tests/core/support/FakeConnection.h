#pragma once
// A connection that runs nothing: it records what it is sent, keeps a
// "database" of committed statements, and fails or drops on demand.
#include "core/db/Connection.h"

#include <QStringList>
#include <memory>

struct FakeServer {
    QStringList committed;     // statements that are in the database
    QStringList pending;       // statements of the open transaction
    QStringList log;           // everything sent, in order ("BEGIN", "COMMIT", "ROLLBACK", "OPEN", statements)
    int opens = 0;
    int dropNext = 0;          // the next n statements or queries lose the connection
    QString failOn;            // a statement containing this text fails as the server refusing it
    QString openError;         // the next open fails with this message
    brt::db::ResultSet result; // rows every query returns
};

std::shared_ptr<FakeServer> installFakeServer();  // installs the factory; returns the server
void removeFakeServer();
