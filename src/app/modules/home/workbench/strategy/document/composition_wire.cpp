/*
 * Writes a wire as four texts and reads them back by key. Whether the named nodes and ports exist
 * is not checked here.
 */
#include "app/modules/home/workbench/strategy/document/composition_wire.h"

#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"

namespace tavrin {

JsonObject CompositionWire::toJson() const
{
    JsonObject json;
    json.append(QStringLiteral("from"), from);
    json.append(QStringLiteral("output"), output);
    json.append(QStringLiteral("to"), to);
    json.append(QStringLiteral("input"), input);
    return json;
}

CompositionWire CompositionWire::fromJson(const JsonObject &json)
{
    // The fields are filled by position, so the reads must follow their declaration order; since
    // all are texts, a swap would still compile.
    return CompositionWire{CompositionJsonReader::text(json, u"from"), CompositionJsonReader::text(json, u"output"),
                           CompositionJsonReader::text(json, u"to"), CompositionJsonReader::text(json, u"input")};
}

} // namespace tavrin
