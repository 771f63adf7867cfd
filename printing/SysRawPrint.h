#pragma once
// One raw printer job: bytes to a receipt printer exactly as given, past any
// printer driver. Every slip makes one, names its printer, opens it, writes
// its lines and control sequences, and closes it. The printer name is
// resolved through the workstation's print targets (RawPrintTarget.h).
//
// No call throws. A failure calls OnError with the reason and the call
// returns false; the first reason of the job stays in LastError(). A job with
// a failed write is dropped at CloseDevice rather than finished, so the
// printer never gets half a raster or half a slip as if it were whole.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class RawPrintTarget;

class TRawPrint {
public:
    using TError = std::function<void(TRawPrint& sender, const QString& errorMessage)>;

    TRawPrint();
    ~TRawPrint();  // closes an open job
    TRawPrint(const TRawPrint&) = delete;
    TRawPrint& operator=(const TRawPrint&) = delete;

    // Blank is the workstation's default printer.
    QString DeviceName;
    QString JobName = QStringLiteral("RawPrint");
    TError OnError;

    bool OpenDevice();
    bool NewPage();
    // The bytes, followed by CR LF unless xEscCodes (control sequences and
    // raster data go out alone).
    bool WriteString(const QByteArray& text, bool xEscCodes);
    bool CloseDevice();
    // Drops the open job without finishing it.
    void CancelDevice();
    // Lets the user pick the printer among the configured and CUPS ones;
    // false when cancelled (DeviceName unchanged).
    bool SelectPrinter();

    // The picture stretched to xWidth x xHeight dots (the caller's image
    // becomes the stretched one), sent as one raster; centred on a paper
    // xDots wide when xCentered is "Y".
    void PrintPicture(QImage& xImage, int xWidth, int xHeight, const QString& xCentered, int xDots);
    // The text as a QR code, stretched and placed as PrintPicture does.
    void PrintQRCode(const QString& xData, int xWidth, int xHeight, const QString& xCentered, int xDots);

    bool IsOpenDevice() const { return isOpenDevice_; }
    bool IsOpenPage() const { return isOpenPage_; }
    const QString& LastError() const { return lastError_; }
    // Every write of the job succeeded so far.
    bool WritesOk() const { return writesOk_; }

private:
    void DoError(const QString& message);
    void SendRaster(const QImage& image);
    void SendRasterCentred(const QImage& image, int xDots);

    std::unique_ptr<RawPrintTarget> target_;
    bool isOpenDevice_ = false;
    bool isOpenPage_ = false;
    bool writesOk_ = true;
    QString lastError_;
};

// The raster command of an image (GS v 0, normal density): bytes per row
// and rows as 16-bit values, rows top to bottom, 8 pixels a byte with the
// leftmost in the top bit, the last byte of a row padded with 0 bits. A set
// bit is a pixel nearer to white than to black (the printer prints a dot for
// it), which is why the stores' logos are kept as negatives.
QByteArray raw_RasterCommand(const QImage& image);
// The bytes that centre a raster `width` dots wide on a paper `dots` wide:
// one tab stop (ESC D) at ((dots - width) div 2) div 8 and a tab; nothing
// for a picture as wide as the paper or wider.
QByteArray raw_CentreRaster(int width, int dots);
// The QR code of the text (automatic encoding modes, the encoder's default
// error correction, a quiet zone of 4 modules), one pixel per module, dark
// modules white so that they print. A null image when the text cannot be
// encoded.
QImage raw_QRImage(const QString& data);

// The printers SelectPrinter offers: the names the workstation's settings
// list, then CUPS's destinations, each once, sorted without regard to case.
QStringList raw_PrinterNames();
