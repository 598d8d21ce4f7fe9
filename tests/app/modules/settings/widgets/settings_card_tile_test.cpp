#include "app/modules/settings/widgets/settings_card_tile.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace tavrin {
namespace {

// The colour the text is drawn in.
QRgb textColor(const QWidget *text) { return text->palette().color(text->foregroundRole()).rgba(); }

class SettingsCardTileTest : public ::testing::Test {
protected:
    ~SettingsCardTileTest() override
    {
        ScreenAdapter::instance().setSize(QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight));
    }
};

TEST_F(SettingsCardTileTest, AccentTitleSubtitleInTheOutlineColourInEitherTheme)
{
    const QColor red(0xFF, 0x4D, 0x4F);
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        for (const std::optional<QColor> &accent : {std::optional<QColor>(), std::optional<QColor>(red)}) {
            SCOPED_TRACE(testing::Message() << int(brightness) << " accent " << accent.has_value());
            QWidget scope;
            const auto theme = buildAppTheme(brightness);
            ThemeScope::setTheme(&scope, theme);
            auto *tile = new SettingsCardTile({QStringLiteral("Reset password"), singleScaleBoxIcon(Icon::globe), {},
                                               nullptr, QStringLiteral("Letters and digits"), accent, true},
                                              &scope);
            const QRgb expected = accent ? accent->rgba() : theme->colorScheme.color(ColorRole::onSurface);
            EXPECT_EQ(tile->iconBox()->iconColor().rgba(), expected);
            EXPECT_EQ(textColor(tile->titleText()), expected);
            EXPECT_EQ(tile->arrow()->iconColor().rgba(), expected);
            ASSERT_NE(tile->subtitleText(), nullptr);
            EXPECT_EQ(textColor(tile->subtitleText()), theme->colorScheme.color(ColorRole::outline));
        }
    }
}

TEST_F(SettingsCardTileTest, OptionalPartsAreLeftOutAndTheTrailingViewSitsAtTheRight)
{
    int taps = 0;
    auto *trailing = new QLabel(QStringLiteral("On"));
    SettingsCardTile tile({QStringLiteral("Login alerts"), QIcon(), [&taps] { ++taps; }, trailing, std::nullopt,
                           std::nullopt, false});
    EXPECT_EQ(tile.subtitleText(), nullptr);
    EXPECT_EQ(tile.arrow(), nullptr);
    tile.setAttribute(Qt::WA_DontShowOnScreen);
    tile.resize(360, tile.sizeHint().height());
    tile.show();
    EXPECT_EQ(trailing->geometry().right(), tile.width() - 1);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, tile.titleText()->geometry().center());
    QTest::keyClick(&tile, Qt::Key_Enter);
    EXPECT_EQ(taps, 2);
}

TEST_F(SettingsCardTileTest, SizesAreScaledDesignPointsThatFollowTheWindow)
{
    SettingsCardTile tile({QStringLiteral("Theme"), QIcon(), {}, new QLabel, std::nullopt, std::nullopt, true});
    struct Case {
        QSizeF window;
        int icon, arrow, fontPixels;
    };
    const Case cases[] = {
        {QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight), 20, 16, 15},
        {QSizeF(ScreenAdapter::designWidth * 2, ScreenAdapter::designHeight * 2), 40, 32, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.width());
        ScreenAdapter::instance().setSize(c.window);
        EXPECT_EQ(tile.iconBox()->width(), c.icon);
        EXPECT_EQ(tile.arrow()->width(), c.arrow);
        EXPECT_EQ(tile.titleText()->font().pixelSize(), c.fontPixels);
    }
}

} // namespace
} // namespace tavrin
