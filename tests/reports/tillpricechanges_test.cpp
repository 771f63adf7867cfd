// Price changes at the tills (RPS039) and by debtor (RPS040) on the demo's
// price-changed slips: which lines each choice lists against the lines
// read here, the prices both sides of VAT, and the percentages whose
// divisor is 0 printed blank instead of failing.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <cmath>

namespace {

// Checks two price-change reports by working out the expected rows a second time. The helper
// lines() reads every detail line of company '01' with its header, stock record and debtor count,
// and each comparing test filters that list in C++ with changed() and its own criteria. A test
// opens the form, sets its fields and calls print(), after which rows, criteria and pdfText hold
// that run and are replaced by the next one. Tests that edit a detail line do so before the form
// prints, so the report sees the edit.
class TillPriceChanges : public ReportFormTest {
protected:
    // Both rights are global and outlive a test, so they are granted again before each one. The GP
    // comparisons need them, and ProfitOnlyForUsersWithTheRight sets them to "N" itself.
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // lines() fills this by position, so a new field must go in at the same place in both. The
    // strings come first, then the doubles, then the debtor flag.
    struct Line {
        QString source, till, docNo, txTp, code, vat, promo, supervisor, stockType, account, date;
        double qty, price, base, old, rate, profit, lineExcl, priceExcl, priceIncl;
        bool debtor;
    };
    // No date, branch or type filter is applied here, since each caller filters for its own case.
    // The LEFT JOIN keeps a line that has no stock record, and the stock record is looked up in
    // the header's source branch, not in the branch that joins header and detail. Debtor counts
    // matching accounts, and above 0 means the account is a debtor's.
    std::vector<Line> lines() {
        const auto rs = company(
            "SELECT H.SourceBranch, H.TillNo, D.DocNo, H.TxTp, D.StockCode, D.VATIndicator, ISNULL(D.PromotionType, '') AS Promo, "
            "ISNULL(D.Supervisor, '') AS Sup, M.StockType, H.Account, D.TranDate, D.Quantity, D.Price, D.BasePrice, D.OldPrice, "
            "D.VATRate, D.Profit, D.LineTotalExcl, D.PriceExcl, D.PriceIncl, (SELECT COUNT(*) FROM DEBMaster A WHERE A.CO = H.CO AND "
            "A.Branch = H.Branch AND A.Account = H.Account) AS Debtor FROM DOCDetails D JOIN DOCHeader H ON H.CO = D.CO AND "
            "H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo LEFT JOIN STKMaster M ON M.CO = D.CO AND "
            "M.Branch = H.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode WHERE D.CO = '01'");
        std::vector<Line> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto n = [&](const char* c) { return rs.value(r, c).toDouble(); };
            out.push_back({value(rs, r, "SourceBranch"), value(rs, r, "TillNo"), value(rs, r, "DocNo"), value(rs, r, "TxTp"),
                           value(rs, r, "StockCode"), value(rs, r, "VATIndicator"), value(rs, r, "Promo"), value(rs, r, "Sup"),
                           value(rs, r, "StockType"), value(rs, r, "Account"), value(rs, r, "TranDate"), n("Quantity"), n("Price"),
                           n("BasePrice"), n("OldPrice"), n("VATRate"), n("Profit"), n("LineTotalExcl"), n("PriceExcl"), n("PriceIncl"),
                           rs.value(r, "Debtor").toInt() > 0});
        }
        return out;
    }
    // The rule shared by both reports: one of two sale types, a price that differs from the base
    // price, and a base that is not 0. Base 229 with price 209 counts; base 0 with price 209 does
    // not.
    static bool changed(const Line& l) {
        return (l.txTp == "POSCSH" || l.txTp == "POSASL") && l.base != l.price && l.base != 0;
    }
    // Indicator "I" means the price already holds VAT and passes through unchanged. Anything else
    // gains it: 209 at 15 % becomes 209 + 31.35 = 240.35.
    static double incl(double p, const Line& l) { return l.vat == "I" ? p : p + p * l.rate / 100; }
};

