// Debtor balance procedures of the company database.
//
// DEB_Get_CurrentBalance (CO, Branch, Account, AP): one row whose column
// OpeningBalance is the account's balance at the end of period AP: its
// debits less its credits of that period and every earlier one, to the cent.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

namespace {

using namespace brt::db;

ResultSet getCurrentBalance(Connection& conn, const ProcArgs& args) {
    const ResultSet rs = conn.query(
        QStringLiteral("SELECT ROUND(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE Amount * -1 END), 2) AS Balance FROM DEBTxan "
                       "WHERE CO = :co AND Branch = :br AND Account = :acc AND AP <= :ap"),
        {{QStringLiteral("co"), procArg(args, QStringLiteral("CO"), 0)},
         {QStringLiteral("br"), procArg(args, QStringLiteral("Branch"), 1)},
         {QStringLiteral("acc"), procArg(args, QStringLiteral("Account"), 2)},
         {QStringLiteral("ap"), procArg(args, QStringLiteral("AP"), 3).toLongLong()}});
    const QVariant v = rs.rowCount() > 0 ? rs.value(0, 0) : QVariant();
    ResultSet out({ColumnDef{QStringLiteral("OpeningBalance"), ColumnType::Float, 0}});
    out.addRow({QVariant(v.isNull() ? 0.0 : v.toDouble())});
    return out;
}

}  // namespace

void brt_RegisterDebtorBalances() {
    ProcedureRegistry::instance().addProcedure(QStringLiteral("DEB_Get_CurrentBalance"), &getCurrentBalance);
}
