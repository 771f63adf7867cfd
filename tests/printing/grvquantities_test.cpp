// The GRV quantities print (repSTK299RH): one row per scan of a line that
// is not a return, with its marks worked out here from the voucher's lines
// and scans, the header's count of every line read, and the marks' rules as
// a table.
#include "printing/support/GrvPrintFixture.h"

#include "core/SysFuncText.h"
#include "printing/GrvSheets.h"

namespace {

using brt::demo::grvSheetsNo;

class GrvQuantities : public GrvPrintFixture {};

TEST_F(GrvQuantities, MarksOfAScannedLine) {
    struct Case {
        double recv, inv, ord, scan;
        const char* status;
        const char* warning;
        const char* text;
    };
    const Case cases[] = {
        {5, 5, 5, 5, "", "", ""},
        {0, 5, 5, 0, "", "***", "Not.Scanned"},
        {3, 5, 5, 3, "1", "***", "Short.Del"},
        {0, 5, 5, 2, "2", "***", "Over.Del"},
        {0, 0, 0, 1, "", "", "Not.Recv"},
        {4, 4, 4, 4, "3", "", "Not.Ord"},
        {4, 4, 4, 4, " 4 ", "", "Not.On.GRV"},
        {4, 4, 4, 4, "5", "", "Not.On.GRV"},
        {0, 0, 0, 3, "7", "", "Not.Recv"},
        {4, 4, 5, 4, "", "***", ""},
        {4, 5, 4, 4, "", "***", ""},
        {2, 2, 2, 0, "1", "", "Not.Scanned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("recv %1 inv %2 ord %3 scan %4 status '%5'").arg(c.recv).arg(c.inv).arg(c.ord).arg(c.scan).arg(c.status).toStdString());
        EXPECT_EQ(repH_STK299RH_Warning(c.recv, c.inv, c.ord), QLatin1String(c.warning));
        EXPECT_EQ(repH_STK299RH_Status(c.recv, c.scan, QLatin1String(c.status)), QLatin1String(c.text));
    }
}

TEST_F(GrvQuantities, ARowPerScanOfEveryLineButTheReturns) {
    const int grv = grvSheetsNo(0, 0);
    ASSERT_TRUE(print("repSTK299RH", "ABR001", grv).ok) << errors().join('\n').toStdString();
    ASSERT_EQ(request.repName, QStringLiteral("STK299H"));
    ASSERT_EQ(sets.size(), 2u);
    const auto lines = query(QStringLiteral("SELECT * FROM STKGRVDetl WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                             QString::number(grv) + QStringLiteral(" ORDER BY RecID"));
    const auto scans = query(QStringLiteral("SELECT * FROM STKGRVDScan WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                             QString::number(grv) + QStringLiteral(" ORDER BY RecID"));
    QStringList expected;
    int read = 0;
    for (const Row& l : lines)
        for (const Row& s : scans) {
            if (s.text("StockCode") != l.text("StockCode") || s.text("LinkCode") != l.text("LinkCode")) continue;
            ++read;
            if (l.text("ReturnLine") == "Y") continue;
            const double recv = l.number("RecvQty"), inv = l.number("InvQty"), ord = l.number("OrderQty"), scan = s.number("ScanQty");
            QString state = recv == 0 ? "Not.Recv" : "";
            if (s.text("Status") == "1") state = "Short.Del";
            if (s.text("Status") == "2") state = "Over.Del";
            if (scan == 0) state = "Not.Scanned";
            expected << QStringList{l.text("StockCode"), QString::number(recv), QString::number(inv), QString::number(ord), QString::number(scan),
                                    state, recv == inv && inv == ord ? "" : "***", l.text("Barcode"), l.text("SuppCode")}
                            .join('|');
        }
    QStringList printed;
    for (const Row& r : sets[1])
        printed << QStringList{r.text("PrintCode"), QString::number(r.number("RecvQty")), QString::number(r.number("InvQty")),
                               QString::number(r.number("OrdQty")), QString::number(r.number("ScanQty")), r.text("Status"), r.text("Warning"),
                               r.text("Barcode"), r.text("SuppCode")}
                       .join('|');
    EXPECT_EQ(printed, expected);
    // The demo voucher holds every state: a line scanned twice, one not scanned, a return.
    EXPECT_EQ(expected.size(), 5);
    const QString all = printed.join('\n');
    for (const char* s : {"Short.Del", "Over.Del", "Not.Scanned"}) EXPECT_TRUE(all.contains(QLatin1String(s))) << s;
    EXPECT_FALSE(all.contains("GDN7001")) << "a line without a scan was printed";
    EXPECT_FALSE(all.contains("PLB4003")) << "a return line was printed";

    ASSERT_EQ(sets[0].size(), 1u);
    const Row& h = sets[0][0];
    EXPECT_EQ(h.number("DetLines"), read);
    EXPECT_EQ(h.number("ShtLines"), 0);
    const Row crd = query("SELECT T0.Name, T0.Buyer, T1.BuyerName FROM CRDMaster T0 LEFT JOIN CrdBuyers T1 ON T1.CO = T0.CO AND T1.BuyerCode = "
                          "T0.Buyer WHERE T0.CO = '01' AND T0.Branch = 'HO' AND T0.Account = 'ABR001'")
                        .at(0);
    EXPECT_EQ(h.text("Name"), crd.text("Name"));
    EXPECT_EQ(h.text("BuyerCode"), crd.text("Buyer"));
    EXPECT_EQ(h.text("BuyerName"), crd.text("BuyerName"));
    const auto wh = query("SELECT WHName FROM SysWH WHERE CO = '01' AND Branch = '01' AND WH = '01'");
    ASSERT_FALSE(wh.empty());
    EXPECT_EQ(h.text("WHName"), wh[0].text("WHName").left(20));
    EXPECT_FALSE(workTablesLeft());
}

TEST_F(GrvQuantities, AVoucherWithoutScansPrintsNothing) {
    for (const auto& [account, grv] : {std::pair{"CAP001", grvSheetsNo(0, 1)}, std::pair{"CAP001", grvSheetsNo(0, 0)}}) {
        EXPECT_FALSE(print("repSTK299RH", account, grv).ok);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(errors().isEmpty());
    }
}

TEST_F(GrvQuantities, PdfShowsHeadingLineMarkAndTotal) {
    ASSERT_TRUE(print("repSTK299RH", "ABR001", grvSheetsNo(0, 0)).ok);
    ASSERT_FALSE(pdfPath.isEmpty()) << runError.toStdString();
    const QString text = pdfText(pdfPath);
    for (const char* s : {"GRV QUANTITIES", "INV-7731/0", "Short.Del", "***", "Total: 5 lines"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

}  // namespace
