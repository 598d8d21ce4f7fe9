/*
 * Plays one sound through Qt's media player and reports the outcome of loading it through a
 * callback. Construction joins the player to its output, loading starts the source, and playing
 * begins from the start.
 */
#include "app/modules/start/views/media_sound_playback.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <utility>

namespace tavrin {

std::unique_ptr<SoundPlayback> MediaSoundPlayback::make()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    return std::make_unique<MediaSoundPlayback>();
}

MediaSoundPlayback::MediaSoundPlayback()
{
    player_.setAudioOutput(&output_);
}

void MediaSoundPlayback::load(const QUrl &source, std::function<void(bool loaded)> loaded)
{
    // The first of "loaded", "invalid" and an error answers; the rest are ignored.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(loaded));
    // The exchange empties the shared callback before calling it, so a later signal, even one
    // raised during the call, finds nothing to run.
    const auto answer = [pending](bool ok) {
        if (auto callback = std::exchange(*pending, nullptr))
            callback(ok);
    };
    // Both signals are connected before the source is set, so an answer that comes during that
    // call is not missed.
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [answer](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::LoadedMedia)
                             answer(true);
                         else if (status == QMediaPlayer::InvalidMedia)
                             answer(false);
                     });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [answer] { answer(false); });
    player_.setSource(source);
}

void MediaSoundPlayback::play()
{
    // Rewinds first, so a repeated call does not resume where the sound was stopped.
    player_.setPosition(0);
    player_.play();
}

void MediaSoundPlayback::stop()
{
    player_.stop();
}

} // namespace tavrin
