#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/strategy_indicator_value.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

class MacdConfiguration;
class OscillatorConfiguration;
class ProfessionalConfiguration;

// One candle of the chart engine: the market data of one bar and every
// indicator value the quant engine computed for it, with the indicator
// configurations the values were computed with. Every chart draws these.
//
// The market fields are plain and mutable: the candlestick logic updates
// the newest candle in place while its bar is live. The computed values are
// written only by the study hand-off (and emptied by its `clear`) and by the
// engine's trace projection; painting only reads them.
class KLineEntity {
public:
    // Output port (or output name) -> value; absent where the engine gave
    // none for this bar.
    using PortValues = std::map<QString, std::optional<double>>;
    // Instance id -> its ports.
    using InstanceValues = std::map<QString, PortValues>;
    // Further bar columns in their order.
    using BarColumns = std::vector<std::pair<QString, QString>>;

    static KLineEntity fromCustom(qint64 time, double open, double high, double low, double close, double vol,
                                  std::optional<double> amount = std::nullopt);
    // A new candle with the same content: value maps and lists copied, the
    // labels and strategy values shared (see the implementation).
    static KLineEntity copy(const KLineEntity &source);

    // Market data of the bar.
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double vol = 0;
    std::optional<double> amount;
    std::optional<double> change; // never set by the system
    std::optional<double> ratio;  // never set by the system
    // Opening time in milliseconds since the epoch (UTC).
    qint64 time = 0;
    // While the newest bar's prices ease to a live quote's: the high and
    // low they ease to (its prices are the steps on the way). A chart
    // keeps these in its price range all along, so that the range moves
    // once, at the quote, and the bar eases inside it.
    struct PriceSpan {
        double high = 0;
        double low = 0;
        friend bool operator==(const PriceSpan &, const PriceSpan &) = default;
    };
    std::optional<PriceSpan> easingTo;
    // Sent to the engine with the bar; a key equal to a bar key ("time",
    // "open", "high", "low", "close", "volume") replaces that field's text.
    std::shared_ptr<const BarColumns> extras;

    // Values of the fixed studies.
    std::optional<std::vector<double>> maValues;
    std::optional<double> bollUpper;
    std::optional<double> bollMiddle;
    std::optional<double> bollLower;
    std::optional<double> volumeMa5;
    std::optional<double> volumeMa10;
    std::optional<double> kdjK;
    std::optional<double> kdjD;
    std::optional<double> kdjJ;
    std::optional<double> rsi;
    std::optional<std::map<int, std::optional<double>>> rsiByPeriod;
    std::optional<double> williamsR;
    std::optional<double> cci;
    std::optional<double> macdLine;
    std::optional<double> macdSignal;
    std::optional<double> macdHistogram;
    // Legend labels by fixed study id ("macd", "kdj", "wr", "cci", "rsi").
    std::shared_ptr<std::map<QString, QString>> studyLabels;

    // Values of configured instances.
    std::optional<InstanceValues> professionalValues;
    std::optional<InstanceValues> oscillatorValues;
    std::optional<InstanceValues> macdValues;

    // Configurations stamped on the candle, in the order of the indicator
    // setup; read-only and shared between the candles of a list.
    std::shared_ptr<const std::vector<ProfessionalConfiguration>> professionalConfigurations;
    std::shared_ptr<const std::vector<OscillatorConfiguration>> oscillatorConfigurations;
    std::shared_ptr<const std::vector<MacdConfiguration>> macdConfigurations;

    // The strategy's own indicator values (engine trace projection only).
    std::shared_ptr<const std::vector<StrategyIndicatorValue>> strategyIndicatorValues;
    std::optional<QString> strategyIndicatorCaption;

    // {"time", "open", "close", "high", "low", "vol", "amount", "ratio",
    // "change"}; no indicator value.
    JsonObject toJson() const;
    // "MarketModel{open: ..., high: ..., ...}".
    QString toString() const;
};

// A candle list, oldest first. Study jobs are keyed by the identity of the
// list object, so lists are shared, never copied by value.
using KLineList = std::vector<std::shared_ptr<KLineEntity>>;
using KLineListPtr = std::shared_ptr<KLineList>;

// Sets every place of `out` to a new empty candle. The candles are made in
// blocks that each take one allocation (a candle holds its own until the
// last of its block goes), so a list of a million costs a few hundred
// allocations, not a million, and frees as fast. Each call makes its own
// blocks: threads may fill parts of one list side by side.
void fillWithNewCandles(std::span<std::shared_ptr<KLineEntity>> out);

// The event the painter sends when the selection moves.
struct InfoWindowEntity {
    std::shared_ptr<const KLineEntity> candle;
    // The selection lies at or past half the view width: the info window
    // goes to the left side.
    bool selectionRight = false;
};

} // namespace tavrin
