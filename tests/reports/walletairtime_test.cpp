// The wallet-account sales (RPS016) and the air-time voucher sales (RPS017
// with its print unit repPOS403), driven through their forms and the unit
// on the demo: each group against the wallet account's till lines joined to
// the stock branch's items and their current price row here, returns
// against sales; the air-time lines per day, till, voucher and price; the
// forms' checks; failures print nothing; each template renders.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysServerDate.h"
#include "reports/sales/repPOS403.h"

#include <map>

using namespace tilltest;

namespace {

// Appends without looking for an earlier parameter of the same number, so setting one twice would
// leave both in the list. TearDown empties the list again.
void setParam(int no, const char* value) {
    auto p = std::make_unique<TParameter>();
    p->ParamCode = "BRANCH";
    p->ParamNo = no;
    p->ParamValue = value;
    gParameters.push_back(std::move(p));
}

// The signed totals of one expected report row. Returns subtract, so a group may come to zero or
// below.
struct Sums {
    double qty = 0, excl = 0, incl = 0;
};

// The expected figures are worked out here from plain table reads, so they don't depend on the
// queries of the reports. The two wallet overloads are a pair: the one returning a map gives the
// expected groups, the one returning a form runs RPS016 for the same choices.
class WalletAirtime : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
        // These values must stay the same as the literals in the queries below, which look for
        // account WAL001, price code P1 and stock code VASAIRTIME.
        setParam(53, "WAL001");
        setParam(6, "P1");
        setParam(107, "VASAIRTIME");
    }
    void TearDown() override {
        gParameters.clear();
        ReportFormTest::TearDown();
    }
    // The stock branch of the branch-01 user holds the items and prices.
    // Per group: the selection's lead (supplier, cellphone or nothing), the
    // item, its line description and barcode, its current price row.
    std::map<QString, Sums> wallet(const QString& selection, const QString& branch, const QString& from, const QString& to) {
        // Prices are picked as of today, not as of the date of the sale. Dates are yyyy/mm/dd
        // text, so comparing them as strings puts them in calendar order.
        const QString today = sg_GetDate(0);
        std::map<QString, std::pair<QString, QString>> prices;  // item -> (from date|recid, "excl|incl")
        for (const Row& p : rowsOf("SELECT StockCode, LinkCode, FromDate, ToDate, RecID, Excl, Incl FROM STKPrice WHERE CO = '01' AND "
                                   "Branch = '01' AND PriceCode = 'P1'")) {
            // Both ends of a price's period are inclusive, and an empty ToDate means the price has
            // no end.
            if (p.s("FromDate") > today || (!p.s("ToDate").isEmpty() && p.s("ToDate") < today)) continue;
            // The latest FromDate wins, and on a tie the highest RecID. Adding 1e9 gives the
            // RecIDs equal width, so that text order is number order: 9 and 10 become 1000000009
            // and 1000000010, where plain "9" would sort after "10".
            const QString order = p.s("FromDate") + QString::number(p.d("RecID") + 1e9, 'f', 0);
            // The first price of an item finds an empty pair here, and its order text is greater
            // than the empty one, so it is taken without a special case.
            auto& best = prices[p.s("StockCode") + "|" + p.s("LinkCode")];
            if (order > best.first) best = {order, QStringLiteral("%1|%2").arg(p.d("Excl")).arg(p.d("Incl"))};
        }
        std::map<QString, QString> suppliers;
        // This map also serves as the list of items the stock branch knows: a line whose item is
        // missing from it is dropped below.
        for (const Row& m : rowsOf("SELECT StockCode, LinkCode, Supplier FROM STKMaster WHERE CO = '01' AND Branch = '01'"))
            suppliers[m.s("StockCode") + "|" + m.s("LinkCode")] = m.s("Supplier");
        std::map<QString, QString> phones;
        // Only headers of the wallet account within the branch and dates get an entry, both dates
        // included. The map therefore selects the documents as well as holding their cellphone
        // numbers.
        for (const Row& h : rowsOf("SELECT SourceBranch, TxTp, DocNo, TranDate, CellPhone FROM DOCHeader WHERE CO = '01' AND Account = 'WAL001'"))
            if ((branch == "*ALL*" || h.s("SourceBranch") == branch) && h.s("TranDate") >= from && h.s("TranDate") <= to)
                phones[h.s("SourceBranch") + "|" + h.s("TxTp") + "|" + h.s("DocNo")] = h.s("CellPhone");
        std::map<QString, Sums> out;
        for (const Row& l : rowsOf("SELECT SourceBranch, TxTp, DocNo, StockCode, LinkCode, Description1, Barcode, Quantity, LineTotalExcl, "
                                   "LineTotalIncl FROM DOCDetails WHERE CO = '01'")) {
            // Works as an inner join: a line counts only when its header was selected, its item is
            // on the stock master and the item has a current price. An item without a P1 price
            // drops out here however much of it was sold.
            const auto h = phones.find(l.s("SourceBranch") + "|" + l.s("TxTp") + "|" + l.s("DocNo"));
            const QString item = l.s("StockCode") + "|" + l.s("LinkCode");
            if (h == phones.end() || !suppliers.count(item) || !prices.count(item)) continue;
            const QString lead = selection == "I" ? suppliers[item] : selection == "C" ? h->second : QString();
            // The test rebuilds this key from the report's columns, so the order of the parts must
            // match there. For selection S the lead is empty and the key starts with the
            // separator.
            const QString key = QStringList{lead, item, l.s("Description1"), l.s("Barcode"), prices[item].second}.join("|");
            // Returns are taken off the sales of the same group: 3 sold for 345 and 1 returned for
            // 115 leave a quantity of 2 and a total of 230.
            const double s = isReturn(l.s("TxTp")) ? -1 : 1;
            Sums& e = out[key];
            e.qty += s * l.d("Quantity");
            e.excl += s * l.d("LineTotalExcl");
            e.incl += s * l.d("LineTotalIncl");
        }
        return out;
    }
    // Fills in RPS016 as a user would and prints it. The outcome is read from the fixture's
    // members (result, rows, criteria, request), so a caller may drop the returned form.
    std::unique_ptr<TfrmReportBase> wallet(const char* login, const char* branch, const char* selection, const QString& from,
                                           const QString& to, bool pdf = false) {
        logIn(login);
        auto form = open("RPS016");
        choose(*form, "cmbBranch", branch);
        choose(*form, "cmbReportSelection", selection);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        print(*form, pdf);
        return form;
    }
    // Air time per day, till, voucher, network and price.
    std::map<QString, Sums> airtime(const QString& branch, const QString& from, const QString& to) {
        std::map<QString, Sums> out;
        for (const Row& l : rowsOf("SELECT SourceBranch, TxTp, TranDate, TillNo, Description1, TileSize, TileGrade, PriceIncl, Quantity, "
                                   "LineTotalIncl FROM DOCDetails WHERE CO = '01' AND StockCode = 'VASAIRTIME'")) {
            // The line's own branch and date decide here, with no join to the header, and both end
            // dates are included.
            if ((branch != "*ALL*" && l.s("SourceBranch") != branch) || l.s("TranDate") < from || l.s("TranDate") > to) continue;
            const double s = isReturn(l.s("TxTp")) ? -1 : 1;
            // TileSize and TileGrade hold the voucher and its network on these lines; the report
            // gives them back as SupplierCode and Supplier. With the price in the key, a voucher
            // sold at 29 and at 30 on one day and till makes two groups.
            Sums& e = out[QStringList{l.s("TranDate"), l.s("TillNo"), l.s("TileSize"), l.s("TileGrade"), QString::number(l.d("PriceIncl"))}.join("|")];
            e.qty += s * l.d("Quantity");
            e.incl += s * l.d("LineTotalIncl");
        }
        return out;
    }
};

