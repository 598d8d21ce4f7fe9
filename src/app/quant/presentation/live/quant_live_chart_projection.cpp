/*
 * Writes engine values into a candle's study fields. The constructor turns the model's columns
 * into text keys of node and port; `resolve` turns the keys into positions in a sample's value
 * array, once per column layout; `write` then copies by position for each candle. Without a match
 * a position is -1, and every read of the array is guarded by that. The fetch functions only ask
 * for memory early and change no data.
 */
#include "app/quant/presentation/live/quant_live_chart_projection.h"

#include "app/quant/ziv/result_projection.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The first column of a kind: the one whose values the chart's single
// field of that study shows.
const JsonObject *first(const std::vector<JsonObject> &columns, QStringView kind)
{
    const auto found = std::find_if(columns.cbegin(), columns.cend(),
                                    [&](const JsonObject &column) { return resultText(column.value(u"kind")) == kind; });
    return found == columns.cend() ? nullptr : &*found;
}

// Node "n1" and port "value" give "n1.value", the form in which positions are looked up.
QString keyOf(const JsonObject &column, QStringView port)
{
    return resultText(column.value(u"node")) + u'.' + port.toString();
}

} // namespace

QString QuantLiveChartProjection::setting(const JsonObject &column, QStringView name)
{
    return resultText(column.value(u"settings").toObject().value(name));
}

QuantLiveChartProjection::Captions QuantLiveChartProjection::captions(const std::vector<JsonObject> &columns)
{
    // Studies without a column get no entry. A MACD with settings 12, 26 and 9 is captioned
    // "MACD(12,26,9)".
    Captions out;
    if (const JsonObject *rsi = first(columns, u"rsi"))
        out.emplace(u"rsi"_s, u"RSI("_s + setting(*rsi, u"period") + u')');
    if (const JsonObject *macd = first(columns, u"macd"))
        out.emplace(u"macd"_s, u"MACD("_s + setting(*macd, u"fast") + u',' + setting(*macd, u"slow") + u','
                                   + setting(*macd, u"signal") + u')');
    return out;
}

QuantLiveChartProjection::QuantLiveChartProjection(const std::vector<JsonObject> &columns, const QList<int> &maPeriods,
                                                   std::shared_ptr<Captions> captions)
    : captions_(std::move(captions)), native_(columns)
{
    // The ports are alternative names for one value, in order of preference.
    const auto field = [](Member member, const JsonObject &column, std::initializer_list<QStringView> ports) {
        Field out{member, {}};
        for (const QStringView port : ports)
            out.keys.push_back(keyOf(column, port));
        return out;
    };
    if (const JsonObject *rsi = first(columns, u"rsi"))
        studies_.push_back({keyOf(*rsi, u"value"), -1, {field(&KLineEntity::rsi, *rsi, {u"value"})}});
    // The engine names the MACD's lines either way.
    if (const JsonObject *macd = first(columns, u"macd")) {
        studies_.push_back({keyOf(*macd, u"line"),
                            -1,
                            {field(&KLineEntity::macdLine, *macd, {u"macd_line", u"line"}),
                             field(&KLineEntity::macdSignal, *macd, {u"signal_line", u"signal"}),
                             field(&KLineEntity::macdHistogram, *macd, {u"histogram"})}});
    }
    if (const JsonObject *boll = first(columns, u"boll")) {
        studies_.push_back({keyOf(*boll, u"middle"),
                            -1,
                            {field(&KLineEntity::bollMiddle, *boll, {u"middle"}), field(&KLineEntity::bollUpper, *boll, {u"upper"}),
                             field(&KLineEntity::bollLower, *boll, {u"lower"})}});
    }
    // Tells whether `write` touches the moving averages at all; without an sma column they stay as
    // another writer left them.
    anySma_ = first(columns, u"sma") != nullptr;
    for (const int period : maPeriods) {
        const auto study = std::find_if(columns.cbegin(), columns.cend(), [&](const JsonObject &column) {
            return resultText(column.value(u"kind")) == u"sma" && setting(column, u"period") == QString::number(period);
        });
        // A period without a column keeps its slot with an empty key, so that slot i always
        // belongs to period i. The slot then resolves to -1 and shows 0.
        maKeys_.push_back(study == columns.cend() ? QString() : keyOf(*study, u"value"));
    }
    maPlaces_.assign(maKeys_.size(), -1);
    nativePlaces_.assign(native_.keys().size(), -1);
    nativeValues_.resize(native_.keys().size());
}

