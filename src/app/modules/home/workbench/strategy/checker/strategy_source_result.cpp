/*
 * Parses the checker's answer and reads its verdict and issues, skipping issue entries that aren't
 * objects.
 */
#include "app/modules/home/workbench/strategy/checker/strategy_source_result.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {

StrategySourceResult StrategySourceResult::fromText(QStringView text)
{
    const JsonValue answer = Json::parse(text);
    if (!answer.isObject())
        throw FormatException(QStringLiteral("The Python answer is not a JSON object"));
    return StrategySourceResult(answer.asObject());
}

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
    // The type is tested before the value is read, so a missing "ok", the number 1 or the text
    // "true" all count as not passed.
    const JsonValue ok = answer_.value(u"ok");
    return ok.isBool() && ok.asBool();
}

} // namespace tavrin
