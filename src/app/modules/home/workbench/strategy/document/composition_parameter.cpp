/*
 * Carries a strategy parameter to and from a JSON object of eight keys, all of them required on
 * reading.
 */
#include "app/modules/home/workbench/strategy/document/composition_parameter.h"

#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"

namespace tavrin {

JsonObject CompositionParameter::toJson() const
{
    JsonObject json;
    json.append(QStringLiteral("id"), id);
    json.append(QStringLiteral("label"), label);
    json.append(QStringLiteral("type"), type);
    // The value, its bounds and the step are texts, and fromJson() reads them as such: "5" is
    // accepted, the JSON number 5 is refused.
    json.append(QStringLiteral("value"), value);
    json.append(QStringLiteral("minimum"), minimum);
    json.append(QStringLiteral("maximum"), maximum);
    json.append(QStringLiteral("step"), step);
    json.append(QStringLiteral("optimize"), optimize);
    return json;
}

CompositionParameter CompositionParameter::fromJson(const JsonObject &json)
{
    using R = CompositionJsonReader;
    // Members are filled by position and seven are texts, so this order must match the
    // declaration.
    return CompositionParameter{R::text(json, u"id"),      R::text(json, u"label"),   R::text(json, u"type"),
                                R::text(json, u"value"),   R::text(json, u"minimum"), R::text(json, u"maximum"),
                                R::text(json, u"step"),    R::boolean(json, u"optimize")};
}

} // namespace tavrin
