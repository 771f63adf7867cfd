// RST004 global trade creditors through its form on the demo.
#include "support/ReportFormFixture.h"

#include "core/SysFuncText.h"

#include <map>

namespace {

class Rst004 : public ReportFormTest {};

TEST_F(Rst004, OneRowPerCreditorAndBranchWithItsItems) {
    struct Case {
        const char* user;
        const char* branch;
        const char* status;
        const char* where;
    } cases[] = {
        {"HO", "*ALL*", "*ALL*", "1 = 1"},
        {"HO", "02", "*ALL*", "M.Branch = '02'"},
        {"HO", "*ALL*", "H", "C.Status = 'H'"},
        {"01", "01", "*ALL*", "M.Branch = '01'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user of ") + c.user + ", branch " + c.branch + ", status " + c.status);
        logIn(c.user);
        auto form = open("RST004");
        EXPECT_EQ(form->Combo("cmbBranch")->isEnabled(), QString(c.user) == "HO") << "only head office picks the branch";
        EXPECT_EQ(form->Combo("cmbBranch")->itemText(0), "*ALL* - All - Branches");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbStatus", c.status);
        ASSERT_TRUE(print(*form));
        const auto want = company(QStringLiteral("SELECT C.Account, M.Branch, COUNT(*) AS Items, MAX(M.LastCountedDate) AS Last "
                                                 "FROM CRDMaster C INNER JOIN STKMaster M ON M.CO = C.CO AND M.Supplier = "
                                                 "C.Account WHERE C.CO = '01' AND M.StockType <> 'P' AND M.Status <> 'X' AND %1 "
                                                 "GROUP BY C.Account, M.Branch")
                                      .arg(QLatin1String(c.where)));
        std::map<QString, QString> expected, got;
        for (int r = 0; r < want.rowCount(); ++r)
            expected[value(want, r, "Account") + "@" + value(want, r, "Branch")] = value(want, r, "Items") + " " + value(want, r, "Last");
        for (int r = 0; r < rows.rowCount(); ++r)
            got[value(rows, r, "ACCOUNT") + "@" + value(rows, r, "BRANCH")] = value(rows, r, "ITEMS") + " " + value(rows, r, "LASTCOUNTDATE");
        EXPECT_EQ(got, expected) << "creditor@branch: items and last count date";
        for (int r = 0; r < rows.rowCount(); ++r) {
            const auto info = company(QStringLiteral("SELECT COUNT(*) FROM CRDBranchInfo WHERE CO = '01' AND Branch = %1 AND Account = %2")
                                          .arg(sg_Quoted(value(rows, r, "BRANCH")), sg_Quoted(value(rows, r, "ACCOUNT"))));
            EXPECT_EQ(value(rows, r, "PURCH"), info.value(0, 0).toInt() ? "Yes" : "No");
        }
    }
}

TEST_F(Rst004, RendersToPdf) {
    logIn("HO");
    auto form = open("RST004");
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Global Trade Creditors Report", "Kestrel Riverside", "Items of ABR001"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST004 PDF lacks \"" << s << "\"";
}

}  // namespace
