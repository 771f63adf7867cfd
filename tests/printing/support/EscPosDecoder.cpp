#include "printing/support/EscPosDecoder.h"

#include "printing/EscPos.h"

#include <QStringList>
#include <initializer_list>

namespace {

struct Fixed {
    QByteArray bytes;
    const char* token;
};

// Longest first, so a sequence that starts with a shorter one wins.
const Fixed kFixed[] = {
    {escpos::kDrawerKick, "<DRAWER>"},
    {escpos::kBoldReverseOn, "<HILITE>"},
    {escpos::kBoldOff, "<PLAIN>"},
    {escpos::kBoldOn, "<BOLD>"},
    {escpos::bytes({0x1B, 0x45, 0x00}), "<BOLD OFF>"},
    {escpos::kDrawerKickTail, "<DRAWER TAIL>"},
    {escpos::kTitleMode, "<TITLE>"},
    {escpos::kEmphasised, "<EMPHASISED>"},
    {escpos::kReverseOn, "<REVERSE>"},
    {escpos::kReverseOff, "<REVERSE OFF>"},
    {escpos::kCentre, "<CENTRE>"},
    {escpos::kLeft, "<LEFT>"},
    {escpos::kPreCut, "<PRE-CUT>"},
    {escpos::kReset, "<ESC @>"},
    {escpos::kLineSpacing, "<ESC 0>"},
    {escpos::kPartialCut, "<CUT>"},
    {escpos::kTab, "<HT>"},
};

// Commands with one parameter byte: ESC !, ESC E, ESC -, ESC a, GS h, GS w,
// GS H, GS f, GS /, GS B.
struct OneByte {
    unsigned char a, b;
    const char* name;
};
const OneByte kOneByte[] = {
    {0x1B, 0x21, "ESC !"}, {0x1B, 0x45, "ESC E"}, {0x1B, 0x2D, "ESC -"}, {0x1B, 0x61, "ESC a"},
    {0x1D, 0x68, "GS h"},  {0x1D, 0x77, "GS w"},  {0x1D, 0x48, "GS H"},  {0x1D, 0x66, "GS f"},
    {0x1D, 0x2F, "GS /"},  {0x1D, 0x42, "GS B"},
};

quint32 fnv1a(const char* p, qsizetype n) {
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) h = (h ^ quint8(p[i])) * 16777619u;
    return h;
}

unsigned char at(const QByteArray& b, qsizetype i) { return i < b.size() ? quint8(b[i]) : 0; }

}  // namespace

QString escpos_Decode(const QByteArray& b) {
    QString out;
    qsizetype i = 0;
    while (i < b.size()) {
        const unsigned char c = at(b, i);
        if (c == 0x0D && at(b, i + 1) == 0x0A && i + 1 < b.size()) {
            out += QLatin1Char('\n');
            i += 2;
            continue;
        }
        bool matched = false;
        for (const Fixed& f : kFixed)
            if (b.mid(i, f.bytes.size()) == f.bytes) {
                out += QLatin1String(f.token);
                i += f.bytes.size();
                matched = true;
                break;
            }
        if (matched) continue;
        // GS k m data NUL: a barcode.
        if (c == 0x1D && at(b, i + 1) == 0x6B && i + 2 < b.size()) {
            const qsizetype end = b.indexOf('\0', i + 3);
            if (end > 0) {
                const unsigned char m = at(b, i + 2);
                const char* kind = m == 0x02 ? "EAN13" : m == 0x04 ? "CODE39" : nullptr;
                out += kind ? QStringLiteral("<GS k %1 \"").arg(QLatin1String(kind)) : QStringLiteral("<GS k %1 \"").arg(int(m));
                out += QString::fromLatin1(b.mid(i + 3, end - i - 3)) + QStringLiteral("\">");
                i = end + 1;
                continue;
            }
        }
        // GS v 0 m xL xH yL yH data: a raster picture.
        if (c == 0x1D && at(b, i + 1) == 0x76 && at(b, i + 2) == 0x30 && i + 7 < b.size()) {
            const int perRow = at(b, i + 4) | (at(b, i + 5) << 8), rows = at(b, i + 6) | (at(b, i + 7) << 8);
            const qsizetype n = qsizetype(perRow) * rows;
            const qsizetype avail = qMin(n, b.size() - (i + 8));
            out += QStringLiteral("<RASTER %1x%2 #%3").arg(perRow).arg(rows).arg(fnv1a(b.constData() + i + 8, avail), 8, 16, QLatin1Char('0'));
            out += avail < n ? QStringLiteral(" SHORT BY %1>").arg(n - avail) : QStringLiteral(">");
            i += 8 + avail;
            continue;
        }
        // ESC D n1 ... NUL: tab stops.
        if (c == 0x1B && at(b, i + 1) == 0x44) {
            const qsizetype end = b.indexOf('\0', i + 2);
            if (end > 0) {
                QStringList stops;
                for (qsizetype k = i + 2; k < end; ++k) stops << QString::number(at(b, k));
                out += QStringLiteral("<ESC D %1>").arg(stops.join(QLatin1Char(' ')));
                i = end + 1;
                continue;
            }
        }
        for (const OneByte& o : kOneByte)
            if (c == o.a && at(b, i + 1) == o.b && i + 2 < b.size()) {
                out += QStringLiteral("<%1 %2>").arg(QLatin1String(o.name)).arg(int(at(b, i + 2)));
                i += 3;
                matched = true;
                break;
            }
        if (matched) continue;
        if (c >= 0x20 && c < 0x7F) out += QLatin1Char(char(c));
        else out += QStringLiteral("<0x%1>").arg(c, 2, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("<0X"), QLatin1String("<0x"));
        ++i;
    }
    return out;
}
