/*
 * Turns a user function into a typed expression tree, or throws at the first problem. The
 * signature is checked before the body because the parser looks up names and types in the declared
 * inputs. The parser derives a type for each node, so only the root's type is left to compare
 * here.
 */
#include "app/modules/home/workbench/strategy/expression/expression_compiler.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_value_types.h"
#include "app/modules/home/workbench/strategy/document/composition_function.h"
#include "app/modules/home/workbench/strategy/document/composition_identifier.h"
#include "app/modules/home/workbench/strategy/expression/expression_parser.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

constexpr qsizetype kMaxInputs = 16;

} // namespace

bool ExpressionCompiler::isReserved(QStringView name)
{
    // The parser tests for true and false before it looks up inputs, so an input with either name
    // could never be read.
    return name == u"true" || name == u"false" || name == u"if" || name == u"min" || name == u"max"
           || name == u"abs" || name == u"clamp";
}

JsonObject ExpressionCompiler::compile(const CompositionFunction &function)
{
    if (!isCompositionIdentifier(function.id) || function.name.trimmed().isEmpty())
        throw FormatException(QStringLiteral("函数 ID 或名称无效"));
    if (function.inputs.isEmpty() || function.inputs.size() > kMaxInputs
        || !CompositionValueTypes::isValueType(function.outputType))
        throw FormatException(QStringLiteral("函数须有 1–16 个输入和有效输出类型"));
    for (const auto &[name, type] : function.inputs) {
        if (!isCompositionIdentifier(name) || isReserved(name) || !CompositionValueTypes::isValueType(type))
            throw FormatException(QStringLiteral("函数输入名或类型无效"));
    }
    JsonObject root = ExpressionParser(function.body, function.inputs).parse();
    const QString type = root.value(u"type").toString();
    // The match is exact, with no conversion: a body made of just the number 2 has type ratio and
    // is refused when the declared output is price.
    if (type != function.outputType)
        throw FormatException(QStringLiteral("函数输出应为 ") + function.outputType + QStringLiteral("，实际为 ") + type);
    return root;
}

} // namespace tavrin
