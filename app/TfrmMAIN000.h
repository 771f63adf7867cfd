#pragma once
// The main window "BRANTEL : Reports Module": an MDI frame whose children are
// the report forms and tools, with the report menu, the toolbar that serves
// the active child, the company, message and session status bars, the
// switching actions, the day-end indicator and the idle lock.
#include "app/ReportMenu.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class MessageStatusBar;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class SuiteProgramAnnouncer;
class TIdleLock;
struct CommandLineLogIn;
namespace Ui {
class TfrmMAIN000;
}

inline constexpr const char* kMainCaption = "BRANTEL : Reports Module";
inline constexpr const char* kMainHelpKeyword = "28000";
inline constexpr const char* kMainHint = "Press F1 for more help.";
inline constexpr const char* kReportNotAvailable =
    "The report \"%1\" (%2) is not available in this version of the program yet.";

class TfrmMAIN000 : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMAIN000(QWidget* parent = nullptr);
    ~TfrmMAIN000() override;

    // The start-up sequence after the version check: the log-in (silent or
    // through the forms), the status bars, logo, idle lock and day-end
    // indicator. False: the program ends (the reason was shown).
    bool LogInAndPrepare(const CommandLineLogIn& commandLine);
    void RefreshStatusBars();

    // ---- children ----
    bool OpenReportForm(const QString& reportCode, const QString& title);
    // Opens (or brings back, unless alwaysNew) a child made by `create`;
    // `formName` is its class name in the open-forms list. True when an open
    // one was brought back.
    bool OpenMDIChild(const QString& formName, const std::function<QWidget*()>& create, bool alwaysNew,
                      const QString& placement);
    // True when every child closed: a form whose run is going on refuses.
    bool CloseAllMDIChildren();
    QList<QWidget*> children() const;  // the child forms in order of opening
    QWidget* activeChild() const;
    void activateChild(QWidget* form);
    QMdiSubWindow* subWindowOf(const QWidget* form) const;

    // ---- menu ----
    // The menu action of an item by its caption (the first match, or the
    // match of the title when two items share a caption).
    QAction* menuItem(const QString& caption, const QString& title = QString()) const;
    QMenu* groupMenu(int group) const;
    void runMenuItem(const ReportMenuItem& item);

    // ---- toolbar ----
    void SetMainToolbarButtons(const QString& flags);
    void SendToolbarCommand(const QString& command);
    void btnMainFormsClick();
    void btnReportWriterClick();
    void btnSystemInfoClick();
    void btnReleaseClick();
    void btnTeamViewerClick();
    void btnInsightsClick();
    // F1: the form whose technical notes are shown, and showing them.
    QString helpFormCode() const;
    void showFormHelp();
    QToolButton* button(const QString& name) const;

    // ---- switching ----
    void btnSwopDatabasesClick();
    void CompanyStatusBarClick();
    void btnSwopModulesClick();

    // ---- day-end and idle lock ----
    void CheckDayEndRunning();
    void openDayEndList();
    void ExeIdleLock();
    TIdleLock* idleLock() const { return ExeIdle; }
    // Tick of the shutdown countdown (1000 ms; tests shorten it).
    void setShutdownTickMs(int ms) { shutdownTickMs_ = ms; }

    MessageStatusBar* CompanyStatusBar = nullptr;
    MessageStatusBar* MessageStatusBar_ = nullptr;
    MessageStatusBar* StatusBar1 = nullptr;
    QLabel* HeadOfficeBar = nullptr;
    QMdiArea* mdiArea = nullptr;
    QAction* acSwopModules = nullptr;
    QAction* acSwopDatabase = nullptr;
    QAction* acSwopCompany = nullptr;
    QString sShowMainImage, sLogInDate;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool switchRefusedWhileARunGoesOn();
    void buildMenu();
    void buildToolbar();
    void buildStatusBars();
    void placeLogos();
    void companyPanels();
    void placeChild(QMdiSubWindow* sub, int top);
    void placeInside(QMdiSubWindow* sub, const QPoint& at, bool asShown = false);
    QMdiSubWindow* addChild(QWidget* form, const QString& formName);
    void onSubWindowActivated(QMdiSubWindow* sub);

    Ui::TfrmMAIN000* ui;
    QWidget* pnlMenuBar = nullptr;
    QLabel *imgKTV = nullptr, *imgBrantel = nullptr, *imgCompany = nullptr;
    QHash<QString, QToolButton*> buttons_;
    QList<QMenu*> groups_;
    QList<QPair<QAction*, const ReportMenuItem*>> items_;
    TIdleLock* ExeIdle = nullptr;
    SuiteProgramAnnouncer* announcer_ = nullptr;
    QList<QPointer<QWidget>> windows_;  // top-level report windows (not children)
    int shutdownTickMs_ = 1000;
};
