// The VAT figures of the demo's documents, to the cent, at scale 1 and at a
// larger scale: a header's VAT, its totals with and without VAT and its
// exempt part are its lines' own; TotalTaxable holds what the suite keeps
// in it, the value with VAT of the lines that are not exempt (zero-rated
// lines too: TotalExcl - TotalExempt + TotalVAT, which the VAT201 return
// reads as its inclusive sales); a document without lines holds its total
// there when it carries VAT and nothing when it carries none; and the
// rules catch a cent.
#include "demo/support/DemoTestSupport.h"

#include <gtest/gtest.h>

using namespace demotest;

namespace {

// Per document, the sums of the lines its header totals (every line but
// the text lines, H): all of them, the exempt ones (code E) and those that
// are not exempt, with their VAT.
#define DEMO_VAT_LINES                                                                                                      \
    "(SELECT CO, Branch, TxTp, DocNo, ROUND(SUM(LineTotalExcl), 2) AS Excl, ROUND(SUM(LineVAT), 2) AS VAT, "                 \
    "ROUND(SUM(LineTotalIncl), 2) AS Incl, ROUND(SUM(CASE WHEN VATCode = 'E' THEN LineTotalExcl ELSE 0 END), 2) AS Exempt, " \
    "ROUND(SUM(CASE WHEN VATCode = 'E' THEN 0 ELSE LineTotalIncl END), 2) AS Taxable FROM DOCDetails WHERE StockType <> 'H' " \
    "GROUP BY CO, Branch, TxTp, DocNo) L ON L.CO = H.CO AND L.Branch = H.Branch AND L.TxTp = H.TxTp AND L.DocNo = H.DocNo"

const DemoRule kVatFigures[] = {
    {"documents whose VAT is not their lines' VAT to the cent",
     "SELECT H.TxTp, H.DocNo, H.TotalVAT, L.VAT FROM DOCHeader H INNER JOIN " DEMO_VAT_LINES " WHERE ABS(H.TotalVAT - L.VAT) > 0.005"},
    {"documents whose totals without and with VAT are not their lines' to the cent",
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H INNER JOIN " DEMO_VAT_LINES
     " WHERE ABS(H.TotalExcl - L.Excl) > 0.005 OR ABS(H.TotalIncl - L.Incl) > 0.005"},
    {"documents whose exempt part is not their exempt lines",
     "SELECT H.TxTp, H.DocNo, H.TotalExempt, L.Exempt FROM DOCHeader H INNER JOIN " DEMO_VAT_LINES
     " WHERE ABS(H.TotalExempt - L.Exempt) > 0.005"},
    {"documents whose taxable value is not their lines that are not exempt, with VAT",
     "SELECT H.TxTp, H.DocNo, H.TotalTaxable, L.Taxable FROM DOCHeader H INNER JOIN " DEMO_VAT_LINES
     " WHERE ABS(H.TotalTaxable - L.Taxable) > 0.005"},
    {"documents with lines whose taxable value is not their total less VAT less exempt, plus VAT",
     "SELECT H.TxTp, H.DocNo FROM DOCHeader H INNER JOIN " DEMO_VAT_LINES
     " WHERE ABS(H.TotalTaxable - (H.TotalExcl - H.TotalExempt + H.TotalVAT)) > 0.005"},
    {"documents without lines whose taxable value is neither their total (with VAT) nor nothing (without)",
     "SELECT H.TxTp, H.DocNo, H.TotalTaxable FROM DOCHeader H LEFT OUTER JOIN " DEMO_VAT_LINES
     " WHERE L.DocNo IS NULL AND ABS(H.TotalTaxable - CASE WHEN H.TotalVAT <> 0 THEN H.TotalIncl - H.TotalExempt ELSE 0 END) > 0.005"},
    {"exempt lines that carry VAT", "SELECT TxTp, DocNo, [LineNo] FROM DOCDetails WHERE VATCode = 'E' AND LineVAT <> 0"},
};

// The rules have every kind to look at.
const DemoRule kPresent[] = {
    {"sales with exempt, zero-rated and standard-rated lines",
     "SELECT 1 FROM DOCDetails WHERE TxTp IN ('POSCSH', 'POSCSR') AND StockType <> 'H' HAVING COUNT(DISTINCT VATCode) >= 3"},
    {"documents whose taxable value is not their total (exempt lines)", "SELECT 1 FROM DOCHeader WHERE TotalExempt > 0 AND TotalVAT > 0"},
    {"returns with taxable value", "SELECT 1 FROM DOCHeader WHERE TxTp IN ('POSCSR', 'POSART') AND TotalTaxable > 0"},
    {"documents without lines, with and without VAT",
     "SELECT 1 FROM DOCHeader H WHERE NOT EXISTS (SELECT 1 FROM DOCDetails D WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.TxTp = "
     "H.TxTp AND D.DocNo = H.DocNo) HAVING SUM(CASE WHEN TotalVAT <> 0 THEN 1 ELSE 0 END) > 0 AND SUM(CASE WHEN TotalVAT = 0 AND "
     "TotalIncl <> 0 THEN 1 ELSE 0 END) > 0"},
};

QLatin1String rule(const char* what) { return ruleOf(kVatFigures, what); }

}  // namespace

