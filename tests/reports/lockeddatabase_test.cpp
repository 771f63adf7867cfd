// A report run while another program holds the company database's write
// lock: the form's print ends with the server's message in a dialog, no
// exception leaves the button's slot, nothing of the run is left behind and
// the next run, once the lock is gone, works.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysConfig.h"
#include "core/SysParams.h"

#include <QToolButton>

#include <sqlite3.h>

namespace {

class LockedDatabase : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Wait a second for the lock, not the fifteen of a workstation.
        saved_ = gConnectTimeout;
        gConnectTimeout = 1;
        gData.ConnectDB_BRT(QStringLiteral("SQLITE"), site_, QStringLiteral("N"), QString(), QString(),
                            QStringLiteral("KestrelHW"));
        ASSERT_TRUE(par_LoadSystemParameters("01", "01"));
        gPriceCode = QStringLiteral("P1");
        ASSERT_EQ(sqlite3_open_v2((site_ + QStringLiteral("/KestrelHW.db")).toUtf8().constData(), &other_,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close_v2(other_);
        gConnectTimeout = saved_;
        ReportFormTest::TearDown();
    }
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(other_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    int tables() {
        return company(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES")).value(0, 0).toInt();
    }

    sqlite3* other_ = nullptr;
    int saved_ = 15;
};

TEST_F(LockedDatabase, TheWorkTableRunEndsInTheServersMessageAndRunsAgainOnceFree) {
    const int before = tables();
    auto form = open(QStringLiteral("RST029"));
    auto* button = form->findChild<QToolButton*>(QStringLiteral("dxPrint"));
    ASSERT_NE(button, nullptr);

    exec("BEGIN EXCLUSIVE");
    sg_RecordedDialogs().clear();
    EXPECT_NO_THROW(button->click());
    EXPECT_EQ(runs, 0) << "a report opened over a work table that could not be filled";
    EXPECT_TRUE(sg_RecordedDialogs().join('\n').contains(QStringLiteral("Lock request time out period exceeded.")))
        << sg_RecordedDialogs().join('\n').toStdString();
    exec("ROLLBACK");

    EXPECT_EQ(tables(), before) << "the run left a work table behind";
    sg_RecordedDialogs().clear();
    EXPECT_NO_THROW(button->click());
    EXPECT_EQ(runs, 1) << sg_RecordedDialogs().join('\n').toStdString();
    EXPECT_GT(rows.rowCount(), 0);
    EXPECT_EQ(tables(), before);
}

}  // namespace
