// Raw printer jobs: the write rules, the raster layout of pictures and QR
// codes, and each print target with the bytes it delivers.
#include "core/IniFile.h"
#include "printing/EscPos.h"
#include "printing/RawPrintTarget.h"
#include "printing/SysRawPrint.h"
#include "printing/support/EscPosDecoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// fromHex skips characters that are not hex digits, so an expected value may hold a space to group
// its bytes.
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// A file that cannot be opened reads as empty, so a missing job shows up as a failed comparison of
// bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A printer name mapped to a folder, as the tests' slips use.
class RawPrint : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so each test sets its own and TearDown puts
    // the defaults back. The folder "jobs" is not made here; it lies under dir_, which is new for
    // each test, so job numbers start again at 000001.
    void SetUp() override {
        RawPrinterSettings s;
        s.setTarget("Till Printer", "file:" + dir_.filePath("jobs"));
        raw_SetPrinterSettings(s);
    }
    void TearDown() override { raw_SetPrinterSettings(RawPrinterSettings()); }
    // Lists the finished jobs by name. The number at the front of a file name makes this the order
    // in which they were numbered. While the folder does not exist the list is empty.
    QStringList jobs() const {
        const QDir d(dir_.filePath("jobs"));
        QStringList out;
        for (const QString& f : d.entryList(QDir::Files, QDir::Name)) out << d.filePath(f);
        return out;
    }
    QTemporaryDir dir_;
};

// The second argument of WriteString decides the line ending: false adds CR LF, true sends the
// bytes alone. So an empty string with false gives 0d0a, and with true gives nothing. The calls
// before OpenDevice must leave no trace, which the count of one job at the end confirms.
TEST_F(RawPrint, WriteRules) {
    TRawPrint p;
    EXPECT_EQ(p.JobName, "RawPrint");
    p.DeviceName = "till printer";  // printer names ignore case
    EXPECT_FALSE(p.WriteString("early", false)) << "nothing is written before the job is open";
    EXPECT_TRUE(p.NewPage()) << "a closed job has no page to end";
    EXPECT_TRUE(p.CloseDevice());
    ASSERT_TRUE(p.OpenDevice()) << p.LastError().toStdString();
    EXPECT_TRUE(p.IsOpenDevice());
    EXPECT_TRUE(p.IsOpenPage());
    EXPECT_TRUE(p.WriteString("", false));
    EXPECT_TRUE(p.WriteString("", true));
    EXPECT_TRUE(p.WriteString(hex("1b40"), true));
    EXPECT_TRUE(p.WriteString("Total", false));
    // Every value below 256 reaches the printer as that byte.
    QByteArray all;
    // The run includes 0x00, 0x0A and 0x0D, so a zero must not end the text and a line feed inside
    // it must not be expanded.
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_TRUE(p.WriteString(all, true));
    EXPECT_TRUE(jobs().isEmpty()) << "the job file appears only when the job is finished";
    EXPECT_TRUE(p.CloseDevice());
    EXPECT_FALSE(p.IsOpenDevice());
    ASSERT_EQ(jobs().size(), 1);
    EXPECT_TRUE(jobs().first().endsWith("000001-RawPrint.bin"));
    EXPECT_EQ(readAll(jobs().first()), hex("0d0a") + hex("1b40") + "Total" + hex("0d0a") + all);
}

TEST_F(RawPrint, JobsAreNumberedInTheirFolder) {
    // The space and the slash both become underscores in the file name; a slash left in would name
    // a subfolder. The second object finds 000001 taken and gets 000002.
    for (const char* job : {"Slip 1", "Slip/2"}) {
        TRawPrint p;
        p.DeviceName = "Till Printer";
        p.JobName = QLatin1String(job);
        ASSERT_TRUE(p.OpenDevice());
        p.WriteString("x", false);
        // Freeing the object finishes its job.
    }
    ASSERT_EQ(jobs().size(), 2);
    EXPECT_TRUE(jobs()[0].endsWith("000001-Slip_1.bin"));
    EXPECT_TRUE(jobs()[1].endsWith("000002-Slip_2.bin"));
}

