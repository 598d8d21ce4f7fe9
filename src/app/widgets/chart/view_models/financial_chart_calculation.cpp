#include "app/widgets/chart/view_models/financial_chart_calculation.h"

#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"
#include "candlegraph/utils/data_util.h"

#include <memory>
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

} // namespace

FinancialIndicatorParameters::Ptr financialChartParameters(const FinancialIndicatorParameters &parameters,
                                                           std::optional<int> barSeconds,
                                                           const std::optional<QString> &timeframe)
{
    FinancialIndicatorParameters::Options options;
    options.values = parameters.values();
    options.rsiPeriods = parameters.rsiPeriods();

    QList<MacdConfiguration> macd;
    for (const auto &instance : parameters.macdInstances()) {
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
        oscillators.insert(kind, std::move(shown));
    }
    options.oscillatorInstances = std::move(oscillators);

    for (const auto &instance : parameters.professionalInstances()) {
        if (shownAt(instance, timeframe))
            options.professionalInstances.append(professionalConfigurationAtInterval(instance, barSeconds));
    }
    return FinancialIndicatorParameters::create(std::move(options));
}

void applyFinancialChartMetadata(const KLineList &candles, const FinancialIndicatorParameters &parameters)
{
    const auto professional =
        std::make_shared<const std::vector<ProfessionalConfiguration>>(toVector(parameters.professionalInstances()));
    const auto macd = std::make_shared<const std::vector<MacdConfiguration>>(toVector(parameters.macdInstances()));
    const auto oscillators =
        std::make_shared<const std::vector<OscillatorConfiguration>>(toVector(parameters.oscillators()));
    for (const auto &candle : candles) {
        candle->professionalConfigurations = professional;
        candle->macdConfigurations = macd;
        candle->oscillatorConfigurations = oscillators;
    }
}

void calculateFinancialChart(const KLineListPtr &candles, const FinancialIndicatorParameters &parameters,
                             const QList<int> &maPeriods)
{
    applyFinancialChartMetadata(*candles, parameters);
    QStringList periods;
    periods.reserve(maPeriods.size());
    for (int period : maPeriods)
        periods.append(QString::number(period));
    DataUtil::calculateConfigured(candles, periods, toVector(parameters.rsiPeriods()),
                                  toVector(parameters.macdInstances()), toVector(parameters.oscillators()),
                                  toVector(parameters.professionalInstances()));
}

} // namespace tavrin
