/*
 * Translates between the stored chart preferences and a FinancialChartSettings value, in both
 * directions. Reading picks the price overlay, gathers the lower panes with volume first and
 * passes it all to the settings constructor. Writing is a coroutine that starts a separate store
 * write for each value, then waits for them all.
 */
#include "app/widgets/chart/view_models/financial_chart_preferences.h"

#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"

#include <exception>
#include <vector>

namespace tavrin {

namespace {

// Drops the bool so that this write fits in one vector with the void ones; an exception still
// reaches whoever awaits it.
QCoro::Task<void> ignoringResult(QCoro::Task<bool> write)
{
    co_await std::move(write);
}

} // namespace

FinancialChartSettings financialChartPreferences(bool showBoll)
{
    return financialChartPreferences(KlinePreferences::instance(), showBoll);
}

FinancialChartSettings financialChartPreferences(const KlinePreferences &preferences, bool showBoll)
{
    const MainState main = showBoll                     ? MainState::BOLL
                           : preferences.maVisible().value()    ? MainState::MA
                                                        : MainState::NONE;
    QList<FinancialSubIndicator> indicators;
    if (preferences.volumeVisible().value())
        indicators.append(FinancialSubIndicator::volume);
    // A stored NONE matches no pane, and volume has no state to match, so only the flag above can
    // add it. Two equal stored states give one pane.
    for (const SecondaryState stored : {preferences.secondaryState().value(), preferences.secondaryState2().value()}) {
        for (const auto indicator : financialSubIndicators()) {
            if (financialSubIndicatorState(indicator) == stored && !indicators.contains(indicator))
                indicators.append(indicator);
        }
    }
    FinancialChartSettings::Options options;
    options.gridEnabled = preferences.gridEnabled().value();
    // The settings constructor throws on more than two panes, so the list is cut first: volume
    // with stored MACD and KDJ gives [volume, macd].
    options.indicators = indicators.mid(0, 2);
    options.maPeriods = preferences.maPeriods().value();
    options.maVisibleList = preferences.maLineVisibility().value();
    options.parameters = preferences.indicatorParameters().value();
    options.showOrders = preferences.showOrders().value();
    return FinancialChartSettings(main, std::move(options));
}

QCoro::Task<void> applyFinancialChartPreferences(FinancialChartSettings settings)
{
    co_await applyFinancialChartPreferences(KlinePreferences::instance(), std::move(settings));
}

QCoro::Task<void> applyFinancialChartPreferences(KlinePreferences &preferences, FinancialChartSettings settings)
{
    const QList<SecondaryState> states = settings.secondaryStates();
    // Every write starts before any is waited for; they overlap on the event
    // loop.
    std::vector<QCoro::Task<void>> writes;
    writes.push_back(ignoringResult(preferences.setMaPeriods(settings.maPeriods())));
    writes.push_back(preferences.setGridEnabled(settings.gridEnabled()));
    writes.push_back(preferences.setShowOrders(settings.showOrders()));
    writes.push_back(preferences.setMaVisible(settings.main() == MainState::MA));
    writes.push_back(preferences.setVolumeVisible(settings.indicators().contains(FinancialSubIndicator::volume)));
    // The states leave volume out, so [volume, macd] writes MACD here and NONE to the second slot.
    writes.push_back(preferences.setSecondaryState(states.value(0, SecondaryState::NONE)));
    writes.push_back(preferences.setSecondaryState2(states.value(1, SecondaryState::NONE)));
    writes.push_back(preferences.setIndicatorParameters(settings.parameters()));
    const QList<bool> &visible = settings.maVisibleList();
    // A list shorter than three leaves the remaining stored flags untouched.
    for (int i = 0; i < 3 && i < visible.size(); ++i)
        writes.push_back(preferences.setMaLineVisible(i, visible[i]));

    std::exception_ptr firstFailure;
    // Goes on waiting after a failure; the one kept is the first in the order of the list, not the
    // earliest in time.
    for (auto &write : writes) {
        try {
            co_await std::move(write);
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace tavrin
