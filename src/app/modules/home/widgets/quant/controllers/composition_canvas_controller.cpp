/*
 * Turns pointer gestures on the composition canvas into view changes, selections and graph edits.
 * Taps and drags start a pending connection kept in the composition, and a drop then ends in
 * connectPort for an input or addAtConnection for empty canvas. Hovered, selected and rerouted
 * wires are held as copies with an epoch and looked up again before use, because edits can replace
 * the wire list. Edits that create, replace or delete go through the editor's act, unless a caller
 * of connectPort supplies its own runner. Coroutines that wait for a prompt check afterwards that
 * the editor is alive and the composition is unchanged or still the same one.
 */
#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/utils/errors/exceptions.h"

#include <QLineF>

#include <algorithm>

namespace tavrin {

CompositionCanvasController::CompositionCanvasController(QuantCompositionEditorController &editor) : editor_(editor) {}

double CompositionCanvasController::zoom() const
{
    return CompositionCanvasGeometry::zoom(transform_);
}

// Takes the matrix as given: the zoom limits are applied in zoomAt, not here.
void CompositionCanvasController::setTransform(const QTransform &transform)
{
    transform_ = transform;
    changed();
}

void CompositionCanvasController::panBy(QPointF screenDelta)
{
    // The translation is multiplied on the right, so it applies after the scaling and the delta
    // counts in view units. At zoom 2 a delta of 10 moves the picture by 10, not 20.
    transform_ = transform_ * QTransform::fromTranslate(screenDelta.x(), screenDelta.y());
    changed();
}

void CompositionCanvasController::zoomAt(QPointF viewPoint, double factor)
{
    const double current = zoom();
    const double next = std::clamp(current * factor, CompositionCanvasGeometry::minZoom, CompositionCanvasGeometry::maxZoom);
    // At a zoom limit the clamp gives back the current value and nothing is redrawn. The negated
    // comparison also rejects a NaN zoom.
    if (next == current || !(current > 0))
        return;
    const QPointF scene = scenePoint(viewPoint);
    // Picks the offset that keeps the scene point under the pointer in place. From the identity
    // with viewPoint (100, 50) and a new zoom of 2, the offset is (-100, -50), and scene (100, 50)
    // maps to 200 - 100 and 100 - 50, the same spot. The matrix is rebuilt whole, so only uniform
    // scale and translation remain.
    transform_ = QTransform(next, 0, 0, next, viewPoint.x() - scene.x() * next, viewPoint.y() - scene.y() * next);
    changed();
}

QPointF CompositionCanvasController::scenePoint(QPointF viewPoint) const
{
    return transform_.inverted().map(viewPoint);
}

QPointF CompositionCanvasController::viewPoint(QPointF scenePoint) const
{
    return transform_.map(scenePoint);
}

void CompositionCanvasController::fit(double width, double height)
{
    if (!d())
        return;
    if (const auto fitted = CompositionCanvasGeometry::fit(*d(), width, height))
        setTransform(*fitted);
}

bool CompositionCanvasController::pending() const
{
    return d() && d()->pendingFrom().has_value();
}

// Keeps a copy of the wire and the epoch of the moment instead of a pointer into the list. Null
// gives an empty value, so a missed hit test clears whatever the result is assigned to.
std::optional<CompositionCanvasController::Remembered>
CompositionCanvasController::remember(const CompositionWire *wire) const
{
    if (!wire)
        return std::nullopt;
    return Remembered{*wire, editor_.wireEpoch()};
}

// Resolves a remembered wire to the one in the current list. It is null once the epoch has moved
// on, even if an equal wire exists. The pointer leads into the composition's list, so callers that
// go on to edit copy the wire first.
const CompositionWire *CompositionCanvasController::live(const std::optional<Remembered> &wire) const
{
    if (!wire || wire->epoch != editor_.wireEpoch() || !d())
        return nullptr;
    for (const CompositionWire &candidate : d()->wires()) {
        if (candidate == wire->wire)
            return &candidate;
    }
    return nullptr;
}

// A hovered card wins over the selected node.
std::optional<QString> CompositionCanvasController::highlightedNode() const
{
    if (hoveredNode_)
        return hoveredNode_;
    if (d() && !d()->selected().isEmpty())
        return d()->selected();
    return std::nullopt;
}

const CompositionWire *CompositionCanvasController::wireAt(QPointF scenePoint) const
{
    if (!d())
        return nullptr;
    const auto index = CompositionCanvasGeometry::wireAt(*d(), scenePoint, zoom());
    return index ? &d()->wires()[*index] : nullptr;
}

void CompositionCanvasController::trackPointer(QPointF scenePoint)
{
    // A card under the pointer hides the wires behind it.
    const CompositionWire *wire = hoveredNode_ ? nullptr : wireAt(scenePoint);
    const CompositionWire *hovered = hoveredWire();
    // Compares by value, with null handled first: moving along one wire is no difference, while
    // going from a wire to empty canvas is. Without a pending connection, moves that change
    // nothing stop below and cause no update.
    const bool differs = (wire == nullptr) != (hovered == nullptr) || (wire && *wire != *hovered);
    if (!pending() && !differs)
        return;
    pointer_ = scenePoint;
    hoveredWire_ = remember(wire);
    changed();
}

void CompositionCanvasController::leaveCanvas()
{
    if (!hoveredNode_ && !hoveredWire_)
        return;
    hoveredNode_.reset();
    hoveredWire_.reset();
    changed();
}

void CompositionCanvasController::enterCard(const QString &nodeId)
{
    hoveredNode_ = nodeId;
    hoveredWire_.reset();
    changed();
}

void CompositionCanvasController::leaveCard(const QString &nodeId)
{
    // Compares ids because the next card may be entered before this one is left. If B was entered
    // first, the late leave of A must not clear B.
    if (hoveredNode_ == nodeId) {
        hoveredNode_.reset();
        changed();
    }
}

// With a connection pending the tap acts as its drop. Otherwise it selects the wire under the
// point, or clears the wire selection when there is none.
QCoro::Task<void> CompositionCanvasController::tapCanvas(QPointF scenePoint, QPointF globalPoint)
{
    if (!pending()) {
        selectedWire_ = remember(wireAt(scenePoint));
        changed();
        co_return;
    }
    co_await dropConnection(scenePoint, globalPoint);
}

// Returns true only if a connection was cancelled, so the caller can give the key another meaning
// when nothing was pending.
bool CompositionCanvasController::escape()
{
    if (!pending())
        return false;
    cancelConnection();
    return true;
}

void CompositionCanvasController::tapCard(const QString &nodeId)
{
    selectedWire_.reset();
    CompositionNodeEditing::select(*d(), CompositionNodeId(nodeId));
}

void CompositionCanvasController::dragCardStart(const QString &nodeId)
{
    CompositionNodeEditing::select(*d(), CompositionNodeId(nodeId));
}

void CompositionCanvasController::dragCardTo(const QString &nodeId, QPointF position)
{
    CompositionNodeEditing::move(*d(), CompositionNodeId(nodeId), CompositionPoint{position.x(), position.y()});
}

void CompositionCanvasController::tapOutput(const QString &nodeId, const QString &port)
{
    // A connection started from an output is a new one. A wire left over from reroute would
    // otherwise be replaced by connectPort if it leaves the same output.
    reroutedWire_.reset();
    selectedWire_.reset();
    CompositionWireEditing::startConnection(*d(), CompositionNodeId(nodeId), CompositionPortId(port));
}

void CompositionCanvasController::dragOutputStart(const QString &nodeId, const QString &port, QPointF scenePoint)
{
    reroutedWire_.reset();
    CompositionWireEditing::startConnection(*d(), CompositionNodeId(nodeId), CompositionPortId(port));
    pointer_ = scenePoint;
    selectedWire_.reset();
    changed();
}

void CompositionCanvasController::dragOutputUpdate(QPointF scenePoint)
{
    pointer_ = scenePoint;
    changed();
}

// Drops at the last scene point stored by the drag. The global point only places the menu that may
// open.
QCoro::Task<void> CompositionCanvasController::dragOutputEnd(QPointF globalPoint)
{
    if (!pending() || !pointer_)
        co_return;
    co_await dropConnection(*pointer_, globalPoint);
}

QCoro::Task<void> CompositionCanvasController::tapInput(const QString &nodeId, const QString &port)
{
    if (!pending()) {
        CompositionNodeEditing::select(*d(), CompositionNodeId(nodeId));
        co_return;
    }
    co_await connectPort(*d()->pendingFrom(), d()->pendingOutput().value_or(QString()), nodeId, port);
}

// Connects an output to an input, in the given graph or, when it is null, in the open composition.
// The strings are taken by value because the coroutine can be suspended at the question while the
// caller's arguments go away. A given perform runs the edit in place of the editor's act.
QCoro::Task<void> CompositionCanvasController::connectPort(QString from, QString output, QString to, QString input,
                                                          StrategyComposition *graph,
                                                          std::function<void(const std::function<void()> &)> perform)
{
    const AliveToken::Watch alive = editor_.watch();
    const bool ownGraph = graph == nullptr;
    StrategyComposition *g = ownGraph ? d() : graph;
    if (!g)
        co_return;
    const qint64 revision = g->revision();
    std::optional<CompositionWire> replaced;
    if (g == d()) {
        // The rerouted wire counts only if this connection leaves the same output. It is copied,
        // as the edit changes the list it lives in.
        if (const CompositionWire *rerouted = reroutedWire(); rerouted && rerouted->from == from && rerouted->output == output)
            replaced = *rerouted;
    }
    // A second connection attempted while the first still waits for its answer is dropped.
    if (connecting_)
        co_return;
    if (const auto refusal =
            CompositionWireEditing::connectionError(g->content(), CompositionNodeId(from), CompositionPortId(output),
                                                    CompositionNodeId(to), CompositionPortId(input), true, replaced)) {
        // Only the message is set, so the connection stays pending and another input can be tried.
        editor_.setMessage(*refusal);
        co_return;
    }
    const CompositionWire *existing = CompositionGraph::incoming(g->content(), to, input);
    const CompositionNode *target = g->node(to);
    const bool literal = target && target->literals.contains(input);
    // The wire is already there, so the pending connection ends without an edit or a question.
    // When another wire is being rerouted onto this input the test fails, since that wire still
    // has to be moved.
    if (existing && existing->from == from && existing->output == output && (!replaced || *replaced == *existing)) {
        CompositionWireEditing::cancelConnection(*g);
        if (g == d()) {
            pointer_.reset();
            reroutedWire_.reset();
            changed();
        }
        co_return;
    }
    connecting_ = true;
    // Releases the flag on every way out, including an exception from the edit. The watch is
    // tested first because the controller may be gone when the coroutine ends.
    struct Clear {
        CompositionCanvasController *self;
        AliveToken::Watch alive;
        ~Clear()
        {
            if (!alive.expired())
                self->connecting_ = false;
        }
    } clear{this, alive};
    // An input filled by a wire or by a literal value is overwritten only after a confirmation.
    if (existing || literal) {
        CompositionEditorPrompts::Question question;
        question.title = QStringLiteral("替换输入连接");
        question.confirmLabel = QStringLiteral("替换连接");
        question.body = QuantCompositionLabels(*g, [](const QString &text) { return fullDesktopText(text); })
                            .wire(CompositionWire{from, output, to, input})
            + u'\n' + fullDesktopText(QStringLiteral("仅替换此处输入，原节点与其他分支保留。"));
        question.confirmKey = QStringLiteral("composition-confirm-replace");
        const bool confirmed = co_await editor_.prompts().confirm(question);
        // The question described the graph as it was, so any revision since then voids the answer.
        if (!confirmed || alive.expired() || g->revision() != revision || (ownGraph && d() != g))
            co_return;
    }
    const auto run = [g, from, output, to, input, replaced] {
        const std::optional<QString> refusal =
            replaced ? CompositionWireEditing::reconnect(*g, *replaced, CompositionNodeId(to), CompositionPortId(input))
                     : CompositionWireEditing::connect(*g, CompositionNodeId(from), CompositionPortId(output),
                                                       CompositionNodeId(to), CompositionPortId(input), true);
        // Turns a refusal into an exception, so that whoever runs the edit sees it fail.
        if (refusal)
            throw StateError(*refusal);
    };
    if (perform)
        perform(run);
    else
        editor_.act(run);
    if (g == d()) {
        // Remembered after the edit, so it carries the current epoch. The wire is read back from
        // the graph, and an input without one clears the selection.
        selectedWire_ = remember(CompositionGraph::incoming(g->content(), to, input));
        pointer_.reset();
        reroutedWire_.reset();
        changed();
    }
}

void CompositionCanvasController::cancelConnection()
{
    if (d())
        CompositionWireEditing::cancelConnection(*d());
    pointer_.reset();
    reroutedWire_.reset();
    changed();
}

// Decides what lies under the drop: an input port connects, a card body does nothing and leaves
// the connection pending, and empty canvas offers new nodes.
QCoro::Task<void> CompositionCanvasController::dropConnection(QPointF scenePoint, QPointF globalPoint)
{
    if (!pending())
        co_return;
    const double z = zoom();
    const QList<CompositionNode> nodes = d()->nodes();
    // Goes from the last node to the first, so the later one wins where cards overlap.
    for (qsizetype n = nodes.size() - 1; n >= 0; --n) {
        const CompositionNode &node = nodes[n];
        QList<CompositionPort> inputs;
        try {
            inputs = node.spec().inputs;
        } catch (const std::exception &) {
        }
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            // Dividing by the zoom keeps the catch radius at 18 view units: at zoom 0.5 it is 36
            // scene units.
            if (QLineF(scenePoint, CompositionCanvasGeometry::inputPoint(node, int(i))).length() < 18 / z) {
                co_await connectPort(*d()->pendingFrom(), d()->pendingOutput().value_or(QString()), node.id,
                                     inputs[i].name);
                co_return;
            }
        }
        // The height grows with the ports: a span of 3 gives 86 + 72 = 158, so a card at y 100
        // ends at 258. The right and bottom edges are outside.
        const double bottom = node.position.y + 86 + 24 * CompositionCanvasGeometry::portSpan(node);
        if (scenePoint.x() >= node.position.x && scenePoint.x() < node.position.x + CompositionCanvasGeometry::cardWidth
            && scenePoint.y() >= node.position.y && scenePoint.y() < bottom)
            co_return;
    }
    co_await addAtConnection(scenePoint, globalPoint);
}

