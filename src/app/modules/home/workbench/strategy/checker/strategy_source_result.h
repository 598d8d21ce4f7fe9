#pragma once

#include "app/utils/json/json_value.h"

#include <QList>

namespace tavrin {

// The checker child's answer, read-only.
class StrategySourceResult {
public:
    explicit StrategySourceResult(JsonObject answer = {}) : answer_(std::move(answer)) {}
    // The child's answer text: one JSON object; FormatException otherwise.
    static StrategySourceResult fromText(QStringView text);

    const JsonObject &answer() const noexcept { return answer_; }
    // The answer's "issues" that are objects; none when absent or null.
    QList<JsonObject> issues() const;
    // The answer's "ok" is the boolean true.
    bool passed() const;

private:
    JsonObject answer_;
};

} // namespace tavrin
