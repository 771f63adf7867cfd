#include "tools/accounts/AccountsLedger.h"

#include "core/DataModules.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/IniFile.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysConfig.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>
#include <cmath>

bool acc_CheckRight(const QString& modCode, int accessNo) { return sfbrt_CheckUserAccess(modCode, accessNo, QStringLiteral("Y")); }

bool acc_PeriodOpen(int ap) {
    if (ap <= 0) return false;
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT [APOpen] FROM SysAP WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [AP] = ") + sg_SqlNumber(ap));
        return rs.rowCount() > 0 && rs.value(0, 0).toString().trimmed().toUpper() == QLatin1String("Y");
    } catch (const brt::db::DbError&) {
        return false;
    }
}

QString& acc_AdministratorMarker() {
    static QString marker;
    return marker;
}

bool acc_IsAdministrator(const QString& superCardNo) {
    const QByteArray a = acc_AdministratorMarker().toUtf8();
    const QByteArray b = superCardNo.toUtf8();
    if (a.isEmpty()) return false;
    // Every byte is looked at whatever the first difference, so the time
    // taken tells nothing about the marker.
    unsigned diff = unsigned(a.size() ^ b.size());
    for (qsizetype i = 0; i < a.size(); ++i) diff |= unsigned(uchar(a[i]) ^ uchar(i < b.size() ? b[i] : 0));
    return diff == 0;
}

void acc_LoadAccountsSettings(const QString& path) {
    const QString file = path.isEmpty() ? QDir(sg_MachineConfigFolder()).filePath(QLatin1String(kProgramSettingsFile)) : path;
    acc_AdministratorMarker().clear();
    IniFile ini;
    if (QFileInfo::exists(file) && ini.load(file))
        acc_AdministratorMarker() = ini.value(QStringLiteral("Accounts"), QStringLiteral("AdministratorMarker")).left(7);
}

QString acc_AuditRow(const AuditChange& c) { return acc_AuditRow(acc_ToolSession(), c); }

QString acc_AuditRow(const ToolSession& s, const AuditChange& c) {
    TSysAudit row;
    row.Prepare();
    row.CO = s.co;
    row.Branch = s.branch;
    row.MODCode = c.modCode;
    row.FormCode = c.formCode;
    row.Account = c.account;
    row.Description1 = c.docKey;
    row.FieldName = c.fieldName;
    row.FieldDesc = c.fieldDesc;
    row.OldText = c.oldText;
    row.NewText = c.newText;
    row.OldValue = c.oldValue;
    row.NewValue = c.newValue;
    row.DTODate = s.date;
    row.DTOTime = s.time;
    row.DTOUser = s.userCode.isEmpty() ? QStringLiteral("SYSTEM") : s.userCode;
    row.DTOMACID = s.macID.isEmpty() ? QStringLiteral("00000000") : s.macID;
    QString result;
    row.GenerateSQL(result);
    return result == QLatin1String("0") ? row.ReturnSQL() : QString();
}

bool acc_OpenTool(MessageStatusBar* bar, const QString& formClass, const QString& what) {
    if (!sg_HasToolForm(formClass)) {
        acc_NotYetAvailable(bar, what);
        return false;
    }
    OpenMDIChild(formClass);
    return true;
}

int gRecID = 0;

double acc_Cents(double v) { return std::round(v * 100.0) / 100.0; }

int gRefreshEnquiry = 0;

void acc_NotYetAvailable(MessageStatusBar* bar, const QString& what) {
    sg_SetStatusPanel(QStringLiteral("Warn"), what + QStringLiteral(" is not available in this version"), bar, 1);
}

QString acc_StatusText(const MessageStatusBar* bar, int panel) {
    if (!bar || panel >= bar->panelCount()) return QString();
    if (bar->panelStyle(panel) == MessageStatusBar::PanelStyle::OwnerDraw) return sg_StatusMessage(panel).text;
    return bar->panelText(panel);
}