// Two ways for opening to fail: a well-formed target where the connection fails, and a target text
// of no known kind. Both must reach OnError exactly once, with the text that LastError returns,
// and leave the device closed for writing.
TEST_F(RawPrint, ErrorsReachTheHandlerAndTheCaller) {
    RawPrinterSettings s;
    s.setTarget("Till Printer", "tcp:127.0.0.1:1");
    s.setTarget("Odd", "lpt1:");
    raw_SetPrinterSettings(s);
    for (const char* name : {"Till Printer", "Odd"}) {
        TRawPrint p;
        p.DeviceName = QLatin1String(name);
        QStringList seen;
        p.OnError = [&](TRawPrint& sender, const QString& message) {
            EXPECT_EQ(&sender, &p);
            seen << message;
        };
        EXPECT_FALSE(p.OpenDevice()) << name;
        EXPECT_FALSE(p.IsOpenDevice());
        ASSERT_EQ(seen.size(), 1) << name;
        EXPECT_EQ(seen.first(), p.LastError());
        EXPECT_FALSE(p.WriteString("x", false));
    }
}

// ---- pictures ----

TEST(RawRaster, HeaderAndRows) {
    QImage white(440, 220, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The header is 1d 76 30 00, then the bytes in a row and the number of rows, each as two bytes
    // with the low one first. 440 / 8 = 55 is 37 00 and 220 is dc 00, so 55 * 220 = 12100 bytes of
    // dots follow.
    const QByteArray r = raw_RasterCommand(white);
    EXPECT_EQ(r.left(8), hex("1d76300037 00dc00").replace(' ', ""));
    EXPECT_EQ(r.size(), 8 + 12100);
    EXPECT_EQ(r.mid(8), QByteArray(12100, char(0xFF))) << "white pixels are the printed dots";

    // One pixel more: 56 bytes a row, the last holding that pixel in its top bit.
    QImage wide(441, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const QByteArray w = raw_RasterCommand(wide);
    EXPECT_EQ(w.left(8), hex("1d76300038000200"));
    // Pixel 440 is the first of byte 55 in the first row. The seven bits after it lie outside the
    // picture and stay 0, so white padding must not turn into dots.
    EXPECT_EQ(quint8(w[8 + 55]), 0x80);
    EXPECT_EQ(quint8(w[8 + 54]), 0xFF);
}

TEST(RawRaster, LeftmostPixelIsTheTopBit) {
    QImage img(10, 1, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.setPixel(9, 0, qRgb(200, 200, 200));  // nearer white
    img.setPixel(8, 0, qRgb(100, 100, 100));  // nearer black
    // Ten pixels take two bytes. Pixel 0 sets the top bit of the first, 80. In the second, pixel 8
    // is dark and leaves bit 7 clear, while pixel 9 sets bit 6, giving 40.
    EXPECT_EQ(raw_RasterCommand(img).mid(8), hex("8040"));
}

// Qt::transparent has all its colour channels at zero, so a conversion that ignored alpha would
// see black and give 00. The ff shows that a clear pixel counts as white.
TEST(RawRaster, TransparentIsPaper) {
    QImage img(8, 1, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    EXPECT_EQ(raw_RasterCommand(img).mid(8), hex("ff"));
}

TEST(RawRaster, Centring) {
    // The 106 spare dots leave 53 on each side, and 53 / 8 rounded down is 6. The bytes are ESC D
    // with a tab stop at column 6, the zero that ends the list, and HT to move there. A picture as
    // wide as the paper or wider gets no command.
    EXPECT_EQ(raw_CentreRaster(440, 546), hex("1b44060009"));
    EXPECT_EQ(raw_CentreRaster(546, 546), QByteArray());
    EXPECT_EQ(raw_CentreRaster(600, 546), QByteArray());
}

TEST_F(RawPrint, PicturesAreStretchedAndSent) {
    TRawPrint p;
    p.DeviceName = "Till Printer";
    ASSERT_TRUE(p.OpenDevice());
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::black);
    // "Y" asks for centring and "N" does not, so only the first raster has the tab commands before
    // it. The decoder gives the size as bytes by rows: 440 dots are 55 bytes.
    p.PrintPicture(logo, 440, 220, "Y", 546);
    EXPECT_EQ(logo.size(), QSize(440, 220)) << "the caller's picture becomes the stretched one";
    p.PrintPicture(logo, 440, 220, "N", 546);
    ASSERT_TRUE(p.CloseDevice());
    const QString decoded = escpos_Decode(readAll(jobs().first()));
    EXPECT_TRUE(decoded.startsWith("<ESC D 6><HT><RASTER 55x220 #")) << decoded.toStdString();
    EXPECT_EQ(decoded.count("<RASTER 55x220"), 2);
    EXPECT_FALSE(decoded.contains("SHORT"));
}

TEST(RawQRCode, ModulesAndQuietZone) {
    // Twelve digits fit the smallest code, and the image has one pixel for each module: 21 + 2 * 4
    // = 29.
    const QImage qr = raw_QRImage("601234567890");
    ASSERT_FALSE(qr.isNull());
    // Version 1 is 21 modules; 4 modules of quiet zone on each side.
    EXPECT_EQ(qr.width(), 29);
    EXPECT_EQ(qr.height(), 29);
    // The image is a negative of the usual code: a dark module is a white pixel, because the
    // raster prints white pixels as dots. The quiet zone is therefore black here.
    const auto printed = [&](int x, int y) { return qGray(qr.pixel(x, y)) >= 128; };
    for (int i = 0; i < 29; ++i) {
        EXPECT_FALSE(printed(i, 0)) << "quiet zone";
        EXPECT_FALSE(printed(0, i)) << "quiet zone";
    }
    // The finder pattern's corner and its dark ring print; the light ring does not.
    EXPECT_TRUE(printed(4, 4));
    EXPECT_TRUE(printed(10, 4));
    EXPECT_FALSE(printed(5, 5));
    EXPECT_TRUE(printed(6, 6));
}

TEST_F(RawPrint, QRCodeIsARaster) {
    TRawPrint p;
    p.DeviceName = "Till Printer";
    ASSERT_TRUE(p.OpenDevice());
    p.PrintQRCode("https://kestrel.example.com/slip/100231", 200, 200, "N", 546);
    ASSERT_TRUE(p.CloseDevice());
    const QByteArray bytes = readAll(jobs().first());
    EXPECT_EQ(bytes.left(8), hex("1d76300019 00c800").replace(' ', ""));
    // 200 dots make 25 bytes a row (19 hex) for 200 rows (c8 hex). The exact size also shows that
    // no line ending or centring is added around the raster.
    EXPECT_EQ(bytes.size(), 8 + 25 * 200);
}

// ---- settings ----

TEST(RawPrinterSettings, TargetsByName) {
    IniFile ini;
    // The lines differ on purpose: with and without blanks around the equals sign, a device path
    // without /dev, a network host without a port, an IPv6 address in brackets, and a port above
    // 65535. X stands in another section and must not count as a printer.
    ini.parse("[RawPrinters]\r\nEPSON Slip = cups:SLIPQ\r\nTill2=dev:usb/lp0\r\n\\\\STORE\\CAGE1 = tcp:10.1.4.20\r\n"
              "V6 = tcp:[::1]:9101\r\nTest=file:/var/tmp/slips\r\nBad=tcp:host:99999\r\n[Other]\r\nX=file:/x\r\n");
    RawPrinterSettings s;
    s.load(ini);
    const struct {
        const char* name;
        RawTargetSpec::Kind kind;
        // What this holds depends on the kind: a queue, a device path, a host, a folder, or for
        // Invalid the reason. The port stays at its default of 9100 unless a valid one is given.
        const char* where;
        int port;
    } cases[] = {
        {"epson slip", RawTargetSpec::Kind::Cups, "SLIPQ", 9100},
        {"Till2", RawTargetSpec::Kind::Device, "/dev/usb/lp0", 9100},
        {"\\\\STORE\\CAGE1", RawTargetSpec::Kind::Network, "10.1.4.20", 9100},
        {"V6", RawTargetSpec::Kind::Network, "::1", 9101},
        {"Test", RawTargetSpec::Kind::File, "/var/tmp/slips", 9100},
        {"Bad", RawTargetSpec::Kind::Invalid, "port \"99999\" is no port number", 9100},
        // Not listed: the CUPS queue of that name; blank: the default one.
        {"X", RawTargetSpec::Kind::Cups, "X", 9100},
        {"", RawTargetSpec::Kind::Cups, "", 9100},
    };
    for (const auto& c : cases) {
        const RawTargetSpec t = s.targetFor(QLatin1String(c.name));
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_EQ(t.where.toStdString(), c.where) << c.name;
        EXPECT_EQ(t.port, c.port) << c.name;
    }
    // Bad is counted although its target is invalid, so a mistyped entry stays listed; X is not.
    EXPECT_EQ(s.printerNames().size(), 6);
}

// ---- targets ----

// A device node: a pseudo-terminal stands in for a serial receipt printer.
// The line is made raw, so no byte is translated on its way.
TEST(RawTargets, SerialDevicePassesEveryByte) {
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process. The slave
    // side can be opened only after grantpt and unlockpt.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    auto t = raw_MakeTarget(RawTargetSpec::parse("dev:" + slave));
    ASSERT_TRUE(t->open("RawPrint")) << t->errorText().toStdString();
    // These bytes include ones a terminal in its normal mode may alter: with output processing on,
    // each 0a would arrive as 0d0a.
    const QByteArray bytes = hex("1b40") + "Line" + hex("0d0a") + hex("1d7630000100020a0d") + hex("ff7f000a");
    ASSERT_TRUE(t->write(bytes));
    QByteArray got;
    // One read may return only part of what was written, so reading goes on until the full length
    // has come.
    while (got.size() < bytes.size()) {
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, n);
    }
    EXPECT_EQ(got.toHex().toStdString(), bytes.toHex().toStdString());
    EXPECT_TRUE(t->close());
    ::close(master);
}

TEST(RawTargets, DeviceErrors) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("printer");
    // Opening a FIFO for writing normally waits for a reader. The error expected below means that
    // the target must open without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("keep");
    plain.close();
    const struct {
        QString target;
        const char* error;
    } cases[] = {
        {"dev:" + dir.filePath("none"), "No such file or directory"},
        {"dev:" + plain.fileName(), "not a device"},
        {"dev:" + fifo, "No such device or address"},  // nobody reads the line
    };
    for (const auto& c : cases) {
        auto t = raw_MakeTarget(RawTargetSpec::parse(c.target));
        EXPECT_FALSE(t->open("RawPrint")) << c.target.toStdString();
        EXPECT_TRUE(t->errorText().contains(QLatin1String(c.error))) << t->errorText().toStdString();
    }
    // The refused file must keep its content, so opening may not truncate it before the check for
    // a device.
    EXPECT_EQ(readAll(plain.fileName()), "keep");
}

// A network printer's raw port: a listener on the loopback reads the job.
TEST(RawTargets, NetworkPrinter) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the address is 0, so the system picks a free one; getsockname writes it back
    // into a, where the target text takes it from.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(server, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&a), &len);
    QByteArray got;
    // The reader runs until the connection ends, so the target must be closed before join. The
    // test looks at got only after join, when the thread no longer writes to it.
    std::thread reader([&] {
        const int c = ::accept(server, nullptr, nullptr);
        char buf[4096];
        for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) got.append(buf, n);
        ::close(c);
    });
    QByteArray job;
    // 20000 bytes are more than the reader's buffer holds, so the job arrives in several pieces
    // and has to be whole and in order.
    for (int i = 0; i < 20000; ++i) job += char(i % 256);
    auto t = raw_MakeTarget(RawTargetSpec::parse(QStringLiteral("tcp:127.0.0.1:%1").arg(ntohs(a.sin_port))));
    ASSERT_TRUE(t->open("RawPrint")) << t->errorText().toStdString();
    EXPECT_TRUE(t->write(job));
    EXPECT_TRUE(t->close());
    reader.join();
    ::close(server);
    EXPECT_EQ(got, job);

    // Nobody listens there now.
    auto gone = raw_MakeTarget(RawTargetSpec::parse(QStringLiteral("tcp:127.0.0.1:%1").arg(ntohs(a.sin_port))));
    EXPECT_FALSE(gone->open("RawPrint"));
    EXPECT_TRUE(gone->errorText().contains("Connection refused")) << gone->errorText().toStdString();
}

// A printer that goes away in the middle of a job is an error of the job,
// not the end of the program.
TEST(RawTargets, ReaderGoneMidJob) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("printer");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer. It must come before the target's open,
    // which fails on a FIFO that nobody reads.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    auto t = raw_MakeTarget(RawTargetSpec::parse("dev:" + fifo));
    ASSERT_TRUE(t->open("RawPrint")) << t->errorText().toStdString();
    ::close(reader);
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. The
    // target has to keep that signal from acting for the write to come back as false with the
    // error text.
    EXPECT_FALSE(t->write("gone"));
    EXPECT_TRUE(t->errorText().contains("Broken pipe")) << t->errorText().toStdString();
    t->abort();
}

// abort is the counterpart of close: close delivers the job under its numbered name, abort drops
// what was written so far.
TEST(RawTargets, FailedJobLeavesNoFile) {
    QTemporaryDir dir;
    auto t = raw_MakeTarget(RawTargetSpec::parse("file:" + dir.path()));
    ASSERT_TRUE(t->open("RawPrint"));
    t->write("half a slip");
    t->abort();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
