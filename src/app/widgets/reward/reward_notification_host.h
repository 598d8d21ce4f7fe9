#pragma once

#include "app/dataSdk/ws/models/order_commission_dto.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/reward/reward_duplicate_filter.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <deque>

namespace tavrin {

struct OrderCommissionEvent;
class RewardNotificationOverlay;
class RewardNotificationWidget;

// Shows each commission paid to the user as a small card at the top centre
// of the window, with the cash sound. Rewards that arrive while a card
// shows wait in a queue; cards follow one another with a rolling change:
// the first rolls in over 620 ms, each card stays `displayDuration` from
// the start of its roll-in, then the next rolls in over 760 ms while the
// old one rolls out, and after the last one the card rolls out over 760 ms
// and the layer of the cards is removed. The host's own place in the
// layout stays empty; the cards lie in a layer over the whole window that
// takes no input. Listens to the event bus from construction to
// destruction; destroying it removes the card at once and drops the queue.
class RewardNotificationHost : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds rollInDuration{620};
    static constexpr std::chrono::milliseconds changeDuration{760};
    static constexpr std::chrono::milliseconds frameInterval{16};

    explicit RewardNotificationHost(QMargins insets = {},
                                    std::chrono::milliseconds displayDuration = std::chrono::milliseconds(3200),
                                    QWidget *parent = nullptr);
    ~RewardNotificationHost() override;

    // The card's title: the translation of "wallet_record_type_num_" and
    // the type; the general reward title without a type or a translation.
    static QString titleOf(const OrderCommissionDTO &reward);

    // What is on screen (for tests and the gallery): the layer of the cards
    // (null while idle), the card that rolls in or shows, the one that
    // rolls out, the waiting rewards and the roll.
    RewardNotificationOverlay *overlay() const { return overlay_; }
    RewardNotificationWidget *currentCard() const { return current_; }
    RewardNotificationWidget *previousCard() const { return previous_; }
    std::size_t queuedCount() const { return queue_.size(); }
    bool isRolling() const { return rollEnd_.isActive(); }
    std::chrono::milliseconds rollDuration() const { return rollDuration_; }
    double rollValue() const { return t_; }

    // Takes a reward as the event bus would hand it over.
    void enqueueReward(const OrderCommissionDTO &reward, const QString &msgId);

private:
    bool inViewTree() const;
    void showNext();
    void startRoll(std::chrono::milliseconds duration);
    void tick();
    void endOfRoll();
    void refreshOverlay();
    void removeOverlay();
    RewardNotificationWidget *makeCard(const OrderCommissionDTO &reward);

    QMargins insets_;
    std::chrono::milliseconds displayDuration_;
    std::deque<OrderCommissionDTO> queue_;
    RewardDuplicateFilter duplicates_;
    Subscription subscription_;
    Timer displayTimer_;
    Timer roll_;
    Timer rollEnd_;
    qint64 rollStartMs_ = 0;
    std::chrono::milliseconds rollDuration_{0};
    double t_ = 0;
    QPointer<RewardNotificationOverlay> overlay_;
    QPointer<RewardNotificationWidget> current_;
    QPointer<RewardNotificationWidget> previous_;
};

} // namespace tavrin
