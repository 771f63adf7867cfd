// RPS010 sales analysis and RPS011 kit sales analysis, driven through their
// forms on the demo: each item's line against the documents' sales less
// returns over the range (the daily statistics are built from them).
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <algorithm>
#include <map>

namespace {

struct Case {
    const char* login;
    const char* branch;
    const char* category;
    const char* wh;
    const char* from;
    const char* to;
    const char* seq;
};

class SalesAnalysis : public ReportFormTest {
protected:
    struct Totals {
        double qty = 0, excl = 0, cost = 0;
    };
    // An item's units: its branch's master, else the company's (a branch may
    // sell what only another branch keeps, head office all it sells), else 1.
    static constexpr const char* kUnits =
        "COALESCE(M.Units, (SELECT MAX(U.Units) FROM STKMaster U WHERE U.CO = D.CO AND U.StockCode = D.StockCode AND U.LinkCode = "
        "D.LinkCode), 1)";
    // Per item (stock and link code, or stock code for kits) of the range:
    // every sold line, whether or not its branch keeps a master of the item.
    std::map<QString, Totals> expected(const Case& c, bool kits) {
        QString q = QStringLiteral(
            "SELECT D.StockCode, D.LinkCode, D.WH, D.DocNo, CASE WHEN D.TxTp IN ('POSCSR', 'POSART') THEN -1 ELSE 1 END AS S, "
            "D.Quantity * %1 AS Q, D.LineTotalExcl, D.TotalCostExcl FROM DOCDetails D LEFT OUTER JOIN STKMaster M ON M.CO = D.CO AND "
            "M.Branch = D.SourceBranch AND M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode INNER JOIN SysBranch B ON B.CO = "
            "D.CO AND B.Branch = D.SourceBranch WHERE D.CO = '01' AND D.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART') AND "
            "D.StockType <> 'H' AND D.TranDate >= %2 AND D.TranDate <= %3")
                        .arg(kits ? "1" : kUnits, sg_Quoted(c.from), sg_Quoted(c.to));
        if (kits) q += " AND D.StockType = 'K'";
        if (QString(c.branch) != "*ALL*") q += QStringLiteral(" AND D.SourceBranch = ") + sg_Quoted(c.branch);
        if (QString(c.category) != "*ALL*") q += QStringLiteral(" AND B.BranchCategory = ") + sg_Quoted(c.category);
        const auto rs = company(q);
        std::map<QString, Totals> out;
        std::map<QString, bool> inWh;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString key = value(rs, r, "StockCode") + (kits ? QString() : "|" + value(rs, r, "LinkCode"));
            const double s = rs.value(r, "S").toDouble();
            Totals& t = out[key];
            t.qty += s * rs.value(r, "Q").toDouble();
            t.excl += s * rs.value(r, "LineTotalExcl").toDouble();
            t.cost += s * rs.value(r, "TotalCostExcl").toDouble();
            if (value(rs, r, "WH") == c.wh) inWh[key] = true;
        }
        for (auto it = out.begin(); it != out.end();) {
            const bool drop = std::abs(it->second.excl) < 0.001 || (QString(c.wh) != "*ALL*" && !inWh[it->first]);
            it = drop ? out.erase(it) : std::next(it);
        }
        return out;
    }
    void run(const char* code, const Case& c, bool pdf = false) {
        logIn(c.login);
        auto form = open(code);
        ASSERT_TRUE(form);
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbBranchCat", c.category);
        if (QString(c.wh) != "*ALL*") choose(*form, "cmbWH", c.wh);
        choose(*form, "cmbSortSeq", c.seq);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        ASSERT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    }
    void check(const Case& c, bool kits) {
        const auto exp = expected(c, kits);
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "StockCode") + (kits ? QString() : "|" + value(rows, r, "LinkCode"));
            const auto e = exp.find(key);
            ASSERT_NE(e, exp.end()) << "listed " << key.toStdString() << " which the documents of the case did not sell";
            EXPECT_NEAR(rows.value(r, "Qty").toDouble(), e->second.qty, 1e-6) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotExcl").toDouble(), e->second.excl, 0.011) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotProfit").toDouble(), e->second.excl - e->second.cost, 0.011) << key.toStdString();
        }
    }
};

