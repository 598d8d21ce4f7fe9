/*
 * Holds the live state of a strategy document and leads its changes through three paths: recorded
 * edits, unrecorded view changes, and undo or redo. Edits of the first two kinds run on a working
 * copy that is moved into place only after the mutation returns, and listeners are told last, when
 * all fields agree. Recorded edits and history steps end in finishReplacement, which raises the
 * revision and clears what was derived from the old content. The stored form extends the portable
 * one, and restore reads it back.
 */
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

#include "app/modules/home/workbench/strategy/document/composition_json.h"
#include "app/modules/home/workbench/strategy/document/composition_json_reader.h"
#include "app/modules/home/workbench/strategy/document/composition_loader.h"
#include "app/modules/home/workbench/strategy/document/composition_project_id.h"
#include "app/modules/home/workbench/strategy/document/default_composition_context.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// An absent value leaves its key out, so restore gets it back as absent and not as an empty text.
void insertOptional(JsonObject &json, const QString &key, const std::optional<QString> &value)
{
    if (value)
        json.append(key, *value);
}

} // namespace

// Presence decides, not content: an id that is passed in is kept as it is, even an empty one.
StrategyComposition::StrategyComposition(std::optional<QString> projectId)
    : projectId_(projectId ? *projectId : newCompositionProjectId())
{
    state_.content.context = defaultCompositionContext();
}

StrategyComposition::StrategyComposition(StrategyComposition &&other) noexcept = default;
StrategyComposition &StrategyComposition::operator=(StrategyComposition &&other) noexcept = default;
StrategyComposition::~StrategyComposition() = default;

Subscription StrategyComposition::subscribe(std::function<void()> listener)
{
    return notifier_.subscribe(std::move(listener));
}

void StrategyComposition::notifyListeners()
{
    notifier_.notify();
}

JsonObject StrategyComposition::semantic() const
{
    return CompositionJson::semantic(projectId_, state_.content);
}

JsonObject StrategyComposition::toJson() const
{
    JsonObject json = semantic();
    json.append(QStringLiteral("revision"), revision_);
    json.append(QStringLiteral("savedRevision"), savedRevision_);
    json.append(QStringLiteral("selected"), state_.selected);
    json.append(QStringLiteral("positions"), CompositionJson::positions(state_.content));
    json.append(QStringLiteral("sourceBuffer"), source_.buffer);
    json.append(QStringLiteral("sourceEdited"), source_.edited);
    json.append(QStringLiteral("sourceError"), source_.error);
    insertOptional(json, QStringLiteral("preparedInput"), preparedInput_);
    insertOptional(json, QStringLiteral("originProjectId"), originProjectId_);
    insertOptional(json, QStringLiteral("optimizationRequest"), optimizationRequest_);
    return json;
}

// The text is generated anew on each call, so it reflects the current content and not the buffer
// the user is editing.
QString StrategyComposition::source() const
{
    return QString::fromUtf8(Json::pretty(semantic()));
}

StrategyComposition StrategyComposition::restore(const JsonObject &json)
{
    const JsonValue projectId = json.value(u"projectId");
    if (!projectId.isString())
        throw FormatException(QStringLiteral("缺少项目 ID"));
    StrategyComposition document(projectId.asString());
    // The loaded content replaces the default context that the constructor has just put in place.
    document.state_.content = CompositionLoader::load(json, document.projectId_);
    using R = CompositionJsonReader;
    document.revision_ = R::optionalInteger(json, u"revision").value_or(0);
    // Without a saved revision the document counts as saved at its own revision: a stored revision
    // of 7 alone gives 7 and 7.
    document.savedRevision_ = R::optionalInteger(json, u"savedRevision").value_or(document.revision_);
    document.state_.selected = R::optionalText(json, u"selected").value_or(QString());
    document.source_.buffer = R::optionalText(json, u"sourceBuffer").value_or(QString());
    // Without the flag, a non-empty buffer counts as an edit, so that the user's text is not taken
    // for an untouched view.
    document.source_.edited = R::optionalBoolean(json, u"sourceEdited").value_or(!document.source_.buffer.isEmpty());
    document.source_.error = R::optionalText(json, u"sourceError").value_or(QString());
    document.preparedInput_ = R::optionalText(json, u"preparedInput");
    document.originProjectId_ = R::optionalText(json, u"originProjectId");
    document.optimizationRequest_ = R::optionalText(json, u"optimizationRequest");
    return document;
}

