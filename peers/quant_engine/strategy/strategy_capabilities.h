#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

namespace tavrin {

struct StrategyNode;

// What of a strategy the engine runs: the capability tokens a run request
// may require, the node kinds a backtest evaluates and the setting values
// it honours. Everything else is refused before a run starts, so no run
// silently ignores part of its strategy.
class StrategyCapabilities {
public:
    // The strategy tokens, in the order the hello lists them.
    static QStringList tokens();
    static bool evaluates(const QString &kind);
    // "missing_capability" at path.requiredCapabilities.N for a token the
    // engine lacks.
    static void check(const JsonObject &request, const QString &path);
    // "invalid_value" at the setting's path for a value outside the kind's
    // choices; "unsupported_value" for one the engine does not run.
    static void checkSettings(const StrategyNode &node);
};

} // namespace tavrin
