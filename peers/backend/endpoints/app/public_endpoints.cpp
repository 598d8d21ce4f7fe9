#include "backend/endpoints/app/public_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_reference_data.h"
#include "backend/demo/order_time.h"
#include "backend/endpoints/demo_page_address.h"
#include "backend/endpoints/funding_page_endpoint.h"
#include "backend/endpoints/onboarding_page_endpoints.h"
#include "backend/server/app_routes.h"

#include <QDateTime>

namespace tavrin {

namespace {

JsonValue setDeviceInfo(const AppCall &call)
{
    call.body().requiredText(u"deviceId");
    return JsonObject{{QStringLiteral("gmtStat"), orderTimeMs()}};
}

JsonValue deleteUser(const AppCall &call)
{
    call.body().text(u"reason");
    call.state.tokens.revokeUser(call.user);
    call.state.accounts.close(call.user);
    return true;
}

JsonValue searchAll(const AppCall &call)
{
    const QString keyword = call.body().text(u"keyword").value_or(QString()).trimmed();
    JsonArray tickers;
    JsonArray news;
    if (!keyword.isEmpty()) {
        for (const DemoInstrument &instrument : DemoInstruments::all()) {
            if (!instrument.ticker.contains(keyword, Qt::CaseInsensitive)
                && !instrument.name.contains(keyword, Qt::CaseInsensitive))
                continue;
            JsonObject item;
            item.append(QStringLiteral("logo"), DemoInstruments::logo(instrument.ticker));
            item.append(QStringLiteral("ticker"), instrument.ticker);
            item.append(QStringLiteral("name"), instrument.name);
            tickers.append(std::move(item));
        }
        news = DemoReferenceData::searchNews(keyword);
    }
    return JsonObject{{QStringLiteral("tickerResult"), tickers}, {QStringLiteral("newsResult"), news}};
}

} // namespace

void PublicEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("public/login-info"),
                 [](const AppCall &call) { return call.account().profile.userInfoRootJson(); });
    app.signedIn(QStringLiteral("public/delete-user"), deleteUser);
    app.signedIn(QStringLiteral("public/get-user-status"),
                 [](const AppCall &call) { return call.account().profile.userStatusJson(); });
    app.signedIn(QStringLiteral("public/set-device-info"), setDeviceInfo);
    app.signedIn(QStringLiteral("public/get-support-coin"),
                 [](const AppCall &call) { return DemoReferenceData::supportCoins(call.state.unsupportedCoins); });
    app.signedIn(QStringLiteral("public/market-status"), [](const AppCall &) {
        return DemoReferenceData::marketStatus(orderTimeMs());
    });
    app.signedIn(QStringLiteral("public/get-maker-info"), [](const AppCall &) { return DemoReferenceData::makerInfo(); });
    // The terminal asks for its web page addresses at start-up, before anyone signs in.
    app.open(QStringLiteral("public/web-config"), [](const AppCall &call) {
        const auto served = [&](const QString &path) { return demoPageAddress(call.request, path); };
        return DemoReferenceData::webConfig({.transfer = FundingPageEndpoint::address(call.request),
                                             .kyc = served(OnboardingPageEndpoints::kycPath()),
                                             .openAccount = served(OnboardingPageEndpoints::openAccountPath()),
                                             .editOpenAccount = served(OnboardingPageEndpoints::editOpenAccountPath())});
    });
    app.signedIn(QStringLiteral("public/search-all"), searchAll);
}

} // namespace tavrin
