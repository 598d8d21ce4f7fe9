#include "candlegraph/renderer/chart_text_painting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QImage canvasOf(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xff18191d);
    return image;
}

// A chart text looks as a text drawn from its top-left corner does, and
// one painted again (an axis label on every live frame) is laid out once.
TEST(ChartTextPaintingTest, ALabelLooksAsDrawnTextAndIsLaidOutOnce)
{
    struct Case {
        const char *text;
        double fontSize;
        QPointF topLeft;
    };
    const Case cases[] = {
        {"67,012.55", 10, {4, 3}},
        {"01-01 01:30", 10, {10.5, 2.25}},
        {"MA5:1.08512  MA10:1.08498", 12, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const ChartTextStyle style{0xffe0e0e0, c.fontSize};
        QImage painted = canvasOf(QSize(240, 30));
        const qint64 before = chartTextLayouts();
        for (int frame = 0; frame < 3; ++frame) {
            QPainter canvas(&painted);
            canvas.setRenderHint(QPainter::Antialiasing);
            paintChartText(canvas, text, style, c.topLeft);
        }
        EXPECT_LE(chartTextLayouts(), before + 1);

        QImage drawn = canvasOf(QSize(240, 30));
        {
            QPainter canvas(&drawn);
            canvas.setRenderHint(QPainter::Antialiasing);
            QFont font;
            font.setPixelSize(qRound(c.fontSize));
            canvas.setFont(font);
            canvas.setPen(QColor::fromRgba(style.color));
            for (int frame = 0; frame < 3; ++frame)
                canvas.drawText(QRectF(c.topLeft, chartTextSize(text, style)),
                                Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        }
        EXPECT_EQ(painted, drawn);
    }
}

// A live last-price label passes through thousands of prices while the
// axis labels stay: those keep their layout and size however many passing
// texts came between their frames.
TEST(ChartTextPaintingTest, ALabelDrawnEveryFrameStaysLaidOutAmongThousandsOfPassingPrices)
{
    const ChartTextStyle style{0xffe0e0e0, 10};
    const QString label = QStringLiteral("1.08530");
    QImage canvasImage = canvasOf(QSize(120, 20));
    QPainter canvas(&canvasImage);
    paintChartText(canvas, label, style, {0, 0});
    chartTextSize(label, style);
    const qint64 layouts = chartTextLayouts();
    const qint64 measures = chartTextMeasures();
    constexpr int frames = 6000;
    for (int frame = 0; frame < frames; ++frame) {
        const QString passing = QStringLiteral("9%1.5").arg(frame);
        paintChartText(canvas, passing, style, {0, 10});
        chartTextSize(passing, style);
        paintChartText(canvas, label, style, {0, 0});
        chartTextSize(label, style);
    }
    EXPECT_EQ(chartTextLayouts() - layouts, frames);
    EXPECT_EQ(chartTextMeasures() - measures, frames);
}

// Prices, times and dates are placed from their characters' glyphs, never
// shaped: a gliding price range makes new labels every frame. They draw as
// the shaped text does (a static text laid out once) and measure as the
// font's metrics do, at any position and at pixel ratios 1 and 2; a text
// with another character is shaped as before, and so is a numeral text
// drawn at a fractional ratio (1.5), where placed glyphs would round
// otherwise.
TEST(ChartTextPaintingTest, ANumeralTextIsPlacedWithoutShapingAndLooksAndMeasuresAsShapedText)
{
    struct Case {
        const char *text;
        double fontSize;
        QPointF topLeft;
        bool shaped;
    };
    const Case cases[] = {
        {"67,012.55", 10, {4, 3}, false},
        {"-0.00031", 10, {10.37, 2.6}, false},
        {"27123.47", 12, {0.5, 0.25}, false},
        {"14:05:59", 10, {7.81, 4.49}, false},
        {"2024/01/31", 11, {3, 1}, false},
        {"+12.5%", 10, {2.2, 3.3}, false},
        {"01-01 01:30", 10, {10.5, 2.25}, false},
        {"MA5:1.08512", 10, {1, 1}, true},
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at ratio " + std::to_string(ratio));
            // Each case's text is new to this thread, at this ratio too.
            const QString text = QString::fromUtf8(c.text) + QString::number(ratio);
            const ChartTextStyle style{0xffe0e0e0, c.fontSize};
            QFont font;
            font.setPixelSize(qRound(c.fontSize));
            const QFontMetricsF metrics(font);

            const qint64 shapings = chartTextShapings();
            const QSizeF size = chartTextSize(text, style);
            QImage painted = canvasOf(QSize(240, 30) * ratio);
            painted.setDevicePixelRatio(ratio);
            {
                QPainter canvas(&painted);
                canvas.setRenderHint(QPainter::Antialiasing);
                paintChartText(canvas, text, style, c.topLeft);
            }
            const bool fractional = ratio != std::round(ratio);
            EXPECT_EQ(chartTextShapings() - shapings, c.shaped ? 2 : fractional ? 1 : 0);
            EXPECT_EQ(size, QSizeF(metrics.horizontalAdvance(text), metrics.height()));

            QImage drawn = canvasOf(QSize(240, 30) * ratio);
            drawn.setDevicePixelRatio(ratio);
            {
                QPainter canvas(&drawn);
                canvas.setRenderHint(QPainter::Antialiasing);
                canvas.setPen(QColor::fromRgba(style.color));
                QStaticText shaped(text);
                shaped.setTextFormat(Qt::PlainText);
                shaped.prepare(QTransform(), font);
                canvas.setFont(font);
                canvas.drawStaticText(c.topLeft, shaped);
            }
            EXPECT_EQ(painted, drawn);
        }
    }
}

} // namespace
} // namespace tavrin
