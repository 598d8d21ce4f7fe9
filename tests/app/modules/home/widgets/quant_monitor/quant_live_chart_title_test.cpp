/*
 * Checks a chart title made of two labels, a head and a price, which must look like one continuous
 * line of text. The tests count paint events, text shapings and layout requests while the price
 * changes, so that frequent ticks stay cheap. Rendered images are then compared with a reference,
 * to show that the cheaper path draws the same picture. The last test narrows the title and checks
 * which part gives way first.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_title.h"

#include "app/widgets/desktop_kit/elided_text_label.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEvent>

#include <cmath>
#include <optional>
#include <utility>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

const QString liveHead = u"实时行情 · BTCUSDT · 实时"_s;

// A fixed pixel size shared by title, reference label and metrics, without which their positions
// and images could not be compared.
QFont liveTitleFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

// The first and last rows with ink in the columns from `left` on.
std::pair<int, int> inkRows(const QImage &image, int left)
{
    std::optional<int> top;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < image.width(); ++x) {
            // Pixels with a grey value under 160 count as ink, so the faint edges of antialiased
            // glyphs on white are ignored.
            if (qGray(image.pixel(x, y)) < 160) {
                if (!top)
                    top = y;
                bottom = y;
                // One dark pixel settles the row; the scan goes on with the next row to find the
                // last one.
                break;
            }
        }
    }
    // Without any ink both values are -1.
    return {top.value_or(-1), bottom};
}

// A new price repaints its own figures and nothing of the rest, and they
// stand where one label holding the whole title draws them.
TEST(QuantLiveChartTitleTest, ANewPricePaintsOnlyItsFiguresWhereTheWholeTitleHasThem)
{
    struct Paints : QObject {
        QHash<QObject *, int> count;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count[watched];
            // The event is only counted; returning false lets the label still handle it.
            return false;
        }
    } paints;
    QuantLiveChartTitle title;
    title.setTextFont(liveTitleFont());
    title.setTextColor(Qt::black);
    title.setStyleSheet(u"background: white;"_s);
    title.setAttribute(Qt::WA_StyledBackground);
    title.setTexts(liveHead, u"  67234.50"_s);
    title.resize(400, title.sizeHint().height());
    title.show();
    QCoreApplication::processEvents();
    // Everything is painted once before the filters go in, so the first paints of new widgets are
    // not taken for repaints caused by the price.
    title.grab();
    auto *head = title.findChild<ElidedTextLabel *>(u"quant-live-chart-title-head"_s);
    auto *price = title.findChild<ElidedTextLabel *>(u"quant-live-chart-title-price"_s);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(price, nullptr);
    head->installEventFilter(&paints);
    price->installEventFilter(&paints);
    paints.count.clear();

    // Only the last digit differs and the head is the same text, so any paint of the head from
    // here on would be needless.
    title.setTexts(liveHead, u"  67234.51"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count.value(head), 0);
    EXPECT_GE(paints.count.value(price), 1);
    const QImage shown = title.grab().toImage();
    EXPECT_EQ(title.text(), liveHead + u"  67234.51"_s);

    ElidedTextLabel whole(1);
    whole.setTextFont(liveTitleFont());
    whole.setTextColor(Qt::black);
    whole.setStyleSheet(u"background: white;"_s);
    whole.setAttribute(Qt::WA_StyledBackground);
    whole.setText(title.text());
    whole.resize(title.size());
    const QImage reference = whole.grab().toImage();
    // Measuring starts after the head and the two leading spaces of the price, so only the rows of
    // the figures are compared.
    const int figuresFrom = int(QFontMetricsF(liveTitleFont()).horizontalAdvance(liveHead + u"  "_s));
    const std::pair<int, int> rows = inkRows(reference, figuresFrom);
    // Guards the comparison below: if the reference had no ink, two results of -1 would agree and
    // prove nothing.
    ASSERT_GE(rows.first, 0);
    EXPECT_EQ(inkRows(shown, figuresFrom), rows);
}

// Short of room the price is cut first, then the rest.
// A price moving back and forth by a tick, at one width: no price is
// shaped (its figures are placed from their glyphs), nothing asks the row
// to lay out again, and the title shows what a title given that price at
// once shows.
TEST(QuantLiveChartTitleTest, APriceMovingBackAndForthShapesNoPriceAndLaysNothingOut)
{
    struct LayoutRequests : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest)
                ++count;
            return false;
        }
    } requests;
    QWidget row;
    auto *title = new QuantLiveChartTitle(&row);
    title->setTextFont(liveTitleFont());
    title->setTextColor(Qt::black);
    title->setTexts(liveHead, u"  67234.50"_s);
    title->resize(400, title->sizeHint().height());
    row.show();
    QCoreApplication::processEvents();
    auto *price = title->findChild<ElidedTextLabel *>(u"quant-live-chart-title-price"_s);
    ASSERT_NE(price, nullptr);
    // Taken after the first display, so only shapings caused by the ticks count.
    const qsizetype shapedBefore = price->shapings();
    row.installEventFilter(&requests);
    title->installEventFilter(&requests);
    // Each entry differs from the one before it, also when the list starts over, so no frame
    // repeats a price and passes for lack of a change.
    const QStringList ticks{u"  67234.51"_s, u"  67234.52"_s, u"  67234.51"_s, u"  67234.50"_s};
    for (int frame = 0; frame < 40; ++frame) {
        title->setTexts(liveHead, ticks[frame % ticks.size()]);
        title->grab();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(price->shapings() - shapedBefore, 0) << "a price's figures are placed without shaping";
    EXPECT_EQ(requests.count, 0);

    QWidget freshRow;
    auto *fresh = new QuantLiveChartTitle(&freshRow);
    fresh->setTextFont(liveTitleFont());
    fresh->setTextColor(Qt::black);
    // The 40 frames end on index 39 % 4 = 3, the last entry, so the fresh title has to be given
    // that same price.
    fresh->setTexts(liveHead, ticks.back());
    fresh->resize(title->size());
    freshRow.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(title->grab().toImage(), fresh->grab().toImage());
}

TEST(QuantLiveChartTitleTest, ShortOfRoomThePriceIsCutFirstThenTheRest)
{
    const QFontMetricsF metrics(liveTitleFont());
    const int headWidth = int(std::ceil(metrics.horizontalAdvance(liveHead)));
    const QString price = u"  67234.50"_s;
    // An empty optional means a price cut with an ellipsis, while an empty string means that no
    // price is shown at all.
    struct Case {
        const char *name;
        int width;
        bool headWhole;
        std::optional<QString> shownPrice;
    };
    const Case cases[] = {
        {"room for both", headWidth + int(metrics.horizontalAdvance(price)) + 4, true, price},
        {"room for part of the price", headWidth + int(metrics.horizontalAdvance(u"  672"_s)), true, std::nullopt},
        {"less room than the head", headWidth - 20, false, QString()},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QuantLiveChartTitle title;
        title.setTextFont(liveTitleFont());
        title.setTexts(liveHead, price);
        title.resize(each.width, title.sizeHint().height());
        title.show();
        auto *head = title.findChild<ElidedTextLabel *>(u"quant-live-chart-title-head"_s);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->shownLines().join(QString()) == liveHead, each.headWhole);
        if (each.shownPrice) {
            EXPECT_EQ(title.shownPrice(), *each.shownPrice);
        } else {
            // The exact cut depends on the font, so only the ellipsis (U+2026) and the first
            // figure are fixed.
            EXPECT_TRUE(title.shownPrice().endsWith(QChar(0x2026))) << title.shownPrice().toStdString();
            EXPECT_TRUE(title.shownPrice().startsWith(u"  6"_s)) << title.shownPrice().toStdString();
        }
    }
}

} // namespace
} // namespace tavrin
