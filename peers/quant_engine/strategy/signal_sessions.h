#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace tavrin {

struct SignalSession;

// Live rule sessions: the backtest's evaluator fed closed bars as they
// come. "signals.open" checks the model as a run request is checked and
// gives a handle; each "signals.advance" appends its bars and, for a
// decision request, evaluates the strategy over every bar so far and
// answers the intents of the actions whose conditions fire at the last
// bar, exactly the decisions a backtest of the same bars makes there;
// "signals.close" ends the session.
class SignalSessions {
public:
    static constexpr int maxSessions = 16;
    static constexpr qsizetype maxBars = 200000;

    static SignalSessions &instance();

    JsonObject open(const JsonObject &params);
    JsonObject advance(const JsonObject &params);
    // The same over a batch of market events of one instant (or a few):
    // the bars of the session's first bar stream are appended, samples of
    // other streams are taken; the request times must rise.
    JsonObject advanceMulti(const JsonObject &params);
    JsonObject close(const JsonObject &params);

private:
    std::shared_ptr<SignalSession> find(const JsonObject &params, const QStringList &keys);

    std::mutex mutex_;
    std::map<QString, std::shared_ptr<SignalSession>> sessions_;
    quint64 next_ = 0;
};

} // namespace tavrin