TEST_F(TillPriceChanges, ChangesAtTheTillsUnderEachChoice) {
    logIn("HO");
    // The last member is the exact criteria list in its printed order. A choice that is off adds
    // no line, and neither does "*ALL*" as the branch.
    const struct {
        bool service, promos, blank;
        const char* branch;
        QStringList lines;
    } cases[] = {
        {true, true, true, "*ALL*", {"From Date=2023/01/01", "To Date=2024/03/15", "Ignore Service Items=YES", "Ignore Promotions=YES",
                                     "Ignore Blank Supervisor=YES"}},
        {false, true, true, "*ALL*", {"From Date=2023/01/01", "To Date=2024/03/15", "Ignore Promotions=YES", "Ignore Blank Supervisor=YES"}},
        {true, false, true, "*ALL*", {"From Date=2023/01/01", "To Date=2024/03/15", "Ignore Service Items=YES"}},
        {true, true, false, "01", {"Branch=01 - Millbrook", "From Date=2023/01/01", "To Date=2024/03/15", "Ignore Service Items=YES",
                                   "Ignore Promotions=YES"}},
        {false, false, false, "02", {"Branch=02 - Riverside", "From Date=2023/01/01", "To Date=2024/03/15"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("service %1 promos %2 blank %3 %4").arg(c.service).arg(c.promos).arg(c.blank).arg(c.branch).toStdString());
        // A new form for each case, so no tick or date carries over from the case before.
        auto form = open("RPS039");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        qobject_cast<QCheckBox*>(form->Control("chkIgnoreService"))->setChecked(c.service);
        qobject_cast<QCheckBox*>(form->Control("chkIgnorePromos"))->setChecked(c.promos);
        qobject_cast<QCheckBox*>(form->Control("chkIgnoreBlankSupervisor"))->setChecked(c.blank);
        ASSERT_TRUE(print(*form));
        QStringList want;
        for (const Line& l : lines()) {
            // Dates are compared as text, which gives calendar order because year, month and day
            // are zero-padded in that order. Both end dates are included.
            if (!changed(l) || (QString(c.branch) != "*ALL*" && l.source != c.branch) || l.date < "2023/01/01" || l.date > "2024/03/15")
                continue;
            if (c.service && (l.stockType == "M" || l.stockType == "X")) continue;
            // QString::contains is true for an empty string, so without the isEmpty test every
            // line without a promotion would be dropped too.
            if (c.promos && QString("CVTEIS").contains(l.promo) && !l.promo.isEmpty()) continue;
            // The blank-supervisor choice counts only together with the promotions choice. The
            // third case ticks it with promotions off: lines without a supervisor stay in, and its
            // criteria list does not name the choice.
            if (c.promos && c.blank && l.supervisor.isEmpty()) continue;
            // The variance is taken between VAT-inclusive totals: quantity 2, price 209 and base
            // 229, exclusive at 15 %, give 480.70 - 526.70 = -46.00. GP falls back to 0 when its
            // divisor is 0, as a blank GP in the report also reads as 0.00 below.
            want << QString("%1|%2|%3|%4").arg(l.docNo, l.code).arg(incl(l.price, l) * l.qty - incl(l.base, l) * l.qty, 0, 'f', 2)
                        .arg(l.profit != 0 && l.lineExcl != 0 ? l.profit / l.lineExcl * 100 : 0, 0, 'f', 2);
        }
        // Two empty lists would compare equal and prove nothing, so each case must expect at least
        // one row.
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4").arg(value(rows, r, "DocNo"), value(rows, r, "StockCode"))
                       .arg(rows.value(r, "Variance").toDouble(), 0, 'f', 2).arg(rows.value(r, "GP").toDouble(), 0, 'f', 2);
        // Both sides are sorted because lines() has no ORDER BY. The report's own order is checked
        // separately, next.
        EXPECT_EQ(sorted(got), sorted(want));
        // Neighbouring rows are compared on till and document joined as one text, so documents
        // need only ascend within a till.
        for (int r = 1; r < rows.rowCount(); ++r)
            EXPECT_LE(value(rows, r - 1, "TillNo") + value(rows, r - 1, "DocNo"), value(rows, r, "TillNo") + value(rows, r, "DocNo"));
        EXPECT_EQ(criteria, c.lines);
    }
}

TEST_F(TillPriceChanges, ExclusiveLinesAndAZeroQuantityGP) {
    // The exclusive line's prices gain VAT; a line of quantity 0 prints its
    // original GP blank.
    const auto line = company("SELECT RecID, DocNo FROM DOCDetails WHERE CO = '01' AND StockCode = 'ELE5003' AND DocNo LIKE 'PC%' "
                              "ORDER BY RecID");
    // The update below takes its RecID from row 0, so the demo must hold at least one such line.
    ASSERT_GT(line.rowCount(), 0);
    company("UPDATE DOCDetails SET Quantity = 0 WHERE RecID = " + value(line, 0, "RecID"));
    auto form = open("RPS039");
    form->Edit("edFromDate")->setText("2023/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    // Without this tick being cleared, promotion lines could drop out, and lines without a
    // supervisor along with them, before the loop looks for its two stock codes.
    qobject_cast<QCheckBox*>(form->Control("chkIgnorePromos"))->setChecked(false);
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
    // The checks in the loop run only for matching rows. These flags make the test fail if either
    // row never turns up.
    bool zero = false, exclusive = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "DocNo") == value(line, 0, "DocNo") && value(rows, r, "StockCode") == "ELE5003") {
            zero = true;
            EXPECT_TRUE(rows.value(r, "OrigGP").isNull()) << "a zero divisor prints blank";
        }
        if (value(rows, r, "StockCode") == "TLS8001") {
            exclusive = true;
            // 209 * 1.15 is 240.35 and 229 * 1.15 is 263.35. The tolerance is there because 1.15
            // has no exact binary value.
            EXPECT_NEAR(rows.value(r, "Price").toDouble(), 209 * 1.15, 1e-9);
            EXPECT_NEAR(rows.value(r, "BasePrice").toDouble(), 229 * 1.15, 1e-9);
        }
    }
    EXPECT_TRUE(zero && exclusive);
}

