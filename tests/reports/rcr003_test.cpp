// RCR003 the creditors age analysis through its form on the demo: each case
// against the aged balances asked directly; the grid, its export and the
// drill-down into the account's statement.
#include "support/ReportFormFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/BrtGrid.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>

namespace {

// Drives the creditors age analysis as a printed report and as a screen run with grids. balances()
// supplies the aged amounts of one period as a subquery, and the tests wrap it in their own
// conditions to get the expected accounts and totals. Printed runs are checked through the rows,
// criteria and PDF text left by print(); screen runs go through dxPrintClick() and are read from
// the two grids. Several tests first change a creditor in the demo data, so the update has to come
// before the form is run.
class Rcr003 : public ReportFormTest {
protected:
    // The balances of a period with their total and 90-day sum, and the
    // terms fields, as the age analysis reads them.
    QString balances(int ap) {
        // Each amount is wrapped in ISNULL because in SQL a sum with one null is null. S90 adds
        // the five oldest columns: 10 in D090, null in D120 and D150, 0 in D180 and 5 in DOver
        // give 15. The creditor's own fields come from branch HO.
        return QStringLiteral(
                   "SELECT B.Account, M.Trade, M.AccountType, M.Consolidate, M.TermFromValue, M.TermFromType, M.TermFrom, ISNULL(B.DCurr, 0) AS Cur, ISNULL(B.D030, 0) AS S30, "
                   "ISNULL(B.D060, 0) AS S60, ISNULL(B.D090, 0) + ISNULL(B.D120, 0) + ISNULL(B.D150, 0) + ISNULL(B.D180, 0) + "
                   "ISNULL(B.DOver, 0) AS S90 FROM CRDBalances B INNER JOIN CRDMaster M ON M.CO = B.CO AND M.Branch = 'HO' AND "
                   "M.Account = B.Account WHERE B.CO = '01' AND B.AP = %1")
            .arg(ap);
    }
    // The cast gives null when the control is missing or is not a BrtGrid.
    BrtGrid* grid(TfrmReportBase& form, const char* name) { return qobject_cast<BrtGrid*>(form.Control(name)); }
};

TEST_F(Rcr003, AgedBalancesForEachCriteriaCase) {
    struct Case {
        int ap;
        const char* option;
        const char* type;
        bool zero, negative, periodBalances;
        const char* where;  // on the balances of the period (Cur, S30, S60, S90; M the master)
    } cases[] = {
        {113, "0", "A", false, true, false, "ROUND(Cur + S30 + S60 + S90, 4) <> 0"},
        {113, "0", "A", true, true, false, "1 = 1"},
        {113, "4", "A", true, true, false, "S90 > 0"},
        {113, "0", "N", true, true, false, "M.Trade = 'N'"},
        {113, "0", "A", true, true, true, "M.AccountType = 'BF'"},
        {112, "1", "A", true, true, false, "Cur + S30 + S60 + S90 > 0"},
        {112, "2", "T", true, true, false, "S30 + S60 + S90 > 0 AND M.Trade = 'Y'"},
        {112, "3", "A", true, true, false, "S60 + S90 > 0"},
        {103, "1", "A", false, true, false, "Cur + S30 + S60 + S90 > 0"},
        // A negative balance: listed, alone under option 5, left out when
        // negatives are not included.
        {113, "5", "A", true, true, false, "Cur + S30 + S60 + S90 < 0"},
        {113, "0", "A", true, false, false, "ROUND(Cur + S30 + S60 + S90, 4) >= 0"},
    };
    // Gives period 113 a negative balance for the last two cases. The cases on periods 112 and 103
    // read other rows and are not affected.
    company("UPDATE CRDBalances SET DCurr = -512.25 WHERE CO = '01' AND Account = 'OLD001' AND AP = 113");
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("period %1 option %2 type %3 zero %4 negative %5 BF %6")
                         .arg(c.ap).arg(c.option, c.type).arg(c.zero).arg(c.negative).arg(c.periodBalances).toStdString());
        auto form = open("RCR003");
        form->Edit("edAP")->setText(QString::number(c.ap));
        // The exit runs after the period is typed and before anything else is set; the text of
        // edAPDates is read later as part of the Period criteria line.
        form->periodExitFor("edAP");
        choose(*form, "cmbBalOptions", c.option);
        choose(*form, "cmbAccType", c.type);
        qobject_cast<QCheckBox*>(form->Control("chkZeroBals"))->setChecked(c.zero);
        qobject_cast<QCheckBox*>(form->Control("chkNegBals"))->setChecked(c.negative);
        qobject_cast<QRadioButton*>(form->Control(c.periodBalances ? "rbBalAP" : "rbBalAccType"))->setChecked(true);
        // Read from the form and not set, so the expected query follows whichever default the box
        // has.
        const bool consolidate = qobject_cast<QCheckBox*>(form->Control("chkConsolidate"))->isChecked();
        ASSERT_TRUE(print(*form)) << sg_RecordedDialogs().join("\n").toStdString();
        // The subquery is itself named M, which is why a condition such as M.Trade = 'N' refers to
        // a column of balances() and not to the creditors table directly.
        const QString want = QStringLiteral("SELECT Account, ROUND(Cur + S30 + S60 + S90, 2) AS Total, ROUND(S90, 2) AS Over FROM (%1) M "
                                            "WHERE %2%3 ORDER BY Account")
                                 .arg(balances(c.ap), c.where, consolidate ? " AND M.Consolidate <> 'Y'" : "");
        const QStringList expected = lines(want);
        ASSERT_FALSE(expected.isEmpty()) << "the demo has accounts for this case";
        QStringList got;
        // These rows are not sorted before the comparison, so the report must also deliver them in
        // account order.
        for (int r = 0; r < rows.rowCount(); ++r)
            got << value(rows, r, "Account") + "|" + sg_SqlNumber(rows.value(r, "DBalance").toDouble(), 2) + "|" +
                       sg_SqlNumber(rows.value(r, "D090Over").toDouble(), 2);
        QStringList wanted;
        for (const QString& l : expected) {
            const QStringList f = l.split('|');
            // Both sides pass through the same formatting to two decimals, so a difference in how
            // the query and the report write a number, such as 100 and 100.00, does not count.
            wanted << f[0] + "|" + sg_SqlNumber(f[1].toDouble(), 2) + "|" + sg_SqlNumber(f[2].toDouble(), 2);
        }
        EXPECT_EQ(got, wanted);
        EXPECT_EQ(criteria.first(), QStringLiteral("Period=%1 [%2]").arg(c.ap).arg(form->Edit("edAPDates")->text()));
        // contains() on a string list matches a whole entry, so the line must be there with
        // nothing after the equals sign when the box is ticked, and be absent when it is not.
        EXPECT_EQ(criteria.contains("Include ZERO Balances="), c.zero);
        EXPECT_EQ(criteria.contains("Include NEGATIVE Balances="), c.negative);
    }
}

