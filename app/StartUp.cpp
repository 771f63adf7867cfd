#include "app/StartUp.h"

#include "app/FingerprintLogIn.h"
#include "app/ShellServices.h"
#include "app/SysLogInForms.h"
#include "app/TfrmMAIN000.h"
#include "channels/Channels.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCommon.h"
#include "core/SysVersion.h"
#include "core/ui/CoreUiServices.h"
#include "core/ui/TfrmBRT003.h"
#include "reporting/lookups/SysCrd.h"
#include "reporting/messaging/SysSendSMS.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "reporting/viewer/TfrmREP000.h"
#include "reports/ReportForms.h"
#include "tools/ToolForms.h"

#include <QGuiApplication>
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysConfig.h"
#include "core/SysFuncGlobal.h"
#include "core/db/DbError.h"

#include <QLocale>
#include <QRegularExpression>

bool CommandLineLogIn::silent() const {
    return !userCode.trimmed().isEmpty() && !password.trimmed().isEmpty() && !companyRecId.trimmed().isEmpty();
}

CommandLineLogIn sg_ParseCommandLine(const QStringList& parameters) {
    CommandLineLogIn c;
    for (int i = 1; i <= 6 && i <= parameters.size(); ++i) c.texts[i] = parameters[i - 1];
    if (c.texts[1].trimmed().isEmpty()) return c;
    int first = 1;
    if (c.texts[1].startsWith(QLatin1Char('%'))) {
        c.hasServerCategory = true;
        c.serverCategory = c.texts[1].mid(1, 10).trimmed();
        first = 2;
    }
    QString* fields[] = {&c.userCode, &c.password, &c.companyRecId, &c.company, &c.branch};
    for (int k = 0; k < 5 && first + k <= 6; ++k) *fields[k] = c.texts[first + k];
    return c;
}

bool sg_IsHeadless(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("--headless"))) return true;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    return platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal"));
}

QStringList sg_ProgramParameters(const QStringList& arguments) {
    QStringList out = arguments.mid(1);
    out.removeAll(QStringLiteral("--headless"));
    return out;
}

// ---- the dialogs without a display ----

void StderrDialogHost::line(const QString& caption, const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString t = text.trimmed();
    t.replace(breaks, QStringLiteral(" / "));
    err_ << caption << ": " << t << Qt::endl;
}

void StderrDialogHost::showError(const ErrorDialogData& d) {
    QString text = QStringLiteral("[%1] %2").arg(d.xErrorNo, d.xMessage.trimmed());
    const QString where = QStringList{d.xPrgName, d.xRoutine}.join(QLatin1Char('.'));
    if (where != QLatin1String(".")) text += QStringLiteral(" (") + where + QLatin1Char(')');
    if (!d.xComment.trimmed().isEmpty()) text += QStringLiteral(" Suggestions / Solutions: ") + d.xComment.trimmed();
    if (!d.xLogMsg.trimmed().isEmpty()) text += QStringLiteral(" Log Message: ") + d.xLogMsg.trimmed();
    line(QStringLiteral("System Error"), text);
}

void StderrDialogHost::showInfo(const QString& message, int) { line(QStringLiteral("System Information Message"), message); }
void StderrDialogHost::showMessage(const QString& message, int) { line(QStringLiteral("System Message"), message); }
void StderrDialogHost::showWarning(const QString& warning, int) { line(QStringLiteral("System Warning"), warning); }

bool StderrDialogHost::askYesNo(const QString& title, const QString& message) {
    line(QStringLiteral("System Prompt"), title + QStringLiteral(": ") + message + QStringLiteral(" -> No"));
    return false;
}

bool StderrDialogHost::confirmPrint(const QString& message) {
    line(QStringLiteral("Print Request"), message + QStringLiteral(" -> No"));
    return false;
}

void StderrDialogHost::showAccessDenied(const QString& errorNo, const QString& program, const QString& routine, int) {
    line(QStringLiteral("Security Access"),
         QStringLiteral("[%1] %2.%3 Contact the System Administrator for Access Rights").arg(errorNo, program, routine));
}

bool StderrDialogHost::showVersionMismatch(const QString& exeVersion, const QString& systemVersion) {
    // As "Press [ENTER] to Close": a newer program records its version and
    // goes on, an older one ends.
    const bool goOn = sg_RecordNewerVersion(exeVersion, systemVersion);
    line(QStringLiteral("BRANTEL : Program Version Mismatch"),
         QStringLiteral("This Program Version %1, System Version %2: %3")
             .arg(exeVersion, systemVersion,
                  goOn ? QStringLiteral("version recorded") : QStringLiteral("The Application will TERMINATE")));
    return goOn;
}