TEST_F(WalletAirtime, WalletGroupsAgainstTheAccountsLinesAndTheCurrentPrice) {
    const struct {
        const char* login;
        const char* branch;
        const char* selection;
        const char* from;
        const char* to;
    } cases[] = {{"01", "*ALL*", "S", "2023/06/01", "2024/03/15"},
                 {"01", "01", "I", "2023/09/01", "2024/03/15"},
                 {"01", "01", "C", "2023/12/01", "2024/03/15"},
                 // The combo stays open to a branch user: the items are the stock branch's.
                 {"01", "02", "S", "2023/03/20", "2024/03/15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3..%4").arg(c.branch, c.selection, c.from, c.to).toStdString());
        const auto want = wallet(c.selection, c.branch, c.from, c.to);
        // An empty expectation would let the row checks below pass without comparing anything.
        ASSERT_FALSE(want.empty());
        auto form = wallet(c.login, c.branch, c.selection, c.from, c.to);
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString() << sg_RecordedDialogs().join("\n").toStdString()
                                 << sg_StatusMessage(1).text.toStdString();
        // The equal count catches groups that are missing or added, and the key lookup in the loop
        // catches rows that belong to no expected group.
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        // The column each selection groups and sorts by first; S has none, which also skips the
        // order check at the end of the loop.
        const char* lead = *c.selection == 'I' ? "Supplier" : *c.selection == 'C' ? "CellPhone" : nullptr;
        QString previous;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = QStringList{lead ? value(rows, r, lead) : QString(), value(rows, r, "StockCode") + "|" + value(rows, r, "LinkCode"),
                                            value(rows, r, "Description1"), value(rows, r, "Barcode"),
                                            QStringLiteral("%1|%2").arg(rows.value(r, "Excl").toDouble()).arg(rows.value(r, "Incl").toDouble())}
                                    .join("|");
            ASSERT_TRUE(want.count(key)) << "no lines give " << key.toStdString();
            const Sums& e = want.at(key);
            EXPECT_NEAR(rows.value(r, "Quantity").toDouble(), e.qty, 0.001) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalIncl").toDouble(), e.incl, 0.011) << key.toStdString();
            // The average price actually charged. With a list price of 115 and 2 sold for 200 it
            // is 100, giving a discount of 15 each and 30 in total. When returns cancel the sales
            // the quantity is 0 and the average is taken as 0, so the discount expected is the
            // whole list price.
            const double avg = e.qty != 0 ? e.incl / e.qty : 0;
            EXPECT_NEAR(rows.value(r, "PriceIncl").toDouble(), avg, 0.001);
            EXPECT_NEAR(rows.value(r, "Discount").toDouble(), rows.value(r, "Incl").toDouble() - avg, 0.001);
            EXPECT_NEAR(rows.value(r, "TotalDiscount").toDouble(), e.qty * (rows.value(r, "Incl").toDouble() - avg), 0.01);
            EXPECT_NE(value(rows, r, "StockCode"), QString("VASAIRTIME")) << "air time has no price of the price code";
            if (*c.selection == 'I') { EXPECT_FALSE(value(rows, r, "SuppName").isEmpty()); }
            if (!lead) continue;
            const QString order = value(rows, r, lead) + "|" + value(rows, r, "StockCode");
            // Equal neighbours are allowed, because one item can fill several rows that differ in
            // link code, description or barcode. The first row compares against an empty string
            // and passes.
            EXPECT_LE(previous, order);
            previous = order;
        }
        // The branch is named among the criteria only when a single one was chosen.
        EXPECT_EQ(criteria.join(",").contains("Source Branch="), QString(c.branch) != "*ALL*") << criteria.join(",").toStdString();
        EXPECT_TRUE(criteria.contains("Wallet Account=WAL001 - Cellwise Wallet Services")) << criteria.join(",").toStdString();
        EXPECT_EQ(request.repName, QString(*c.selection == 'S' ? "RPS016A" : *c.selection == 'I' ? "RPS016B" : "RPS016C"));
    }
    // The wallet bought air time, which the report leaves out.
    EXPECT_GT(company("SELECT COUNT(*) FROM DOCDetails D INNER JOIN DOCHeader H ON H.CO = D.CO AND H.Branch = D.Branch AND H.TxTp = "
                      "D.TxTp AND H.DocNo = D.DocNo WHERE H.Account = 'WAL001' AND D.StockCode = 'VASAIRTIME'")
                  .value(0, 0)
                  .toInt(),
              0);
}

