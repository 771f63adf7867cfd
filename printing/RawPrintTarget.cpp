#include "printing/RawPrintTarget.h"

#include "core/IniFile.h"
#include "core/SysConfig.h"

#include <QFileInfo>
#include <optional>

RawTargetSpec RawTargetSpec::parse(const QString& text) {
    RawTargetSpec s;
    const QString t = text.trimmed();
    const int colon = t.indexOf(QLatin1Char(':'));
    const QString kind = colon < 0 ? QString() : t.left(colon).trimmed().toLower();
    const QString rest = colon < 0 ? QString() : t.mid(colon + 1).trimmed();
    const auto invalid = [&](const QString& why) {
        s.kind = Kind::Invalid;
        s.where = why;
        return s;
    };
    if (kind == QLatin1String("cups")) {
        s.kind = Kind::Cups;
        s.where = rest;
    } else if (kind == QLatin1String("dev")) {
        if (rest.isEmpty()) return invalid(QStringLiteral("no device named"));
        s.kind = Kind::Device;
        s.where = rest.startsWith(QLatin1Char('/')) ? rest : QStringLiteral("/dev/") + rest;
    } else if (kind == QLatin1String("tcp")) {
        s.kind = Kind::Network;
        QString host = rest, port;
        if (rest.startsWith(QLatin1Char('['))) {
            const int close = rest.indexOf(QLatin1Char(']'));
            if (close < 0) return invalid(QStringLiteral("an address opened with \"[\" is not closed"));
            host = rest.mid(1, close - 1);
            if (rest.mid(close + 1).startsWith(QLatin1Char(':'))) port = rest.mid(close + 2);
        } else if (rest.count(QLatin1Char(':')) == 1) {
            host = rest.section(QLatin1Char(':'), 0, 0);
            port = rest.section(QLatin1Char(':'), 1);
        }
        if (host.trimmed().isEmpty()) return invalid(QStringLiteral("no host named"));
        s.where = host.trimmed();
        if (!port.isEmpty()) {
            bool ok = false;
            const int number = port.toInt(&ok);
            if (!ok || number <= 0 || number > 65535) return invalid(QStringLiteral("port \"%1\" is no port number").arg(port));
            s.port = number;
        }
    } else if (kind == QLatin1String("file")) {
        if (rest.isEmpty()) return invalid(QStringLiteral("no folder named"));
        s.kind = Kind::File;
        s.where = rest;
    } else {
        return invalid(QStringLiteral("\"%1\" is no print target (cups:, dev:, tcp: or file:)").arg(t));
    }
    return s;
}

QString RawTargetSpec::describe() const {
    switch (kind) {
    case Kind::Cups: return where.isEmpty() ? QStringLiteral("the default CUPS printer") : QStringLiteral("CUPS queue \"%1\"").arg(where);
    case Kind::Device: return QStringLiteral("device \"%1\"").arg(where);
    case Kind::Network: return QStringLiteral("network printer %1:%2").arg(where).arg(port);
    case Kind::File: return QStringLiteral("print folder \"%1\"").arg(where);
    case Kind::Invalid: break;
    }
    return QStringLiteral("an invalid print target");
}

void RawPrinterSettings::load(const IniFile& config) {
    clear();
    for (const QString& name : config.keys(kSection)) setTarget(name, config.value(kSection, name));
}

void RawPrinterSettings::setTarget(const QString& printerName, const QString& target) {
    const QString key = printerName.trimmed().toUpper();
    targets_.insert(key, target);
    names_.insert(key, printerName.trimmed());
}

RawTargetSpec RawPrinterSettings::targetFor(const QString& printerName) const {
    const auto it = targets_.constFind(printerName.trimmed().toUpper());
    if (it != targets_.constEnd()) return RawTargetSpec::parse(*it);
    RawTargetSpec s;
    s.kind = RawTargetSpec::Kind::Cups;
    s.where = printerName.trimmed();
    return s;
}

QStringList RawPrinterSettings::printerNames() const { return names_.values(); }

namespace {
std::optional<RawPrinterSettings>& settings() {
    static std::optional<RawPrinterSettings> s;
    return s;
}
}  // namespace

RawPrinterSettings& raw_PrinterSettings() {
    if (!settings()) {
        RawPrinterSettings s;
        IniFile ini;
        if (ini.load(sg_MachineConfigFolder() + QLatin1Char('/') + QLatin1String(kMachineConfigFile))) s.load(ini);
        settings() = s;
    }
    return *settings();
}

void raw_SetPrinterSettings(const RawPrinterSettings& s) { settings() = s; }
