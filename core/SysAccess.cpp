#include "core/SysAccess.h"
#include "core/LineBreak.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/IniFile.h"
#include "core/SessionState.h"
#include "core/SysConfig.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QDir>
#include <QFileInfo>

namespace {


QString key(const QString& mod, int no) { return mod + QLatin1Char('_') + QString::number(no); }

QString accText(const char* routine) {
    return QStringLiteral("[%1.%2] ").arg(QLatin1String(kUnitSysLoadAccess), QLatin1String(routine));
}

}  // namespace

// ---- settings ----

LogInSettings& sg_LogInSettings() {
    static LogInSettings s;
    return s;
}

bool sg_LoadLogInSettings(const QString& path) {
    const QString file = path.isEmpty() ? QDir(sg_MachineConfigFolder()).filePath(QLatin1String(kProgramSettingsFile)) : path;
    LogInSettings s;
    IniFile ini;
    const bool found = QFileInfo::exists(file) && ini.load(file);
    if (found) {
        const QString section = QStringLiteral("LogIn");
        if (ini.hasKey(section, QStringLiteral("PrivilegedUsers"))) {
            s.privilegedUserCodes.clear();
            for (const QString& code : ini.value(section, QStringLiteral("PrivilegedUsers")).split(QLatin1Char(',')))
                if (!code.trimmed().isEmpty()) s.privilegedUserCodes << code.trimmed();
        }
        s.defaultPassword = ini.value(section, QStringLiteral("DefaultPassword"));
        s.substituteUserCode = ini.value(section, QStringLiteral("SubstituteUserCode"));
        s.substitutePassword = ini.value(section, QStringLiteral("SubstitutePassword"));
        if (ini.hasKey(section, QStringLiteral("VersionBypass")))
            s.versionBypass = ini.value(section, QStringLiteral("VersionBypass")).trimmed().toUpper() == QLatin1String("Y");
    }
    sg_LogInSettings() = s;
    return found;
}

// ---- loading ----

bool acc_LoadAccessRights(const QString& co, const QString& branch, const QString& userCode) {
    if (!acc_Load_AccessControl()) return false;
    AccessDictionary dictionary;
    dictionary.reserve(int(gAccessRules.size()));
    for (const auto& r : gAccessRules) {
        const QString k = key(r->ModCode, r->AccessNo);
        if (!dictionary.contains(k)) dictionary.insert(k, r.get());
    }
    if (!acc_LoadAllAccess_Overrides(dictionary, co, branch, gUserGroup, userCode)) return false;
    return acc_Load_RepAccess(co, branch, userCode);
}

bool acc_Load_AccessControl() {
    gAccessRules.clear();
    BrtQuery q(QStringLiteral("accControl"), &cData.BrantelCommon);
    q.SetSQL(QStringLiteral("SELECT * FROM vcSysAccess WITH (NOLOCK) WHERE [Suite] = :SUITE ORDER BY [ModCode], [AccessNo]"));
    q.SetParam(QStringLiteral("SUITE"), gSuite);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        gLastError = accText("acc_Load_AccessControl") + QStringLiteral("SQL Error reading \"vcSysAccess\".") + kCR +
                     QLatin1Char('"') + e.message() + QStringLiteral("\".");
        return false;
    }
    const bool privileged = sg_LogInSettings().privilegedUserCodes.contains(gUserCode, Qt::CaseSensitive);
    const brt::db::ResultSet& rs = q.Data();
    const int cMod = rs.indexOf(QStringLiteral("ModCode")), cNo = rs.indexOf(QStringLiteral("AccessNo")),
              cName = rs.indexOf(QStringLiteral("AccessName"));
    gAccessRules.reserve(size_t(rs.rowCount()));
    for (int r = 0; r < rs.rowCount(); ++r) {
        auto rule = std::make_unique<TAccessRule>();
        rule->ModCode = rs.value(r, cMod).toString();
        rule->AccessNo = rs.value(r, cNo).toInt();
        rule->AccessName = rs.value(r, cName).toString();
        rule->AccessValue = privileged && rule->ModCode == QLatin1String("UTL") ? QStringLiteral("Y") : QStringLiteral("N");
        gAccessRules.push_back(std::move(rule));
    }
    return true;
}

