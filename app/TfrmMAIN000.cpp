/*
 * Runs the main window of the report program: it builds toolbar, status bars and menu, logs the
 * user in and hosts the report and tool windows. The constructor works without a session;
 * LogInAndPrepare then fills the panels and sets the rights, the logo and the idle lock from it.
 * Menu items pass through runMenuItem to OpenReportForm, while tools arrive at OpenMDIChild
 * through a registered opener; both number a new window with gFormCounter and record it with
 * AddOpenForm. The active child decides which toolbar buttons are live, and closing the program
 * first asks the open windows to close.
 */
#include "app/TfrmMAIN000.h"

#include "app/ShellServices.h"
#include "app/StartUp.h"
#include "app/SysLogInForms.h"
#include "app/TIdleLock.h"
#include "app/TfrmBRT126.h"
#include "app/TfrmCMN009.h"
#include "app/TfrmCMN012.h"
#include "app/TfrmCMN902.h"
#include "app/TfrmCMN994.h"
#include "app/TfrmCMN997.h"
#include "app/TfrmCMN998.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/PlatformServices.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/SysLoadData.h"
#include "core/SysLogIn.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/TfrmBRT710.h"
#include "core/ui/TfrmCMN100.h"
#include "reporting/forms/ReportFormRegistry.h"
#include "reporting/run/ReportRunLock.h"
#include "ui_TfrmMAIN000.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The six buttons that serve the active child.
const char* const kDependentButtons[] = {"btnMainPrint",        "btnMainGridCustom",  "btnMainGridExcel",
                                         "btnMainGridGroupBox", "btnMainGridColSort", "btnMainGridRestore"};

// Pairs a toolbar command word with the key code that the active child receives.
// SendToolbarCommand uses 0 for "not found", so a real code must not be 0.
struct ToolbarWord {
    const char* word;
    int code;
};
const ToolbarWord kToolbarWords[] = {
    {"PRINT", kKeyPrint},         {"GRIDCUSTOM", kKeyGridCustom}, {"GRIDEXCEL", kKeyGridExcel},
    {"FIND", kKeyFind},           {"GRIDRESTORE", kKeyGridRestore}, {"FIRST", kKeyFirst},
    {"PREVIOUS", kKeyPrevious},   {"NEXT", kKeyNext},             {"LAST", kKeyLast},
    {"GRIDGROUP", kKeyGridGroup}, {"GRIDCOLSORT", kKeyGridColSort},
};

// Dynamic property in which addChild stores a child's class name. The search for a window that is
// already open and the choice of the help text both read it.
constexpr const char* kFormClassProperty = "FormClass";

QPixmap backgroundPicture(const QSize& size, bool withImage) {
    // A pixmap of zero size cannot be painted on, so an empty viewport still gets one pixel.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    pm.fill(QColor(0x4A, 0x4B, 0x4B));
    if (!withImage) return pm;
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x5b, 0x6e, 0x86));
    g.setColorAt(1, QColor(0x2f, 0x37, 0x42));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 18));
    // Starts one height to the left of the picture so that the slanted lines also cover the upper
    // left corner. For 800 x 600 the first line runs from (-600, 600) to (0, 0), the next from
    // (-572, 600) to (28, 0).
    for (int x = -size.height(); x < size.width(); x += 28) p.drawLine(x, size.height(), x + size.height(), 0);
    return pm;
}

// The label sits in no layout, so it has to size itself here; placeLogos moves it later. Mouse
// events pass through it to the workspace behind.
QLabel* logo(QWidget* parent, const QString& html) {
    auto* l = new QLabel(parent);
    l->setText(html);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->adjustSize();
    return l;
}

}  // namespace

