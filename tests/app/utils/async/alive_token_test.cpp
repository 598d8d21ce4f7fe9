#include "app/utils/async/alive_token.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

TEST(AliveTokenTest, WatchesSeeTheOwnerGoOrEndAndNeverComeBack)
{
    EXPECT_TRUE(AliveToken::Watch().expired()) << "a watch of nothing guards nothing";

    std::optional<AliveToken> owner(std::in_place);
    const AliveToken::Watch before = owner->watch();
    EXPECT_FALSE(before.expired());
    owner.reset();
    EXPECT_TRUE(before.expired()) << "the owner went";

    AliveToken disposed;
    const AliveToken::Watch early = disposed.watch();
    disposed.end();
    EXPECT_FALSE(disposed.isAlive());
    EXPECT_TRUE(early.expired()) << "the owner was disposed";
    EXPECT_TRUE(disposed.watch().expired()) << "a watch taken after the end is gone too";
}

} // namespace
} // namespace tavrin
