/*
 * Connects the home page's slots to the shell's widgets. Installing registers the shared page
 * table and stores two factories; nothing is built until the frame calls one, and each call then
 * looks up its controller and services in the container. The container is captured by reference,
 * so it must outlive the slots.
 */
#include "app/modules/home/widgets/standard_shell/standard_shell_slots.h"

#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/standard_shell/market_detail_opener.h"
#include "app/modules/home/widgets/standard_shell/market_source_card.h"
#include "app/modules/home/widgets/standard_shell/standard_market_workspace.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/standard_workspace.h"
#include "app/modules/home/widgets/standard_shell/summary_chart.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

void StandardShellSlots::install(HomePageSlots &homeSlots, DependencyContainer &container)
{
    const std::shared_ptr<StandardShellPages> pages =
        container.put(std::make_shared<StandardShellPages>(), {.permanent = true});
    // Only an empty opener gets this default, so one that a module has already set stays in place.
    if (!pages->openMarketDetail) {
        pages->openMarketDetail = [&container](QWidget *, const MarketListRow &row, MarketType type) {
            openMarketDetailPage(container, row, type);
        };
    }
    // The lambda shares ownership of the page table because the workspaces keep only a reference
    // to it.
    homeSlots.shellWorkspace = [&container, pages](int destination, QWidget *page, QWidget *parent) -> QWidget * {
        const StandardShellLogics logics(container);
        if (destination == 0) {
            // The market workspace brings its own pages.
            delete page;
            HomeController &controller = *container.find<HomeController>();
            return new StandardMarketWorkspace(
                {controller, MarketWorkspaceServices::fromContainer(container), logics, *pages,
                 klineSummaryChart(container)},
                parent);
        }
        const QList<DesktopDestination> destinations = standardShellDestinations(true);
        // value() gives a default-constructed destination for an index outside the list, where
        // indexing with [] would assert or read out of bounds.
        return new StandardWorkspace(destination, destinations.value(destination), page,
                                     {StandardWorkspaceServices::fromContainer(container), logics, *pages}, parent);
    };
    homeSlots.marketSourceCard = [&container](QWidget *parent) -> QWidget * {
        return new MarketSourceCard(*container.find<HomeController>(), MarketWorkspaceServices::fromContainer(container),
                                    parent);
    };
}

} // namespace tavrin
