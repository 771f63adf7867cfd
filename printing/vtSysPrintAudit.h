#pragma once
// The print-audit row (SYSPrintAudit): one row for every printed copy of a
// document, every stock-cage slip and the other audited prints. The row
// checks itself and gives its INSERT text, which the caller adds to the
// shared SQL batch and runs with its other changes; it also opens the
// viewer of a document's audited prints.
//
//   TSysPrintAudit a;
//   a.Prepare();
//   a.CO = gCO; a.Branch = gBranch; a.ModCode = "REP"; ...
//   if (a.GenerateSQL() == "0") sg_AddSQL(a.ReturnSQL);
#include <QString>

class QWidget;

class TSysPrintAudit {
public:
    QString ReturnSQL;
    QString CO, Branch, TxTp, DocNo, PrtTxTp, PrtDocNo, ModCode, Comment, DTODate, DTOTime, DTOUser, DTOMacID;

    // Clears the twelve row fields (the return text and the error stay).
    void Prepare();
    // "0" with the INSERT in ReturnSQL; otherwise the code of the last check
    // that failed + " - " + its message ("3 - Module Code is Blank"), with
    // ReturnSQL unchanged. Blank date, time, user and workstation become
    // today, now, "SystemUser" and "00-00-00-00".
    QString GenerateSQL();

    // The viewer of the document's audited prints, modal.
    void ShowPrintAudit(const QString& xTxTp, const QString& xDocNo, QWidget* parent = nullptr);

private:
    QString zErrorCode, zErrorMessage;
};

// The row of a print of the session's company, branch, user and
// workstation, dated the server's today and timed now.
TSysPrintAudit spa_SessionAudit(const QString& txTp, const QString& docNo, const QString& modCode, const QString& comment);
// Writes that row in a batch of its own; false, with nothing shown, when
// the row does not validate (the batch's own failure is shown).
bool spa_WriteSessionAudit(const QString& txTp, const QString& docNo, const QString& modCode, const QString& comment);

// The audit row of one printed copy, with the session's user and
// workstation; adds it to SQL batch 1 and runs the batch. False when the row
// could not be made or written (the batch's own error was shown).
bool spa_AuditPrint(const QString& txTp, const QString& docNo, const QString& prtTxTp, const QString& prtDocNo,
                    const QString& comment);
