#include "app/quant/contracts/quant_timestamp.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrin {
namespace {

// Times written as "YYYY-MM-DDTHH:MM:SSZ" are read at fixed positions; the
// same fields with a written zero offset ("+00:00") or a zero fraction
// (".0Z") go through the general reader. All three must name the same
// instant (or none) and agree on being a calendar timestamp.
void expectSameAsGeneralReader(const QString &fixed)
{
    const QString zone = fixed.left(19) + QStringLiteral("+00:00");
    const QString fraction = fixed.left(19) + QStringLiteral(".0Z");
    const std::optional<qint64> instant = QuantTimestamp::instant(fixed);
    EXPECT_EQ(instant, QuantTimestamp::instant(zone)) << fixed.toStdString();
    EXPECT_EQ(instant, QuantTimestamp::instant(fraction)) << fixed.toStdString();
    const bool calendar = QuantTimestamp::isCalendarTimestamp(fixed);
    EXPECT_EQ(calendar, QuantTimestamp::isCalendarTimestamp(zone)) << fixed.toStdString();
    EXPECT_EQ(calendar, QuantTimestamp::isCalendarTimestamp(fraction)) << fixed.toStdString();
}

TEST(QuantTimestampTest, FixedFormReadsLikeTheGeneralReader)
{
    const struct {
        const char *text;
        bool calendar;
    } cases[] = {
        {"2026-01-01T00:00:00Z", true},  {"2024-02-29T23:59:59Z", true},  {"0001-01-01T00:00:00Z", true},
        {"9999-12-31T23:59:59Z", true},  {"2000-02-29T12:00:00Z", true},  {"1900-02-29T00:00:00Z", false},
        {"2025-02-29T00:00:00Z", false}, {"2026-04-31T00:00:00Z", false}, {"2026-13-01T00:00:00Z", false},
        {"2026-00-10T00:00:00Z", false}, {"2026-01-00T00:00:00Z", false}, {"2026-01-01T24:00:00Z", false},
        {"2026-01-01T00:60:00Z", false}, {"2026-01-01T00:00:60Z", false}, {"0000-01-01T00:00:00Z", false},
        {"2026-01-01t00:00:00Z", false}, {"2026-01-01 00:00:00Z", false}, {"2026-01-01T00:00:00z", true},
        {"2026-01-01T00:00:0aZ", false}, {"2026-1-01T00:00:00ZZ", false}, {"2026-01-01T00:00:00X", false},
        {"+026-01-01T00:00:00Z", false}, {"2026-01-01T00-00:00Z", false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(QuantTimestamp::isCalendarTimestamp(text), c.calendar) << c.text;
        if (text.endsWith(u'Z') || text.endsWith(u'z'))
            expectSameAsGeneralReader(text);
    }
    // Fields carry over: 30 February is 1 March, hour 24 the next day.
    EXPECT_EQ(QuantTimestamp::instant(u"2024-02-30T00:00:00Z"), QuantTimestamp::instant(u"2024-03-01T00:00:00Z"));
    EXPECT_EQ(QuantTimestamp::instant(u"2024-02-29T24:00:00Z"), QuantTimestamp::instant(u"2024-03-01T00:00:00Z"));
    EXPECT_EQ(QuantTimestamp::instant(u"1970-01-01T00:00:01Z"), 1000000);
}

TEST(QuantTimestampTest, DrawnFixedFormTextsReadLikeTheGeneralReader)
{
    // Digits near and beyond each field's range, and now and then a
    // character that is no digit.
    std::mt19937 rng(3417);
    const auto field = [&](int width, int limit) {
        QString text = QString::number(int(rng() % std::uint32_t(limit))).rightJustified(width, u'0');
        if (rng() % 40 == 0)
            text[int(rng() % std::uint32_t(width))] = u"x-:T "[rng() % 5];
        return text;
    };
    for (int i = 0; i < 4000; ++i) {
        const QString text = field(4, 10000) + u'-' + field(2, 15) + u'-' + field(2, 34) + u'T' + field(2, 26)
                             + u':' + field(2, 62) + u':' + field(2, 62) + u'Z';
        expectSameAsGeneralReader(text);
    }
}

// The instant of a calendar timestamp comes with the answer of the check,
// read once; every other text gives none.
TEST(QuantTimestampTest, CalendarInstantIsTheInstantOfACalendarTimestampOnly)
{
    const char16_t *texts[] = {u"2024-01-01T00:00:00Z", u"2024-02-29T23:59:59Z", u"0001-01-01T00:00:00Z",
                               u"9999-12-31T23:59:59Z", u"2024-01-01T00:00:00.5Z", u"2024-01-01T00:00:00+00:00",
                               u"2024-02-30T00:00:00Z", u"2023-02-29T00:00:00Z", u"2024-01-01T24:00:00Z",
                               u"2024-01-01T00:00:60Z", u"2024-01-01t00:00:00Z", u"2024-01-01 00:00:00Z",
                               u"0000-12-31T00:00:00Z", u"2024-01-01T01:00:00+01:00", u"2024-01-01",
                               u"2024-01-01T00:00Z", u""};
    int calendar = 0;
    for (const char16_t *text : texts) {
        const QStringView view(text);
        SCOPED_TRACE(view.toString().toStdString());
        const bool isCalendar = QuantTimestamp::isCalendarTimestamp(view);
        calendar += isCalendar ? 1 : 0;
        EXPECT_EQ(QuantTimestamp::calendarInstant(view),
                  isCalendar ? QuantTimestamp::instant(view) : std::optional<qint64>());
    }
    EXPECT_EQ(calendar, 6);
}

} // namespace
} // namespace tavrin