bool acc_LoadAllAccess_Overrides(AccessDictionary& dictionary, const QString& co, const QString& branch,
                                 const QString& userGroup, const QString& userCode) {
    BrtQuery q(QStringLiteral("accOverrides"), &gData.Brantel);
    q.SetSQL(QStringLiteral(
        "SELECT [ModCode], [AccessNo], [Options], 1 AS Priority FROM SYSGrpAccess WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [UserGroup] = :USERGROUP "
        "UNION ALL "
        "SELECT [ModCode], [AccessNo], [Options], 2 AS Priority FROM SYSUserAccess WITH (NOLOCK) "
        " WHERE [CO] = :CO AND [Branch] = :BRANCH AND [UserCode] = :USERCODE "
        "ORDER BY Priority"));
    q.SetParam(QStringLiteral("CO"), co);
    q.SetParam(QStringLiteral("USERGROUP"), userGroup);
    q.SetParam(QStringLiteral("BRANCH"), branch);
    q.SetParam(QStringLiteral("USERCODE"), userCode);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        gLastError = accText("acc_LoadAllAccess_Overrides") + QStringLiteral("SQL Error loading access overrides. ") +
                     QLatin1Char('"') + e.message() + QStringLiteral("\".");
        return false;
    }
    const brt::db::ResultSet& rs = q.Data();
    for (int r = 0; r < rs.rowCount(); ++r)
        acc_ApplyAccessOverride(dictionary, rs.value(r, 0).toString(), rs.value(r, 1).toInt(), rs.value(r, 2).toString());
    return true;
}

void acc_ApplyAccessOverride(AccessDictionary& dictionary, const QString& modCode, int accessNo,
                             const QString& options) {
    const QString k = key(modCode, accessNo);
    if (TAccessRule* r = dictionary.value(k)) {
        r->AccessValue = options;
        return;
    }
    auto r = std::make_unique<TAccessRule>();
    r->ModCode = modCode;
    r->AccessNo = accessNo;
    r->AccessValue = options;
    dictionary.insert(k, r.get());
    gAccessRules.push_back(std::move(r));
}

bool acc_Load_RepAccess(const QString& co, const QString& branch, const QString& userCode) {
    gRepAccessRules.clear();
    QHash<int, TRepAccessRule*> index;
    const auto fail = [](const char* table, const QString& message) {
        gLastError = accText("acc_Load_RepAccess") + QStringLiteral("SQL Error on %1: %2").arg(QLatin1String(table), message);
        return false;
    };
    BrtQuery q(QStringLiteral("accRep"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysRepAccessLevel WITH (NOLOCK) ORDER BY [AccessLevel]"));
    try {
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int level = q.FieldByName(QStringLiteral("AccessLevel")).AsInteger();
            if (index.contains(level))
                throw brt::db::DbError(QStringLiteral("Duplicate access level %1 in SysRepAccessLevel.").arg(level));
            auto r = std::make_unique<TRepAccessRule>();
            r->AccessLevel = level;
            r->Description = q.FieldByName(QStringLiteral("Description")).AsString();
            index.insert(level, r.get());
            gRepAccessRules.push_back(std::move(r));
        }
    } catch (const brt::db::DbError& e) {
        return fail("SysRepAccessLevel", e.message());
    }
    q.SetSQL(QStringLiteral("SELECT [AccessLevel] FROM SYSGrpRepAccess WITH (NOLOCK) WHERE [UserGroup] = ") +
             sg_Quoted(gUserGroup));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        return fail("SYSGrpRepAccess", e.message());
    }
    for (; !q.Eof(); q.Next())
        if (TRepAccessRule* r = index.value(q.FieldByName(QStringLiteral("AccessLevel")).AsInteger())) r->Allowed = true;
    q.SetSQL(QStringLiteral("SELECT [AccessLevel], [AllowAccess] FROM SYSUserRepAccess WITH (NOLOCK) WHERE [CO] = ") +
             sg_Quoted(co) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(branch) + QStringLiteral(" AND [UserCode] = ") +
             sg_Quoted(userCode));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        return fail("SYSUserRepAccess", e.message());
    }
    for (; !q.Eof(); q.Next())
        if (TRepAccessRule* r = index.value(q.FieldByName(QStringLiteral("AccessLevel")).AsInteger()))
            r->Allowed = q.FieldByName(QStringLiteral("AllowAccess")).AsInteger() == 1;
    return true;
}

