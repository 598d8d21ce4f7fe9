#pragma once

#include "app/utils/asset_sound_player/sound_playback.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace tavrin {

// A player on the system's default audio output (Qt Multimedia).
class MediaSoundPlayback final : public SoundPlayback {
public:
    MediaSoundPlayback();

    void load(const QUrl &source, std::function<void(bool loaded)> loaded) override;
    void play() override;
    void stop() override;

    // A player, or none when the system has no audio output: nothing could
    // be heard, and some media back ends fail hard without one.
    static std::unique_ptr<SoundPlayback> make();

private:
    // The output outlives the player that writes to it.
    QAudioOutput output_;
    QMediaPlayer player_;
};

} // namespace tavrin
