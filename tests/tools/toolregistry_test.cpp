// Tool windows by name: every tool of the build registers under its form
// class and opens through the registry, a class nobody registered opens
// nothing, and a tool of a test's own is one file's worth of code.
#include "support/WriterFixture.h"

#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/ToolForms.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// A tool of the test's own: the window and its registration line.
class TfrmTST900 : public QWidget {
public:
    TfrmTST900() {
        setWindowTitle(QStringLiteral("Test Tool"));
        (new QVBoxLayout(this))->addWidget(new QLabel(gNewFormTitle));
    }
};

}  // namespace

BRT_TOOL_FORM(TfrmTST900)

namespace {

class ToolRegistry : public WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        brt_RegisterToolForms();
        sg_SetMdiOpener([this](const QString& formClass, const std::function<QWidget*()>& create, bool alwaysNew,
                               const QString& placement) {
            calls << formClass + (alwaysNew ? QStringLiteral(" new") : QStringLiteral(" any")) + QLatin1Char(' ') + placement;
            opened.reset(create());
            return false;
        });
    }
    void TearDown() override {
        opened.reset();
        sg_UnregisterToolForm(QStringLiteral("TfrmTST900"));
        sg_SetMdiOpener({});
        WriterTest::TearDown();
    }
    QStringList calls;
    std::unique_ptr<QWidget> opened;
};

TEST_F(ToolRegistry, EveryRegisteredToolOpensByName) {
    const QStringList tools = sg_RegisteredToolForms();
    for (const char* cls : {"TfrmCRD103", "TfrmCRD104", "TfrmDEB040A", "TfrmDEB105", "TfrmUTL970", "TfrmUTL990"})
        EXPECT_TRUE(tools.contains(QLatin1String(cls))) << cls << " is not registered";
    // The inputs the enquiries read when they open: an account of the
    // demo for the statements, a query of the writer for its run window.
    const struct {
        const char* cls;
        std::function<void()> inputs;
    } inputs[] = {
        {"TfrmDEB105", [] { gRetText[1] = QStringLiteral("ABE001"); }},
        {"TfrmCRD103", [] { gRetText[1] = QStringLiteral("BLD001"); }},
        {"TfrmUTL990", [] { gRetText[1] = QStringLiteral("ITEMS BY BRANCH"); }},
    };
    for (const QString& cls : tools) {
        SCOPED_TRACE(cls.toStdString());
        for (const auto& in : inputs)
            if (cls == QLatin1String(in.cls)) in.inputs();
        calls.clear();
        OpenMDIChild(cls);
        ASSERT_NE(opened, nullptr) << "nothing opened";
        EXPECT_EQ(calls, QStringList{cls + QStringLiteral(" new ")});
        EXPECT_EQ(QLatin1String(opened->metaObject()->className()), cls);
        opened->setAttribute(Qt::WA_DeleteOnClose, false);
        opened->show();
        QApplication::processEvents();
        EXPECT_TRUE(opened->isVisible());
        opened->close();
        opened.reset();
        for (int i = 0; i < 10; ++i) gRetText[i].clear();
    }
}

TEST_F(ToolRegistry, AClassNobodyRegisteredOpensNothing) {
    EXPECT_FALSE(OpenMDIChild(QStringLiteral("TfrmNOSUCH")));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(sg_RecordedDialogs().join(" ").contains("\"TfrmNOSUCH\" is not available in this version of the program yet."))
        << sg_RecordedDialogs().join(" | ").toStdString();
}

TEST_F(ToolRegistry, AToolInOneFileRegistersAndOpensWithItsInputs) {
    EXPECT_FALSE(sg_HasToolForm("TfrmTST900"));
    brt_RegisterTfrmTST900();
    ASSERT_TRUE(sg_HasToolForm("TfrmTST900"));
    gNewFormTitle = QStringLiteral("Opened by name");
    OpenMDIChild(QStringLiteral("TfrmTST900"), false, QStringLiteral("1"));
    EXPECT_EQ(calls, QStringList{"TfrmTST900 any 1"});
    auto* mine = dynamic_cast<TfrmTST900*>(opened.get());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->findChild<QLabel*>()->text(), "Opened by name");
    EXPECT_TRUE(mine->testAttribute(Qt::WA_DeleteOnClose)) << "the shell's windows go when they close";
    mine->setAttribute(Qt::WA_DeleteOnClose, false);
}

}  // namespace
