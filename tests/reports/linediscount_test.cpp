// RPS014 sales on items with line discount, driven through the form on the
// demo: the lines listed for each branch, till, account and date range
// against the document lines read here, with the discount text, cost,
// profit and GP% worked out here.
#include "support/ReportFormFixture.h"
#include "support/KeyedLines.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QLineEdit>
#include <cmath>

namespace {

// Prints RPS014 through its form and compares the rows with a list rebuilt from DOCDetails. form
// opens the report and fills the criteria, print runs it, and reportedLines turns the caught rows
// into the same bar-separated text that expected builds, so one list comparison covers both
// content and order. Amounts on both sides go through cents, which rounds to two decimals. What
// the user may see is held in gAllowViewProfit and gAllowViewCost, set before the form is opened.
QString cents(double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); }

class LineDiscount : public ReportFormTest {
protected:
    // "date|doc|item|discount text|line discount|excl|profit|GP" in date and
    // document order.
    QStringList expected(const QString& branch, const QString& from, const QString& to, const QString& till,
                         const QString& account, bool profit = true) {
        // EXISTS drops lines that have no header with the same company, branch, type and number.
        // LineNo is in brackets because it is a reserved word in T-SQL.
        const auto d = company("SELECT D.SourceBranch, D.TillNo, D.TranDate, D.DocNo, D.Account, D.StockCode, D.LinkCode, "
                               "D.DiscountType, D.DiscountValue, D.LineDiscount, D.LineTotalExcl, D.Profit, D.[LineNo], D.Branch "
                               "FROM DOCDetails D WHERE D.CO = '01' AND EXISTS (SELECT 1 FROM DOCHeader H WHERE H.CO = D.CO AND "
                               "H.Branch = D.Branch AND H.TxTp = D.TxTp AND H.DocNo = D.DocNo)");
        KeyedLines keyed;
        for (int r = 0; r < d.rowCount(); ++r) {
            const QString date = value(d, r, "TranDate");
            // Only a discount of exactly zero is left out, so negative ones stay. Dates are
            // yyyy/mm/dd text, and both ends of the range are included.
            if (d.value(r, "LineDiscount").toDouble() == 0 || date < from || date > to) continue;
            // The branch criterion tests SourceBranch, while the header match and the sort key use
            // Branch.
            if (branch != "*ALL*" && value(d, r, "SourceBranch") != branch) continue;
            if (till != "*ALL*" && value(d, r, "TillNo") != till) continue;
            if (!account.isEmpty() && value(d, r, "Account") != account) continue;
            const QString type = value(d, r, "DiscountType");
            // p and excl give the GP% below: a profit of 25 on 200 is 12.50, a loss of 10 on 200
            // is -5.00. It is 0.00 when profit is hidden or either figure is zero, which also
            // avoids dividing by zero.
            const double v = d.value(r, "DiscountValue").toDouble(), p = d.value(r, "Profit").toDouble(),
                         excl = d.value(r, "LineTotalExcl").toDouble();
            // number() drops trailing zeros: 7.5 with type P gives "7.5 %", 25 with type V gives
            // "25 (V)". Other types give an empty field.
            const QString text = type == "P" ? QString::number(v) + " %" : type == "V" ? QString::number(v) + " (V)" : QString();
            // The link code takes the place of the stock code when there is one.
            const QString item = value(d, r, "LinkCode").isEmpty() ? value(d, r, "StockCode") : value(d, r, "LinkCode");
            // The first part is the sort key, the second the line to compare. The line number is
            // padded to four places because keys are text: "   2" sorts before "  10", while "2"
            // would come after "10".
            keyed.push_back({QStringLiteral("%1|%2|%3|%4").arg(date, value(d, r, "DocNo"), value(d, r, "Branch"))
                                 .arg(d.value(r, "LineNo").toInt(), 4),
                             QStringList{date, value(d, r, "DocNo"), item, text, cents(d.value(r, "LineDiscount").toDouble()),
                                         cents(excl), cents(profit ? p : 0),
                                         cents(profit && p != 0 && excl != 0 ? p / excl * 100 : 0)}
                                 .join('|')});
        }
        return inKeyOrder(std::move(keyed));
    }
    // The fields must stay in the order used by expected. GP is taken as the report gives it, not
    // worked out again.
    QStringList reportedLines() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << QStringList{value(rows, r, "TranDate"), value(rows, r, "DocNo"), value(rows, r, "PrintCode"),
                               value(rows, r, "DiscountType"), cents(rows.value(r, "LineDiscount").toDouble()),
                               cents(rows.value(r, "LineTotalExcl").toDouble()), cents(rows.value(r, "Profit").toDouble()),
                               cents(rows.value(r, "GP").toDouble())}
                       .join('|');
        return out;
    }
    std::unique_ptr<TfrmReportBase> form(const QString& branch, const QString& from, const QString& to, const QString& till,
                                         const QString& account) {
        auto f = open("RPS014");
        choose(*f, "cmbBranch", branch);
        choose(*f, "cmbTill", till);
        f->Edit("edFromDate")->setText(from);
        f->Edit("edToDate")->setText(to);
        f->Edit("edAccount")->setText(account);
        // The look-up fills edName, which the test of the criteria lines reads.
        if (!account.isEmpty()) f->lookupExitFor("edAccount");
        return f;
    }
};

