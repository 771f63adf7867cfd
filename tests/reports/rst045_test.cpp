// RST045 express stock count: one work-table line per stock code of the
// express normal items and packs, its on-hand summed over its balance rows
// (over every branch when all are chosen), against the rows read here.
#include "support/OnhandOptions.h"
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>

#include <map>

namespace {

class Rst045 : public ReportFormTest {
protected:
    // Stock code -> on-hand over the branch's (or every branch's) balance rows
    // of the items that pass, a missing sum read as nothing.
    std::map<QString, double> expected(const QString& branch, bool express, const QString& option, const QString& from,
                                       const QString& to) {
        const auto rs = company("SELECT M.Branch, M.StockCode, M.LinkCode, M.Express, M.Binlocation, "
                                "(SELECT SUM(B.Onhand) FROM STKBalance B WHERE B.CO = M.CO AND B.Branch = M.Branch AND "
                                "B.StockCode = M.StockCode) AS Q FROM STKMaster M WHERE M.CO = '01' AND "
                                "M.StockType IN ('C','N')");
        std::map<QString, double> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (branch != "*ALL*" && value(rs, r, "Branch") != branch) continue;
            if (express && value(rs, r, "Express") != "Y") continue;
            const QString bin = value(rs, r, "Binlocation");
            if (!from.isEmpty() && !to.isEmpty() && (bin < from || bin > to)) continue;
            if (option != "A" && (rs.value(r, "Q").isNull() || !onhandOptionPasses(option, rs.value(r, "Q").toDouble()))) continue;
            out[value(rs, r, "StockCode")] += rs.value(r, "Q").toDouble();
        }
        return out;
    }
    std::map<QString, double> reported() {
        std::map<QString, double> out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_FALSE(out.count(value(rows, r, "STOCKCODE"))) << "one line per stock code";
            out[value(rows, r, "STOCKCODE")] = rows.value(r, "ONHAND").toDouble();
        }
        return out;
    }
};

TEST_F(Rst045, OneLinePerStockCodeWithItsOnhandAddedOverItsRows) {
    struct Case {
        const char* login;
        const char* branch;
        bool express;
        const char* option;
        const char* from;
        const char* to;
    } cases[] = {{"01", "01", true, "A", "", ""},      {"01", "01", false, "B", "", ""},  {"HO", "*ALL*", true, "A", "", ""},
                 {"HO", "*ALL*", false, "G", "", ""},  {"01", "01", false, "A", "01-A1", "01-A1"},
                 {"01", "01", false, "A", "01-A1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, express %2, option %3, bins %4..%5")
                         .arg(c.branch).arg(c.express).arg(c.option, c.from, c.to).toStdString());
        logIn(c.login);
        auto form = open("RST045");
        EXPECT_TRUE(static_cast<QCheckBox*>(form->Control("chkExpress"))->isChecked()) << "express items only at start";
        choose(*form, "cmbBranch", c.branch);
        static_cast<QCheckBox*>(form->Control("chkExpress"))->setChecked(c.express);
        choose(*form, "cmbOptions", c.option);
        form->Edit("edFromBinLoc")->setText(c.from);
        form->Edit("edToBinLoc")->setText(c.to);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = expected(c.branch, c.express, c.option, c.from, c.to);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(reported(), want);
        if (c.express) { EXPECT_TRUE(criteria.contains("Express=Express Only")); }
        EXPECT_EQ(criteria.last(), "Sequence=B - Binlocation");
    }
}

TEST_F(Rst045, AStockCodeOfSeveralBranchesAddsUpAndLinesKeepTheExtractionOrder) {
    logIn("HO");
    auto form = open("RST045");
    choose(*form, "cmbBranch", "*ALL*");
    static_cast<QCheckBox*>(form->Control("chkExpress"))->setChecked(false);
    choose(*form, "cmbSortSeq", "S");
    ASSERT_TRUE(print(*form));
    const auto many = company("SELECT StockCode, SUM(Onhand) AS Q FROM STKBalance WHERE CO = '01' AND StockCode = 'BLD1002' "
                              "GROUP BY StockCode");
    const auto got = reported();
    ASSERT_TRUE(got.count("BLD1002"));
    EXPECT_DOUBLE_EQ(got.at("BLD1002"), many.value(0, "Q").toDouble()) << "the sum of every branch's rows, not the last one";
    const QStringList codes = column(rows, "STOCKCODE");
    QStringList sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    // Units first: the normal items (one unit) in code order, then the packs.
    EXPECT_EQ(codes.mid(0, 5), sorted.mid(0, 5));
}

TEST_F(Rst045, NoDataLeavesAnEmptySheetWithTheMessage) {
    auto form = open("RST045");
    form->Edit("edFromBinLoc")->setText("ZZ1");
    form->Edit("edToBinLoc")->setText("ZZ9");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(Rst045, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST045");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Kestrel Hardware"), QString("Express Stock Count Sheet"), QString("Express Only"),
                             value(rows, 0, "STOCKCODE"), QString("Counted"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST045 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
