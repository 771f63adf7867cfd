// The laybye reports RPS041 to RPS046 and RPS049, driven through their
// forms on the demo's laybyes: each form's rows against the laybye tables
// read whole and filtered, grouped and ordered here; the demo's laybyes
// hold together (total = lines, paid = payments, balance = total - paid);
// profit only for users who may see it; GP blank over a zero total; the
// forms ask before they check; each template renders.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <algorithm>
#include <map>

using namespace tilltest;

namespace {

// Turns a row into one text so that whole rows can be sorted and compared as a list. Expected and
// printed rows must pass their fields in the same order.
QString key(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char('|')); }
// Rounds both sides to cents before they are compared as text: 100 and 100.001 both become
// "100.00".
QString money(double v) { return QString::number(v, 'f', 2); }
// Texts order as the database orders them: without regard to case.
int ci(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

// One POSLBHead row with its customer's name. SetUp fills the texts by position, so their order
// here must match the braces there; the numbers are assigned by name afterwards.
struct Head {
    QString branch, no, cust, name, created, expires, status, docNo, ordered, received, collected, backDated, captured;
    double total = 0, vat = 0, paid = 0, balance = 0, cost = 0, costIncl = 0, profit = 0;
};

// SetUp reads the laybyes into heads once per test. The tests filter and group them in C++ and
// compare the outcome with the rows that run() or print() leaves in the fixture.
class LaybyeReports : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        // Both rights are granted by default. Tests about hidden figures take one away before they
        // open a form.
        gAllowViewCost = gAllowViewProfit = QStringLiteral("Y");
        std::map<QString, QString> names;
        // Keyed by branch and customer number together, so the same number in two branches keeps
        // two names.
        for (const Row& c : rowsOf("SELECT Branch, LBCustNo, Name FROM POSLBCust WHERE CO = '01'"))
            names[c.s("Branch") + "|" + c.s("LBCustNo")] = c.s("Name");
        for (const Row& h : rowsOf("SELECT * FROM POSLBHead WHERE CO = '01'")) {
            // The values follow the declaration order of Head's texts. A customer missing from
            // POSLBCust gets an empty name, because operator[] adds an empty entry.
            Head x{h.s("Branch"), h.s("LBNo"), h.s("LBCustNo"), names[h.s("Branch") + "|" + h.s("LBCustNo")], h.s("LBDate"),
                   h.s("LBExpDate"), h.s("Status"), h.s("DocNo"), h.s("DateOrdered"), h.s("DateReceived"), h.s("DateCollected"),
                   h.s("BackDated"), h.s("DTODate")};
            x.total = h.d("OpenBalance");
            x.vat = h.d("TotalVAT");
            x.paid = h.d("Paid");
            x.balance = h.d("Balance");
            x.cost = h.d("CostExcl");
            x.costIncl = h.d("CostIncl");
            x.profit = h.d("Profit");
            heads[x.branch + "|" + x.no] = x;
        }
        // A fatal failure in SetUp keeps the test body from running, so no test compares against a
        // nearly empty demo.
        ASSERT_GT(heads.size(), 100u);
    }
    std::map<QString, Head> heads;  // branch|laybye

    // Opens a form, picks the combo items, sets the dates and prints. The rows and criteria of
    // this print stay in the fixture until the next one, so a test must read them before calling
    // run() again.
    std::unique_ptr<TfrmReportBase> run(const char* code, std::initializer_list<std::pair<const char*, const char*>> combos,
                                        const QString& from = QString(), const QString& to = QString(), bool pdf = false) {
        auto form = open(QLatin1String(code));
        for (const auto& [combo, item] : combos) choose(*form, QLatin1String(combo), QLatin1String(item));
        // Forms without date fields are skipped. On a form that has them, leaving out the dates
        // writes empty texts over whatever the form filled in.
        if (form->Edit("edFromDate")) form->Edit("edFromDate")->setText(from);
        if (form->Edit("edToDate")) form->Edit("edToDate")->setText(to);
        EXPECT_TRUE(print(*form, pdf)) << code << ": " << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(result.ok()) << code << ": " << result.errorText.toStdString();
        return form;
    }
    static bool inStatus(const Head& h, const QString& status) { return status == "*ALL*" || h.status == status; }
};

