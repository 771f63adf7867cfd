#include "demo/DemoNames.h"

#include <QRegularExpression>

namespace brt::demo {

const QStringList& demoFirstNames() {
    static const QStringList names = {
        "Aiden", "Bongani", "Carla", "Dawid", "Elena", "Farouk", "Grace", "Hendrik", "Imani", "Johan",
        "Kagiso", "Lerato", "Marius", "Naledi", "Oliver", "Priya", "Quinton", "Refilwe", "Sipho", "Tanya",
        "Umar", "Vusi", "Wilma", "Xolani", "Yusuf", "Zanele", "Anika", "Brendan", "Chantal", "Desmond",
        "Esther", "Frank", "Gugu", "Hannah", "Ivan", "Jolene", "Kyle", "Lindiwe", "Mandla", "Nadia"};
    return names;
}

const QStringList& demoSurnames() {
    static const QStringList names = {
        "Abrahams", "Botha", "Coetzee", "Dlamini", "Erasmus", "Fourie", "Govender", "Hattingh", "Isaacs",
        "Jacobs", "Khumalo", "Louw", "Mokoena", "Naidoo", "Oosthuizen", "Pillay", "Ramsay", "Steyn",
        "Tshabalala", "Venter", "Willemse", "Zulu", "Marsh", "Quarry", "Tinker", "Fairweather", "Holloway",
        "Ledger", "Penrose", "Whitlock"};
    return names;
}

const QStringList& demoTowns() {
    static const QStringList towns = {"Millbrook", "Riverside", "Hillcrest", "Northgate", "Eastport",
                                      "Kestrel Bay", "Ashford Vale", "Copperton", "Duneside", "Wrenfield"};
    return towns;
}

const QStringList& demoStreets() {
    static const QStringList streets = {"Anvil Street", "Foundry Road", "Quarry Lane", "Timber Avenue",
                                        "Mortar Crescent", "Copper Drive", "Kiln Street", "Ironbark Road",
                                        "Slate Close", "Trowel Way", "Granite Avenue", "Lathe Street"};
    return streets;
}

PersonName demoPerson(DemoRandom& rng) {
    return {rng.pick(demoFirstNames()), rng.pick(demoSurnames())};
}

QString demoStreetAddress(DemoRandom& rng) {
    return QString::number(rng.between(1, 240)) + QLatin1Char(' ') + rng.pick(demoStreets());
}

QString demoPhone(DemoRandom& rng, const QString& areaCode) {
    return areaCode + QStringLiteral(" 555 01") + QString::number(rng.between(0, 99)).rightJustified(2, '0');
}

QString demoEmail(const QString& local, const QString& domain) {
    static const QRegularExpression notAllowed(QStringLiteral("[^a-z0-9.]"));
    QString l = local.toLower();
    l.remove(notAllowed);
    QString d = domain.toLower();
    d.remove(notAllowed);
    return l + QLatin1Char('@') + d + QStringLiteral(".example.com");
}

}  // namespace brt::demo
