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
};

class StatementPipe {
public:
    // Translates one statement on a worker thread; null keeps it as text.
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
    // be stopped.
    void drain(const std::function<void(const PipedStatement&)>& sink);

private:
    struct Batch {
        std::vector<PipedStatement> items;
        bool claimed = false, translated = false;
    };
    void push(std::unique_lock<std::mutex>& lock);
    void translateBatches();

    static constexpr size_t kBatchSize = 64;
    static constexpr size_t kBatchesAhead = 64;  // batches written ahead at most

    Translate translate_;
    std::mutex mutex_;
    std::condition_variable room_, work_, ready_;
    std::deque<std::shared_ptr<Batch>> queue_;  // in the order written
    // Batches run, freed by a translator (a batch's translations take a
    // while to free, and the owner's thread is the one that waits).
    std::vector<std::shared_ptr<Batch>> spent_;
    std::shared_ptr<Batch> filling_;            // the writer's batch not yet queued
    bool done_ = false, stopped_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

// Runs `write` (a generator: it hands its statements to the function it is
// given) on a thread of its own and `run` on this one for each statement,
// through a pipe. The writer's failure is rethrown here; when `run` fails,
// the writer is stopped and the failure goes on.
void pipeStatements(const std::function<void(const std::function<void(const QString&)>&)>& write,
                    const StatementPipe::Translate& translate, int workers,
                    const std::function<void(const PipedStatement&)>& run);

}  // namespace brt::demo
