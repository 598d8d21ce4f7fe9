#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"

#include "app/dataSdk/ws/wsHandle/frame_texts.h"
#include "app/utils/container/recycled_lists.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_plain_bytes.h"
#include "app/utils/json/json_plain_reader.h"

namespace tavrin {

namespace {

using Levels = QList<MarketQuoteDepthItem>;

// Level lists handed out with earlier books, in turn. Listeners hold a book
// for a turn of the event loop or two, and a burst of frames queues a few
// dozen books before any is delivered, so by the time a list comes round
// again its book is nearly always gone and its buffer is taken as it is.
RecycledLists<MarketQuoteDepthItem, 256> &levelLists()
{
    static thread_local RecycledLists<MarketQuoteDepthItem, 256> lists;
    return lists;
}

// A level's price from a decimal text, and the text kept when it is the
// price's own; false for a text that is no price.
bool readPriceText(QByteArrayView bytes, MarketQuoteDepthItem &level)
{
    try {
        level.price = Decimal::parse(bytes);
    } catch (const FormatException &) {
        return false;
    }
    level.priceText = plainDecimalFrameText(bytes);
    return true;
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
        text = frameText(*bytes);
    else if (value.isString())
        text = value.asString();
    else if (value.isNumber())
        text = value.asNumber().text();
    else
        return false;
    return true;
}

bool readPrice(const JsonValue &value, MarketQuoteDepthItem &level)
{
    if (const std::optional<QByteArrayView> bytes = value.textBytes())
        return readPriceText(*bytes, level);
    level.priceText = QString();
    try {
        if (value.isString())
            level.price = Decimal::parse(QStringView(value.asString()));
        else if (value.isNumber())
            level.price = Decimal::fromJsonNumber(value.asNumber());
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
    if (!price || !readPrice(*price, level))
        return false;
    const JsonValue *volume = given(object, u"volume");
    level.volume.reset();
    if (!volume)
        return true;
    QString text;
    if (!readText(*volume, text))
        return false;
    level.volume.emplace(std::move(text));
    return true;
}

std::optional<Levels> readLevels(const JsonObject &content, QStringView key)
{
    const JsonValue *value = given(content, key);
    if (!value || !value->isArray())
        return std::nullopt;
    const JsonArray &array = value->asArray();
    Levels &levels = levelLists().take(array.size());
    MarketQuoteDepthItem *level = levels.data();
    for (const JsonValue &element : array) {
        if (!readLevel(element, *level++))
            return std::nullopt;
    }
    return levels;
}

using Member = JsonPlainReader::Member;
using Kind = JsonPlainReader::Kind;

bool sameFrameKey(QByteArrayView key, QByteArrayView wanted) noexcept
{
    return key.size() == wanted.size() && sameJsonBytes(key.data(), wanted.data(), key.size());
}

// The outer object, the content, a side's list and its levels.
constexpr JsonPlainReader::Form depthFrameForm{.deepest = 4, .arrays = true};

// A depth frame of the plain form read member by member: the envelope's
// codes, the content's fields and each side's levels, read into the book
// as they come.
class PlainDepthFrame {
public:
    // False as soon as the frame proves to be anything but a plain order
    // book that reads.
    bool read(QByteArrayView utf8)
    {
        JsonPlainReader reader(utf8, depthFrameForm);
        Member member;
        while (reader.next(member)) {
            if (!take(member))
                return false;
        }
        constexpr quint32 required = action | msgType | content | market | ticker | asks | bids;
        if (!reader.complete() || !endLevel() || (seen_ & required) != required)
            return false;
        book_.asks = asks_.finished();
        book_.bids = bids_.finished();
        return true;
    }

    MarketQuoteDepth &book() { return book_; }

private:
    // The fields read, a bit each: each may come once.
    enum Field : quint32 {
        action = 1,
        msgType = 2,
        content = 4,
        market = 8,
        ticker = 16,
        asks = 32,
        bids = 64,
        time = 128,
    };
    enum LevelField : quint32 { price = 1, volume = 2 };

    // A side's kept list, its levels written over in place.
    struct Side {
        Levels *list = nullptr;
        qsizetype count = 0;

        MarketQuoteDepthItem &next()
        {
            if (count++ < list->size()) {
                MarketQuoteDepthItem &level = list->data()[count - 1];
                level.volume.reset(); // the price and its text are always written
                return level;
            }
            return list->emplaceBack();
        }
        const Levels &finished()
        {
            list->resize(count);
            return *list;
        }
    };

    static bool once(quint32 &seen, quint32 field)
    {
        if (seen & field)
            return false;
        seen |= field;
        return true;
    }

    // Members outside the content, and inside content fields that are not
    // the book's, are passed over.
    bool take(const Member &member)
    {
        switch (member.depth) {
        case 0:
            return takeEnvelope(member);
        case 1:
            return !inContent_ || takeContent(member);
        case 2:
            return !inContent_ || !side_ || startLevel(member);
        default:
            return !inContent_ || !level_ || takeLevelField(member);
        }
    }

    bool takeEnvelope(const Member &member)
    {
        if (!endLevel())
            return false;
        side_ = nullptr;
        inContent_ = false;
        if (sameFrameKey(member.key, "action"))
            return once(seen_, action) && member.kind == Kind::Number && sameFrameKey(member.text, "3");
        if (sameFrameKey(member.key, "msgType"))
            return once(seen_, msgType) && member.kind == Kind::Number && sameFrameKey(member.text, "2");
        if (sameFrameKey(member.key, "content")) {
            inContent_ = true;
            return once(seen_, content) && member.kind == Kind::Object;
        }
        return true;
    }

    bool takeContent(const Member &member)
    {
        if (!endLevel())
            return false;
        side_ = nullptr;
        if (sameFrameKey(member.key, "marketType")) {
            if (!once(seen_, market) || member.kind != Kind::Number || !member.integer)
                return false;
            const std::optional<JsonNumber> number = JsonNumber::fromText(member.text);
            const std::optional<qint64> code = number ? number->toInt64() : std::nullopt;
            book_.marketType = WireEnum<MarketTypeEnum>(code.value_or(0));
            return code.has_value();
        }
        if (sameFrameKey(member.key, "ticker")) {
            if (!once(seen_, ticker) || member.kind != Kind::String)
                return false;
            book_.ticker = recurringFrameText(member.text);
            return true;
        }
        if (sameFrameKey(member.key, "time")) {
            if (!once(seen_, time) || (member.kind != Kind::String && member.kind != Kind::Null))
                return false;
            if (member.kind == Kind::String)
                book_.time = frameText(member.text);
            return true;
        }
        const bool isAsks = sameFrameKey(member.key, "ask");
        if (isAsks || sameFrameKey(member.key, "bid")) {
            if (!once(seen_, isAsks ? asks : bids) || member.kind != Kind::Array)
                return false;
            side_ = isAsks ? &asks_ : &bids_;
            side_->list = &levelLists().take();
        }
        return true;
    }

    bool startLevel(const Member &member)
    {
        if (member.kind != Kind::Object || !endLevel())
            return false;
        level_ = &side_->next();
        levelSeen_ = 0;
        return true;
    }

    bool takeLevelField(const Member &member)
    {
        if (sameFrameKey(member.key, "price"))
            return once(levelSeen_, price) && member.kind == Kind::String && readPriceText(member.text, *level_);
        if (sameFrameKey(member.key, "volume")) {
            if (!once(levelSeen_, volume) || (member.kind != Kind::String && member.kind != Kind::Null))
                return false;
            if (member.kind == Kind::String)
                level_->volume.emplace(frameText(member.text));
        }
        return true;
    }

    // The level read so far ends: it needs its price.
    bool endLevel()
    {
        const bool complete = !level_ || (levelSeen_ & price);
        level_ = nullptr;
        return complete;
    }

    MarketQuoteDepth book_;
    quint32 seen_ = 0;
    bool inContent_ = false;
    Side asks_;
    Side bids_;
    Side *side_ = nullptr; // the side whose list is being read
    MarketQuoteDepthItem *level_ = nullptr; // the level whose fields are being read
    quint32 levelSeen_ = 0;
};

} // namespace

std::optional<MarketQuoteDepth> readCommonDepthContent(const JsonObject &content)
{
    MarketQuoteDepth depth;
    const JsonValue *market = given(content, u"marketType");
    const std::optional<qint64> code = market && market->isInteger() ? market->asNumber().toInt64() : std::nullopt;
    const JsonValue *ticker = given(content, u"ticker");
    if (!code || !ticker || !ticker->isString() || !readText(*ticker, depth.ticker))
        return std::nullopt;
    depth.marketType = WireEnum<MarketTypeEnum>(*code);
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

std::optional<MarketQuoteDepth> readPlainDepthFrame(QByteArrayView utf8)
{
    if (utf8.size() > JsonParseOptions{}.maxBytes)
        return std::nullopt;
    PlainDepthFrame frame;
    if (!frame.read(utf8))
        return std::nullopt;
    return std::move(frame.book());
}

} // namespace tavrin
