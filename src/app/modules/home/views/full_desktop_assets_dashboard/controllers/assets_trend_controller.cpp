/*
 * Records equity, balance plus floating profit, as a curve for each wallet and coin. Wallet
 * snapshots and profit pushes both end in record(), which adds or replaces a point from whatever
 * is newest. A generation counter tells whether a push overtook a running refresh: beginRefresh
 * hands it out and acceptSnapshot compares it. The range only filters what is read and leaves the
 * recorded points alone.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_controller.h"

#include "app/utils/clock/clock.h"

#include <algorithm>

namespace tavrin {

AssetsTrendController::AssetsTrendController(Clock *clock) : clock_(clock) {}

qint64 AssetsTrendController::nowMs() const
{
    return (clock_ ? *clock_ : Clock::current()).nowMs();
}

void AssetsTrendController::selectAccount(CoinType coin)
{
    if (coin == coin_)
        return;
    coin_ = coin;
    snapshot_.reset();
    floating_.reset();
    // Outdates tokens of refreshes begun for the other coin. The series stay, since each has its
    // own key, and show again when the coin comes back.
    ++generation_;
    errorText_.reset();
    notify();
}

int AssetsTrendController::beginRefresh()
{
    refreshing_ = true;
    errorText_.reset();
    notify();
    return generation_;
}

void AssetsTrendController::acceptSnapshot(std::shared_ptr<const WalletDetailVO> wallet, int token)
{
    // A profit push that came while the refresh ran is newer than the
    // snapshot's own floating profit, unless the wallet is another one.
    const bool otherWallet = snapshot_ && wallet && snapshot_->walletNumber != wallet->walletNumber;
    // If beginRefresh gave 5 and a push raised the generation to 6, the pushed profit is kept;
    // with 5 still current it is dropped and the snapshot's own value counts.
    if (otherWallet || token == generation_)
        floating_.reset();
    snapshot_ = std::move(wallet);
    refreshing_ = false;
    errorText_.reset();
    record();
    notify();
}

void AssetsTrendController::failRefresh()
{
    // The snapshot and the series are kept, so the curve stays readable beside the error.
    refreshing_ = false;
    errorText_ = QStringLiteral("资产数据暂时不可用");
    notify();
}

void AssetsTrendController::acceptFloating(std::shared_ptr<const WsProfitFloatResponse> floating)
{
    floating_ = std::move(floating);
    ++generation_;
    record();
    notify();
}

void AssetsTrendController::clear()
{
    snapshot_.reset();
    floating_.reset();
    ++generation_;
    series_.clear();
    refreshing_ = false;
    errorText_.reset();
    notify();
}

void AssetsTrendController::selectRange(AssetsTrendRange range)
{
    if (range == range_)
        return;
    range_ = range;
    notify();
}

std::optional<QString> AssetsTrendController::key() const
{
    if (!snapshot_ || !snapshot_->walletNumber || snapshot_->walletNumber->isEmpty())
        return std::nullopt;
    // Wallet "W1" in USDT, code 100, gives "W1/100".
    return *snapshot_->walletNumber + QLatin1Char('/') + QString::number(value(coinTypeEnum(coin_)));
}

void AssetsTrendController::record()
{
    const std::optional<QString> account = key();
    if (!account)
        return;
    const WalletAccount wallet = snapshot_->account(coin_);
    const std::optional<Money> &balance = wallet.amount;
    // While a push is held it alone decides; if it has no value for this coin, no point is
    // recorded.
    const std::optional<Money> floating = floating_ ? floating_->accountFloat(coin_) : wallet.floatingPnl;
    if (!balance || !floating)
        return;
    QList<AssetsTrendPoint> &series = series_[*account];
    qint64 at = nowMs();
    // A clock set back never makes the curve run backwards.
    if (!series.isEmpty() && at < series.last().timeMs)
        at = series.last().timeMs;
    AssetsTrendPoint point{at, *balance + *floating};
    // Rounds down below zero too: -500 ms is second -1, where plain division would put it in
    // second 0 together with 500 ms.
    const auto second = [](qint64 ms) { return ms >= 0 ? ms / 1000 : (ms - 999) / 1000; };
    // A later point in the same second replaces the last one, but never the first: times 1200,
    // 1700 and 1900 leave 1200 and 1900.
    if (series.size() > 1 && second(series.last().timeMs) == second(at)) {
        series.last() = std::move(point);
        return;
    }
    series.append(std::move(point));
    // The first point is the start of the record and stays.
    if (series.size() > maximumPoints)
        series.removeAt(1);
}

QList<AssetsTrendPoint> AssetsTrendController::points() const
{
    const std::optional<QString> account = key();
    if (!account)
        return {};
    return series_.value(*account);
}

QList<AssetsTrendPoint> AssetsTrendController::visiblePoints() const
{
    QList<AssetsTrendPoint> all = points();
    if (range_ == AssetsTrendRange::all || all.isEmpty())
        return all;
    const qint64 now = nowMs();
    // The last hour holds for every range other than all and today.
    qint64 from = now - 3600 * 1000;
    if (range_ == AssetsTrendRange::today)
        from = QDateTime::fromMSecsSinceEpoch(now).date().startOfDay().toMSecsSinceEpoch();
    // Times never decrease along a series.
    const auto first = std::lower_bound(all.cbegin(), all.cend(), from,
                                        [](const AssetsTrendPoint &p, qint64 t) { return p.timeMs < t; });
    // When all points are older than the start, `first` is the end and the result is empty.
    return all.mid(first - all.cbegin());
}

} // namespace tavrin
