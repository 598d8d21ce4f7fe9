/*
 * Turns the samples of a live session into one column history per stream, plus a step index that
 * ties the streams together. step() sends each sample to appendBar() or appendQuote(), which parse
 * the decimals before they grow the stream, and then records the index of each stream's newest
 * value. view() lends those indices to the indicators, and truncate() reads them to find how many
 * values to keep. A stream gains at most one value a step, a rule that forget() and view() both
 * rest on.
 */
#include "quant_engine/strategy/live_streams.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/parameter_reader.h"

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Never returns, so a caller can go on after the branch as if its check had passed.
[[noreturn]] void refuseSample(const char *code, const QString &path)
{
    throw EngineFailure(QString::fromLatin1(code), path);
}

void sampleDecimal(const JsonObject &values, const QString &key, const QString &path, mpz_class &out)
{
    const QString at = ParameterReader::join(path, key);
    if (!FixedDecimal::parse(ParameterReader::text(ParameterReader::required(values, key, path), at), out))
        refuseSample("invalid_value", at);
}

// A value that may be absent (a quote's ask or bid): false then.
bool optionalSampleDecimal(const JsonObject &values, const QString &key, const QString &path, mpz_class &out)
{
    // Only a missing key counts as absent: one that is there goes through the same parse and is
    // refused if it is no decimal.
    if (!values.contains(key))
        return false;
    sampleDecimal(values, key, path, out);
    return true;
}

// A bar's open time is not sent: the millisecond before its close stands
// for it, which puts the bar in the calendar period it belongs to (VWAP's
// anchors). A quote's is its own time.
void growStream(FrozenBars &bars, qint64 timeNs, qint64 openMs)
{
    // The columns and both time lists grow together, so one index reads the same row in all of
    // them. The caller still has to set the new row's numbers.
    const qsizetype size = bars.size() + 1;
    for (Series &series : bars.values)
        series.resize(size);
    bars.closeNs.push_back(timeNs);
    bars.openMs.push_back(openMs);
}

} // namespace

LiveStreams::LiveStreams(const std::vector<LiveStreamSource> &sources)
    : sources_(sources)
    , values_(sources.size())
    , atStep_(sources.size())
{
}

void LiveStreams::reserve(qsizetype more, const QString &path) const
{
    // Exactly maxSteps is accepted: with 199990 steps held, 10 more pass and 11 are refused.
    if (heldSteps() + more > maxSteps)
        refuseSample("request_quota", path);
}

void LiveStreams::forget(qsizetype keep)
{
    // A kept step never points at a dropped value: since the oldest kept step a stream has gained
    // at most keep - 1 values, so its index there is at least its size less keep. With 1000 steps
    // and keep 300, steps 700 to 999 stay.
    for (size_t stream = 0; stream < sources_.size(); ++stream) {
        FrozenBars &values = values_[stream];
        const qsizetype before = values.size() - keep;
        for (Series &series : values.values)
            series.forget(before);
        values.closeNs.forget(before);
        values.openMs.forget(before);
        atStep_[stream].forget(steps() - keep);
    }
    stepNs_.forget(steps() - keep);
}

void LiveStreams::truncate(qsizetype steps)
{
    for (size_t stream = 0; stream < sources_.size(); ++stream) {
        // The index at the last kept step plus one is the count of values; a stream still empty
        // then has -1, which gives 0. Values of a step refused before its indices were recorded
        // lie past that count, so truncate(steps()) removes them too.
        const qsizetype keep = steps == 0 ? 0 : atStep_[stream][size_t(steps - 1)] + 1;
        FrozenBars &values = values_[stream];
        for (Series &series : values.values)
            series.shrink(keep);
        values.closeNs.resize(size_t(keep));
        values.openMs.resize(size_t(keep));
        atStep_[stream].resize(size_t(steps));
    }
    stepNs_.resize(size_t(steps));
}

