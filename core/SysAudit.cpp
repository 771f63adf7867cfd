/*
 * Turns one field change into the text of an INSERT for SYSAUDIT and builds the query that lists
 * such rows again; no SQL is run here. A caller resets the gAudit globals with audit_Clear, fills
 * them and calls audit_Write, which copies them into a TSysAudit, adds the company and the date,
 * time, user and machine stamp, and leaves the text in gAuditSQL. The globals keep their values
 * between calls, so without audit_Clear a field of an earlier request ends up in the next row.
 */
#include "core/SysAudit.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"

#include <QLocale>

QString gAuditBranch, gAuditModCode, gAuditFormCode, gAuditAccount, gAuditFieldName, gAuditFieldDesc, gAuditStockCode,
    gAuditLinkCode, gAuditDescription1, gAuditOldText, gAuditNewText;
double gAuditOldValue = 0, gAuditNewValue = 0;
QString gAuditSQL, gAuditError;

namespace {
AuditTrailViewerFn gTrailViewer = nullptr;

QString cut(const QString& s, int width) { return s.left(width); }
// The shortest decimal text that reads back as the same value (12.5).
QString number(double v) {
    // The 'g' format turns to exponent form for very large or small values, such as 1e+20. Text
    // with an 'e' is therefore replaced by that of sg_SqlNumber, while 12.5 stays "12.5".
    const QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    return s.contains(QLatin1Char('e')) ? sg_SqlNumber(v) : s;
}
}  // namespace

// The error code and message are left alone, because GenerateSQL resets both itself.
void TSysAudit::Prepare() {
    CO.clear(), Branch.clear(), MODCode.clear(), FormCode.clear(), Account.clear(), StockCode.clear();
    LinkCode.clear(), Description1.clear(), FieldName.clear(), FieldDesc.clear(), OldText.clear(), NewText.clear();
    OldValue = NewValue = 0;
    DTODate.clear(), DTOTime.clear(), DTOUser.clear(), DTOMACID.clear();
    zReturnSQL.clear();
    zFoundRecID = 0;
}

