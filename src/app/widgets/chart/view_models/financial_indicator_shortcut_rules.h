#pragma once

#include "app/widgets/chart/view_models/financial_chart_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrin {

// One chip of a chart's indicator shortcuts: a shown indicator that a press
// removes, or a common indicator that a press adds.
struct FinancialIndicatorChip {
    enum class Kind { remove, add };

    QString keyPart;
    QString label;
    Kind kind = Kind::remove;
    // ARGB; the accent colour when absent.
    std::optional<quint32> color = std::nullopt;
    // Extra tooltip lines.
    QString details = {};
    // A remove chip: the settings after its press.
    std::function<FinancialChartSettings()> removed = {};
};

// What the indicator shortcut chips show and do, free of any widget.
class FinancialIndicatorShortcutRules {
public:
    // The indicators to add when the chart shows none, in chip order.
    static const QStringList &addable();

    // Whether an instance limited to the timeframes shows on a chart at the
    // timeframe: an empty list shows everywhere; without a timeframe only
    // an empty list counts.
    static bool showsAt(const QStringList &timeframes, const std::optional<QString> &timeframe);

    // The chip label of an overlay or pane instance: EMA20, BOLL(20,2.0),
    // ATR(14), ADX(14,14), VWAP(session).
    static QString instanceLabel(const ProfessionalConfiguration &instance);

    // The chips in order: the shown MA lines or BOLL, the overlay and pane
    // instances shown at the timeframe, one per lower indicator pane; when
    // none of these, one add chip per `addable` name.
    static QList<FinancialIndicatorChip> chips(const FinancialChartSettings &settings,
                                               const std::optional<QString> &timeframe);

    // The MACD instances with the timeframe added to each one limited to
    // other timeframes.
    static FinancialIndicatorParameters::Ptr macdShownAt(const FinancialIndicatorParameters &parameters,
                                                         const std::optional<QString> &timeframe);

    // The settings with the state's pane in place (NONE: only the volume
    // pane kept), making room by dropping the last pane, over the given
    // parameter set or the current one. Throws StateError "No element" for
    // a state no pane kind draws.
    static FinancialChartSettings withPane(const FinancialChartSettings &settings, SecondaryState state,
                                           FinancialIndicatorParameters::Ptr parameters = {});

    // The state of that name ("RSI"); throws ArgumentError for another name.
    static SecondaryState stateNamed(const QString &name);

    FinancialIndicatorShortcutRules() = delete;
};

} // namespace tavrin
