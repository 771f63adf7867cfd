// RST018 valuation summary: the summary procedure's sums per branch and
// department against the independent valuation, the checks in the form's
// own words, the error row, and the PDF.
#include "support/ReportFormFixture.h"
#include "support/ValuationCheck.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/ProcedureRegistry.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/procedures/EmbeddedProcedures.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>
#include <map>

namespace {

class Rst018 : public ReportFormTest {
protected:
    Rst018() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gPriceCode = "P1";
    }
    void TearDown() override {
        brt_RegisterEmbeddedProcedures();
        ReportFormTest::TearDown();
    }
    static QDate past() {
        const QDate t = QDate::currentDate();
        return QDate(t.year(), t.month(), 1).addMonths(-2).addDays(9);
    }
    static QString sums(double items, double onhand, double cost, double nett, double sell) {
        return QString("%1|%2|%3|%4|%5").arg(items).arg(onhand, 0, 'f', 2).arg(cost, 0, 'f', 2).arg(nett, 0, 'f', 2).arg(sell, 0, 'f', 2);
    }
};

TEST_F(Rst018, SumsPerDepartmentAgainstTheIndependentValuation) {
    const struct {
        const char* wh;
        const char* cost;
        const char* type;
        const char* option;
    } cases[] = {{"*ALL*", "rbAvgCost", "A", "A"}, {"011", "rbLastCost", "L", "B"}, {"*ALL*", "rbBuyCost", "B", "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.wh, c.type, c.option).toStdString());
        auto f = open("RST018");
        choose(*f, "cmbWH", c.wh);
        choose(*f, "cmbSelectItems", c.option);
        qobject_cast<QRadioButton*>(f->Control(c.cost))->setChecked(true);
        f->Edit("edDate")->setText(sg_FormatDate(past()));
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        std::map<QString, std::vector<double>> want;
        for (const auto& l : valuation::procedureLines("01", QString(c.wh) == "*ALL*" ? QString() : c.wh, past(), c.type, c.option,
                                                        true, gPriceCode)) {
            auto& s = want[l.item.branch + "|" + l.item.dept];
            s.resize(5);
            s[0] += 1, s[1] += l.item.onhand, s[2] += l.item.onhand * l.cost, s[3] += l.item.onhand * (l.cost - l.rebate),
                s[4] += l.item.onhand * l.sell;
        }
        std::map<QString, QString> wantText, got;
        for (const auto& [k, s] : want) wantText[k] = sums(s[0], s[1], s[2], s[3], s[4]);
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto n = [&](const char* col) { return rows.value(r, col).toDouble(); };
            got[value(rows, r, "Branch") + "|" + value(rows, r, "DeptCode")] =
                sums(n("Items"), n("Onhand"), n("CostValue"), n("NettCostValue"), n("SellValue"));
        }
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, wantText);
        EXPECT_TRUE(criteria.contains(QString("Cost Used=") + (QString(c.type) == "L"   ? "Last Cost Excl"
                                                               : QString(c.type) == "A" ? "Average Cost Excl"
                                                                                        : "Buying Cost Excl")));
    }
}

TEST_F(Rst018, ChecksInTheFormsOwnWords) {
    const struct {
        QString ap;
        QString date;
        const char* wh;
        const char* status;
    } cases[] = {{"0", "", "*ALL*", "Please select a Period or a Date"},
                 {"0", sg_FormatDate(QDate::currentDate()), "*ALL*", "The selected date is in the future"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The log-in's period before today's: today lies in a future period.
        gAP = 112;
        auto f = open("RST018");
        f->Edit("edAP")->setText(c.ap);
        f->Edit("edDate")->setText(c.date);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.status);
    }
}

TEST_F(Rst018, APeriodValuesTheStockAtItsLastDay) {
    // A period picked with "...", or typed with the date cleared, values the
    // stock at the period's last day and prints that date.
    const QDate end = QDate(past().year(), past().month(), 1).addMonths(1).addDays(-1);
    const int ap = valuation::periodOf(end);
    ASSERT_GT(ap, 0);
    const auto summed = [](const QDate& d) {
        double onhand = 0, cost = 0;
        for (const auto& l : valuation::procedureLines("01", QString(), d, "A", "A", true, gPriceCode))
            onhand += l.item.onhand, cost += l.item.onhand * l.cost;
        return std::pair(onhand, cost);
    };
    const auto want = summed(end);
    ASSERT_NE(want, summed(QDate::currentDate())) << "the period's stock differs from today's";
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "picked" : "typed, date cleared");
        auto f = open("RST018");
        if (picked) {
            static int pick;
            pick = ap;
            sld_SetPeriodPicker([] { return pick; });
            QToolButton* button = nullptr;
            for (QToolButton* b : f->findChildren<QToolButton*>())
                if (b->text() == "..." && b->parentWidget() == f->Edit("edAP")->parentWidget()) button = b;
            ASSERT_NE(button, nullptr);
            button->click();
            sld_SetPeriodPicker(nullptr);
        } else {
            f->Edit("edAP")->setText(QString::number(ap));
            f->Edit("edDate")->clear();
        }
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        EXPECT_TRUE(criteria.contains("Valuation Date=" + sg_FormatDate(end))) << criteria.join(",").toStdString();
        double onhand = 0, cost = 0;
        for (int r = 0; r < rows.rowCount(); ++r) onhand += rows.value(r, "Onhand").toDouble(), cost += rows.value(r, "CostValue").toDouble();
        EXPECT_NEAR(onhand, want.first, 0.01);
        EXPECT_NEAR(cost, want.second, 0.05);
    }
}

TEST_F(Rst018, AnEmptyResultOpensNoReport) {
    auto f = open("RST018");
    choose(*f, "cmbSelectItems", "C");
    f->Edit("edDate")->setText(sg_FormatDate(past()));
    choose(*f, "cmbWH", "011");
    answerCriteria([](const CriteriaSpec&) { return CriteriaChoice{true, " AND T0.StockCode = 'NOSUCH'", "", {}}; });
    f->dxSTKCriteriaClick();
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "No records found for the selected criteria.");
}

TEST_F(Rst018, AnErrorRowIsTheProceduresFailure) {
    brt::db::ProcedureRegistry::instance().addProcedure(
        "repproc_RST018_GenerateReport", [](brt::db::Connection&, const brt::db::ProcArgs&) {
            brt::db::ResultSet rs({{"StockCode", brt::db::ColumnType::Text}, {"ErrorMessage", brt::db::ColumnType::Text}});
            rs.addRow({"ERROR", "Period not closed"});
            return rs;
        });
    auto f = open("RST018");
    f->Edit("edDate")->setText(sg_FormatDate(past()));
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Report Generation Failed: Period not closed");
}

TEST_F(Rst018, CostsStayBlankForAUserWhoMayNotViewThem) {
    gAllowViewCost = "N";
    auto f = open("RST018");
    f->Edit("edDate")->setText(sg_FormatDate(past()));
    ASSERT_TRUE(print(*f));
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_TRUE(rows.value(r, "CostValue").isNull());
}

TEST_F(Rst018, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = open("RST018");
    f->Edit("edDate")->setText(sg_FormatDate(past()));
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Valuation Summary", "Cost Used", "HWR", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST018 PDF lacks \"" << s << "\"";
}

}  // namespace
