/*
 * Builds the INSERT for a print-audit row and, through the spa_ functions, fills it from the
 * session and runs it. A row starts cleared, gets its session values in sessionRow, is checked and
 * turned into SQL by GenerateSQL, and then goes through the shared SQL batch. The two writing
 * functions differ in how they treat that batch, in which clock dates the row and in whether a
 * validation error is shown.
 */
#include "printing/vtSysPrintAudit.h"

#include "core/ui/ModalRunner.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysServerDate.h"
#include "core/SysFuncText.h"
#include "printing/TfrmBRT033.h"

#include <QDateTime>
#include <QStringList>

void TSysPrintAudit::Prepare() {
    for (QString* f : {&CO, &Branch, &TxTp, &DocNo, &PrtTxTp, &PrtDocNo, &ModCode, &Comment, &DTODate, &DTOTime, &DTOUser,
                       &DTOMacID})
        f->clear();
}

QString TSysPrintAudit::GenerateSQL() {
    zErrorCode = QStringLiteral("0");
    zErrorMessage.clear();
    // Every check runs; a later failure replaces an earlier one.
    const struct {
        // Pointers to this object's own fields, so the loop reads their current values.
        const QString* field;
        const char *code, *message;
    } checks[] = {{&CO, "1", "Company Code is Blank"}, {&Branch, "2", "Branch Code is Blank"}, {&ModCode, "3", "Module Code is Blank"}};
    for (const auto& c : checks)
        if (c.field->trimmed().isEmpty()) {
            zErrorCode = QLatin1String(c.code);
            zErrorMessage = QLatin1String(c.message);
        }
    // The clock is read once, so a defaulted date and time belong to the same moment. The defaults
    // are filled in before the error return, so a refused row comes back with them set.
    const QDateTime now = QDateTime::currentDateTime();
    if (DTODate.trimmed().isEmpty()) DTODate = sg_FormatDate(now.date());
    if (DTOTime.trimmed().isEmpty()) DTOTime = sg_FormatTime(now.time());
    if (DTOUser.trimmed().isEmpty()) DTOUser = QStringLiteral("SystemUser");
    if (DTOMacID.trimmed().isEmpty()) DTOMacID = QStringLiteral("00-00-00-00");
    if (zErrorCode != QLatin1String("0")) return zErrorCode + QStringLiteral(" - ") + zErrorMessage;
    QStringList values;
    // The values are joined by position, so this order must stay that of the column list in the
    // INSERT below. TxTp, DocNo and the other unchecked fields may go in blank.
    for (const QString* f : {&CO, &Branch, &TxTp, &DocNo, &PrtTxTp, &PrtDocNo, &ModCode, &Comment, &DTODate, &DTOTime, &DTOUser,
                             &DTOMacID})
        values << sg_Quoted(*f);
    ReturnSQL = QStringLiteral("INSERT INTO SYSPrintAudit ( [CO], [Branch], [TxTp], [DocNo], [PrtTxTp], [PrtDocNo], [ModCode], "
                               "[Comment], [DTODate], [DTOTime], [DTOUser], [DTOMacID] ) VALUES ( ") +
                values.join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("0");
}

// Uses only its arguments, not the row fields, and returns once the viewer is closed.
void TSysPrintAudit::ShowPrintAudit(const QString& xTxTp, const QString& xDocNo, QWidget* parent) {
    TfrmBRT033 form(parent);
    form.xTxTp = xTxTp;
    form.xDocNo = xDocNo;
    sg_RunModal(form);
}

namespace {

// A row of the session's company, branch, user and workstation.
TSysPrintAudit sessionRow(const QString& txTp, const QString& docNo, const QString& modCode, const QString& comment) {
    TSysPrintAudit a;
    a.Prepare();
    a.CO = gCO;
    a.Branch = gBranch;
    a.TxTp = txTp;
    a.DocNo = docNo;
    a.ModCode = modCode;
    a.Comment = comment;
    a.DTOUser = gUserCode;
    a.DTOMacID = gMacID;
    return a;
}

}  // namespace

TSysPrintAudit spa_SessionAudit(const QString& txTp, const QString& docNo, const QString& modCode, const QString& comment) {
    TSysPrintAudit a = sessionRow(txTp, docNo, modCode, comment);
    // Setting both here keeps GenerateSQL from falling back on the workstation's clock.
    a.DTODate = sg_GetDate(0);
    a.DTOTime = sg_GetTime();
    return a;
}

bool spa_WriteSessionAudit(const QString& txTp, const QString& docNo, const QString& modCode, const QString& comment) {
    TSysPrintAudit a = spa_SessionAudit(txTp, docNo, modCode, comment);
    if (a.GenerateSQL().trimmed() != QLatin1String("0")) return false;
    // Clearing first keeps statements left by others out of this run; clearing afterwards keeps
    // the INSERT from running again with the next batch.
    sg_ClearSQL();
    sg_AddSQL(a.ReturnSQL);
    const bool ok = gData.brt_ExecSQL(1);
    sg_ClearSQL();
    return ok;
}

bool spa_AuditPrint(const QString& txTp, const QString& docNo, const QString& prtTxTp, const QString& prtDocNo,
                    const QString& comment) {
    // The date and time stay blank here, so GenerateSQL stamps the row from the workstation's
    // clock.
    TSysPrintAudit a = sessionRow(txTp, docNo, gModCode, comment);
    a.PrtTxTp = prtTxTp;
    a.PrtDocNo = prtDocNo;
    const QString result = a.GenerateSQL();
    if (result != QLatin1String("0")) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("Print Audit: ") + result, QStringLiteral("vtSysPrintAudit"),
                     QStringLiteral("spa_AuditPrint"));
        return false;
    }
    // The batch is not cleared first, so statements the caller has already queued run together
    // with the audit row.
    sg_AddSQL(a.ReturnSQL);
    return gData.brt_ExecSQL(1);
}
