#include "backend/endpoints/app/market_endpoints.h"

#include "backend/demo/backend_state.h"
#include "app/utils/clock/clock.h"
#include "backend/demo/demo_candles.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_reference_data.h"
#include "backend/demo/ticker_list_faults.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_codes.h"
#include "backend/server/refusal_quote.h"

#include <QDateTime>

namespace tavrin {

namespace {

constexpr qint64 indicesMarket = 6;
constexpr qint64 maxCandles = 1000;
// The instrument catalogue of the quant data import reads 200 a page.
constexpr qint64 maxTickersPerPage = 200;

// Quotes are the live market's.
const DemoInstrument &instrumentOf(const AppCall &call, const RequestFields &fields)
{
    const QString ticker = fields.requiredText(u"ticker");
    const DemoInstrument *instrument = call.state.market.find(ticker);
    if (!instrument)
        throw AppRefusal{BackendCode::unknownTicker, QStringLiteral("Unknown instrument %1").arg(refusalQuote(ticker)), 200};
    return *instrument;
}

JsonArray listOf(const AppCall &call, const std::function<bool(const DemoInstrument &)> &wanted)
{
    JsonArray items;
    for (const DemoInstrument &instrument : call.state.market.all()) {
        if (wanted(instrument))
            items.append(instrument.listItemJson());
    }
    return items;
}

JsonValue tickerList(const AppCall &call)
{
    const AppPage page = AppPage::read(call, maxTickersPerPage);
    const std::optional<qint64> market = page.queryFields().integer(u"marketType");
    const TickerListFaults faults = TickerListFaults::of(call.state);
    if (market && market == faults.failingMarket)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("The instrument list of this market is unavailable"), 500};
    if (market && market == faults.emptyMarket)
        return page.of(JsonArray());
    return page.of(listOf(call, [&](const DemoInstrument &i) { return !market || i.market == *market; }));
}

JsonValue searchTicker(const AppCall &call)
{
    const RequestFields body = call.body();
    const QString keyword = body.text(u"keyword").value_or(QString()).trimmed();
    const JsonArray found = listOf(call, [&](const DemoInstrument &i) {
        return !keyword.isEmpty()
               && (i.ticker.contains(keyword, Qt::CaseInsensitive) || i.name.contains(keyword, Qt::CaseInsensitive));
    });
    const qint64 page = body.integer(u"page").value_or(0);
    const qint64 pageSize = body.integer(u"pageSize").value_or(0);
    if (page < 1 || pageSize < 1)
        return found;
    AppPage slice;
    slice.page = page;
    slice.pageSize = pageSize;
    return slice.of(found).value(u"items");
}

JsonValue klineList(const AppCall &call)
{
    const RequestFields body = call.body();
    const DemoInstrument &instrument = instrumentOf(call, body);
    const std::optional<DemoBarPeriod> period = DemoBarPeriod::of(body.text(u"interval").value_or(QString()));
    if (!period)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("Unknown candle period"), 200};
    const qint64 limit = body.integer(u"limit").value_or(0);
    if (limit < 1 || limit > maxCandles)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"limit\" must be 1 to %1").arg(maxCandles), 200};
    const qint64 now = Clock::current().nowMs();
    return DemoCandles::candles(instrument, *period, body.epochMs(u"startTime").value_or(now), now, limit);
}

JsonValue favouriteList(const AppCall &call)
{
    const std::optional<qint64> market = call.body().integer(u"marketType");
    JsonArray items;
    for (const QString &ticker : call.account().profile.favourites) {
        const DemoInstrument *instrument = call.state.market.find(ticker);
        if (instrument && (!market || instrument->market == *market))
            items.append(instrument->listItemJson());
    }
    return items;
}

JsonValue setFavourite(const AppCall &call, bool favourite)
{
    const DemoInstrument &instrument = instrumentOf(call, call.body());
    QStringList &favourites = call.account().profile.favourites;
    favourites.removeAll(instrument.ticker);
    if (favourite)
        favourites.append(instrument.ticker);
    return true;
}

JsonValue tickerNews(const AppCall &call)
{
    const AppPage page = AppPage::read(call);
    return page.of(DemoReferenceData::tickerNews(instrumentOf(call, page.queryFields()).ticker));
}

} // namespace

void MarketEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("market/ticker-list"), tickerList);
    app.signedIn(QStringLiteral("market/ticker-detail"), [](const AppCall &call) {
        const DemoInstrument &instrument = instrumentOf(call, call.body());
        return instrument.detailJson(call.account().profile.favourites.contains(instrument.ticker));
    });
    app.signedIn(QStringLiteral("market/search-ticker"), searchTicker);
    app.signedIn(QStringLiteral("market/kline-list"), klineList);
    app.signedIn(QStringLiteral("market/recommended-index-list"), [](const AppCall &call) {
        return listOf(call, [](const DemoInstrument &i) { return i.market == indicesMarket; });
    });
    app.signedIn(QStringLiteral("market/favorite-list"), favouriteList);
    app.signedIn(QStringLiteral("market/favorite-ticker"), [](const AppCall &call) { return setFavourite(call, true); });
    app.signedIn(QStringLiteral("market/unfavorite-ticker"),
                 [](const AppCall &call) { return setFavourite(call, false); });
    app.signedIn(QStringLiteral("market/ticker-news-list"), tickerNews);
}

} // namespace tavrin
