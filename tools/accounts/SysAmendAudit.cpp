#include "tools/accounts/SysAmendAudit.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAudit.h"
#include "core/SysFuncBrt.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"

QString sau_TableName, sau_CO, sau_Branch, sau_ModCode, sau_FormCode, sau_Account, sau_StockCode, sau_LinkCode,
    sau_Description1;
QString sau_Result = QStringLiteral("OK");

namespace {

const QString kUnit = QStringLiteral("SysAmendAudit");

bool readImage(BrtQuery& q, const QString& sql, const char* noRowNo, const char* noRowText, const char* errNo,
               const char* errText, const char* routine) {
    q.Close();
    q.SetSQL(sql);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        q.Close();
        sg_ShowError(QLatin1String(errNo), QLatin1String(errText) + kCR + e.message(), kUnit, QLatin1String(routine));
        return false;
    }
    if (q.IsEmpty()) {
        sg_ShowError(QLatin1String(noRowNo), QLatin1String(noRowText), kUnit, QLatin1String(routine));
        return false;
    }
    return true;
}

// Typed compare: numbers as numbers, everything else as exact text.
bool sameValue(const QVariant& a, const QVariant& b) {
    const auto numeric = [](const QVariant& v) {
        const auto id = v.metaType().id();
        return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double || id == QMetaType::UInt ||
               id == QMetaType::ULongLong || id == QMetaType::Float;
    };
    if (numeric(a) && numeric(b)) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

QString asText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.metaType().id() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

}  // namespace

bool sau_IsStampColumn(const QString& column) {
    static const QStringList stamps = {"CO",      "BRANCH",  "STOCKCODE", "LINKCODE",   "ACCOUNT",    "VERSION",    "DTODATE",
                                       "DTOTIME", "DTOUSER", "DTOMACID",  "CREATEDATE", "CREATETIME", "CREATEUSER", "CREATEMACID"};
    return stamps.contains(column.trimmed().toUpper());
}

bool sau_ReadOldRecord(const QString& selectText) {
    return readImage(gData.qryPreAudit, selectText, "990001", "No Pre-Audit Record Found", "990002",
                     "SQL Error reading Pre-Audit Data", "sau_ReadOldRecord");
}

bool sau_ReadNewRecord(const QString& selectText) {
    if (selectText.trimmed().isEmpty()) return false;
    return readImage(gData.qryPostAudit, selectText, "990003", "No POST-Audit Record Found", "990004",
                     "SQL Error reading POSTAudit Data", "sau_ReadNewRecord");
}

bool sau_AuditRows(QStringList& rows) {
    rows.clear();
    sau_Result = QStringLiteral("OK");
    if (sau_CO.trimmed().isEmpty()) sau_CO = gCO;
    if (sau_ModCode.trimmed().isEmpty() || sau_FormCode.trimmed().isEmpty()) {
        sau_Result = QStringLiteral("ModCode is Blank");
        return false;
    }
    const BrtQuery& pre = gData.qryPreAudit;
    const BrtQuery& post = gData.qryPostAudit;
    if (pre.IsEmpty()) {
        sau_Result = QStringLiteral("PRE-Audit Query is Empty");
        return false;
    }
    if (post.IsEmpty()) {
        sau_Result = QStringLiteral("POST-Audit Query is Empty");
        return false;
    }
    const auto& before = pre.Data();
    const auto& after = post.Data();
    const int preRow = pre.RecNo() - 1, postRow = post.RecNo() - 1;
    bool ok = true;
    for (int c = 0; c < before.columnCount(); ++c) {
        const QString name = before.columns()[size_t(c)].name;
        if (sau_IsStampColumn(name)) continue;
        const int pc = after.indexOf(name);
        if (pc < 0) continue;
        const QVariant oldV = before.value(preRow, c), newV = after.value(postRow, pc);
        // A value that appeared or went away is a change too.
        if (oldV.isNull() && newV.isNull()) continue;
        if (oldV.isNull() == newV.isNull() && sameValue(oldV, newV)) continue;
        QString desc;
        if (!sau_TableName.trimmed().isEmpty()) sfbrt_GetColDesc(sau_TableName, name, desc);
        TSysAudit row;
        row.Prepare();
        row.CO = sau_CO;
        row.Branch = sau_Branch;
        row.MODCode = sau_ModCode;
        row.FormCode = sau_FormCode;
        row.Account = sau_Account;
        row.StockCode = sau_StockCode;
        row.LinkCode = sau_LinkCode;
        row.Description1 = sau_Description1;
        row.FieldName = name;
        row.FieldDesc = desc;
        row.OldText = asText(oldV);
        row.NewText = asText(newV);
        row.DTODate = sg_GetDate(0);
        row.DTOTime = sg_GetTime();
        row.DTOUser = gUserCode;
        row.DTOMACID = gMacID;
        QString result;
        row.GenerateSQL(result);
        if (result == QLatin1String("0")) {
            rows << row.ReturnSQL();
        } else {
            sau_Result = result;
            ok = false;
        }
    }
    return ok;
}

bool sau_AmendAudit() {
    QStringList rows;
    const bool built = sau_AuditRows(rows);
    if (rows.isEmpty()) return built;
    sg_ClearSQL();
    for (const QString& r : rows)
        for (const QString& s : sg_StatementLines(r)) sg_AddSQL(s + QStringLiteral(" ;"));
    if (!gData.brt_ExecSQL(1)) {
        sau_Result = QStringLiteral("SQL Error writing the Amendment Audit");
        return false;
    }
    return built;
}
