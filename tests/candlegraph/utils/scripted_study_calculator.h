#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/utils/chart_study_calculator.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::test {

// A study calculator the test answers by hand: installed for the
// calculator's lifetime (the previous one is put back), it records every
// call and keeps it waiting until the test replies to it or fails it; the
// waiting job then resumes inside that call.
class ScriptedStudyCalculator {
public:
    struct Call {
        JsonArray bars;
        JsonArray studies;
        std::optional<QString> profile;
    };

    ScriptedStudyCalculator();
    ~ScriptedStudyCalculator();
    ScriptedStudyCalculator(const ScriptedStudyCalculator &) = delete;
    ScriptedStudyCalculator &operator=(const ScriptedStudyCalculator &) = delete;

    std::size_t callCount() const { return calls_.size(); }
    const Call &call(std::size_t index) const { return calls_.at(index).call; }

    void reply(std::size_t index, JsonObject reply);
    void fail(std::size_t index, std::exception_ptr error);

private:
    struct Gate {
        std::coroutine_handle<> waiter;
        std::optional<JsonObject> reply;
        std::exception_ptr error;
        bool done = false;
    };
    struct GateWait {
        std::shared_ptr<Gate> gate;
        bool await_ready() const noexcept { return gate->done; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { gate->waiter = waiter; }
        JsonObject await_resume() const;
    };
    struct Pending {
        Call call;
        std::shared_ptr<Gate> gate;
    };

    static QCoro::Task<JsonObject> answer(std::shared_ptr<Gate> gate);
    void open(std::size_t index);

    ChartStudyCalculator previous_;
    std::shared_ptr<std::vector<Pending>> pending_;
    std::vector<Pending> &calls_;
};

// One output series of a reply: {"id", "kind", "port"} and, when given,
// "parameters".
JsonObject studyColumn(const char *id, const char *kind, const char *port,
                       std::optional<JsonObject> parameters = std::nullopt);

// A JSON object from its text (test data).
JsonObject jsonObject(const char *text);

// A reply with one row per bar (its "time" text) whose values `value` gives
// for (bar index, column index).
JsonObject studyReply(const JsonArray &bars, const JsonArray &columns,
                      const std::function<JsonValue(qsizetype bar, qsizetype column)> &value);

} // namespace tavrin::test
