#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/indicator_text_map.h"
#include "theme/roles/chart_role_colors.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// One MACD instance of a chart: its engine parameters (the defaults
// overlaid by the given texts), the colours of its lines and histogram
// bars, a line width, the zero line switch and the timeframes at which it
// is drawn. An immutable value; a change makes a new one.
class MacdConfiguration {
public:
    static constexpr quint32 kMacdColor = kChartRoles.macdLine;
    static constexpr quint32 kSignalColor = kChartRoles.macdSignal;
    static constexpr quint32 kPositiveColor = kChartRoles.macdPositive;
    static constexpr quint32 kNegativeColor = kChartRoles.macdNegative;

    // The optional fields; those left out take the defaults.
    struct Options {
        // Laid over the default parameters.
        IndicatorTextMap parameters{};
        quint32 macdColor = kMacdColor;
        quint32 signalColor = kSignalColor;
        // Histogram bars at or above zero, and below it.
        quint32 positiveColor = kPositiveColor;
        quint32 negativeColor = kNegativeColor;
        double lineWidth = 1.0;
        bool zeroLineVisible = true;
        QStringList timeframes{};
    };

    explicit MacdConfiguration(QString id);
    MacdConfiguration(QString id, Options options);

    // "fast" 12, "slow" 26, "signal" 9, "source" close,
    // "oscillator_ma_type" ema, "signal_ma_type" ema,
    // "histogram_multiplier" 1.0, in this order.
    static IndicatorTextMap defaults();

    // Reads the form `toJson` writes, leniently (missing maps and lists
    // empty, missing colours their defaults, a missing line width 1.0, the
    // zero line shown unless false). A value of the wrong type throws
    // FormatException.
    static MacdConfiguration restore(const JsonValue &json);

    // The id becomes the study id; "macd" is the chart's primary MACD.
    const QString &id() const noexcept { return id_; }
    const IndicatorTextMap &parameters() const noexcept { return parameters_; }
    quint32 macdColor() const noexcept { return macdColor_; }
    quint32 signalColor() const noexcept { return signalColor_; }
    quint32 positiveColor() const noexcept { return positiveColor_; }
    quint32 negativeColor() const noexcept { return negativeColor_; }
    double lineWidth() const noexcept { return lineWidth_; }
    bool zeroLineVisible() const noexcept { return zeroLineVisible_; }
    const QStringList &timeframes() const noexcept { return timeframes_; }

    // "id", "parameters", "macdColor", "signalColor", "positiveColor",
    // "negativeColor", "lineWidth", "zeroLineVisible", "timeframes".
    JsonObject toJson() const;
    // MACD(12,26,9,1.0×)
    QString label() const;
    // MACD(12,26,9), followed by " ×" and the multiplier unless it reads
    // as 1: MACD(12,26,9) ×2.0
    QString compactLabel() const;
    // The first problem as an English sentence; nothing when valid.
    std::optional<QString> validationError() const;
    // Whether the timeframes list is empty or holds the code.
    bool visibleAt(QStringView timeframe) const;

    friend bool operator==(const MacdConfiguration &, const MacdConfiguration &) = default;

private:
    QString id_;
    IndicatorTextMap parameters_;
    quint32 macdColor_;
    quint32 signalColor_;
    quint32 positiveColor_;
    quint32 negativeColor_;
    double lineWidth_;
    bool zeroLineVisible_;
    QStringList timeframes_;
};

} // namespace tavrin