TEST_F(Rcr003, RefusalsAndEmptySelections) {
    // The first four cases must be refused with the given message. In the last, option 5 asks for
    // negative balances while negatives are left out, so the run succeeds with no rows.
    struct Case {
        const char* ap;
        const char* option;
        const char* type;
        const char* branch;
        bool negative;
        const char* message;  // on the status bar or in the error dialog; "" the report runs empty
    } cases[] = {
        {"0", "0", "A", "HO", true, "Enter the Period"},
        {"113", "0", "", "HO", true, "Select the Account Type"},
        {"99", "0", "A", "HO", true, "Select the Period"},
        {"113", "0", "A", "01", true, "NO Data Found for Selection"},
        {"113", "5", "A", "HO", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("period ") + c.ap + " branch " + c.branch);
        auto form = open("RCR003");
        form->Edit("edAP")->setText(c.ap);
        choose(*form, "cmbBalOptions", c.option);
        if (*c.type == 0) form->Combo("cmbAccType")->setCurrentIndex(3);  // an empty item
        else choose(*form, "cmbAccType", c.type);
        choose(*form, "cmbBranch", c.branch);
        qobject_cast<QCheckBox*>(form->Control("chkNegBals"))->setChecked(c.negative);
        // Dialogs recorded while the form was opened and filled in must not count as the answer to
        // this print.
        sg_RecordedDialogs().clear();
        const bool ran = print(*form);
        if (!*c.message) {
            EXPECT_TRUE(ran);
            EXPECT_EQ(rows.rowCount(), 0) << "no negative balance passes when negatives are left out";
            continue;
        }
        EXPECT_FALSE(ran);
        // A refusal may show in a dialog or on the status bar, so both texts are joined and
        // searched together.
        const QString said = sg_RecordedDialogs().join("\n") + "\n" + sg_StatusMessage(1).text;
        EXPECT_TRUE(said.contains(c.message)) << "expected \"" << c.message << "\", got " << said.toStdString();
    }
}

