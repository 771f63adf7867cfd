// RPS001 daily summary, driven through its form on the demo: the
// procedure's rows per branch, day and till against the documents of each,
// sales less returns, with the cash-up, cash-account, laybye, cash-office
// and profit choices, the templates, the log and the failure path.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/db/ProcedureRegistry.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <map>

namespace {

struct Day {
    int slips = 0, voids = 0;
    double nettIncl = 0, cashSales = 0, accountSales = 0, laybye = 0, cash = 0, disbursed = 0;
};

class Rps001 : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = "Y";
        gAllowViewProfit = "Y";
    }
    // Per branch|date|till (till blank: all of them) from the headers.
    std::map<QString, Day> expected(const QString& branch, const QString& till, const QString& from, const QString& to,
                                    const QString& cashup, bool perTill, const QStringList& cashAccounts, const QString& laybye) {
        const auto rs = company("SELECT SourceBranch, TranDate, TillNo, TxTp, Account, CashupNo, TotalIncl, Cash FROM DOCHeader WHERE CO = '01'");
        std::map<QString, Day> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString br = value(rs, r, "SourceBranch"), date = value(rs, r, "TranDate"), t = value(rs, r, "TillNo");
            const QString tp = value(rs, r, "TxTp"), acc = value(rs, r, "Account");
            if (branch != "*ALL*" && br != branch) continue;
            if (till != "*ALL*" && t != till) continue;
            if (!cashup.isEmpty() ? value(rs, r, "CashupNo") != cashup : (date < from || date > to)) continue;
            const bool sale = tp == "POSCSH" || tp == "POSASL", ret = tp == "POSCSR" || tp == "POSART";
            const bool known = sale || ret || QStringList{"POSLPM", "POSVOD", "POSCOD", "POSCOR"}.contains(tp);
            if (!known) continue;
            Day& d = out[br + "|" + date + "|" + (perTill ? t : QString())];
            const double incl = rs.value(r, "TotalIncl").toDouble(), cash = rs.value(r, "Cash").toDouble();
            if (sale || ret) ++d.slips;
            if (sale) d.nettIncl += incl;
            if (ret) d.nettIncl -= incl;
            if (tp == "POSCSH" || (tp == "POSASL" && cashAccounts.contains(acc))) d.cashSales += incl;
            if (tp == "POSASL" && !cashAccounts.contains(acc)) d.accountSales += incl;
            const bool lay = tp == "POSLPM" && acc == laybye;
            if (lay) d.laybye += incl;
            if (tp == "POSVOD") ++d.voids;
            if (sale || lay) d.cash += cash;
            if (ret) d.cash -= cash;
            if (tp == "POSCOD") d.disbursed += cash;
        }
        return out;
    }
    void compare(const std::map<QString, Day>& exp, bool perTill, bool cof) {
        ASSERT_EQ(rows.rowCount(), int(exp.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = value(rows, r, "Branch") + "|" + value(rows, r, "TranDate") + "|" + (perTill ? value(rows, r, "TillNo") : QString());
            const auto e = exp.find(key);
            ASSERT_NE(e, exp.end()) << "RPS001 listed " << key.toStdString() << " which has no documents";
            EXPECT_EQ(rows.value(r, "Slips").toInt(), e->second.slips) << key.toStdString();
            EXPECT_EQ(rows.value(r, "Voids").toInt(), e->second.voids) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "NettIncl").toDouble(), e->second.nettIncl, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "CashSales").toDouble(), e->second.cashSales, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "AccountSales").toDouble(), e->second.accountSales, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "LaybyePayments").toDouble(), e->second.laybye, 0.01) << key.toStdString();
            EXPECT_NEAR(rows.value(r, "Cash").toDouble(), e->second.cash, 0.01) << key.toStdString();
            if (cof) EXPECT_NEAR(rows.value(r, "Disbursements").toDouble(), e->second.disbursed, 0.01) << key.toStdString();
            else EXPECT_TRUE(rows.value(r, "Disbursements").isNull());
        }
    }
    void setLaybyeAccount(const QString& account) {
        auto p = std::make_unique<TParameter>();
        p->ParamCode = "CO";
        p->ParamNo = 42;
        p->ParamValue = account;
        gParameters.push_back(std::move(p));
    }
};

