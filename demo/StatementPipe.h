#pragma once
// A generator's statements on their way to the database: written on a
// thread of their own, translated on a few others, and run in the order
// they were written by the thread that owns the connection. Writing the
// text of a large scale's rows and translating it cost about as much as
// running it, so the three overlap.
#include "core/sql/Program.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brt::demo {

struct PipedStatement {
    QString sql;
    // Its translation made on the way; null when there is none (the
    // statement is translated where it runs).
    brt::sql::ProgramPtr program;
    // A fault found on the way (the statement breaks a rule of its step):
    // thrown where it would run.
    std::exception_ptr failure = nullptr;
};

class StatementPipe {
public:
    // Translates one statement on a worker thread; null keeps it as text.
    // A ScriptError it throws is the statement's failure; any other fault
    // leaves the statement to be translated where it runs.
    using Translate = std::function<brt::sql::ProgramPtr(const QString&)>;

    // Without a translation function the statements go through as text.
    StatementPipe(Translate translate, int workers);
    ~StatementPipe();
    StatementPipe(const StatementPipe&) = delete;
    StatementPipe& operator=(const StatementPipe&) = delete;

    // The writer's side: each statement in order, then finish (with the
    // writer's failure, if any). After stop, put throws Stopped.
    void put(QString statement);
    void finish(std::exception_ptr failure);
    struct Stopped {};

    // Stops the writer and the translators.
    void stop();

    // The owner's side: hands every statement to the sink in the order it
    // was written; then rethrows the writer's failure, after the
    // statements written before it. A sink that throws leaves the pipe to
    // be stopped. Until then the writer keeps only a few batches ahead.
    void drain(const std::function<void(const PipedStatement&)>& sink);

private:
    struct Batch {
        std::vector<PipedStatement> items;
        bool claimed = false, translated = false;
    };
    void push(std::unique_lock<std::mutex>& lock);
    void translateBatches();

    static constexpr size_t kBatchSize = 64;
    static constexpr size_t kBatchesAhead = 64;    // batches written ahead at most
    static constexpr size_t kBatchesWaiting = 16;  // the same before the owner drains

    Translate translate_;
    std::mutex mutex_;
    std::condition_variable room_, work_, ready_;
    std::deque<std::shared_ptr<Batch>> queue_;  // in the order written
    // Batches run, freed by a translator (a batch's translations take a
    // while to free, and the owner's thread is the one that waits).
    std::vector<std::shared_ptr<Batch>> spent_;
    std::shared_ptr<Batch> filling_;            // the writer's batch not yet queued
    size_t ahead_ = kBatchesWaiting;
    bool done_ = false, stopped_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

// A writer (a generator: it hands its statements to the function it is
// given) started on a thread of its own as the feed is made, and drained
// later by the thread that runs the statements: the builder starts the
// steps ahead while the database runs the one before. A feed not drained
// stops its writer when it goes.
class StatementFeed {
public:
    using Write = std::function<void(const std::function<void(const QString&)>&)>;
    StatementFeed(Write write, StatementPipe::Translate translate, int workers);
    ~StatementFeed();
    StatementFeed(const StatementFeed&) = delete;
    StatementFeed& operator=(const StatementFeed&) = delete;

    // Runs `run` for each statement in order (once). The writer's failure
    // is rethrown here; when `run` fails, the writer is stopped and the
    // failure goes on.
    void drain(const std::function<void(const PipedStatement&)>& run);

private:
    Write write_;
    StatementPipe pipe_;
    std::thread writer_;
};

// A feed made and drained at once.
void pipeStatements(const StatementFeed::Write& write, const StatementPipe::Translate& translate, int workers,
                    const std::function<void(const PipedStatement&)>& run);

}  // namespace brt::demo
