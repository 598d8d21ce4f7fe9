/*
 * Connects the trade module to the home by storing closures in the slot structs and putting shared
 * objects in the container. Slots and registrations are filled only while still empty, so whatever
 * was installed earlier wins. The closures look up controllers when they are called, not during
 * install, so each call gets the controller of the account signed in at that moment. They hold the
 * container and the pages by reference, and both must outlive them. At sign-out a hook clears the
 * badge and drops the trade controllers.
 */
#include "app/modules/home/bindings/trade_pages_binding.h"

#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_logics.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/trade/focus_list/controllers/focus_list_logic.h"
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_action_sheets.h"
#include "app/modules/trade/routes/trade_routes.h"
#include "app/modules/trade/views/trade_page.h"
#include "app/services/global/global_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/reactive/observable.h"

namespace tavrin {

namespace {

// The trade entry's badge for the whole process: it follows the order
// list controller of the signed-in account and reads 0 between accounts.
struct TradeOrderBadge {
    // Kept apart from the controller's own count, so a pointer handed to the home stays usable
    // when the controller is dropped.
    Observable<int> count{0};
    Subscription watch;
};

StandardShellPages::Opener pushing(DependencyContainer &container, QString route)
{
    // The parent widget is ignored because the page is pushed as a route. Without an AppNavigation
    // in the container the call does nothing.
    return [&container, route = std::move(route)](QWidget *) {
        if (const auto navigation = container.tryFind<AppNavigation>())
            navigation->push(route);
    };
}

void forgetAccountTrade(DependencyContainer &container)
{
    // The watch is cancelled before the zero is written, so the outgoing controller cannot
    // overwrite it. The badge itself stays in the container because the home may still hold a
    // pointer to its count.
    if (const auto badge = container.tryFind<TradeOrderBadge>()) {
        badge->watch.cancel();
        badge->count.set(0);
    }
    HoldingListLogic::forget(container);
    FocusListLogic::forget(container);
    container.remove<TradeLogic>({}, true);
}

} // namespace

void TradePagesBinding::install(HomePageSlots &homeSlots, StandardShellPages &pages, DependencyContainer &container)
{
    if (!pages.openFocusList)
        pages.openFocusList = pushing(container, TradeRoutes::focusList());
    if (!pages.openHistory)
        pages.openHistory = pushing(container, TradeRoutes::tradeHistory());
    // The detail page's search action shows once the shell has a search page.
    if (!container.tryFind<DetailPageRoutes>())
        container.put<DetailPageRoutes>(std::make_shared<TradeDetailPageRoutes>(
                                            [&pages] { return bool(pages.openSearch); },
                                            [&pages](bool) {
                                                // Tested again at the call, since this closure can
                                                // run without the visibility check above; the result
                                                // tells the caller whether a search page was opened.
                                                if (!pages.openSearch)
                                                    return false;
                                                pages.openSearch(nullptr);
                                                return true;
                                            }),
                                        {.permanent = true});
    if (!container.tryFind<HoldingActionViews>())
        container.put<HoldingActionViews>(std::make_shared<HoldingActionSheets>(), {.permanent = true});
    // An existing makers object is extended in place, so makers set on it elsewhere are kept.
    auto makers = container.tryFind<StandardShellLogicMakers>();
    if (!makers)
        makers = container.put(std::make_shared<StandardShellLogicMakers>(), {.permanent = true});
    if (!makers->holdingList) {
        makers->holdingList = [&container]() -> std::shared_ptr<HoldingListFeed> {
            return HoldingListLogic::obtain(container);
        };
    }
    if (!makers->focusList) {
        makers->focusList = [&container]() -> std::shared_ptr<FocusListFeed> { return FocusListLogic::obtain(container); };
    }
    if (!homeSlots.tradeOrderBadgeCount) {
        homeSlots.tradeOrderBadgeCount = [&container]() -> const Observable<int> * {
            auto badge = container.tryFind<TradeOrderBadge>();
            if (!badge)
                badge = container.put(std::make_shared<TradeOrderBadge>(), {.permanent = true});
            // Every call subscribes to the controller obtained now, so a call after sign-out
            // follows the next account. The callback takes a raw pointer because the badge owns
            // this subscription and should not be kept alive by it.
            badge->watch = HoldingListLogic::obtain(container)->totalOrderBadgeCount().subscribe(
                [raw = badge.get()](int count) { raw->count.set(count); });
            return &badge->count;
        };
    }
    if (!homeSlots.tradePage) {
        homeSlots.tradePage = [&pages](QWidget *parent) -> QWidget * {
            // The options are decided when the page is built: an opener set after install but
            // before that still counts, while one missing then leaves its option empty.
            TradePage::Options options;
            options.isTrade = true;
            if (pages.openFocusList)
                options.openFocusList = [&pages, parent] { pages.openFocusList(parent); };
            if (pages.openPilotHome)
                options.openPilot = [&pages, parent] { pages.openPilotHome(parent); };
            if (pages.openSearch)
                options.openSearch = [&pages, parent] { pages.openSearch(parent); };
            return new TradePage(std::move(options), parent);
        };
    }
    // The service is looked up once, here, so it has to be in the container before install for the
    // reset to be hooked.
    if (const auto global = container.tryFind<GlobalService>())
        global->addAccountHooks({.resetAccountState = [&container] { forgetAccountTrade(container); }});
}

} // namespace tavrin