TEST_F(Rcr003, TermsTextOfEachAccount) {
    // A negative number of days after an account with terms: no terms, not
    // the previous account's.
    company("UPDATE CRDMaster SET TermFromValue = -5 WHERE CO = '01' AND Account = 'OLD001'");
    auto form = open("RCR003");
    // With zero balances included, creditors who owe nothing are listed too, which the row count
    // below relies on.
    qobject_cast<QCheckBox*>(form->Control("chkZeroBals"))->setChecked(true);
    ASSERT_TRUE(print(*form));
    const auto master = company("SELECT Account, TermFromValue, TermFromType, TermFrom FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'");
    std::map<QString, QString> want;
    for (int r = 0; r < master.rowCount(); ++r) {
        const int days = master.value(r, 1).toInt();
        want[value(master, r, "Account")] =
            days == 0 ? QStringLiteral("C.O.D")
            : days < 0 ? QString()
                       : QString::number(days) + (value(master, r, "TermFromType") == "D" ? " Days FROM " : " Months FROM ") +
                             (value(master, r, "TermFrom") == "I" ? " Invoice " : " Statement ");
    }
    ASSERT_EQ(rows.rowCount(), master.rowCount()) << "a line for every creditor";
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_EQ(value(rows, r, "Terms"), want[value(rows, r, "Account")]) << value(rows, r, "Account").toStdString();
    // Makes sure the demo holds days and months, and both invoice and statement terms, so the
    // comparison above has exercised these wordings.
    const QStringList seen = column(rows, "Terms");
    for (const char* t : {"30 Days FROM  Statement ", "60 Days FROM  Invoice ", "1 Months FROM  Statement "})
        EXPECT_TRUE(seen.contains(t)) << t;
    EXPECT_EQ(want["OLD001"], QString());
}

TEST_F(Rcr003, ScreenRunShowsBothGridsExportsAndDrillsDown) {
    // What a drill-down asked for, copied from the return globals at the moment of the call, since
    // the next drill-down writes to the same globals.
    struct Opened {
        QString formClass, account, name, locate;
        int from, to;
    };
    std::vector<Opened> opened;
    // The statement lives with the tools; here a stand-in under its class.
    sg_RegisterToolForm("TfrmCRD103", [] { return new QWidget; });
    // Replaces the opener of child windows: the request is recorded and no window is created. The
    // function refers to the local list above, so it is removed again at the end of the test.
    sg_SetMdiOpener([&](const QString& formClass, const std::function<QWidget*()>&, bool, const QString&) {
        opened.push_back({formClass, gRetText[1], gRetText[2], gRetText[3], gRetInteger[11], gRetInteger[12]});
        return true;
    });
    // The expected start is four periods before the chosen one but not below 101: 113 gives 109,
    // while 104 and 102 would give 100 and 98 and both become 101.
    struct Case {
        int ap;
        int from;  // the statement's from period
    } cases[] = {{113, 109}, {104, 101}, {102, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ap);
        opened.clear();
        auto form = open("RCR003");
        form->Edit("edAP")->setText(QString::number(c.ap));
        qobject_cast<QRadioButton*>(form->Control("rbScreenReport"))->setChecked(true);
        form->dxPrintClick();
        EXPECT_EQ(runs, 0) << "a screen run prints no report";
        auto* tabs = qobject_cast<QTabWidget*>(form->Control("pgMain"));
        // isHidden() tells whether the tabs themselves were hidden; isVisible() would also be
        // false while the form around them is not shown.
        ASSERT_FALSE(tabs->isHidden());
        BrtGrid* aged = grid(*form, "cxGrid1DBTableView1");
        BrtGrid* allocated = grid(*form, "cxGridDBTableView1");
        // Zero balances are left out here, as the box is not ticked. Rounding to four decimals
        // keeps a tiny remainder of a sum from counting as a balance, and the order by account
        // lets the grid be compared row by row.
        const QStringList want = lines(QStringLiteral("SELECT Account FROM (%1) X WHERE ROUND(Cur + S30 + S60 + S90, 4) <> 0 ORDER BY Account").arg(balances(c.ap)));
        ASSERT_EQ(aged->filteredRowCount(), want.size());
        ASSERT_EQ(allocated->filteredRowCount(), want.size());
        for (int r = 0; r < aged->filteredRowCount(); ++r) EXPECT_EQ(aged->cellValue(r, "Account").toString(), want[r]);
        // Both pages drill down from the row the user is on.
        for (BrtGrid* g : {aged, allocated}) {
            // Moving to the last row makes it the current one, so the account passed on must be
            // the last one expected. A drill-down that always used the first row would fail
            // whenever there are several accounts.
            ASSERT_TRUE(g->goLast());
            ASSERT_GE(g->currentDataRow(), 0);
            const QModelIndex at = g->view()->currentIndex();
            emit g->view()->doubleClicked(at);
        }
        // One request from each grid, in the order they were clicked.
        ASSERT_EQ(opened.size(), 2u);
        for (const Opened& o : opened) {
            EXPECT_EQ(o.formClass, "TfrmCRD103");
            EXPECT_EQ(o.account, want.last());
            EXPECT_FALSE(o.name.isEmpty());
            EXPECT_EQ(o.locate, QString()) << "no reference to locate in the statement";
            EXPECT_EQ(o.from, c.from);
            EXPECT_EQ(o.to, c.ap);
        }
        // The export runs for one case only, so exactly one RCR003 workbook is expected in the
        // Temp folder.
        if (c.ap == 113) {
            auto* client = dynamic_cast<ToolbarClient*>(form.get());
            ASSERT_NE(client, nullptr);
            EXPECT_EQ(client->toolbarFlags(), "YYYYNYNNNN");
            client->toolbarKeyPress(nullptr, kKeyGridExcel);
            const QStringList files = QDir(gRootDir + "Temp").entryList({"RCR003*.xlsx"});
            EXPECT_EQ(files.size(), 1) << QDir(gRootDir + "Temp").entryList().join(",").toStdString();
        }
    }
    sg_SetMdiOpener({});
    sg_UnregisterToolForm("TfrmCRD103");
}

