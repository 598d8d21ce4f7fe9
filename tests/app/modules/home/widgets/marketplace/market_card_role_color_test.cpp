#include "app/modules/home/widgets/marketplace/market_card_role_color.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A card's roles are the colours its scheme gave it before the card named
// roles: the status in the muted grey, the icon and author in the accent.
TEST(MarketCardRoleColor, EachRoleIsItsSchemesColour)
{
    const struct {
        MarketplaceColorRole role;
        bool dark;
        QRgb colour;
    } cases[] = {
        {MarketplaceColorRole::muted, true, 0xFF95A4B5u},  {MarketplaceColorRole::muted, false, 0xFF657589u},
        {MarketplaceColorRole::accent, true, 0xFF14A9FFu}, {MarketplaceColorRole::accent, false, 0xFF087FC4u},
        {MarketplaceColorRole::none, true, 0u},            {MarketplaceColorRole::none, false, 0u},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.role) << (c.dark ? " dark" : " light"));
        EXPECT_EQ(marketCardRoleColor(c.role, c.dark).rgba(), c.colour);
    }
}

} // namespace
} // namespace tavrin
