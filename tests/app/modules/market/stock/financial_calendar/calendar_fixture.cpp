/*
 * Sets up a local calendar service with a known time zone, and answers requests from a list of
 * events held in memory. Set-up puts both API providers into the shared container, where the code
 * under test finds them, and then adds the routes. The route handlers read the fixture's members
 * at each request, so a test can change events, totals or failure flags between two loads. They
 * also record what was asked, which lets tests check the requests themselves.
 */
#include "calendar_fixture.h"

#include "app/utils/container/dependency_container.h"
#include "app/utils/json/json_parser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <ctime>

namespace tavrin::test {

// Both members are filled before the body overwrites the variable. The separate flag is needed
// because `qgetenv` returns an empty array for an unset variable and for an empty one alike.
PinnedZone::PinnedZone(const char *zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    // The C library keeps its zone data until told to read the variable again.
    tzset();
}

PinnedZone::~PinnedZone()
{
    // A variable that was not set is removed rather than set to an empty text, which would not
    // mean the system's own zone.
    if (hadPrevious_)
        qputenv("TZ", previous_);
    else
        qunsetenv("TZ");
    tzset();
}

// Events lie one minute apart: a count of 3 gives 09:00, 09:01 and 09:02, named e1, e2 and e3.
// From the 901st on, the time would wrap to 00:00 of the same day.
QList<CalendarFixture::Event> CalendarFixture::eventsOn(const QDate &day, int count, const QString &prefix)
{
    QList<Event> events;
    for (int i = 0; i < count; ++i)
        events.append({QDateTime(day, QTime(9, 0).addSecs(i * 60)).toMSecsSinceEpoch(),
                       prefix + QString::number(i + 1)});
    return events;
}

bool CalendarFixture::settle(const std::function<bool()> &condition)
{
    // This deadline runs on real time, so it expires even though the test's clock stands still. A
    // condition that already holds returns before any event is processed.
    const QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void CalendarFixture::SetUp()
{
    // The base comes first, because the lines below use its HTTP client and its back end.
    ApiProviderFixture::SetUp();
    DependencyContainer &shared = DependencyContainer::instance();
    shared.put<ApiProvider>(std::make_shared<ApiProvider>(http.get()));
    oldHttp = std::make_unique<HttpUtilOld>(environment);
    oldHttp->client().setBaseUrl(backend.origin().toString() + prefix());
    shared.put<ApiProviderOld>(std::make_shared<ApiProviderOld>(oldHttp.get()), {.tag = ApiProviderOld::containerTag()});
    const auto between = [this](const BackendRequest &request) {
        const JsonObject body = Json::parse(QByteArrayView(request.body)).toObject();
        const JsonObject query = body.value(u"query").toObject();
        const qint64 page = *body.value(u"page").asNumber().toInt64();
        const qint64 size = *body.value(u"pageSize").asNumber().toInt64();
        const qint64 start = query.value(u"startDate").asString().toLongLong();
        const qint64 end = query.value(u"endDate").asString().toLongLong();
        // Recorded before the failure check, so failed requests count too.
        asked.append({page, start, end});
        if (failing)
            return BackendResponse{500, "application/json", "{}"};
        QList<Event> inside;
        for (const Event &event : std::as_const(events_))
            if (event.ms >= start && event.ms <= end)
                inside.append(event);
        QByteArrayList items;
        // Pages count from 1. With 101 events and a size of 100, page 2 covers index 100 alone,
        // and a later page has no items.
        for (qsizetype i = (page - 1) * size; i < std::min<qsizetype>(inside.size(), page * size); ++i)
            items << QStringLiteral(R"({"date":"%1","country":"DE","name":"%2","level":2,"value":"1.0%"})")
                         .arg(inside[i].ms)
                         .arg(inside[i].name)
                         .toUtf8();
        // Three outcomes: the true count by default, the set number, or an empty text that makes
        // the next step leave the total out of the answer.
        const QByteArray total = totalSet_ ? (total_ ? QByteArray::number(*total_) : QByteArray())
                                           : QByteArray::number(inside.size());
        const QByteArray data = (total.isEmpty() ? QByteArray("{") : "{\"total\":" + total + ",") + "\"items\":["
                                + items.join(',') + "]}";
        return jsonAnswer(R"({"code":0,"msg":"","data":)" + data + "}");
    };
    backend.routes().add("POST", prefix() + QStringLiteral("/app-api/v1/market/economic-calendar-list-by-between"), between);
    backend.routes().add("POST", prefix() + QStringLiteral("/app-api/v1/market/financial-calendar-list-by-between"), between);
    const auto perDay = [this](const BackendRequest &request) {
        const QString date = request.query.queryItemValue(QStringLiteral("date"));
        daysAsked.append(date);
        // The envelope still reports success; just the data has the wrong shape, unlike the HTTP
        // 500 above.
        if (dayUnreadable)
            return jsonAnswer(R"({"code":200,"message":"ok","success":true,"data":"oops"})");
        QByteArrayList items;
        // The same twelve records answer whatever date is asked. Hours run from 00:30 to 09:30 and
        // start over for the last two, and levels cycle through 1, 2 and 3. Each record carries
        // the fields of both calendars, as both per-day routes share this handler.
        for (int i = 0; i < 12; ++i)
            items << QStringLiteral(R"({"date":"2025-01-09","time":"0%1:30","country":"US","level":"%2","name":"n%3",)"
                                    R"("value":"","forecastValue":"1","previousValue":"2","total":12,"logo":"",)"
                                    R"("ticker":"T%3","earnings":"1","earningsPrevious":"2","revenue":"3B",)"
                                    R"("revenuePrevious":"2B","isBefore":"1"})")
                         .arg(i % 10)
                         .arg(i % 3 + 1)
                         .arg(i + 1)
                         .toUtf8();
        return jsonAnswer(R"({"code":200,"message":"ok","success":true,"data":{"records":[)" + items.join(',') + "]}}");
    };
    backend.routes().add("GET", prefix() + QStringLiteral("/api/mob/market/economic-calendar-entity/getEconomicListByDate"),
                         perDay);
    backend.routes().add("GET", prefix() + QStringLiteral("/api/mob/market/financial-calendar-entity/getCalendarListByDate"),
                         perDay);
}

void CalendarFixture::TearDown()
{
    // The container is emptied before the base tears down, since its providers were built on raw
    // pointers to the HTTP clients.
    DependencyContainer::instance().reset();
    ApiProviderFixture::TearDown();
}

} // namespace tavrin::test
