/*
 * Shows two chart views of one instrument side by side, fed from a demo market held by the page
 * itself. The page first steps the market, then registers one KLineLogic in its private container,
 * and only then builds the views, which both receive that container. Candle pages are answered by
 * a callback that reads the demo market, so the page needs no server.
 */
#include "screenshots/kline_chart_gallery.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "backend/demo/demo_candles.h"
#include "backend/demo/demo_market.h"

#include <QHBoxLayout>

namespace tavrin {

namespace {

// Owns what the two chart views share for the life of the screen.
class KlineChartPage : public QWidget {
public:
    KlineChartPage() : market_(7)
    {
        for (int step = 0; step < 40; ++step)
            market_.step();
        KLineLogic::Services services;
        services.requestPage = [this](KlineRequestDTO request) -> QCoro::Task<QList<KlineResponseDTO>> {
            QList<KlineResponseDTO> items;
            // A missing ticker or interval becomes an empty string. If either lookup finds
            // nothing, the answer is an empty page rather than an error.
            const DemoInstrument *instrument = market_.find(request.ticker.value_or(QString()));
            const auto period = DemoBarPeriod::of(request.interval.value_or(QString()));
            if (instrument && period) {
                const qint64 now = Clock::current().nowMs();
                // The request's startTime serves as the upper bound of the candles. Missing or
                // non-numeric text turns into 0 here.
                const qint64 until = request.startTime.value_or(QString()).toLongLong();
                for (const JsonValue &item : DemoCandles::candles(*instrument, *period, until, now, request.limit))
                    items.append(KlineResponseDTO::fromJson(item.asObject()));
            }
            co_return items;
        };
        // Study requests and subscription changes do nothing, so the controller gets its candles
        // from requestPage alone.
        services.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
        services.registry = &registry_;
        services.syncSubscriptions = [] {};
        // The tag comes from the widget class's own function and the same instrument key that both
        // views are given. Changing the instrument means changing it here, in the controller and
        // in both views.
        const QString tag = KlineChartWidgets::controllerTag({MarketType::forex, QStringLiteral("EURUSD")});
        const auto logic = container_.put(std::make_shared<KLineLogic>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")},
                                                                       KLineLogic::Options{KlineTypeEnum::oneHour},
                                                                       services),
                                          {.tag = tag});
        // Candles, as the toolbar's mode switch would choose.
        logic->setIsLine(false);

        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        // The desktop form gets an empty period list and takes three fifths of the width through
        // its stretch of 3 against 2.
        row->addWidget(new KlineChartWidgets({}, {MarketType::forex, QStringLiteral("EURUSD")},
                                             {.key = QStringLiteral("market-chart-forex-EURUSD"), .desktopMode = true},
                                             this, &container_),
                       3);
        // The page form lists its periods, among them the one hour the controller starts on. It
        // has a fixed chart height, so it is aligned to the top instead of being stretched to the
        // row.
        row->addWidget(new KlineChartWidgets({KlineTypeEnum::realTime, KlineTypeEnum::oneMinute,
                                              KlineTypeEnum::fifteenMinute, KlineTypeEnum::oneHour,
                                              KlineTypeEnum::oneDay},
                                             {MarketType::forex, QStringLiteral("EURUSD")}, {.chartHeight = 420}, this,
                                             &container_),
                       2, Qt::AlignTop);
    }

private:
    // The controller in container_ uses the market through its callback and the registry through a
    // pointer. Members are destroyed in reverse order, so container_ must stay declared last to
    // let go of the controller before those two.
    DemoMarket market_;
    MarketSubscriptionRegistry registry_;
    DependencyContainer container_;
};

} // namespace

std::unique_ptr<QWidget> klineChartGallery()
{
    return std::make_unique<KlineChartPage>();
}

} // namespace tavrin