// The order of the steps counts: SetMainToolbarButtons dereferences buttons that buildToolbar
// creates, and the switch actions must exist before LogInAndPrepare may disable one of them.
TfrmMAIN000::TfrmMAIN000(QWidget* parent) : QMainWindow(parent), ui(new Ui::TfrmMAIN000) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmMAIN000"));
    pnlMenuBar = ui->pnlMenuBar;
    CompanyStatusBar = ui->CompanyStatusBar;
    HeadOfficeBar = ui->HeadOfficeBar;
    mdiArea = ui->mdiArea;
    MessageStatusBar_ = ui->MessageStatusBar1;
    MessageStatusBar_->setObjectName(QStringLiteral("MessageStatusBar"));
    StatusBar1 = ui->StatusBar1;
    HeadOfficeBar->hide();
    mdiArea->setActivationOrder(QMdiArea::CreationOrder);
    buildToolbar();
    imgBrantel = logo(mdiArea->viewport(),
                      QStringLiteral("<div style='color:white; font-size:30pt; font-weight:bold'>BRANTEL</div>"
                                     "<div style='color:#d8dee8; font-size:12pt'>Retail &amp; Wholesale Business Suite</div>"));
    imgKTV = logo(mdiArea->viewport(), QStringLiteral("<span style='color:#c7cdd6; font-size:10pt'>Reports Module</span>"));
    imgCompany = new QLabel(mdiArea->viewport());
    imgCompany->hide();
    imgKTV->setObjectName(QStringLiteral("imgKTV"));
    imgBrantel->setObjectName(QStringLiteral("imgBrantel"));
    imgCompany->setObjectName(QStringLiteral("imgCompany"));
    // The window's help keyword, and the hint of every part without one.
    setProperty("HelpKeyword", QLatin1String(kMainHelpKeyword));
    setToolTip(QLatin1String(kMainHint));
    buildStatusBars();
    buildMenu();

    acSwopModules = new QAction(QStringLiteral("Swop Modules"), this);
    acSwopModules->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F10));
    acSwopDatabase = new QAction(QStringLiteral("Swop Databases"), this);
    acSwopDatabase->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F11));
    acSwopCompany = new QAction(QStringLiteral("Swop Company"), this);
    acSwopCompany->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F12));
    for (QAction* a : {acSwopModules, acSwopDatabase, acSwopCompany}) {
        // Application-wide shortcuts also answer while a report in a window of its own has the
        // focus. An action has to be added to a widget before its shortcut works, hence addAction
        // for actions that sit in no menu.
        a->setShortcutContext(Qt::ApplicationShortcut);
        addAction(a);
    }
    connect(acSwopModules, &QAction::triggered, this, &TfrmMAIN000::btnSwopModulesClick);
    connect(acSwopDatabase, &QAction::triggered, this, &TfrmMAIN000::btnSwopDatabasesClick);
    connect(acSwopCompany, &QAction::triggered, this, &TfrmMAIN000::CompanyStatusBarClick);
    // F1: the technical notes of the active form (the help keyword's file
    // is not part of this platform).
    auto* help = new QAction(QStringLiteral("Help"), this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &TfrmMAIN000::showFormHelp);

    connect(mdiArea, &QMdiArea::subWindowActivated, this, &TfrmMAIN000::onSubWindowActivated);
    // The services are fetched as a copy, changed in one member and set again, so the other
    // services stay as they were. The lambda holds this window's pointer, and the destructor has
    // to take it out again.
    PlatformServices platform = sg_Platform();
    platform.setMainToolbarButtons = [this](const QString& flags) { SetMainToolbarButtons(flags); };
    sg_SetPlatform(std::move(platform));
    SetMainToolbarButtons(QStringLiteral("NNNNNNNNNN"));
    // The tools and the reports open their windows by class through the
    // registry; they become children of this window.
    sg_SetMdiOpener([this](const QString& formClass, const std::function<QWidget*()>& create, bool alwaysNew,
                           const QString& placement) { return OpenMDIChild(formClass, create, alwaysNew, placement); });

    ExeIdle = new TIdleLock(this);
    connect(ExeIdle, &TIdleLock::lock, this, &TfrmMAIN000::ExeIdleLock);
    announcer_ = new SuiteProgramAnnouncer(this);
    connect(announcer_, &SuiteProgramAnnouncer::raiseRequested, this, [this] {
        // Raising a minimised window does not bring it back to the screen, so it is restored
        // first.
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    });
    placeLogos();
}

TfrmMAIN000::~TfrmMAIN000() {
    // The opener and the toolbar callback capture this window and are held outside it. Both are
    // cleared before anything is torn down, so that a late call cannot reach a window that is half
    // destroyed.
    sg_SetMdiOpener({});
    PlatformServices platform = sg_Platform();
    platform.setMainToolbarButtons = {};
    sg_SetPlatform(std::move(platform));
    // Reports in windows of their own are deleted here. The list holds QPointers, so one that was
    // closed and freed earlier reads as null, and deleting null does nothing.
    for (const QPointer<QWidget>& w : windows_) delete w.data();
    delete ui;
}

// Builds the buttons from one table. The object name is also the key in buttons_, so a renamed
// entry has to be renamed in kDependentButtons and wherever button() is called, since the result
// is used there without a null check.
void TfrmMAIN000::buildToolbar() {
    QHBoxLayout* row = ui->layButtons;
    struct Button {
        const char* name;
        const char* text;
        const char* hint;
        std::function<void()> run;
    };
    const Button list[] = {
        {"btnSwopDatabases", "DB", "[Alt-F11] Swop Databases", [this] { btnSwopDatabasesClick(); }},
        {"btnSwopModules", "Mod", "[Alt-F10] Swop between Brantel Modules", [this] { btnSwopModulesClick(); }},
        {"btnMainPrint", "Print", "Print Screen/Grid", [this] { SendToolbarCommand(QStringLiteral("PRINT")); }},
        {"btnMainGridCustom", "Custom", "", [this] { SendToolbarCommand(QStringLiteral("GRIDCUSTOM")); }},
        {"btnMainGridExcel", "Excel", "Export Grid to Excel", [this] { SendToolbarCommand(QStringLiteral("GRIDEXCEL")); }},
        {"btnMainGridGroupBox", "Group", "Enable/Disable Group Box", [this] { SendToolbarCommand(QStringLiteral("GRIDGROUP")); }},
        {"btnMainGridColSort", "Sort", "Enable/Disable Column Sorting",
         [this] { SendToolbarCommand(QStringLiteral("GRIDCOLSORT")); }},
        {"btnMainGridRestore", "Restore", "Restore Grid after Search",
         [this] { SendToolbarCommand(QStringLiteral("GRIDRESTORE")); }},
        {"btnMainForms", "Forms", "Show/Select an Open Form", [this] { btnMainFormsClick(); }},
        {"btnMainTile", "Tile", "Tile Open Forms", [this] { mdiArea->tileSubWindows(); }},
        {"btnMainCascade", "Cascade", "Cascade Open Forms", [this] { mdiArea->cascadeSubWindows(); }},
        {"btnReportWriter", "Writer", "Open Query Builder Report Writing Tool", [this] { btnReportWriterClick(); }},
        {"btnSystemInfo", "Info", "Switch to the BRANTEL Menu", [this] { btnSystemInfoClick(); }},
        {"btnTeamViewer", "Help", "Brantel TeamViewer Quick Support", [this] { btnTeamViewerClick(); }},
        {"btnInsights", "B.I.", "Brantel Business Insights (B.I. Tools)", [this] { btnInsightsClick(); }},
        {"btnRelease", "Notes", "View Program Upgrade Release Notes", [this] { btnReleaseClick(); }},
        {"btnMainClose", "Exit", "Exit from the System", [this] { close(); }},
    };
    // A button goes in at count - 2, ahead of the row's last two items. With just those two
    // present the first button gets index 0, the next one index 1, and so the table's order is
    // kept.
    for (const Button& b : list) {
        auto* t = new QToolButton(pnlMenuBar);
        t->setObjectName(QLatin1String(b.name));
        t->setText(QLatin1String(b.text));
        t->setToolTip(QLatin1String(b.hint));
        t->setFixedSize(52, 40);
        t->setAutoRaise(true);
        // The connection keeps its own copy of the function, so the local table may go when this
        // method ends.
        connect(t, &QToolButton::clicked, this, b.run);
        buttons_.insert(QLatin1String(b.name), t);
        // The buttons come before the spacer and the module label.
        row->insertWidget(row->count() - 2, t);
    }
    // Panels 0 and 3 are fixed captions; companyPanels fills 1, 2, 4 and 5 by index, so a panel
    // added in between would shift its texts.
    CompanyStatusBar->addPanel(QStringLiteral("Company"), 70);
    CompanyStatusBar->addPanel(QString(), 50);
    CompanyStatusBar->addPanel(QString(), 330);
    CompanyStatusBar->addPanel(QStringLiteral("Branch"), 60);
    CompanyStatusBar->addPanel(QString(), 50);
    CompanyStatusBar->addPanel(QString(), 200, true);
    CompanyStatusBar->setCursor(Qt::PointingHandCursor);
    // The bar's clicks are picked up in eventFilter, not through a signal.
    CompanyStatusBar->installEventFilter(this);
}

