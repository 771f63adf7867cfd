// The report menu against what the build holds and what the demo user may
// do: every report code opens its own form (a form that drops out of the
// build fails here, not on a user's screen), the statement mailing opens
// from its menu item, and the demo user holds the right of every menu item
// at every branch of both companies it may log in to.
#include "support/ShellFixture.h"

#include "app/ReportMenu.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysLogIn.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>

using namespace shelltest;

namespace {

const QStringList kDemo = {"DEMO", "DEMO1", "1"};

class MenuForms : public Shell {
protected:
    // The form a code opened: the window's form class.
    static QString formClassOf(QWidget* w) { return w ? w->property("FormClass").toString() : QString(); }
    void closeAll() {
        main->CloseAllMDIChildren();
        QCoreApplication::processEvents();
    }
};

TEST_F(MenuForms, EveryReportCodeOpensItsOwnForm) {
    ASSERT_TRUE(startWith(kDemo)) << takeDialogs().join(" / ").toStdString();
    QString title;
    for (const QString& code : sg_ReportDispatchCodes()) {
        SCOPED_TRACE(code.toStdString());
        for (const ReportMenuItem& i : sg_ReportMenuItems())
            if (!i.isSeparator() && QLatin1String(i.code) == code) title = QString::fromUtf8(i.title);
        takeDialogs();
        main->OpenReportForm(code, title);
        const QStringList said = takeDialogs();
        EXPECT_FALSE(said.join("\n").contains("not available")) << said.join(" / ").toStdString();
        const QList<QWidget*> open = main->children();
        ASSERT_EQ(open.size(), 1) << code.toStdString() << " opened no window of its own";
        EXPECT_EQ(formClassOf(open.first()), "Tfrm" + code);
        closeAll();
        ASSERT_TRUE(main->children().isEmpty()) << code.toStdString() << " stayed open";
    }
}

TEST_F(MenuForms, TheStatementMailingOpensFromItsMenuItem) {
    ASSERT_TRUE(startWith(kDemo));
    QAction* item = main->menuItem("&Statements (E-Mail)", "Debtors Statements");
    ASSERT_NE(item, nullptr);
    takeDialogs();
    item->trigger();
    const QList<QWidget*> open = main->children();
    ASSERT_EQ(open.size(), 1) << takeDialogs().join(" / ").toStdString();
    EXPECT_EQ(formClassOf(open.first()), "TfrmRDR006");
    EXPECT_TRUE(main->subWindowOf(open.first())->isVisible());
    // One entry in the open-forms list, under the menu's title.
    ASSERT_EQ(gOpenForms.size(), 1u);
    EXPECT_EQ(gOpenForms.back()->FormTitle, "Debtors Statements");
    // A second choice brings the same window back.
    item->trigger();
    EXPECT_EQ(main->children().size(), 1);
    EXPECT_EQ(gOpenForms.size(), 1u);
}

TEST_F(MenuForms, TheDemoUserHoldsTheRightOfEveryMenuItem) {
    ASSERT_TRUE(startWith(kDemo));
    struct LogIn {
        int recId;
        const char *company, *branch;
    } logIns[] = {{1, "01", "01"}, {1, "01", "02"}, {1, "01", "03"}, {1, "01", "HO"}, {2, "02", "01"}, {2, "02", "HO"}};
    for (const LogIn& l : logIns) {
        SCOPED_TRACE(std::string(l.company) + "/" + l.branch);
        ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", l.recId, l.company, l.branch)) << gLastError.toStdString();
        ASSERT_EQ(gBranch, l.branch);
        QStringList refused;
        for (const ReportMenuItem& i : sg_ReportMenuItems())
            if (!i.isSeparator() && i.guarded() && sfbrt_GetAccessValue("REP", i.accessNo) != "Y")
                refused << QStringLiteral("%1 (REP %2: %3)").arg(QString::fromUtf8(i.caption)).arg(i.accessNo).arg(sfbrt_GetAccessValue("REP", i.accessNo));
        EXPECT_TRUE(refused.isEmpty()) << refused.join(", ").toStdString();
    }
    // And through the menu: Back Order List opens without a question.
    ASSERT_TRUE(sli_LogIn("DEMO", "DEMO1", 1, "01", "01"));
    takeDialogs();
    main->menuItem("Back Order List")->trigger();
    EXPECT_EQ(main->children().size(), 1) << takeDialogs().join(" / ").toStdString();
    EXPECT_TRUE(takeDialogs().isEmpty());
}

}  // namespace
