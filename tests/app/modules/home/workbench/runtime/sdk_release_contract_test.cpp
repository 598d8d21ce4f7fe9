#include "app/modules/home/workbench/runtime/sdk_release_contract.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(SdkPep440Version, OrdersReleasesAfterTheirCandidates)
{
    struct Case {
        const char *lower;
        const char *higher;
    };
    for (const Case &item : {Case{"1.3.9", "1.4.0rc1"}, Case{"1.4.0rc1", "1.4.0rc2"}, Case{"1.4.0rc2", "1.4.0"},
                             Case{"1.4.0rc9", "1.4.0rc10"}, Case{"1.9.0", "1.10.0"}, Case{"0.9.9", "1.0.0rc1"}}) {
        SCOPED_TRACE(std::string(item.lower) + " < " + item.higher);
        const auto lower = SdkPep440Version::parse(QString::fromLatin1(item.lower));
        const auto higher = SdkPep440Version::parse(QString::fromLatin1(item.higher));
        ASSERT_TRUE(lower && higher);
        EXPECT_LT(lower->compareTo(*higher), 0);
        EXPECT_GT(higher->compareTo(*lower), 0);
        EXPECT_EQ(lower->compareTo(*lower), 0);
        EXPECT_EQ(higher->toString(), QString::fromLatin1(item.higher));
    }
    for (const char *bad : {"1.4", "1.4.0.1", "v1.4.0", "1.4.0-rc1", "1.4.0rc", " 1.4.0", ""})
        EXPECT_FALSE(SdkPep440Version::parse(QString::fromLatin1(bad))) << bad;
}

} // namespace
} // namespace tavrin