TEST_F(Rps001, RowsPerBranchDayAndTillAreTheDocumentsSalesLessReturns) {
    const struct {
        const char* login;
        const char* branch;
        const char* till;
        const char* type;
        const char* from;
        const char* to;
        bool cof;
        const char* templ;
    } cases[] = {
        {"01", "01", "*ALL*", "", "2024/03/01", "2024/03/15", false, "RPS001"},
        {"01", "01", "02", "", "2024/02/20", "2024/03/02", true, "RPS001"},
        {"HO", "*ALL*", "*ALL*", "S", "2024/02/26", "2024/03/03", false, "RPS001"},
        {"HO", "*ALL*", "*ALL*", "D", "2023/12/30", "2024/01/02", true, "RPS001B"},
        {"HO", "02", "*ALL*", "D", "2024/03/10", "2024/03/15", false, "RPS001B"},
    };
    setLaybyeAccount("LAY001");
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("login %1, branch %2, till %3, type '%4', %5..%6").arg(c.login, c.branch, c.till, c.type, c.from, c.to).toStdString());
        logIn(c.login);
        auto form = open("RPS001");
        choose(*form, "cmbBranch", c.branch);
        if (*c.type) choose(*form, "cmbReportType", c.type);
        if (QString(c.till) != "*ALL*") choose(*form, "cmbTill", c.till);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->findChild<QCheckBox*>("chkCOFValues")->setChecked(c.cof);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString() << sg_StatusMessage(1).text.toStdString();
        ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
        // A branch user's report type stays "D - Detail": one row per till.
        const bool perTill = QString(c.login) != "HO" || QString(c.type) == "D";
        const QStringList cash = QString(c.login) == "01" ? QStringList{"CASH01", "CASH02"} : QStringList{};
        compare(expected(c.branch, c.till, c.from, c.to, QString(), perTill, cash, "LAY001"), perTill, c.cof);
        EXPECT_EQ(request.repName, QString(c.templ));
        EXPECT_TRUE(criteria.contains(QStringLiteral("From Date=") + c.from)) << criteria.join(", ").toStdString();
        EXPECT_EQ(criteria.join(",").contains("TILL="), QString(c.till) != "*ALL*");
        EXPECT_EQ(sg_StatusMessage(1).text, "Daily Sales Summary Report Generated Successfully");
    }
}

TEST_F(Rps001, ACashupReplacesTheDatesAndNamesItsCashier) {
    logIn("01");
    auto form = open("RPS001");
    choose(*form, "cmbTill", "02");
    BrtComboBox* cashups = form->Combo("cmbCashupNo");
    ASSERT_GE(cashups->count(), 3) << "the empty item, the open cash-up and closed ones";
    EXPECT_LE(cashups->count(), 32) << "at most the open and 30 closed cash-ups";
    EXPECT_TRUE(cashups->itemText(0).isEmpty());
    cashups->setCurrentIndex(3);
    const QString cashup = sg_GetCode(cashups->currentText()).trimmed();
    EXPECT_FALSE(form->Edit("edFromDate")->isEnabled()) << "a cash-up disables the dates";
    ASSERT_TRUE(print(*form));
    compare(expected("01", "02", "", "", cashup, true, {"CASH01", "CASH02"}, ""), true, false);
    const auto cashier = company(QStringLiteral("SELECT Name FROM POSTillHistory WHERE CO = '01' AND Branch = '01' AND CashupNo = ") + sg_Quoted(cashup));
    ASSERT_EQ(cashier.rowCount(), 1);
    EXPECT_TRUE(criteria.contains(QStringLiteral("Cashier Name=") + value(cashier, 0, "Name"))) << criteria.join(", ").toStdString();
    EXPECT_TRUE(criteria.contains(QStringLiteral("Cashup Number=") + cashups->currentText()));
    EXPECT_FALSE(criteria.join(",").contains("From Date"));
    // The empty item gives the dates back.
    cashups->setCurrentIndex(0);
    EXPECT_TRUE(form->Edit("edFromDate")->isEnabled());
}

TEST_F(Rps001, LaybyeAccountCountsOnlyWhenTheParameterNamesIt) {
    for (const char* account : {"", "LAY001"}) {
        gParameters.clear();
        if (*account) setLaybyeAccount(account);
        auto form = open("RPS001");
        form->Edit("edFromDate")->setText("2024/01/01");
        form->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*form));
        double laybye = 0;
        for (int r = 0; r < rows.rowCount(); ++r) laybye += rows.value(r, "LaybyePayments").toDouble();
        const auto exp = company("SELECT SUM(TotalIncl) FROM DOCHeader WHERE CO = '01' AND SourceBranch = '01' AND TxTp = 'POSLPM' AND "
                                 "Account = 'LAY001' AND TranDate >= '2024/01/01' AND TranDate <= '2024/03/15'");
        EXPECT_NEAR(laybye, *account ? exp.value(0, 0).toDouble() : 0.0, 0.01) << "laybye account '" << account << "'";
        if (*account) { EXPECT_GT(laybye, 0); }
    }
}

