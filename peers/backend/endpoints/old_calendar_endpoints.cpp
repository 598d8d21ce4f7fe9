/*
 * Serves both calendar queries with one handler factory: calendar() is given the DemoCalendar
 * method that lists a day's entries, so the two routes differ only in their path and that method.
 * Each handler reads the date, refuses it or wraps the entries as "records".
 */
#include "backend/endpoints/old_calendar_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/demo/demo_calendar.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

#include <QDate>

namespace tavrin {

namespace {

BackendHandler calendar(const BackendState &state, JsonArray (DemoCalendar::*entries)(const QDate &) const)
{
    return [&state, entries](const BackendRequest &request) {
        const QString text = request.query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded);
        // The terminal writes the day without leading zeros (2025-1-9).
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
        // An empty text, a malformed one and an impossible day such as 2025-2-30 all give an
        // invalid date, so this one test covers them.
        if (!date.isValid())
            return OldApiEnvelope::failure(OldApiEnvelope::badRequest, QStringLiteral("A date is required"), {});
        // Built anew for each request, so a change of calendarEventsPerDay shows in the next
        // answer.
        const DemoCalendar demo(state.settings.calendarEventsPerDay);
        return OldApiEnvelope::success(JsonObject{{QStringLiteral("records"), (demo.*entries)(date)}});
    };
}

} // namespace

void OldCalendarEndpoints::install(BackendRouteTable &routes, const BackendState &state)
{
    const QString market = BackendPaths::app() + QStringLiteral("/api/mob/market/");
    routes.add("GET", market + QStringLiteral("financial-calendar-entity/getCalendarListByDate"),
               calendar(state, &DemoCalendar::earningsOfDay));
    routes.add("GET", market + QStringLiteral("economic-calendar-entity/getEconomicListByDate"),
               calendar(state, &DemoCalendar::releasesOfDay));
}

} // namespace tavrin
