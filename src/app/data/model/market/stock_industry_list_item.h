#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// An industry of the stock workspace.
struct StockIndustryListItem {
    QString parentId{}; // always ""
    QString id{};
    QString name{};
    QString icon{};
    qint64 sort = 0;
    Decimal pec{}; // change in percent of the industry

    JsonObject toJson() const;
};

} // namespace tavrin
