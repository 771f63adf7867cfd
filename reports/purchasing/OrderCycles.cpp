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

QString pur_WorkInsert(const QString& table, const std::vector<WorkColumn>& columns, const QVariantList& values) {
    QStringList names, quoted;
    for (size_t i = 0; i < columns.size() && i < size_t(values.size()); ++i) {
        const WorkColumn& c = columns[i];
        const QVariant& v = values[qsizetype(i)];
        names << QLatin1String(c.name);
        if (QLatin1String(c.type) == QLatin1String("C")) quoted << sg_Quoted(v.toString().left(c.length));
        else if (QLatin1String(c.type) == QLatin1String("I")) quoted << sg_Quoted(QString::number(v.toLongLong()));
        else quoted << sg_Quoted(QString::number(v.toDouble() == 0 ? 0.0 : v.toDouble(), 'f', 6));
    }
    return sg_InsertSql(table, names, quoted);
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
