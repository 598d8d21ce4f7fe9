#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace tavrin {

struct SignalSession;

// Live rule sessions: the backtest's evaluator fed market data as it
// comes. "signals.open" reads the live model (LiveModel) and gives a
// handle; each "signals.advance" appends closed bars of the one stream,
// steps the indicators and the evaluator over them and, for a decision
// request, answers the intents of the actions whose conditions fire at the
// last step, exactly the decisions a backtest of the same bars makes
// there; "signals.indicator" gives chart studies of the session's bars;
// "signals.close" ends the session.
class SignalSessions {
public:
    static constexpr int maxSessions = 16;

    static SignalSessions &instance();

    JsonObject open(const JsonObject &params);
    JsonObject advance(const JsonObject &params);
    // The same over a batch of market events of any of the model's streams
    // (bars and quotes), a step for each instant; the request times must
    // rise.
    JsonObject advanceMulti(const JsonObject &params);
    // The chart studies of a session of one bar stream, for a reader of its
    // own (SessionStudies): the first call names them ("studies", as
    // "chart.calculate" takes them) before the session's first step, every
    // later one reads their values at the newest bar.
    JsonObject indicator(const JsonObject &params);
    JsonObject close(const JsonObject &params);

private:
    std::shared_ptr<SignalSession> find(const JsonObject &params, const QStringList &keys);

    std::mutex mutex_;
    std::map<QString, std::shared_ptr<SignalSession>> sessions_;
    quint64 next_ = 0;
};

} // namespace tavrin
