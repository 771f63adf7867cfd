// The error dialog's end-the-program button: pressed while no event loop
// runs (during start-up), the program still ends as soon as the main loop
// starts. A program of its own, since the request cannot be taken back.
#include "core/ui/QtDialogHost.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TerminateApplication, EndsTheMainLoopThatStartsLater) {
    sg_TerminateApplication();
    QCoreApplication::processEvents();  // the wrappers process events before the loop exists
    bool timedOut = false;
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::exit(99);
    });
    const int rc = QApplication::exec();
    EXPECT_FALSE(timedOut) << "the main loop should have ended at once, not run on";
    EXPECT_EQ(rc, 1) << "the program should end with exit code 1";
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
