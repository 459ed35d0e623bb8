// The pool that compresses a print's pages beside it, through compressors of
// the test's that hold a page until the test lets it go: every verdict is
// what the pool gave back, whichever thread got there first. A program of
// its own that starts no process, so that it runs under ThreadSanitizer.
#include <gtest/gtest.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/pagepool.h"

namespace {

using platform::PackedPage;
using platform::PageCompressor;
using platform::PagePool;

// What the test's compressors meet, shared by all of them: the contents
// they began and ended, in that order, and those they hold until the test
// lets them go.
class Gate {
public:
    void hold(const std::string& content) {
        std::lock_guard lock(m_);
        held_.insert(content);
    }
    void holdEverything() {
        std::lock_guard lock(m_);
        everything_ = true;
    }
    void release(const std::string& content) {
        {
            std::lock_guard lock(m_);
            held_.erase(content);
        }
        changed_.notify_all();
    }
    void releaseAll() {
        {
            std::lock_guard lock(m_);
            held_.clear();
            everything_ = false;
        }
        changed_.notify_all();
    }
    void waitBegun(size_t n) {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return begun_.size() >= n; });
    }
    void waitEnded(size_t n) {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return ended_.size() >= n; });
    }
    // As waitEnded, but false rather than a test that never ends where no
    // thread would ever end them.
    bool waitEndedWithin(size_t n, std::chrono::seconds bound) {
        std::unique_lock lock(m_);
        return changed_.wait_for(lock, bound, [&] { return ended_.size() >= n; });
    }
    std::vector<std::string> begun() {
        std::lock_guard lock(m_);
        return begun_;
    }
    std::vector<std::string> ended() {
        std::lock_guard lock(m_);
        return ended_;
    }

    // The compressors' side.
    void enter(const std::string& content) {
        std::unique_lock lock(m_);
        begun_.push_back(content);
        changed_.notify_all();
        changed_.wait(lock, [&] { return !everything_ && !held_.count(content); });
    }
    void leave(const std::string& content) {
        {
            std::lock_guard lock(m_);
            ended_.push_back(content);
        }
        changed_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    std::set<std::string> held_;
    bool everything_ = false;
    std::vector<std::string> begun_, ended_;
};

// "<content>" for a content; a content that begins "fail" cannot be
// compressed, one that begins "throw" throws. Each keeps the threads it ran
// on.
class TestCompressor : public PageCompressor {
public:
    explicit TestCompressor(Gate& gate) : gate_(gate) {}
    bool compress(std::string_view data, std::string& out) override {
        const std::string content(data);
        {
            std::lock_guard lock(threadsLock_);
            threads_.insert(std::this_thread::get_id());
        }
        gate_.enter(content);
        struct Leave {
            Gate& gate;
            const std::string& content;
            ~Leave() { gate.leave(content); }
        } leave{gate_, content};
        if (content.starts_with("throw")) throw std::runtime_error("no room");
        if (content.starts_with("fail")) return false;
        out = "<" + content + ">";
        return true;
    }
    std::set<std::thread::id> threads() {
        std::lock_guard lock(threadsLock_);
        return threads_;
    }

private:
    Gate& gate_;
    std::mutex threadsLock_;
    std::set<std::thread::id> threads_;
};

// A pool of `workers` over the test's compressors, which it keeps.
struct Pool {
    Gate gate;
    std::vector<TestCompressor*> made;  // owned by the pool
    std::unique_ptr<PagePool> pool;

    explicit Pool(unsigned workers) {
        pool = std::make_unique<PagePool>(workers, [this] {
            auto c = std::make_unique<TestCompressor>(gate);
            made.push_back(c.get());
            return c;
        });
    }
    ~Pool() {
        gate.releaseAll();
        pool.reset();
    }

