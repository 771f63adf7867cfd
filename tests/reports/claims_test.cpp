// RST048 claims and returns, driven through the form on the demo: the claim
// lines listed for each branch, warehouse, date range and sequence against
// the claims, their lines and the balances read here.
#include "support/ReportFormFixture.h"
#include "support/KeyedLines.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QLineEdit>
#include <cmath>
#include <map>

namespace {

// Each test fills the form's criteria through form(), prints it, and then reads what the run left
// in fixture members such as rows, result, criteria and sql. expected() rebuilds the wanted lines
// from plain table reads joined in nested loops, apart from the report's own statement, and
// reportedLines() puts the printed rows into the same pipe-separated text so that two lists can be
// compared. SetUp adds one more claim before each test. expected() reads the tables at the moment
// it is called, so a test that changes data must do so before both the print and that call.
class Claims : public ReportFormTest {
protected:
    // "claim|type|item|warehouse|unit price|on-hand" of the claim lines, one
    // per warehouse the item has a balance in, in claim order.
    QStringList expected(const QString& branch, const QString& wh, const QString& from, const QString& to) {
        const auto t = company("SELECT Branch, SourceBranch, TxTp, DocNo, TranDate FROM CRDTxans WHERE CO = '01' AND TxTp IN "
                               "('CRDCLM','CRDCLR')");
        const auto l = company("SELECT Branch, ClaimNo, StockCode, LinkCode, LinkQty, Units, TotalExcl FROM CRDCLAIMDETL WHERE CO = '01'");
        const auto b = company("SELECT Branch, StockCode, WH, Onhand FROM STKBalance WHERE CO = '01'");
        KeyedLines keyed;
        for (int i = 0; i < t.rowCount(); ++i) {
            const QString date = value(t, i, "TranDate"), source = value(t, i, "SourceBranch");
            // The filter is on SourceBranch, not Branch: CLM-T02 is stored with Branch HO and
            // SourceBranch 02, so it belongs to the case for 02.
            if (branch != "*ALL*" && source != branch) continue;
            // Dates are yyyy/MM/dd text, which sorts as the dates do. Both ends are included, and
            // an empty end leaves that side open.
            if (!from.isEmpty() && date < from) continue;
            if (!to.isEmpty() && date > to) continue;
            for (int j = 0; j < l.rowCount(); ++j) {
                if (value(l, j, "Branch") != value(t, i, "Branch") || value(l, j, "ClaimNo") != value(t, i, "DocNo")) continue;
                const double qty = l.value(j, "LinkQty").toDouble();
                // Price per unit is the line total over its quantity: CLM-T02 has 120 / 3 = 40.00.
                // A quantity of 0 gives 0.00 instead of a division.
                const QString price = QString::number(qty != 0 ? l.value(j, "TotalExcl").toDouble() / qty : 0, 'f', 2);
                std::map<QString, double> onhand;
                // Balances are looked up at the claim's source branch, since the claim line itself
                // carries the branch it is booked at. Several balance rows of one warehouse add
                // up, each divided by the line's Units: 50 on hand in packs of 10 counts as 5.00.
                for (int k = 0; k < b.rowCount(); ++k)
                    if (value(b, k, "Branch") == source && value(b, k, "StockCode") == value(l, j, "StockCode"))
                        onhand[value(b, k, "WH")] += b.value(k, "Onhand").toDouble() / l.value(j, "Units").toDouble();
                // Naming the key creates an entry of 0, so an item with no balance still gives one
                // line, with a blank warehouse and 0.00. A case for a single warehouse then drops
                // it.
                if (onhand.empty()) onhand[""];
                for (const auto& [w, qtyOnhand] : onhand) {
                    if (wh != "*ALL*" && w != wh) continue;
                    // The first list is the sort key and the second the text compared. The key
                    // begins with item and date, although the line begins with the claim number
                    // and leaves the date out.
                    keyed.push_back({QStringList{value(l, j, "StockCode"), date, value(t, i, "DocNo"), value(t, i, "TxTp"), w}.join('|'),
                                     QStringList{value(t, i, "DocNo"), value(t, i, "TxTp"), value(l, j, "StockCode"), w, price,
                                                 QString::number(qtyOnhand, 'f', 2)}
                                         .join('|')});
                }
            }
        }
        return inKeyOrder(std::move(keyed));
    }
    // Figures are rounded to two decimals exactly as in expected(), so the lists compare as text.
    // A null on-hand figure would read 0.00 here, which is why the pack size test looks at the raw
    // value.
    QStringList reportedLines() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "DOCNO"), value(rows, r, "TXTP"), value(rows, r, "STOCKCODE"), value(rows, r, "WH"),
                               QString::number(rows.value(r, "UNITPRICE").toDouble(), 'f', 2),
                               QString::number(rows.value(r, "Onhand").toDouble(), 'f', 2)}
                       .join('|');
        return out;
    }
    // Only fills the criteria; the caller keeps the form alive and prints it. The default sequence
    // S is the one whose line order expected() is compared with.
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& wh, const QString& from, const QString& to,
                                         const QString& seq = "S") {
        auto f = open("RST048");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbWH", wh);
        choose(*f, "cmbSortSeq", seq);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
    void SetUp() override {
        ReportFormTest::SetUp();
        // A claim of branch 02, booked like the others at the creditors' branch.
        company("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, DocNo, TranDate, Reference, DrCr, Amount) VALUES "
                "('01', 'HO', '02', 'CAP001', 'CRDCLM', 'CLM-T02', '2024/02/20', 'Claim short delivery', 'D', 120)");
        // Pack size and description are copied from the item's master record. If no record
        // matched, the statement would add no line and raise no error, and the claim would be
        // missing from the report.
        company("INSERT INTO CRDCLAIMDETL (CO, Branch, ClaimNo, StockCode, LinkCode, Description1, LinkQty, Units, TotalExcl) "
                "SELECT CO, 'HO', 'CLM-T02', StockCode, LinkCode, Description1, 3, Units, 120 FROM STKMaster WHERE CO = '01' AND "
                "Branch = '02' AND Supplier = 'CAP001' AND LinkCode = '' AND StockCode = 'TIM2002'");
    }
};

