#pragma once

#include "quant_engine/studies/study_definition.h"

#include "app/utils/json/json_value.h"

#include <QByteArray>

#include <vector>

namespace tavrin {

// "chart.calculate": params {"profile": text or null, "bars": the JSON text
// of the bar list, "studies": [{"id", "kind", "parameters"}]}. The answer,
// written straight to bytes because it is large: {"columns": [{"id",
// "kind", "port", "parameters"}], "rows": [{"time", "values"}]}, one
// column per port of each study in request order and one row per bar.
class CalculateMethod {
public:
    // The compact JSON text of the answer; throws EngineFailure.
    static QByteArray answer(const JsonObject &params);

    // One checked study of a request.
    struct Study {
        QString id;
        const StudyDefinition *definition = nullptr;
        StudyParameters parameters;
        StudyDefinition::Computation computation;
    };
    // The profile, when given, must be one of the two (else
    // "unsupported_profile" at "profile").
    static void checkProfile(const JsonObject &params);
    // The studies of a request, each checked in full before the next one
    // (paths "studies.N...").
    static std::vector<Study> studies(const JsonArray &studies);
    // The answer's columns: one per port of each study.
    static JsonArray columns(const std::vector<Study> &studies);
    // Refuses an answer that could never be sent: every value takes at
    // least five bytes ("null,").
    static void checkAnswerSize(qsizetype columnCount, qsizetype rows);
};

} // namespace tavrin