    // Hands over a page of `content` as page object `object`, the way the
    // writer does: into the slot at the back.
    void hand(const std::string& content, int object) {
        ASSERT_FALSE(pool->full());
        PackedPage& p = pool->back();
        p.content = content;
        p.object = object;
        p.resources = object + 1000;
        pool->push();
    }
    // Takes back the front page (waiting for it when `wait`): its content
    // and what the pool made of it, or "none".
    std::string take(bool wait) {
        PackedPage* p = pool->front(wait);
        if (!p) return "none";
        std::string got = std::to_string(p->object) + ":" + p->content + "=" + (p->compressed ? p->packed : "-");
        if (p->resources != p->object + 1000) got += " with another page's numbers";
        pool->pop();
        return got;
    }
};

// A worker held back by a slow page: the pages after it, done by another
// worker meanwhile, wait behind it, and all come out in the order they went
// in, each with its own content and numbers.
TEST(PagePool, PagesComeOutInTheirOrderBehindAPageHeldBack) {
    Pool p(2);
    p.gate.hold("slow");
    p.hand("slow", 10);
    for (int i = 1; i <= 3; ++i) p.hand("page" + std::to_string(i), 10 + i);
    // The other worker has done the three after it.
    p.gate.waitEnded(3);
    EXPECT_EQ(p.take(false), "none");
    EXPECT_EQ(p.pool->size(), 4u);
    std::thread releaser([&] {
        p.gate.waitBegun(4);
        p.gate.release("slow");
    });
    EXPECT_EQ(p.take(true), "10:slow=<slow>");
    releaser.join();
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(p.take(true), "1" + n + ":page" + n + "=<page" + n + ">");
    }
    EXPECT_EQ(p.take(false), "none");
    EXPECT_EQ(p.take(true), "none");
    EXPECT_EQ(p.pool->size(), 0u);
}

// One batch wakes one worker; the one that takes its first page wakes the
// next before compressing it, so a page that takes long holds back no page
// behind it: with every worker asleep when the batch comes, the first page
// held, the others are done by the other workers meanwhile.
TEST(PagePool, AWorkerWakesTheNextAsItTakesAPageBeforeCompressingIt) {
    for (unsigned workers : {2u, 3u}) {
        SCOPED_TRACE(workers);
        Pool p(workers);
        p.pool->waitForWaitingWorkers(workers);
        p.gate.hold("slow");
        p.hand("slow", 0);
        const int batch = static_cast<int>(PagePool::kWakeFor);
        for (int i = 1; i < batch; ++i) p.hand("page" + std::to_string(i), i);
        ASSERT_TRUE(p.gate.waitEndedWithin(PagePool::kWakeFor - 1, std::chrono::seconds(20)))
            << "the pages behind the held one were left with every other worker asleep";
        EXPECT_EQ(p.take(false), "none");
        p.gate.release("slow");
        EXPECT_EQ(p.take(true), "0:slow=<slow>");
        for (int i = 1; i < batch; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(p.take(true), n + ":page" + n + "=<page" + n + ">");
        }
        EXPECT_EQ(p.take(false), "none");
    }
}

// Fewer pages than wake the workers are still compressed when the print
// waits for its front page: waiting offers them.
TEST(PagePool, APageNotYetOfferedIsOfferedWhenThePrintWaitsForIt) {
    for (unsigned workers : {1u, 3u}) {
        SCOPED_TRACE(workers);
        Pool p(workers);
        p.hand("alone", 4);
        EXPECT_EQ(p.take(true), "4:alone=<alone>");
        p.hand("first", 5);
        p.hand("second", 6);
        EXPECT_EQ(p.take(true), "5:first=<first>");
        EXPECT_EQ(p.take(true), "6:second=<second>");
        EXPECT_EQ(p.gate.ended().size(), 3u);
    }
}

