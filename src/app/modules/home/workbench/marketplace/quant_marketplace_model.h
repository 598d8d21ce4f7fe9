#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

class StrategyMarketplaceStore;

// The theme colour a part of a card is drawn in, by its role: the view
// maps it to its colour scheme's colour. none draws nothing.
enum class MarketplaceColorRole { none, muted, accent };

// The card of one listing in the catalogue, also handed to the model
// detail page. Colours are roles of the theme; icons are names of the icon
// catalogue.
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
    MarketplaceColorRole statusColor = MarketplaceColorRole::none;
    MarketplaceColorRole color = MarketplaceColorRole::none;
    QString statusIcon;
    QString icon;

    // The card the catalogue shows for a published listing, from its
    // latest release's display fields (StateError without releases).
    static QuantMarketplaceModel fromListing(const StrategyMarketplaceStore &store, const JsonObject &listing);
};

} // namespace tavrin
