#include "reporting/forms/ReportShapes.h"

#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/ReportPrintFlow.h"

#include <QLineEdit>

namespace {

QString guarded(bool may, const QString& expression, const QString& name) {
    return (may ? expression : QStringLiteral("NULL")) + QStringLiteral(" AS ") + name;
}

QString bound(const QString& column, const char* comparison, const QLineEdit* edit) {
    const QString v = edit->text().trimmed();
    return v.isEmpty() ? QString() : QStringLiteral(" AND ") + column + QLatin1String(comparison) + sg_Quoted(v);
}

}  // namespace

bool sr_MayViewCost() { return gAllowViewCost.trimmed() == QLatin1String("Y"); }
bool sr_MayViewProfit() { return gAllowViewProfit.trimmed() == QLatin1String("Y"); }

QString sr_CostColumn(const QString& expression, const QString& name) { return guarded(sr_MayViewCost(), expression, name); }
QString sr_ProfitColumn(const QString& expression, const QString& name) { return guarded(sr_MayViewProfit(), expression, name); }

QString sr_WorkTableSelect(const QString& table, const QStringList& columns, const QStringList& costColumns,
                           const QStringList& profitColumns, bool hideProfit) {
    QStringList out{QStringLiteral("[RecID]")};
    for (const QString& c : columns) {
        const QString b = QLatin1Char('[') + c + QLatin1Char(']');
        out << (costColumns.contains(c)     ? sr_CostColumn(b, b)
                : !profitColumns.contains(c) ? b
                : hideProfit                 ? QStringLiteral("NULL AS ") + b
                                             : sr_ProfitColumn(b, b));
    }
    return QStringLiteral("SELECT ") + out.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
}

void sr_Today(std::initializer_list<QLineEdit*> edits) {
    const QString today = sg_GetDate(0);
    for (QLineEdit* e : edits) e->setText(today);
}

QString sr_DateRange(ReportPrintFlow& flow, const QString& column, const QLineEdit* from, const QLineEdit* to, const QString& fromLabel,
                     const QString& toLabel) {
    if (!from->text().trimmed().isEmpty()) flow.Line(fromLabel, from->text().trimmed());
    if (!to->text().trimmed().isEmpty()) flow.Line(toLabel, to->text().trimmed());
    return sr_CodeRange(column, from, to);
}

QString sr_CodeRange(const QString& column, const QLineEdit* from, const QLineEdit* to) {
    return bound(column, " >= ", from) + bound(column, " <= ", to);
}
