#pragma once
// What the correction windows share: a table of the fields a correction may
// change, each read strictly from what the user typed (TypedInput.h) and
// compared with the row as read, so that only the columns the user changed
// are written, and the guard that holds an update to the values read.
#include "tools/accounts/LedgerAction.h"

#include <QHash>
#include <QString>
#include <vector>

// A field a correction may change: its column, its caption, what it holds
// and the column's width (Text and Code).
struct CorrectableField {
    enum class Kind { Text, Code, Money, Date, OptionalDate, Count };
    const char* column;
    const char* caption;
    Kind kind;
    int width;
};

// What the user has in the fields, by column.
using TypedFields = QHash<QString, QString>;

// One changed column: its value as read and as typed (a Code in upper
// case, a Money or Count as a number, the others as text).
struct FieldChange {
    QString column, caption;
    QVariant before, after;
};
struct TypedChanges {
    std::vector<FieldChange> changes;
    QString refusal, field;  // the first field refused, in table order
    bool refused() const { return !refusal.isEmpty(); }
    bool has(const QString& column) const;
    // The typed value of a column, or its value as read when unchanged.
    QVariant value(const QString& column, const RowImage& read) const;
};
// The fields of `typed` that the table holds, against the row as read.
TypedChanges acc_TypedChanges(const std::vector<CorrectableField>& fields, const RowImage& read, const TypedFields& typed);

// " a = 'x', b = '2'" of the changes (a column renamed where `rename`
// says so).
QString acc_SetList(const std::vector<FieldChange>& changes, const QHash<QString, QString>& rename = {});
// " AND a = 'x' AND ..." : the columns still hold what was read.
QString acc_StillHoldAll(const RowImage& read, const QStringList& columns);
// ", [DTODate] = ..., [DTOMacID] = ..." : the session's stamps of an update.
QString acc_Stamps(const ToolSession& s);
