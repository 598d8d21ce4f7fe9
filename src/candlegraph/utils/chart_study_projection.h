#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/utils/chart_study_columns.h"

namespace tavrin {

// Writes an engine reply {"columns", "rows"} into the candles it answers.
// Every row and column is checked before the first candle is written, so a
// reply either lands whole or not at all; a failure is thrown with the
// text the job keeps as its failure:
// - StateError "ZIV indicator row count": not one row per expected bar;
// - StateError "ZIV indicator time": a row's time is not its bar's;
// - StateError "ZIV indicator columns": a row's values do not match the
//   columns;
// - FormatException "Invalid double\n<text>": a value that is no number;
// - StateError "ZIV nonfinite indicator": an infinite or NaN value;
// - StateError for a reply of the wrong shape (see StudyColumnPlan too).
class ChartStudyProjection {
public:
    ChartStudyProjection() = delete;

    // Every form checks the whole reply but writes no candle before
    // `writeFrom`: a list whose leading candles another list's job owns
    // (SharedStudyPrefix) leaves them to it.

    // The reply for exactly these candles: one row per candle.
    static void project(const KLineList &candles, const JsonObject &reply, const JsonArray &studies,
                        qsizetype writeFrom = 0);
    // The reply for the bar records `expected` (one row each, times compared
    // with theirs), written into the first `count` candles only.
    static void project(const KLineList &candles, const JsonObject &reply, const JsonArray &studies,
                        const JsonArray &expected, qsizetype count, qsizetype writeFrom = 0);

    // A typed reply whose rows from reply.from on answer the candles (or
    // the bar records `expected`): its rows and times are checked as
    // above, then candles reply.from up to `count` (all when absent) are
    // written; the candles before reply.from keep their values.
    static void project(const KLineList &candles, const ChartStudyColumns &reply, const JsonArray &studies,
                        const JsonArray *expected = nullptr, std::optional<qsizetype> count = std::nullopt,
                        qsizetype writeFrom = 0);

    // Gives the leading candles that still match the bars a reply was
    // computed for their values from it, while a newer request is under way.
    // False (nothing written) when not even the first candle matches.
    static bool publishUnchangedPrefix(const KLineList &candles, const JsonArray &takenBars, const JsonObject &reply,
                                       const JsonArray &studies, qsizetype writeFrom = 0);
};

} // namespace tavrin