// A ring that fills: held pages fill every slot and no page comes out;
// once they go, the print takes them back one at a time as it needs room,
// and pages keep going round the ring in order, well past its length.
TEST(PagePool, ARingThatFillsGivesItsPagesBackInOrderAsTheyAreDone) {
    for (unsigned workers : {1u, 2u}) {
        SCOPED_TRACE(workers);
        Pool p(workers);
        const size_t capacity = p.pool->capacity();
        EXPECT_EQ(capacity, 4u * workers);
        p.gate.holdEverything();
        int next = 0;
        while (!p.pool->full()) p.hand("page" + std::to_string(next), next), ++next;
        EXPECT_EQ(static_cast<size_t>(next), capacity);
        EXPECT_EQ(p.take(false), "none");
        p.gate.releaseAll();

        std::vector<std::string> out;
        const int pages = static_cast<int>(capacity) * 5 + 3;
        // As the writer hands them: room made at the front when the ring is
        // full, and what is ready written as soon as it is.
        while (next < pages) {
            if (p.pool->full()) out.push_back(p.take(true));
            p.hand("page" + std::to_string(next), next);
            ++next;
            for (std::string got; (got = p.take(false)) != "none";) out.push_back(got);
        }
        for (std::string got; (got = p.take(true)) != "none";) out.push_back(got);
        ASSERT_EQ(out.size(), static_cast<size_t>(pages));
        for (int i = 0; i < pages; ++i) {
            const std::string c = "page" + std::to_string(i);
            EXPECT_EQ(out[static_cast<size_t>(i)], std::to_string(i) + ":" + c + "=<" + c + ">");
        }
        // Each page was compressed once.
        auto ended = p.gate.ended();
        std::sort(ended.begin(), ended.end());
        EXPECT_EQ(std::adjacent_find(ended.begin(), ended.end()), ended.end());
        EXPECT_EQ(ended.size(), static_cast<size_t>(pages));
    }
}

// A stop with pages offered and not taken: the workers end once the page in
// their hands is done, leaving the others untouched, and the stop returns;
// so it does with pages handed over and not yet offered, and with none.
TEST(PagePool, AStopEndsTheWorkersWithPagesOfferedAndNotTaken) {
    for (unsigned workers : {1u, 2u}) {
        SCOPED_TRACE(workers);
        Pool p(workers);
        p.gate.holdEverything();
        // A full ring, every page offered: each worker holds one.
        for (int i = 0; !p.pool->full(); ++i) p.hand("page" + std::to_string(i), i);
        p.gate.waitBegun(workers);
        EXPECT_EQ(p.gate.begun().size(), workers);
        // The others offered and not taken while the pool stops.
        std::thread stop([&] { p.pool.reset(); });
        p.gate.releaseAll();
        stop.join();
        EXPECT_EQ(p.pool, nullptr);
        // What a worker began it ended, and no page was taken twice.
        const auto begun = p.gate.begun(), ended = p.gate.ended();
        EXPECT_EQ(std::multiset<std::string>(begun.begin(), begun.end()),
                  std::multiset<std::string>(ended.begin(), ended.end()));
        EXPECT_EQ(std::set<std::string>(begun.begin(), begun.end()).size(), begun.size());
    }
    {
        Pool p(3);
        p.hand("first", 1);
        p.hand("second", 2);  // fewer than a wake: not offered
        p.pool.reset();
        EXPECT_TRUE(p.gate.begun().empty());
    }
    // A stop as the workers start, over and over: none misses it.
    for (int i = 0; i < 200; ++i) {
        Pool p(4);
        if (i % 2) p.hand("page", 1);
    }
}

// A page that cannot be compressed, or whose compressor throws, comes back
// as drawn, and the pages around it are compressed; on the workers and on
// the print's own thread where none was started.
TEST(PagePool, APageThatCannotBeCompressedComesBackAsDrawn) {
    for (unsigned workers : {0u, 1u, 3u}) {
        SCOPED_TRACE(workers);
        Pool p(workers);
        const std::vector<std::string> contents = {"before", "fail", "throw", "after"};
        for (size_t i = 0; i < contents.size(); ++i) p.hand(contents[i], static_cast<int>(i));
        EXPECT_EQ(p.take(true), "0:before=<before>");
        EXPECT_EQ(p.take(true), "1:fail=-");
        EXPECT_EQ(p.take(true), "2:throw=-");
        EXPECT_EQ(p.take(true), "3:after=<after>");
    }
}

