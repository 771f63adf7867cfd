// The audit-trail viewer of module "CRD" with the creditor look-up the
// program installs at start-up, on a copy of the demo's creditors.
#include "core/DataModules.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/ui/CoreUiServices.h"
#include "reporting/lookups/SysCrd.h"
#include "support/SessionFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AuditCreditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gCreditorBranch = "HO";
        sg_InstallCoreUiServices(&crd_GetCreditorName);
    }
    void TearDown() override {
        sg_SetCreditorNameLookup({});
        sfbrt_SetGridExporter({}, {});
        fixture::closeSession();
    }
    QTemporaryDir dir_;
};

TEST_F(AuditCreditor, HeaderShowsTheCreditorsName) {
    EXPECT_TRUE(sfbrt_HasGridExporter()) << "the start-up services register the grid's workbook writer";
    const std::pair<const char*, const char*> cases[] = {
        {"CAP001", "Cape Timber Mills"},
        {"DUR001", "Durable Paints"},
        {"NOSUCH", ""},
        {"CAP001' OR ''='", ""},
    };
    for (const auto& [account, name] : cases) {
        TfrmBRT021 f;
        f.xModCode = "CRD";
        f.xAccount = account;
        f.FormShow();
        EXPECT_TRUE(f.HeaderVisible()) << "account " << account;
        EXPECT_EQ(f.HeaderText("Account").toStdString(), account);
        EXPECT_EQ(f.HeaderText("Name").toStdString(), name) << "creditor name of account " << account;
    }
    gCreditorBranch = "01";
    TfrmBRT021 f;
    f.xModCode = "CRD";
    f.xAccount = "CAP001";
    f.FormShow();
    EXPECT_EQ(f.HeaderText("Name").toStdString(), "") << "creditors are read in the creditor-share branch";
}

}  // namespace
