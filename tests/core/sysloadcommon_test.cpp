// The common-database look-ups and the single-row look-ups of the demo:
// program titles, the control row (and where its password goes),
// transaction types, branches, currency rates, and column descriptions on
// the embedded engine.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysLoadCommon.h"
#include "core/SysLoadData.h"
#include "support/SessionFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks look-ups that return one value through a reference or as the result and further columns
// through the global gRetText slots. Each test opens the demo, seeds the outputs with stale text,
// calls a look-up and reads both places. A row that is not found blanks the outputs without an
// error. On an SQL error the slc_ routines record a dialog and return, while sld_GetCCYRate raises
// LookupError.
class CommonLookups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gSuite = "BRANTEL";
        sg_RecordedDialogs().clear();
        // Several tests expect no errors or exactly one, so those recorded by an earlier test must
        // go.
        sg_RecordedErrors().clear();
    }
    void TearDown() override { fixture::closeSession(); }
    // Runs on the common database, which holds vcMainMenu and vcControl. The currency test changes
    // its table through gData.Brantel, the company connection.
    void common(const QString& sql) { cData.BrantelCommon.Execute(sql); }
    QTemporaryDir dir_;
};

TEST_F(CommonLookups, ProgramTitleByTheNameBeforeItsFirstDot) {
    // The name is cut at the first dot, not the last: brtEOD.backup.exe is looked up as brtEOD.
    // Cutting at the last dot would leave brtEOD.backup, which has no title.
    const std::pair<const char*, const char*> cases[] = {
        {"brantel-reports", "BRANTEL : Reports"},
        {"brantel-reports.exe", "BRANTEL : Reports"},
        {"brtEOD.backup.exe", "BRANTEL : Day-End Processing"},
        {"brantel-nosuch.exe", ""},
        {"", ""},
        {"x' OR '1'='1", ""},
    };
    for (const auto& [program, title] : cases) {
        // The stale text shows that the title is blanked even when no row is found.
        QString t = "stale";
        slc_GetEXETitle(program, t);
        EXPECT_EQ(t.toStdString(), title) << "title of program '" << program << "'";
    }
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << "a program without a title row is no error";
    // The look-ups share this query object, so each has to leave it closed for the next one. The
    // error tests below check the same after a failed statement.
    EXPECT_FALSE(cData.vcLoadQuery1.Active()) << "the shared query is closed after the look-up";
}

TEST_F(CommonLookups, ProgramTitleOnAnSqlErrorShowsItsDialog) {
    common("DROP TABLE vcMainMenu");
    QString t = "stale";
    slc_GetEXETitle("brantel-reports.exe", t);
    EXPECT_TRUE(t.isEmpty());
    // Stops here if nothing was recorded, because first() needs an element.
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData& e = sg_RecordedErrors().first();
    EXPECT_EQ(e.xErrorNo.toStdString(), "SLC-004");
    EXPECT_EQ(e.xMessage.trimmed().toStdString(), "SQL Error on : vcMainMenu");
    EXPECT_EQ(e.xPrgName.toStdString(), "SysLoadCommon");
    EXPECT_EQ(e.xRoutine.toStdString(), "slc_GetEXETitle");
    EXPECT_FALSE(cData.vcLoadQuery1.Active());
}

TEST_F(CommonLookups, ControlSettingsKeepThePasswordOutOfTheReturnArea) {
    common("UPDATE vcControl SET DBUser = 'cloudreader', DBPswd = 'Cl0ud-Secret' WHERE Code = 'CLOUDSVR'");
    // This look-up fills slots 1 to 3, so text left in slot 4 shows whether the whole area was
    // cleared before the row was read.
    gRetText[4] = "left over";
    QString password = "stale";
    ASSERT_TRUE(slc_GetControlSettings("CLOUDSVR", password));
    EXPECT_TRUE(gRetText[1].endsWith("/demo")) << "the host (Details) of the demo's cloud row: " << gRetText[1].toStdString();
    EXPECT_EQ(gRetText[2].toStdString(), "SQLITE") << "the provider (DBConnector)";
    EXPECT_EQ(gRetText[3].toStdString(), "cloudreader");
    EXPECT_EQ(password.toStdString(), "Cl0ud-Secret");
    // The password may come back through the reference alone. The slots are global and any later
    // code can read them, so each of slots 0 to 15 is checked.
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(gRetText[i].toStdString(), "Cl0ud-Secret") << "the password sits in gRetText" << i;
    EXPECT_TRUE(gRetText[4].isEmpty()) << "the return area is cleared first";

    // A failed look-up must blank what the successful one above returned, or a caller that ignores
    // the result would go on with the old host and password.
    gRetText[1] = "left over";
    EXPECT_FALSE(slc_GetControlSettings("NOSUCH", password));
    EXPECT_TRUE(password.isEmpty()) << "no row: no password";
    EXPECT_TRUE(gRetText[1].isEmpty());
    EXPECT_FALSE(slc_GetControlSettings("CLOUDSVR' OR ''='", password)) << "the code is a quoted value";
    // The row is found by suite and code together, so the same code gives nothing under another
    // suite.
    gSuite = "OTHER";
    EXPECT_FALSE(slc_GetControlSettings("CLOUDSVR", password)) << "the row of another suite";
    EXPECT_TRUE(sg_RecordedErrors().isEmpty());
}

