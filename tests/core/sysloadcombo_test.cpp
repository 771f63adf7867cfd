// The combo loaders against the demo company and common databases: the keys
// the report forms pass, the first-entry conventions, the drop-down count,
// failures, and the safety of what callers pass in.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysLoadCombo.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"
#include "support/SessionFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the combo loaders on a demo session opened anew for each test and compares the filled
// combos with literal lists. A test may set the lookup globals or change rows through exec, then
// loads a ComboItems and reads its items, rows or drop-down count. The loaders take part of their
// input from those globals, so they must be set before the load. Failures surface in two ways: the
// sld_ loaders raise LookupError, while slc_LoadCombo records a dialog.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(fixture::openDemo(dir_));
        gSuite = "BRANTEL";
        // The recorded dialogs are global, so entries of an earlier test would otherwise still be
        // there when a test looks at the last one.
        sg_RecordedDialogs().clear();
    }
    void TearDown() override { fixture::closeSession(); }
    void exec(const QString& sql) { gData.Brantel.Execute(sql); }
    QTemporaryDir dir_;
};

// A blank first entry gives two spaces before the bar, one from the entry and one from the
// separator, as the *BLANK* and *NEW* cases expect.
QString joined(const QStringList& l) { return l.join(" | "); }

TEST_F(ComboTest, KeysOfTheReportFormsWithTheirFirstEntries) {
    struct Case {
        const char* key;
        const char* first;
        // What the three filters mean depends on the key: for SYSCODEMASTER the first is the code
        // type and the third an ordering, while for POSTILLMASTER the first two pick company and
        // branch.
        const char* f1;
        const char* f2;
        const char* f3;
        const char* lookupCO;
        const char* expected;
    };
    // The till case with lookup company 09 still lists a till of company 01, so a company passed
    // as a filter goes before the global one.
    const Case cases[] = {
        {"SYSBRANCH", "All Branches", "", "X", "", "", "*ALL* - All Branches | 01 - Millbrook | 02 - Riverside | 03 - Hillcrest"},
        {"SYSBRANCH", "N", "N", "", "", "", "HO - Head Office"},
        {"SYSBRANCH", "Y", "", "C", "", "", "*ALL* - Y | 02 - Riverside"},
        {"SYSBRANCH", "N", "N", "H", "", "*ALL*", "01 - Millbrook | 02 - Riverside | 03 - Hillcrest | 01 - Duneside"},
        {"syswh", "*BLANK*", "01", "02", "", "", "  | 02 - Riverside Main Store | 021 - Riverside Paint Depot | 022 - Riverside Garden Centre"},
        {"SYSWH", "N", "02", "", "", "", "01 - Millbrook Main Store | 011 - Millbrook Timber Yard | 012 - Millbrook Returns Cage"},
        {"SYSWH", "N", "", "", "A", "", "01 - Millbrook Main Store | 011 - Millbrook Timber Yard"},
        {"SYSSALESREPS", "*NEW*", "", "", "", "", "  | <Add New> | R01 - Tom Haddon | R02 - Ivy Marsh"},
        {"CRDBUYERS", "N", "B", "", "", "", "B02 - Piet Oberholzer | B04 - Carl Whitfield"},
        {"CRDCLAIMRSN", "N", "R", "", "", "", "REBQ - Quarterly rebate"},
        {"CRDCLAIMRSN", "N", "Q", "", "", "", "001 - Short delivered goods | 002 - Damaged on delivery | 003 - Pricing error on invoice | 005 - Expired stock returned | 007 - Price difference to order | 016 - Advertising contribution | 017 - Returns allowance | ADVERT - Advertising support | PRICE - Price difference | REBQ - Quarterly rebate | SETTLE - Settlement discount | SHORT - Short delivery | TALLY - Tally claim"},
        {"SYSCODEMASTER", "N", "POSCPC", "N", "", "", "ACC - Account customer | CASH - Cash customer"},
        {"SYSCODEMASTER", "N", "POSCNR", "", "Description DESC", "", "WRG - Wrong item supplied | DMG - Damaged on delivery | CHG - Customer changed mind"},
        {"SYSTXTP", "ALL Transactions", "CRD", "1", "", "", "*ALL* - ALL Transactions | CRDPAY - Creditor Payment"},
        {"SYSTXTP", "N", "CRD", "3", "", "", "CRDCRN - Creditor Credit Note | CRDINV - Creditor Invoice | CRDPAY - Creditor Payment | "
                                               "CRDSTM - Creditor Statement"},
        {"POSTILLMASTER", "N", "01", "02", "", "", "01 - Riverside Till 1 | 02 - Riverside Till 2"},
        {"POSTILLMASTER", "N", "01", "03", "", "09", "01 - Hillcrest Till 1"},
        {"FLTVEHICLES", "N", "", "", "", "", "KHW 318 WC - Flatbed crane truck | KHW 101 WC - Isuzu 4-ton truck | KHW 204 WC - Toyota bakkie"},
        {"GLGCALENDAR", "N", "", "", "", "", "2024 - 202403 - 202502 | 2023 - 202303 - 202402"},
        {"GLGCBTXTP", "N", "", "", "", "", "BCHG - Bank charges (D) | DEP - Deposit (C) | INT - Interest received (C)"},
        {"POSCASHIERS", "N", "", "", "", "", "Leo Carter - E105 | Mia Fourie - E106"},
    };
    // The inserted branch stays in the table for the cases that follow, so the *ALL* case comes
    // after the other SYSBRANCH cases. A second *ALL* case would insert it again.
    for (const auto& c : cases) {
        // Both globals are set afresh because a load can leave them filled, and a company kept
        // from the case before would change the next list.
        gLookupCO = c.lookupCO;
        gLookupBranch.clear();
        // The wholesaler's branches live in its own database: for the "*ALL*"
        // case give the retailer's SysBranch a row of company 02.
        if (QString(c.lookupCO) == "*ALL*")
            exec("INSERT INTO SysBranch (CO, Branch, ShortName, DisplaySeq, TradingBranch, BranchCategory) "
                 "VALUES ('02', '01', 'Duneside', 9, 'Y', 'B')");
        ComboItems combo;
        // A raise ends the test at this key, whereas a wrong list is reported and the loop goes
        // on.
        ASSERT_NO_THROW(sld_LoadCombo(c.key, combo, c.first, c.f1, c.f2, c.f3)) << c.key;
        EXPECT_EQ(joined(combo.items).toStdString(), std::string(c.expected))
            << c.key << " first entry '" << c.first << "' filters '" << c.f1 << "','" << c.f2 << "','" << c.f3 << "'";
        // The first entry counts too: All Branches and three branches give 4.
        EXPECT_EQ(combo.dropDown, std::min(int(combo.items.size()), 20)) << c.key;
    }
}