// In the main window the form grows for its grid to 845 wide and down to
// the screen's height less 250, but never past the workspace's bottom edge
// (a main window smaller than the screen cut the grid off).
TEST_F(Rcr003, ScreenRunGrowsNoLowerThanTheWorkspace) {
    QMdiArea area;
    area.resize(1200, 320);
    area.show();
    // The sub-window takes over the form, so release() gives up the pointer's ownership and the
    // form is destroyed along with the area.
    QMdiSubWindow* sub = area.addSubWindow(open("RCR003").release());
    sub->setGeometry(10, 20, 500, 200);
    sub->show();
    auto* form = qobject_cast<TfrmReportBase*>(sub->widget());
    ASSERT_NE(form, nullptr);
    const int workspace = area.viewport()->height();
    // The smaller of the two limits decides the height, so the test means something only if the
    // workspace is the smaller. With a workspace 320 high and the window at 20, 300 is left, and
    // the screen must offer more than 550.
    ASSERT_GT(sub->screen()->availableGeometry().height() - 250, workspace - sub->y()) << "the screen leaves more room than the workspace";
    form->Edit("edAP")->setText("113");
    qobject_cast<QRadioButton*>(form->Control("rbScreenReport"))->setChecked(true);
    form->dxPrintClick();
    ASSERT_FALSE(qobject_cast<QTabWidget*>(form->Control("pgMain"))->isHidden());
    EXPECT_GE(sub->width(), 845);
    // The window's position is relative to the workspace, so top plus height is its bottom edge,
    // which must land exactly on the workspace's.
    EXPECT_EQ(sub->y() + sub->height(), workspace);
}

TEST_F(Rcr003, RendersToPdf) {
    auto form = open("RCR003");
    ASSERT_TRUE(print(*form, true));
    ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
    for (const char* s : {"Kestrel Hardware", "Creditors Age Analysis", "Balance Options", "0 - All Accounts", "ABR001", "Days FROM",
                          "Total Due"})
        EXPECT_TRUE(pdfText.contains(s)) << "the RCR003 PDF lacks \"" << s << "\"";
    // The total of the balances printed is the period's total.
    const double total = company("SELECT SUM(ISNULL(DCurr,0)+ISNULL(D030,0)+ISNULL(D060,0)+ISNULL(D090,0)+ISNULL(D120,0)+ISNULL(D150,0)+"
                                 "ISNULL(D180,0)+ISNULL(DOver,0)) FROM CRDBalances WHERE CO = '01' AND AP = 113")
                             .value(0, 0)
                             .toDouble();
    // Accounts left out for a zero balance add nothing to the sum, so the query needs no condition
    // for them. The total is formatted to two decimals before it is searched for in the text.
    EXPECT_TRUE(pdfText.contains(sg_FormatNumber(total, 2))) << total << pdfText.right(600).toStdString();
}

}  // namespace
