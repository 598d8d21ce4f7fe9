/*
 * Presents the conditions of a composition's action nodes as cards of nested slots and turns
 * choices made there into edits. `cards` walks the wires backwards from each action's condition
 * input through `slot`, which recurses into and, or and not groups and stops at other nodes.
 * Choices travel as strings, either `_none`, `_true` and `_false` or a node id and an output name
 * joined by a bar; `slot` and `sourceOptions` write them and `chooseSource` reads them back. Edits
 * run inside the editor's `act`, and those that ask first check after the answer that the editor
 * and its composition are still the same.
 */
#include "app/modules/home/widgets/quant/controllers/composition_condition_rules.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/controllers/composition_node_spec.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_rule_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

namespace tavrin {

namespace {

// The kinds whose inputs `slot` shows as nested slots. Other nodes end the walk, even if they have
// inputs of their own.
bool isRuleGroup(QStringView kind)
{
    return kind == u"and" || kind == u"or" || kind == u"not";
}

} // namespace

CompositionConditionRules::CompositionConditionRules(QuantCompositionEditorController &editor,
                                                     std::function<void(const QString &)> openNode)
    : editor_(editor), openNode_(std::move(openNode))
{
}

const CompositionChoices &CompositionConditionRules::addKinds()
{
    static const CompositionChoices kinds{{QStringLiteral("compare"), QStringLiteral("数值比较")},
                                          {QStringLiteral("crossUp"), QStringLiteral("上穿事件")},
                                          {QStringLiteral("crossDown"), QStringLiteral("下穿事件")},
                                          {QStringLiteral("and"), QStringLiteral("全部满足分组")},
                                          {QStringLiteral("or"), QStringLiteral("任一满足分组")},
                                          {QStringLiteral("wait"), QStringLiteral("等待确认")},
                                          {QStringLiteral("consecutive"), QStringLiteral("连续满足")}};
    return kinds;
}

// Keeps the blocked sources per target, because building cards and options asks for the same
// targets repeatedly. The cache holds for one composition at one revision and is emptied when
// either differs, so it relies on edits changing the revision. Use the returned reference before
// the next call, which may clear or grow the cache.
const QStringList &CompositionConditionRules::blocked(const StrategyComposition &composition, const QString &target) const
{
    if (blockedOf_ != &composition || blockedRevision_ != composition.revision()) {
        blocked_.clear();
        blockedOf_ = &composition;
        blockedRevision_ = composition.revision();
    }
    auto found = blocked_.find(target);
    if (found == blocked_.end())
        found = blocked_.insert(target, CompositionGraph::blockedSources(composition.content(), target));
    return *found;
}

// True when the output exists on the source's type, carries a bool and is not blocked for the
// target. This is the same test `sourceOptions` applies, so a slot's current value is one of the
// options listed for it.
bool CompositionConditionRules::offered(const StrategyComposition &composition, const QString &target,
                                        const QString &source, const QString &port) const
{
    const CompositionNode *node = composition.node(source);
    if (!node || blocked(composition, target).contains(source))
        return false;
    for (const CompositionPort &output : compositionNodeSpec(*node).outputs) {
        if (output.name == port)
            return composition.content().type(*node, output) == u"bool";
    }
    return false;
}

CompositionChoices CompositionConditionRules::sourceOptions(const QString &target) const
{
    // The leading underscore marks choices that are not wires, and `chooseSource` tells them apart
    // by it. Without a composition these three are the whole list.
    CompositionChoices options{{QStringLiteral("_none"), fullDesktopText(QStringLiteral("选择已有条件（可共享）"))},
                               {QStringLiteral("_true"), fullDesktopText(QStringLiteral("固定成立"))},
                               {QStringLiteral("_false"), fullDesktopText(QStringLiteral("固定不成立"))}};
    const StrategyComposition *composition = editor_.d();
    if (!composition)
        return options;
    const QuantCompositionLabels labels = editor_.labels();
    const QStringList &blockedIds = blocked(*composition, target);
    for (const CompositionNode &node : composition->nodes()) {
        if (blockedIds.contains(node.id))
            continue;
        for (const CompositionPort &output : compositionNodeSpec(node).outputs) {
            if (composition->content().type(node, output) == u"bool")
                options << std::pair{node.id + u'|' + output.name, labels.output(node.id, output.name)};
        }
    }
    return options;
}

CompositionConditionRules::Build::Build(const StrategyComposition &composition, QuantCompositionLabels labels)
    : composition(composition), labels(std::move(labels))
{
    // Counts the wires leaving each node once, so a slot can tell how widely its source is shared
    // without searching the wires again.
    for (const CompositionWire &wire : composition.wires())
        ++leaving[wire.from];
}

// Describes one input and, when a group feeds it, the inputs of that group in turn. `ancestors` is
// a copy, so sibling branches do not see each other's path, while `counter` is shared and limits
// the slots of the whole card.
CompositionConditionSlot CompositionConditionRules::slot(Build &build, const QString &target, const QString &port,
                                                         QStringList ancestors, int &counter) const
{
    const StrategyComposition &composition = build.composition;
    CompositionConditionSlot shown;
    shown.target = target;
    shown.port = port;
    // Counted before anything is looked up, so the slot that passes the limit is still returned,
    // marked as overflow and without children.
    if (++counter > slotLimit) {
        shown.overflow = true;
        return shown;
    }
    const CompositionWire *wire = CompositionGraph::incoming(composition.content(), target, port);
    const CompositionNode *source = wire ? composition.node(wire->from) : nullptr;
    const CompositionNode *node = composition.node(target);
    // A wire takes precedence over a literal. A wire whose output is not on offer leaves the
    // choice at `_none`, but its source is still filled in below and described.
    if (wire && offered(composition, target, wire->from, wire->output)) {
        shown.current = wire->from + u'|' + wire->output;
        shown.currentLabel = build.labels.output(wire->from, wire->output);
    } else if (!wire && node && node->literals.value(port) == u"true") {
        shown.current = QStringLiteral("_true");
    } else if (!wire && node && node->literals.value(port) == u"false") {
        shown.current = QStringLiteral("_false");
    } else {
        shown.current = QStringLiteral("_none");
    }
    // Literals and open inputs end here, as there is no node to describe.
    if (!source)
        return shown;
    shown.source = source->id;
    shown.sourcePort = wire->output;
    shown.sourceKind = source->kind;
    shown.group = isRuleGroup(source->kind);
    shown.sourceWires = build.leaving.value(source->id);
    if (!shown.group) {
        shown.description = shown.current == source->id + u'|' + wire->output
                                ? shown.currentLabel
                                : build.labels.output(source->id, wire->output);
        return shown;
    }
    // `ancestors` holds the groups on the path above. A group met again on its own path would
    // recurse forever, so it is marked as deep instead, as is one below the depth limit.
    if (ancestors.contains(source->id) || ancestors.size() >= depthLimit) {
        shown.deep = true;
        return shown;
    }
    // The slots below a group depend only on the group, the path above it
    // and the count so far: a second card reaching it the same way shows
    // the same slots.
    const QString expanded = source->id + u'|' + ancestors.join(u',') + u'|' + QString::number(counter);
    if (const auto found = build.groups.constFind(expanded); found != build.groups.constEnd()) {
        shown.children = found->first;
        counter = found->second;
        return shown;
    }
    // Added only after the key is built, since the key names the path above the group.
    ancestors << source->id;
    for (const CompositionPort &input : compositionNodeSpec(*source).inputs)
        shown.children << slot(build, source->id, input.name, ancestors, counter);
    build.groups.insert(expanded, {shown.children, counter});
    return shown;
}

QList<CompositionConditionCard> CompositionConditionRules::cards() const
{
    QList<CompositionConditionCard> result;
    const StrategyComposition *composition = editor_.d();
    if (!composition)
        return result;
    // One build serves all cards, so groups expanded for one action can be reused by the next.
    Build build(*composition, editor_.labels());
    for (const CompositionNode &node : composition->nodes()) {
        if (!node.isAction())
            continue;
        CompositionConditionCard card;
        card.nodeId = node.id;
        card.kind = node.kind;
        const CompositionSpec spec = compositionNodeSpec(node);
        // Only a label that still equals the type's default is translated; a name given to the
        // node is shown as it is.
        card.title = node.label == spec.label ? fullDesktopText(node.label) : node.label;
        card.summary = build.labels.actionDetails(node);
        // Starts anew for each action, so a large condition on one card takes no slots from
        // another.
        int counter = 0;
        card.condition = slot(build, node.id, QStringLiteral("condition"), {}, counter);
        result << card;
    }
    return result;
}

void CompositionConditionRules::addAction(const QString &kind)
{
    editor_.act([this, kind] { CompositionNodeEditing::add(*editor_.d(), kind); });
}

// The arguments are taken by value because the coroutine may be suspended while the question is
// open, when references to the caller's strings could be gone.
QCoro::Task<void> CompositionConditionRules::chooseSource(QString target, QString port, QString value)
{
    StrategyComposition *composition = editor_.d();
    if (!composition)
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    int counter = 0;
    Build build(*composition, editor_.labels());
    // The slot is built anew to learn what is chosen now, so picking the current choice again
    // makes no edit and asks nothing.
    const CompositionConditionSlot shown = slot(build, target, port, {}, counter);
    if (value == shown.current)
        co_return;
    const qint64 revision = composition->revision();
    const CompositionNode *node = composition->node(target);
    // An input counts as occupied by a wire or by a stored literal. `_none` is applied without a
    // question even then.
    const bool occupied =
        CompositionGraph::incoming(composition->content(), target, port) || (node && node->literals.contains(port));
    if (value != u"_none" && occupied) {
        CompositionEditorPrompts::Question question;
        question.title = QStringLiteral("替换输入连接");
        question.body = fullDesktopText(QStringLiteral("仅替换此处输入，原节点与其他分支保留。"));
        question.confirmLabel = QStringLiteral("替换连接");
        question.confirmKey = QStringLiteral("rule-confirm-replace");
        const bool confirmed = co_await editor_.prompts().confirm(question);
        // The question described the input as it was, so an answer given after any change of
        // revision is dropped. The watch is tested first because the editor may only be used while
        // it is alive.
        if (!confirmed || alive.expired() || editor_.d() != composition || composition->revision() != revision)
            co_return;
    }
    editor_.act([composition, target, port, value] {
        if (value.startsWith(u'_')) {
            const QString literal = value == u"_true" ? QStringLiteral("true") : value == u"_false" ? QStringLiteral("false") : QString();
            CompositionNodeEditing::literal(*composition, CompositionNodeId(target), CompositionPortId(port), literal);
            return;
        }
        // Splits at the first bar: `n3|out` becomes node `n3` and port `out`. Node ids must
        // therefore contain no bar, and must not start with an underscore, which would make them a
        // literal choice above.
        const qsizetype bar = value.indexOf(u'|');
        if (const std::optional<QString> refused = CompositionWireEditing::connect(
                *composition, CompositionNodeId(value.left(bar)), CompositionPortId(value.mid(bar + 1)),
                CompositionNodeId(target), CompositionPortId(port)))
            throw StateError(*refused);
    });
}

QCoro::Task<void> CompositionConditionRules::detach(QString target, QString port)
{
    StrategyComposition *composition = editor_.d();
    if (!composition)
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    CompositionEditorPrompts::Question question;
    question.title = QStringLiteral("移除此处条件");
    question.body = fullDesktopText(QStringLiteral("只解除此处引用，条件节点与其他分支保留。可通过撤销恢复。"));
    question.confirmLabel = QStringLiteral("移除引用");
    question.confirmKey = QStringLiteral("rule-confirm-detach");
    const bool confirmed = co_await editor_.prompts().confirm(question);
    // An edit made while the question was open does not cancel the removal; only another
    // composition or a closed editor does.
    if (!confirmed || alive.expired() || editor_.d() != composition)
        co_return;
    editor_.act([composition, target, port] {
        // The node is looked up inside the edit, after the wait, since it may have changed or gone
        // in the meantime. And and or groups have the input itself removed, while other nodes, not
        // groups included, keep the port and have its literal reset.
        const CompositionNode *node = composition->node(target);
        if (node && (node->kind == u"and" || node->kind == u"or"))
            CompositionGroupEditing::removeGroupInput(*composition, CompositionNodeId(target), CompositionPortId(port));
        else
            CompositionNodeEditing::literal(*composition, CompositionNodeId(target), CompositionPortId(port),
                                            QString());
    });
}

// Uses `createRule` as `addCondition` does for a plain input, but passes the final flag and does
// not call `openNode_` afterwards.
void CompositionConditionRules::wrap(const QString &target, const QString &port, const QString &kind)
{
    editor_.act([this, target, port, kind] {
        CompositionRuleEditing::createRule(*editor_.d(), CompositionNodeId(target), CompositionPortId(port), kind,
                                           true);
    });
}

// With a group the new condition becomes a child of that group, and target and port are not used.
// Without one it is created at the target's port.
void CompositionConditionRules::addCondition(const QString &target, const QString &port, const QString &kind,
                                             const std::optional<QString> &group)
{
    // Filled from inside the edit through a reference, so `act` has to run it before returning. It
    // stays empty when the edit does not get as far as a new node, and then nothing is opened.
    std::optional<QString> added;
    editor_.act([this, target, port, kind, group, &added] {
        added = group ? CompositionGroupEditing::addGroupChild(*editor_.d(), CompositionNodeId(*group), kind).text()
                      : CompositionRuleEditing::createRule(*editor_.d(), CompositionNodeId(target),
                                                           CompositionPortId(port), kind).text();
    });
    if (added && openNode_)
        openNode_(*added);
}

void CompositionConditionRules::setMode(const QString &group, const QString &mode)
{
    editor_.act(
        [this, group, mode] { CompositionGroupEditing::groupMode(*editor_.d(), CompositionNodeId(group), mode); });
}

} // namespace tavrin
