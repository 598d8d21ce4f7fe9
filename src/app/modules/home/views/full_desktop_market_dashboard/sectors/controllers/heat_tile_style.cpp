/*
 * Turns a percent change into a tile colour, a tile size into the parts that fit, and an item into
 * its percent and hover texts. Everything is computed from the arguments with no state kept, so it
 * can be called for each tile in each paint.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_style.h"

#include "app/utils/format/decimal_text.h"
#include "theme/market_role_colors.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr QRgb kDarkBase = kDarkMarketSchemeRoleColors.heatTileBase;
constexpr QRgb kLightBase = kLightMarketSchemeRoleColors.heatTileBase;
constexpr QRgb kRise = kMarketRoleColors.heatTileRise;
constexpr QRgb kFall = kMarketRoleColors.heatTileFall;

// Also works downwards: from 200 to 100 at 0.24 gives 176.
int mix(int from, int to, double t) { return int(std::lround(from + (to - from) * t)); }

} // namespace

HeatTileStyle HeatTileStyle::of(double percent, bool dark)
{
    HeatTileStyle style;
    style.rising = percent >= 0;
    // A change of -2.5 has intensity 0.5 and blend 0.24 + 0.31 = 0.55. The blend stays within 0.24
    // to 0.86, so some of the base colour remains even at full strength.
    style.intensity = std::clamp(std::abs(percent) / 5, 0.0, 1.0);
    style.blend = 0.24 + 0.62 * style.intensity;
    const QColor base = QColor::fromRgb(dark ? kDarkBase : kLightBase);
    const QColor target = QColor::fromRgb(style.rising ? kRise : kFall);
    style.fill = QColor(mix(base.red(), target.red(), style.blend), mix(base.green(), target.green(), style.blend),
                        mix(base.blue(), target.blue(), style.blend));
    return style;
}

HeatTileContent HeatTileContent::of(const QSizeF &tile)
{
    const double side = std::min(tile.width(), tile.height());
    HeatTileContent content;
    if (side < 18)
        return content;
    // The thresholds rise, so a larger tile keeps the parts of a smaller one: a side of 60 has
    // logo, ticker and change in small type, with a logo 25.2 across.
    content.logo = side >= 22;
    content.ticker = side >= 38;
    content.change = side >= 58;
    content.largeType = side >= 72;
    if (content.logo)
        content.logoDiameter = std::clamp(0.42 * side, 8.0, 52.0);
    return content;
}

QString heatPercentText(const Decimal &percent)
{
    return (percent.sign() >= 0 ? QStringLiteral("+") : QString()) + decimalFixedText(percent, 2) + u'%';
}

QString heatTileTooltip(const MarketHeatItem &item)
{
    // The amount shown is the turnover, not the volume that sizes the tile.
    return item.ticker + QStringLiteral("  ") + item.name + u'\n' + heatPercentText(item.percent)
           + QStringLiteral("  ·  成交额 ") + QString::number(qint64(std::llround(item.quoteVolume)));
}

} // namespace tavrin