// ---- look-ups ----

void sfbrt_GetAccessValue(const QString& modCode, int accessNo, QString& value) {
    value.clear();
    for (const auto& r : gAccessRules)
        if (r->ModCode == modCode && r->AccessNo == accessNo) {
            value = r->AccessValue;
            return;
        }
}

QString sfbrt_GetAccessValue(const QString& modCode, int accessNo) {
    QString v;
    sfbrt_GetAccessValue(modCode, accessNo, v);
    return v;
}

void sfbrt_GetParamValue(const QString& paramCode, int paramNo, QString& value) {
    value.clear();
    for (const auto& p : gParameters)
        if (p->ParamNo == paramNo && p->ParamCode.compare(paramCode, Qt::CaseInsensitive) == 0) {
            value = p->ParamValue;
            return;
        }
}

QString sfbrt_GetParamValue(const QString& paramCode, int paramNo) {
    QString v;
    sfbrt_GetParamValue(paramCode, paramNo, v);
    return v;
}

double sfbrt_GetVATRate(const QString& vatCode, const QString& date) {
    const QString day = date.trimmed().isEmpty() ? sg_GetDate(0) : date;
    for (const auto& v : gVatRates) {
        if (v->FromDate.trimmed().isEmpty()) v->FromDate = QStringLiteral("2000/01/01");
        if (v->ToDate.trimmed().isEmpty()) v->ToDate = QStringLiteral("2100/01/01");
        if (v->VATCode.compare(vatCode, Qt::CaseInsensitive) == 0 && v->FromDate <= day && day <= v->ToDate)
            return v->VATRate;
    }
    return 0;
}

// ---- the check ----

bool sfbrt_CheckUserAccess(const QString& modCode, int accessNo, const QString& showMessage) {
    const QString value = sfbrt_GetAccessValue(modCode, accessNo);
    if (value == QLatin1String("Y")) return true;
    if (value == QLatin1String("S") || value == QLatin1String("F") || value == QLatin1String("G")) {
        if (sfbrt_SupervisorOverride(modCode, accessNo)) return true;
    } else if (value == QLatin1String("D") || value == QLatin1String("W") || value == QLatin1String("V")) {
        if (sfbrt_DoubleOverride(modCode, accessNo)) return true;
    }
    if (showMessage == QLatin1String("Y"))
        sg_ShowAccessDenied(modCode + QStringLiteral(" [") + QString::number(accessNo) + QLatin1Char(']'),
                            QLatin1String(kUnitSysFuncBrantel), QStringLiteral("sfbrt_CheckUserAccess"), 0);
    return false;
}

bool sfbrt_SupervisorOverride(const QString& modCode, int accessNo) {
    TSupervisorOverride form;
    form.xModCode = modCode;
    form.xAccessNo = accessNo;
    form.Show();
    sg_DialogHost().runSupervisorOverride(form);
    return form.xReturn == QLatin1String("OK");
}

bool sfbrt_DoubleOverride(const QString& modCode, int accessNo) {
    TDoubleOverride form;
    form.xModCode = modCode;
    form.xAccessNo = accessNo;
    if (form.Show()) sg_DialogHost().runDoubleOverride(form);
    return form.xReturn == QLatin1String("OK");
}