// Builds one menu entry for each input that could take the pending output, so a kind with two
// fitting inputs appears twice. The entry's value is kind and port joined by a bar, which
// addAtConnection splits again.
QList<CompositionEditorPrompts::MenuItem> CompositionCanvasController::addNodeItems() const
{
    QList<CompositionEditorPrompts::MenuItem> items;
    if (!pending())
        return items;
    const QString from = *d()->pendingFrom();
    const QString output = d()->pendingOutput().value_or(QString());
    const QuantCompositionLabels texts = editor_.labels();
    for (const CompositionSpec &entry : CompositionCatalogue::entries()) {
        const QList<CompositionPort> ports = CompositionWireEditing::compatibleNewInputs(
            d()->content(), CompositionNodeId(from), CompositionPortId(output), entry.kind);
        if (ports.isEmpty())
            continue;
        // Exists only to obtain the port's text; it is never added to the composition.
        const CompositionNode provisional = CompositionNode::fromCatalogue(QString(), entry.kind, CompositionPoint{});
        for (const CompositionPort &port : ports) {
            items << CompositionEditorPrompts::MenuItem{
                entry.kind + u'|' + port.name,
                fullDesktopText(entry.label) + QStringLiteral(" · ") + texts.port(provisional, port.name),
                QStringLiteral("composition-add-connected-") + entry.kind + u'-' + port.name,
                QString()};
        }
    }
    return items;
}

