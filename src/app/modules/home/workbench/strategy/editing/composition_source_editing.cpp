/*
 * Holds the user's JSON text beside the document and turns it into content on request. Typing and
 * discarding touch only unrecorded state, while applying restores a scratch composition from the
 * text and copies its content over in one recorded change. Failures on the way become the error
 * text of the source view instead of reaching the caller.
 */
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

#include "app/modules/home/workbench/strategy/document/composition_json.h"
#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// Compared with the UTF-8 size, so a Chinese character counts as three bytes; a text of exactly
// this size still passes.
constexpr qsizetype kMaxSourceTextBytes = 1048576;

void refuseSourceText(StrategyComposition &document, const QString &message)
{
    // Only the error is set: the buffer and its edited flag stay, so the user can go on correcting
    // the refused text.
    document.changeUnrecorded([&message](CompositionUnrecordedState &state) { state.source.error = message; });
}

} // namespace

void CompositionSourceEditing::edit(StrategyComposition &document, const QString &text)
{
    document.changeUnrecorded([&text](CompositionUnrecordedState &state) {
        state.source = CompositionSourceView{.buffer = text, .edited = true, .error = {}};
        state.preparedInput.reset();
        state.optimizationRequest.reset();
    });
}

void CompositionSourceEditing::discard(StrategyComposition &document)
{
    document.changeUnrecorded([](CompositionUnrecordedState &state) { state.source = CompositionSourceView(); });
}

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
        // Overwrites any positions in the text with the document's current ones before the restore
        // reads them.
        copy.insert(QStringLiteral("positions"), CompositionJson::positions(document.content()));
        const StrategyComposition scratch = StrategyComposition::restore(copy);
        // Compared against the parsed text, because the copy already carries the document's own ID
        // and would always match.
        if (parsed.asObject().value(u"projectId") != JsonValue(document.projectId()))
            throw FormatException(QStringLiteral("代码中的项目 ID 不能更改"));
        const CompositionContent content = scratch.content();
        document.change([&content](CompositionState &state) { state.content = content; },
                        StrategyComposition::ChangeFrom::sourceView);
        return true;
    } catch (const FormatException &failure) {
        // FormatException messages are shown as they are; the handler below replaces every other
        // standard exception's text with a fixed one.
        refuseSourceText(document, failure.message());
    } catch (const std::exception &) {
        refuseSourceText(document, QStringLiteral("策略定义结构无效"));
    }
    return false;
}

} // namespace tavrin
