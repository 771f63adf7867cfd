// The full till slip on the demo's till documents, printed through a folder
// target and read back through the decoder.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "printing/RawPrintTarget.h"
#include "printing/SysPrtSlip01.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipFixture.h"

#include <QBuffer>
#include <QImage>

using slipfixture::expectGolden;
using slipfixture::openDocument;
using slipfixture::Param;
using slipfixture::setParam;

namespace {

struct GoldenCase {
    const char* golden;
    const char* txTp;
    const char* docNo;
    bool reprint;
    std::vector<Param> params;
};

const std::vector<GoldenCase> kGoldenCases = {
    {"slip1_cash_sale", "POSCSH", "100231", false, {}},
    {"slip1_reprint", "POSCSH", "100231", true, {}},
    {"slip1_rounding_down", "POSCSH", "100232", false, {{"CO", 2, "N"}}},
    {"slip1_rounding_up", "POSCSH", "100233", false, {{"CO", 2, "Y"}}},
    {"slip1_combo", "POSCSH", "100234", false, {}},
    {"slip1_kit", "POSCSH", "100235", false, {}},
    {"slip1_free_line", "POSCSH", "100236", false, {}},
    {"slip1_status_w", "POSCSH", "100237", false, {{"CO", 2, "Y"}}},
    {"slip1_loyalty_member", "POSCSH", "100238", false,
     {{"CO", 73, "Y"}, {"VIP", 1, "Kestrel Rewards"}, {"VIP", 5, "Well done! You earned && points today."}}},
    {"slip1_loyalty_non_member", "POSCSH", "100239", false, {{"CO", 73, "Y"}, {"CO", 93, "Y"}, {"VIP", 1, "Kestrel Rewards"}}},
    {"slip1_account_sale", "POSASL", "100240", false, {}},
    {"slip1_credit_note", "POSCSR", "100241", false, {}},
};

class Slip1 : public SlipFixture {
protected:
    // Prints the document once; its bytes, or empty when it was not printed.
    QByteArray print(const QString& txTp, const QString& docNo, bool reprint = false) {
        EXPECT_TRUE(openDocument(txTp, docNo)) << txTp.toStdString() << " " << docNo.toStdString() << " is not in the demo";
        const SlipResult r = sps1_PrintSlip(request(reprint));
        EXPECT_TRUE(r.printed) << r.error.toStdString();
        return r.printed ? lastJob() : QByteArray();
    }
    QString printed(const QString& txTp, const QString& docNo, bool reprint = false) {
        return escpos_Decode(print(txTp, docNo, reprint));
    }
};

TEST_F(Slip1, GoldenSlips) {
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.golden);
        gParameters.clear();
        slipfixture::setParams(c.params);
        expectGolden(QLatin1String(c.golden), print(QLatin1String(c.txTp), QLatin1String(c.docNo), c.reprint));
    }
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << sg_RecordedDialogs().join(" / ").toStdString();
}

TEST_F(Slip1, OneJobPerCopy) {
    print("POSCSH", "100231");
    print("POSCSH", "100231", true);
    EXPECT_EQ(jobFiles().size(), 2);
}

// The drawer opens for a cash sale or refund printed as the original, never
// for an account document or a re-print.
TEST_F(Slip1, DrawerKick) {
    const struct {
        const char *txTp, *docNo;
        bool reprint, kicks;
    } cases[] = {
        {"POSCSH", "100231", false, true},
        {"POSCSR", "100241", false, true},
        {"POSASL", "100240", false, false},
        {"POSCSH", "100231", true, false},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = print(c.txTp, c.docNo, c.reprint);
        EXPECT_EQ(bytes.contains(escpos::kDrawerKick + escpos::kDrawerKickTail), c.kicks)
            << c.txTp << " " << c.docNo << (c.reprint ? " re-print" : "");
    }
}

TEST_F(Slip1, RepLineFollowsTil15) {
    EXPECT_TRUE(printed("POSASL", "100240").contains("Rep  : R02/Ivy Marsh"));
    setParam("TIL", 15, "Y");
    EXPECT_FALSE(printed("POSASL", "100240").contains("Rep  :"));
}

