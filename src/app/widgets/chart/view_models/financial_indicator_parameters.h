#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/indicator_text_map.h"
#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>

namespace tavrin {

// The whole indicator setup of the desktop charts: the older per-indicator
// values, the RSI periods, the MACD instances, the KDJ, Williams %R and CCI
// instances and the overlay and pane instances (MA, BOLL, ATR, ADX, VWAP).
//
// An immutable value shared as `Ptr`: every change makes a new set, and a
// set has no equality beyond its identity, so holders tell a new setup
// from the one they know by comparing pointers.
class FinancialIndicatorParameters {
public:
    using Ptr = std::shared_ptr<const FinancialIndicatorParameters>;

    // One kind's older parameter texts ("kdj", "wr", "cci", "macd", "rsi").
    struct IndicatorValues {
        QString kind;
        IndicatorTextMap parameters;

        friend bool operator==(const IndicatorValues &, const IndicatorValues &) = default;
    };
    // In insertion order; each kind once.
    using ValueTable = QList<IndicatorValues>;
    // Oscillator instances by kind; kinds other than the three are dropped.
    using OscillatorTable = QMap<QString, QList<OscillatorConfiguration>>;

    struct Options {
        ValueTable values{};
        QList<int> rsiPeriods{7, 14, 21};
        QList<ProfessionalConfiguration> professionalInstances{};
        // Absent: one instance "macd" from the values' "macd" entry.
        std::optional<QList<MacdConfiguration>> macdInstances{};
        // Absent, or a kind missing: that kind's default instance from the
        // older values.
        std::optional<OscillatorTable> oscillatorInstances{};
    };

    // The oscillator kinds, in their stored and calculated order.
    static const std::array<QString, 3> &oscillatorKinds();

    FinancialIndicatorParameters();
    explicit FinancialIndicatorParameters(Options options);
    // A copy is the same set, identity and all; there is no move, which
    // would leave a set emptied under its identity.
    FinancialIndicatorParameters(const FinancialIndicatorParameters &) = default;
    FinancialIndicatorParameters &operator=(const FinancialIndicatorParameters &) = default;

    static Ptr create();
    static Ptr create(Options options);
    // The set a stored JSON value of any shape describes. Lenient: what
    // cannot be read falls back to the defaults, entry by entry, with a
    // logged warning; it never throws.
    static Ptr restore(const JsonValue &json);

    // A number no other set made in this process has (a copy keeps it):
    // a holder that keeps only the number still tells this set from any
    // other, also from one made later at the same address.
    quint64 identity() const noexcept { return identity_; }

    const ValueTable &values() const noexcept { return values_; }
    // The kind's older values, or nullptr when it has none.
    const IndicatorTextMap *valuesOf(QStringView kind) const;
    const QList<int> &rsiPeriods() const noexcept { return rsiPeriods_; }
    const QList<ProfessionalConfiguration> &professionalInstances() const noexcept { return professional_; }
    const QList<MacdConfiguration> &macdInstances() const noexcept { return macd_; }
    // The instances of "kdj", "WILLR" or "cci"; empty for another kind.
    QList<OscillatorConfiguration> oscillatorInstances(QStringView kind) const;
    // Every oscillator instance: "kdj", then "WILLR", then "cci".
    QList<OscillatorConfiguration> oscillators() const;

    // "oscillatorInstances", "professionalInstances", "values",
    // "rsiPeriods", "macdInstances", in this order.
    JsonObject toJson() const;

    Ptr withMacd(QList<MacdConfiguration> instances) const;
    // The kind must be "kdj", "WILLR" or "cci"; another kind leaves the
    // oscillators as they are.
    Ptr withOscillators(const QString &kind, QList<OscillatorConfiguration> instances) const;
    Ptr withProfessional(QList<ProfessionalConfiguration> instances) const;
    // The kind's values added or replaced in place, and the RSI periods.
    Ptr withIndicator(const QString &kind, IndicatorTextMap parameters, QList<int> rsiPeriods) const;

    // A short text of one sub-chart kind's parameters for the indicator
    // picker: "9" for the default "kdj", "7/14/21" for "rsi".
    QString summary(QStringView kind) const;

private:
    Options options() const;

    quint64 identity_;
    ValueTable values_;
    QList<int> rsiPeriods_;
    QList<ProfessionalConfiguration> professional_;
    QList<MacdConfiguration> macd_;
    std::array<QList<OscillatorConfiguration>, 3> oscillators_;
};

} // namespace tavrin
