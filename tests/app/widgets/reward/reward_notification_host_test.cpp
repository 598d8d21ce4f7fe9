#include "app/widgets/reward/reward_notification_host.h"

#include "app/events/trade_events.h"
#include "app/localization/key_translator.h"
#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/reward/reward_notification_overlay.h"
#include "app/widgets/reward/reward_notification_widget.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Counts the cash sounds; loads answer at once.
class CountingPlayback final : public SoundPlayback {
public:
    // The counter is shared with the fixture, so it can still be read whichever of the two goes
    // first.
    explicit CountingPlayback(std::shared_ptr<int> plays) : plays_(std::move(plays)) {}
    void load(const QUrl &, std::function<void(bool)> loaded) override { loaded(true); }
    void play() override { ++*plays_; }
    void stop() override {}

private:
    std::shared_ptr<int> plays_;
};

OrderCommissionDTO reward(const char *amount)
{
    OrderCommissionDTO dto;
    dto.userId = QStringLiteral("42");
    dto.amount = Decimal::parse(QByteArrayView(amount));
    return dto;
}

class RewardNotificationHostTest : public ::testing::Test {
protected:
    // The host is a member and already exists when this runs. The sound factory has to be in place
    // before the first card plays its sound.
    void SetUp() override
    {
        KeyTranslator::install();
        store = test::runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("s.json"))));
        // Copies the shared pointer into the factory, so the factory holds no reference to the
        // fixture.
        AssetSoundPlayer::setPlaybackFactory([plays = plays] { return std::make_unique<CountingPlayback>(plays); });
        window.resize(1280, 800);
    }
    // The player and the store are reached through static calls and would otherwise carry over
    // into the next test.
    void TearDown() override
    {
        AssetSoundPlayer::resetForTesting();
        KeyValueStore::resetDefaultContainerForTesting();
    }

    void fire(const OrderCommissionDTO &dto, const char *msgId)
    {
        eventBus().fire(OrderCommissionEvent(dto, QString::fromLatin1(msgId), QStringLiteral("1")));
    }
    // An empty text stands for "no card", so the tests can compare without checking for null.
    QString current() const { return host->currentCard() ? host->currentCard()->amountText() : QString(); }
    QString previous() const { return host->previousCard() ? host->previousCard()->amountText() : QString(); }
    // Searched anew on every call: the overlay is deleted after the last roll-out, and a kept
    // pointer would dangle.
    RewardNotificationOverlay *overlay() const { return window.findChild<RewardNotificationOverlay *>(); }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QTemporaryDir dir;
    KeyValueStore *store = nullptr;
    std::shared_ptr<int> plays = std::make_shared<int>(0);
    QWidget window;
    // The window owns the host as its parent, and deleting the host by hand takes it off the
    // window's list. The 3200 ms is the time from one card's start to the next.
    RewardNotificationHost *host = new RewardNotificationHost({}, 3200ms, &window);
};

TEST_F(RewardNotificationHostTest, CardsRollInChangeAndRollOutOnTime)
{
    fire(reward("1"), "m1");
    fire(reward("2"), "m2");
    fire(reward("3"), "m3");
    clock.runPending();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(current(), QStringLiteral("+$1.00"));
    EXPECT_EQ(previous(), QString());
    // All three events arrive before the clock runs, so the first card shows and the other two
    // wait.
    EXPECT_EQ(host->queuedCount(), 2u);
    EXPECT_EQ(host->rollDuration(), 620ms);
    clock.advanceBy(619ms);
    EXPECT_TRUE(host->isRolling());
    clock.advanceBy(1ms);
    EXPECT_FALSE(host->isRolling());

    // Each card stays 3,200 ms from the start of its roll-in.
    for (const char *next : {"+$2.00", "+$3.00"}) {
        const QString shown = current();
        // Takes off the roll time that has already passed since the card started. For the first
        // card 620 + 2579 + 1 = 3200, for the second 760 + 2439 + 1 = 3200, so the change falls on
        // the exact millisecond.
        clock.advanceBy(3200ms - (shown == QStringLiteral("+$1.00") ? 620ms : 760ms) - 1ms);
        EXPECT_EQ(current(), shown);
        clock.advanceBy(1ms);
        EXPECT_EQ(current(), QString::fromLatin1(next));
        EXPECT_EQ(previous(), shown);
        EXPECT_EQ(host->rollDuration(), 760ms);
        clock.advanceBy(760ms);
        EXPECT_EQ(previous(), QString());
    }
    EXPECT_EQ(*plays, 3);

    // With nothing left in the queue the last card becomes the previous one and there is no
    // current card. The overlay lasts until this roll-out ends, 760 ms later.
    clock.advanceBy(3200ms - 760ms);
    EXPECT_EQ(current(), QString());
    EXPECT_EQ(previous(), QStringLiteral("+$3.00"));
    EXPECT_EQ(host->rollDuration(), 760ms);
    clock.advanceBy(759ms);
    EXPECT_NE(overlay(), nullptr);
    clock.advanceBy(1ms);
    EXPECT_EQ(overlay(), nullptr);
    // Each card sounds once, when it comes in; the roll-out adds nothing.
    EXPECT_EQ(*plays, 3);
}

TEST_F(RewardNotificationHostTest, ARewardDuringTheRollOutRollsInAtOnce)
{
    fire(reward("1"), "m1");
    clock.runPending();
    // Stops 100 ms into the roll-out of 760 ms. The new card drops the leaving one at once and
    // takes the 620 ms of a first card, not the 760 ms of a change.
    clock.advanceBy(3200ms + 100ms);
    ASSERT_EQ(previous(), QStringLiteral("+$1.00"));
    fire(reward("2"), "m2");
    clock.runPending();
    EXPECT_EQ(previous(), QString());
    EXPECT_EQ(current(), QStringLiteral("+$2.00"));
    EXPECT_EQ(host->rollDuration(), 620ms);
}

