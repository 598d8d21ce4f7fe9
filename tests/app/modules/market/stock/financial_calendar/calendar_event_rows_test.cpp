/*
 * Runs tables of raw feed texts through the calendar's row builders, date patterns and desktop
 * catalogue, and compares the strings, tones and icon counts that come out. An item filled with
 * plain strings goes into the row's `of` function, and the finished row is then asked for its text
 * and its colour. The date and caption checks pass a language code with each call, so they rest on
 * no current language setting. The cases share no state and can run in any order.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/stock/financial_calendar/view_models/calendar_date_texts.h"
#include "app/modules/market/stock/financial_calendar/view_models/calendar_event_rows.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The tone is judged on the row's shown text, not on the raw value, so the dashes standing for an
// empty value have to come out as the normal tone.
TEST(CalendarEventRows, AnEconomicReleaseTakesItsColourDashesAndImpact)
{
    struct Case {
        const char *value;
        const char *level;
        const char *shown;
        CalendarTone tone;
        int icons;
        const char *label;
    };
    // A zero counts as a gain. The level decides the icons: "abc", "2.5" and an empty text are no
    // whole numbers and fall back to one icon, while "7" is held at three.
    const Case cases[] = {
        {"-0.3%", "1", "-0.3%", CalendarTone::loss, 1, "Low"},
        {"0.1%", "2", "0.1%", CalendarTone::gain, 2, "Medium"},
        {"0", "3", "0", CalendarTone::gain, 3, "High"},
        {"", "", "--", CalendarTone::normal, 1, "Low"},
        {"1.5", "abc", "1.5", CalendarTone::gain, 1, "Low"},
        {"2", "7", "2", CalendarTone::gain, 3, "High"},
        {"2", "2.5", "2", CalendarTone::gain, 1, "Low"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.level);
        EconomicCalendarListItem item;
        item.value = QString::fromLatin1(c.value);
        item.level = QString::fromLatin1(c.level);
        const EconomicRow row = EconomicRow::of(item);
        EXPECT_EQ(row.value, QString::fromLatin1(c.shown));
        EXPECT_EQ(releasedValueTone(row.value), c.tone);
        EXPECT_EQ(row.impactIcons(), c.icons);
        EXPECT_EQ(row.impactLabel(), QString::fromLatin1(c.label));
        // No case sets a forecast, so each row takes the empty-text path here.
        EXPECT_EQ(row.forecast, u"--"_s) << "an empty forecast shows dashes";
    }
}

// The colour comes from the two figures read as bare decimals: the current one must be strictly
// greater than the previous one to be a gain. Signs and unit letters play no part, so "-0.12"
// beats "0.10" and "2.1B" loses to "950M".
TEST(CalendarEventRows, AnEarningsReleaseComparesWithoutSignsAndUnits)
{
    struct Case {
        const char *figure;
        const char *previous;
        // Without a value the row has no colour at all, which is a different result from the
        // normal tone.
        std::optional<CalendarTone> tone;
    };
    // An empty figure and a figure of dashes part ways here: the first gives no tone, the second a
    // loss. Text that is no single decimal, such as "1.2.3", removes the tone on whichever side it
    // stands.
    const Case cases[] = {
        {"1.25", "1.10", CalendarTone::gain},
        {"1.10", "1.10", CalendarTone::loss}, // equal is red
        {"", "0.5", std::nullopt},
        {"--", "0.5", CalendarTone::loss},
        {"2.1B", "950M", CalendarTone::loss}, // 2.1 against 950
        {"-0.12", "0.10", CalendarTone::gain}, // 0.12 against 0.10
        {"N/A", "0.5", std::nullopt},          // no readable decimal: no colour
        {"1.2.3", "0.5", std::nullopt},
        {"3", "N/A", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.figure) + " vs " + c.previous);
        FinancialCalendarListItem item;
        // The same pair goes into earnings and revenue, so one table holds both columns to the
        // same rule.
        item.earnings = QString::fromLatin1(c.figure);
        item.earningsPrevious = QString::fromLatin1(c.previous);
        item.revenue = QString::fromLatin1(c.figure);
        item.revenuePrevious = QString::fromLatin1(c.previous);
        const FinancialRow row = FinancialRow::of(item);
        EXPECT_EQ(row.epsTone, c.tone);
        EXPECT_EQ(row.revenueTone, c.tone);
        // The first character is zero only for an empty text. A figure that cannot be compared,
        // such as "N/A", is still shown as it came.
        EXPECT_EQ(row.eps, *c.figure ? QString::fromLatin1(c.figure) : u"--"_s);
    }
    EXPECT_EQ(FinancialRow::of({}).cap, u"--"_s);
}

TEST(CalendarDateTexts, EachLanguageHasItsOwnPatterns)
{
    // Day and month have one digit each, so a pattern that pads with zeros would fail.
    const QDate day(2025, 3, 5);
    struct Case {
        const char *language;
        const char *longDate;
        const char *monthDay;
    };
    // "xx" stands for a language without patterns of its own, which gets the English ones.
    const Case cases[] = {
        {"en", "March 5, 2025", "Mar 5"},
        {"zh", "2025年3月5日", "3月5日"},
        {"ja", "2025年3月5日", "3月5日"},
        {"xx", "March 5, 2025", "Mar 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromLatin1(c.language);
        // The expected texts hold characters outside Latin-1 and must be read as UTF-8, while the
        // language codes are plain ASCII.
        EXPECT_EQ(CalendarDateTexts::format(day, CalendarDateTexts::Skeleton::longDate, language), QString::fromUtf8(c.longDate));
        EXPECT_EQ(CalendarDateTexts::format(day, CalendarDateTexts::Skeleton::monthDay, language), QString::fromUtf8(c.monthDay));
    }
    EXPECT_EQ(CalendarDateTexts::format(day, CalendarDateTexts::Skeleton::weekday, u"en"_s), u"Wed"_s);
    EXPECT_EQ(CalendarDateTexts::format(day, CalendarDateTexts::Skeleton::month, u"en"_s), u"Mar"_s);
}

// The calendars' built captions carry their figures through the desktop
// catalogue's templates into every language.
TEST(CalendarDateTexts, BuiltCaptionsAreTranslatedWithTheirFigures)
{
    struct Case {
        const char *language;
        const char *caption;
        const char *countLine;
        const char *cap;
    };
    // The inserted parts "Mar", "7" and "2.1T" must come through unchanged in each row, even where
    // the sentence puts them in another place, as the Arabic caption does with the month.
    const Case cases[] = {
        {"en", "Mar timeline · 7 events", "7 events loaded for this day.", "Cap 2.1T"},
        {"zh", "Mar 时间线 · 7 个事件", "当天已加载 7 个事件。", "市值 2.1T"},
        {"ja", "Mar タイムライン · 7 件", "この日のイベントを 7 件読み込みました。", "時価総額 2.1T"},
        {"ko", "Mar 타임라인 · 7개 일정", "이 날의 일정 7개를 불러왔습니다.", "시가총액 2.1T"},
        {"ar", "الخط الزمني Mar · 7 حدثًا", "تم تحميل 7 حدثًا لهذا اليوم.", "القيمة السوقية 2.1T"},
        {"vi", "Dòng thời gian Mar · 7 sự kiện", "Đã tải 7 sự kiện cho ngày này.", "Vốn hóa 2.1T"},
        {"th", "ไทม์ไลน์ Mar · 7 เหตุการณ์", "โหลด 7 เหตุการณ์ของวันนี้แล้ว", "มูลค่าตลาด 2.1T"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        const QString language = QString::fromLatin1(c.language);
        // The lookup takes the finished English sentence, figures included, so a changed English
        // wording must be changed in the catalogue's template as well.
        EXPECT_EQ(desktopTextForLanguage(u"Mar timeline · 7 events"_s, language), QString::fromUtf8(c.caption));
        EXPECT_EQ(desktopTextForLanguage(u"7 events loaded for this day."_s, language), QString::fromUtf8(c.countLine));
        EXPECT_EQ(desktopTextForLanguage(u"Cap 2.1T"_s, language), QString::fromUtf8(c.cap));
    }
}

} // namespace
} // namespace tavrin
