// Debtor sales profitability (RDR017) and top debtors (RDR018) on the demo:
// the lines and ranked accounts of each criteria case against the sales
// documents picked out and signed here, the GP filter and the ranking
// computed here, the numbers typed by the user refused unless they are
// numbers, and the profit columns only for users with the right.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/StatusMessages.h"

#include <QCheckBox>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Decides the sign of the expected amounts. Returns are stored with positive figures and have to
// count against sales, so callers multiply by -1 for these two types and by 1 for the rest.
bool isReturn(const QString& t) { return t == "POSCSR" || t == "POSART"; }

// The expectations come from the stored sales documents, with signs, GP and ranking worked out in
// the tests. RDR017 is run through runRDR017, while the RDR018 tests fill in the form themselves.
// Both leave their result in rows and criteria, which the next print replaces.
class DebtorProfit : public ReportFormTest {
protected:
    void SetUp() override {
        // The rights are set after the base set-up so that it cannot overwrite them; the test of
        // the profit columns changes them itself.
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    // One sales line with its amounts as stored, unsigned. rate is a percentage, and vat is "I"
    // when basePrice includes VAT. salesLines() fills the members by position, so their order must
    // match the initializer there.
    struct Line {
        QString account, name, docNo, txTp, stockCode, date, source, vat;
        double qty, priceExcl, lineExcl, profit, reb, basePrice, rate;
    };
    // Every sales line of a debtor of the document's branch that is no
    // heading line, as stored.
    std::vector<Line> salesLines() {
        // The joins also filter. A document drops out when its account has no master row in the
        // document's own branch, and a line drops out when the branch on the line does not keep
        // the item.
        const auto rs = company(
            "SELECT H.Account, H.Name, H.DocNo, H.TxTp, H.TranDate, H.SourceBranch, D.StockCode, D.Quantity, D.PriceExcl, "
            "D.LineTotalExcl, D.Profit, D.RebAmnt, D.BasePrice, D.VATRate, D.VATIndicator, M.StockType FROM DOCHeader H, DOCDetails D, "
            "DEBMaster A, STKMaster M WHERE D.CO = H.CO AND D.Branch = H.Branch AND D.TxTp = H.TxTp AND D.DocNo = H.DocNo AND "
            "A.CO = H.CO AND A.Branch = H.Branch AND A.Account = H.Account AND M.CO = D.CO AND M.Branch = D.SourceBranch AND "
            "M.StockCode = D.StockCode AND M.LinkCode = D.LinkCode AND H.CO = '01'");
        std::vector<Line> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString t = value(rs, r, "TxTp");
            // Keeps the four sales and return types and leaves out heading items, whose StockType
            // is H.
            if (!(t == "POSCSH" || t == "POSASL" || isReturn(t)) || value(rs, r, "StockType") == "H") continue;
            const auto n = [&](const char* c) { return rs.value(r, c).toDouble(); };
            out.push_back({value(rs, r, "Account"), value(rs, r, "Name"), value(rs, r, "DocNo"), t, value(rs, r, "StockCode"),
                           value(rs, r, "TranDate"), value(rs, r, "SourceBranch"), value(rs, r, "VATIndicator"), n("Quantity"),
                           n("PriceExcl"), n("LineTotalExcl"), n("Profit"), n("RebAmnt"), n("BasePrice"), n("VATRate")});
        }
        return out;
    }
    // Both ends of the range are included, and the dates compare as text because they are year
    // first and zero-padded. The branch is the header's source branch, which can differ from the
    // branch the document is filed under.
    static bool inRange(const Line& l, const QString& branch, const QString& from, const QString& to) {
        return (branch == "*ALL*" || l.source == branch) && l.date >= from && l.date <= to;
    }
    // An empty gp leaves the GP filter unchosen, though the threshold is still typed in. The
    // function has to return void for ASSERT_TRUE, and a failed print ends only this helper, not
    // the calling test.
    void runRDR017(const QString& branch, const QString& from, const QString& to, bool base = false, const QString& gp = {},
                   const QString& threshold = "0", bool pdf = false) {
        auto form = open("RDR017");
        choose(*form, "cmbBranch", branch);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        qobject_cast<QCheckBox*>(form->Control("chkUseBasePrice"))->setChecked(base);
        if (!gp.isEmpty()) choose(*form, "cmbGP", gp);
        form->Edit("edGP")->setText(threshold);
        ASSERT_TRUE(print(*form, pdf)) << sg_RecordedDialogs().join('\n').toStdString();
    }
};

