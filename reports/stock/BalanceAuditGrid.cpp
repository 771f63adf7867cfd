/*
 * Works out a stock balance audit in memory. bag_OnhandAt reads the quantities on hand per item at
 * a date; bag_BuildGrid combines such opening and closing balances with the movements into two
 * lines per item, quantity then value, with one column per movement type; bag_PrintLines reduces
 * each pair to one fixed-width row. The last step relies on the line order and the column captions
 * of the grid, so those two methods have to change together.
 */
#include "reports/stock/BalanceAuditGrid.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "reporting/procedures/StockValuations.h"

#include <QDate>
#include <cmath>

using brt::db::ColumnType;

// Adds to out without clearing it, so balances already there stay unless the same item is read
// again. A day before every period returns true with out untouched, and the caller then sees zero
// for each missing item.
bool bag_OnhandAt(const QString& branch, const QDate& day, QHash<QString, double>& out, const QString& reportCode) {
    const QString text = sg_FormatDate(day);
    const int ap = sld_GetPeriod(text);
    if (ap <= 0) return true;  // before every period: nothing on hand
    StockAtDate at;
    at.ap = ap;
    // The last two characters of the formatted date are the day, which selects the balance column
    // to read.
    at.day = text.right(2);
    const QString column = stk_DayColumn(QStringLiteral("Onhand"), at.day);
    // The current period is read from STKBalance and any other from STKBalHist, where the period
    // filter below is needed to keep different periods from being summed together.
    QString sql = QStringLiteral("SELECT StockCode, SUM(") + column + QStringLiteral(") AS Onhand FROM ") +
                  (ap == gAP ? QStringLiteral("STKBalance") : QStringLiteral("STKBalHist")) + QStringLiteral(" WHERE CO = ") +
                  sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(branch);
    if (ap != gAP) sql += QStringLiteral(" AND AP = ") + sg_Quoted(QString::number(ap));
    try {
        const auto rs = gData.Brantel.OpenDataSet(sql + QStringLiteral(" GROUP BY StockCode"));
        for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.value(r, 0).toString(), rs.value(r, 1).toDouble());
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKBalHist :-") + kCR + e.message(), reportCode,
                     QStringLiteral("GetOpenBalance"));
        return false;
    }
    return true;
}

