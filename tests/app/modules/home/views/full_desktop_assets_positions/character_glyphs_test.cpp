#include "app/modules/home/views/full_desktop_assets_positions/character_glyphs.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

namespace tavrin {
namespace {

QImage canvas()
{
    QImage image(160, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A figure placed from its characters' glyphs looks exactly as the figure
// laid out as a line (a still cell) looks, at the same place: a roll that
// ends shows no jump. Its width is the line's.
TEST(CharacterGlyphs, AFigureDrawsAndMeasuresAsItsLaidOutLine)
{
    const QString figures[] = {QStringLiteral("+1,234.50"), QStringLiteral("-0.07"), QStringLiteral("+12,345,678.90"),
                               QStringLiteral("-1,111.11 %"), QStringLiteral("+0.00"), QStringLiteral("$5"),
                               QStringLiteral("2026-03-05 09:41:07"), QStringLiteral("1.08512")};
    for (const QFont &font : {chromeFont(12.5), chromeFont(26, QFont::Bold)}) {
        const CharacterGlyphs glyphs(font);
        const QPointF top(3, 2);
        for (const QString &figure : figures) {
            SCOPED_TRACE(figure.toStdString());
            const std::optional<CharacterGlyphs::Line> line = glyphs.layOut(figure);
            ASSERT_TRUE(line);
            QStaticText laidOut(figure);
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.prepare(QTransform(), font);
            EXPECT_NEAR(line->width, laidOut.size().width(), 1e-6);

            QImage placed = canvas();
            QImage shaped = canvas();
            {
                QPainter painter(&placed);
                painter.setPen(Qt::black);
                painter.drawGlyphRun(top + QPointF(0, QFontMetricsF(font).ascent()), line->run);
            }
            {
                QPainter painter(&shaped);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawStaticText(top, laidOut);
            }
            EXPECT_TRUE(placed == shaped);
            EXPECT_FALSE(placed == canvas()) << "something was drawn";
        }
    }
}

// Texts that only shaping lays out right are left to it: words, other
// scripts, marks, controls.
TEST(CharacterGlyphs, TextsOutsideBasicLatinOrEmptyAreNotPlaced)
{
    const CharacterGlyphs glyphs(chromeFont(12.5));
    for (const QString &text : {QString(), QStringLiteral("USDT"), QStringLiteral("盈利 12"), QStringLiteral("1\u0301"),
                                QStringLiteral("1\t2"), QStringLiteral("\u200f12")})
        EXPECT_FALSE(glyphs.layOut(text)) << text.toStdString();
    EXPECT_TRUE(glyphs.layOut(QStringLiteral("12")));
}

} // namespace
} // namespace tavrin
