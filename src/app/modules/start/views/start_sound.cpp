/*
 * Takes one player from creation to release. The constructor starts the load, its answer starts
 * the sound, and a failure at either step drops the player.
 */
#include "app/modules/start/views/start_sound.h"

#include "app/utils/asset_sound_player/asset_sound_player.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>

namespace tavrin {

QUrl StartSound::source()
{
    return QUrl(QStringLiteral("qrc:/assets/sound/start2.mp3"));
}

StartSound::StartSound(const SoundPlaybackFactory &factory)
{
    try {
        start(factory);
    } catch (const std::exception &) {
        // The exception may come after the player was stored, so it is cleared here as well.
        release();
    }
}

StartSound::~StartSound() = default;

void StartSound::start(const SoundPlaybackFactory &factory)
{
    if (!factory || !AssetSoundPlayer::enabled())
        return;
    player_ = factory();
    if (!player_)
        return;
    // The callback checks this watch before it touches the captured object, which may be gone by
    // then.
    const AliveToken::Watch alive = alive_.watch();
    player_->load(source(), [this, alive](bool ok) {
        if (alive.expired())
            return;
        loaded(ok);
    });
}

void StartSound::loaded(bool ok)
{
    if (!player_)
        return;
    try {
        if (ok) {
            player_->play();
            return;
        }
    } catch (const std::exception &) {
    }
    // Reached when the load failed or playing threw; a successful start has already returned.
    release();
}

void StartSound::release()
{
    // The answer may come from inside the player's own signal: it is
    // destroyed in a later turn, not under its own feet.
    std::shared_ptr<SoundPlayback> player(std::move(player_));
    // The empty queued call holds the last reference, so the player lives until that call is
    // discarded. The member is already null by now.
    if (player && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [player] {}, Qt::QueuedConnection);
}

} // namespace tavrin
