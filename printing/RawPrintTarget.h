#pragma once
// Where a raw printer job goes. A slip names its printer as the suite does
// (a user's or a print form's printer name); the workstation's settings say
// what each name is on this machine:
//
//   [RawPrinters]
//   EPSON TM-T88 SLIP = cups:SLIP1Q        a CUPS queue (a raw queue)
//   TILL2 = dev:usb/lp0                    a device node (under /dev unless absolute)
//   \\STORE\CAGE1 = tcp:10.1.4.20:9100     a network printer (port 9100 unless told)
//   TEST = file:/var/tmp/slips             a folder: one file per job
//
// A name the section does not list is the CUPS queue of that name, as a
// Windows printer name is the spooler's; an empty name is CUPS's default
// destination. Every target takes the job's bytes exactly as given.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class IniFile;

// One job on one target: open, any number of writes, close (or abort, which
// drops what the job had). Each failure leaves its reason in errorText().
class RawPrintTarget {
public:
    virtual ~RawPrintTarget() = default;
    virtual bool open(const QString& jobName) = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual bool close() = 0;
    virtual void abort() = 0;
    const QString& errorText() const { return error_; }

protected:
    bool fail(const QString& text) {
        error_ = text;
        return false;
    }
    QString error_;
};

struct RawTargetSpec {
    enum class Kind { Cups, Device, Network, File, Invalid };
    Kind kind = Kind::Cups;
    QString where;  // queue, device path, host, folder; the reason when Invalid
    int port = 9100;
    // "cups:Q", "dev:usb/lp0", "tcp:host[:port]" (also "[v6]:port"), "file:DIR".
    static RawTargetSpec parse(const QString& text);
    QString describe() const;
};

std::unique_ptr<RawPrintTarget> raw_MakeTarget(const RawTargetSpec& spec);

class RawPrinterSettings {
public:
    inline static const QString kSection = QStringLiteral("RawPrinters");

    void load(const IniFile& config);
    // Names compare without regard to case, as printer names do.
    void setTarget(const QString& printerName, const QString& target);
    void clear() { targets_.clear(); }
    RawTargetSpec targetFor(const QString& printerName) const;
    // The names the section lists, in no particular order.
    QStringList printerNames() const;

private:
    QHash<QString, QString> targets_;  // upper-cased name -> target text
    QHash<QString, QString> names_;    // upper-cased name -> name as written
};

// The workstation's settings, read from its configuration file on first use;
// start-up or a test may put others in place.
RawPrinterSettings& raw_PrinterSettings();
void raw_SetPrinterSettings(const RawPrinterSettings& settings);