TEST_F(LaybyeReports, DemoLaybyesHoldTogether) {
    // All three are keyed branch|laybye like heads; a detail line's DocNo holds the laybye number.
    std::map<QString, double> lines, lineVat, paid;
    for (const Row& l : rowsOf("SELECT Branch, Account, DocNo, LineTotalIncl, LineVAT FROM POSLBDetail WHERE CO = '01'")) {
        lines[l.s("Branch") + "|" + l.s("DocNo")] += l.d("LineTotalIncl");
        lineVat[l.s("Branch") + "|" + l.s("DocNo")] += l.d("LineVAT");
        // A line without a laybye is caught here too: operator[] then yields an empty Head, whose
        // customer differs from the line's account.
        EXPECT_EQ(heads[l.s("Branch") + "|" + l.s("DocNo")].cust, l.s("Account")) << "line of laybye " << l.s("DocNo").toStdString();
    }
    // Only transactions of type POSLPM count as payments; other types are left out of the sum.
    for (const Row& p : rowsOf("SELECT Branch, LBNo, Amount FROM POSLBTxan WHERE CO = '01' AND TxTp = 'POSLPM'"))
        paid[p.s("Branch") + "|" + p.s("LBNo")] += p.d("Amount");
    std::map<QString, int> statuses;
    for (const auto& [k, h] : heads) {
        // A laybye without lines finds 0 in the map, so its total must be 0 as well. The VAT and
        // paid checks below work the same way.
        EXPECT_NEAR(h.total, lines[k], 0.005) << "laybye " << k.toStdString() << " total against its lines";
        EXPECT_NEAR(h.vat, lineVat[k], 0.005) << "laybye " << k.toStdString() << " VAT against its lines";
        EXPECT_NEAR(h.paid, paid[k], 0.005) << "laybye " << k.toStdString() << " paid against its payments";
        EXPECT_NEAR(h.balance, h.total - h.paid, 0.005) << "laybye " << k.toStdString() << " balance = total - paid";
        if (h.status == "C") { EXPECT_NEAR(h.balance, 0, 0.005) << "closed laybye " << k.toStdString() << " still owes"; }
        ++statuses[h.status];
    }
    // The tests below select by these statuses and would have nothing to compare if the demo
    // lacked one.
    for (const char* s : {"O", "C", "E", "X", "R", "2", "3"}) EXPECT_GT(statuses[s], 0) << "no laybye of status " << s;
}

TEST_F(LaybyeReports, ValuationListsEveryOpenLaybyeWithProfitOnlyWhereAllowed) {
    // The printed flag is Y only when profit is both asked for and allowed; asking without the
    // right gives N.
    const struct {
        const char* printProfit;
        const char* mayViewProfit;
        const char* expected;  // PrintProfit
    } cases[] = {{"Y", "Y", "Y"}, {"N", "Y", "N"}, {"Y", "N", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("print profit ") + c.printProfit + ", may view profit " + c.mayViewProfit);
        // Set before run() opens the form, so the whole report runs under this right.
        gAllowViewProfit = QLatin1String(c.mayViewProfit);
        run("RPS041", {{"cmbPrintProfit", c.printProfit}});
        QStringList expected;
        for (const auto& [k, h] : heads)
            if (h.status == "O") expected << key({h.branch, h.cust, h.name, h.no, money(h.total), money(h.paid), money(h.balance), h.docNo});
        QStringList got;
        bool zeroSeen = false;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << key({value(rows, r, "Branch"), value(rows, r, "LBCustNo"), value(rows, r, "Name"), value(rows, r, "LBNo"),
                        money(rows.value(r, "OpenBalance").toDouble()), money(rows.value(r, "Paid").toDouble()), money(rows.value(r, "Balance").toDouble()),
                        value(rows, r, "DocNo")});
            EXPECT_EQ(value(rows, r, "PrintProfit"), QLatin1String(c.expected));
            // Found by laybye number and branch together, since the number alone need not be
            // unique across branches.
            const Head* h = nullptr;
            for (const auto& [k, x] : heads)
                if (x.no == value(rows, r, "LBNo") && x.branch == value(rows, r, "Branch")) h = &x;
            ASSERT_NE(h, nullptr);
            // Only the missing right empties the figures. In the N/Y case profit is merely not
            // asked for: the rows still carry Profit and GP, and the PrintProfit flag alone says
            // not to show them.
            if (QLatin1String(c.mayViewProfit) == QLatin1String("N")) {
                EXPECT_TRUE(rows.value(r, "Profit").isNull()) << "profit shown to a user who may not see it";
                EXPECT_TRUE(rows.value(r, "GP").isNull());
            } else if (h->total == 0) {
                // Remembered so that the check after the loop can prove a zero-total laybye was
                // really among the rows.
                zeroSeen = true;
                EXPECT_TRUE(rows.value(r, "GP").isNull()) << "GP over a zero total is not blank: " << value(rows, r, "GP").toStdString();
            } else {
                EXPECT_NEAR(rows.value(r, "Profit").toDouble(), h->profit, 0.005);
                // GP is a percentage of the total: a profit of 30 on a total of 120 must give 25.
                EXPECT_NEAR(rows.value(r, "GP").toDouble(), h->profit / h->total * 100, 0.0001) << "laybye " << h->no.toStdString();
            }
        }
        // Both lists are sorted first, so this proves which rows are printed but not their order.
        EXPECT_EQ(sorted(got), sorted(expected));
        if (QLatin1String(c.mayViewProfit) == QLatin1String("Y")) { EXPECT_TRUE(zeroSeen) << "the demo's zero-total laybye is not listed"; }
        EXPECT_TRUE(criteria.contains(QStringLiteral("Print Profit=") + (c.printProfit[0] == 'Y' ? "Y - Yes" : "N - No")));
    }
}

