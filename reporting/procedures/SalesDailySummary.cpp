// The daily sales summary of the company database.
//
// repproc_RPS001_GenerateReport (CO, SourceBranch, TillNo, CashupNo, FromDate,
// ToDate, COFValues, ReportType, PrtProfit, DefCashAccount, DefLaybyeAccount):
// one row per source branch and day ("S") or per branch, day and till ("D")
// of the point-of-sale documents: the slips, cash sales (cash sales and
// account sales to one of the default cash accounts), account sales,
// returns (negative), the nett sales excl. VAT, VAT and incl. VAT, laybye
// payments (to the laybye account), voided slips, the tenders taken (returns
// paid out negative), with COFValues "Y" the cash office's disbursements and
// replenishments, with PrtProfit "Y" cost, profit and GP%. A cash-up number
// selects that cash-up's documents in place of the dates; "*ALL*" branches or
// tills restrict nothing. DefCashAccount is a list of account codes
// separated by "," and DefLaybyeAccount one account code: values, bound as
// parameters, never spliced into the statement.
#include "core/db/Connection.h"
#include "core/db/ProcedureRegistry.h"

#include <QStringList>

namespace {

using namespace brt::db;

QString text(const ProcArgs& args, const char* name, int position) {
    return procArg(args, QString::fromLatin1(name), position).toString().trimmed();
}

ResultSet dailySummary(Connection& conn, const ProcArgs& args) {
    const QString co = text(args, "CO", 0), branch = text(args, "SourceBranch", 1), till = text(args, "TillNo", 2);
    const QString cashup = text(args, "CashupNo", 3), from = text(args, "FromDate", 4), to = text(args, "ToDate", 5);
    const bool cof = text(args, "COFValues", 6) == QLatin1String("Y");
    const bool detail = text(args, "ReportType", 7) == QLatin1String("D");
    const bool profit = text(args, "PrtProfit", 8) == QLatin1String("Y");
    const QString laybye = text(args, "DefLaybyeAccount", 10);
    Params p{{QStringLiteral("co"), co}, {QStringLiteral("lay"), laybye}};
    // The default cash accounts as bound values; none: no account sale counts as cash.
    QStringList cashNames;
    int k = 0;
    for (const QString& a : text(args, "DefCashAccount", 9).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = QStringLiteral("cash%1").arg(k++);
        p.insert(name, a.trimmed());
        cashNames << QLatin1Char(':') + name;
    }
    const QString cashAccount =
        cashNames.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("H.Account IN (") + cashNames.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString sale = QStringLiteral("H.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART')");
    const QString ret = QStringLiteral("H.TxTp IN ('POSCSR', 'POSART')");
    const auto signedSum = [&](const QString& column) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN H.%3 * -1 WHEN %2 THEN H.%3 ELSE 0 END)").arg(ret, sale, column);
    };
    const auto sumWhen = [](const QString& condition, const QString& value) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(condition, value);
    };
    // Tenders of sales, returns (paid out) and laybye payments.
    const auto tender = [&](const QString& column) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN H.%2 * -1 WHEN %3 OR (H.TxTp = 'POSLPM' AND H.Account = :lay) THEN H.%2 ELSE 0 END)")
            .arg(ret, column, sale);
    };
    const QString tillColumn = detail ? QStringLiteral("H.TillNo") : QStringLiteral("''");
    QString sql = QStringLiteral("SELECT H.SourceBranch AS Branch, B.BRName, H.TranDate, ") + tillColumn + QStringLiteral(" AS TillNo, ");
    sql += sumWhen(sale, QStringLiteral("1")) + QStringLiteral(" AS Slips, ");
    sql += sumWhen(QStringLiteral("H.TxTp = 'POSCSH' OR (H.TxTp = 'POSASL' AND %1)").arg(cashAccount), QStringLiteral("H.TotalIncl")) +
           QStringLiteral(" AS CashSales, ");
    sql += sumWhen(QStringLiteral("H.TxTp = 'POSASL' AND NOT (%1)").arg(cashAccount), QStringLiteral("H.TotalIncl")) +
           QStringLiteral(" AS AccountSales, ");
    sql += sumWhen(ret, QStringLiteral("H.TotalIncl * -1")) + QStringLiteral(" AS Returns, ");
    sql += signedSum(QStringLiteral("TotalExcl")) + QStringLiteral(" AS NettExcl, ") + signedSum(QStringLiteral("TotalVAT")) +
           QStringLiteral(" AS VAT, ") + signedSum(QStringLiteral("TotalIncl")) + QStringLiteral(" AS NettIncl, ");
    sql += sumWhen(QStringLiteral("H.TxTp = 'POSLPM' AND H.Account = :lay"), QStringLiteral("H.TotalIncl")) +
           QStringLiteral(" AS LaybyePayments, ");
    sql += sumWhen(QStringLiteral("H.TxTp = 'POSVOD'"), QStringLiteral("1")) + QStringLiteral(" AS Voids, ") +
           sumWhen(QStringLiteral("H.TxTp = 'POSVOD'"), QStringLiteral("H.TotalIncl")) + QStringLiteral(" AS VoidValue, ");
    for (const char* t : {"Cash", "Cheques", "CreditCards", "Vouchers", "Transfers"})
        sql += tender(QLatin1String(t)) + QStringLiteral(" AS ") + QLatin1String(t) + QStringLiteral(", ");
    sql += cof ? sumWhen(QStringLiteral("H.TxTp = 'POSCOD'"), QStringLiteral("H.Cash")) + QStringLiteral(" AS Disbursements, ") +
                     sumWhen(QStringLiteral("H.TxTp = 'POSCOR'"), QStringLiteral("H.Cash")) + QStringLiteral(" AS Replenishments, ")
               : QStringLiteral("NULL AS Disbursements, NULL AS Replenishments, ");
    if (profit)
        sql += signedSum(QStringLiteral("TotalCostExcl")) + QStringLiteral(" AS CostExcl, ") + signedSum(QStringLiteral("Profit")) +
               QStringLiteral(" AS Profit, CASE WHEN %1 <> 0 THEN ROUND(%2 / %1 * 100, 2) ELSE 0 END AS GP")
                   .arg(signedSum(QStringLiteral("TotalExcl")), signedSum(QStringLiteral("Profit")));
    else
        sql += QStringLiteral("NULL AS CostExcl, NULL AS Profit, NULL AS GP");
    sql += QStringLiteral(" FROM DOCHeader H LEFT OUTER JOIN SysBranch B ON B.CO = H.CO AND B.Branch = H.SourceBranch WHERE H.CO = :co "
                          "AND H.TxTp IN ('POSCSH', 'POSASL', 'POSCSR', 'POSART', 'POSLPM', 'POSVOD', 'POSCOD', 'POSCOR')");
    if (branch != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND H.SourceBranch = :br");
        p.insert(QStringLiteral("br"), branch);
    }
    if (till != QLatin1String("*ALL*") && !till.isEmpty()) {
        sql += QStringLiteral(" AND H.TillNo = :till");
        p.insert(QStringLiteral("till"), till);
    }
    if (!cashup.isEmpty()) {
        sql += QStringLiteral(" AND H.CashupNo = :cashup");
        p.insert(QStringLiteral("cashup"), cashup);
    } else {
        sql += QStringLiteral(" AND H.TranDate >= :from AND H.TranDate <= :to");
        p.insert(QStringLiteral("from"), from);
        p.insert(QStringLiteral("to"), to);
    }
    sql += QStringLiteral(" GROUP BY H.SourceBranch, B.BRName, H.TranDate");
    if (detail) sql += QStringLiteral(", H.TillNo");
    sql += QStringLiteral(" ORDER BY H.SourceBranch, H.TranDate");
    if (detail) sql += QStringLiteral(", H.TillNo");
    return conn.query(sql, p);
}

}  // namespace

void brt_RegisterSalesDailySummary() {
    ProcedureRegistry::instance().addProcedure(QStringLiteral("repproc_RPS001_GenerateReport"), &dailySummary);
}
