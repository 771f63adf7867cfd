/*
 * Ages an account's ledger into balance rows, for debtors or for whichever ledger an AgedLedger
 * describes. bal_Calculate_Rows reads the company's periods, the movements and the open items
 * once, then derives a row for each requested period: dbal_AgeBuckets nets the movements into the
 * D figures, while the open items are spread directly over the B figures. dbal_Calculate_Balance
 * takes its inputs from three globals, calculates a single row and executes the statement that
 * dbal_WriteStatement builds for it. A database error on a read is shown to the user and ends the
 * calculation with false.
 */
#include "reporting/balances/SysDEBBalance_ReCalc.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"

#include <algorithm>
#include <map>
#include <tuple>

// Inputs of dbal_Calculate_Balance, to be set before the call: the account, the first period whose
// movements are aged, and the period whose row is written.
QString gDbalAccount;
int gDbalFromAP = 0;
int gDbalToAP = 0;

namespace {

// The program name that the rebuild's read errors carry.
constexpr const char* kQueryUnit = "BrtQuery";

// Turns a database error on opening into a message and false, so that callers can simply return.
// Other exceptions pass through.
bool openOrShow(BrtQuery& q, const char* errorNo, const char* table, const char* routine, const char* program) {
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QLatin1String(errorNo), QStringLiteral("SQL Error on Table: %1 :-\r").arg(QLatin1String(table)) + e.message(),
                     QLatin1String(program), QLatin1String(routine));
        return false;
    }
}

// A value held in the work list: rounded to the cent as its fixed
// two-decimal text would be.
double toCents(double v) { return QString::number(v, 'f', 2).toDouble(); }

