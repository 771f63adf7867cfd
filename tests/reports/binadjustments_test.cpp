// RST011 and RST012, the bin-location adjustment summary and detail, driven
// through their forms on the demo: the adjustments of the log-in branch for
// each range of dates and bins against the stock movements read on their
// own, every credit (a stock-take's too) with its sign.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

namespace {

// Each test works out its expected rows from the stock tables with adjustments(), fills a report
// form with form(), and prints it. The outcome of the last print is then read from the fixture's
// members, rows and criteria for the data and pdfPath and pdfText for the rendered page, so a
// check must come before the next print. Rows are compared as fields joined by a bar, with money
// fixed to two decimals. What the report must hold and the order it must come in are checked
// apart, because adjustments() promises no order.
class BinAdjustments : public ReportFormTest {
protected:
    // One stock movement as the reports should show it. Amounts carry their sign already, so the
    // tests compare them directly and never look at the debit or credit mark again.
    struct Adj {
        QString bin, code, date, ref, txTp;
        double qty, amount;  // signed: a credit below nothing
        bool stockTake;
    };
    // Both ends of both ranges are included. Dates are compared as text, which gives date order
    // because yyyy/MM/dd runs from the largest unit to the smallest.
    std::vector<Adj> adjustments(const QString& from, const QString& to, const QString& fromBin, const QString& toBin) {
        // The bin is read from the item master, not from the movement, so the join names company,
        // branch, stock code and link code together. With one of them left out, a movement could
        // pair with several master rows and be counted more than once. A movement without a master
        // row drops out.
        const auto rs = company("SELECT M.BinLocation, X.StockCode, X.TranDate, X.RefNo, X.TxTp, X.DrCr, X.Qty, X.Amount FROM STKTxan X "
                                "JOIN STKMaster M ON M.CO = X.CO AND M.Branch = X.Branch AND M.StockCode = X.StockCode AND "
                                "M.LinkCode = X.LinkCode WHERE X.CO = '01' AND X.Branch = '01' AND X.TxTp IN ('STKADD', 'STKADC') "
                                "AND X.TranDate >= " + sg_Quoted(from) + " AND X.TranDate <= " + sg_Quoted(to));
        std::vector<Adj> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString bin = value(rs, r, "BinLocation");
            // Bins compare as plain text: "01-A2" follows "01-A1", and "OVERFLOW" follows every
            // bin that begins with a digit. The range 01-A1 to OVERFLOW therefore takes in
            // 01-P-HWR3001 as well.
            if (bin < fromBin || bin > toBin) continue;
            // Only "C" turns the sign. A credit stored with quantity 2 and amount 50 becomes -2
            // and -50, and any other mark leaves the figures as stored.
            const double sign = value(rs, r, "DrCr") == "C" ? -1 : 1;
            const QString ref = value(rs, r, "RefNo");
            // A stock-take is known by its reference and not by its transaction type: one that
            // begins with "stock" in any mix of cases, such as "Stocktake recount", sets the flag.
            out.push_back({bin, value(rs, r, "StockCode"), value(rs, r, "TranDate"), ref, value(rs, r, "TxTp"),
                           sign * rs.value(r, "Qty").toDouble(), sign * rs.value(r, "Amount").toDouble(),
                           ref.toUpper().startsWith("STOCK")});
        }
        return out;
    }
    // Fixed decimals let figures from two sources match as text, so 12.5 and 12.50 both read
    // "12.50".
    static QString money(double v) { return QString::number(v, 'f', 2); }
    // Fills the form but leaves printing to the test, since some tests expect print() to refuse
    // and others ask for a PDF.
    std::unique_ptr<TfrmReportBase> form(const QString& code, const QString& from, const QString& to, const QString& fromBin,
                                         const QString& toBin) {
        auto f = open(code);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        choose(*f, "cmbFromBinLocation", fromBin);
        choose(*f, "cmbtoBinLocation", toBin);
        return f;
    }
};

// Shared by the summary and detail tests. Both demand that a case finds at least one adjustment,
// so a new case has to cover dates and bins in which the demo has some.
const struct {
    const char *from, *to, *fromBin, *toBin;
} kCases[] = {{"2024/03/15", "2024/03/15", "01-A1", "01-A1"},
              {"2024/02/01", "2024/03/15", "01-A1", "OVERFLOW"},
              {"2023/03/01", "2024/03/15", "01-A1", "01-A2"},
              {"2024/03/14", "2024/03/14", "01-A1", "01-P-HWR3001"}};