TEST_F(DebtorProfit, LinesOfTheRangeSignedByTypeOrderedByAccount) {
    // The tests here that choose *ALL* or a branch other than 01 log in as HO before opening a
    // form.
    logIn("HO");
    const struct {
        const char* branch;
        const char* from;
        const char* to;
    } cases[] = {{"*ALL*", "2023/01/01", "2024/03/15"}, {"01", "2023/01/01", "2024/03/15"}, {"02", "2023/10/01", "2024/03/15"},
                 {"03", "2023/06/01", "2023/12/31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 %2..%3").arg(c.branch, c.from, c.to).toStdString());
        runRDR017(c.branch, c.from, c.to);
        QStringList want;
        for (const Line& l : salesLines()) {
            if (!inRange(l, c.branch, c.from, c.to)) continue;
            // The sign goes on quantity, total and profits but not on GP: a return with profit 3
            // on 20 is -3 on -20, which is still 15 %.
            const double s = isReturn(l.txTp) ? -1 : 1;
            // A line without profit or without value has a GP of 0, which also avoids dividing by
            // zero. RDR017 gives the figure rounded to two decimals.
            const double gp = l.profit != 0 && l.lineExcl != 0 ? sg_RoundTo(2, l.profit / l.lineExcl * 100) : 0;
            // Each line becomes one text with all its figures, so a mismatch names the account,
            // document and item. The last figure is net profit: profit plus rebate, signed
            // together.
            want << QString("%1|%2|%3|%4|%5|%6|%7|%8").arg(l.account, l.docNo, l.stockCode).arg(s * l.qty).arg(s * l.lineExcl, 0, 'f', 2)
                        .arg(s * l.profit, 0, 'f', 2).arg(gp, 0, 'f', 2).arg(s * (l.profit + l.reb), 0, 'f', 2);
        }
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << QString("%1|%2|%3|%4|%5|%6|%7|%8").arg(value(rows, r, "Account"), value(rows, r, "DocNo"), value(rows, r, "StockCode"))
                       .arg(rows.value(r, "Quantity").toDouble()).arg(rows.value(r, "LineTotalExcl").toDouble(), 0, 'f', 2)
                       .arg(rows.value(r, "Profit").toDouble(), 0, 'f', 2).arg(rows.value(r, "GP").toDouble(), 0, 'f', 2)
                       .arg(rows.value(r, "NetProfit").toDouble(), 0, 'f', 2);
        // Sorting both sides compares content only; the loop below checks separately that accounts
        // come in ascending order.
        EXPECT_EQ(sorted(got), sorted(want));
        for (int r = 1; r < rows.rowCount(); ++r) EXPECT_LE(value(rows, r - 1, "Account"), value(rows, r, "Account"));
        EXPECT_EQ(criteria.first(), QString("Date Range=%1 - %2").arg(c.from, c.to));
    }
    // A document of an account without a master row in its own branch is
    // not read: the demo's cash sales name accounts of other branches.
    const auto foreign = company("SELECT COUNT(*) FROM DOCHeader H WHERE H.CO = '01' AND H.TxTp = 'POSCSH' AND H.Account <> '' AND "
                                 "NOT EXISTS (SELECT 1 FROM DEBMaster A WHERE A.CO = H.CO AND A.Branch = H.Branch AND A.Account = H.Account)");
    // Makes sure the demo has such documents, as otherwise leaving them out would not be put to
    // the test.
    EXPECT_GT(foreign.value(0, 0).toInt(), 0);
}

