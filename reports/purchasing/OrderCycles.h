#pragma once
// What the supplier cycle reports share: the day of the order calendar a
// report is restricted to, read as a number before anything is spliced
// into SQL, and the calendar condition on it.
#include <QString>

class QLineEdit;

inline constexpr const char* kCycleDayRange = "must be a whole number from 0 to 31";

// The cycle day of the edit: 0 for every cycle, or a day of the month.
// Empty when the text is one; otherwise the refusal naming the field.
QString pur_CycleDay(const QLineEdit* edit, const QString& caption, int& day);
// " AND SUBSTRING(calendar,day,1) <op> 'flag'"; nothing for day 0.
QString pur_CalendarCondition(const QString& calendar, int day, const char* op, const char* flag);

#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"

#include <QVariant>
#include <vector>

// A work-table row as the values to write, in its columns' order: the
// numbers of "F" columns rounded to 6 decimals, the others as given.
std::vector<QVariant> pur_WorkRow(const std::vector<WorkColumn>& columns, const QVariantList& values);

// The supplier cycle forms: the cycle-day edit, read at validation, and
// the buyer and cycle-day conditions with their criteria lines.
class PurCycleForm : public TfrmReportBase {
protected:
    using TfrmReportBase::TfrmReportBase;
    QLineEdit* edCycleDay = nullptr;
    int cycleDay_ = 0;
    // False (the edit refused) when the cycle day is not 0..31.
    bool validCycleDay();
    // " AND buyerColumn = the buyer" unless all, and the calendar's
    // condition for the cycle day, each with its criteria line.
    QString cycleConditions(const BrtComboBox* buyer, const QString& buyerColumn, const QString& buyerLabel,
                            const QString& calendar, const char* op, const char* flag);
};