// Without workers the print compresses each page as it hands it over, with
// a compressor of its own; with workers each has one of its own, used on its
// thread alone.
TEST(PagePool, EachThreadCompressesWithACompressorOfItsOwn) {
    {
        Pool p(0);
        ASSERT_EQ(p.made.size(), 1u);
        EXPECT_EQ(p.pool->capacity(), 4u);
        p.hand("inline", 1);
        EXPECT_EQ(p.made[0]->threads(), std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_EQ(p.take(false), "1:inline=<inline>");
    }
    Pool p(3);
    ASSERT_EQ(p.made.size(), 3u);
    std::vector<std::string> out;
    for (int i = 0; i < 300; ++i) {
        if (p.pool->full()) out.push_back(p.take(true));
        p.hand("page" + std::to_string(i), i);
    }
    for (std::string got; (got = p.take(true)) != "none";) out.push_back(got);
    EXPECT_EQ(out.size(), 300u);
    std::set<std::thread::id> all;
    for (TestCompressor* c : p.made) {
        const auto threads = c->threads();
        EXPECT_LE(threads.size(), 1u);
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
        all.insert(threads.begin(), threads.end());
    }
    EXPECT_GE(all.size(), 1u);
}

// With the writer's own compressor: every page, long and short, comes back
// as a zlib stream of its content, whatever the worker that made it.
TEST(PagePool, TheWritersCompressorGivesEachPageItsOwnZlibStream) {
    PagePool pool(3);
    auto content = [](int i) {
        std::string c;
        for (int row = 0; row < (i % 7 == 0 ? 400 : 10 + i % 13); ++row)
            c += "BT /F1 8 Tf 1 0 0 1 " + std::to_string(i) + " " + std::to_string(row) + " Tm (PAGE) Tj ET\n";
        return c;
    };
    int checked = 0;
    auto takeFront = [&](bool wait) {
        PackedPage* p = pool.front(wait);
        if (!p) return false;
        EXPECT_TRUE(p->compressed) << p->object;
        std::string back(p->content.size(), '\0');
        uLongf size = back.size();
        EXPECT_EQ(::uncompress(reinterpret_cast<Bytef*>(back.data()), &size,
                               reinterpret_cast<const Bytef*>(p->packed.data()), p->packed.size()),
                  Z_OK);
        back.resize(size);
        EXPECT_TRUE(back == content(p->object)) << p->object;
        EXPECT_EQ(p->object, checked);
        ++checked;
        pool.pop();
        return true;
    };
    for (int i = 0; i < 500; ++i) {
        if (pool.full()) takeFront(true);
        PackedPage& next = pool.back();
        next.content = content(i);
        next.object = i;
        pool.push();
        while (takeFront(false)) {
        }
    }
    while (takeFront(true)) {
    }
    EXPECT_EQ(checked, 500);
}

// The threads beside the print's: as many as asked for, or as the cores the
// process may run on up to four; none where that is one.
TEST(PagePool, ThePrintHasAsManyWorkersAsItsCoresUpToFour) {
    EXPECT_EQ(platform::pageWorkers(1), 0u);
    EXPECT_EQ(platform::pageWorkers(2), 2u);
    EXPECT_EQ(platform::pageWorkers(9), 9u);
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) cores.push_back(c);
    for (size_t n = 1; n <= std::min<size_t>(cores.size(), 6); ++n) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < n; ++i) CPU_SET(cores[i], &some);
        ASSERT_EQ(::sched_setaffinity(0, sizeof some, &some), 0);
        const unsigned got = platform::pageWorkers(0);
        ::sched_setaffinity(0, sizeof all, &all);
        EXPECT_EQ(got, n == 1 ? 0u : std::min<unsigned>(static_cast<unsigned>(n), 4u)) << n << " cores";
    }
}

}  // namespace
