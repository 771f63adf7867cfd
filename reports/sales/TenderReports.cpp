#include "reports/sales/TenderReports.h"

#include "core/SysFuncText.h"
#include "reports/sales/TillReports.h"

#include <QRegularExpression>
#include <QStringList>

std::vector<QVariant> tnd_Row(const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values) {
    std::vector<QVariant> row(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        const QVariant v = i < values.size() ? values[i] : QVariant();
        row[i] = qstrcmp(columns[i].type, "C") == 0 ? QVariant(v.toString()) : QVariant(til_NumValue(v.toDouble()));
    }
    return row;
}

QString tnd_Time(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("00:00:00");
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2}):?(\\d{2})(?::?(\\d{2}))?$"));
    const QRegularExpressionMatch m = parts.match(t);
    if (!m.hasMatch()) return {};
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt(), s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59) return {};
    return QStringLiteral("%1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}
