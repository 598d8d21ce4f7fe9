#pragma once

#include "app/modules/home/workbench/strategy/checker/strategy_source_result.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace tavrin {

// Checks and sample-runs a draft's code files in a short-lived child Python
// (one at a time). The child runs in a process group of its own, and every
// kill reaches the whole group, so nothing the strategy forks outlives the
// check. UI thread; waits run on the clock service.
class StrategySourceRunner {
public:
    static constexpr std::chrono::milliseconds exitLimit{10000};
    static constexpr qsizetype streamLimit = 65536;
    static constexpr qsizetype errorExcerpt = 1000;

    StrategySourceRunner();
    // Kills a running child.
    ~StrategySourceRunner();
    StrategySourceRunner(const StrategySourceRunner &) = delete;
    StrategySourceRunner &operator=(const StrategySourceRunner &) = delete;

    // A syntax check of every ".py" file, and with `run` a sample run of
    // "strategy.py" over synthetic bars. Without `python` the app-private
    // runtime is inspected for one. Fails with the user's message as a
    // StateError (TimeoutException for the time limits, FormatException for
    // invalid files or an unreadable answer).
    QCoro::Task<StrategySourceResult> check(JsonObject files, JsonObject params, bool run,
                                            std::optional<QString> python);
    // Marks the check stopped and kills a running child.
    void stop();
    bool isRunning() const;

    // The script the child runs.
    static QString checkerScript();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tavrin