TEST_F(CommonLookups, ControlSettingsOnAnSqlErrorShowItsDialog) {
    common("DROP TABLE vcControl");
    QString password = "stale";
    // The false result is the same as for a missing row; the recorded dialog is what tells the two
    // apart.
    EXPECT_FALSE(slc_GetControlSettings("CLOUDSVR", password));
    EXPECT_TRUE(password.isEmpty());
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData& e = sg_RecordedErrors().first();
    EXPECT_EQ(e.xErrorNo.toStdString(), "SLC-007");
    EXPECT_TRUE(e.xMessage.trimmed().startsWith("SQL Error on Table: vcControl :-") && e.xMessage.contains("vcControl'"))
        << "the server's message follows: " << e.xMessage.toStdString();
    EXPECT_EQ(e.xPrgName.toStdString(), "SysLoadCommon");
    EXPECT_EQ(e.xRoutine.toStdString(), "slc_GetControlSettings");
    EXPECT_FALSE(cData.vcLoadQuery1.Active());
}

TEST_F(CommonLookups, TransactionTypesOfTheSuite) {
    struct Case {
        const char* txTp;
        const char* description;
        // Slots 1 to 5 joined by bars, so four bars alone mean five blank slots.
        const char* returned;  // DrCr ApplyTax AllowDiscount AllowGL TxTpType
    };
    const Case cases[] = {
        {"INV", "Tax Invoice", "D|Y|Y|Y|S"},
        {"PMT", "Payment Received", "C|N|Y|Y|P"},
        {"POSSAL", "Till Sale", "D|Y|Y|N|S"},
        {"NOSUCH", "", "||||"},
    };
    for (const Case& c : cases) {
        gRetText[6] = "left over";
        QString d = "stale";
        sld_GetTxDesc(c.txTp, d);
        EXPECT_EQ(d.toStdString(), c.description) << "description of " << c.txTp;
        const QString got = QStringList{gRetText[1], gRetText[2], gRetText[3], gRetText[4], gRetText[5]}.join('|');
        EXPECT_EQ(got.toStdString(), c.returned) << "return slots of " << c.txTp;
        EXPECT_TRUE(gRetText[6].isEmpty()) << "the return slots are cleared first";
    }
    // The suite is part of the key here too: INV had a description a moment ago and has none now.
    gSuite = "OTHER";
    QString d;
    sld_GetTxDesc("INV", d);
    EXPECT_TRUE(d.isEmpty()) << "the types of another suite";
}

TEST_F(CommonLookups, BranchesWithTheirAddresses) {
    QString name = "stale";
    sld_GetBranchName("01", "HO", name);
    EXPECT_EQ(name.toStdString(), "Kestrel Head Office");
    // Element 0 is a filler so that the index equals the slot number. Slot 1 joins the code with
    // the full name, slot 2 with the short name, and slot 3 holds the short name alone.
    const char* expected[] = {"",        "HO - Kestrel Head Office", "HO - Head Office", "Head Office", "H", "Y",
                              "14 Anvil Street", "Foundry Park", "Millbrook", "7441", "021 555 0140", "021 555 0141",
                              "headoffice@kestrel.example.com"};
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(gRetText[i].toStdString(), expected[i]) << "gRetText" << i;
    sld_GetBranchName("02", "HO", name);
    EXPECT_TRUE(name.isEmpty()) << "the branch code of another company";
    EXPECT_TRUE(gRetText[1].isEmpty());
}

TEST_F(CommonLookups, LatestCurrencyRate) {
    struct Case {
        const char* code;
        double rate;
        const char* returned;  // CCYCode CCYName CCYRateDate
    };
    // A rate of 0 stands both for a currency without rates and for an unknown code, and the slots
    // are blank in both cases, so a caller cannot tell them apart.
    const Case cases[] = {
        {"USD", 18.95, "USD|US Dollar|2024/03/01"},
        {"EUR", 20.51, "EUR|Euro|2024/03/01"},
        {"GBP", 0, "||"},  // a currency without rates
        {"XXX", 0, "||"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(sld_GetCCYRate(c.code), c.rate) << "rate of " << c.code;
        EXPECT_EQ(QStringList({gRetText[1], gRetText[2], gRetText[3]}).join('|').toStdString(), c.returned) << c.code;
    }
    // The date decides, not the order of the rows or the size of the rate: 14 March replaces 1
    // March.
    gData.Brantel.Execute("INSERT INTO SysCurrencyRates (CCYCode, CCYRateDate, CCYRate) VALUES ('USD', '2024/03/14', 19.02)");
    EXPECT_DOUBLE_EQ(sld_GetCCYRate("USD"), 19.02) << "a newer rate wins";
    gData.Brantel.Execute("DROP TABLE SysCurrencyRates");
    try {
        sld_GetCCYRate("USD");
        FAIL() << "a missing rate table did not raise";
    } catch (const LookupError& e) {
        EXPECT_TRUE(e.message().startsWith("[SysLoadData.sld_GetCCYRate] SQL Error reading object \"SysCurrencyRates\".\r"))
            << e.message().toStdString();
    }
}

TEST_F(CommonLookups, ColumnDescriptionsAreBlankOnTheEmbeddedEngine) {
    QString d = "stale";
    // Blank text here means that no description is available, not that the column is missing.
    ASSERT_NO_THROW(sfbrt_GetColDesc("SysBranch", "BRName", d));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << "no SFBRT-03 dialog for a catalogue the engine lacks";
}

}  // namespace
