// Debtor balance procedures and functions of the company database.
//
// DEB_Get_CurrentBalance (CO, Branch, Account, AP): one row whose column
// OpeningBalance is the account's balance at the end of period AP: its
// debits less its credits of that period and every earlier one, to the
// cent. dbo.DEBFunc_GetCurrentBalance takes the same arguments and returns
// that value inside a SELECT.
//
// DEB_Get_OpeningBalance (CO, Branch, Account, AP): the same row with the
// balance brought forward to the start of period AP (every earlier period).
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

namespace {

using namespace brt::db;

double currentBalance(Connection& conn, const QVariant& co, const QVariant& branch, const QVariant& account, const QVariant& ap,
                      bool throughAP = true) {
    const ResultSet rs = conn.query(
        QStringLiteral("SELECT ROUND(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE Amount * -1 END), 2) AS Balance FROM DEBTxan "
                       "WHERE CO = :co AND Branch = :br AND Account = :acc AND AP ") +
            (throughAP ? QStringLiteral("<= :ap") : QStringLiteral("< :ap")),
        {{QStringLiteral("co"), co}, {QStringLiteral("br"), branch}, {QStringLiteral("acc"), account},
         {QStringLiteral("ap"), ap.toLongLong()}});
    const QVariant v = rs.rowCount() > 0 ? rs.value(0, 0) : QVariant();
    return v.isNull() ? 0.0 : v.toDouble();
}

ResultSet getCurrentBalance(Connection& conn, const ProcArgs& args) {
    const double balance = currentBalance(conn, procArg(args, QStringLiteral("CO"), 0), procArg(args, QStringLiteral("Branch"), 1),
                                          procArg(args, QStringLiteral("Account"), 2), procArg(args, QStringLiteral("AP"), 3));
    ResultSet rs({ColumnDef{QStringLiteral("OpeningBalance"), ColumnType::Float, 0}});
    rs.addRow({QVariant(balance)});
    return rs;
}

ResultSet getOpeningBalance(Connection& conn, const ProcArgs& args) {
    const double balance = currentBalance(conn, procArg(args, QStringLiteral("CO"), 0), procArg(args, QStringLiteral("Branch"), 1),
                                          procArg(args, QStringLiteral("Account"), 2), procArg(args, QStringLiteral("AP"), 3), false);
    ResultSet rs({ColumnDef{QStringLiteral("OpeningBalance"), ColumnType::Float, 0}});
    rs.addRow({QVariant(balance)});
    return rs;
}

}  // namespace

void brt_RegisterDebtorBalances() {
    auto& registry = ProcedureRegistry::instance();
    registry.addProcedure(QStringLiteral("DEB_Get_CurrentBalance"), &getCurrentBalance);
    registry.addProcedure(QStringLiteral("DEB_Get_OpeningBalance"), &getOpeningBalance);
    // The function as a query: a sub-query of the statement that calls it.
    registry.addScalarQuery(QStringLiteral("DEBFunc_GetCurrentBalance"),
                            {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("acc"), QStringLiteral("ap")},
                            QStringLiteral("SELECT ISNULL(ROUND(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE Amount * -1 END), 2), 0) "
                                           "FROM DEBTxan WHERE CO = @co AND Branch = @br AND Account = @acc AND AP <= @ap"),
                            QStringLiteral("float"));
}