TEST_F(Slip1, NotesOnlyForCustomersOtherThanTheWalkInAccount) {
    company({"UPDATE DOCHeader SET Notes = 'Collect at yard gate' WHERE DocNo IN ('100231', '100232')",
             "UPDATE DOCHeader SET Account = 'ABE001', Name = 'Abel & Sons Builders' WHERE DocNo = '100232'"});
    EXPECT_FALSE(printed("POSCSH", "100231").contains("Notes : ")) << "the walk-in account prints no notes";
    EXPECT_TRUE(printed("POSCSH", "100232").contains("Notes : Collect at yard gate"));
}

TEST_F(Slip1, MemberWithoutPointsGetsOnlyTheRule) {
    setParam("CO", 73, "Y");
    setParam("VIP", 1, "Kestrel Rewards");
    company({"DELETE FROM POSVIPTxan WHERE VIPNo = 123"});
    const QString slip = printed("POSCSH", "100238");
    EXPECT_FALSE(slip.contains("Member *"));
    EXPECT_FALSE(slip.contains("You NOW HAVE"));
    EXPECT_FALSE(slip.contains("JOIN THE"));
}

// A loyalty text whose member number is no whole number names a member
// whose points cannot be looked up: the slip prints without the block.
TEST_F(Slip1, DamagedMemberNumber) {
    setParam("CO", 73, "Y");
    company({"UPDATE DOCHeader SET UField4 = 'VIP-MemberNo-12A' WHERE DocNo = '100238'"});
    const QString slip = printed("POSCSH", "100238");
    EXPECT_FALSE(slip.contains("You NOW HAVE"));
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << sg_RecordedDialogs().join(" / ").toStdString();
}

TEST_F(Slip1, BarcodeOnlyOfTwelveDigits) {
    company({"UPDATE DOCHeader SET DocNo = 'A12345' WHERE DocNo = '100231'",
             "UPDATE DOCDetails SET DocNo = 'A12345' WHERE DocNo = '100231'"});
    const QString slip = printed("POSCSH", "A12345");
    EXPECT_FALSE(slip.contains("<GS k EAN13")) << "no printer takes letters in an EAN-13";
    EXPECT_TRUE(slip.contains("<CENTRE>600000A12345\n")) << "the digits line stays";
}

TEST_F(Slip1, LongDocumentNumberKeepsItsFirstTenCharacters) {
    company({"UPDATE DOCHeader SET DocNo = '123456789012' WHERE DocNo = '100231'",
             "UPDATE DOCDetails SET DocNo = '123456789012' WHERE DocNo = '100231'"});
    EXPECT_TRUE(printed("POSCSH", "123456789012").contains("<GS k EAN13 \"601234567890\">"));
}

TEST_F(Slip1, Logo) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    BrtQuery q("qryLogo", &gData.Brantel);
    q.SetSQL("INSERT INTO SysRepImages (CO, ImageCode, ImageName, ImageData) VALUES ('01', 'RAWIMAGE', 'Slip logo', :data)");
    q.SetParam("data", png);
    q.ExecSQL();

    EXPECT_TRUE(printed("POSCSH", "100231").startsWith("<ESC @><TITLE>")) << "no logo unless the user's USER 123 says so";
    setParam("USER", 123, "Y");
    // A black picture prints no dots: 55 bytes a row, 220 rows of zeros.
    const QString withLogo = printed("POSCSH", "100231");
    EXPECT_TRUE(withLogo.startsWith("<RASTER 55x220 #") && withLogo.contains(">\n\n<ESC @><TITLE>")) << withLogo.left(80).toStdString();
    company({"DELETE FROM SysRepImages"});
    EXPECT_TRUE(printed("POSCSH", "100231").startsWith("\n<ESC @><TITLE>")) << "without a picture one blank line";
}

TEST_F(Slip1, CardConfirmationWhenSwitchedOn) {
    ASSERT_TRUE(openDocument("POSCSH", "100238"));
    SlipRequest r = request();
    r.cardConfirmation = true;
    ASSERT_TRUE(sps1_PrintSlip(r).printed);
    const QString slip = escpos_Decode(lastJob());
    EXPECT_TRUE(slip.contains("CREDIT CARD CONFIRMATION"));
    EXPECT_TRUE(slip.contains("<TITLE>Card Value : 1000\n"));
    EXPECT_TRUE(slip.contains("PLEASE ATTACH WITH SIGNED CREDIT CARD STUB"));
    EXPECT_EQ(slip.count("<PRE-CUT><CUT>"), 2) << "the confirmation is a slip of its own";
}

