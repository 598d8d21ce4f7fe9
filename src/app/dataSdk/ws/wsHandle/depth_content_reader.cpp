#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_text_block.h"

#include <array>

namespace tavrin {

namespace {

using Levels = QList<MarketQuoteDepthItem>;

// Level lists handed out with earlier books, in turn. Listeners hold a book
// for a turn of the event loop or two, and a burst of frames queues a few
// dozen books before any is delivered, so by the time a list comes round
// again its book is nearly always gone and its buffer is taken as it is.
class LevelBuffers {
public:
    // A list of size levels to fill, unshared; a copy of it goes out.
    Levels &take(qsizetype size)
    {
        Levels &spare = ring_[next_];
        next_ = (next_ + 1) % ring_.size();
        if (!spare.isDetached())
            spare = Levels(); // still held by a listener: let it keep that one
        spare.resize(size);
        return spare;
    }

private:
    std::array<Levels, 256> ring_;
    std::size_t next_ = 0;
};

LevelBuffers &levelBuffers()
{
    static thread_local LevelBuffers buffers;
    return buffers;
}

// A frame's texts share blocks, as the parser's do.
QString blockText(QByteArrayView bytes)
{
    static thread_local JsonTextBlock blocks;
    return blocks.fromLatin1(bytes.data(), bytes.size());
}

// The value under key, when present and not null (as the model reader
// looks it up).
const JsonValue *given(const JsonObject &object, QStringView key)
{
    const JsonValue *value = object.find(key);
    return value && !value->isNull() ? value : nullptr;
}

// A text field's value as the model reader gives it, for strings and
// numbers; false for another kind of value.
bool readText(const JsonValue &value, QString &text)
{
    if (const std::optional<QByteArrayView> bytes = value.textBytes())
        text = blockText(*bytes);
    else if (value.isString())
        text = value.asString();
    else if (value.isNumber())
        text = value.asNumber().text();
    else
        return false;
    return true;
}

bool readPrice(const JsonValue &value, Decimal &price)
{
    try {
        if (const std::optional<QByteArrayView> bytes = value.textBytes())
            price = Decimal::parse(*bytes);
        else if (value.isString())
            price = Decimal::parse(QStringView(value.asString()));
        else if (value.isNumber())
            price = Decimal::fromJsonNumber(value.asNumber());
        else
            return false;
    } catch (const FormatException &) {
        return false;
    }
    return true;
}

bool readLevel(const JsonValue &element, MarketQuoteDepthItem &level)
{
    if (!element.isObject())
        return false;
    const JsonObject &object = element.asObject();
    const JsonValue *price = given(object, u"price");
    if (!price || !readPrice(*price, level.price))
        return false;
    const JsonValue *volume = given(object, u"volume");
    if (!volume) {
        level.volume.reset();
        return true;
    }
    if (!level.volume)
        level.volume.emplace();
    return readText(*volume, *level.volume);
}

std::optional<Levels> readLevels(const JsonObject &content, QStringView key)
{
    const JsonValue *value = given(content, key);
    if (!value || !value->isArray())
        return std::nullopt;
    const JsonArray &array = value->asArray();
    Levels &levels = levelBuffers().take(array.size());
    MarketQuoteDepthItem *level = levels.data();
    for (const JsonValue &element : array) {
        if (!readLevel(element, *level++))
            return std::nullopt;
    }
    return levels;
}

} // namespace

std::optional<MarketQuoteDepth> readCommonDepthContent(const JsonObject &content)
{
    MarketQuoteDepth depth;
    const JsonValue *market = given(content, u"marketType");
    const std::optional<qint64> code = market && market->isInteger() ? market->asNumber().toInt64() : std::nullopt;
    const JsonValue *ticker = given(content, u"ticker");
    if (!code || !ticker || !ticker->isString() || !readText(*ticker, depth.ticker))
        return std::nullopt;
    depth.marketType = *code;
    std::optional<Levels> asks = readLevels(content, u"ask");
    if (!asks)
        return std::nullopt;
    std::optional<Levels> bids = readLevels(content, u"bid");
    if (!bids)
        return std::nullopt;
    depth.asks = std::move(*asks);
    depth.bids = std::move(*bids);
    if (const JsonValue *time = given(content, u"time")) {
        if (!readText(*time, depth.time.emplace()))
            return std::nullopt;
    }
    return depth;
}

} // namespace tavrin
