#pragma once

#include "app/quant/presentation/replay/replay_bucket_index.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QtGlobal>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace tavrin {

// The bucket index of a loaded candle list at every longer period the
// chart offers, made on a worker as soon as the list is loaded (from the
// candles' market figures, read for it and let go): a later change of
// period finds its index made, and no turn of the UI thread reads the
// whole list for it. Until the worker is done nothing is taken from it,
// and the chart indexes the period itself: the same values either way.
class ReplayChartIndexPreparation {
public:
    // Starts making them for candles, which never change once listed; what
    // was under way for another list is left to end unread.
    void start(KLineListPtr candles, std::vector<qint64> periods);
    // The index made for candles (the very list) at the period, once the
    // worker is done; else null.
    std::shared_ptr<const ReplayBucketIndex> madeFor(const KLineListPtr &candles, qint64 periodMs) const;

private:
    struct Work {
        KLineListPtr candles;
        std::vector<qint64> periods;
        std::map<qint64, std::shared_ptr<const ReplayBucketIndex>> indexes;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Work> work_;
};

} // namespace tavrin
