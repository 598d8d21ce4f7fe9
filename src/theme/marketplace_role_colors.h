#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the model marketplace that the desktop role table has
// no role for (ARGB), one set per scheme.
struct MarketplaceRoleColors {
    // The model card's teal and amber marks.
    QRgb cardTeal;
    QRgb cardAmber;
    // The model detail page's teal, its equity chart's strategy line, the
    // top of the strategy's area fill and the benchmark line, and its code
    // sample's plain text and keywords.
    QRgb detailTeal;
    QRgb equityStrategy;
    QRgb equityStrategyFill;
    QRgb equityBenchmark;
    QRgb codePlain;
    QRgb codeKeyword;
};

inline constexpr MarketplaceRoleColors kDarkMarketplaceRoleColors{
    .cardTeal = 0xFF2DD4BF,
    .cardAmber = 0xFFF5B53D,
    .detailTeal = 0xFF61D8D2,
    .equityStrategy = 0xFF23BFFF,
    .equityStrategyFill = 0xFF009FFF,
    .equityBenchmark = 0xFFB8CDE4,
    .codePlain = 0xFF9DDEBA,
    .codeKeyword = 0xFFCA93E0,
};

inline constexpr MarketplaceRoleColors kLightMarketplaceRoleColors{
    .cardTeal = 0xFF0F9488,
    .cardAmber = 0xFFB47309,
    .detailTeal = 0xFF61D8D2,
    .equityStrategy = 0xFF23BFFF,
    .equityStrategyFill = 0xFF009FFF,
    .equityBenchmark = 0xFFB8CDE4,
    .codePlain = 0xFF9DDEBA,
    .codeKeyword = 0xFFCA93E0,
};

// The marketplace banner's band of waves, blended from one colour to the
// other across its lines (the same in both schemes).
struct MarketplaceWaveColors {
    QRgb from;
    QRgb to;
};

inline constexpr MarketplaceWaveColors kMarketplaceWaveColors{.from = 0xFF006AFF, .to = 0xFF9965FF};

constexpr const MarketplaceRoleColors &marketplaceRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkMarketplaceRoleColors : kLightMarketplaceRoleColors;
}

} // namespace tavrin
