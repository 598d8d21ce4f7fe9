#include "quant_engine/studies/moving_average_studies.h"

#include "quant_engine/arithmetic/moving_averages.h"

namespace tavrin {

StudyDefinition movingAverageStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("MA");
    definition.defaults = {{QStringLiteral("type"), QStringLiteral("ema")},
                     {QStringLiteral("length"), QStringLiteral("20")},
                     {QStringLiteral("source"), QStringLiteral("close")}};
    definition.ports = {QStringLiteral("value")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const QString type = parameters.choice(QStringLiteral("type"),
                                               {QStringLiteral("sma"), QStringLiteral("ema"), QStringLiteral("wma")});
        const int length = parameters.integer(QStringLiteral("length"));
        const QString source = parameters.choice(QStringLiteral("source"), priceSources());
        return [=](BarTable &bars) {
            return std::vector<Series>{MovingAverages::byName(type, bars.source(source), length)};
        };
    };
    return definition;
}

StudyDefinition volumeAverageStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("volume");
    definition.defaults = {{QStringLiteral("period"), QStringLiteral("5")}};
    definition.ports = {QStringLiteral("value")};
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const int period = parameters.integer(QStringLiteral("period"));
        return [=](BarTable &bars) {
            return std::vector<Series>{MovingAverages::simple(bars.column(BarTable::Volume), period)};
        };
    };
    return definition;
}

} // namespace tavrin