// A failed look-up is shown and the slip goes on without what it gave.
TEST_F(Slip1, FailedKitReadIsShownAndTheSlipGoesOn) {
    company({"DROP TABLE STKKitMaster"});
    const QString slip = printed("POSCSH", "100235");
    EXPECT_FALSE(slip.contains("KIT ITEM BREAKDOWN"));
    EXPECT_TRUE(slip.contains("<CUT>"));
    ASSERT_EQ(sg_RecordedDialogs().size(), 1) << sg_RecordedDialogs().join(" / ").toStdString();
    EXPECT_TRUE(sg_RecordedDialogs().first().startsWith("Error|999999|SQL Error on Table: STKKITMASTER :-"))
        << sg_RecordedDialogs().first().toStdString();
}

// A printer that cannot be reached is reported and the copy counts as not
// printed; nothing reaches any printer.
TEST_F(Slip1, UnreachablePrinterIsReported) {
    RawPrinterSettings printers;
    printers.setTarget(slipfixture::kSlipPrinter, "tcp:127.0.0.1:1");
    raw_SetPrinterSettings(printers);
    ASSERT_TRUE(openDocument("POSCSH", "100231"));
    const SlipResult r = sps1_PrintSlip(request());
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(r.error.contains("Connection refused")) << r.error.toStdString();
    ASSERT_EQ(sg_RecordedDialogs().size(), 1);
    EXPECT_TRUE(sg_RecordedDialogs().first().startsWith("Error|999999|Printer Error on: Slip Printer 1 :-"))
        << sg_RecordedDialogs().first().toStdString();
    EXPECT_TRUE(jobFiles().isEmpty());
}

// A document whose lines the layout cannot read leaves no half slip.
TEST_F(Slip1, UnreadableDocumentLeavesNoJob) {
    ASSERT_TRUE(openDocument("POSCSH", "100231"));
    gData.vQuery2.Close();
    gData.vQuery2.SetSQL("SELECT StockCode, Quantity FROM DOCDetails WHERE DocNo = '100231'");
    gData.vQuery2.Open();
    const SlipResult r = sps1_PrintSlip(request());
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(jobFiles().isEmpty());
    EXPECT_EQ(sg_RecordedErrors().size(), 1);
}

TEST(Slip1Combos, Collection) {
    // Built on an in-memory table: lines of two deals and an ordinary line.
    BrtConnection db("Combos", false);
    QTemporaryDir dir;
    brt::db::ConnectParams p;
    p.database = dir.filePath("combos.db");
    db.Open(p);
    db.Execute("CREATE TABLE L ([LineNo] int, PromotionType nvarchar(1), Text1 nvarchar(10), Text2 nvarchar(20), "
               "StockCode nvarchar(10), LinkCode nvarchar(10), Description1 nvarchar(20), Quantity float, SplitUnits int, "
               "SplitPriceExcl float, SplitPriceIncl float)");
    db.Execute("INSERT INTO L VALUES (1, 'G', 'C1', 'Deal one', 'A', '', 'Item A', 1, 2, 10, 11.5), "
               "(2, 'G', 'C1', 'Deal one', 'B', 'B/6', 'Item B six', 2, 3, 10, 11.5), "
               "(3, 'N', '', '', 'X', '', 'Other', 5, 0, 0, 0), "
               "(4, 'G', 'C1', 'Deal one', 'A', '', 'Item A', 2, 1, 10, 11.5), "
               "(5, 'G', 'C2', 'Deal two', 'Z', '', 'Item Z', 1, 1, 4, 4.6)");
    BrtQuery q("L", &db);
    q.SetSQL("SELECT * FROM L ORDER BY [LineNo]");
    q.Open();
    const Slip1Combos c = sps1_CollectCombos(q);
    ASSERT_EQ(c.combos.size(), 2u);
    EXPECT_EQ(c.combos[0].comboNo, "C1");
    EXPECT_EQ(c.combos[0].quantity, 3) << "the largest SplitUnits of the deal's lines";
    EXPECT_DOUBLE_EQ(c.combos[0].totalIncl, 34.5);
    EXPECT_DOUBLE_EQ(c.combos[0].totalExcl, 30);
    EXPECT_EQ(c.combos[1].comboNo, "C2");
    ASSERT_EQ(c.members.size(), 3u);
    EXPECT_EQ(c.members[0].code, "A");
    EXPECT_EQ(c.members[0].quantity, 3) << "two lines of one item are one member";
    EXPECT_EQ(c.members[1].code, "B/6") << "the link code names a pack";
    EXPECT_EQ(c.members[2].comboNo, "C2");
}

}  // namespace
