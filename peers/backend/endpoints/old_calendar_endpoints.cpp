#include "backend/endpoints/old_calendar_endpoints.h"

#include "backend/demo/old_api_demo_data.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

#include <QDate>

namespace tavrin {

namespace {

BackendHandler calendar(JsonArray (*entries)(const QString &))
{
    return [entries](const BackendRequest &request) {
        const QString date = request.query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded);
        if (!QDate::fromString(date, Qt::ISODate).isValid())
            return OldApiEnvelope::failure(OldApiEnvelope::badRequest, QStringLiteral("A date is required"), {});
        return OldApiEnvelope::success(JsonObject{{QStringLiteral("records"), entries(date)}});
    };
}

} // namespace

void OldCalendarEndpoints::install(BackendRouteTable &routes)
{
    const QString market = BackendPaths::app() + QStringLiteral("/api/mob/market/");
    routes.add("GET", market + QStringLiteral("financial-calendar-entity/getCalendarListByDate"),
               calendar(&OldApiDemoData::financialCalendar));
    routes.add("GET", market + QStringLiteral("economic-calendar-entity/getEconomicListByDate"),
               calendar(&OldApiDemoData::economicCalendar));
}

} // namespace tavrin