TEST(DemoVatFigures, HoldAtScaleOne) {
    sharedDemo();
    expectRulesHold(sharedDemoDir(), kVatFigures);
    expectPresent(sharedDemoDir(), kPresent);
}

TEST(DemoVatFigures, HoldAtALargerScale) {
    expectRulesHold(largerDemoDir(), kVatFigures);
    expectPresent(largerDemoDir(), kPresent);
}

// A cent off is a fault: a header's VAT a cent above its lines', a taxable
// value without its VAT, a line-less slip's taxable value left out.
TEST(DemoVatFigures, TheRulesFindACent) {
    sharedDemo();
    auto conn = openDemoDatabase(sharedDemoDir(), QLatin1String(brt::demo::kRetailDB));
    const QString firstSale = QStringLiteral(
        "(SELECT MIN(H.RecID) FROM DOCHeader H WHERE H.TxTp = 'POSCSH' AND H.TotalVAT > 0 AND EXISTS (SELECT 1 FROM DOCDetails D "
        "WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.TxTp = H.TxTp AND D.DocNo = H.DocNo))");
    struct Case {
        const char* change;
        const char* rule;
    } cases[] = {
        {"TotalVAT = TotalVAT + 0.01", "documents whose VAT is not their lines' VAT to the cent"},
        {"TotalTaxable = TotalExcl - TotalExempt", "documents whose taxable value is not their lines that are not exempt, with VAT"},
        {"TotalTaxable = TotalExcl - TotalExempt", "documents with lines whose taxable value is not their total less VAT less exempt, plus VAT"},
        {"TotalExempt = TotalExempt + 0.01", "documents whose exempt part is not their exempt lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(rowsOf(*conn, rule(c.rule)).isEmpty());
        conn->beginTransaction();
        conn->execute(QStringLiteral("UPDATE DOCHeader SET %1 WHERE RecID = %2").arg(QLatin1String(c.change), firstSale));
        EXPECT_EQ(rowsOf(*conn, rule(c.rule)).size(), 1) << c.rule;
        conn->rollback();
    }
    const QLatin1String lineless =
        rule("documents without lines whose taxable value is neither their total (with VAT) nor nothing (without)");
    ASSERT_TRUE(rowsOf(*conn, lineless).isEmpty());
    conn->beginTransaction();
    conn->execute(QStringLiteral("UPDATE DOCHeader SET TotalTaxable = 0 WHERE RecID = (SELECT MIN(RecID) FROM DOCHeader WHERE TxTp = "
                                 "'POSLPM' AND TotalVAT > 0)"));
    EXPECT_EQ(rowsOf(*conn, lineless).size(), 1) << "a laybye payment with VAT and no taxable value";
    conn->rollback();
}
