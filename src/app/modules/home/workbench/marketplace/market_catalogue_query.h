#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One catalogue search: text, sort order, optional filters and the
// favourites switch (the store fills `ids` from the profile for it).
struct MarketCatalogueQuery {
    QString query;
    QString sort = QStringLiteral("TRENDING");
    std::optional<QString> asset;
    std::optional<QString> kind;
    std::optional<QString> pricing;
    std::optional<QStringList> ids;
    bool favoritesOnly = false;

    // The catalogue request's body without its page: the trimmed text, the
    // sort, then the filters that are present. favoritesOnly is never sent.
    JsonObject toJson() const;
};

} // namespace tavrin
