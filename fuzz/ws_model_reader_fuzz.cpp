// Every quote, depth and order frame of the realtime link is read by the
// same readers the handlers call. For any frame they must either give a
// model or fail with FormatException (never crash, hang or throw anything
// else), and a model they gave must write its JSON. A quote or a book that
// the shortcuts for plain frames read straight from the bytes must be the
// one the parse and the model's reader give.

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"
#include "app/dataSdk/ws/wsHandle/plain_quote_frame_reader.h"
#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_commission_dto.h"
#include "app/dataSdk/ws/models/order_create_fail_dto.h"
#include "app/dataSdk/ws/models/order_float_dto.h"
#include "app/dataSdk/ws/models/order_focus_close_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/dataSdk/ws/models/wallet_float_dto.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

using namespace tavrin;

[[noreturn]] void fault(const char *reader, const char *what, const JsonObject &frame)
{
    std::fprintf(stderr, "%s: %s\nframe: %s\n", reader, what, Json::compact(frame).constData());
    std::abort();
}

template <typename T>
void readFrame(const char *reader, const JsonObject &frame, const typename WsBaseModel<T>::ContentFactory &factory)
{
    try {
        const WsBaseModel<T> model = WsBaseModel<T>::fromJson(frame, factory);
        (void)Json::compact(model.toJson());
    } catch (const FormatException &) {
        // the reader's refusal
    } catch (const std::exception &error) {
        fault(reader, error.what(), frame);
    }
}

template <typename T>
void readFrame(const char *reader, const JsonObject &frame)
{
    readFrame<T>(reader, frame, &T::fromJson);
}

bool isInteger(const JsonObject &frame, QStringView key, qint64 wanted)
{
    const JsonValue *value = frame.find(key);
    return value && value->isInteger() && value->asNumber().toInt64() == wanted;
}

bool sameQuote(const MarketQuoteItem &a, const MarketQuoteItem &b, qint64 clockFrom, qint64 clockTo)
{
    const auto onClock = [&](qint64 time) { return time >= clockFrom && time <= clockTo; };
    return a.marketType == b.marketType && a.ticker == b.ticker &&
        (a.time == b.time || (onClock(a.time) && onClock(b.time))) && a.change == b.change &&
        a.percent == b.percent && a.volume == b.volume && a.number == b.number && a.high == b.high &&
        a.low == b.low && a.ask == b.ask && a.bid == b.bid && a.close == b.close && a.open == b.open &&
        a.quoteVolume == b.quoteVolume;
}

// A frame a shortcut took, as the parse reads it: it must parse to an
// object of action 3 and the shortcut's message type.
JsonObject takenFrame(QByteArrayView bytes, const char *shortcut, qint64 msgType)
{
    const JsonObject none;
    JsonObject frame;
    try {
        frame = Json::parse(bytes).asObject();
    } catch (const std::exception &) {
        fault(shortcut, "taken, but it does not parse to an object", none);
    }
    if (!isInteger(frame, u"action", 3) || !isInteger(frame, u"msgType", msgType))
        fault(shortcut, "taken, but not a frame of its type", frame);
    return frame;
}

// The shortcut takes only frames that the parse takes as a quote of
// action 3 and type 0, and reads the same quote from them.
void compareShortcut(QByteArrayView bytes)
{
    const qint64 clockFrom = QDateTime::currentMSecsSinceEpoch();
    const std::optional<MarketQuoteItem> shortcut = readPlainQuoteFrame(bytes);
    if (!shortcut)
        return;
    const JsonObject frame = takenFrame(bytes, "plain quote frame", 0);
    MarketQuoteItem full;
    try {
        full = WsBaseModel<MarketQuoteItem>::contentFromJson(
            frame, [](const JsonObject &content) { return MarketQuoteItem::fromJson(content); });
    } catch (const std::exception &) {
        fault("plain quote frame", "taken, but the quote's reader refuses it", frame);
    }
    if (!sameQuote(*shortcut, full, clockFrom, QDateTime::currentMSecsSinceEpoch()))
        fault("plain quote frame", "read otherwise than the quote's reader reads it", frame);
}

// The depth shortcut takes only frames that the parse takes as a book of
// action 3 and type 2, and reads the same book, each price's kept text
// its value's own.
void compareDepthShortcut(QByteArrayView bytes)
{
    const std::optional<MarketQuoteDepth> shortcut = readPlainDepthFrame(bytes);
    if (!shortcut)
        return;
    const JsonObject frame = takenFrame(bytes, "plain depth frame", 2);
    MarketQuoteDepth full;
    try {
        full = WsBaseModel<MarketQuoteDepth>::contentFromJson(frame, &MarketQuoteDepth::fromJson);
    } catch (const std::exception &) {
        fault("plain depth frame", "taken, but the book's reader refuses it", frame);
    }
    if (shortcut->marketType != full.marketType || shortcut->ticker != full.ticker || shortcut->asks != full.asks ||
        shortcut->bids != full.bids || shortcut->time != full.time)
        fault("plain depth frame", "read otherwise than the book's reader reads it", frame);
    for (const QList<MarketQuoteDepthItem> *side : {&shortcut->asks, &shortcut->bids}) {
        for (const MarketQuoteDepthItem &level : *side) {
            if (level.priceString() != level.price.toString())
                fault("plain depth frame", "a price kept a text other than its value's", frame);
        }
    }
}

// Unreadable frames are reported to the log; the fuzzer meets thousands.
void quiet(Log::Level, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Log::setSink(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    compareShortcut(bytes);
    compareDepthShortcut(bytes);
    JsonValue decoded;
    try {
        decoded = Json::parse(bytes);
    } catch (const FormatException &) {
        return 0;
    }
    if (!decoded.isObject())
        return 0;
    const JsonObject &frame = decoded.asObject();
    // A fixed "now": a quote without a readable time takes it.
    const NowSource now = [] { return QDateTime::fromMSecsSinceEpoch(0); };
    readFrame<MarketQuoteItem>("MarketQuoteItem", frame,
                               [&now](const JsonObject &content) { return MarketQuoteItem::fromJson(content, now); });
    readFrame<MarketQuoteDepth>("MarketQuoteDepth", frame);
    readFrame<OrderCreateFailDTO>("OrderCreateFailDTO", frame);
    readFrame<OrderCloseSuccessDTO>("OrderCloseSuccessDTO", frame);
    readFrame<OrderFocusCloseDTO>("OrderFocusCloseDTO", frame);
    readFrame<OrderFloatDTO>("OrderFloatDTO", frame);
    readFrame<WalletFloatDTO>("WalletFloatDTO", frame);
    readFrame<OrderReducedDTO>("OrderReducedDTO", frame);
    readFrame<OrderCommissionDTO>("OrderCommissionDTO", frame);
    return 0;
}