TEST_F(RewardNotificationHostTest, IgnoredRewardsShowNothingAndMakeNoSound)
{
    fire(reward("0"), "m1");
    fire(reward("-5"), "m2");
    fire(OrderCommissionDTO{}, "m3");
    // A repeated id within 2 s.
    fire(reward("4"), "m4");
    fire(reward("4"), "m4");
    clock.runPending();
    EXPECT_EQ(current(), QStringLiteral("+$4.00"));
    EXPECT_EQ(host->queuedCount(), 0u);
    EXPECT_EQ(*plays, 1);
    // The refused "m2" was not recorded: it shows now.
    fire(reward("5"), "m2");
    clock.runPending();
    // It waits in the queue because the +$4.00 card is still up. The clock has not moved, so a
    // recorded "m2" would have been refused as a repeat.
    EXPECT_EQ(host->queuedCount(), 1u);
}

TEST_F(RewardNotificationHostTest, OutsideFieldsGiveACorrectCard)
{
    struct Case {
        const char *name;
        OrderCommissionDTO dto;
        QString title;
        QString amount;
        bool avatarLoadable;
    };
    // Amounts are cut to two decimals, not rounded: 0.019 gives $0.01 and .129 gives .12. The long
    // amount must also keep every digit, which a double could not do.
    OrderCommissionDTO bare;
    bare.amount = Decimal::parse(QByteArrayView("0.019"));
    OrderCommissionDTO huge = reward("123456789012345678901234567890.129");
    huge.name = QStringLiteral("<b>Ann</b><img src=x>");
    huge.avatar = QStringLiteral("file:///etc/passwd");
    huge.type = 999;
    OrderCommissionDTO scripted = reward("1");
    scripted.avatar = QStringLiteral("javascript:alert(1)");
    const Case cases[] = {
        {"no fields but the amount", bare, QStringLiteral("Reward"), QStringLiteral("+$0.01"), false},
        {"huge amount, markup, a file avatar", huge, QStringLiteral("Reward"),
         QStringLiteral("+$123,456,789,012,345,678,901,234,567,890.12"), false},
        {"a script avatar", scripted, QStringLiteral("Reward"), QStringLiteral("+$1.00"), false},
    };
    for (const Case &c : cases) {
        // Built as a widget of its own, with absent fields turned into an empty avatar and a zero
        // amount.
        RewardNotificationWidget card(c.dto.avatar.value_or(QString()), RewardNotificationHost::titleOf(c.dto),
                                      c.dto.amount.value_or(Decimal()));
        EXPECT_EQ(card.title(), c.title) << c.name;
        EXPECT_EQ(card.amountText(), c.amount) << c.name;
        EXPECT_LE(card.sizeHint().width(), RewardNotificationWidget::maximumWidth) << c.name;
        EXPECT_GE(card.sizeHint().height(), RewardNotificationWidget::minimumHeight) << c.name;
        EXPECT_FALSE(card.hasAvatarImage()) << c.name;
    }
    // Nothing to draw for no amount.
    EXPECT_EQ(RewardNotificationWidget(QString(), QString(), Decimal()).sizeHint(), QSize(0, 0));
}

TEST_F(RewardNotificationHostTest, ClicksReachTheViewBeneath)
{
    // Created before the window is shown and before any card, so it lies under the overlay and
    // fills the whole window.
    auto *button = new QPushButton(QStringLiteral("Beneath"), &window);
    button->setGeometry(window.rect());
    window.show();
    fire(reward("1"), "m1");
    clock.runPending();
    // Lets the roll-in finish, so the card is at rest when its rectangle is read.
    clock.advanceBy(620ms);
    ASSERT_NE(overlay(), nullptr);
    const QPoint onCard = overlay()->cardRect(*host->currentCard()).center();
    // childAt() skips widgets that are transparent to the mouse, so finding the button here means
    // the overlay lets the pointer through.
    EXPECT_EQ(window.childAt(onCard), button);
    QSignalSpy clicked(button, &QPushButton::clicked);
    // QTest sends the click straight to the widget it is given, so the target comes from childAt()
    // and the point is mapped into the button's own coordinates.
    QTest::mouseClick(window.childAt(onCard), Qt::LeftButton, {}, button->mapFrom(&window, onCard));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(RewardNotificationHostTest, RemovingTheHostDropsTheCardAndTheQueue)
{
    fire(reward("1"), "m1");
    fire(reward("2"), "m2");
    clock.runPending();
    ASSERT_NE(overlay(), nullptr);
    // The overlay has to go within this call, without the event loop running. From here until the
    // new host is made the member dangles, so current() and previous() must not be called.
    delete host;
    EXPECT_EQ(overlay(), nullptr);
    // Events and time after removal reach nothing; a later host (the
    // barrier) still hears new events.
    fire(reward("3"), "m3");
    // Long enough for the queued second card to have come in; the count staying at 1 shows that it
    // was dropped.
    clock.advanceBy(10s);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(*plays, 1);
    host = new RewardNotificationHost({}, 3200ms, &window);
    fire(reward("4"), "m4");
    clock.runPending();
    EXPECT_EQ(current(), QStringLiteral("+$4.00"));
    EXPECT_EQ(*plays, 2);
}

} // namespace
} // namespace tavrin