TEST_F(SalesAnalysis, Rps010LinesAreTheDocumentsSalesLessReturnsForEachCriteriaCase) {
    // Hillcrest run as an express store, so that a branch category keeps some
    // branches and drops others.
    company("UPDATE SysBranch SET BranchCategory = 'E' WHERE CO = '01' AND Branch = '03'");
    const Case cases[] = {
        {"HO", "*ALL*", "*ALL*", "*ALL*", "2024/02/25", "2024/03/05", "C"},
        {"01", "01", "*ALL*", "*ALL*", "2023/12/25", "2024/01/05", "T"},
        {"HO", "02", "*ALL*", "*ALL*", "2024/02/29", "2024/02/29", "S"},
        {"HO", "*ALL*", "E", "*ALL*", "2024/01/01", "2024/03/15", "D"},
        {"01", "01", "*ALL*", "011", "2024/02/01", "2024/03/15", "H"},
    };
    const char* templates[] = {"RPS010A", "RPS010B", "RPS010E", "RPS010D", "RPS010C"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(QStringLiteral("branch %1, category %2, warehouse %3, %4..%5, sequence %6")
                         .arg(c.branch, c.category, c.wh, c.from, c.to, c.seq).toStdString());
        run("RPS010", c);
        check(c, false);
        EXPECT_EQ(request.repName, QString(templates[i]));
        EXPECT_TRUE(criteria.contains(QStringLiteral("From Date=") + c.from)) << criteria.join(", ").toStdString();
        EXPECT_EQ(criteria.join(",").contains("Warehouse="), QString(c.wh) != "*ALL*");
    }
}

// The sales analysis reads the daily statistics, the monthly audit the
// documents: per branch (head office too) over three months and on single days,
// the analysis's sales value is the audit's sales less returns.
TEST_F(SalesAnalysis, Rps010AgreesWithTheMonthlyAuditPerBranchAndDay) {
    const auto analysed = [&](const char* branch, const QString& from, const QString& to) {
        run("RPS010", {"HO", branch, "*ALL*", "*ALL*", qPrintable(from), qPrintable(to), "S"});
        double sum = 0;
        for (int r = 0; r < rows.rowCount(); ++r) sum += rows.value(r, "LineTotExcl").toDouble();
        return sum;
    };
    const QString from = "2023/12/01", to = "2024/02/29";
    for (const char* branch : {"01", "02", "03", "HO"}) {
        SCOPED_TRACE(branch);
        logIn("HO");
        auto audit = open("RPS002");
        choose(*audit, "cmbBranch", branch);
        choose(*audit, "cmbReportType", "D");
        audit->Edit("edFromDate")->setText(from);
        audit->Edit("edToDate")->setText(to);
        ASSERT_TRUE(print(*audit)) << sg_RecordedDialogs().join("\n").toStdString();
        std::map<QString, double> days;
        double month = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            days[value(rows, r, "TranDate")] = rows.value(r, "TotalSalesEx").toDouble();
            month += rows.value(r, "TotalSalesEx").toDouble();
        }
        ASSERT_FALSE(days.empty()) << "the branch sold in the months";
        EXPECT_NEAR(analysed(branch, from, to), month, 0.005) << "the three months";
        // The first and the busiest day.
        const auto busiest = std::max_element(days.begin(), days.end(), [](auto& a, auto& b) { return a.second < b.second; });
        for (const auto& day : {*days.begin(), *busiest})
            EXPECT_NEAR(analysed(branch, day.first, day.first), day.second, 0.005) << day.first.toStdString();
    }
}

TEST_F(SalesAnalysis, Rps011AnalysesKitsAsTheItemSold) {
    const Case cases[] = {{"HO", "*ALL*", "*ALL*", "*ALL*", "2023/03/16", "2024/03/15", "S"},
                          {"HO", "02", "*ALL*", "*ALL*", "2023/09/01", "2024/03/15", "C"}};
    for (const Case& c : cases) {
        run("RPS011", c);
        ASSERT_GT(rows.rowCount(), 0) << "the demo sells kits";
        check(c, true);
    }
}

TEST_F(SalesAnalysis, NoSalesInTheRangeOpensNoReport) {
    for (const char* code : {"RPS010", "RPS011"}) {
        logIn("HO");
        auto form = open(code);
        form->Edit("edFromDate")->setText("2020/01/01");
        form->Edit("edToDate")->setText("2020/01/31");
        EXPECT_FALSE(print(*form)) << code << " opened a report without data";
        EXPECT_EQ(sg_StatusMessage(1).text, "No Data Found") << code;
    }
}

TEST_F(SalesAnalysis, AnSqlErrorOpensNoReport) {
    company("DROP TABLE STKDailyStats");
    logIn("HO");
    auto form = open("RPS010");
    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/15");
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(print(*form)) << "a failed extraction opened a report";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: STKDAILYSTATS")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(SalesAnalysis, ThePdfShowsHeadingCriteriaItemsAndTotals) {
    run("RPS010", {"HO", "*ALL*", "*ALL*", "*ALL*", "2024/03/01", "2024/03/15", "T"}, true);
    ASSERT_FALSE(pdfText.isEmpty());
    EXPECT_TRUE(pdfText.contains("Sales Analysis Report"));
    EXPECT_TRUE(pdfText.contains("Grouped by"));
    EXPECT_TRUE(pdfText.contains(value(rows, 0, "StockCode")));
    EXPECT_TRUE(pdfText.contains("Total"));
}

}  // namespace
