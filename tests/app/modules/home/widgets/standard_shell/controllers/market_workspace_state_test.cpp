/*
 * Checks the pure functions behind the market workspace: sizes for a width, the selected market
 * for a stored index, key lookup, labels, and the name, logo and initials of the quote source.
 * Most tests walk a table of inputs and expected results. The label test is different, because it
 * changes the application's current locale and has to put it back for the tests that run after it.
 */
#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_state.h"

#include "app/localization/app_locale.h"
#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(MarketWorkspaceStateTest, SizesSwitchAtTheirWidths)
{
    struct Case {
        qreal width;
        bool compact, inlineRail;
        int summary, rail;
    };
    // Widths come in pairs on both sides of a switch, and the new size starts at the round number
    // itself. The header stops being compact at 1450, the rail moves inline at 1500, the summary
    // grows to 272 at 1600 and the rail widens to 292 at 1780.
    const Case cases[] = {
        {1449, true, false, 244, 258},  {1450, false, false, 244, 258}, {1499, false, false, 244, 258},
        {1500, false, true, 244, 258},  {1599, false, true, 244, 258},  {1600, false, true, 272, 258},
        {1779, false, true, 272, 258},  {1780, false, true, 272, 292},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const MarketWorkspaceMetrics m = marketWorkspaceMetrics(c.width);
        EXPECT_EQ(m.compactHeader, c.compact);
        EXPECT_EQ(m.railInline, c.inlineRail);
        // Pages carry their own closed banner exactly when the rail does not.
        EXPECT_EQ(m.pageCloseNotice, !c.inlineRail);
        EXPECT_EQ(m.summaryHeight, c.summary);
        EXPECT_EQ(m.railWidth, c.rail);
    }
}

TEST(MarketWorkspaceStateTest, TheStoredIndexIsClampedForDisplayAndAnEmptyMenuMeansStock)
{
    const QStringList stockForex{QStringLiteral("stock"), QStringLiteral("forex")};
    struct Case {
        QStringList menu;
        int index;
        SelectedMarket shown;
    };
    // Index 5 in a menu of two falls back to the last entry, 1, and -1 to the first. The returned
    // index is the clamped one, so it can be used on the menu directly, except when the menu is
    // empty: then index 0 comes with the key stock although there is no entry. An unknown key such
    // as bonds is passed through.
    const Case cases[] = {
        {stockForex, 5, {1, QStringLiteral("forex")}},
        {stockForex, -1, {0, QStringLiteral("stock")}},
        {stockForex, 0, {0, QStringLiteral("stock")}},
        {stockForex, 1, {1, QStringLiteral("forex")}},
        {{}, 3, {0, QStringLiteral("stock")}},
        {{QStringLiteral("bonds")}, 0, {0, QStringLiteral("bonds")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu.join(u',').toStdString() + " @" + std::to_string(c.index));
        EXPECT_EQ(selectedMarket(c.menu, c.index), c.shown);
    }
}

TEST(MarketWorkspaceStateTest, KeysMapToTheirMarketTypes)
{
    // The match is case-sensitive, so Stock finds no type although stock does. A key without a
    // type gives an empty optional rather than a default market.
    const std::pair<const char *, std::optional<MarketType>> cases[] = {
        {"stock", MarketType::stock}, {"forex", MarketType::forex},     {"spot", MarketType::spot},
        {"crypto", MarketType::crypto}, {"indices", MarketType::indices}, {"fund", MarketType::fund},
        {"etf", MarketType::etf},     {"bonds", std::nullopt},          {"Stock", std::nullopt},
    };
    for (const auto &[key, type] : cases)
        EXPECT_EQ(marketTypeFromKey(QString::fromLatin1(key)), type) << key;
}

TEST(MarketWorkspaceStateTest, LabelsAreTranslatedButEtfAndUnknownKeysStayAsTheyAre)
{
    KeyTranslator::install();
    // The current locale is shared by the whole process, so it is remembered before the first
    // change. The checks below are EXPECT and not ASSERT, which lets the test reach the restoring
    // step even after a failed check.
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    EXPECT_EQ(marketLabel(QStringLiteral("etf")), QStringLiteral("ETF"));
    EXPECT_EQ(marketLabel(QStringLiteral("bonds")), QStringLiteral("bonds"));
    // A known market shows its name in the language, not its key.
    EXPECT_NE(marketLabel(QStringLiteral("forex")), QStringLiteral("Forex"));
    EXPECT_NE(marketLabel(QStringLiteral("forex")), QStringLiteral("forex"));
    // The same key is looked up again after the switch, which shows that the label follows the
    // current locale and is not kept from the first call.
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    EXPECT_EQ(marketLabel(QStringLiteral("forex")), QStringLiteral("Forex"));
    if (before)
        TranslationLocale::apply(*before);
}

TEST(MarketWorkspaceStateTest, TheSourceIsOursForStockElseTheMakersWithItsFallback)
{
    // Builds a maker whose merchant is present, so that the name and the logo can each be missing
    // on their own. The object is filled while still mutable and then handed out as a pointer to
    // const, the type the source functions are given.
    auto withName = [](std::optional<QString> name, std::optional<QString> logo) {
        auto maker = std::make_shared<MakerInfoDTO>();
        maker->makerInfo = MerchantSimpleDetailDTO{};
        maker->makerInfo->shortName = std::move(name);
        maker->makerInfo->logo = std::move(logo);
        return std::shared_ptr<const MakerInfoDTO>(maker);
    };
    const auto named = withName(QStringLiteral("Alpha FX"), QStringLiteral("https://cdn.example/alpha.png"));
    // For stock the maker is ignored even when it has a name and a logo: the name is the fixed
    // constant and the logo address is empty.
    EXPECT_EQ(marketSourceName(QStringLiteral("stock"), named), QString::fromUtf8(kStockQuoteSourceName));
    EXPECT_EQ(marketSourceLogoUrl(QStringLiteral("stock"), named), QString());
    EXPECT_EQ(marketSourceName(QStringLiteral("forex"), named), QStringLiteral("Alpha FX"));
    EXPECT_EQ(marketSourceLogoUrl(QStringLiteral("forex"), named), QStringLiteral("https://cdn.example/alpha.png"));

    const std::shared_ptr<const MakerInfoDTO> noMerchant = std::make_shared<MakerInfoDTO>();
    // Four ways of having no name: no maker, a maker without a merchant, a merchant with unset
    // fields, and one with empty strings. They must look the same to the user, so an empty name
    // counts as missing.
    const std::shared_ptr<const MakerInfoDTO> fallbacks[] = {nullptr, noMerchant, withName(std::nullopt, std::nullopt),
                                                             withName(QString(), QString())};
    for (const auto &maker : fallbacks) {
        EXPECT_EQ(marketSourceName(QStringLiteral("spot"), maker), QStringLiteral("Market Maker"));
        EXPECT_EQ(marketSourceLogoUrl(QStringLiteral("spot"), maker), QString());
    }
}

TEST(MarketWorkspaceStateTest, AvatarInitialsAreTheFirstTwoCharactersUpperCased)
{
    // Outer spaces are trimmed before the two characters are taken, so "  alpha " gives AL. A
    // single character stands alone, and a name that is blank after trimming gives MK.
    const std::pair<const char *, const char *> cases[] = {
        {"Market Maker", "MA"}, {"k", "K"}, {"   ", "MK"}, {"", "MK"}, {"  alpha ", "AL"},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(sourceAvatarInitials(QString::fromLatin1(name)), QString::fromLatin1(initials)) << name;
}

} // namespace
} // namespace tavrin
