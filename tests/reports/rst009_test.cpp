// RST009 rebates by inter-branch transfer, driven through its form on the
// demo: one line per branch and document with its value, its rebate (per
// unit times quantity) and both split by category, against the transfer
// lines summed on their own.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <map>

namespace {

// Food code of the stock master on the left, start of the matching column names on the right.
// check() walks this table for each row.
const char* const kCategoryColumns[][2] = {{"F", "FOOD"}, {"N", "NONFOOD"}, {"T", "TOILETRIES"}, {"C", "CIGANDCELL"}, {"B", "BM"}};

// expected() adds up transfer lines per branch and document, and check() holds the printed rows
// against those sums. Both sides read STKMaster as it stands, so a test that changes Food codes
// has to do so before printing.
class Rst009 : public ReportFormTest {
protected:
    // A zero of "Y" or "N" picks the first or second entry of cmbZeroRebates, and anything else,
    // such as "", the third.
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& type, const QString& zero,
                                         const QString& from = "2023/01/01", const QString& to = "2024/03/15") {
        auto f = open("RST009");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbDocType", type);
        f->Combo("cmbZeroRebates")->setCurrentIndex(zero == "Y" ? 0 : zero == "N" ? 1 : 2);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        return f;
    }
    // Sums for one document; byFood holds value and rebate, in that order, for each Food code met
    // on its lines.
    struct Doc {
        double total = 0, rebate = 0;
        std::map<QString, std::pair<double, double>> byFood;
    };
    // Branch|document -> its lines' sums.
    std::map<QString, Doc> expected(const QString& branch, const QString& type, const QString& from, const QString& to) {
        // The left join keeps lines without a master record. They get an empty Food code, which
        // counts in the document's totals but belongs to none of the category columns.
        QString q = QStringLiteral(
                        "SELECT L.Branch, L.DocNo, L.TotalExcl, L.RebAmnt * L.Quantity AS Rebate, ISNULL(M.Food, '') AS Food FROM "
                        "STKDocDet L INNER JOIN STKDocHdr H ON H.CO = L.CO AND H.Branch = L.Branch AND H.TxTp = L.TxTp AND "
                        "H.DocNo = L.DocNo LEFT JOIN STKMaster M ON M.CO = L.CO AND M.Branch = L.Branch AND M.StockCode = "
                        "L.StockCode AND M.LinkCode = L.LinkCode WHERE H.CO = '01' AND H.TxTp = %1 AND H.TranDate >= %2 AND "
                        "H.TranDate <= %3")
                        .arg(type == "I" ? "'STKIBI'" : "'STKIBO'", sg_Quoted(from), sg_Quoted(to));
        if (branch != "*ALL*") q += " AND H.Branch = " + sg_Quoted(branch);
        const auto rs = company(q);
        std::map<QString, Doc> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // The branch is part of the key because document numbers repeat between branches. A
            // new key starts from zero sums.
            Doc& d = out[value(rs, r, "Branch") + "|" + value(rs, r, "DocNo")];
            d.total += rs.value(r, "TotalExcl").toDouble();
            d.rebate += rs.value(r, "Rebate").toDouble();
            auto& f = d.byFood[value(rs, r, "Food")];
            f.first += rs.value(r, "TotalExcl").toDouble();
            f.second += rs.value(r, "Rebate").toDouble();
        }
        return out;
    }
    // Takes the full expectation and leaves out zero-rebate documents itself when dropZero is set,
    // so one expected() serves both settings.
    void check(const std::map<QString, Doc>& want, bool dropZero) {
        std::map<QString, int> seen;
        int kept = 0;
        for (const auto& [key, d] : want) {
            // The sum for the document decides, not its single lines: one with a rebate on just
            // one line is kept.
            if (dropZero && d.rebate == 0) continue;
            ++kept;
        }
        ASSERT_EQ(rows.rowCount(), kept);
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "BRANCH") + "|" + value(rows, r, "DOCNO");
            // Catches a document split over several rows, for instance one per category.
            EXPECT_EQ(++seen[key], 1) << key.toStdString() << " twice";
            const auto it = want.find(key);
            // Stops before the iterator is used below, as an unknown key has no sums to compare
            // with.
            ASSERT_NE(it, want.end()) << key.toStdString();
            // Half a cent of tolerance absorbs the rounding of summed doubles but not a wrong
            // cent.
            EXPECT_NEAR(rows.value(r, "TOTALEXCL").toDouble(), it->second.total, 0.005) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "ReBate").toDouble(), it->second.rebate, 0.005) << key.toStdString();
            for (const auto& c : kCategoryColumns) {
                const auto f = it->second.byFood.find(c[0]);
                // A category the document does not contain must print as 0, not carry over a
                // figure from another row.
                const auto amounts = f == it->second.byFood.end() ? std::make_pair(0.0, 0.0) : f->second;
                const QString prefix = QLatin1String(c[1]);
                // Code F reads FOODAMNT and FOODREB, but B reads BMAmnt and BMReb, whose endings
                // are written differently.
                const QString amnt = prefix == "BM" ? "BMAmnt" : prefix + "AMNT", reb = prefix == "BM" ? "BMReb" : prefix + "REB";
                EXPECT_NEAR(rows.value(r, amnt).toDouble(), amounts.first, 0.005) << key.toStdString() << " " << c[1];
                EXPECT_NEAR(rows.value(r, reb).toDouble(), amounts.second, 0.005) << key.toStdString() << " " << c[1];
            }
        }
    }
};

