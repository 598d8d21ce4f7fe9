#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

#include "app/modules/home/workbench/strategy/document/composition_json.h"
#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

constexpr qsizetype kMaxSourceTextBytes = 1048576;

} // namespace

bool CompositionSourceEditing::apply(StrategyComposition &document)
{
    try {
        if (document.sourceBuffer().toUtf8().size() > kMaxSourceTextBytes)
            throw FormatException(QStringLiteral("代码超过 1 MB"));
        const JsonValue parsed = Json::parse(document.sourceBuffer());
        if (!parsed.isObject())
            CompositionJsonReader::fail(u"source", u"an object");
        // Editing the text never moves existing nodes; nodes new in the text
        // take default grid places.
        JsonObject copy = parsed.asObject();
        copy.insert(QStringLiteral("projectId"), document.projectId());
        copy.insert(QStringLiteral("positions"), CompositionJson::positions(document.content()));
        const StrategyComposition scratch = StrategyComposition::restore(copy);
        if (parsed.asObject().value(u"projectId") != JsonValue(document.projectId()))
            throw FormatException(QStringLiteral("代码中的项目 ID 不能更改"));
        const CompositionContent content = scratch.content();
        document.change([&content](CompositionState &state) { state.content = content; },
                        StrategyComposition::ChangeFrom::sourceView);
        return true;
    } catch (const FormatException &failure) {
        document.refuseSource(failure.message());
    } catch (const std::exception &) {
        document.refuseSource(QStringLiteral("策略定义结构无效"));
    }
    return false;
}

} // namespace tavrin
