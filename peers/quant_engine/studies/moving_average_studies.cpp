#include "quant_engine/studies/moving_average_studies.h"

#include "quant_engine/arithmetic/moving_averages.h"

namespace tavrin {

StudySpec movingAverageStudy()
{
    StudySpec spec;
    spec.kind = QStringLiteral("MA");
    spec.defaults = {{QStringLiteral("type"), QStringLiteral("ema")},
                     {QStringLiteral("length"), QStringLiteral("20")},
                     {QStringLiteral("source"), QStringLiteral("close")}};
    spec.ports = {QStringLiteral("value")};
    spec.prepare = [](const StudyParameters &parameters) -> StudySpec::Computation {
        const QString type = parameters.choice(QStringLiteral("type"),
                                               {QStringLiteral("sma"), QStringLiteral("ema"), QStringLiteral("wma")});
        const int length = parameters.integer(QStringLiteral("length"));
        const QString source = parameters.choice(QStringLiteral("source"), priceSources());
        return [=](BarTable &bars) {
            return std::vector<Series>{MovingAverages::byName(type, bars.source(source), length)};
        };
    };
    return spec;
}

StudySpec volumeAverageStudy()
{
    StudySpec spec;
    spec.kind = QStringLiteral("volume");
    spec.defaults = {{QStringLiteral("period"), QStringLiteral("5")}};
    spec.ports = {QStringLiteral("value")};
    spec.prepare = [](const StudyParameters &parameters) -> StudySpec::Computation {
        const int period = parameters.integer(QStringLiteral("period"));
        return [=](BarTable &bars) {
            return std::vector<Series>{MovingAverages::simple(bars.column(BarTable::Volume), period)};
        };
    };
    return spec;
}

} // namespace tavrin
