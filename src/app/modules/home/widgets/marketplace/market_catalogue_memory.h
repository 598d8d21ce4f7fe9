#pragma once

#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// What the catalogue works out from the store's listings and keeps: each
// listing's card model under what it is made from, and its card. A
// catalogue page made again over the same store (its section is built
// anew each time it shows) takes them over, so an unchanged catalogue
// makes and lays out no card again.
class MarketCatalogueMemory {
public:
    // A listing's card model under what it is made from (status, releases,
    // installs, author, scheme), so that a page of fifty more builds fifty.
    // A record the store still shares is the same record and is not read
    // again.
    struct KeptModel {
        JsonObject listing;
        QString source;
        QString author;
        bool dark = false;
        // Raised whenever the model is made again.
        quint64 generation = 0;
        std::optional<QuantMarketplaceModel> model;
    };
    // The card of a listing and the model generation and mark it shows, so
    // an unchanged one is neither made nor painted again.
    struct KeptCard {
        quint64 generation = 0;
        bool favorite = false;
        MarketModelCard card;
    };

    QHash<QString, KeptModel> models;
    QHash<QString, KeptCard> cards;
    quint64 generation = 0;

    // Everything made goes: a new language or scheme, another store.
    void forget()
    {
        models.clear();
        cards.clear();
    }
    // Cards hold texts in the interface language: kept ones stay only for
    // the language they were made in (a fixed text as it reads now).
    void keepFor(const QString &language)
    {
        if (language != language_)
            forget();
        language_ = language;
    }

private:
    QString language_;
};

} // namespace tavrin