TEST_F(DebtorProfit, AReturnAndABasePriceLineAsTheirArithmeticSays) {
    // A return of 2 at 10.00 excl with a profit of 3.00; an inclusive base
    // price of 115.00 at 15 % on 3 units sold at 120.00 excl.
    const auto ret = company("SELECT D.RecID, D.DocNo, D.StockCode FROM DOCDetails D JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = "
                             "D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo WHERE D.TxTp = 'POSART' AND H.Account = 'ABE001' ORDER BY D.RecID");
    // Ordering by RecID makes row 0 the same line on every run.
    const auto sale = company("SELECT D.RecID, D.DocNo, D.StockCode FROM DOCDetails D JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = "
                              "D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo WHERE D.TxTp = 'POSASL' AND H.Account = 'ABE001' ORDER BY D.RecID");
    ASSERT_GT(ret.rowCount(), 0);
    ASSERT_GT(sale.rowCount(), 0);
    // Changing a single line by its RecID gives figures that can be checked by hand, whatever the
    // demo holds.
    company("UPDATE DOCDetails SET Quantity = 2, PriceExcl = 10, LineTotalExcl = 20, Profit = 3 WHERE RecID = " + value(ret, 0, "RecID"));
    company("UPDATE DOCDetails SET Quantity = 3, PriceExcl = 120, LineTotalExcl = 360, BasePrice = 115, VATRate = 15, VATIndicator = 'I' "
            "WHERE RecID = " + value(sale, 0, "RecID"));
    // Finds the first report row with the same document number and stock code, or -1. Callers must
    // check the result before using it as a row number.
    const auto find = [&](const brt::db::ResultSet& line) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (value(rows, r, "DocNo") == value(line, 0, "DocNo") && value(rows, r, "StockCode") == value(line, 0, "StockCode")) return r;
        return -1;
    };
    runRDR017("01", "2022/01/01", "2024/03/15");
    int r = find(ret);
    ASSERT_GE(r, 0);
    EXPECT_DOUBLE_EQ(rows.value(r, "Quantity").toDouble(), -2);
    ASSERT_GE(r, 0);
    EXPECT_DOUBLE_EQ(rows.value(r, "LineTotalExcl").toDouble(), -20);
    EXPECT_DOUBLE_EQ(rows.value(r, "Profit").toDouble(), -3);
    // 3 / 20 * 100 = 15. The signs of profit and total cancel out, so a return shows a positive
    // GP.
    EXPECT_DOUBLE_EQ(rows.value(r, "GP").toDouble(), 15);
    runRDR017("01", "2022/01/01", "2024/03/15", true);
    EXPECT_TRUE(criteria.contains("Profit On=Base Price"));
    r = find(sale);
    ASSERT_GE(r, 0);
    // The stored base price includes VAT, so the exclusive one is 115 / 1.15 = 100.
    EXPECT_DOUBLE_EQ(rows.value(r, "BasePriceExcl").toDouble(), 100);
    EXPECT_DOUBLE_EQ(rows.value(r, "BasePriceIncl").toDouble(), 115);
    // (120 - 100) * 3 = 60; the line's stored Profit plays no part.
    EXPECT_DOUBLE_EQ(rows.value(r, "Profit").toDouble(), 60) << "profit against the base price, whatever the cost";
    // 100 exclusive on 3 units.
    EXPECT_DOUBLE_EQ(rows.value(r, "BaseTotalExcl").toDouble(), 300);
    // Every line: the base price in place of the cost.
    QStringList want, got;
    // salesLines() reads the tables again, so the two lines changed above are included with their
    // new figures.
    for (const Line& l : salesLines()) {
        if (!inRange(l, "01", "2022/01/01", "2024/03/15")) continue;
        // Only an inclusive base price has VAT taken off, rounded to the cent before it is used;
        // any other is taken as it stands.
        const double be = l.vat == "I" ? sg_RoundTo(2, l.basePrice / (1 + l.rate / 100)) : l.basePrice;
        const double s = isReturn(l.txTp) ? -1 : 1;
        // The profit is rounded before the sign is applied, so a return rounds exactly as the
        // matching sale would.
        want << QString("%1|%2|%3|%4").arg(l.docNo, l.stockCode).arg(s * l.qty).arg(s * sg_RoundTo(2, (l.priceExcl - be) * l.qty), 0, 'f', 2);
    }
    for (int i = 0; i < rows.rowCount(); ++i)
        got << QString("%1|%2|%3|%4").arg(value(rows, i, "DocNo"), value(rows, i, "StockCode")).arg(rows.value(i, "Quantity").toDouble())
                   .arg(rows.value(i, "Profit").toDouble(), 0, 'f', 2);
    EXPECT_EQ(sorted(got), sorted(want));
}

