#pragma once
// Pictures and documents that the demo stores as blobs, made without a
// window system: a small screen picture of a release note (a BMP, which
// every picture loader reads) and a one-page PDF of a release's notes.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brt::demo {

// A picture of `width` × `height` that differs with `seed`: a window with a
// title bar, a grid and a highlighted row.
QByteArray demoPicture(int seed, int width = 160, int height = 100);

// A PDF of one A4 page: the heading and one line per text.
QByteArray demoPdf(const QString& heading, const QStringList& lines);

}  // namespace brt::demo