TEST_F(Rps001, ProfitFollowsTheRightAndTheChoice) {
    const struct {
        const char* right;
        const char* choice;
        bool shown;
    } cases[] = {{"Y", "Y", true}, {"Y", "N", false}, {"N", "Y", false}};
    for (const auto& c : cases) {
        gAllowViewProfit = c.right;
        auto form = open("RPS001");
        EXPECT_EQ(form->Combo("cmbProfit")->isEnabled(), QString(c.right) == "Y");
        form->Combo("cmbProfit")->selectCode(c.choice);
        form->Edit("edFromDate")->setText("2024/03/01");
        form->Edit("edToDate")->setText("2024/03/15");
        ASSERT_TRUE(print(*form));
        ASSERT_GT(rows.rowCount(), 0);
        EXPECT_EQ(!rows.value(0, "Profit").isNull(), c.shown) << "right " << c.right << ", choice " << c.choice;
    }
}

TEST_F(Rps001, ValidationLogAndFailure) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } invalid[] = {{"", "2024/03/15", "Enter the FROM Date"},
                   {"2024/03/01", "", "Enter the TO Date"},
                   {"2024/03/15", "2024/03/01", "FROM Date Cannot be After TO Date"}};
    for (const auto& c : invalid) {
        auto form = open("RPS001");
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        EXPECT_FALSE(print(*form));
        EXPECT_EQ(sg_StatusMessage(1).text, QString(c.message));
    }
    // A day without documents prints nothing.
    auto form = open("RPS001");
    form->Edit("edFromDate")->setText("2020/01/01");
    form->Edit("edToDate")->setText("2020/01/01");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "No records found for the selected criteria.");

    form->Edit("edFromDate")->setText("2024/03/01");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form));
    QFile log(gRootDir + "LOGS/RPS001_Error.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("Execution Time: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total Records Fetched: %1").arg(rows.rowCount()))) << text.toStdString();
    log.close();

    // The procedure failing: the error, the log line, no report.
    brt::db::ProcedureRegistry::instance().addProcedure(
        "repproc_RPS001_GenerateReport", [](brt::db::Connection&, const brt::db::ProcArgs&) -> brt::db::ResultSet {
            throw brt::db::DbError(QStringLiteral("deadlock victim"));
        });
    sg_RecordedDialogs().clear();
    EXPECT_FALSE(print(*form));
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("001-004")) << sg_RecordedDialogs().join("\n").toStdString();
    EXPECT_TRUE(sg_RecordedDialogs().join("\n").contains("Error generating Daily Sale Summary Report: ")) << sg_RecordedDialogs().join("\n").toStdString();
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("PrintReport failed: ")) << "the failure is logged";
}

TEST_F(Rps001, TheTimingLabelsShowOnlyFilledTexts) {
    auto form = open("RPS001");
    // What a label shows: its text while visible, nothing while hidden.
    const auto shown = [&](const char* name) {
        auto* label = qobject_cast<QLabel*>(form->Control(name));
        return label && label->isVisibleTo(form.get()) ? label->text() : QString();
    };
    for (const char* name : {"lblSQL", "lblDuration"}) {
        EXPECT_FALSE(shown(name).contains('%')) << name << " shows " << shown(name).toStdString();
    }
    form->Edit("edFromDate")->setText("2024/03/10");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form));
    for (const char* name : {"lblSQL", "lblDuration"}) {
        EXPECT_FALSE(shown(name).contains('%')) << name << " shows " << shown(name).toStdString();
        EXPECT_TRUE(shown(name).contains("Started: ")) << name << " shows " << shown(name).toStdString();
        EXPECT_FALSE(shown(name).contains("...")) << name << " was left unfinished: " << shown(name).toStdString();
    }
}

TEST_F(Rps001, TheReportTypeAndItsCaptionShowOnlyForEveryBranch) {
    logIn("HO");
    auto form = open("RPS001");
    const auto captionShown = [&] {
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->text() == "Report Type" && l->isVisibleTo(form.get())) return true;
        return false;
    };
    choose(*form, "cmbBranch", "02");
    EXPECT_FALSE(form->Control("cmbReportType")->isVisibleTo(form.get()));
    EXPECT_FALSE(captionShown()) << "a caption without its choice";
    choose(*form, "cmbBranch", "*ALL*");
    EXPECT_TRUE(form->Control("cmbReportType")->isVisibleTo(form.get()));
    EXPECT_TRUE(captionShown());
}

TEST_F(Rps001, ThePdfShowsHeadingCriteriaRowsAndTotals) {
    auto form = open("RPS001");
    form->Edit("edFromDate")->setText("2024/03/10");
    form->Edit("edToDate")->setText("2024/03/15");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfText.isEmpty()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Daily Sales Summary Report"));
    EXPECT_TRUE(pdfText.contains("From Date"));
    EXPECT_TRUE(pdfText.contains("2024/03/12"));
    EXPECT_TRUE(pdfText.contains("Total"));
}

}  // namespace