TEST_F(Rst009, OneLinePerBranchAndDocumentWithItsValueAndRebate) {
    logIn("HO");
    // Two head groups the rebate report splits by.
    company("UPDATE STKMaster SET Food = 'F' WHERE CO = '01' AND StockCode LIKE 'BLD%'");
    // With BLD items under F and TLS items under T, the split has at least two categories to tell
    // apart.
    company("UPDATE STKMaster SET Food = 'T' WHERE CO = '01' AND StockCode LIKE 'TLS%'");
    const struct {
        const char *branch, *type, *zero;
    } cases[] = {{"*ALL*", "O", "N"}, {"*ALL*", "I", "Y"}, {"01", "O", ""}, {"02", "O", "Y"}, {"03", "I", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, type %2, ignore zero '%3'").arg(c.branch, c.type, c.zero).toStdString());
        auto f = form(c.branch, c.type, c.zero);
        ASSERT_TRUE(print(*f)) << sg_StatusMessage(1).text.toStdString();
        const auto want = expected(c.branch, c.type, "2023/01/01", "2024/03/15");
        ASSERT_FALSE(want.empty());
        // Only "Y" drops documents without rebate; "N" and the empty choice both keep them.
        check(want, QString(c.zero) == "Y");
        EXPECT_TRUE(criteria.isEmpty());
    }
}

TEST_F(Rst009, DocumentsOfTwoBranchesUnderOneNumberStayApart) {
    logIn("HO");
    // Looks for a number that more than one branch has used, so the test does not depend on a
    // fixed document number.
    const auto shared = company("SELECT DocNo FROM STKDocHdr WHERE CO = '01' AND TxTp = 'STKIBO' GROUP BY DocNo HAVING "
                                "COUNT(DISTINCT Branch) > 1");
    ASSERT_GT(shared.rowCount(), 0);
    const QString docNo = value(shared, 0, "DocNo");
    auto f = form("*ALL*", "O", "N");
    ASSERT_TRUE(print(*f));
    QStringList branches;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "DOCNO") == docNo) branches << value(rows, r, "BRANCH");
    // Two entries also mean one row per branch; merging by number alone would leave a single one.
    EXPECT_EQ(sorted(branches), QStringList({"01", "02"}));
    // Three of one item at 1.50 and two of another at 2.00.
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "DOCNO") == docNo && value(rows, r, "BRANCH") == "01") {
            // 3 × 1.50 + 2 × 2.00 = 8.50; rows merged with the other branch's document would show
            // a different sum.
            EXPECT_NEAR(rows.value(r, "ReBate").toDouble(), 8.5, 0.001);
        }
    }
}

TEST_F(Rst009, AReversedRangeIsRefusedAndAnEmptyOneSaysSo) {
    auto f = form("01", "O", "N", "2024/03/10", "2024/03/01");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "From Date Cannot be Later the TO Date ");
    // Unlike a reversed range this one is valid but holds no transfers, and the run ends with a
    // message instead of an empty report.
    f = form("01", "O", "N", "2019/01/01", "2019/01/31");
    EXPECT_FALSE(print(*f));
    EXPECT_EQ(sg_StatusMessage(1).text, "No Data  Found");
    // Covers both attempts above: neither may open a report.
    EXPECT_EQ(runs, 0);
}

TEST_F(Rst009, ThePdfShowsHeadingARowAndTotals) {
    logIn("HO");
    auto f = form("*ALL*", "O", "N");
    ASSERT_TRUE(print(*f, true));
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Rebates by IBT"), value(rows, 0, "DOCNO"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST009 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
