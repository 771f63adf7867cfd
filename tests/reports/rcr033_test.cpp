// RCR033 the supplier bank account change audit through its form on the
// demo: the banking changes of the log-in branch and of the branch keeping
// its creditors, from a date, against the audit
// trail asked directly, with the account numbers shown by their last four
// characters.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QRegularExpression>

namespace {

class Rcr033 : public ReportFormTest {
protected:
    static QString masked(const QString& field, const QString& text) {
        if (field != "BankAccNo") return text;
        return text.size() > 4 ? QString(text.size() - 4, '*') + text.right(4) : QString(text.size(), '*');
    }
};

TEST_F(Rcr033, BankingChangesOfTheLogInAndCreditorBranchFromADate) {
    struct Case {
        const char* user;
        const char* from;
        const char* account;
        const char* where;
        QStringList lines;
    } cases[] = {
        {"HO", "2023/01/01", "", "A.Branch = 'HO'", {"From Date=2023/01/01"}},
        {"HO", "2024/02/11", "", "A.Branch = 'HO' AND A.DTODate >= '2024/02/11'", {"From Date=2024/02/11"}},
        {"HO", "2024/02/11", "BOL001", "A.Branch = 'HO' AND A.DTODate >= '2024/02/11' AND A.Account = 'BOL001'",
         {"From Date=2024/02/11", "Account=BOL001"}},
        // A branch shares the creditors of head office, where their changes are kept.
        {"01", "2023/01/01", "", "A.Branch IN ('01', 'HO')", {"From Date=2023/01/01"}},
        {"01", "2024/02/11", "BOL001", "A.Branch IN ('01', 'HO') AND A.DTODate >= '2024/02/11' AND A.Account = 'BOL001'",
         {"From Date=2024/02/11", "Account=BOL001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user ") + c.user + " from " + c.from + " account '" + c.account + "'");
        logIn(c.user);
        auto form = open("RCR033");
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edAccount")->setText(c.account);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        const auto want = company(QStringLiteral("SELECT A.Account, A.FieldName, A.OldText, A.NewText, A.DTODate, A.DTOTime, "
                                                 "C.Name FROM SYSAudit A LEFT JOIN CRDMaster C ON C.CO = A.CO AND C.Account = "
                                                 "A.Account WHERE A.CO = '01' AND A.ModCode = 'CRD' AND A.FormCode = 'BANK' AND "
                                                 "A.DTODate >= '%1' AND %2")
                                      .arg(c.from, c.where));
        ASSERT_GT(want.rowCount(), 0) << "the demo has changes for this case";
        QStringList expected, got;
        for (int r = 0; r < want.rowCount(); ++r)
            expected << value(want, r, "Account") + "|" + value(want, r, "DTODate") + "|" + value(want, r, "DTOTime") + "|" +
                            masked(value(want, r, "FieldName"), value(want, r, "OldText")) + "|" +
                            masked(value(want, r, "FieldName"), value(want, r, "NewText")) + "|" + value(want, r, "Name");
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "Account") + "|" + value(rows, r, "DTODate") + "|" + value(rows, r, "DTOTime") + "|" +
                       value(rows, r, "OldText") + "|" + value(rows, r, "NewText") + "|" + value(rows, r, "NAME");
        // By account, by date, and within a date the latest time first.
        QStringList ordered = got;
        std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
            const QStringList x = a.split('|'), y = b.split('|');
            if (x[0] != y[0]) return x[0] < y[0];
            if (x[1] != y[1]) return x[1] < y[1];
            return x[2] > y[2];
        });
        EXPECT_EQ(got, ordered);
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        EXPECT_EQ(criteria, c.lines);
    }
}

TEST_F(Rcr033, AskNothingNeedADateAndCarryNoMoreOfTheAccountNumbersThanTheLastFour) {
    logIn("HO");
    auto form = open("RCR033");
    EXPECT_EQ(form->Edit("edFromDate")->text(), sg_GetDate(0));
    form->Edit("edFromDate")->clear();
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).kind, "Warn");
    EXPECT_EQ(sg_StatusMessage(1).text, "Please enter range");

    form->Edit("edFromDate")->setText("2023/01/01");
    ASSERT_TRUE(print(*form));
    EXPECT_TRUE(sg_RecordedDialogs().filter("Print|").isEmpty()) << "no question before the report";
    EXPECT_EQ(rows.indexOf("DTOMacID"), -1) << "the workstation of the change is not reported";
    bool accountNumbers = false, noName = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (value(rows, r, "FieldName") == "BankAccNo") {
            accountNumbers = true;
            for (const char* side : {"OldText", "NewText"}) {
                const QString shown = value(rows, r, side);
                EXPECT_FALSE(shown.left(std::max(0, int(shown.size()) - 4)).contains(QRegularExpression("[0-9]")))
                    << "more than the last four digits of " << shown.toStdString();
            }
        }
        noName = noName || (value(rows, r, "Account") == "ZZZ999" && rows.value(r, "NAME").isNull());
    }
    EXPECT_TRUE(accountNumbers);
    EXPECT_TRUE(noName) << "an account that is not a creditor shows without a name";
    EXPECT_TRUE(rows.rowCount() > 0 && column(rows, "NewText").contains("****")) << "a four-digit number is all stars";
}

TEST_F(Rcr033, RendersToPdf) {
    logIn("HO");
    auto form = open("RCR033");
    form->Edit("edFromDate")->setText("2023/06/01");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Kestrel Hardware", "Supplier Bank Account Change Audit", "From Date", "2023/06/01",
                          "Abraham Brick & Block", "*******7731", "First Meridian Bank", "Grand Total"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR033 PDF lacks \"" << s << "\"";
    EXPECT_FALSE(pdfText.contains("62004417731")) << "a whole account number in the PDF";
}

}  // namespace
