#include "app/modules/home/workbench/strategy/checker/strategy_source_result.h"

namespace tavrin {

QList<JsonObject> StrategySourceResult::issues() const
{
    QList<JsonObject> issues;
    for (const JsonValue &issue : answer_.value(u"issues").toArray()) {
        if (issue.isObject())
            issues.append(issue.asObject());
    }
    return issues;
}

bool StrategySourceResult::passed() const
{
    const JsonValue ok = answer_.value(u"ok");
    return ok.isBool() && ok.asBool();
}

} // namespace tavrin
