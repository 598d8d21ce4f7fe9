#include "app/modules/market/widgets/kline/kline_candle_strip.h"

#include "app/widgets/financial_text/financial_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

// A live candle sets the strip many times a second, mostly with the same
// figures: only a figure whose text changed may repaint, never the strip
// with all its figures.
TEST(KlineCandleStrip, ALiveCandleRepaintsOnlyTheFiguresThatChanged)
{
    const qint64 time = QDateTime(QDate(2024, 5, 6), QTime(9, 5)).toMSecsSinceEpoch();
    KlineCandleStrip strip;
    strip.resize(1200, 40);
    strip.setCandle(std::make_shared<KLineEntity>(KLineEntity::fromCustom(time, 1.2, 1.25, 1.1, 1.15, 10)));
    strip.show();
    QCoreApplication::processEvents();
    struct Counter : QObject {
        QMap<QObject *, int> paints;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            return false;
        }
    } counter;
    strip.installEventFilter(&counter);
    const QList<FinancialText *> figures = strip.findChildren<FinancialText *>();
    ASSERT_EQ(figures.size(), 7);
    for (FinancialText *figure : figures)
        figure->installEventFilter(&counter);

    const auto repainted = [&] {
        int count = 0;
        for (FinancialText *figure : figures)
            count += counter.paints.value(figure) > 0 ? 1 : 0;
        return count;
    };
    strip.setCandle(std::make_shared<KLineEntity>(KLineEntity::fromCustom(time, 1.2, 1.25, 1.1, 1.15, 10)));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints.value(&strip), 0) << "the same figures";
    EXPECT_EQ(repainted(), 0) << "the same figures";

    // A new close changes the close and the change; a figure whose width
    // changed moves the ones after it.
    strip.setCandle(std::make_shared<KLineEntity>(KLineEntity::fromCustom(time, 1.2, 1.25, 1.1, 1.16, 10)));
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints.value(figures[4]), 0);
    EXPECT_LT(repainted(), figures.size());
    EXPECT_TRUE(strip.sourceTexts().contains(QStringLiteral("收盘价 1.1600")));
}

// A label lays its layout out again at every new text, and the strip's
// layout then lays out every ancestor up to the window, a pass after the
// one that painted: figures whose new texts are as wide as the old lay
// nothing out, and one that grew takes its new width and moves the
// figures after it.
TEST(KlineCandleStrip, FiguresAsWideAsBeforeLayNothingOutAndOneThatGrewMovesTheNext)
{
    const qint64 time = QDateTime(QDate(2024, 5, 6), QTime(9, 5)).toMSecsSinceEpoch();
    const auto candle = [time](double close) {
        return std::make_shared<KLineEntity>(KLineEntity::fromCustom(time, 1.2, 1.25, 1.1, close, 10));
    };
    const auto widths = [](const KlineCandleStrip &strip) {
        QList<int> shown;
        for (const FinancialText *figure : strip.findChildren<FinancialText *>())
            shown.append(figure->sizeHint().width());
        return shown;
    };
    // A close whose every figure is as wide as at 1.15: digits of one width
    // in most fonts, some of them in any.
    KlineCandleStrip probe;
    probe.setCandle(candle(1.15));
    const QList<int> widthsAt115 = widths(probe);
    std::optional<double> asWide;
    for (int step = 1; step < 100 && !asWide; ++step) {
        probe.setCandle(candle(1.15 + step / 10000.0));
        if (widths(probe) == widthsAt115)
            asWide = 1.15 + step / 10000.0;
    }
    ASSERT_TRUE(asWide.has_value());

    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *strip = new KlineCandleStrip;
    column->addWidget(strip);
    column->addStretch(1);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(1800, 120);
    strip->setCandle(candle(1.15));
    host.show();
    QCoreApplication::processEvents();
    struct Counter : QObject {
        int layouts = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            layouts += event->type() == QEvent::LayoutRequest ? 1 : 0;
            return false;
        }
    } counter;
    strip->installEventFilter(&counter);
    host.installEventFilter(&counter);
    const QList<FinancialText *> figures = strip->findChildren<FinancialText *>();
    ASSERT_EQ(figures.size(), 7);
    const int closeWidth = figures[4]->width();
    const int changeX = figures[5]->x();

    const QStringList before = strip->sourceTexts();
    strip->setCandle(candle(*asWide));
    QCoreApplication::processEvents();
    ASSERT_NE(strip->sourceTexts(), before);
    EXPECT_EQ(counter.layouts, 0);

    strip->setCandle(candle(11.16));
    QCoreApplication::processEvents();
    ASSERT_TRUE(strip->sourceTexts().contains(QStringLiteral("收盘价 11.1600")));
    EXPECT_GT(counter.layouts, 0);
    for (const FinancialText *figure : figures)
        EXPECT_EQ(figure->size(), figure->sizeHint()) << qPrintable(figure->text());
    EXPECT_GT(figures[4]->width(), closeWidth);
    EXPECT_GT(figures[5]->x(), changeX);
}

} // namespace
} // namespace tavrin