TEST_F(ComboTest, FirstEntryConventions) {
    struct Case {
        const char* first;
        const char* expected;
    };
    // The N is recognised after trimming but not in lower case. Other text becomes an *ALL* entry
    // with its blanks kept, and even an empty text gives one. *NEW* adds two entries, a blank one
    // and <Add New>.
    const Case cases[] = {
        {"N", ""}, {" N ", ""}, {"*BLANK*", " "}, {"*NEW*", " |<Add New>"},
        {"Y", "*ALL* - Y"}, {"", "*ALL* - "}, {" All ", "*ALL* -  All "}, {"n", "*ALL* - n"},
    };
    for (const auto& c : cases) {
        ComboItems combo;
        sld_AddFirstEntry(combo, c.first);
        EXPECT_EQ(combo.items.join("|").toStdString(), std::string(c.expected)) << "first entry '" << c.first << "'";
    }
}

TEST_F(ComboTest, LookupCompanyAndBranchDefaultAndStay) {
    ComboItems combo;
    sld_LoadCombo("SYSPRICES", combo, "N");
    // The company and branch stand in the globals after the load, so a later look-up starts from
    // them unless the caller sets them again.
    EXPECT_EQ(gLookupCO, "01");
    EXPECT_EQ(gLookupBranch, "01");
    EXPECT_EQ(joined(combo.items), "01 - Level 1 - shelf | 02 - Level 2 - trade | 03 - Level 3 - contract | BUILD - Builders price | P1 - Millbrook shelf price | P2 - Riverside shelf price | "
                                   "RETL - Retail price | STAFF - Staff price | TRADE - Trade price");
}

