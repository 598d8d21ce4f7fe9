#include "app/widgets/other/alert_text/alert_text.h"
#include "app/widgets/other/alert_text/info_icon_button.h"
#include "app/widgets/other/light_text_widget/light_text_widget.h"

#include "app/utils/screen/screen_adapter.h"

#include <gtest/gtest.h>

#include <QTest>

namespace tavrin {
namespace {

TEST(LightTextWidgetTest, CutsAfterTheMaximumLinesWithAnEllipsis)
{
    const QString text = QString(QStringLiteral("alpha beta ")).repeated(40);
    LightTextWidget unlimited({.text = text, .keyword = QStringLiteral("BETA")});
    const int allLines = unlimited.lineCount(200);
    ASSERT_GT(allLines, 3);
    EXPECT_FALSE(unlimited.isElided(200));

    LightTextWidget limited({.text = text, .keyword = QStringLiteral("BETA"), .maxLines = 2});
    EXPECT_EQ(limited.lineCount(200), 2);
    EXPECT_TRUE(limited.isElided(200));
    EXPECT_LT(limited.heightForWidth(200), unlimited.heightForWidth(200));

    // A text that fits is not cut, limit or not.
    LightTextWidget fits({.text = QStringLiteral("alpha"), .keyword = QStringLiteral("x"), .maxLines = 1});
    EXPECT_EQ(fits.lineCount(200), 1);
    EXPECT_FALSE(fits.isElided(200));
}

TEST(LightTextWidgetTest, PaintsHighlightsInTheirOwnColour)
{
    TextStyle normal;
    normal.fontSize = 20;
    normal.color = qRgb(0, 0, 0);
    TextStyle highlight = normal;
    highlight.color = qRgb(255, 0, 0);
    LightTextWidget widget({.text = QStringLiteral("xx AB"), .keyword = QStringLiteral("ab"),
                            .normalStyle = normal, .highlightStyle = highlight});
    widget.resize(300, widget.heightForWidth(300));
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red = pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    EXPECT_TRUE(red);
}

TEST(AlertTextTest, TheIconIs13InTheDesktopFrameAndScaledOtherwise)
{
    QWidget window;
    auto *title = new AlertText({.text = QStringLiteral("Order type")}, &window);
    window.resize(960, 400);
    window.show();
    EXPECT_DOUBLE_EQ(title->icon().glyphSize(), 13.0);
    window.resize(959, 400);
    EXPECT_DOUBLE_EQ(title->icon().glyphSize(), ScreenAdapter::instance().scaledFont(15));
}

TEST(AlertTextTest, TheIconRunsTheTapActionAndIsInertWithoutOne)
{
    int taps = 0;
    AlertText withAction({.text = QStringLiteral("Take profit"), .onTap = [&taps] { ++taps; }});
    withAction.setAttribute(Qt::WA_DontShowOnScreen);
    withAction.show();
    QTest::mouseClick(&withAction.icon(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(withAction.icon().hasAction());

    AlertText without({.text = QStringLiteral("Stop loss")});
    without.setAttribute(Qt::WA_DontShowOnScreen);
    without.show();
    QTest::mouseClick(&without.icon(), Qt::LeftButton);
    EXPECT_FALSE(without.icon().hasAction());
    EXPECT_TRUE(without.icon().isVisible());
}

} // namespace
} // namespace tavrin
