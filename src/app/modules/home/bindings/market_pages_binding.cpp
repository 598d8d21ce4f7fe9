/*
 * Fills the market slots of the home page and the standard shell with factories, and the shell's
 * logic makers with feeds over the market logics. No page or feed is built during install(); the
 * stored functions create them when called. A slot is filled only if it is empty, so an
 * implementation set earlier wins. Last comes an account hook that drops account lists from the
 * container. Some of the functions hold references to the pages or the container, so both must
 * outlive them.
 */
#include "app/modules/home/bindings/market_pages_binding.h"

#include "app/modules/home/controllers/market_list_feed_source.h"
#include "app/modules/home/controllers/stock_calendar_feed_source.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_logics.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_route.h"
#include "app/modules/market/stock/views/information_card.h"
#include "app/modules/market/stock/views/stock_page.h"
#include "app/modules/market/views/market_page.h"
#include "app/services/global/global_service.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

// The markets whose lists are dropped on an account reset; one left out here would keep its list.
constexpr MarketType listedMarkets[] = {MarketType::stock, MarketType::forex,   MarketType::spot, MarketType::crypto,
                                        MarketType::indices, MarketType::fund, MarketType::etf};

// The loop removes the lists whose tag is made with true, while the shell's feeds in install()
// obtain theirs with false.
void forgetAccountLists(DependencyContainer &container)
{
    for (const MarketType market : listedMarkets)
        container.remove<MarketListLogic>(MarketListLogic::containerTag(market, true), true);
    // The feed is made around a StockLogic, so it goes before the logic it uses.
    container.remove<StockCalendarFeed>({}, true);
    container.remove<StockLogic>({}, true);
}

// A missing summary gives an empty list, the same as a summary without events; the card learns
// separately whether it is loading.
QStringList flagsOf(const std::optional<CalendarSummary> &summary)
{
    return summary ? summary->events.toStringList() : QStringList();
}

} // namespace

void MarketPagesBinding::install(HomePageSlots &homeSlots, StandardShellPages &pages, DependencyContainer &container)
{
    if (!pages.marketListPage) {
        pages.marketListPage = [](MarketType type, bool showInlineCloseNotice, QWidget *parent) -> QWidget * {
            return new MarketListPage(type, {.focusList = false, .showInlineCloseNotice = showInlineCloseNotice}, parent);
        };
    }
    if (!pages.openCalendar) {
        pages.openCalendar = [](QWidget *, bool financial) {
            FinancialCalendarRoute::open(financial ? FinancialCalendarType::financial : FinancialCalendarType::economic);
        };
    }
    if (!pages.stockPage) {
        // Holds pages by reference, so openCalendar is read when a stock page is built and a later
        // replacement takes effect.
        pages.stockPage = [&pages](bool showInlineCloseNotice, QWidget *parent) -> QWidget * {
            return new StockPage({.showInlineCloseNotice = showInlineCloseNotice, .openCalendar = pages.openCalendar},
                                 parent);
        };
    }
    if (!pages.informationCard) {
        pages.informationCard = [](const CalendarCardInput &input, QWidget *parent) -> QWidget * {
            return new InformationCard({.financialIcons = flagsOf(input.financial),
                                        .economicIcons = flagsOf(input.economic),
                                        .financialCount = input.financial ? input.financial->count : 0,
                                        .economicCount = input.economic ? input.economic->count : 0,
                                        .isLoading = input.loading,
                                        .compact = true,
                                        .showTitle = false,
                                        .onEconomicTap = input.onEconomicTap,
                                        .onFinancialTap = input.onFinancialTap},
                                       parent);
        };
    }
    // The makers may already be registered, in which case only their empty members are filled
    // below.
    auto makers = container.tryFind<StandardShellLogicMakers>();
    if (!makers)
        makers = container.put(std::make_shared<StandardShellLogicMakers>(), {.permanent = true});
    if (!makers->marketList) {
        makers->marketList = [&container](MarketType type) -> std::shared_ptr<MarketListFeed> {
            // Each call wraps the logic in a new source, while the logic itself is obtained
            // through the container.
            return std::make_shared<MarketListFeedSource>(MarketListLogic::obtain(container, type, false));
        };
    }
    if (!makers->stock) {
        makers->stock = [&container]() -> std::shared_ptr<StockCalendarFeed> {
            return std::make_shared<StockCalendarFeedSource>(StockLogic::obtain(container));
        };
    }
    if (!homeSlots.marketPage) {
        homeSlots.marketPage = [&container](QWidget *parent) -> QWidget * {
            // Looked up when the page is built, not at install time. If it is not there, the page
            // is made with default options.
            const auto shellPages = container.tryFind<StandardShellPages>();
            MarketPage::Options options;
            if (shellPages) {
                options.openFocusList = shellPages->openFocusList;
                options.openSearch = shellPages->openSearch;
                // The lambda shares ownership of shellPages, so the pages stay alive as long as
                // the option does. It passes true, so a stock page opened from the market page
                // shows its inline close notice.
                if (shellPages->stockPage)
                    options.stockPage = [shellPages](QWidget *page) { return shellPages->stockPage(true, page); };
            }
            return new MarketPage(std::move(options), parent);
        };
    }
    // GlobalService has to be registered before install() runs for the hook to be added.
    if (const auto global = container.tryFind<GlobalService>())
        global->addAccountHooks({.resetAccountState = [&container] { forgetAccountLists(container); }});
}

} // namespace tavrin