QCoro::Task<void> CompositionCanvasController::addAtConnection(QPointF scenePoint, QPointF globalPoint)
{
    if (!pending() || connecting_)
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    StrategyComposition *composition = d();
    const QString from = *composition->pendingFrom();
    const QString output = composition->pendingOutput().value_or(QString());
    const QList<CompositionEditorPrompts::MenuItem> items = addNodeItems();
    if (items.isEmpty())
        co_return;
    const std::optional<QString> choice = co_await editor_.prompts().choose(items, globalPoint, 48);
    // The menu's choices were worked out for this output, so they are void if the pending
    // connection has changed meanwhile.
    if (alive.expired() || d() != composition || composition->pendingFrom() != from
        || composition->pendingOutput() != output)
        co_return;
    // Dismissing the menu gives up the connection, whereas an empty item list above leaves it
    // pending.
    if (!choice) {
        cancelConnection();
        co_return;
    }
    // Splits at the first bar only: "a|b|c" gives kind "a" and input "b|c".
    const QString kind = choice->section(u'|', 0, 0);
    const QString input = choice->section(u'|', 1);
    const std::optional<CompositionWire> replaced =
        reroutedWire() ? std::optional<CompositionWire>(*reroutedWire()) : std::nullopt;
    editor_.act([&] {
        CompositionWireEditing::addConnected(*composition, CompositionNodeId(from), CompositionPortId(output), kind,
                                             CompositionPortId(input), CompositionPoint{scenePoint.x(), scenePoint.y()},
                                             replaced);
        // Cleared after the add and inside the action, so an exception from the add leaves the
        // pointer and the rerouted wire as they were.
        pointer_.reset();
        reroutedWire_.reset();
    });
}

