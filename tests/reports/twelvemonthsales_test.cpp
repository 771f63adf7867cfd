// The twelve-month sales analysis (RDR019) on the demo: each account's net
// sales per period against the sales documents summed here, by branch and
// starting period, with additional criteria, the window that runs past the
// last period and the PDF.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <cmath>
#include <map>

namespace {

class TwelveMonthSales : public ReportFormTest {
protected:
    // "account|p1 amount|...|p12 amount" of the documents, summed here.
    QStringList wanted(const QString& branch, int first, const QString& masterFilter = QString()) {
        // Documents of no account (the tills' cash sales, the cash office's
        // slips) are no account's sales.
        QString sql = "SELECT D.Account, D.AP, D.TxTp, D.TotalIncl FROM DOCHeader D WHERE D.CO = '01' AND D.Account <> '' AND D.AP >= " +
                      QString::number(first) + " AND D.AP <= " + QString::number(first + 11);
        if (branch != "*ALL*") sql += " AND D.SourceBranch = " + sg_Quoted(branch);
        if (!masterFilter.isEmpty())
            sql += " AND EXISTS (SELECT 1 FROM DEBMaster M WHERE M.CO = D.CO AND M.Branch = D.Branch AND M.Account = D.Account AND " +
                   masterFilter + ")";
        const auto rs = company(sql);
        std::map<QString, std::array<double, 12>> sums;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString t = value(rs, r, "TxTp");
            const double sign = (t == "POSCSH" || t == "POSASL") ? 1 : (t == "POSCSR" || t == "POSART") ? -1 : 0;
            auto& a = sums[value(rs, r, "Account")];
            a[size_t(rs.value(r, "AP").toInt() - first)] += sign * rs.value(r, "TotalIncl").toDouble();
        }
        QStringList out;
        for (const auto& [account, a] : sums) {
            QStringList l{account};
            for (double v : a) l << QString::number(std::round(v * 100) / 100, 'f', 2);
            out << l.join('|');
        }
        return sorted(out);
    }
    QStringList got() {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList l{value(rows, r, "Account")};
            for (int k = 1; k <= 12; ++k) l << QString::number(std::round(rows.value(r, "Incl" + QString::number(k)).toDouble() * 100) / 100, 'f', 2);
            out << l.join('|');
        }
        return sorted(out);
    }
};

TEST_F(TwelveMonthSales, EachAccountsPeriodsForEachCriteriaCase) {
    logIn("HO");
    const struct {
        const char* branch;
        int first;
    } cases[] = {{"*ALL*", 101}, {"*ALL*", 102}, {"01", 102}, {"02", 101}, {"HO", 101}};
    QSet<QString> distinct;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 from %2").arg(c.branch).arg(c.first).toStdString());
        auto form = open("RDR019");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAP")->setText(QString::number(c.first));
        form->periodExitFor("edAP");
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList want = wanted(c.branch, c.first);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(got(), want);
        EXPECT_FALSE(column(rows, "Account").contains("")) << "a row without an account";
        distinct.insert(want.join(','));
        // Every row carries the twelve period numbers; accounts in order.
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int k = 1; k <= 12; ++k) EXPECT_EQ(rows.value(r, "AP" + QString::number(k)).toInt(), c.first + k - 1);
        QStringList order = column(rows, "Account"), s = order;
        std::sort(s.begin(), s.end());
        EXPECT_EQ(order, s);
        EXPECT_TRUE(criteria.contains("Starting Period=" + QString::number(c.first) + " [" + form->Edit("edAPDates")->text() + "]"))
            << criteria.join('\n').toStdString();
    }
    EXPECT_EQ(distinct.size(), std::size(cases));
}

// An account whose documents carry several names is one row whose periods
// hold all of its sales, not the last name's alone.
TEST_F(TwelveMonthSales, OneAccountUnderSeveralNamesKeepsAllItsSales) {
    const auto names = company("SELECT Account, COUNT(DISTINCT Name) AS N FROM DOCHeader WHERE CO = '01' AND Account <> '' "
                               "GROUP BY Account HAVING COUNT(DISTINCT Name) > 1");
    ASSERT_GT(names.rowCount(), 0) << "the demo has an account sold to under several names";
    logIn("HO");
    auto form = open("RDR019");
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edAP")->setText("102");
    ASSERT_TRUE(print(*form));
    const QStringList accounts = column(rows, "Account");
    for (int r = 0; r < names.rowCount(); ++r)
        EXPECT_EQ(accounts.count(value(names, r, "Account")), 1) << value(names, r, "Account").toStdString();
    EXPECT_EQ(got(), wanted("*ALL*", 102));
}

TEST_F(TwelveMonthSales, CriteriaOnTheMasterDropDocumentsWithoutOne) {
    logIn("HO");
    answerCriteria([](const CriteriaSpec& spec) {
        CriteriaChoice c;
        c.selected = true;
        c.sql = QStringLiteral(" AND ") + QLatin1String(spec.alias) + QStringLiteral(".AccountType = 'BF'");
        c.lines = {{"Account Type", "BF"}};
        return c;
    });
    auto form = open("RDR019");
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edAP")->setText("102");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
    const QStringList want = wanted("*ALL*", 102, "M.AccountType = 'BF'");
    EXPECT_EQ(got(), want);
    EXPECT_FALSE(column(rows, "Account").contains("")) << "cash sales have no debtor master";
    EXPECT_NE(want, wanted("*ALL*", 102));
}

TEST_F(TwelveMonthSales, AWindowPastTheLastPeriodFindsNothing) {
    const struct {
        const char* period;
        const char* message;
    } cases[] = {{"0", "Enter the Period"}, {"105", "NO DATA FOUND"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        auto form = open("RDR019");
        form->Edit("edAP")->setText(c.period);
        runs = 0;
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, c.message);
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(TwelveMonthSales, DefaultsAndPdf) {
    auto form = open("RDR019");
    EXPECT_EQ(form->Edit("edAP")->text(), "102") << "twelve periods ending with the current one";
    EXPECT_EQ(form->Combo("cmbBranch")->currentText().left(2), "01");
    ASSERT_TRUE(print(*form, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Debtors 12 Month Sales Analysis")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Starting Period"));
    EXPECT_TRUE(pdfText.contains(value(rows, 1, "Account")));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
