/*
 * Checks how a single calendar day is loaded and listed. The loading tests build a MoreLogic for
 * one day and one calendar type, run its load() to the end, then read the loaded flag and the
 * count. The fixture holds the state shared with the answering side: daysAsked records which days
 * were requested, and dayUnreadable is set before a load to make it fail.
 */
#include "calendar_fixture.h"

#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"
#include "app/modules/market/stock/financial_calendar/view_models/calendar_event_rows.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace Qt::StringLiterals;

TEST(MoreLogicDayText, TheDayIsWrittenWithoutLeadingZeros)
{
    EXPECT_EQ(MoreLogic::dayText(QDate(2025, 1, 9)), u"2025-1-9"_s);
    EXPECT_EQ(MoreLogic::dayText(QDate(2024, 3, 5)), u"2024-3-5"_s);
    EXPECT_EQ(MoreLogic::dayText(QDate(2024, 12, 31)), u"2024-12-31"_s);
}

class MoreLogicTest : public CalendarFixture {};

TEST_F(MoreLogicTest, ADaysEventsComeInAnswerOrderWithTheirOwnTimesAndLevels)
{
    for (const FinancialCalendarType type : {FinancialCalendarType::economic, FinancialCalendarType::financial}) {
        SCOPED_TRACE(toString(type).toStdString());
        // The record outlives a pass, so without this the economic pass's day would still be in it
        // and the exact-list comparison would fail.
        daysAsked.clear();
        MoreLogic logic(QDate(2025, 1, 9), type);
        runTask(logic.load());
        EXPECT_EQ(daysAsked, QList<QString>{u"2025-1-9"_s});
        EXPECT_TRUE(logic.loaded()());
        EXPECT_EQ(logic.count(), 12);
        if (type == FinancialCalendarType::economic) {
            EXPECT_EQ(logic.economicItems().first().name, u"n1"_s);
            EXPECT_EQ(logic.economicItems().last().name, u"n12"_s);
            EXPECT_EQ(logic.economicItems().first().time, u"00:30"_s);
            EXPECT_EQ(EconomicRow::of(logic.economicItems().at(2)).impactLabel(), u"High"_s);
        } else {
            EXPECT_EQ(logic.financialItems().at(3).ticker, u"T4"_s);
        }
    }
}

TEST_F(MoreLogicTest, AnUnreadableDayKeepsLoading)
{
    dayUnreadable = true;
    MoreLogic logic(QDate(2025, 1, 9), FinancialCalendarType::economic);
    runTask(logic.load());
    // A count of 0 could also mean a day without events, so the loaded flag is checked along with
    // it.
    EXPECT_FALSE(logic.loaded()());
    EXPECT_EQ(logic.count(), 0);
}

} // namespace
} // namespace tavrin::test
