// Every report form and tool window fits a 1366x768 screen: opened in the
// main window of that size, its frame lies inside the workspace and its
// content is not squeezed below what its layout needs (a taller content
// scrolls or lays itself out in the room there is).
#include "support/ShellFixture.h"

#include "app/ReportMenu.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>

using namespace shelltest;

namespace {

const QStringList kDemo = {"DEMO", "DEMO1", "1"};

class ScreenFit : public Shell {
protected:
    // What does not fit of the window just opened; empty when it fits.
    QString misfit(QWidget* form) {
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = main->subWindowOf(form);
        const QRect area = main->mdiArea->viewport()->rect();
        const QRect frame = sub ? sub->geometry() : form->frameGeometry();
        QStringList out;
        if (!area.contains(frame))
            out << QStringLiteral("its frame %1x%2 at %3,%4 leaves the workspace %5x%6")
                       .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()).arg(area.width()).arg(area.height());
        const QSize need = form->minimumSizeHint(), has = form->size();
        if (need.height() > has.height() || need.width() > has.width())
            out << QStringLiteral("its content needs %1x%2 and has %3x%4").arg(need.width()).arg(need.height()).arg(has.width()).arg(has.height());
        // What scrolls does so for want of room, not while the workspace has
        // a line of it to spare.
        const int line = form->fontMetrics().height();
        for (const QScrollArea* panel : form->findChildren<QScrollArea*>()) {
            if (!panel->isVisible() || !panel->widget()) continue;
            const QSize content = panel->widget()->sizeHint(), shown = panel->viewport()->size();
            const bool lower = content.height() > shown.height() && frame.height() < area.height() - line;
            const bool narrower = content.width() > shown.width() && frame.width() < area.width() - line;
            if (lower || narrower)
                out << QStringLiteral("%1 shows %2x%3 of %4x%5 with room to spare")
                           .arg(panel->objectName()).arg(shown.width()).arg(shown.height()).arg(content.width()).arg(content.height());
        }
        return out.join(QStringLiteral("; "));
    }
    void fitTheScreen() {
        main->showNormal();
        main->setGeometry(0, 0, 1366, 768);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScreenFit, EveryReportFormFitsTheScreen) {
    ASSERT_TRUE(startWith(kDemo));
    fitTheScreen();
    ASSERT_LE(main->mdiArea->viewport()->height(), 768);
    QStringList misfits;
    int opened = 0;
    for (const QString& code : sg_ReportDispatchCodes()) {
        main->OpenReportForm(code, code);
        const QList<QWidget*> open = main->children();
        if (open.size() == 1) {
            ++opened;
            const QString m = misfit(open.first());
            if (!m.isEmpty()) misfits << code + ": " + m;
        }
        main->CloseAllMDIChildren();
        takeDialogs();
    }
    EXPECT_EQ(opened, sg_ReportDispatchCodes().size());
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " forms do not fit:\n" << misfits.join("\n").toStdString();
}

TEST_F(ScreenFit, EveryToolWindowFitsTheScreen) {
    ASSERT_TRUE(startWith(kDemo));
    fitTheScreen();
    // A tool that asks something modal on its way is answered with a no.
    sg_SetModalRunner([](QDialog&) { return 0; });
    QStringList misfits;
    int opened = 0;
    for (const QString& cls : sg_RegisteredToolForms()) {
        sg_ClearReturnVars(QString());
        // The statements open on an account of the demo.
        gRetText[1] = cls.startsWith("TfrmCRD") ? "CAP001" : "ABE001";
        ::OpenMDIChild(cls, true);
        const QList<QWidget*> open = main->children();
        if (!open.isEmpty()) {
            ++opened;
            const QString m = misfit(open.last());
            if (!m.isEmpty()) misfits << cls + ": " + m;
        }
        main->CloseAllMDIChildren();
        takeDialogs();
    }
    sg_SetModalRunner({});
    EXPECT_GT(opened, 10);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.size() << " tool windows do not fit:\n" << misfits.join("\n").toStdString();
}

}  // namespace
