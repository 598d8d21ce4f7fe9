#include "app/utils/asset_sound_player/asset_sound_player.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <memory>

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

// What the fake players heard, by source; it outlives them.
struct Speaker {
    std::map<QString, int> made, plays, stops;
    std::map<QString, std::function<void(bool)>> answers;
    std::map<QString, bool> sounding;
};

class FakePlayback final : public SoundPlayback {
public:
    explicit FakePlayback(std::shared_ptr<Speaker> speaker) : speaker_(std::move(speaker)) {}
    void load(const QUrl &source, std::function<void(bool)> loaded) override
    {
        source_ = source.toString();
        ++speaker_->made[source_];
        speaker_->answers[source_] = std::move(loaded);
    }
    void play() override
    {
        ++speaker_->plays[source_];
        speaker_->sounding[source_] = true;
    }
    void stop() override
    {
        ++speaker_->stops[source_];
        speaker_->sounding[source_] = false;
    }

private:
    std::shared_ptr<Speaker> speaker_;
    QString source_;
};

const QString kCash = QStringLiteral("assets/sound/cashSound.mp3");
const QString kTrade = QStringLiteral("assets/sound/trade.mp3");
const QString kCashUrl = QStringLiteral("qrc:/assets/sound/cashSound.mp3");
const QString kTradeUrl = QStringLiteral("qrc:/assets/sound/trade.mp3");

class AssetSoundPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = test::runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("s.json"))));
        AssetSoundPlayer::setPlaybackFactory([speaker = speaker] { return std::make_unique<FakePlayback>(speaker); });
    }
    void TearDown() override
    {
        AssetSoundPlayer::resetForTesting();
        KeyValueStore::resetDefaultContainerForTesting();
    }
    void play(const QString &asset) { test::runTask(AssetSoundPlayer::playMp3(asset)); }
    void answer(const QString &url, bool ok) { std::exchange(speaker->answers[url], nullptr)(ok); }

    QTemporaryDir dir;
    KeyValueStore *store = nullptr;
    std::shared_ptr<Speaker> speaker = std::make_shared<Speaker>();
};

TEST_F(AssetSoundPlaybackTest, OnePlayerPerAssetPlaysOnceLoadedAndRestartsOnRepeat)
{
    // Nothing stored: sounds are on.
    play(kCash);
    play(kCash);
    EXPECT_EQ(speaker->made[kCashUrl], 1);
    EXPECT_EQ(speaker->plays[kCashUrl], 0) << "played before the load answered";
    answer(kCashUrl, true);
    EXPECT_EQ(speaker->plays[kCashUrl], 1);
    play(kCash);
    play(kTrade);
    answer(kTradeUrl, true);
    EXPECT_EQ(speaker->made[kCashUrl], 1);
    EXPECT_EQ(speaker->plays[kCashUrl], 2);
    EXPECT_EQ(speaker->made[kTradeUrl], 1);
    EXPECT_TRUE(speaker->sounding[kCashUrl] && speaker->sounding[kTradeUrl]);
}

TEST_F(AssetSoundPlaybackTest, SwitchingOffStopsSoundsAndOnReplaysNothing)
{
    play(kCash);
    answer(kCashUrl, true);
    ASSERT_TRUE(speaker->sounding[kCashUrl]);

    test::runTask(AssetSoundPlayer::setEnabled(false));
    EXPECT_FALSE(speaker->sounding[kCashUrl]);
    EXPECT_FALSE(AssetSoundPlayer::enabled());
    EXPECT_EQ(store->read(AssetSoundPlayer::storeKey()), JsonValue(false));
    play(kCash);
    play(kTrade);
    EXPECT_EQ(speaker->plays[kCashUrl], 1);
    EXPECT_EQ(speaker->made[kTradeUrl], 0);

    test::runTask(AssetSoundPlayer::setEnabled(true));
    EXPECT_EQ(speaker->plays[kCashUrl], 1);
    play(kCash);
    EXPECT_EQ(speaker->plays[kCashUrl], 2);
}

TEST_F(AssetSoundPlaybackTest, OffWhileLoadingKeepsTheSoundFromStarting)
{
    play(kCash);
    test::runTask(AssetSoundPlayer::setEnabled(false));
    answer(kCashUrl, true);
    EXPECT_EQ(speaker->plays[kCashUrl], 0);
}

TEST_F(AssetSoundPlaybackTest, FailuresStaySilent)
{
    play(kTrade);
    answer(kTradeUrl, false);
    play(kTrade);
    EXPECT_EQ(speaker->plays[kTradeUrl], 0);
    EXPECT_EQ(speaker->made[kTradeUrl], 1);
    test::runTask(AssetSoundPlayer::stopAll());

    // No audio device: the factory makes nothing; no store: no sound.
    AssetSoundPlayer::setPlaybackFactory([] { return std::unique_ptr<SoundPlayback>(); });
    play(kCash);
    EXPECT_EQ(speaker->made[kCashUrl], 0);
    AssetSoundPlayer::resetForTesting();
    KeyValueStore::resetDefaultContainerForTesting();
    EXPECT_NO_THROW(play(kCash));
}

} // namespace
} // namespace tavrin