TEST_F(WalletAirtime, WalletChecksNoDataAndAFailedRead) {
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {{"edFromDate", "", "Enter the From Date"},
                 {"edToDate", "", "Enter the To Date"},
                 {"edAccount", "", "No Wallet Linked Account Selected. See Branch Param[53]"}};
    logIn("HO");
    for (const auto& c : cases) {
        // A new form for each case, so that the one field blanked by the previous case is filled
        // again and only the current one can cause the message.
        auto form = open("RPS016");
        EXPECT_EQ(form->Edit("edAccount")->text(), QString("WAL001")) << "branch parameter 53";
        form->Edit(c.field)->setText(c.text);
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
    // Valid input with nothing to show: the report must not run, and the user gets a message
    // instead.
    auto form = wallet("01", "*ALL*", "S", "2030/01/01", "2030/01/31");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sg_StatusMessage(1).text, QString("No Data Found for Selected Date Range"));
    // The same choices found rows in the first case of the group test, so the empty outcome here
    // comes from the failed read and not from the range. The drop stands last because wallet
    // reports need this table.
    company("DROP TABLE STKPrice");
    form = wallet("01", "*ALL*", "S", "2023/06/01", "2024/03/15");
    EXPECT_EQ(runs, 0) << "no report over an empty table";
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: DocHeader")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(WalletAirtime, WalletPdfsShowHeadingCriteriaRowsAndTotals) {
    for (const char* selection : {"S", "I", "C"}) {
        SCOPED_TRACE(selection);
        // The form goes away at once; the text and rows checked below stay in the fixture.
        wallet("01", "*ALL*", selection, "2024/01/01", "2024/03/15", true);
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        EXPECT_TRUE(pdfText.contains("Wallet Linked Account")) << pdfText.left(300).toStdString();
        EXPECT_TRUE(pdfText.contains("Wallet Account"));
        EXPECT_TRUE(pdfText.contains(value(rows, 0, "PrintCode")));
        EXPECT_TRUE(pdfText.contains("Grand Total"));
    }
}

