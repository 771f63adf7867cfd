#pragma once
// The body of a window that may be lower than its content (a 1366x768
// screen): as large as its content asks when there is room, and scrolling
// only when the window is given less. A plain QScrollArea caps its size hint
// at a few hundred pixels, so a window opened at its hint would scroll with
// room to spare.
//
//   auto* body = new QWidget;   // laid out as usual
//   layout->addWidget(new ScrollPanel(body, this), 1);
#include <QScrollArea>

class ScrollPanel : public QScrollArea {
public:
    ScrollPanel(QWidget* content, QWidget* parent);
    // Without content yet (a form's layout file sets it).
    explicit ScrollPanel(QWidget* parent = nullptr) : ScrollPanel(nullptr, parent) {}
    // The content's own hint, with room for the vertical scroll bar it may need.
    QSize sizeHint() const override;
    // As wide as the content needs; a few lines high: the rest scrolls.
    QSize minimumSizeHint() const override;

protected:
    // The content's rows are added after the panel takes it: its new hint
    // reaches the window's layout.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