TEST_F(LaybyeReports, SummaryAndBranchSummarySelectByCreationDateAndStatus) {
    const struct {
        const char* status;
        const char* from;
        const char* to;
    } cases[] = {{"*ALL*", "2023/03/01", "2024/03/31"}, {"O", "2023/03/01", "2024/03/31"}, {"C", "2023/09/01", "2023/12/31"},
                 {"E", "2023/01/01", "2024/03/31"},     {"X", "2023/01/01", "2024/03/31"}, {"R", "2023/06/01", "2024/01/31"},
                 {"O", "2024/02/15", "2024/03/15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.from + " - " + c.to);
        // The same status and range go through RPS042 and then RPS045, so the laybye rows and the
        // branch sums are checked against one selection.
        run("RPS042", {{"cmbStatus", c.status}}, c.from, c.to);
        QStringList expected;
        std::map<QString, std::array<double, 6>> byBranch;  // count, cost, vat, total, paid, balance
        // Dates are yyyy/MM/dd texts, so comparing them as text follows the calendar. Both ends of
        // the range are included.
        for (const auto& [k, h] : heads)
            if (h.created >= c.from && h.created <= c.to && inStatus(h, c.status)) {
                expected << key({h.cust, h.name, h.no, h.created, h.expires, h.status, money(h.cost), money(h.total), money(h.paid),
                                 money(h.balance)});
                // A branch's first laybye creates its entry with all six sums at zero.
                auto& b = byBranch[h.branch];
                // The order must match cols in the RPS045 check below, which reads the sums by the
                // same index.
                const double v[] = {1, h.cost, h.vat, h.total, h.paid, h.balance};
                for (int i = 0; i < 6; ++i) b[i] += v[i];
            }
        // An empty selection would match an empty report and prove nothing.
        ASSERT_FALSE(expected.isEmpty()) << "the demo has no case here";
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r)
            got << key({value(rows, r, "LBCustNo"), value(rows, r, "Name"), value(rows, r, "LBNo"), value(rows, r, "LBDate"),
                        value(rows, r, "LBExpDate"), value(rows, r, "Status"), money(rows.value(r, "CostExcl").toDouble()),
                        money(rows.value(r, "OpenBalance").toDouble()), money(rows.value(r, "Paid").toDouble()),
                        money(rows.value(r, "Balance").toDouble())});
        EXPECT_EQ(sorted(got), sorted(expected));
        EXPECT_TRUE(criteria.contains(QStringLiteral("Laybyes Created : From Date=") + c.from)) << criteria.join(", ").toStdString();
        // RPS042 names the status even for *ALL*; RPS045, checked further down, leaves it out in
        // that case.
        EXPECT_EQ(criteria.filter("Laybye Status=").size(), 1);

        run("RPS045", {{"cmbStatus", c.status}}, c.from, c.to);
        // byBranch holds only branches with a laybye in the selection, so a branch without one
        // must not appear as a row of zeros.
        ASSERT_EQ(rows.rowCount(), int(byBranch.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto& b = byBranch[value(rows, r, "Branch")];
            const char* cols[] = {"Laybyes", "CostExcl", "TotalVAT", "TotalIncl", "Paid", "Balance"};
            for (int i = 0; i < 6; ++i) EXPECT_NEAR(rows.value(r, cols[i]).toDouble(), b[i], 0.01) << cols[i] << " of " << value(rows, r, "Branch").toStdString();
            EXPECT_FALSE(value(rows, r, "BRName").isEmpty());
        }
        EXPECT_EQ(criteria.filter("Status=").size(), QLatin1String(c.status) == QLatin1String("*ALL*") ? 0 : 1);
    }
    // A range without laybyes lists no branch.
    run("RPS045", {{"cmbStatus", "*ALL*"}}, "2019/01/01", "2019/12/31");
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(LaybyeReports, CostHiddenFromUsersWhoMayNotSeeIt) {
    // Overrides the right SetUp granted; it must happen before the forms are opened.
    gAllowViewCost = QStringLiteral("N");
    for (const char* code : {"RPS042", "RPS045"}) {
        run(code, {{"cmbStatus", "*ALL*"}}, "2023/01/01", "2024/03/31");
        ASSERT_GT(rows.rowCount(), 0) << code;
        // The cost must be null rather than 0, since a zero would read as a real cost.
        for (int r = 0; r < rows.rowCount(); ++r) EXPECT_TRUE(rows.value(r, "CostExcl").isNull()) << code;
    }
}

TEST_F(LaybyeReports, ItemReportsByLineDateStatusSequenceAndStockCriteria) {
    struct Line {
        QString code, link, desc, no, date, expires;
        double qty, price, vat, total, cost;
    };
    std::vector<Line> all;
    for (const Row& l : rowsOf("SELECT * FROM POSLBDetail WHERE CO = '01'")) {
        const Head& h = heads[l.s("Branch") + "|" + l.s("DocNo")];
        // Leaves out a line whose account is not the laybye's customer, and with it any line that
        // has no laybye.
        if (h.cust != l.s("Account")) continue;
        all.push_back({l.s("StockCode"), l.s("LinkCode"), l.s("Description1"), h.no, l.s("TranDate"), h.expires, l.d("Quantity"),
                       l.d("Price"), l.d("LineVAT"), l.d("LineTotal"), l.d("CostExcl")});
        // Packs number, status and branch into one field, such as "17|O|01". Later code splits it
        // again: part 0 is the number, 1 the status, 2 the branch.
        all.back().no += "|" + h.status + "|" + l.s("Branch");
    }
    std::map<QString, QString> supplier;
    // Keyed by branch, stock code and link code, because each branch has its own stock master row
    // and may name another supplier.
    for (const Row& m : rowsOf("SELECT Branch, StockCode, LinkCode, Supplier FROM STKMaster WHERE CO = '01'"))
        supplier[m.s("Branch") + "|" + m.s("StockCode") + "|" + m.s("LinkCode")] = m.s("Supplier");
    const struct {
        const char* status;
        const char* seq;
        const char* from;
        const char* to;
        const char* supplier;  // the stock criteria's supplier, or none
    } cases[] = {{"O", "A", "2023/03/01", "2024/03/31", ""},  {"*ALL*", "B", "2023/03/01", "2024/03/31", ""},
                 {"C", "C", "2023/06/01", "2024/03/31", ""},  {"*ALL*", "D", "2023/10/01", "2024/03/31", ""},
                 {"O", "A", "2024/01/01", "2024/03/31", "*"}, {"E", "B", "2023/01/01", "2024/03/31", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.seq + " " + c.from + " - " + c.to + (c.supplier[0] ? " with a supplier" : ""));
        std::vector<const Line*> lines;
        QString chosenSupplier;
        for (const Line& l : all) {
            const QStringList parts = l.no.split('|');
            // The item reports select by the date of the line, not by the day the laybye was made,
            // with both ends included.
            if (l.date < c.from || l.date > c.to || (QLatin1String(c.status) != QLatin1String("*ALL*") && parts[1] != c.status)) continue;
            lines.push_back(&l);
        }
        if (c.supplier[0]) {
            // The supplier of the first line's item: the criteria filter the stock master row.
            chosenSupplier = supplier[lines.front()->no.split('|')[2] + "|" + lines.front()->code + "|" + lines.front()->link];
            // Applies to the expected lines the same supplier condition that the answer below adds
            // to the report's SQL.
            std::erase_if(lines, [&](const Line* l) { return supplier[l->no.split('|')[2] + "|" + l->code + "|" + l->link] != chosenSupplier; });
            // Prepares the reply to the stock criteria, so it must stand before dxSTKCriteriaClick
            // is called. The alias is checked because the SQL text refers to the stock master as
            // S.
            answerCriteria([&](const CriteriaSpec& spec) {
                EXPECT_STREQ(spec.alias, "S");
                CriteriaChoice ch;
                ch.selected = true;
                ch.sql = QStringLiteral(" AND S.Supplier = '%1'").arg(chosenSupplier);
                ch.lines.push_back({QStringLiteral("Supplier"), chosenSupplier});
                return ch;
            });
        }
        ASSERT_FALSE(lines.empty());
        // RPS043: per item, ordered as the sequence says.
        struct Item {
            QString code, link, desc, first, last;
            double qty = 0;
        };
        std::map<QString, Item> items;
        for (const Line* l : lines) {
            // The description is part of the key, so one stock code sold under two descriptions
            // gives two rows.
            Item& it = items[key({l->code, l->link, l->desc})];
            // An empty code marks a new entry. First and last must start at this line's date: an
            // empty text sorts before any date, so std::min would never move off it.
            if (it.code.isEmpty()) it = {l->code, l->link, l->desc, l->date, l->date};
            it.first = std::min(it.first, l->date);
            it.last = std::max(it.last, l->date);
            it.qty += l->qty;
        }
        std::vector<Item> summary;
        for (const auto& [k, it] : items) summary.push_back(it);
        const QString seq = QLatin1String(c.seq);
        // A sorts by code and link, B by description without regard to case, C by earliest line
        // date and D by latest line date, newest first. Code and link settle ties, so exactly one
        // order is right.
        std::stable_sort(summary.begin(), summary.end(), [&](const Item& a, const Item& b) {
            const auto tie = [](const Item& x) { return x.code + "|" + x.link; };
            if (seq == "A") return tie(a) < tie(b);
            if (seq == "B") return ci(a.desc, b.desc) != 0 ? ci(a.desc, b.desc) < 0 : tie(a) < tie(b);
            if (seq == "C") return a.first != b.first ? a.first < b.first : tie(a) < tie(b);
            return a.last != b.last ? a.last > b.last : tie(a) < tie(b);
        });
        // Opened step by step instead of through run(), which has no place for the criteria click
        // between filling the fields and printing.
        auto form = open("RPS043");
        choose(*form, "cmbStatus", c.status);
        choose(*form, "cmbPrtSeq", c.seq);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        if (c.supplier[0]) form->dxSTKCriteriaClick();
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        QStringList expected, got;
        // Quantities on both sides go through the same number formatting, so the texts differ only
        // if the values do.
        for (const Item& it : summary) expected << key({it.code, it.link, it.desc, QString::number(it.qty)});
        for (int r = 0; r < rows.rowCount(); ++r)
            got << key({value(rows, r, "StockCode"), value(rows, r, "LinkCode"), value(rows, r, "Description1"),
                        QString::number(rows.value(r, "Quantity").toDouble())});
        // Descriptions tie-break by code in both: the order is compared whole.
        EXPECT_EQ(got, expected);
        EXPECT_EQ(criteria.filter("Status=").size(), QLatin1String(c.status) == QLatin1String("*ALL*") ? 0 : 1);
        if (c.supplier[0]) { EXPECT_TRUE(criteria.contains("Supplier=" + chosenSupplier)) << criteria.join(", ").toStdString(); }

        // RPS044: every line, in the sequence's order (laybye number breaks ties).
        auto detail = open("RPS044");
        choose(*detail, "cmbStatus", c.status);
        choose(*detail, "cmbPrtSeq", c.seq);
        detail->Edit("edFromDate")->setText(c.from);
        detail->Edit("edToDate")->setText(c.to);
        if (c.supplier[0]) detail->dxSTKCriteriaClick();
        ASSERT_TRUE(print(*detail));
        QStringList expectedLines;
        for (const Line* l : lines) expectedLines << key({l->code, l->link, l->desc, QString::number(l->qty), money(l->total), l->no.split('|')[0], l->date});
        // Lines alike in all seven fields are expected as one row. The printed rows are not
        // reduced, so a row the report repeats still fails.
        expectedLines.removeDuplicates();
        QStringList gotLines;
        for (int r = 0; r < rows.rowCount(); ++r)
            gotLines << key({value(rows, r, "StockCode"), value(rows, r, "LinkCode"), value(rows, r, "Description1"),
                             QString::number(rows.value(r, "Quantity").toDouble()), money(rows.value(r, "LineTotal").toDouble()),
                             value(rows, r, "LBNo"), value(rows, r, "TranDate")});
        // Only the set of rows is compared here; the loop below checks their order.
        EXPECT_EQ(sorted(gotLines), sorted(expectedLines));
        for (int r = 1; r < rows.rowCount(); ++r) {
            // Sequences C and D both order by line date, C rising and D falling. Neighbours may be
            // equal, so the order within ties is not tested.
            const QString a = value(rows, r - 1, seq == "A" ? "StockCode" : seq == "B" ? "Description1" : "TranDate");
            const QString b = value(rows, r, seq == "A" ? "StockCode" : seq == "B" ? "Description1" : "TranDate");
            EXPECT_TRUE(seq == "D" ? ci(a, b) >= 0 : ci(a, b) <= 0) << "RPS044 sequence " << c.seq << " row " << r;
        }
        // Puts back an empty answer so that this case's supplier does not reach the next one.
        answerCriteria([](const CriteriaSpec&) { return CriteriaChoice{}; });
    }
}

TEST_F(LaybyeReports, ItemDetailByExpiryDate) {
    // E lists the earliest expiry date first and F the latest.
    for (const char* seq : {"E", "F"}) {
        run("RPS044", {{"cmbStatus", "*ALL*"}, {"cmbPrtSeq", seq}}, "2023/06/01", "2024/03/31");
        ASSERT_GT(rows.rowCount(), 10);
        for (int r = 1; r < rows.rowCount(); ++r) {
            // The dates are year-first texts, so plain text comparison gives their order.
            const QString a = value(rows, r - 1, "LBExpDate"), b = value(rows, r, "LBExpDate");
            EXPECT_TRUE(seq[0] == 'F' ? a >= b : a <= b) << "sequence " << seq << " row " << r;
        }
    }
}

TEST_F(LaybyeReports, ALineDatedInTheRangeIsListedThoughItsLaybyeIsOlder) {
    // The demo's laybye with a line added twelve days after it was made.
    const auto late = rowsOf("SELECT L.DocNo, L.TranDate, H.LBDate FROM POSLBDetail L INNER JOIN POSLBHead H ON H.CO = L.CO AND "
                             "H.Branch = L.Branch AND H.LBNo = L.DocNo WHERE L.CO = '01' AND L.Branch = '01' AND L.TranDate > H.LBDate");
    ASSERT_FALSE(late.empty());
    const QString day = late.front().s("TranDate");
    // From and To are the same day, which works because both ends count. The laybye itself is
    // older, so it is found only if the report goes by the line's date.
    run("RPS044", {{"cmbStatus", "*ALL*"}, {"cmbPrtSeq", "A"}}, day, day);
    EXPECT_TRUE(column(rows, "LBNo").contains(late.front().s("DocNo")));
    // The summary goes by creation date: for the same day it may list only laybyes made that day.
    // No rows at all would also be right.
    run("RPS042", {{"cmbStatus", "*ALL*"}}, day, day);
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "LBDate"), day);
}

