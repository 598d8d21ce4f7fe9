/*
 * Pictures the market home, the forex list and the stock workspace. Each function prepares the
 * demo desk first, then builds its page and shows it off screen for a fixed time so that data can
 * arrive. Compact variants are staged at phone width and then wrapped by inCompactWindow.
 */
#include "screenshots/market_home_gallery.h"

#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/stock/views/stock_page.h"
#include "app/modules/market/views/market_page.h"
#include "screenshots/market_detail_gallery.h"
#include "screenshots/trade_chart_gallery.h"

namespace tavrin {

namespace {

// Shows the page off screen at its size so that its first answers and
// quotes arrive, then hands it over.
std::unique_ptr<QWidget> staged(std::unique_ptr<QWidget> page, QSize size)
{
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(size);
    page->show();
    // A fixed wait with no check for loaded data: answers later than 1.5 seconds may be missing
    // from the picture.
    settleFor(1500);
    page->hide();
    return page;
}

std::unique_ptr<QWidget> compact(std::unique_ptr<QWidget> page)
{
    // The staging width equals that of the compact window, so the layout does not change when the
    // page is wrapped.
    return inCompactWindow(staged(std::move(page), QSize(430, 800)));
}

} // namespace

std::unique_ptr<QWidget> marketHomeCompactScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    MarketPage::Options options;
    // Opening the focus list or the search does nothing here, as the page is only pictured.
    options.openFocusList = [](QWidget *) {};
    options.openSearch = [](QWidget *) {};
    // The stock page belongs to the parent it is given, hence the plain new.
    options.stockPage = [](QWidget *parent) -> QWidget * { return new StockPage({}, parent); };
    return compact(std::make_unique<MarketPage>(std::move(options)));
}

std::unique_ptr<QWidget> marketListForexDesktopScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    return staged(std::make_unique<MarketListPage>(MarketType::forex), QSize(1280, 800));
}

std::unique_ptr<QWidget> marketListForexCompactScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    return compact(std::make_unique<MarketListPage>(MarketType::forex));
}

std::unique_ptr<QWidget> stockWorkspaceDesktopScreen(const ScreenContext &context)
{
    prepareDemoDesk(context);
    return staged(std::make_unique<StockPage>(StockPage::Options{}), QSize(1280, 900));
}

} // namespace tavrin
