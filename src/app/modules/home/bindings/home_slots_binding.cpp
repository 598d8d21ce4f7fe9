/*
 * Assembles the page slots of the two desktop faces and puts them in the container, together with
 * the top bar's actions and the community slots. The installers run before the fallbacks for news
 * and the standard settings, which fill a slot only if it is still empty. The full-desktop set is
 * built locally and registered once complete. Several of the stored functions keep a reference to
 * the container, which must therefore outlive them.
 */
#include "app/modules/home/bindings/home_slots_binding.h"

#include "app/modules/community/news/view/news_page.h"
#include "app/modules/home/bindings/market_pages_binding.h"
#include "app/modules/home/bindings/trade_pages_binding.h"
#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"
#include "app/modules/home/widgets/bars/top_navigation_actions.h"
#include "app/modules/home/widgets/community/community_entry_coordinator.h"
#include "app/modules/home/widgets/dialogs/full_desktop_account_dialog.h"
#include "app/modules/home/widgets/settings_dialog/full_desktop_settings_dialog.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_slots.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

void HomeSlotsBinding::dependencies(DependencyContainer &container)
{
    auto standard = container.put<HomePageSlots>(std::make_shared<HomePageSlots>(), {.permanent = true});
    StandardShellSlots::install(*standard, container);
    // StandardShellPages must be registered by now, as the result of find() is dereferenced at
    // once.
    MarketPagesBinding::install(*standard, *container.find<StandardShellPages>(), container);
    TradePagesBinding::install(*standard, *container.find<StandardShellPages>(), container);
    // Both desktop faces read the one news feed.
    const HomePageFactory news = [&container](QWidget *parent) -> QWidget * { return new NewsPage(container, parent); };
    if (!standard->newsPage)
        standard->newsPage = news;
    // The standard shell and the compact face lead to the settings centre,
    // whose system page also switches the desktop UI mode back.
    if (!standard->openSettings) {
        // Navigation is looked up on each call instead of being captured; if none is registered,
        // the call does nothing.
        standard->openSettings = [&container](QWidget *) {
            if (const auto navigation = container.tryFind<AppNavigation>())
                navigation->push(QStringLiteral("/settings"));
        };
    }
    // The dashboard puts its slots in before withWorkspaces() takes the set over by move, so given
    // is not to be used after that.
    FullDesktopHomeSlots given;
    FullDesktopQuantDashboard::install(given);
    auto desktop = std::make_shared<FullDesktopHomeSlots>(DockingDestinationBody::withWorkspaces(std::move(given)));
    // This slot and openSettings are assigned without a check, after the workspaces are in, so
    // they replace whatever the set held there.
    desktop->bottomStatusBar = [](QWidget *parent) {
        return new FullDesktopBottomStatusBar(FullDesktopBottomStatusBar::Options::app(), parent);
    };
    desktop->openSettings = [](QWidget *context) { return showFullDesktopSettingsDialog(context); };
    if (!desktop->newsPage)
        desktop->newsPage = news;
    container.put<FullDesktopHomeSlots>(std::move(desktop), {.permanent = true});
    // The top bar's settings and profile buttons.
    container.put<TopNavigationActions>(
        std::make_shared<TopNavigationActions>(TopNavigationActions{
            .openSettings = [](QWidget *context) { return showFullDesktopSettingsDialog(context); },
            .openAccount = [](QWidget *context) { return FullDesktopAccountDialog::open(context); }}),
        {.permanent = true});
    // Registered as default-constructed; nothing is filled in here.
    container.put<CommunityClientSlots>(std::make_shared<CommunityClientSlots>(), {.permanent = true});
}

} // namespace tavrin