TEST_F(LaybyeReports, FactoryOrdersByStatus) {
    const struct {
        const char* status;
    } cases[] = {{"*ALL*"}, {"2"}, {"3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        run("RPS046", {{"cmbStatus", c.status}}, "2023/01/01", "2024/03/31");
        QStringList expected, got;
        // Orders are selected by the laybye's creation date; the ordered, received and collected
        // dates are only printed.
        for (const auto& [k, h] : heads)
            if (h.created >= "2023/01/01" && h.created <= "2024/03/31" && inStatus(h, c.status))
                expected << key({h.no, h.created, h.cust, money(h.total), h.name, h.ordered, h.received, h.collected});
        for (int r = 0; r < rows.rowCount(); ++r)
            got << key({value(rows, r, "LBNo"), value(rows, r, "LBDate"), value(rows, r, "LBCustNo"), money(rows.value(r, "OpenBalance").toDouble()),
                        value(rows, r, "Name"), value(rows, r, "DateOrdered"), value(rows, r, "DateReceived"), value(rows, r, "DateCollected")});
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(sorted(got), sorted(expected));
        EXPECT_EQ(criteria.first(), QStringLiteral("Selected Dates=2023/01/01 - 2024/03/31"));
        // Only the start is compared, as the criterion may go on after the status code.
        EXPECT_TRUE(criteria.last().startsWith("Selected Status=" + QLatin1String(c.status)));
    }
}

TEST_F(LaybyeReports, BackDatedLaybyesByCaptureDateBranchAndStatus) {
    std::map<QString, std::pair<double, double>> pays;  // branch|laybye -> at capture, since
    // Tell "no payment" apart from payments that add up to zero: the first must print as null, the
    // second as 0.00.
    std::map<QString, bool> anyCapture, anySince;
    for (const Row& p : rowsOf("SELECT Branch, LBNo, TxanDate, Reference, Amount FROM POSLBTxan WHERE CO = '01' AND TxTp = 'POSLPM'")) {
        const QString k = p.s("Branch") + "|" + p.s("LBNo");
        if (p.s("Reference").trimmed() == "BackDated") {
            // Counts as paid at capture only when dated on the laybye's creation day. A BackDated
            // payment of another day enters neither sum. The comma keeps both assignments under
            // the if.
            if (p.s("TxanDate") == heads[k].created) pays[k].first += p.d("Amount"), anyCapture[k] = true;
        } else {
            pays[k].second += p.d("Amount");
            anySince[k] = true;
        }
    }
    const struct {
        const char* login;
        const char* branch;
        const char* status;
    } cases[] = {{"HO", "*ALL*", "*ALL*"}, {"HO", "02", "*ALL*"}, {"01", "01", "*ALL*"}, {"HO", "*ALL*", "O"}};
    bool noPayments = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.branch + " " + c.status);
        // Must come before open(), since the form's branch choice depends on who is logged in.
        logIn(QLatin1String(c.login));
        auto form = open("RPS049");
        if (QLatin1String(c.login) != QLatin1String("HO")) {
            // Outside head office the branch is fixed to the user's own, so the test reads the
            // combo instead of choosing from it.
            EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled()) << "a branch user may choose another branch";
            EXPECT_EQ(sg_GetCode(form->Combo("cmbBranch")->currentText()), QLatin1String(c.login));
        } else {
            choose(*form, "cmbBranch", c.branch);
        }
        choose(*form, "cmbStatus", c.status);
        form->Edit("edFromDate")->setText("2023/01/01");
        form->Edit("edToDate")->setText("2024/03/31");
        ASSERT_TRUE(print(*form));
        QStringList expected, got;
        // The range applies to the capture date, not the creation date, which for a back-dated
        // laybye can lie well before it.
        for (const auto& [k, h] : heads)
            if (h.backDated == "Y" && h.captured >= "2023/01/01" && h.captured <= "2024/03/31" && inStatus(h, c.status) &&
                (QLatin1String(c.branch) == QLatin1String("*ALL*") || h.branch == c.branch))
                expected << key({h.branch, h.no, h.name, anyCapture[k] ? money(pays[k].first) : "null", anySince[k] ? money(pays[k].second) : "null"});
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Keeps an empty sum apart from 0.00 in the comparison. PaidDate is read as an amount:
            // the report puts the payments without the BackDated reference there.
            const auto num = [&](const char* col) { return rows.value(r, col).isNull() ? QStringLiteral("null") : money(rows.value(r, col).toDouble()); };
            got << key({value(rows, r, "Branch"), value(rows, r, "LBNo"), value(rows, r, "Name"), num("BDPayment"), num("PaidDate")});
            if (rows.value(r, "BDPayment").isNull() && rows.value(r, "PaidDate").isNull()) noPayments = true;
        }
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(sorted(got), sorted(expected));
        // The whole list is compared, so a missing, extra or reordered criterion fails. The status
        // appears as the combo's full text, not just its code.
        EXPECT_EQ(criteria, (QStringList{"Date Range=2023/01/01 - 2024/03/31", "Status=" + form->Combo("cmbStatus")->currentText()}));
    }
    // Gathered over all cases, because a single selection need not contain such a laybye.
    EXPECT_TRUE(noPayments) << "the back-dated laybye without payments was not listed with empty sums";
}

