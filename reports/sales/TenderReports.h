#pragma once
// What the voucher, tender and rewards reports share: a work-table row
// written from values in the order of the table's columns (texts cut to
// their column and quoted, numbers as quoted decimal text), and the per-day
// time window of a date range.
#include "reporting/run/SysTempTables.h"

#include <QString>
#include <QVariant>
#include <vector>

// A tender work table's row, as values to bind (AddWorkValues): one value
// per column; a "C" column takes the value's text, any other its number to
// six decimals, as til_Num writes it.
std::vector<QVariant> tnd_Row(const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values);

// A time edit's text as "hh:mm:ss" ("8:00" and "0800" read as "08:00:00",
// blank as "00:00:00"); empty when it is no time of day.
QString tnd_Time(const QString& text);
