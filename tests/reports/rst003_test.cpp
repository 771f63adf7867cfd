// RST003 trade creditors through its form on the demo.
#include "support/ReportFormFixture.h"

#include "core/SysFuncText.h"

#include <map>

namespace {

class Rst003 : public ReportFormTest {};

TEST_F(Rst003, CreditorsWithTheirCountedItemsForEachCriteriaCase) {
    struct Case {
        const char* branch;
        const char* trade;
        const char* status;
        const char* type;
        const char* itemWhere;  // items of a creditor, asked for directly
        const char* creditorWhere;
    } cases[] = {
        {"01", "*ALL*", "*ALL*", "*ALL*", "M.CO = '01' AND M.Branch = '01'", "1 = 1"},
        {"*ALL*", "*ALL*", "*ALL*", "*ALL*", "M.CO = '01'", "1 = 1"},
        {"02", "B", "O", "*ALL*", "M.CO = '01' AND M.Branch = '02'", "C.Trade = 'Y' AND C.Status = 'O'"},
        {"01", "*ALL*", "*ALL*", "C", "M.CO = '01' AND M.Branch = '01' AND M.StockType IN ('P','C')", "1 = 1"},
        {"*GSM*", "*ALL*", "*ALL*", "*ALL*", "1 = 1", "1 = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("branch ") + c.branch + ", trade " + c.trade + ", status " + c.status + ", type " + c.type);
        logIn(QString(c.branch).startsWith('*') ? "HO" : c.branch);
        auto form = open("RST003");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbTrade", c.trade);
        choose(*form, "cmbStatus", c.status);
        choose(*form, "cmbStockType", c.type);
        ASSERT_TRUE(print(*form));
        const QString table = QString(c.branch) == "*GSM*" ? "GSMMaster" : "STKMaster";
        const auto want = company(QStringLiteral("SELECT C.Account, COUNT(*) AS Items FROM CRDMaster C INNER JOIN %1 M ON "
                                                 "M.Supplier = C.Account WHERE C.CO = '01' AND M.Status NOT IN ('X','D') AND %2 "
                                                 "AND %3 GROUP BY C.Account")
                                      .arg(table, QLatin1String(c.itemWhere), QLatin1String(c.creditorWhere)));
        std::map<QString, int> expected, got;
        for (int r = 0; r < want.rowCount(); ++r) expected[value(want, r, "Account")] = want.value(r, "Items").toInt();
        // One row per creditor, counting its items once.
        for (int r = 0; r < rows.rowCount(); ++r) {
            auto& g = got[value(rows, r, "Account")];
            EXPECT_EQ(g, 0) << value(rows, r, "Account").toStdString() << " listed twice";
            g = rows.value(r, "Items").toInt();
        }
        EXPECT_EQ(got, expected) << "creditors with their counted items";
        EXPECT_TRUE(criteria.contains(QStringLiteral("Branch=") + form->Combo("cmbBranch")->currentText()));
        if (QString(c.trade) == "B") { EXPECT_TRUE(criteria.contains("Trade Accounts=YES")); }
        if (QString(c.type) != "*ALL*") { EXPECT_TRUE(criteria.contains("Item Type=C - Parent & Child Items.")); }
    }
}

TEST_F(Rst003, HeadOfficeGetsTheGlobalStockMasterItemAndNameOrder) {
    logIn("HO");
    auto form = open("RST003");
    BrtComboBox* b = form->Combo("cmbBranch");
    EXPECT_EQ(b->currentText(), "*ALL* - All Branches");
    EXPECT_EQ(b->itemText(b->count() - 1), "*GSM* - Global Stock Master");
    choose(*form, "cmbSortSeq", "N");
    ASSERT_TRUE(print(*form));
    const QStringList names = column(rows, "Name");
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& x) { return a.compare(x, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_FALSE(column(rows, "Account").contains("OLD001")) << "a creditor whose only item is archived is left out";
}

TEST_F(Rst003, RendersToPdf) {
    auto form = open("RST003");
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Trade Creditors Report", "Print Sequence", "Bolton Fasteners", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST003 PDF lacks \"" << s << "\"";
}

}  // namespace
