// Debtor sales statistics (RDR020) on the demo: which accounts of the
// debtor branch are listed under each set of tick boxes, and each account's
// signed sales of the range, net profit and GP, and current balance, against
// the documents and aged balances read here.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <cmath>
#include <map>

namespace {

class SalesStats : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = "Y";
    }
    struct Case {
        const char* login;
        const char* saleType;
        const char* branch;
        const char* from;
        const char* to;
        const char* account;
        bool zeros, creditOnly, ignoreHouse;
    };
    struct Totals {
        double excl = 0, vat = 0, profit = 0, reb = 0;
    };
    // What the case lists: account -> its totals.
    std::map<QString, Totals> expected(const Case& c) {
        const QString deb = gDebtorBranch;
        const auto accounts = company("SELECT Account, InHouse, CreditLimit FROM DEBMaster WHERE CO = '01' AND Branch = '" + deb + "'");
        const auto docs = company("SELECT Account, TxTp, SourceBranch, TranDate, TotalExcl, TotalVAT, Profit, TotalRebAmnt FROM DOCHeader "
                                  "WHERE CO = '01' AND Branch = '" + deb + "'");
        const QString t = c.saleType;
        const QStringList types = t == "A" ? QStringList{"POSASL", "POSART"} : t == "C" ? QStringList{"POSCSH", "POSCSR"}
                                                                                     : QStringList{"POSCSH", "POSASL", "POSCSR", "POSART"};
        std::map<QString, Totals> sums;
        for (int r = 0; r < docs.rowCount(); ++r) {
            if (!types.contains(value(docs, r, "TxTp")) || value(docs, r, "TranDate") < c.from || value(docs, r, "TranDate") > c.to) continue;
            if (QString(c.branch) != "*ALL*" && value(docs, r, "SourceBranch") != c.branch) continue;
            const double s = value(docs, r, "TxTp").endsWith("R") || value(docs, r, "TxTp") == "POSART" ? -1 : 1;
            Totals& x = sums[value(docs, r, "Account")];
            x.excl += s * docs.value(r, "TotalExcl").toDouble();
            x.vat += s * docs.value(r, "TotalVAT").toDouble();
            x.profit += s * docs.value(r, "Profit").toDouble();
            x.reb += s * docs.value(r, "TotalRebAmnt").toDouble();
        }
        std::map<QString, Totals> out;
        for (int r = 0; r < accounts.rowCount(); ++r) {
            const QString a = value(accounts, r, "Account");
            if (a == "CASH" || (*c.account && a != c.account)) continue;
            if (c.ignoreHouse && value(accounts, r, "InHouse") != "N") continue;
            if (c.creditOnly && accounts.value(r, "CreditLimit").toDouble() == 0) continue;
            const Totals x = sums.count(a) ? sums[a] : Totals{};
            if (!c.zeros && std::round(x.excl * 100) == 0) continue;
            out[a] = x;
        }
        return out;
    }
};

