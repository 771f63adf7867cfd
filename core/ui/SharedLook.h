#pragma once
// Shared look of the program's windows: the image lists every form draws
// from. Built on first use, so a QGuiApplication must exist by then.
#include <QPixmap>
#include <vector>

class QPainter;

// An indexed list of equal-sized pictures, as the forms address them by
// number. An index without a picture of its own draws nothing.
class TImageList {
public:
    explicit TImageList(int size = 16) : size_(size) {}
    int size() const { return size_; }
    int count() const { return int(images_.size()); }
    void setImage(int index, const QPixmap& pixmap);
    QPixmap pixmap(int index) const;
    // Draws picture `index` with its top-left corner at (x, y); a disabled
    // picture is drawn greyed.
    void draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

private:
    int size_;
    std::vector<QPixmap> images_;
};

class TsData {
public:
    TsData();
    // The 16-pixel pictures of status panels, buttons and menus.
    TImageList MainImages{16};
    // A larger picture for the left side of the system dialogs (48 pixels).
    QPixmap dialogPicture(int mainImageIndex) const;
};

// Icons of MainImages the status bar and the dialogs use.
namespace MainImage {
constexpr int Info = 28;
constexpr int Msg = 29;
constexpr int Plain = 49;
constexpr int Warn = 50;
constexpr int Error = 72;
constexpr int Alert = 101;
constexpr int Count = 110;
}  // namespace MainImage

TsData& sData();
