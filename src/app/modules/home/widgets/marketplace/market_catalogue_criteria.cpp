/*
 * Holds what the catalogue page filters and sorts by, and turns it into a service query. The
 * choices are kept as the Chinese chip texts themselves, and query() compares against those
 * literals, so a text changed in a list must change there too. The asset is kept by its market key
 * instead.
 */
#include "app/modules/home/widgets/marketplace/market_catalogue_criteria.h"

namespace tavrin {

namespace {

struct AssetRow {
    const char *key;
    const char *text;
    const char *icon;
};

// Keys are unique, so a market yields at most one chip. Texts are read as UTF-8, keys and icon
// names as Latin-1.
const AssetRow assetTable[] = {
    {"stock", "股票", "bar_chart"},       {"forex", "外汇", "currency_exchange"}, {"spot", "商品", "inventory_outlined"},
    {"crypto", "加密货币", "token_outlined"}, {"indices", "指数", "show_chart"},
    {"fund", "基金", "account_balance_outlined"}, {"etf", "ETF", "pie_chart_outline"},
};

} // namespace

const QString MarketCatalogueCriteria::allModels = QStringLiteral("全部模型");
const QString MarketCatalogueCriteria::favoritesCategory = QStringLiteral("我的收藏");

const QStringList &MarketCatalogueCriteria::categories()
{
    // Built on the first call, which must come after allModels is initialised.
    static const QStringList list{allModels, QStringLiteral("免费"), QStringLiteral("付费"),
                                  QStringLiteral("代码模型"), QStringLiteral("无代码模型"), QStringLiteral("信号模型")};
    return list;
}

const QStringList &MarketCatalogueCriteria::sorts()
{
    static const QStringList list{QStringLiteral("热门趋势"), QStringLiteral("最新发布"), QStringLiteral("安装最多")};
    return list;
}

const QStringList &MarketCatalogueCriteria::periods()
{
    static const QStringList list{QStringLiteral("1M"), QStringLiteral("3M"), QStringLiteral("1Y")};
    return list;
}

// Unknown markets are left out: "etf", "bond", "etf" gives one ETF chip.
QList<MarketAssetChip> MarketCatalogueCriteria::assets(const QStringList &markets)
{
    QList<MarketAssetChip> chips;
    QStringList seen;
    for (const QString &market : markets) {
        if (seen.contains(market))
            continue;
        seen << market;
        for (const AssetRow &row : assetTable) {
            if (market == QLatin1String(row.key))
                chips.append({market, QString::fromUtf8(row.text), QString::fromLatin1(row.icon)});
        }
    }
    return chips;
}

void MarketCatalogueCriteria::chooseFeatured()
{
    category_ = allModels;
    asset_.reset();
}

void MarketCatalogueCriteria::toggleAsset(const QString &key)
{
    // An unset asset equals no key, so the first press sets it.
    if (asset_ == key)
        asset_.reset();
    else
        asset_ = key;
}

void MarketCatalogueCriteria::clearFilters()
{
    category_ = allModels;
    asset_.reset();
}

bool MarketCatalogueCriteria::dropAssetOutside(const QStringList &markets)
{
    if (!asset_)
        return false;
    // Goes through assets(), so a market missing from the table does not keep the asset.
    for (const MarketAssetChip &chip : assets(markets)) {
        if (chip.key == *asset_)
            return false;
    }
    asset_.reset();
    return true;
}

MarketCatalogueQuery MarketCatalogueCriteria::query(const QString &text) const
{
    MarketCatalogueQuery query;
    query.query = text;
    // An unrecognised sort falls back to trending.
    if (sort_ == u"最新发布")
        query.sort = QStringLiteral("NEWEST");
    else if (sort_ == u"安装最多")
        query.sort = QStringLiteral("MOST_INSTALLED");
    else
        query.sort = QStringLiteral("TRENDING");
    query.asset = asset_;
    // One category sets at most one of kind, pricing, ids or favoritesOnly; allModels sets none.
    if (category_ == u"代码模型")
        query.kind = QStringLiteral("PYTHON");
    else if (category_ == u"无代码模型")
        query.kind = QStringLiteral("VISUAL");
    if (category_ == u"免费")
        query.pricing = QStringLiteral("FREE");
    else if (category_ == u"付费")
        query.pricing = QStringLiteral("PAID");
    // This category asks with an explicit empty id list; the others leave ids untouched.
    if (category_ == u"信号模型")
        query.ids = QStringList();
    query.favoritesOnly = category_ == favoritesCategory;
    return query;
}

} // namespace tavrin
