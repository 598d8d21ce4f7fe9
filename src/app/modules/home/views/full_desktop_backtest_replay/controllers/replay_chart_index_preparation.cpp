#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_chart_index_preparation.h"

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
    // The worker holds what it reads and writes; this side reads the made
    // parts only once done is set.
    QThreadPool::globalInstance()->start([work] {
        auto figures = std::make_shared<const ReplayCandleFigures>(*work->candles);
        for (const qint64 period : work->periods)
            work->made.indexes.emplace(period, std::make_shared<const ReplayBucketIndex>(figures->view(), period));
        work->made.figures = std::move(figures);
        work->done.store(true, std::memory_order_release);
    });
}

const ReplayChartIndexPreparation::Made *ReplayChartIndexPreparation::madeFor(const KLineListPtr &candles) const
{
    if (!work_ || work_->candles != candles || !work_->done.load(std::memory_order_acquire))
        return nullptr;
    return &work_->made;
}

} // namespace tavrin
