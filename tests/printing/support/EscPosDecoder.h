#pragma once
// Receipt-printer bytes as reviewable text: each CR LF ends a line, text
// stays text, and every command the slips send is a token in angle
// brackets: <ESC @>, <TITLE>, <REVERSE>, <HILITE> (bold and reverse on),
// <BOLD>, <PLAIN> (bold and reverse off), <GS k EAN13 "601234567890">,
// <RASTER 55x220 #1a2b3c4d> (bytes per row x rows, a checksum of the dots),
// <CUT>, <DRAWER> ... Any other byte outside printable ASCII is <0xNN>.
#include <QByteArray>
#include <QString>

QString escpos_Decode(const QByteArray& bytes);