// Panel positions are used as numbers elsewhere: eventFilter takes panel 2 of the message bar for
// the day-end logs, and LogInAndPrepare writes panels 0 to 5 of StatusBar1, which are the six
// widths below.
void TfrmMAIN000::buildStatusBars() {
    MessageStatusBar_->addPanel(QString(), 24);
    MessageStatusBar_->addPanel(QString(), 24);
    MessageStatusBar_->addPanel(QStringLiteral("*View Day-End Logs"), 200);
    MessageStatusBar_->addPanel(QString(), 300);
    MessageStatusBar_->addPanel(QString(), 200, true);
    MessageStatusBar_->setButtonPanel(true);
    MessageStatusBar_->installEventFilter(this);
    const int widths[] = {260, 160, 130, 130, 350, 50};
    for (int w : widths) StatusBar1->addPanel(QString(), w);
    StatusBar1->setPanelWidth(5, 50, true);
}

// Builds the top menus first and then walks the flat item list, creating submenus as their paths
// turn up. An item's group is an index into groups_, so the groups must be complete and in the
// same order before the items are read.
void TfrmMAIN000::buildMenu() {
    QMenuBar* bar = menuBar();
    for (const ReportMenuGroup& g : sg_ReportMenuGroups()) {
        QMenu* m = bar->addMenu(QLatin1String(g.caption));
        m->setObjectName(QLatin1String(g.name));
        groups_ << m;
    }
    QHash<QString, QMenu*> subMenus;
    for (const ReportMenuItem& item : sg_ReportMenuItems()) {
        QMenu* parent = groups_.at(item.group);
        QString path;
        for (const QString& part : QString::fromUtf8(item.subMenu).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path += QLatin1Char('/') + part;
            // The group number is part of the key, so submenus of the same name in two groups stay
            // apart. In group 2 the path "Sales/Monthly" gives the keys "2/Sales" and
            // "2/Sales/Monthly".
            const QString key = QString::number(item.group) + path;
            // A reference into the hash: an unknown key inserts a null entry, and the next line
            // fills that same entry. Later items with the same path then find the menu and share
            // it.
            QMenu*& sub = subMenus[key];
            if (!sub) sub = parent->addMenu(part);
            parent = sub;
        }
        if (item.isSeparator()) {
            parent->addSeparator();
            continue;
        }
        QAction* a = parent->addAction(QString::fromUtf8(item.caption));
        if (*item.code) a->setToolTip(QStringLiteral("[%1]").arg(QLatin1String(item.code)));
        // The action and items_ keep a pointer into the item list, not a copy, so that list has to
        // live as long as the menu.
        const ReportMenuItem* ptr = &item;
        connect(a, &QAction::triggered, this, [this, ptr] { runMenuItem(*ptr); });
        items_.append({a, ptr});
    }
    // Exit goes at the end of the last group, which means the group list must not be empty.
    QAction* exit = groups_.last()->addAction(QLatin1String(kExitItemCaption));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

QMenu* TfrmMAIN000::groupMenu(int group) const { return group >= 0 && group < groups_.size() ? groups_.at(group) : nullptr; }

// Returns the first item with this caption. An empty title matches any title, so a caption used
// more than once needs the title to pick the right one.
QAction* TfrmMAIN000::menuItem(const QString& caption, const QString& title) const {
    for (const auto& [action, item] : items_)
        if (QString::fromUtf8(item->caption) == caption && (title.isEmpty() || QString::fromUtf8(item->title) == title))
            return action;
    return nullptr;
}

void TfrmMAIN000::runMenuItem(const ReportMenuItem& item) {
    // The right is checked at the click and not when the menu is built, so an item stays enabled
    // for a user who may not run it.
    if (item.guarded() && !sfbrt_CheckUserAccess(QStringLiteral("REP"), item.accessNo, QStringLiteral("Y"))) return;
    // A check-only item ends after the access check and opens nothing.
    if (item.checkOnly()) return;
    OpenReportForm(QLatin1String(item.code), QString::fromUtf8(item.title));
}

// ---- start-up after the version check ----

bool TfrmMAIN000::LogInAndPrepare(const CommandLineLogIn& commandLine) {
    // Returns false when nobody was logged in, and then leaves the panels, rights and idle lock
    // untouched. With a silent command line that log-in is tried first; otherwise the log-in forms
    // are asked straight away.
    bool loggedIn = false;
    bool refused = false;
    QString reason;
    if (commandLine.silent()) {
        int recID = 0;
        // Set before the attempt, whose result is not known yet. It is read together with
        // !loggedIn, so after a success it has no effect.
        refused = true;
        if (!sg_CommandLineRecID(commandLine, &recID)) {
            sg_ShowMessage(QStringLiteral("The company record id on the command line is not a number: ") +
                               commandLine.companyRecId.trimmed(),
                           0);
        } else {
            try {
                loggedIn = sli_LogIn(commandLine.userCode, commandLine.password, recID, commandLine.company,
                                     commandLine.branch);
            } catch (const brt::db::DbError&) {
                loggedIn = false;  // the raising step showed its dialog
            }
            // Copied now, because the message further down must show the reason of this attempt.
            // After a bad record id it stays empty, as that message has already been shown, and no
            // second one follows.
            reason = gLastError.trimmed();
        }
    }
    // A refused silent log-in falls back to the log-in forms, which say why
    // the user is asked. Where nobody can answer them, the refusal itself is
    // the last word.
    if (!loggedIn && refused && !slf_FormsAvailable()) {
        if (!reason.isEmpty()) sg_ShowMessage(QStringLiteral("System Log-In ERROR\n\n") + reason, 0);
    } else if (!loggedIn) {
        loggedIn = slf_LogIn();
    }
    if (!loggedIn) {
        sg_SetCursor(QStringLiteral("RESET"));
        return false;
    }

    // From here on the session is loaded, and the texts and rights below are taken from its
    // globals.
    companyPanels();
    StatusBar1->setPanelText(0, QStringLiteral(" Connected : ") + sg_GetDate(0) + QStringLiteral(" - ") + sg_GetTime());
    StatusBar1->setPanelText(1, QStringLiteral("User : ") + gUserCode);
    StatusBar1->setPanelText(2, QStringLiteral("Version  :   ") + gProgramVersion);
    StatusBar1->setPanelText(3, QStringLiteral("Period : ") + QString::number(gAP));
    StatusBar1->setPanelText(4, QStringLiteral("Database : ") + gDBName.trimmed() + QStringLiteral("  [") +
                                    gWorkTableSession + QLatin1Char(']'));
    // The same two categories that CompanyStatusBarClick accepts, so the hint is shown to those
    // who can really switch.
    const bool switchable = gBranchCategory == QLatin1String("H") || gBranchCategory == QLatin1String("T");
    StatusBar1->setPanelText(5, switchable ? QStringLiteral("Press  [Alt-F12]  to Switch between Company and/or Branch ")
                                           : QStringLiteral("BRANTEL Software"));
    HeadOfficeBar->setVisible(gBranchCategory == QLatin1String("H"));
    if (!gServerCategory.trimmed().isEmpty()) {
        // Action and button are disabled separately, since the button is not tied to the action.
        // btnSwopModulesClick tests the action as well.
        acSwopModules->setEnabled(false);
        button(QStringLiteral("btnSwopModules"))->setEnabled(false);
    }
    // The report writer runs stored SQL: it follows the user's right from
    // the start, not only after a switch.
    button(QStringLiteral("btnReportWriter"))
        ->setEnabled(sfbrt_GetAccessValue(QStringLiteral("SYS"), 50) == QLatin1String("Y"));
    // Has to be read before placeLogos at the end of this method, which picks the background by
    // it.
    sShowMainImage = sfbrt_GetParamValue(QStringLiteral("SYS"), 161);
    // Hidden first, so that a missing, unreadable or failed picture leaves no logo on the screen.
    imgCompany->hide();
    try {
        // A company database without the picture table has no logo, and that
        // is no error.
        brt::db::Connection* db = gData.Brantel.Native();
        if (db && db->catalogue().tableExists(QStringLiteral("SysRepImages")) && sld_LoadSmallImage(QStringLiteral("IMGLOGO"))) {
            QPixmap pm;
            if (pm.loadFromData(gSharedStream)) {
                // Limits the height to 120 without enlarging: a logo 300 high is scaled to 120,
                // one 80 high stays at 80. The width follows in proportion.
                imgCompany->setPixmap(pm.scaledToHeight(qMin(pm.height(), 120), Qt::SmoothTransformation));
                imgCompany->adjustSize();
                imgCompany->show();
            }
        }
    } catch (const brt::db::DbError&) {
    }
    sg_ClearReturnVars(QString());
    // OpenReportForm compares this date with the current one to notice that the day has changed.
    sLogInDate = sg_GetDate(0);
    const int minutes = sfbrt_Get_LockAppTimer(gExeName);
    // Turned off before the new time is set. A setting of 0 minutes leaves it off; 15 minutes
    // become 900 idle seconds.
    ExeIdle->setEnabled(false);
    if (minutes > 0) {
        ExeIdle->setIdleSeconds(minutes * 60);
        ExeIdle->setEnabled(true);
    }
    CheckDayEndRunning();
    announcer_->announce(gProgramTitle.isEmpty() ? QLatin1String(kApplicationTitle) : gProgramTitle);
    // Repeated now that the picture setting is known and the company logo has its size, as the
    // logo's position depends on its height.
    placeLogos();
    return true;
}

void TfrmMAIN000::companyPanels() {
    CompanyStatusBar->setPanelText(1, gCO);
    CompanyStatusBar->setPanelText(2, gCOName);
    CompanyStatusBar->setPanelText(4, gBranch);
    CompanyStatusBar->setPanelText(5, gBRName);
}

// Rewrites the texts that depend on the session after a change of database. Panel 0 is left alone,
// so it keeps the connection time written at start-up.
void TfrmMAIN000::RefreshStatusBars() {
    companyPanels();
    StatusBar1->setPanelText(1, QStringLiteral("User : ") + gUserCode);
    StatusBar1->setPanelText(2, QStringLiteral("Version  :   ") + gProgramVersion);
    StatusBar1->setPanelText(3, QStringLiteral("Period : ") + QString::number(gAP));
    StatusBar1->setPanelText(4, QStringLiteral("Database : ") + gDBName.trimmed());
    HeadOfficeBar->hide();
    if (gBranchCategory == QLatin1String("H")) HeadOfficeBar->show();
    if (sfbrt_GetAccessValue(QStringLiteral("SYS"), 50) != QLatin1String("Y"))
        button(QStringLiteral("btnReportWriter"))->setEnabled(false);
}

// ---- painting ----

void TfrmMAIN000::placeLogos() {
    if (!mdiArea) return;
    const QSize s = mdiArea->viewport()->size();
    // Anything other than "N" gives the patterned background, including the empty value that holds
    // before the log-in.
    mdiArea->setBackground(QBrush(backgroundPicture(s, sShowMainImage != QLatin1String("N"))));
    // Positions in the window, as its paint places them; the pictures sit
    // on the client area under the toolbar.
    const auto place = [this](QLabel* logo, int left, int top) {
        // The labels are children of the viewport, while the positions are meant in window
        // coordinates. If the viewport begins 90 pixels down the window, a top of 110 becomes 20.
        logo->move(mdiArea->viewport()->mapFrom(this, QPoint(left, top)));
    };
    // In a window of 1000 x 700 this puts imgKTV at (810, 530) and imgBrantel at (250, 110).
    place(imgKTV, width() - 190, height() - 170);
    place(imgBrantel, width() / 2 - 250, 110);
    place(imgCompany, 20, height() - imgCompany->height() - 100);
    // Lowered after each placing so that the pictures stay behind the child windows, which share
    // the same viewport.
    for (QLabel* l : {imgKTV, imgBrantel, imgCompany}) l->lower();
}

void TfrmMAIN000::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeLogos();
}

