#pragma once
// Undoes one allocation of a debtor paying document (the source) against
// one allocated document (the target) in one transaction: both documents
// get the amount back as balance and lose it as paid amount, the detail row
// and its mirror go, a payment's line naming the target goes and the
// payment's open balance rises, and the account's aged balances are
// rebuilt. Inputs in the unit globals; the reason of a failure in
// gSddaError.
#include <QString>

extern QString gSddaAccount, gSddaSourceTxTp, gSddaSourceDocNo, gSddaTxTp, gSddaDocNo;
extern double gSddaAmount;
extern QString gSddaError;

bool sdda_DeAllocate_Document();
bool sdda_GetOrigTxan();
bool sdda_Get_Allocation();
bool sdda_Get_Allocated_Txan();
bool sdda_Write_DeAllocation();
