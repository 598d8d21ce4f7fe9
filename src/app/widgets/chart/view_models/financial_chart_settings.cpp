/*
 * Builds and checks the settings value of a desktop chart, and maps each lower pane to its name,
 * label and engine state through one table. Both constructors and copyWith end in the same
 * constructor, which fills in what was left out and enforces the pane rules. A parameter set comes
 * from the caller, else from the process-wide provider, else from the defaults.
 */
#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include "app/utils/errors/exceptions.h"

#include <utility>

namespace tavrin {

namespace {

constexpr qsizetype kMostLowerPanes = 2;

struct SubIndicatorRow {
    const char *name;
    const char *label;
    // Empty for a pane that has no secondary state, which is how secondaryStates knows to skip it.
    std::optional<SecondaryState> state;
};

// In the enumeration's order. The volume pane is the engine's own, not a
// secondary state.
const SubIndicatorRow &subIndicatorRow(FinancialSubIndicator indicator)
{
    static const SubIndicatorRow rows[] = {
        {"volume", "成交量", std::nullopt},       {"macd", "MACD", SecondaryState::MACD},
        {"kdj", "KDJ", SecondaryState::KDJ},     {"rsi", "RSI", SecondaryState::RSI},
        {"wr", "WR", SecondaryState::WR},        {"cci", "CCI", SecondaryState::CCI},
    };
    // The enumerator's value is the index, with no range check: a new enumerator needs its row at
    // the same position.
    return rows[int(indicator)];
}

FinancialIndicatorParameters::Ptr startingParameters(FinancialIndicatorParameters::Ptr given)
{
    if (given)
        return given;
    // The provider may be unset, or may return null; either way the defaults below are used.
    if (const auto &provider = chartParametersProvider()) {
        if (auto provided = provider())
            return provided;
    }
    return FinancialIndicatorParameters::create();
}

// Keeps the first of each repeated pane and the order given. The limit is checked after that, so
// [macd, macd, volume] passes as [macd, volume], while three different panes throw.
QList<FinancialSubIndicator> withoutRepeats(const QList<FinancialSubIndicator> &given)
{
    QList<FinancialSubIndicator> unique;
    for (const auto indicator : given) {
        if (!unique.contains(indicator))
            unique.append(indicator);
    }
    if (unique.size() > kMostLowerPanes)
        throw ArgumentError(QStringLiteral("最多显示两个副图指标"), QStringLiteral("indicators"));
    return unique;
}

} // namespace

const std::array<FinancialSubIndicator, 6> &financialSubIndicators()
{
    static constexpr std::array all{FinancialSubIndicator::volume, FinancialSubIndicator::macd,
                                    FinancialSubIndicator::kdj,    FinancialSubIndicator::rsi,
                                    FinancialSubIndicator::wr,     FinancialSubIndicator::cci};
    return all;
}

QString financialSubIndicatorLabel(FinancialSubIndicator indicator)
{
    return QString::fromUtf8(subIndicatorRow(indicator).label);
}

std::optional<SecondaryState> financialSubIndicatorState(FinancialSubIndicator indicator)
{
    return subIndicatorRow(indicator).state;
}

QString toString(FinancialSubIndicator indicator)
{
    return QStringLiteral("FinancialSubIndicator.") + QLatin1String(subIndicatorRow(indicator).name);
}

std::function<FinancialIndicatorParameters::Ptr()> &chartParametersProvider()
{
    // Handed out by mutable reference, so assigning to it installs a provider; settings already
    // made keep the set they started with.
    static std::function<FinancialIndicatorParameters::Ptr()> provider;
    return provider;
}

FinancialChartSettings::FinancialChartSettings(MainState main) : FinancialChartSettings(main, Options{}) {}

// Members are initialised in the order the class declares them, so maPeriods_ must stay declared
// before maVisibleList_: the default flags take their count from it, three periods giving three
// true values. An empty pane list that was given stays empty; only a missing one becomes volume
// and macd.
FinancialChartSettings::FinancialChartSettings(MainState main, Options options)
    : parameters_(startingParameters(std::move(options.parameters)))
    , main_(main)
    , showOrders_(options.showOrders)
    , gridEnabled_(options.gridEnabled)
    , maPeriods_(std::move(options.maPeriods))
    , maVisibleList_(options.maVisibleList ? std::move(*options.maVisibleList)
                                           : QList<bool>(maPeriods_.size(), true))
    , indicators_(withoutRepeats(options.indicators.value_or(
          QList<FinancialSubIndicator>{FinancialSubIndicator::volume, FinancialSubIndicator::macd})))
{
}

FinancialChartSettings FinancialChartSettings::copyWith(Changes changes) const
{
    Options options;
    options.gridEnabled = changes.gridEnabled.value_or(gridEnabled_);
    options.indicators = changes.indicators.value_or(indicators_);
    options.maPeriods = maPeriods_;
    options.maVisibleList = changes.maVisibleList.value_or(maVisibleList_);
    // Null means unchanged here, and passing the current set on keeps the constructor from asking
    // the provider again.
    options.parameters = changes.parameters ? std::move(changes.parameters) : parameters_;
    options.showOrders = showOrders_;
    return FinancialChartSettings(changes.main.value_or(main_), std::move(options));
}

// Positions close up when volume is left out: [volume, rsi] gives [RSI], and volume alone gives an
// empty list.
QList<SecondaryState> FinancialChartSettings::secondaryStates() const
{
    QList<SecondaryState> states;
    for (const auto indicator : indicators_) {
        if (const auto state = financialSubIndicatorState(indicator))
            states.append(*state);
    }
    return states;
}

} // namespace tavrin
