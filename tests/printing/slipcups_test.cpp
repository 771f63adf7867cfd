// The later layouts and slips through a real CUPS raw queue: a scheduler of
// the test's own with a raw queue on a loopback socket printer; what the
// printer receives is byte for byte the folder target's job, and its
// decoded text the layout's golden.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "printing/PrintRegistry.h"
#include "printing/RawPrintTarget.h"
#include "printing/support/CupsScheduler.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipBook.h"

namespace {

class SlipCups : public SlipBook {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() == 0) cups_.start({{QStringLiteral("LAYOUTQ"), false}});
    }
    static void TearDownTestSuite() { cups_.stop(); }
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the CUPS queue tests start a CUPS scheduler of their own, which needs root; run them as root";
        ASSERT_TRUE(cups_.ready) << cups_.error.toStdString();
        SlipBook::SetUp();
        slipbook::addDocument({"POSCSH", "100", "CASH", "CASH SALE", "001", {{"HAM01", "Claw hammer 450g", 2, 189.99}}, 15.52,
                               {{"SalesRep", "R01"}}});
    }
    SlipResult print(const char* layout) {
        EXPECT_TRUE(slipbook::openDocument("POSCSH", "100"));
        SlipJob job;
        job.entry = QLatin1String(layout);
        job.request = request();
        return prt_PrintSlip(job);
    }

    static inline cupstest::SuitePrinter cups_;
};

TEST_F(SlipCups, LayoutsReachThePrinterByteForByte) {
    for (const char* layout : {"SLIP4", "SLIP9"}) {
        SCOPED_TRACE(layout);
        RawPrinterSettings local;
        local.setTarget(QLatin1String(slipbook::kPrinter), QStringLiteral("file:") + jobDir());
        raw_SetPrinterSettings(local);
        ASSERT_TRUE(print(layout).printed);
        const QByteArray file = lastJob();
        ASSERT_FALSE(file.isEmpty());

        RawPrinterSettings queue;
        queue.setTarget(QLatin1String(slipbook::kPrinter), QStringLiteral("cups:LAYOUTQ"));
        raw_SetPrinterSettings(queue);
        const SlipResult r = print(layout);
        ASSERT_TRUE(r.printed) << r.error.toStdString() << cups_.scheduler->log().toStdString();
        const QByteArray received = cups_.listener->nextJob(std::chrono::seconds(60));
        ASSERT_FALSE(received.isEmpty()) << "the printer received nothing" << cups_.scheduler->log().toStdString();
        EXPECT_EQ(received.toHex().toStdString(), file.toHex().toStdString());
        slipbook::expectGolden(QStringLiteral("cups_") + QString::fromLatin1(layout).toLower(), received);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
}

}  // namespace