TEST_F(DebtorProfit, TheGPFilterKeepsTheAccountsWhoseGPPasses) {
    logIn("HO");
    const QString from = "2023/01/01", to = "2024/03/15";
    // Per account, first is the signed profit and second the signed exclusive total, pooled over
    // all branches.
    std::map<QString, std::pair<double, double>> sums;
    for (const Line& l : salesLines())
        if (inRange(l, "*ALL*", from, to)) {
            const double s = isReturn(l.txTp) ? -1 : 1;
            sums[l.account].first += s * l.profit;
            sums[l.account].second += s * l.lineExcl;
        }
    std::vector<double> gps;
    // An account's GP comes from its sums, not from an average of its lines: 10 on 100 and 90 on
    // 300 make 100 / 400 = 25 %, where the average would say 20 %. Sales that net to 0 count as a
    // GP of 0.
    for (const auto& [a, s] : sums) gps.push_back(s.second != 0 ? s.first / s.second * 100 : 0);
    std::sort(gps.begin(), gps.end());
    // With at least four accounts the middle one has others on either side, so the threshold has
    // something to separate.
    ASSERT_GE(gps.size(), 4u);
    // A threshold between the accounts, and one exactly an account's GP.
    const int middle = int(std::floor(gps[gps.size() / 2]));
    // Pairs each filter code with the comparison it should make between an account's GP and the
    // threshold.
    const struct {
        const char* code;
        bool (*keeps)(double, double);
    } filters[] = {{"A", [](double g, double t) { return g > t; }}, {"B", [](double g, double t) { return g < t; }},
                   {"C", [](double g, double t) { return g == t; }}, {"D", [](double g, double t) { return g >= t; }},
                   {"E", [](double g, double t) { return g <= t; }}};
    for (const auto& f : filters) {
        SCOPED_TRACE(std::string("filter ") + f.code);
        runRDR017("*ALL*", from, to, false, f.code, QString::number(middle));
        QStringList want;
        for (const auto& [a, s] : sums)
            if (f.keeps(s.second != 0 ? s.first / s.second * 100 : 0, middle)) want << a;
        // The report has one row per line, so an account repeats. The filter keeps or drops whole
        // accounts, and one entry for each is enough.
        QStringList got = column(rows, "Account");
        got.removeDuplicates();
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_TRUE(criteria.join(',').contains("Net GP Filter=")) << criteria.join(',').toStdString();
    }
    // No filter item chosen: every account, whatever the threshold says.
    // The lines span more than one statement batch of the work table, so
    // the filter above took out rows written by an earlier batch.
    runRDR017("*ALL*", from, to, false, {}, "99");
    EXPECT_GT(rows.rowCount(), 500);
    QStringList all = column(rows, "Account");
    all.removeDuplicates();
    // sums holds every account with a line in the range, so equal counts mean that none was
    // filtered out.
    EXPECT_EQ(all.size(), int(sums.size()));
}

