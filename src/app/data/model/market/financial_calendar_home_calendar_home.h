#pragma once

#include "app/utils/json/json_value.h"

#include <QStringList>
#include <QStringView>

namespace tavrin {

// The calendar tile of the stock workspace.
struct FinancialCalendarHomeCalendarHome {
    qint64 number = 0; // the count of entries
    QStringList icons{};

    // The tile of a card whose count comes as text: a decimal whole number
    // (surrounding white space allowed), 0 when the text is none.
    static FinancialCalendarHomeCalendarHome fromText(QStringView number, QStringList icons);
    // {"icons", "number"}
    JsonObject toJson() const;
};

} // namespace tavrin
