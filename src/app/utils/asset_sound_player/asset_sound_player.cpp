#include "app/utils/asset_sound_player/asset_sound_player.h"

#include "app/utils/log/log.h"
#include "app/utils/storage/key_value_store.h"

#include <exception>
#include <map>
#include <memory>

// The sound effects live in a static library: nothing else would pull
// their resource into the binary.
static void initSoundAssets()
{
    Q_INIT_RESOURCE(sound_assets);
}

namespace tavrin {

namespace {

// One asset's player: playable once its load answered yes.
struct AssetPlayer {
    std::unique_ptr<SoundPlayback> playback;
    bool ready = false;
    // Its load failed: it stays silent (it answered inside its own
    // player's signal, so it is not released there).
    bool failed = false;
    // A play asked for while the load still runs.
    bool playWhenReady = false;
};

struct PlayerState {
    SoundPlaybackFactory factory;
    std::map<QString, std::shared_ptr<AssetPlayer>> players;
};

PlayerState &state()
{
    static PlayerState instance;
    return instance;
}

bool soundsOn()
{
    try {
        return AssetSoundPlayer::enabled();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("The sound switch could not be read"), &error);
        return false;
    }
}

void loaded(const QString &asset, const std::weak_ptr<AssetPlayer> &weak, bool ok)
{
    const std::shared_ptr<AssetPlayer> player = weak.lock();
    if (!player)
        return;
    if (!ok) {
        Log::w(QStringLiteral("The sound could not be loaded: ") + asset);
        player->failed = true;
        player->playWhenReady = false;
        return;
    }
    player->ready = true;
    if (std::exchange(player->playWhenReady, false) && soundsOn())
        player->playback->play();
}

// Plays the asset's player; a new one is made and plays once it has
// loaded (its load may answer at once).
void playAsset(const QString &asset)
{
    PlayerState &s = state();
    if (const auto found = s.players.find(asset); found != s.players.end()) {
        AssetPlayer &player = *found->second;
        if (player.ready)
            player.playback->play();
        else if (!player.failed)
            player.playWhenReady = true;
        return;
    }
    std::unique_ptr<SoundPlayback> playback = s.factory ? s.factory() : nullptr;
    if (!playback)
        return;
    initSoundAssets();
    auto player = std::make_shared<AssetPlayer>();
    player->playback = std::move(playback);
    player->playWhenReady = true;
    s.players.emplace(asset, player);
    player->playback->load(AssetSoundPlayer::sourceOf(asset),
                           [asset, weak = std::weak_ptr<AssetPlayer>(player)](bool ok) { loaded(asset, weak, ok); });
}

} // namespace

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

QCoro::Task<> AssetSoundPlayer::setEnabled(bool on)
{
    // The store takes the value at once; only the file follows later.
    QCoro::Task<> written = KeyValueStore::defaultContainer().write(storeKey(), JsonValue(on));
    if (!on)
        co_await stopAll();
    co_await std::move(written);
}

QCoro::Task<> AssetSoundPlayer::playMp3(QString asset)
{
    if (!soundsOn())
        co_return;
    try {
        playAsset(asset);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("A sound could not be played: ") + asset, &error);
    }
}

QCoro::Task<> AssetSoundPlayer::stopAll()
{
    for (const auto &[asset, player] : state().players) {
        player->playWhenReady = false;
        try {
            player->playback->stop();
        } catch (const std::exception &error) {
            Log::w(QStringLiteral("A sound could not be stopped: ") + asset, &error);
        }
    }
    co_return;
}

QUrl AssetSoundPlayer::sourceOf(const QString &asset)
{
    return QUrl(QStringLiteral("qrc:/") + asset);
}

SoundPlaybackFactory AssetSoundPlayer::playbackFactory()
{
    return state().factory;
}

void AssetSoundPlayer::setPlaybackFactory(SoundPlaybackFactory factory)
{
    state().factory = std::move(factory);
}

void AssetSoundPlayer::resetForTesting()
{
    state() = PlayerState{};
}

} // namespace tavrin