TEST_F(ComboTest, UnknownKeyLeavesTheComboAsItWas) {
    ComboItems combo;
    // Seeded so that a loader which cleared the combo, added the first entry or recounted the rows
    // before checking the key would be noticed.
    combo.items = {"A - kept"};
    combo.dropDown = 7;
    sld_LoadCombo("NOSUCHKEY", combo, "Y");
    sld_LoadCombo("woocategories", combo, "Y");  // spelled exactly or not at all
    EXPECT_EQ(joined(combo.items), "A - kept");
    EXPECT_EQ(combo.dropDown, 7);
    // The exact spelling does build a statement, which shows that the case of the letters alone
    // made the load above do nothing. SYSWH, by contrast, is found in either case.
    EXPECT_TRUE(sld_BuildComboSQL("WooCategories", "1").contains("CategoryPath"));
    EXPECT_EQ(sld_BuildComboSQL("syswh"), sld_BuildComboSQL("SYSWH"));
}

TEST_F(ComboTest, DropDownShowsAtMostTwentyRows) {
    // The number is padded to two digits and fills both places, so 3 gives code G03 and
    // description Group 03.
    for (int i = 1; i <= 25; ++i)
        exec(QString("INSERT INTO CRDGROUPS (CO, GroupCode, Description) VALUES ('02', 'G%1', 'Group %1')").arg(i, 2, 10, QChar('0')));
    gLookupCO = "02";
    ComboItems combo;
    sld_LoadCombo("CRDGROUPS", combo, "Y");
    EXPECT_EQ(combo.items.size(), 26) << "25 rows and the first entry";
    EXPECT_EQ(combo.dropDown, 20);
    // No groups exist for this company. The same combo goes from 26 items to none, so a load
    // replaces the earlier items and sets the count even for an empty list.
    gLookupCO = "09";
    sld_LoadCombo("CRDGROUPS", combo, "N");
    EXPECT_TRUE(combo.items.isEmpty());
    EXPECT_EQ(combo.dropDown, 0);
}

TEST_F(ComboTest, VatRatesAndTheCustomsItem) {
    // The demo's exempt rate is for output tax only, the others for both.
    ComboItems combo;
    sld_LoadCombo("SYSTAX", combo, "N", "I");
    EXPECT_EQ(joined(combo.items),
              "S - Standard Rate (15) | S - Standard Rate (before April 2018) (14) | Z - Zero Rated (0) | C - Customs VAT Rate");
    // The combo still holds the customs item from the load before, so this also depends on the
    // items being cleared first.
    sld_LoadCombo("SYSTAX", combo, "N", "B");
    EXPECT_FALSE(combo.items.contains("C - Customs VAT Rate"));

    // Only the rates in force on the server's today, newest first; the custom
    // rate always last.
    exec("INSERT INTO SysTax (SeqNo, TaxCode, TaxDesc, TaxRate, FromDate, ToDate, Usage) "
         "VALUES (5, 'L', 'Luxury', 14.5, '2020/01/01', '" + sg_GetDate(-1) + "', 'B')");
    // This loader fills rows of code, description and rate instead of items. Here the first entry
    // Y becomes a row of three blanks, not an *ALL* entry. The end date of the added rate is
    // counted from the server's date, so the case holds on whatever day it runs.
    ComboItems vat;
    sld_LoadVATColCombo(vat, "Y", "O");
    QStringList rows;
    for (const auto& r : vat.rows) rows << r.join(",");
    EXPECT_EQ(rows.join(" | "), ",, | E,Exempt,0 | Z,Zero Rated,0 | S,Standard Rate,15 | C,Custom VAT Rate,0")
        << "the rate that ended yesterday and the one of before 2018 are left out";
}

TEST_F(ComboTest, SingleColumnLists) {
    ComboItems combo;
    combo.dropDown = 5;
    sld_LoadSingleCombo("SysCrdPayMthd", combo, "*BLANK*");
    EXPECT_EQ(combo.items.join("|"), " |CASH|CHEQUE|EFT");
    EXPECT_EQ(combo.dropDown, 5) << "the single-column loader leaves the drop-down count";
    sld_LoadSingleCombo("STKPACK", combo, "N");
    EXPECT_EQ(combo.items.join("|"), "BAG50|BOX10|EACH|M");
    // Unlike sld_LoadCombo, which ignores a key it does not know, the single-column loader raises.
    try {
        sld_LoadSingleCombo("NOSUCH", combo, "Y");
        ADD_FAILURE() << "a key not in the table fails";
    } catch (const LookupError& e) {
        // Only the start is compared, since what follows the carriage return comes from the
        // database engine.
        EXPECT_TRUE(e.message().startsWith("[SysLoadData.sld_LoadSingleCombo] SQL Error reading object \"NOSUCH\".\r"))
            << e.message().toStdString();
    }
    EXPECT_EQ(combo.items.join("|"), "*ALL* - Y") << "cleared and given its first entry first";
}

