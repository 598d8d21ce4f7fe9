#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

class StrategyMarketplaceStore;

// The card of one listing in the catalogue, also handed to the model
// detail page. Colours are ARGB values of the theme; icons are names of
// the icon catalogue.
struct QuantMarketplaceModel {
    QString id;
    QString title;
    QString author;
    QString type;
    QString asset;
    QString summary;
    QString status;
    double returnRate = 0;
    double maxDrawdown = 0;
    double sharpe = 0;
    qint64 installs = 0;
    qint64 createdAt = 0;
    bool verified = false;
    // A built-in sample listing: its card opens the model detail page.
    bool sample = false;
    std::optional<JsonObject> backtest;
    quint32 statusColor = 0;
    quint32 color = 0;
    QString statusIcon;
    QString icon;

    // The card the catalogue shows for a published listing, from its
    // latest release's display fields (StateError without releases).
    static QuantMarketplaceModel fromListing(const StrategyMarketplaceStore &store, const JsonObject &listing,
                                             bool darkTheme);
};

} // namespace tavrin
