/*
 * Hosts one of two forms of an instrument's page, compact or desktop, and swaps them when the
 * width of the top-level window crosses the desktop limit. chooseLayout alone builds and deletes
 * the forms; the constructor, the page's own resize, the window's resize seen through an event
 * filter, and showing the page all lead to it. Both forms are built over the same logic and state,
 * so what those hold outlives a swap. Show and hide events pass the page's visibility on to the
 * logic.
 */
#include "app/modules/market/list/detail/page/market_detail_page.h"

#include "app/modules/market/list/detail/controllers/holding_positions_feed.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/page/market_detail_compact_view.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

MarketDetailPage::MarketDetailPage(std::shared_ptr<MarketDetailLogic> logic, DependencyContainer &container,
                                   Options options, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic)), container_(container), options_(std::move(options)),
      pageService_(container.tryFind<PageService>())
{
    setObjectName(QStringLiteral("market-detail-page"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Has to come before chooseLayout, which hands the desktop form the feed taken from the state.
    state_.setHoldingLogic(container.tryFind<HoldingPositionsFeed>());
    // The holdings load once the page has drawn its first frame.
    QTimer::singleShot(0, this, [this] { loadHoldings(); });
    chooseLayout();
}

MarketDetailPage::~MarketDetailPage() = default;

void MarketDetailPage::loadHoldings()
{
    HoldingPositionsFeed *holdings = state_.holdingLogic().get();
    if (!holdings)
        return;
    // Selected before the branch, so both paths run with this page's market already chosen.
    holdings->selectMarketByValue(value(logic_->market()).toString());
    if (holdings->orderStatus().value() == TradeOrderStatus::holding)
        holdings->getHolding();
    else
        holdings->changeOrderStatus(0);
}

void MarketDetailPage::chooseLayout()
{
    const QWidget *frame = window();
    // A page without a parent is its own window and goes by its own width; inside a frame the
    // frame's width decides, even where the page is narrower.
    const bool wantDesktop = DesktopLayoutContext::isDesktopFrame(frame && frame != this ? frame->width() : width());
    // isDesktopLayout is also false while no form exists, so the pointers are checked too;
    // otherwise the first call in a narrow window would build nothing.
    if (wantDesktop == isDesktopLayout() && (compact_ || desktop_))
        return;
    // The form that leaves takes its panels along; the state stays here.
    delete compact_;
    compact_ = nullptr;
    delete desktop_;
    desktop_ = nullptr;
    const auto onTrade = [this] { trade(); };
    if (wantDesktop) {
        desktop_ = new DetailDesktopView({*logic_, state_, pageService_, state_.holdingLogic(),
                                          container_, onTrade, [this] { back(); }},
                                         this);
        layout()->addWidget(desktop_);
    } else {
        compact_ = new MarketDetailCompactView({*logic_, state_, pageService_, container_, onTrade}, this);
        layout()->addWidget(compact_);
    }
}

void MarketDetailPage::trade()
{
    if (!options_.tradeSheet)
        return;
    const auto wallet = container_.tryFind<WalletService>();
    if (!wallet)
        return;
    // The guard turns null when the page is deleted, so an answer that arrives after that ends
    // without touching it.
    QPointer<MarketDetailPage> page(this);
    wallet->onCheckAccountStatus([page] {
        if (!page)
            return;
        startDetached(page->logic_->onShowTradeSheet(page->options_.tradeSheet(page)), QStringLiteral("detail trade"));
    });
}

void MarketDetailPage::back()
{
    if (const auto navigation = container_.tryFind<AppNavigation>())
        navigation->back();
}

void MarketDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

bool MarketDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes are only observed: the event still goes on to the window.
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        chooseLayout();
    return QWidget::eventFilter(watched, event);
}

void MarketDetailPage::showEvent(QShowEvent *event)
{
    QWidget *frame = window();
    if (frame != this && frame != watchedWindow_) {
        // A page moved into another window lets go of the old one first, so its resizes no longer
        // choose the layout here.
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = frame;
        watchedWindow_->installEventFilter(this);
    }
    chooseLayout();
    logic_->handleVisibilityChanged(true);
    QWidget::showEvent(event);
}

void MarketDetailPage::hideEvent(QHideEvent *event)
{
    logic_->handleVisibilityChanged(false);
    QWidget::hideEvent(event);
}

void MarketDetailPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::canvas(this));
}

} // namespace tavrin
