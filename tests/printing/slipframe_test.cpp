// What every slip layout prints the same way, element by element.
#include "core/SessionState.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "printing/RawPrintTarget.h"
#include "printing/SlipFrame.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using slipfixture::setParam;

namespace {

class SlipFrame : public ::testing::Test {
protected:
    void SetUp() override {
        sg_ResetSession();
        RawPrinterSettings s;
        s.setTarget("Frame", "file:" + dir_.path());
        raw_SetPrinterSettings(s);
    }
    void TearDown() override {
        raw_SetPrinterSettings(RawPrinterSettings());
        sg_ResetSession();
    }
    // What the element writes, decoded.
    template <class F>
    QString printed(F&& element) {
        {
            TRawPrint p;
            p.DeviceName = "Frame";
            EXPECT_TRUE(p.OpenDevice());
            SlipWriter w(p);
            element(w);
        }
        const QStringList files = QDir(dir_.path()).entryList(QDir::Files, QDir::Name);
        QFile f(dir_.filePath(files.last()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return escpos_Decode(f.readAll());
    }
    QTemporaryDir dir_;
};

TEST_F(SlipFrame, HighlightBytesAreTheSessionStrings) {
    sg_InitGlobals();
    EXPECT_EQ(escpos::text(gEscBoldReverseOn), escpos::kBoldReverseOn);
    EXPECT_EQ(escpos::text(gEscBoldOn), escpos::kBoldOn);
    EXPECT_EQ(escpos::text(gEscBoldOff), escpos::kBoldOff);
}

TEST_F(SlipFrame, TextBecomesSingleBytes) {
    EXPECT_EQ(escpos::text(QString::fromUtf8("Caf\u00e9 & Co")), QByteArray("Caf\xe9 & Co"));
    EXPECT_EQ(escpos::text(QString::fromUtf8("R\u20ac 5")), QByteArray("R? 5")) << "no printer byte for the euro sign";
}

TEST_F(SlipFrame, Titles) {
    const struct {
        const char* txTp;
        bool reprint;
        const char* line;
    } cases[] = {
        {"POSCSH", false, "        TAX INVOICE        "},
        {"POSASL", true, "   TAX INVOICE - Reprint   "},
        {"POSCSR", false, "     *TAX CREDIT-NOTE*     "},
        {"POSART", true, "*TAX CREDIT-NOTE* - Reprint"},
        {"DEBMIN", false, nullptr},
    };
    for (const auto& c : cases) {
        const QString out = printed([&](SlipWriter& w) { slp_TitleBlock(w, QLatin1String(c.txTp), c.reprint); });
        const QString expected = c.line ? QStringLiteral("<ESC @><TITLE><REVERSE>%1\n<ESC @><ESC 0>").arg(QLatin1String(c.line))
                                        : QStringLiteral("<ESC @><TITLE><REVERSE><ESC @><ESC 0>");
        EXPECT_EQ(out.toStdString(), expected.toStdString()) << c.txTp;
    }
}

TEST_F(SlipFrame, Letterhead) {
    gLetterheadMode = "W";
    gLetterheadName = "Millbrook Timber Yard and Sawmill Services";
    gLetterheadCOName = "Kestrel Hardware & Building Supplies (Pty) Ltd";
    gLetterheadAddress1 = "3 Sawmill Road";
    gLetterheadAddress3 = "Millbrook";
    gLetterheadTel = "021 555 0158";
    gCORegNo = "2009/114522/07";
    gCOVatNo = "4710255312";
    const QString out = printed([](SlipWriter& w) { slp_Letterhead(w, 28); });
    EXPECT_EQ(out.toStdString(),
              "<BOLD>Millbrook Timber Yard and Sa<PLAIN>\n"
              "t/a Kestrel Hardware & Building Supplie\n"
              "3 Sawmill Road\nMillbrook\nTel  : 021 555 0158\nReg No.: 2009/114522/07\nVAT No.: 4710255312\n"
              "=======================================\n");
}

TEST_F(SlipFrame, DateLineNamesTheDay) {
    EXPECT_EQ(printed([](SlipWriter& w) { slp_DateLine(w, "2024/03/17", "09:00:00"); }).toStdString(),
              "Date : <HILITE>2024/03/17 09:00:00<PLAIN> [Sunday]\n");
}

TEST_F(SlipFrame, CustomerLine) {
    gUserAccount = "CASH01";
    const struct {
        const char *txTp, *account;
        bool shown;
    } cases[] = {
        {"POSCSH", "CASH01", false}, {"POSCSH", " CASH01 ", false}, {"POSCSR", "ABE001", true},
        {"POSASL", "CASH01", true},  {"POSART", "ABE001", true},    {"DEBMIN", "ABE001", false},
    };
    for (const auto& c : cases) {
        const QString out = printed([&](SlipWriter& w) { slp_CustomerLine(w, c.txTp, c.account, "Abel & Sons Builders"); });
        EXPECT_EQ(!out.isEmpty(), c.shown) << c.txTp << " " << c.account;
    }
}

TEST_F(SlipFrame, BarcodeDigits) {
    const struct {
        const char *docNo, *digits;
    } cases[] = {
        {"12345", "600000012345"}, {"123456789012", "601234567890"}, {" 77 ", "600000000077"}, {"A1", "6000000000A1"},
    };
    for (const auto& c : cases) EXPECT_EQ(slp_BarcodeDigits("60", c.docNo).toStdString(), c.digits) << c.docNo;
}

TEST_F(SlipFrame, BarcodeBlock) {
    EXPECT_EQ(printed([](SlipWriter& w) { slp_BarcodeBlock(w, "600000012345", false, true); }).toStdString(),
              "<ESC @><GS h 80><GS w 3><CENTRE><GS k EAN13 \"600000012345\">600000012345\n<LEFT>");
    EXPECT_EQ(printed([](SlipWriter& w) { slp_BarcodeBlock(w, "600000012345", true, true); }).toStdString(),
              "<ESC @><GS h 80><GS w 3><CENTRE>600000012345\n<LEFT>")
        << "a re-print carries the digits without the barcode";
}

TEST_F(SlipFrame, CutAndDrawer) {
    EXPECT_EQ(printed([](SlipWriter& w) {
                  slp_Cut(w, 2);
                  slp_DrawerKick(w);
              }).toStdString(),
              "\n\n<PRE-CUT><CUT><DRAWER><DRAWER TAIL>");
}

TEST_F(SlipFrame, MemberFromTheLoyaltyText) {
    const struct {
        const char* text;
        bool member;
        const char* number;
    } cases[] = {
        {"VIP-MemberNo-000123-CardNo-9876", true, "000123"},
        {"VIP-MemberNo-42", true, "42"},
        {"VIP-CardNo-9876", false, ""},
        {"Solstice 5521", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const SlipMember m = slp_ParseMember(QLatin1String(c.text));
        EXPECT_EQ(m.member, c.member) << c.text;
        EXPECT_EQ(m.number.toStdString(), c.number) << c.text;
    }
    gRetText[3] = "stale";
    sps1_ParseVIPText("VIP-MemberNo-000123-CardNo-9876");
    EXPECT_EQ(gRetText[1], "Y");
    EXPECT_EQ(gRetText[2], "000123");
    EXPECT_EQ(gRetText[3], "") << "every return value is cleared first";
}

TEST_F(SlipFrame, LoyaltyMessages) {
    EXPECT_EQ(slp_LoyaltyMessage(true, 37), "You Earned: 37 points on this Sale");
    EXPECT_EQ(slp_LoyaltyMessage(false, 12), "You have LOST: 12 points on this Sale.");
    setParam("VIP", 5, "Well && done");
    EXPECT_EQ(slp_LoyaltyMessage(true, 37), "Well 37 done") << "the blanks around && stay";
    setParam("VIP", 6, "Lost && points: " + QString(60, 'x'));
    EXPECT_EQ(slp_LoyaltyMessage(false, 5), "Lost 5" + QString(" points: ") + QString(41, 'x'))
        << "at most 50 characters after the &&";
    setParam("VIP", 5, "No points here");
    EXPECT_EQ(slp_LoyaltyMessage(true, 37), "You Earned: 37 points on this Sale") << "a template without && is not one";
}

TEST_F(SlipFrame, RewardsBlock) {
    EXPECT_FALSE(slp_WantsRewards("Solstice 5521")) << "CO 93 is not set";
    setParam("CO", 93, "Y");
    EXPECT_TRUE(slp_WantsRewards("member of solstice"));
    EXPECT_FALSE(slp_WantsRewards("VIP-MemberNo-1"));
    EXPECT_EQ(printed([](SlipWriter& w) { slp_RewardsBlock(w, "Balance:R 10.00#brFirst#brSecond"); }).toStdString(),
              "Solstice Rewards\n\nBalance: R 10.00\n\nFirst\nSecond\n---------------------------------------\n");
    EXPECT_EQ(printed([](SlipWriter& w) { slp_RewardsBlock(w, ""); }).toStdString(),
              "Solstice Rewards\n\nBalance: \n\n\n\n---------------------------------------\n")
        << "the block prints with empty values";
}

}  // namespace
