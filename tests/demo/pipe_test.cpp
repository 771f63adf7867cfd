// The statement feed between a generator, its translators and the thread
// that runs the statements: order, failures on either side, and a feed
// dropped before it is drained.
#include "demo/DemoSql.h"
#include "demo/StatementPipe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace brt::demo;

namespace {

QString numbered(int k) { return QStringLiteral("SELECT %1").arg(k); }

void writeNumbered(int count, const std::function<void(const QString&)>& sink) {
    for (int k = 1; k <= count; ++k) sink(numbered(k));
}

// Translators that make no program but may refuse a statement.
StatementPipe::Translate refusing(const QString& refused) {
    return [refused](const QString& s) -> brt::sql::ProgramPtr {
        if (s == refused) throw ScriptError(QStringLiteral("refused: ") + s);
        return nullptr;
    };
}

TEST(StatementFeed, HandsOverEveryStatementInOrder) {
    for (int workers : {0, 1, 3}) {
        QStringList seen;
        pipeStatements([](const auto& sink) { writeNumbered(5000, sink); }, workers ? refusing({}) : StatementPipe::Translate(),
                       workers, [&](const PipedStatement& st) { seen << st.sql; });
        ASSERT_EQ(seen.size(), 5000) << workers << " translators";
        for (int k = 1; k <= 5000; ++k) ASSERT_EQ(seen[k - 1], numbered(k)) << workers << " translators";
    }
}

TEST(StatementFeed, FailuresComeAfterTheStatementsBeforeThem) {
    // The writer's failure, after all it wrote.
    int ran = 0;
    try {
        pipeStatements(
            [](const auto& sink) {
                writeNumbered(700, sink);
                throw ScriptError(QStringLiteral("writer failed"));
            },
            refusing({}), 2, [&](const PipedStatement&) { ++ran; });
        FAIL() << "the writer's failure was lost";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("writer failed"));
    }
    EXPECT_EQ(ran, 700);

    // A statement a translator refuses: those before it run, it and those
    // after it do not.
    ran = 0;
    try {
        pipeStatements([](const auto& sink) { writeNumbered(3000, sink); }, refusing(numbered(1500)), 3,
                       [&](const PipedStatement&) { ++ran; });
        FAIL() << "the refused statement ran";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("refused: ") + numbered(1500));
    }
    EXPECT_EQ(ran, 1499);

    // The runner's failure stops the writer.
    std::atomic<int> written{0};
    EXPECT_THROW(pipeStatements(
                     [&](const auto& sink) {
                         for (int k = 1; k <= 1000000; ++k) {
                             ++written;
                             sink(numbered(k));
                         }
                     },
                     refusing({}), 2,
                     [&](const PipedStatement& st) {
                         if (st.sql == numbered(100)) throw ScriptError(QStringLiteral("run failed"));
                     }),
                 ScriptError);
    EXPECT_LT(written.load(), 100000) << "the writer went on after the runner failed";
}

TEST(StatementFeed, StartedAheadItWritesAFewBatchesAndStopsWhenDropped) {
    std::atomic<int> written{0};
    std::atomic<bool> finished{false};
    {
        StatementFeed feed(
            [&](const auto& sink) {
                for (int k = 1; k <= 1000000; ++k) {
                    sink(numbered(k));
                    ++written;
                }
                finished = true;
            },
            refusing({}), 2);
        // Not drained: the writer stops after the batches it may hold.
        for (int i = 0; i < 200 && written.load() < 64; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_GT(written.load(), 0) << "the writer did not start";
        EXPECT_LT(written.load(), 10000) << "a feed not drained held every statement";
    }
    EXPECT_FALSE(finished.load()) << "the dropped feed's writer ran to its end";

    // Drained later, it hands over all of them.
    StatementFeed feed([](const auto& sink) { writeNumbered(20000, sink); }, refusing({}), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int ran = 0, last = 0;
    feed.drain([&](const PipedStatement& st) {
        ++ran;
        last = st.sql.mid(7).toInt();
    });
    EXPECT_EQ(ran, 20000);
    EXPECT_EQ(last, 20000);
}

}  // namespace
