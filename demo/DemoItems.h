#pragma once
// The generators' ways to name the stock items of every scale step and to
// write texts the documents may leave out.
#include "demo/DemoSql.h"

#include <QString>

namespace brt::demo {

// An item code of the stock list at a scale step ("HWR3003", "HWR3003-2").
inline QString stepCode(const char* code, int step) {
    return step == 0 ? QString::fromLatin1(code) : QStringLiteral("%1-%2").arg(QLatin1String(code)).arg(step);
}
// The condition on a code column for every scale step's copy of an item.
inline QString everyStep(const char* column, const char* code) {
    return QStringLiteral("(%1 = %2 OR %1 LIKE %3)")
        .arg(QLatin1String(column), sqlText(QString::fromLatin1(code)), sqlText(QLatin1String(code) + QStringLiteral("-%")));
}
// A text literal; a text left out is empty, never NULL.
inline QString textOrEmpty(const QString& s) { return sqlText(s.isNull() ? QStringLiteral("") : s); }

}  // namespace brt::demo
