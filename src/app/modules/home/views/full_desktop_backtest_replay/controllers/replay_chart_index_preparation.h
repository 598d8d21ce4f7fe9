#pragma once

#include "app/quant/presentation/replay/replay_bucket_index.h"
#include "app/quant/presentation/replay/replay_candle_figures.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QtGlobal>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace tavrin {

// The market figures of a loaded candle list and its bucket index at every
// longer period the chart offers, made on a worker as soon as the list is
// loaded: a later change of period finds its index made, and no turn of
// the UI thread reads the whole list for it. Until the worker is done
// nothing is taken from it, and the chart makes what it needs itself: the
// same values either way.
class ReplayChartIndexPreparation {
public:
    struct Made {
        std::shared_ptr<const ReplayCandleFigures> figures;
        std::map<qint64, std::shared_ptr<const ReplayBucketIndex>> indexes;
    };

    // Starts making them for candles, which never change once listed; what
    // was under way for another list is left to end unread.
    void start(KLineListPtr candles, std::vector<qint64> periods);
    // What was made for candles (the very list), once the worker is done.
    const Made *madeFor(const KLineListPtr &candles) const;

private:
    struct Work {
        KLineListPtr candles;
        std::vector<qint64> periods;
        Made made;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Work> work_;
};

} // namespace tavrin
