#pragma once
// The report writer driven headless on a copy of the demo: Kestrel's branch
// 01 in the current period, a user of a group with its rights and report
// access levels loaded, and the stored queries read back by plain queries.
#include "../../core/support/DemoFiles.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/ui/ModalRunner.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "tools/accounts/AccountsLedger.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        brt_RegisterEmbeddedProcedures();
        sg_ResetSession();
        sg_CreateDataModules();
        sg_ResetStatusMessages();
        site_ = demofiles::demoCopy(dir_);
        ASSERT_NO_THROW(demofiles::connectDemo(site_));
        gSuite = QStringLiteral("BRANTEL");
        gCO = QStringLiteral("01");
        gRootDir = site_ + QLatin1Char('/');
        gSQLDir = gRootDir + QStringLiteral("SQL/");
        gAP = 113;
        gWorkTableSession = QStringLiteral("77");
        gMacID = QStringLiteral("TEST-PC");
        logIn(QStringLiteral("01"), QStringLiteral("DEMO"), QStringLiteral("MANAGER"));
        sg_RecordedDialogs().clear();
        sg_RecordedErrors().clear();
        sg_SetRecordedAnswer(true);
    }
    void TearDown() override {
        sg_SetModalRunner({});
        acc_SetChildOpener({});
        sg_SetRecordedAnswer(false);
        gData.Brantel.Close();
        cData.BrantelCommon.Close();
        sg_ResetSession();
    }

    void logIn(const QString& branch, const QString& user, const QString& group) {
        gBranch = branch;
        gLookupCO = gCO;
        gLookupBranch = branch;
        gStockBranch = branch;
        gUserCode = user;
        gUserGroup = group;
        ASSERT_TRUE(acc_LoadAccessRights(gCO, branch, user)) << gLastError.toStdString();
    }

    // A query on the company database as "a|b" lines.
    static QStringList query(const QString& sql) {
        QStringList out;
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(sql);
        for (int i = 0; i < rs.rowCount(); ++i) {
            QStringList r;
            for (const QVariant& v : rs.row(i)) r << v.toString();
            out << r.join('|');
        }
        return out;
    }
    static void execute(const QString& sql) { gData.Brantel.Execute(sql); }

    QTemporaryDir dir_;
    QString site_;
};
