/*
 * Passes statements in batches from a writer thread, through translator threads, to the thread
 * that runs them. Translators claim batches in turn and may finish them out of turn, but drain
 * takes only the front batch once it is translated, which keeps the written order. One mutex
 * guards the queue and the flags; the writer waits on room_, the translators on work_ and the
 * owner on ready_. Finishing lets the queue run empty, while stopping gives up what is still in
 * it.
 */
#include "demo/StatementPipe.h"

#include "demo/DemoSql.h"

namespace brt::demo {

StatementPipe::StatementPipe(Translate translate, int workers) : translate_(std::move(translate)) {
    // Without a function, or with 0 workers, no thread starts and push marks the batches ready
    // itself.
    if (!translate_) return;
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { translateBatches(); });
}

StatementPipe::~StatementPipe() {
    // Must come before the joins: a translator asleep on work_ would otherwise never return.
    stop();
    for (std::thread& t : workers_) t.join();
}

void StatementPipe::push(std::unique_lock<std::mutex>& lock) {
    // The wait gives up the lock, and the limit is read anew at each wake, since drain raises it.
    // Before that the writer sleeps at 16 queued batches: the first of one statement and 15 of 64,
    // 961 in all, with 64 more in hand.
    room_.wait(lock, [&] { return stopped_ || queue_.size() < ahead_; });
    if (stopped_) throw Stopped();
    // Without translators a batch is ready as it is.
    if (workers_.empty()) filling_->translated = true;
    queue_.push_back(std::move(filling_));
    filling_.reset();
    if (workers_.empty()) ready_.notify_one();
    else work_.notify_one();
}

// A batch is queued at 64 statements or when the queue is empty, so a short one also goes whenever
// the owner has caught up.
void StatementPipe::put(QString statement) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopped_) throw Stopped();
    if (!filling_) filling_ = std::make_shared<Batch>();
    filling_->items.push_back({std::move(statement), nullptr});
    // The first batch goes at once, so that the database starts early.
    if (filling_->items.size() >= kBatchSize || queue_.empty()) push(lock);
}

void StatementPipe::finish(std::exception_ptr failure) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The last, short batch is queued before done_ is set, or the owner could see an empty queue
    // and end without it. A stop during the wait is swallowed, as nobody will run the batch.
    if (filling_ && !stopped_) {
        try {
            push(lock);
        } catch (const Stopped&) {
        }
    }
    done_ = true;
    failure_ = std::move(failure);
    ready_.notify_all();
    work_.notify_all();
}

void StatementPipe::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    room_.notify_all();
    work_.notify_all();
    ready_.notify_all();
}

void StatementPipe::translateBatches() {
    for (;;) {
        std::shared_ptr<Batch> batch;
        std::vector<std::shared_ptr<Batch>> spent;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A translator with nothing left to claim stays while batches are queued, so that it
            // can free them once they are run.
            work_.wait(lock, [&] {
                if (stopped_ || !spent_.empty()) return true;
                for (const auto& b : queue_)
                    if (!b->claimed) return true;
                return done_ && queue_.empty();  // every batch run
            });
            if (stopped_) return;
            if (!spent_.empty()) {
                // Swapped out under the lock and freed outside it, so the slow freeing holds up no
                // other thread.
                spent.swap(spent_);
                lock.unlock();
                spent.clear();
                continue;
            }
            for (const auto& b : queue_)
                if (!b->claimed) {
                    batch = b;
                    break;
                }
            if (!batch) return;  // done, and nothing left to claim
            // Marked under the lock that found it, so no two translators take the same batch. It
            // stays in the queue, and the owner leaves its items alone until translated is set, so
            // translating needs no lock.
            batch->claimed = true;
        }
        for (PipedStatement& st : batch->items) {
            try {
                st.program = translate_(st.sql);
            } catch (const ScriptError&) {
                st.failure = std::current_exception();
            } catch (...) {
                // Translated again where it runs, which reports the fault.
                st.program = nullptr;
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        batch->translated = true;
        ready_.notify_one();
    }
}

void StatementPipe::drain(const std::function<void(const PipedStatement&)>& sink) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ahead_ = kBatchesAhead;
        room_.notify_all();
    }
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [&] { return stopped_ || (!queue_.empty() && queue_.front()->translated) || (done_ && queue_.empty()); });
            if (stopped_) throw Stopped();
            if (queue_.empty()) {
                if (failure_) std::rethrow_exception(failure_);
                return;
            }
            batch = std::move(queue_.front());
            queue_.pop_front();
            room_.notify_one();
        }
        for (const PipedStatement& st : batch->items) {
            if (st.failure) std::rethrow_exception(st.failure);
            sink(st);
        }
        if (!workers_.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            spent_.push_back(std::move(batch));
            work_.notify_one();
        }
    }
}

StatementFeed::StatementFeed(Write write, StatementPipe::Translate translate, int workers)
    : write_(std::move(write)), pipe_(std::move(translate), workers) {
    // Every way out of the writer calls finish; without it drain would wait for ever on an empty
    // queue.
    writer_ = std::thread([this] {
        try {
            write_([this](const QString& s) { pipe_.put(s); });
            pipe_.finish({});
        } catch (const StatementPipe::Stopped&) {
            pipe_.finish({});
        } catch (...) {
            pipe_.finish(std::current_exception());
        }
    });
}

StatementFeed::~StatementFeed() {
    // Stopping first wakes a writer that waits for room, so the join can end; the pipe must
    // outlive the thread that uses it.
    pipe_.stop();
    writer_.join();
}

void StatementFeed::drain(const std::function<void(const PipedStatement&)>& run) {
    try {
        pipe_.drain(run);
    } catch (...) {
        pipe_.stop();
        throw;
    }
}

void pipeStatements(const StatementFeed::Write& write, const StatementPipe::Translate& translate, int workers,
                    const std::function<void(const PipedStatement&)>& run) {
    // The temporary feed is destroyed before this returns or throws, so no thread outlives the
    // call.
    StatementFeed(write, translate, workers).drain(run);
}

}  // namespace brt::demo
