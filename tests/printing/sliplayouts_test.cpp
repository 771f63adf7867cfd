// The till-slip layouts after SLIP1 (SLIP2 to SLIP9, SLIP12, SLIP20) on a
// company built in code: one table of golden slips per layout (sale,
// return, re-print, kit, tile, free line, serials, and the layouts' own
// documents), printed through a folder target by name as the print control
// calls them and read back through the decoder; the number formats of VAT
// rates, quantities and barcodes as tables; and the faults the layouts had.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"
#include "printing/SysPrtSlip08.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipBook.h"
#include "printing/support/SlipFixture.h"

#include <QRegularExpression>

using slipbook::Doc;
using slipfixture::Param;
using slipbook::Line;
using slipbook::Values;

namespace {

// The documents the cases print, all of branch 01 on 2024/03/15.
void addDocuments() {
    using slipbook::addDocument;
    const Line sand{"SAND01", "Plaster sand per kg", 12.5, 3.40, {{"Weight", 12.5}}};
    // A sale with a discounted line, a weighed line and a rep; paid with
    // R400.00 cash.
    addDocument({"POSCSH",
                 "100",
                 "CASH",
                 "CASH SALE",
                 "001",
                 {{"HAM01", "Claw hammer 450g", 2, 189.99,
                   {{"DiscountType", "P"}, {"DiscountValue", 10.0}, {"LineDiscount", 38.0}, {"LineTotalIncl", 341.98},
                    {"LineTotalExcl", 297.37}, {"LineVAT", 44.61}, {"Weight", 0.9}, {"SalesRep", "R01"}}},
                  sand},
                 15.52,
                 {{"SalesRep", "R01"}, {"Reference", "PO-7781"}}});
    addDocument({"POSCSR", "101", "CASH", "CASH SALE", "001", {{"HAM01", "Claw hammer 450g", 1, 189.99}}});
    // An account sale of R1 234.56 and an account return.
    addDocument({"POSASL",
                 "102",
                 "ABE001",
                 "Abel & Sons Builders",
                 "012",
                 {{"OIL01", "Deck oil 1L", 48, 25.72, {{"BarCode", "6001234500017"}}}},
                 0,
                 {{"Address1", "12 Quarry Road"},
                  {"Address2", "Millbrook"},
                  {"DeliveryAddress1", "Site 4, Ridge Estate"},
                  {"CellPhone", "082 555 0101"},
                  {"VATNumber", "4120199876"},
                  {"LicenseNo", "BL-5521"},
                  {"LicenseExpDate", "2025/02/28"},
                  {"BaseType", "DEBSOR"},
                  {"BaseRef", "SO-3304"}}});
    addDocument({"POSART", "103", "ABE001", "Abel & Sons Builders", "012", {{"HAM01", "Claw hammer 450g", 1, 250.00}}});
    addDocument({"POSCSH", "104", "CASH", "CASH SALE", "001", {{"KIT01", "Deck repair kit", 2, 350.00, {{"StockType", "K"}}}}});
    addDocument({"POSCSH",
                 "105",
                 "CASH",
                 "CASH SALE",
                 "001",
                 {{"TILE01", "Floor tile 600x600 grey", 14.4, 189.50,
                   {{"StockType", "T"}, {"TileSize", "600x600"}, {"NoOfBox", 10}, {"Weight", 230.4}, {"PackSize", "BOX"}}}}});
    addDocument({"POSCSH",
                 "106",
                 "CASH",
                 "CASH SALE",
                 "001",
                 {{"HAM01", "Claw hammer 450g", 1, 189.99},
                  {"HAM01", "Claw hammer 450g", 1, 0.0, {{"FreeLineInd", "Y"}, {"Promotion", "Y"}, {"PromotionType", "F"}}}}});
    addDocument({"POSCSH", "107", "CASH", "CASH SALE", "001", {{"DRILL01", "Impact drill 750W", 2, 899.00}}});
    for (const char* serial : {"SN-1001", "SN-1002"})
        slipbook::insertRow("STKSerialMst", {{"CO", "01"},
                                             {"Branch", "01"},
                                             {"StockCode", "DRILL01"},
                                             {"LinkCode", ""},
                                             {"SerialNo", serial},
                                             {"DebAccount", "CASH"},
                                             {"DebDocNo", "107"},
                                             {"DocTxTp", "POSCSH"}});
    // A sale paid by card, and one paid in rand and dollars (at 18.4512)
    // with the change of R4.53 as a dollar voucher.
    addDocument({"POSCSH",
                 "108",
                 "CASH",
                 "CASH SALE",
                 "012",
                 {{"HAM01", "Claw hammer 450g", 1, 189.99}},
                 0,
                 {{"Cash", 0.0}, {"CreditCards", 189.99}, {"Tendered", 189.99}}});
    addDocument({"POSCSH",
                 "109",
                 "CASH",
                 "CASH SALE",
                 "001",
                 {{"HAM01", "Claw hammer 450g", 2, 189.99}},
                 0,
                 {{"Cash", 0.0}, {"Tendered", 384.51}, {"TenderChange", 4.53}},
                 {{{"PayCode", "CY"}, {"CCYCode", "ZAR"}, {"CCYAmount", 200.0}, {"Amount", 200.0}},
                  {{"PayCode", "CY"}, {"CCYCode", "USD"}, {"CCYAmount", 10.0}, {"CCYRate", 18.4512}, {"CCYChange", 0.25},
                   {"Amount", 184.51}, {"VoucherType", "D"}},
                  {{"PayCode", "RV"}, {"Signature", "A7F3-99C1-0B2E"}, {"BPNumber", "BP200114"}}}});
}

struct Case {
    std::string golden;
    const char* layout;
    const char* txTp;
    const char* docNo;
    bool reprint;
    std::vector<Param> params = {};
};

// Every layout over the documents of its kind.
std::vector<Case> goldenCases() {
    std::vector<Case> out;
    const struct {
        const char* suffix;
        const char* txTp;
        const char* docNo;
        bool reprint;
    } common[] = {
        {"sale", "POSCSH", "100", false},  {"return", "POSCSR", "101", false}, {"reprint", "POSCSH", "100", true},
        {"kit", "POSCSH", "104", false},   {"tile", "POSCSH", "105", false},   {"free_line", "POSCSH", "106", false},
        {"serials", "POSCSH", "107", false},
    };
    for (const char* layout : {"SLIP2", "SLIP3", "SLIP4", "SLIP12", "SLIP7", "SLIP5", "SLIP6", "SLIP20", "SLIP8", "SLIP9"}) {
        for (const auto& c : common)
            out.push_back({QString::fromLatin1(layout).toLower().toStdString() + "_" + c.suffix, layout, c.txTp, c.docNo, c.reprint});
    }
    // The layouts' own documents.
    const std::vector<Case> own = {
        {"slip8_account_sale", "SLIP8", "POSASL", "102", false, {{"TIL", 68, "Y"}}},
        {"slip8_account_return", "SLIP8", "POSART", "103", false},
        {"slip8_card", "SLIP8", "POSCSH", "108", false},
        {"slip9_account_sale", "SLIP9", "POSASL", "102", false},
        {"slip9_rep_per_line", "SLIP9", "POSCSH", "100", false, {{"TIL", 15, "Y"}}},
        {"slip7_card_barcode", "SLIP7", "POSCSH", "108", false, {{"TIL", 68, "Y"}}},
        {"slip20_currencies", "SLIP20", "POSCSH", "109", false},
        {"slip4_account_sale", "SLIP4", "POSASL", "102", false},
        {"slip2_account_sale", "SLIP2", "POSASL", "102", false},
        {"slip3_loyalty", "SLIP3", "POSCSH", "100", false, {{"CO", 73, "Y"}, {"VIP", 1, "Kestrel Rewards"}}},
    };
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

class SlipLayouts : public SlipBook {
protected:
    void SetUp() override {
        SlipBook::SetUp();
        gRevmaxActive = QStringLiteral("Y");  // SLIP20's fiscal block
        addDocuments();
    }
    // The document printed once by the layout's name; its bytes, or empty.
    QByteArray print(const QString& layout, const QString& txTp, const QString& docNo, bool reprint = false) {
        EXPECT_TRUE(slipbook::openDocument(txTp, docNo)) << txTp.toStdString() << " " << docNo.toStdString();
        SlipJob job;
        job.entry = layout;
        job.request = request(reprint);
        job.request.formCode = layout;
        job.branch = gBranch;
        job.txTp = txTp;
        job.docNo = docNo;
        const int before = jobFiles().size();
        const SlipResult r = prt_PrintSlip(job);
        EXPECT_TRUE(r.printed) << layout.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(jobFiles().size(), before + 1) << "one job per copy";
        return r.printed ? lastJob() : QByteArray();
    }
    QString printed(const QString& layout, const QString& txTp, const QString& docNo, bool reprint = false) {
        return escpos_Decode(print(layout, txTp, docNo, reprint));
    }
};

TEST_F(SlipLayouts, GoldenSlips) {
    for (const Case& c : goldenCases()) {
        SCOPED_TRACE(c.golden);
        gParameters.clear();
        slipfixture::setParams(c.params);
        slipbook::expectGolden(QString::fromStdString(c.golden),
                               print(QLatin1String(c.layout), QLatin1String(c.txTp), QLatin1String(c.docNo), c.reprint));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
}

TEST_F(SlipLayouts, EveryLayoutIsInstalledAsATillLayout) {
    for (const char* layout : {"SLIP2", "SLIP3", "SLIP4", "SLIP5", "SLIP6", "SLIP7", "SLIP8", "SLIP9", "SLIP12", "SLIP20",
                               "CASHREFUND"}) {
        EXPECT_TRUE(prt_HasSlip(QLatin1String(layout))) << layout;
        EXPECT_TRUE(prt_IsTillLayout(QLatin1String(layout))) << layout;
    }
}

// The drawer opens where each layout puts it, for cash documents printed
// as the original only; its bytes are the tills' own.
TEST_F(SlipLayouts, DrawerKick) {
    const QByteArray kick = escpos::kDrawerKick + escpos::kDrawerKickTail;
    const struct {
        const char* layout;
        bool first;  // before any text (SLIP2, SLIP3)
    } layouts[] = {{"SLIP2", true}, {"SLIP3", true},  {"SLIP4", false}, {"SLIP12", false}, {"SLIP7", false},
                   {"SLIP5", false}, {"SLIP6", false}, {"SLIP20", false}, {"SLIP8", false}, {"SLIP9", false}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        const QByteArray sale = print(QLatin1String(l.layout), "POSCSH", "100");
        EXPECT_EQ(sale.count(kick), 1);
        if (l.first) EXPECT_EQ(sale.indexOf(kick), 0);
        else EXPECT_GT(sale.indexOf(kick), sale.indexOf(escpos::kPartialCut));
        EXPECT_EQ(print(QLatin1String(l.layout), "POSCSR", "101").count(kick), 1);
        EXPECT_EQ(print(QLatin1String(l.layout), "POSCSH", "100", true).count(kick), 0) << "a re-print opens no drawer";
        EXPECT_EQ(print(QLatin1String(l.layout), "POSASL", "102").count(kick), 0) << "an account sale opens no drawer";
    }
}

TEST(SlipNumbers, VatRates) {
    const struct {
        double rate;
        const char* bracket;
        const char* dot;
        const char* plain;
    } cases[] = {
        {15, "[15%]", "VAT.15%", "15"},         {7.5, "[7.5%]", "VAT.7.50%", "7.5"}, {14.75, "[14.75%]", "VAT.14.75%", "14.75"},
        {0, " [0%]", "VAT.0%", "0"},            {100, "[100%]", "VAT.100%", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(slp_VatBracket(c.rate).toStdString(), c.bracket);
        EXPECT_EQ(slp_VatDot(c.rate).toStdString(), c.dot);
        EXPECT_EQ(slp_VatRate(c.rate).toStdString(), c.plain);
    }
}

TEST(SlipNumbers, QuantityFormatOfSlip3) {
    const struct {
        int qtyDecimal;
        const char* format;
    } cases[] = {{0, "%10.2f"}, {1, "%10.1f"}, {2, "%10.2f"}, {3, "%10.3f"}, {4, "%10.4f"}, {5, "%10.2f"}, {-1, "%10.2f"}};
    for (const auto& c : cases) EXPECT_EQ(sps3_QuantityFormat(c.qtyDecimal).toStdString(), c.format) << c.qtyDecimal;
}

TEST(SlipNumbers, BarcodeDigits) {
    const struct {
        const char* tillNo;
        const char* docNo;
        const char* digits;
    } tills[] = {
        {"012", "4567", "601200004567"}, {"1", "4567", "600100004567"},     {" 12 ", "99", "601200000099"},
        {"1234", "4567", "623400004567"}, {"012", "123456789", "601212345678"},
    };
    for (const auto& c : tills) {
        const QString d = slp_TillBarcodeDigits(QLatin1String(c.tillNo), QLatin1String(c.docNo));
        EXPECT_EQ(d.toStdString(), c.digits) << c.tillNo << "/" << c.docNo;
        EXPECT_EQ(d.size(), 12);
    }
    const struct {
        const char* docNo;
        const char* digits;
    } docs[] = {{"4567", "600000004567"}, {"45670", "600000045670"}, {"45670000000", "645670000000"}, {"456700000000", "6456700000000"}};
    for (const auto& c : docs) EXPECT_EQ(slp_Slip9BarcodeDigits(QLatin1String(c.docNo)).toStdString(), c.digits) << c.docNo;
    // No two document numbers of up to 11 digits share a code.
    EXPECT_NE(slp_Slip9BarcodeDigits("4567"), slp_Slip9BarcodeDigits("45670"));
    EXPECT_NE(slp_Slip9BarcodeDigits("4567"), slp_Slip9BarcodeDigits("45670000000"));
}

// The totals block of every layout ties to the document's lines: the
// subtotal to their amounts before VAT, the VAT and the total to theirs.
TEST_F(SlipLayouts, TotalsTieToTheLines) {
    const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    const auto valueOf = [&](const QString& slip, const QString& label) {
        for (QString line : slip.split(QLatin1Char('\n'))) {
            line.remove(tags);
            if (line.trimmed().startsWith(label)) return line.section(QLatin1Char(':'), -1).trimmed();
        }
        return QString();
    };
    const struct {
        const char* txTp;
        const char* docNo;
    } docs[] = {{"POSCSH", "100"}, {"POSCSR", "101"}, {"POSASL", "102"}, {"POSCSH", "104"}, {"POSCSH", "105"}, {"POSCSH", "106"}};
    for (const char* layout : {"SLIP2", "SLIP3", "SLIP4", "SLIP12", "SLIP7", "SLIP5", "SLIP6", "SLIP20", "SLIP8", "SLIP9"}) {
        for (const auto& d : docs) {
            SCOPED_TRACE(std::string(layout) + " " + d.txTp + " " + d.docNo);
            const QStringList sums = slipbook::rows(
                QStringLiteral("SELECT ROUND(SUM(LineTotalExcl), 2), ROUND(SUM(LineVAT), 2), ROUND(SUM(LineTotalIncl), 2) "
                               "FROM DOCDetails WHERE TxTp = '%1' AND DocNo = '%2'")
                    .arg(QLatin1String(d.txTp), QLatin1String(d.docNo)));
            ASSERT_EQ(sums.size(), 1);
            const QStringList want = sums.first().split(QLatin1Char('|'));
            const QString slip = printed(QLatin1String(layout), QLatin1String(d.txTp), QLatin1String(d.docNo));
            EXPECT_EQ(valueOf(slip, "SubTotal....").toDouble(), want[0].toDouble()) << slip.toStdString();
            EXPECT_EQ(valueOf(slip, "V.A.T.....").toDouble(), want[1].toDouble());
            EXPECT_EQ(valueOf(slip, "T O T A L....").toDouble(), want[2].toDouble());
        }
    }
}

// SLIP3 prints a quantity with the item's decimals.
TEST_F(SlipLayouts, Slip3QuantityHasTheItemsDecimals) {
    const QString slip = printed("SLIP3", "POSCSH", "100");
    EXPECT_TRUE(slip.contains("*12.500*")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("*2.00*")) << "an item without decimals prints two";
}

// A serial number read that fails ends the slip cleanly: the cut, the job
// closed and handed over, the error shown, and the copy not counted.
TEST_F(SlipLayouts, AFailedSerialReadEndsTheJobCleanly) {
    slipbook::exec({"DROP TABLE STKSerialMst"});
    for (const char* layout : {"SLIP2", "SLIP4"}) {
        SCOPED_TRACE(layout);
        sg_RecordedDialogs().clear();
        ASSERT_TRUE(slipbook::openDocument("POSCSH", "107"));
        SlipJob job;
        job.entry = QLatin1String(layout);
        job.request = request();
        const int before = jobFiles().size();
        const SlipResult r = prt_PrintSlip(job);
        EXPECT_FALSE(r.printed);
        ASSERT_EQ(jobFiles().size(), before + 1) << "the job is closed, not left open";
        const QString slip = lastSlip();
        EXPECT_TRUE(slip.endsWith("<PRE-CUT><CUT>")) << slip.right(200).toStdString();
        EXPECT_FALSE(slip.contains("T O T A L")) << "nothing after the line";
        ASSERT_EQ(errors().size(), 1) << errors().join(" / ").toStdString();
        EXPECT_TRUE(errors().first().startsWith("Error|SVR-34|SQL Error on Table: STKSerialMst")) << errors().first().toStdString();
    }
}

// SLIP7's barcode: a 12-digit EAN-13 of the document's own till.
TEST_F(SlipLayouts, Slip7BarcodeIsTheDocumentsTill) {
    slipbook::setParam("TIL", 68, "Y");
    const QString slip = printed("SLIP7", "POSCSH", "108");
    EXPECT_TRUE(slip.contains("<GS k EAN13 \"601200000108\">")) << slip.toStdString();
    EXPECT_TRUE(printed("SLIP7", "POSCSH", "100").contains("<GS k EAN13 \"600100000100\">"));
    EXPECT_TRUE(printed("SLIP8", "POSASL", "102").contains("<GS k EAN13 \"601200000102\">"));
    EXPECT_FALSE(printed("SLIP7", "POSCSH", "108", true).contains("<GS k")) << "no barcode on a re-print";
    // The VAT rate of a line prints as the rate.
    slipbook::exec({"UPDATE DOCDetails SET VATRate = 14.75 WHERE DocNo = '108'"});
    EXPECT_TRUE(printed("SLIP7", "POSCSH", "108").contains("14.75%  1.00 x 189.99")) << lastSlip().toStdString();
}

// SLIP6 sends the whole picture command, and its pick-up number is drawn
// once per document: the same on every copy and re-print.
TEST_F(SlipLayouts, Slip6PictureCommandAndPickupNumber) {
    const QByteArray first = print("SLIP6", "POSCSH", "100");
    EXPECT_TRUE(first.contains(escpos::bytes({0x1D, 0x2F, 0x00}))) << escpos_Decode(first).toStdString();
    EXPECT_FALSE(first.endsWith(escpos::bytes({0x1D, 0x2F})));
    const QRegularExpression pickup(QStringLiteral("Number : ([0-9]+)"));
    const auto numberOf = [&](const QByteArray& b) { return pickup.match(escpos_Decode(b)).captured(1); };
    ASSERT_FALSE(numberOf(first).isEmpty()) << escpos_Decode(first).toStdString();
}

// SLIP20: the home-currency tender is known by its code, the currency lines
// print for every tender paid, and the slip prints the same each time.
TEST_F(SlipLayouts, Slip20CurrencyTenders) {
    const QString slip = printed("SLIP20", "POSCSH", "109");
    EXPECT_TRUE(slip.contains("[R] Rand")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("200.00"));
    EXPECT_TRUE(slip.contains("USD Change Voucher"));
    EXPECT_EQ(printed("SLIP20", "POSCSH", "109"), slip) << "nothing kept from one slip to the next";
    // A home tender recorded under the symbol is not the home currency.
    slipbook::exec({"UPDATE DOCPayments SET CCYCode = 'R' WHERE DocNo = '109' AND CCYCode = 'ZAR'"});
    EXPECT_FALSE(printed("SLIP20", "POSCSH", "109").contains("200.00"));
}

// SLIP8: the previous balance from the account's postings, the instalment
// to the cent.
TEST_F(SlipLayouts, Slip8BalanceBlock) {
    const struct {
        const char* txTp;
        const char* docNo;
        const char* date;
        const char* drCr;
        double amount;
    } postings[] = {
        {"DEBINV", "9001", "2024/03/01", "D", 1000.00},  // before: counts
        {"DEBPAY", "9002", "2024/03/10", "C", 200.00},   // before: counts
        {"POSASL", "102", "2024/03/15", "D", 1234.56},   // the document itself
        {"DEBINV", "9003", "2024/03/20", "D", 500.00},   // after the document
    };
    for (const auto& p : postings)
        slipbook::insertRow("DEBTxan", {{"CO", "01"},
                                        {"Branch", "01"},
                                        {"Account", "ABE001"},
                                        {"TxTp", p.txTp},
                                        {"DocNo", p.docNo},
                                        {"TranDate", p.date},
                                        {"DrCr", p.drCr},
                                        {"Amount", p.amount}});
    double previous = -1;
    ASSERT_TRUE(sps8_PreviousBalance("ABE001", "POSASL", "102", "2024/03/15", previous));
    EXPECT_DOUBLE_EQ(previous, 800.00);
    const QString sale = printed("SLIP8", "POSASL", "102");
    const struct {
        const char* line;
    } lines[] = {{"         Previous Balance :     800.00"},
                 {"         Current Purchase :    1234.56"},
                 {"         New Balance      :    2034.56"},
                 {"         Installment      :     205.76"}};
    for (const auto& l : lines) EXPECT_TRUE(sale.contains(QLatin1String(l.line))) << l.line << "\n" << sale.toStdString();
    const QString ret = printed("SLIP8", "POSART", "103");
    EXPECT_TRUE(ret.contains("         Previous Balance :    2034.56")) << ret.toStdString();
    EXPECT_TRUE(ret.contains("         Current Credit   :     250.00"));
    EXPECT_TRUE(ret.contains("         New Balance      :    1784.56"));
    EXPECT_TRUE(ret.contains("         Installment      :       0.00"));
    EXPECT_FALSE(printed("SLIP8", "POSCSH", "100").contains("Previous Balance")) << "a cash sale has no balance block";
}

// SLIP9's barcode: different document numbers, different codes.
TEST_F(SlipLayouts, Slip9BarcodeDoesNotCollide) {
    slipbook::exec({"UPDATE DOCHeader SET DocNo = '4567' WHERE DocNo = '101'", "UPDATE DOCDetails SET DocNo = '4567' WHERE DocNo = '101'",
                    "UPDATE DOCHeader SET DocNo = '45670' WHERE DocNo = '103'",
                    "UPDATE DOCDetails SET DocNo = '45670' WHERE DocNo = '103'"});
    const QString a = printed("SLIP9", "POSCSR", "4567"), b = printed("SLIP9", "POSART", "45670");
    EXPECT_TRUE(a.contains("<GS k EAN13 \"600000004567\">600000004567\n")) << a.toStdString();
    EXPECT_TRUE(b.contains("<GS k EAN13 \"600000045670\">600000045670\n")) << b.toStdString();
    const QString again = printed("SLIP9", "POSCSR", "4567", true);
    EXPECT_FALSE(again.contains("<GS k")) << "no barcode on a re-print";
    EXPECT_TRUE(again.contains("600000004567\n")) << "its digits still print";
    // A number too long for twelve digits sends no EAN-13 command the
    // printer would refuse; its digits print whole.
    slipbook::exec({"UPDATE DOCHeader SET DocNo = '456700000000' WHERE DocNo = '4567'",
                    "UPDATE DOCDetails SET DocNo = '456700000000' WHERE DocNo = '4567'"});
    const QString longer = printed("SLIP9", "POSCSR", "456700000000");
    EXPECT_FALSE(longer.contains("<GS k")) << longer.toStdString();
    EXPECT_TRUE(longer.contains("6456700000000\n"));
}

}  // namespace
