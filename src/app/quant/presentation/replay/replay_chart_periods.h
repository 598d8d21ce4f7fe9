#pragma once

#include "app/quant/presentation/replay/replay_bar.h"
#include "app/quant/presentation/replay/replay_candle.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

// The period of a run's bars in milliseconds: the first bar's close less
// its open when that is positive, else the smallest positive step between
// consecutive opens; 0 when neither tells.
qint64 replaySourcePeriodMs(const ReplayBarList &bars);
// The same for bars read straight into candles (each opening at its
// candle's time), given the first bar's close.
qint64 replaySourcePeriodMs(const KLineList &candles, std::optional<qint64> firstCloseMs);

// The chart periods to offer over a source period, as (decimal text of the
// milliseconds, label): the source first, then each standard period that is
// longer and a whole multiple of it.
std::vector<std::pair<QString, QString>> replayChartPeriods(qint64 sourcePeriodMs);

// "原始" for 0, else the count in the largest unit that divides the period
// ("15m", "4h", "1d", "90s"), else the milliseconds ("1500ms").
QString replayPeriodLabel(qint64 periodMs);

// The candles merged into buckets of the period counted from the epoch
// (UTC); only the last bucket is merged into, so a candle out of order
// opens a new one. New candles: the input is not changed.
std::vector<KLineEntity> aggregateReplayChart(std::span<const KLineEntity> candles, qint64 periodMs);
std::vector<ReplayCandle> aggregateReplayChart(std::span<const ReplayCandle> candles, qint64 periodMs);

// One candle merged into the bucket it belongs to (the last output
// candle's time equal to the candle's bucket start), or appended as a new
// bucket: a growing chart folds each new candle into the same list.
void foldReplayCandle(std::vector<KLineEntity> &buckets, const KLineEntity &candle, qint64 periodMs);
void foldReplayCandle(std::vector<ReplayCandle> &buckets, const ReplayCandle &candle, qint64 periodMs);

// A chart candle's market figures, and a chart candle of them.
ReplayCandle replayCandleOf(const KLineEntity &candle);
KLineEntity replayChartCandleOf(const ReplayCandle &candle);

} // namespace tavrin
