/*
 * Works out the result type of every operator and call in the expression language, with types held
 * as plain strings such as "bool", "ratio" or "price". The helpers in the unnamed namespace report
 * a misfit as an empty optional or -1, and the public methods turn that into a FormatException
 * with the user text. No state is kept, so the rules can be asked in any order.
 */
#include "app/modules/home/workbench/strategy/expression/expression_types.h"

#include "app/utils/errors/exceptions.h"

#include <optional>

namespace tavrin {
namespace {

const QString kBool = QStringLiteral("bool");
const QString kRatio = QStringLiteral("ratio");

// Bools are refused before the ratio rules, or ratio * bool would come out as bool. A ratio keeps
// the other side's type: price * ratio is price, ratio * ratio is ratio. Pairs such as money *
// price have no type.
std::optional<QString> multiplication(const QString &left, const QString &right)
{
    if ((left == u"price" && right == u"quantity") || (left == u"quantity" && right == u"price"))
        return QStringLiteral("money");
    if (left == kBool || right == kBool)
        return std::nullopt;
    if (right == kRatio)
        return left;
    if (left == kRatio)
        return right;
    return std::nullopt;
}

std::optional<QString> division(const QString &left, const QString &right)
{
    if (left == kBool || right == kBool)
        return std::nullopt;
    if (right == kRatio)
        return left;
    // Equal types cancel, so price / price is a ratio. Unlike multiplication, the sides do not
    // swap: price / ratio is price, but ratio / price reaches the end and has no type.
    if (left == right)
        return kRatio;
    if (left == u"money" && right == u"price")
        return QStringLiteral("quantity");
    if (left == u"money" && right == u"quantity")
        return QStringLiteral("price");
    return std::nullopt;
}

std::optional<QString> infixResult(QStringView op, const QString &left, const QString &right)
{
    if (op == u"&&" || op == u"||")
        return left == kBool && right == kBool ? std::optional(kBool) : std::nullopt;
    if (op == u"==" || op == u"!=")
        return left == right ? std::optional(kBool) : std::nullopt;
    if (op == u"<" || op == u">" || op == u"<=" || op == u">=")
        return left == right && left != kBool ? std::optional(kBool) : std::nullopt;
    if (op == u"+" || op == u"-")
        return left == right && left != kBool ? std::optional(left) : std::nullopt;
    if (op == u"*")
        return multiplication(left, right);
    if (op == u"/")
        return division(left, right);
    return std::nullopt;
}

// The -1 for an unknown name can never equal a list size, so call() rejects wrong names and wrong
// counts with one comparison.
qsizetype arity(QStringView name)
{
    if (name == u"if" || name == u"clamp")
        return 3;
    if (name == u"min" || name == u"max")
        return 2;
    if (name == u"abs")
        return 1;
    return -1;
}

} // namespace

QString ExpressionTypes::unary(QStringView op, const QString &operand)
{
    const bool fits = op == u"!" ? operand == kBool : operand != kBool;
    if (!fits)
        throw FormatException(QStringLiteral("一元运算类型不兼容"));
    return operand;
}

QString ExpressionTypes::infix(QStringView op, const QString &left, const QString &right)
{
    const std::optional<QString> result = infixResult(op, left, right);
    if (!result)
        throw FormatException(QStringLiteral("运算 ") + op.toString() + QStringLiteral(" 的类型不兼容：") + left
                              + QStringLiteral(" / ") + right);
    return *result;
}

QString ExpressionTypes::call(QStringView name, const QStringList &arguments)
{
    // Has to come first: the indexing below relies on the argument count.
    if (arity(name) != arguments.size())
        throw FormatException(QStringLiteral("仅支持 if/min/max/abs/clamp 及对应参数数量"));
    if (name == u"if") {
        if (arguments[0] != kBool || arguments[1] != arguments[2])
            throw FormatException(QStringLiteral("if 需要真假条件及两个同类型分支"));
        return arguments[1];
    }
    for (const QString &argument : arguments) {
        if (argument != arguments[0] || argument == kBool)
            throw FormatException(QStringLiteral("数值函数的参数须为同一数值类型"));
    }
    return arguments[0];
}

// The 0 lies below the parser's default minimum precedence of 1, which sets ")" or "," apart from
// an infix operator.
int ExpressionTypes::precedence(QStringView token)
{
    if (token == u"||")
        return 1;
    if (token == u"&&")
        return 2;
    if (token == u"==" || token == u"!=")
        return 3;
    if (token == u"<" || token == u">" || token == u"<=" || token == u">=")
        return 4;
    if (token == u"+" || token == u"-")
        return 5;
    if (token == u"*" || token == u"/")
        return 6;
    return 0;
}

} // namespace tavrin