TEST_F(TillPriceChanges, ChangesByDebtorAgainstTheOldAndTheBasePrice) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* account;
    } cases[] = {{"*ALL*", ""}, {"01", ""}, {"*ALL*", "ABE001"}, {"02", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.branch, c.account).toStdString());
        auto form = open("RPS040");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        form->Edit("edAccount")->setText(c.account);
        // The exit runs only when an account was given. The name field is read further down for
        // the "Selected Account" line.
        if (*c.account) form->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        QStringList want;
        for (const Line& l : lines()) {
            // Promotion types "C" and "V" are left out in every case here, with no tick box
            // involved, and the account must exist as a debtor.
            if (!changed(l) || !l.debtor || l.promo == "C" || l.promo == "V") continue;
            if ((QString(c.branch) != "*ALL*" && l.source != c.branch) || (*c.account && l.account != c.account)) continue;
            if (l.date < "2023/01/01" || l.date > "2024/03/15") continue;
            const double r = l.rate / 100;
            // The old price is brought to its exclusive value and rounded to cents before it is
            // multiplied, and the order matters: 99.99 at 15 % rounds to 86.95, so ten of them
            // make 869.50, while rounding last would make 869.48.
            const double oldExcl = l.vat == "I" ? sg_RoundTo(2, l.old / (1 + r)) : l.old;
            const double baseExcl = l.vat == "I" ? sg_RoundTo(2, l.base / (1 + r)) : l.base;
            // The exclusive price comes from the table and is not derived. Quantity 3 at 90.00
            // against an old 100.00 gives 3 * -10 = -30.00.
            want << QString("%1|%2|%3|%4|%5").arg(l.account, l.docNo, l.code).arg(l.qty * (l.priceExcl - oldExcl), 0, 'f', 2)
                        .arg(l.qty * (l.priceExcl - baseExcl), 0, 'f', 2);
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4|%5").arg(value(rows, r, "Account"), value(rows, r, "DocNo"), value(rows, r, "StockCode"))
                       .arg(rows.value(r, "TotalVarExcl").toDouble(), 0, 'f', 2).arg(rows.value(r, "BaseTotVarExcl").toDouble(), 0, 'f', 2);
        EXPECT_EQ(sorted(got), sorted(want));
        for (int r = 1; r < rows.rowCount(); ++r) EXPECT_LE(value(rows, r - 1, "Account"), value(rows, r, "Account"));
        // From here to the end of the loop body this list hides the lines() helper, so the helper
        // has to be called above this point.
        QStringList lines;
        if (QString(c.branch) != "*ALL*") lines << "Branch=" + form->Combo("cmbBranch")->currentText();
        lines << "From Date=2023/01/01" << "To Date=2024/03/15";
        if (*c.account) lines << QString("Selected Account=") + c.account + "/" + form->Edit("edName")->text();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(TillPriceChanges, ByDebtorInclusiveOldPriceAndZeroDivisors) {
    // OldPrice 115.00 inclusive at 15 % is 100.00 excl; an old price of 0
    // prints its mark-up blank.
    const auto line = company("SELECT RecID, DocNo FROM DOCDetails WHERE CO = '01' AND StockCode = 'BLD1001' AND DocNo LIKE 'PC%' AND "
                              "TxTp = 'POSCSH' ORDER BY RecID");
    // Two lines are needed: the first keeps its old price and the second gets 0. They must be on
    // different slips, since the loop tells them apart by DocNo alone.
    ASSERT_GT(line.rowCount(), 1);
    company("UPDATE DOCDetails SET OldPrice = 0 WHERE RecID = " + value(line, 1, "RecID"));
    auto form = open("RPS040");
    form->Edit("edFromDate")->setText("2023/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true)) << sg_RecordedDialogs().join('\n').toStdString();
    // Counts matches over both blocks, so the final 2 fails if a line is absent or listed twice.
    int seen = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "StockCode") != "BLD1001") continue;
        if (value(rows, r, "DocNo") == value(line, 0, "DocNo")) {
            ++seen;
            EXPECT_DOUBLE_EQ(rows.value(r, "OldPriceIncl").toDouble(), 115);
            EXPECT_DOUBLE_EQ(rows.value(r, "OldPriceExcl").toDouble(), 100);
            // The mark-up is measured on the old exclusive price of 100, so an exclusive price of
            // 90 would give -10.00.
            EXPECT_DOUBLE_EQ(rows.value(r, "MUP").toDouble(), sg_RoundTo(2, (rows.value(r, "PriceExcl").toDouble() - 100) / 100 * 100));
        }
        if (value(rows, r, "DocNo") == value(line, 1, "DocNo")) {
            ++seen;
            EXPECT_TRUE(rows.value(r, "MUP").isNull()) << "a zero divisor prints blank";
            // The blank must stay with the figure that divides by the old price and not spread to
            // the rest of the row.
            EXPECT_FALSE(rows.value(r, "VarGP").isNull());
        }
    }
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(pdfText.contains("Till Price Changes by Debtor") && pdfText.contains("From Date") && pdfText.contains("BLD1001") &&
                pdfText.contains("Grand Total"))
        << pdfText.left(600).toStdString();
    // RPS039's PDF.
    auto tills = open("RPS039");
    tills->Edit("edFromDate")->setText("2023/01/01");
    tills->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*tills, true));
    EXPECT_TRUE(pdfText.contains("Price Changes at Tills") && pdfText.contains("Ignore Promotions") && pdfText.contains("BLD1001") &&
                pdfText.contains("Grand Total"))
        << pdfText.left(600).toStdString();
}

TEST_F(TillPriceChanges, ProfitOnlyForUsersWithTheRight) {
    // Set before the forms open, and after SetUp granted both rights.
    gAllowViewProfit = gAllowViewCost = "N";
    auto form = open("RPS039");
    form->Edit("edFromDate")->setText("2023/01/01");
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (const char* c : {"Profit", "GP", "OrigGP"}) EXPECT_TRUE(rows.value(0, c).isNull()) << c;
    auto debtor = open("RPS040");
    debtor->Edit("edFromDate")->setText("2023/01/01");
    ASSERT_TRUE(print(*debtor));
    ASSERT_GT(rows.rowCount(), 0);
    for (const char* c : {"Profit", "MUP", "CostExcl"}) EXPECT_TRUE(rows.value(0, c).isNull()) << c;
    // The variance in selling price needs neither cost nor profit, so it stays filled without the
    // rights.
    EXPECT_FALSE(rows.value(0, "TotalVarExcl").isNull());
}

}  // namespace
