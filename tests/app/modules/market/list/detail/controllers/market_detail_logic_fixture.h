#pragma once

#include "app/data/providers/api_provider_fixture.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/services/page/page_service.h"
#include "app/utils/event_bus/event_bus.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace tavrin::test {

// A detail logic against the local back end: the test serves each API path
// it needs (every request is recorded), the page service knows a maker whose
// forex and crypto markets have depth, whose spot market lists no leverage
// and whose forex leverages are 100 and 50, and both coins are supported.
// Subscriptions go to a registry of the test's own; result dialogs and
// toasts are recorded.
class MarketDetailLogicFixture : public ApiProviderFixture {
protected:
    static inline const QString detailPath = QStringLiteral("/app-api/v1/market/ticker-detail");
    static inline const QString newsPath = QStringLiteral("/app-api/v1/market/ticker-news-list");
    static inline const QString rankPath = QStringLiteral("/app-api/v1/pilot/total-rank-list-by-ticker");
    static inline const QString favouritePath = QStringLiteral("/app-api/v1/market/favorite-ticker");
    static inline const QString unfavouritePath = QStringLiteral("/app-api/v1/market/unfavorite-ticker");
    static inline const QString createPath = QStringLiteral("/app-api/v1/order/create-order");

    void SetUp() override;
    void TearDown() override;

    // Serves the path with the JSON text.
    void answer(const QString &path, const char *json) { serve("POST", path, jsonAnswer(QByteArray(json))); }
    // Serves the path by a function of the request body.
    void answerBy(const QString &path, std::function<QByteArray(const JsonObject &body)> reply);
    // The bodies the path received, in order.
    QList<JsonObject> bodiesOf(const QString &path) const;

    // A logic for the row, made active as its route is pushed, registered
    // as the page does (which starts it).
    std::shared_ptr<MarketDetailLogic> open(MarketType market, const QString &ticker, MarketListItem row = {});
    // The same, with its set-up run to its end.
    std::shared_ptr<MarketDetailLogic> openLoaded(MarketType market, const QString &ticker, MarketListItem row = {});

    // Delivers every event fired before this call (a marker fired last
    // comes back last).
    static void drainBus();

    const TradeResultDialogValue &dialogOf(MarketDetailLogic &logic) const
    {
        return logic.tradeResultDialog().value().value();
    }

    std::shared_ptr<PageService> pages;
    MarketSubscriptionRegistry registry;
    int syncs = 0;
    std::shared_ptr<RecordingTradeResultPresenter> presenter = std::make_shared<RecordingTradeResultPresenter>();
    QStringList toasts;
    QStringList tradeHomes;
};

} // namespace tavrin::test
