#include "app/utils/asset_sound_player/asset_sound_player.h"

#include "app/utils/storage/key_value_store.h"

namespace tavrin {

QString AssetSoundPlayer::storeKey()
{
    return QStringLiteral("AppStateStoreKey.soundEffects");
}

bool AssetSoundPlayer::enabled()
{
    const std::optional<JsonValue> stored = KeyValueStore::defaultContainer().read(storeKey());
    if (!stored || !stored->isBool())
        return true;
    return stored->asBool();
}

} // namespace tavrin
