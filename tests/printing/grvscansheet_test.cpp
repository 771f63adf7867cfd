// The GRV scan sheet (repSTK299RI): every scan row of a demo voucher, in
// the scans' order, under the header of the voucher and the first scan's
// creditor, warehouse and buyer, each read here.
#include "printing/support/GrvPrintFixture.h"

#include "core/SysFuncText.h"

namespace {

using brt::demo::grvSheetsNo;

class GrvScanSheet : public GrvPrintFixture {};

TEST_F(GrvScanSheet, EveryScanUnderTheVouchersHeader) {
    const int grv = grvSheetsNo(0, 0);
    ASSERT_TRUE(print("repSTK299RI", "ABR001", grv).ok) << errors().join('\n').toStdString();
    ASSERT_EQ(request.repName, QStringLiteral("STK299I"));
    ASSERT_EQ(sets.size(), 1u);
    const auto scans = query(QStringLiteral("SELECT * FROM STKGRVDScan WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                             QString::number(grv) + QStringLiteral(" ORDER BY RecID"));
    const Row head = query(QStringLiteral("SELECT * FROM STKGRVHead WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                           QString::number(grv))
                         .at(0);
    const Row crd = query("SELECT Name, Buyer FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = 'ABR001'").at(0);
    ASSERT_EQ(sets[0].size(), scans.size());
    ASSERT_GE(scans.size(), 3u);
    bool longNote = false;
    for (size_t i = 0; i < scans.size(); ++i) {
        const Row& s = scans[i];
        const Row& p = sets[0][i];
        SCOPED_TRACE(s.text("StockCode").toStdString());
        EXPECT_EQ(p.text("StockCode"), s.text("StockCode"));
        EXPECT_EQ(p.number("ScanQty"), s.number("ScanQty"));
        EXPECT_EQ(p.number("OrdQty"), s.number("OrdQty"));
        EXPECT_EQ(p.number("InvQty"), s.number("InvQty"));
        EXPECT_EQ(p.text("Notes"), s.text("Notes"));
        longNote = longNote || s.text("Notes").size() == 250;
        EXPECT_EQ(p.text("Account"), "ABR001");
        EXPECT_EQ(p.text("Name"), crd.text("Name"));
        EXPECT_EQ(p.text("BuyerCode"), crd.text("Buyer"));
        for (const char* c : {"GRVDate", "DocNo", "DocType", "GRVStatus", "TaxIndicator", "WH"}) EXPECT_EQ(p.text(c), head.text(c)) << c;
        EXPECT_EQ(p.text("DocReference"), head.text("DocReference").left(20));
        EXPECT_EQ(p.text("GRVNo"), QString::number(grv));
    }
    EXPECT_TRUE(longNote) << "the demo has no note of 250 characters";
}

TEST_F(GrvScanSheet, NoScansNoSheet) {
    struct Case {
        const char* account;
        int grvNo;
    };
    for (const Case& c : {Case{"CAP001", grvSheetsNo(0, 1)}, Case{"CAP001", grvSheetsNo(0, 0)}, Case{"ABR001", 99999999}}) {
        EXPECT_FALSE(print("repSTK299RI", c.account, c.grvNo).ok);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(errors().isEmpty());
    }
}

TEST_F(GrvScanSheet, PdfShowsHeadingNoteAndTotal) {
    ASSERT_TRUE(print("repSTK299RI", "ABR001", grvSheetsNo(0, 0)).ok);
    ASSERT_FALSE(pdfPath.isEmpty()) << runError.toStdString();
    EXPECT_FALSE(workTablesLeft());
    const QString text = pdfText(pdfPath);
    for (const char* s : {"SCAN SHEET", "INV-7731/0", "Two lengths short", "End of the note...", "Total: 6 lines"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

}  // namespace