void QuantLiveChartProjection::resolve(const QuantLiveChartColumns *columns)
{
    // Samples of consecutive batches usually share one announcement, so comparing the address
    // spares the text lookups for nearly every candle.
    if (columns == resolvedFor_)
        return;
    resolvedFor_ = columns;
    // An empty sample has null columns. All positions then become -1, which keeps its empty value
    // array from being indexed.
    const auto place = [columns](const QString &key) { return key.isEmpty() || !columns ? -1 : columns->find(key); };
    for (Study &study : studies_) {
        study.leadPlace = place(study.lead);
        for (Field &field : study.fields) {
            field.place = -1;
            for (const QString &key : field.keys) {
                field.place = place(key);
                // The first name that the layout contains wins; later ones are not tried.
                if (field.place >= 0)
                    break;
            }
        }
    }
    for (std::size_t k = 0; k < maKeys_.size(); ++k)
        maPlaces_[k] = place(maKeys_[k]);
    for (std::size_t k = 0; k < nativePlaces_.size(); ++k)
        nativePlaces_[k] = place(native_.keys()[k]);
}

void QuantLiveChartProjection::write(KLineEntity &candle, const QuantLiveChartSample *sample)
{
    if (anySma_) {
        // A vector of the right size is refilled in place, which saves an allocation per candle.
        // Zero stands for no value here, as the slots are plain doubles.
        if (candle.maValues && candle.maValues->size() == maPlaces_.size())
            std::fill(candle.maValues->begin(), candle.maValues->end(), 0.0);
        else
            candle.maValues.emplace(maPlaces_.size(), 0.0);
    }
    // Set even when there is no sample: `QuantLiveChart::project` compares this pointer to tell
    // whether the candle still holds its last writing.
    candle.studyLabels = captions_;
    if (sample)
        resolve(sample->columns.get());
    if (!native_.empty()) {
        for (std::size_t k = 0; k < nativeValues_.size(); ++k) {
            // Without a sample `resolve` did not run, so the positions may stem from an earlier
            // one and must not be used.
            const qsizetype place = sample ? nativePlaces_[k] : -1;
            nativeValues_[k] = place < 0 ? std::nullopt : sample->values[std::size_t(place)];
        }
        native_.project(candle, nativeValues_);
    }
    if (!sample) {
        // Clears all studies, so a candle that lost its sample does not go on showing old values.
        for (const Study &study : studies_) {
            for (const Field &field : study.fields)
                (candle.*field.member).reset();
        }
        return;
    }
    // Whole optionals are copied: a value made from parts would be stored
    // and read back piecewise, which stalls the loop over many candles.
    const std::vector<std::optional<double>> &values = sample->values;
    for (const Study &study : studies_) {
        // If the lead key is not in the layout the whole study is left as it was. If the lead is
        // there but a single field is not, only that field is reset.
        if (study.leadPlace < 0)
            continue;
        for (const Field &field : study.fields) {
            if (field.place < 0)
                (candle.*field.member).reset();
            else
                candle.*field.member = values[std::size_t(field.place)];
        }
    }
    for (std::size_t i = 0; i < maPlaces_.size(); ++i) {
        // `maValues` is certain to exist here: a position of 0 or more needs an sma column, and
        // then `anySma_` had the vector filled above.
        if (maPlaces_[i] >= 0)
            (*candle.maValues)[i] = values[std::size_t(maPlaces_[i])].value_or(0.0);
    }
}

void QuantLiveChartProjection::fetch(const KLineEntity *far, const KLineEntity *near, const QuantLiveChartSample *nearSample)
{
    // The second argument announces a write, as `write` is about to store into these places.
    const auto line = [](const void *address) { __builtin_prefetch(address, 1); };
    if (far) {
        line(&far->time);
        line(&far->bollUpper);
        line(&far->rsi);
        line(&far->macdLine);
        line(&far->studyLabels);
    }
    // Unlike the lines for `far`, which only form addresses, this reads the candle itself to find
    // its vector.
    if (near && near->maValues)
        line(near->maValues->data());
    if (nearSample) {
        const std::vector<std::optional<double>> &values = nearSample->values;
        const char *bytes = reinterpret_cast<const char *>(values.data());
        // One request per 64 bytes: ten values of 16 bytes make 160 bytes and are asked for at
        // offsets 0, 64 and 128.
        for (std::size_t offset = 0; offset < values.size() * sizeof(values[0]); offset += 64)
            __builtin_prefetch(bytes + offset);
    }
}

// For a candle expected to be left alone, the captions pointer is enough, since its study fields
// will not be written.
void QuantLiveChartProjection::fetchCaptions(const KLineEntity *far)
{
    if (far)
        __builtin_prefetch(&far->studyLabels);
}

} // namespace tavrin
