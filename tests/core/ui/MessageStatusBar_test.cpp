// Status-bar messages: shared slots, kinds and their colours, the button
// panel offset and the cursor, checked on bars rendered off screen.
#include "core/ui/MessageStatusBar.h"
#include "core/ui/SharedLook.h"

#include <QApplication>
#include <QImage>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<MessageStatusBar> makeBar(bool withButton) {
    auto bar = std::make_unique<MessageStatusBar>();
    bar->addPanel("CODE", 80);
    bar->addPanel(withButton ? "Go" : "one", 120);
    bar->addPanel("two", 160);
    bar->addPanel("three", 160, true);
    if (withButton) bar->setButtonPanel(true);
    bar->resize(640, 22);
    return bar;
}

QImage render(MessageStatusBar& bar) {
    QImage img(bar.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    bar.render(&img);
    return img;
}

// A pixel of the panel well right of the text start, where only the panel's
// background can be.
QRgb backgroundAt(const QImage& img, const QRect& panel) {
    return img.pixel(panel.right() - 3, panel.bottom() - 1) & 0xFFFFFF;
}

// A pixel inside the icon's disc, left of its symbol.
QRgb iconAt(const QImage& img, const QRect& panel) {
    return img.pixel(panel.left() + 6 + 3, panel.top() + 2 + 8) & 0xFFFFFF;
}

QRgb iconColour(int index) {
    return sData().MainImages.pixmap(index).toImage().pixel(3, 8) & 0xFFFFFF;
}

// Whether the text area of the panel has pixels of (nearly, text is
// antialiased) the given colour.
bool hasTextColour(const QImage& img, const QRect& panel, QRgb colour) {
    const QColor want(colour);
    for (int y = panel.top() + 2; y < panel.bottom(); ++y)
        for (int x = panel.left() + 30; x < panel.left() + 90 && x < panel.right(); ++x) {
            const QColor got(img.pixel(x, y));
            if (qAbs(got.red() - want.red()) < 60 && qAbs(got.green() - want.green()) < 60 &&
                qAbs(got.blue() - want.blue()) < 60)
                return true;
        }
    return false;
}

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override { sg_ResetStatusMessages(); }
};

TEST_F(StatusBarTest, KindsDrawTheirBackgroundTextColourAndIcon) {
    struct Case {
        const char* kind;
        QRgb background;
        QRgb text;
        int icon;
    };
    const Case cases[] = {
        {"Msg", 0xD5FFD5, 0x000000, 29},   {"Info", 0xFFF39F, 0x000000, 28},
        {"Error", 0xFF0000, 0xFFFFFF, 72}, {"Warn", 0xFFFF00, 0x000000, 50},
        {"Alert", 0xFFA6A6, 0x000000, 101},
    };
    auto bar = makeBar(false);
    for (const auto& c : cases) {
        sg_SetStatusPanel(c.kind, "Reading stock items ...", bar.get(), 2);
        const QImage img = render(*bar);
        const QRect r = bar->panelRect(2);
        EXPECT_EQ(backgroundAt(img, r), c.background)
            << c.kind << ": panel background expected " << std::hex << c.background << " came "
            << backgroundAt(img, r);
        EXPECT_TRUE(hasTextColour(img, r, c.text)) << c.kind << ": no text drawn in " << std::hex << c.text;
        EXPECT_EQ(iconAt(img, r), iconColour(c.icon)) << c.kind << ": expected icon " << std::dec << c.icon;
    }
}

TEST_F(StatusBarTest, LaterKindReplacesEarlierOnePosition) {
    auto bar = makeBar(false);
    sg_SetStatusPanel("Info", "Extracting", bar.get(), 1);
    sg_SetStatusPanel("Error", "Failed", bar.get(), 1);
    const QImage img = render(*bar);
    const QRect r = bar->panelRect(1);
    EXPECT_EQ(backgroundAt(img, r), QRgb(0xFF0000)) << "after Info then Error the panel should be red";
    EXPECT_TRUE(hasTextColour(img, r, 0xFFFFFF)) << "error text should be white";
    int yellow = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) yellow += (img.pixel(x, y) & 0xFFFFFF) == 0xFFF39F;
    EXPECT_EQ(yellow, 0) << "nothing of the info yellow should remain";
    EXPECT_EQ(sg_StatusMessage(1).text, "Failed");
}

