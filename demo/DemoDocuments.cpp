/*
 * Builds a BMP and a PDF byte by byte in memory, with no image or PDF library. demoPicture writes
 * the headers, a palette and then one palette index per pixel, with put16 and put32 for the
 * little-endian fields. demoPdf turns the texts into drawing operators, wraps them in five
 * numbered objects and closes with a table of their byte offsets. Equal arguments give equal
 * bytes.
 */
#include "demo/DemoDocuments.h"

#include <QtEndian>

namespace brt::demo {

namespace {

void put16(QByteArray& b, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}
void put32(QByteArray& b, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

// PDF strings: backslash and parentheses escaped, Latin-1 only.
QByteArray pdfText(const QString& s) {
    QByteArray out;
    for (char c : s.toLatin1()) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

QByteArray demoPicture(int seed, int width, int height) {
    // 8-bit with a palette: a few colours of the suite's screens.
    const quint8 palette[][3] = {{0xF4, 0xF6, 0xF8}, {0x2C, 0x4F, 0x7C}, {0xFF, 0xFF, 0xFF}, {0xC8, 0xD2, 0xDE},
                                 {0xFF, 0xED, 0xA8}, {0x3A, 0x3A, 0x3A}};
    const int colours = int(sizeof palette / sizeof palette[0]);
    // BMP rows are padded to a multiple of four bytes: width 160 stays 160, 161 becomes 164. The
    // padding counts in both size fields.
    const int stride = (width + 3) & ~3;
    const quint32 pixelOffset = 14 + 40 + 4 * colours;
    QByteArray b;
    b += "BM";
    put32(b, pixelOffset + quint32(stride * height));
    put32(b, 0);
    put32(b, pixelOffset);
    put32(b, 40);
    put32(b, quint32(width));
    put32(b, quint32(height));
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, quint32(stride * height));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, quint32(colours));
    put32(b, 0);
    // Palette entries are stored blue, green, red and a zero byte, the reverse of the table above.
    for (const auto& c : palette) {
        b += char(c[2]);
        b += char(c[1]);
        b += char(c[0]);
        b += char(0);
    }
    // Grid row 2 to 7 for a seed of zero or more: seed 7 gives row 3.
    const int highlighted = 2 + seed % 6;
    for (int row = height - 1; row >= 0; --row) {  // bottom-up
        QByteArray line(stride, char(0));
        for (int x = 0; x < width; ++x) {
            int c = 0;
            if (row < 14) {
                c = 1;  // title bar
            } else if (x > 6 && x < width - 6 && row > 20 && row < height - 6) {
                const int gridRow = (row - 21) / 9;
                c = gridRow == highlighted ? 4 : 2;
                if ((row - 21) % 9 == 0 || (x - 7) % (30 + seed % 11) == 0) c = 3;
                if (gridRow == highlighted && (x + seed) % 23 < 12 && (row - 21) % 9 > 2 && (row - 21) % 9 < 7) c = 5;
            }
            line[x] = char(c);
        }
        b += line;
    }
    return b;
}

QByteArray demoPdf(const QString& heading, const QStringList& lines) {
    QByteArray content = "BT /F1 16 Tf 56 780 Td (" + pdfText(heading) + ") Tj ET\n";
    int y = 750;
    for (const QString& l : lines) {
        // From 750 in steps of 16, 44 lines fit, the last at 62; further ones are dropped.
        if (y < 60) break;
        content += "BT /F1 10 Tf 56 " + QByteArray::number(y) + " Td (" + pdfText(l) + ") Tj ET\n";
        y -= 16;
    }
    // Keep the order: an object's number is its index plus one, and references such as "5 0 R"
    // count on it.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the ten padded digits and the space before the
    // newline.
    for (int o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace brt::demo
