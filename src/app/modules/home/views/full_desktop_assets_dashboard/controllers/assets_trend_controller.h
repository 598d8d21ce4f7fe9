#pragma once

#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/models/wallet/wallet_detail_vo.h"
#include "app/utils/money/money.h"
#include "app/utils/reactive/listener_list.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class Clock;

// The account's equity at one moment.
struct AssetsTrendPoint {
    qint64 timeMs = 0; // epoch milliseconds
    Money equity;

    // The moment in local time.
    QDateTime time() const { return QDateTime::fromMSecsSinceEpoch(timeMs); }

    friend bool operator==(const AssetsTrendPoint &, const AssetsTrendPoint &) = default;
};

enum class AssetsTrendRange { hour, today, all };

// The equity curve of the trading account while the assets destination
// lives, in memory only: one point per second from wallet snapshots and
// pushed floating profits, one series per wallet and coin. Every change
// tells the listeners once. UI thread only; no timer of its own.
class AssetsTrendController {
public:
    static constexpr qsizetype maximumPoints = 4096;

    // The clock gives "now"; the process clock when none is given.
    explicit AssetsTrendController(Clock *clock = nullptr);

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const
    {
        return changed_.subscribe([listener = std::move(listener)] { listener(); });
    }

    void selectAccount(CoinType coin);
    // Answers the token that the refresh's snapshot brings back.
    int beginRefresh();
    void acceptSnapshot(std::shared_ptr<const WalletDetailVO> wallet, int token);
    void failRefresh();
    void acceptFloating(std::shared_ptr<const WsProfitFloatResponse> floating);
    void clear();
    void selectRange(AssetsTrendRange range);

    // The series of the current account key, oldest first.
    QList<AssetsTrendPoint> points() const;
    // The points of the selected range at this moment.
    QList<AssetsTrendPoint> visiblePoints() const;

    CoinType coin() const noexcept { return coin_; }
    AssetsTrendRange range() const noexcept { return range_; }
    bool refreshing() const noexcept { return refreshing_; }
    const std::optional<QString> &errorText() const noexcept { return errorText_; }

private:
    std::optional<QString> key() const;
    void record();
    void notify() { changed_.notify(); }
    qint64 nowMs() const;

    Clock *clock_;
    QHash<QString, QList<AssetsTrendPoint>> series_;
    CoinType coin_ = CoinType::usdt;
    AssetsTrendRange range_ = AssetsTrendRange::all;
    std::shared_ptr<const WalletDetailVO> snapshot_;
    std::shared_ptr<const WsProfitFloatResponse> floating_;
    int generation_ = 0;
    bool refreshing_ = false;
    std::optional<QString> errorText_;
    ListenerList<> changed_;
};

} // namespace tavrin
