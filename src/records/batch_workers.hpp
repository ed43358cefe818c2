#pragma once

#include "records/batch_chunk.hpp"
#include "records/chunk_reader.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kalvino::records::batch {

// The threads that compute chunks; none when the run has one job, whose chunks the calling
// thread computes as it hands them over. They start with the second chunk: a payroll that fits
// in one chunk is computed on the calling thread without waiting for threads to start.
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
            for (unsigned k = 0; k < jobs_; ++k)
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
        finished_.wait(lock, [&] { return chunk.done; });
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
