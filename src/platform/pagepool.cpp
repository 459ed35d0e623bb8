/*
 * Passes pages through a ring of slots from one printing thread to the workers and back in the
 * same order. The print fills the back slot and pushes it; pages are offered in batches, workers
 * take them by a running count, compress them outside the lock and mark them done, and the print
 * collects the oldest and pops it. The offered and taken counts are shared under the mutex, while
 * the ring's front and fill count belong to the print. With no thread running, push compresses on
 * the spot.
 */
#include "platform/pagepool.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <system_error>

#include "platform/deflater.h"

namespace platform {
namespace {

// The writer's compressor: its zlib streams.
class Deflating : public PageCompressor {
public:
    bool compress(std::string_view data, std::string& out) override { return deflater_.compress(data, out); }

private:
    Deflater deflater_;
};

std::unique_ptr<PageCompressor> make(const PageCompressorMaker& maker) {
    return maker ? maker() : std::make_unique<Deflating>();
}

}  // namespace

unsigned pageWorkers(unsigned asked) {
    unsigned n = asked;
    if (n == 0) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        const int cores = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                              ? CPU_COUNT(&cpus)
                              : static_cast<int>(std::thread::hardware_concurrency());
        // The lower bound covers a core count reported as 0. Eight usable cores give 4 workers and
        // one gives none; a number asked for is not capped.
        n = static_cast<unsigned>(std::clamp(cores, 1, 4));
    }
    return n > 1 ? n : 0;
}

PagePool::PagePool(unsigned workers, const PageCompressorMaker& maker)
    : slots_(kSlotsPerWorker * std::max<size_t>(workers, 1)) {
    // All made before the first thread starts, which reaches its own by
    // reference.
    compressors_.reserve(workers);
    while (compressors_.size() < workers) compressors_.push_back(make(maker));
    threads_.reserve(workers);
    // When the system refuses a thread, the pool goes on with those already started.
    try {
        for (auto& c : compressors_) threads_.emplace_back([this, &c] { work(*c); });
    } catch (const std::system_error&) {
    }
    if (threads_.empty()) inline_ = make(maker);
}

PagePool::~PagePool() {
    {
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    offeredChanged_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void PagePool::push() {
    // The slot back() gave out: with 16 slots, front_ 14 and count_ 3 it is slot 1.
    Slot& s = slots_[(front_ + count_) % slots_.size()];
    ++count_;
    if (threads_.empty()) {
        try {
            s.page.compressed = inline_->compress(s.page.content, s.page.packed);
        } catch (const std::exception&) {
            s.page.compressed = false;  // written as drawn
        }
        s.done.store(true, std::memory_order_relaxed);
    } else if (++unoffered_ >= kWakeFor) {
        offer();
    }
}

PackedPage* PagePool::front(bool wait) {
    if (count_ == 0) return nullptr;
    Slot& s = slots_[front_];
    if (!s.done.load(std::memory_order_acquire)) {
        if (!wait) return nullptr;
        // The front page may still be in an unfinished batch; unless it is offered now, no worker
        // would take it and the wait would not end.
        offer();
        std::unique_lock lock(mutex_);
        printWaits_ = true;
        doneChanged_.wait(lock, [&] { return s.done.load(std::memory_order_relaxed); });
        printWaits_ = false;
    }
    return &s.page;
}

void PagePool::pop() {
    // Cleared before the slot is used again, or front would return the next page there before it
    // is compressed.
    slots_[front_].done.store(false, std::memory_order_relaxed);
    front_ = (front_ + 1) % slots_.size();
    --count_;
}

void PagePool::offer() {
    if (unoffered_ == 0) return;
    {
        std::lock_guard lock(mutex_);
        offered_ += unoffered_;
    }
    unoffered_ = 0;
    // One worker for the batch: each that takes a page wakes the next.
    offeredChanged_.notify_one();
}

void PagePool::waitForWaitingWorkers(size_t n) {
    std::unique_lock lock(mutex_);
    waitingWatched_ = true;
    waitingChanged_.wait(lock, [&] { return waiting_ >= n; });
    waitingWatched_ = false;
}

void PagePool::work(PageCompressor& compressor) {
    std::unique_lock lock(mutex_);
    // Both counts only grow. They start at 0 with the ring and advance one per page, so taken_
    // modulo the ring's size is the slot push filled.
    const auto offered = [this] { return stop_ || taken_ < offered_; };
    for (;;) {
        if (!offered()) {
            ++waiting_;
            if (waitingWatched_) waitingChanged_.notify_all();
            offeredChanged_.wait(lock, offered);
            --waiting_;
        }
        if (stop_) return;
        // Pages are offered and taken in the order they went in.
        Slot& s = slots_[taken_++ % slots_.size()];
        const bool more = taken_ < offered_;
        lock.unlock();
        // The next worker is woken now, not once this page is done: a page
        // that takes long would otherwise leave the others asleep.
        if (more) offeredChanged_.notify_one();
        bool ok = false;
        try {
            ok = compressor.compress(s.page.content, s.page.packed);
        } catch (const std::exception&) {
            ok = false;  // written as drawn
        }
        s.page.compressed = ok;
        lock.lock();
        s.done.store(true, std::memory_order_release);
        // Any finished page wakes a waiting print, which tests its own front slot and sleeps again
        // if that one is not done.
        if (printWaits_) doneChanged_.notify_one();
    }
}

}  // namespace platform
