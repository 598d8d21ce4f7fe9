/*
 * Checks the texts, colours, flashes and layout of the price widgets, with a virtual clock in
 * place of real waiting. A setter hands in a new quote or value, a flash starts if the part that
 * the widget compares has changed, and advancing the clock carries it on. The look a widget is
 * heading for (badgeFill, backgroundOpacity) is read apart from the look it has at the moment
 * (shownBadgeFill, shownBackgroundOpacity), which fades towards it.
 */
#include "app/modules/market/widgets/forex_pair_icon.h"
#include "app/modules/market/widgets/market_real_time_price.h"
#include "app/modules/market/widgets/real_time_price.h"
#include "app/modules/market/widgets/real_time_price_card.h"

#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

Decimal d(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text));
}

class PriceViewsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the override below ends while the clock it was
    // given still exists; the widgets are local to the tests and go before both.
    VirtualClock clock;
    Clock::Override use{clock};
};

TEST_F(PriceViewsTest, BadgeFlashesOnARateChangeOnly)
{
    MarketRealTimePrice view({d("1.0850"), d("0.15"), d("-0.0012")});
    EXPECT_EQ(view.priceText(), QStringLiteral("1.085"));
    EXPECT_EQ(view.rateText(), QStringLiteral("+0.15%"));
    EXPECT_EQ(view.ratePriceText(), QStringLiteral("0.00"));
    // Opposite signs: the price follows the rate, the amount its own sign.
    EXPECT_EQ(view.priceColor(), QColor::fromRgba(0xFF00B670));
    // The amount reads 0.00 at two decimals, yet its colour still comes from the negative value
    // behind the text.
    EXPECT_EQ(view.ratePriceColor(), QColor::fromRgba(0xFFFF4D4F));

    // Price and amount do change here; the rate is compared as a number, so 0.15 and 0.150 are the
    // same and nothing flashes.
    view.setQuote({d("1.0851"), d("0.150"), d("-0.0011")}); // equal rate, other text
    EXPECT_FALSE(view.isFlashing());

    // A change to zero flashes too, but in the lightened primary colour and without a shadow.
    view.setQuote({d("1.0851"), d("0"), d("0")});
    EXPECT_TRUE(view.isFlashing());
    const QColor primary = ColorSchemeExtension::primaryColor(&view);
    EXPECT_EQ(view.badgeFill(), QColor::fromRgba(RealTimePriceTexts::lightened(primary.rgba())));
    EXPECT_FALSE(view.badgeShadow().has_value());
    clock.advanceBy(180ms);
    EXPECT_FALSE(view.isFlashing());
    // At a rate of zero the badge has a fill only during the flash; the rate of 2 below keeps its
    // green fill afterwards.
    EXPECT_FALSE(view.badgeFill().has_value());
    EXPECT_EQ(view.rateText(), QStringLiteral("0.00%"));
    EXPECT_EQ(view.priceColor(), ColorSchemeExtension::tertiaryColor(&view));

    view.setQuote({d("1.0851"), d("2"), d("0")});
    EXPECT_EQ(view.badgeFill(), QColor::fromRgba(RealTimePriceTexts::lightened(0xFF00B670)));
    ASSERT_TRUE(view.badgeShadow().has_value());
    EXPECT_NEAR(view.badgeShadow()->alphaF(), 0.35, 0.01);
    clock.advanceBy(180ms);
    EXPECT_EQ(view.badgeFill(), QColor::fromRgba(0xFF00B670));
}

TEST_F(PriceViewsTest, CardFlashesOnANewTextNotOnANewAccent)
{
    RealTimePriceCard card(QStringLiteral("Ask"), QStringLiteral("1.10"), QColor::fromRgba(0xFF00B670));
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.15);
    card.setValue(QStringLiteral("1.10"), QColor::fromRgba(0xFFFF4D4F));
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.15);
    // The card compares texts where the badge compares numbers, so 1.10 to 1.1 is a change here.
    card.setValue(QStringLiteral("1.1"), QColor::fromRgba(0xFFFF4D4F)); // equal value, other text
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.28);
    clock.advanceBy(180ms);
    EXPECT_DOUBLE_EQ(card.backgroundOpacity(), 0.15);
}

