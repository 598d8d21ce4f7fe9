#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/quant_replay_log_store.h"
#include "app/utils/event_bus/app_event.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tavrin {

class EventBus;

// What the run log reads of the account monitor after each of its changes.
struct QuantMonitorLogsAccount {
    std::optional<qint64> coinCode; // of the selected account
    QString label;                  // of the selected account; empty without one
    bool switching = false;
    bool ready = false;
    std::optional<QString> error;
    std::optional<QString> ordersError;
    // Each load gives a new record or list: identity tells one load from another.
    std::shared_ptr<const void> wallet;
    std::shared_ptr<const QList<OrderItemDTO>> orders;
    std::optional<QString> balance;
    std::optional<QString> available;
    std::optional<QString> floating;
};

// What it reads of the positions monitor.
struct QuantMonitorLogsPositions {
    struct Action {
        qint64 seq = 0;
        QString title;
        QString text;
        bool error = false;
    };
    struct TodayOrder {
        bool closed = false;
        // Recorded by a strategy model (it has an execution key).
        bool recorded = false;
        OrderItemDTO item;
    };
    qsizetype positions = 0;
    std::optional<QString> executionsError;
    std::optional<QString> historyError;
    bool historyLoading = false;
    std::optional<Action> lastAction;
    QList<TodayOrder> todayOrders;
};

// What it reads of the product selection.
struct QuantMonitorLogsProduct {
    struct Chosen {
        qint64 marketType = 0;
        QString marketCode; // lower-case code of the broker market
        QString ticker;
    };
    std::optional<QString> error;
    // Set while the selection is bound, settled and has a market and a detail.
    std::optional<Chosen> chosen;
};

// The run monitor's log: one-line entries from the account, positions and
// product monitors' changes, two trading notices of the event bus, and
// whatever the live run adds. Each distinct failure is logged once in a
// row; at most 1000 entries are kept. UI thread only.
class QuantMonitorLogs {
public:
    static constexpr qsizetype maximumEntries = 1000;
    static constexpr qsizetype maximumText = 2000;

    template <typename T>
    struct Followed {
        std::function<T()> read;
        std::function<Subscription(std::function<void()>)> follow;
    };
    struct Options {
        Followed<QuantMonitorLogsAccount> account;
        Followed<QuantMonitorLogsPositions> positions;
        Followed<QuantMonitorLogsProduct> product;
        EventBus *bus = nullptr; // empty: the process's bus
        std::function<QDateTime()> now{}; // empty: the current clock, local time
    };

    explicit QuantMonitorLogs(Options options);

    void add(QuantReplayLogCategory category, const QString &title, const QString &text, bool error = false);
    // The entries, oldest first; `logs().list()` shares them without a copy.
    const QuantReplayLogStore &logs() const noexcept { return entries_; }
    const std::set<QuantReplayLogCategory> &visibleCategories() const noexcept { return visible_; }
    void setCategory(QuantReplayLogCategory category, bool visible);
    void clear();
    void selectModel(const QString &name);
    void dispose();

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;

private:
    QString accountLabel() const;
    void accountChanged();
    void positionsChanged();
    void productChanged();
    void onEvent(const AppEvent &event);

    Options options_;
    QuantReplayLogStore entries_{maximumEntries};
    std::set<QuantReplayLogCategory> visible_{QuantReplayLogCategory::runtime, QuantReplayLogCategory::order,
                                              QuantReplayLogCategory::position};
    qint64 sequence_ = 0;
    bool disposed_ = false;

    std::optional<QString> accountKey_;
    std::optional<QString> accountError_;
    std::optional<QString> productError_;
    std::optional<QString> productKey_;
    std::optional<QString> historyError_;
    std::optional<QString> executionsError_;
    std::optional<qint64> actionSeq_;
    std::shared_ptr<const void> lastWallet_;
    std::shared_ptr<const QList<OrderItemDTO>> lastOrders_;
    QList<QString> knownOrder_; // ids in their order
    QHash<QString, OrderItemDTO> known_;
    QSet<QString> seenCloses_;
    bool heldRead_ = false;
    bool todayRead_ = false;

    ListenerList<> listeners_;
    std::vector<Subscription> following_;
};

} // namespace tavrin
