/*
 * Builds the block from three sets of name, title, icon and verified flag and compares its texts
 * and visible parts, then builds one from default values to see it without a tap action and with
 * the flag raised later. The block is never shown, so visibility is asked relative to it; a plain
 * visibility question would be answered no for every part.
 */
#include "app/modules/settings/centre/views/profile_identity_block.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/round_network_image.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ProfileIdentityBlock, ShowsOnlyThePartsItIsGiven)
{
    struct Case {
        const char *name;
        const char *title;
        const char *titleIcon;
        bool verified;
        const char *shownName;
        const char *chip;
    };
    // The last row gives an icon without a title, which proves that the two are hidden
    // independently of each other.
    const Case cases[] = {
        {"", "", "", false, "--", "auth_unverified"},
        {"Avery", "Pro trader", "https://img.test/badge.png", true, "Avery", "auth_verified"},
        {"Avery", "", "https://img.test/badge.png", false, "Avery", "auth_unverified"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shownName);
        int taps = 0;
        ProfileIdentityBlock block({QString(), QString::fromLatin1(c.name), QString::fromLatin1(c.title),
                                    QString::fromLatin1(c.titleIcon), c.verified, 30, 30, std::nullopt, std::nullopt,
                                    [&taps] { ++taps; }});
        EXPECT_EQ(block.nameText()->sourceText(), QString::fromLatin1(c.shownName));
        // The first character tells an empty text from a filled one: "" begins with the
        // terminator, so the title must be hidden.
        EXPECT_EQ(block.titleText()->isVisibleTo(&block), *c.title != '\0');
        EXPECT_EQ(block.titleIconView()->isVisibleTo(&block), *c.titleIcon != '\0');
        EXPECT_EQ(block.chipText()->sourceText(), keyText(QString::fromLatin1(c.chip)));
        // The avatar is round and 60 wide for a radius of 30, and tappable.
        EXPECT_EQ(block.avatarView()->size(), QSize(60, 60));
        EXPECT_TRUE(block.avatarView()->hasTapAction());
        EXPECT_FALSE(block.avatarView()->hasImage());
    }
    // Without an action the avatar takes no taps.
    ProfileIdentityBlock plain({});
    EXPECT_FALSE(plain.avatarView()->hasTapAction());
    plain.setVerified(true);
    EXPECT_EQ(plain.chipText()->sourceText(), keyText(QStringLiteral("auth_verified")));
}

} // namespace
} // namespace tavrin
