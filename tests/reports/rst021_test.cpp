// RST021 current value through Valuation_DC: today's stock per item, or per
// department when the report type says so, against the movements and the
// masters read independently.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <map>

namespace {

class Rst021 : public ReportFormTest {
protected:
    Rst021() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
    }
    // branch|code|link -> on-hand, avg, rebate; and per branch|dept the value sums.
    std::map<QString, std::vector<double>> expectedItems(const QString& branch, const QString& wh) {
        QString tx = "SELECT Branch, StockCode, SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END) AS Q FROM STKTxan WHERE CO = '01'";
        if (!wh.isEmpty()) tx += " AND WH = '" + wh + "'";
        const auto moved = company(tx + " GROUP BY Branch, StockCode");
        std::map<QString, double> q;
        for (int r = 0; r < moved.rowCount(); ++r) q[value(moved, r, "Branch") + "|" + value(moved, r, "StockCode")] = moved.value(r, "Q").toDouble();
        QString sql = "SELECT Branch, StockCode, LinkCode, DeptCode, AvgCostExcl, RebateAvgExcl FROM STKMaster WHERE CO = '01' "
                      "AND StockType NOT IN ('C','X','M') AND Status <> 'X'";
        if (branch != "*ALL*") sql += " AND Branch = '" + branch + "'";
        const auto ms = company(sql);
        std::map<QString, std::vector<double>> out;
        for (int r = 0; r < ms.rowCount(); ++r) {
            const QString b = value(ms, r, "Branch");
            out[b + "|" + value(ms, r, "StockCode") + "|" + value(ms, r, "LinkCode") + "|" + value(ms, r, "DeptCode")] = {
                q[b + "|" + value(ms, r, "StockCode")], ms.value(r, "AvgCostExcl").toDouble(), ms.value(r, "RebateAvgExcl").toDouble()};
        }
        return out;
    }
};

TEST_F(Rst021, DetailAndSummaryAgainstTheMovementsAndMasters) {
    logIn("HO");
    const struct {
        const char* branch;
        const char* wh;
        const char* type;
    } cases[] = {{"*ALL*", "*ALL*", "D"}, {"02", "021", "D"}, {"*ALL*", "*ALL*", "S"}, {"01", "*ALL*", "S"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.branch, c.wh, c.type).toStdString());
        auto f = open("RST021");
        choose(*f, "cmbBranch", c.branch);
        choose(*f, "cmbWH", c.wh);
        choose(*f, "cmbRepType", c.type);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto items = expectedItems(c.branch, QString(c.wh) == "*ALL*" ? QString() : c.wh);
        std::map<QString, QString> want, got;
        for (const auto& [k, v] : items) {
            if (QString(c.type) == "D") {
                want[k.section('|', 0, 2)] = QString("%1|%2").arg(v[0], 0, 'f', 4).arg(v[0] * (v[1] - v[2]), 0, 'f', 4);
                continue;
            }
            const QString key = k.section('|', 0, 0) + "|" + k.section('|', 3, 3);
            const double before = want.count(key) ? want[key].toDouble() : 0;
            want[key] = QString::number(before + v[0] * v[1], 'f', 6);
        }
        if (QString(c.type) == "S")
            for (auto& [k, v] : want) v = QString::number(v.toDouble(), 'f', 2);
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(value(rows, r, "RepType"), c.type);
            if (QString(c.type) == "D")
                got[value(rows, r, "Branch") + "|" + value(rows, r, "StockCode") + "|" + value(rows, r, "LinkCode")] =
                    QString("%1|%2").arg(rows.value(r, "Onhand").toDouble(), 0, 'f', 4).arg(rows.value(r, "NettCostValue").toDouble(), 0, 'f', 4);
            else
                got[value(rows, r, "Branch") + "|" + value(rows, r, "DeptCode")] = QString::number(rows.value(r, "CostValue").toDouble(), 'f', 2);
        }
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, want);
        EXPECT_TRUE(criteria.contains("Valuation Date=" + sg_GetDate(0)));
    }
}

TEST_F(Rst021, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = open("RST021");
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Valuation : Current Value", "Valuation Date", "BLD1001", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST021 PDF lacks \"" << s << "\"";
}

}  // namespace
