// Creditor balance and supplier procedures of the company database.
//
// SupplierBalance (CO, Account, AP): one row whose float BALANCE is the sum
// of the eight age buckets of the account's stored balance for period AP,
// over every branch of the company (0 when it has none).
//
// SupplierTransactionsBalance (CO, Branch, Account): one row whose BALANCE
// is the open balance of the account's transactions at the branch, credits
// less debits.
//
// SupplierSales (CO, Supplier, FromAP, ToAP): the sales (SaleExcl) of the
// supplier's items over the dates of the periods FromAP to ToAP, every
// branch, from the daily sales statistics: one row per calendar month
// (Period yyyymm) that has sales; none when a period is not on file.
//
// RebateCodes (CO): one row whose integer Number is the count of the rebate
// codes of the recon grid: SETTL and every code of the company whose
// RebateType is not "S".
//
// GETREBATEPERC (CO, Account, RebateNo, Code): one row whose float
// REBATEPERC is the agreement's percentage that carries no rebate code of
// its own (its lines with an empty RebateCode), 0 when there is none.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

namespace {

using namespace brt::db;

QVariant arg(const ProcArgs& args, const char* name, int position) { return procArg(args, QLatin1String(name), position); }

ResultSet oneFloat(const char* column, double value) {
    ResultSet rs({ColumnDef{QLatin1String(column), ColumnType::Float, 0}});
    rs.addRow({QVariant(value)});
    return rs;
}

double firstValue(const ResultSet& rs) {
    const QVariant v = rs.rowCount() > 0 ? rs.value(0, 0) : QVariant();
    return v.isNull() ? 0.0 : v.toDouble();
}

ResultSet supplierBalance(Connection& conn, const ProcArgs& args) {
    return oneFloat("BALANCE",
                    firstValue(conn.query(QStringLiteral("SELECT SUM(ISNULL(DCurr, 0) + ISNULL(D030, 0) + ISNULL(D060, 0) + ISNULL(D090, 0) + "
                                                         "ISNULL(D120, 0) + ISNULL(D150, 0) + ISNULL(D180, 0) + ISNULL(DOver, 0)) FROM "
                                                         "CRDBalances WHERE CO = :co AND Account = :acc AND AP = :ap"),
                                          {{QStringLiteral("co"), arg(args, "CO", 0)},
                                           {QStringLiteral("acc"), arg(args, "Account", 1)},
                                           {QStringLiteral("ap"), arg(args, "AP", 2).toLongLong()}})));
}

ResultSet supplierTransactionsBalance(Connection& conn, const ProcArgs& args) {
    return oneFloat("BALANCE", firstValue(conn.query(QStringLiteral("SELECT SUM(CASE WHEN DrCr = 'C' THEN Balance WHEN DrCr = 'D' THEN "
                                                                    "-Balance ELSE 0 END) FROM CRDTxans WHERE CO = :co AND Branch = :br "
                                                                    "AND Account = :acc"),
                                                     {{QStringLiteral("co"), arg(args, "CO", 0)},
                                                      {QStringLiteral("br"), arg(args, "Branch", 1)},
                                                      {QStringLiteral("acc"), arg(args, "Account", 2)}})));
}

// A period's date "yyyy/mm/dd" as the day key yyyymmdd of the statistics.
qint64 dayKey(const QVariant& date) { return date.toString().remove(QLatin1Char('/')).toLongLong(); }

ResultSet supplierSales(Connection& conn, const ProcArgs& args) {
    const QVariant co = arg(args, "CO", 0);
    ResultSet out({ColumnDef{QStringLiteral("Period"), ColumnType::Integer, 0}, ColumnDef{QStringLiteral("SaleExcl"), ColumnType::Float, 0}});
    const ResultSet range = conn.query(
        QStringLiteral("SELECT (SELECT FromDate FROM SysAP WHERE CO = :co AND AP = :f), (SELECT ToDate FROM SysAP WHERE CO = :co AND AP = :t)"),
        {{QStringLiteral("co"), co}, {QStringLiteral("f"), arg(args, "FromAP", 2).toLongLong()},
         {QStringLiteral("t"), arg(args, "ToAP", 3).toLongLong()}});
    if (range.rowCount() == 0 || range.value(0, 0).isNull() || range.value(0, 1).isNull()) return out;
    const ResultSet rs = conn.query(
        QStringLiteral("SELECT S.Period, SUM(S.SaleExcl) FROM STKDailyStats S INNER JOIN STKMaster M ON M.CO = S.CO AND M.Branch = S.Branch "
                       "AND M.StockCode = S.StockCode AND M.LinkCode = S.LinkCode WHERE S.CO = :co AND M.Supplier = :sup AND "
                       "S.Period * 100 + S.DayNo BETWEEN :from AND :to GROUP BY S.Period ORDER BY S.Period"),
        {{QStringLiteral("co"), co}, {QStringLiteral("sup"), arg(args, "Supplier", 1)},
         {QStringLiteral("from"), dayKey(range.value(0, 0))}, {QStringLiteral("to"), dayKey(range.value(0, 1))}});
    for (int r = 0; r < rs.rowCount(); ++r) out.addRow({rs.value(r, 0), QVariant(rs.value(r, 1).toDouble())});
    return out;
}

ResultSet rebateCodes(Connection& conn, const ProcArgs& args) {
    const ResultSet rs = conn.query(QStringLiteral("SELECT 1 + COUNT(*) FROM CRDRebateCode WHERE CO = :co AND RebateType <> 'S' AND "
                                                   "RebateCode <> 'SETTL'"),
                                    {{QStringLiteral("co"), arg(args, "CO", 0)}});
    ResultSet out({ColumnDef{QStringLiteral("Number"), ColumnType::Integer, 0}});
    out.addRow({QVariant(rs.rowCount() ? rs.value(0, 0).toInt() : 1)});
    return out;
}

ResultSet rebatePerc(Connection& conn, const ProcArgs& args) {
    return oneFloat("REBATEPERC", firstValue(conn.query(QStringLiteral("SELECT SUM(RebatePerc) FROM CRDRebateDet WHERE CO = :co AND "
                                                                       "Account = :acc AND RebateNo = :no AND RebateCode = ''"),
                                                        {{QStringLiteral("co"), arg(args, "CO", 0)},
                                                         {QStringLiteral("acc"), arg(args, "Account", 1)},
                                                         {QStringLiteral("no"), arg(args, "RebateNo", 2).toString()}})));
}

}  // namespace

void brt_RegisterCreditorBalances() {
    auto& registry = ProcedureRegistry::instance();
    registry.addProcedure(QStringLiteral("SupplierBalance"), &supplierBalance);
    registry.addProcedure(QStringLiteral("SupplierTransactionsBalance"), &supplierTransactionsBalance);
    registry.addProcedure(QStringLiteral("SupplierSales"), &supplierSales);
    registry.addProcedure(QStringLiteral("RebateCodes"), &rebateCodes);
    registry.addProcedure(QStringLiteral("GETREBATEPERC"), &rebatePerc);
}
