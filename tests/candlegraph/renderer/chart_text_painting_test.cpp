#include "candlegraph/renderer/chart_text_painting.h"

#include <QImage>
#include <QPainter>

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

} // namespace
} // namespace tavrin
