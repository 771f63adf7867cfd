// The category reports RST039 to RST043, driven through their forms on the
// demo: the tree against the category tables walked from the top, supplier
// counts, blank categories and the items with prices against independent
// queries; one PDF each.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <map>

namespace {

// Checks the category report forms by printing each one and comparing the rows it leaves in the
// fixture with queries run directly on the company's tables. A test opens a form, makes its
// choices, prints it, and then reads rows, criteria, sql or pdfText, which hold the outcome of the
// latest print. SetUp adds awkward stock items first, so each test starts from the demo data plus
// those items. The expected category tree is built in memory from the five category tables.
class CategoryReports : public ReportFormTest {
protected:
    // The base fixture is set up before the inserts, since they go through its company() helper.
    // Several expectations below depend on these exact rows, for example CHK9004 as the single
    // result of the supplier selection, so changing a row here can break a test far down.
    void SetUp() override {
        ReportFormTest::SetUp();
        // Items whose categories were never captured, and one of a supplier
        // that is no creditor: the data the checks are there to find.
        const char* items[][8] = {
            {"01", "CHK9001", "NOC001", "HW", "FST", "FSTN", "FSTN7", ""},
            {"01", "CHK9002", "ABR001", "", "CEM", "CEMB", "CEMBP", "CEMBP1"},
            {"02", "CHK9002", "ABR001", "", "CEM", "CEMB", "CEMBP", "CEMBP1"},
            {"02", "CHK9003", "ABR001", "BM", "CEM", "   ", "CEMBP", "CEMBP1"},
            {"01", "CHK9004", "BOL001", "HW", "", "FSTN", "", "FSTN71"},
        };
        // The eight values are branch, stock code, supplier, head group and categories 1 to 4; the
        // link code stays blank and the department is HWR throughout. CHK9002 goes in under both
        // branches, so it counts twice when all branches are reported. The multi-argument arg()
        // fills the nine places in one pass, so a percent sign in a value is not taken for a place
        // marker.
        for (const auto& i : items)
            company(QStringLiteral("INSERT INTO STKMaster (CO, Branch, StockCode, LinkCode, Description1, Supplier, Food, "
                                   "Category1, Category2, Category3, Category4, DeptCode) VALUES ('01', %1, %2, '', %3, %4, "
                                   "%5, %6, %7, %8, %9, 'HWR')")
                        .arg(sg_Quoted(i[0]), sg_Quoted(i[1]), sg_Quoted(QStringLiteral("Check item ") + i[1]), sg_Quoted(i[2]),
                             sg_Quoted(i[3]), sg_Quoted(i[4]), sg_Quoted(i[5]), sg_Quoted(i[6]), sg_Quoted(i[7])));
    }
};

// The tree walked from the top: each head group with its chains, a level
// without children ending its chain with blanks.
QStringList categoryTree(const std::function<brt::db::ResultSet(const QString&)>& q, const QString& head) {
    // One map per level, looked up by the parent's code alone and not by the whole path. A level-1
    // code that occurs under two head groups therefore gets the same children under both. A
    // multimap keeps several codes under one parent, and repeated rows too.
    std::multimap<QString, QString> children[5];  // parent code -> code
    const char* tables[] = {"STKCategory0", "STKCATEGORY1", "STKCATEGORY2", "STKCATEGORY3", "STKCATEGORY4"};
    const char* parents[] = {"''", "FOODLINK", "Category1", "Category2", "Category3"};
    for (int n = 0; n <= 4; ++n) {
        // For level 0 the text becomes SELECT '', Category0 FROM STKCategory0, which files every
        // head group under the empty string. The walk starts with a null QString, which compares
        // equal to it.
        const auto rs = q(QStringLiteral("SELECT %1, Category%2 FROM %3 WHERE CO = '01'")
                              .arg(QLatin1String(parents[n])).arg(n).arg(QLatin1String(tables[n])));
        for (int r = 0; r < rs.rowCount(); ++r) children[n].emplace(rs.value(r, 0).toString(), rs.value(r, 1).toString());
    }
    QStringList out;
    // A std::function, because the lambda has to call itself by name. The line is passed by value,
    // so each branch of the tree extends its own copy.
    std::function<void(int, const QString&, QStringList)> run = [&](int level, const QString& parent, QStringList line) {
        // Below level 4 there is no map to ask, so an empty range is made up instead of reading
        // children[5]. That ends a full chain by the same path as a category without children.
        auto [b, e] = level > 4 ? std::pair{children[0].end(), children[0].end()} : children[level].equal_range(parent);
        // A chain that stops early is padded to five fields: HW with the childless HWX becomes
        // HW|HWX|||, which has the shape of a report row read over its five category columns.
        if (b == e) {
            while (line.size() < 5) line << QString();
            out << line.join('|');
            return;
        }
        // The head group narrows level 0 alone; everything below a chosen group is followed.
        for (auto it = b; it != e; ++it)
            if (level > 0 || head.isEmpty() || it->second == head) run(level + 1, it->second, line + QStringList{it->second});
    };
    run(0, QString(), {});
    return out;
}

TEST_F(CategoryReports, Rst039TreeIsJoinedFromTheTopAndNarrowsToTheLevelsChosen) {
    const auto q = [this](const QString& s) { return company(s); };
    for (const char* head : {"*ALL*", "HW"}) {
        SCOPED_TRACE(head);
        auto form = open("RST039");
        ASSERT_TRUE(form);
        choose(*form, "cmbHGroup", head);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The form's *ALL* becomes an empty head, which categoryTree takes as no filter.
        const QString h = QString(head) == "*ALL*" ? QString() : QString(head);
        // Both sides are sorted, so this compares the lines and how often each occurs, but not the
        // order in which the report gives them.
        EXPECT_EQ(sorted(reported({"Category0", "CATEGORY1", "CATEGORY2", "CATEGORY3", "CATEGORY4"})),
                  sorted(categoryTree(q, h)));
        // Tests both directions: the line must be there for HW and must be absent when all head
        // groups are printed.
        EXPECT_EQ(criteria.contains("Head Group=HW - Hardware"), !h.isEmpty()) << criteria.join(", ").toStdString();
    }
    auto form = open("RST039");
    ASSERT_TRUE(print(*form));
    // Three columns are read here, so each line has two separators and SV|| means a head group
    // followed by two empty levels.
    const QStringList tree = reported({"Category0", "CATEGORY1", "CATEGORY2"});
    EXPECT_TRUE(tree.contains("SV||")) << "a head group without categories prints once with empty levels";
    EXPECT_TRUE(tree.contains("HW|HWX|")) << "a level-1 category without children ends its chain";
    EXPECT_FALSE(column(rows, "CATEGORY3").contains("ORPH3")) << "a level 3 whose parent is gone is not reached";
}

TEST_F(CategoryReports, Rst041CountsTheItemsOfEachCreditorSupplierWithinTheChosenCategories) {
    // A condition on the data rather than on the report. If it fails, the counts compared below
    // can no longer be relied on, so the test stops here.
    ASSERT_EQ(company("SELECT Account FROM CRDMaster WHERE CO = '01' GROUP BY Account HAVING COUNT(*) > 1").rowCount(), 0)
        << "one creditor row per account, so counts are not multiplied";
    // The last four members are either all set or all null. The combo and code drive the form, the
    // column narrows the independent query in the same way, and the line is the start of the
    // criteria text expected for that choice.
    struct Case {
        const char* branch;
        const char* combo;
        const char* code;
        const char* column;
        const char* line;
    } cases[] = {
        {"*ALL*", nullptr, nullptr, nullptr, nullptr},
        {"01", nullptr, nullptr, nullptr, nullptr},
        {"*ALL*", "cmbCat2", "FSTN", "Category2", "Category=FSTN"},
        {"02", "cmbCat0", "BM", "Food", "Head Group=BM"},
        {"*ALL*", "cmbDept", "PLB", "DeptCode", "Department=PLB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.branch, c.code ? c.code : "").toStdString());
        auto form = open("RST041");
        choose(*form, "cmbBranch", c.branch);
        if (c.combo) choose(*form, c.combo, c.code);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // EXISTS tests for a creditor without joining to it, so it drops items such as CHK9001 of
        // NOC001 and cannot multiply the others. The category and branch conditions are appended
        // to it.
        QString where = "M.CO = '01' AND EXISTS (SELECT 1 FROM CRDMaster C WHERE C.CO = M.CO AND C.Account = M.Supplier)";
        if (QString(c.branch) != "*ALL*") where += " AND M.Branch = " + sg_Quoted(c.branch);
        if (c.column) where += QStringLiteral(" AND M.%1 = %2").arg(c.column, sg_Quoted(c.code));
        // Items are counted per supplier and head group. The two CHK9002 rows, for instance, add
        // two to ABR001 with a blank head group over all branches, but one when branch 01 is
        // chosen.
        EXPECT_EQ(sorted(reported({"ACCOUNT", "FOOD", "STKCOUNT"})),
                  sorted(lines("SELECT M.Supplier, M.Food, COUNT(*) FROM STKMaster M WHERE " + where + " GROUP BY M.Supplier, M.Food")));
        EXPECT_FALSE(column(rows, "ACCOUNT").contains("NOC001")) << "a supplier without a creditor row is not listed";
        if (c.line) {
            EXPECT_TRUE(std::any_of(criteria.begin(), criteria.end(), [&](const QString& l) { return l.startsWith(c.line); }))
                << criteria.join(", ").toStdString();
            // The query text must name the chosen column in capitals, such as T0.CATEGORY2. The
            // check sits inside this condition because the column is null whenever the line is.
            EXPECT_TRUE(sql.contains(QStringLiteral(" ,T0.") + QString(c.column).toUpper())) << sql.toStdString();
        }
        // The comparison above sorts both sides and says nothing about order, so the order of the
        // accounts is tested separately on the rows as they came.
        const QStringList accounts = column(rows, "ACCOUNT");
        EXPECT_TRUE(std::is_sorted(accounts.begin(), accounts.end()));
    }
}

// The head group starts out flagged, so a case without it has to set cmbHGroup to N. Flags combine
// with OR: an item is listed when at least one flagged level is blank, and with nothing flagged
// the whole branch is listed, hence the condition 1 = 1.
TEST_F(CategoryReports, Rst043ListsItemsWithAnyFlaggedLevelEmpty) {
    struct Case {
        const char* branch;
        std::vector<const char*> yes;  // the levels flagged "Y" beside the head group's default
        bool headGroup;
        const char* where;  // on the branch's items
    } cases[] = {
        {"01", {}, true, "LTRIM(Food) = ''"},
        {"02", {"cmbCat2"}, true, "LTRIM(Food) = '' OR LTRIM(Category2) = ''"},
        {"01", {"cmbCat1", "cmbCat3", "cmbCat4"}, false, "LTRIM(Category1) = '' OR LTRIM(Category3) = '' OR LTRIM(Category4) = ''"},
        {"01", {}, false, "1 = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where));
        auto form = open("RST043");
        choose(*form, "cmbBranch", c.branch);
        if (!c.headGroup) choose(*form, "cmbHGroup", "N");
        for (const char* y : c.yes) choose(*form, y, "Y");
        ASSERT_TRUE(print(*form));
        // Compared without sorting, so the order by stock code is tested as well. LTRIM counts a
        // category of spaces as blank: CHK9003 in branch 02, with three spaces in Category2 and BM
        // as head group, is found by the second case through that level alone.
        EXPECT_EQ(column(rows, "STOCKCODE"),
                  column(company(QStringLiteral("SELECT StockCode FROM STKMaster WHERE CO = '01' AND Branch = %1 AND (%2) "
                                                "ORDER BY StockCode")
                                     .arg(sg_Quoted(c.branch), c.where)),
                         "StockCode"));
    }
    // The answer has to be in place before dxSTKCriteriaClick asks for it. It carries an SQL
    // condition for the query and a name with its value, which comes back as the criteria line
    // Supplier=BOL001.
    answerCriteria([](const CriteriaSpec&) { return CriteriaChoice{true, " AND T0.Supplier = 'BOL001'", "", {{"Supplier", "BOL001"}}}; });
    auto form = open("RST043");
    // CHK9004 has the head group HW but a blank Category1, so it is this flag that brings it into
    // the list.
    choose(*form, "cmbCat1", "Y");
    choose(*form, "cmbSortSeq", "D");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(column(rows, "STOCKCODE"), QStringList{"CHK9004"}) << "the selection criteria narrow the list";
    EXPECT_TRUE(criteria.contains("Supplier=BOL001"));
}

TEST_F(CategoryReports, Rst040AndRst042ListEachItemOncePerPriceAndTheCostOnlyForThoseWhoMayViewIt) {
    for (const char* code : {"RST040", "RST042"}) {
        SCOPED_TRACE(code);
        // Set before the form is opened, and again before the second form below, so each form is
        // opened and printed under one setting of the right.
        gAllowViewCost = "N";
        auto form = open(code);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        std::map<QString, int> perItem;
        // Rows are counted per stock code, because an item is repeated for each of its prices.
        for (const QString& s : column(rows, "STOCKCODE")) ++perItem[s];
        // The subquery matches prices on company, branch, stock code and link code, and gives 0
        // for an item without any, so such items stay in the result.
        const auto prices = company("SELECT M.StockCode, (SELECT COUNT(*) FROM STKPrice P WHERE P.CO = M.CO AND P.Branch = "
                                    "M.Branch AND P.StockCode = M.StockCode AND P.LinkCode = M.LinkCode) AS N FROM STKMaster M "
                                    "WHERE M.CO = '01' AND M.Branch = '01'" +
                                    // RST042's range starts as the whole sub-category list.
                                    QString(QString(code) == "RST042" ? " AND M.Category3 BETWEEN (SELECT MIN(Category3) FROM "
                                                                        "STKCATEGORY3 WHERE CO = '01') AND (SELECT MAX(Category3) "
                                                                        "FROM STKCATEGORY3 WHERE CO = '01')"
                                                                      : ""));
        std::map<QString, int> expected;
        // An item without prices is still expected once, hence the minimum of 1: three prices give
        // three rows, none gives one. The counts are added up because one stock code can occur
        // under several link codes.
        for (int r = 0; r < prices.rowCount(); ++r)
            expected[value(prices, r, "StockCode")] += std::max(1, prices.value(r, "N").toInt());
        EXPECT_EQ(perItem, expected);
        EXPECT_TRUE(std::any_of(criteria.begin(), criteria.end(), [](const QString& l) { return l.startsWith("Branch=01"); }))
            << criteria.join(", ").toStdString();
        // Every row is checked here, whereas the check with the right granted looks at the first
        // row alone.
        for (int r = 0; r < rows.rowCount(); ++r) ASSERT_TRUE(rows.value(r, "BUYCOSTEXCL").isNull()) << "cost shown to a user without the right";
        gAllowViewCost = "Y";
        auto again = open(code);
        ASSERT_TRUE(print(*again));
        EXPECT_FALSE(rows.value(0, "BUYCOSTEXCL").isNull());
    }
    auto form = open("RST040");
    EXPECT_FALSE(form->Combo("cmbBranch")->isEnabled()) << "outside head office the branch is the log-in branch";
    EXPECT_TRUE(form->StatusBar1() != nullptr);

    auto range = open("RST042");
    choose(*range, "cmbFromCat3", "FSTB1");
    choose(*range, "cmbToCat3", "FSTS4");
    ASSERT_TRUE(print(*range));
    ASSERT_GT(rows.rowCount(), 0);
    QString last;
    // These starting values let the first row pass: no code sorts before the empty string, and the
    // weights are compared only when the category equals the one before. A new sub-category may
    // therefore begin with a lighter item than the last one ended with.
    double lastWeight = -1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString cat = value(rows, r, "CATEGORY3");
        EXPECT_TRUE(cat >= "FSTB1" && cat <= "FSTS4") << cat.toStdString();
        const double w = rows.value(r, "WEIGHT").toDouble();
        if (cat == last) {
            EXPECT_GE(w, lastWeight) << "weights within a sub-category in order";
        }
        EXPECT_TRUE(cat >= last) << "sub-categories in order";
        last = cat;
        lastWeight = w;
    }
    EXPECT_TRUE(criteria.contains("From Sub Category=FSTB1 - Cuphead Bolt M10x100"));
}

TEST_F(CategoryReports, EachReportRendersToPdfWithHeadingARowAndTheTotal) {
    // The row column names the value of the first row that must appear in the PDF; the heading and
    // the total's caption are looked for as plain text.
    struct Case {
        const char* code;
        const char* heading;
        const char* rowColumn;
        const char* total;
    } cases[] = {
        {"RST039", "Categories Report", "CATEGORY1", "Lines in the tree"},
        {"RST040", "Update Category Sales Data", "STOCKCODE", "Price lines"},
        {"RST041", "Suppliers by Category Report", "ACCOUNT", "Items in all"},
        {"RST042", "Price Check by Weight and Sub Category Seq", "STOCKCODE", "Price lines"},
        {"RST043", "Items Listed with Invalid Categories", "STOCKCODE", "Items listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        // HW has level-1 categories, so its first row has a CATEGORY1 to look for. In the whole
        // tree a line such as SV|| would give an empty string, which is contained in every text.
        if (QString(c.code) == "RST039") choose(*form, "cmbHGroup", "HW");
        ASSERT_TRUE(print(*form, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << result.errorNo.toStdString() << " " << result.errorText.toStdString();
        ASSERT_GT(rows.rowCount(), 0);
        for (const QString& s : {QString("Kestrel Hardware"), QString(c.heading), value(rows, 0, c.rowColumn), QString(c.total)})
            EXPECT_TRUE(pdfText.contains(s)) << "the " << c.code << " PDF lacks \"" << s.toStdString() << "\"";
        ASSERT_FALSE(criteria.isEmpty());
        // Looks for the label before the equals sign, so from a line like Branch=01 the word
        // Branch is what must be printed.
        EXPECT_TRUE(pdfText.contains(criteria.first().section('=', 0, 0))) << "the criteria line " << criteria.first().toStdString();
    }
}

}  // namespace
