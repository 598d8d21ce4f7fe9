/*
 * Derives two things from a user function, the compiled tree of its body and a signature text, and
 * carries it to and from JSON. The signature holds just the inputs and the output type, so editing
 * the name or body leaves it unchanged.
 */
#include "app/modules/home/workbench/strategy/document/composition_function.h"

#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/expression/expression_compiler.h"

namespace tavrin {

JsonObject CompositionFunction::compile() const
{
    return ExpressionCompiler::compile(*this);
}

QString CompositionFunction::signature() const
{
    JsonObject json;
    json.append(QStringLiteral("inputs"), inputs.toJson());
    json.append(QStringLiteral("outputType"), outputType);
    return QString::fromUtf8(Json::compact(json));
}

JsonObject CompositionFunction::toJson() const
{
    JsonObject json;
    json.append(QStringLiteral("id"), id);
    json.append(QStringLiteral("name"), name);
    json.append(QStringLiteral("inputs"), inputs.toJson());
    json.append(QStringLiteral("outputType"), outputType);
    json.append(QStringLiteral("body"), body);
    return json;
}

CompositionFunction CompositionFunction::fromJson(const JsonObject &json)
{
    using R = CompositionJsonReader;
    // The braces fill the members by position, so this order must follow the declaration order in
    // the struct. Four of the five are QString, and swapping two of those would still compile.
    return CompositionFunction{R::text(json, u"id"), R::text(json, u"name"), R::textMap(json, u"inputs"),
                               R::text(json, u"outputType"), R::text(json, u"body")};
}

} // namespace tavrin
