/*
 * The assets destination: a section bar above one body, which is rebuilt whenever the section
 * changes. The state object holds the selected section and the loaded data; its changes and the
 * wallet's go through one RefreshWhenShown to the refresher functions that the panels registered
 * while being built. The overview body is a docking workspace whose panels come from registry and
 * panelContent, while history and positions are widgets of their own. Funding runs as a detached
 * coroutine and reloads the assets when it ends.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_contents.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_status_view.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_distribution.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"
#include "app/modules/home/views/full_desktop_assets_positions/full_desktop_assets_positions_workspace.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_hooks.h"
#include "app/modules/home/widgets/dialogs/full_desktop_funding_dialog.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/panel_build_context.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/refresh_when_shown.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMargin = 8;

} // namespace

// The state takes its services from options_, so that member has to be initialised before it; the
// `options` parameter is already moved from by then.
FullDesktopAssetsDashboard::FullDesktopAssetsDashboard(FullDesktopWorkspaceKey &key, Options options, QWidget *parent)
    : QWidget(parent), key_(key), options_(std::move(options)),
      state_(std::make_unique<FullDesktopAssetsDashboardState>(options_.services()))
{
    setObjectName(QStringLiteral("fullDesktopAssetsDashboard"));
    // A caller may supply its own way to open funding; otherwise the broker's website is used.
    // Either way openFundingDialog can call it without checking.
    if (!options_.openFunding) {
        options_.openFunding = [](QWidget *context, bool withdraw) {
            return openBrokerFundingWebsite(context, withdraw);
        };
    }
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column_->setSpacing(6);
    bar_ = new AssetsSectionBar(FullDesktopAssetsDashboardState::sections(), state_->selectedSection(),
                                [this](const QString &name) { selectSection(name); }, this);
    column_->addWidget(bar_);
    // The wallet's floating profit moves many times a second: while another
    // destination shows, the panels catch up once when this one is shown.
    shownRefresh_ = new RefreshWhenShown(*this, [this] { refreshPanels(); });
    // These callbacks use shownRefresh_, so it is created before them. They only request a
    // refresh, and several sources changing together need no handling of their own here.
    subscriptions_.push_back(state_->subscribe([this] { shownRefresh_->request(); }));
    // Without a wallet service the state's own changes are the sole trigger. The coin is followed
    // too, because panels show its name beside the amounts.
    if (const std::shared_ptr<WalletService> &wallet = state_->services().wallet) {
        subscriptions_.push_back(wallet->walletDetail().subscribe([this](const auto &) { shownRefresh_->request(); }));
        subscriptions_.push_back(wallet->walletFloat().subscribe([this](const auto &) { shownRefresh_->request(); }));
        subscriptions_.push_back(wallet->coinType().subscribe([this](const auto &) { shownRefresh_->request(); }));
    }
    // The body exists before the key is mounted, as the toolbar is built from it. The state starts
    // last, so that whatever it announces finds the subscriptions and the first section in place.
    showSection();
    key_.mount(this);
    state_->start();
}

FullDesktopAssetsDashboard::~FullDesktopAssetsDashboard()
{
    // The order matters. Ending the token first lets a funding coroutine that is still waiting
    // return without touching this object. Dropping subscriptions and refreshers then stops
    // callbacks into panels about to be deleted. The children are deleted by hand because
    // QWidget's own destructor would do so after the members, state_ included, are gone.
    key_.unmount(this);
    alive_.end();
    subscriptions_.clear();
    refreshers_.clear();
    // The panels (also a left section's, not yet deleted) follow the state:
    // they go before it.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

DestinationBodyFactory FullDesktopAssetsDashboard::factory(std::shared_ptr<WorkspaceStore> store)
{
    // The store is captured by shared pointer, so it outlives the factory call and is shared by
    // the dashboards made from it.
    return [store](const DestinationWorkspace &, FullDesktopWorkspaceKey &key, QWidget *parent) -> QWidget * {
        return new FullDesktopAssetsDashboard(key, {.store = store}, parent);
    };
}

FullDesktopDockingWorkspace *FullDesktopAssetsDashboard::overview() const
{
    // Null while the history or positions section shows, as their bodies are of other classes.
    return qobject_cast<FullDesktopDockingWorkspace *>(body_.data());
}

QWidget *FullDesktopAssetsDashboard::buildToolbar(QWidget *parent)
{
    const QString &section = state_->selectedSection();
    if (section == FullDesktopAssetsDashboardState::historySection)
        return nullptr;
    // The positions workspace was given positionsKey_ when it was built, so its toolbar is asked
    // for through that key and not through the body.
    if (section == FullDesktopAssetsDashboardState::positionsSection)
        return positionsKey_.buildToolbar(parent);
    FullDesktopDockingWorkspace *workspace = overview();
    return workspace ? workspace->buildToolbar(parent) : nullptr;
}

void FullDesktopAssetsDashboard::selectSection(const QString &name)
{
    // When the state does not take the name, the current view stays with its contents.
    if (!state_->selectSection(name))
        return;
    bar_->setSelected(name);
    showSection();
    // Announced after the body is replaced: buildToolbar reads the selected section and the body,
    // and would otherwise still find the old view.
    key_.notifyToolbarChanged();
}

void FullDesktopAssetsDashboard::handleAction(const QString &action)
{
    // The quick actions come as their labels: 入金 pays in and 出金 withdraws. Other names are tried
    // as sections, and an unknown one does nothing.
    if (action == QStringLiteral("入金") || action == QStringLiteral("出金")) {
        startDetached(openFundingDialog(action == QStringLiteral("出金")), QStringLiteral("assets funding"));
        return;
    }
    if (FullDesktopAssetsDashboardState::sections().contains(action))
        selectSection(action);
}

QCoro::Task<void> FullDesktopAssetsDashboard::openFundingDialog(bool withdraw)
{
    // The watch is taken before the first suspension. The dashboard can be destroyed while the
    // dialog is open, and afterwards the token is the one thing that can be asked without using
    // `this`.
    const AliveToken::Watch alive = alive_.watch();
    auto dialog = options_.openFunding(this, withdraw);
    co_await std::move(dialog);
    if (alive.expired())
        co_return;
    // Funds may have moved while the dialog was open, so the assets are loaded again, however it
    // was closed.
    auto load = state_->loadAssets();
    co_await std::move(load);
}

void FullDesktopAssetsDashboard::showSection()
{
    // The sections keep nothing: leaving one discards its view, once the
    // tap that left it (a quick-action tile inside it) has returned.
    refreshers_.clear();
    // deleteLater waits for the event loop, so the old view is hidden at once to keep it from
    // showing beside the new one. The refreshers were emptied before this because building the new
    // panels fills the list again.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    const QString &section = state_->selectedSection();
    QWidget *body = nullptr;
    if (section == FullDesktopAssetsDashboardState::historySection) {
        body = new AssetsFundsHistory;
    } else if (section == FullDesktopAssetsDashboardState::positionsSection) {
        body = new FullDesktopAssetsPositionsWorkspace(positionsKey_, {.store = options_.store});
    } else {
        const DestinationWorkspace assets = FullDesktopWorkspaces::assets();
        // Built anew for each visit to the overview. The builders in the registry capture this
        // dashboard, which owns the workspace as a child and so outlives it.
        FullDesktopDockingWorkspaceOptions options{
            {assets.definition, registry(), {}, options_.store, assets.restoreDefaultWhenEmpty}};
        options.embeddedTitleBars = assets.embeddedTitleBars;
        body = new FullDesktopDockingWorkspace(std::move(options));
    }
    // setParent leaves a widget hidden, and one added to a visible parent does not appear by
    // itself, hence the explicit show at the end.
    body->setParent(this);
    column_->addWidget(body, 1);
    body_ = body;
    body->show();
}

void FullDesktopAssetsDashboard::refreshPanels()
{
    // A refresher must not switch the section or build a panel: both change the list while it is
    // being walked.
    for (const std::function<void()> &refresh : refreshers_)
        refresh();
}

ContentRegistry FullDesktopAssetsDashboard::registry()
{
    ContentRegistry registry;
    for (PanelContentDescriptor descriptor : FullDesktopWorkspaces::assets().contents) {
        // The loop variable is a copy, so the shared definition keeps its own builder. The id and
        // title are copied into the lambda because the descriptor itself is moved into the
        // registry afterwards.
        descriptor.builder = [this, typeId = descriptor.typeId, title = descriptor.title](
                                 PanelBuildContext &, const PanelInstanceState &) -> QObject * {
            auto *surface = new AssetPanelSurface(title, panelContent(typeId));
            surface->setObjectName(QStringLiteral("assets-panel-") + typeId);
            return surface;
        };
        registry.registerDescriptor(std::move(descriptor));
    }
    return registry;
}

// Wraps a panel so that it follows the loading state and error text, with a callback that reloads
// everything.
QWidget *FullDesktopAssetsDashboard::loadingAware(QWidget *content)
{
    auto *aware = new AssetsLoadingAware(content, [this] { state_->reload(); });
    // A panel can be closed while its refresher stays in the list until the next section change.
    // The guarded pointer turns null then, and the refresher does nothing.
    const QPointer<AssetsLoadingAware> guard(aware);
    const auto follow = [this, guard] {
        if (guard)
            guard->setState(state_->loading(), state_->errorText());
    };
    // Run once now, so that a panel opened after loading has finished shows the present state
    // without waiting for another change.
    follow();
    refreshers_.push_back(follow);
    return aware;
}

// Maps a panel's type id to new content. Content that changes with the state or the coin also
// leaves a refresher behind, so a new panel type that reads state_ needs one as well.
QWidget *FullDesktopAssetsDashboard::panelContent(const QString &typeId)
{
    FullDesktopAssetsDashboardState &state = *state_;
    const AssetPanelSources sources{state.services().wallet, state.services().pages};
    const auto retry = [this] { state_->reload(); };
    if (typeId == QLatin1String("assets.summary"))
        return loadingAware(new AssetsSummaryContent(sources));
    if (typeId == QLatin1String("assets.actions"))
        return new AssetsQuickActions([this](const QString &action) { handleAction(action); });
    if (typeId == QLatin1String("assets.trend")) {
        // Not wrapped in loadingAware: the trend gets its own controller and the retry callback.
        // Just the coin's name has to be passed on by a refresher.
        const QPointer<FullDesktopAssetsTrend> trend = new FullDesktopAssetsTrend(state.trend(), retry, sources.coinName());
        refreshers_.push_back([trend, sources] {
            if (trend)
                trend->setCoinName(sources.coinName());
        });
        return trend;
    }
    if (typeId == QLatin1String("assets.distribution")) {
        // Reads wallet and state afresh on each call, for the first build as well as for later
        // refreshes. Without a wallet the balance is built from null data in USDT, so the view
        // gets its inputs all the same.
        const auto inputs = [this, sources] {
            const WalletBalance balance =
                sources.wallet ? sources.wallet->balance() : WalletBalance(nullptr, nullptr, CoinType::usdt);
            return AssetsDistributionInputs{sources.coinName(),
                                            balance.feeMarginAmount().amount(),
                                            balance.usedMarginAmount().amount(),
                                            balance.freezeAmount().amount(),
                                            state_->positions(),
                                            state_->positionsErrorText(),
                                            [this] { state_->reload(); }};
        };
        const QPointer<FullDesktopAssetsDistribution> view =
            new FullDesktopAssetsDistribution(inputs(), state.distributionMode());
        refreshers_.push_back([view, inputs] {
            if (view)
                view->setInputs(inputs());
        });
        return loadingAware(view);
    }
    if (typeId == QLatin1String("assets.cash") || typeId == QLatin1String("assets.accounts")) {
        // The cast gives both arms of the conditional a common type, as two sibling pointer types
        // have none.
        AssetWalletContent *content = typeId == QLatin1String("assets.cash")
                                          ? static_cast<AssetWalletContent *>(new AssetsCashContent(sources))
                                          : new AssetsAccountContent(sources);
        const QPointer<AssetWalletContent> guard(content);
        const auto follow = [this, guard] {
            if (guard)
                guard->setAssetWallet(state_->assetWallet());
        };
        // Filled before wrapping, so its refresher also comes first in the list: on a refresh the
        // wallet data arrives before the loading state changes.
        follow();
        refreshers_.push_back(follow);
        return loadingAware(content);
    }
    if (typeId == QLatin1String("assets.funds"))
        return loadingAware(new AssetsFundsContent(sources));
    // The placeholder stands in when no positions hook is registered.
    if (typeId == QLatin1String("assets.positions")) {
        // The trade destination's own panel, built as that destination
        // builds it.
        if (const auto &positions = OmsPanelHooks::shared().positions)
            return positions();
        return new DockPlaceholderContent(QStringLiteral("持仓概览"));
    }
    if (typeId == QLatin1String("assets.performance"))
        return new AssetsEmptyPerformanceContent(sources);
    // An id without content here still gets a panel, labelled with the id.
    return new DockPlaceholderContent(typeId);
}

} // namespace tavrin
