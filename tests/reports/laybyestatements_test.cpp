// The laybye customer picker (TfrmBRT116) and the laybye statements
// (RPS047): the picker's list and searches against the branch's customers
// read and matched here (LIKE wildcards typed by the user are letters);
// its keys; the statement's rows against the laybye headers grouped here,
// for one customer of the log-in branch or every customer; the account
// field's look-up; the template renders.
#include "support/ReportFormFixture.h"
#include "support/TillDocuments.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/ui/ModalRunner.h"
#include "reporting/lookups/TfrmBRT116.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <map>

using namespace tilltest;

namespace {

// Drives the customer picker and the RPS047 form against the demo data and compares what they show
// with answers rebuilt here from plain rows of POSLBCust and POSLBHead. Picker tests call
// FormShow, then the key or button handlers, and read the grid back through listed. Form tests
// open the form, fill its edits, run the account look-up where it matters, print, and then read
// what the fixture caught: rows, criteria, runs and pdfText. Search texts, dates and statuses are
// filtered in C++, not SQL, so the expected answer does not lean on the same query logic as the
// program.
QString money(double v) { return QString::number(v, 'f', 2); }

class LaybyeStatements : public ReportFormTest {
protected:
    void SetUp() override {
        ReportFormTest::SetUp();
        gAllowViewCost = gAllowViewProfit = QStringLiteral("Y");
    }
    void TearDown() override {
        // The runner outlives the test that installs it, so it is emptied here; otherwise its
        // canned answer would still be there for a picker opened by a later test.
        sg_SetModalRunner({});
        ReportFormTest::TearDown();
    }
    // Column 0 holds the customer number. The grid's own row order is kept, so callers that don't
    // care about order must sort.
    static QStringList listed(const TfrmBRT116& picker) {
        QStringList out;
        for (int r = 0; r < picker.Grid()->rowCount(); ++r) out << picker.Grid()->item(r, 0)->text();
        return out;
    }
    // The branch's customers whose number or name the test accepts.
    QStringList customers(const QString& branch, const std::function<bool(const QString&, const QString&)>& keep) {
        QStringList out;
        // SQL narrows by company and branch only. The text rule is left to keep, where % and _ are
        // plain characters, and there is no ORDER BY, so results are compared sorted.
        for (const Row& c : rowsOf("SELECT LBCustNo, Name FROM POSLBCust WHERE CO = '01' AND Branch = '" + branch + "'"))
            if (keep(c.s("LBCustNo"), c.s("Name"))) out << c.s("LBCustNo");
        return out;
    }
    // sendEvent delivers straight to the widget and returns once it is handled, so no focus or
    // event loop is needed and the event can live on the stack.
    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(LaybyeStatements, PickerListsTheFirst500CustomersOfTheLogInBranchByName) {
    TfrmBRT116 picker;
    picker.FormShow();
    QStringList byName;
    for (const Row& c : rowsOf("SELECT LBCustNo FROM POSLBCust WHERE CO = '01' AND Branch = '01' ORDER BY Name")) byName << c.s("LBCustNo");
    // With 500 customers or fewer, mid(0, 500) would be the whole list and the limit would go
    // untested.
    ASSERT_GT(byName.size(), 500) << "the demo's branch 01 needs more than 500 laybye customers";
    // Compared unsorted, so the order by name counts as well as the content.
    EXPECT_EQ(listed(picker), byName.mid(0, 500));
    // A search returns every match, past 500.
    picker.dxF2Click();
    picker.SearchEdit()->setText("1");
    picker.btnSearchClick();
    // A number search matches from the start: 1, 10 and 123 are expected, 21 is not.
    const QStringList ones = customers("01", [](const QString& no, const QString&) { return no.startsWith('1'); });
    EXPECT_EQ(sorted(listed(picker)), sorted(ones));
}

TEST_F(LaybyeStatements, PickerSearchesMatchTheTextAsTyped) {
    // Each keep states the rule for its key: F2 matches the start of the number, F3 any part of
    // the name, S the start of the name. The awkward texts tell letters from wildcards: as a LIKE
    // pattern SMIT_ would also find SMITH, and 100% would also find a name with 1000 in it. The
    // apostrophe in O'BRIEN must reach the search without ending an SQL string.
    const struct {
        const char* key;   // F2 number, F3 name, S start text
        const char* text;
        std::function<bool(const QString&, const QString&)> keep;
    } cases[] = {
        {"F2", "12", [](const QString& no, const QString&) { return no.startsWith("12"); }},
        {"F3", "SMI", [](const QString&, const QString& name) { return name.contains("SMI", Qt::CaseInsensitive); }},
        {"F3", "100%", [](const QString&, const QString& name) { return name.contains("100%"); }},
        {"F3", "SMIT_", [](const QString&, const QString& name) { return name.contains("SMIT_"); }},
        {"F3", "O'BRIEN", [](const QString&, const QString& name) { return name.contains("O'BRIEN"); }},
        {"S", "SMIT", [](const QString&, const QString& name) { return name.startsWith("SMIT", Qt::CaseInsensitive); }},
        {"S", "100%", [](const QString&, const QString& name) { return name.startsWith("100%"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        TfrmBRT116 picker;
        if (QLatin1String(c.key) == QLatin1String("S")) {
            // The start text has to be set before FormShow, which runs this search itself; no
            // panel or button is involved.
            picker.xStartSearch = QLatin1String(c.text);
            picker.FormShow();
        } else {
            picker.FormShow();
            // The key chooses the column to be searched, and the label is the visible sign of that
            // choice.
            QLatin1String(c.key) == QLatin1String("F2") ? picker.dxF2Click() : picker.dxF3Click();
            EXPECT_EQ(picker.SearchLabel(), QLatin1String(c.key) == QLatin1String("F2") ? "Cust No." : "Cust. Name");
            picker.SearchEdit()->setText(QLatin1String(c.text));
            picker.btnSearchClick();
            EXPECT_FALSE(picker.SearchShown());
        }
        const QStringList expected = customers("01", c.keep);
        // Without a match in the data, a search that finds nothing would pass.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(sorted(listed(picker)), sorted(expected));
    }
}

TEST_F(LaybyeStatements, PickerKeys) {
    // Select returns the row; Enter with the search panel open searches.
    {
        TfrmBRT116 picker;
        picker.FormShow();
        picker.dxF3Click();
        picker.SearchEdit()->setText("O'BRIEN");
        press(picker.Grid(), Qt::Key_Return);  // the panel is open: a search, not a choice
        EXPECT_TRUE(picker.xAccount.isEmpty());
        EXPECT_FALSE(picker.Closed());
        EXPECT_FALSE(picker.SearchShown());
        // Exactly one row must be left, because the test sets no current row before it selects.
        ASSERT_EQ(listed(picker), QStringList{"7"});
        picker.dxSelectClick();
        EXPECT_EQ(picker.xAccount, "7");
        EXPECT_EQ(picker.xName, "O'BRIEN THANDI");
        EXPECT_EQ(picker.xDefBranch, "01");
        EXPECT_TRUE(picker.Closed());
    }
    // Ctrl+R: the panel first, then the picker, with no choice.
    {
        TfrmBRT116 picker;
        picker.FormShow();
        picker.dxF2Click();
        // Sent to the picker itself, not to its grid. The same key is pressed twice because each
        // press undoes one level.
        press(&picker, Qt::Key_R, Qt::ControlModifier);
        EXPECT_FALSE(picker.SearchShown());
        EXPECT_FALSE(picker.Closed());
        press(&picker, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(picker.Closed());
        EXPECT_TRUE(picker.xAccount.isEmpty());
    }
    // A customer of another branch is not listed.
    {
        TfrmBRT116 picker;
        picker.FormShow();
        picker.dxF2Click();
        picker.SearchEdit()->setText("N9001");
        picker.btnSearchClick();
        EXPECT_TRUE(listed(picker).isEmpty());
        // The second half shows that N9001 does exist, so the empty search above is due to the
        // branch. A new picker is made after the log-in changes.
        logIn("02");
        TfrmBRT116 at02;
        at02.FormShow();
        EXPECT_TRUE(listed(at02).contains("N9001"));
    }
}

TEST_F(LaybyeStatements, AccountFieldLooksUpTheLogInBranchsCustomer) {
    // account and name are what the two fields hold after the look-up. A wrong number stays in the
    // field with an empty name, leaving the picker with Esc clears the field and still counts as
    // invalid, and a blank account is accepted without a message.
    const struct {
        const char* typed;
        const char* pick;  // what the picker answers when "?" opens it (empty: Esc)
        const char* account;
        const char* name;
        bool invalid;
    } cases[] = {{"7", "", "7", "O'BRIEN THANDI", false},
                 {"N9001", "", "N9001", "", true},  // branch 02's customer
                 {"?", "", "", "", true},        // the picker left with Esc
                 {"?", "8", "8", "100% HARDWARE CLUB", false},
                 {"", "", "", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed ") + c.typed);
        // Clears the message of the previous case, which would otherwise be read as this one's.
        sg_ResetStatusMessages();
        const QString pick = QLatin1String(c.pick);
        // Stands in for the user while the picker is open. pick is captured by value because the
        // runner stays installed after this pass of the loop ends.
        sg_SetModalRunner(sg_ModalRunnerFor<TfrmBRT116>([pick](TfrmBRT116& p) {
            p.FormShow();
            if (pick.isEmpty()) {
                p.dxExitClick();
                return;
            }
            p.dxF2Click();
            p.SearchEdit()->setText(pick);
            p.btnSearchClick();
            // The number search matches by prefix, so 8 may also list 80 or 81; the exact row is
            // made current before selecting.
            for (int r = 0; r < p.Grid()->rowCount(); ++r)
                if (p.Grid()->item(r, 0)->text() == pick) p.Grid()->setCurrentCell(r, 0);
            p.dxSelectClick();
        }));
        auto form = open("RPS047");
        form->Edit("edAccount")->setText(QLatin1String(c.typed));
        // setText does not leave the field, so the look-up that follows leaving it is called
        // directly.
        form->lookupExitFor("edAccount");
        EXPECT_EQ(form->Edit("edAccount")->text(), QLatin1String(c.account));
        EXPECT_EQ(form->Edit("edName")->text(), QLatin1String(c.name));
        EXPECT_EQ(sg_StatusMessage(1).text == "Customer Number is INVALID", c.invalid) << sg_StatusMessage(1).text.toStdString();
    }
}

TEST_F(LaybyeStatements, StatementsOfOneCustomerOrAll) {
    struct Sums {
        double n = 0, cost = 0, vat = 0, total = 0, paid = 0, balance = 0;
    };
    // Keyed by branch and number together, since a customer number is only looked up within its
    // branch.
    std::map<QString, QString> names, phones;
    for (const Row& c : rowsOf("SELECT Branch, LBCustNo, Name, CellPhone FROM POSLBCust WHERE CO = '01'")) {
        names[c.s("Branch") + "|" + c.s("LBCustNo")] = c.s("Name");
        phones[c.s("Branch") + "|" + c.s("LBCustNo")] = c.s("CellPhone");
    }
    const struct {
        const char* account;
        const char* sales;
        const char* from;
        const char* to;
    } cases[] = {{"", "Y", "2023/03/01", "2024/03/31"}, {"", "N", "2023/03/01", "2024/03/31"}, {"7", "Y", "2023/01/01", "2024/12/31"},
                 {"7", "N", "2023/01/01", "2024/12/31"}, {"10", "Y", "2023/01/01", "2024/03/31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("account ") + c.account + " sales " + c.sales);
        std::map<QString, Sums> expected;
        for (const Row& h : rowsOf("SELECT * FROM POSLBHead WHERE CO = '01'")) {
            // Dates are yyyy/mm/dd text, so comparing strings compares dates. Both ends are
            // included: a laybye of 2023/03/01 counts in a range from 2023/03/01.
            if (h.s("LBDate") < c.from || h.s("LBDate") > c.to) continue;
            // A given account means that number in branch 01 only; a blank one takes every branch.
            if (c.account[0] && (h.s("Branch") != "01" || h.s("LBCustNo") != c.account)) continue;
            // N leaves out headers with status C; Y keeps every status.
            if (c.sales[0] == 'N' && h.s("Status") == "C") continue;
            const QString k = h.s("Branch") + "|" + h.s("LBCustNo");
            // Name and phone are part of the key, so finding a printed row checks all four columns
            // at once. A header without a customer gets empty strings from the maps, and its key
            // then ends in two bars.
            Sums& s = expected[k + "|" + names[k] + "|" + phones[k]];
            s.n += 1;
            s.cost += h.d("CostExcl");
            s.vat += h.d("TotalVAT");
            // OpenBalance is the header column behind the statement's TotalIncl.
            s.total += h.d("OpenBalance");
            s.paid += h.d("Paid");
            s.balance += h.d("Balance");
        }
        ASSERT_FALSE(expected.empty());
        auto form = open("RPS047");
        choose(*form, "cmbStatus", c.sales);
        form->Edit("edFromDate")->setText(c.from);
        form->Edit("edToDate")->setText(c.to);
        form->Edit("edAccount")->setText(c.account);
        form->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*form)) << sg_StatusMessage(1).text.toStdString();
        // The count shows up groups left out or added. Rows are then found by key, so their order
        // is not tested.
        ASSERT_EQ(rows.rowCount(), int(expected.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString k = value(rows, r, "Branch") + "|" + value(rows, r, "LBCustNo") + "|" + value(rows, r, "Name") + "|" +
                              value(rows, r, "Cellphone");
            ASSERT_TRUE(expected.count(k)) << k.toStdString();
            const Sums& s = expected[k];
            EXPECT_EQ(rows.value(r, "Laybyes").toDouble(), s.n) << k.toStdString();
            // Sums of doubles can differ in the last bits with the order of adding, so both sides
            // are compared as two-decimal text.
            EXPECT_EQ(money(rows.value(r, "TotalIncl").toDouble()), money(s.total)) << k.toStdString();
            EXPECT_EQ(money(rows.value(r, "Paid").toDouble()), money(s.paid)) << k.toStdString();
            EXPECT_EQ(money(rows.value(r, "Balance").toDouble()), money(s.balance)) << k.toStdString();
            EXPECT_EQ(money(rows.value(r, "TotalVAT").toDouble()), money(s.vat)) << k.toStdString();
            EXPECT_EQ(money(rows.value(r, "CostExcl").toDouble()), money(s.cost)) << k.toStdString();
            EXPECT_FALSE(value(rows, r, "BRName").isEmpty());
        }
        EXPECT_EQ(criteria.mid(0, 2), (QStringList{QStringLiteral("Date Range=%1 - %2").arg(c.from, c.to),
                                                   QStringLiteral("Status=") + (c.sales[0] == 'Y' ? "Y - Yes" : "N - No")}));
        // The account line is printed only when an account was given.
        EXPECT_EQ(criteria.filter("Account=").size(), c.account[0] ? 1 : 0);
    }
}

TEST_F(LaybyeStatements, AnAccountNotOnFileIsRefused) {
    auto form = open("RPS047");
    // The look-up is deliberately not called: print has to check the account by itself, and runs
    // staying at 0 shows that no report was opened.
    form->Edit("edAccount")->setText("N9001");
    EXPECT_FALSE(print(*form));
    EXPECT_EQ(sg_StatusMessage(1).text, "Customer Number is INVALID");
    EXPECT_EQ(runs, 0);
}

TEST_F(LaybyeStatements, StatementRenders) {
    auto form = open("RPS047");
    form->Edit("edFromDate")->setText("2023/01/01");
    form->Edit("edToDate")->setText("2024/12/31");
    form->Edit("edAccount")->setText("7");
    form->lookupExitFor("edAccount");
    // The second argument asks for the rendered document, which fills result and pdfText.
    ASSERT_TRUE(print(*form, true));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_TRUE(pdfText.contains("Laybye Statements"));
    EXPECT_TRUE(pdfText.contains("Date Range"));
    EXPECT_TRUE(pdfText.contains("O'BRIEN THANDI"));
    EXPECT_TRUE(pdfText.contains("Grand Total"));
}

}  // namespace