TEST_F(SalesStats, AccountsAndTheirSignedTotalsUnderEachChoice) {
    // A "CASH" account with a credit limit and sales is never listed, and
    // an account whose sale and return in the range cancel out is listed
    // only with the zero-sales accounts.
    company("INSERT INTO DEBMaster (CO, Branch, Account, Name, InHouse, CreditLimit, GroupCode) VALUES ('01', '01', 'CASH', "
            "'Cash Sales', 'N', 100, 'RETAIL')");
    company("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, TranDate, TotalExcl, TotalVAT, TotalIncl) "
            "VALUES ('01', '01', '01', 'POSASL', 'TCASH1', 'CASH', 'Cash Sales', '2024/01/10', 100, 15, 115)");
    company("INSERT INTO DOCHeader (CO, Branch, SourceBranch, TxTp, DocNo, Account, Name, TranDate, TotalExcl, TotalVAT, TotalIncl, Profit) "
            "VALUES ('01', '01', '01', 'POSASL', 'TNEW1', 'NEW001', 'Newgate Interiors', '2024/01/10', 250.1, 37.52, 287.62, 50), "
            "('01', '01', '01', 'POSART', 'TNEW2', 'NEW001', 'Newgate Interiors', '2024/01/11', 250.1, 37.52, 287.62, 50)");
    const Case cases[] = {
        {"01", "A", "*ALL*", "2023/01/01", "2024/03/15", "", false, true, true},
        {"01", "A", "*ALL*", "2024/01/01", "2024/03/15", "", true, true, true},
        {"01", "B", "*ALL*", "2023/01/01", "2024/03/15", "", false, false, true},
        {"01", "C", "*ALL*", "2023/01/01", "2024/03/15", "", false, false, false},
        {"01", "A", "02", "2023/01/01", "2024/03/15", "", true, true, true},
        {"01", "A", "*ALL*", "2023/01/01", "2024/03/15", "ABE001", false, true, true},
        {"01", "A", "*ALL*", "2023/01/01", "2024/03/15", "CASH", true, false, false},
        {"HO", "A", "*ALL*", "2023/01/01", "2024/03/15", "", false, true, true},
        {"HO", "A", "*ALL*", "2023/01/01", "2024/03/15", "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4..%5 %6 zeros %7 credit %8 house %9")
                         .arg(c.login, c.saleType, c.branch, c.from, c.to, c.account)
                         .arg(c.zeros)
                         .arg(c.creditOnly)
                         .arg(c.ignoreHouse)
                         .toStdString());
        logIn(c.login);
        auto form = open("RDR020");
        EXPECT_TRUE(qobject_cast<QCheckBox*>(form->Control("chkCredLimitAccounts"))->isChecked());
        EXPECT_TRUE(qobject_cast<QCheckBox*>(form->Control("chkIgHouse"))->isChecked());
        choose(*form, "cmbSaleType", c.saleType);
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edAccount")->setText(c.account);
        qobject_cast<QCheckBox*>(form->Control("chkInclZeros"))->setChecked(c.zeros);
        qobject_cast<QCheckBox*>(form->Control("chkCredLimitAccounts"))->setChecked(c.creditOnly);
        qobject_cast<QCheckBox*>(form->Control("chkIgHouse"))->setChecked(c.ignoreHouse);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const auto want = expected(c);
        QStringList wantAccounts;
        for (const auto& [a, t] : want) wantAccounts << a;
        EXPECT_EQ(sorted(column(rows, "Account")), wantAccounts);
        const auto balances = company("SELECT Account, DCurr + D030 + D060 + D090 + D120 + D150 + D180 + DOver AS B FROM DEBBalance "
                                      "WHERE CO = '01' AND AP = 113 AND Branch = '" + gDebtorBranch + "'");
        std::map<QString, double> balanceOf;
        for (int r = 0; r < balances.rowCount(); ++r) balanceOf[value(balances, r, "Account")] = balances.value(r, "B").toDouble();
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString a = value(rows, r, "Account");
            const auto w = want.find(a);
            if (w == want.end()) continue;
            const Totals& t = w->second;
            EXPECT_NEAR(rows.value(r, "TotalExcl").toDouble(), t.excl, 0.005) << a.toStdString();
            EXPECT_NEAR(rows.value(r, "TotalVAT").toDouble(), t.vat, 0.005) << a.toStdString();
            EXPECT_NEAR(rows.value(r, "NettProfit").toDouble(), t.profit + t.reb, 0.005) << a.toStdString();
            const double gp = t.excl != 0 && t.profit + t.reb != 0 ? (t.profit + t.reb) / t.excl * 100 : 0;
            EXPECT_NEAR(rows.value(r, "NettGP").toDouble(), std::round(t.excl * 100) == 0 ? 0 : gp, 1e-6) << a.toStdString();
            EXPECT_NEAR(rows.value(r, "Balance").toDouble(), balanceOf.count(a) ? balanceOf[a] : 0, 0.005) << a.toStdString();
        }
        for (int r = 1; r < rows.rowCount(); ++r) {
            const QString g0 = value(rows, r - 1, "GroupCode"), g1 = value(rows, r, "GroupCode");
            EXPECT_TRUE(g0 < g1 || (g0 == g1 && value(rows, r - 1, "Account") < value(rows, r, "Account"))) << "by group and account";
        }
        QStringList lines{QString("From Date=") + c.from, QString("To Date=") + c.to, "Sale Type=" + form->Combo("cmbSaleType")->currentText()};
        if (*c.account) lines << QString("Account=") + c.account + " - " + form->Edit("edName")->text();
        EXPECT_EQ(criteria, lines);
    }
}

TEST_F(SalesStats, NoAccountSaysSoTheAdditionalCriteriaAndTheProfitRight) {
    answerCriteria([](const CriteriaSpec& spec) {
        CriteriaChoice choice;
        choice.selected = true;
        choice.sql = QString(" AND %1.Area = 'NTH'").arg(spec.alias);
        choice.lines = {{"Area", "NTH"}};
        return choice;
    });
    gAllowViewProfit = gAllowViewCost = "N";
    auto form = open("RDR020");
    form->dxSTKCriteriaClick();
    form->Edit("edFromDate")->setText("2023/01/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    const auto north = company("SELECT Account FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Area = 'NTH' AND InHouse = 'N' AND "
                               "CreditLimit <> 0 ORDER BY Account");
    EXPECT_EQ(sorted(column(rows, "Account")), column(north, "Account"));
    EXPECT_TRUE(criteria.contains("Area=NTH"));
    ASSERT_GT(rows.rowCount(), 0);
    for (const char* c : {"Profit", "NettProfit", "NettGP", "TotalCostExcl"}) EXPECT_TRUE(rows.value(0, c).isNull()) << c;
    EXPECT_FALSE(rows.value(0, "TotalExcl").isNull());
    EXPECT_TRUE(pdfText.contains("Debtor Sales Statistics") && pdfText.contains("Sale Type") && pdfText.contains("ABE001") &&
                pdfText.contains("Grand Total"))
        << pdfText.left(600).toStdString();
    // No account passes: the report runs on the empty table.
    form->Edit("edAccount")->setText("NOSUCH");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), 0);
}

}  // namespace
