#include "app/widgets/other/coin_type_switch_widget.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/rules/login_type_choice.h"
#include "app/widgets/other/segment_button.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

namespace tavrin {
namespace {

bool looksSelected(const SegmentButton *segment, const QColor &fill)
{
    return segment->fillColor() == fill;
}

TEST(LoginTypeSwitchWidgetTest, ShowsTheOwnersFlagsAndReportsEveryPress)
{
    // The owner's loop: a press goes to the owner's choice, whose flags
    // come back to the switch.
    LoginTypeChoice choice;
    QList<int> pressed;
    LoginTypeSwitchWidget toggle({.onPressed =
                                      [&](int index) {
                                          pressed.append(index);
                                          choice.press(index);
                                      },
                                  .isSelected = choice.flags(),
                                  .segmentWidth = std::nullopt});
    toggle.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toggle));
    const QColor primary = ColorSchemeExtension::primaryColor(&toggle);
    EXPECT_EQ(toggle.segment(0)->text(), keyText(loginTypeLabelKey(LoginType::email)));
    EXPECT_EQ(toggle.segment(1)->text(), keyText(loginTypeLabelKey(LoginType::mobile)));

    struct Step {
        int segment;
        LoginType selected;
    };
    // Pressing the selected e-mail segment is reported too.
    for (const Step step : {Step{0, LoginType::email}, Step{1, LoginType::mobile}, Step{1, LoginType::mobile},
                            Step{0, LoginType::email}}) {
        EXPECT_TRUE(looksSelected(toggle.segment(loginTypeValue(choice.selected())), primary));
        QTest::mouseClick(toggle.segment(step.segment), Qt::LeftButton);
        toggle.setSelected(choice.flags());
        EXPECT_EQ(pressed.back(), step.segment);
        EXPECT_EQ(choice.selected(), step.selected);
        const int other = 1 - step.segment;
        EXPECT_TRUE(looksSelected(toggle.segment(step.segment), primary));
        EXPECT_EQ(toggle.segment(step.segment)->contentColor(), ColorSchemeExtension::onPrimaryColor(&toggle));
        EXPECT_FALSE(toggle.segment(other)->fillColor().isValid());
        EXPECT_EQ(toggle.segment(other)->contentColor(), primary);
    }
    EXPECT_EQ(pressed, (QList<int>{0, 1, 1, 0}));
}

TEST(LoginTypeSwitchWidgetTest, SegmentsAreTheGivenWidthAndNeverBelowTheMinimum)
{
    // The English texts fit the narrowest segment.
    KeyTranslator::install();
    struct Case {
        std::optional<int> width;
        int expected;
    };
    for (const Case c : {Case{std::nullopt, 78}, Case{160, 160}, Case{82, 82}, Case{40, 68}}) {
        LoginTypeSwitchWidget toggle({.onPressed = {}, .isSelected = {true, false}, .segmentWidth = c.width});
        toggle.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&toggle));
        for (int index : {0, 1}) {
            EXPECT_EQ(toggle.segment(index)->width(), c.expected) << c.width.value_or(-1);
            // 30 high asked, 34 at least.
            EXPECT_EQ(toggle.segment(index)->height(), 34);
        }
    }
}

TEST(SegmentButtonTest, ALongerTextWidensTheSegmentInsteadOfBeingCut)
{
    SegmentButton segment;
    segment.setPreferredSize({78, 34});
    segment.setText(QStringLiteral("Mail"));
    EXPECT_EQ(segment.sizeHint(), QSize(78, 34));
    segment.setText(QStringLiteral("A much longer translation"));
    EXPECT_EQ(segment.sizeHint().width(), segment.contentWidth() + 2 * SegmentButton::paddingX);
    EXPECT_GT(segment.sizeHint().width(), 78);
}

TEST(CoinTypeSwitchWidgetTest, SplitsTheWidthAndReportsEveryPressAlsoOnTheSelectedCoin)
{
    QList<CoinType> chosen;
    // The space the owner gives it.
    QWidget host;
    auto *row = new QHBoxLayout(&host);
    row->setContentsMargins(0, 0, 0, 0);
    auto *made = new CoinTypeSwitchWidget({.coinType = CoinType::usd,
                                 .onChanged = [&](CoinType coin) { chosen.append(coin); },
                                 .coinName = [](CoinTypeEnum coin) {
                                     return coin == CoinTypeEnum::usd ? QStringLiteral("US$") : QStringLiteral("Tether");
                                 }});
    row->addWidget(made);
    CoinTypeSwitchWidget &toggle = *made;
    host.resize(208, 60);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (int index : {0, 1}) {
        EXPECT_EQ(toggle.segment(index)->size(), QSize(100, 34)) << index;
    }
    EXPECT_EQ(toggle.segment(0)->text(), QStringLiteral("US$"));
    EXPECT_EQ(toggle.segment(1)->text(), QStringLiteral("Tether"));
    const QColor selected = ColorSchemeExtension::outlineVariantColor(&toggle);
    EXPECT_TRUE(looksSelected(toggle.segment(0), selected));
    EXPECT_EQ(toggle.segment(1)->contentColor(), QColor(Qt::white));

    QTest::mouseClick(toggle.segment(0), Qt::LeftButton);
    EXPECT_EQ(chosen, QList<CoinType>{CoinType::usd});
    QTest::mouseClick(toggle.segment(1), Qt::LeftButton);
    EXPECT_EQ(chosen, (QList<CoinType>{CoinType::usd, CoinType::usdt}));
    // The switch shows what the owner hands back, not the press.
    EXPECT_TRUE(looksSelected(toggle.segment(0), selected));
    toggle.setCoinType(CoinType::usdt);
    EXPECT_TRUE(looksSelected(toggle.segment(1), selected));
    EXPECT_FALSE(toggle.segment(0)->fillColor().isValid());
    EXPECT_EQ(toggle.segment(1)->contentColor(), ColorSchemeExtension::onSurfaceColor(&toggle));
}

} // namespace
} // namespace tavrin
