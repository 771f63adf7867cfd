/*
 * Turns typed text into the changed columns of a row and into the SQL fragments that write and
 * guard them. acc_TypedChanges walks the field table, reads each typed value strictly and keeps
 * those that differ from the row as read. Its changes feed acc_SetList, while acc_StillHoldAll and
 * acc_Stamps supply the conditions and stamps that a caller joins to that list.
 */
#include "tools/accounts/FieldCorrection.h"

#include "core/SysFuncText.h"
#include "tools/accounts/TypedInput.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = CorrectableField::Kind;

// Money is compared in whole cents, so binary noise is no change: 0.30000000000000004 and 0.3 both
// give 0.3.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

QString rightTrimmed(QString t) {
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

}  // namespace

bool TypedChanges::has(const QString& column) const {
    return std::any_of(changes.begin(), changes.end(), [&](const FieldChange& c) { return c.column == column; });
}

// The changes are matched by exact letter case but the row in any case, so a column spelt
// differently from the field table returns its old value even when it was changed.
QVariant TypedChanges::value(const QString& column, const RowImage& read) const {
    for (const FieldChange& c : changes)
        if (c.column == column) return c.after;
    return read.value(column);
}

TypedChanges acc_TypedChanges(const std::vector<CorrectableField>& fields, const RowImage& read, const TypedFields& typed) {
    TypedChanges out;
    // The typed fields by column in any letter case.
    QHash<QString, QString> byColumn;
    for (auto t = typed.begin(); t != typed.end(); ++t) byColumn.insert(t.key().toUpper(), t.value());
    for (const CorrectableField& f : fields) {
        const QString column = QLatin1String(f.column), caption = QLatin1String(f.caption);
        if (!byColumn.contains(column.toUpper())) continue;
        const QString text = byColumn.value(column.toUpper());
        const QVariant before = read.value(column);
        // One refused field discards the changes already collected, so a caller never sees half a
        // correction.
        const auto refuse = [&](const QString& why) {
            out.refusal = why;
            out.field = column;
            out.changes.clear();
            return out;
        };
        switch (f.kind) {
        case Kind::Text:
        case Kind::Code: {
            const TypedText t = acc_ReadCode(caption, f.kind == Kind::Code ? text.trimmed().toUpper() : text, f.width);
            if (!t.ok) return refuse(t.refusal);
            // The stored value is trimmed before comparing, so trailing padding does not count as
            // an edit.
            const QString was = f.kind == Kind::Code ? before.toString().trimmed() : rightTrimmed(before.toString());
            if (t.value != was) out.changes.push_back({column, caption, before, t.value});
            break;
        }
        case Kind::Money: {
            const TypedAmount a = acc_ReadAmount(caption, text);
            if (!a.ok) return refuse(a.refusal);
            if (cents(a.value) != cents(before.toDouble())) out.changes.push_back({column, caption, before, a.value});
            break;
        }
        case Kind::Count: {
            // A blank count is read as 0, and a null column also converts to 0, so leaving an
            // empty count blank changes nothing.
            const TypedCount n = acc_ReadCount(caption, text.trimmed().isEmpty() ? QStringLiteral("0") : text, 0, 999999999);
            if (!n.ok) return refuse(n.refusal);
            if (n.value != before.toLongLong()) out.changes.push_back({column, caption, before, n.value});
            break;
        }
        case Kind::Date:
        case Kind::OptionalDate: {
            const TypedText t = acc_ReadDate(caption, text, f.kind == Kind::OptionalDate);
            if (!t.ok) return refuse(t.refusal);
            if (t.value != before.toString().trimmed()) out.changes.push_back({column, caption, before, t.value});
            break;
        }
        }
    }
    return out;
}

// No changes give an empty string, and the leading comma of acc_Stamps would then have nothing
// before it, so check for changes first.
QString acc_SetList(const std::vector<FieldChange>& changes, const QHash<QString, QString>& rename) {
    QStringList parts;
    for (const FieldChange& c : changes) {
        const QString column = rename.value(c.column, c.column);
        const QString value = c.after.typeId() == QMetaType::Double ? sg_SqlNumber(c.after.toDouble()) : c.after.toString();
        parts << QLatin1Char(' ') + column + QStringLiteral(" = ") + sg_Quoted(value);
    }
    return parts.join(QLatin1Char(','));
}

// The text starts with AND and must follow an existing condition. A column the row lacks is
// guarded as IS NULL.
QString acc_StillHoldAll(const RowImage& read, const QStringList& columns) {
    QString out;
    for (const QString& c : columns) out += QStringLiteral(" AND ") + acc_StillHolds(c, read.value(c));
    return out;
}

QString acc_Stamps(const ToolSession& s) {
    return QStringLiteral(", [DTODate] = ") + sg_Quoted(s.date) + QStringLiteral(", [DTOTime] = ") + sg_Quoted(s.time) +
           QStringLiteral(", [DTOUser] = ") + sg_Quoted(s.userCode) + QStringLiteral(", [DTOMacID] = ") + sg_Quoted(s.macID);
}
