#pragma once
// The office-style status bar of every form: a row of panels numbered from 0,
// each showing its own (possibly rich) text or painted by its owner, and
// panel 1 optionally a button. Message positions 1 to 6 map onto panels
// through sg_SetStatusPanel, which skips the button panel.
#include "core/StatusMessages.h"

#include <QIcon>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class QToolButton;

class MessageStatusBar : public QWidget {
    Q_OBJECT
public:
    enum class PanelStyle { Text, OwnerDraw };

    explicit MessageStatusBar(QWidget* parent = nullptr);

    // Panels: a fixed width in pixels, or stretch panels that share what the
    // fixed ones leave (with no stretch panel the last one takes the rest).
    int addPanel(const QString& text = {}, int width = 100, bool stretch = false);
    int panelCount() const { return int(panels_.size()); }
    void setPanelText(int index, const QString& text);
    QString panelText(int index) const;
    void setPanelStyle(int index, PanelStyle style);
    PanelStyle panelStyle(int index) const;
    void setPanelWidth(int index, int width, bool stretch = false);
    QRect panelRect(int index) const;

    // Panel 1 as a button showing its panel text (and an icon); the bar must
    // have at least two panels.
    void setButtonPanel(bool on, const QIcon& icon = {});
    bool hasButtonPanel() const { return button_ != nullptr; }
    QToolButton* button() const { return button_; }

    // Painter of owner-drawn panels. Without one the bar paints the shared
    // message of the panel (sg_DrawStatusPanel).
    using OwnerDraw = std::function<void(MessageStatusBar&, int, const QRect&, QPainter&)>;
    void setOwnerDraw(OwnerDraw draw) { ownerDraw_ = std::move(draw); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void buttonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Paints one owner-drawn panel; the painter comes with the bar's font,
    // background brush and text pen.
    virtual void drawPanel(QPainter& painter, int index, const QRect& rect);

private:
    struct Panel {
        QString text;
        PanelStyle style = PanelStyle::Text;
        int width = 100;
        bool stretch = false;
    };
    void layoutButton();
    void drawTextPanel(QPainter& painter, const Panel& panel, const QRect& rect);

    std::vector<Panel> panels_;
    QToolButton* button_ = nullptr;
    OwnerDraw ownerDraw_;
};

// Shows Text with the look of Kind at message position Index (1 to 6) of the
// status bar and lets the window repaint at once. A position past the bar's
// panels still stores the message but paints nothing.
void sg_SetStatusPanel(const QString& kind, const QString& text, MessageStatusBar* statusBar, int index);
// Returns message position Index to the panel's own text; the shared slot
// keeps its message.
void sg_ClearStatusPanel(MessageStatusBar* statusBar, int index);
// Paints physical panel `panel` of the status bar: the shared message of its
// position in the colours of its kind, and the kind's icon.
void sg_DrawStatusPanel(MessageStatusBar* statusBar, int panel, const QRect& rect, QPainter& painter);

// Makes sg_SetCursor change the application's override cursor.
void sg_InstallCursorHandler();