TEST_F(ComboTest, SqlErrorRaisesWithTheKeyAndKeepsTheItemsAdded) {
    exec("DROP TABLE SYSBUYER");
    ComboItems combo;
    // The count is written after the rows have been read, so a failed load leaves this 3 although
    // the first entry is already in the items.
    combo.dropDown = 3;
    try {
        sld_LoadCombo("SYSBUYER", combo, "Y");
        ADD_FAILURE() << "a missing table must raise";
    } catch (const LookupError& e) {
        EXPECT_TRUE(e.message().startsWith("[SysLoadData.sld_LoadCombo] SQL Error reading object \"SYSBUYER\".\r"))
            << e.message().toStdString();
    }
    EXPECT_EQ(joined(combo.items), "*ALL* - Y");
    EXPECT_EQ(combo.dropDown, 3);
}

TEST_F(ComboTest, CommonDatabaseLists) {
    ComboItems combo;
    slc_LoadCombo("vcModules", combo, "N", "", "S");
    EXPECT_TRUE(combo.items.contains("REP - Reports")) << joined(combo.items).toStdString();
    EXPECT_FALSE(combo.items.contains("POS - Point of Sale")) << "POS may not be switched to";
    EXPECT_EQ(combo.dropDown, std::min<int>(int(combo.items.size()), 20));

    slc_LoadCombo("vcSysCurrencyMST", combo, "Y");  // spelled exactly or not at all
    EXPECT_EQ(joined(combo.items), "*ALL* - Y");
    // Without this stop, last() would be called on an empty list if no dialog was recorded.
    ASSERT_FALSE(sg_RecordedDialogs().isEmpty());
    EXPECT_TRUE(sg_RecordedDialogs().last().startsWith("Error|SLC-001|SQL Error Reading vcSysCurrencyMST\r"))
        << sg_RecordedDialogs().last().toStdString();
    // This loader returns normally after its dialog and still sets the count, here 1 for the first
    // entry. After a failure sld_LoadCombo leaves the old count.
    EXPECT_EQ(combo.dropDown, 1);
}

TEST_F(ComboTest, CallerTextIsQuotedAndOrderingsAreColumnListsOnly) {
    gLookupCO = "01";
    // Each quote in the value is doubled, so the text is compared as one code type that no row
    // has. Taken as SQL, its OR part would be true for each row and fill the list.
    const QString hostile = "POSCNR' OR '1'='1";
    ComboItems combo;
    sld_LoadCombo("SYSCODEMASTER", combo, "N", hostile);
    EXPECT_TRUE(combo.items.isEmpty()) << "the filter is one quoted value: " << joined(combo.items).toStdString();
    EXPECT_TRUE(sld_BuildComboSQL("SYSCODEMASTER", hostile).contains("CodeType = 'POSCNR'' OR ''1''=''1'"));

    // An ordering is made of column names and cannot be passed as a quoted value, so its form is
    // checked instead. A leading ORDER BY, brackets, a table prefix and a direction in either case
    // are accepted.
    for (const char* ok : {"Description", "ORDER BY Code DESC, Description", "[C].[Code] asc"})
        EXPECT_NO_THROW(sld_BuildComboSQL("SYSCODEMASTER", "POSCNR", "", ok)) << ok;
    // The statement is refused while it is being built, before any SQL runs, and with
    // std::invalid_argument, which a handler for LookupError need not catch.
    for (const char* bad : {"Code; DROP TABLE SYSCodeMaster", "Code, (SELECT UserPswd FROM SysUser)", "1 --", "Code'"})
        EXPECT_THROW(sld_BuildComboSQL("SYSCODEMASTER", "POSCNR", "", bad), std::invalid_argument) << bad;
    EXPECT_THROW(sld_BuildComboSQL("SVMTECHBILLCODES", "T1", "", "BillCode; DELETE FROM SysUser"), std::invalid_argument);
}

}  // namespace
