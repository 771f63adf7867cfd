// RST002 stock master amendment audit through its form on the demo.
#include "support/ReportFormFixture.h"

#include "core/StatusMessages.h"

#include "core/SysFuncText.h"

#include <QRegularExpression>

namespace {

class Rst002 : public ReportFormTest {};

TEST_F(Rst002, AuditRowsOfTheStockModuleForEachCriteriaCase) {
    const auto all = company("SELECT DTODate FROM SYSAudit WHERE CO = '01' AND ModCode = 'STK' ORDER BY DTODate");
    ASSERT_GT(all.rowCount(), 4);
    const QString mid = value(all, all.rowCount() / 2, "DTODate");
    struct Case {
        const char* branch;
        QString from, to;
        const char* user;
        QString where;  // the same rows, asked for directly
    } cases[] = {
        {"01", "", "", "*ALL*", "Branch = '01'"},
        {"*ALL*", "", "", "*ALL*", "1 = 1"},
        {"*ALL*", mid, "", "*ALL*", "DTODate >= '" + mid + "'"},
        {"*ALL*", "", mid, "SYSTEM", "DTODate <= '" + mid + "' AND DTOUser = 'SYSTEM'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("branch ") + c.branch + " from '" + c.from.toStdString() + "' to '" +
                     c.to.toStdString() + "' user " + c.user);
        logIn(QString(c.branch) == "*ALL*" ? "HO" : c.branch);
        auto form = open("RST002");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        choose(*form, "cmbUser", c.user);
        ASSERT_TRUE(print(*form));
        const auto want = company(QStringLiteral("SELECT StockCode, OldText, NewText, OldValue, NewValue FROM SYSAudit "
                                                 "WHERE CO = '01' AND ModCode = 'STK' AND ") + c.where);
        EXPECT_EQ(rows.rowCount(), want.rowCount()) << "audit rows";
        // A changed text shows the texts; a changed number its values 60 wide
        // with two decimals.
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString oldVal = value(rows, r, "OLDVAL");
            const QString newVal = value(rows, r, "NEWVAL");
            if (oldVal.trimmed().isEmpty() || oldVal.size() != 60) {
                EXPECT_NE(oldVal, newVal) << value(rows, r, "STOCKCODE").toStdString() << " text change";
            } else {
                EXPECT_EQ(newVal.size(), 60);
                EXPECT_TRUE(newVal.trimmed().contains('.')) << newVal.toStdString();
            }
        }
        if (QString(c.user) != "*ALL*") {
            EXPECT_EQ(criteria.filter(QRegularExpression("^User=SYSTEM - ")).size(), 1) << criteria.join(", ").toStdString();
        }
        if (!c.from.isEmpty()) { EXPECT_TRUE(criteria.contains("From Date=" + c.from)); }
        if (QString(c.branch) == "*ALL*") { EXPECT_TRUE(criteria.filter("Branch=").isEmpty()); }
    }
}

TEST_F(Rst002, NumberChangeShowsValuesAndTextChangeShowsTexts) {
    auto form = open("RST002");
    ASSERT_TRUE(print(*form));
    bool sawNumber = false, sawText = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString field = value(rows, r, "FIELDDESC");
        if (field == "Minimum Quantity") {
            sawNumber = true;
            EXPECT_EQ(value(rows, r, "OLDVAL").size(), 60);
            EXPECT_TRUE(value(rows, r, "NEWVAL").endsWith(".50")) << value(rows, r, "NEWVAL").toStdString();
        } else if (field == "Description") {
            sawText = true;
            EXPECT_TRUE(value(rows, r, "OLDVAL").startsWith("Old name")) << value(rows, r, "OLDVAL").toStdString();
        }
    }
    EXPECT_TRUE(sawNumber && sawText) << "the demo's branch 01 has both kinds of change";
}

TEST_F(Rst002, HeadOfficeChoosesAnyBranchAndDatesMustBeWholeAndInOrder) {
    logIn("HO");
    auto form = open("RST002");
    EXPECT_EQ(form->Combo("cmbBranch")->currentText(), "*ALL* - All Branches");
    EXPECT_TRUE(form->Combo("cmbBranch")->isEnabled());
    struct Case {
        const char *from, *to, *message;
    } cases[] = {
        {"2026", "", "From Date is not a date (yyyy/mm/dd)"},
        {"", "2024/02/30", "To Date is not a date (yyyy/mm/dd)"},
        {"2024/03/01", "2024/02/01", "From Date is after To Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        const int before = runs;
        form->dxPrintClick();
        EXPECT_EQ(runs, before) << "the report ran";
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
        EXPECT_EQ(sg_StatusMessage(1).kind, "Error");
    }
    form->Edit("edFromDate")->setText("2024/01/01");
    form->Edit("edToDate")->setText("2024/01/01");
    EXPECT_TRUE(print(*form)) << "one day is a range";
}

TEST_F(Rst002, RendersToPdf) {
    auto form = open("RST002");
    ASSERT_TRUE(print(*form, true));
    for (const char* s : {"Stock Master Amendment Audit Report", "Minimum Quantity", "Amendments of ", "Amendments in all: "})
        EXPECT_TRUE(pdfText.contains(s)) << "the RST002 PDF lacks \"" << s << "\"";
}

}  // namespace
