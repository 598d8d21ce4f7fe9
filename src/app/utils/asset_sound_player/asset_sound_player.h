#pragma once

#include <QString>

namespace tavrin {

// The sound effects of the application. Only the switch lives here so far:
// every player of an effect asks it before it makes a sound.
class AssetSoundPlayer {
public:
    // "AppStateStoreKey.soundEffects" of the default key-value store.
    static QString storeKey();
    // Whether sound effects are on: the stored flag, on when nothing (or
    // something other than a flag) is stored. Throws StateError before the
    // default store has been opened.
    static bool enabled();

    AssetSoundPlayer() = delete;
};

} // namespace tavrin
