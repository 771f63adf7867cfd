#pragma once
// Whether an on-hand passes a stock report's "Report Options" / "Onhand
// Selection" code ("A - ALL ITEMS" .. "G - ONHAND <> 0"), worked out here
// for the tests, apart from the forms' own SQL.
#include <QString>

inline bool onhandOptionPasses(const QString& option, double q) {
    if (option == QLatin1String("B")) return q > 0;
    if (option == QLatin1String("C")) return q < 0;
    if (option == QLatin1String("D")) return q == 0;
    if (option == QLatin1String("E")) return q >= 0;
    if (option == QLatin1String("F")) return q <= 0;
    if (option == QLatin1String("G")) return q != 0;
    return true;
}