// ---- children ----

QMdiSubWindow* TfrmMAIN000::subWindowOf(const QWidget* form) const {
    // Gives null for a form that is not a child of the workspace, such as a report in a window of
    // its own.
    for (QMdiSubWindow* s : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (s->widget() == form) return s;
    return nullptr;
}

// Lists the forms inside the frames in the order they were opened, skipping a frame whose form has
// gone. The name hides QObject::children() within this class.
QList<QWidget*> TfrmMAIN000::children() const {
    QList<QWidget*> out;
    for (QMdiSubWindow* s : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (s->widget()) out << s->widget();
    return out;
}

QWidget* TfrmMAIN000::activeChild() const {
    // The current window is still reported while the program itself is not active, for which
    // activeSubWindow() would give null. The toolbar and the idle lock need it then too.
    QMdiSubWindow* s = mdiArea->currentSubWindow();
    return s ? s->widget() : nullptr;
}

void TfrmMAIN000::activateChild(QWidget* form) {
    if (QMdiSubWindow* s = subWindowOf(form)) {
        // Brings a minimised child back to normal size before it is raised; a maximised one
        // returns to normal size as well.
        s->showNormal();
        s->show();
        s->raise();
        mdiArea->setActiveSubWindow(s);
    }
}

// Centres the frame across the workspace at the given top. A frame wider than the workspace gives
// a negative left, which placeInside corrects.
void TfrmMAIN000::placeChild(QMdiSubWindow* sub, int top) {
    const int left = (mdiArea->viewport()->width() - sub->width()) / 2;
    placeInside(sub, QPoint(left, top));
}

void TfrmMAIN000::placeInside(QMdiSubWindow* sub, const QPoint& at, bool asShown) {
    // A window larger than the workspace gets the workspace: its content
    // scrolls or lays itself out there, and no part of it is out of reach.
    // Once shown (its rows laid out, its lists filled) it takes the size it
    // asks for, where there is room.
    const QSize room = mdiArea->viewport()->size();
    if (asShown) {
        // A scrolled body hears of its rows only through the event loop; the
        // hint is asked now.
        for (QScrollArea* body : sub->findChildren<QScrollArea*>()) body->updateGeometry();
        // Each level of layouts passes it on to the one around it.
        for (int level = 0; level < 4; ++level) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // The limits apply in this order on purpose: the size first grows to what the content needs
    // and is then cut to the workspace, so the workspace wins when the two conflict.
    QSize size = sub->size().expandedTo(sub->minimumSizeHint());
    if (asShown) size = size.expandedTo(sub->sizeHint());
    size = size.boundedTo(room);
    if (size != sub->size()) sub->resize(size);
    // The inner max keeps the upper limit from falling below 0, as std::clamp requires. In a
    // workspace of 1000 x 600, a frame of 800 x 500 asked for at (300, -20) lands at (200, 0).
    sub->move(std::clamp(at.x(), 0, std::max(0, room.width() - sub->width())),
              std::clamp(at.y(), 0, std::max(0, room.height() - sub->height())));
}

QMdiSubWindow* TfrmMAIN000::addChild(QWidget* form, const QString& formName) {
    // The number goes into the form's hint, by which btnMainFormsClick finds the form again. The
    // counter is raised here and for reports in windows of their own, so both kinds share one
    // sequence.
    ++gFormCounter;
    form->setProperty(kFormClassProperty, formName);
    sg_SetFormHint(form, gFormCounter);
    // Both the form and its frame are freed on closing, so no caller may keep a plain pointer to
    // either beyond that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdiArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    // A form that closes itself (its own Exit) takes its frame with it; a
    // frame being closed already is gone by the time the deferred delete
    // would run.
    connect(form, &QObject::destroyed, sub, [sub] { sub->deleteLater(); });
    return sub;
}

// Returns true only when a window that was already open has been reused. False means a new window
// as well as a create() that gave nothing, so it must not be read as a failure. With alwaysNew the
// search is skipped.
bool TfrmMAIN000::OpenMDIChild(const QString& formName, const std::function<QWidget*()>& create, bool alwaysNew,
                               const QString& placement) {
    const int w = mdiArea->viewport()->width(), h = mdiArea->viewport()->height();
    if (!alwaysNew) {
        for (QWidget* f : children())
            if (f->property(kFormClassProperty).toString() == formName) {
                QMdiSubWindow* s = subWindowOf(f);
                // A reused window is moved as well: "1" and "2" put it slightly off the centre,
                // any other value centres it near the top. A new window below gets other positions
                // for the same values.
                if (placement == QLatin1String("1"))
                    placeInside(s, QPoint((w - s->width()) / 2 + 10, (h - s->height()) / 2 + 10));
                else if (placement == QLatin1String("2"))
                    placeInside(s, QPoint((w - s->width()) / 2 + 20, (h - s->height()) / 2 + 15));
                else
                    placeChild(s, 5);
                activateChild(f);
                return true;
            }
    }
    QWidget* form = create();
    if (!form) return false;
    QMdiSubWindow* s = addChild(form, formName);
    if (placement == QLatin1String("1"))
        placeInside(s, QPoint((w - s->width()) / 2 + 20, 50));
    else if (placement == QLatin1String("2"))
        placeInside(s, QPoint((w - s->width()) / 2 + 20, 80));
    else
        placeChild(s, 5);
    s->show();
    // What the window filled in when it showed may need more room.
    placeInside(s, s->pos(), true);
    // Activating the frame leads to onSubWindowActivated, which gives the new child its toolbar
    // buttons.
    mdiArea->setActiveSubWindow(s);
    AddOpenForm(formName);
    return false;
}

bool TfrmMAIN000::CloseAllMDIChildren() {
    // Each child runs its own close handler; they are freed once the pending
    // window messages are processed.
    bool all = true;
    // close() stands before the && so that the remaining windows are still asked after one has
    // refused. The result is true only if all of them agreed.
    for (QMdiSubWindow* s : mdiArea->subWindowList(QMdiArea::CreationOrder)) all = s->close() && all;
    // An entry is null once its window was closed and freed, and is passed over.
    for (const QPointer<QWidget>& w : windows_)
        if (w) all = w->close() && all;
    // Runs the pending deletions now instead of on return to the event loop, so forms that closed
    // are gone before the caller goes on, for instance to close the connections.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return all;
}

bool TfrmMAIN000::OpenReportForm(const QString& reportCode, const QString& title) {
    // Read first, so the key counts as it was at the click and not after the date and day-end
    // checks.
    const bool ctrl = sg_CtrlHeld();
    // Asks again while the flag says "Y", so that a day-end that has finished in the meantime
    // clears it.
    if (gDayEndRunning == QLatin1String("Y")) CheckDayEndRunning();
    const QString today = sg_GetDate(0);
    // The dates are compared as text, which relies on a format that sorts in calendar order. The
    // new date is stored before the check, so the check runs once for each change of day.
    if (sLogInDate < today) {
        sLogInDate = today;
        End_Of_Day_Check();
    }
    if (!sg_IsReportCode(reportCode)) return false;
    const ReportFormEntry* entry = sg_FindReportForm(reportCode);
    // A report code whose window is a tool of its own (the statement
    // mailing): the tool's opener numbers and lists it under the title.
    if (!entry && sg_HasToolForm(QStringLiteral("Tfrm") + reportCode)) {
        // The title travels to the opener in a global. It is cleared afterwards so that the next
        // window does not inherit it.
        gNewFormTitle = title;
        ::OpenMDIChild(QStringLiteral("Tfrm") + reportCode, ctrl);
        gNewFormTitle.clear();
        return false;
    }
    if (!entry) {
        sg_ShowInfo(QString::fromLatin1(kReportNotAvailable).arg(title, reportCode), 0);
        return false;
    }
    const QString formClass = QStringLiteral("Tfrm") + reportCode;
    // A held Ctrl opens a further copy. Otherwise an open child of the same class is moved,
    // brought to the front and reported with true.
    if (!ctrl) {
        for (QWidget* f : children())
            if (f->property(kFormClassProperty).toString() == formClass) {
                placeChild(subWindowOf(f), 10);
                activateChild(f);
                return true;
            }
    }
    QWidget* form = entry->create();
    if (!form) return false;
    gNewFormTitle = title;
    // An entry not marked as an MDI child becomes a top-level window. It is kept in windows_ so
    // that CloseAllMDIChildren and the destructor can reach it, and the search above, which goes
    // through the workspace's children, does not find it.
    if (entry->mdiChild) {
        QMdiSubWindow* s = addChild(form, formClass);
        placeChild(s, 10);
        s->show();
        // Placed again after show(), when the content can tell the size it really needs; the
        // position is kept where it still fits.
        placeInside(s, s->pos(), true);
        mdiArea->setActiveSubWindow(s);
    } else {
        ++gFormCounter;
        sg_SetFormHint(form, gFormCounter);
        form->setAttribute(Qt::WA_DeleteOnClose);
        windows_ << form;
        form->show();
    }
    AddOpenForm(reportCode);
    return false;
}

void TfrmMAIN000::onSubWindowActivated(QMdiSubWindow* sub) {
    // Everything goes off first, so that no buttons of the previous child remain when no window is
    // active or the new one takes no toolbar keys.
    SetMainToolbarButtons(QStringLiteral("NNNNNNNNNN"));
    if (!sub || !sub->widget()) return;
    // Only a form that takes the toolbar's keys gets its buttons: what a
    // form without a key handler announces would give buttons that do
    // nothing (the day-end list announces print and the grid tools).
    if (auto* client = dynamic_cast<ToolbarClient*>(sub->widget())) SetMainToolbarButtons(client->toolbarFlags());
}

// ---- toolbar ----

QToolButton* TfrmMAIN000::button(const QString& name) const { return buttons_.value(name); }

// Reads positions 0 to 2 of the flags: print, the five grid buttons, and Excel alone. "YNY"
// enables Print and Excel, "NY" the five grid buttons without Print. A position beyond the end
// counts as "N", so short strings are allowed.
void TfrmMAIN000::SetMainToolbarButtons(const QString& flags) {
    for (const char* name : kDependentButtons) button(QLatin1String(name))->setEnabled(false);
    const auto flag = [&flags](int i) { return i < flags.size() && flags.at(i) == QLatin1Char('Y'); };
    if (flag(0)) button(QStringLiteral("btnMainPrint"))->setEnabled(true);
    if (flag(1))
        for (const char* name : {"btnMainGridCustom", "btnMainGridExcel", "btnMainGridGroupBox", "btnMainGridColSort",
                                 "btnMainGridRestore"})
            button(QLatin1String(name))->setEnabled(true);
    if (flag(2)) button(QStringLiteral("btnMainGridExcel"))->setEnabled(true);
}

// Turns the word into a key code and hands it to the active child. An unknown word, no active
// child or a child that is no ToolbarClient ends it silently.
void TfrmMAIN000::SendToolbarCommand(const QString& command) {
    int code = 0;
    for (const ToolbarWord& w : kToolbarWords)
        if (command == QLatin1String(w.word)) code = w.code;
    if (!code) return;
    QWidget* active = activeChild();
    if (!active) return;
    for (QWidget* f : children())
        if (f == active)
            if (auto* client = dynamic_cast<ToolbarClient*>(f)) client->toolbarKeyPress(this, code);
}

void TfrmMAIN000::btnMainFormsClick() {
    QString number;
    {
        TfrmCMN009 picker(this);
        sg_RunModal(picker);
        number = picker.xFormNo;
    }
    if (number.trimmed().isEmpty()) return;
    // The hint is compared as text. A form that has been closed since the list was shown is simply
    // not found, and nothing happens.
    for (QWidget* f : children())
        if (sg_FormHint(f) == number.trimmed()) {
            placeChild(subWindowOf(f), 10);
            activateChild(f);
            return;
        }
}

// The true stands where OpenReportForm passes the state of the Ctrl key.
void TfrmMAIN000::btnReportWriterClick() { ::OpenMDIChild(QStringLiteral("TfrmUTL970"), true, QString()); }

void TfrmMAIN000::btnSystemInfoClick() {
    TfrmCMN902 form(this);
    sg_RunModal(form);
}

void TfrmMAIN000::btnReleaseClick() {
    TfrmCMN100 notes(this);
    sg_RunModal(notes);
}

QString TfrmMAIN000::helpFormCode() const {
    // The active report's code ("TfrmRST013" gives "RST013"), else the main
    // window's own.
    if (const QWidget* f = activeChild()) {
        // A class name without the "Tfrm" prefix falls through to the main window's code, as does
        // having no active child.
        const QString cls = f->property(kFormClassProperty).toString();
        if (cls.startsWith(QLatin1String("Tfrm"))) return cls.mid(4);
    }
    return QStringLiteral("MAIN000");
}

void TfrmMAIN000::showFormHelp() { sfbrt_ShowFormHelp(helpFormCode()); }

void TfrmMAIN000::btnTeamViewerClick() { sg_StartSiblingProgram(QLatin1String(kRemoteSupportProgram), {}); }

void TfrmMAIN000::btnInsightsClick() {
    sg_StartSiblingProgram(QLatin1String(kInsightsProgram), sg_SessionLogInArguments());
}

// ---- switching ----

// A run processes window messages, so the status bar's switches are live
// during it; moving the session's database or company under it would spoil
// the run.
bool TfrmMAIN000::switchRefusedWhileARunGoesOn() {
    // Both the database and the company switch ask this first. It returns true when the switch has
    // to be dropped, and has then put the reason in the status bar.
    if (!ReportRunLock::busy()) return false;
    sg_SetStatusPanel(QStringLiteral("Error"), ReportRunLock::busyText(), StatusBar1, 1);
    return true;
}

void TfrmMAIN000::btnSwopDatabasesClick() {
    if (switchRefusedWhileARunGoesOn()) return;
    QString chosen;
    {
        TfrmCMN994 form(this);
        sg_RunModal(form);
        // Leaving without a choice returns before the session is touched, so nothing has to be
        // restored.
        if (form.xReturn != QLatin1String("OK") || form.xDBDisplayName.trimmed().isEmpty()) return;
        chosen = form.xDBDisplayName;
    }
    sg_SetCursor(QStringLiteral("BUSY"));
    // VerifyDatabase reads the new database's settings into the session; a
    // refusal puts the old ones back.
    const SessionSnapshot before = sg_CaptureSession();
    bool ok = false;
    try {
        if (!VerifyDatabase(chosen)) {
            sg_RestoreSession(before);
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Invalid Database Selected"), StatusBar1, 1);
            sg_SetCursor(QStringLiteral("RESET"));
            return;
        }
        // Logs the same user in again with the password kept in the session; the company record id
        // is by now the one of the new database.
        ok = sli_LogIn(gUserCode, gUserPassword, gCompanyRecID, QString(), QString());
    } catch (const brt::db::DbError&) {
        // A database error counts as a refused log-in, so the old session is restored on this path
        // too.
        ok = false;
    }
    if (ok) {
        // Open windows are closed after the new log-in has succeeded, so a refused switch leaves
        // the user's windows as they are.
        CloseAllMDIChildren();
        RefreshStatusBars();
    } else {
        // Copied before the session is restored, so that restoring cannot change the text that is
        // about to be shown.
        const QString reason = gLastError;
        sg_RestoreSession(before);
        if (!reason.trimmed().isEmpty()) sg_ShowErrorBox(QStringLiteral("System Log-In ERROR\n\n") + reason);
    }
    sg_SetCursor(QStringLiteral("RESET"));
}

void TfrmMAIN000::CompanyStatusBarClick() {
    // Tested here as well as in the hint, because Alt-F12 and a click on the bar arrive whatever
    // the branch category is.
    if (gBranchCategory != QLatin1String("H") && gBranchCategory != QLatin1String("T")) return;
    if (switchRefusedWhileARunGoesOn()) return;
    {
        TfrmCMN997 form(this);
        sg_RunModal(form);
    }
    // Done whether or not the dialog changed anything, since it just writes the current globals
    // again.
    companyPanels();
}

void TfrmMAIN000::btnSwopModulesClick() {
    // The toolbar button calls this method directly, so the action's state is tested here and
    // serves as the one switch for both ways in.
    if (!acSwopModules->isEnabled()) return;
    TfrmCMN998 form(this);
    sg_RunModal(form);
}

// ---- day-end and idle lock ----

void TfrmMAIN000::CheckDayEndRunning() {
    // Sets the gDayEndRunning flag and the status panel together, so the two agree after each
    // call.
    if (sfbrt_Check_DayEnd_Progress()) {
        gDayEndRunning = QStringLiteral("Y");
        sg_SetStatusPanel(QStringLiteral("Msg"), QStringLiteral("*Day-End Running"), MessageStatusBar_, 1);
    } else {
        sg_ClearStatusPanel(MessageStatusBar_, 1);
        gDayEndRunning = QStringLiteral("N");
    }
}

void TfrmMAIN000::openDayEndList() {
    gNewFormTitle = QStringLiteral("View End-of-Day Logs");
    // Opened with alwaysNew, so each double click on the panel gives a further list and does not
    // reuse an open one.
    OpenMDIChild(QStringLiteral("TfrmBRT126"), [] { return new TfrmBRT126; }, true, QString());
}

void TfrmMAIN000::ExeIdleLock() {
    // Noted before the window is minimised, so that it can come back the way it was.
    const bool wasMaximized = isMaximized();
    showMinimized();
    // A true answer ends here: the window stays minimised and the idle lock is not released.
    if (sg_ShowShutdown(shutdownTickMs_)) return;
    if (wasMaximized)
        showMaximized();
    else
        showNormal();
    // The lock is released once the window is back, and then the child that was in use is brought
    // to the front again.
    ExeIdle->unlock();
    if (QWidget* f = activeChild()) activateChild(f);
}

// ---- events ----

bool TfrmMAIN000::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The window system activates the main window after a modal dialog
        // has gone (an over-ride, a picker), often after the child that the
        // dialog opened: the active child's own buttons stay in force.
        SetMainToolbarButtons(QStringLiteral("NNNNNNNNNN"));
        onSubWindowActivated(mdiArea->currentSubWindow());
    }
    return QMainWindow::event(e);
}

bool TfrmMAIN000::eventFilter(QObject* watched, QEvent* e) {
    if (watched == CompanyStatusBar && e->type() == QEvent::MouseButtonRelease) {
        CompanyStatusBarClick();
        // Returning true keeps the event from the bar itself, so the bar does not handle the click
        // a second time.
        return true;
    }
    if (watched == MessageStatusBar_ && e->type() == QEvent::MouseButtonDblClick) {
        // The position is relative to the bar, because the bar is the object being watched, and so
        // it can be tested against panelRect. A double click on another panel is swallowed without
        // opening anything.
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (MessageStatusBar_->panelRect(2).contains(p)) openDayEndList();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TfrmMAIN000::closeEvent(QCloseEvent* event) {
    // A form that refuses (its run processes window messages, so the menu's
    // Exit is live meanwhile) keeps the program and its connections open.
    if (!CloseAllMDIChildren()) {
        event->ignore();
        return;
    }
    // Reached once every window has agreed to close. The idle lock goes off first, so it cannot
    // strike during the shutdown, and the connections are closed after the forms that may use them
    // are gone.
    ExeIdle->setEnabled(false);
    announcer_->withdraw();
    sg_CloseConnections();
    QMainWindow::closeEvent(event);
}
