/*
 * Builds the catalogue card of one listing from three sources: the listing record, the display
 * fields of its latest release and the store's download count. Status text, colours and icons are
 * the same on each card built here, and the numeric return, drawdown and Sharpe members keep their
 * default of 0.
 */
#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"

#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"

#include <QDateTime>

namespace tavrin {

QuantMarketplaceModel QuantMarketplaceModel::fromListing(const StrategyMarketplaceStore &store,
                                                         const JsonObject &listing)
{
    const JsonObject release = StrategyMarketplaceStore::latest(listing);
    const JsonObject shown = marketplaceDisplayFields(listing, release.value(u"fields").toObject());
    QuantMarketplaceModel model;
    model.id = MarketplaceRecords::text(listing.value(u"id"));
    model.title = MarketplaceRecords::text(shown.value(u"title"));
    model.author = marketplaceAuthorLabel(store, MarketplaceRecords::text(listing.value(u"authorId")));
    // A kind other than "PYTHON", a missing one included, takes the second label.
    model.type = release.value(u"kind") == JsonValue("PYTHON") ? QStringLiteral("代码模型") : QStringLiteral("无代码模型");
    model.asset = MarketplaceRecords::text(shown.value(u"asset"));
    model.summary = MarketplaceRecords::text(shown.value(u"summary"));
    model.status = QStringLiteral("已上架");
    model.installs = store.downloads(model.id);
    model.sample = isMarketplaceSampleListing(listing);
    // Text that does not parse as an ISO date leaves createdAt at 0; "1970-01-01T00:00:01.000Z"
    // gives 1000.
    const QDateTime created = QDateTime::fromString(MarketplaceRecords::text(release.value(u"createdAt")), Qt::ISODateWithMs);
    model.createdAt = created.isValid() ? created.toMSecsSinceEpoch() : 0;
    // The optional stays empty without a backtest object, so "no backtest" differs from an empty
    // one.
    if (const JsonValue backtest = shown.value(u"backtest"); backtest.isObject())
        model.backtest = backtest.asObject();
    model.statusColor = MarketplaceColorRole::muted;
    model.color = MarketplaceColorRole::accent;
    model.statusIcon = QStringLiteral("science_outlined");
    model.icon = QStringLiteral("account_tree_outlined");
    return model;
}

} // namespace tavrin
