// RST044 stock count report: one line per balance row of the normal and
// parent items, by on-hand, warehouse and count frequency, with the selling
// price of the price code chosen, against the rows read here.
#include "support/OnhandOptions.h"
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncText.h"

#include <map>
#include <tuple>

namespace {

struct Key {
    QString branch, code, wh;
    bool operator<(const Key& o) const { return std::tie(branch, code, wh) < std::tie(o.branch, o.code, o.wh); }
    bool operator==(const Key& o) const { return std::tie(branch, code, wh) == std::tie(o.branch, o.code, o.wh); }
};
struct Line {
    double onhand = 0, incl = 0;
    bool operator==(const Line& o) const { return std::abs(onhand - o.onhand) < 1e-6 && std::abs(incl - o.incl) < 1e-6; }
};
void PrintTo(const Line& l, std::ostream* os) { *os << "{" << l.onhand << ", " << l.incl << "}"; }

class Rst044 : public ReportFormTest {
protected:
    std::map<Key, Line> expected(const QString& branch, const QString& wh, const QString& option, const QString& frequency,
                                 const QString& priceCode) {
        const auto rs = company("SELECT B.Branch, B.StockCode, B.WH, B.Onhand, M.Units, M.Frequency, P.Incl FROM STKBalance B "
                                "INNER JOIN STKMaster M ON M.CO = B.CO AND M.Branch = B.Branch AND M.StockCode = B.StockCode "
                                "AND M.StockType IN ('P','N') LEFT JOIN STKPrice P ON P.CO = M.CO AND P.Branch = M.Branch AND "
                                "P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode AND P.PriceCode = " +
                                sg_Quoted(priceCode) + " WHERE B.CO = '01'");
        std::map<Key, Line> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (branch != "*ALL*" && value(rs, r, "Branch") != branch) continue;
            if (wh != "*ALL*" && value(rs, r, "WH") != wh) continue;
            if (frequency != "*ALL*" && value(rs, r, "Frequency") != frequency) continue;
            const double q = rs.value(r, "Onhand").toDouble();
            if (!onhandOptionPasses(option, q)) continue;
            const double units = rs.value(r, "Units").toDouble();
            out[{value(rs, r, "Branch"), value(rs, r, "StockCode"), value(rs, r, "WH")}] = {
                units != 0 ? q / units : 0, rs.value(r, "Incl").toDouble()};
        }
        return out;
    }
    std::map<Key, Line> reported() {
        std::map<Key, Line> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out[{value(rows, r, "BRANCH"), value(rows, r, "STOCKCODE"), value(rows, r, "WH")}] = {
                rows.value(r, "ONHAND").toDouble(), rows.value(r, "INCL").toDouble()};
        return out;
    }
};

TEST_F(Rst044, BalanceRowsByOnhandWarehouseAndFrequencyWithThePriceChosen) {
    struct Case {
        const char* login;
        const char* branch;
        const char* wh;
        const char* option;
        const char* frequency;
        const char* price;
        QStringList lines;  // after the branch line
    } cases[] = {
        {"01", "01", "*ALL*", "A", "*ALL*", "RETL", {}},
        {"01", "01", "011", "B", "*ALL*", "TRADE", {"ONHAND=> 0", "WH=011 - Millbrook Timber Yard"}},
        {"HO", "02", "*ALL*", "G", "W", "RETL", {"ONHAND=<> 0", "FREQUENCY=W - Weekly"}},
        {"HO", "*ALL*", "*ALL*", "D", "*ALL*", "RETL", {"ONHAND== 0"}},
        {"01", "01", "*ALL*", "F", "M", "BUILD", {"ONHAND=<= 0", "FREQUENCY=M - Monthly"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, option %3, frequency %4, price %5")
                         .arg(c.branch, c.wh, c.option, c.frequency, c.price).toStdString());
        logIn(c.login);
        auto form = open("RST044");
        choose(*form, "cmbBranch", c.branch);
        form->cmbBranchChange();
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbOptions", c.option);
        choose(*form, "cmbFrequency", c.frequency);
        choose(*form, "cmbPriceCode", c.price);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = expected(c.branch, c.wh, c.option, c.frequency, c.price);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(size_t(rows.rowCount()), want.size()) << "one line per balance row";
        EXPECT_EQ(reported(), want);
        QStringList lines = criteria;
        if (QString(c.branch) != "*ALL*") {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.takeFirst(), QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText());
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(Rst044, ABranchUserCountsItsStockBranchOnlyAndTheFlagsTravelWithTheRows) {
    auto form = open("RST044");
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled());
    EXPECT_EQ(form->sSourceBranch, "01");
    choose(*form, "cmbWHDetail", "N");
    choose(*form, "cmbPrtOnhands", "N");
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "Details"), "N");
        EXPECT_EQ(value(rows, r, "PrtOnhands"), "N");
        EXPECT_EQ(value(rows, r, "BRANCH"), "01");
    }
}

TEST_F(Rst044, CriteriaOnColumnsOutsideTheGroupingAreAccepted) {
    answerCriteria([](const CriteriaSpec&) {
        return CriteriaChoice{true, " AND T0.SUBDEPT = 'HWR1'", "", {{"Sub-Department", "HWR1"}}};
    });
    auto form = open("RST044");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_TRUE(result.ok());
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& code : column(rows, "STOCKCODE")) EXPECT_TRUE(code.startsWith("HWR")) << code.toStdString();
    EXPECT_TRUE(criteria.contains("Sub-Department=HWR1"));
}

TEST_F(Rst044, BinlocationSequenceAndPdf) {
    auto form = open("RST044");
    choose(*form, "cmbSortSeq", "5");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    const QStringList bins = column(rows, "Binlocation");
    QStringList sorted = bins;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(bins, sorted);
    for (const QString& s : {QString("Kestrel Hardware"), QString("Stock Count Report"), QString("Branch"),
                             QString("BLD1001"), QString("Counted"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST044 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
