// RST016 out of stock: the items of a branch whose balances add up to
// nothing or less, against the balance rows summed here.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <map>

namespace {

// Ordered as the server compares texts: with or without case.
bool inOrder(const QStringList& keys) {
    QStringList binary = keys, folded = keys;
    std::sort(binary.begin(), binary.end());
    std::stable_sort(folded.begin(), folded.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return keys == binary || keys == folded;
}

class Rst016 : public ReportFormTest {
protected:
    // (branch, item) -> on-hand over its warehouses, for the items not archived.
    std::map<std::pair<QString, QString>, double> balances(const QString& branch) {
        const auto rs = company(QStringLiteral("SELECT B.Branch, B.StockCode, B.Onhand FROM STKBalance B WHERE B.CO = '01' AND "
                                               "EXISTS (SELECT 1 FROM STKMaster M WHERE M.CO = B.CO AND M.Branch = B.Branch "
                                               "AND M.StockCode = B.StockCode AND M.LinkCode = '' AND M.Status <> 'X')"));
        std::map<std::pair<QString, QString>, double> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (branch == "*ALL*" || value(rs, r, "Branch") == branch)
                out[{value(rs, r, "Branch"), value(rs, r, "StockCode")}] += rs.value(r, "Onhand").toDouble();
        return out;
    }
};

TEST_F(Rst016, ListsTheItemsWhoseBranchOnhandIsNothingOrLessInTheSequenceChosen) {
    struct Case {
        const char* login;
        const char* branch;
        const char* seq;
    } cases[] = {{"01", "01", "S"}, {"01", "02", "D"}, {"HO", "*ALL*", "S"}, {"HO", "03", "D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, sequence %2").arg(c.branch, c.seq).toStdString());
        logIn(c.login);
        auto form = open("RST016");
        ASSERT_TRUE(form);
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbSortSeq", c.seq);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        std::map<std::pair<QString, QString>, double> expected;
        for (const auto& [key, qty] : balances(c.branch))
            if (qty <= 0.00001) expected[key] = qty;
        ASSERT_FALSE(expected.empty()) << "the demo needs items out of stock in branch " << c.branch;
        std::map<std::pair<QString, QString>, double> got;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const std::pair<QString, QString> key{value(rows, r, "Branch"), value(rows, r, "StockCode")};
            EXPECT_FALSE(got.count(key)) << "item " << key.second.toStdString() << " listed twice in branch "
                                         << key.first.toStdString();
            got[key] = rows.value(r, "Onhand").toDouble();
        }
        EXPECT_EQ(got.size(), expected.size());
        for (const auto& [key, qty] : expected) {
            const auto f = got.find(key);
            if (f == got.end()) {
                ADD_FAILURE() << "item " << key.second.toStdString() << " of branch " << key.first.toStdString()
                              << " with on-hand " << qty << " is missing";
                continue;
            }
            EXPECT_NEAR(f->second, qty, 0.0001) << key.second.toStdString();
        }
        const QString by = QString(c.seq) == "D" ? "Description1" : "StockCode";
        const QStringList keys = column(rows, by);
        EXPECT_TRUE(inOrder(keys)) << "ordered by " << by.toStdString();
        EXPECT_EQ(criteria.first(), QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText());
        EXPECT_TRUE(criteria.contains(QString(c.seq) == "D" ? "Report Sequence=Description" : "Report Sequence=Stock Code"));
    }
}

TEST_F(Rst016, AnItemSoldOutOfOneWarehouseAndHeldInAnotherIsNotOutOfStock) {
    // +5 in one warehouse and -5 in the other: out of stock; then +1 more: not.
    const auto item = company("SELECT StockCode FROM STKBalance WHERE CO = '01' AND Branch = '01' GROUP BY StockCode "
                              "HAVING COUNT(*) = 2 ORDER BY StockCode");
    ASSERT_GT(item.rowCount(), 0);
    const QString code = value(item, 0, "StockCode");
    gData.Brantel.Execute("UPDATE STKBalance SET Onhand = CASE WHEN WH = '01' THEN 5 ELSE -5 END WHERE CO = '01' AND "
                          "Branch = '01' AND StockCode = " + sg_Quoted(code));
    auto form = open("RST016");
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(column(rows, "StockCode").contains(code)) << code.toStdString() << " with 5 and -5 on hand";
    gData.Brantel.Execute("UPDATE STKBalance SET Onhand = 6 WHERE CO = '01' AND Branch = '01' AND WH = '01' AND StockCode = " +
                          sg_Quoted(code));
    ASSERT_TRUE(print(*form));
    EXPECT_FALSE(column(rows, "StockCode").contains(code)) << code.toStdString() << " with 6 and -5 on hand";
}

TEST_F(Rst016, AParentWithAChildPackIsListedOnceWithItsOwnOnhand) {
    const auto parent = company("SELECT B.StockCode, SUM(B.Onhand) AS Q FROM STKBalance B WHERE B.CO = '01' AND B.Branch = '01' "
                                "AND B.StockCode IN (SELECT StockCode FROM STKMaster WHERE CO = '01' AND StockType = 'C') "
                                "GROUP BY B.StockCode");
    ASSERT_GT(parent.rowCount(), 0);
    const QString code = value(parent, 0, "StockCode");
    gData.Brantel.Execute("UPDATE STKBalance SET Onhand = -3 WHERE CO = '01' AND Branch = '01' AND StockCode = " +
                          sg_Quoted(code));
    const auto n = company("SELECT COUNT(*) AS N FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = " +
                           sg_Quoted(code));
    auto form = open("RST016");
    ASSERT_TRUE(print(*form));
    int seen = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "StockCode") == code) {
            ++seen;
            EXPECT_DOUBLE_EQ(rows.value(r, "Onhand").toDouble(), -3.0 * n.value(0, 0).toInt())
                << "the child pack's master row must not double the parent's balance";
        }
    EXPECT_EQ(seen, 1);
}

TEST_F(Rst016, RendersToPdfWithHeadingCriteriaARowAndTheTotal) {
    auto form = open("RST016");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
    ASSERT_GT(rows.rowCount(), 0);
    for (const QString& s : {QString("Kestrel Hardware"), QString("Out of Stock Report"), QString("Branch"),
                             value(rows, 0, "StockCode"), QString("Grand Total")})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST016 PDF lacks \"" << s.toStdString() << "\"";
}

}  // namespace
