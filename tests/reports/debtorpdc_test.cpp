// The post-dated cheque reports (RDR003, RDR021, RDR022) on the demo: the
// cheques of each criteria case against the cheques picked out here.
#include "support/ReportFormFixture.h"
#include "core/ui/ModalRunner.h"

#include "core/Dialogs.h"
#include "core/ui/MessageStatusBar.h"
#include "core/StatusMessages.h"
#include "reporting/lookups/TfrmBRT002.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

class DebtorPDC : public ReportFormTest {
protected:
    struct Cheque {
        QString branch, account, tranDate, dueDate, chequeNo, status;
    };
    std::vector<Cheque> cheques() {
        const auto rs = company("SELECT BRANCH, ACCOUNT, TRANDATE, DUEDATE, CHEQUENO, STATUS FROM DEBPDC WHERE CO = '01'");
        std::vector<Cheque> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "BRANCH"), value(rs, r, "ACCOUNT"), value(rs, r, "TRANDATE"), value(rs, r, "DUEDATE"),
                           value(rs, r, "CHEQUENO"), value(rs, r, "STATUS")});
        return out;
    }
    QStringList numbers(const std::function<bool(const Cheque&)>& keep) {
        QStringList out;
        for (const Cheque& c : cheques())
            if (keep(c)) out << c.chequeNo;
        out.sort();
        return out;
    }
    QStringList listed() {
        QStringList out = column(rows, "CHEQUENO");
        out.sort();
        return out;
    }
    // A date between the demo's first and last cheque.
    QString middle(bool due) {
        QStringList d;
        for (const Cheque& c : cheques()) d << (due ? c.dueDate : c.tranDate);
        d.sort();
        return d.value(d.size() / 2);
    }
};

TEST_F(DebtorPDC, ChequesByBranchAccountDatesAndStatus) {
    logIn("HO");
    const QString mid = middle(true);
    const struct {
        const char* branch;
        const char* account;
        const char* from;
        const char* to;
        const char* status;
        QStringList lines;
    } cases[] = {
        {"*ALL*", "", "", "", "*ALL*", {}},
        {"02", "", "", "", "*ALL*", {"Branch=02 - Riverside"}},
        {"*ALL*", "ABE001", "", "", "*ALL*", {"Account =ABE001"}},
        {"*ALL*", "", "", "MID", "U", {"To Date =MID", "Posting Status=U - UnPosted"}},
        {"*ALL*", "", "MID", "", "P", {"From Date =MID", "Posting Status=P - Posted"}},
    };
    for (const auto& c : cases) {
        const QString from = QString(c.from) == "MID" ? mid : QString(c.from), to = QString(c.to) == "MID" ? mid : QString(c.to);
        SCOPED_TRACE(QString("branch %1 account %2 from %3 to %4 status %5").arg(c.branch, c.account, from, to, c.status).toStdString());
        auto form = open("RDR003");
        choose(*form, "cmbBranch", c.branch);
        form->Edit("edAccount")->setText(c.account);
        form->Edit("edFromDate")->setText(from);
        form->Edit("edToDate")->setText(to);
        choose(*form, "cmbStatus", c.status);
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join('\n').toStdString();
        const QStringList want = numbers([&](const Cheque& q) {
            return (QString(c.branch) == "*ALL*" || q.branch == c.branch) && (!*c.account || q.account == c.account) &&
                   (from.isEmpty() || q.dueDate >= from) && (to.isEmpty() || q.dueDate <= to) &&
                   (QString(c.status) == "*ALL*" || q.status == c.status);
        });
        if (c.lines.isEmpty()) { EXPECT_FALSE(want.isEmpty()); }
        EXPECT_EQ(listed(), want) << "each cheque once";
        QStringList lines;
        for (QString l : c.lines) lines << l.replace("MID", mid);
        EXPECT_EQ(criteria, lines);
        // Branch by branch, by due date.
        for (int r = 1; r < rows.rowCount(); ++r)
            EXPECT_LE((value(rows, r - 1, "BRANCH") + value(rows, r - 1, "DUEDATE")).compare(value(rows, r, "BRANCH") + value(rows, r, "DUEDATE")), 0);
    }
    auto form = open("RDR003");
    choose(*form, "cmbBranch", "*ALL*");
    form->Edit("edFromDate")->clear();
    form->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*form, true));
    EXPECT_TRUE(pdfText.contains("Debtors P.D.C Report") && pdfText.contains("Kestrel Riverside") && pdfText.contains("Total"))
        << pdfText.toStdString();
}

