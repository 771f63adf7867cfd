// RST047 missing bin locations: the items whose master bin location is
// blank, one line per balance row with its bins, against the rows read here.
#include "support/OnhandOptions.h"
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"

#include <map>
#include <optional>
#include <tuple>

namespace {

struct Key {
    QString branch, code, wh;
    bool operator<(const Key& o) const { return std::tie(branch, code, wh) < std::tie(o.branch, o.code, o.wh); }
    bool operator==(const Key& o) const { return std::tie(branch, code, wh) == std::tie(o.branch, o.code, o.wh); }
};

class Rst047 : public ReportFormTest {};

TEST_F(Rst047, ItemsWithABlankBinLocationPerWarehouse) {
    struct Case {
        const char* branch;
        const char* wh;
        const char* option;
    } cases[] = {{"01", "*ALL*", "A"}, {"01", "01", "A"}, {"02", "*ALL*", "B"}, {"01", "*ALL*", "G"}, {"03", "*ALL*", "E"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, option %3").arg(c.branch, c.wh, c.option).toStdString());
        auto form = open("RST047");
        choose(*form, "cmbBranch", c.branch);
        form->cmbBranchChange();
        choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbOptions", c.option);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto rs = company("SELECT M.Branch, M.StockCode, M.Units, B.WH, B.Onhand, B.BinLoc1 FROM STKMaster M LEFT JOIN "
                                "STKBalance B ON B.CO = M.CO AND B.Branch = M.Branch AND B.StockCode = M.StockCode WHERE "
                                "M.CO = '01' AND M.StockType <> 'P' AND LTRIM(RTRIM(M.Binlocation)) = ''");
        std::map<Key, std::optional<double>> want;
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (value(rs, r, "Branch") != c.branch) continue;
            const bool none = rs.value(r, "WH").isNull();
            if (QString(c.wh) != "*ALL*" && (none || value(rs, r, "WH") != c.wh)) continue;
            if (QString(c.option) != "A" && (none || !onhandOptionPasses(c.option, rs.value(r, "Onhand").toDouble()))) continue;
            want[{value(rs, r, "Branch"), value(rs, r, "StockCode"), value(rs, r, "WH")}] =
                none ? std::nullopt : std::optional<double>(rs.value(r, "Onhand").toDouble() * rs.value(r, "Units").toDouble());
        }
        ASSERT_FALSE(want.empty()) << "the demo needs items without a bin location in branch " << c.branch;
        std::map<Key, std::optional<double>> got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_TRUE(value(rows, r, "BinLocation").trimmed().isEmpty()) << value(rows, r, "StockCode").toStdString();
            got[{value(rows, r, "Branch"), value(rows, r, "StockCode"), value(rows, r, "Wh")}] =
                rows.value(r, "OnHand").isNull() ? std::nullopt : std::optional<double>(rows.value(r, "OnHand").toDouble());
        }
        EXPECT_EQ(size_t(rows.rowCount()), want.size());
        EXPECT_EQ(got, want);
    }
}

TEST_F(Rst047, AnItemWithoutBalanceRowsShowsOnceUnlessAnOptionOrWarehouseIsChosen) {
    const auto never = company("SELECT M.StockCode FROM STKMaster M WHERE M.CO = '01' AND M.Branch = '01' AND "
                               "M.StockType = 'N' AND NOT EXISTS (SELECT 1 FROM STKBalance B WHERE B.CO = M.CO AND "
                               "B.Branch = M.Branch AND B.StockCode = M.StockCode) ORDER BY M.StockCode");
    ASSERT_GT(never.rowCount(), 0);
    const QString code = value(never, 0, "StockCode");
    gData.Brantel.Execute("UPDATE STKMaster SET Binlocation = '' WHERE CO = '01' AND Branch = '01' AND StockCode = " +
                          sg_Quoted(code));
    auto form = open("RST047");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(column(rows, "StockCode").count(code), 1);
    choose(*form, "cmbOptions", "E");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(column(rows, "StockCode").count(code), 0);
    EXPECT_TRUE(criteria.contains("ONHAND=>= 0"));
}

TEST_F(Rst047, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST047");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Kestrel Hardware"), QString("Missing Bin Locations Report"), QString("Branch"),
                             value(rows, 0, "StockCode"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST047 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
