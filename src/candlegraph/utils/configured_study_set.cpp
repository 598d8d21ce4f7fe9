/*
 * Flattens a chart's indicator setup into one list of study records, in a fixed order of groups.
 * Fixed studies are built here, while configured instances supply their own ids and parameters.
 * The bands and both volume averages do not depend on any argument, so even an empty setup yields
 * three studies.
 */
#include "candlegraph/utils/configured_study_set.h"

#include "candlegraph/utils/chart_study_records.h"

namespace tavrin {

JsonArray ConfiguredStudySet::studies(const QStringList &maPeriods, const std::vector<int> &rsiPeriods,
                                      const std::vector<MacdConfiguration> &macds,
                                      const std::vector<OscillatorConfiguration> &oscillators,
                                      const std::vector<ProfessionalConfiguration> &professionals)
{
    JsonArray studies;
    // Ids follow the position in the list: periods "5" and "20" become "ma0" and "ma1", and
    // swapping them swaps which id carries which length.
    qsizetype index = 0;
    for (const QString &period : maPeriods)
        studies.append(ChartStudyRecords::movingAverage(index++, period));
    // The configured set leaves the bands to the engine's defaults.
    studies.append(ChartStudyRecords::study(QStringLiteral("boll"), QStringLiteral("BOLL")));
    studies.append(ChartStudyRecords::study(QStringLiteral("vol5"), QStringLiteral("volume"),
                                            JsonObject{{QStringLiteral("period"), "5"}}));
    studies.append(ChartStudyRecords::study(QStringLiteral("vol10"), QStringLiteral("volume"),
                                            JsonObject{{QStringLiteral("period"), "10"}}));
    // The instance's own id is used, so several MACDs with different settings can stand side by
    // side in one request.
    for (const MacdConfiguration &macd : macds)
        studies.append(ChartStudyRecords::study(macd.id(), QStringLiteral("macd"), macd.parameters().toJson()));
    for (const OscillatorConfiguration &oscillator : oscillators)
        studies.append(
            ChartStudyRecords::study(oscillator.id(), oscillator.kind(), oscillator.parameters().toJson()));
    for (const ProfessionalConfiguration &professional : professionals) {
        // A hidden instance is left out of the request altogether, so no values are asked for it.
        if (professional.visible())
            studies.append(professional.study());
    }
    for (const int period : rsiPeriods) {
        // Here the id carries the period itself: 14 gives "rsi14" with period "14". Reordering the
        // periods therefore keeps each id, unlike the moving averages, but distinct ids depend on
        // distinct periods.
        const QString text = QString::number(period);
        studies.append(ChartStudyRecords::study(QStringLiteral("rsi") + text, QStringLiteral("rsi"),
                                                JsonObject{{QStringLiteral("period"), text}}));
    }
    return studies;
}

} // namespace tavrin