const char* const kDColumns[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
const char* const kBColumns[] = {"BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};

}  // namespace

// The list must run from oldest to newest period, because age is counted from its end: the last
// entry gets age 1, and everything from the eighth back shares age 8. Credits are expected as zero
// or negative and are pooled, whatever their period. Example: debits of 100 then 50, with credits
// of -120 in total. Bucket 1 holds 100 and bucket 0 holds 50; the carry clears the 100, leaves
// -20, and reduces the 50 to 30.
std::array<double, 8> dbal_AgeBuckets(std::vector<DbalEntry>& list) {
    std::array<double, 8> bucket{};
    double credits = 0;
    const int n = int(list.size());
    for (int i = n - 1; i >= 0; --i) {
        DbalEntry& e = list[size_t(i)];
        e.age = std::min(n - i, 8);
        bucket[size_t(e.age - 1)] += e.debits;
        credits += e.credits;
    }
    // Oldest first: Over, then 7 down to 1; a credit left over after every
    // debit was met stays in the current bucket.
    double carry = credits;
    // A bucket that is itself negative behaves like a credit: it is zeroed and its amount moves on
    // to the next newer bucket.
    for (int i = 7; i >= 0; --i) {
        const double total = carry + bucket[size_t(i)];
        if (total < 0) {
            bucket[size_t(i)] = 0;
            carry = total;
        } else {
            bucket[size_t(i)] = total;
            carry = 0;
        }
    }
    // The carry is zero or negative here. With credits of -170 in the example above, both buckets
    // are cleared and -20 remains, so the current bucket ends at -20 and the buckets still add up
    // to debits plus credits.
    bucket[0] += carry;
    return bucket;
}

// fromAP is where the ageing starts; toAPs are the periods that get a row. The errors and routines
// of the ledger run parallel to the three reads: 0 for periods, 1 for movements, 2 for open items.
// An empty toAPs returns false without a message. On success `rows` may still hold fewer entries
// than toAPs, or none, so callers must match rows by their ap and not by position.
bool bal_Calculate_Rows(const AgedLedger& ledger, const QString& account, int fromAP, const QList<int>& toAPs,
                        std::vector<DbalRow>& rows) {
    rows.clear();
    if (toAPs.isEmpty()) return false;
    // The latest requested period bounds all three reads, so one set of results serves every row;
    // the loop over toAPs narrows it again for the earlier ones.
    const int maxAP = *std::max_element(toAPs.begin(), toAPs.end());
    const QString where = QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(ledger.branch) +
                          QStringLiteral(" AND [Account] = ") + sg_Quoted(account);
    const QString side = sg_Quoted(ledger.agedSide);

    BrtQuery periods(QStringLiteral("qryDbalPeriods"), &gData.Brantel);
    // The ORDER BY matters twice: dbal_AgeBuckets needs its list oldest first, and the binary
    // search for the preceding period needs `all` sorted.
    periods.SetSQL(QStringLiteral("SELECT [AP] FROM SysAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
                   QStringLiteral(" AND [AP] <= ") + sg_SqlNumber(maxAP) + QStringLiteral(" ORDER BY [AP]"));
    if (!openOrShow(periods, ledger.errors[0], "SysAP", ledger.routines[0], ledger.program)) return false;
    std::vector<int> all;
    for (; !periods.Eof(); periods.Next()) all.push_back(periods.Fields(0).AsInteger());

    // The aged side's amounts, and the other side's as zero or negative.
    BrtQuery moves(QStringLiteral("qryDbalMovements"), &gData.Brantel);
    moves.SetSQL(QStringLiteral("SELECT [Account], [AP], ROUND(SUM(CASE WHEN [DrCr] = ") + side +
                 QStringLiteral(" THEN [Amount] ELSE 0 END), 3) AS Aged, ROUND(SUM(CASE WHEN [DrCr] = ") + side +
                 QStringLiteral(" THEN 0 ELSE [Amount] * -1 END), 3) AS Netted FROM ") + ledger.table + QStringLiteral(" WITH (NOLOCK)") +
                 where + QStringLiteral(" AND [AP] <= ") + sg_SqlNumber(maxAP) + QStringLiteral(" GROUP BY [Account], [AP] ORDER BY [AP]"));
    if (!openOrShow(moves, ledger.errors[1], ledger.table.toLatin1().constData(), ledger.routines[1], ledger.program)) return false;
    std::map<int, std::pair<double, double>> movement;
    for (; !moves.Eof(); moves.Next())
        movement[moves.Fields(1).AsInteger()] = {toCents(moves.Fields(2).AsFloat()), toCents(moves.Fields(3).AsFloat())};

    // This read has no lower bound at fromAP, so open items older than the ageing start still
    // reach the B figures.
    BrtQuery open(QStringLiteral("qryDbalOpenItems"), &gData.Brantel);
    open.SetSQL(QStringLiteral("SELECT [AP], ROUND(SUM(CASE WHEN [DrCr] = ") + side +
                QStringLiteral(" THEN [Balance] ELSE [Balance] * -1 END), 2) AS Balance FROM ") + ledger.table +
                QStringLiteral(" WITH (NOLOCK)") + where + QStringLiteral(" AND [AP] <= ") + sg_SqlNumber(maxAP) +
                QStringLiteral(" GROUP BY [AP]"));
    if (!openOrShow(open, ledger.errors[2], ledger.table.toLatin1().constData(), ledger.routines[2], ledger.program)) return false;
    std::map<int, double> openByAP;
    for (; !open.Eof(); open.Next()) openByAP[open.Fields(0).AsInteger()] = open.Fields(1).AsFloat();

    for (int toAP : toAPs) {
        std::vector<DbalEntry> list;
        for (int ap : all)
            if (ap >= fromAP && ap <= toAP) {
                DbalEntry e;
                e.ap = ap;
                // A period without movements stays in the list, because ageing counts company
                // periods and not just those with transactions. Leaving it out would make older
                // debits look newer.
                if (auto it = movement.find(ap); it != movement.end()) std::tie(e.debits, e.credits) = it->second;
                list.push_back(e);
            }
        // No period from the account's first to this one: nothing to age.
        if (list.empty()) continue;
        DbalRow row;
        row.ap = toAP;
        row.d = dbal_AgeBuckets(list);
        // The row's period and the six before it in the company's period
        // list (0 past its start); the rest of the open items is Over.
        int p = toAP;
        // With periods 1 to 10 and toAP 10, p visits 10 down to 4 and fills b[0] to b[6]. The
        // break keeps p at 4, so Over collects periods 1 to 3; one more step would set p to 3 and
        // lose that period's items. Items later than toAP, read for another row, fall into neither
        // group.
        for (int k = 0; k < 7; ++k) {
            if (auto it = openByAP.find(p); it != openByAP.end()) row.b[size_t(k)] = it->second;
            if (k == 6) break;
            // lower_bound finds the first period not before p, so the entry in front of it is the
            // nearest earlier one, even if p itself is not in the list.
            const auto before = std::lower_bound(all.begin(), all.end(), p);
            p = (p == 0 || before == all.begin()) ? 0 : *(before - 1);
        }
        for (const auto& [ap, bal] : openByAP)
            if (ap < p) row.b[7] += bal;
        for (double& v : row.d) v = sg_RoundTo(2, v);
        for (double& v : row.b) v = sg_RoundTo(2, v);
        rows.push_back(row);
    }
    return true;
}

bool dbal_Calculate_Rows(const QString& account, int fromAP, const QList<int>& toAPs, std::vector<DbalRow>& rows) {
    const AgedLedger debtors{QStringLiteral("DEBTxan"), gDebtorBranch, QStringLiteral("D"), {"DBAL-01", "DBAL-02", "DBAL-03"},
                             {"dbal_Calculate_Balance", "dbal_Calc_Period_Balances", "dbal_Calc_Balance_By_Period"}, kQueryUnit};
    return bal_Calculate_Rows(debtors, account, fromAP, toAPs, rows);
}

// An existing row keeps its [PDC] and [DebtorType], which only the INSERT sets. As the INSERT
// matches by position, its column list and the joined values must stay in the same order.
QString dbal_WriteStatement(const QString& account, const DbalRow& row) {
    const QString key = QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gDebtorBranch) +
                        QStringLiteral(" AND [Account] = ") + sg_Quoted(account) + QStringLiteral(" AND [AP] = ") + sg_SqlNumber(row.ap);
    const QString dto[] = {sg_Quoted(sg_GetDate(0)), sg_Quoted(sg_GetTime()), sg_Quoted(gUserCode), sg_Quoted(gMacID)};
    QStringList set, dValues, bValues;
    for (int i = 0; i < 8; ++i) {
        dValues << sg_SqlNumber(row.d[size_t(i)], 2);
        bValues << sg_SqlNumber(row.b[size_t(i)], 2);
        set << QStringLiteral("[%1] = %2").arg(QLatin1String(kDColumns[i]), dValues.last());
    }
    for (int i = 0; i < 8; ++i) set << QStringLiteral("[%1] = %2").arg(QLatin1String(kBColumns[i]), bValues[i]);
    set << QStringLiteral("[DTODate] = ") + dto[0] << QStringLiteral("[DTOTime] = ") + dto[1] << QStringLiteral("[DTOUser] = ") + dto[2]
        << QStringLiteral("[DTOMacID] = ") + dto[3];
    return QStringLiteral("IF EXISTS ( SELECT [RecID] FROM DEBBalance") + key + QStringLiteral(" ) UPDATE DEBBalance SET ") +
           set.join(QStringLiteral(", ")) + key +
           QStringLiteral(" ELSE INSERT INTO DEBBalance ([CO], [Branch], [DebtorType], [Account], [AP], [DCurr], [D030], [D060], "
                          "[D090], [D120], [D150], [D180], [DOver], [PDC], [DTODate], [DTOTime], [DTOUser], [DTOMacID], [BCurr], "
                          "[B030], [B060], [B090], [B120], [B150], [B180], [BOver]) VALUES (") +
           QStringList{sg_Quoted(gCO), sg_Quoted(gDebtorBranch), sg_Quoted(QStringLiteral("D")), sg_Quoted(account), sg_SqlNumber(row.ap)}
               .join(QStringLiteral(", ")) +
           QStringLiteral(", ") + dValues.join(QStringLiteral(", ")) + QStringLiteral(", 0, ") + dto[0] + QStringLiteral(", ") + dto[1] +
           QStringLiteral(", ") + dto[2] + QStringLiteral(", ") + dto[3] + QStringLiteral(", ") + bValues.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

// Also returns false, without a message, when the company has no period between gDbalFromAP and
// gDbalToAP, since no row results. A single requested period gives at most one row, hence
// rows.front().
bool dbal_Calculate_Balance() {
    std::vector<DbalRow> rows;
    if (!dbal_Calculate_Rows(gDbalAccount, gDbalFromAP, {gDbalToAP}, rows) || rows.empty()) return false;
    sg_AddSQL(dbal_WriteStatement(gDbalAccount, rows.front()), QStringLiteral("NEW"));
    return gData.brt_ExecSQL(1);
}
