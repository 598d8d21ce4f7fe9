#pragma once

#include "app/quant/presentation/live/quant_live_market_data.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

class StrategyComposition;

// The private copy of a composition that a live run trades, and the checks
// that refuse a model the live adapter cannot carry out as it is. Every
// refusal is a StateError with the text the run log shows.
namespace QuantLiveModel {

// Bar length of "n" followed by m, h, d or w; 0 for "rt"; StateError
// "模型周期不支持实时执行：" + timeframe for any other.
qint64 durationMs(const QString &timeframe);

// The semantic JSON with the live context ("symbol", "dataset" "live",
// the indicator profile), the product written into every node that names
// one when the composition allows any product, and the functions with
// their compiled trees.
JsonObject build(const StrategyComposition &composition, const QString &ticker, bool python);

// Entries, exits and order cancellations must trade `ticker` with market
// GTC orders, and entries open positions with protection modes the broker
// can hold.
void checkActions(const JsonObject &model, const QString &ticker);

// Whether the feed drives the run: anything but one bars source of the
// product at the model's own timeframe (other than "10m").
bool feedMode(const QList<QuantLiveSource> &sources, const QString &timeframe, const QString &ticker);

} // namespace QuantLiveModel

} // namespace tavrin
