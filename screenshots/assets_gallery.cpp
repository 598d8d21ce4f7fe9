/*
 * Builds the asset panels and the funds history over the signed-in demo wallet and fills them
 * before handing them out. Both go through signedInWallet, show the widget without opening a
 * window, run the event loop until loads and layout have settled, and hide it again.
 * pumpAssetsUntil is the waiting step behind all of this. DemoTrend feeds the equity curve on the
 * way, passing wallet float events from the event bus to its controller.
 */
#include "screenshots/assets_gallery.h"

#include "app/data/providers/api_provider.h"
#include "app/events/trade_events.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_contents.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_distribution.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "backend/server/backend_server.h"
#include "screenshots/demo_account_socket.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

namespace tavrin {

namespace {


void pumpFor(int ms)
{
    // A predicate that never holds turns the pump into a wait of a fixed length.
    pumpAssetsUntil([] { return false; }, ms);
}

// The demo account signed in with its wallet loaded, as the home has it.
std::shared_ptr<WalletService> signedInWallet(const ScreenContext &context)
{
    // Has to come first: the wallet service is looked up in the container right after it.
    prepareDemoDesk(context);
    const auto wallet = DependencyContainer::instance().find<WalletService>();
    pumpAssetsUntil([&] { return wallet->walletDetail()() != nullptr; });
    return wallet;
}

QString coinName()
{
    // tryFind leaves room for a container without a PageService; the fixed name is then used.
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    return pages ? pages->getCoinNickname(CoinTypeEnum::usdt) : QStringLiteral("USDT");
}

// The panels' controller of the equity curve, fed as the destination feeds
// it: the wallet, then each wallet float frame that comes off the socket.
struct DemoTrend {
    // Declared before the subscription whose handler uses it: members are destroyed in reverse
    // order, so floats goes first and the controller after it. The handler captures this, so a
    // DemoTrend must stay at the address where it was made.
    AssetsTrendController controller;
    Subscription floats = eventBus().subscribe<WalletProfitFloatEvent>([this](const WalletProfitFloatEvent &event) {
        controller.acceptFloating(std::make_shared<const WsProfitFloatResponse>(event.data));
    });
};

QWidget *surface(const QString &title, QWidget *content)
{
    return new AssetPanelSurface(title, content);
}

// The screen keeps what its views read.
class AssetsPanelsScreen : public QWidget {
public:
    AssetsPanelsScreen(const ScreenContext &context, const std::shared_ptr<WalletService> &wallet)
    {
        // The trend from the wallet on, then the live frames; every panel
        // below reads the wallet as they left it.
        trend_.controller.acceptSnapshot(wallet->walletDetail()(), trend_.controller.beginRefresh());
        // trend_ is a member, so its subscription exists before the constructor body runs, and the
        // frames that arrive during this call reach the controller after the snapshot above.
        DemoAccountSocket(context).stepUntilFloats(pictureFloats);
        const auto api = DependencyContainer::instance().find<ApiProvider>();
        std::optional<WalletAssetDetailDTO> asset;
        QList<OrderItemDTO> positions;
        // The order of the two requests counts: if the holdings request throws, asset is already
        // set and kept; if the wallet request throws, both stay empty. A single page of holdings
        // is requested, so the market ring counts no more than that page brings.
        try {
            asset = QCoro::waitFor(api->fundGetAssetWallet()).data.usdt;
            positions = QCoro::waitFor(api->orderGetHoldingOrders(
                                           PageQuery<OrderQueryDTO>{1, 100, OrderQueryDTO{.orderType = OrderTypeEnum::marketing, .coinType = CoinTypeEnum::usdt}}))
                            .data.items;
        } catch (const std::exception &) {
            // The panels show zeros and the market ring its empty text.
        }
        const WalletBalance balance = wallet->balance();
        // One set of inputs feeds both rings; they differ only in the mode flag passed beside it.
        const AssetsDistributionInputs inputs{coinName(),
                                              balance.feeMarginAmount().amount(),
                                              balance.usedMarginAmount().amount(),
                                              balance.freezeAmount().amount(),
                                              positions,
                                              std::nullopt,
                                              {}};
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new AssetsSectionBar({QStringLiteral("资产总览"), QStringLiteral("全部持仓"), QStringLiteral("资金记录")},
                                               QStringLiteral("资产总览"), {}));
        auto *grid = new QGridLayout;
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setSpacing(6);
        // The numbers are row, column, row span and column span. The summary covers columns 0 to 2
        // of the first row and the quick actions column 3. The cash panel takes column 4 through
        // all four rows, so another panel placed there would overlap it.
        grid->addWidget(surface(QStringLiteral("资产总览"), new AssetsSummaryContent), 0, 0, 1, 3);
        grid->addWidget(surface(QStringLiteral("快捷操作"), new AssetsQuickActions({})), 0, 3);
        grid->addWidget(surface(QStringLiteral("资产趋势"),
                                new FullDesktopAssetsTrend(trend_.controller, {}, coinName())), 1, 0, 1, 2);
        grid->addWidget(surface(QStringLiteral("资产分布"), new FullDesktopAssetsDistribution(inputs, fundsMode_)), 1, 2);
        grid->addWidget(surface(QStringLiteral("资产分布"), new FullDesktopAssetsDistribution(inputs, marketMode_)), 1, 3);
        auto *funds = new AssetsFundsContent;
        grid->addWidget(surface(QStringLiteral("资金概览"), funds), 2, 0, 1, 2);
        auto *accounts = new AssetsAccountContent;
        accounts->setAssetWallet(asset);
        grid->addWidget(surface(QStringLiteral("账户资产"), accounts), 2, 2, 1, 2);
        auto *cash = new AssetsCashContent;
        cash->setAssetWallet(asset);
        grid->addWidget(surface(QStringLiteral("现金管理"), cash), 0, 4, 4, 1);
        grid->addWidget(surface(QStringLiteral("收益表现"), new AssetsEmptyPerformanceContent), 3, 0, 1, 4);
        // The shares add up to 12: the row of the trend and the rings has 6, about half the
        // height, and the other rows about a sixth each.
        grid->setRowStretch(0, 2);
        grid->setRowStretch(1, 6);
        grid->setRowStretch(2, 2);
        grid->setRowStretch(3, 2);
        for (int c = 0; c < 5; ++c)
            grid->setColumnStretch(c, 1);
        column->addLayout(grid, 1);
    }

private:
    DemoTrend trend_;
    // Each ring has its own flag, so that both modes stand side by side: false for the funds, true
    // for the market.
    Observable<bool> fundsMode_{false};
    Observable<bool> marketMode_{true};
};

std::unique_ptr<QWidget> fundsHistory(const ScreenContext &context, std::optional<WalletRecordTypeEnum> type)
{
    // Called for its effect, the sign-in and the wait for the wallet; the returned pointer is not
    // needed here.
    signedInWallet(context);
    // A year of trading before the demo trades, once per run.
    static bool seeded = false;
    // The flag is set only when there is a back end, so a call without one does not use up the
    // seeding. Once set, it stays for the whole process, and later screens reuse the same history.
    if (!seeded && context.backend) {
        seeded = true;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The span runs from 400 to 31 days ago, 369 days in all. The LL suffix is needed: 400 *
        // 86400000 is 34560000000, more than a 32-bit int can hold.
        context.backend->state().trading.seedHistory(600, now - 400LL * 86400000, now - 31LL * 86400000);
    }
    auto view = std::make_unique<AssetsFundsHistory>();
    // With this attribute show() activates and lays out the widget without opening a window. The
    // scrolling below needs that, as a list has no usable scroll range before it is laid out. The
    // attribute remains set on the returned view.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(1280, 800);
    view->show();
    if (type)
        view->selectType(type);
    // The entries, a further page and the summary load separately, so all three flags have to be
    // down before the view counts as settled.
    const auto idle = [&view] {
        return !view->state().loading() && !view->state().loadingMore() && !view->state().summaryLoading();
    };
    pumpAssetsUntil(idle);
    if (!type) {
        // Three pages in, the view at the second.
        QScrollBar *bar = view->list()->verticalScrollBar();
        // Each round first gives the list time to lay out the rows it has, because maximum() marks
        // their true end only then, and jumps there to make the view fetch more. Two rounds after
        // the first page make three pages.
        for (int page = 0; page < 2; ++page) {
            pumpFor(100);
            bar->setValue(bar->maximum());
            pumpAssetsUntil(idle);
        }
        pumpFor(100);
        // Rows count from zero, so this puts the 38th at the top edge. The pause before it lets
        // the last page be laid out, so that the position is computed from the final list.
        view->list()->scrollTo(view->model()->index(37, 0), QAbstractItemView::PositionAtTop);
    }
    pumpFor(100);
    view->hide();
    return view;
}

} // namespace

std::unique_ptr<QWidget> assetsPanelsScreen(const ScreenContext &context)
{
    auto screen = std::make_unique<AssetsPanelsScreen>(context, signedInWallet(context));
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1280, 800);
    screen->show();
    // No condition is tested here, since the constructor has already waited for the wallet, the
    // frames and both requests; the time is for layout and for what the panels do once shown.
    pumpFor(300);
    screen->hide();
    return screen;
}

std::unique_ptr<QWidget> assetsFundsHistoryScreen(const ScreenContext &context)
{
    return fundsHistory(context, std::nullopt);
}

std::unique_ptr<QWidget> assetsFundsHistoryEmptyScreen(const ScreenContext &context)
{
    // Passing a type skips the paging and scrolling: the filter is selected and a single wait for
    // the loads follows.
    return fundsHistory(context, WalletRecordTypeEnum::profitSharePilot);
}

// done is asked before the clock, so a condition that already holds returns without handling an
// event, and a limit of 0 handles none. The limit is soft: a slice of up to 50 ms, or a slow
// handler, can run past it. processEvents returns early when nothing is pending, so the loop keeps
// polling. Nothing tells the caller whether done held or time ran out; who needs to know must
// check again.
void pumpAssetsUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace tavrin