QString sfbrt_SupervisorGrant(const QString& supervisorCode, const QString& supervisorGroup, const QString& modCode,
                              int accessNo, const GrantReadErrors& errors) {
    QString value = QStringLiteral("N");
    BrtQuery q(QStringLiteral("qrySuperAccess"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [Options] FROM SYSGrpAccess WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [UserGroup] = ") + sg_Quoted(supervisorGroup) + QStringLiteral(" AND [ModCode] = ") +
             sg_Quoted(modCode) + QStringLiteral(" AND [AccessNo] = ") + sg_SqlNumber(accessNo));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errors.groupErrorNo, QStringLiteral("SQL Error on Table: SYSGrpAccess") + kCR + e.message(),
                     errors.program, errors.routine);
        return QStringLiteral("N");
    }
    if (!q.Eof()) value = q.FieldByName(QStringLiteral("Options")).AsString();
    q.SetSQL(QStringLiteral("SELECT [Options] FROM SYSUserAccess WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch) + QStringLiteral(" AND [UserCode] = ") +
             sg_Quoted(supervisorCode) + QStringLiteral(" AND [ModCode] = ") + sg_Quoted(modCode) +
             QStringLiteral(" AND [AccessNo] = ") + sg_SqlNumber(accessNo));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errors.userErrorNo, QStringLiteral("SQL Error on Table: SYSUSERACCESS") + kCR + e.message(),
                     errors.program, errors.routine);
        return QStringLiteral("N");
    }
    if (!q.Eof()) value = q.FieldByName(QStringLiteral("Options")).AsString();
    return value;
}

namespace {
// The supervisor's SysUser row; false with the error dialog shown on an SQL
// error.
bool readSupervisor(const QString& code, BrtQuery& q, const QString& errorNo, const QString& message,
                    const QString& program, const QString& routine) {
    q.SetSQL(QStringLiteral("SELECT [UserCode], [UserPswd], [Supervisor], [UserGroup] FROM SysUser WITH (NOLOCK) "
                            "WHERE [UserCode] = ") +
             sg_Quoted(code));
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(errorNo, message + kCR + e.message(), program, routine);
        return false;
    }
}
}  // namespace

void TSupervisorOverride::Show() {
    xReturn = QStringLiteral("START");
    gRetText[1].clear();
}

QString TSupervisorOverride::Proceed(const QString& code, const QString& password, Focus* focus) {
    const auto refuse = [&](Focus f, const char* text) {
        if (focus) *focus = f;
        return QString::fromLatin1(text);
    };
    if (focus) *focus = Focus::None;
    BrtQuery q(QStringLiteral("qrySuper"), &gData.Brantel);
    if (!readSupervisor(code, q, QStringLiteral("100099"), QStringLiteral("Error Reading SYSUSER"), QStringLiteral("CMN900"),
                        QStringLiteral("btnProceedClick")))
        return refuse(Focus::Code, "Error Reading SYSUSER");
    if (q.Eof()) return refuse(Focus::Code, "The Supervisor Code entered is INVALID");
    sUserCode = q.FieldByName(QStringLiteral("UserCode")).AsString();
    sUserPswd = q.FieldByName(QStringLiteral("UserPswd")).AsString();
    sSupervisor = q.FieldByName(QStringLiteral("Supervisor")).AsString();
    sSuperGroupCode = q.FieldByName(QStringLiteral("UserGroup")).AsString();
    const bool passwordOk = sUserPswd.trimmed() == password.trimmed();
    sUserPswd.clear();  // not kept beyond the comparison
    if (!passwordOk) return refuse(Focus::Password, "The password entered is INVALID");
    if (sSupervisor != QLatin1String("Y")) return refuse(Focus::Code, "The code entered is NOT a Supervisor");
    const QString grant = sfbrt_SupervisorGrant(code, sSuperGroupCode, xModCode, xAccessNo,
                                                {QStringLiteral("100102"), QStringLiteral("100102"),
                                                 QStringLiteral("CMN900"), QStringLiteral("LoadSuperAccess")});
    if (grant == QLatin1String("Y") || grant == QLatin1String("G")) {
        xReturn = QStringLiteral("OK");
        return QString();
    }
    gPendingLogText = QStringLiteral("Module [") + xModCode + QStringLiteral("] Access No. [") + QString::number(xAccessNo) +
                      QLatin1Char(']');
    const QString text =
        QStringLiteral("The Supervisor User Code DOES NOT have sufficient rights to grant access for this Security Request");
    sg_ShowError(QStringLiteral("100414"), text, QStringLiteral("CMN900"), QStringLiteral("btnProceed"));
    xReturn = QStringLiteral("ERROR");
    return refuse(Focus::Code, "The Supervisor User Code DOES NOT have sufficient rights to grant access for this Security Request");
}

