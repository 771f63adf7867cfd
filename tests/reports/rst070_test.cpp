// RST070 valuation audit: the ten counts and values of a branch (or every
// branch) and date range against the documents counted independently; the
// adjustment counts count what their captions say; an SQL error stops the
// report.
#include "support/ReportFormFixture.h"

#include "../core/support/DemoFiles.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"

namespace {

// Compares the single row of the RST070 report with counts and sums taken directly from the
// document tables. where builds the shared company, date and branch filter, and expected runs one
// query per kind of document and keys the result by the prefix of the report's column names. The
// tests set the dates on the form before printing and read rows, criteria or the status message
// afterwards. Dates that are refused and a failing query must both make print return false.
class Rst070 : public ReportFormTest {
protected:
    Rst070() { demoToday_ = demofiles::workstationToday(); }
    // The branch column is a parameter because DOCHeader is filtered on SourceBranch and the stock
    // tables on Branch. "*ALL*" leaves the branch condition out altogether.
    QString where(const QString& branchColumn, const QString& dateColumn, const QString& branch, const QString& from,
                  const QString& to) {
        // BETWEEN includes both ends, so a range whose two dates are the same still covers that
        // whole day's documents.
        QString w = " WHERE CO = '01' AND " + dateColumn + " BETWEEN '" + from + "' AND '" + to + "'";
        if (branch != "*ALL*") w += " AND " + branchColumn + " = '" + branch + "'";
        return w;
    }
    // Kind -> {count, value}, read by another road than the form's.
    std::map<QString, std::pair<qint64, double>> expected(const QString& branch, const QString& from, const QString& to) {
        std::map<QString, std::pair<qint64, double>> out;
        // An aggregate without GROUP BY returns one row even when nothing matches, and COALESCE
        // turns the empty sum into 0, so reading row 0 is valid for a range without documents.
        const auto one = [&](const QString& sql) {
            const auto rs = company(sql);
            return std::make_pair(rs.value(0, 0).toLongLong(), rs.value(0, 1).toDouble());
        };
        const QString grv = where("Branch", "GRVDate", branch, from, to);
        // Receipts and returns share STKGRVHead and are told apart by TxTp, but their values come
        // from different columns: DocTotalExcl here, GRVTotalExcl for the returns.
        out["GRV"] = one("SELECT COUNT(*), COALESCE(SUM(DocTotalExcl), 0) FROM STKGRVHead" + grv + " AND TxTp = 'STKGRV'");
        out["RTD"] = one("SELECT COUNT(*), COALESCE(SUM(GRVTotalExcl), 0) FROM STKGRVHead" + grv + " AND TxTp = 'STKRTD'");
        const QString doc = where("Branch", "TranDate", branch, from, to);
        out["IBI"] = one("SELECT COUNT(*), COALESCE(SUM(TotalExcl), 0) FROM STKDOCHDR" + doc + " AND TxTp = 'STKIBI'");
        out["IBO"] = one("SELECT COUNT(*), COALESCE(SUM(TotalExcl), 0) FROM STKDOCHDR" + doc + " AND TxTp = 'STKIBO'");
        // These are read from detail lines, so documents are counted by distinct number while the
        // value adds up the lines. An adjustment of three lines worth 10, 20 and 30 counts as 1
        // with a value of 60.
        for (const char* k : {"ADD", "ADC"})
            out[k] = one(QString("SELECT COUNT(DISTINCT DocNo), COALESCE(SUM(TotalExcl), 0) FROM STKDocDet") + doc +
                         " AND TxTp = 'STK" + k + "'");
        // Till documents are valued at cost, TotalCostExcl, and not at what the customer paid.
        const QString till = where("SourceBranch", "TranDate", branch, from, to);
        for (const char* k : {"CSH", "CSR", "ART", "ASL"})
            out[k] = one(QString("SELECT COUNT(*), COALESCE(SUM(TotalCostExcl), 0) FROM DOCHeader") + till + " AND TxTp = 'POS" + k + "'");
        return out;
    }
};

TEST_F(Rst070, CountsAndValuesAgainstTheDocuments) {
    logIn("HO");
    const QDate today = QDate::currentDate();
    // The ranges are reckoned back from the current date. The third is a single day, which tests
    // the inclusive bounds, and the last ends two years ago.
    const struct {
        const char* branch;
        QDate from, to;
    } cases[] = {{"*ALL*", today.addYears(-2), today}, {"02", today.addMonths(-6), today.addMonths(-1)},
                 {"01", today.addMonths(-3), today.addMonths(-3)}, {"03", today.addYears(-3), today.addYears(-2)}};
    bool differ = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.branch, sg_FormatDate(c.from)).toStdString());
        auto f = open("RST070");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(sg_FormatDate(c.from));
        f->Edit("edToDate")->setText(sg_FormatDate(c.to));
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_EQ(rows.rowCount(), 1);
        // The key is the column prefix: "GRV" is checked against GRVCNT and GRVVAL. Counts must
        // match exactly; values may differ by half a cent because they are floating-point sums.
        for (const auto& [kind, want] : expected(c.branch, sg_FormatDate(c.from), sg_FormatDate(c.to))) {
            EXPECT_EQ(rows.value(0, kind + "CNT").toLongLong(), want.first) << kind.toStdString() << " count";
            EXPECT_NEAR(rows.value(0, kind + "VAL").toDouble(), want.second, 0.005) << kind.toStdString() << " value";
        }
        // If added and deducted adjustments had equal counts in each case, a report that swapped
        // the two would still pass the count checks. At least one case must tell them apart.
        if (rows.value(0, "ADDCNT").toLongLong() != rows.value(0, "ADCCNT").toLongLong()) differ = true;
        EXPECT_TRUE(criteria.contains("Selected Dates=" + sg_FormatDate(c.from) + " - " + sg_FormatDate(c.to)));
    }
    EXPECT_TRUE(differ) << "the demo has adjustments that only add or only deduct";
    // Over the two years up to today each kind must occur at least once; otherwise the comparisons
    // above could pass on zeros alone.
    const auto all = expected("*ALL*", sg_FormatDate(today.addYears(-2)), sg_FormatDate(today));
    for (const auto& [kind, want] : all) EXPECT_GT(want.first, 0) << "the demo has documents of kind " << kind.toStdString();
}

