/*
 * Rebuilds the instance list of a parameter set with one family replaced at its end, and checks
 * the resulting layout. The switch runs as a coroutine: it collects the family, asks the loader
 * for a definition only when needed, rewrites each instance through its JSON form, and validates
 * before it builds the new set. Both entry points order the list through the same helper, so an
 * edit is checked in the order that a switch would produce.
 */
#include "app/widgets/chart/view_models/financial_professional_selection.h"

#include "app/utils/errors/exceptions.h"

#include <vector>

namespace tavrin {

namespace {

std::vector<ProfessionalConfiguration> othersThen(const FinancialIndicatorParameters &parameters, const QString &kind,
                                                  const QList<ProfessionalConfiguration> &family)
{
    std::vector<ProfessionalConfiguration> out;
    for (const ProfessionalConfiguration &instance : parameters.professionalInstances()) {
        if (instance.kind() != kind)
            out.push_back(instance);
    }
    out.insert(out.end(), family.begin(), family.end());
    return out;
}

} // namespace

std::optional<QString> financialProfessionalLayoutProblem(const FinancialIndicatorParameters &parameters,
                                                          const QString &kind,
                                                          const QList<ProfessionalConfiguration> &edited)
{
    const std::vector<ProfessionalConfiguration> layout = othersThen(parameters, kind, edited);
    return ProfessionalConfiguration::validateLayout(layout);
}

QCoro::Task<FinancialIndicatorParameters::Ptr>
selectFinancialProfessionalIndicator(FinancialIndicatorParameters::Ptr parameters, QString family, bool enabled,
                                     IndicatorCatalogueLoader describe, std::optional<QString> timeframe)
{
    QList<ProfessionalConfiguration> instances;
    for (const ProfessionalConfiguration &instance : parameters->professionalInstances()) {
        if (instance.kind() == family)
            instances.append(instance);
    }
    // Switching off a family without instances never calls the loader; the list then stays empty
    // and the other kinds go through the same checks.
    if (enabled && instances.isEmpty()) {
        QCoro::Task<JsonObject> reading = describe();
        const JsonObject catalogue = co_await std::move(reading);
        ProfessionalConfiguration::Options options;
        // No names are required here, so the empty message is never used.
        options.parameters = IndicatorEditorRules::definitionParameters(catalogue, family, {}, {});
        instances.append(ProfessionalConfiguration(family, family, options));
    }
    QList<ProfessionalConfiguration> switched;
    for (const ProfessionalConfiguration &instance : instances) {
        JsonObject json = instance.toJson();
        json.insert(QStringLiteral("visible"), enabled);
        if (enabled && timeframe) {
            JsonArray timeframes = json.value(u"timeframes").toArray();
            bool listed = false;
            for (const JsonValue &one : timeframes)
                listed = listed || one.toString() == *timeframe;
            // An empty list already means every timeframe; appending to it would limit the
            // instance to one. At "5m", ["1m"] becomes ["1m", "5m"], while [] stays [].
            if (!timeframes.isEmpty() && !listed) {
                timeframes.append(*timeframe);
                json.insert(QStringLiteral("timeframes"), timeframes);
            }
        }
        switched.append(ProfessionalConfiguration::restore(json));
    }
    const std::vector<ProfessionalConfiguration> result = othersThen(*parameters, family, switched);
    std::optional<QString> problem = ProfessionalConfiguration::validateLayout(result);
    // The layout problem takes precedence; otherwise the first invalid instance, of whichever
    // kind, ends the loop.
    for (auto it = result.begin(); !problem && it != result.end(); ++it)
        problem = it->validationError();
    if (problem)
        throw StateError(*problem);
    co_return parameters->withProfessional(QList<ProfessionalConfiguration>(result.begin(), result.end()));
}

} // namespace tavrin