TEST_F(BinAdjustments, SummarySplitsEachAdjustmentIntoStockTakeAndOtherValue) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2, bins %3 to %4").arg(c.from, c.to, c.fromBin, c.toBin).toStdString());
        auto f = form("RST011", c.from, c.to, c.fromBin, c.toBin);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QStringList want, order;
        // The summary prints one row per adjustment, without grouping. The value goes into one of
        // two columns and the other stays at nothing: a stock-take of -50 ends in "-50.00|0.00",
        // any other adjustment of -50 in "0.00|-50.00".
        for (const Adj& a : adjustments(c.from, c.to, c.fromBin, c.toBin))
            want << QStringList{a.bin, a.date, a.ref.left(30), money(a.qty), money(a.stockTake ? a.amount : 0),
                                money(a.stockTake ? 0 : a.amount)}
                        .join('|');
        // Without this, an empty report would match an empty expectation and the case would prove
        // nothing.
        ASSERT_FALSE(want.isEmpty());
        QStringList got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << QStringList{value(rows, r, "BinLocation"), value(rows, r, "TranDate"), value(rows, r, "RefNo"),
                               money(rows.value(r, "Qty").toDouble()), money(rows.value(r, "StockTakeAmount").toDouble()),
                               money(rows.value(r, "NonStockTakeAmount").toDouble())}
                       .join('|');
            order << value(rows, r, "BinLocation") + '|' + value(rows, r, "TranDate");
        }
        // Both sides are sorted first because the query has no ORDER BY. The report's own order is
        // checked on the next line from the keys gathered before any sorting.
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by bin and date";
        // The whole list is compared, so the number of criteria and their order count too. The
        // summary names the upper bin first, the detail report the lower one.
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("To Bin Location=%1").arg(c.toBin), QStringLiteral("From Bin Location=%1").arg(c.fromBin),
                                         QStringLiteral("Selected Date Range=%1 - %2").arg(c.from, c.to)}));
    }
}

TEST_F(BinAdjustments, DetailSignsEveryCreditsQuantitiesAndValue) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2, bins %3 to %4").arg(c.from, c.to, c.fromBin, c.toBin).toStdString());
        auto f = form("RST012", c.from, c.to, c.fromBin, c.toBin);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        QStringList want, got, order;
        // Unlike the summary, the detail carries the item and the transaction type, and shows one
        // signed amount whatever the kind of adjustment.
        for (const Adj& a : adjustments(c.from, c.to, c.fromBin, c.toBin))
            want << QStringList{a.bin, a.code, a.date, a.txTp, a.ref.left(30), money(a.qty), money(a.amount)}.join('|');
        for (int r = 0; r < rows.rowCount(); ++r) {
            got << QStringList{value(rows, r, "BinLocation"), value(rows, r, "StockCode"), value(rows, r, "TranDate"),
                               value(rows, r, "TxTp"), value(rows, r, "RefNo"), money(rows.value(r, "Qty").toDouble()),
                               money(rows.value(r, "Amount").toDouble())}
                       .join('|');
            EXPECT_EQ(rows.value(r, "LinkQty").toDouble(), rows.value(r, "Qty").toDouble()) << "the demo's adjustments are of base units";
            order << value(rows, r, "BinLocation") + '|' + value(rows, r, "StockCode");
        }
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(sorted(got), sorted(want));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by bin and item";
        EXPECT_EQ(criteria, (QStringList{QStringLiteral("From Bin Location : =%1").arg(c.fromBin),
                                         QStringLiteral("To Bin Location  : =%1").arg(c.toBin),
                                         QStringLiteral("Selected Date Range=%1 - %2").arg(c.from, c.to)}));
    }
}