TEST_F(Claims, ClaimLinesForEachBranchWarehouseAndDateRange) {
    const struct {
        const char *branch, *wh, *from, *to;
    } cases[] = {{"*ALL*", "*ALL*", "", ""},           {"01", "*ALL*", "", ""},
                 {"02", "*ALL*", "", ""},              {"01", "011", "", ""},
                 {"*ALL*", "*ALL*", "2023/09/01", ""}, {"*ALL*", "*ALL*", "", "2023/09/01"}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, warehouse %2, dates %3 - %4").arg(c.branch, c.wh, c.from, c.to).toStdString());
        auto f = form(c.branch, c.wh, c.from, c.to);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        const QStringList want = expected(c.branch, c.wh, c.from, c.to);
        // Two empty lists would compare equal, so each case must first have lines to find.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedLines(), want);
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the lines";
        seen << want.join(';');
    }
    // A line is listed once per warehouse holding the item; a price claim
    // (no quantity) has unit price 0; the reversal lists the claim's lines.
    const QString all = expected("*ALL*", "*ALL*", "", "").join(';');
    EXPECT_TRUE(all.contains("|011|")) << all.toStdString();
    EXPECT_TRUE(all.contains("|0.00|")) << all.toStdString();
    EXPECT_TRUE(all.contains("|CRDCLR|"));
}

TEST_F(Claims, ALineWithoutAPackSizePrintsNoOnHand) {
    // The pack size is cleared before the form opens. This test leaves expected() aside, because
    // its own division needs Units other than 0.
    company("UPDATE CRDCLAIMDETL SET Units = 0 WHERE ClaimNo = 'CLM-T02'");
    auto f = form("02", "*ALL*", "", "");
    ASSERT_TRUE(print(*f));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "DOCNO") == "CLM-T02") {
            EXPECT_TRUE(rows.value(r, "Onhand").isNull()) << "blank, not a division by 0";
        }
    }
    // The embedded engine answers a division by 0 with NULL as it is; SQL
    // Server fails the query, so the divisor is guarded in the statement.
    EXPECT_TRUE(sql.contains("NULLIF(T1.UNITS, 0)")) << sql.toStdString();
}

TEST_F(Claims, SequencesCriteriaLinesAndAdditionalCriteria) {
    auto f = form("01", "*ALL*", "", "", "D");
    ASSERT_TRUE(print(*f));
    QStringList descriptions = column(rows, "DESCRIPTION1"), sortedDescriptions = descriptions;
    // A stable sort leaves equal descriptions in the order the report gave them, so ties cannot
    // fail the comparison.
    std::stable_sort(sortedDescriptions.begin(), sortedDescriptions.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(descriptions, sortedDescriptions);

    auto g = form("01", "01", "2023/04/01", "2024/03/15");
    choose(*g, "cmbDetails", "N");
    ASSERT_TRUE(print(*g));
    EXPECT_EQ(criteria, QStringList({"Branch=01 - Millbrook", "WH=01 - Millbrook Main Store", "From Date=2023/04/01", "To Date=2024/03/15"}));
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(value(rows, r, "Details"), "N");

    // The answer has to be in place before the criteria button is clicked. Its condition names T5,
    // so it fits the statement only while the form passes that alias.
    answerCriteria([](const CriteriaSpec& spec) {
        EXPECT_EQ(QString(spec.alias), "T5");
        return CriteriaChoice{true, " AND T5.DEPTCODE = 'HWR'", "", {{"Department", "HWR"}}};
    });
    auto h = form("*ALL*", "*ALL*", "", "");
    h->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*h));
    ASSERT_GT(rows.rowCount(), 0);
    const auto hwr = company("SELECT StockCode FROM STKMaster WHERE CO = '01' AND DeptCode = 'HWR'");
    const QStringList codes = column(hwr, "StockCode");
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_TRUE(codes.contains(value(rows, r, "STOCKCODE")));
    // Fewer lines than without the condition shows that it removed some; the check on item codes
    // alone would also pass if every claim were for HWR.
    EXPECT_LT(rows.rowCount(), int(expected("*ALL*", "*ALL*", "", "").size()));
    EXPECT_TRUE(criteria.contains("Department=HWR"));
}

TEST_F(Claims, ThePdf) {
    auto f = form("*ALL*", "*ALL*", "", "");
    ASSERT_TRUE(print(*f, true));
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    // CLM-T02 and the total of TIM2002 come from the claim added in SetUp.
    for (const char* text : {"Claims / Returns Report", "CRDCLM", "CLM-T02", "Claim lines:", "Total TIM2002"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
}

}  // namespace
