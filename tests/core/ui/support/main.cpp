// The tests of the system dialogs and status bars drive widgets: a GUI
// application (on the offscreen platform under ctest).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
