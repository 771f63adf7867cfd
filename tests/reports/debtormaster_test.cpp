// The debtor master-file reports (RDR001, RDR002, RDR004, RDR005) and the
// CRM manager picker, driven through their forms on the demo: the rows of
// each criteria case against the accounts and transactions picked out here.
#include "support/ReportFormFixture.h"
#include "core/ui/ModalRunner.h"

#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "reporting/lookups/TfrmBRT102.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <map>

namespace {

class DebtorMaster : public ReportFormTest {
protected:
    // Accounts of the company whose master row passes the test.
    QStringList accounts(const std::function<bool(const brt::db::ResultSet&, int)>& keep) {
        const auto rs = company("SELECT * FROM DEBMaster WHERE CO = '01'");
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (keep(rs, r)) out << value(rs, r, "Account");
        return out;
    }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
    CriteriaChoice choice(const QString& sql, const QString& criterion, const QString& value) {
        CriteriaChoice c;
        c.selected = true;
        c.sql = sql;
        c.lines.push_back({criterion, value});
        return c;
    }
};

TEST_F(DebtorMaster, MasterListCases) {
    const auto num = [](const brt::db::ResultSet& rs, int r, const char* c) { return rs.value(r, c).toDouble(); };
    const struct {
        const char* branch;
        const char* status;
        const char* costPlus;
        const char* sort;
        std::function<bool(const brt::db::ResultSet&, int)> keep;
        QStringList lines;
    } cases[] = {
        {"*ALL*", "*ALL*", "*ALL*", "A", [&](auto& rs, int r) { return value(rs, r, "Branch") == "01"; }, {}},
        // A branch chosen: the accounts buying there, whichever branch keeps them.
        {"02", "*ALL*", "*ALL*", "N", [&](auto& rs, int r) { return value(rs, r, "DefBranch") == "02"; }, {"Source Branch=02 - Riverside"}},
        {"*ALL*", "O", "*ALL*", "A", [&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && value(rs, r, "Status") == "O"; },
         {"Account Status=O - Open"}},
        {"*ALL*", "*ALL*", "Y", "A",
         [&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && (num(rs, r, "CostPlus") != 0 || num(rs, r, "CostPlusF") != 0); },
         {"Cost Plus Only=Yes"}},
        {"03", "*ALL*", "N", "A",
         [&](auto& rs, int r) { return value(rs, r, "DefBranch") == "03" && num(rs, r, "CostPlus") == 0 && num(rs, r, "CostPlusF") == 0; },
         {"Source Branch=03 - Hillcrest", "Cost Plus=No"}},
        {"*ALL*", "I", "*ALL*", "A", [&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && value(rs, r, "Status") == "I"; },
         {"Account Status=I  - In-Active"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("branch %1 status %2 cost plus %3").arg(c.branch, c.status, c.costPlus).toStdString());
        auto form = open("RDR001");
        choose(*form, "cmbBranch", c.branch);
        choose(*form, "cmbPrtStatus", c.status);
        choose(*form, "cmbPrtCostPlus", c.costPlus);
        choose(*form, "cmbSortSeq", c.sort);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList got = column(rows, "Account");
        EXPECT_EQ(sorted(got), sorted(accounts(c.keep)));
        QStringList order = column(rows, QString(c.sort) == "N" ? "Name" : "Account");
        QStringList want = order;
        std::sort(want.begin(), want.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(order, want) << "report sequence " << c.sort;
        EXPECT_EQ(criteria, c.lines);
    }
    // The address and bank flags travel as columns whatever else is chosen.
    auto form = open("RDR001");
    choose(*form, "cmbBranch", "*ALL*");
    choose(*form, "cmbPrtAddress", "Y");
    choose(*form, "cmbPrtStatus", "H");
    ASSERT_TRUE(print(*form));
    ASSERT_GT(rows.rowCount(), 0) << "the demo has an account on hold at branch 01";
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(value(rows, r, "PrtAddress"), "Y");
        EXPECT_EQ(value(rows, r, "PrtBankDetails"), "N");
    }
}

TEST_F(DebtorMaster, MasterListWithAdditionalCriteriaAndItsPdf) {
    answerCriteria([&](const CriteriaSpec& spec) {
        EXPECT_EQ(spec.kind, CriteriaKind::Debtor);
        EXPECT_STREQ(spec.alias, "T0");
        return choice(" AND T0.GROUPCODE = 'BUILD'", "Debtor Groups", "Building contractors");
    });
    auto form = open("RDR001");
    choose(*form, "cmbBranch", "*ALL*");
    form->dxSTKCriteriaClick();
    EXPECT_EQ(form->sCriteria, "Y");
    ASSERT_TRUE(print(*form, true));
    EXPECT_EQ(sorted(column(rows, "Account")),
              sorted(accounts([&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && value(rs, r, "GroupCode") == "BUILD"; })));
    EXPECT_EQ(criteria, QStringList{"Debtor Groups=Building contractors"});
    EXPECT_TRUE(pdfText.contains("Debtors Master")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Building contractors"));
    EXPECT_TRUE(pdfText.contains("Abel & Sons Builders"));
    EXPECT_TRUE(pdfText.contains("Credit Limit"));
}

TEST_F(DebtorMaster, TermsOfOneStatusAlways) {
    for (const char* status : {"O", "H", "I"}) {
        auto form = open("RDR002");
        choose(*form, "cmbStatus", status);
        ASSERT_TRUE(print(*form));
        EXPECT_EQ(sorted(column(rows, "ACCOUNT")),
                  sorted(accounts([&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && value(rs, r, "Status") == status; })))
            << status;
        ASSERT_EQ(criteria.size(), 2) << "the branch and the status: " << criteria.join(", ").toStdString();
        EXPECT_TRUE(criteria[1].startsWith(QString("Account Status=") + status));
    }
    auto form = open("RDR002");
    ASSERT_TRUE(print(*form, true));
    const auto abel = company("SELECT TermFromType, TermFrom FROM DEBMaster WHERE Branch = '01' AND Account = 'ABE001'");
    for (int r = 0; r < rows.rowCount(); ++r)
        if (value(rows, r, "ACCOUNT") == "ABE001") {
            EXPECT_EQ(value(rows, r, "TermType"), value(abel, 0, "TermFromType") == "D" ? "Days From" : "Months From");
            EXPECT_EQ(value(rows, r, "TermFrom"), value(abel, 0, "TermFrom") == "I" ? "Invoice At" : "Statement At");
        }
    EXPECT_TRUE(pdfText.contains("Debtors Terms") && pdfText.contains("Account Status") && pdfText.contains("Abel & Sons Builders"))
        << pdfText.toStdString() << result.errorText.toStdString();
}

TEST_F(DebtorMaster, CRMListByManager) {
    auto form = open("RDR004");
    // The manager's name is captioned, and a hint says what a blank code does.
    const QLabel* nameLabel = form->findChild<QLabel*>("lbledName");
    ASSERT_NE(nameLabel, nullptr);
    EXPECT_EQ(nameLabel->text(), "CRD Name");
    EXPECT_EQ(nameLabel->buddy(), form->Edit("edName"));
    const QLabel* hint = form->findChild<QLabel*>("lblBlankForAll");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "[ Blank For All Accounts ]");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(sorted(column(rows, "ACCOUNT")),
              sorted(accounts([&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && !value(rs, r, "CRMCode").isEmpty(); })))
        << "every account of the share branch that has a manager";
    EXPECT_EQ(criteria, QStringList{"Source Branch=*ALL* - All Branches"});

    // A manager typed: its name shows, two criteria lines print.
    QLineEdit* code = form->Edit("edCRMCode");
    code->setText("C01");
    form->lookupExitFor("edCRMCode");
    EXPECT_EQ(form->Edit("edName")->text(), "Marta Quill");
    ASSERT_TRUE(print(*form, true));
    EXPECT_EQ(sorted(column(rows, "ACCOUNT")),
              sorted(accounts([&](auto& rs, int r) { return value(rs, r, "Branch") == "01" && value(rs, r, "CRMCode") == "C01"; })));
    EXPECT_EQ(criteria, QStringList({"Source Branch=*ALL* - All Branches", "CRMCode=C01 - Marta Quill", "CRMCODE=C01 Marta Quill"}));
    EXPECT_TRUE(pdfText.contains("CRM Debtors List") && pdfText.contains("Marta Quill"));

    // An unknown code empties the name and says so.
    code->setText("C99");
    form->lookupExitFor("edCRMCode");
    EXPECT_TRUE(form->Edit("edName")->text().isEmpty());
    EXPECT_EQ(sg_StatusMessage(1).text, "Selected CRM Code is INVALID");

    // The picker lists the managers by code and gives the chosen one.
    QStringList listed;
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmCodePick>([&](TfrmCodePick& d) {
        d.FormShow();
        for (int r = 0; r < d.Grid()->rowCount(); ++r) listed << d.Grid()->item(r, 0)->text();
        d.Grid()->setCurrentCell(1, 0);
        d.dxSelectClick();
    }));
    form->lookupButtonFor("edCRMCode");
    sg_SetModalRunner({});
    EXPECT_EQ(listed, QStringList({"C01", "C02", "C03"}));
    EXPECT_EQ(code->text(), "C02");
    EXPECT_EQ(form->Edit("edName")->text(), "Joss Harlan");
}

TEST_F(DebtorMaster, CRMListWithRouteCriteriaAndABranch) {
    answerCriteria([&](const CriteriaSpec& spec) {
        EXPECT_EQ(spec.kind, CriteriaKind::DebtorRoute);
        return choice(" AND T0.Route = 'R1'", "Route", "'R1'");
    });
    auto form = open("RDR004");
    choose(*form, "cmbBranch", "01");
    form->dxSTKCriteriaClick();
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(sorted(column(rows, "ACCOUNT")), sorted(accounts([&](auto& rs, int r) {
                  return value(rs, r, "DefBranch") == "01" && !value(rs, r, "CRMCode").isEmpty() && value(rs, r, "Route") == "R1";
              })));
    EXPECT_TRUE(criteria.contains("Route='R1'"));
}

TEST_F(DebtorMaster, CustomerFrequencyPerAccountAndPeriod) {
    auto form = open("RDR005");
    form->Edit("edFromAP")->setText("110");
    form->Edit("edToAP")->setText("112");
    ASSERT_TRUE(print(*form, true));
    // Worked out here: every account and period with a transaction, its
    // debit till purchases.
    std::map<std::pair<QString, int>, std::pair<int, double>> want;
    const auto tx = company("SELECT Branch, Account, AP, TxTp, DrCr, Amount FROM DEBTxan WHERE CO = '01' AND AP >= 110 AND AP <= 112");
    for (int r = 0; r < tx.rowCount(); ++r) {
        auto& w = want[{value(tx, r, "Branch") + "/" + value(tx, r, "Account"), tx.value(r, "AP").toInt()}];
        if (value(tx, r, "TxTp").startsWith("POS") && value(tx, r, "DrCr") == "D") {
            ++w.first;
            w.second += tx.value(r, "Amount").toDouble();
        }
    }
    ASSERT_EQ(rows.rowCount(), int(want.size()));
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r) total += rows.value(r, "TotalAmount").toDouble();
    double wantTotal = 0;
    int wantCount = 0, gotCount = 0;
    for (const auto& [k, v] : want) {
        wantTotal += v.second;
        wantCount += v.first;
    }
    for (int r = 0; r < rows.rowCount(); ++r) gotCount += rows.value(r, "Count").toInt();
    EXPECT_NEAR(total, wantTotal, 0.01);
    EXPECT_EQ(gotCount, wantCount) << "each row counts only its own branch's purchases";
    EXPECT_EQ(criteria, QStringList{"Selected Period Range=110 - 112"});
    EXPECT_TRUE(pdfText.contains("Customer Frequency Report") && pdfText.contains("110 - 112"));

    // The to period follows a from period confirmed over a 0; a reversed
    // range is refused as such.
    auto other = open("RDR005");
    other->Edit("edToAP")->setText("0");
    other->Edit("edFromAP")->setText("108");
    emit other->Edit("edFromAP")->editingFinished();
    EXPECT_EQ(other->Edit("edToAP")->text(), "108");
    other->Edit("edFromAP")->setText("112");
    other->Edit("edToAP")->setText("110");
    EXPECT_FALSE(print(*other));
    EXPECT_EQ(sg_StatusMessage(1).text, "To Period Cannot be Before From Period");
    other->Edit("edToAP")->setText("112");
    other->Edit("edFromAP")->setText("999");
    EXPECT_FALSE(print(*other)) << "an unknown period is refused";
    EXPECT_EQ(sg_StatusMessage(1).text, "The FROM PERIOD is invalid");
}

}  // namespace
