/*
 * Brings the program's global session to a connected state before each test, with both databases
 * in one temporary folder, and puts new data modules in place afterwards. The helpers send SQL
 * straight through the data modules' own connections.
 */
#include "core/support/CompanyFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "support/SessionFixture.h"

void CompanyFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    sg_ResetSession();
    sg_CreateDataModules();
    fixture::useRootFolder(dir_.path(), {"SQL", "Temp", "LOGS"});
    gTempDir = gRootDir + "Temp/";
    gSuite = "BRANTEL";
    gModCode = "REP";
    fixture::useEmbeddedCommon(dir_.path());
    ASSERT_TRUE(cData.ConnectDB_Common());
    fixture::makeDatabaseFile(dir_.path(), "company");
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", dir_.path(), "N", "", "", "company"));
    // Emptied last, so that a test sees no dialogs or errors recorded while connecting.
    sg_RecordedDialogs().clear();
    sg_RecordedErrors().clear();
}

// gtest calls this before dir_ is destroyed, so the database folder still exists here.
void CompanyFixture::TearDown() {
    sg_CreateDataModules();
    sg_ClearSQL();
    sg_ResetSession();
}

void CompanyFixture::company(const QStringList& statements) {
    for (const QString& s : statements) gData.Brantel.Execute(s);
}

void CompanyFixture::common(const QStringList& statements) {
    for (const QString& s : statements) cData.BrantelCommon.Execute(s);
}

QStringList CompanyFixture::rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }
