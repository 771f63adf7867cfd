// SLIP1 through a real CUPS raw queue: the test starts a CUPS scheduler of
// its own (configuration, spool and socket in a scratch folder) with a raw
// queue whose device is a socket listener on the loopback, as a network
// receipt printer would be, and reads back what the printer receives.
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "printing/RawPrintTarget.h"
#include "printing/SysPrtSlip01.h"
#include "printing/SysRawPrint.h"
#include "printing/support/CupsScheduler.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipFixture.h"

namespace {

using cupstest::Listener;
using cupstest::Scheduler;

class CupsQueue : public SlipFixture {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() == 0) cups_.start({{QStringLiteral("SLIPQ"), false}, {QStringLiteral("PAUSEDQ"), true}});
    }
    static void TearDownTestSuite() { cups_.stop(); }
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the CUPS queue tests start a CUPS scheduler of their own, which needs root; run them as root "
                            "(scripts/test.sh does)";
        ASSERT_TRUE(cups_.ready) << cups_.error.toStdString();
        SlipFixture::SetUp();
    }
    void useTarget(const QString& target) {
        RawPrinterSettings s;
        s.setTarget(slipfixture::kSlipPrinter, target);
        raw_SetPrinterSettings(s);
    }

    static inline cupstest::SuitePrinter cups_;
};

TEST_F(CupsQueue, SlipReachesThePrinterByteForByte) {
    ASSERT_TRUE(slipfixture::openDocument("POSCSH", "100231"));
    ASSERT_TRUE(sps1_PrintSlip(request()).printed);  // the folder target of the fixture
    const QByteArray local = lastJob();
    ASSERT_FALSE(local.isEmpty());

    useTarget("cups:SLIPQ");
    const SlipResult r = sps1_PrintSlip(request());
    ASSERT_TRUE(r.printed) << r.error.toStdString() << cups_.scheduler->log().toStdString();
    const QByteArray received = cups_.listener->nextJob(std::chrono::seconds(60));
    ASSERT_FALSE(received.isEmpty()) << "the printer received nothing" << cups_.scheduler->log().toStdString();
    EXPECT_EQ(received.toHex().toStdString(), local.toHex().toStdString());
    EXPECT_EQ(escpos_Decode(received), slipfixture::golden("slip1_cash_sale"));
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty());
    EXPECT_TRUE(raw_PrinterNames().contains("SLIPQ"));
}

TEST_F(CupsQueue, UnreachableQueuesAreReported) {
    ASSERT_TRUE(slipfixture::openDocument("POSCSH", "100231"));
    const int before = cups_.listener->connections();
    const struct {
        const char* target;
        const char* error;
    } cases[] = {
        {"cups:NOSUCHQ", "Printer \"NOSUCHQ\": "},
        {"cups:PAUSEDQ", "Printer \"PAUSEDQ\" is stopped: "},
    };
    for (const auto& c : cases) {
        sg_RecordedDialogs().clear();
        useTarget(QLatin1String(c.target));
        const SlipResult r = sps1_PrintSlip(request());
        EXPECT_FALSE(r.printed) << c.target;
        EXPECT_TRUE(r.error.startsWith(QLatin1String(c.error))) << r.error.toStdString();
        ASSERT_EQ(sg_RecordedDialogs().size(), 1) << c.target;
        EXPECT_TRUE(sg_RecordedDialogs().first().startsWith("Error|999999|Printer Error on: Slip Printer 1 :-"));
    }
    EXPECT_EQ(cups_.listener->connections(), before) << "nothing reached the printer";
}

TEST_F(CupsQueue, SchedulerOutOfReach) {
    ASSERT_TRUE(slipfixture::openDocument("POSCSH", "100231"));
    useTarget("cups:SLIPQ");
    cupsSetServer(QFile::encodeName(dir_.filePath("no-cupsd.sock")).constData());
    const SlipResult r = sps1_PrintSlip(request());
    cupsSetServer(QFile::encodeName(cups_.scheduler->socket()).constData());
    EXPECT_FALSE(r.printed);
    EXPECT_FALSE(r.error.isEmpty());
}

}  // namespace
