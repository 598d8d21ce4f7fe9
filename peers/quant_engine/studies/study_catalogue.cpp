/*
 * Collects the definitions of the study kinds in one fixed list and searches it by name.
 */
#include "quant_engine/studies/study_catalogue.h"

#include "quant_engine/studies/bollinger_study.h"
#include "quant_engine/studies/cci_study.h"
#include "quant_engine/studies/macd_study.h"
#include "quant_engine/studies/moving_average_studies.h"
#include "quant_engine/studies/rsi_study.h"
#include "quant_engine/studies/stochastic_studies.h"
#include "quant_engine/studies/true_range_studies.h"
#include "quant_engine/studies/vwap_study.h"

namespace tavrin {

const std::vector<StudyDefinition> &StudyCatalogue::kinds()
{
    // Built on the first call and kept until the program ends, so the pointers find() returns stay
    // valid.
    static const std::vector<StudyDefinition> all = {macdStudy(),  rsiStudy(),           kdjStudy(),       williamsStudy(),
                                               cciStudy(),   movingAverageStudy(), bollingerStudy(), atrStudy(),
                                               adxStudy(),   vwapStudy(),          volumeAverageStudy()};
    return all;
}

const StudyDefinition *StudyCatalogue::find(const QString &kind)
{
    for (const StudyDefinition &definition : kinds()) {
        // The comparison is case-sensitive: "ATR" is found, "atr" gives nullptr.
        if (definition.kind == kind)
            return &definition;
    }
    return nullptr;
}

} // namespace tavrin
