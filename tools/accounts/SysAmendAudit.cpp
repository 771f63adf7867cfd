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
#include "tools/accounts/LedgerAction.h"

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

QStringList sau_ChangedColumns(const RowImage& pre, const RowImage& post) {
    QStringList out;
    for (const auto& [name, oldV] : pre.columns) {
        if (sau_IsStampColumn(name) || !post.has(name)) continue;
        const QVariant newV = post.value(name);
        // A value that appeared or went away is a change too.
        if (oldV.isNull() && newV.isNull()) continue;
        if (oldV.isNull() == newV.isNull() && sameValue(oldV, newV)) continue;
        out << name;
    }
    return out;
}

bool sau_CompareImages(const ToolSession& session, const AmendAuditKey& key, const RowImage& pre, const RowImage& post,
                       const QHash<QString, QString>& descriptions, QStringList& rows, QString& result) {
    rows.clear();
    result = QStringLiteral("OK");
    if (key.modCode.trimmed().isEmpty() || key.formCode.trimmed().isEmpty()) {
        result = QStringLiteral("ModCode is Blank");
        return false;
    }
    bool ok = true;
    for (const QString& name : sau_ChangedColumns(pre, post)) {
        const QVariant oldV = pre.value(name), newV = post.value(name);
        TSysAudit row;
        row.Prepare();
        row.CO = key.co.trimmed().isEmpty() ? session.co : key.co;
        row.Branch = key.branch;
        row.MODCode = key.modCode;
        row.FormCode = key.formCode;
        row.Account = key.account;
        row.StockCode = key.stockCode;
        row.LinkCode = key.linkCode;
        row.Description1 = key.description1;
        row.FieldName = name;
        for (auto d = descriptions.begin(); d != descriptions.end(); ++d)
            if (d.key().compare(name, Qt::CaseInsensitive) == 0) row.FieldDesc = d.value();
        row.OldText = asText(oldV);
        row.NewText = asText(newV);
        row.DTODate = session.date;
        row.DTOTime = session.time;
        row.DTOUser = session.userCode;
        row.DTOMACID = session.macID;
        QString generated;
        row.GenerateSQL(generated);
        if (generated == QLatin1String("0")) {
            rows << row.ReturnSQL();
        } else {
            result = generated;
            ok = false;
        }
    }
    return ok;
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
    const RowImage before = RowImage::of(pre.Data(), pre.RecNo() - 1), after = RowImage::of(post.Data(), post.RecNo() - 1);
    QHash<QString, QString> descriptions;
    if (!sau_TableName.trimmed().isEmpty())
        for (const QString& column : sau_ChangedColumns(before, after)) {
            QString desc;
            sfbrt_GetColDesc(sau_TableName, column, desc);
            descriptions.insert(column, desc);
        }
    ToolSession session = acc_ToolSession();
    return sau_CompareImages(session, {sau_TableName, sau_CO, sau_Branch, sau_ModCode, sau_FormCode, sau_Account, sau_StockCode, sau_LinkCode,
                                       sau_Description1},
                             before, after, descriptions, rows, sau_Result);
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
