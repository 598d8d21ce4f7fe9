#pragma once

#include "app/utils/asset_sound_player/sound_playback.h"
#include "app/utils/async/alive_token.h"

#include <QUrl>

#include <memory>

namespace tavrin {

// The start sound of the boot animation: made at once when sound effects
// are on, played when it has loaded, released with its owner (also while
// it is still loading, when it is then never played). Every failure (no
// store, no audio device, a missing asset) is swallowed: the start screen
// goes on in silence.
class StartSound {
public:
    // "qrc:/assets/sound/start2.mp3"
    static QUrl source();

    explicit StartSound(const SoundPlaybackFactory &factory);
    ~StartSound();
    StartSound(const StartSound &) = delete;
    StartSound &operator=(const StartSound &) = delete;

    // Whether a player is held (loading or playing).
    bool hasPlayer() const { return player_ != nullptr; }

private:
    void start(const SoundPlaybackFactory &factory);
    void loaded(bool ok);
    void release();

    std::unique_ptr<SoundPlayback> player_;
    // Gone with the owner: a load that answers later reaches nothing.
    AliveToken alive_;
};

} // namespace tavrin
