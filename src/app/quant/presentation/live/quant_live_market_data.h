#pragma once

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/models/kline/kline_request_dto.h"
#include "app/dataSdk/models/kline/kline_response_dto.h"
#include "app/quant/presentation/live/quant_live_market_event.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;

using QuantLiveEventGroups = QList<QList<QuantLiveMarketEvent>>;
using QuantKlineAnswer = ApiBaseResponseModel<QList<KlineResponseDTO>>;
using QuantKlineFetch = std::function<QCoro::Task<QuantKlineAnswer>(KlineRequestDTO)>;

// The market feed of a multi-source live run: closed bars of each bars
// stream, strictly in sequence and fresh, and realtime quotes from the
// event bus. Nothing is back-filled: a stream that falls behind fails the
// poll. Times come from the clock service.
class QuantLiveMarketData {
public:
    // The model's 1 to 16 streams; writes each data node's "dataset".
    static QList<QuantLiveSource> bind(JsonObject &model);

    // The K-line request of the application API, without error notices.
    static QuantKlineFetch apiFetch(std::shared_ptr<ApiProvider> api);

    QuantLiveMarketData(QuantKlineFetch fetch, qint64 market, QList<QuantLiveSource> sources);
    ~QuantLiveMarketData();
    QuantLiveMarketData(const QuantLiveMarketData &) = delete;
    QuantLiveMarketData &operator=(const QuantLiveMarketData &) = delete;

    QCoro::Task<QuantLiveEventGroups> warmup();
    using OnEvents = std::function<void(const QList<QuantLiveMarketEvent> &)>;
    using OnError = std::function<void(std::exception_ptr)>;
    // Subscribes the quote sources' tickers under this feed's owner id.
    void listen(OnEvents onEvents, OnError onError);
    QCoro::Task<QuantLiveEventGroups> poll();
    void dispose();

    // One quote as the bus delivers it.
    void handleQuote(const MarketQuoteItem &item);

    const QString &ownerId() const;
    const QList<QuantLiveSource> &sources() const;

    // The closed bars of one bars source, oldest first, as events at their
    // close times (a later duplicate of an open time replaces the earlier);
    // StateError "行情字段不完整或产品不匹配" for a bar without its values or
    // of another product, the answer's message for a refusal.
    static QCoro::Task<QList<QuantLiveMarketEvent>> closedBars(QuantKlineFetch fetch, qint64 market,
                                                               QuantLiveSource source, qint64 limit);

    // Events in ascending time, those of one instant together.
    static QuantLiveEventGroups group(QList<QuantLiveMarketEvent> events);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tavrin
