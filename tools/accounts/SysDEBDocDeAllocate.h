#pragma once
// Undoes one allocation of a debtor paying document (the source) against
// one allocated document (the target) in one transaction: both documents
// get the amount back as balance and lose it as paid amount, the detail row
// and its mirror go, a payment's line naming the target goes and the
// payment's open balance rises, and the account's aged balances are
// rebuilt. Inputs in the unit globals; the reason of a failure in
// gSddaError. The change itself is sdda_DeAllocatePlan over the rows the
// reads found.
#include "tools/accounts/DebtorAllocation.h"

#include <QString>

extern QString gSddaAccount, gSddaSourceTxTp, gSddaSourceDocNo, gSddaTxTp, gSddaDocNo;
extern double gSddaAmount;
extern QString gSddaError;

bool sdda_DeAllocate_Document();
bool sdda_GetOrigTxan();
bool sdda_Get_Allocation();
bool sdda_Get_Allocated_Txan();
bool sdda_Write_DeAllocation();

// One allocation to undo, as the reads found it: the paying document, the
// allocated one, the detail row and its amount, the lower of their periods.
struct DebtorDeAllocation {
    QString account;
    AllocDocRef source, target;
    int detailRecID = 0, lowestAP = 0;
    double amount = 0;
};
// Both documents' paid amounts lowered and balances raised (each guarded:
// the amount must still be theirs to give back), the detail row (which must
// still be there: another user's de-allocation of it refuses this one) and
// its mirror deleted, a payment's line naming the other removed, and the
// aged balances from the lower period.
LedgerPlan sdda_DeAllocatePlan(const ToolSession& s, const DebtorDeAllocation& d);
