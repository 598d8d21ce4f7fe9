/*
 * Parses the token list into a typed JSON tree by precedence climbing. The constructor tokenizes,
 * so it can already throw; parse then lets expression handle infix operators and primary handle
 * operands, prefixes, parentheses and calls, each recursing into the other. They share one cursor
 * and one depth counter, and ExpressionTypes supplies the type of each operation from its
 * operands' types.
 */
#include "app/modules/home/workbench/strategy/expression/expression_parser.h"

#include "app/modules/home/workbench/strategy/expression/expression_lexer.h"
#include "app/modules/home/workbench/strategy/expression/expression_types.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

QString typeOf(const JsonObject &node)
{
    return node.value(u"type").toString();
}

JsonObject operation(const QString &op, const QString &type, JsonArray args)
{
    JsonObject node;
    node.append(QStringLiteral("op"), op);
    node.append(QStringLiteral("type"), type);
    node.append(QStringLiteral("args"), std::move(args));
    return node;
}

JsonObject leaf(const QString &op, const QString &type, const QString &key, const QString &value)
{
    JsonObject node;
    node.append(QStringLiteral("op"), op);
    node.append(QStringLiteral("type"), type);
    node.append(key, value);
    return node;
}

} // namespace

ExpressionParser::ExpressionParser(QStringView body, CompositionTextMap inputs)
    : tokens_(ExpressionLexer::tokenize(body)), inputs_(std::move(inputs))
{
}

JsonObject ExpressionParser::parse()
{
    JsonObject root = expression();
    // An expression stops at the first token it cannot continue with, so "a b" returns a and
    // leaves b to be refused here.
    if (const std::optional<QString> rest = peek())
        throw FormatException(QStringLiteral("表达式多余内容：") + *rest);
    return root;
}

std::optional<QString> ExpressionParser::peek() const
{
    if (cursor_ >= tokens_.size())
        return std::nullopt;
    return tokens_[cursor_];
}

bool ExpressionParser::take(QStringView token)
{
    // At the end of input peek is empty and equals no token, so the cursor cannot run past the
    // list.
    if (peek() != token)
        return false;
    ++cursor_;
    return true;
}

void ExpressionParser::require()
{
    // The position reported is an index into the tokens, not a character offset like the lexer's.
    if (!take(u")"))
        throw FormatException(QStringLiteral("表达式缺少 )，位置 ") + QString::number(cursor_));
}

void ExpressionParser::enter()
{
    // Counts open expression calls and prefix operators, which bounds the recursion for inputs
    // such as a long run of "(" or "!".
    if (++depth_ > kMaxDepth)
        throw FormatException(QStringLiteral("函数嵌套超过 64 层"));
}

JsonObject ExpressionParser::expression(int minimumPrecedence)
{
    enter();
    JsonObject left = primary();
    for (;;) {
        const std::optional<QString> op = peek();
        const int precedence = op ? ExpressionTypes::precedence(*op) : 0;
        if (precedence < minimumPrecedence) {
            --depth_;
            return left;
        }
        ++cursor_;
        // Asking for one level more on the right makes equal operators group to the left: in "a -
        // b - c" the inner call returns b at the second "-", and the loop then builds (a - b) - c.
        JsonObject right = expression(precedence + 1);
        // The type is read before the operands are moved into the array below.
        const QString type = ExpressionTypes::infix(*op, typeOf(left), typeOf(right));
        left = operation(*op, type, JsonArray{std::move(left), std::move(right)});
    }
}

JsonObject ExpressionParser::primary()
{
    const std::optional<QString> next = peek();
    if (next == u"!" || next == u"-") {
        ++cursor_;
        enter();
        // The operand is a primary, not an expression, so a prefix binds tighter than any infix
        // operator: "-a + b" is (-a) + b.
        JsonObject operand = primary();
        --depth_;
        const QString type = ExpressionTypes::unary(*next, typeOf(operand));
        return operation(*next == u"!" ? QStringLiteral("not") : QStringLiteral("negate"), type,
                         JsonArray{std::move(operand)});
    }
    if (take(u"(")) {
        JsonObject inner = expression();
        require();
        return inner;
    }
    if (!next)
        throw FormatException(QStringLiteral("表达式缺少值"));
    const QString token = *next;
    ++cursor_;
    // A following "(" decides first, so a name is treated as a call even if an input shares it.
    if (take(u"("))
        return call(token);
    if (token == u"true" || token == u"false")
        return leaf(QStringLiteral("literal"), QStringLiteral("bool"), QStringLiteral("value"), token);
    if (const QString *type = inputs_.find(token))
        return leaf(QStringLiteral("input"), *type, QStringLiteral("name"), token);
    // A bare number has type ratio, and its text is kept as written instead of being converted.
    if (CompositionNumber::readFinite(token))
        return leaf(QStringLiteral("literal"), QStringLiteral("ratio"), QStringLiteral("value"), token);
    throw FormatException(QStringLiteral("未知输入：") + token);
}

JsonObject ExpressionParser::call(const QString &name)
{
    JsonArray args;
    QStringList types;
    // Lets an empty argument list through to ExpressionTypes::call, which gets no types. After a
    // comma another expression is required.
    if (peek() != u")") {
        do {
            JsonObject argument = expression();
            types.append(typeOf(argument));
            args.append(std::move(argument));
        } while (take(u","));
    }
    require();
    const QString type = ExpressionTypes::call(name, types);
    return operation(name, type, std::move(args));
}

} // namespace tavrin
