#pragma once
// The expected lines of a report test, each made with the key of its place
// in the report's order: the lines in that order.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

using KeyedLines = std::vector<std::pair<QString, QString>>;

inline QStringList inKeyOrder(KeyedLines keyed) {
    std::sort(keyed.begin(), keyed.end());
    QStringList out;
    for (const auto& k : keyed) out << k.second;
    return out;
}
