/*
 * Keeps, for each market source, the bars or price samples and the engine values that arrive batch
 * by batch, and writes those values into candles handed over for drawing. `reset` sets the model
 * and sources that the rest looks up; `accept` then files each event's candle and values under a
 * common candle time. `project` joins the two by that time, walking a candle list beside the value
 * timeline and passing each pair to `QuantLiveChartProjection`. Its record of the last pass,
 * `written_`, lets unchanged candles be skipped and is dropped when the model, dataset, columns or
 * periods change.
 */
#include "app/quant/presentation/live/quant_live_chart.h"

#include "app/quant/presentation/live/quant_live_chart_projection.h"
#include "app/quant/presentation/live/quant_live_lineage.h"
#include "app/quant/presentation/live/quant_live_sample_timeline.h"
#include "app/quant/ziv/result_projection.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"
#include "candlegraph/utils/chart_study_columns.h"
#include "candlegraph/utils/realtime_chart_samples.h"
#include "candlegraph/utils/study_number_text.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <deque>
#include <limits>

namespace tavrin {

using namespace Qt::StringLiterals;

struct QuantLiveChart::Source {
    // The bar length, read once from the timeframe.
    std::optional<qint64> periodMs;
    // Bars, oldest first, for a bars source; price samples for a quotes one.
    std::deque<std::shared_ptr<KLineEntity>> bars;
    KLineList quotes;
    // Becomes true only once an event's prices have been read. An entry made for an event that
    // then failed therefore does not count as a list, and `candles` returns none for it.
    bool hasList = false;
    QuantLiveSampleTimeline samples;
};

// The columns of the engine's last announcement whose node depends on one
// dataset only, and that dataset's, in column order.
struct QuantLiveChart::Studies {
    std::vector<JsonObject> columns;
};

namespace {

const QString kReplyShape = u"图表回复格式无效"_s;

// A missing field, a null and a value that is no number all throw, so a candle is never built from
// a default price.
double price(const QuantLiveMarketEvent &event, QStringView name)
{
    const JsonValue *value = event.values.find(name);
    if (!value || value->isNull())
        throw FormatException(u"Invalid double\n"_s + name.toString());
    const std::optional<double> number = ChartStudyColumns::read(*value);
    if (!number)
        throw FormatException(u"Invalid double\n"_s + name.toString());
    return *number;
}

// Milliseconds as the decimal text of the same nanoseconds.
QString nanosText(qint64 ms)
{
    // Appending zeros avoids a multiplication that could overflow: 1500 becomes "1500000000". Zero
    // needs its own case, since "0000000" would not match a key written as "0".
    return ms == 0 ? u"0"_s : QString::number(ms) + u"000000"_s;
}

// Floor division, also before the epoch.
qint64 floorTo(qint64 value, qint64 step)
{
    // `%` keeps the sign of the dividend, so the remainder is lifted into 0..step-1 first. For -1
    // and step 1000: -1, then 999, and the result is -1000, where plain division would give 0.
    // `step` must be positive.
    const qint64 remainder = ((value % step) + step) % step;
    return value - remainder;
}

} // namespace

// `model_` and `columns_` start as empty objects, not null, because `studiesOf` and `columns`
// dereference them unchecked.
QuantLiveChart::QuantLiveChart() : model_(std::make_shared<const JsonObject>()), columns_(QuantLiveChartColumns::announce({})) {}
// The destructor and the moves are defined here because `Source`, held by value in `data_`, is a
// complete type only in this file.
QuantLiveChart::~QuantLiveChart() = default;
QuantLiveChart::QuantLiveChart(QuantLiveChart &&) noexcept = default;
QuantLiveChart &QuantLiveChart::operator=(QuantLiveChart &&) noexcept = default;

void QuantLiveChart::reset(std::shared_ptr<const JsonObject> model, QList<QuantLiveSource> sources)
{
    model_ = model ? std::move(model) : std::make_shared<const JsonObject>();
    sources_ = std::move(sources);
    data_.clear();
    columns_ = QuantLiveChartColumns::announce({});
    markers_ = JsonArray();
    written_ = {};
}

void QuantLiveChart::useModel(std::shared_ptr<const JsonObject> model)
{
    model_ = model ? std::move(model) : std::make_shared<const JsonObject>();
    // Forgetting the record makes the next `project` write every candle again, as new nodes can
    // change which columns belong to a source.
    written_ = {};
}

QuantLiveChart::Source *QuantLiveChart::sourceOf(const QString &datasetId)
{
    const auto found = data_.find(datasetId);
    return found == data_.end() ? nullptr : &found->second;
}

const QuantLiveChart::Source *QuantLiveChart::sourceOf(const QString &datasetId) const
{
    const auto found = data_.find(datasetId);
    return found == data_.end() ? nullptr : &found->second;
}

// The order matters: the columns are taken over before any values are read, because
// `QuantLiveChartSample::read` is given `columns_` to read them against.
void QuantLiveChart::accept(const QList<QuantLiveMarketEvent> &events, const JsonObject &reply)
{
    if (const JsonValue *chart = reply.find(u"python_chart"); chart && chart->isObject()) {
        // Absent or null markers are fine and any other non-array fails the batch, but a single
        // entry that is no object is just passed over.
        if (const JsonValue *markers = chart->asObject().find(u"markers"); markers && !markers->isNull()) {
            if (!markers->isArray())
                throw StateError(kReplyShape);
            for (const JsonValue &marker : markers->asArray()) {
                if (marker.isObject())
                    markers_.append(marker);
            }
        }
    }
    // The same columns again keep their announcement, so that the values of
    // consecutive batches share one layout.
    if (const JsonValue *announced = reply.find(u"chart_columns"); announced && announced->isArray()
                                                                   && !columns_->same(announced->asArray()))
        columns_ = QuantLiveChartColumns::announce(announced->asArray());

    // Maps the timestamp text to the values inside `reply`. The pointers are borrowed, so the map
    // must not outlive this call. For a repeated timestamp the last entry wins, and an entry
    // without "values" is stored as a null pointer.
    QHash<QString, const JsonValue *> byTime;
    if (const JsonValue *samples = reply.find(u"chart_samples"); samples && !samples->isNull()) {
        if (!samples->isArray())
            throw StateError(kReplyShape);
        for (const JsonValue &entry : samples->asArray()) {
            if (!entry.isObject())
                throw StateError(kReplyShape);
            byTime.insert(jsonTextForm(entry.asObject().value(u"timestamp_ns")), entry.asObject().find(u"values"));
        }
    }

    // The reply's single sample, used below for events that have no entry of their own in
    // `byTime`. It stays empty if the reply has none.
    Sample newest{nullptr, {}};
    if (const JsonValue *sample = reply.find(u"chart_sample"); sample && sample->isObject()) {
        if (const JsonValue *values = sample->asObject().find(u"values"); values && values->isArray()) {
            newest = QuantLiveChartSample::read(columns_, *values, true);
        }
    }

    for (qsizetype e = 0; e < events.size(); ++e) {
        const QuantLiveMarketEvent &event = events.at(e);
        const auto source = std::find_if(sources_.cbegin(), sources_.cend(),
                                         [&](const QuantLiveSource &s) { return s.datasetId == event.stream; });
        if (source == sources_.cend())
            throw StateError(u"实时图表没有这个行情来源："_s + event.stream);
        const bool quote = source->quote();
        Source &held = data_[source->datasetId];
        if (!quote && !held.periodMs)
            held.periodMs = source->durationMs();
        // This time is the key under which candle and values meet. A bar is filed at the event
        // time less its length, so with 60000 ms an event at 120000 gives 60000; a quote is filed
        // at the start of its bucket.
        const qint64 time = quote ? floorTo(event.timeMs, RealtimeChartSamples::bucketMs) : event.timeMs - *held.periodMs;
        // The prices are read before anything below changes the lists, so an event with a bad
        // price leaves no candle. A quote has just a close, which serves as open, high and low
        // too.
        const double close = price(event, u"close");
        const double open = quote ? close : price(event, u"open");
        const double high = quote ? close : price(event, u"high");
        const double low = quote ? close : price(event, u"low");
        const double volume = quote ? 0 : price(event, u"volume");

        held.hasList = true;
        if (quote) {
            RealtimeChartSamples::append(held.quotes, QDateTime::fromMSecsSinceEpoch(event.timeMs, Qt::UTC), close);
        } else {
            auto candle = std::make_shared<KLineEntity>(KLineEntity::fromCustom(time, open, high, low, close, volume));
            // An update of the newest bar puts a new object in its place instead of changing the
            // old one. `project` compares candle addresses, so it sees the replacement as
            // unwritten.
            if (!held.bars.empty() && held.bars.back()->time == time) {
                held.bars.back() = std::move(candle);
            } else if (held.bars.empty() || held.bars.back()->time < time) {
                held.bars.push_back(std::move(candle));
            }
            // A bar older than the newest is not taken: the list keeps its
            // times strictly rising.
            while (qsizetype(held.bars.size()) > maximumCandles)
                held.bars.pop_front();
        }

        Sample values{nullptr, {}};
        const auto indexed = byTime.constFind(nanosText(event.timeMs));
        if (indexed != byTime.cend()) {
            // The null pointer of an entry without "values" is read as a null JSON value rather
            // than dereferenced.
            values = QuantLiveChartSample::read(columns_, *indexed ? **indexed : JsonValue(), false);
        } else {
            // The single sample describes the end of the batch, so only the last event of each
            // stream may take it. With events A, B, A and no entries in `byTime`, B and the second
            // A receive it and the first A gets an empty sample.
            const bool lastOfStream = std::none_of(events.cbegin() + e + 1, events.cend(), [&](const QuantLiveMarketEvent &later) {
                return later.stream == event.stream;
            });
            if (lastOfStream)
                values = newest;
        }
        // Replaces what the time held before, even with an empty sample, so an update without
        // values clears the earlier ones.
        held.samples.insert_or_assign(time, std::move(values));

        // Values of bars are dropped together with the candles they belong to, from the front
        // bar's time on. Quotes use a fixed window instead: at bucket 200000 the limit is 80000.
        const qint64 oldest = quote ? time - sampleWindowMs
                                    : held.bars.empty() ? std::numeric_limits<qint64>::min() : held.bars.front()->time;
        held.samples.eraseBefore(oldest);
    }
}

std::optional<QuantLiveSource> QuantLiveChart::source(const QString &symbol, const QString &timeframe) const
{
    for (const QuantLiveSource &s : sources_) {
        if (s.symbol == symbol && s.timeframe == timeframe)
            return s;
    }
    return std::nullopt;
}

std::optional<KLineList> QuantLiveChart::candles(const QString &symbol, const QString &timeframe, const KLineList &live) const
{
    const std::optional<QuantLiveSource> found = source(symbol, timeframe);
    if (!found)
        return std::nullopt;
    const Source *held = sourceOf(found->datasetId);
    if (!held || !held->hasList)
        return std::nullopt;
    // Price samples are returned as they are; `live` continues bars only.
    if (found->quote())
        return held->quotes;
    KLineList out(held->bars.cbegin(), held->bars.cend());
    if (!out.empty() && !live.empty()) {
        // A live candle that overlaps the newest stored bar is left out, so the engine's bar wins.
        // With the newest at 60000 and a length of 60000, live candles at 60000 and 90000 are
        // skipped and one at 120000 is appended.
        const qint64 next = out.back()->time + found->durationMs();
        for (const std::shared_ptr<KLineEntity> &candle : live) {
            if (candle && candle->time >= next)
                out.push_back(candle);
        }
    }
    return out;
}

QuantLiveChart::Studies QuantLiveChart::studiesOf(const QString &datasetId) const
{
    Studies studies;
    const QuantLiveLineage lineage(*model_);
    for (const JsonObject &column : columns_->columns) {
        const QSet<QString> datasets = lineage.datasets(resultText(column.value(u"node")));
        // A column fed by two datasets, or by none, belongs to no source and is not drawn on any
        // of them.
        if (datasets.size() == 1 && *datasets.cbegin() == datasetId)
            studies.columns.push_back(column);
    }
    return studies;
}

QList<int> QuantLiveChart::maPeriods(const QString &symbol, const QString &timeframe) const
{
    const std::optional<QuantLiveSource> found = source(symbol, timeframe);
    if (!found)
        return {};
    QList<int> periods;
    for (const JsonObject &column : studiesOf(found->datasetId).columns) {
        if (resultText(column.value(u"kind")) != u"sma")
            continue;
        const std::optional<qint64> period = readStudyInteger(QuantLiveChartProjection::setting(column, u"period"));
        // Periods keep column order and appear once, so columns with 5, 20 and 5 give [5, 20]. The
        // range is checked before the narrowing to int, which would otherwise alter a large value.
        if (period && *period >= std::numeric_limits<int>::min() && *period <= std::numeric_limits<int>::max()
            && !periods.contains(int(*period)))
            periods.append(int(*period));
    }
    return periods.isEmpty() ? QList<int>{20, 60} : periods;
}

// Const for the caller, yet it updates `captions_` and `written_`. The record goes by place in the
// list, so a list shifted by one candle is written anew from there on.
void QuantLiveChart::project(const KLineList &candles, const QString &symbol, const QString &timeframe) const
{
    const std::optional<QuantLiveSource> found = source(symbol, timeframe);
    if (!found || candles.empty())
        return;
    const Studies studies = studiesOf(found->datasetId);
    // The captions belong to the whole projection, as the labels of one
    // study calculation belong to its whole list; the same captions again
    // keep their object, so that candles written before need no new one.
    QuantLiveChartProjection::Captions captions = QuantLiveChartProjection::captions(studies.columns);
    if (!captions_ || *captions_ != captions)
        captions_ = std::make_shared<QuantLiveChartProjection::Captions>(std::move(captions));
    const QList<int> periods = maPeriods(symbol, timeframe);
    QuantLiveChartProjection projection(studies.columns, periods, captions_);
    // Model and columns are compared by address. `written_` shares ownership of both, so an equal
    // address means the same object.
    const bool samePlan = projection.lastsUntilRewritten() && written_.datasetId == found->datasetId
                          && written_.model == model_ && written_.columns == columns_ && written_.periods == periods;
    if (!samePlan) {
        written_.datasetId = found->datasetId;
        written_.model = model_;
        written_.columns = columns_;
        written_.periods = periods;
        written_.candles.clear();
    }
    // The record is updated in place: each place is compared, then holds
    // this projection's entry.
    std::vector<std::pair<const KLineEntity *, quint64>> &written = written_.candles;

    const Source *held = sourceOf(found->datasetId);
    // Stands in for a source that holds nothing yet; every candle is then written without a
    // sample, which clears old values.
    static const QuantLiveSampleTimeline none;
    const QuantLiveSampleTimeline &samples = held ? held->samples : none;
    auto cursor = samples.end();
    std::optional<qint64> previous;
    // The candles and their values lie apart in memory, so the loop asks
    // for those a few steps ahead while it works on the current one.
    const auto sampleAt = [&](const QuantLiveSampleTimeline::const_iterator &at, std::size_t steps) {
        // The remaining distance is compared first, because moving an iterator past the end is
        // undefined.
        return std::size_t(samples.end() - at) > steps ? &(at + std::ptrdiff_t(steps))->second : nullptr;
    };
    // Records a place's entry; whether the place held the same before.
    const auto keep = [&](std::size_t i, std::pair<const KLineEntity *, quint64> entry) {
        // Each pass of the loop calls this exactly once, null candles included, so `i` is at most
        // the record's size and a new entry always goes to its end. Leaving out one call would
        // break the index.
        if (i == written.size()) {
            written.push_back(entry);
            return false;
        }
        const bool same = written[i] == entry;
        written[i] = entry;
        return same;
    };
    for (std::size_t i = 0; i < candles.size(); ++i) {
        const std::size_t far = i + QuantLiveChartProjection::fetchFar;
        const KLineEntity *ahead = far < candles.size() ? candles[far].get() : nullptr;
        // Only a guess that chooses what to prefetch; whether a candle is really skipped is
        // decided further down.
        const bool aheadKept = samePlan && far < written.size() && written[far].first == ahead;
        if (aheadKept) {
            QuantLiveChartProjection::fetchCaptions(ahead);
        } else {
            const std::size_t near = i + QuantLiveChartProjection::fetchNear;
            QuantLiveChartProjection::fetch(ahead, near < candles.size() ? candles[near].get() : nullptr,
                                            cursor == samples.end() ? nullptr
                                                                    : sampleAt(cursor, QuantLiveChartProjection::fetchNear));
        }
        const std::shared_ptr<KLineEntity> &entity = candles[i];
        if (!entity) {
            keep(i, {nullptr, 0});
            continue;
        }
        KLineEntity &candle = *entity;
        // Candles come oldest first and mostly one entry apart: a step
        // forward finds the next entry, anything else a search.
        if (!previous || candle.time < *previous) {
            // The first candle, or one older than its predecessor, needs a full search, as the
            // cursor may already be past its entry.
            cursor = samples.lower_bound(candle.time);
        } else if (cursor != samples.end() && cursor->first < candle.time) {
            // With entries at 60, 120 and 180 and the cursor on 60, a candle at 120 is met by one
            // step, and one at 180 needs the search. A candle at 90 stops on 120 and has no
            // sample. A cursor at the end stays there, since later candles cannot match either.
            ++cursor;
            if (cursor != samples.end() && cursor->first < candle.time)
                cursor = samples.lower_bound(candle.time);
        }
        previous = candle.time;
        const bool hasSample = cursor != samples.end() && cursor->first == candle.time;
        const std::pair<const KLineEntity *, quint64> entry{&candle, hasSample ? samples.stamp(cursor) : 0};
        // `keep` has to come first in the condition: it records the entry, and must do so also
        // when the plan is new. The caption check catches candles that something else has written
        // since.
        if (keep(i, entry) && samePlan && candle.studyLabels == captions_)
            continue;
        projection.write(candle, hasSample ? &cursor->second : nullptr);
    }
    // Drops the entries left from a longer list, so that they cannot match if the list grows
    // again.
    written.resize(candles.size());
}

// Only the value timelines are copied from `data_`, so `candles` returns none on the copy, while
// `project` still works on candles the caller kept. The copy's record is empty, so its first
// projection writes them all.
QuantLiveChart QuantLiveChart::snapshot() const
{
    QuantLiveChart copy;
    copy.model_ = model_;
    copy.sources_ = sources_;
    copy.columns_ = columns_;
    copy.markers_ = markers_;
    for (const auto &[dataset, held] : data_)
        copy.data_[dataset].samples = held.samples;
    return copy;
}

const std::vector<JsonObject> &QuantLiveChart::columns() const
{
    return columns_->columns;
}

const QuantLiveChart::Sample *QuantLiveChart::sample(const QString &datasetId, qint64 time) const
{
    const Source *held = sourceOf(datasetId);
    if (!held)
        return nullptr;
    // The pointer leads into the timeline; do not hold it across `accept` or `reset`, which can
    // replace or erase the entry.
    const auto found = held->samples.find(time);
    return found == held->samples.end() ? nullptr : &found->second;
}

std::vector<qint64> QuantLiveChart::sampleTimes(const QString &datasetId) const
{
    std::vector<qint64> times;
    if (const Source *held = sourceOf(datasetId)) {
        for (const auto &[time, values] : held->samples)
            times.push_back(time);
    }
    return times;
}

qsizetype QuantLiveChart::candleCount(const QString &datasetId) const
{
    const Source *held = sourceOf(datasetId);
    if (!held)
        return 0;
    // A source fills just one of the two lists, so the sum is the size of whichever is in use.
    return qsizetype(held->bars.size() + held->quotes.size());
}

} // namespace tavrin
