/*
 * Checks the rules for choosing a UTC minute and the translation of the model choices, both as
 * plain calls with no dialog open. The rules object is built from a fixed current time, so the
 * upper end of its span is known to the minute: one day after that time. `initial` turns a text
 * into a start inside the span, while `pick` answers with either an instant or a refusal text. The
 * last test puts one option list through the English and the Chinese language code.
 */
#include "app/quant/presentation/setup/controllers/quant_utc_pick.h"

#include "app/localization/translation_locale.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QDateTime utc(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

TEST(QuantUtcPickTest, TheDialogStartsInsideTheSpanAtTheTextsUtcTime)
{
    const QuantUtcPick rules(utc("2026-03-10T15:42:00Z"));
    struct Case {
        QString text;
        const char *start;
    };
    // A text before 2010 is raised to the lower end and one from 2030 is lowered to now plus a
    // day; empty or unreadable text gives now itself. An offset is converted, so 21:30+08:00
    // starts at 13:30, and the 250 milliseconds survive.
    for (const Case &c : {Case{u"2001-05-01T00:00:00Z"_s, "2010-01-01T00:00:00Z"}, Case{QString(), "2026-03-10T15:42:00Z"},
                          Case{u"not a time"_s, "2026-03-10T15:42:00Z"},
                          Case{u"2024-05-01T21:30:00+08:00"_s, "2024-05-01T13:30:00Z"},
                          Case{u"2024-05-01T13:30:00.250Z"_s, "2024-05-01T13:30:00.250Z"},
                          Case{u"2030-01-01T00:00:00Z"_s, "2026-03-11T15:42:00Z"}}) {
        SCOPED_TRACE(c.text.toStdString());
        const QDateTime start = rules.initial(c.text);
        EXPECT_EQ(start, utc(c.start));
        // QDateTime equality compares instants, so the zero offset has to be checked apart.
        EXPECT_EQ(start.offsetFromUtc(), 0);
    }
}

TEST(QuantUtcPickTest, HoursMinutesAndTheSpanAreChecked)
{
    const QuantUtcPick rules(utc("2026-03-10T15:42:00Z"));
    const QString invalid = u"请输入有效的 UTC 小时和分钟"_s;
    const QString outside = u"时间须在可选范围内"_s;
    struct Case {
        QDate day;
        const char *hour;
        const char *minute;
        QString refusal;
    };
    // The end of the span is inclusive: 15:42 on 11 March passes and 15:43 does not. A single
    // digit such as "0" is accepted as an hour.
    for (const Case &c : {Case{QDate(2024, 5, 1), "24", "00", invalid}, Case{QDate(2024, 5, 1), "00", "60", invalid},
                          Case{QDate(2024, 5, 1), "x", "00", invalid}, Case{QDate(2024, 5, 1), "-1", "00", invalid},
                          Case{QDate(2026, 3, 11), "15", "43", outside}, Case{QDate(2009, 12, 31), "23", "59", outside},
                          Case{QDate(2024, 5, 1), "0", "59", QString()}, Case{QDate(2026, 3, 11), "15", "42", QString()}}) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.hour + ":" + c.minute);
        const auto [instant, refusal] = rules.pick(c.day, QString::fromLatin1(c.hour), QString::fromLatin1(c.minute));
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(instant.has_value(), c.refusal.isEmpty());
    }
    EXPECT_EQ(QuantUtcPick::iso(QDateTime(QDate(2024, 5, 1), QTime(13, 30), QTimeZone::utc())),
              u"2024-05-01T13:30:00.000Z"_s);
}

TEST(QuantReplayModelOptionsTest, OnlyTheModelWordAndThePlaceholderAreTranslated)
{
    const QList<std::pair<QString, QString>> choices{{u"project:s1"_s, u"模型 · 均线"_s},
                                                     {u"python:"_s, u"Python 策略（选择或导入）"_s},
                                                     {u"python:strategy:1"_s, u"Python · 换手"_s}};
    const auto english = quantReplayModelOptions(choices, u"en"_s);
    ASSERT_EQ(english.size(), 3);
    EXPECT_EQ(english[0].first, u"project:s1"_s);
    EXPECT_EQ(english[0].second, u"Model · 均线"_s);
    EXPECT_EQ(english[1].second, u"Python strategy (choose or import)"_s);
    EXPECT_EQ(english[2].second, u"Python · 换手"_s);
    EXPECT_EQ(quantReplayModelOptions(choices, u"zh"_s), choices);
}

} // namespace
} // namespace tavrin
