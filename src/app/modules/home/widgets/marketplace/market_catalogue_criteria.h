#pragma once

#include "app/modules/home/workbench/marketplace/market_catalogue_query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One chip of a market type the broker's menu offers.
struct MarketAssetChip {
    QString key;
    QString text;
    QString icon;
};

// What the catalogue page searches by: the chosen category, asset, sort tab
// and curve period. Every change that reaches the service goes through one
// of the verbs below; the period never does.
class MarketCatalogueCriteria {
public:
    static const QString allModels;
    static const QString favoritesCategory;

    // The six category chips and the three sort tabs, in their order.
    static const QStringList &categories();
    static const QStringList &sorts();
    static const QStringList &periods();
    // A chip for each market the table knows, once, in the order given.
    static QList<MarketAssetChip> assets(const QStringList &markets);

    const QString &category() const noexcept { return category_; }
    const std::optional<QString> &asset() const noexcept { return asset_; }
    const QString &sort() const noexcept { return sort_; }
    const QString &period() const noexcept { return period_; }
    // "精选推荐" stands for the whole catalogue.
    bool featured() const { return category_ == allModels; }

    void chooseCategory(const QString &category) { category_ = category; }
    void chooseFeatured();
    // A second press on the chosen asset clears it.
    void toggleAsset(const QString &key);
    void chooseSort(const QString &sort) { sort_ = sort; }
    void choosePeriod(const QString &period) { period_ = period; }
    // Category and asset back to the whole catalogue; sort and period stay.
    void clearFilters();
    // Clears an asset that none of the markets' chips offers any more;
    // true when it did.
    bool dropAssetOutside(const QStringList &markets);

    // The catalogue query for the search text as typed.
    MarketCatalogueQuery query(const QString &text) const;

    bool operator==(const MarketCatalogueCriteria &) const = default;

private:
    QString category_ = allModels;
    std::optional<QString> asset_;
    QString sort_ = QStringLiteral("热门趋势");
    QString period_ = QStringLiteral("1M");
};

} // namespace tavrin
