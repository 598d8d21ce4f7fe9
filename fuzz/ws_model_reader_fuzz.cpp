// Every quote, depth and order frame of the realtime link is read by the
// same readers the handlers call. For any frame they must either give a
// model or fail with FormatException (never crash, hang or throw anything
// else), and a model they gave must write its JSON.

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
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
    JsonValue decoded;
    try {
        decoded = Json::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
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
