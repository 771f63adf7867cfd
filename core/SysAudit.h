#pragma once
// The audit trail: one SYSAudit row per changed field. The row class checks
// a row and produces its INSERT text, which joins the caller's SQL batch so
// that the audit row commits or rolls back with the change it records.
#include <QString>

// Widths of the SYSAudit text columns as the suite lays the table out.
// Every value is cut to them, so an over-long text cannot fail the batch
// (and with it the change being audited).
struct AuditColumnWidths {
    static constexpr int CO = 10, Branch = 10, ModCode = 5, FormCode = 10, Account = 10, StockCode = 25,
                         LinkCode = 25, Description1 = 150, FieldName = 30, FieldDesc = 50, OldText = 50,
                         NewText = 50, DTODate = 10, DTOTime = 8, DTOUser = 10, DTOMacID = 20;
};

class TSysAudit {
public:
    TSysAudit() = default;

    void Prepare();
    // Result "0" with the INSERT in ReturnSQL, or code + " - " + message
    // of the last failing check (ReturnSQL then keeps its previous value).
    void GenerateSQL(QString& result);

    const QString& ReturnSQL() const { return zReturnSQL; }
    const QString& ErrorCode() const { return zErrorCode; }
    const QString& ErrorMessage() const { return zErrorMessage; }
    int FoundRecID() const { return zFoundRecID; }

    QString CO, Branch, MODCode, FormCode, Account, StockCode, LinkCode, Description1, FieldName, FieldDesc, OldText,
        NewText;
    double OldValue = 0, NewValue = 0;
    QString DTODate, DTOTime, DTOUser, DTOMACID;

private:
    QString zErrorCode, zErrorMessage, zReturnSQL;
    int zFoundRecID = 0;
};

// The audit request of the unit SysAudit.
extern QString gAuditBranch, gAuditModCode, gAuditFormCode, gAuditAccount, gAuditFieldName, gAuditFieldDesc,
    gAuditStockCode, gAuditLinkCode, gAuditDescription1, gAuditOldText, gAuditNewText;
extern double gAuditOldValue, gAuditNewValue;
extern QString gAuditSQL, gAuditError;

void audit_Clear();
// The INSERT text in gAuditSQL for the caller's batch; the reason of a
// failure in gAuditError.
bool audit_Write();

// The viewer "System Audit Trail" as the program installs it (core/ui);
// it is handed the request's branch, module, form code, account, field
// name, stock code, link code and description.
struct AuditTrailRequest {
    QString xBranch, xModCode, xFormCode, xAccount, xFieldName, xStockCode, xLinkCode, xDescription1;
};
using AuditTrailViewerFn = void (*)(const AuditTrailRequest&);
void audit_SetTrailViewer(AuditTrailViewerFn viewer);
// False (gLastErrorCode 99) when no form code is given.
bool audit_ShowTrail();
// The viewer's query text for a request.
QString audit_TrailSQL(const AuditTrailRequest& request);
