#include "app/routes/app_pages.h"

#include "app/modules/account/login/bindings/login_binding.h"
#include "app/modules/account/forget_password/views/forget_password_page.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/account/signup/views/signup_page.h"
#include "app/modules/home/bindings/home_binding.h"
#include "app/modules/home/views/home_view.h"
#include "app/modules/kyc/bindings/kyc_binding.h"
#include "app/modules/kyc/views/kyc_page.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_route.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_route.h"
#include "app/modules/market/widgets/kline/kline_full_screen_page.h"
#include "app/modules/market/widgets/trade_form/show_trade_form.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/centre/views/settings_page.h"
#include "app/modules/start/bindings/start_binding.h"
#include "app/modules/start/views/start_view.h"
#include "app/modules/trade/focus_list/views/focus_list_page.h"
#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/routes/trade_routes.h"
#include "app/modules/trade/views/trade_page.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"
#include "app/utils/asset_sound_player/asset_sound_player.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

// The sign-in page's flows open the account pages unless the settings
// name others.
LoginFlowPages withAccountPages(LoginFlowPages flows)
{
    if (!flows.signup)
        flows.signup = [] { return std::make_unique<SignupPage>(); };
    if (!flows.forgetPassword)
        flows.forgetPassword = [](LoginType type) {
            return std::make_unique<ForgetPasswordPage>(type, /*isQuestionMode=*/false, /*isEmbedded=*/true);
        };
    if (!flows.offlineResearchEntry)
        flows.offlineResearchEntry = [](QWidget *parent) -> QWidget * { return new ZivOfflineResearchButton(parent); };
    return flows;
}

} // namespace

std::vector<RouteDefinition> AppPages::routes(const Settings &settings)
{
    std::vector<RouteDefinition> table;
    table.push_back({QStringLiteral("/start"),
                     // The start sound plays through the process's audio output,
                     // which the program installs (tests run silent).
                     [company = settings.companyName](const QVariant &) {
                         return std::make_unique<StartView>(company, AssetSoundPlayer::playbackFactory());
                     },
                     &StartBinding::dependencies});
    table.push_back({QStringLiteral("/login"),
                     [flows = withAccountPages(settings.loginFlows)](const QVariant &) {
                         return std::make_unique<LoginPage>(flows, DependencyContainer::instance());
                     },
                     &LoginBinding::dependencies});
    table.push_back({QStringLiteral("/home"),
                     [](const QVariant &) { return std::make_unique<HomeView>(DependencyContainer::instance()); },
                     &HomeBinding::dependencies});
    // A chart shown full screen over the window, with the instrument's
    // shared controller.
    table.push_back(KlineFullScreenPage::route(DependencyContainer::instance()));
    // One instrument's page; its order form opens as a dialog or a page by
    // the window's width.
    table.push_back(MarketDetailRoute::route(
        DependencyContainer::instance(),
        {.tradeSheet = [](QWidget *context) { return openTradeSheet(context); }}));
    // One industry board's stocks.
    table.push_back(IndustryDetailRoute::route(DependencyContainer::instance()));
    // A calendar's timeline of days, and one day's events.
    table.push_back(FinancialCalendarRoute::route(DependencyContainer::instance()));
    table.push_back(FinancialCalendarRoute::dayRoute(DependencyContainer::instance()));
    table.push_back({QStringLiteral("/settings"),
                     [](const QVariant &) { return std::make_unique<SettingsPage>(DependencyContainer::instance()); },
                     &SettingsBinding::dependencies});
    table.push_back({QStringLiteral("/kyc"), [](const QVariant &) { return std::make_unique<KycPage>(); },
                     &KycBinding::dependencies});
    // The favourites of every offered market and the account's closed trades.
    table.push_back({QStringLiteral("/focus-list"), [](const QVariant &) { return std::make_unique<FocusListPage>(); }, {}});
    table.push_back({QStringLiteral("/trade-history"), [](const QVariant &) { return std::make_unique<HistoryPage>(); }, {}});
    table.push_back({TradeRoutes::tradePage(), [](const QVariant &trade) { return TradePage::pushedPage(trade.toBool()); }, {}});
    return table;
}

} // namespace tavrin
