#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings.h"
#include "platform/winpath.h"
#include "support/fakes.h"

namespace {

TEST(Settings, KeysOfTheIniFileAtTheRoot) {
    testing_support::TempRoot root;
    EXPECT_EQ(platform::setting("telematico/CodiceFiscaleProduttore"), "");
    std::ofstream(platform::root() / platform::kSettingsFile) << "[telematico]\nCodiceFiscaleProduttore=01234567890\n";
    EXPECT_EQ(platform::setting("telematico/CodiceFiscaleProduttore"), "01234567890");
    EXPECT_EQ(platform::setting("telematico/Altro"), "");
}

}  // namespace