TEST_F(PriceViewsTest, PriceTextFixedOrPlainAndAnEmptyIconKeepsItsSize)
{
    RealTimePrice::Settings settings;
    settings.price = d("1.005");
    EXPECT_EQ(RealTimePrice::priceText(settings), QStringLiteral("1.005"));
    settings.fixedDecimals = true;
    // The decimal holds 1.005 exactly and rounds the half up; the nearest binary double lies just
    // below it and would round to 1.00.
    EXPECT_EQ(RealTimePrice::priceText(settings), QStringLiteral("1.01"));
    settings.price = d("1.10000");
    settings.fixedDecimals = false;
    EXPECT_EQ(RealTimePrice::priceText(settings), QStringLiteral("1.1"));

    const ForexPairIcon icon(50, std::nullopt, std::nullopt);
    // The hint is the given 50 plus 2 in each direction, also with both optional values absent.
    EXPECT_EQ(icon.sizeHint(), QSize(52, 52));
}

// The change amount under the price takes the decimals its caller gives,
// two unless told; the rate keeps two. The sign follows the value, not
// its rounded text.
TEST_F(PriceViewsTest, ChangeAmountFollowsTheGivenDecimals)
{
    struct Case {
        const char *amount;
        int decimals;
        const char *text;
    };
    // The rows cover padding (-0.0012 to -0.00120), rounding (-0.00307 to -0.0031) and the plus
    // sign: 0.004 gets one although it reads 0.00, while an exact zero gets none.
    const Case cases[] = {
        {"0.00162", 5, "+0.00162"}, {"-0.0012", 5, "-0.00120"}, {"871.1", 1, "+871.1"},
        {"0.004", 2, "+0.00"},      {"-0.00307", 4, "-0.0031"}, {"0", 5, "0.00000"},
    };
    for (const Case &c : cases) {
        const MarketRealTimePrice view({d("1.08512"), d("0.15"), d(c.amount), c.decimals});
        EXPECT_EQ(view.ratePriceText(), QString::fromLatin1(c.text)) << c.amount;
        EXPECT_EQ(view.rateText(), QStringLiteral("+0.15%"));
    }
}

