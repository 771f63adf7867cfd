// RST007 warehouse sales summary, driven through its form on the demo: the
// on-hand of every item in the warehouses 01, 02 and 99, packs broken into
// whole packs, and the virtual cards with their PINs from the secondary
// database, whatever item the selection ends on.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <cmath>

namespace {

// The expected figures are worked out from STKBalance, STKMaster and PinMaster, and compared with
// the rows print() leaves in the fixture. PinMaster lies in the secondary database, which is
// connected once the form has been opened, so pins() is usable only after open().
class Rst007 : public ReportFormTest {
protected:
    // The company as the log-in finds it, its secondary database in this copy.
    void SetUp() override {
        ReportFormTest::SetUp();
        // The record number of company 01 is needed before the form opens, as the form connects
        // the company's secondary database.
        gCompanyRecID = cData.BrantelCommon.Execute("SELECT RecID FROM vcSettings WHERE DefCO = '01'").value(0, 0).toInt();
        // Points every secondary database entry at the test's own site, so no test reaches for
        // another host.
        cData.BrantelCommon.Execute("UPDATE vcSubDatabases SET DBHost = " + sg_Quoted(site_));
    }
    void TearDown() override {
        // The secondary connection is closed first, while what the base fixture set up is still in
        // place.
        vpn_CloseVPNDB();
        ReportFormTest::TearDown();
    }
    // An item without a balance row in the warehouse counts as 0 through ISNULL, not as a missing
    // value.
    double onhand(const QString& branch, const QString& code, const char* wh) {
        QString q = "SELECT ISNULL(SUM(Onhand), 0) FROM STKBalance WHERE CO = '01' AND StockCode = " + sg_Quoted(code) +
                    " AND WH = '" + wh + "'";
        if (branch != "*ALL*") q += " AND Branch = " + sg_Quoted(branch);
        return company(q).value(0, 0).toDouble();
    }
    // Counts only PINs of status '0', and under gStockBranch, which need not be the branch being
    // printed.
    int pins(const QString& code) {
        return nData.BrantelVPN.OpenDataSet("SELECT COUNT(*) FROM PinMaster WHERE CO = '01' AND BRANCH = " + sg_Quoted(gStockBranch) +
                                            " AND STOCKCODE = " + sg_Quoted(code) + " AND STATUS = '0'").value(0, 0).toInt();
    }
    // A pack's share of its parent's on-hand: whole packs of the largest
    // size first, the rest in the next size, the smallest taking what is left.
    double packShare(const QString& branch, const QString& code, const QString& link, const char* wh) {
        // Largest pack first, because each size takes its whole packs before the next size sees
        // the remainder.
        const auto packs = company("SELECT LinkCode, Units FROM STKMaster WHERE CO = '01' AND Branch = " + sg_Quoted(branch) +
                                   " AND StockCode = " + sg_Quoted(code) + " AND StockType = 'C' ORDER BY Units DESC");
        double rest = onhand(branch, code, wh);
        for (int r = 0; r < packs.rowCount(); ++r) {
            const int units = packs.value(r, "Units").toInt();
            const bool smallest = r + 1 == packs.rowCount();
            // With 40 on hand in packs of 12 and 5, the 12s take trunc(3.33) = 3 and leave 4,
            // which the 5s show as 0.8. The smallest size keeps its fraction so that nothing is
            // lost. A size of 0 units gives 0 instead of a division by zero.
            const double n = units ? (smallest ? rest / units : std::trunc(rest / units)) : 0;
            // Returns as soon as the wanted pack is reached; smaller sizes have no influence on
            // its share.
            if (value(packs, r, "LinkCode") == link) return n;
            rest -= units * n;
        }
        // Reached only when the link code is no pack of this item; the comparison with the printed
        // figure then shows it up.
        return -1;
    }
};

TEST_F(Rst007, OrdinaryItemsPacksAndVirtualCardsPrintTogether) {
    for (const char* branch : {"01", "02"}) {
        SCOPED_TRACE(branch);
        // The log-in comes before the form is opened, so that the form starts in the branch under
        // test.
        logIn(branch);
        auto form = open("RST007");
        ASSERT_TRUE(nData.BrantelVPN.Connected()) << "the form opens the company's secondary database";
        // The PDF is made for branch 01 only, and the text checks at the end of the loop are
        // limited to that branch for the same reason.
        ASSERT_TRUE(print(*form, QString(branch) == "01")) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_EQ(request.repName, "RST007A");
        // Parents, of type P, are left out because their stock shows up through their packs; the
        // row count must match what remains.
        const auto items = company("SELECT StockCode, LinkCode, StockType, VirtualCard FROM STKMaster WHERE CO = '01' AND Branch = " +
                                   sg_Quoted(branch) + " AND StockType <> 'P'");
        EXPECT_EQ(rows.rowCount(), items.rowCount()) << "every item but the parents, packs through their parents";
        int cards = 0, packs = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString code = value(rows, r, "STOCKCODE");
            // The section is tested before the link code, so a virtual card is checked by its PINs
            // and never by warehouse stock.
            if (value(rows, r, "Section") == "Virtual Cards") {
                ++cards;
                EXPECT_EQ(value(rows, r, "TotalPins").toInt(), pins(code)) << code.toStdString();
                EXPECT_GT(value(rows, r, "TotalPins").toInt(), 0) << code.toStdString();
            } else if (!value(rows, r, "LINKCODE").isEmpty()) {
                ++packs;
                // Ties each report column to its warehouse: WH1 to 01, WH2 to 02 and WH3 to 99.
                for (const auto& [col, wh] : {std::pair{"WH1", "01"}, {"WH2", "02"}, {"WH3", "99"}})
                    EXPECT_DOUBLE_EQ(rows.value(r, col).toDouble(), packShare(branch, code, value(rows, r, "LINKCODE"), wh))
                        << code.toStdString() << " " << value(rows, r, "LINKCODE").toStdString();
            } else {
                for (const auto& [col, wh] : {std::pair{"WH1", "01"}, {"WH2", "02"}, {"WH3", "99"}})
                    EXPECT_DOUBLE_EQ(rows.value(r, col).toDouble(), onhand(branch, code, wh)) << code.toStdString();
            }
        }
        EXPECT_EQ(cards, 3 * company("SELECT COUNT(*) FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode LIKE 'VPN0001%'")
                                 .value(0, 0).toInt())
            << "every virtual card is listed beside the ordinary items";
        // Makes sure that the pack comparison above ran at least once.
        EXPECT_GT(packs, 0);
        if (QString(branch) == "01") {
            EXPECT_TRUE(pdfText.contains("Warehouse Sales Summary")) << pdfText.toStdString();
            EXPECT_TRUE(pdfText.contains("Virtual Cards"));
            EXPECT_TRUE(pdfText.contains("Airtime Voucher R29")) << "a row";
            EXPECT_TRUE(pdfText.contains("Total ")) << "a total";
        }
    }
}

