/*
 * Opens pages for the trade module, either through the app's navigation or through handlers given
 * from outside. TradeRoutes::push() is the one way into navigation here, and both adapters below
 * use it. Search, the binding card and the web page go to the stored callbacks or the wrapped
 * opener, and nothing happens when those are empty.
 */
#include "app/modules/trade/routes/trade_routes.h"

#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <utility>

namespace tavrin {

void TradeRoutes::push(const QString &route, const QVariant &arguments)
{
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->push(route, arguments);
}

TradeDetailPageRoutes::TradeDetailPageRoutes(SearchOffered offered, SearchOpener open)
    : offered_(std::move(offered)), open_(std::move(open))
{
}

void TradeDetailPageRoutes::openFocusListPage() { TradeRoutes::push(TradeRoutes::focusList()); }

void TradeDetailPageRoutes::openSearchPage(bool flag)
{
    if (open_)
        open_(flag);
}

bool TradeDetailPageRoutes::offersSearchPage() const { return offered_ && offered_(); }

TradeAccountGateOpener::TradeAccountGateOpener(std::shared_ptr<AccountGateOpener> others) : others_(std::move(others)) {}

void TradeAccountGateOpener::openBindingCard()
{
    if (others_)
        others_->openBindingCard();
}

QCoro::Task<void> TradeAccountGateOpener::openWebPage(QString url)
{
    // The url is moved on, as the coroutine owns its copy; with no opener the task finishes
    // without awaiting.
    if (others_)
        co_await others_->openWebPage(std::move(url));
}

void TradeAccountGateOpener::openTradePage(bool trade) { TradeRoutes::push(TradeRoutes::tradePage(), trade); }

} // namespace tavrin
