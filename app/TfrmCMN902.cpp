/*
 * Shows the session's user, workstation and database details and starts a few maintenance actions
 * from buttons or shortcut keys. The constructor connects the actions and calls FormShow, which
 * copies the session globals into line edits found by object name and reads the database version
 * from SYSDBConfig. The connection page is filled only while a substitute user code is set and is
 * otherwise removed. The actions reload parameters and rights, upgrade the till database, or open
 * a further dialog on top of this one.
 */
#include "app/TfrmCMN902.h"

#include "app/ShellServices.h"
#include "app/ShellWidgets.h"
#include "app/TfrmCMN999B.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/SysAccess.h"
#include "core/SysFuncBrt.h"
#include "core/SysParams.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/TfrmBRT950.h"
#include "tilldb/SysTillDBMods.h"
#include "ui_TfrmCMN902.h"

#include <QRegularExpression>
#include <QShortcut>

QString sg_MaskConnectString(const QString& connectString) {
    // A value may be braced (and then hold ";"), or run to the next ";".
    static const QRegularExpression password(QStringLiteral("(Password=)(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // For example, Password={a;b}}c};Server=x becomes Password=********;Server=x: the doubled }}
    // counts as part of the value, and the match ends at the single closing brace. The braced form
    // is tried first, since the plain one would stop at the ; inside the braces and leave the rest
    // readable.
    QString out = connectString;
    out.replace(password, QStringLiteral("\\1********"));
    return out;
}

TfrmCMN902::TfrmCMN902(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCMN902>()) {
    ui->setupUi(this);
    ui->chkKeepAlive->setEnabled(false);
    shell::addFormPanels(ui->StatusBar1, QStringLiteral("CMN902"), QStringLiteral("Machine & System Information"));
    // One table drives both the button and its key, so a new action needs only one entry here.
    const struct {
        QPushButton* button;
        QKeySequence key;
        void (TfrmCMN902::*run)();
    } actions[] = {
        {ui->btnRefresh, QKeySequence(Qt::Key_F5), &TfrmCMN902::btnRefreshClick},
        {ui->btnUpgrade, QKeySequence(Qt::Key_F7), &TfrmCMN902::btnUpgradeClick},
        {ui->btnPassword, QKeySequence(Qt::Key_F9), &TfrmCMN902::btnPasswordClick},
        {ui->btnParams, QKeySequence(Qt::ALT | Qt::Key_5), &TfrmCMN902::btnParamsClick},
    };
    for (const auto& a : actions) {
        connect(a.button, &QPushButton::clicked, this, a.run);
        connect(new QShortcut(a.key, this), &QShortcut::activated, this, a.run);
    }
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    FormShow();
}

// Defined here rather than in the header because unique_ptr needs the complete Ui::TfrmCMN902 to
// delete it, and the header only forward declares that type.
TfrmCMN902::~TfrmCMN902() = default;

// The name must match a line edit's object name in the form; an unknown name is ignored without
// notice. The cursor goes to 0 so that a long value shows its beginning.
void TfrmCMN902::setField(const char* name, const QString& value) {
    if (auto* e = findChild<QLineEdit*>(QLatin1String(name))) {
        e->setText(value);
        e->setCursorPosition(0);
    }
}

QString TfrmCMN902::field(const QString& name) const {
    const auto* e = findChild<QLineEdit*>(name);
    return e ? e->text() : QString();
}

bool TfrmCMN902::keepAliveTicked() const { return ui->chkKeepAlive->isChecked(); }
QString TfrmCMN902::keepAliveCaption() const { return ui->chkKeepAlive->text(); }
bool TfrmCMN902::connectionPageShown() const { return ui->pgcMain->indexOf(ui->tabConnections) >= 0; }

void TfrmCMN902::FormShow() {
    setField("edMacID", gMacID);
    setField("edUser", gUserCode + QStringLiteral(" - ") + gUserName);
    setField("edMACAddress", gMACAddress);
    setField("edUserGroup", gUserGroup);
    setField("edIPAddress", gIPAddress);
    setField("edWindowsUser", gWinUserName);
    setField("edDBName", gDBName);
    setField("edDBHost", gDBHost);
    setField("edTillDBName", gLocalDBName);
    setField("edTillDBHost", gLocalHost);
    // Blanked first so that a failed query or an empty table leaves these two empty, not with
    // values from an earlier call.
    setField("edDBVersion", QString());
    setField("edUpgradeDate", QString());
    BrtQuery q(QStringLiteral("qryDBConfig"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SYSDBConfig WITH (NOLOCK) "));
    try {
        q.Open();
        if (!q.Eof()) {
            setField("edDBVersion", q.FieldByName(QStringLiteral("DBVersion")).AsString());
            setField("edUpgradeDate", q.FieldByName(QStringLiteral("DBUpdateDate")).AsString());
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SYSDBConfig :-") + kCR + e.message(),
                     QStringLiteral("CMN902"), QString());
    }
    // With parameter 184 at "Y" and 185 holding "30", the caption reads "Keep Alive ( 30 Minutes
    // )"; otherwise 185 is not read.
    const bool keepAlive = sfbrt_GetParamValue(QStringLiteral("SYS"), 184) == QLatin1String("Y");
    ui->chkKeepAlive->setChecked(keepAlive);
    ui->chkKeepAlive->setText(keepAlive ? QStringLiteral("   Keep Alive ( ") +
                                              sfbrt_GetParamValue(QStringLiteral("SYS"), 185).trimmed() +
                                              QStringLiteral(" Minutes )")
                                        : QStringLiteral("   Keep Alive"));
    // The connections are shown only while the substitute log-in is in
    // force; the password never is.
    if (gSubstituteUserCode.trimmed().isEmpty()) {
        const int page = ui->pgcMain->indexOf(ui->tabConnections);
        // removeTab takes the page out of the tab control without deleting it; a later call then
        // finds index -1 and skips this step.
        if (page >= 0) ui->pgcMain->removeTab(page);
        return;
    }
    const struct {
        const char* prefix;
        const QString &driver, &host, &db, &connect;
    } groups[] = {
        {"Common", gCommonConnector, gCommonHost, gCommonDBName, gCommonConnectString},
        {"Brantel", gDBConnector, gDBHost, gDBName, gCompanyConnectString},
        {"Till", gLocalConnector, gLocalHost, gLocalDBName, gTillConnectString},
    };
    for (const auto& g : groups) {
        // The prefix builds the object names: "Till" fills edTillDriver, edTillHost, edTillDBName
        // and edTillConnectString.
        const QString p = QLatin1String(g.prefix);
        setField(("ed" + p + "Driver").toLatin1().constData(), g.driver);
        setField(("ed" + p + "Host").toLatin1().constData(), g.host);
        setField(("ed" + p + "DBName").toLatin1().constData(), g.db);
        setField(("ed" + p + "ConnectString").toLatin1().constData(), sg_MaskConnectString(g.connect));
    }
}

void TfrmCMN902::btnRefreshClick() {
    par_LoadSystemParameters(gCO, gBranch);
    acc_LoadAccessRights(gCO, gBranch, gUserCode);
    sg_ShowMessage(QStringLiteral("Parameters and Settings have been refreshed"), 0);
}

void TfrmCMN902::btnUpgradeClick() {
    if (!sg_AskYesNo(QStringLiteral("Local Database Upgrade"), QStringLiteral("Upgrade Local Database ?"))) return;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    sg_SetCursor(QStringLiteral("SQL"));
    sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Upgrading Local Database. Please wait....."), ui->StatusBar1, 1);
    brt::tilldb::TillUpgradeResult r;
    // Kept apart from r because an exception leaves r as default constructed, which says nothing
    // about the pass; raised is therefore tested first.
    bool raised = false;
    try {
        r = brt::tilldb::UpgradeTillDatabase();
    } catch (const brt::db::DbError&) {
        raised = true;  // the pass showed its own dialog
    }
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    sg_SetCursor(QStringLiteral("RESET"));
    // A pass that did not complete is not reported as done.
    if (raised || !r.ok()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Upgrading Local Database. FAILED"), ui->StatusBar1, 1);
        // Names at most the first three failed steps, so five failures show three, joined by "; ".
        sg_ShowWarning(QStringLiteral("The Local DB Upgrade did NOT complete: ") +
                           (raised ? QStringLiteral("the pass stopped") : r.failedSteps().mid(0, 3).join(QStringLiteral("; "))),
                       0);
    } else {
        sg_SetStatusPanel(QStringLiteral("Msg"), QStringLiteral("Upgrading Local Database. COMPLETE"), ui->StatusBar1, 1);
        sg_ShowMessage(QStringLiteral("Local Database Upgraded"), 0);
    }
    accept();
}

void TfrmCMN902::btnPasswordClick() {
    TfrmCMN999B form(this);
    form.xUserCode = gUserCode;
    // xUserCode has to be set before FormShow; when that returns false the dialog is not run at
    // all.
    if (!form.FormShow()) return;
    sg_RunModal(form);
}

void TfrmCMN902::btnParamsClick() {
    TfrmBRT950 form(this);
    sg_RunModal(form);
}
