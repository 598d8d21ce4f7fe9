#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// Parses the body of a user function into a typed expression tree, typing
// every node as it is built, so that the first problem in reading order is
// the one reported. Tree nodes are JSON objects: {"op", "type", "name"} for
// an input, {"op": "literal", "type", "value"} for a literal, and
// {"op", "type", "args"} for operators and calls. Parentheses leave no node.
class ExpressionParser {
public:
    static constexpr int kMaxDepth = 64;

    // Tokenizes the body at once (ExpressionLexer's failures).
    ExpressionParser(QStringView body, CompositionTextMap inputs);

    // The root of the tree. FormatException with the language's message for
    // the first problem: a missing value or parenthesis, left-over tokens,
    // an unknown input, an unsupported call, a type mismatch or nesting
    // beyond 64 levels.
    JsonObject parse();

private:
    JsonObject expression(int minimumPrecedence = 1);
    JsonObject primary();
    JsonObject call(const QString &name);
    // Consumes the token when it is next.
    bool take(QStringView token);
    // Consumes ")" or fails with its position.
    void require();
    std::optional<QString> peek() const;
    void enter();

    QStringList tokens_;
    CompositionTextMap inputs_;
    qsizetype cursor_ = 0;
    int depth_ = 0;
};

} // namespace tavrin
