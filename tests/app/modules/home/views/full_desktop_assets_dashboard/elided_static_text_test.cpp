#include "app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QStaticText>

namespace tavrin {
namespace {

// A laid-out cell shows exactly the text the font's own cut gives, at and
// around the width where a text stops fitting: the layout measures a text
// that fits, the cut decides the rest.
TEST(ElidedStaticText, CutsAsTheFontMetricsCutAtEveryWidthAroundTheFit)
{
    const QString texts[] = {
        QStringLiteral("order-7-of-a-long-trading-day-12"),
        QStringLiteral("资金费用"),
        QStringLiteral("BTCUSDT 永续 · 手续费"),
        QStringLiteral("-1,234.56 USDT"),
        QStringLiteral("trailing space "),
        QStringLiteral("two\nlines of text"),
        QStringLiteral("long variant\u009cshort"),
        QStringLiteral("W"),
        QString(),
    };
    for (const double pixels : {12.0, 11.0}) {
        for (const QFont &font : {chromeFont(pixels), chromeFont(pixels, QFont::Bold)}) {
            const QFontMetricsF metrics(font);
            for (const QString &text : texts) {
                const double natural = metrics.horizontalAdvance(text);
                for (const double offset : {-20.0, -1.0, -0.5, -1.0 / 64, -0.004, 0.0, 0.004, 1.0 / 64, 0.5, 30.0}) {
                    const double width = std::max(0.0, natural + offset);
                    QStaticText cell;
                    layOutElided(cell, text, font, width);
                    EXPECT_EQ(cell.text(), metrics.elidedText(text, Qt::ElideRight, width))
                        << text.toStdString() << " at " << width << " px, font " << pixels;
                    EXPECT_EQ(cell.textFormat(), Qt::PlainText);
                }
            }
        }
    }
}

// Outside text is never read as markup.
TEST(ElidedStaticText, KeepsMarkupAsPlainText)
{
    QStaticText cell;
    const QString text = QStringLiteral("<b>order</b>");
    layOutElided(cell, text, chromeFont(12), 500);
    EXPECT_EQ(cell.text(), text);
    EXPECT_EQ(cell.textFormat(), Qt::PlainText);
    EXPECT_GT(cell.size().width(), QFontMetricsF(chromeFont(12)).horizontalAdvance(QStringLiteral("order")));
}

} // namespace
} // namespace tavrin
