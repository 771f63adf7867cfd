#pragma once
// The full rebuild of a debtor's aged balance row (DEBBalance) for one
// period from all the account's transactions: the debits aged by the
// periods in which they arose, the credits netted against the oldest debits
// first, and the open items of the row's period and the six before it.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Inputs of dbal_Calculate_Balance; they keep their last values.
extern QString gDbalAccount;
extern int gDbalFromAP;
extern int gDbalToAP;

// One period of the work list: debits, and credits as zero or negative
// amounts, both held to the cent.
struct DbalEntry {
    int ap = 0;
    int age = 0;
    double debits = 0;
    double credits = 0;
};

// The eight D buckets (DCurr, D030 .. D180, DOver) of a work list in
// ascending period order: ages 1 (newest) to 8 (the eighth newest and
// older), the credit total netted oldest first, what is left over staying in
// DCurr. Sets each entry's age.
std::array<double, 8> dbal_AgeBuckets(std::vector<DbalEntry>& list);

// One rebuilt row: the D and the B buckets (BCurr, B030 .. B180, BOver).
struct DbalRow {
    int ap = 0;
    std::array<double, 8> d{};
    std::array<double, 8> b{};
};

// The rows of the account (debtor-share branch gDebtorBranch) for each
// period of toAPs, the work lists starting at fromAP, from one read of the
// periods, movements and open items; a period before the work list's first
// gets no row. False when a read failed (reported in the error dialog,
// DBAL-01 .. DBAL-03).
bool dbal_Calculate_Rows(const QString& account, int fromAP, const QList<int>& toAPs, std::vector<DbalRow>& rows);

// A ledger whose rows are aged: its transaction table, share branch, the
// side whose amounts are aged (the other side is netted against them,
// oldest first), and the error numbers and routines of its three reads
// (periods, movements, open items), and the program they name.
struct AgedLedger {
    QString table, branch, agedSide;
    const char* errors[3];
    const char* routines[3];
    const char* program;
};
// dbal_Calculate_Rows for any such ledger; the open items are the aged
// side's balances less the other side's.
bool bal_Calculate_Rows(const AgedLedger& ledger, const QString& account, int fromAP, const QList<int>& toAPs,
                        std::vector<DbalRow>& rows);

// The update-or-insert statement of one row.
QString dbal_WriteStatement(const QString& account, const DbalRow& row);

// Rebuilds the row (gDebtorBranch, gDbalAccount, gDbalToAP) from the
// periods gDbalFromAP to gDbalToAP. False when there is no period in the
// range, a read failed or the write failed; the row is then as it was.
bool dbal_Calculate_Balance();