QCoro::Task<void> CompositionCanvasController::showNodeMenu(QString nodeId, QPointF globalPoint)
{
    StrategyComposition *composition = d();
    if (!composition || !composition->node(nodeId) || composition->hasPendingSource())
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    CompositionNodeEditing::select(*composition, CompositionNodeId(nodeId));
    const QList<CompositionEditorPrompts::MenuItem> items{
        {QStringLiteral("edit"), fullDesktopText(QStringLiteral("编辑")), QStringLiteral("composition-node-menu-edit"),
         QStringLiteral("edit")},
        {QStringLiteral("delete"), fullDesktopText(QStringLiteral("删除")), QStringLiteral("composition-node-menu-delete"),
         QStringLiteral("delete")},
    };
    const std::optional<QString> choice = co_await editor_.prompts().choose(items, globalPoint, 34);
    // The node may have been deleted while the menu was open, so it is looked up again.
    if (!choice || alive.expired() || d() != composition || !composition->node(nodeId))
        co_return;
    if (*choice == u"edit") {
        if (editNode)
            editNode(nodeId);
    } else if (*choice == u"delete") {
        co_await removeNode(nodeId);
    }
}

// Without an id the selected node is meant. Deletion happens only after a confirmation.
QCoro::Task<void> CompositionCanvasController::removeNode(std::optional<QString> nodeId)
{
    StrategyComposition *composition = d();
    if (!composition)
        co_return;
    // The id is copied for use after the question. The node pointer serves only to build the text
    // before it, as edits during the wait could invalidate it.
    const QString id = nodeId.value_or(composition->selected());
    const CompositionNode *node = composition->node(id);
    if (!node)
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    CompositionEditorPrompts::Question question;
    question.title = QStringLiteral("删除节点");
    question.confirmLabel = QStringLiteral("删除");
    question.body = fullDesktopText(QStringLiteral("删除 ") + node->label + QStringLiteral(" 及其关联连线。可以撤销。"));
    question.confirmKey = QStringLiteral("composition-confirm-delete");
    const bool confirmed = co_await editor_.prompts().confirm(question);
    if (!confirmed || alive.expired() || d() != composition)
        co_return;
    editor_.act([composition, id] { CompositionNodeEditing::remove(*composition, CompositionNodeId(id)); });
}

