/*
 * Reads the broker's markets and instruments through the API client and hands candle downloads on
 * to QuantBrokerCandleDownload. The public operations wrap their work in a lambda for
 * HttpUtil::runWithSilentErrors and resolve the client inside it. The reading coroutines take the
 * client by value, so it stays alive while they are suspended even if the QuantBrokerMarketData
 * object is gone. Both lists are built locally, so a failure part way hands out no partial list.
 */
#include "app/quant/adapters/broker/quant_broker_market_data.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/quant/adapters/broker/quant_broker_candle_download.h"
#include "app/quant/adapters/broker/quant_broker_envelope.h"
#include "app/utils/container/dependency_container.h"

#include <QHash>

namespace tavrin {

namespace {

constexpr qint64 kTickersPerPage = 200;
// Bounds the paging loop: at 200 items a page, a listing may reach 200000 items before readTickers
// gives up.
constexpr qint64 kMaxTickerPages = 1000;

// The market type named exactly by the text ("forex", ... "indices").
std::optional<MarketTypeEnum> marketTypeEnumFromValue(QStringView text)
{
    // The comparison is case-sensitive, which is why readMarkets lower-cases the server's text
    // first.
    for (const MarketTypeEnum type : enumMembers<MarketTypeEnum>()) {
        if (name(type) == text)
            return type;
    }
    return std::nullopt;
}

QCoro::Task<QList<QuantBrokerMarket>> readMarkets(std::shared_ptr<ApiProvider> api)
{
    auto call = api->publicGetMakerInfo();
    const MakerInfoDTO info = brokerData(co_await std::move(call));
    QList<QuantBrokerMarket> markets;
    for (const QString &listed : info.market.value_or(QStringList())) {
        const QString code = listed.toLower();
        const std::optional<MarketTypeEnum> type = marketTypeEnumFromValue(code);
        // A market without a matching enum member is left out rather than failing the whole list.
        if (!type)
            continue;
        const qint64 marketType = value(*type);
        // The first listing of a type wins, so "Forex" followed by "forex" gives one entry.
        const bool known = std::any_of(markets.cbegin(), markets.cend(),
                                       [&](const QuantBrokerMarket &m) { return m.marketType == marketType; });
        if (!known)
            markets.append(QuantBrokerMarket{marketType, code, label(*type).toString()});
    }
    co_return markets;
}

QCoro::Task<QList<QuantBrokerTicker>> readTickers(std::shared_ptr<ApiProvider> api, QuantBrokerMarket market)
{
    // Codes keep the place where they were first listed; a later item of a
    // known code replaces its value there.
    QList<QuantBrokerTicker> tickers;
    // Maps a ticker code to its index in tickers; the indexes stay valid because the list is only
    // appended to or overwritten in place.
    QHash<QString, qsizetype> places;
    qint64 listed = 0;
    for (qint64 page = 1; page <= kMaxTickerPages; ++page) {
        PageQuery<TickerListQueryDTO> query{.page = page, .pageSize = kTickersPerPage, .query = {.marketType = WireEnum<MarketTypeEnum>(market.marketType)}};
        auto call = api->marketGetTickerList(query);
        const PageResultTotal<TickerListItemDTO> result = brokerData(co_await std::move(call));
        const qsizetype before = tickers.size();
        for (const TickerListItemDTO &item : result.items) {
            // An item that names no market is accepted; one that names another market is dropped.
            if (!item.ticker || item.ticker->isEmpty() || (item.market && *item.market != market.marketType))
                continue;
            QuantBrokerTicker ticker{*item.ticker, item.name.value_or(QString())};
            const auto place = places.constFind(ticker.ticker);
            if (place != places.cend()) {
                tickers[*place] = std::move(ticker);
            } else {
                // The size before the append is the index the new item will get. The insert also
                // has to come before the move, which gives the ticker's text away.
                places.insert(ticker.ticker, tickers.size());
                tickers.append(std::move(ticker));
            }
        }
        // Dropped and repeated items count as well, because the sum is compared with the server's
        // total. With a total of 450, the sums are 200, 400 and 450, and the third page ends the
        // loop.
        listed += result.items.size();
        if (listed >= result.total)
            co_return tickers;
        // More items are due but this page brought no new code, as with an empty or repeated page,
        // so paging stops here instead of running on to the page bound.
        if (tickers.size() == before)
            throw StateError(QString::fromUtf8("经纪商产品列表分页未完成，请重试"));
    }
    throw StateError(QString::fromUtf8("经纪商产品列表过大，请重试"));
}

} // namespace

QuantBrokerMarketData::QuantBrokerMarketData(std::shared_ptr<ApiProvider> api)
    : api_(std::move(api))
{
}

std::shared_ptr<ApiProvider> QuantBrokerMarketData::client(const std::shared_ptr<ApiProvider> &api)
{
    return api ? api : DependencyContainer::instance().find<ApiProvider>();
}

QCoro::Task<QList<QuantBrokerMarket>> QuantBrokerMarketData::markets() const
{
    // The client is looked up inside the operation, so that a missing one
    // fails the operation rather than the call.
    return HttpUtil::runWithSilentErrors([api = api_] { return readMarkets(client(api)); });
}

QCoro::Task<QList<QuantBrokerTicker>> QuantBrokerMarketData::tickers(QuantBrokerMarket market) const
{
    return HttpUtil::runWithSilentErrors(
        [api = api_, market = std::move(market)] { return readTickers(client(api), market); });
}

QCoro::Task<QuantBrokerDownload> QuantBrokerMarketData::download(QuantBrokerImportRequest request,
                                                                StopTest stopped) const
{
    return HttpUtil::runWithSilentErrors(
        [api = api_, request = std::move(request), stopped = std::move(stopped)] {
            return QuantBrokerCandleDownload::run(client(api), request, stopped);
        });
}

} // namespace tavrin