void TSysAudit::GenerateSQL(QString& result) {
    result = QStringLiteral("0");
    zErrorCode = QStringLiteral("0");
    zErrorMessage.clear();
    const struct {
        const QString& value;
        const char *code, *message;
    } checks[] = {
        {CO, "1", "Company Code is Blank"},        {Branch, "2", "Branch Code is Blank"},
        {MODCode, "3", "Module Code is Blank"},    {DTODate, "4", "TimeStamp DATE is Blank"},
        {DTOTime, "5", "TimeStamp TIME is Blank"}, {DTOUser, "6", "TimeStamp User is Blank"},
        {DTOMACID, "7", "TimeStamp MacID is Blank"},
    };
    // The loop does not stop at the first blank field, so the last one in the table wins: with CO
    // and DTOUser both blank the result is "6 - TimeStamp User is Blank".
    for (const auto& c : checks)
        if (c.value.trimmed().isEmpty()) {
            zErrorCode = QLatin1String(c.code);
            zErrorMessage = QLatin1String(c.message);
        }
    if (zErrorCode != QLatin1String("0")) {
        result = zErrorCode + QStringLiteral(" - ") + zErrorMessage;
        return;
    }
    using W = AuditColumnWidths;
    // The order must match the column list of the INSERT below. Where two limits are given the
    // smaller one counts: Description1 stops at 50 although its column takes 150, and FieldDesc
    // stops at 50, not 200. Cutting comes before quoting, so it cannot remove a closing quote.
    const QStringList values = {
        cut(CO, W::CO),
        cut(Branch, W::Branch),
        cut(MODCode, W::ModCode),
        cut(FormCode, W::FormCode),
        cut(Account, W::Account),
        cut(StockCode, W::StockCode),
        cut(LinkCode, W::LinkCode),
        cut(Description1, qMin(50, W::Description1)),
        cut(FieldName, qMin(50, W::FieldName)),
        cut(FieldDesc, qMin(200, W::FieldDesc)),
        cut(OldText, qMin(200, W::OldText)),
        cut(NewText, qMin(200, W::NewText)),
        number(OldValue),
        number(NewValue),
        cut(DTODate, W::DTODate),
        cut(DTOTime, W::DTOTime),
        cut(DTOUser, W::DTOUser),
        cut(DTOMACID, W::DTOMacID),
    };
    QStringList quoted;
    for (const QString& v : values) quoted << sg_Quoted(v);
    zReturnSQL = QStringLiteral(
                     "INSERT INTO SYSAUDIT ( "
                     "[CO], [Branch], [ModCode], [FormCode], [Account], [StockCode], [LinkCode], [Description1],  "
                     "[FieldName], [Fielddesc], [Oldtext], [Newtext], [OldValue], [NewValue], [DTODate],  "
                     "[DTOTime], [DTOUser], [DTOMacID]   "
                     " ) VALUES ( ") +
                 quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

void audit_Clear() {
    gAuditBranch.clear();
    // The module is preset to the current one, which leaves branch and form code as the fields a
    // caller must set. gAuditSQL is not cleared and still holds the text of the last successful
    // audit_Write.
    gAuditModCode = gModCode;
    gAuditFormCode.clear(), gAuditAccount.clear(), gAuditFieldName.clear(), gAuditFieldDesc.clear();
    gAuditStockCode.clear(), gAuditLinkCode.clear(), gAuditDescription1.clear(), gAuditOldText.clear();
    gAuditNewText.clear();
    gAuditOldValue = gAuditNewValue = 0;
    gAuditError.clear();
}

// Here the first blank field ends the call, unlike in GenerateSQL. After a failure gAuditSQL is
// unchanged, so test the return value before adding it to a batch.
bool audit_Write() {
    if (gAuditBranch.trimmed().isEmpty()) {
        gAuditError = QStringLiteral("Branch Code Blank");
        return false;
    }
    if (gAuditModCode.trimmed().isEmpty()) {
        gAuditError = QStringLiteral("Module Code Blank");
        return false;
    }
    if (gAuditFormCode.trimmed().isEmpty()) {
        gAuditError = QStringLiteral("Form Code Blank");
        return false;
    }
    TSysAudit row;
    row.Prepare();
    row.CO = gCO;
    row.Branch = gAuditBranch;
    row.MODCode = gAuditModCode;
    row.FormCode = gAuditFormCode;
    row.Account = gAuditAccount;
    row.StockCode = gAuditStockCode.left(25);
    row.LinkCode = gAuditLinkCode.left(25);
    row.Description1 = gAuditDescription1.left(50);
    row.FieldName = gAuditFieldName.left(30);
    row.FieldDesc = gAuditFieldDesc.left(50);
    row.OldText = gAuditOldText.left(50);
    row.NewText = gAuditNewText.left(50);
    row.OldValue = gAuditOldValue;
    row.NewValue = gAuditNewValue;
    row.DTODate = sg_GetDate(0);
    row.DTOTime = sg_GetTime();
    row.DTOUser = gUserCode;
    row.DTOMACID = gMacID;
    QString result;
    row.GenerateSQL(result);
    // Reached with a blank company or stamp; an empty gMacID, for example, puts "7 - TimeStamp
    // MacID is Blank" in gAuditError.
    if (result != QLatin1String("0")) {
        gAuditError = result;
        return false;
    }
    gAuditSQL = row.ReturnSQL();
    return true;
}

void audit_SetTrailViewer(AuditTrailViewerFn viewer) { gTrailViewer = viewer; }

bool audit_ShowTrail() {
    // The defaults are written into the globals themselves, so they also apply to a later
    // audit_Write.
    if (gAuditModCode.trimmed().isEmpty()) gAuditModCode = gModCode;
    if (gAuditBranch.trimmed().isEmpty()) gAuditBranch = gBranch;
    if (gAuditFormCode.trimmed().isEmpty()) {
        gLastErrorCode = 99;
        gLastError = QStringLiteral("Form Code is Blank");
        return false;
    }
    // Filled by position, so the order must follow the members of AuditTrailRequest.
    const AuditTrailRequest r{gAuditBranch,   gAuditModCode,   gAuditFormCode, gAuditAccount,
                              gAuditFieldName, gAuditStockCode, gAuditLinkCode, gAuditDescription1};
    // Without an installed viewer nothing is shown and the result is still true: it tells that the
    // request was complete, not that a window opened.
    if (gTrailViewer) gTrailViewer(r);
    return true;
}

// A blank filter is left out of the query, except the branch, which falls back to gBranch. The
// company is always gCO.
QString audit_TrailSQL(const AuditTrailRequest& r) {
    QString sql = QStringLiteral("SELECT * FROM SYSAudit WITH (NOLOCK) ") + QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO);
    sql += QStringLiteral(" AND [Branch] = ") + sg_Quoted(r.xBranch.trimmed().isEmpty() ? gBranch : r.xBranch);
    if (!r.xModCode.trimmed().isEmpty()) sql += QStringLiteral(" AND [ModCode] = ") + sg_Quoted(r.xModCode);
    // Only a '%' at the end selects LIKE: "AB%" finds the accounts starting with AB, while "AB"
    // must match exactly.
    const auto likeOrEqual = [&sql](const char* column, const QString& value) {
        if (value.trimmed().isEmpty()) return;
        sql += QStringLiteral(" AND [%1] %2 ").arg(QLatin1String(column),
                                                  value.endsWith(QLatin1Char('%')) ? QStringLiteral("LIKE")
                                                                                   : QStringLiteral("=")) +
               sg_Quoted(value);
    };
    likeOrEqual("FormCode", r.xFormCode);
    likeOrEqual("Account", r.xAccount);
    likeOrEqual("StockCode", r.xStockCode);
    if (!r.xLinkCode.trimmed().isEmpty()) sql += QStringLiteral(" AND [LinkCode] = ") + sg_Quoted(r.xLinkCode);
    if (!r.xFieldName.trimmed().isEmpty()) sql += QStringLiteral(" AND [FieldName] = ") + sg_Quoted(r.xFieldName);
    sql += QStringLiteral(" ORDER BY [DTODate] DESC , [DTOTime] DESC ");
    return sql;
}
