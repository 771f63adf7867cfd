#include "reports/purchasing/OrderCycles.h"

#include "core/SysFuncText.h"

#include <QLineEdit>

QString pur_CycleDay(const QLineEdit* edit, const QString& caption, int& day) {
    const QString text = edit->text().trimmed();
    bool ok = true;
    day = text.isEmpty() ? 0 : text.toInt(&ok);
    if (ok && day >= 0 && day <= 31) return {};
    day = 0;
    return caption + QLatin1Char(' ') + QLatin1String(kCycleDayRange);
}

QString pur_CalendarCondition(const QString& calendar, int day, const char* op, const char* flag) {
    if (day <= 0) return {};
    return QStringLiteral(" AND SUBSTRING(%1,%2,1) %3 %4")
        .arg(calendar, QString::number(day), QLatin1String(op), sg_Quoted(QLatin1String(flag)));
}
