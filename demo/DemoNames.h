#pragma once
// Plainly fictitious people, places and contact details for the demo
// business: addresses in towns that do not exist, e-mail under example.com,
// telephone numbers in the 555 range.
#include "demo/DemoRandom.h"

#include <QString>
#include <QStringList>

namespace brt::demo {

struct PersonName {
    QString first, last;
    QString full() const { return first + QLatin1Char(' ') + last; }
};

const QStringList& demoFirstNames();
const QStringList& demoSurnames();
const QStringList& demoTowns();
const QStringList& demoStreets();

PersonName demoPerson(DemoRandom& rng);
// "14 Anvil Street"
QString demoStreetAddress(DemoRandom& rng);
// A telephone number "0AA 555 01NN" with the given area code.
QString demoPhone(DemoRandom& rng, const QString& areaCode = QStringLiteral("021"));
// "local@<domain>.example.com", lower case, letters and dots only.
QString demoEmail(const QString& local, const QString& domain);

}  // namespace brt::demo
