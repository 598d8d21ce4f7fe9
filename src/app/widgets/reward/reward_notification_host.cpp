/*
 * Turns commission events into a rolling sequence of cards. A reward from the bus passes the
 * duplicate filter and joins the queue; showNext() then moves the current card to previous_,
 * builds the next one and starts the roll. During the roll tick() advances t_ and hands both cards
 * to the overlay, endOfRoll() clears up, and displayTimer_ calls showNext() again. The card and
 * overlay pointers are QPointers, so deleting through them also nulls them, and the later steps
 * rely on those null tests.
 */
#include "app/widgets/reward/reward_notification_host.h"

#include "app/events/trade_events.h"
#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/reward/reward_notification_overlay.h"
#include "app/widgets/reward/reward_notification_widget.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString kCashSound = QStringLiteral("assets/sound/cashSound.mp3");

} // namespace

RewardNotificationHost::RewardNotificationHost(QMargins insets, std::chrono::milliseconds displayDuration,
                                               QWidget *parent)
    : QWidget(parent), insets_(insets), displayDuration_(displayDuration)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    subscription_ = eventBus().subscribe<OrderCommissionEvent>(
        [this](const OrderCommissionEvent &event) { enqueueReward(event.data, event.msgId); });
}

// Timers and the subscription go first, so that no callback starts a card while the queue and the
// cards are torn down.
RewardNotificationHost::~RewardNotificationHost()
{
    displayTimer_.cancel();
    roll_.cancel();
    rollEnd_.cancel();
    subscription_ = Subscription();
    queue_.clear();
    removeOverlay();
}

QString RewardNotificationHost::titleOf(const OrderCommissionDTO &reward)
{
    if (reward.type) {
        const QString key = QStringLiteral("wallet_record_type_num_") + QString::number(*reward.type);
        const QString text = keyText(key);
        // A result equal to the key counts as untranslated and falls through to the general title.
        if (text != key)
            return text;
    }
    return keyText(QStringLiteral("rewardNotification_title"));
}

void RewardNotificationHost::enqueueReward(const OrderCommissionDTO &reward, const QString &msgId)
{
    if (!duplicates_.accept(reward, msgId, Clock::current().nowMs()))
        return;
    queue_.push_back(reward);
    // While a card shows, displayTimer_ fetches the reward later. During the last card's roll-out
    // current_ is already null, so a new reward starts at once.
    if (!current_)
        showNext();
}

bool RewardNotificationHost::inViewTree() const
{
    return parentWidget() != nullptr;
}

void RewardNotificationHost::showNext()
{
    // Without a parent nothing leaves the queue; the rewards wait for a later call.
    if (!inViewTree())
        return;
    displayTimer_.cancel();
    // A card still rolling out gives way at once.
    delete previous_.data();
    previous_ = current_;
    current_ = nullptr;
    if (queue_.empty()) {
        // current_ stays null through this roll, which tells endOfRoll() to remove the overlay.
        refreshOverlay();
        startRoll(changeDuration);
        return;
    }
    const OrderCommissionDTO reward = queue_.front();
    queue_.pop_front();
    // The overlay must exist before makeCard(), which makes it the card's parent.
    refreshOverlay();
    current_ = makeCard(reward);
    startRoll(previous_ ? changeDuration : rollInDuration);
    startDetached(AssetSoundPlayer::playMp3(kCashSound), QStringLiteral("the reward sound"));
    displayTimer_ = Clock::current().singleShot(displayDuration_, [this] {
        if (inViewTree())
            showNext();
    });
}

RewardNotificationWidget *RewardNotificationHost::makeCard(const OrderCommissionDTO &reward)
{
    auto *card = new RewardNotificationWidget(reward.avatar.value_or(QString()), titleOf(reward),
                                              reward.amount.value_or(Decimal()), overlay_);
    card->hide();
    connect(card, &RewardNotificationWidget::changed, overlay_, qOverload<>(&QWidget::update));
    return card;
}

void RewardNotificationHost::startRoll(std::chrono::milliseconds duration)
{
    rollDuration_ = duration;
    rollStartMs_ = Clock::current().nowMs();
    t_ = 0;
    roll_ = Clock::current().repeating(frameInterval, [this] { tick(); });
    // The last tick can fall short of the full duration, so the end sets t_ to exactly 1.
    rollEnd_ = Clock::current().singleShot(duration, [this] {
        roll_.cancel();
        t_ = 1.0;
        endOfRoll();
    });
    refreshOverlay();
}

void RewardNotificationHost::tick()
{
    // Measured on the clock instead of counting frames, so a late frame catches up: 310 ms into a
    // 620 ms roll gives 0.5.
    const qint64 elapsed = Clock::current().nowMs() - rollStartMs_;
    t_ = std::clamp(double(elapsed) / double(std::max<qint64>(1, rollDuration_.count())), 0.0, 1.0);
    refreshOverlay();
}

void RewardNotificationHost::endOfRoll()
{
    if (!current_) {
        delete previous_.data();
        removeOverlay();
        return;
    }
    delete previous_.data();
    refreshOverlay();
}

void RewardNotificationHost::refreshOverlay()
{
    if (!inViewTree())
        return;
    if (!overlay_)
        overlay_ = new RewardNotificationOverlay(window(), insets_);
    overlay_->setCards(previous_, current_, t_);
}

void RewardNotificationHost::removeOverlay()
{
    delete current_.data();
    delete previous_.data();
    delete overlay_.data();
}

} // namespace tavrin
