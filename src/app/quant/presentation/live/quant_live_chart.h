#pragma once

#include "app/quant/presentation/live/quant_live_chart_values.h"
#include "app/quant/presentation/live/quant_live_market_event.h"
#include "app/quant/ziv/native_study_projection.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// The chart side of one live run: for each market source of the model the
// candles seen so far (realtime price samples for a quotes source) and the
// indicator values the engine reported for each of them, and the markers a
// Python model drew. It computes no indicator: every value comes from an
// engine reply. The run monitor's chart asks it for the candles of the
// product and period it shows, lets it write the model's values into the
// candles it is about to draw, and freezes a copy when the user pauses.
// UI thread only.
class QuantLiveChart {
public:
    static constexpr qsizetype maximumCandles = 20000;
    static constexpr qint64 sampleWindowMs = 120000;

    using Columns = QuantLiveChartColumns;
    using Sample = QuantLiveChartSample;

    QuantLiveChart();
    ~QuantLiveChart();
    QuantLiveChart(QuantLiveChart &&) noexcept;
    QuantLiveChart &operator=(QuantLiveChart &&) noexcept;
    QuantLiveChart(const QuantLiveChart &) = delete;
    QuantLiveChart &operator=(const QuantLiveChart &) = delete;

    // A new run: its live model (after the market data binding wrote each
    // market node's dataset id) and its sources. Candles, values, columns
    // and markers are emptied.
    void reset(std::shared_ptr<const JsonObject> model, QList<QuantLiveSource> sources);
    // The run's model gained nodes (a Python run's plot series); what the
    // chart holds stays.
    void useModel(std::shared_ptr<const JsonObject> model);

    // One batch of market events, in time order, and the engine's reply to
    // it. Fails on malformed input; what was applied before the failure
    // stays (the batch's markers and columns, the events before the failing
    // one).
    void accept(const QList<QuantLiveMarketEvent> &events, const JsonObject &reply);

    // The first source of that symbol and timeframe, or none.
    std::optional<QuantLiveSource> source(const QString &symbol, const QString &timeframe) const;
    // The candles to draw for that source, given the live candles the
    // caller's own feed holds: the stored bars, continued by the live
    // candles from the end of the newest stored bar on. The candle objects
    // are the chart's own. None without such a source or a list for it.
    std::optional<KLineList> candles(const QString &symbol, const QString &timeframe, const KLineList &live) const;
    // The model's moving-average periods on that source; [20, 60] without
    // any.
    QList<int> maPeriods(const QString &symbol, const QString &timeframe) const;
    // Writes the model's indicator values into these candles. A candle
    // this chart wrote at the same place of the list in its last
    // projection, from the same sample under the same plan, and that still
    // holds that projection's captions (every other writer of study values
    // gives a candle captions of its own, or none), is left as it is.
    void project(const KLineList &candles, const QString &symbol, const QString &timeframe) const;
    // A frozen copy of the model, sources, columns, markers and values; it
    // has no candles, and shares only the model with this chart.
    QuantLiveChart snapshot() const;

    const QList<QuantLiveSource> &sources() const noexcept { return sources_; }
    const std::vector<JsonObject> &columns() const;
    const JsonArray &markers() const noexcept { return markers_; }
    // The values stored for a candle time of a dataset, or none.
    const Sample *sample(const QString &datasetId, qint64 time) const;
    // The candle times of a dataset that carry values, oldest first.
    std::vector<qint64> sampleTimes(const QString &datasetId) const;
    // The number of candles (or price samples) held for a dataset.
    qsizetype candleCount(const QString &datasetId) const;

private:
    struct Source;
    struct Studies;

    Source *sourceOf(const QString &datasetId);
    const Source *sourceOf(const QString &datasetId) const;
    Studies studiesOf(const QString &datasetId) const;

    std::shared_ptr<const JsonObject> model_;
    QList<QuantLiveSource> sources_;
    std::shared_ptr<const Columns> columns_;
    JsonArray markers_;
    std::map<QString, Source> data_;
    // The legend captions of the last projection.
    mutable std::shared_ptr<std::map<QString, QString>> captions_;
    // What the last projection wrote, so that the next leaves alone the
    // candles that still hold it: the plan it followed (held, so that no
    // later plan can take its address) and, per candle in list order, the
    // candle and the stamp of the sample it took (0 for none).
    struct Written {
        QString datasetId;
        std::shared_ptr<const JsonObject> model;
        std::shared_ptr<const Columns> columns;
        QList<int> periods;
        std::vector<std::pair<const KLineEntity *, quint64>> candles;
    };
    mutable Written written_;
};

} // namespace tavrin
