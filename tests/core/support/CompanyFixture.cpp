#include "core/support/CompanyFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"

#include <QDir>

void CompanyFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    sg_ResetSession();
    sg_CreateDataModules();
    gRootDir = dir_.path() + "/";
    gSQLDir = gRootDir + "SQL/";
    gTempDir = gRootDir + "Temp/";
    for (const char* sub : {"SQL", "Temp", "LOGS"}) QDir(dir_.path()).mkdir(sub);
    gSuite = "BRANTEL";
    gModCode = "REP";
    gCommonConnector = "SQLITE";
    gCommonHost = dir_.path();
    gCommonDBName = "common";
    ASSERT_TRUE(cData.ConnectDB_Common());
    ASSERT_TRUE(gData.ConnectDB_BRT("SQLITE", dir_.path(), "N", "", "", "company"));
    sg_RecordedDialogs().clear();
    sg_RecordedErrors().clear();
}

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

QStringList CompanyFixture::rows(const QString& sql) {
    BrtQuery q("qryFixture", &gData.Brantel);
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
