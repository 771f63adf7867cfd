#pragma once
// The corrections of one debtor or creditor transaction's row without their
// windows: the debtor transaction's paid amount and balance (the debtor
// transaction detail, Ctrl+U then F10), a creditor transaction's payment
// due date and statement reconciliation number (rescheduling) and the
// administrator's amendment of its date, texts, codes and amounts. Each
// writes only the columns the user changed, stamped, with an audit row per
// column, guarded by the values read (a row another user changed since is
// refused), and rebuilds the account's aged balances when an amount or the
// date changed.
#include "tools/accounts/FieldCorrection.h"

// The debtor transaction (its DEBTxan row as read) with the typed
// "PaidAmount" and "Balance".
LedgerPlan deb105a_CorrectBalance(const ToolSession& s, const PeriodTable& periods, const RowImage& txan, const TypedFields& typed);

// The creditor transaction (its CRDTxans row as read) with the typed
// "PaymentDue" and "ReconNo".
LedgerPlan crd104_Reschedule(const ToolSession& s, const RowImage& txan, const TypedFields& typed);
// The administrator's amendment: also "TranDate", "Reference", "Details",
// "RebateCode", "ClaimCode", "VATAmount", "PaidAmount" and "Balance"; the
// document's own ledger lines follow a new date.
LedgerPlan crd104_Amend(const ToolSession& s, const PeriodTable& periods, const RowImage& txan, const TypedFields& typed);
