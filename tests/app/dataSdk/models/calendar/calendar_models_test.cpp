#include "app/dataSdk/models/calendar/economic_calender_list_item_dto.h"
#include "app/dataSdk/models/calendar/financial_calendar_list_item_dto.h"
#include "app/dataSdk/models/calendar/financial_home_dto.h"
#include "app/dataSdk/models/calendar/industry_list_item_dto.h"

#include "app/dataSdk/models/round_trip/model_round_trip.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {
namespace {

using test::expectReadWrite;

TEST(CalendarModelsTest, HomeCardsReadThroughTheirOwnModel)
{
    expectReadWrite<FinancialHomeDTO>({
        {R"({"financial":{"number":12,"icons":["a.png",null]}})",
         R"({"financial":{"number":"12","icons":["a.png","null"]},"economic":null})"},
        {R"({"economic":[]})", R"(FormatException: "economic": expected object, found array)"},
    });
}

TEST(CalendarModelsTest, CalendarFiguresAreTextsAndDatesEpochCounts)
{
    expectReadWrite<FinancialCalendarListItemDTO>({
        {R"({"date":"1714521600","country":"US","name":"Apple","logo":"a.png","value":"-","earnings":1.25,)"
         R"("earningsPrevious":"1.20","revenue":9.1e10,"revenuePrevious":true})",
         R"({"date":1714521600000,"country":"US","name":"Apple","logo":"a.png","value":"-","earnings":"1.25",)"
         R"("earningsPrevious":"1.20","revenue":"9.1e10","revenuePrevious":"true"})"},
        // nothing is appended to a date: a day text is no epoch count
        {R"({"date":"2024-05-01"})",
         R"({"date":1717000000123,"country":null,"name":null,"logo":null,"value":null,"earnings":null,)"
         R"("earningsPrevious":null,"revenue":null,"revenuePrevious":null})"},
    });
    expectReadWrite<EconomicCalenderListItemDTO>({
        {R"({"date":1714521600000,"country":"CN","level":3,"name":"CPI","value":0.3,"forecastValue":"0.2",)"
         R"("previousValue":null})",
         R"({"date":1714521600000,"country":"CN","level":3,"name":"CPI","value":"0.3","forecastValue":"0.2",)"
         R"("previousValue":null})"},
        {R"({"level":"3"})", R"(FormatException: "level": expected int, found string "3")"},
    });
}

// As the answers of the back end are read: no clock is passed, and a date
// that is no epoch count is the terminal clock's now, not the machine's.
TEST(CalendarModelsTest, AnUnreadableDateIsNowOnTheTerminalClock)
{
    VirtualClock clock(1717000000123);
    const Clock::Override installed(clock);
    for (const char *text : {R"({"date":"2024-05-01"})", R"({"date":"soon"})", R"({})"}) {
        SCOPED_TRACE(text);
        const JsonObject json = Json::parse(QByteArrayView(text)).asObject();
        const std::optional<QDateTime> economic = EconomicCalenderListItemDTO::fromJson(json).date;
        const std::optional<QDateTime> financial = FinancialCalendarListItemDTO::fromJson(json).date;
        if (QByteArrayView(text) == "{}") {
            EXPECT_FALSE(economic);
            EXPECT_FALSE(financial);
            continue;
        }
        ASSERT_TRUE(economic && financial);
        EXPECT_EQ(economic->toMSecsSinceEpoch(), 1717000000123);
        EXPECT_EQ(financial->toMSecsSinceEpoch(), 1717000000123);
    }
}

TEST(CalendarModelsTest, IndustryKeepsItsIntegerChangeBesideThePercent)
{
    expectReadWrite<IndustryListItemDTO>({
        {R"({"id":"tech","name":"Technology","icon":"t.svg","sort":2,"pec":3})",
         R"({"id":"tech","name":"Technology","icon":"t.svg","sort":2,"pec":3,"percent":null})"},
        {R"({"id":7,"pec":-2.7,"percent":"-2.75"})",
         R"({"id":"7","name":null,"icon":null,"sort":null,"pec":-2,"percent":"-2.75"})"},
        {R"({"sort":"1"})", R"(FormatException: "sort": expected int, found string "1")"},
    });
}

} // namespace
} // namespace tavrin