TEST_F(LaybyeReports, FormsAskBeforeTheyCheckTheirDates) {
    // Each form has its own wording, so every case names the exact message expected for an empty
    // From, an empty To or a reversed range.
    const struct {
        const char* code;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"RPS042", "", "2024/03/15", "From Date must be entered"},
                 {"RPS042", "2024/03/15", "", "To Date must be entered"},
                 {"RPS042", "2024/03/16", "2024/03/15", "From Date CANNOT be after To Date"},
                 {"RPS043", "", "2024/03/15", "Enter the From Date"},
                 {"RPS043", "2024/03/15", "", "Enter the To Date"},
                 {"RPS044", "2024/03/16", "2024/03/15", "From Date is after To Date"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.message);
        // Each case runs twice, once accepting and once declining the question. Printing fails
        // both times, so only the panel tells the two apart.
        for (bool yes : {true, false}) {
            auto form = open(QLatin1String(c.code));
            form->Edit("edFromDate")->setText(c.from);
            form->Edit("edToDate")->setText(c.to);
            // Messages and dialogs are cleared first, or a text left by the previous round could
            // satisfy the checks below. The answer must be set before print() asks.
            sg_ResetStatusMessages();
            sg_RecordedDialogs().clear();
            sg_SetRecordedAnswer(yes);
            EXPECT_FALSE(print(*form));
            const QString panel = sg_StatusMessage(1).text;
            // Declined at the question, the dates are never checked.
            EXPECT_EQ(panel.contains(QLatin1String(c.message)), yes) << "panel: " << panel.toStdString();
            EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("Begin Report?")) << sg_RecordedDialogs().join("\n").toStdString();
        }
        // Restores the accepting answer; with the last false left in place, later prints would be
        // declined.
        sg_SetRecordedAnswer(true);
    }
}

