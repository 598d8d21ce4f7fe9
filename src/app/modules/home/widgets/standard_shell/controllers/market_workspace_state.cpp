#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_state.h"

#include "app/utils/format/key_text.h"

#include <array>

namespace tavrin {

namespace {

struct MarketRow {
    QStringView key;
    MarketType type;
    QStringView label;
};

constexpr std::array kMarkets{
    MarketRow{u"stock", MarketType::stock, u"Stock"},       MarketRow{u"forex", MarketType::forex, u"Forex"},
    MarketRow{u"spot", MarketType::spot, u"Spot"},          MarketRow{u"crypto", MarketType::crypto, u"Crypto"},
    MarketRow{u"indices", MarketType::indices, u"Indices"}, MarketRow{u"fund", MarketType::fund, u"Fund"},
    MarketRow{u"etf", MarketType::etf, u"ETF"},
};

const MarketRow *marketRow(const QString &key)
{
    for (const MarketRow &row : kMarkets)
        if (row.key == key)
            return &row;
    return nullptr;
}

bool isStock(const QString &key) { return key == u"stock"; }

} // namespace

MarketWorkspaceMetrics marketWorkspaceMetrics(qreal windowWidth)
{
    MarketWorkspaceMetrics metrics;
    metrics.compactHeader = windowWidth < 1450;
    metrics.railInline = windowWidth >= 1500;
    metrics.pageCloseNotice = !metrics.railInline;
    metrics.summaryHeight = windowWidth >= 1600 ? 272 : 244;
    metrics.railWidth = windowWidth >= 1780 ? 292 : 258;
    return metrics;
}

SelectedMarket selectedMarket(const QStringList &menu, int index)
{
    if (menu.isEmpty())
        return {0, QStringLiteral("stock")};
    const int position = index < 0 ? 0 : index < menu.size() ? index : int(menu.size()) - 1;
    return {position, menu.at(position)};
}

std::optional<MarketType> marketTypeFromKey(const QString &key)
{
    const MarketRow *row = marketRow(key);
    return row ? std::optional(row->type) : std::nullopt;
}

QString marketLabel(const QString &key)
{
    const MarketRow *row = marketRow(key);
    if (!row)
        return key;
    if (row->type == MarketType::etf)
        return row->label.toString();
    return keyText(row->label.toString());
}

QString marketSourceName(const QString &key, const std::shared_ptr<const MakerInfoDTO> &maker)
{
    if (isStock(key))
        return QString::fromUtf8(kStockQuoteSourceName);
    if (maker && maker->makerInfo && maker->makerInfo->shortName && !maker->makerInfo->shortName->isEmpty())
        return *maker->makerInfo->shortName;
    return QStringLiteral("Market Maker");
}

QString marketSourceLogoUrl(const QString &key, const std::shared_ptr<const MakerInfoDTO> &maker)
{
    if (isStock(key) || !maker || !maker->makerInfo || !maker->makerInfo->logo)
        return {};
    return *maker->makerInfo->logo;
}

QString sourceAvatarInitials(const QString &sourceName)
{
    const QString trimmed = sourceName.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("MK");
    return trimmed.left(2).toUpper();
}

} // namespace tavrin
