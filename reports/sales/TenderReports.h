#pragma once
// What the voucher, tender and rewards reports share: a work-table row
// written from values in the order of the table's columns (texts cut to
// their column and quoted, numbers as quoted decimal text), and the per-day
// time window of a date range.
#include "reporting/run/SysTempTables.h"

#include <QString>
#include <QVariant>
#include <vector>

// "INSERT INTO table ([c1], ...) VALUES (...)" through stt_InsertRow: one
// value per column; a "C" column takes the value's text cut to its length,
// any other its number to six decimals, as til_Num writes it.
QString tnd_Insert(const QString& table, const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values);
// The row tnd_Insert writes, as values to bind (AddWorkValues).
std::vector<QVariant> tnd_Row(const std::vector<WorkColumn>& columns, const std::vector<QVariant>& values);

// A time edit's text as "hh:mm:ss" ("8:00" and "0800" read as "08:00:00",
// blank as "00:00:00"); empty when it is no time of day.
QString tnd_Time(const QString& text);
