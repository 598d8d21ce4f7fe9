/*
 * Turns calendar items into the texts and tones that their cards show. The two of() functions copy
 * an item's fields, put "--" in place of empty figures and, for earnings, compare the item's own
 * figures with the earlier ones through comparisonNumber(). A tone carries only a meaning;
 * calendarToneRgb() gives it a colour when a card is painted.
 */
#include "app/modules/market/stock/financial_calendar/view_models/calendar_event_rows.h"

#include "theme/kit_role_colors.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrin {

namespace {

QString orDashes(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// An empty previous figure counts as 0, so "1.20" against nothing is a gain. A gain needs a
// strictly greater figure.
std::optional<CalendarTone> comparedTone(const QString &figure, const QString &previous)
{
    if (figure.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> now = comparisonNumber(figure);
    const std::optional<Decimal> before = comparisonNumber(previous);
    if (!now || !before)
        return std::nullopt;
    return *now > *before ? CalendarTone::gain : CalendarTone::loss;
}

} // namespace

EconomicRow EconomicRow::of(const EconomicCalendarListItem &item)
{
    EconomicRow row;
    row.time = item.time;
    row.country = item.country;
    row.name = item.name;
    row.value = orDashes(item.value);
    row.forecast = orDashes(item.forecastValue);
    row.previous = orDashes(item.previousValue);
    // Turns away texts such as " 2", which toInt() would accept despite the space. An integer too
    // large for int leaves ok false and also ends as level 0.
    static const QRegularExpression integer(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    bool ok = false;
    const int level = integer.match(item.level).hasMatch() ? item.level.toInt(&ok) : 0;
    row.level = ok ? level : 0;
    return row;
}

int EconomicRow::impactIcons() const
{
    // Level 0, which an unreadable level gets, still shows one icon; level 7 shows three.
    return std::clamp(level, 1, 3);
}

QString EconomicRow::impactLabel() const
{
    // Goes by the clamped count, so the word agrees with the number of icons beside it.
    switch (impactIcons()) {
    case 1: return QStringLiteral("Low");
    case 2: return QStringLiteral("Medium");
    default: break;
    }
    return QStringLiteral("High");
}

FinancialRow FinancialRow::of(const FinancialCalendarListItem &item)
{
    FinancialRow row;
    row.name = item.name;
    row.logo = item.logo;
    row.ticker = item.ticker;
    row.eps = orDashes(item.earnings);
    row.previousEps = orDashes(item.earningsPrevious);
    row.revenue = orDashes(item.revenue);
    row.previousRevenue = orDashes(item.revenuePrevious);
    row.cap = orDashes(item.value);
    // Takes the item's texts, not the row's: a "--" put in by orDashes() would compare as 0
    // instead of giving no tone.
    row.epsTone = comparedTone(item.earnings, item.earningsPrevious);
    row.revenueTone = comparedTone(item.revenue, item.revenuePrevious);
    return row;
}

CalendarTone releasedValueTone(const QString &value)
{
    if (value == u"--")
        return CalendarTone::normal;
    return value.startsWith(u'-') ? CalendarTone::loss : CalendarTone::gain;
}

std::optional<Decimal> comparisonNumber(const QString &figure)
{
    if (figure.isEmpty() || figure.contains(QStringLiteral("--")))
        return Decimal();
    static const QRegularExpression others(QStringLiteral("[^0-9.]"));
    QString digits = figure;
    digits.remove(others);
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]*)?|\\.[0-9]+")));
    // "$1,234.5" has become "1234.5" by now and passes; "1.2.3" or a text without digits does not.
    if (!plain.match(digits).hasMatch())
        return std::nullopt;
    return Decimal::tryParse(digits);
}

QRgb calendarToneRgb(CalendarTone tone)
{
    switch (tone) {
    case CalendarTone::gain: return kKitRoleColors.rise;
    case CalendarTone::loss: return kKitRoleColors.fall;
    case CalendarTone::normal: break;
    }
    // Fully transparent, so the tone colour functions pick the text colour for normal before they
    // call this.
    return 0;
}

} // namespace tavrin
