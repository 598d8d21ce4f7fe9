#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_chart_index_preparation.h"

#include "app/quant/presentation/replay/replay_candle_figures.h"

#include <QThreadPool>

#include <utility>

namespace tavrin {

void ReplayChartIndexPreparation::start(KLineListPtr candles, std::vector<qint64> periods)
{
    work_.reset();
    if (!candles || candles->empty() || periods.empty())
        return;
    auto work = std::make_shared<Work>();
    work->candles = std::move(candles);
    work->periods = std::move(periods);
    work_ = work;
    // The worker holds what it reads and writes; this side reads the
    // indexes only once done is set.
    QThreadPool::globalInstance()->start([work] {
        const ReplayCandleFigures figures(*work->candles);
        for (const qint64 period : work->periods)
            work->indexes.emplace(period, std::make_shared<const ReplayBucketIndex>(figures.view(), period));
        work->done.store(true, std::memory_order_release);
    });
}

std::shared_ptr<const ReplayBucketIndex> ReplayChartIndexPreparation::madeFor(const KLineListPtr &candles,
                                                                              qint64 periodMs) const
{
    if (!work_ || work_->candles != candles || !work_->done.load(std::memory_order_acquire))
        return nullptr;
    const auto found = work_->indexes.find(periodMs);
    return found == work_->indexes.end() ? nullptr : found->second;
}

} // namespace tavrin
