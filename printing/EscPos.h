#pragma once
// The receipt printers' command bytes the slips send (the ESC/POS set of
// 40-column till printers), and the one way a text becomes printer bytes.
#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace escpos {

inline QByteArray bytes(std::initializer_list<unsigned char> b) {
    return QByteArray(reinterpret_cast<const char*>(b.begin()), int(b.size()));
}

// Highlight strings of the slips' text lines.
inline const QByteArray kBoldReverseOn = bytes({0x1D, 0x42, 0x01, 0x1B, 0x45, 0x01});
inline const QByteArray kBoldOn = bytes({0x1B, 0x45, 0x01});
inline const QByteArray kBoldOff = bytes({0x1D, 0x42, 0x00, 0x1B, 0x45, 0x00});

inline const QByteArray kReset = bytes({0x1B, 0x40});              // ESC @
inline const QByteArray kTitleMode = bytes({0x1B, 0x21, 0x31});    // ESC ! 31: double width and height, font B
inline const QByteArray kEmphasised = bytes({0x1B, 0x21, 0x08});   // ESC ! 08
inline const QByteArray kReverseOn = bytes({0x1D, 0x42, 0x01});    // GS B 1
inline const QByteArray kReverseOff = bytes({0x1D, 0x42, 0x00});   // GS B 0
inline const QByteArray kLineSpacing = bytes({0x1B, 0x30});        // ESC 0
inline const QByteArray kCentre = bytes({0x1B, 0x61, 0x01});       // ESC a 1
inline const QByteArray kLeft = bytes({0x1B, 0x61, 0x00});         // ESC a 0
inline const QByteArray kBarcodeHeight = bytes({0x1D, 0x68, 0x50});  // GS h 80 dots
inline const QByteArray kBarcodeWidth = bytes({0x1D, 0x77, 0x03});   // GS w 3
inline const QByteArray kPreCut = bytes({0x1B, 0x50, 0x01});       // ESC P 1
inline const QByteArray kPartialCut = bytes({0x1B, 0x6D});         // ESC m
inline const QByteArray kTab = bytes({0x09});                      // HT
inline const QByteArray kLineEnd = bytes({0x0D, 0x0A});            // CR LF

// The cash-drawer kick as the tills send it, one write, then its tail as a
// second write. The bytes are what the stores' printers are set up for;
// they are not well-formed ESC p commands, so nothing may be "corrected".
inline const QByteArray kDrawerKick =
    bytes({0x1B, 0x70, 0x31, 0x1B, 0x70, 0x31, 0x1B, 0x70, 0x30, 0x1B, 0x70, 0x30, 0x1B, 0x70, 0x1B, 0x32, 0xFA, 0x0F});
inline const QByteArray kDrawerKickTail = bytes({0x1B, 0x70, 0x31});

// GS k 2: EAN-13 from 12 data digits (the printer adds the check digit).
inline QByteArray ean13(const QByteArray& digits) { return bytes({0x1D, 0x6B, 0x02}) + digits + bytes({0x00}); }
// GS k 4: CODE39.
inline QByteArray code39(const QByteArray& text) { return bytes({0x1D, 0x6B, 0x04}) + text + bytes({0x00}); }

// A text as printer bytes: every character below 256 is the byte of the
// same value (the workstation's single-byte code page); any other character
// cannot reach the printer and becomes "?".
inline QByteArray text(const QString& s) {
    QByteArray out(s.size(), Qt::Uninitialized);
    for (int i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        out[i] = c < 256 ? char(c) : '?';
    }
    return out;
}

}  // namespace escpos
