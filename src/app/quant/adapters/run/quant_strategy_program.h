#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <functional>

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

    // Several callbacks in order, none of them "stop". `begin` is called
    // with a call's position before its first request can be answered (what
    // it stages is what the call's requests see), `end` once the call is
    // done. A program may hand several calls to its worker at once; each
    // still runs only after the one before it has ended, so the outcome is
    // the same as one call at a time.
    virtual void onCallbacks(const QList<QuantStrategyCall> &calls, QuantStrategyContext &context,
                             const std::function<void(qsizetype)> &begin, const std::function<void(qsizetype)> &end)
    {
        for (qsizetype i = 0; i < calls.size(); ++i) {
            begin(i);
            onCallback(calls.at(i), context);
            end(i);
        }
    }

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