TEST_F(Rst070, Checks) {
    const struct {
        const char* from;
        const char* to;
        // The first case leaves the From Date blank. The second has both dates filled in but
        // starts one day after it ends.
        const char* status;
    } cases[] = {{"", "2024/01/31", "Enter the From and To Dates"},
                 {"2024/02/01", "2024/01/31", "From Date cannot be later then To Date"}};
    for (const auto& c : cases) {
        auto f = open("RST070");
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.status);
    }
}

TEST_F(Rst070, AnSqlErrorStopsTheReport) {
    // The adjustments are counted from this table. The other kinds have their own tables, so
    // without it the report could still fill part of its row, and it must refuse to print that.
    company("DROP TABLE STKDocDet");
    auto f = open("RST070");
    f->Edit("edFromDate")->setText("2020/01/01");
    f->Edit("edToDate")->setText(sg_FormatDate(QDate::currentDate()));
    EXPECT_FALSE(print(*f)) << "no report on partial figures";
    // The recorded dialogs show that the refusal came from the SQL error and not from the date
    // checks.
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("SQL Error on SQL Data")) << sg_RecordedDialogs().join("\n").toStdString();
}

TEST_F(Rst070, RendersToPdfWithHeadingCriteriaAndTotals) {
    auto f = open("RST070");
    f->Edit("edFromDate")->setText("2020/01/01");
    f->Edit("edToDate")->setText(sg_FormatDate(QDate::currentDate()));
    // Printing with true as the second argument is what the PDF text checked below depends on.
    ASSERT_TRUE(print(*f, true)) << sg_RecordedDialogs().join("\n").toStdString();
    for (const char* s : {"Stock Valuation Audit", "Selected Dates", "Goods Received", "Net Stock Effect"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST070 PDF lacks \"" << s << "\"";
}

}  // namespace
