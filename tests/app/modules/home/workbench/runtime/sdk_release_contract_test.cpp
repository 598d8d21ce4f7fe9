/*
 * Checks how SDK version texts are parsed, ordered and written back, including the tag form and
 * the text of a release channel.
 */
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
    // Number parts are compared as numbers: as plain text "rc10" would sort before "rc9" and
    // "1.10.0" before "1.9.0". A candidate comes before its own release but after lower releases,
    // as 1.3.9 < 1.4.0rc1 < 1.4.0 shows.
    for (const Case &item : {Case{"1.3.9", "1.4.0rc1"}, Case{"1.4.0rc1", "1.4.0rc2"}, Case{"1.4.0rc2", "1.4.0"},
                             Case{"1.4.0rc9", "1.4.0rc10"}, Case{"1.9.0", "1.10.0"}, Case{"0.9.9", "1.0.0rc1"}}) {
        SCOPED_TRACE(std::string(item.lower) + " < " + item.higher);
        const auto lower = SdkPep440Version::tryParse(QString::fromLatin1(item.lower));
        const auto higher = SdkPep440Version::tryParse(QString::fromLatin1(item.higher));
        ASSERT_TRUE(lower && higher);
        EXPECT_LT(lower->compareTo(*higher), 0);
        EXPECT_GT(higher->compareTo(*lower), 0);
        EXPECT_EQ(lower->compareTo(*lower), 0);
        EXPECT_EQ(higher->toString(), QString::fromLatin1(item.higher));
    }
    // Leading zeros are refused in release and candidate numbers alike, and 99999999999 is refused
    // although it is all digits; it exceeds a 32-bit integer.
    for (const char *bad : {"1.4", "1.4.0.1", "v1.4.0", "1.4.0-rc1", "1.4.0rc", "01.4.0", "1.4.0rc02", "1.4.0 rc1",
                            "99999999999.0.0", ""})
        EXPECT_FALSE(SdkPep440Version::tryParse(QString::fromLatin1(bad))) << bad;
}

TEST(SdkPep440Version, ReadsBlanksAndUpperCaseIntoTheCanonicalFormAndTag)
{
    struct Case {
        const char *text;
        const char *canonical;
    };
    // Blanks are dropped at the ends only; "1.4.0 rc1" is refused above.
    for (const Case &item : {Case{"1.4.0", "1.4.0"}, Case{"  1.4.0\t", "1.4.0"}, Case{"1.4.0RC2", "1.4.0rc2"},
                             Case{"0.0.0rc0", "0.0.0rc0"}}) {
        const auto version = SdkPep440Version::tryParse(QString::fromLatin1(item.text));
        ASSERT_TRUE(version) << item.text;
        EXPECT_EQ(version->canonical(), QString::fromLatin1(item.canonical));
        EXPECT_EQ(version->toString(), version->canonical());
        EXPECT_EQ(version->tag(), QStringLiteral("v") + QString::fromLatin1(item.canonical));
    }
    EXPECT_EQ(toString(PythonSdkReleaseChannel::prerelease), QStringLiteral("PythonSdkReleaseChannel.prerelease"));
}

} // namespace
} // namespace tavrin
