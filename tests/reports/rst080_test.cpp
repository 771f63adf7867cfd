// RST080 bin replenishment: the pick and bulk bins of the log-in branch
// below the item's bin minimum, from each bin's latest row, against the
// bins, masters and balances read here.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <map>
#include <tuple>

namespace {

struct Key {
    QString item, wh, bin;
    bool operator<(const Key& o) const { return std::tie(item, wh, bin) < std::tie(o.item, o.wh, o.bin); }
    bool operator==(const Key& o) const { return std::tie(item, wh, bin) == std::tie(o.item, o.wh, o.bin); }
};
struct Line {
    QString type;
    double min = 0, inBin = 0, replenish = 0, onhand = 0;
    bool operator==(const Line& o) const {
        return type == o.type && min == o.min && std::abs(inBin - o.inBin) < 1e-6 && std::abs(replenish - o.replenish) < 1e-6 &&
               std::abs(onhand - o.onhand) < 1e-6;
    }
};
void PrintTo(const Line& l, std::ostream* os) {
    *os << "{" << l.type.toStdString() << " min " << l.min << " in bin " << l.inBin << " replenish " << l.replenish
        << " on hand " << l.onhand << "}";
}

class Rst080 : public ReportFormTest {
protected:
    std::map<Key, Line> expected(const QString& branch, const QString& wh) {
        // The latest row of each bin.
        std::map<std::tuple<QString, QString, QString>, std::pair<int, double>> latest;
        const auto bins = company("SELECT RecID, StockCode, WH, BinLoc, Onhand FROM STKBalBins WHERE CO = '01' AND Branch = " +
                                  sg_Quoted(branch));
        for (int r = 0; r < bins.rowCount(); ++r) {
            if (wh != "*ALL*" && value(bins, r, "WH") != wh) continue;
            auto& l = latest[{value(bins, r, "StockCode"), value(bins, r, "WH"), value(bins, r, "BinLoc")}];
            if (bins.value(r, "RecID").toInt() > l.first) l = {bins.value(r, "RecID").toInt(), bins.value(r, "Onhand").toDouble()};
        }
        std::map<std::tuple<QString, QString>, QString> types;
        const auto locs = company("SELECT WH, BinLoc, BinType FROM STKBinLoc WHERE CO = '01' AND Branch = " + sg_Quoted(branch));
        for (int r = 0; r < locs.rowCount(); ++r) types[{value(locs, r, "WH"), value(locs, r, "BinLoc")}] = value(locs, r, "BinType");
        std::map<QString, double> onhand;
        const auto bal = company("SELECT StockCode, WH, Onhand FROM STKBalance WHERE CO = '01' AND Branch = " + sg_Quoted(branch));
        for (int r = 0; r < bal.rowCount(); ++r)
            if (wh == "*ALL*" || value(bal, r, "WH") == wh) onhand[value(bal, r, "StockCode")] += bal.value(r, "Onhand").toDouble();
        std::map<Key, Line> out;
        const auto masters = company("SELECT StockCode, LinkCode, BinlocMin FROM STKMaster WHERE CO = '01' AND Status = 'A' AND "
                                     "Branch = " + sg_Quoted(branch));
        for (int m = 0; m < masters.rowCount(); ++m) {
            const QString code = value(masters, m, "StockCode");
            const double min = masters.value(m, "BinlocMin").toDouble();
            for (const auto& [key, row] : latest) {
                if (std::get<0>(key) != code) continue;
                const auto t = types.find({std::get<1>(key), std::get<2>(key)});
                if (t == types.end() || (t->second != "P" && t->second != "B")) continue;
                if (!(row.second < min)) continue;
                const bool bulk = t->second == "B";
                const QString link = value(masters, m, "LinkCode");
                out[{link.isEmpty() ? code : link, std::get<1>(key), std::get<2>(key)}] =
                    Line{t->second, bulk ? 0 : min, row.second, bulk ? 0 : min - row.second, onhand[code]};
            }
        }
        return out;
    }
    std::map<Key, Line> reported() {
        std::map<Key, Line> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out[{value(rows, r, "ItemCode"), value(rows, r, "WH"), value(rows, r, "BinLoc")}] =
                Line{value(rows, r, "BinType"), rows.value(r, "BinlocMin").toDouble(), rows.value(r, "BinOnhand").toDouble(),
                     rows.value(r, "QtyToReplenish").toDouble(), rows.value(r, "CurrentOnhand").toDouble()};
        return out;
    }
};

TEST_F(Rst080, BinsBelowTheirMinimumFromTheirLatestRowForEachWarehouse) {
    struct Case {
        const char* login;
        const char* wh;
    } cases[] = {{"01", "*ALL*"}, {"01", "011"}, {"02", "*ALL*"}, {"02", "022"}};
    bool bulk = false, pick = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2").arg(c.login, c.wh).toStdString());
        logIn(c.login);
        auto form = open("RST080");
        EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled());
        EXPECT_EQ(form->sSourceBranch, c.login);
        choose(*form, "cmbWH", c.wh);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = expected(c.login, c.wh);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(size_t(rows.rowCount()), want.size());
        EXPECT_EQ(reported(), want);
        for (const auto& [k, l] : want) (l.type == "B" ? bulk : pick) = true;
        EXPECT_EQ(criteria.first(), QStringLiteral("Sourcebranch=") + form->Combo("cmbBranch")->currentText());
    }
    EXPECT_TRUE(bulk && pick) << "the demo has pick and bulk bins to replenish";
}

TEST_F(Rst080, TheWarehousesOfferedAreThoseOfTheBranchReported) {
    gStockBranch = "02";
    auto form = open("RST080");
    EXPECT_EQ(form->sSourceBranch, "01");
    BrtComboBox* wh = form->Combo("cmbWH");
    QStringList codes;
    for (int i = 1; i < wh->count(); ++i) codes << wh->itemText(i).section(" - ", 0, 0);
    EXPECT_TRUE(codes.contains("011") && !codes.contains("021")) << codes.join(",").toStdString();
}

TEST_F(Rst080, ARecountedBinIsReadFromItsLatestRow) {
    const auto rows2 = company("SELECT StockCode, Onhand FROM STKBalBins WHERE CO = '01' AND WH = '01' AND BinLoc = '01-A1' AND "
                               "StockCode = 'BLD1002' ORDER BY RecID DESC");
    ASSERT_EQ(rows2.rowCount(), 2) << "the demo counted BLD1002's pick bin twice";
    gData.Brantel.Execute("UPDATE STKMaster SET BinlocMin = 1000 WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1002'");
    auto form = open("RST080");
    ASSERT_TRUE(print(*form));
    int seen = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "ItemCode") == "BLD1002" && value(rows, r, "BinLoc") == "01-A1") {
            ++seen;
            EXPECT_DOUBLE_EQ(rows.value(r, "BinOnhand").toDouble(), rows2.value(0, "Onhand").toDouble());
            EXPECT_DOUBLE_EQ(rows.value(r, "QtyToReplenish").toDouble(), 1000 - rows2.value(0, "Onhand").toDouble());
        }
    EXPECT_EQ(seen, 1);
}

TEST_F(Rst080, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST080");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Kestrel Hardware"), QString("Bin Replenishment Report"), QString("Sourcebranch"),
                             value(rows, 0, "ItemCode"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST080 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