bool TDoubleOverride::Show() {
    xReturn = QStringLiteral("START");
    xAuthUser1.clear();
    xAuthUser2.clear();
    gRetText[1].clear();
    gRetText[2].clear();
    sSuperUser1.clear(), sSuperPswd1.clear(), sUserGroup1.clear();
    sSuperUser2.clear(), sSuperPswd2.clear(), sUserGroup2.clear();
    if (xAccessNo == 0) {
        sg_ShowError(QStringLiteral("100412"), QStringLiteral("No Access ID was passed for Verification"),
                     QStringLiteral("CMN901"), QStringLiteral("FormShow"));
        return false;
    }
    return true;
}

QString TDoubleOverride::VerifySupervisor(int n, const QString& code1, const QString& code2, const QString& password) {
    const QString code = n == 1 ? code1 : code2;
    if (n == 2 && code1.trimmed() == code2.trimmed()) return QStringLiteral("Both Supervisor Codes cannot be the same");
    BrtQuery q(QStringLiteral("qrySuper"), &gData.Brantel);
    if (!readSupervisor(code, q, QStringLiteral("100411"), QStringLiteral("SQL Error on Table: SYSUSER"),
                        QStringLiteral("CMN901"), QStringLiteral("btnOKClick")))
        return QStringLiteral("SQL Error on Table: SYSUSER");
    if (q.Eof()) return QStringLiteral("Supervisor %1 Code entered is Invalid").arg(n);
    const QString stored = q.FieldByName(QStringLiteral("UserPswd")).AsString();
    const QString group = q.FieldByName(QStringLiteral("UserGroup")).AsString();
    (n == 1 ? sSuperUser1 : sSuperUser2) = q.FieldByName(QStringLiteral("UserCode")).AsString();
    (n == 1 ? sUserGroup1 : sUserGroup2) = group;
    if (stored != password) return QStringLiteral("Password for Supervisor %1 is INVALID").arg(n);
    const QString grant = sfbrt_SupervisorGrant(code, group, xModCode, xAccessNo,
                                                {QStringLiteral("100413"), QStringLiteral("100414"),
                                                 QStringLiteral("CMN901"), QStringLiteral("Allowed_To_OverRide")});
    if (grant == QLatin1String("Y") || grant == QLatin1String("V")) return QString();
    return n == 1 ? QStringLiteral("Supervisor 1 is NOT ALLOWED to Grant Access here")
                  : QStringLiteral("Supervisor 2 is NOT ALLOWED to Grant Access Here");
}

QString TDoubleOverride::Proceed(const QString& code1, const QString& password1, const QString& code2,
                                 const QString& password2, int* focusSupervisor) {
    QString status = VerifySupervisor(1, code1, code2, password1);
    if (!status.isEmpty()) {
        if (focusSupervisor) *focusSupervisor = 1;
        return status;
    }
    status = VerifySupervisor(2, code1, code2, password2);
    if (!status.isEmpty()) {
        if (focusSupervisor) *focusSupervisor = 2;
        return status;
    }
    xReturn = QStringLiteral("OK");
    xAuthUser1 = gRetText[1] = code1;
    xAuthUser2 = gRetText[2] = code2;
    return QString();
}
