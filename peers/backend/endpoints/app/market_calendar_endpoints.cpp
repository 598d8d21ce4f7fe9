#include "backend/endpoints/app/market_calendar_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/demo/demo_calendar.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_reference_data.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_codes.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

namespace {

constexpr qint64 dayMs = 24 * 3600 * 1000;

JsonValue calendarPage(const AppCall &call, JsonArray (DemoCalendar::*between)(qint64, qint64) const)
{
    const AppPage page = AppPage::read(call);
    const RequestFields query = page.queryFields();
    const qint64 start = query.epochMs(u"startDate").value_or(Clock::current().nowMs());
    const qint64 end = query.epochMs(u"endDate").value_or(start + 6 * dayMs);
    const DemoCalendar calendar(call.state.settings.calendarEventsPerDay);
    return page.of((calendar.*between)(start, end));
}

JsonValue stocksOfIndustry(const AppCall &call)
{
    const AppPage page = AppPage::read(call);
    if (!page.query.isString())
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"query\" must be the industry id"), 200};
    JsonArray items;
    // At their live quotes.
    for (const DemoInstrument &instrument : call.state.market.all()) {
        if (!instrument.industryId.isEmpty() && instrument.industryId == page.query.asString())
            items.append(instrument.listItemJson());
    }
    return page.of(items);
}

} // namespace

void MarketCalendarEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("market/get-economic-calendar"),
                 [](const AppCall &) { return DemoReferenceData::calendarHome(); });
    app.signedIn(QStringLiteral("market/financial-calendar-list-by-between"),
                 [](const AppCall &call) { return calendarPage(call, &DemoCalendar::earningsBetween); });
    app.signedIn(QStringLiteral("market/economic-calendar-list-by-between"),
                 [](const AppCall &call) { return calendarPage(call, &DemoCalendar::releasesBetween); });
    app.signedIn(QStringLiteral("market/industry-list"), [](const AppCall &) { return DemoReferenceData::industries(); });
    app.signedIn(QStringLiteral("market/get-stock-list-by-industry"), stocksOfIndustry);
}

} // namespace tavrin
