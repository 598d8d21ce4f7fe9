#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/utils/chart_study_columns.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// The process-wide calculator of chart studies. The chart computes no
// indicator itself: it hands the bar records and the study records of a
// candle list to this function and reads the reply's "columns" and "rows".
// The quant engine's chart backend installs it once at start-up; until then
// it is empty and study jobs fail.
//
// Each installation gets its own id, so that a job can tell whether the
// calculator changed since it last asked (a std::function cannot be
// compared).
class ChartStudyCalculator {
public:
    // (bar records, study records, profile) -> the engine's reply object.
    // The chart never passes a profile.
    using Function = std::function<QCoro::Task<JsonObject>(JsonArray bars, JsonArray studies, std::optional<QString> profile)>;

    // One chart's request to a calculator that keeps its studies running
    // between calls: `chart` tells the charts apart (a number of the job),
    // `held` is how many leading candles already hold the values of these
    // studies for these bars. The answer gives at least the rows from
    // `held` on (all of them when the calculator cannot do better).
    struct Request {
        quint64 chart = 0;
        JsonArray bars;
        JsonArray studies;
        qsizetype held = 0;
        // When the caller keeps its bars from request to request (0
        // otherwise): the revision of these bars, and how many leading bars
        // hold, under the six market keys, the same texts as at an earlier
        // revision of the same chart (nothing when it cannot tell). A
        // calculator that remembers the revision it saw last need not
        // compare the bars itself.
        quint64 revision = 0;
        std::function<std::optional<qsizetype>(quint64 revision)> unchangedSince;
    };
    using Session = std::function<QCoro::Task<ChartStudyColumns>(Request request)>;

    bool isEmpty() const noexcept { return installation_ == 0; }
    // 0 while empty; a new number for every installation.
    quint64 installation() const noexcept { return installation_; }
    const Function &function() const noexcept { return function_; }
    // The running form, when the installation has one (else empty).
    const Session &session() const noexcept { return session_; }

    // The hook of the process (UI thread).
    static const ChartStudyCalculator &current();
    // Sets the hook to the function under a fresh installation id.
    static void install(Function function, Session session = {});
    // Puts back a hook value taken earlier from current() (tests that
    // install a calculator of their own).
    static void restore(ChartStudyCalculator previous);

private:
    quint64 installation_ = 0;
    Function function_;
    Session session_;
};

} // namespace tavrin