TEST_F(LineDiscount, LinesWithADiscountForEachCriterion) {
    gAllowViewProfit = "Y";
    gAllowViewCost = "Y";
    // The cases vary branch, start date, till and account. The account case spans a year and all
    // branches.
    const struct {
        const char *branch, *from, *to, *till, *account;
    } cases[] = {{"01", "2024/03/01", "2024/03/15", "*ALL*", ""},
                 {"02", "2024/03/01", "2024/03/15", "*ALL*", ""},
                 {"*ALL*", "2024/03/01", "2024/03/15", "*ALL*", ""},
                 {"01", "2024/03/10", "2024/03/15", "*ALL*", ""},
                 {"01", "2024/03/01", "2024/03/15", "02", ""},
                 {"*ALL*", "2023/03/16", "2024/03/15", "*ALL*", "QUA001"}};
    QStringList seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("branch %1, %2 - %3, till %4, account '%5'").arg(c.branch, c.from, c.to, c.till, c.account)
                         .toStdString());
        auto f = form(c.branch, c.from, c.to, c.till, c.account);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        const QStringList want = expected(c.branch, c.from, c.to, c.till, c.account);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(reportedLines(), want);
        // If a criterion were ignored in both lists they would still agree; a result equal to an
        // earlier case's gives that away.
        EXPECT_FALSE(seen.contains(want.join(';'))) << "each criterion changes the lines";
        seen << want.join(';');
        // The till is printed as the combo's full text, not as the code passed to choose.
        QStringList lines{QStringLiteral("Selected Dates=%1 - %2").arg(c.from, c.to), "Selected Till=" + f->Combo("cmbTill")->currentText()};
        if (*c.account) lines << QStringLiteral("Selected Account=%1 / %2").arg(c.account, f->Edit("edName")->text());
        EXPECT_EQ(criteria, lines);
    }
    // Sales, returns, losses and a type without a description are all there, as stored.
    const QString year = expected("*ALL*", "2023/03/16", "2024/03/15", "*ALL*", "").join(';');
    EXPECT_TRUE(year.contains(" %|") && year.contains(" (V)|") && year.contains("||")) << "a type other than P or V prints empty";
    EXPECT_TRUE(year.contains("|-")) << "a loss has a negative GP";
}

TEST_F(LineDiscount, ProfitAndCostOnlyForAUserWhoMaySeeThem) {
    gAllowViewProfit = "N";
    gAllowViewCost = "N";
    auto f = form("01", "2024/03/01", "2024/03/15", "*ALL*", "");
    ASSERT_TRUE(print(*f));
    // The same lines are still expected, with profit and GP at 0.00.
    EXPECT_EQ(reportedLines(), expected("01", "2024/03/01", "2024/03/15", "*ALL*", "", false));
    // Cost is not among the fields of reportedLines, so it is checked on its own.
    for (int r = 0; r < rows.rowCount(); ++r) EXPECT_EQ(rows.value(r, "TotalCostExcl").toDouble(), 0);
}

TEST_F(LineDiscount, RefusalsNoDataAndAFailedRead) {
    // Either date missing, or the two in the wrong order, must stop the print with its own
    // message.
    const struct {
        const char *from, *to, *message;
    } refused[] = {{"", "2024/03/01", "Enter the FROM DATE"},
                   {"2024/03/01", "", "Enter the TO DATE"},
                   {"2024/03/02", "2024/03/01", "The FROM DATE Cannot be After the TO DATE"}};
    for (const auto& c : refused) {
        auto f = form("01", c.from, c.to, "*ALL*", "");
        EXPECT_FALSE(print(*f));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
    }
    // A valid range without documents: print fails here too, but with the no-data message.
    auto g = form("01", "2019/01/01", "2019/01/31", "*ALL*", "");
    EXPECT_FALSE(print(*g));
    EXPECT_EQ(sg_StatusMessage(1).text, "NO DATA FOUND FOR SELECTED DATE RANGE");
    // Dropping the table makes the read itself fail. It comes last because the no-data case above
    // needs the table.
    company("DROP TABLE DOCDetails");
    // Emptied so that the count below covers only the errors of this print.
    sg_RecordedErrors().clear();
    auto h = form("01", "2024/03/01", "2024/03/15", "*ALL*", "");
    EXPECT_FALSE(print(*h));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    EXPECT_EQ(sg_RecordedErrors().front().xErrorNo, "999999");
    EXPECT_TRUE(sg_RecordedErrors().front().xMessage.contains("SQL Error on Table: DOCDetails :-\r"));
    EXPECT_EQ(sg_RecordedErrors().front().xRoutine, "Extract_Data");
}

TEST_F(LineDiscount, ThePdf) {
    gAllowViewProfit = "Y";
    auto f = form("01", "2024/03/10", "2024/03/15", "*ALL*", "");
    ASSERT_TRUE(print(*f, true));
    // Checked before the texts, so that a failed render reports its own error first.
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    for (const char* text : {"Sales on Items with Line Discount", "Selected Dates", " %", "Lines:"})
        EXPECT_NE(pdfText.indexOf(text), -1) << text << "\n" << pdfText.toStdString();
}

}  // namespace
