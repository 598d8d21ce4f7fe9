#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

namespace tavrin {

// One callback of a strategy: a closed bar ("bar", or "warmup" before the
// performance start) or the end of the run ("stop", no bar).
struct QuantStrategyCall {
    QString phase;
    JsonObject bar;
};

// What answers a strategy's request within the callback in which it was
// made.
class QuantStrategyContext {
public:
    virtual ~QuantStrategyContext() = default;

    // Handles one request {"method", "payload"} at once and yields its
    // result {"result": ...} or {"error": {"code", "message"}}.
    virtual JsonObject request(const QString &method, const JsonObject &payload) = 0;
};

// The strategy of a run as the cash run driver sees it: told of each
// callback in order, it makes its requests through the context before it
// returns. The driver calls it on the run's worker only.
class QuantStrategyProgram {
public:
    virtual ~QuantStrategyProgram() = default;

    virtual void onCallback(const QuantStrategyCall &call, QuantStrategyContext &context) = 0;

    // The process group of the program's own worker process, or 0 for a
    // program that runs inside this process.
    virtual qint64 processGroup() const { return 0; }
    // Kills what the program runs outside this process, at once and from
    // any thread; its callback under way then fails.
    virtual void kill() {}
    // Once killed or ended, on the run's worker: waits until nothing it
    // started is left and fails with StateError when that cannot be
    // confirmed.
    virtual void release() {}
};

} // namespace tavrin
