#pragma once

#include "candlegraph/entity/chart_indicator_configuration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// One oscillator instance of a sub-chart pane: KDJ ("kdj"), Williams %R
// ("WILLR") or CCI ("cci"). Its parameters and levels are the kind's
// defaults overlaid by the given texts.
class OscillatorConfiguration : public ChartIndicatorConfiguration {
public:
    // The optional fields; those left out take the defaults below.
    struct Options {
        // One per output port; the kind's default colours when not given.
        std::optional<QList<quint32>> colors{};
        // Laid over the kind's default levels.
        IndicatorTextMap levels{};
        double lineWidth = 1.0;
        bool referenceLinesVisible = true;
        QStringList timeframes{};
        bool visible = true;
    };

    // Throws ArgumentError naming the kind for any kind but the three (also
    // for the stored "wr": pass it through `canonical` first).
    OscillatorConfiguration(QString id, QString kind, const IndicatorTextMap &parameters);
    OscillatorConfiguration(QString id, QString kind, const IndicatorTextMap &parameters, Options options);

    // The kind's default parameters and levels, in their order
    // (ArgumentError for another kind).
    static IndicatorTextMap defaults(QStringView kind);
    static IndicatorTextMap defaultLevels(QStringView kind);
    // The output ports: "k", "d", "j" for "kdj", "williams_r" for "WILLR",
    // "cci" for any other kind.
    static QStringList ports(QStringView kind);
    // "WILLR" for the stored kind "wr"; any other text unchanged.
    static QString canonical(const QString &kind);

    // Reads the form `toJson` writes, leniently (missing maps and lists
    // empty, missing colours the kind's, a missing line width 1.0, switches
    // on unless false). A value of the wrong type throws FormatException;
    // an unknown kind ArgumentError.
    static OscillatorConfiguration restore(const JsonValue &json);

    // "Williams %R" for "WILLR", else the kind in upper case.
    QString title() const override;
    // The title and the parameter values: KDJ(9,3,3,smma,50,50).
    QString label() const override;
    // "id", "kind", "parameters", "levels", "colors", "lineWidth",
    // "referenceLinesVisible", "visible", "timeframes".
    JsonObject toJson() const override;
    std::optional<QString> validationError() const override;

    friend bool operator==(const OscillatorConfiguration &, const OscillatorConfiguration &) = default;

private:
    std::optional<QString> parameterError() const;
    std::optional<QString> levelError() const;
};

} // namespace tavrin
