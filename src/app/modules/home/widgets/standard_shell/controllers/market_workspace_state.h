#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/models/market/maker_info_dto.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tavrin {

// The market workspace's sizes at a window width.
struct MarketWorkspaceMetrics {
    bool compactHeader = false;
    // The side rails stand beside the quotes; else they open in the overview dialog.
    bool railInline = false;
    // The quote pages show their own market-closed banner.
    bool pageCloseNotice = true;
    int summaryHeight = 244;
    int railWidth = 258;

    friend bool operator==(const MarketWorkspaceMetrics &, const MarketWorkspaceMetrics &) = default;
};

MarketWorkspaceMetrics marketWorkspaceMetrics(qreal windowWidth);

// The selected market of the menu at a stored index: the index clamped
// for display (0 below, the last beyond), "stock" while the menu is empty.
struct SelectedMarket {
    int position = 0;
    QString key;

    friend bool operator==(const SelectedMarket &, const SelectedMarket &) = default;
};

SelectedMarket selectedMarket(const QStringList &menu, int index);

// The market type of a menu key; none for a key outside the seven markets.
std::optional<MarketType> marketTypeFromKey(const QString &key);

// A market's label: the translated name of one of the seven markets,
// "ETF" as it is in every language, any other key as itself.
QString marketLabel(const QString &key);

// The quote source of a market: for stock the build's own source, else
// the maker merchant's short name ("Market Maker" when there is none).
QString marketSourceName(const QString &key, const std::shared_ptr<const MakerInfoDTO> &maker);
// The source's logo address; empty for stock (whose logo is a shipped
// image) and when the maker has none.
QString marketSourceLogoUrl(const QString &key, const std::shared_ptr<const MakerInfoDTO> &maker);

// The stock quotes' source shown by the shell.
inline constexpr char kStockQuoteSourceName[] = "Lanternfield Equities";
inline constexpr char kStockQuoteSourceLogo[] = ":/standard_shell/stock_source_logo.svg";

// The source avatar's text: the trimmed name's first two characters
// upper-cased, "MK" for a blank name.
QString sourceAvatarInitials(const QString &sourceName);

} // namespace tavrin
