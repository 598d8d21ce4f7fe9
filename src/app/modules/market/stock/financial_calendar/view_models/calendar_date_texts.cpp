/*
 * Writes dates as text in the style of a language, from a fixed table that pairs a QLocale with
 * four patterns. patternsOf() finds the entry for a language code, the Skeleton value picks the
 * pattern by its position, and the QLocale supplies the month and weekday names. The overload
 * without a language asks TranslationLocale for the code at the time of the call.
 */
#include "app/modules/market/stock/financial_calendar/view_models/calendar_date_texts.h"

#include "app/localization/translation_locale.h"

#include <QHash>
#include <QLocale>

#include <array>

namespace tavrin {

namespace {

// The strings are reached by the number of a Skeleton value (monthDay 0 to month 3), so both must
// keep the same order.
struct Patterns {
    QLocale locale;
    // monthDay, longDate, weekday, month
    std::array<QString, 4> patterns;
};

const Patterns &patternsOf(const QString &language)
{
    // Built on the first call and constant from then on, which keeps the returned reference valid.
    static const QHash<QString, Patterns> table{
        {QStringLiteral("en"), {QLocale(QLocale::English, QLocale::UnitedStates),
                                {QStringLiteral("MMM d"), QStringLiteral("MMMM d, yyyy"), QStringLiteral("ddd"),
                                 QStringLiteral("MMM")}}},
        {QStringLiteral("zh"), {QLocale(QLocale::Chinese, QLocale::China),
                                {QStringLiteral("M月d日"), QStringLiteral("yyyy年M月d日"), QStringLiteral("ddd"),
                                 QStringLiteral("M月")}}},
        {QStringLiteral("ja"), {QLocale(QLocale::Japanese, QLocale::Japan),
                                {QStringLiteral("M月d日"), QStringLiteral("yyyy年M月d日"), QStringLiteral("ddd"),
                                 QStringLiteral("M月")}}},
        {QStringLiteral("ko"), {QLocale(QLocale::Korean, QLocale::SouthKorea),
                                {QStringLiteral("MMM d일"), QStringLiteral("yyyy년 MMMM d일"), QStringLiteral("ddd"),
                                 QStringLiteral("MMM")}}},
        {QStringLiteral("ar"), {QLocale(QLocale::Arabic, QLocale::SaudiArabia),
                                {QStringLiteral("d MMM"), QStringLiteral("d MMMM yyyy"), QStringLiteral("ddd"),
                                 QStringLiteral("MMM")}}},
        {QStringLiteral("vi"), {QLocale(QLocale::Vietnamese, QLocale::Vietnam),
                                {QStringLiteral("d MMM"), QStringLiteral("d MMMM, yyyy"), QStringLiteral("ddd"),
                                 QStringLiteral("MMM")}}},
        {QStringLiteral("th"), {QLocale(QLocale::Thai, QLocale::Thailand),
                                {QStringLiteral("d MMM"), QStringLiteral("d MMMM yyyy"), QStringLiteral("ddd"),
                                 QStringLiteral("MMM")}}},
    };
    // Codes are compared exactly, so "en_US" misses and gets the "en" entry. That entry must stay
    // in the table, since the result is dereferenced without another check.
    auto found = table.constFind(language);
    if (found == table.cend())
        found = table.constFind(QStringLiteral("en"));
    return *found;
}

} // namespace

QString CalendarDateTexts::pattern(Skeleton skeleton, const QString &language)
{
    return patternsOf(language).patterns[std::size_t(skeleton)];
}

QString CalendarDateTexts::format(const QDate &date, Skeleton skeleton, const QString &language)
{
    const Patterns &patterns = patternsOf(language);
    // For 9 January 2025 and longDate, "en" gives "January 9, 2025" and "zh" gives "2025年1月9日".
    return patterns.locale.toString(date, patterns.patterns[std::size_t(skeleton)]);
}

QString CalendarDateTexts::format(const QDate &date, Skeleton skeleton)
{
    return format(date, skeleton, TranslationLocale::languageCode());
}

} // namespace tavrin
