// The GRV claim sheet (repSTK299RD): the claim lines of a demo voucher
// against the claims table read here, the header's discount and difference
// worked out here from the voucher, the creditor's terms, and the prints
// that must not come out.
#include "printing/support/GrvPrintFixture.h"

#include "core/SysFuncText.h"
#include "printing/GrvSheets.h"

#include <cmath>

namespace {

using brt::demo::grvSheetsNo;

class GrvClaimSheet : public GrvPrintFixture {
protected:
    void SetUp() override {
        GrvPrintFixture::SetUp();
        slipfixture::setParam(QStringLiteral("CO"), 1, QStringLiteral("15"));
        slipfixture::setParam(QStringLiteral("CRD"), 6, QString());
    }
    Row header(int grvNo) {
        return query(QStringLiteral("SELECT * FROM STKGRVHead WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKGRV' AND GRVNo = ") +
                     QString::number(grvNo))
            .at(0);
    }
    // The voucher's claims by reason, without those of the excluded code.
    QStringList claims(int grvNo, const QString& excluded) {
        QStringList out;
        for (const Row& r : query(QStringLiteral("SELECT * FROM STKGRVDClm WHERE CO = '01' AND Branch = '01' AND GRVNo = ") + QString::number(grvNo)))
            if (r.text("ClaimCode") != excluded)
                out << r.text("ClaimDesc") + '|' + r.text("StockCode") + '|' + r.text("ClaimCode") + '|' + QString::number(r.number("Quantity"));
        out.sort();
        return out;
    }
    QStringList printedClaims() const {
        QStringList out;
        for (const Row& r : sets.at(1))
            out << r.text("CLAIMDESC") + '|' + r.text("STOCKCODE") + '|' + r.text("CLAIMCODE") + '|' + QString::number(r.number("QUANTITY"));
        return out;
    }
};

TEST_F(GrvClaimSheet, ClaimLinesInReasonOrderWithoutTheExcludedCode) {
    const int grv = grvSheetsNo(0, 0);
    struct Case {
        const char* param;  // CRD 6 as the session holds it
        const char* excluded;
    };
    for (const Case& c : {Case{"", ""}, Case{"REBATE", "REBATE"}, Case{" REBATE ", "REBATE"}, Case{"DAMAGE", "DAMAGE"}}) {
        SCOPED_TRACE(c.param);
        slipfixture::setParam(QStringLiteral("CRD"), 6, QLatin1String(c.param));
        ASSERT_TRUE(print("repSTK299RD", "ABR001", grv).ok) << errors().join('\n').toStdString();
        ASSERT_EQ(request.repName, QStringLiteral("STK299D"));
        ASSERT_EQ(sets.size(), 2u);
        const QStringList expected = claims(grv, QLatin1String(c.excluded));
        EXPECT_EQ(printedClaims(), expected);
        EXPECT_LT(expected.size(), *c.excluded ? 3 : 4);
    }
}

TEST_F(GrvClaimSheet, HeaderCarriesTheVoucherTotalsDiscountAndDifference) {
    for (int k : {0, 1}) {
        const int grv = grvSheetsNo(0, k);
        const Row h = header(grv);
        ASSERT_TRUE(print("repSTK299RD", h.text("Account"), grv).ok);
        ASSERT_EQ(sets.at(0).size(), 1u);
        const Row& p = sets[0][0];
        const bool inclusive = h.text("TaxIndicator") == "I";
        const double discount = inclusive ? h.number("GRVDiscount") : std::round(h.number("GRVDiscount") * 1.15 * 1000) / 1000;
        EXPECT_DOUBLE_EQ(p.number("GRVDISCOUNT"), discount);
        EXPECT_NEAR(p.number("DIFFERENCE"), h.number("DocTotalIncl") - h.number("GRVTotalIncl") + discount, 1e-9);
        for (const char* c : {"DOCTOTALEXCL", "DOCTOTALINCL", "DOCTAX", "GRVTOTALEXCL", "GRVTOTALINCL", "GRVTAX"})
            EXPECT_DOUBLE_EQ(p.number(c), h.number(c)) << c;
        for (const char* c : {"CLAIMTOTAL", "REBATETOTAL", "NOTORDERED"}) EXPECT_EQ(p.number(c), 0) << c;
        for (const char* c : {"GRVDATE", "DOCNO", "DOCDATE", "DOCTYPE", "DUEDATE"}) EXPECT_EQ(p.text(c), h.text(c)) << c;
        EXPECT_EQ(p.text("DOCREFERENCE"), h.text("DocReference").left(20));
        EXPECT_EQ(p.text("ACCOUNT"), h.text("Account"));
        const Row crd = query(QStringLiteral("SELECT * FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = ") + sg_Quoted(h.text("Account"))).at(0);
        EXPECT_EQ(p.text("NAME"), crd.text("Name"));
        const QString terms = crd.text("TermFromValue") + (crd.text("TermFromType") == "D" ? " Days " : crd.text("TermFromType") == "W" ? " Weeks " : "") +
                              (crd.text("TermFrom") == "I" ? " from Invoice" : crd.text("TermFrom") == "S" ? " from Statement" : "");
        EXPECT_EQ(p.text("TERMS"), terms);
    }
}

TEST_F(GrvClaimSheet, DiscountByTaxIndicator) {
    struct Case {
        const char* indicator;
        double discount, rate, expected;
    };
    for (const Case& c : {Case{"E", 100, 15, 115}, Case{"I", 100, 15, 100}, Case{"", 10, 14, 11.4}, Case{"E", 0.005, 15, 0.006},
                          Case{"E", 10.0025, 0, 10.002}})
        EXPECT_DOUBLE_EQ(rep_STK299RD_Discount(QLatin1String(c.indicator), c.discount, c.rate), c.expected) << c.indicator << ' ' << c.discount;
}

TEST_F(GrvClaimSheet, VoucherWithoutClaimsPrintsItsHeaderAlone) {
    ASSERT_TRUE(print("repSTK299RD", "CAP001", grvSheetsNo(0, 1)).ok);
    EXPECT_EQ(sets.at(0).size(), 1u);
    EXPECT_TRUE(sets.at(1).empty());
}

TEST_F(GrvClaimSheet, NothingPrintsForWhatIsNotThere) {
    struct Case {
        const char* why;
        const char* account;
        int grvNo;
    };
    for (const Case& c : {Case{"another creditor's number", "CAP001", grvSheetsNo(0, 0)}, Case{"no such voucher", "ABR001", 99999999},
                          Case{"no creditor master", "NOSUCH", grvSheetsNo(0, 0)}}) {
        EXPECT_FALSE(print("repSTK299RD", c.account, c.grvNo).ok) << c.why;
        EXPECT_EQ(runs, 0) << c.why;
        EXPECT_TRUE(errors().isEmpty()) << c.why << ": " << errors().join('\n').toStdString();
    }
}

TEST_F(GrvClaimSheet, AVatRateThatIsNotANumberIsReportedAndNothingPrints) {
    for (const char* bad : {"", "15%", "fifteen"}) {
        sg_RecordedDialogs().clear();
        slipfixture::setParam(QStringLiteral("CO"), 1, QLatin1String(bad));
        EXPECT_FALSE(print("repSTK299RD", "ABR001", grvSheetsNo(0, 0)).ok) << bad;
        EXPECT_EQ(runs, 0) << bad;
        ASSERT_EQ(errors().size(), 1) << bad;
        EXPECT_TRUE(errors()[0].contains("Parameter CO 1")) << errors()[0].toStdString();
    }
}

TEST_F(GrvClaimSheet, PdfShowsHeadingHeaderClaimAndDifference) {
    ASSERT_TRUE(print("repSTK299RD", "ABR001", grvSheetsNo(0, 0)).ok);
    ASSERT_FALSE(pdfPath.isEmpty()) << runError.toStdString();
    EXPECT_FALSE(workTablesLeft());
    const QString text = pdfText(pdfPath);
    for (const char* s : {"CLAIM SHEET", "INV-7731/0", "Damaged in transit", "Difference", "O'Reilly yard drop", "30 Days"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

}  // namespace
