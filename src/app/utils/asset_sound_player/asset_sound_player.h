#pragma once

#include "app/utils/asset_sound_player/sound_playback.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

namespace tavrin {

// The sound effects of the application: the switch the settings page shows
// and one player per sound asset, made on first use and kept for the life
// of the process. Every failure (no store, no audio device, a missing or
// broken asset) is swallowed: a caller never hears of it. UI thread only.
class AssetSoundPlayer {
public:
    // "AppStateStoreKey.soundEffects" of the default key-value store.
    static QString storeKey();
    // Whether sound effects are on: the stored flag, on when nothing (or
    // something other than a flag) is stored. Throws StateError before the
    // default store has been opened.
    static bool enabled();
    // Stores the switch; switching off stops every sound that plays.
    static QCoro::Task<> setEnabled(bool on);

    // Plays an asset of the compiled resources ("assets/sound/cashSound.mp3")
    // from its start, once its player has loaded; nothing while sound
    // effects are off. The same asset again restarts it (one player);
    // different assets sound together.
    static QCoro::Task<> playMp3(QString asset);
    // Stops every player made so far; they stay for later sounds.
    static QCoro::Task<> stopAll();

    // "qrc:/" followed by the asset path.
    static QUrl sourceOf(const QString &asset);

    // What makes players: the shell installs the system's audio output.
    // Without one, or when it makes none (a machine without audio), every
    // sound stays silent.
    static void setPlaybackFactory(SoundPlaybackFactory factory);
    static SoundPlaybackFactory playbackFactory();
    // Forgets the factory and every player (tests).
    static void resetForTesting();

    AssetSoundPlayer() = delete;
};

} // namespace tavrin
