#pragma once

#include "candlegraph/entity/chart_indicator_configuration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <utility>

namespace tavrin {

// One instance of an overlay study of the main pane (MA, BOLL, VWAP) or of
// a pane study (ATR, ADX) shown in one of the two sub-chart panes.
class ProfessionalConfiguration : public ChartIndicatorConfiguration {
public:
    // Parameter key -> its allowed values, in order.
    using Choices = QList<std::pair<QString, QStringList>>;

    // The optional fields; those left out take the defaults below.
    struct Options {
        // Whether the area between the bands of a BOLL instance is filled.
        bool bandFill = true;
        // One per output port; the first palette colours when not given.
        std::optional<QList<quint32>> colors{};
        // For "ADX" laid over the default "reference_level" "25".
        IndicatorTextMap levels{};
        double lineWidth = 1.0;
        // 0 is the pane shown as "PRO1", 1 the one shown as "PRO2"; by
        // default 1 for "ADX" and 0 for every other kind.
        std::optional<int> pane{};
        // Laid over the kind's default parameters.
        IndicatorTextMap parameters{};
        bool referenceLinesVisible = true;
        QStringList timeframes{};
        bool visible = true;
    };

    // Throws ArgumentError naming the kind for any kind but "MA", "BOLL",
    // "ATR", "ADX" and "VWAP".
    ProfessionalConfiguration(QString id, QString kind);
    ProfessionalConfiguration(QString id, QString kind, Options options);

    // The kind's default parameters, in their order (ArgumentError for
    // another kind).
    static IndicatorTextMap defaults(QStringView kind);
    // The allowed values of the kind's choice parameters; empty for "ADX"
    // and for unknown kinds.
    static Choices choices(QStringView kind);
    // The kind's output ports; "value" for a kind not listed (as for MA).
    static QStringList ports(QStringView kind);

    // Reads the form `toJson` writes, leniently (missing maps and lists
    // empty, missing colours the palette's, a missing line width 1.0,
    // switches on unless false, a missing pane the kind's), replacing the
    // older parameter keys. A value of the wrong type throws
    // FormatException; an unknown kind ArgumentError.
    static ProfessionalConfiguration restore(const JsonValue &json);

    // The first problem of a whole set of instances, or nothing.
    static std::optional<QString> validateLayout(std::span<const ProfessionalConfiguration> instances);

    bool bandFill() const noexcept { return bandFill_; }
    int pane() const noexcept { return pane_; }

    // The engine's study record {"id", "kind", "parameters"}.
    JsonObject study() const;
    // "Moving Average", "Bollinger Bands", "Average True Range",
    // "ADX / DMI"; "VWAP" for any other kind.
    QString title() const override;
    // The kind and the parameter values: MA(ema,20,close).
    QString label() const override;
    // False for the pane studies ATR and ADX.
    bool overlay() const;
    // Whether a pane study shows in the sub-chart state of this name
    // ("ATR", "ADX", "PRO1", "PRO2"); never for an overlay.
    bool matchesPane(QStringView state) const;
    // The common fields, then "bandFill" and "pane".
    JsonObject toJson() const override;
    std::optional<QString> validationError() const override;

    friend bool operator==(const ProfessionalConfiguration &, const ProfessionalConfiguration &) = default;

private:
    // Older stored keys under their current names: "period" -> "length"
    // (ATR, BOLL), "deviation" -> "stddev_multiplier" (BOLL); a stored
    // current key wins.
    static IndicatorTextMap restoreParameters(QStringView kind, IndicatorTextMap parameters);
    std::optional<QString> parameterError() const;

    bool bandFill_;
    int pane_;
};

} // namespace tavrin
