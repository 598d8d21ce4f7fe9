#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "support/layout_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrin {
namespace {

// A label that shows a live value is set many times a second: only a new
// size may lay its row (and every ancestor) out again.
TEST(ElidedTextLabel, OnlyAChangeOfSizeAsksForALayout)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *label = new ElidedTextLabel(2, &row);
    layout->addWidget(label);
    layout->addStretch(1);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setTextFont(font);
    label->setText(QStringLiteral("1.0850"));
    row.resize(300, 40);
    row.show();
    QCoreApplication::processEvents();
    test::LayoutRequests requests;
    row.installEventFilter(&requests);

    // The same digits in another order: as wide, unless the font kerns
    // them differently.
    const QFontMetrics metrics(font);
    const QString permuted = QStringLiteral("1.0580");
    const bool permutedWider =
        metrics.horizontalAdvance(permuted) != metrics.horizontalAdvance(QStringLiteral("1.0850"));
    struct Case {
        QString text;
        bool relayout;
    };
    const Case cases[] = {
        {QStringLiteral("1.0850"), false},
        {permuted, permutedWider},
        {QStringLiteral("1,234,567.0850 USDT"), true},
        {QStringLiteral("1.0850\nsecond line"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        requests.count = 0;
        label->setText(c.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(requests.count > 0, c.relayout);
    }
    requests.count = 0;
    label->setTextFont(font);
    label->setTextColor(label->textColor());
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count, 0) << "the same font again";
}

// The label measures a new text once; its natural width must still be the
// whole width the font's metrics give, in every size and script.
TEST(ElidedTextLabel, ItsNaturalWidthIsTheFontsWholeWidthOfTheText)
{
    ElidedTextLabel label(1);
    for (const int pixels : {9, 11, 12, 15}) {
        QFont font = label.font();
        font.setPixelSize(pixels);
        label.setTextFont(font);
        const QFontMetrics metrics(font);
        for (const QString &text : {QStringLiteral("BTCUSDT 1m · 96,432.15"), QStringLiteral("实时 · 比特币 / USDT"),
                                    QStringLiteral("iiii.1111"), QStringLiteral("WWWW mmmm 0.000001"),
                                    QStringLiteral("+1,234.57 USDT ▲ 0.25%")}) {
            SCOPED_TRACE(std::to_string(pixels) + " px: " + text.toStdString());
            label.setText(text);
            EXPECT_EQ(label.sizeHint().width(), metrics.horizontalAdvance(text) + 1);
        }
    }
}

// A label keeps the lines of two widths (its own and its natural one, which
// its layout asks in turns); a new text or font must wrap anew at both.
TEST(ElidedTextLabel, NewTextOrFontWrapsAgainAtEveryWidthItKept)
{
    ElidedTextLabel label(3);
    QFont font = label.font();
    font.setPixelSize(12);
    label.setTextFont(font);
    label.setText(QStringLiteral("alpha beta gamma delta"));
    const QFontMetrics metrics(font);
    const int narrow = std::max(metrics.horizontalAdvance(QStringLiteral("alpha beta")),
                                metrics.horizontalAdvance(QStringLiteral("gamma delta"))) +
                       2;
    const int wide = 1000;
    ASSERT_EQ(label.linesAt(narrow).size(), 2);
    ASSERT_EQ(label.linesAt(wide).size(), 1);

    label.setText(QStringLiteral("alpha"));
    EXPECT_EQ(label.linesAt(narrow), QStringList{QStringLiteral("alpha")});
    EXPECT_EQ(label.linesAt(wide), QStringList{QStringLiteral("alpha")});

    label.setText(QStringLiteral("alpha beta gamma delta"));
    ASSERT_EQ(label.linesAt(narrow).size(), 2);
    font.setPixelSize(48);
    label.setTextFont(font);
    EXPECT_EQ(label.linesAt(narrow).size(), 3);
    EXPECT_EQ(label.heightForWidth(wide), label.linesAt(wide).size() * QFontMetrics(font).height());
}

// A text that fits its width on one line is not laid out: it must come out
// as the laid-out lines would, spaces and breaks included.
TEST(ElidedTextLabel, AFittingTextShowsTheLinesOfALaidOutOne)
{
    struct Case {
        int maxLines;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {1, QStringLiteral(" 1.0850 "), {QStringLiteral(" 1.0850 ")}},
        {2, QStringLiteral(" 1.0850 "), {QStringLiteral("1.0850")}},
        {2, QStringLiteral("bid") + QChar(QChar::LineSeparator) + QStringLiteral("ask"),
         {QStringLiteral("bid"), QStringLiteral("ask")}},
        {1, QStringLiteral("bid\nask"), {QStringLiteral("bid ask")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ElidedTextLabel label(c.maxLines);
        label.setText(c.text);
        EXPECT_EQ(label.linesAt(1000), c.lines);
    }
}

// A one-line label in black at a pixel size and alignment, on a see-through
// ground; its font.
QFont setUpBlackLabel(ElidedTextLabel &label, int pixels, Qt::Alignment alignment)
{
    QFont font = label.font();
    font.setPixelSize(pixels);
    label.setTextFont(font);
    label.setTextColor(Qt::black);
    label.setAlignment(alignment);
    label.setAttribute(Qt::WA_TranslucentBackground);
    return font;
}

QImage whiteImage(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// On white at a pixel ratio: the label as it paints itself, and its text as
// the painter draws it in the label's box.
QImage labelOnWhite(ElidedTextLabel &label, qreal ratio)
{
    QImage shown = whiteImage(label.size(), ratio);
    label.render(&shown, {}, {}, QWidget::DrawChildren);
    return shown;
}

QImage painterTextOnWhite(const ElidedTextLabel &label, const QFont &font, Qt::Alignment alignment, qreal ratio)
{
    QImage expected = whiteImage(label.size(), ratio);
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(label.rect(), int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, label.text());
    return expected;
}

// A text that fits on one line is drawn from the shaping that measured it:
// it must give the pixels the painter's own text drawing gives in the
// label's box, in every alignment, size and script, and after a new text.
TEST(ElidedTextLabel, AFittingTextIsDrawnAsThePainterDrawsItInItsBox)
{
    struct Case {
        Qt::Alignment alignment;
        int pixels;
        QString text;
    };
    const Case cases[] = {
        {Qt::AlignLeft, 11, QStringLiteral("实时行情 · BTCUSDT · 实时  43000.50")},
        {Qt::AlignLeft, 12, QStringLiteral("+1,234.57 USDT")},
        {Qt::AlignRight, 12, QStringLiteral("-0.25%")},
        {Qt::AlignHCenter, 15, QStringLiteral("WWWW mmmm 0.000001")},
        {Qt::AlignHCenter, 9, QStringLiteral("iiii.1111 ")},
        {Qt::AlignLeft, 13, QStringLiteral("مرحبا 123")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ElidedTextLabel label(1);
        const QFont font = setUpBlackLabel(label, c.pixels, c.alignment);
        label.setText(QStringLiteral("a text shown before"));
        label.setText(c.text);
        label.resize(label.sizeHint().width() + 37, label.sizeHint().height());
        EXPECT_EQ(labelOnWhite(label, 1), painterTextOnWhite(label, font, c.alignment, 1));
    }
}

// A live figure (a price, a change, a clock time) is new text at every
// quote: it is measured and drawn from its characters' glyphs, never
// shaped, with the pixels the painter's text drawing gives at pixel ratios
// 1 and 2; at a fractional ratio, and for a text with other characters, it
// is shaped and drawn as before.
TEST(ElidedTextLabel, AFigureIsDrawnWithoutShapingAsThePainterDrawsIt)
{
    struct Case {
        Qt::Alignment alignment;
        int pixels;
        QString text;
        bool shaped;
    };
    const Case cases[] = {
        {Qt::AlignLeft, 12, QStringLiteral("  67234.51"), false},
        {Qt::AlignRight, 11, QStringLiteral("+1,234.57"), false},
        {Qt::AlignHCenter, 13, QStringLiteral("09:05:07"), false},
        {Qt::AlignRight, 12, QStringLiteral("-0.25%"), false},
        {Qt::AlignLeft, 12, QStringLiteral("1,234.57 USDT"), true},
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text.toStdString() + " at ratio " + std::to_string(ratio));
            ElidedTextLabel label(1);
            const QFont font = setUpBlackLabel(label, c.pixels, c.alignment);
            const qsizetype before = label.shapings();
            label.setText(c.text);
            label.resize(label.sizeHint().width() + 23, label.sizeHint().height());
            const QImage shown = labelOnWhite(label, ratio);
            const bool fractional = ratio != std::round(ratio);
            EXPECT_EQ(label.shapings() - before, c.shaped || fractional ? 1 : 0);
            // At a fractional ratio the shaped line is drawn as it always
            // was, placed by the layout rather than the painter's box.
            if (!fractional) {
                EXPECT_EQ(shown, painterTextOnWhite(label, font, c.alignment, ratio));
            }
        }
    }
}

// A price in a kerned font (its figures are shaped, not placed) moves back
// and forth between a few texts: each is shaped once, and drawn from that
// shaping whenever it comes back, with the pixels of a line laid out
// afresh for the paint (and at pixel ratio 1 those of the painter's own
// text drawing), at pixel ratios 1 and 2 and in either scheme's ink.
TEST(ElidedTextLabel, AShapedPriceComingBackIsDrawnFromItsShapingAsALineLaidOutAfresh)
{
    QFont font;
    font.setFamilies({QStringLiteral("Inter")});
    font.setPixelSize(11);
    const QStringList prices{QStringLiteral("  48710.50"), QStringLiteral("  48711.75"), QStringLiteral("  48709.25")};
    for (const qreal ratio : {1.0, 2.0}) {
        for (const QColor &ink : {QColor(Qt::black), QColor(0xE6, 0xED, 0xF5)}) {
            SCOPED_TRACE("ratio " + std::to_string(ratio) + ", ink " + ink.name().toStdString());
            ElidedTextLabel label(1);
            label.setTextFont(font);
            label.setTextColor(ink);
            label.setAttribute(Qt::WA_TranslucentBackground);
            label.setText(prices.front());
            label.resize(label.sizeHint().width() + 20, label.sizeHint().height());
            const qsizetype before = label.shapings();
            for (int round = 0; round < 2; ++round) {
                for (const QString &price : prices) {
                    SCOPED_TRACE(price.toStdString());
                    label.setText(price);
                    QImage shown = whiteImage(label.size(), ratio);
                    label.render(&shown, {}, {}, QWidget::DrawChildren);
                    QImage afresh = whiteImage(label.size(), ratio);
                    QPainter painter(&afresh);
                    painter.setPen(ink);
                    QTextLayout layout(price, font, &label);
                    QTextOption option;
                    option.setWrapMode(QTextOption::NoWrap);
                    layout.setTextOption(option);
                    layout.beginLayout();
                    QTextLine line = layout.createLine();
                    line.setLineWidth(100000);
                    layout.endLayout();
                    layout.draw(&painter, QPointF(0, (label.height() - line.height()) / 2));
                    painter.end();
                    EXPECT_EQ(shown, afresh);
                    if (ratio == 1 && ink == Qt::black) {
                        EXPECT_EQ(shown, painterTextOnWhite(label, font, Qt::AlignLeft, 1));
                    }
                }
            }
            EXPECT_LE(label.shapings() - before, prices.size()) << "each price is shaped once, not again in the second round";
        }
    }
}

} // namespace
} // namespace tavrin