TEST_F(DebtorProfit, NumbersTypedByTheUserAreRefusedUnlessTheyAreNumbers) {
    // Besides text that is no number at all, 12.5 and -3 are refused: the threshold must be whole,
    // and the count must be whole and not negative.
    const struct {
        const char* code;
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"RDR017", "edGP", "25' OR 1=1 --", "Filter By Net GP % must be a whole number"},
        {"RDR017", "edGP", "12.5", "Filter By Net GP % must be a whole number"},
        {"RDR018", "edTopCount", "20) * FROM DEBMaster --", "Number of Debtors must be a whole number"},
        {"RDR018", "edTopCount", "-3", "Number of Debtors must be a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto form = open(c.code);
        // A filter is chosen so that the threshold matters; without one it has no effect on the
        // rows.
        if (QString(c.code) == "RDR017") choose(*form, "cmbGP", "A");
        form->Edit(c.field)->setText(c.text);
        EXPECT_FALSE(print(*form));
        // The refusal has to come before the report runs, not after a failed query.
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    // From after To, in each form's own words.
    for (const auto& [code, message] : {std::pair{"RDR017", "From Date is Greater than Date"},
                                        std::pair{"RDR018", "The From Date CANNOT be After the To Date"}}) {
        auto form = open(code);
        // One day apart is the smallest wrong order.
        form->Edit("edFromDate")->setText("2024/03/02");
        form->Edit("edToDate")->setText("2024/03/01");
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, message);
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(DebtorProfit, TopDebtorsRankTheSignedTotals) {
    logIn("HO");
    // The cases mix both sort keys, both directions and all or one branch. Some counts cut the
    // list short, while a count above the number of debtors lists them all.
    const struct {
        const char* branch;
        const char* sort;
        int type;  // 0 high, 1 low
        int top;
    } cases[] = {{"*ALL*", "S", 0, 5}, {"*ALL*", "P", 0, 3}, {"*ALL*", "S", 1, 20}, {"01", "P", 1, 2}, {"02", "S", 0, 20}};
    const QString from = "2023/01/01", to = "2024/03/15";
    // Read once for all cases; branch and dates are applied in the loop. Unlike the RDR017
    // expectations, these come from the header totals and not from the lines.
    const auto docs = company("SELECT H.Account, H.Name, H.TxTp, H.SourceBranch, H.TranDate, H.TotalExcl, H.TotalIncl, H.Profit, "
                              "H.TotalRebAmnt FROM DOCHeader H JOIN DEBMaster A ON A.CO = H.CO AND A.Branch = H.Branch AND "
                              "A.Account = H.Account WHERE H.CO = '01' AND H.TxTp IN ('POSCSH','POSASL','POSCSR','POSART')");
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.branch, c.sort).arg(c.type).arg(c.top).toStdString());
        struct Sum {
            double excl = 0, incl = 0, profit = 0, reb = 0;
        };
        std::map<QString, Sum> groups;
        for (int r = 0; r < docs.rowCount(); ++r) {
            if ((QString(c.branch) != "*ALL*" && value(docs, r, "SourceBranch") != c.branch) || value(docs, r, "TranDate") < from ||
                value(docs, r, "TranDate") > to)
                continue;
            const double s = isReturn(value(docs, r, "TxTp")) ? -1 : 1;
            // The name is part of the key, so an account invoiced under two names is ranked as two
            // debtors.
            Sum& g = groups[value(docs, r, "Account") + "|" + value(docs, r, "Name")];
            g.excl += s * docs.value(r, "TotalExcl").toDouble();
            g.incl += s * docs.value(r, "TotalIncl").toDouble();
            g.profit += s * docs.value(r, "Profit").toDouble();
            g.reb += s * docs.value(r, "TotalRebAmnt").toDouble();
        }
        std::vector<std::pair<double, QString>> ranked;
        // Sales rank by the inclusive total and profit by the figure before rebates, although the
        // report also shows exclusive totals and net profit.
        for (const auto& [k, g] : groups) ranked.push_back({QString(c.sort) == "P" ? g.profit : g.incl, k});
        std::sort(ranked.begin(), ranked.end());
        // The sort is ascending, which already suits the low report; the high report needs it
        // reversed.
        if (c.type == 0) std::reverse(ranked.begin(), ranked.end());
        QStringList want;
        for (size_t i = 0; i < ranked.size() && int(i) < c.top; ++i) want << ranked[i].second;
        auto form = open("RDR018");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbSort", c.sort);
        form->Combo("cmbReportType")->setCurrentIndex(c.type);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        form->Edit("edTopCount")->setText(QString::number(c.top));
        ASSERT_TRUE(print(*form));
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) got << value(rows, r, "Account") + "|" + value(rows, r, "Name");
        // Not sorted first, unlike the other comparisons, because the order is what is being
        // tested.
        EXPECT_EQ(got, want) << "in rank order";
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A key the test did not expect gives an empty Sum here, so the figures fail against
            // zeros instead of stopping the test.
            const Sum& g = groups[got[r]];
            EXPECT_NEAR(rows.value(r, "TotalExcl").toDouble(), g.excl, 0.005);
            EXPECT_NEAR(rows.value(r, "NetPrft").toDouble(), g.profit + g.reb, 0.005);
            // Compared almost exactly because RDR018 leaves its GP unrounded, unlike RDR017.
            EXPECT_NEAR(rows.value(r, "GP").toDouble(), g.excl != 0 && g.profit != 0 ? g.profit / g.excl * 100 : 0, 1e-9);
        }
        QStringList lines{QString("Report Type=Top [%1] %2").arg(c.top).arg(c.type ? "Low Sales or Profits" : "High Sales or Profits"),
                          "Date Range=[" + from + " - " + to + "]",
                          QString("Sorted by=") + (QString(c.sort) == "P" ? "Profit Value" : "Sales Value")};
        // A branch line comes first, and only when one branch is chosen. The full list is
        // compared, so an extra or misplaced criterion fails too.
        if (QString(c.branch) != "*ALL*") lines.prepend("Branch=" + form->Combo("cmbBranch")->currentText());
        EXPECT_EQ(criteria, lines);
    }
}

