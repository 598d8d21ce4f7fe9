#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_navigator.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <chrono>

namespace tavrin {

namespace {

const QString kHomeRoute = QStringLiteral("/home");

void showTradePage()
{
    if (const auto home = DependencyContainer::instance().tryFind<HomeController>())
        home->changePage(TradeResultDialogNavigator::tradePageIndex);
}

// The pending switch after a fresh "/home"; a newer request replaces it.
Timer &pendingTradePage()
{
    static Timer timer;
    return timer;
}

} // namespace

void TradeResultDialogNavigator::openTradeHome(const std::optional<QString> &marketKey)
{
    // The holding list that would take the market key has no screen in
    // this terminal, so only the page is chosen.
    Q_UNUSED(marketKey);
    auto &container = DependencyContainer::instance();
    const auto navigation = container.tryFind<AppNavigation>();
    if (container.isRegistered<HomeController>()) {
        while (navigation && navigation->currentRouteName() != kHomeRoute && navigation->back()) {
        }
        showTradePage();
        return;
    }
    if (navigation)
        navigation->replaceAll(kHomeRoute);
    pendingTradePage() = Clock::current().singleShot(std::chrono::milliseconds(80), [] { showTradePage(); });
}

} // namespace tavrin