TEST_F(LaybyeReports, EachReportRendersItsHeadingCriteriaRowsAndTotals) {
    const struct {
        const char* code;
        // Combo code and item pairs to choose before printing. The branch combo and dates are set
        // in the loop instead, where the form has them.
        std::vector<std::pair<const char*, const char*>> combos;
        const char* heading;
        const char* criterion;
        const char* column;  // a value of the first row printed
    } cases[] = {{"RPS041", {{"cmbPrintProfit", "Y"}}, "Laybye Valuation Report", "Print Profit", "LBNo"},
                 {"RPS042", {{"cmbStatus", "*ALL*"}}, "Laybye Summary Report", "Laybyes Created : From Date", "LBNo"},
                 {"RPS043", {{"cmbStatus", "*ALL*"}}, "Laybye Item Summary Report", "Print Sequence", "StockCode"},
                 {"RPS044", {{"cmbStatus", "*ALL*"}}, "Laybye Item Details Report", "Date Range", "StockCode"},
                 {"RPS045", {{"cmbStatus", "*ALL*"}}, "Laybye Branch Summary Report", "Date Range", "BRName"},
                 {"RPS046", {{"cmbStatus", "*ALL*"}}, "Laybye Factory Order Report", "Selected Status", "LBNo"},
                 {"RPS049", {{"cmbStatus", "*ALL*"}}, "Backdated Laybye Report", "Date Range", "LBNo"}};
    // Head office may choose a branch; under a branch login the combo of RPS049 is disabled and
    // *ALL* could not be picked.
    logIn("HO");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(QLatin1String(c.code));
        for (const auto& [combo, item] : c.combos) choose(*form, QLatin1String(combo), QLatin1String(item));
        // Only RPS041 is run without needing a range; wherever a From field exists, the To field
        // is filled with it.
        if (form->Edit("edFromDate")) {
            form->Edit("edFromDate")->setText("2023/01/01");
            form->Edit("edToDate")->setText("2024/03/31");
        }
        if (form->Combo("cmbBranch")) choose(*form, "cmbBranch", "*ALL*");
        ASSERT_TRUE(print(*form, true));
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // The check on the first row's value below needs a row to read.
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_TRUE(pdfText.contains(QLatin1String(c.heading))) << pdfText.left(400).toStdString();
        EXPECT_TRUE(pdfText.contains(QLatin1String(c.criterion))) << pdfText.left(800).toStdString();
        // Ties the rendered page to the data: a template that printed its headings but no rows
        // would fail here.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, c.column))) << value(rows, 0, c.column).toStdString();
        // Either label proves that the totals section was rendered, since the templates do not all
        // use the same words.
        EXPECT_TRUE(pdfText.contains("Grand Total") || pdfText.contains("Open laybyes")) << pdfText.right(400).toStdString();
    }
}

}  // namespace
