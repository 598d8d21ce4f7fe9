#include "screenshots/trade_pages_gallery.h"

#include "app/modules/trade/focus_list/views/focus_list_page.h"
#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_action_sheets.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/modules/trade/views/trade_page.h"
#include "app/utils/container/dependency_container.h"
#include "screenshots/market_detail_gallery.h"
#include "screenshots/trade_chart_gallery.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

// The page inside a plain window that gives it its whole size, as the
// shell does: a page's layout for a wide window never holds a narrow one
// open before the page lays itself out again.
class PageHost : public QWidget {
public:
    explicit PageHost(std::unique_ptr<QWidget> page) : page_(page.release()) { page_->setParent(this); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        page_->setGeometry(rect());
    }

private:
    QWidget *page_;
};

// Shows the page off screen so that its first answers and quotes arrive,
// then hands it over.
std::unique_ptr<QWidget> staged(std::unique_ptr<QWidget> shown)
{
    auto page = std::make_unique<PageHost>(std::move(shown));
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(1280, 800);
    page->show();
    settleFor(1500);
    page->hide();
    return page;
}

std::unique_ptr<QWidget> ordersAt(const ScreenContext &context, int status)
{
    prepareDemoDesk(context);
    HoldingListLogic::forget(DependencyContainer::instance());
    auto page = std::make_unique<HoldingListPage>();
    const auto logic = HoldingListLogic::obtain(DependencyContainer::instance());
    logic->changeOrderStatus(status);
    // The forex tab holds the demo's first position and order.
    logic->selectMarketByValue(QStringLiteral("forex"));
    return staged(std::move(page));
}

// The first order of the first tab that has one, once loaded.
HoldingItemWithFrame firstOrder()
{
    const auto logic = HoldingListLogic::obtain(DependencyContainer::instance());
    for (const QString &key : logic->marketMapKeys()) {
        const HoldingOrderMap &orders = logic->getOrderList(key)();
        if (!orders.isEmpty()) {
            logic->selectMarketByValue(key);
            settleFor(500);
            return orders.entries().front().second;
        }
    }
    return {};
}

// A view centred in a plain page of the window's size.
std::unique_ptr<QWidget> centred(QWidget *view)
{
    auto page = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(page.get());
    column->addStretch(1);
    column->addWidget(view, 0, Qt::AlignHCenter);
    column->addStretch(1);
    view->setParent(page.get());
    view->setMinimumWidth(360);
    view->setMaximumWidth(480);
    return page;
}

} // namespace

std::unique_ptr<QWidget> tradePageScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    HoldingListLogic::forget(DependencyContainer::instance());
    HoldingListLogic::obtain(DependencyContainer::instance())->selectMarketByValue(QStringLiteral("forex"));
    TradePage::Options options;
    options.openFocusList = [] {};
    return staged(std::make_unique<TradePage>(std::move(options)));
}

QWidget *countedTradePage(QWidget &shown)
{
    settleFor(1300);
    return &shown;
}

std::unique_ptr<QWidget> tradeOrdersOpenScreen(const ScreenContext &context) { return ordersAt(context, 0); }

std::unique_ptr<QWidget> tradeOrdersLimitScreen(const ScreenContext &context) { return ordersAt(context, 1); }

std::unique_ptr<QWidget> tradeOrdersClosedScreen(const ScreenContext &context) { return ordersAt(context, 2); }

std::unique_ptr<QWidget> tradeCloseViewScreen(const ScreenContext &context)
{
    auto list = ordersAt(context, 0);
    const HoldingItemWithFrame row = firstOrder();
    auto *view = new CloseQuantity(*HoldingListLogic::obtain(DependencyContainer::instance()), row, true, [] {});
    return staged(centred(view));
}

std::unique_ptr<QWidget> tradeModifyViewScreen(const ScreenContext &context)
{
    auto list = ordersAt(context, 0);
    const HoldingItemWithFrame row = firstOrder();
    auto *view = new ModifyLimitOrder(*HoldingListLogic::obtain(DependencyContainer::instance()), row, false, [] {});
    return staged(centred(view));
}

std::unique_ptr<QWidget> tradeFocusListScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    return staged(std::make_unique<FocusListPage>());
}

std::unique_ptr<QWidget> tradeHistoryScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    return staged(std::make_unique<HistoryPage>());
}

std::unique_ptr<QWidget> tradeHistorySearchScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    return staged(centred(new HistorySearchPage(std::nullopt, [](const HistorySearchDto &) {})));
}

} // namespace tavrin
