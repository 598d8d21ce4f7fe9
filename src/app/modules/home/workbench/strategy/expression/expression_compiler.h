#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

struct CompositionFunction;

// Compiles a user function: checks its id, name and typed signature, parses
// its body (ExpressionParser) and checks that the body's type is the
// declared output type.
class ExpressionCompiler {
public:
    // The root of the typed expression tree. FormatException, first problem
    // wins: "函数 ID 或名称无效", "函数须有 1–16 个输入和有效输出类型",
    // "函数输入名或类型无效", a message of the body's parser, or
    // "函数输出应为 " + declared type + "，实际为 " + body type.
    static JsonObject compile(const CompositionFunction &function);

    // Words that may not name an input: true, false, if, min, max, abs, clamp.
    static bool isReserved(QStringView name);
};

} // namespace tavrin
