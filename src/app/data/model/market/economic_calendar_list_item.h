#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

namespace tavrin {

// An indicator entry of the economic calendar (older API). The calendar
// page also builds it from the newer calendar models.
struct EconomicCalendarListItem {
    QDateTime date{}; // midnight at UTC-5 of the entry's day, in local time
    QString time{};
    QString country{};
    QString level{};
    QString name{};
    QString value{};
    QString forecastValue{};
    QString previousValue{};
    qint64 total = 0;

    // Every key is required.
    static EconomicCalendarListItem fromJson(const JsonObject &json);
    // The date as ISO-8601 local text.
    JsonObject toJson() const;
};

} // namespace tavrin
