/*
 * Checks when StartSound makes, plays and releases its player, with a fake in place of real
 * playback. The factory hands out fakes that write into one PlayerLog shared with the fixture, so
 * the counts can still be read once a player is gone. A load finishes only when a test calls the
 * stored answer, which lets the test choose the moment and the result. SetUp opens the default
 * store before a StartSound is built, because the sound setting is looked up there.
 */
#include "app/modules/start/views/start_sound.h"

#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tavrin {
namespace {

// What the fake players saw; it outlives them.
struct PlayerLog {
    int made = 0;
    int released = 0;
    int played = 0;
    QUrl source;
    // The callback handed to load(). The log holds it, so a test can still call it after the
    // player has been destroyed.
    std::function<void(bool)> answer;
};

class FakePlayback final : public SoundPlayback {
public:
    explicit FakePlayback(std::shared_ptr<PlayerLog> log) : log_(std::move(log)) { ++log_->made; }
    ~FakePlayback() override { ++log_->released; }
    void load(const QUrl &source, std::function<void(bool)> loaded) override
    {
        log_->source = source;
        log_->answer = std::move(loaded);
    }
    void play() override { ++log_->played; }
    void stop() override {}

private:
    std::shared_ptr<PlayerLog> log_;
};

class StartSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = test::runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("store.json"))));
    }
    void TearDown() override { KeyValueStore::resetDefaultContainerForTesting(); }

    SoundPlaybackFactory factory()
    {
        return [log = log] { return std::make_unique<FakePlayback>(log); };
    }

    QTemporaryDir dir;
    KeyValueStore *store = nullptr;
    std::shared_ptr<PlayerLog> log = std::make_shared<PlayerLog>();
};

TEST_F(StartSoundTest, WithSoundEffectsOffNoPlayerIsMade)
{
    store->write(AssetSoundPlayer::storeKey(), JsonValue(false));
    const StartSound sound(factory());
    EXPECT_FALSE(sound.hasPlayer());
    EXPECT_EQ(log->made, 0);
}

TEST_F(StartSoundTest, LoadsTheStartChimeAndPlaysItOnceLoaded)
{
    {
        const StartSound sound(factory());
        ASSERT_EQ(log->made, 1);
        EXPECT_EQ(log->source, QUrl(QStringLiteral("qrc:/assets/sound/start2.mp3")));
        EXPECT_EQ(log->played, 0);
        log->answer(true);
        EXPECT_EQ(log->played, 1);
        EXPECT_EQ(log->released, 0);
    }
    EXPECT_EQ(log->released, 1);
}

TEST_F(StartSoundTest, DisposedWhileLoadingReleasesThePlayerAndNeverPlays)
{
    auto sound = std::make_unique<StartSound>(factory());
    ASSERT_TRUE(sound->hasPlayer());
    sound.reset();
    EXPECT_EQ(log->released, 1);
    log->answer(true);
    EXPECT_EQ(log->played, 0);
}

TEST_F(StartSoundTest, AFailedLoadReleasesThePlayerAndIsSwallowed)
{
    const StartSound sound(factory());
    log->answer(false);
    // hasPlayer() must turn false within the failed callback itself, but the release is counted
    // only after posted events have run, so the player may outlive the callback it is calling.
    EXPECT_FALSE(sound.hasPlayer());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log->released, 1);
    EXPECT_EQ(log->played, 0);

    // No store open at all (a picture of the screen): silence, no failure.
    KeyValueStore::resetDefaultContainerForTesting();
    const StartSound silent(factory());
    EXPECT_FALSE(silent.hasPlayer());
    // Still the one player from the first part: without a store the factory is not called.
    EXPECT_EQ(log->made, 1);
}

} // namespace
} // namespace tavrin
