// "Point Of Sale Reports : Store Performance": per branch and day the till
// documents' sales, returns, nett sales and nett profit, the sales and
// refund slips, the average slip value and the items per slip and day, and
// on every line the grand nett sales, nett profit and GP%.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TillReports.h"

#include <cmath>
#include <map>

namespace {

// Totals till documents per company, branch and day, and adds item counts taken from the document
// lines. Extract runs three queries that share the filter built by where(), so headers and lines
// are selected on the same terms. The two itemCounts results are maps joined to the header rows by
// a text key of company, branch and date. The grand totals are known only after the last row, so
// they are written to the finished rows by one UPDATE at the end.
const ReportFormSpec kSpec{.code = "RPS015",
                           .caption = "Point Of Sale Reports : Store Performance",
                           .memo = "Store Performance Report.",
                           .title = "Store Performance",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// Starts with a space because where() appends it straight after a column name. Extract splits the
// same four types into sales and returns. A type added here alone would be netted as a sale yet
// appear in neither the Sales nor the Returns column.
const char* const kTypes = " IN ('POSCSH','POSCSR','POSASL','POSART')";

// Rounds to cents with halves away from zero, also below zero: 7.126 gives 7.13 and -7.126 gives
// -7.13.
double round2(double v) { return std::round(v * 100) / 100; }

class TfrmRPS015 : public TfrmReportBase {
public:
    TfrmRPS015() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        // The letters before the dash are what where() tests; *ALL* matches neither test and so
        // adds no condition.
        cmbCRLimit = addCombo("cmbCRLimit", "Select Debtor Types",
                              {"*ALL* - Sales for All Debtors", "B - Sales for Debtors With C/R Limit",
                               "C - Sales for Debtors Without C/R Limit"});
    }

private:
    BrtComboBox *cmbBranch, *cmbCRLimit;
    QLineEdit *edFromDate, *edToDate;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    void AddCriteriaLines() override {
        line("Branch", cmbBranch);
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        // Takes everything after the first dash, so "B - Sales for Debtors With C/R Limit" prints
        // without its code.
        line("Credit Limit", cmbCRLimit->currentText().section(QLatin1Char('-'), 1).trimmed());
    }
    // The documents (alias d) of the branch, dates and debtor type asked for.
    // An account without a debtor record in the document's branch is a
    // debtor without a credit limit.
    QString where(const QString& d, const QString& debtor) const {
        // The text holds the join and the start of the WHERE together, so it must directly follow
        // the FROM table and its alias, and callers may add only further AND conditions or a GROUP
        // BY. The caller picks both aliases: T0 and T1 for headers, T2 and T3 for lines.
        QString sql = QStringLiteral(" LEFT OUTER JOIN DEBMaster %2 ON %1.CO = %2.CO AND %1.Branch = %2.Branch AND %1.Account = "
                                     "%2.Account WHERE %1.CO = ")
                          .arg(d, debtor) +
                      sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND %1.SourceBranch = ").arg(d) + sg_Quoted(sSourceBranch);
        // An empty date adds no condition and leaves that end of the range open.
        if (const QString f = edFromDate->text().trimmed(); !f.isEmpty()) sql += QStringLiteral(" AND %1.TranDate >= ").arg(d) + sg_Quoted(f);
        if (const QString t = edToDate->text().trimmed(); !t.isEmpty()) sql += QStringLiteral(" AND %1.TranDate <= ").arg(d) + sg_Quoted(t);
        sql += QStringLiteral(" AND %1.TxTp").arg(d) + QLatin1String(kTypes);
        // The debtor columns are null when the outer join found no record. "<> 0" is not true for
        // null, so such accounts are left out of B, while ISNULL turns them into 0 and puts them
        // in C. Each document therefore belongs to exactly one of the two.
        if (code(cmbCRLimit) == QLatin1String("B")) sql += QStringLiteral(" AND %1.CreditLimit <> 0").arg(debtor);
        if (code(cmbCRLimit) == QLatin1String("C")) sql += QStringLiteral(" AND ISNULL(%1.CreditLimit, 0) = 0").arg(debtor);
        return sql;
    }
    // Distinct (stock code, document) pairs, or stock codes, of each day's lines.
    bool itemCounts(const QString& distinct, std::map<QString, long long>& counts) {
        // The inner DISTINCT removes repeats and the outer query counts what is left per day. Take
        // a day where slip 1 has items A and B and slip 2 has A: with stock code and document the
        // count is 3, with stock code alone it is 2. Lines of stock type 'H' are not counted.
        const QString sql = QStringLiteral("SELECT X.CO, X.SourceBranch, X.TranDate, COUNT(*) AS Items FROM (SELECT DISTINCT T2.CO, "
                                           "T2.SourceBranch, T2.TranDate, %1 FROM DOCDetails T2 WITH (NOLOCK)")
                                .arg(distinct) +
                            where(QStringLiteral("T2"), QStringLiteral("T3")) +
                            QStringLiteral(" AND T2.StockType <> 'H') X GROUP BY X.CO, X.SourceBranch, X.TranDate");
        brt::db::ResultSet rs;
        if (!til_Open(*this, sql, QStringLiteral("DOCDetails"), QStringLiteral("RoutineName"), rs)) return false;
        // The key is company, branch and date with '|' between them, so that neighbouring values
        // cannot run together. Extract builds the same key, and the two must change together.
        for (int r = 0; r < rs.rowCount(); ++r)
            counts[rs.value(r, "CO").toString() + QLatin1Char('|') + rs.value(r, "SourceBranch").toString() + QLatin1Char('|') +
                   rs.value(r, "TranDate").toString()] = rs.value(r, "Items").toLongLong();
        return true;
    }
    bool Extract() override {
        // Adds up one value column for one group of types. The CASE sits inside the SUM, so sales
        // and returns come from the same pass over the headers, with 0 for a document of the other
        // group.
        const auto sum = [](const QString& when, const char* value) {
            return QStringLiteral("ISNULL(ROUND(SUM(CASE WHEN T0.TxTp %1 THEN T0.%2 ELSE 0 END), 2), 0)").arg(when, QLatin1String(value));
        };
        // Turns the sign of the two return types: sales of 500 and returns of 80 give 420. The
        // ELSE may treat the rest as sales because where() lets only the four till types through.
        const auto nett = [](const char* value) {
            return QStringLiteral("ISNULL(ROUND(SUM(CASE WHEN T0.TxTp IN ('POSCSR','POSART') THEN T0.%1 * -1 ELSE T0.%1 END), 2), 0)")
                .arg(QLatin1String(value));
        };
        const QString returns = QStringLiteral("IN ('POSCSR','POSART')"), sales = QStringLiteral("IN ('POSCSH','POSASL')");
        // COUNT skips nulls, and a CASE without ELSE gives null for other types, so each count
        // covers its own kind of slip.
        const QString sql = QStringLiteral("SELECT T0.CO, T0.SourceBranch, T0.TranDate, ") + sum(returns, "TotalIncl") +
                            QStringLiteral(" AS Returns, ") + sum(sales, "TotalIncl") + QStringLiteral(" AS Sales, ") + nett("TotalIncl") +
                            QStringLiteral(" AS NettSales, ") + nett("TotalExcl") + QStringLiteral(" AS NettSalesExcl, ") +
                            nett("Profit") + QStringLiteral(" AS NettProfit, COUNT(CASE WHEN T0.TxTp ") + returns +
                            QStringLiteral(" THEN 1 END) AS NoRefundOfSlips, COUNT(CASE WHEN T0.TxTp ") + sales +
                            QStringLiteral(" THEN 1 END) AS NoOfSlips FROM DocHeader T0 WITH (NOLOCK)") +
                            where(QStringLiteral("T0"), QStringLiteral("T1")) +
                            QStringLiteral(" GROUP BY T0.CO, T0.SourceBranch, T0.TranDate ORDER BY T0.CO, T0.SourceBranch, T0.TranDate");
        if (!BeginWorkTable({{"CO", "C", 5}, {"SourceBranch", "C", 5}, {"TranDate", "C", 10}, {"Returns", "F", 50},
                             {"Sales", "F", 0}, {"NettSales", "F", 0}, {"NettSalesExcl", "F", 10}, {"NettProfit", "F", 0},
                             {"NoRefundOfSlips", "I", 0}, {"NoOfSlips", "I", 0}, {"AvgTxanValue", "F", 0},
                             {"AvgItemSPerSlip", "I", 0}, {"ItemPerSlip", "I", 50}, {"ItemPerDay", "I", 50},
                             {"TotNettSalesExcl", "F", 10}, {"TotNettProfit", "F", 0}, {"TotNettGP", "F", 0}}))
            return false;
        brt::db::ResultSet rs;
        std::map<QString, long long> perSlip, perDay;
        // The && runs the queries in turn and stops at the first that fails, so the maps are used
        // only when all three reads succeeded.
        const bool read = til_Open(*this, sql, QStringLiteral("DOCDetails"), QStringLiteral("RoutineName"), rs) &&
                          itemCounts(QStringLiteral("T2.StockCode, T2.DocNo"), perSlip) &&
                          itemCounts(QStringLiteral("T2.StockCode"), perDay);
        if (!read) return false;  // the error was shown; no report on data that was not read
        double totalExcl = 0, totalProfit = 0;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString key = rs.value(r, "CO").toString() + QLatin1Char('|') + rs.value(r, "SourceBranch").toString() +
                                QLatin1Char('|') + rs.value(r, "TranDate").toString();
            // operator[] gives 0 for a day that has headers but no counted lines. The slips are
            // sales slips only; refund slips do not enter the averages.
            const long long slips = rs.value(r, "NoOfSlips").toLongLong(), items = perSlip[key];
            // The totals add the daily figures already rounded by the query, so they agree with
            // the sum of the rows.
            totalExcl += rs.value(r, "NettSalesExcl").toDouble();
            totalProfit += rs.value(r, "NettProfit").toDouble();
            // A day of refunds only has no average slip.
            const double avg = slips ? round2(rs.value(r, "NettSales").toDouble() / double(slips)) : 0;
            // items / slips is a whole-number division that drops the remainder: 25 items on 10
            // slips give 2. The average value sets nett sales, after refunds, against the sales
            // slips: 420 over 8 slips is 52.50. The three closing zeros hold the places of the
            // grand totals until the UPDATE below.
            if (!AddWorkValues({rs.value(r, "CO").toString(), rs.value(r, "SourceBranch").toString(), rs.value(r, "TranDate").toString(),
                                til_NumValue(rs.value(r, "Returns").toDouble()), til_NumValue(rs.value(r, "Sales").toDouble()),
                                til_NumValue(rs.value(r, "NettSales").toDouble()), til_NumValue(rs.value(r, "NettSalesExcl").toDouble()),
                                til_NumValue(rs.value(r, "NettProfit").toDouble()), rs.value(r, "NoRefundOfSlips").toLongLong(), slips,
                                til_NumValue(avg), slips ? items / slips : 0, items, perDay[key], 0.0, 0.0, 0.0}))
                return false;
        }
        // Profit of 250 on sales of 1000 gives 25. The test keeps a total of zero from being
        // divided by.
        const double gp = totalProfit != 0 && totalExcl != 0 ? totalProfit / totalExcl * 100 : 0;
        // There is no WHERE, so each row receives the same three totals. This has to come after
        // the loop, when both sums are complete and the rows exist.
        if (!AddWorkRow(QStringLiteral("UPDATE ") + flow().WorkTable() + QStringLiteral(" SET [TotNettSalesExcl] = ") + til_Num(totalExcl) +
                        QStringLiteral(", [TotNettProfit] = ") + til_Num(totalProfit) + QStringLiteral(", [TotNettGP] = ") + til_Num(gp)))
            return false;
        return EndWorkTable();
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS015)