TEST_F(DebtorPDC, DueListHoldsTheOpenChequesOfTheShareBranch) {
    const QString mid = middle(true);
    for (const QString& due : {QString(), mid}) {
        auto form = open("RDR021");
        form->Edit("edDate")->setText(due);
        ASSERT_TRUE(print(*form));
        EXPECT_EQ(listed(), numbers([&](const Cheque& q) {
                      return q.branch == "01" && q.status == "U" && (due.isEmpty() || q.dueDate <= due);
                  })) << "due by " << due.toStdString();
        EXPECT_TRUE(criteria.isEmpty());
    }
    auto form = open("RDR021");
    form->Edit("edDate")->clear();
    form->Edit("edAccount")->setText("ABE001");
    ASSERT_TRUE(print(*form, true));
    EXPECT_EQ(listed(), numbers([](const Cheque& q) { return q.branch == "01" && q.status == "U" && q.account == "ABE001"; }));
    EXPECT_EQ(criteria, QStringList{"Debtors Account=ABE001"});
    EXPECT_TRUE(pdfText.contains("Post Dated Cheque Due List") && pdfText.contains("Abel & Sons Builders"));
}

TEST_F(DebtorPDC, PDCReportByTakenDateAndStatus) {
    const QString mid = middle(false);
    const struct {
        const char* status;
        bool range;
        QStringList lines;
    } cases[] = {{"*ALL*", false, {"Status=*ALL* - All"}},
                 {"P", false, {"Status=P - Paid"}},
                 {"U", true, {"Status=U - UnPaid", "From Date=MID", "To Date=MID"}}};
    for (const auto& c : cases) {
        auto form = open("RDR022");
        choose(*form, "cmbStatus", c.status);
        form->Edit("edFromDate")->setText(c.range ? mid : QString());
        form->Edit("edToDate")->setText(c.range ? mid : QString());
        ASSERT_TRUE(print(*form, QString(c.status) == "P"));
        EXPECT_EQ(listed(), numbers([&](const Cheque& q) {
                      return q.branch == "01" && (QString(c.status) == "*ALL*" || q.status == c.status) &&
                             (!c.range || q.tranDate == mid);
                  })) << c.status;
        QStringList lines;
        for (QString l : c.lines) lines << l.replace("MID", mid);
        EXPECT_EQ(criteria, lines);
        if (QString(c.status) == "P") { EXPECT_TRUE(pdfText.contains("Debtors PDC Report") && pdfText.contains("Paid")); }
    }
}

TEST_F(DebtorPDC, EachFormIsTitledByWhatItPrints) {
    // The menu names the due list "PDC List" and the cheque report "PDC Due
    // List"; each form's own title says what it prints.
    const struct {
        const char* code;
        const char* shortTitle;
        const char* printed;
    } cases[] = {{"RDR021", "Debtors : PDC Due List", "Post Dated Cheque Due List"},
                 {"RDR022", "Debtors : PDC List", "Debtors PDC Report"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = open(c.code);
        EXPECT_EQ(form->StatusBar1()->panelText(1), c.shortTitle);
        form->Edit(QString(c.code) == "RDR021" ? "edDate" : "edToDate")->clear();
        ASSERT_TRUE(print(*form, true));
        EXPECT_TRUE(pdfText.contains(c.printed)) << pdfText.left(300).toStdString();
    }
}

TEST_F(DebtorPDC, AccountEditsLookUpPickAndComplain) {
    auto form = open("RDR022");
    QLineEdit* account = form->Edit("edAccount");
    account->setText("HIL001");
    form->lookupExitFor("edAccount");
    EXPECT_EQ(form->Edit("edName")->text(), "Hilltop Farm Stall");
    account->setText("NOBODY");
    form->lookupExitFor("edAccount");
    EXPECT_TRUE(form->Edit("edName")->text().isEmpty());
    EXPECT_EQ(sg_StatusMessage(1).text, "Debtor Account Number is INVALID");
    // "?" opens the pick list; its choice replaces the text.
    sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT002>([](TfrmBRT002& d) {
        d.FormShow();
        d.Grid()->setCurrentCell(d.Grid()->findItems("CAK001", Qt::MatchExactly).value(0)->row(), 1);
        d.dxSelectClick();
    }));
    account->setText("?");
    form->lookupExitFor("edAccount");
    EXPECT_EQ(account->text(), "CAK001");
    EXPECT_EQ(form->Edit("edName")->text(), "Cake Bakery");
    account->clear();
    form->lookupButtonFor("edAccount");
    EXPECT_EQ(account->text(), "CAK001");
    sg_SetModalRunner({});
    // An unknown account does not stop the run: it prints nothing.
    account->setText("NOBODY");
    ASSERT_TRUE(print(*form));
    EXPECT_EQ(rows.rowCount(), 0);
}

}  // namespace
