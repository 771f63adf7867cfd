/*
 * Keeps cost and profit figures from users without the right to see them, and holds the small
 * pricing helpers of the reports. Both the column builders and prc_ReadWorkTable replace a barred
 * figure with NULL in the SQL itself, under its usual name, so the value does not reach the result
 * while the layout stays the same.
 */
#include "reports/stock/PricingReports.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/lookups/SysSTK.h"

#include <QLineEdit>

bool prc_ViewCost() { return gAllowViewCost.trimmed() == QLatin1String("Y"); }
bool prc_ViewProfit() { return gAllowViewProfit.trimmed() == QLatin1String("Y"); }

namespace {
QString guarded(bool allowed, const QString& expression, const QString& name) {
    return (allowed ? expression : QStringLiteral("NULL")) + QStringLiteral(" AS ") + name;
}
}  // namespace

QString prc_CostColumn(const QString& expression, const QString& name) { return guarded(prc_ViewCost(), expression, name); }
QString prc_ProfitColumn(const QString& expression, const QString& name) { return guarded(prc_ViewProfit(), expression, name); }

double prc_GP(double sell, double cost) {
    // A zero selling price would divide by zero. Otherwise the margin is on the selling price:
    // sell 125 and cost 100 give 25 / 125 * 100 = 20.
    if (sell == 0 || sell - cost == 0) return 0;
    return sg_RoundTo(2, (sell - cost) / sell * 100);
}

SellPrice prc_SellPrice(const QString& stockCode, const QString& linkCode, const QString& priceCode, const QString& branch) {
    // The lookup leaves its prices in the globals gSellExcl and gSellIncl, read only after
    // success; a failure returns a default SellPrice.
    if (!sk_GetSellPrice(stockCode, linkCode, priceCode, gCO, branch)) return {};
    return {gSellExcl, gSellIncl};
}

void prc_UpperCase(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        // setText moves the cursor to the end, so its place is saved and put back. It does not
        // emit textEdited, so the handler does not call itself.
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
}

void prc_ReadWorkTable(ReportPlan& plan, const QStringList& columns, const QStringList& costColumns,
                       const QStringList& profitColumns, const QString& orderBy) {
    // The plan needs its first data source in place with the table name set. orderBy has to start
    // with a space, since it follows that name directly.
    ReportDataSource& source = plan.data[0];
    QStringList select;
    for (const QString& c : columns) {
        const bool hidden = (costColumns.contains(c) && !prc_ViewCost()) || (profitColumns.contains(c) && !prc_ViewProfit());
        select << (hidden ? QStringLiteral("NULL AS [") + c + QLatin1Char(']') : QLatin1Char('[') + c + QLatin1Char(']'));
    }
    source.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + source.table + orderBy;
}
