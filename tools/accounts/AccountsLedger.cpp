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

namespace {

LedgerFault& faultHook() {
    static LedgerFault hook;
    return hook;
}


void writeFailedChange(const QStringList& statements) {
    const QString path = sg_CompanySQLErrorFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write((statements.join(QStringLiteral(" ;\r\n")) + QStringLiteral(" ;\r\n")).toUtf8());
        f.commit();
    }
}

// A refused guard: not a server error, so no "SQL Error" box.
struct Refused {
    QString reason;
};

int runStep(const LedgerStep& step, int number) {
    if (faultHook()) faultHook()(number, step.sql);
    if (step.expectRows < 0) {
        gData.Brantel.Execute(step.sql);
        return -1;
    }
    const brt::db::ResultSet rs = gData.Brantel.Execute(step.sql + QStringLiteral(" ; SELECT @@ROWCOUNT AS Changed"));
    const int changed = rs.rowCount() ? rs.value(0, 0).toInt() : -1;
    if (changed != step.expectRows) throw Refused{step.refusal};
    return changed;
}

}  // namespace

bool acc_CheckRight(const QString& modCode, int accessNo) { return sfbrt_CheckUserAccess(modCode, accessNo, QStringLiteral("Y")); }

void LedgerChange::add(const QString& sql) {
    for (const QString& line : sql.split(QLatin1Char('\n'))) {
        QString s = line.trimmed();
        while (s.endsWith(QLatin1Char(';'))) s.chop(1);
        if (!s.trimmed().isEmpty()) steps_.push_back({s.trimmed(), -1, QString()});
    }
}

void LedgerChange::guard(const QString& sql, int rows, const QString& refusal) { steps_.push_back({sql, rows, refusal}); }

QStringList LedgerChange::statements() const {
    QStringList out;
    for (const LedgerStep& s : steps_) out << s.sql;
    return out;
}

void acc_SetLedgerFault(LedgerFault fault) { faultHook() = std::move(fault); }

bool acc_RunLedgerChange(const LedgerChange& change, const std::function<bool(LedgerChange& more)>& more) {
    gLastError.clear();
    QStringList done;
    try {
        gData.Brantel.BeginTrans();
    } catch (const brt::db::DbError& e) {
        gLastError = e.message();
        sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + e.message());
        return false;
    }
    try {
        int n = 0;
        for (const LedgerStep& s : change.steps()) {
            done << s.sql;
            runStep(s, n++);
        }
        if (more) {
            LedgerChange extra;
            if (!more(extra)) throw Refused{gLastError};
            for (const LedgerStep& s : extra.steps()) {
                done << s.sql;
                runStep(s, n++);
            }
        }
        gData.Brantel.CommitTrans();
        return true;
    } catch (const Refused& r) {
        gData.Brantel.RollbackTrans();
        gLastError = r.reason;
        return false;
    } catch (const brt::db::DbError& e) {
        gData.Brantel.RollbackTrans();
        gLastError = e.message();
        writeFailedChange(done);
        sg_ShowErrorBox(QStringLiteral("SQL Error") + QLatin1Char('\r') + e.message());
        return false;
    }
}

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

QString acc_AuditRow(const AuditChange& c) {
    TSysAudit row;
    row.Prepare();
    row.CO = gCO;
    row.Branch = gBranch;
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
    row.DTODate = sg_GetDate(0);
    row.DTOTime = sg_GetTime();
    row.DTOUser = gUserCode.isEmpty() ? QStringLiteral("SYSTEM") : gUserCode;
    row.DTOMACID = gMacID.isEmpty() ? QStringLiteral("00000000") : gMacID;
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
