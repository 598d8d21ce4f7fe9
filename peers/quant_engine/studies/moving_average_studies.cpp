/*
 * Defines two studies with one output each on top of the shared averages: one over a price source
 * and average type of the user's choice, the other fixed to the simple average of the volume
 * column. In both, prepare leads to a function that averages the whole table at once, and
 * prepareRunner to a RunningAverage that moves on one bar per step. Parameters are read while
 * preparing, not on each bar.
 */
#include "quant_engine/studies/moving_average_studies.h"

#include "quant_engine/arithmetic/moving_averages.h"
#include "quant_engine/studies/running_average.h"

namespace tavrin {

namespace {

struct AverageSettings {
    QString type;
    int length = 0;
    QString source;
};

AverageSettings averageSettings(const StudyParameters &parameters)
{
    AverageSettings settings;
    // The same text goes to MovingAverages::byName() and to RunningAverage::typeNamed(), so a type
    // added to this list must be known to both.
    settings.type = parameters.choice(QStringLiteral("type"),
                                      {QStringLiteral("sma"), QStringLiteral("ema"), QStringLiteral("wma")});
    settings.length = parameters.integer(QStringLiteral("length"));
    settings.source = parameters.choice(QStringLiteral("source"), priceSources());
    return settings;
}

} // namespace

StudyDefinition movingAverageStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("MA");
    definition.defaults = {{QStringLiteral("type"), QStringLiteral("ema")},
                     {QStringLiteral("length"), QStringLiteral("20")},
                     {QStringLiteral("source"), QStringLiteral("close")}};
    definition.ports = {QStringLiteral("value")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const AverageSettings settings = averageSettings(parameters);
        return [=](BarTable &bars) {
            return seriesList(MovingAverages::byName(settings.type, bars.source(settings.source), settings.length));
        };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        const AverageSettings settings = averageSettings(parameters);
        // Type and length are fixed in the average when it is built; only the source name has to
        // travel with the step function.
        return steppedRunner(RunningAverage(RunningAverage::typeNamed(settings.type), settings.length),
                             [source = settings.source](RunningAverage &average, RunningBars &bars, qsizetype i,
                                                        std::vector<Series> &outputs) {
                                 average.stepInto(bars.source(source), i, outputs[0]);
                             });
    };
    return definition;
}

StudyDefinition volumeAverageStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("volume");
    // The key is "period" here, not "length" as in the study above, and both lambdas below read it
    // by that name.
    definition.defaults = {{QStringLiteral("period"), QStringLiteral("5")}};
    definition.ports = {QStringLiteral("value")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int period = parameters.integer(QStringLiteral("period"));
        return [=](BarTable &bars) {
            return seriesList(MovingAverages::simple(bars.column(BarTable::Volume), period));
        };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        // The step function captures nothing: the column is fixed, and what changes from bar to
        // bar lives in the average.
        return steppedRunner(RunningAverage(RunningAverage::Type::Simple, parameters.integer(QStringLiteral("period"))),
                             [](RunningAverage &average, RunningBars &bars, qsizetype i, std::vector<Series> &outputs) {
                                 average.stepInto(bars.column(BarTable::Volume), i, outputs[0]);
                             });
    };
    return definition;
}

} // namespace tavrin
