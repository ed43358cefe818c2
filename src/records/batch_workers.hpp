#pragma once

#include "records/batch_chunk.hpp"
#include "records/chunk_reader.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kalvino::records::batch {

// The threads that compute chunks: the calling thread and one fewer than the run's jobs. With
// one job the calling thread computes each chunk as it hands it over; with more, it computes
// chunks still waiting for a thread while the chunk it must write next is being computed, rather
// than sleeping (on a busy machine a thread that sleeps waits its turn again). The threads start
// with the second chunk: a payroll that fits in one chunk is computed on the calling thread
// without waiting for threads to start.
class Workers {
public:
    Workers(const RunContext& context, unsigned jobs) : context_(context), jobs_(jobs), inline_(context) {}

    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // `alone`: the whole input is this one chunk.
    void submit(Chunk& chunk, bool alone) {
        chunk.clearResults();
        if (threads_.empty() && jobs_ > 1 && !alone)
            for (unsigned k = 1; k < jobs_; ++k)
                threads_.emplace_back([this] { work(context_); });
        if (threads_.empty()) {
            compute(inline_, chunk);
            chunk.done = true;
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(&chunk);
        }
        ready_.notify_one();
    }

    void wait(Chunk& chunk) {
        std::unique_lock lock(mutex_);
        while (!chunk.done) {
            if (queue_.empty()) {
                finished_.wait(lock);
                continue;
            }
            Chunk* waiting = queue_.front();
            queue_.pop_front();
            lock.unlock();
            compute(inline_, *waiting);
            lock.lock();
            waiting->done = true;
        }
    }

private:
    static void compute(ChunkReader& reader, Chunk& chunk) {
        try {
            reader.read(chunk);
        } catch (...) {
            chunk.failure = std::current_exception();
        }
    }

    void work(const RunContext& context) {
        ChunkReader reader(context);
        for (;;) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                chunk = queue_.front();
                queue_.pop_front();
            }
            compute(reader, *chunk);
            {
                const std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            finished_.notify_all();
        }
    }

    const RunContext& context_;
    unsigned jobs_;
    ChunkReader inline_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable finished_;
    std::deque<Chunk*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace kalvino::records::batch
