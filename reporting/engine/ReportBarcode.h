#pragma once
// Barcodes through zint, as vector shapes so that PDFs stay sharp.
#include "reporting/engine/ReportDocument.h"

#include <QString>
#include <optional>

namespace brt::report {

// Known symbologies: code128, ean13, ean8, upca, code39, itf14,
// interleaved2of5, codabar, qr, datamatrix, pdf417, aztec.
bool isKnownSymbology(const QString& name);

// nullopt when the data does not encode (an EAN-13 with letters); the reason
// goes to *error.
std::optional<BarcodeShape> encodeBarcode(const QString& symbology, const QString& data, bool showText,
                                          QString* error = nullptr);

}  // namespace brt::report
