#pragma once

#include "app/data/model/market/economic_calendar_list_item.h"
#include "app/data/model/market/financial_calendar_list_item.h"
#include "app/utils/decimal/decimal.h"

#include <QColor>
#include <QString>

#include <optional>

namespace tavrin {

// The meaning a figure's colour carries; `normal` is the text colour.
enum class CalendarTone { normal, gain, loss };

// One macro release as its row shows it.
struct EconomicRow {
    QString time;
    QString country;
    QString name;
    QString value;    // "--" when empty
    QString forecast; // "--" when empty
    QString previous; // "--" when empty
    int level = 0;    // 0 when the item's level is no integer

    static EconomicRow of(const EconomicCalendarListItem &item);
    // 1 to 3 icons, "Low", "Medium" or "High".
    int impactIcons() const;
    QString impactLabel() const;
};

// One earnings release as its row shows it.
struct FinancialRow {
    QString name;
    QString logo;
    QString ticker;
    QString eps;
    QString previousEps;
    QString revenue;
    QString previousRevenue;
    QString cap;
    // None without a figure, or when a figure leaves no readable decimal.
    std::optional<CalendarTone> epsTone;
    std::optional<CalendarTone> revenueTone;

    static FinancialRow of(const FinancialCalendarListItem &item);
};

// The colour of a released value: "--" normal, a leading "-" a loss, any
// other text a gain.
CalendarTone releasedValueTone(const QString &value);
// The figure a release compares by: 0 for an empty text or one holding
// "--"; else the text's digits and points as a decimal (signs and units
// dropped), none when that is no decimal.
std::optional<Decimal> comparisonNumber(const QString &figure);
// The green and red of the calendars.
QRgb calendarToneRgb(CalendarTone tone);

} // namespace tavrin