void StderrDialogHost::showErrorBox(const QString& text) { line(QStringLiteral("Error"), text); }
void StderrDialogHost::showStopBox(const QString& caption, const QString& text) { line(caption, text); }

// ---- start-up ----

namespace {

// The program's own formats for everything Qt formats by locale; the
// system's regional settings are left alone.
void setProgramFormats() {
    QLocale formats = QLocale::c();
    formats.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(formats);
}

}  // namespace

bool sg_CommandLineRecID(const CommandLineLogIn& c, int* recID) {
    bool ok = false;
    const int n = c.companyRecId.trimmed().toInt(&ok);
    if (recID) *recID = ok ? n : 0;
    return ok;
}

int sg_StartupBeforeLogIn(const QStringList& parameters, CommandLineLogIn* commandLineOut) {
    setProgramFormats();
    gSuite = QStringLiteral("BRANTEL");
    gModCode = QStringLiteral("REP");
    sg_CreateDataModules();
    sg_InitGlobals();
    const CommandLineLogIn commandLine = sg_ParseCommandLine(parameters);
    if (commandLineOut) *commandLineOut = commandLine;

    if (!sg_ReadMachineConfig()) {
        const QString why = gLastError.trimmed().isEmpty() ? QLatin1String(kNoConfigurationMessage) : gLastError;
        sg_ShowError(QStringLiteral("500001"), why, QStringLiteral("MAIN000"), QStringLiteral("FormShow"));
        return kExitNoConfiguration;
    }
    if (commandLine.hasServerCategory) gServerCategory = commandLine.serverCategory;
    sg_LoadLogInSettings();
    sg_LoadFingerprintSettings();
    brt_RegisterEmbeddedProcedures();
    brt_RegisterReportForms();
    brt_RegisterToolForms();
    sr_InstallReportWindows();
    sg_LoadSiblingPrograms();
    sg_InstallSiblingStarter();
    sg_InstallCoreUiServices(&crd_GetCreditorName);
    sg_InstallChannels();
    // The period edits' buttons of the report forms open the real picker.
    sg_InstallPeriodPicker();
    // The transaction SMS of every recipient kind and of PIN requests, sent
    // on the channel's SMS road.
    syssms_InstallProcessor();

    try {
        if (!cData.ConnectDB_Common()) {
            sg_ShowErrorBox(QStringLiteral("%1.CommonConnect - Failed to connect to database [%2]. Reason: %3")
                                .arg(QLatin1String(kUnitCommon), gCommonDBName,
                                     QStringLiteral("the connection did not open")));
            return kExitNoCommonDatabase;
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowErrorBox(e.message());
        return kExitNoCommonDatabase;
    }

    // A blank title stays blank here: the version check gives it the
    // description recorded for the program. The application keeps its own
    // name until a title is known.
    slc_GetEXETitle(gExeName, gProgramTitle);
    gProgramTitle = gProgramTitle.trimmed();
    sm_GetProgramVersion(gProgramVersion);
    try {
        if (!sg_CheckEXEVersion()) {
            sg_CloseConnections();
            return kExitVersionRefused;
        }
    } catch (const brt::db::DbError&) {
        // The check has shown its own error dialog.
        sg_CloseConnections();
        return kExitVersionRefused;
    }
    gProgramTitle = gProgramTitle.trimmed();
    if (!gProgramTitle.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setApplicationDisplayName(gProgramTitle);
    return kExitOk;
}

QString sg_StartupCompleteLine() {
    return QStringLiteral("%1: user %2 logged in to [%3] company %4 branch %5, period %6, program version %7.")
        .arg(QLatin1String(kStartupCompleteMessage), gUserCode, gDBName.trimmed(), gCO, gBranch, QString::number(gAP),
             gProgramVersion);
}

int sg_RunStartup(const QStringList& parameters, QTextStream& out) {
    CommandLineLogIn commandLine;
    const int code = sg_StartupBeforeLogIn(parameters, &commandLine);
    if (code != kExitOk) return code;
    int result = kExitOk;
    slf_SetFormsAvailable(false);
    {
        TfrmMAIN000 main;
        if (main.LogInAndPrepare(commandLine)) {
            const QString done = sg_StartupCompleteLine();
            out << done << Qt::endl;
            sg_ShowInfo(done, 3000);
        } else {
            result = kExitLogInFailed;
        }
        main.CloseAllMDIChildren();
    }
    sg_CloseConnections();
    return result;
}

void sg_CloseConnections() {
    gData.CloseDB_BRT();
    cData.CloseDB_Common();
    tData.CloseDB_TIL();
}
