// RST020 current-period valuation: one line per branch, warehouse and item
// against the movements and masters read independently; the archive box
// leaves out archived items; no stock code's on-hand is listed twice; the
// criteria lines say what was valued.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "core/SysServerDate.h"

#include <QCheckBox>
#include <map>

namespace {

class Rst020 : public ReportFormTest {
protected:
    Rst020() { demoToday_ = demofiles::workstationToday(); }
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
    }
    static QString lineOf(const QString& wh, const QString& code, const QString& link, double q, double avg, double reb) {
        return QString("%1|%2|%3|%4|%5|%6").arg(wh, code, link).arg(q, 0, 'f', 4).arg(avg, 0, 'f', 4).arg(reb, 0, 'f', 4);
    }
    QStringList expected(const QString& wh, const QString& option, bool excludeArchive) {
        std::map<QString, std::map<QString, double>> moved;  // stock code -> wh -> qty
        const auto tx = company("SELECT StockCode, WH, SUM(CASE WHEN DrCr = 'D' THEN Qty ELSE -Qty END) AS Q FROM STKTxan WHERE CO = '01' AND Branch = '01' GROUP BY StockCode, WH");
        for (int r = 0; r < tx.rowCount(); ++r) moved[value(tx, r, "StockCode")][value(tx, r, "WH")] = tx.value(r, "Q").toDouble();
        const auto ms = company("SELECT StockCode, LinkCode, StockType, Status, AvgCostExcl, RebateAvgExcl FROM STKMaster "
                                "WHERE CO = '01' AND Branch = '01'");
        std::map<QString, QString> holder;  // the master row of a stock code that holds its stock
        for (int r = 0; r < ms.rowCount(); ++r)
            if (value(ms, r, "StockType") != "C") {
                const QString code = value(ms, r, "StockCode"), link = value(ms, r, "LinkCode");
                if (!holder.count(code) || link < holder[code]) holder[code] = link;
            }
        const auto passes = [&](double q) {
            const std::map<QString, bool> ok{{"A", true}, {"B", q > 0}, {"C", q < 0}, {"D", q >= 0}, {"E", q <= 0}, {"F", q == 0}, {"G", q != 0}};
            return ok.at(option);
        };
        QStringList out;
        for (int r = 0; r < ms.rowCount(); ++r) {
            const QString type = value(ms, r, "StockType"), status = value(ms, r, "Status");
            if (type == "C" || status == "D") continue;
            if (excludeArchive && (type == "X" || type == "M" || status == "X")) continue;
            const QString code = value(ms, r, "StockCode"), link = value(ms, r, "LinkCode");
            const double avg = ms.value(r, "AvgCostExcl").toDouble(), reb = ms.value(r, "RebateAvgExcl").toDouble();
            const auto& whs = holder[code] == link && moved.count(code) ? moved[code] : std::map<QString, double>{};
            if (whs.empty() && wh.isEmpty()) {
                if (passes(0)) out << lineOf("", code, link, 0, avg, reb);
                continue;
            }
            for (const auto& [w, q] : whs)
                if ((wh.isEmpty() || w == wh) && passes(q)) out << lineOf(w, code, link, q, avg, reb);
        }
        out.sort();
        return out;
    }
    QStringList reported() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto n = [&](const char* c) { return rows.value(r, c).toDouble(); };
            EXPECT_NEAR(n("CostValue"), n("AvgCostExcl") * n("Onhand"), 1e-6);
            EXPECT_NEAR(n("NettCostValue"), (n("AvgCostExcl") - n("RebateAvgExcl")) * n("Onhand"), 1e-6);
            out << lineOf(value(rows, r, "WH"), value(rows, r, "StockCode"), value(rows, r, "LinkCode"), n("Onhand"),
                          n("AvgCostExcl"), n("RebateAvgExcl"));
        }
        out.sort();
        return out;
    }
};

TEST_F(Rst020, LinesAgainstTheMovementsAndMasters) {
    const struct {
        const char* wh;
        const char* option;
        bool archive;
        const char* onhandLine;
    } cases[] = {{"*ALL*", "A", true, nullptr}, {"*ALL*", "A", false, nullptr}, {"011", "B", true, "> 0"},
                 {"*ALL*", "F", false, "= 0"},  {"01", "C", true, "< 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.wh, c.option).arg(c.archive).toStdString());
        auto f = open("RST020");
        choose(*f, "cmbWH", c.wh);
        choose(*f, "cmbSelectItems", c.option);
        qobject_cast<QCheckBox*>(f->Control("chkExcludeArchiveItems"))->setChecked(c.archive);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        const QStringList want = expected(QString(c.wh) == "*ALL*" ? QString() : c.wh, c.option, c.archive);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(reported(), want);
        if (QString(c.option) == "A") {
            EXPECT_EQ(column(rows, "StockCode").contains("TLS8007"), !c.archive) << "the archived bow saw";
        }
        if (c.onhandLine) {
            EXPECT_TRUE(criteria.contains(QString("Onhand=") + c.onhandLine));
        }
        EXPECT_EQ(criteria.contains("Archived Items=Included"), !c.archive);
        EXPECT_TRUE(criteria.contains("Calculated Cost=INCLUDES REBATES"));
        EXPECT_TRUE(criteria.contains("Valued At=Current balances of " + sg_GetDate(0)));
    }
}

TEST_F(Rst020, NoStockCodesOnhandIsListedTwice) {
    // A second link code of a stock code that holds stock.
    company("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, StockType, Status, Description1, AvgCostExcl) "
            "VALUES ('01', '01', 'BLD1001', 'BLD1001-B', 'N', 'A', 'Cement 50kg (second code)', 80)");
    auto f = open("RST020");
    choose(*f, "cmbWH", "01");
    ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
    int lines = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == "BLD1001") ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(Rst020, DateChecks) {
    gAP = 112;  // today lies in a period after the log-in's
    auto f = open("RST020");
    f->Edit("edDate")->setText(sg_FormatDate(QDate::currentDate()));
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Date Selected is a Future Date");
    f->Edit("edDate")->clear();
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "Enter the Valuation Date");
}

TEST_F(Rst020, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = open("RST020");
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Valuation Detail (Current Period Only)", "INCLUDES REBATES", "BLD1001", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST020 PDF lacks \"" << s << "\"";
}

}  // namespace