// Starts a connection from the selected wire's output and remembers the wire as the one to
// replace. The wire stays in the graph until the new connection is made, so cancelling leaves it
// untouched. It does not go through tapOutput, which would forget the remembered wire.
void CompositionCanvasController::reroute()
{
    const CompositionWire *wire = selectedWire();
    if (!wire)
        return;
    reroutedWire_ = remember(wire);
    const CompositionWire copy = *wire;
    CompositionWireEditing::startConnection(*d(), CompositionNodeId(copy.from), CompositionPortId(copy.output));
}

void CompositionCanvasController::removeSelectedWire()
{
    const CompositionWire *wire = selectedWire();
    if (!wire)
        return;
    const CompositionWire copy = *wire;
    editor_.act([this, copy] {
        // The wire is identified by its target node and input alone.
        CompositionWireEditing::disconnect(
            *d(), CompositionWireId{CompositionNodeId(copy.to), CompositionPortId(copy.input)});
    });
    selectedWire_.reset();
    changed();
}

// A pending connection takes precedence over a selected wire, and the general hint shows when
// there is neither.
QString CompositionCanvasController::statusText() const
{
    if (!d())
        return {};
    if (pending())
        return editor_.pendingLabel().value_or(QString()) + QStringLiteral(" · ")
            + fullDesktopText(QStringLiteral("选择高亮输入，或在空白处添加节点"));
    if (const CompositionWire *wire = selectedWire())
        return editor_.labels().wire(*wire);
    return fullDesktopText(QStringLiteral("点击或拖动输出连接 · 选中连线查看关系 · 滚轮缩放"));
}

bool CompositionCanvasController::canDuplicate() const
{
    return d() && d()->node(d()->selected()) != nullptr;
}

bool CompositionCanvasController::canRemove() const
{
    return d() && d()->selection() != nullptr;
}

} // namespace tavrin
