#pragma once
// What a report form and the shell share: report forms register a factory
// under their report code, the shell's dispatcher creates them from it.
// The shell installs the toolbar handler at start-up, so a form can set the
// main toolbar's buttons without knowing the main window.
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

// Creates a new, unshown instance of a report form (no parent: the shell
// puts it into the main window).
using ReportFormFactory = std::function<QWidget*()>;

struct ReportFormEntry {
    ReportFormFactory create;
    // An ordinary window instead of a child of the main window: the
    // dispatcher never finds an open one and creates another each time.
    bool mdiChild = true;
};

// Registers (or replaces) the form of a report code. Call from an explicit
// registration routine at start-up; static registration objects are dropped
// by the linker.
void sg_RegisterReportForm(const QString& reportCode, ReportFormFactory factory, bool mdiChild = true);
void sg_UnregisterReportForm(const QString& reportCode);
// Null when no form is registered for the code.
const ReportFormEntry* sg_FindReportForm(const QString& reportCode);
QStringList sg_RegisteredReportForms();

// ---- tool windows ----
// The enquiry and maintenance tools and the report writer register under
// their form class ("TfrmDEB105"); the shell and the reports open them by
// that name, never through their headers.
void sg_RegisterToolForm(const QString& formClass, ReportFormFactory factory);
void sg_UnregisterToolForm(const QString& formClass);
bool sg_HasToolForm(const QString& formClass);
QStringList sg_RegisteredToolForms();

// What puts a window into the main window: the shell installs its own (the
// form's class, a factory for a new one, always-new, placement).
using MdiOpener = std::function<bool(const QString& formClass, const std::function<QWidget*()>& create, bool alwaysNew,
                                     const QString& placement)>;
void sg_SetMdiOpener(MdiOpener opener);
// Opens the registered tool window of a class as a child of the main window:
// unless alwaysNew an open one of the class comes back (true); otherwise a
// new one, numbered and listed (false). The caller fills the shared return
// area and gNewFormTitle first, as the window reads them when it shows.
// Without a shell the window shows on its own. A class nobody registered
// opens nothing: "<class>" is not available in this version of the program
// yet.
bool OpenMDIChild(const QString& formClass, bool alwaysNew = true, const QString& placement = QString());
// Puts a window made by its opener into the main window the same way (a
// tool's own child, built with its inputs).
void sg_OpenMdiWindow(QWidget* form);

// Registers a tool window class under its own name; one line at the end of
// the tool's file. The build collects the registrations of tools/ (call
// brt_RegisterToolForms() of tools/ToolForms.h at start-up).
#define BRT_TOOL_FORM(Class)                                                                  \
    void brt_Register##Class() {                                                            \
        sg_RegisterToolForm(QStringLiteral(#Class), [] {                                      \
            QWidget* w = new Class;                                                          \
            w->setAttribute(Qt::WA_DeleteOnClose);                                           \
            return w;                                                                        \
        });                                                                                  \
    }

// The main toolbar's pseudo key codes (124 print .. 134 column sorting).
enum ToolbarKey : int {
    kKeyPrint = 124,
    kKeyGridCustom = 125,
    kKeyGridExcel = 126,
    kKeyFind = 127,
    kKeyGridRestore = 128,
    kKeyFirst = 129,
    kKeyPrevious = 130,
    kKeyNext = 131,
    kKeyLast = 132,
    kKeyGridGroup = 133,
    kKeyGridColSort = 134,
};

// A child window that reacts to the main toolbar. A child that does not
// derive from it has no key-press handler and is passed over by the relay.
class ToolbarClient {
public:
    virtual ~ToolbarClient() = default;
    // The flags the shell applies when the child becomes active
    // ("NNNNNNNNNN": none of the toolbar functions).
    virtual QString toolbarFlags() const { return QStringLiteral("NNNNNNNNNN"); }
    // A pressed toolbar button; sender is the main window.
    virtual void toolbarKeyPress(QObject* sender, int key) = 0;
};

// Sets the six buttons that depend on the active child from "Y"/"N" flags:
// 1 print; 2 customise, Excel, group box, column sorting and restore;
// 3 Excel. Does nothing until the main window installs the platform's
// setMainToolbarButtons (core/PlatformServices.h).
void SetMainToolbarButtons(const QString& flags);

// The open-forms list (gOpenForms) and the window number every child
// carries as its Hint.
void AddOpenForm(const QString& formName);
void RemoveOpenForm(const QString& formNumberText);
// A child's Hint: its number as decimal text (empty when not numbered).
QString sg_FormHint(const QWidget* form);
void sg_SetFormHint(QWidget* form, int number);
