// The scan channel reads its file ahead a block at a time and gives its
// records from the block; every record must read as a plain read of the
// same record gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "store/channels.h"
#include "store/recordstore.h"
#include "store/state.h"
#include "support/fakes.h"

namespace {

const std::string kFile = "c:\\vonk\\vk770\\2024\\dati\\T1.024";

// Records of many lengths, so that some stand across the end of a block;
// files past two blocks ending in a short record; every record in order,
// then some out of order, through both reads of the scan channel.
TEST(ReadAhead, EveryRecordReadsAsAPlainReadGivesIt) {
    testing_support::TempRoot root;
    testing_support::RecordingMessages msgs;
    constexpr int scan = store::channel::kScan;
    std::mt19937 random(20);
    for (const int length : {11, 300, 6000, 7001, 32767}) {
        SCOPED_TRACE(length);
        const size_t records = (size_t{2} << 20) / static_cast<size_t>(length) + 3;
        std::string file(records * static_cast<size_t>(length) + static_cast<size_t>(length) / 2 + 1, ' ');
        for (char& c : file) c = static_cast<char>(random() % 256);
        root.write(kFile, file);
        ASSERT_TRUE(store::openChannel(1, kFile, length, true));
        ASSERT_TRUE(store::openChannel(scan, kFile, length, true));
        const int last = static_cast<int>(records) + 2;  // the short record, then none
        std::vector<int> order(static_cast<size_t>(last));
        for (int n = 1; n <= last; ++n) order[static_cast<size_t>(n - 1)] = n;
        std::vector<int> shuffled = order;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        shuffled.resize(std::min<size_t>(shuffled.size(), 2000));
        order.insert(order.end(), shuffled.begin(), shuffled.end());
        for (const int n : order) {
            store::shared().currentChannel = 1;
            const std::string plain = store::readAt(n);
            store::shared().currentChannel = scan;
            ASSERT_EQ(std::string(store::scanAt(n)), plain) << n;
            store::shared().currentChannel = scan;
            ASSERT_EQ(store::readAt(n), plain) << n;
        }
        store::closeChannel(1);
        store::closeChannel(scan);
    }
    EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
