#include "screenshots/trade_chart_gallery.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/widgets/chart/financial_chart_controls_binding.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/quant/presentation/live/quant_monitor_chart_orders.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/global_service.h"
#include "app/services/page/page_service.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/utils/clock/clock.h"
#include "app/utils/json/json_parser.h"
#include "backend/demo/backend_settings.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"
#include "backend/server/backend_server.h"
#include "backend/websocket/market_frames.h"
#include "screenshots/account_flows_gallery.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace tavrin {

// The demo user's session, as a sign-in stores it.
void signInDemoUser(const ScreenContext &context)
{
    useAccountBackend(context);
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(
            KeyValueStore::openDefaultContainer(QDir::temp().filePath(QStringLiteral("trade-chart-gallery-store.json"))));
    DependencyContainer &container = DependencyContainer::instance();
    // As at start-up: the chart's toolbar shows the indicator tools, and
    // the desk holds the ticket and positions panels.
    FinancialChartControlsBinding::dependencies(container);
    OmsPanelBinding::install();
    if (!container.isRegistered<UserInfoService>()) {
        static const std::unique_ptr<KeyValueStore> store = QCoro::waitFor(
            KeyValueStore::open(QDir::temp().filePath(QStringLiteral("trade-chart-gallery-user.json"))));
        container.put<UserInfoService>(std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>()));
    }
    const auto users = container.find<UserInfoService>();
    // Once per run: a second password sign-in over a signed-in session is
    // never answered here.
    if (users->storedAccessToken())
        return;
    LoginDTO login;
    login.username = BackendSettings::demo().demoUser.username;
    login.password = BackendSettings::demo().demoUser.password;
    login.type = 1;
    const auto token = QCoro::waitFor(AuthUtil(HttpEnvironment::forProcess()).getLoginToken(login));
    if (token.code == 0)
        users->setToken(token.data.accessToken, token.data.tokenType, token.data.refreshToken, token.data.expiresIn);
}

namespace {

// The demo account's wallet, as a sign-in registers it: the ticket and
// the asset monitor read balances and the account's currency from it.
void registerDemoWallet()
{
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<WalletService>())
        container.put<WalletService>(std::make_shared<WalletService>());
}

// The broker's market menu from the back end, as the start-up loads it.
void loadMarketMenu()
{
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<PageService>())
        container.put<PageService>(std::make_shared<PageService>());
    const auto pages = container.find<PageService>();
    // The coins' names: the ticket's account and the asset monitor's
    // amounts name the account's currency by them.
    if (!pages->supportCoins()())
        QCoro::waitFor(pages->getSupportUSD());
    if (!pages->marketMenu().value().isEmpty())
        return;
    try {
        QCoro::waitFor(pages->syncMarketMakerInfo());
    } catch (const std::exception &) {
        // Without a menu the watchlist stays empty; the screen still shows.
    }
}

// The picture has no market socket: the demo venue's frames for the
// instrument (a run of quotes, then its book) go through the same handler
// that reads them off the socket, so the depth, ladder and tape panels
// show what a live desk would.
void replayDemoMarket(const QString &ticker)
{
    constexpr int steps = 16;
    constexpr qint64 stepMs = 1500;
    const DemoInstrument *base = DemoInstruments::find(ticker);
    if (!base)
        return;
    // Of a few runs of the venue, the one that strays least from the
    // price the candles end at, so the chart's last bar stays in scale.
    std::optional<QList<DemoInstrument>> calmest;
    Decimal calmestRange;
    for (quint32 seed = 1; seed <= 16; ++seed) {
        DemoMarket market(seed);
        QList<DemoInstrument> run;
        Decimal low = base->ask;
        Decimal high = base->ask;
        for (int step = 0; step < steps; ++step) {
            market.step();
            run << *market.find(ticker);
            low = std::min(low, run.last().ask);
            high = std::max(high, run.last().ask);
        }
        if (!calmest || high - low < calmestRange) {
            calmest = run;
            calmestRange = high - low;
        }
    }
    const qint64 now = Clock::current().nowMs();
    const auto deliver = [](const QByteArray &frame) { marketDataHandle(Json::parse(frame).asObject()); };
    for (int step = 0; step < steps; ++step)
        deliver(MarketFrames::quote(calmest->at(step), now - (steps - 1 - step) * stepMs));
    deliver(MarketFrames::depth(calmest->last(), now));
}

