#pragma once
// The demo's till documents as plain values, read straight from the tables,
// for the till report tests to add up on their own.
#include "core/DataModules.h"
#include "core/db/ResultSet.h"

#include <QString>
#include <cmath>
#include <QStringList>
#include <memory>
#include <vector>

namespace tilltest {

struct Row {
    std::shared_ptr<const brt::db::ResultSet> rs;
    int r;
    QString s(const char* c) const { return rs->value(r, c).toString(); }
    double d(const char* c) const { return rs->value(r, c).toDouble(); }
};

// Rows of a query on the company database.
inline std::vector<Row> rowsOf(const QString& sql) {
    const auto rs = std::make_shared<const brt::db::ResultSet>(gData.Brantel.Execute(sql));
    std::vector<Row> out;
    for (int r = 0; r < rs->rowCount(); ++r) out.push_back({rs, r});
    return out;
}

inline bool isSale(const QString& txTp) { return txTp == "POSCSH" || txTp == "POSASL"; }
inline bool isReturn(const QString& txTp) { return txTp == "POSCSR" || txTp == "POSART"; }
// The sales sign rule: sales count, returns against them, other types not.
inline double saleSign(const QString& txTp) { return isSale(txTp) ? 1 : isReturn(txTp) ? -1 : 0; }
inline bool isVAS(const QString& sap) { return QStringList{"B", "H", "R"}.contains(sap.mid(9, 1)) && sap.size() >= 10; }
// An amount to the cent as text ("-0.00" printed as "0.00").
inline QString cents(double v) {
    const double r = std::round(v * 100) / 100;
    return QString::number(r == 0 ? 0 : r, 'f', 2);
}
inline bool inRange(const QString& date, const QString& from, const QString& to) {
    return (from.isEmpty() || date >= from) && (to.isEmpty() || date <= to);
}

}  // namespace tilltest
