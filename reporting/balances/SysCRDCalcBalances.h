#pragma once
// The rebuild of a creditor's aged balance rows (CRDBalances) of the
// creditor-share branch gCreditorBranch, from a period up to the current
// one: the credits aged by the periods in which they arose with the debits
// netted against the oldest first (the D columns), and the open items of
// the row's period and the six before it (the B columns). A row that exists
// is updated in place, so the columns other programs keep in it (PDC,
// DeliveryBalance) stay as they are.
#include <QString>
#include <QStringList>

// Inputs of Calc_OI_Aged_Balance; they keep their last values.
extern QString gCbalAccount;
extern int gCbalFromAP;

// The statements of the rebuild of `account` from period fromAP (a period
// after the current one rebuilds only itself) to the current period gAP,
// read on the company connection (so a caller's uncommitted rows count)
// without running them. False when a read failed (reported: "999999"
// "SQL Error on Table: CRDTxans :-" / "SYSAP :-", program
// "SysCRDCalcBalances").
bool crd_AgedBalanceStatements(const QString& account, int fromAP, QStringList& statements);

// Rebuilds gCbalAccount from gCbalFromAP, every period in one transaction:
// false, with the rows as they were, when a read or the write failed.
bool Calc_OI_Aged_Balance();