// The trade desk with one instrument selected; holds the workspace key for
// as long as the dashboard lives.
class TradeDeskScreen : public QWidget {
public:
    explicit TradeDeskScreen(const InstrumentKey &instrument)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 0);
        dashboard_ = new FullDesktopOmsDashboard(key_, {.store = std::make_shared<test::MemoryWorkspaceStore>()}, this);
        dashboard_->selection().selectInstrument(instrument);
        column->addWidget(dashboard_);
    }
    ~TradeDeskScreen() override { delete dashboard_; }

    KlineChartWidgets *chart() const
    {
        auto *panel = qobject_cast<ChartPanel *>(dashboard_->panelBody(QStringLiteral("chart")));
        return panel ? dynamic_cast<KlineChartWidgets *>(panel->chartView()) : nullptr;
    }

private:
    FullDesktopWorkspaceKey key_;
    FullDesktopOmsDashboard *dashboard_;
};

std::unique_ptr<QWidget> tradeDeskScreen(const ScreenContext &context, const InstrumentKey &instrument)
{
    prepareDemoDesk(context);
    auto screen = std::make_unique<TradeDeskScreen>(instrument);
    // Shown once off screen so that the panels build, then held until the
    // first page of candles and the watchlist have come over the loopback.
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1280, 800);
    screen->show();
    QElapsedTimer waited;
    waited.start();
    const auto loaded = [&screen] {
        const KlineChartWidgets *chart = screen->chart();
        return chart && !chart->logic()->loading().value();
    };
    while (!loaded() && waited.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The watchlist and the detail answer over the same loopback.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    replayDemoMarket(instrument.ticker);
    settle.restart();
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    screen->hide();
    return screen;
}

} // namespace

void prepareDemoDesk(const ScreenContext &context)
{
    signInDemoUser(context);
    registerDemoWallet();
    loadMarketMenu();
}

std::unique_ptr<QWidget> tradeWorkspaceChartScreen(const ScreenContext &context)
{
    return tradeDeskScreen(context, {MarketType::forex, QStringLiteral("EURUSD")});
}

std::unique_ptr<QWidget> tradeWorkspaceCryptoScreen(const ScreenContext &context)
{
    return tradeDeskScreen(context, {MarketType::crypto, QStringLiteral("BTCUSDT")});
}

std::unique_ptr<QWidget> tradeWorkspaceStockScreen(const ScreenContext &context)
{
    return tradeDeskScreen(context, {MarketType::stock, QStringLiteral("AAPL")});
}

std::unique_ptr<QWidget> tradeWorkspaceChartOrdersScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    DependencyContainer &container = DependencyContainer::instance();
    // As at start-up and sign-in: every desktop chart makes its own order
    // marks, which follow the signed-in account.
    if (!container.isRegistered<ChartOrderSourceFactory>())
        QuantMonitorChartOrders::registerFactory(container);
    if (!container.isRegistered<GlobalService>())
        container.put<GlobalService>(std::make_shared<GlobalService>(GlobalService::Options{.accountServices = {}}),
                                     {.permanent = true});
    container.find<GlobalService>()->setSignedIn(true);
    // Once per run, as the ticket and the positions panel send them: a
    // market buy of EURUSD, then its close.
    static bool traded = false;
    if (!std::exchange(traded, true) && context.backend) {
        const auto api = container.find<ApiProvider>();
        CreateOrderDTOO buy;
        buy.ticker = QStringLiteral("EURUSD");
        buy.orderType = OrderTypeEnum::marketing;
        buy.orderSide = OrderSideEnum::buy;
        buy.qty = Decimal::fromInt64(1000);
        buy.coinType = CoinTypeEnum::usdt;
        buy.marginRate = 100;
        buy.marketType = MarketTypeEnum::forex;
        QCoro::waitFor(api->orderCreateOrder(buy, true));
        const QList<DemoOrder> &positions = context.backend->state().trading.positions();
        if (!positions.isEmpty() && positions.last().ticker == buy.ticker) {
            OrderCloseDTO close;
            close.orderId = OrderId(positions.last().orderId);
            close.qty = Quantity(Decimal::fromInt64(1000));
            QCoro::waitFor(api->orderCloseOrder(close, true));
        }
    }
    return tradeDeskScreen(context, {MarketType::forex, QStringLiteral("EURUSD")});
}

} // namespace tavrin
