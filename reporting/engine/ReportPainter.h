#pragma once
// Painters of a laid-out report: any QPainter device (the preview's page
// image, a QPrinter, a QPdfWriter) at the device's own resolution. Text is
// drawn as text, so PDFs carry real text; only an overflowing text clips.
#include "reporting/engine/ReportDocument.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;
class QPagedPaintDevice;

namespace brt::report {

class ReportEngine;

class ReportPainter {
public:
    explicit ReportPainter(const ReportDocument& doc);
    // For pages handed over one by one (a PageSink): the document's fonts,
    // and the page count to fill in.
    ReportPainter(const ReportDocument& doc, int pageCount);

    // Draws page pageIndex (0-based) with its top left corner at origin
    // (device pixels); dpi is the device's resolution.
    void paintPage(QPainter& painter, int pageIndex, double dpiX, double dpiY, QPointF origin = {});
    void paintPage(QPainter& painter, const ReportPage& page, double dpiX, double dpiY, QPointF origin = {});

private:
    const ReportDocument& doc_;
    std::vector<QFont> fonts_;
    QString pageCountText_;
};

// The page image the preview shows, white paper at dpi.
QImage renderPage(const ReportDocument& doc, int pageIndex, double dpi);

// Writes the whole report to a PDF file without a dialog.
bool writePdf(const ReportDocument& doc, const QString& path, QString* error = nullptr, int resolution = 1200);
// Prints on a printer that is already set up (page layout is set here).
bool printDocument(const ReportDocument& doc, QPrinter& printer, QString* error = nullptr);
// Prints straight to the named printer without a dialog.
bool printToPrinter(const ReportDocument& doc, const QString& printerName, int copies = 1, QString* error = nullptr);

// The same, laying the report out as it is written: each page is painted
// when the engine finishes it and then dropped, so memory stays flat however
// long the report. TemplateError from the run passes through.
bool writePdf(ReportEngine& engine, const QString& path, QString* error = nullptr, int resolution = 1200);
bool printReport(ReportEngine& engine, QPrinter& printer, QString* error = nullptr);
bool printReport(ReportEngine& engine, const QString& printerName, int copies = 1, QString* error = nullptr);

}  // namespace brt::report