void LiveStreams::step(qint64 timeNs, const std::vector<LiveSample> &samples, const QString &timePath)
{
    std::vector<bool> seen(sources_.size(), false);
    for (const LiveSample &sample : samples) {
        const size_t stream = size_t(sample.stream);
        if (sources_[stream].quotes)
            appendQuote(sample.stream, timeNs, sample, seen[stream], timePath);
        else if (seen[stream])
            refuseSample("invalid_value", timePath);
        else
            appendBar(sample.stream, timeNs, sample, timePath);
        seen[stream] = true;
    }
    stepNs_.push_back(timeNs);
    // A stream that did not move repeats its index. If only stream 0 moves at step 0 and only
    // stream 1 at step 1, their rows are 0, 0 and -1, 0.
    for (size_t stream = 0; stream < sources_.size(); ++stream)
        atStep_[stream].push_back(values_[stream].size() - 1);
}

void LiveStreams::appendBar(int stream, qint64 timeNs, const LiveSample &sample, const QString &timePath)
{
    FrozenBars &bars = values_[size_t(stream)];
    if (!bars.closeNs.empty() && timeNs <= bars.closeNs.back())
        refuseSample("invalid_value", timePath);
    static const QString fields[] = {u"open"_s, u"high"_s, u"low"_s, u"close"_s, u"volume"_s};
    mpz_class parsed[5];
    // All five fields are parsed before the stream grows, so a bad one leaves no half-filled row.
    for (int column = 0; column < 5; ++column)
        sampleDecimal(*sample.values, fields[column], sample.valuesPath, parsed[column]);
    // A close at 60000000000 ns gives 59999 ms, so a bar closing at midnight counts to the day
    // just ended.
    growStream(bars, timeNs, timeNs / 1000000 - 1);
    for (int column = 0; column < 5; ++column)
        bars.values[size_t(column)].set(bars.size() - 1, parsed[column]);
}

void LiveStreams::appendQuote(int stream, qint64 timeNs, const LiveSample &sample, bool replace, const QString &timePath)
{
    FrozenBars &quotes = values_[size_t(stream)];
    if (!quotes.closeNs.empty() && timeNs < quotes.closeNs.back())
        refuseSample("invalid_value", timePath);
    // close, ask, bid and mid; a quote without ask or bid has them at its
    // close, and mid is halfway (cut toward zero at the working scale).
    mpz_class parsed[4];
    sampleDecimal(*sample.values, u"close"_s, sample.valuesPath, parsed[0]);
    if (!optionalSampleDecimal(*sample.values, u"ask"_s, sample.valuesPath, parsed[1]))
        parsed[1] = parsed[0];
    if (!optionalSampleDecimal(*sample.values, u"bid"_s, sample.valuesPath, parsed[2]))
        parsed[2] = parsed[0];
    if (!optionalSampleDecimal(*sample.values, u"mid"_s, sample.valuesPath, parsed[3])) {
        // Ask 1.02 and bid 1.01 give 1.015; an odd sum of 3 units gives 1.
        parsed[3] = parsed[1] + parsed[2];
        mpz_tdiv_q_2exp(parsed[3].get_mpz_t(), parsed[3].get_mpz_t(), 1);
    }
    // A replacing quote keeps the row, its times and its zero volume; only the four prices below
    // change.
    if (!replace) {
        growStream(quotes, timeNs, timeNs / 1000000);
        quotes.values[4].set(quotes.size() - 1, mpz_class(0));
    }
    for (int column = 0; column < 4; ++column)
        quotes.values[size_t(column)].set(quotes.size() - 1, parsed[column]);
}

IndicatorStreams LiveStreams::view(const LiveModel &model) const
{
    IndicatorStreams view;
    // The view points into this object's own members, so it must not outlive it.
    view.ofNode.assign(model.streamOfNode.size(), nullptr);
    for (size_t node = 0; node < model.streamOfNode.size(); ++node) {
        if (model.streamOfNode[node] >= 0)
            view.ofNode[node] = &values_[size_t(model.streamOfNode[node])];
    }
    // With one stream and as many values as steps, value n belongs to step n and no alignment is
    // needed.
    const bool oneValueAStep = sources_.size() == 1 && values_.front().size() == steps();
    if (!oneValueAStep) {
        for (size_t stream = 0; stream < sources_.size(); ++stream)
            view.steps.emplace_back(&values_[stream], &atStep_[stream]);
    }
    return view;
}

} // namespace tavrin
