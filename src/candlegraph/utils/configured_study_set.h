#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/macd_configuration.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <QStringList>

#include <vector>

namespace tavrin {

// The studies of a desktop chart's indicator setup: the fixed moving
// averages, Bollinger bands and volume averages, then every MACD instance,
// every oscillator instance, every visible overlay or pane instance and one
// RSI study per period ("rsi" and the period).
class ConfiguredStudySet {
public:
    ConfiguredStudySet() = delete;

    static JsonArray studies(const QStringList &maPeriods, const std::vector<int> &rsiPeriods,
                             const std::vector<MacdConfiguration> &macds,
                             const std::vector<OscillatorConfiguration> &oscillators,
                             const std::vector<ProfessionalConfiguration> &professionals);
};

} // namespace tavrin
