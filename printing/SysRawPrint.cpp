#include "printing/SysRawPrint.h"

#include "printing/EscPos.h"
#include "printing/RawPrintTarget.h"

#include <QApplication>
#include <QInputDialog>
#include <QPainter>
#include <QSet>

#include <cups/cups.h>
#include <qrencode.h>

#include <algorithm>

TRawPrint::TRawPrint() = default;

TRawPrint::~TRawPrint() {
    if (isOpenDevice_) CloseDevice();
}

void TRawPrint::DoError(const QString& message) {
    if (lastError_.isEmpty()) lastError_ = message;
    if (OnError) {
        QString copy = message;  // a change the handler makes goes nowhere
        OnError(*this, copy);
    }
}

bool TRawPrint::OpenDevice() {
    if (isOpenDevice_) return true;
    lastError_.clear();
    writesOk_ = true;
    target_ = raw_MakeTarget(raw_PrinterSettings().targetFor(DeviceName));
    if (!target_->open(JobName)) {
        DoError(target_->errorText());
        target_.reset();
        return false;
    }
    isOpenDevice_ = true;
    NewPage();
    return true;
}

bool TRawPrint::NewPage() {
    // A raw job is one stream of bytes: its pages are only marks.
    if (!isOpenDevice_) return true;
    isOpenPage_ = true;
    return true;
}

bool TRawPrint::WriteString(const QByteArray& text, bool xEscCodes) {
    if (!isOpenDevice_) return false;
    if (!writesOk_) return false;  // the job is lost already; its reason was given
    const QByteArray bytes = xEscCodes ? text : text + escpos::kLineEnd;
    if (target_->write(bytes)) return true;
    writesOk_ = false;
    DoError(target_->errorText());
    return false;
}

bool TRawPrint::CloseDevice() {
    if (!isOpenDevice_) return true;
    isOpenPage_ = false;
    isOpenDevice_ = false;
    const std::unique_ptr<RawPrintTarget> target = std::move(target_);
    if (!writesOk_) {
        target->abort();
        return false;
    }
    if (target->close()) return true;
    DoError(target->errorText());
    return false;
}

void TRawPrint::CancelDevice() {
    if (!isOpenDevice_) return;
    isOpenPage_ = isOpenDevice_ = false;
    target_->abort();
    target_.reset();
}

bool TRawPrint::SelectPrinter() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QStringList names = raw_PrinterNames();
    if (names.isEmpty()) return false;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(nullptr, QStringLiteral("Select Printer"), QStringLiteral("Printer"), names,
                                                 std::max(0, int(names.indexOf(DeviceName))), false, &ok);
    if (!ok || chosen.isEmpty()) return false;
    DeviceName = chosen;
    return true;
}

void TRawPrint::PrintPicture(QImage& xImage, int xWidth, int xHeight, const QString& xCentered, int xDots) {
    xImage = xImage.scaled(xWidth, xHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (xCentered == QLatin1String("Y")) SendRasterCentred(xImage, xDots);
    else SendRaster(xImage);
}

void TRawPrint::PrintQRCode(const QString& xData, int xWidth, int xHeight, const QString& xCentered, int xDots) {
    QImage code = raw_QRImage(xData);
    if (code.isNull()) {
        DoError(QStringLiteral("The text cannot be made into a QR code"));
        return;
    }
    PrintPicture(code, xWidth, xHeight, xCentered, xDots);
}

void TRawPrint::SendRaster(const QImage& image) { WriteString(raw_RasterCommand(image), true); }

void TRawPrint::SendRasterCentred(const QImage& image, int xDots) {
    const QByteArray centre = raw_CentreRaster(image.width() & 0xFFFF, xDots);
    if (!centre.isEmpty()) WriteString(centre, true);
    SendRaster(image);
}

QByteArray raw_CentreRaster(int width, int dots) {
    if (width >= dots) return {};
    return escpos::bytes({0x1B, 0x44}) + QByteArray(1, char(((dots - width) / 2) / 8)) + escpos::bytes({0x00}) + escpos::kTab;
}

QByteArray raw_RasterCommand(const QImage& image) {
    const int width = image.width() & 0xFFFF, height = image.height() & 0xFFFF;
    // Transparent parts are paper: the picture is laid on white first.
    QImage flat(width, height, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    const int perRow = (width + 7) / 8;
    QByteArray out = escpos::bytes({0x1D, 0x76, 0x30, 0x00});
    out += char(perRow & 0xFF);
    out += char((perRow >> 8) & 0xFF);
    out += char(height & 0xFF);
    out += char((height >> 8) & 0xFF);
    out.reserve(out.size() + perRow * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        unsigned char byte = 0;
        for (int x = 0; x < width; ++x) {
            if (qGray(line[x]) >= 128) byte |= (0x80 >> (x % 8));
            if (x % 8 == 7 || x == width - 1) {
                out += char(byte);
                byte = 0;
            }
        }
    }
    return out;
}

QImage raw_QRImage(const QString& data) {
    const QByteArray text = data.toUtf8();
    QRcode* code = QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) return {};
    constexpr int kQuiet = 4;
    const int size = code->width + 2 * kQuiet;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1) image.setPixel(x + kQuiet, y + kQuiet, qRgb(255, 255, 255));
    QRcode_free(code);
    return image;
}

QStringList raw_PrinterNames() {
    QStringList names = raw_PrinterSettings().printerNames();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(count, dests);
    QStringList out;
    QSet<QString> seen;
    for (const QString& n : names)
        if (!seen.contains(n.toUpper())) {
            seen.insert(n.toUpper());
            out << n;
        }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}
