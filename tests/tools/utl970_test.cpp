// The stored-query list and editor: which queries a user's report access
// levels show, the rights that govern upkeep and runs, and the editor's
// checks and writes against the rows read back from SysRepWriter.
#include "support/WriterFixture.h"

#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridModel.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/ToolForms.h"
#include "tools/writer/SysRepWriter.h"
#include "tools/writer/TfrmUTL970.h"
#include "tools/writer/TfrmUTL971.h"
#include "tools/writer/TfrmUTL990.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <set>

namespace {

class Utl970 : public WriterTest {
protected:
    // The user's report access rules: the levels 1 to 5 and 99, these allowed.
    static void allow(std::initializer_list<int> levels) {
        gRepAccessRules.clear();
        for (int level : {1, 2, 3, 4, 5, 99}) {
            auto r = std::make_unique<TRepAccessRule>();
            r->AccessLevel = level;
            r->Allowed = std::find(levels.begin(), levels.end(), level) != levels.end();
            gRepAccessRules.push_back(std::move(r));
        }
    }
    static QStringList listed(const TfrmUTL970& form) {
        QStringList out;
        for (int r = 0; r < form.Grid().dataModel()->rowCount(); ++r)
            out << form.Grid().cellValue(r, "RepName").toString();
        return out;
    }
    // The editor with level 99 on file, as the suite keeps it for new queries.
    std::unique_ptr<TfrmUTL971> editor(int function, int recID = 0) {
        if (query("SELECT 1 FROM SysRepAccessLevel WHERE AccessLevel = 99").isEmpty())
            execute("INSERT INTO SysRepAccessLevel (AccessLevel, Description) VALUES (99, N'Every user')");
        auto e = std::make_unique<TfrmUTL971>();
        e->xFunction = function;
        e->xRecID = recID;
        e->FormShow();
        return e;
    }
};

TEST_F(Utl970, TheListShowsTheQueriesOfTheAllowedLevelsAndLevel99OnlyWithoutOthers) {
    struct Case {
        std::initializer_list<int> allowed;
        const char* notes;
        const char* levels;  // the levels whose queries are listed
    } cases[] = {
        {{1, 5}, "'1','5'", "1,5"},      {{1, 2, 4}, "'1','2','4'", "1,2,4"}, {{99}, "'99'", "99"},
        {{}, "'99'", "99"},              {{3, 99}, "'3'", "3"},               {{1, 2, 3, 4, 99}, "'1','2','3','4'", "1,2,3,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        allow(c.allowed);
        TfrmUTL970 form;
        form.FormShow();
        EXPECT_EQ(form.Notes().toPlainText(), QString::fromLatin1(c.notes));
        const QStringList expected = query(QStringLiteral("SELECT RepName FROM SysRepWriter WHERE AccessLevel IN (%1) ORDER BY RepName")
                                               .arg(QLatin1String(c.levels)));
        EXPECT_EQ(listed(form), expected);
    }
    allow({});
    TfrmUTL970 form;
    form.FormShow();
    EXPECT_EQ(listed(form), QStringList{"SUPPLIER ITEMS"}) << "a user with no level but 99 sees the level-99 queries only";
}

TEST_F(Utl970, TheLoggedInUsersLevelsComeFromGroupAndUserRows) {
    TfrmUTL970 form;
    form.FormShow();
    EXPECT_EQ(form.Notes().toPlainText(), "'1','2','4'") << "level 3 is taken away from DEMO at branch 01";
    EXPECT_EQ(listed(form), (QStringList{"ITEMS BY BRANCH", "MOVEMENTS IN DATES", "PERIOD SALES"}));
    EXPECT_TRUE(form.MayMaintain() && form.MayRun()) << "managers hold SYS 51 and 52";
    logIn("01", "CASH1", "CASH");
    TfrmUTL970 cashier;
    cashier.FormShow();
    EXPECT_FALSE(cashier.MayMaintain() || cashier.MayRun()) << "cashiers hold neither SYS 51 nor SYS 52";
    EXPECT_EQ(listed(cashier), QStringList{"ITEMS BY BRANCH"});
    const int before = query("SELECT RecID FROM SysRepWriter").size();
    cashier.ShowDetailForm(1);
    EXPECT_FALSE(cashier.ExecuteQuery());
    EXPECT_EQ(query("SELECT RecID FROM SysRepWriter").size(), before);
}

TEST_F(Utl970, ExecuteOpensARunWindowOfTheCurrentQuery) {
    TfrmUTL970 form;
    form.FormShow();
    std::unique_ptr<QWidget> opened;
    brt_RegisterToolForms();
    sg_SetMdiOpener([&](const QString&, const std::function<QWidget*()>& create, bool, const QString&) {
        opened.reset(create());
        return false;
    });
    ASSERT_TRUE(form.Grid().goFirst());
    ASSERT_TRUE(form.ExecuteQuery());
    auto* run = dynamic_cast<TfrmUTL990*>(opened.get());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(gRetText[1], "ITEMS BY BRANCH");
    EXPECT_EQ(gNewFormTitle, "Stock items of a branch");
    run->FormShow();
    EXPECT_EQ(run->sFlags.left(4), "1000");
    EXPECT_TRUE(gRetText[1].isEmpty()) << "the run window clears the return area once it has read it";
}

TEST_F(Utl970, TheEditorRefusesWhatItsChecksFindWithTheMessage) {
    struct Case {
        const char* name;
        const char* description;
        const char* sql;
        int company, branch, dates, periods;
        const char* message;
    } cases[] = {
        {"", "D", "SELECT 1", 0, 0, 0, 0, "Enter the Query Name"},
        {"Q", " ", "SELECT 1", 0, 0, 0, 0, "Enter the Query Description"},
        {"Q", "D", " \n ", 0, 0, 0, 0, "Enter the Query SQL Statement"},
        {"Q", "D", "SELECT 1 FROM X; delete from STKPrice", 0, 0, 0, 0, "DELETE Statements NOT ALLOWED in SQL"},
        {"Q", "D", "SELECT 1 FROM X; Insert INTO Y VALUES (1)", 0, 0, 0, 0, "INSERT Statements NOT ALLOWED in SQL"},
        {"Q", "D", "SELECT 1\nDELETE\nFROM STKPrice", 0, 0, 0, 0, "DELETE is not allowed in a query: the report writer only reads."},
        {"Q", "D", "DROP TABLE STKPrice", 0, 0, 0, 0, "The query must be one SELECT statement (or WITH ... SELECT)."},
        {"Q", "D", "SELECT * INTO X FROM STKPrice", 0, 0, 0, 0, "INTO is not allowed in a query: the report writer only reads."},
        {"Q", "D", "SELECT 1; SELECT 2", 0, 0, 0, 0, "The query may hold one statement only: a second statement follows \";\"."},
        {"Q", "D", "SELECT * FROM STKTxan WHERE TxDate >= @DATEFROM#", 0, 0, 2, 0, "NO To Date Parameter Specified in the SQL"},
        {"Q", "D", "SELECT * FROM STKTxan WHERE CO = @co#", 1, 0, 0, 0, "NO Company Parameter Specified in the SQL"},
        {"Q", "D", "SELECT * FROM STKMaster WHERE Branch = '@BRANCH#'", 0, 1, 0, 0, "NO Branch Parameter Specified in the SQL"},
        {"Q", "D", "SELECT * FROM STKTxan WHERE AP = @AP#", 0, 0, 0, 2, "NO From Period Parameter Specified in the SQL"},
        {"Q", "D", "SELECT * FROM STKTxan WHERE TxDate = @DATETO#", 0, 0, 1, 0, "NO Transaction Date Parameter Specified in the SQL"},
    };
    const QStringList before = query("SELECT RecID FROM SysRepWriter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        auto e = editor(1);
        e->edName().setText(c.name);
        e->edDescription().setText(c.description);
        e->memSQL().setPlainText(c.sql);
        e->setChoice("Company", c.company);
        e->setChoice("Branch", c.branch);
        e->setChoice("Dates", c.dates);
        e->setChoice("Periods", c.periods);
        EXPECT_FALSE(e->Save());
        EXPECT_EQ(e->StatusText(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(query("SELECT RecID FROM SysRepWriter"), before) << "a refused query is not written";
}

TEST_F(Utl970, AddUpdateAndDeleteWriteTheRowAndANewQueryKeepsLevel99) {
    auto add = editor(1);
    EXPECT_EQ(add->cmbLevel().currentCode(), "99");
    add->edName().setText("Stock of one O'Brien branch");
    add->edDescription().setText("Items of a branch");
    add->memSQL().setPlainText("SELECT StockCode FROM STKMaster\r\nWHERE CO = @CO# AND Branch = @BRANCH#");
    add->setChoice("Branch", 2);
    add->setChoice("Company", 1);
    ASSERT_TRUE(add->Save()) << add->StatusText().toStdString();
    const QStringList row = query("SELECT RecID, RepName, Flags, AccessLevel, DTOUser, SQL FROM SysRepWriter WHERE RepName LIKE 'STOCK OF ONE%'");
    ASSERT_EQ(row.size(), 1);
    const QStringList f = row[0].split('|');
    EXPECT_EQ(f[1], "STOCK OF ONE O'BRIEN BRANCH") << "the name is kept in capitals";
    EXPECT_EQ(f[2], "2001" + QString(46, '0'));
    EXPECT_EQ(f[3], "99");
    EXPECT_EQ(f[4], "DEMO");
    EXPECT_TRUE(f[5].contains("\n")) << "the text is kept with its line breaks";
    const int recID = f[0].toInt();

    auto update = editor(2, recID);
    EXPECT_TRUE(update->edName().isReadOnly());
    EXPECT_EQ(update->choice("Branch"), 2);
    EXPECT_EQ(update->choice("Company"), 1);
    update->edName().setText("RENAMED");
    update->edDescription().setText("Items of one branch");
    ASSERT_TRUE(update->cmbLevel().selectCode("2"));
    ASSERT_TRUE(update->Save()) << update->StatusText().toStdString();
    EXPECT_EQ(query(QStringLiteral("SELECT RepName, Description, AccessLevel FROM SysRepWriter WHERE RecID = %1").arg(recID)),
              QStringList{"STOCK OF ONE O'BRIEN BRANCH|Items of one branch|2"})
        << "an update changes everything but the name";

    auto del = editor(3, recID);
    EXPECT_EQ(del->btnSave().text(), "DELETE");
    EXPECT_EQ(del->StatusText(), "Press [F10] to Delete");
    ASSERT_TRUE(del->Save());
    EXPECT_TRUE(query(QStringLiteral("SELECT RecID FROM SysRepWriter WHERE RecID = %1").arg(recID)).isEmpty());
}

TEST_F(Utl970, ARowWhoseLevelIsNoLongerOnFileCannotBeDeleted) {
    execute("INSERT INTO SysRepWriter (RepName, Description, SQL, Flags, AccessLevel) VALUES (N'OLD', N'Old', N'SELECT 1', "
            "N'0000', 7)");
    const int recID = query("SELECT RecID FROM SysRepWriter WHERE RepName = 'OLD'").value(0).toInt();
    auto del = editor(3, recID);
    EXPECT_FALSE(del->Save());
    EXPECT_EQ(del->StatusText(), "Select Report Access Level");
    EXPECT_EQ(query("SELECT RepName FROM SysRepWriter WHERE RepName = 'OLD'").size(), 1);
}

}  // namespace