TEST_F(Rst007, APacksOnHandIsPrintedWhole) {
    // 25 on hand in packs of 12 and 5: two of 12, and the one left over is a
    // fifth of a pack of 5, not dropped.
    const auto parent = company("SELECT P.StockCode FROM STKMaster P WHERE P.CO = '01' AND P.Branch = '01' AND P.StockType = 'P' AND "
                                "(SELECT COUNT(*) FROM STKMaster C WHERE C.CO = '01' AND C.Branch = '01' AND C.StockCode = "
                                "P.StockCode AND C.StockType = 'C') >= 2 ORDER BY P.StockCode");
    // The query asks for a parent with at least two packs, since the remainder of one size has to
    // pass on to another.
    ASSERT_GT(parent.rowCount(), 0);
    const QString code = value(parent, 0, "StockCode");
    const auto children = company("SELECT LinkCode FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = " + sg_Quoted(code) +
                                  " AND StockType = 'C' ORDER BY Units DESC");
    // The pack that was largest gets 12 units, and the update after it gives 5 to the item's
    // remaining packs, so the order of sizes is known.
    company("UPDATE STKMaster SET Units = 12 WHERE CO = '01' AND Branch = '01' AND StockCode = " + sg_Quoted(code) +
            " AND LinkCode = " + sg_Quoted(value(children, 0, "LinkCode")));
    company("UPDATE STKMaster SET Units = 5 WHERE CO = '01' AND Branch = '01' AND StockCode = " + sg_Quoted(code) +
            " AND StockType = 'C' AND LinkCode <> " + sg_Quoted(value(children, 0, "LinkCode")));
    // Clears the item's balances in all warehouses of the branch first, which leaves the 25
    // inserted next as its only stock.
    company("DELETE FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = " + sg_Quoted(code));
    company("INSERT INTO STKBalance (CO, Branch, StockCode, WH, Onhand) VALUES ('01', '01', " + sg_Quoted(code) + ", '01', 25)");
    ASSERT_DOUBLE_EQ(onhand("01", code, "01"), 25) << "the fixture";
    logIn("01");
    auto form = open("RST007");
    ASSERT_TRUE(print(*form));
    double units = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "STOCKCODE") == code && !value(rows, r, "LINKCODE").isEmpty()) {
            const double size = company("SELECT Units FROM STKMaster WHERE CO = '01' AND Branch = '01' AND StockCode = " +
                                        sg_Quoted(code) + " AND LinkCode = " + sg_Quoted(value(rows, r, "LINKCODE")))
                                    .value(0, 0).toDouble();
            // Turns packs back into units: 12 × 2 + 5 × 0.2 = 25.
            units += size * rows.value(r, "WH1").toDouble();
            if (size == 12) { EXPECT_DOUBLE_EQ(rows.value(r, "WH1").toDouble(), 2); }
        }
    // The share of 0.2 has no exact binary form, hence the small tolerance.
    EXPECT_NEAR(units, 25, 1e-9) << "every unit on hand is in a pack";
}