// The rebates of an account are its lines' in both reports: top debtors
// sign them by the document's type, group sales profitability keeps each
// line's as stored (a return's too) and reads only the lines of items the
// selling branch keeps; where an account returned nothing rebated and bought
// nothing at head office the two agree.
TEST_F(DebtorProfit, BothReportsGiveAnAccountItsLinesRebates) {
    logIn("HO");
    const QString from = "2023/01/01", to = "2024/03/15";
    // signedReb is what top debtors should show and storedReb what group sales profitability
    // should show. apart collects the accounts for which the two need not agree.
    std::map<QString, double> signedReb, storedReb;
    QSet<QString> apart;
    // Does not join the stock master, so it also counts lines that salesLines() leaves out.
    const auto sold = company("SELECT H.Account, H.TxTp, D.RebAmnt FROM DOCHeader H JOIN DOCDetails D ON D.CO = H.CO AND D.Branch = "
                               "H.Branch AND D.TxTp = H.TxTp AND D.DocNo = H.DocNo JOIN DEBMaster A ON A.CO = H.CO AND A.Branch = H.Branch "
                               "AND A.Account = H.Account WHERE H.CO = '01' AND H.TxTp IN ('POSCSH','POSASL','POSCSR','POSART') AND "
                               "H.TranDate >= '" + from + "' AND H.TranDate <= '" + to + "'");
    for (int r = 0; r < sold.rowCount(); ++r)
        signedReb[value(sold, r, "Account")] += (isReturn(value(sold, r, "TxTp")) ? -1 : 1) * sold.value(r, "RebAmnt").toDouble();
    for (const Line& l : salesLines()) {
        if (!inRange(l, "*ALL*", from, to)) continue;
        storedReb[l.account] += l.reb;
        // A rebated return pulls the two apart: with 10 on a sale and 4 on a return, the signed
        // sum is 6 and the stored sum 14.
        if (isReturn(l.txTp) && l.reb != 0) apart.insert(l.account);
    }
    // These accounts have rebates, but none of their lines passes the stock conditions of
    // salesLines().
    for (const auto& [account, reb] : signedReb)
        if (std::abs(reb) > 0.005 && storedReb.find(account) == storedReb.end()) apart.insert(account);
    // Sets aside accounts with any document sourced at HO, whatever its type or date.
    for (const QString& a : lines("SELECT DISTINCT Account FROM DOCHeader WHERE CO = '01' AND SourceBranch = 'HO'")) apart.insert(a);
    auto top = open("RDR018");
    choose(*top, "cmbBranch", "*ALL*");
    top->Edit("edFromDate")->setText(from);
    top->Edit("edToDate")->setText(to);
    // High enough to take in all the demo's debtors; an account cut off here would read as 0
    // below.
    top->Edit("edTopCount")->setText("100");
    ASSERT_TRUE(print(*top));
    std::map<QString, double> topReb;
    // Adds up because an account with two names has two rows. The sums must be taken now, since
    // the next report replaces rows.
    for (int r = 0; r < rows.rowCount(); ++r) topReb[value(rows, r, "Account")] += rows.value(r, "TotalRebAmnt").toDouble();
    runRDR017("*ALL*", from, to);
    std::map<QString, double> groupReb;
    for (int r = 0; r < rows.rowCount(); ++r) groupReb[value(rows, r, "Account")] += rows.value(r, "RebAmnt").toDouble();
    int agreeing = 0;
    for (const auto& [account, reb] : signedReb) {
        SCOPED_TRACE(account.toStdString());
        EXPECT_NEAR(topReb[account], reb, 0.005) << "top debtors";
        EXPECT_NEAR(groupReb[account], storedReb[account], 0.005) << "group sales profitability";
        // Accounts without a positive rebate are not counted, as two zeros agreeing would say
        // nothing.
        if (!apart.contains(account) && reb > 0) {
            EXPECT_NEAR(topReb[account], groupReb[account], 0.005);
            ++agreeing;
        }
    }
    // Guards against every account ending up in apart, which would leave the comparison above
    // unused.
    EXPECT_GE(agreeing, 3) << "accounts with rebates on their sales";
    EXPECT_GT(topReb["ABE001"], 0);
}

