/*
 * Builds the surroundings a detail logic needs and takes them down again. SetUp opens a store,
 * fills the shared container and lets a real page service load the maker and coin answers from the
 * local back end. Tests then serve their own paths, create a logic with open() or openLoaded(),
 * and read requests back through bodiesOf(), which shares its record with the handlers of
 * answerBy(). The bus delivers later than it is fired, so drainBus() stands between an event and
 * any check of its effect.
 */
#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"

#include "app/dataSdk/enums/coin_type.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"

namespace tavrin::test {

namespace {

// Tests rely on these values: crypto's first rate, 20, becomes the opening margin ratio, the empty
// spot list yields a ratio of 1, and a depthStyle of false for stock means no depth subscription.
const char *const kMakerInfo = R"({"code":0,"msg":"","data":{
  "makerInfo":{"id":"m-1","userNumber":"7","type":1,"shortName":"Prime","logo":"https://maker.test/logo.png"},
  "market":["forex","spot","crypto","stock","etf","fund","indices"],
  "marketStyle":{
    "forex":{"klineStyle":true,"listStyle":"v1","depthStyle":true},
    "spot":{"klineStyle":true,"listStyle":"v1","depthStyle":false},
    "crypto":{"klineStyle":true,"listStyle":"v1","depthStyle":true},
    "stock":{"klineStyle":true,"listStyle":"v2","depthStyle":false},
    "etf":{"klineStyle":true,"listStyle":"v2","depthStyle":false},
    "fund":{"klineStyle":false,"listStyle":"v3","depthStyle":false},
    "indices":{"klineStyle":true,"listStyle":"v1","depthStyle":false}},
  "marginRateList":{"forex":[100,50],"spot":[],"crypto":[20,10],"stock":[5],"etf":[1],"fund":[1],"indices":[10]}}})";

const char *const kSupportCoins = R"({"code":0,"msg":"","data":{
  "usd":{"status":true,"nickname":"USD","icon":"https://coin.test/usd.png"},
  "usdt":{"status":true,"nickname":"USDT","icon":"https://coin.test/usdt.png"}}})";

// Local to this file, so no other code can fire it or listen for it.
struct BusMarker final : AppEvent {};

class FixedCoinNames final : public CoinNicknameSource {
public:
    QString getCoinNickname(CoinTypeEnum coin) const override
    {
        return coin == CoinTypeEnum::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
    }
};

} // namespace

void MarketDetailLogicFixture::SetUp()
{
    ApiProviderFixture::SetUp();
    // The page service keeps its sign-in stamps in the default store.
    KeyValueStore::resetDefaultContainerForTesting();
    // Has to be open before the page service is built and run, and lies in the test's own
    // directory.
    runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("default-store.json"))));
    DependencyContainer &shared = DependencyContainer::instance();
    // The providers go into the container and the two answers onto the back end before the page
    // service is created and asks for them.
    shared.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
    shared.put<CoinNicknameSource>(std::make_shared<FixedCoinNames>());
    answer(QStringLiteral("/app-api/v1/public/get-maker-info"), kMakerInfo);
    answer(QStringLiteral("/app-api/v1/public/get-support-coin"), kSupportCoins);
    pages = shared.put<PageService>(std::make_shared<PageService>());
    runTask(pages->syncMarketMakerInfo());
    runTask(pages->getSupportUSD());
    // Stops here if the coin answer was not taken in, rather than letting a later check fail for
    // an unclear reason.
    ASSERT_TRUE(pages->supportUSDT());
}

void MarketDetailLogicFixture::TearDown()
{
    // Emptying the container comes first, while the bus and the back end still exist; events still
    // queued are delivered before the store and the base go.
    DependencyContainer::instance().reset();
    drainBus();
    KeyValueStore::resetDefaultContainerForTesting();
    ApiProviderFixture::TearDown();
}

void MarketDetailLogicFixture::answerBy(const QString &path, std::function<QByteArray(const JsonObject &body)> reply)
{
    backend.routes().add("POST", prefix() + path, [received = received, reply](const BackendRequest &request) {
        // Recorded before the reply is worked out, so bodiesOf() may already list a request whose
        // answer has not yet reached the logic.
        received->append(request);
        return jsonAnswer(reply(Json::parse(QByteArrayView(request.body)).toObject()));
    });
}

QList<JsonObject> MarketDetailLogicFixture::bodiesOf(const QString &path) const
{
    QList<JsonObject> bodies;
    for (const BackendRequest &request : std::as_const(*received))
        if (request.path == prefix() + path)
            bodies.append(Json::parse(QByteArrayView(request.body)).toObject());
    return bodies;
}

std::shared_ptr<MarketDetailLogic> MarketDetailLogicFixture::open(MarketType market, const QString &ticker,
                                                                  MarketListItem row)
{
    // The given ticker overrides the row's own, so a default row is enough for tests that don't
    // care about prices.
    row.ticker = ticker;
    MarketDetailLogicOptions options;
    options.registry = &registry;
    options.sync = [this] { ++syncs; };
    options.presenter = presenter;
    // Recorded as text: a missing key becomes "-", and a toast becomes its message, a bar and its
    // duration in milliseconds.
    options.openTradeHome = [this](std::optional<QString> key) { tradeHomes << key.value_or(QStringLiteral("-")); };
    options.showToast = [this](QString message, std::chrono::milliseconds duration) {
        toasts << message + u'|' + QString::number(duration.count());
    };
    auto logic = std::make_shared<MarketDetailLogic>(InstrumentKey{market, ticker}, std::move(row), std::move(options));
    // Must come before the put below: registering starts the logic, which should by then be
    // active.
    logic->didPush();
    return DependencyContainer::instance().put<MarketDetailLogic>(
        logic, {.tag = MarketDetailLogic::containerTag({market, ticker})});
}

std::shared_ptr<MarketDetailLogic> MarketDetailLogicFixture::openLoaded(MarketType market, const QString &ticker,
                                                                        MarketListItem row)
{
    auto logic = open(market, ticker, std::move(row));
    runTask(logic->initialized());
    // Events fired during set-up are delivered here, so they can't mix with those of the test.
    drainBus();
    return logic;
}

void MarketDetailLogicFixture::drainBus()
{
    bool seen = false;
    const Subscription marker = eventBus().subscribe<BusMarker>([&](const BusMarker &) { seen = true; });
    eventBus().fire(BusMarker{});
    // What the deliveries before the marker fire in turn (a quote's candle
    // frame) is delivered in a later turn: wait for the bus to be quiet.
    ASSERT_TRUE(waitUntil([&] { return seen && eventBus().pendingCount() == 0; }));
}

} // namespace tavrin::test
