/*
 * Loads the assets destination and keeps what it shows. Changes of coin, sign-in, wallet or orders
 * all lead to loadAssets, which asks for the spot wallet, the asset wallet and the positions one
 * after the other. Only the spot wallet is essential: a failure of the other two still lets the
 * load finish. Loads may overlap, so each checks after its awaits whether it is still the current
 * one before it writes. The trend gets its snapshot as soon as the spot wallet is there, while the
 * other fields change together at the end.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_dashboard_state.h"

#include "app/data/providers/api_provider.h"
#include "app/events/trade_events.h"
#include "app/services/global/global_service.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

namespace tavrin {

namespace {

std::shared_ptr<ApiProvider> api() { return DependencyContainer::instance().find<ApiProvider>(); }

// Takes a refused answer into the same catch as a failed request; its message is not shown, since
// that catch sets a fixed text.
class SpotWalletRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

const QString FullDesktopAssetsDashboardState::overviewSection = QStringLiteral("资产总览");
const QString FullDesktopAssetsDashboardState::positionsSection = QStringLiteral("全部持仓");
const QString FullDesktopAssetsDashboardState::historySection = QStringLiteral("资金记录");

QStringList FullDesktopAssetsDashboardState::sections() { return {overviewSection, positionsSection, historySection}; }

AssetsDashboardServices AssetsDashboardServices::app()
{
    DependencyContainer &container = DependencyContainer::instance();
    AssetsDashboardServices services;
    services.spotWallet = []() -> QCoro::Task<SpotWalletAnswer> {
        // Held in the coroutine's frame, so the provider lives until the answer has arrived.
        const auto provider = api();
        auto request = provider->fundGetSpotWallet();
        co_return co_await std::move(request);
    };
    services.assetWallet = []() -> QCoro::Task<AssetWalletAnswer> {
        const auto provider = api();
        auto request = provider->fundGetAssetWallet();
        co_return co_await std::move(request);
    };
    services.holdings = [](PageQuery<OrderQueryDTO> query) -> QCoro::Task<HoldingsAnswer> {
        const auto provider = api();
        auto request = provider->orderGetHoldingOrders(query);
        co_return co_await std::move(request);
    };
    services.wallet = container.tryFind<WalletService>();
    services.pages = container.tryFind<PageService>();
    services.global = container.tryFind<GlobalService>();
    return services;
}

FullDesktopAssetsDashboardState::FullDesktopAssetsDashboardState(AssetsDashboardServices services, Clock *clock)
    : services_(std::move(services)), section_(overviewSection), trend_(clock)
{
}

FullDesktopAssetsDashboardState::~FullDesktopAssetsDashboardState()
{
    // Loads may still be suspended here. Once the token has ended they see it on resuming and
    // return without touching the members; the subscriptions go next because their callbacks hold
    // this.
    alive_.end();
    subscriptions_.clear();
}

// Meant to be called once: a second call would add a second set of subscriptions, and each event
// would then load twice.
void FullDesktopAssetsDashboardState::start()
{
    if (services_.wallet)
        subscriptions_.push_back(services_.wallet->coinType().subscribe([this](const CoinType &) { reload(); }));
    if (services_.global) {
        subscriptions_.push_back(services_.global->signedIn().subscribe([this](const bool &) {
            // The recorded curves belong to the previous sign-in, so they go at once and not only
            // when the new load answers.
            trend_.clear();
            reload();
        }));
    }
    subscriptions_.push_back(eventBus().subscribe<WalletProfitFloatEvent>([this](const WalletProfitFloatEvent &event) {
        // Pushes that arrive while signed out are dropped; otherwise they would put a floating
        // profit back into the cleared trend.
        if (connected())
            trend_.acceptFloating(std::make_shared<const WsProfitFloatResponse>(event.data));
    }));
    subscriptions_.push_back(eventBus().subscribe<WsWalletUpdateEvent>([this](const WsWalletUpdateEvent &) { reload(); }));
    subscriptions_.push_back(eventBus().subscribe<OrderRefreshEvent>([this](const OrderRefreshEvent &) { reload(); }));
    reload();
}

bool FullDesktopAssetsDashboardState::connected() const { return !services_.global || services_.global->signedIn()(); }

CoinType FullDesktopAssetsDashboardState::coin() const
{
    return services_.wallet ? services_.wallet->coinType()() : CoinType::usdt;
}

bool FullDesktopAssetsDashboardState::selectSection(const QString &name)
{
    // A name outside sections() is refused like the current one, so section_ is always one of the
    // three.
    if (name == section_ || !sections().contains(name))
        return false;
    section_ = name;
    notify();
    if (name == overviewSection)
        reload();
    return true;
}

void FullDesktopAssetsDashboardState::reload() { startDetached(loadAssets(), QStringLiteral("assets load")); }

QCoro::Task<QList<OrderItemDTO>> FullDesktopAssetsDashboardState::loadAllPositions(HoldingsPageSource source, CoinType coin)
{
    auto load = AssetsHoldings::loadAll(std::move(source), coin);
    std::optional<QList<OrderItemDTO>> positions = co_await std::move(load);
    // Without a `current` check loadAll does not answer none, so the fallback is not reached; a
    // failed fetch throws to the caller.
    co_return positions.value_or(QList<OrderItemDTO>());
}

QCoro::Task<void> FullDesktopAssetsDashboardState::loadAssets()
{
    const AliveToken::Watch alive = alive_.watch();
    // Counted up before the connection check, so a call while disconnected also outdates the loads
    // still in flight.
    const int number = ++loadSequence_;
    const CoinType coin = this->coin();
    // Must come before beginRefresh: a change of coin raises the trend's generation, and a token
    // taken earlier would already be stale.
    trend_.selectAccount(coin);
    if (!connected()) {
        trend_.clear();
        loading_ = false;
        wallet_.reset();
        assetWallet_.reset();
        positions_.clear();
        errorText_ = QStringLiteral("未连接交易账户");
        notify();
        co_return;
    }
    const int token = trend_.beginRefresh();
    // The previous wallets and positions stay in place while loading, so there is something to
    // show until the new ones arrive.
    loading_ = true;
    errorText_.reset();
    positionsErrorText_.reset();
    notify();
    // The token is tested first because the other conditions read members. If load 4 starts while
    // load 3 waits, load 3 resumes with number 3 against sequence 4 and writes nothing.
    const auto isCurrent = [this, alive, number, coin] {
        return !alive.expired() && connected() && loadSequence_ == number && this->coin() == coin;
    };
    bool snapshotGiven = false;
    try {
        auto spotRequest = services_.spotWallet();
        AssetsDashboardServices::SpotWalletAnswer spot = co_await std::move(spotRequest);
        if (!isCurrent())
            co_return;
        if (spot.code != 0)
            throw SpotWalletRefused(spot.msg.toStdString());
        auto wallet = std::make_shared<const WalletDetailVO>(std::move(spot.data));
        // Given before the two slower steps, so the curve gets its point even when the positions
        // fail.
        trend_.acceptSnapshot(wallet, token);
        snapshotGiven = true;

        std::optional<CoinDTO<WalletAssetDetailDTO>> assets;
        try {
            auto assetRequest = services_.assetWallet();
            AssetsDashboardServices::AssetWalletAnswer answer = co_await std::move(assetRequest);
            // A refused answer leaves `assets` empty, just as an exception does.
            if (answer.code == 0)
                assets = std::move(answer.data);
        } catch (const std::exception &) {
            // The asset wallet is optional: its panels show zeros.
        }
        if (!isCurrent())
            co_return;

        QList<OrderItemDTO> positions;
        std::optional<QString> positionsError;
        try {
            // isCurrent goes along so that an outdated load stops between pages; none then means
            // dropped, not an empty account.
            auto positionsLoad = AssetsHoldings::loadAll(services_.holdings, coin, isCurrent);
            std::optional<QList<OrderItemDTO>> loaded = co_await std::move(positionsLoad);
            if (!loaded)
                co_return;
            positions = std::move(*loaded);
        } catch (const std::exception &) {
            positionsError = QStringLiteral("持仓分布暂时不可用");
        }
        if (!isCurrent())
            co_return;
        // From here on nothing is awaited, so listeners get one notification with wallets and
        // positions of the same load.
        wallet_ = wallet;
        assetWallet_.reset();
        if (assets)
            assetWallet_ = coin == CoinType::usd ? assets->usd : assets->usdt;
        positions_ = std::move(positions);
        positionsErrorText_ = std::move(positionsError);
        loading_ = false;
        notify();
        // The local pointer is given away here, so wallet_ must have taken its share before.
        if (services_.wallet)
            services_.wallet->setWalletDetail(std::move(wallet));
    } catch (const std::exception &) {
        // The failure of an outdated load is dropped, so it cannot put an error over the newer
        // load's state.
        if (!isCurrent())
            co_return;
        // After an accepted snapshot the trend has already ended its refresh and should not show
        // an error for a later step.
        if (!snapshotGiven)
            trend_.failRefresh();
        loading_ = false;
        errorText_ = QStringLiteral("资产数据暂时不可用");
        notify();
    }
}

} // namespace tavrin