// An item gets lines only through a movement: one that appears just in open or close is left out.
// The rows of moves may come in any order, as each item's lines are found again by its code. step
// is called once per movement, counting from 1, before the row is handled.
brt::db::ResultSet bag_BuildGrid(const brt::db::ResultSet& types, const brt::db::ResultSet& moves,
                                 const QHash<QString, double>& open, const QHash<QString, double>& close,
                                 const std::function<void(int row, int rowCount)>& step) {
    // The columns: the fixed four, the debit types and their total, the
    // credit types and theirs, then the nett, the on-hand and the variance.
    std::vector<brt::db::ColumnDef> columns{{QStringLiteral("Stock Code"), ColumnType::Text},
                                            {QStringLiteral("Description #1"), ColumnType::Text},
                                            {QStringLiteral("Type"), ColumnType::Text},
                                            {QStringLiteral("Open.Balance"), ColumnType::Float}};
    // A type booked on both sides (a transfer between warehouses) has a
    // column on each; a movement counts on its own side's.
    const auto side = [](const QVariant& drCr) { return drCr.toString() == QLatin1String("D") ? QStringLiteral("|D") : QStringLiteral("|C"); };
    QHash<QString, int> typeColumn;
    // Zero means that the side has no types and no total column; a real total is at index 5 or
    // higher. With two debit types and one credit type, the debits take columns 4 and 5, Total DR
    // 6, the credit 7, Total CR 8, and nett, on-hand and variance 9 to 11.
    int colDR = 0, colCR = 0;
    for (const char* group : {"D", "C"}) {
        bool any = false;
        for (int r = 0; r < types.rowCount(); ++r) {
            if ((types.value(r, 1).toString() == QLatin1String("D")) != (QLatin1String(group) == QLatin1String("D"))) continue;
            any = true;
            typeColumn.insert(types.value(r, 0).toString() + side(types.value(r, 1)), int(columns.size()));
            columns.push_back({types.value(r, 0).toString(), ColumnType::Float});
        }
        if (!any) continue;
        (QLatin1String(group) == QLatin1String("D") ? colDR : colCR) = int(columns.size());
        columns.push_back({QStringLiteral("Total ") + (QLatin1String(group) == QLatin1String("D") ? QStringLiteral("DR")
                                                                                                    : QStringLiteral("CR")),
                           ColumnType::Float});
    }
    const int colNett = int(columns.size()), colOnhand = colNett + 1, colVariance = colNett + 2;
    for (const char* c : {"Nett Total", "Onhand", "Variance"}) columns.push_back({QLatin1String(c), ColumnType::Float});

    // The lines are built in place, then handed over as one result.
    std::vector<std::vector<QVariant>> lines;
    QHash<QString, int> rowOf;
    for (int r = 0; r < moves.rowCount(); ++r) {
        step(r + 1, moves.rowCount());
        const QString code = moves.value(r, 0).toString();
        auto it = rowOf.constFind(code);
        if (it == rowOf.constEnd()) {
            std::vector<QVariant> qty(columns.size(), 0.0), value(columns.size(), 0.0);
            qty[0] = value[0] = code;
            qty[1] = value[1] = moves.value(r, 3);
            qty[2] = QStringLiteral("Qty");
            value[2] = QStringLiteral("Value");
            qty[3] = open.value(code, 0.0);
            // The value line has no opening balance; the empty cell also sets it apart from an
            // opening balance of zero.
            value[3] = QVariant();
            qty[size_t(colOnhand)] = close.value(code, 0.0);
            lines.push_back(std::move(qty));
            lines.push_back(std::move(value));
            // rowOf keeps the index of the quantity line; the value line is always the next one.
            it = rowOf.insert(code, int(lines.size()) - 2);
        }
        // A movement whose type and side are not in types is skipped, but its item already has its
        // lines by now. Its amount is then missing from the nett and can show up as variance.
        const int c = typeColumn.value(moves.value(r, 2).toString() + side(moves.value(r, 7)), -1);
        if (c < 0) continue;
        auto& qtyLine = lines[size_t(*it)];
        auto& valueLine = lines[size_t(*it) + 1];
        qtyLine[size_t(c)] = qtyLine[size_t(c)].toDouble() + moves.value(r, 4).toDouble();
        valueLine[size_t(c)] = valueLine[size_t(c)].toDouble() + moves.value(r, 5).toDouble();
    }
    // Totals per line.
    brt::db::ResultSet grid(columns);
    for (auto& row : lines) {
        const auto sum = [&row](int first, int last) {
            double s = 0;
            for (int c = first; c < last; ++c) s += row[size_t(c)].toDouble();
            return s;
        };
        const double dr = colDR ? sum(4, colDR) : 0;
        // The credit types start after the debit total, or at column 4 when there are no debits.
        // Starting at colDR would count the debit total as a credit.
        const double cr = colCR ? sum(colDR ? colDR + 1 : 4, colCR) : 0;
        if (colDR) row[size_t(colDR)] = dr;
        if (colCR) row[size_t(colCR)] = cr;
        const bool qtyRow = row[2].toString() == QLatin1String("Qty");
        // For quantities, an opening balance of 10 with debits of 5 and credits of 3 gives a nett
        // of 12; a closing balance of 11 then leaves a variance of 1. The value line has no
        // balances, so its nett is debits less credits and is repeated as its variance.
        const double nett = (qtyRow ? row[3].toDouble() : 0) + dr - cr;
        row[size_t(colNett)] = nett;
        if (!qtyRow) row[size_t(colOnhand)] = 0.0;
        // Compared at two decimals: a float's last digits are no variance.
        row[size_t(colVariance)] = qtyRow ? std::round((nett - row[size_t(colOnhand)].toDouble()) * 100.0) / 100.0 : nett;
        grid.addRow(std::move(row));
    }
    return grid;
}

// Takes the balances and the variance from the quantity line only; the value line adds just its
// debit, credit and nett totals.
brt::db::ResultSet bag_PrintLines(const brt::db::ResultSet& grid) {
    brt::db::ResultSet out({{QStringLiteral("StockCode"), ColumnType::Text},
                            {QStringLiteral("Description1"), ColumnType::Text},
                            {QStringLiteral("OpenBalance"), ColumnType::Float},
                            {QStringLiteral("DebitQty"), ColumnType::Float},
                            {QStringLiteral("CreditQty"), ColumnType::Float},
                            {QStringLiteral("NettQty"), ColumnType::Float},
                            {QStringLiteral("Onhand"), ColumnType::Float},
                            {QStringLiteral("Variance"), ColumnType::Float},
                            {QStringLiteral("DebitValue"), ColumnType::Float},
                            {QStringLiteral("CreditValue"), ColumnType::Float},
                            {QStringLiteral("NettValue"), ColumnType::Float}});
    const int dr = grid.indexOf(QStringLiteral("Total DR")), cr = grid.indexOf(QStringLiteral("Total CR"));
    const int nett = grid.indexOf(QStringLiteral("Nett Total")), onhand = grid.indexOf(QStringLiteral("Onhand")),
              variance = grid.indexOf(QStringLiteral("Variance"));
    // The grid leaves out a total column when that side has no types; a negative index then reads
    // as 0, so the printed row keeps its full set of columns.
    const auto at = [&grid](int row, int column) { return column < 0 ? 0.0 : grid.value(row, column).toDouble(); };
    // The grid holds each item's quantity line and, after it, its value line.
    for (int r = 0; r + 1 < grid.rowCount(); r += 2)
        out.addRow({grid.value(r, 0), grid.value(r, 1), at(r, 3), at(r, dr), at(r, cr), at(r, nett), at(r, onhand),
                    at(r, variance), at(r + 1, dr), at(r + 1, cr), at(r + 1, nett)});
    return out;
}
