// The technical notes of the tool windows (F1): every window of the tools,
// those the workspace opens by name and the modal ones they open, has its
// notes, and the notes list exactly the window's shortcut keys. A key the
// window reads in its own key handler is given in the table beside it.
#include "support/AccountsFixture.h"

#include "core/Dialogs.h"
#include "core/SysFuncGlobal.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/TfrmBRT710.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "tools/ToolForms.h"
#include "tools/accounts/TfrmBRT034.h"
#include "tools/accounts/TfrmCRD099.h"
#include "tools/accounts/TfrmCRD199.h"
#include "tools/accounts/TfrmCRD199A.h"
#include "tools/accounts/TfrmDEB105A.h"
#include "tools/accounts/TfrmDEB199.h"
#include "tools/mailing/TfrmBRT038.h"
#include "tools/stock/TfrmSTK299A.h"
#include "tools/writer/TfrmUTL971.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <memory>
#include <set>

namespace {

using Keys = std::set<QString>;

// "Ctrl+Return" as the notes write it: "Ctrl-Enter".
QString noted(const QKeySequence& k) {
    // PortableText gives the same key names in each locale, so the result can be compared with the
    // stored notes. Return and the keypad's Enter both come out as "Enter" and count as one key.
    return k.toString(QKeySequence::PortableText).replace('+', '-').replace(QLatin1String("Return"), QLatin1String("Enter"));
}

// Gathers the keys from two places: the actions owned by the window or anything below it, and
// those merely added to the window, which may have another owner. An action found both ways counts
// once, because the result is a set.
Keys shortcutsOf(const QWidget& w) {
    Keys out;
    for (const QAction* a : w.findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            if (!k.isEmpty()) out.insert(noted(k));
    for (const QAction* a : w.actions())
        for (const QKeySequence& k : a->shortcuts())
            if (!k.isEmpty()) out.insert(noted(k));
    return out;
}

// The notes are read through cData.BrantelCommon, not the company database that the fixture's
// query() reads. common() is public because expectNotes, a free function, calls it.
class TechnicalNotes : public AccountsTest {
public:
    // The first column of each row, trimmed so that padding in a stored value can't make two equal
    // keys differ.
    static QStringList common(const QString& sql) {
        QStringList out;
        const brt::db::ResultSet rs = cData.BrantelCommon.OpenDataSet(sql);
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString().trimmed();
        return out;
    }
protected:
    static QString description(const QString& code) {
        // With no row, value(0) yields an empty string, so the caller's comparison fails instead
        // of reading past the end of the list.
        return common("SELECT Description FROM vcHelpHdr WHERE FormCode = " + sg_Quoted(code)).value(0);
    }
};

// The keys a window reads in its own key handler, by form code.
const std::map<QString, Keys> kHandledKeys = {
    {"UTL970", {"Enter", "Ins", "Ctrl-Enter", "Del", "Esc"}},
    {"UTL971", {"F10", "Enter", "Esc"}},
    {"UTL990", {"F10", "Esc"}},
};

// A modal window's own Esc (it rejects) is one of its keys.
const std::set<QString> kDialogs = {"DEB105A", "DEB199", "CRD099", "CRD199", "CRD199A", "BRT034", "STK299A", "UTL971", "BRT038"};

// Compares the two sets in both directions. With window keys {Esc, F10} and notes {Esc, F1}, F10
// is reported as missing and F1 as stale. The checks are EXPECTs, so one bad window doesn't stop
// the caller's loop.
void expectNotes(const QString& code, const QWidget& w, const Keys& ownKeys) {
    SCOPED_TRACE(code.toStdString());
    const QString hdr = TechnicalNotes::common("SELECT COUNT(*) FROM vcHelpHdr WHERE FormCode = " + sg_Quoted(code)).value(0);
    EXPECT_EQ(hdr, "1") << "the window has no notes";
    Keys keys = shortcutsOf(w);
    keys.insert(ownKeys.begin(), ownKeys.end());
    if (kDialogs.count(code)) keys.insert("Esc");
    // From here on this set hides the function noted(), so the window's keys have to be collected
    // before it.
    Keys noted;
    for (const QString& k : TechnicalNotes::common("SELECT Shortcut FROM vcHelpDetl WHERE Type = 'S' AND FormCode = " + sg_Quoted(code)))
        noted.insert(k);
    QStringList missing, stale;
    for (const QString& k : keys)
        if (!noted.count(k)) missing << k;
    for (const QString& k : noted)
        if (!keys.count(k)) stale << k;
    EXPECT_TRUE(missing.isEmpty()) << "keys without a note: " << missing.join(", ").toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "notes of keys the window lacks: " << stale.join(", ").toStdString();
}

TEST_F(TechnicalNotes, EveryToolWindowOfTheWorkspaceListsItsKeys) {
    brt_RegisterToolForms();
    std::unique_ptr<QWidget> opened;
    // Takes ownership of the created window. The lambda refers to a local of this test, so it must
    // not be called once the body ends; TearDown removes it.
    sg_SetMdiOpener([&](const QString&, const std::function<QWidget*()>& create, bool, const QString&) {
        opened.reset(create());
        return false;
    });
    const QStringList tools = sg_RegisteredToolForms();
    // A lower bound, so that an empty registry can't let the loop pass without checking a window.
    ASSERT_GE(tools.size(), 13);
    for (const QString& cls : tools) {
        sg_ClearReturnVars(QString());
        // Without this, a form that never reaches the opener would leave the previous window here
        // and pass the null check below.
        opened.reset();
        OpenMDIChild(cls);
        ASSERT_NE(opened, nullptr) << cls.toStdString();
        // The unique_ptr owns the window; if closing it also deleted it, it would be freed twice.
        opened->setAttribute(Qt::WA_DeleteOnClose, false);
        // Drops the four-letter class prefix: "TfrmUTL970" gives "UTL970".
        const QString code = cls.mid(4);
        const auto handled = kHandledKeys.find(code);
        expectNotes(code, *opened, handled == kHandledKeys.end() ? Keys{} : handled->second);
    }
}

TEST_F(TechnicalNotes, EveryModalToolWindowListsItsKeysAndF1ShowsThem) {
    const struct {
        const char* code;
        std::function<QWidget*()> make;
        bool offersNotes;  // F1 of its own
    } cases[] = {
        {"DEB105A", [] { return new TfrmDEB105A; }, true},
        {"DEB199", [] { return new TfrmDEB199; }, true},
        {"CRD099", [] { return new TfrmCRD099; }, true},
        {"CRD199", [] { return new TfrmCRD199; }, true},
        {"CRD199A", [] { return new TfrmCRD199A; }, true},
        {"BRT034", [] { return new TfrmBRT034; }, true},
        {"STK299A", [] { return new TfrmSTK299A; }, false},
        {"UTL971", [] { return new TfrmUTL971; }, false},
        {"BRT038", [] { return new TfrmBRT038; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        sg_ClearReturnVars(QString());
        std::unique_ptr<QWidget> w(c.make());
        const auto handled = kHandledKeys.find(c.code);
        expectNotes(c.code, *w, handled == kHandledKeys.end() ? Keys{} : handled->second);
        if (!c.offersNotes) continue;
        // F1 opens the notes of the window's own code.
        QString shown;
        // Receives the dialog in place of a modal loop. If another kind of dialog opens, or none,
        // shown stays empty and the last check fails.
        sg_SetModalRunner([&](QDialog& d) {
            if (auto* notes = dynamic_cast<TfrmBRT710*>(&d)) shown = notes->xFormCode;
            return 0;
        });
        QAction* help = nullptr;
        for (QAction* a : w->actions())
            if (a->shortcut() == QKeySequence(Qt::Key_F1)) help = a;
        ASSERT_NE(help, nullptr);
        // trigger() below bypasses the key event, so the context that lets F1 work with the focus
        // in a child widget is checked separately.
        EXPECT_EQ(help->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        help->trigger();
        // The runner refers to shown, which ends with this pass of the loop.
        sg_SetModalRunner({});
        EXPECT_EQ(shown, c.code);
    }
}

// The notes name the window as its title does.
TEST_F(TechnicalNotes, TheNotesNameTheWindow) {
    // The same six windows that have an F1 of their own in the test above.
    const struct {
        const char* code;
        std::function<QWidget*()> make;
    } cases[] = {
        {"DEB105A", [] { return new TfrmDEB105A; }}, {"DEB199", [] { return new TfrmDEB199; }},
        {"CRD099", [] { return new TfrmCRD099; }},   {"CRD199", [] { return new TfrmCRD199; }},
        {"CRD199A", [] { return new TfrmCRD199A; }}, {"BRT034", [] { return new TfrmBRT034; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<QWidget> w(c.make());
        EXPECT_EQ(description(c.code), w->windowTitle());
    }
}

}  // namespace
