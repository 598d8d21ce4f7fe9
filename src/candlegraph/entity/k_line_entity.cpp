#include "candlegraph/entity/k_line_entity.h"

#include "app/utils/memory/huge_page_advice.h"
#include "candlegraph/utils/double_text.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// A new read-only object with the same content, so that the copy never
// shares a mutable container with its source.
template <typename T>
std::shared_ptr<const T> readOnlyCopy(const std::shared_ptr<const T> &source)
{
    return source ? std::make_shared<const T>(*source) : nullptr;
}

// JSON carries no NaN or infinity: such a price is written as null rather
// than failing the whole candle.
JsonValue jsonNumber(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    return JsonNumber::fromDouble(value);
}

JsonValue jsonNumber(const std::optional<double> &value)
{
    return value ? jsonNumber(*value) : JsonValue();
}

QString text(const std::optional<double> &value)
{
    return value ? doubleText(*value) : QStringLiteral("null");
}

} // namespace

KLineEntity KLineEntity::fromCustom(qint64 time, double open, double high, double low, double close, double vol,
                                    std::optional<double> amount)
{
    KLineEntity candle;
    candle.time = time;
    candle.open = open;
    candle.high = high;
    candle.low = low;
    candle.close = close;
    candle.vol = vol;
    candle.amount = amount;
    return candle;
}

KLineEntity KLineEntity::copy(const KLineEntity &source)
{
    KLineEntity candle;
    candle.open = source.open;
    candle.close = source.close;
    candle.high = source.high;
    candle.low = source.low;
    candle.vol = source.vol;
    candle.amount = source.amount;
    candle.time = source.time;
    candle.easingTo = source.easingTo;

    // Value containers are held by value: the copy owns its own maps and
    // lists, and a change to one candle never shows in the other.
    candle.professionalValues = source.professionalValues;
    candle.oscillatorValues = source.oscillatorValues;
    candle.macdValues = source.macdValues;
    candle.maValues = source.maValues;
    candle.rsiByPeriod = source.rsiByPeriod;
    candle.extras = readOnlyCopy(source.extras);

    // The configuration lists are read-only and their entries immutable,
    // so the copy may hold the same list objects.
    candle.professionalConfigurations = source.professionalConfigurations;
    candle.oscillatorConfigurations = source.oscillatorConfigurations;
    candle.macdConfigurations = source.macdConfigurations;

    candle.bollUpper = source.bollUpper;
    candle.bollMiddle = source.bollMiddle;
    candle.bollLower = source.bollLower;
    candle.volumeMa5 = source.volumeMa5;
    candle.volumeMa10 = source.volumeMa10;
    candle.macdLine = source.macdLine;
    candle.macdSignal = source.macdSignal;
    candle.macdHistogram = source.macdHistogram;
    candle.kdjK = source.kdjK;
    candle.kdjD = source.kdjD;
    candle.kdjJ = source.kdjJ;
    candle.rsi = source.rsi;
    candle.williamsR = source.williamsR;
    candle.cci = source.cci;

    // Shared with the source on purpose: the labels and the strategy values
    // of one calculation belong to the whole list.
    candle.studyLabels = source.studyLabels;
    candle.strategyIndicatorValues = source.strategyIndicatorValues;
    candle.strategyIndicatorCaption = source.strategyIndicatorCaption;
    // change and ratio stay absent.
    return candle;
}

JsonObject KLineEntity::toJson() const
{
    JsonObject json;
    json.reserve(9);
    json.append(QStringLiteral("time"), time);
    json.append(QStringLiteral("open"), jsonNumber(open));
    json.append(QStringLiteral("close"), jsonNumber(close));
    json.append(QStringLiteral("high"), jsonNumber(high));
    json.append(QStringLiteral("low"), jsonNumber(low));
    json.append(QStringLiteral("vol"), jsonNumber(vol));
    json.append(QStringLiteral("amount"), jsonNumber(amount));
    json.append(QStringLiteral("ratio"), nullptr);
    json.append(QStringLiteral("change"), nullptr);
    return json;
}

QString KLineEntity::toString() const
{
    return QStringLiteral("MarketModel{open: ") + doubleText(open) + QStringLiteral(", high: ") + doubleText(high)
        + QStringLiteral(", low: ") + doubleText(low) + QStringLiteral(", close: ") + doubleText(close)
        + QStringLiteral(", vol: ") + doubleText(vol) + QStringLiteral(", time: ") + QString::number(time)
        + QStringLiteral(", amount: ") + text(amount) + QStringLiteral(", ratio: ") + text(ratio)
        + QStringLiteral(", change: ") + text(change) + u'}';
}

void fillWithNewCandles(std::span<std::shared_ptr<KLineEntity>> out)
{
    // About 6 MB a block: few allocations, and a candle kept on its own
    // (a selection, a marker) holds no more than its block.
    constexpr size_t kBlock = 8192;
    for (size_t first = 0; first < out.size(); first += kBlock) {
        const size_t count = std::min(kBlock, out.size() - first);
        auto block = std::make_shared<std::vector<KLineEntity>>();
        block->reserve(count);
        adviseHugePages(block->data(), count * sizeof(KLineEntity));
        block->resize(count);
        for (size_t i = 0; i < count; ++i)
            out[first + i] = std::shared_ptr<KLineEntity>(block, block->data() + i);
    }
}

} // namespace tavrin
