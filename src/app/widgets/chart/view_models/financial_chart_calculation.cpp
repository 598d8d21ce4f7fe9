/*
 * Turns a set of indicator parameters into what a chart's candles carry and what the study engine
 * is asked for. A caller first narrows the set to its timeframe with financialChartParameters,
 * then builds a request from the result; calculateFinancialChart stamps the request's
 * configuration lists on the candles and passes its studies to DataUtil. The lists are shared
 * between candles and told apart by address, which is why they are made through a cache of the
 * last list of each type.
 */
#include "app/widgets/chart/view_models/financial_chart_calculation.h"

#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"
#include "candlegraph/utils/configured_study_set.h"
#include "candlegraph/utils/data_util.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

template <typename Configuration>
bool shownAt(const Configuration &instance, const std::optional<QString> &timeframe)
{
    return timeframe ? instance.visibleAt(*timeframe) : instance.visible();
}

template <typename T>
std::vector<T> toVector(const QList<T> &list)
{
    return std::vector<T>(list.begin(), list.end());
}

// The configurations last stamped on candles when these equal them, so
// that equal configurations are one shared list (UI thread).
template <typename T>
std::shared_ptr<const std::vector<T>> sharedConfigurations(std::vector<T> configurations)
{
    // There is one slot for each configuration type, and no lock guards it. It remembers just the
    // last list: after A, then B, a second A is a new list at another address. Candles stamped
    // earlier keep their old list alive through their own pointers.
    static std::shared_ptr<const std::vector<T>> last;
    if (!last || *last != configurations)
        last = std::make_shared<const std::vector<T>>(std::move(configurations));
    return last;
}

} // namespace

FinancialIndicatorParameters::Ptr financialChartParameters(const FinancialIndicatorParameters &parameters,
                                                           std::optional<int> barSeconds,
                                                           const std::optional<QString> &timeframe)
{
    FinancialIndicatorParameters::Options options;
    // The values and the RSI periods are carried over whole; the visibility tests below apply to
    // the instance lists.
    options.values = parameters.values();
    options.rsiPeriods = parameters.rsiPeriods();

    QList<MacdConfiguration> macd;
    for (const auto &instance : parameters.macdInstances()) {
        // shownAt does not serve here, as it would ask a MACD instance for visible(). Without a
        // timeframe each instance is kept.
        if (!timeframe || instance.visibleAt(*timeframe))
            macd.append(instance);
    }
    options.macdInstances = std::move(macd);

    FinancialIndicatorParameters::OscillatorTable oscillators;
    for (const auto &kind : FinancialIndicatorParameters::oscillatorKinds()) {
        QList<OscillatorConfiguration> shown;
        for (const auto &instance : parameters.oscillatorInstances(kind)) {
            if (shownAt(instance, timeframe))
                shown.append(instance);
        }
        // A kind with nothing to show still gets its entry, with an empty list.
        oscillators.insert(kind, std::move(shown));
    }
    options.oscillatorInstances = std::move(oscillators);

    for (const auto &instance : parameters.professionalInstances()) {
        if (shownAt(instance, timeframe))
            options.professionalInstances.append(professionalConfigurationAtInterval(instance, barSeconds));
    }
    return FinancialIndicatorParameters::create(std::move(options));
}

FinancialChartMetadata financialChartMetadata(const FinancialIndicatorParameters &parameters)
{
    return {sharedConfigurations(toVector(parameters.professionalInstances())),
            sharedConfigurations(toVector(parameters.macdInstances())),
            sharedConfigurations(toVector(parameters.oscillators()))};
}

// Compares the pointers, not the configurations, so a pass over candles that are already stamped
// costs three comparisons for each candle and writes nothing. An equal list at another address
// does replace the held one. The cache behind financialChartMetadata is not touched here, so a
// worker can stamp with lists made beforehand on the UI thread.
void stampFinancialChartMetadata(KLineEntity &candle, const FinancialChartMetadata &metadata)
{
    if (candle.professionalConfigurations != metadata.professional)
        candle.professionalConfigurations = metadata.professional;
    if (candle.macdConfigurations != metadata.macd)
        candle.macdConfigurations = metadata.macd;
    if (candle.oscillatorConfigurations != metadata.oscillators)
        candle.oscillatorConfigurations = metadata.oscillators;
}

void applyFinancialChartMetadata(const KLineList &candles, const FinancialIndicatorParameters &parameters,
                                 std::size_t from)
{
    // The lists are made once, before the loop, so that the candles share the same three pointers.
    applyFinancialChartMetadata(candles, financialChartMetadata(parameters), from);
}

void applyFinancialChartMetadata(const KLineList &candles, const FinancialChartMetadata &metadata, std::size_t from)
{
    // Stamped again on every update of a chart: the candles that hold the
    // same configurations already are left alone.
    for (std::size_t i = from; i < candles.size(); ++i)
        stampFinancialChartMetadata(*candles[i], metadata);
}

// Takes the set as it is and filters nothing: hidden instances have to be dropped beforehand by
// financialChartParameters. Building the lists goes through the shared cache, so this belongs on
// the UI thread.
FinancialChartRequest financialChartRequest(const FinancialIndicatorParameters &parameters,
                                            const QList<int> &maPeriods)
{
    QStringList periods;
    periods.reserve(maPeriods.size());
    for (int period : maPeriods)
        periods.append(QString::number(period));
    return {financialChartMetadata(parameters),
            ConfiguredStudySet::studies(periods, toVector(parameters.rsiPeriods()),
                                        toVector(parameters.macdInstances()), toVector(parameters.oscillators()),
                                        toVector(parameters.professionalInstances()))};
}

void calculateFinancialChart(const KLineListPtr &candles, const FinancialIndicatorParameters &parameters,
                             const QList<int> &maPeriods, std::size_t unchangedBefore,
                             const SharedStudyPrefix &prefix)
{
    // Works the request out again at each call; a caller that repeats the same set keeps a request
    // and uses the other overload.
    calculateFinancialChart(candles, financialChartRequest(parameters, maPeriods), unchangedBefore, prefix);
}

void calculateFinancialChart(const KLineListPtr &candles, const FinancialChartRequest &request,
                             std::size_t unchangedBefore, const SharedStudyPrefix &prefix)
{
    // Stamping starts after both the unchanged candles and the shared prefix, whose candles belong
    // to another list. With 100 unchanged and a prefix of 300, it starts at candle 300. When the
    // start equals the list's size nothing is stamped, yet the studies are still asked for, which
    // suits a list stamped while it was being made.
    applyFinancialChartMetadata(*candles, request.metadata, std::max(unchangedBefore, std::size_t(prefix.count)));
    // The engine gets the caller's own unchanged count, not the larger start used for stamping,
    // and is told of the prefix separately.
    DataUtil::calculateStudies(candles, request.studies, qsizetype(unchangedBefore), prefix);
}

} // namespace tavrin
