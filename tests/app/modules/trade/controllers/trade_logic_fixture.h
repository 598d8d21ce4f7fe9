#pragma once

#include "app/data/providers/api_provider_fixture.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace tavrin::test {

class FixedCoinNames final : public CoinNicknameSource {
public:
    QString getCoinNickname(CoinTypeEnum coin) const override
    {
        return coin == CoinTypeEnum::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
    }
};

// The trade controllers against the local back end on a virtual clock: the
// test serves each API path it needs (every request is recorded), the
// maker's market menu is `menu` (all seven markets at first; `setMenu`
// loads another), both coins are supported, and the process's container
// holds the API client, the user store, the page service and a wallet
// service (USDT).
class TradeLogicFixture : public ApiProviderFixture {
public:
    static QByteArray envelope(const QByteArray &data) { return R"({"code":0,"msg":"","data":)" + data + "}"; }

protected:
    void SetUp() override
    {
        ApiProviderFixture::SetUp();
        KeyValueStore::resetDefaultContainerForTesting();
        runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("default-store.json"))));
        DependencyContainer &shared = DependencyContainer::instance();
        shared.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
        shared.put<UserInfoService>(users);
        answerBy(QStringLiteral("/app-api/v1/public/get-maker-info"), [this](const JsonObject &) {
            JsonArray markets;
            for (const QString &market : menu)
                markets.append(market);
            return envelope(R"({"makerInfo":{"id":"m-1","shortName":"Prime","logo":"https://maker.test/logo.png"},"market":)"
                            + Json::compact(markets) + "}");
        });
        answer(QStringLiteral("/app-api/v1/public/get-support-coin"),
               envelope(R"({"usd":{"status":true,"nickname":"USD"},"usdt":{"status":true,"nickname":"USDT"}})"));
        answerBy(QStringLiteral("/app-api/v1/fund/get-spot-wallet"), [this](const JsonObject &) { return envelope(wallet); });
        pages = shared.put<PageService>(std::make_shared<PageService>());
        shared.put<CoinNicknameSource>(std::make_shared<FixedCoinNames>());
        runTask(pages->syncMarketMakerInfo());
        runTask(pages->getSupportUSD());
        walletService = shared.put<WalletService>(std::make_shared<WalletService>());
    }

    void TearDown() override
    {
        DependencyContainer::instance().reset();
        drain();
        KeyValueStore::resetDefaultContainerForTesting();
        ApiProviderFixture::TearDown();
    }

    void answer(const QString &path, const QByteArray &json)
    {
        answerBy(path, [json](const JsonObject &) { return json; });
    }
    // Serves the path by a function of the request body; a later call for
    // the same path replaces the function.
    void answerBy(const QString &path, std::function<QByteArray(const JsonObject &body)> reply)
    {
        if (!replies.contains(path)) {
            backend.routes().add("POST", prefix() + path, [this, path](const BackendRequest &request) {
                received->append(request);
                const JsonObject body =
                    request.body.isEmpty() ? JsonObject() : Json::parse(QByteArrayView(request.body)).toObject();
                return jsonAnswer(replies.value(path)(body));
            });
        }
        replies[path] = std::move(reply);
    }
    QList<JsonObject> bodiesOf(const QString &path) const
    {
        QList<JsonObject> bodies;
        for (const BackendRequest &request : std::as_const(*received))
            if (request.path == prefix() + path && !request.body.isEmpty())
                bodies.append(Json::parse(QByteArrayView(request.body)).toObject());
        return bodies;
    }

    void setMenu(QStringList markets)
    {
        menu = std::move(markets);
        runTask(pages->syncMarketMakerInfo());
    }

    // Runs what is due now on the clock and delivers every event fired so
    // far, also those fired by the deliveries.
    void drain()
    {
        clock.runPending();
        ASSERT_TRUE(waitUntil([&] {
            clock.runPending();
            return eventBus().pendingCount() == 0;
        }));
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QHash<QString, std::function<QByteArray(const JsonObject &)>> replies;
    QStringList menu{QStringLiteral("forex"), QStringLiteral("spot"), QStringLiteral("crypto"), QStringLiteral("stock"),
                     QStringLiteral("etf"),   QStringLiteral("fund"), QStringLiteral("indices")};
    QByteArray wallet = "{}";
    std::shared_ptr<PageService> pages;
    std::shared_ptr<WalletService> walletService;
    MarketSubscriptionRegistry registry;
    int syncs = 0;
    std::shared_ptr<RecordingTradeResultPresenter> presenter = std::make_shared<RecordingTradeResultPresenter>();
    QStringList toasts;
};

} // namespace tavrin::test
