#include "app/utils/asset_sound_player/asset_sound_player.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

TEST(AssetSoundPlayerTest, EnabledIsTheStoredFlagAndOnWithoutOne)
{
    QTemporaryDir dir;
    KeyValueStore *store = test::runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("s.json"))));
    struct Case {
        std::optional<JsonValue> stored;
        bool enabled;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {JsonValue(false), false},
        {JsonValue(true), true},
        {JsonValue(QStringLiteral("false")), true},
        {JsonValue(0), true},
    };
    for (const Case &c : cases) {
        if (c.stored)
            store->write(AssetSoundPlayer::storeKey(), *c.stored);
        else
            store->remove(AssetSoundPlayer::storeKey());
        EXPECT_EQ(AssetSoundPlayer::enabled(), c.enabled)
            << (c.stored ? Json::compact(*c.stored).toStdString() : std::string("absent"));
    }
    EXPECT_EQ(AssetSoundPlayer::storeKey(), QStringLiteral("AppStateStoreKey.soundEffects"));
    KeyValueStore::resetDefaultContainerForTesting();
    EXPECT_THROW(AssetSoundPlayer::enabled(), StateError);
}

} // namespace
} // namespace tavrin