// The badge and the card fade to each new look instead of switching: the
// badge's fill and shadow ease out over 180 ms, the card's tint moves
// linearly; each flash fades in and then out again.
TEST_F(PriceViewsTest, BadgeAndCardFadeOverTheFlash)
{
    // A rate of zero leaves the badge without a fill, so the first fade has to start from nothing.
    MarketRealTimePrice view({d("1.0850"), d("0"), d("0")});
    EXPECT_FALSE(view.shownBadgeFill().has_value());
    view.setQuote({d("1.0850"), d("0.20"), d("0")});
    const QColor flash = QColor::fromRgba(RealTimePriceTexts::lightened(0xFF00B670));
    ASSERT_TRUE(view.shownBadgeFill().has_value());
    // At the start the fill is present but fully transparent, which is not the same as having no
    // fill.
    EXPECT_EQ(view.shownBadgeFill()->alphaF(), 0.0) << "fades in from no fill";
    clock.advanceBy(90ms);
    // Half the time, more than half the way (ease-out), in the flash's hue.
    EXPECT_GT(view.shownBadgeFill()->alphaF(), 0.6);
    EXPECT_LT(view.shownBadgeFill()->alphaF(), 1.0);
    // Only the alpha moves while fading in; the hue is the flash's own from the start, as there is
    // no earlier fill to blend with.
    EXPECT_EQ(view.shownBadgeFill()->rgb(), flash.rgb());
    ASSERT_TRUE(view.shownBadgeShadow().has_value());
    EXPECT_GT(view.shownBadgeShadow()->alphaF(), 0.15);
    EXPECT_LT(view.shownBadgeShadow()->alphaF(), 0.35);
    clock.advanceBy(90ms); // the flash ends: from the flash's look back to green
    // At 180 ms the first fade has arrived and the second is just starting, so the shown fill is
    // still exactly the flash's.
    EXPECT_EQ(view.shownBadgeFill(), flash);
    clock.advanceBy(90ms);
    EXPECT_NE(view.shownBadgeFill(), flash);
    EXPECT_NE(view.shownBadgeFill(), QColor::fromRgba(0xFF00B670));
    // The shadow fades out along with the return to green and is gone altogether at 360 ms.
    EXPECT_LT(view.shownBadgeShadow()->alphaF(), 0.2);
    clock.advanceBy(90ms);
    EXPECT_EQ(view.shownBadgeFill(), QColor::fromRgba(0xFF00B670));
    EXPECT_FALSE(view.shownBadgeShadow().has_value());

    RealTimePriceCard card(QStringLiteral("Ask"), QStringLiteral("1.10"), QColor::fromRgba(0xFF00B670));
    card.setValue(QStringLiteral("1.11"), QColor::fromRgba(0xFF00B670));
    // Pairs of time since the change and expected opacity. The tint covers 0.13 in 180 ms, so at
    // 90 ms it stands at 0.15 + 0.13 / 2 = 0.215, and it takes the same way back.
    const double steps[][2] = {{0, 0.15}, {90, 0.215}, {180, 0.28}, {270, 0.215}, {360, 0.15}};
    qint64 at = 0;
    for (const auto &[ms, opacity] : steps) {
        // The table holds absolute times and the clock moves by differences, so the step from 90
        // to 180 advances it by 90.
        clock.advanceBy(std::chrono::milliseconds(qint64(ms) - at));
        at = qint64(ms);
        EXPECT_NEAR(card.shownBackgroundOpacity(), opacity, 1e-9) << ms << " ms";
    }
}

// Squeezed by a layout, every price view keeps the room of its texts.
TEST_F(PriceViewsTest, ALayoutNeverCutsThePriceTexts)
{
    // Functions rather than widgets, so that each view is made for its own row; the layout puts it
    // under that row, which deletes it at the end of the pass.
    const std::function<QWidget *()> views[] = {
        [] { return new MarketRealTimePrice({d("104567.123456"), d("-12.75"), d("-15234.98")}); },
        [] {
            return new RealTimePriceCard(QStringLiteral("Ask price"), QStringLiteral("104567.123456"),
                                         QColor::fromRgba(0xFF00B670));
        },
        [] {
            RealTimePrice::Settings settings;
            settings.price = d("104567.123456");
            settings.rate = d("-12.75");
            settings.ratePrice = d("-15234.98");
            return new RealTimePrice(settings);
        },
    };
    for (const auto &make : views) {
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        auto *neighbour = new QLabel(QStringLiteral("EURUSD"));
        layout->addWidget(neighbour);
        QWidget *view = make();
        layout->addWidget(view);
        // Far too small on purpose: the layout raises the row to its minimum size, which leaves
        // each view no more than the least room it asks for.
        row.resize(1, 1);
        row.show(); // lays out the nested layouts too
        // The inner widgets are measured as well, because a view can be wide enough as a whole
        // while one of its labels is cut.
        QList<QWidget *> parts = view->findChildren<QWidget *>();
        parts << view;
        for (const QWidget *part : std::as_const(parts)) {
            EXPECT_GE(part->width(), part->sizeHint().width()) << part->metaObject()->className();
            EXPECT_GE(part->height(), part->sizeHint().height()) << part->metaObject()->className();
        }
    }
}

} // namespace
} // namespace tavrin
