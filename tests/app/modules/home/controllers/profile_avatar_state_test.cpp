/*
 * Tests the avatar address kept for the signed-in user. The state starts from a stored user id and
 * avatar, then takes later writes of either, called directly or through the store subscriptions
 * that `watch` returns. The remembered id decides whether a picture still belongs to the user.
 */
#include "app/modules/home/controllers/profile_avatar_state.h"

#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

TEST(ProfileAvatarStateTest, StartsFromTheStoredTextTrimmedAndAnythingElseIsNone)
{
    struct Case {
        // An empty optional means nothing is stored, which differs from a stored JSON null; both
        // give an empty address.
        std::optional<JsonValue> stored;
        const char *url;
    };
    const Case cases[] = {
        {JsonValue("  https://img.example.com/a.png \n"), "https://img.example.com/a.png"},
        {JsonValue(17), ""},
        {JsonValue(nullptr), ""},
        {std::nullopt, ""},
    };
    for (const Case &c : cases) {
        const ProfileAvatarState state(JsonValue(7), c.stored);
        EXPECT_EQ(state.avatarUrl()(), QString::fromUtf8(c.url));
    }
}

TEST(ProfileAvatarStateTest, TheSameUserIdKeepsTheAvatarAndAnotherOneClearsIt)
{
    ProfileAvatarState state(JsonValue(7), JsonValue("https://img.example.com/a.png"));
    state.userIdWritten(JsonValue(7));
    EXPECT_EQ(state.avatarUrl()(), QStringLiteral("https://img.example.com/a.png"));

    // 8 differs from the remembered 7, so the old user's picture is dropped before a new one
    // arrives.
    state.userIdWritten(JsonValue(8));
    EXPECT_EQ(state.avatarUrl()(), QString());
    state.avatarWritten(JsonValue(" https://img.example.com/b.png"));
    EXPECT_EQ(state.avatarUrl()(), QStringLiteral("https://img.example.com/b.png"));
    // The id now remembered is 8: writing it again keeps the new picture.
    state.userIdWritten(JsonValue(8));
    EXPECT_EQ(state.avatarUrl()(), QStringLiteral("https://img.example.com/b.png"));
    // An avatar write without a value clears the picture too.
    state.avatarWritten(std::nullopt);
    EXPECT_EQ(state.avatarUrl()(), QString());
}

TEST(ProfileAvatarStateTest, FollowsTheStoreUntilItsSubscriptionsEnd)
{
    // Declared before the store, so the directory is removed after the store is destroyed.
    QTemporaryDir dir;
    const std::unique_ptr<KeyValueStore> opened = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
    KeyValueStore &store = *opened;
    ProfileAvatarState state(JsonValue(7), std::nullopt);
    {
        // The subscriptions live as long as this vector. Discarding the result would end them at
        // once.
        const std::vector<Subscription> watches = state.watch(store);
        test::runTask(store.write(QStringLiteral("userInfo.avatar"), JsonValue("https://img.example.com/c.png")));
        EXPECT_EQ(state.avatarUrl()(), QStringLiteral("https://img.example.com/c.png"));
        // The order matters: an id write clears the avatar, so the new user's picture has to be
        // written after it.
        test::runTask(store.write(QStringLiteral("userInfo.id"), JsonValue(9)));
        EXPECT_EQ(state.avatarUrl()(), QString());
        test::runTask(store.write(QStringLiteral("userInfo.avatar"), JsonValue("https://img.example.com/d.png")));
    }
    // This write still reaches the store, but the block has ended the subscriptions, so the state
    // stays at d.png.
    test::runTask(store.write(QStringLiteral("userInfo.avatar"), JsonValue("https://img.example.com/e.png")));
    EXPECT_EQ(state.avatarUrl()(), QStringLiteral("https://img.example.com/d.png"));
}

} // namespace
} // namespace tavrin
