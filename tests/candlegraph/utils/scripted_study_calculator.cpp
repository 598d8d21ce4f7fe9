/*
 * Replaces the installed study calculator with one whose answers a test releases by hand, and
 * builds the JSON for those answers. Each call is recorded with a gate that its coroutine waits
 * on; reply or fail stores the outcome in the gate and then opens it, which resumes the waiting
 * coroutine before returning. The list of calls and the coroutines share the gates, so a gate
 * lives as long as either needs it.
 */
#include "scripted_study_calculator.h"

#include "app/utils/errors/exceptions.h"

#include <utility>

namespace tavrin::test {

ScriptedStudyCalculator::ScriptedStudyCalculator()
    : previous_(ChartStudyCalculator::current()), pending_(std::make_shared<std::vector<Pending>>()),
      calls_(*pending_)
{
    // Held weakly so that a copy of the installed function does not keep the list alive; once the
    // list is gone, a call is simply not recorded.
    std::weak_ptr<std::vector<Pending>> calls = pending_;
    ChartStudyCalculator::install(
        [calls](JsonArray bars, JsonArray studies, std::optional<QString> profile) -> QCoro::Task<JsonObject> {
            auto gate = std::make_shared<Gate>();
            if (const auto list = calls.lock())
                list->push_back(Pending{Call{std::move(bars), std::move(studies), std::move(profile)}, gate});
            return answer(gate);
        });
}

ScriptedStudyCalculator::~ScriptedStudyCalculator()
{
    // Restored before the waiting calls are failed, because the jobs resumed below may call the
    // calculator again and must then reach the previous one.
    ChartStudyCalculator::restore(previous_);
    // Calls still waiting end, so that no job stays suspended past the test.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!calls_[i].gate->done)
            fail(i, std::make_exception_ptr(StateError(QStringLiteral("test ended"))));
    }
}

JsonObject ScriptedStudyCalculator::GateWait::await_resume() const
{
    // The error is looked at first; without one the reply must be set, which holds because gates
    // are opened only by reply and fail, after they store their outcome.
    if (gate->error)
        std::rethrow_exception(gate->error);
    return *gate->reply;
}

QCoro::Task<JsonObject> ScriptedStudyCalculator::answer(std::shared_ptr<Gate> gate)
{
    // Named: GCC 12 destroys an awaited aggregate temporary twice.
    GateWait wait{std::move(gate)};
    co_return co_await wait;
}

void ScriptedStudyCalculator::reply(std::size_t index, JsonObject reply)
{
    // Stored before the gate opens, since the waiter reads it during open. An index without a call
    // throws std::out_of_range.
    calls_.at(index).gate->reply = std::move(reply);
    open(index);
}

void ScriptedStudyCalculator::fail(std::size_t index, std::exception_ptr error)
{
    calls_.at(index).gate->error = std::move(error);
    open(index);
}

void ScriptedStudyCalculator::open(std::size_t index)
{
    // Copied: resuming the job may make further calls, which grow the list.
    const std::shared_ptr<Gate> gate = calls_.at(index).gate;
    // Set before resuming, so a wait that starts on this gate from now on passes without
    // suspending.
    gate->done = true;
    // Taking the handle out clears it, so opening the gate again cannot resume the same coroutine
    // twice.
    if (const auto waiter = std::exchange(gate->waiter, {}))
        waiter.resume();
}

JsonObject studyColumn(const char *id, const char *kind, const char *port, std::optional<JsonObject> parameters)
{
    JsonObject column{{QStringLiteral("id"), id}, {QStringLiteral("kind"), kind}, {QStringLiteral("port"), port}};
    // Without parameters the key is absent rather than null.
    if (parameters)
        column.append(QStringLiteral("parameters"), std::move(*parameters));
    return column;
}

JsonObject studyReply(const JsonArray &bars, const JsonArray &columns,
                      const std::function<JsonValue(qsizetype bar, qsizetype column)> &value)
{
    JsonArray rows;
    // Values are asked for row by row: two bars and three columns call value six times, with (0,
    // 0), (0, 1), (0, 2) and then (1, 0) onwards.
    for (qsizetype i = 0; i < bars.size(); ++i) {
        JsonArray values;
        for (qsizetype k = 0; k < columns.size(); ++k)
            values.append(value(i, k));
        rows.append(JsonObject{{QStringLiteral("time"), bars.at(i).asObject().value(u"time")},
            {QStringLiteral("values"), std::move(values)}});
    }
    return JsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), std::move(rows)}};
}

} // namespace tavrin::test

namespace tavrin::test {

JsonObject jsonObject(const char *text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

} // namespace tavrin::test