TEST_F(StatusBarTest, UnknownOrLowerCaseKindKeepsBarColoursAndShowsIcon49) {
    auto bar = makeBar(false);
    const QRgb window = bar->palette().window().color().rgb() & 0xFFFFFF;
    const QRgb text = bar->palette().windowText().color().rgb() & 0xFFFFFF;
    for (const char* kind : {"info", "ERROR", "Notice"}) {
        sg_SetStatusPanel(kind, "Loading", bar.get(), 3);
        const QImage img = render(*bar);
        const QRect r = bar->panelRect(3);
        EXPECT_EQ(backgroundAt(img, r), window) << kind << " should keep the bar's own background";
        EXPECT_TRUE(hasTextColour(img, r, text)) << kind << " should write in the bar's text colour";
        EXPECT_EQ(iconAt(img, r), iconColour(MainImage::Plain)) << kind << " should show icon 49";
    }
}

TEST_F(StatusBarTest, ButtonPanelShiftsMessagePositionsByOne) {
    auto bar = makeBar(true);
    bar->show();
    QSignalSpy clicks(bar.get(), &MessageStatusBar::buttonClicked);
    sg_SetStatusPanel("Msg", "Done", bar.get(), 1);
    EXPECT_EQ(bar->panelStyle(2), MessageStatusBar::PanelStyle::OwnerDraw) << "position 1 should paint panel 2";
    EXPECT_EQ(bar->panelStyle(1), MessageStatusBar::PanelStyle::Text) << "the button panel must stay as it is";
    ASSERT_NE(bar->button(), nullptr);
    EXPECT_TRUE(bar->button()->isVisible());
    EXPECT_EQ(bar->button()->geometry().center().x(), bar->panelRect(1).center().x());
    QTest::mouseClick(bar->button(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1) << "the button panel should report its click";

    const QImage img = render(*bar);
    EXPECT_EQ(backgroundAt(img, bar->panelRect(2)), QRgb(0xD5FFD5));

    sg_ClearStatusPanel(bar.get(), 1);
    EXPECT_EQ(bar->panelStyle(2), MessageStatusBar::PanelStyle::Text);
    EXPECT_EQ(sg_StatusMessage(1).text, "Done") << "clearing keeps the slot's message";
}

TEST_F(StatusBarTest, ClearShowsThePanelsOwnText) {
    auto bar = makeBar(false);
    sg_SetStatusPanel("Error", "Failed", bar.get(), 2);
    sg_ClearStatusPanel(bar.get(), 2);
    const QImage img = render(*bar);
    EXPECT_NE(backgroundAt(img, bar->panelRect(2)), QRgb(0xFF0000)) << "a cleared panel is no longer red";
    EXPECT_EQ(bar->panelText(2), "two");
}

TEST_F(StatusBarTest, SlotsAreSharedByEveryBar) {
    auto first = makeBar(false);
    auto second = makeBar(true);  // the same position is panel 2 here
    sg_SetStatusPanel("Info", "Old text", second.get(), 1);
    sg_SetStatusPanel("Alert", "Branch 02 off line", first.get(), 1);
    EXPECT_EQ(sg_StatusMessage(1).text, "Branch 02 off line");
    const QImage img = render(*second);
    EXPECT_EQ(backgroundAt(img, second->panelRect(2)), QRgb(0xFFA6A6))
        << "the second window should repaint position 1 with the first window's alert";
}

TEST_F(StatusBarTest, PositionsOutsideOneToSixStoreNothing) {
    auto bar = makeBar(false);
    bar->addPanel("4");
    bar->addPanel("5");
    bar->addPanel("6");
    bar->addPanel("7");
    bar->resize(1400, 22);
    sg_SetStatusPanel("Msg", "seven", bar.get(), 7);
    sg_SetStatusPanel("Msg", "zero", bar.get(), 0);
    for (int p = 0; p <= 7; ++p) EXPECT_TRUE(sg_StatusMessage(p).text.isEmpty()) << "position " << p;
    // Owner-drawn but with no message: only the plain icon, bar colours.
    const QImage img = render(*bar);
    EXPECT_EQ(iconAt(img, bar->panelRect(7)), iconColour(MainImage::Plain));
    EXPECT_EQ(iconAt(img, bar->panelRect(0)), iconColour(MainImage::Plain));
}

TEST_F(StatusBarTest, SettingAMessageRepaintsTheShownBarAtOnce) {
    auto bar = makeBar(false);
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    QCoreApplication::processEvents();
    QStringList painted;
    bar->setOwnerDraw([&](MessageStatusBar& b, int panel, const QRect& r, QPainter& p) {
        painted << QString::number(panel) + ":" + sg_StatusMessage(panel).text;
        sg_DrawStatusPanel(&b, panel, r, p);
    });
    sg_SetStatusPanel("Info", "Reading 1 of 900", bar.get(), 2);
    EXPECT_TRUE(painted.contains("2:Reading 1 of 900"))
        << "the message should be painted before sg_SetStatusPanel returns; painted: "
        << painted.join(", ").toStdString();
}

TEST_F(StatusBarTest, PositionPastTheBarsPanelsStoresButPaintsNothing) {
    auto bar = makeBar(true);  // panels 0..3, so position 5 would be panel 6
    sg_SetStatusPanel("Warn", "Only in the slot", bar.get(), 5);
    sg_ClearStatusPanel(bar.get(), 5);
    EXPECT_EQ(sg_StatusMessage(5).text, "Only in the slot");
    for (int p = 0; p < bar->panelCount(); ++p)
        EXPECT_EQ(bar->panelStyle(p), MessageStatusBar::PanelStyle::Text) << "panel " << p << " changed";
}

TEST_F(StatusBarTest, LongTextIsClippedToItsPanel) {
    auto bar = makeBar(false);
    sg_SetStatusPanel("Error", QString(200, QChar('W')), bar.get(), 1);
    const QImage img = render(*bar);
    const QRect next = bar->panelRect(2);
    for (int y = 0; y < img.height(); ++y)
        for (int x = next.left() + 1; x < next.left() + 25; ++x)
            ASSERT_NE(img.pixel(x, y) & 0xFFFFFF, QRgb(0xFFFFFF))
                << "white error text spilled into the next panel at " << x << "," << y;
}

TEST_F(StatusBarTest, PlainPanelShowsRichText) {
    auto bar = makeBar(false);
    bar->setPanelText(3, "<b><font color=\"#0000ff\">Head Office</font></b>");
    const QImage img = render(*bar);
    const QRect r = bar->panelRect(3);
    bool blue = false;
    for (int y = r.top(); y <= r.bottom() && !blue; ++y)
        for (int x = r.left(); x <= r.right() && !blue; ++x) blue = (img.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_TRUE(blue) << "the HTML text of a plain panel should be drawn in its own colour";
}

TEST(StatusCursor, KindsInAnyCaseSetTheApplicationCursor) {
    sg_InstallCursorHandler();
    struct Case {
        const char* kind;
        Qt::CursorShape shape;
    };
    const Case cases[] = {{"busy", Qt::WaitCursor}, {"HAND", Qt::PointingHandCursor},
                          {"Sql", Qt::BusyCursor}, {"nonsense", Qt::BusyCursor},
                          {"BUSY", Qt::WaitCursor}};
    for (const auto& c : cases) {
        sg_SetCursor(c.kind);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << c.kind;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.shape) << "after sg_SetCursor(" << c.kind << ")";
    }
    sg_SetCursor("reset");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "RESET should return to the default arrow";
    EXPECT_EQ(sg_CurrentCursor(), BrtCursor::Reset);
}

}  // namespace
