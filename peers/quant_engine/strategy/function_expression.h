#pragma once

#include "app/utils/json/json_value.h"
#include "quant_engine/strategy/node_value.h"

#include <QStringList>

#include <vector>

namespace tavrin {

// A user function's expression tree ("compiledFunctions"), read once and
// evaluated at every bar over the function node's inputs. Arithmetic is the
// engine's exact arithmetic; a division by zero or an absent input makes
// the result absent, and "if" reads only the branch it takes.
class FunctionExpression {
public:
    // "invalid_value" at the path of a node of the tree that is not one of
    // the forms the compiler writes, or that names no input.
    FunctionExpression(const JsonObject &tree, const QStringList &inputs, const QString &path);

    // inputs: the node's input values in the function's input order.
    void evaluate(const std::vector<const NodeValue *> &inputs, NodeValue &out) const;

private:
    enum class Op : quint8 {
        Input, Literal, Not, Negate, Add, Subtract, Multiply, Divide, Less, Greater, LessEqual, GreaterEqual,
        Equal, NotEqual, And, Or, If, Min, Max, Abs, Clamp
    };
    struct Term {
        Op op;
        int input = -1;
        NodeValue literal;
        std::vector<int> args;
    };

    int read(const JsonObject &tree, const QStringList &inputs, const QString &path, int depth);
    void evaluate(int term, const std::vector<const NodeValue *> &inputs, NodeValue &out) const;

    std::vector<Term> terms_;
    int root_ = -1;
};

} // namespace tavrin
