/*
 * Finds or makes the candle controller for the summary strip and wraps the building of its chart
 * in a factory. On a call, the factory settles the instrument's controller first and then builds
 * the view with the same container and periods.
 */
#include "app/modules/home/widgets/standard_shell/summary_chart.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

const QList<KlineTypeEnum> &summaryChartPeriods()
{
    static const QList<KlineTypeEnum> periods{KlineTypeEnum::oneHour, KlineTypeEnum::oneDay, KlineTypeEnum::oneWeek};
    return periods;
}

std::shared_ptr<KLineLogic> summaryChartLogic(DependencyContainer &container, const InstrumentKey &instrument)
{
    const QString tag = KlineChartWidgets::controllerTag(instrument);
    if (auto shared = container.tryFind<KLineLogic>(tag)) {
        // A shared controller already on one hour, one day or one week keeps its period. The
        // switch runs detached, so the controller can be returned before its period has changed.
        if (!summaryChartPeriods().contains(shared->period().value()))
            startDetached(shared->klineTableChange(KlineTypeEnum::oneHour), QStringLiteral("summary chart period"));
        return shared;
    }
    KLineLogic::Options options;
    options.initialType = KlineTypeEnum::oneHour;
    options.useDesktopPreferences = true;
    return container.put(std::make_shared<KLineLogic>(instrument, options), {.tag = tag});
}

SummaryChartFactory klineSummaryChart(DependencyContainer &container)
{
    // The container is captured by reference and must outlive the factory and its copies, as it is
    // used on each call.
    return [&container](const InstrumentKey &instrument, int height, QWidget *parent) -> QWidget * {
        summaryChartLogic(container, instrument);
        KlineChartWidgetsOptions options;
        options.key = QStringLiteral("desktop-summary-chart-") + instrument.text();
        options.desktopMode = true;
        options.compactDesktop = true;
        options.chartHeight = height;
        return new KlineChartWidgets(summaryChartPeriods(), instrument, options, parent, &container);
    };
}

} // namespace tavrin
