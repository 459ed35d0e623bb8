#pragma once
// The threads that compress a print's pages while it draws the next ones:
// the print's only concurrent code. The PDF writer hands each finished page
// to the pool and writes the pages in the order they went in, each once
// compressed, so the file is the same bytes whatever the number of threads.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/deflater.h"

namespace platform {

// The threads that compress the pages beside the print's own for `asked`
// threads in all (0: as many as the cores the process may run on, up to
// four): none on one, where the print compresses them itself.
unsigned pageWorkers(unsigned asked);

// A finished page on its way to the file: its content, compressed by a
// worker, and the object numbers it is written under.
struct PackedPage {
    std::string content;
    std::string packed;  // its compressed form when `compressed`
    bool compressed = false;
    int resources = 0, contents = 0, object = 0;
};

// Workers that compress pages while the print draws the next ones. Pages go
// in at the back of a ring of a few slots and come out at its front in the
// order they went in, each once compressed; a print that fills the ring
// waits for its front page, so memory does not grow with the pages. The
// slots keep their buffers, so a page costs no allocation. The pages are
// offered a few at once and wake one worker (waking one costs the print
// more than drawing a page); a worker that takes a page while more are
// offered wakes the next before it compresses its own. A page changes hands
// under the pool's lock, and the print looks at its front page without it.
// Where no thread can be started (or none is asked for), the print
// compresses the pages itself as it hands them over. Every call but the
// destructor's work is the print's, from one thread.
class PagePool {
public:
    // Pages handed over that are offered to the workers at once.
    static constexpr size_t kWakeFor = 4;

    explicit PagePool(unsigned workers, const PageCompressorMaker& make = {});
    // Ends the workers once each has done the page in its hands; pages
    // handed over and not yet taken by one are left as they are.
    ~PagePool();
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    // Pages the ring holds at most.
    size_t capacity() const { return slots_.size(); }
    bool full() const { return count_ == slots_.size(); }
    // Pages handed over and not yet taken back.
    size_t size() const { return count_; }
    // The slot for the next page; only when not full.
    PackedPage& back() { return slots_[(front_ + count_) % slots_.size()].page; }
    // Hands the page in back() to the workers.
    void push();
    // The front page once compressed (waiting for it when `wait`), or null:
    // none handed over, or not yet done.
    PackedPage* front(bool wait);
    // Frees the front page's slot.
    void pop();

    // Tests: returns once `n` workers are waiting for a page to be offered.
    void waitForWaitingWorkers(size_t n);

private:
    static constexpr size_t kSlotsPerWorker = 4;
    struct Slot {
        PackedPage page;
        // Set by its worker under the lock once the page is compressed,
        // cleared by the print once written: the print alone reads it
        // without the lock.
        std::atomic<bool> done{false};
    };

    // Offers the workers the pages handed over and not yet offered.
    void offer();
    void work(PageCompressor& compressor);

    std::vector<Slot> slots_;
    // The print's own.
    size_t front_ = 0;                        // the oldest page handed over
    size_t count_ = 0;                        // pages handed over and not yet taken back
    size_t unoffered_ = 0;                    // of those, not yet offered to the workers
    std::unique_ptr<PageCompressor> inline_;  // where no thread was started
    // Under the lock.
    std::mutex mutex_;
    std::condition_variable offeredChanged_, doneChanged_, waitingChanged_;
    size_t offered_ = 0;  // pages offered to the workers since the start
    size_t taken_ = 0;    // of those, taken by a worker
    size_t waiting_ = 0;  // workers waiting for a page to be offered
    bool printWaits_ = false;
    bool waitingWatched_ = false;  // a test waits for waiting_
    bool stop_ = false;
    std::vector<std::unique_ptr<PageCompressor>> compressors_;  // the workers', one each
    std::vector<std::thread> threads_;
};

}  // namespace platform
