#include "app/modules/market/widgets/kline/kline_candle_strip.h"

#include "app/widgets/financial_text/financial_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>

#include <gtest/gtest.h>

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

} // namespace
} // namespace tavrin