TEST_F(WalletAirtime, AirtimeLinesPerDayTillVoucherAndPrice) {
    const struct {
        const char* login;
        const char* branch;
        const char* from;
        const char* to;
    } cases[] = {{"HO", "*ALL*", "2024/02/01", "2024/03/15"}, {"01", "01", "2023/10/01", "2024/03/15"}, {"HO", "02", "2024/01/01", "2024/01/31"}};
    // Set by any of the cases and checked after the loop, since not every range has to contain
    // such a voucher.
    bool twoPrices = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2..%3").arg(c.branch, c.from, c.to).toStdString());
        const auto want = airtime(c.branch, c.from, c.to);
        ASSERT_FALSE(want.empty());
        logIn(c.login);
        auto form = open("RPS017");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        print(*form);
        ASSERT_EQ(runs, 1) << sg_RecordedDialogs().join("\n").toStdString();
        // Cleared so that the next case can again expect exactly one run.
        runs = 0;
        EXPECT_EQ(request.modCode, QString("POS"));
        EXPECT_EQ(request.repName, QString("POS403"));
        ASSERT_EQ(rows.rowCount(), int(want.size()));
        std::map<QString, int> perVoucher;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = QStringList{value(rows, r, "TranDate"), value(rows, r, "TillNo"), value(rows, r, "SupplierCode"),
                                            value(rows, r, "Supplier"), QString::number(rows.value(r, "PriceIncl").toDouble())}
                                    .join("|");
            ASSERT_TRUE(want.count(key)) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Quantity").toDouble(), want.at(key).qty, 0.001) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LineTotalIncl").toDouble(), want.at(key).incl, 0.011) << key.toStdString();
            // Sections 0 to 2 of the key, both included, are day, till and voucher. A second row
            // with the same three proves that the report splits such a group rather than merging
            // it.
            if (++perVoucher[key.section('|', 0, 2)] == 2) twoPrices = true;
            if (r > 0) {
                const QString a = value(rows, r - 1, "TranDate") + value(rows, r - 1, "TillNo") + value(rows, r - 1, "SupplierCode");
                // Rows of one voucher that differ only in price compare equal here; their order
                // among themselves is left open.
                EXPECT_LE(a, value(rows, r, "TranDate") + value(rows, r, "TillNo") + value(rows, r, "SupplierCode"));
            }
        }
        EXPECT_TRUE(criteria.contains("Date Range=" + QString(c.from) + "  -  " + c.to)) << criteria.join(",").toStdString();
        EXPECT_TRUE(criteria.join(",").startsWith("Branch="));
    }
    EXPECT_TRUE(twoPrices) << "one voucher sold at two prices on one day and till gives two rows";
}

TEST_F(WalletAirtime, AirtimeChecksTheDatesAndPrintsAnEmptyRange) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "2024/03/01", "Select the From Date"},
                 {"2024/03/01", "", "Select the To Date"},
                 {"2024/03/02", "2024/03/01", "From Date CANNOT BE AFTER To Date"}};
    logIn("HO");
    auto form = open("RPS017");
    // One form serves all the cases, since each sets both dates afresh. The last case puts the
    // From Date a single day after the To Date, the smallest step that must be refused.
    for (const auto& c : cases) {
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
    EXPECT_EQ(runs, 0);
    form->Edit("edFromDate")->setText("2030/01/01");
    form->Edit("edToDate")->setText("2030/01/31");
    print(*form);
    // Unlike RPS016, which stops with a message when nothing is found, this report runs with zero
    // rows.
    EXPECT_EQ(runs, 1) << "an empty range prints an empty report";
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(WalletAirtime, TheUnitRunsWithoutItsFormToAPdfAndAnswersWhatCameOfIt) {
    logIn("HO");
    // The unit takes its choices from these globals, so they must be set before the call when no
    // form is there to do it.
    gPos403Branch = "*ALL*";
    gPos403BranchName = "*ALL* - Y";
    gPos403FromDate = "2024/03/01";
    gPos403ToDate = "2024/03/15";
    wantPdf_ = true;
    ASSERT_TRUE(repPOS403_Print()) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_TRUE(pdfText.contains("Sales Stats : AIR TIME Vouchers")) << pdfText.left(300).toStdString();
    EXPECT_TRUE(pdfText.contains("Date Range"));
    EXPECT_TRUE(pdfText.contains("VOD029"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
    EXPECT_TRUE(gPos403TempTable.contains("POS403"));
    // A failed read prints nothing and says so.
    company("DROP TABLE DOCDetails");
    // Clears the count of the successful print above, so that the zero expected below speaks for
    // the failed call alone.
    runs = 0;
    EXPECT_FALSE(repPOS403_Print());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on Table: DOCDetails")) << sg_RecordedDialogs().join("\n").toStdString();
}

}  // namespace