// The copy is made by a round trip through the stored form, so revisions, selection and source
// text carry over, while history and listeners do not.
StrategyComposition StrategyComposition::copyForImport() const
{
    JsonObject json = toJson();
    // The new id must be in place before restore, which hands it on to the loader.
    json.insert(QStringLiteral("projectId"), newCompositionProjectId());
    StrategyComposition copy = restore(json);
    copy.preparedInput_.reset();
    copy.optimizationRequest_.reset();
    // Set after restore, which has read this document's own origin from the JSON; a copy of a copy
    // thus names its direct source.
    copy.originProjectId_ = projectId_;
    return copy;
}

void StrategyComposition::markSaved()
{
    savedRevision_ = revision_;
    notifyListeners();
}

// Undo and redo raise the revision as well, so returning to the saved content does not make the
// document clean: saved at 3, an edit gives 4 and its undo gives 5.
bool StrategyComposition::dirty() const
{
    return revision_ != savedRevision_ || hasPendingSource();
}

bool StrategyComposition::hasPendingSource() const
{
    // A buffer that was edited back to the generated text is not pending. The flag is tested
    // first, so the text is generated only when there is an edit to compare.
    return source_.edited && source_.buffer != source();
}

void StrategyComposition::changeUnrecorded(const UnrecordedMutation &mutation)
{
    CompositionUnrecordedState working{.placed = {},
                                       .selected = state_.selected,
                                       .pendingFrom = state_.pendingFrom,
                                       .pendingOutput = state_.pendingOutput,
                                       .source = source_,
                                       .preparedInput = preparedInput_,
                                       .optimizationRequest = optimizationRequest_};
    mutation(working);
    // The loop below writes to the node list and so detaches it from any snapshot that shares it;
    // the test avoids that copy when no node was moved.
    if (!working.placed.isEmpty()) {
        for (CompositionNode &node : state_.content.nodes) {
            const auto place = working.placed.constFind(node.id);
            if (place != working.placed.cend())
                node.position = *place;
        }
    }
    state_.selected = std::move(working.selected);
    state_.pendingFrom = std::move(working.pendingFrom);
    state_.pendingOutput = std::move(working.pendingOutput);
    source_ = std::move(working.source);
    preparedInput_ = std::move(working.preparedInput);
    optimizationRequest_ = std::move(working.optimizationRequest);
    notifyListeners();
}

void StrategyComposition::change(const Mutation &mutation, ChangeFrom from)
{
    // Checked before the mutation runs, because finishReplacement clears the source view and would
    // discard the user's unapplied text.
    if (from != ChangeFrom::sourceView && hasPendingSource())
        throw StateError(QStringLiteral("代码尚未应用，请先应用或放弃代码修改"));
    // The snapshot shares its lists with the state; the mutation copies
    // only what it changes.
    CompositionSnapshot before{state_.content, state_.selected};
    CompositionState working = state_;
    mutation(working);
    state_ = std::move(working);
    // Recorded only after the mutation has succeeded, so a refused edit leaves no undo entry.
    history_.record(std::move(before));
    finishReplacement();
}

// Callers have already refused a pending source edit or are applying it, so resetting the source
// view loses no open work. Listeners come last because they run at once and read the fields set
// here.
void StrategyComposition::finishReplacement()
{
    revision_ += 1;
    preparedInput_.reset();
    optimizationRequest_.reset();
    source_ = CompositionSourceView();
    notifyListeners();
}

void StrategyComposition::undo()
{
    step(true);
}

void StrategyComposition::redo()
{
    step(false);
}

void StrategyComposition::step(bool back)
{
    if (hasPendingSource())
        throw StateError(QStringLiteral("请先处理代码修改"));
    const QList<CompositionSnapshot> &stack = back ? history_.undoStack() : history_.redoStack();
    // With nothing to step to, the revision stays and no listener is told.
    if (stack.isEmpty())
        return;
    // Both snapshots are taken before anything moves: stack refers into the history, which the
    // step below changes, and the current state has to go to the history before it is lost.
    CompositionSnapshot target = stack.last();
    CompositionSnapshot current{state_.content, state_.selected};
    state_.content = std::move(target.content);
    state_.selected = std::move(target.selected);
    if (back)
        history_.stepBack(std::move(current));
    else
        history_.stepForward(std::move(current));
    finishReplacement();
}

const CompositionNode *StrategyComposition::selection() const
{
    // The selection is kept as an id and looked up each time, so it stays usable when undo
    // replaces the node list.
    return state_.content.node(state_.selected);
}

} // namespace tavrin
