#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The demo content of the older API: the calendars of a day and the demo
// user's bank card.
class OldApiDemoData {
public:
    // The earnings entries of the day "yyyy-MM-dd".
    static JsonArray financialCalendar(const QString &date);
    // The economic releases of the day "yyyy-MM-dd".
    static JsonArray economicCalendar(const QString &date);
    static JsonObject bankCard(const QString &userId);
};

} // namespace tavrin
