/*
 * Turns the study catalogue into one JSON answer, with each kind beside its default parameters, so
 * a client can learn what it may send to the calculation. The request takes no parameters, and any
 * key in it is refused.
 */
#include "quant_engine/protocol/describe_method.h"

#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/studies/study_catalogue.h"

namespace tavrin {

JsonObject DescribeMethod::answer(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {}, {});
    JsonArray definitions;
    for (const StudyDefinition &definition : StudyCatalogue::kinds()) {
        // Starts afresh for each kind; one without defaults is listed with an empty object.
        JsonObject parameters;
        for (const auto &[name, value] : definition.defaults)
            parameters.append(name, value);
        definitions.append(JsonObject{{QStringLiteral("kind"), definition.kind}, {QStringLiteral("parameters"), parameters}});
    }
    return JsonObject{{QStringLiteral("profile"), EngineLimits::profile()},
                      {QStringLiteral("professional_profile"), EngineLimits::professionalProfile()},
                      {QStringLiteral("max_bars"), EngineLimits::maxBars},
                      {QStringLiteral("definitions"), definitions}};
}

} // namespace tavrin
