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
//
// DEB_Statement_Positive_Balances / DEB_Statement_Negative_Balances (CO,
// Branch, Account, AP): one row that ages the balance at the end of period
// AP by the age of what makes it up, counted in days back from the period's
// last day: a balance in debit is made of the newest debits, one in credit
// of the newest credits (the procedure the caller picks by the balance's
// sign). Columns D007 (0 to 7 days), D014 (8 to 14), D021 (15 to 21), D030
// (22 to 30), D060 (31 to 60), DOver (older), AmountDUE and Balance (the
// balance, which the six add up to).
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

#include <array>
#include <cmath>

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

// The statement ageing: one pass over the account's documents of the side
// that holds the balance, newest first, each taking the part of the balance
// that the newer ones leave.
ResultSet statementAgeing(Connection& conn, const ProcArgs& args, bool negative) {
    const QVariant co = procArg(args, QStringLiteral("CO"), 0), branch = procArg(args, QStringLiteral("Branch"), 1),
                   account = procArg(args, QStringLiteral("Account"), 2), ap = procArg(args, QStringLiteral("AP"), 3);
    const double balance = currentBalance(conn, co, branch, account, ap);
    const ResultSet end = conn.query(QStringLiteral("SELECT ToDate FROM SysAP WHERE CO = :co AND AP = :ap"),
                                     {{QStringLiteral("co"), co}, {QStringLiteral("ap"), ap.toLongLong()}});
    const QString endDate = end.rowCount() > 0 ? end.value(0, 0).toString() : QString();
    // What is left to age: the balance on the side of the procedure.
    const double due = negative ? -balance : balance;
    std::array<double, 6> buckets{};
    if (due > 0 && !endDate.isEmpty()) {
        const ResultSet rs = conn.query(
            QStringLiteral(
                "WITH x AS (SELECT TranDate, Amount, SUM(Amount) OVER (ORDER BY TranDate DESC, RecID DESC ROWS UNBOUNDED PRECEDING) "
                "AS Newer FROM DEBTxan WHERE CO = :co AND Branch = :br AND Account = :acc AND AP <= :ap AND DrCr = :side), "
                "y AS (SELECT DATEDIFF(day, TranDate, :end) AS Days, CASE WHEN :due - (Newer - Amount) <= 0 THEN 0 "
                "WHEN :due - (Newer - Amount) < Amount THEN :due - (Newer - Amount) ELSE Amount END AS Part FROM x) "
                "SELECT SUM(CASE WHEN Days <= 7 THEN Part ELSE 0 END), SUM(CASE WHEN Days > 7 AND Days <= 14 THEN Part ELSE 0 END), "
                "SUM(CASE WHEN Days > 14 AND Days <= 21 THEN Part ELSE 0 END), SUM(CASE WHEN Days > 21 AND Days <= 30 THEN Part ELSE 0 END), "
                "SUM(CASE WHEN Days > 30 AND Days <= 60 THEN Part ELSE 0 END), SUM(CASE WHEN Days > 60 THEN Part ELSE 0 END) FROM y"),
            {{QStringLiteral("co"), co},
             {QStringLiteral("br"), branch},
             {QStringLiteral("acc"), account},
             {QStringLiteral("ap"), ap.toLongLong()},
             {QStringLiteral("side"), negative ? QStringLiteral("C") : QStringLiteral("D")},
             {QStringLiteral("end"), endDate},
             {QStringLiteral("due"), due}});
        for (int i = 0; i < 6 && rs.rowCount() > 0; ++i) buckets[size_t(i)] = rs.value(0, i).toDouble();
    }
    ResultSet out({ColumnDef{QStringLiteral("D007"), ColumnType::Float, 0}, ColumnDef{QStringLiteral("D014"), ColumnType::Float, 0},
                   ColumnDef{QStringLiteral("D021"), ColumnType::Float, 0}, ColumnDef{QStringLiteral("D030"), ColumnType::Float, 0},
                   ColumnDef{QStringLiteral("D060"), ColumnType::Float, 0}, ColumnDef{QStringLiteral("DOver"), ColumnType::Float, 0},
                   ColumnDef{QStringLiteral("AmountDUE"), ColumnType::Float, 0},
                   ColumnDef{QStringLiteral("Balance"), ColumnType::Float, 0}});
    std::vector<QVariant> row;
    const double sign = negative ? -1 : 1;
    for (double v : buckets) row.emplace_back(std::round(sign * v * 100) / 100 + 0.0);
    row.emplace_back(balance);
    row.emplace_back(balance);
    out.addRow(row);
    return out;
}

}  // namespace

void brt_RegisterDebtorBalances() {
    auto& registry = ProcedureRegistry::instance();
    registry.addProcedure(QStringLiteral("DEB_Get_CurrentBalance"), &getCurrentBalance);
    registry.addProcedure(QStringLiteral("DEB_Get_OpeningBalance"), &getOpeningBalance);
    registry.addProcedure(QStringLiteral("DEB_Statement_Positive_Balances"),
                          [](Connection& conn, const ProcArgs& args) { return statementAgeing(conn, args, false); });
    registry.addProcedure(QStringLiteral("DEB_Statement_Negative_Balances"),
                          [](Connection& conn, const ProcArgs& args) { return statementAgeing(conn, args, true); });
    // The function as a query: a sub-query of the statement that calls it.
    registry.addScalarQuery(QStringLiteral("DEBFunc_GetCurrentBalance"),
                            {QStringLiteral("co"), QStringLiteral("br"), QStringLiteral("acc"), QStringLiteral("ap")},
                            QStringLiteral("SELECT ISNULL(ROUND(SUM(CASE WHEN DrCr = 'D' THEN Amount ELSE Amount * -1 END), 2), 0) "
                                           "FROM DEBTxan WHERE CO = @co AND Branch = @br AND Account = @acc AND AP <= @ap"),
                            QStringLiteral("float"));
}
