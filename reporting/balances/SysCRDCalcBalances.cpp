/*
 * Builds and runs the SQL that rebuilds a creditor's aged balance rows, one update-or-insert
 * statement per period. Calc_OI_Aged_Balance hands its two global inputs to
 * crd_AgedBalanceStatements, which finds the account's first transaction period and the periods to
 * rebuild, leaves the ageing to bal_Calculate_Rows, and has writeStatement turn each resulting row
 * into text. The statements are queued and executed as one batch, and only after every read has
 * succeeded.
 */
#include "reporting/balances/SysCRDCalcBalances.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "reporting/balances/SysDEBBalance_ReCalc.h"

QString gCbalAccount;
int gCbalFromAP = 0;

namespace {

const QString kProgram = QStringLiteral("SysCRDCalcBalances");
// Entry i names the column for element i of DbalRow::d, and kBColumns does the same for
// DbalRow::b. The INSERT text in writeStatement spells out the same order by hand, so the lists
// must change together.
const char* const kDColumns[] = {"DCurr", "D030", "D060", "D090", "D120", "D150", "D180", "DOver"};
const char* const kBColumns[] = {"BCurr", "B030", "B060", "B090", "B120", "B150", "B180", "BOver"};

QString accountWhere(const QString& account) {
    return QStringLiteral(" WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [Branch] = ") + sg_Quoted(gCreditorBranch) +
           QStringLiteral(" AND [Account] = ") + sg_Quoted(account);
}

void readError(const char* table, const QString& message, const char* routine) {
    sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: %1 :-").arg(QLatin1String(table)) + kCR + message, kProgram,
                 QLatin1String(routine));
}

// The same key text serves the existence test and the UPDATE, and both branches share values
// formatted once. The INSERT matches its values by position: key, D values, two zeros, stamp, B
// values. Moving a column in its list means moving the value too.
QString writeStatement(const QString& account, const DbalRow& row) {
    const QString key = accountWhere(account) + QStringLiteral(" AND [AP] = ") + sg_Quoted(QString::number(row.ap));
    const QString dto[] = {sg_Quoted(sg_GetDate(0)), sg_Quoted(sg_GetTime()), sg_Quoted(gUserCode), sg_Quoted(gMacID)};
    QStringList set, dValues, bValues;
    for (int i = 0; i < 8; ++i) {
        dValues << sg_Quoted(sg_SqlNumber(row.d[size_t(i)]));
        bValues << sg_Quoted(sg_SqlNumber(row.b[size_t(i)]));
    }
    for (int i = 0; i < 8; ++i) set << QStringLiteral("[%1] = %2").arg(QLatin1String(kDColumns[i]), dValues[i]);
    for (int i = 0; i < 8; ++i) set << QStringLiteral("[%1] = %2").arg(QLatin1String(kBColumns[i]), bValues[i]);
    set << QStringLiteral("[DTODate] = ") + dto[0] << QStringLiteral("[DTOTime] = ") + dto[1] << QStringLiteral("[DTOUser] = ") + dto[2]
        << QStringLiteral("[DTOMacID] = ") + dto[3];
    return QStringLiteral("IF EXISTS ( SELECT RECID FROM CRDBalances") + key + QStringLiteral(" ) UPDATE CRDBalances SET ") +
           set.join(QStringLiteral(", ")) + key +
           QStringLiteral(" ELSE INSERT INTO CRDBalances ( [CO], [Branch], [Account], [AP], [DCurr], [D030], [D060], [D090], [D120], "
                          "[D150], [D180], [DOver], [PDC], [DeliveryBalance], [DTODate], [DTOTime], [DTOUser], [DTOMacID], [BCurr], "
                          "[B030], [B060], [B090], [B120], [B150], [B180], [BOver] ) VALUES ( ") +
           QStringList{sg_Quoted(gCO), sg_Quoted(gCreditorBranch), sg_Quoted(account), sg_Quoted(QString::number(row.ap))}.join(
               QStringLiteral(", ")) +
           QStringLiteral(", ") + dValues.join(QStringLiteral(", ")) + QStringLiteral(", '0', '0', ") + dto[0] + QStringLiteral(", ") +
           dto[1] + QStringLiteral(", ") + dto[2] + QStringLiteral(", ") + dto[3] + QStringLiteral(", ") + bValues.join(QStringLiteral(", ")) +
           QStringLiteral(" )");
}

}  // namespace

// Appends to `statements` without clearing it, and does so only at the very end, so a failed read
// leaves the caller's list as it was.
bool crd_AgedBalanceStatements(const QString& account, int fromAP, QStringList& statements) {
    int minAP = 0;
    try {
        const brt::db::ResultSet rs =
            gData.Brantel.OpenDataSet(QStringLiteral("SELECT MIN([AP]) AS MinAP FROM CRDTxans WITH (NOLOCK)") + accountWhere(account));
        minAP = rs.rowCount() ? rs.value(0, 0).toInt() : 0;
    } catch (const brt::db::DbError& e) {
        readError("CRDTxans", e.message(), "Calc_OI_Aged_Balance");
        return false;
    }
    // fromAP goes in first, whether or not SysAP lists it, and the loop below skips it if the
    // query returns it again. With fromAP 5, gAP 8 and 6 as the next period, the list becomes 5
    // followed by the company's periods from 6 to 8.
    QList<int> periods{fromAP};
    if (fromAP != gAP) {
        try {
            const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
                QStringLiteral("SELECT [AP] FROM SysAP WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) + QStringLiteral(" AND [AP] >= ") +
                sg_Quoted(QString::number(sld_GetNextAP(fromAP))) + QStringLiteral(" AND [AP] <= ") + sg_Quoted(QString::number(gAP)) +
                QStringLiteral(" ORDER BY [AP] "));
            for (int r = 0; r < rs.rowCount(); ++r)
                if (rs.value(r, 0).toInt() != fromAP) periods << rs.value(r, 0).toInt();
        } catch (const brt::db::DbError& e) {
            readError("SYSAP", e.message(), "Calc_OI_Aged_Balance");
            return false;
        }
    }
    const AgedLedger creditors{QStringLiteral("CRDTxans"), gCreditorBranch, QStringLiteral("C"), {"999999", "999999", "DBAL-03"},
                               {"cbal_Calculate_Balance", "cbal_Calc_Period_Balances", "cbal_Calc_Balance_By_Period"}, "SysCRDCalcBalances"};
    std::vector<DbalRow> rows;
    // The ageing starts at minAP, not at fromAP: fromAP only selects which rows are rebuilt.
    // Starting at fromAP would drop older credits and debits from the D columns. A requested
    // period before the account's first transaction yields no row.
    if (!bal_Calculate_Rows(creditors, account, minAP, periods, rows)) return false;
    for (const DbalRow& row : rows) statements << writeStatement(account, row);
    return true;
}

bool Calc_OI_Aged_Balance() {
    QStringList statements;
    if (!crd_AgedBalanceStatements(gCbalAccount, gCbalFromAP, statements)) return false;
    // Nothing to write counts as success, and the batch is left untouched.
    if (statements.isEmpty()) return true;
    sg_ClearSQL();
    for (const QString& s : statements) sg_AddSQL(s);
    return gData.brt_ExecSQL(1);
}
