#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

namespace tavrin {

// An earnings entry of the financial calendar (older API). The calendar
// page also builds it from the newer calendar models.
struct FinancialCalendarListItem {
    QDateTime date{}; // midnight at UTC-5 of the entry's day, in local time
    QString name{};
    QString logo{};
    QString ticker{};
    QString earnings{};
    QString earningsPrevious{};
    QString revenue{};
    QString revenuePrevious{};
    QString value{};
    QString isBefore{};
    QString country{};
    qint64 total = 0;

    // Every key is required.
    static FinancialCalendarListItem fromJson(const JsonObject &json);
    // The date as ISO-8601 local text.
    JsonObject toJson() const;
};

} // namespace tavrin