TEST_F(Rst007, ASelectionOfVirtualCardsAloneUsesItsOwnTemplateAndAFrequencyCanBeCleared) {
    answerCriteria([](const CriteriaSpec& spec) {
        CriteriaChoice c;
        c.selected = true;
        // The alias is joined as it comes, without a dot, so it has to bring its own dot or be
        // empty.
        c.sql = QStringLiteral(" AND ") + QLatin1String(spec.alias) + QStringLiteral("VirtualCard = 'Y'");
        c.lines = {{"Virtual Cards", "Y"}};
        return c;
    });
    auto form = open("RST007");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    // A selection of virtual cards alone switches from RST007A to RST007B.
    EXPECT_EQ(request.repName, "RST007B");
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Section"), "Virtual Cards");

    // A new form carries no selection; the criteria answer set above stays unused because the
    // button is not clicked.
    auto plain = open("RST007");
    ASSERT_TRUE(print(*plain));
    // The unfiltered count is the yardstick for the two runs that follow on the same form.
    const int all = rows.rowCount();
    choose(*plain, "cmbFrequency", "M");
    ASSERT_TRUE(print(*plain));
    EXPECT_LT(rows.rowCount(), all) << "a frequency narrows the items";
    EXPECT_TRUE(criteria.contains("Frequency=M - Monthly")) << criteria.join(", ").toStdString();
    // Goes back on the same form, which shows that the choice is really withdrawn and not just
    // absent at the start.
    choose(*plain, "cmbFrequency", "*ALL*");
    ASSERT_TRUE(print(*plain));
    EXPECT_EQ(rows.rowCount(), all) << "the first item clears the frequency";
}

}  // namespace