TEST_F(BinAdjustments, AStockTakeCreditAndALongReferenceAreReportedWhole) {
    // The recount of yesterday: a stock-take credit whose reference is longer
    // than the column; it is cut, and the batch does not fail.
    const auto recount = company("SELECT RefNo, Amount FROM STKTxan WHERE CO = '01' AND Branch = '01' AND TxTp = 'STKADC' AND "
                                 "TranDate = '2024/03/14' AND RefNo LIKE 'Stocktake recount%'");
    // The checks below need exactly one such movement, so that the amount belongs to the row
    // found, and a reference of more than 30 characters, so that something really is cut.
    ASSERT_EQ(recount.rowCount(), 1);
    const QString ref = value(recount, 0, "RefNo");
    ASSERT_GT(ref.size(), 30);
    const double amount = recount.value(0, "Amount").toDouble();
    for (const char* code : {"RST011", "RST012"}) {
        SCOPED_TRACE(code);
        auto f = form(code, "2024/03/14", "2024/03/14", "01-A1", "01-A1");
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        int found = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Matching on the first 30 characters also proves the cut: a row that held the full
            // reference would be passed over and found would stay 0.
            if (value(rows, r, "RefNo") != ref.left(30)) continue;
            ++found;
            // The summary has no plain amount column, so a stock-take's value is looked up where
            // the split puts it.
            const double printed = rows.value(r, QString(code) == "RST011" ? "StockTakeAmount" : "Amount").toDouble();
            EXPECT_DOUBLE_EQ(printed, -amount) << "a stock-take credit takes its value off";
            EXPECT_LT(rows.value(r, "Qty").toDouble(), 0);
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(BinAdjustments, ChecksAndEmptyRanges) {
    // Each case must be refused with its exact message, trailing blank included. An empty To Date
    // gets a different message from each of the two forms, so the two cases cannot share one text.
    const struct {
        const char *code, *from, *to, *fromBin, *toBin, *message;
    } cases[] = {
        {"RST011", "2024/03/15", "2024/03/15", "OVERFLOW", "01-A1", "From Bin Cannot be Later the TO Bin "},
        {"RST012", "2024/03/15", "2024/03/15", "01-A2", "01-A1", "From Bin Cannot be Later the TO Bin "},
        {"RST011", "", "2024/03/15", "01-A1", "01-A1", "Enter the From Date"},
        {"RST011", "2024/03/15", "", "01-A1", "01-A1", "Enter the To Date"},
        {"RST012", "2024/03/15", "", "01-A1", "01-A1", "From Date Cannot be Later the TO Date "},
        {"RST011", "2024/03/15", "2024/03/01", "01-A1", "01-A1", "From Date Cannot be Later the TO Date "},
        // No item of the demo lies in these bins.
        {"RST011", "2023/03/01", "2024/03/15", "01-A2", "OVERFLOW", "NO Data Found for Selected Bin-Locations/Date Range"},
        {"RST012", "2023/03/01", "2024/03/15", "01-A2", "OVERFLOW", "NO Data Found for Selected Bin-Locations/Date Range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 to %3, bins %4 to %5").arg(c.code, c.from, c.to, c.fromBin, c.toBin).toStdString());
        auto f = form(c.code, c.from, c.to, c.fromBin, c.toBin);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
}

// On the demo built for the workstation's today, which has adjustments of
// today.
class BinAdjustmentsToday : public BinAdjustments {
protected:
    // GoogleTest builds the fixture before it calls SetUp, so the date is already in place when
    // the set-up steps run.
    BinAdjustmentsToday() { demoToday_ = demofiles::workstationToday(); }
};

// No field is touched before printing, so the dates and bins used are the ones the form proposes
// by itself.
TEST_F(BinAdjustmentsToday, OpenedAndPrintedAtOnceReportsTodayInTheFirstBin) {
    auto f = open("RST011");
    ASSERT_EQ(f->Combo("cmbFromBinLocation")->currentText(), "01-A1");
    EXPECT_EQ(f->Combo("cmbtoBinLocation")->currentText(), "01-A1");
    ASSERT_TRUE(print(*f));
    const QString today = f->Edit("edFromDate")->text();
    EXPECT_EQ(today, demofiles::workstationToday());
    // The loop below would pass without checking anything if there were no rows.
    ASSERT_GT(rows.rowCount(), 0);
    EXPECT_EQ(rows.rowCount(), int(adjustments(today, today, "01-A1", "01-A1").size()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "BinLocation"), "01-A1");
        EXPECT_EQ(value(rows, r, "TranDate"), today);
    }
}

TEST_F(BinAdjustments, PdfsShowHeadingCriteriaRowAndTotal) {
    for (const auto& [code, heading] : {std::pair{"RST011", "Bin-Location Adjustment Summary"}, std::pair{"RST012", "Bin Location Adjustment Report"}}) {
        SCOPED_TRACE(code);
        auto f = form(code, "2024/03/01", "2024/03/15", "01-A1", "01-A1");
        ASSERT_TRUE(print(*f, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << sg_RecordedDialogs().join("\n").toStdString();
        EXPECT_TRUE(pdfText.contains(heading));
        EXPECT_TRUE(pdfText.contains("Selected Date Range"));
        // The reference is taken from the data of the same run, so the page is held against what
        // was actually fetched.
        EXPECT_TRUE(pdfText.contains(value(rows, 0, "RefNo")));
        EXPECT_TRUE(pdfText.contains("Total 01-A1"));
    }
}

}  // namespace
