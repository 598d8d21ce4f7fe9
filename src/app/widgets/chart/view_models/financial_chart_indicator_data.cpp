#include "app/widgets/chart/view_models/financial_chart_indicator_data.h"

#include "app/utils/json/json_writer.h"
#include "app/widgets/chart/view_models/financial_chart_calculation.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"

#include <limits>
#include <utility>

namespace tavrin {

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;
constexpr qint64 kWeek = 604800;

JsonValue number(double value)
{
    return JsonNumber::fromDouble(value);
}

JsonObject study(const QString &id, const QString &kind, const IndicatorTextMap &parameters)
{
    return JsonObject{{QStringLiteral("id"), id},
                      {QStringLiteral("kind"), kind},
                      {QStringLiteral("parameters"), parameters.toJson()}};
}

QString settingsSignature(const QList<int> &maPeriods, const FinancialIndicatorParameters &parameters,
                          const FinancialIndicatorParameters &shown)
{
    JsonArray periods;
    for (int period : maPeriods)
        periods.append(period);
    JsonObject values;
    for (const auto &entry : parameters.values())
        values.append(entry.kind, entry.parameters.toJson());
    JsonArray rsi;
    for (int period : parameters.rsiPeriods())
        rsi.append(period);
    JsonArray macd;
    for (const auto &instance : shown.macdInstances())
        macd.append(study(instance.id(), QStringLiteral("macd"), instance.parameters()));
    JsonArray oscillators;
    for (const auto &instance : shown.oscillators())
        oscillators.append(study(instance.id(), instance.kind(), instance.parameters()));
    JsonArray professional;
    for (const auto &instance : shown.professionalInstances())
        professional.append(study(instance.id(), instance.kind(), instance.parameters()));
    const JsonArray signature{std::move(periods), std::move(values),      std::move(rsi),
                              std::move(macd),    std::move(oscillators), std::move(professional)};
    return QString::fromUtf8(Json::compact(signature));
}

QString dataSignature(const QString &settings, const KLineList &source)
{
    JsonArray signature;
    signature.reserve(qsizetype(source.size()) + 1);
    signature.append(settings);
    for (const auto &candle : source) {
        JsonValue extras;
        if (candle->extras) {
            JsonObject columns;
            for (const auto &[name, text] : *candle->extras)
                columns.append(name, text);
            extras = std::move(columns);
        }
        signature.append(JsonArray{candle->time, number(candle->open), number(candle->high), number(candle->low),
                                   number(candle->close), number(candle->vol),
                                   candle->amount ? number(*candle->amount) : JsonValue(), std::move(extras)});
    }
    return QString::fromUtf8(Json::compact(signature));
}

void copyMarketData(const KLineEntity &from, KLineEntity &to)
{
    to.open = from.open;
    to.high = from.high;
    to.low = from.low;
    to.close = from.close;
    to.vol = from.vol;
    to.amount = from.amount;
    to.time = from.time;
    to.extras = from.extras;
}

} // namespace

FinancialChartIndicatorData::FinancialChartIndicatorData()
    : updates_(DataUtil::changes().subscribe([this](const KLineListPtr &list) {
        if (!disposed_ && list == candles_)
            listeners_.notify();
    }))
{
}

FinancialChartIndicatorData::~FinancialChartIndicatorData() = default;

std::optional<QString> FinancialChartIndicatorData::timeframeOfSpacing(qint64 seconds)
{
    if (seconds == 0)
        return std::nullopt;
    if (seconds < kMinute)
        return QStringLiteral("rt");
    if (seconds < kHour)
        return QString::number(seconds / kMinute) + u'm';
    if (seconds < kDay)
        return QString::number(seconds / kHour) + u'h';
    if (seconds == kDay)
        return QStringLiteral("1d");
    if (seconds == kWeek)
        return QStringLiteral("1w");
    return QStringLiteral("1mo");
}

KLineListPtr FinancialChartIndicatorData::prepare(const KLineList &source,
                                                  const FinancialIndicatorParameters &parameters,
                                                  const QList<int> &maPeriods)
{
    const qint64 spacing = source.size() >= 2 ? (source[1]->time - source[0]->time) / 1000 : 0;
    const auto interval = spacing > 0 && spacing <= std::numeric_limits<int>::max() ? std::optional(int(spacing))
                                                                                     : std::optional<int>();
    const auto shown = financialChartParameters(parameters, interval, timeframeOfSpacing(spacing));
    const QString settings = settingsSignature(maPeriods, parameters, *shown);
    const QString data = dataSignature(settings, source);
    const quint64 calculator = ChartStudyCalculator::current().installation();

    if (!(calculated_ && data == dataSignature_ && calculator == calculator_)) {
        const bool reuse = calculated_ && settings == settingsSignature_ && calculator == calculator_;
        calculated_ = true;
        dataSignature_ = data;
        settingsSignature_ = settings;
        calculator_ = calculator;

        KLineList next;
        next.reserve(source.size());
        for (std::size_t j = 0; j < source.size(); ++j) {
            const KLineEntity &from = *source[j];
            auto candle = reuse && j < candles_->size()
                              ? (*candles_)[j]
                              : std::make_shared<KLineEntity>(KLineEntity::fromCustom(
                                    from.time, from.open, from.high, from.low, from.close, from.vol, from.amount));
            copyMarketData(from, *candle);
            next.push_back(std::move(candle));
        }
        if (reuse)
            *candles_ = std::move(next);
        else
            candles_ = std::make_shared<KLineList>(std::move(next));
        calculateFinancialChart(candles_, *shown, maPeriods);
    }
    applyFinancialChartMetadata(*candles_, *shown);
    return candles_;
}

std::optional<QString> FinancialChartIndicatorData::failure() const
{
    return DataUtil::failureFor(candles_);
}

Subscription FinancialChartIndicatorData::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void FinancialChartIndicatorData::dispose()
{
    disposed_ = true;
    updates_.cancel();
}

} // namespace tavrin