TEST_F(DebtorProfit, TopDebtorsGroupByNameAndFindNothingForNone) {
    // An account whose documents carry two names takes two places.
    const auto doc = company("SELECT DocNo FROM DOCHeader WHERE CO = '01' AND TxTp = 'POSASL' AND Account = 'RIV001' ORDER BY DocNo");
    // At least two documents are needed, so that one keeps the old name when the other is renamed.
    ASSERT_GT(doc.rowCount(), 1);
    company("UPDATE DOCHeader SET Name = 'Riverbend Plumbing (Site)' WHERE CO = '01' AND TxTp = 'POSASL' AND DocNo = '" +
            value(doc, 0, "DocNo") + "'");
    logIn("HO");
    auto form = open("RDR018");
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edFromDate")->setText("2022/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    form->Edit("edTopCount")->setText("50");
    ASSERT_TRUE(print(*form));
    // With 50 places for the debtors, both names of the account fit in the list.
    EXPECT_EQ(column(rows, "Account").count("RIV001"), 2);
    // A count of 0 finds no data: nothing prints.
    runs = 0;
    // 0 passes the whole number check, so the print ends with the message for no data and not with
    // the one for a bad number.
    form->Edit("edTopCount")->setText("0");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sg_StatusMessage(1).text, "NO SALES DATA FOUND");
}

TEST_F(DebtorProfit, ProfitColumnsOnlyForUsersWithTheRight) {
    // Both settings run through the same checks, which shows that the columns are empty because of
    // the right and not because the demo has no figures.
    for (const char* right : {"Y", "N"}) {
        gAllowViewProfit = gAllowViewCost = right;
        const bool may = QString(right) == "Y";
        runRDR017("01", "2023/01/01", "2024/03/15");
        ASSERT_GT(rows.rowCount(), 0);
        // The columns stay in the result without the right, but hold null.
        for (const char* c : {"Profit", "GP", "NetProfit", "NetGP", "CostExcl"})
            EXPECT_EQ(rows.value(0, c).isNull(), !may) << c << " for right " << right;
        // Sales figures do not depend on the right.
        EXPECT_FALSE(rows.value(0, "LineTotalExcl").isNull());
        auto form = open("RDR018");
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*form));
        for (const char* c : {"Profit", "GP", "NetPrft", "NettGP", "TotalCostExcl"})
            EXPECT_EQ(rows.value(0, c).isNull(), !may) << c << " for right " << right;
    }
}

TEST_F(DebtorProfit, ThePDFsShowHeadingCriteriaRowsAndTotals) {
    // The arguments before the last repeat the defaults; they are spelled out only to reach the
    // PDF switch.
    runRDR017("01", "2023/01/01", "2024/03/15", false, {}, "0", true);
    EXPECT_TRUE(pdfText.contains("Group Sales Profitability")) << pdfText.left(400).toStdString() << sg_RecordedDialogs().join("\n").toStdString();
    // Looks for an account's own subtotal as well as the grand total.
    EXPECT_TRUE(pdfText.contains("Date Range") && pdfText.contains("ABE001") && pdfText.contains("Total ABE001") &&
                pdfText.contains("Grand Total"));
    // Branch, sort order, report type and count are left as the form opens with them, so this also
    // covers a print with only the dates filled in.
    auto form = open("RDR018");
    form->Edit("edFromDate")->setText("2023/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Top Debtors by Sales or Profit") && pdfText.contains("Sorted by") && pdfText.contains("ABE001") &&
                pdfText.contains("Grand Total"))
        << pdfText.left(600).toStdString();
}

}  // namespace
