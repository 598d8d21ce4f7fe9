/*
 * Checks a node's settings by building a short-lived chart configuration from them and handing
 * back its validation result. Both checks first copy the settings into the chart engine's map
 * type. The kind is passed on as text and is not tested here, so the caller has to pick the check
 * that fits it.
 */
#include "app/modules/home/workbench/strategy/validation/indicator_configuration_rules.h"

#include "candlegraph/entity/configuration_checks.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

namespace tavrin {
namespace {

IndicatorTextMap chartParameters(const CompositionTextMap &settings)
{
    IndicatorTextMap parameters;
    for (const auto &[name, value] : settings)
        parameters.insert(name, value);
    return parameters;
}

} // namespace

const QStringList &IndicatorConfigurationRules::sourceChoices()
{
    return ConfigurationChecks::priceSources();
}

std::optional<QString> IndicatorConfigurationRules::professionalError(QStringView kind,
                                                                      const CompositionTextMap &parameters)
{
    const QString name = kind.toString();
    // The kind fills both leading text arguments; the configuration is gone once its message is
    // returned.
    return ProfessionalConfiguration(name, name, {.parameters = chartParameters(parameters)}).validationError();
}

std::optional<QString> IndicatorConfigurationRules::oscillatorError(QStringView kind, const CompositionTextMap &parameters)
{
    const QString name = kind.toString();
    return OscillatorConfiguration(name, name, chartParameters(parameters)).validationError();
}

} // namespace tavrin
