#include "candlegraph/renderer/chart_numeral_runs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QImage canvasOf(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(0xff18191d);
    return image;
}

QFont fontOf(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// A font that kerns its figures (Inter moves a "1" or a "7" by what
// follows, and gives "-", "+" and ":" other forms between figures) places
// its figures by the pairs they stand in: the run draws as the shaped text
// does and measures as the font's metrics do. Characters whose form
// changes beside a figure are left to shaping; a font that kerns nothing
// places every character as before.
TEST(ChartNumeralRunsTest, AKernedFontsFiguresArePlacedByTheirPairsAndLookAsShapedText)
{
    struct Case {
        const char *family;
        int pixelSize;
        const char *text;
        bool placed;
    };
    const Case cases[] = {
        {"Inter", 11, "  27117.47", true},   {"Inter", 11, "  67,017.71", true},
        {"Inter", 10, "1/7 71%", true},      {"Inter", 12, "0.00031", true},
        {"Inter", 13, "  1", true},          {"Inter", 11, "-0.5", false},
        {"Inter", 11, "14:05:59", false},    {"Inter", 11, "+1.7", false},
        {"Noto Sans", 11, "-0.00031", true}, {"Noto Sans", 11, "14:05:59", true},
        {"Noto Sans", 10, "+12.5%", true},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.pixelSize) + " \"" + c.text + "\" at ratio " +
                         std::to_string(ratio));
            const QFont font = fontOf(QString::fromLatin1(c.family), c.pixelSize);
            const ChartNumeralRuns runs(font);
            const QString text = QString::fromUtf8(c.text);
            const std::optional<QGlyphRun> run = runs.run(text);
            ASSERT_EQ(run.has_value(), c.placed);
            ASSERT_EQ(runs.width(text).has_value(), c.placed);
            if (!c.placed)
                continue;
            EXPECT_EQ(*runs.width(text), QFontMetricsF(font).horizontalAdvance(text));
            for (const QPointF topLeft : {QPointF(3, 2), QPointF(7.81, 4.49)}) {
                QImage placed = canvasOf(QSize(160, 30), ratio);
                {
                    QPainter canvas(&placed);
                    canvas.setRenderHint(QPainter::Antialiasing);
                    canvas.setPen(QColor(0xe0, 0xe0, 0xe0));
                    canvas.drawGlyphRun(topLeft, *run);
                }
                QImage shaped = canvasOf(QSize(160, 30), ratio);
                {
                    QPainter canvas(&shaped);
                    canvas.setRenderHint(QPainter::Antialiasing);
                    canvas.setPen(QColor(0xe0, 0xe0, 0xe0));
                    QStaticText laidOut(text);
                    laidOut.setTextFormat(Qt::PlainText);
                    laidOut.prepare(QTransform(), font);
                    canvas.setFont(font);
                    canvas.drawStaticText(topLeft, laidOut);
                }
                EXPECT_EQ(placed, shaped);
            }
        }
    }
}

} // namespace
} // namespace tavrin
