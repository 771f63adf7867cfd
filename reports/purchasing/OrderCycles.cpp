/*
 * Turns a typed cycle day into a checked number and that number into SQL conditions on an order
 * calendar, and prepares work-table rows. A form calls validCycleDay first, which stores the day
 * in cycleDay_; cycleConditions then reads it. Day 0 adds no calendar condition.
 */
#include "reports/purchasing/OrderCycles.h"

#include "core/SysFuncText.h"
#include "reports/sales/TillReports.h"

#include <QLineEdit>

QString pur_CycleDay(const QLineEdit* edit, const QString& caption, int& day) {
    const QString text = edit->text().trimmed();
    bool ok = true;
    // Blank text means 0. "abc" fails the conversion and "32" the range; both end with day set to
    // 0, so a refused number does not reach the caller.
    day = text.isEmpty() ? 0 : text.toInt(&ok);
    if (ok && day >= 0 && day <= 31) return {};
    day = 0;
    return caption + QLatin1Char(' ') + QLatin1String(kCycleDayRange);
}

QString pur_CalendarCondition(const QString& calendar, int day, const char* op, const char* flag) {
    if (day <= 0) return {};
    // SUBSTRING counts from 1, so day 5 tests the calendar's fifth character.
    return QStringLiteral(" AND SUBSTRING(%1,%2,1) %3 %4")
        .arg(calendar, QString::number(day), QLatin1String(op), sg_Quoted(QLatin1String(flag)));
}

std::vector<QVariant> pur_WorkRow(const std::vector<WorkColumn>& columns, const QVariantList& values) {
    std::vector<QVariant> row(values.begin(), values.end());
    // Stops at the shorter of the two lists; values beyond the columns stay as given.
    for (size_t i = 0; i < columns.size() && i < row.size(); ++i)
        if (QLatin1String(columns[i].type) == QLatin1String("F")) row[i] = til_NumValue(row[i].toDouble());
    return row;
}

bool PurCycleForm::validCycleDay() {
    const QString refusal = pur_CycleDay(edCycleDay, QStringLiteral("Cycle Day"), cycleDay_);
    return refusal.isEmpty() || refuse(edCycleDay, refusal);
}

QString PurCycleForm::cycleConditions(const BrtComboBox* buyer, const QString& buyerColumn, const QString& buyerLabel,
                                      const QString& calendar, const char* op, const char* flag) {
    QString sql;
    if (code(buyer) != QLatin1String("*ALL*")) {
        sql += QStringLiteral(" AND ") + buyerColumn + QStringLiteral(" = ") + sg_Quoted(code(buyer));
        line(buyerLabel, buyer);
    }
    if (cycleDay_ > 0) {
        sql += pur_CalendarCondition(calendar, cycleDay_, op, flag);
        line(QStringLiteral("Cycle Day"), QString::number(cycleDay_));
    }
    return sql;
}
