/*
 * Shows a strategy composition as cards joined by wires and turns mouse, wheel and key events into
 * calls on the canvas controller. Each paint first brings an off-screen layer up to date by
 * reusing it, patching it, scrolling it or painting it whole, then copies it to the widget and
 * draws a dragged card or a pending connection on top. Port positions, texts, curves and card
 * images are kept between paints and filled from const methods, so a value that affects the
 * picture must be part of the key it is kept under. A press is sorted by hitAt into a gesture,
 * which the move and release handlers then follow. Hit testing and painting share the same card
 * measures, so both have to change together.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_grid.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"
#include "app/modules/home/widgets/quant/controllers/composition_changed_cards.h"
#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/utils/async/detached_task.h"
#include "app/modules/home/workbench/strategy/description/composition_describer.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

using Geometry = CompositionCanvasGeometry;

// The unit separator between the parts keeps different wires apart: without it, node "ab" with
// port "c" and node "a" with port "bc" would give one key. The key goes into layerLook and into
// the key of the refusal answers.
QString wireKey(const CompositionWire &wire)
{
    return wire.from + u'\x1f' + wire.output + u'\x1f' + wire.to + u'\x1f' + wire.input;
}

// Names one input port among the answers kept by previewRefused, with the same separator as a
// wire's key.
QString portKey(const QString &nodeId, const QString &port)
{
    return nodeId + u'\x1f' + port;
}

// These kinds get the plus button in the header, and their summary lists the group's conditions
// through groupSummary.
bool isGroupKind(const QString &kind)
{
    return kind == u"and" || kind == u"or";
}

// Up to two lines of the text at the width, the second elided.
QStringList twoLines(const QString &text, const QFontMetricsF &metrics, double width)
{
    // A text that fits whole comes back as a single line, an empty one included. It also gives the
    // search below its starting fact: from here on the whole text is known to be too wide.
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    // The longest start that fits, found by halving: a start is never
    // narrower than a shorter one, and each try shapes a whole start.
    qsizetype fit = 0;
    // The start of length fit fits and the start of length over does not, and each round keeps
    // that true until they are neighbours. For 40 characters of which 17 fit, the tries are 20,
    // 10, 15, 17 and 18, and fit ends at 17.
    qsizetype over = text.size();
    while (over - fit > 1) {
        const qsizetype middle = fit + (over - fit) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            fit = middle;
        else
            over = middle;
    }
    // A word is not cut in two where the line holds a space before it.
    if (fit > 0 && fit < text.size() && !text[fit].isSpace()) {
        // The break moves back to just after the last space, so "moving average" with nine
        // characters fitting becomes "moving" and "average". A space at position 0 does not count,
        // as it would leave the first line blank. Text without spaces is cut where the width ends.
        if (const qsizetype space = text.lastIndexOf(u' ', fit - 1); space > 0)
            fit = space + 1;
    }
    // Where not even one character fits, fit is 0: the first line is empty and the whole text goes
    // to the elided second one.
    return {text.left(fit).trimmed(), metrics.elidedText(text.mid(fit), Qt::ElideRight, width)};
}

// Whether the wires' slots and curves and the cards' rows made for one
// content hold for the other: nothing but the nodes' names differs.
bool canvasStructureStaysOnRename(const CompositionContent &before, const CompositionContent &now)
{
    if (!sharesContentDataBesideNodes(before, now))
        return false;
    // Nodes are compared place by place because the wires' slots and nodeRows_ refer to nodes by
    // their position in the list. The same nodes in another order therefore count as a change.
    for (qsizetype i = 0; i < now.nodes.size(); ++i) {
        const CompositionNode &a = before.nodes[i];
        const CompositionNode &b = now.nodes[i];
        if (a.id != b.id || a.kind != b.kind || !(a.position == b.position) || a.settings != b.settings
            || a.literals != b.literals)
            return false;
    }
    return true;
}

} // namespace

// Sets up the widget, listens for composition changes and builds the hint shown over an empty
// canvas. The hint is a child widget made once; refreshEmptyState later shows, hides and places
// it.
CompositionCanvasView::CompositionCanvasView(CompositionCanvasController &canvas, QWidget *parent)
    : QWidget(parent), canvas_(canvas)
{
    setObjectName(QStringLiteral("composition-canvas"));
    // Moves without a pressed button are needed too: hovering a card and the line that follows the
    // pointer while a connection is pending both depend on them.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt does not clear the background before a paint with this set, so paintEvent has to cover
    // the exposed area itself. It does so by copying the opaque layer image over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 160);
    subscription_ = canvas_.editor().subscribe([this] { compositionChanged(); });

    emptyState_ = new QWidget(this);
    emptyState_->setObjectName(QStringLiteral("composition-canvas-empty"));
    auto *column = new QVBoxLayout(emptyState_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QLabel *line : {compositionText(QStringLiteral("从左侧添加组件开始编排"), emptyState_, 16, true),
                         compositionText(QStringLiteral("先添加 K线数据，再添加指标、条件和入场/出场动作。"), emptyState_, 11, false, true)}) {
        line->setWordWrap(true);
        // The gap goes between the two labels and not above the first, as the column is still
        // empty when the first one arrives.
        if (column->count() > 0)
            column->addSpacing(12);
        column->addWidget(line);
    }
    column->addSpacing(16);
    QAbstractButton *example = compositionButton(
        QStringLiteral("载入均线穿越模板"), Icon::compositionTree,
        [this] { startDetached(canvas_.editor().confirmExample(), QStringLiteral("composition example")); }, emptyState_);
    example->setObjectName(QStringLiteral("composition-load-example"));
    column->addWidget(example, 0, Qt::AlignLeft);
    refreshEmptyState();
}

CompositionCanvasView::~CompositionCanvasView() = default;

// Decides how much to repaint after a change. While a card is being dragged leftOut is not empty,
// patchArea then gives no area, and the whole view is updated.
void CompositionCanvasView::compositionChanged()
{
    refreshEmptyState();
    // An edit repaints only where what it changed was or now is.
    const QString leftOut = gesture_ == Gesture::card && moved_ ? gestureNode_ : QString();
    // An empty area means the change shows nowhere in the view, so no repaint is asked for. The
    // layer then still carries the old revision; the next paint finds the same empty patch and
    // just brings the record up to date.
    if (const std::optional<QRegion> area = patchArea(leftOut)) {
        if (!area->isEmpty())
            update(*area);
        return;
    }
    update();
}

// Has to run after anything that moves or resizes the view, since the hint is anchored to the
// scene point (80, 90) while its size stays in widget pixels. Pan, zoom, resize and composition
// changes call it.
void CompositionCanvasView::refreshEmptyState()
{
    const bool empty = d() && d()->nodes().isEmpty();
    emptyState_->setVisible(empty);
    if (empty) {
        // Its texts wrap inside a narrow canvas instead of running past it.
        const QPoint at = canvas_.viewPoint(QPointF(80, 90)).toPoint();
        // The width is what remains to the right of the anchor less 16, held between 160 and 460.
        // With the anchor at 80, a canvas 800 wide gives 704 and so 460, and one 300 wide gives
        // 204. The height is then asked of the layout for that width, because the labels wrap.
        const int wide = std::clamp(width() - at.x() - 16, 160, 460);
        emptyState_->setFixedSize(wide, emptyState_->layout()->heightForWidth(wide));
        emptyState_->move(at);
    }
}

void CompositionCanvasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshEmptyState();
}

void CompositionCanvasView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // Card images and underlays have colours painted into them but not in their keys, so a new
        // palette or style must empty them here. The byte count goes back to 0 together with the
        // images it sums. The grid's dot needs no clearing, as its key holds its colour. An
        // invalid layer also stops patching and forces a whole paint.
        layer_.valid = false;
        cardImages_.clear();
        underlays_.clear();
        cardImageBytes_ = 0;
        update();
    }
    QWidget::changeEvent(event);
}

// Brings the kept structure in line with the composition: after it, wireSlots_[i] and curves_[i]
// belong to wire i and nodeRows_[i] to node i. Code that reads those lists by index calls this
// first. It tries the cheapest way first: nothing changed, the previous structure fits again, a
// rename, and last a full rebuild.
void CompositionCanvasView::ensureStructure() const
{
    const StrategyComposition *composition = d();
    // Asked for many times a frame (every card and wire): the usual answer,
    // nothing changed, compares in place.
    if (composition && composition == structureKey_.composition && composition->revision() == structureKey_.revision
        && canvas_.editor().wireEpoch() == structureKey_.epoch && composition->nodes().size() == structureKey_.nodes
        && composition->wires().size() == structureKey_.wires && composition->pendingFrom() == structureKey_.pendingFrom
        && composition->pendingOutput() == structureKey_.pendingOutput && TranslationLocale::languageCode() == structureKey_.language)
        return;
    // Without a composition the key holds revision -1 and zero counts. The quick comparison above
    // needs a composition, so this second comparison is what ends repeated calls when there is
    // none.
    StructureKey key{composition,
                     composition ? composition->revision() : -1,
                     canvas_.editor().wireEpoch(),
                     composition ? composition->pendingFrom() : std::nullopt,
                     composition ? composition->pendingOutput() : std::nullopt,
                     TranslationLocale::languageCode(),
                     composition ? composition->nodes().size() : 0,
                     composition ? composition->wires().size() : 0};
    if (key == structureKey_)
        return;
    if (takeKeptStructure(key))
        return;
    CompositionContent now = composition ? composition->content() : CompositionContent();
    // A rename moves no port, wire or card: the wires' slots and curves
    // and the cards' rows stay as they were.
    const bool renamed = composition && structureKey_.composition == composition && structureKey_.epoch == key.epoch
                         && structureKey_.pendingFrom == key.pendingFrom
                         && structureKey_.pendingOutput == key.pendingOutput && structureKey_.language == key.language
                         && canvasStructureStaysOnRename(structureContent_, now);
    // The curves of the wires shown so far, for the wires of the new
    // revision whose ends stay.
    if (!renamed) {
        // This has to come before curves_ is moved into previousStructure_. Wires that were never
        // drawn have an empty path and nothing worth keeping.
        for (const WireCurve &known : std::as_const(curves_)) {
            if (!known.path.isEmpty())
                curveStore_.insert(endsOf(known.from, known.to), known);
        }
    }
    // The structure being replaced is kept whole, one step back, so that takeKeptStructure can
    // return to it. The members are moved from here, which is why each of them is assigned or
    // cleared again below.
    previousStructure_ = KeptStructure{structureKey_, std::move(structureContent_), std::move(cardTexts_),
                                       std::move(wireSlots_), std::move(nodeRows_), std::move(curves_)};
    structureKey_ = key;
    structureContent_ = std::move(now);
    cardTexts_.clear();
    // The texts of cards that read nothing the change touched stay: an edit
    // of one node (a keystroke in its name) makes the texts of that node and
    // of what it feeds, not of every card in view.
    const KeptStructure &before = *previousStructure_;
    if (composition && before.key.composition == composition && before.key.language == key.language
        && before.key.pendingFrom == key.pendingFrom && before.key.pendingOutput == key.pendingOutput) {
        // A card whose texts are not carried over has no entry, and texts() makes one when the
        // card is next asked for. Cards out of view therefore cost nothing after an edit.
        if (const std::optional<QSet<QString>> kept = compositionKeptCards(before.content, structureContent_)) {
            for (auto it = before.cardTexts.cbegin(); it != before.cardTexts.cend(); ++it) {
                if (kept->contains(it.key()))
                    cardTexts_.insert(it.key(), it.value());
            }
        }
    }
    // These are copied and not moved, because the previous structure must stay complete for a
    // later return to it.
    if (renamed) {
        wireSlots_ = before.wireSlots;
        nodeRows_ = before.nodeRows;
        curves_ = before.curves;
        return;
    }
    wireSlots_.clear();
    nodeRows_.clear();
    curves_.clear();
    if (!composition) {
        curveStore_.clear();
        previousStructure_.reset();
        return;
    }
    QHash<QString, int> index;
    const QList<CompositionNode> &nodes = composition->nodes();
    QList<QList<CompositionPort>> outputs;
    QList<QList<CompositionPort>> inputs;
    for (int i = 0; i < nodes.size(); ++i) {
        index.insert(nodes[i].id, i);
        // A node whose spec() throws still gets an empty entry in both lists, because they are
        // indexed by node position. It ends up with no port rows, and its wires find no port and
        // are not drawn.
        try {
            const CompositionSpec spec = nodes[i].spec();
            outputs << QuantCompositionLabels::outputs(*composition, nodes[i], spec);
            inputs << spec.inputs;
        } catch (const std::exception &) {
            outputs << QList<CompositionPort>();
            inputs << QList<CompositionPort>();
        }
        nodeRows_ << int(std::max(inputs.last().size(), outputs.last().size()));
    }
    // Gives a port's row, counted from 0, or -1 when the node has no port of that name.
    const auto find = [](const QList<CompositionPort> &ports, const QString &name) {
        for (int i = 0; i < ports.size(); ++i) {
            if (ports[i].name == name)
                return i;
        }
        return -1;
    };
    // A slot is appended even for a wire whose node or port is not found, so that slot i stays the
    // slot of wire i. Painting skips slots with a negative port index.
    for (const CompositionWire &wire : composition->wires()) {
        WireSlot slot;
        slot.from = index.value(wire.from, -1);
        slot.to = index.value(wire.to, -1);
        if (slot.from >= 0 && slot.to >= 0) {
            slot.output = find(outputs[slot.from], wire.output);
            slot.input = find(inputs[slot.to], wire.input);
            if (slot.output >= 0)
                slot.boolean =
                    composition->content().type(nodes[slot.from], outputs[slot.from][slot.output]) == u"bool";
        }
        wireSlots_ << slot;
    }
    // Each wire gets an entry here too, an empty one if it cannot be drawn. A wire whose two end
    // points match a stored curve takes that curve over; for the others value() gives an empty
    // curve, which curve() fills when the wire is first painted or measured.
    curves_.reserve(wireSlots_.size());
    for (const WireSlot &slot : std::as_const(wireSlots_)) {
        if (slot.output < 0 || slot.input < 0) {
            curves_ << WireCurve();
            continue;
        }
        const QPointF from = Geometry::outputPoint(nodes[slot.from], slot.output);
        const QPointF to = Geometry::inputPoint(nodes[slot.to], slot.input);
        curves_ << curveStore_.value(endsOf(from, to));
    }
    // Curves of ends that no wire has any longer are let go now and then,
    // not on every revision.
    if (curveStore_.size() > 2 * wireSlots_.size() + 64) {
        // With 100 wires this happens once more than 264 curves are stored. Just the curves of the
        // current wires survive, so a wire that later returns to an older place has its curve made
        // again.
        QHash<WireEnds, WireCurve> kept;
        for (const WireCurve &known : std::as_const(curves_)) {
            if (!known.path.isEmpty())
                kept.insert(endsOf(known.from, known.to), known);
        }
        curveStore_ = std::move(kept);
    }
}

// Exchanges the current structure with the previous one when the composition holds that earlier
// content again. It compares the content's data and not the revision, so a return under a new
// revision number is recognised too. Going back and forth between two states then rebuilds
// nothing.
bool CompositionCanvasView::takeKeptStructure(const StructureKey &key) const
{
    if (!previousStructure_)
        return false;
    const KeptStructure &kept = *previousStructure_;
    const CompositionContent &now = d()->content();
    // Its cards' texts were made in that language, its ports' states with
    // that connection pending.
    if (kept.key.composition != key.composition || kept.key.language != key.language
        || kept.key.pendingFrom != key.pendingFrom || kept.key.pendingOutput != key.pendingOutput
        || !sharesContentData(kept.content, now))
        return false;
    // The current structure is set aside and the previous one taken out before previousStructure_
    // is overwritten. The reference kept points into previousStructure_, so it must not be used
    // for the old values after this.
    KeptStructure current{structureKey_, std::move(structureContent_), std::move(cardTexts_), std::move(wireSlots_),
                          std::move(nodeRows_), std::move(curves_)};
    KeptStructure taken = std::move(*previousStructure_);
    previousStructure_ = std::move(current);
    // The new key is stored, not the one the structure was kept under. Otherwise the revision
    // would differ on the next call and the quick comparison would fail each time.
    structureKey_ = key;
    structureContent_ = std::move(taken.content);
    cardTexts_ = std::move(taken.cardTexts);
    wireSlots_ = std::move(taken.wireSlots);
    nodeRows_ = std::move(taken.nodeRows);
    curves_ = std::move(taken.curves);
    return true;
}

// Makes a card's texts on first request and keeps them by node id. The result refers into
// cardTexts_, which a structure change empties, so it must not be held across an edit.
const CompositionCanvasView::CardTexts &CompositionCanvasView::texts(const CompositionNode &node) const
{
    ensureStructure();
    const StrategyComposition &composition = *d();
    auto found = cardTexts_.constFind(node.id);
    if (found != cardTexts_.constEnd())
        return *found;
    const QuantCompositionLabels labels = canvas_.editor().labels();
    CardTexts texts;
    CompositionSpec spec;
    // A spec that cannot be read leaves the default one in place. The card then shows no input
    // ports and no category, but it still gets a header and a summary.
    try {
        spec = node.spec();
    } catch (const std::exception &) {
    }
    texts.header = labels.node(node);
    texts.category = spec.category;
    texts.inputs = spec.inputs;
    // The label and bool lists run parallel to the ports: entry i of each belongs to port i, and
    // paintCard reads them by row. A port left out of one list would shift the labels or colours
    // of those after it.
    for (const CompositionPort &port : spec.inputs)
        texts.inputLabels << labels.port(node, port.name);
    for (const CompositionPort &port : spec.inputs)
        texts.inputBool << (composition.content().type(node, port) == u"bool");
    // The same call gives the outputs in ensureStructure, so a row here and a wire slot's output
    // index mean the same port.
    texts.outputs = QuantCompositionLabels::outputs(composition, node);
    for (const CompositionPort &port : texts.outputs) {
        texts.outputLabels << labels.port(node, port.name, true);
        texts.outputBool << (composition.content().type(node, port) == u"bool");
    }
    // Inputs and outputs share rows, so the longer side decides: three inputs and one output make
    // three rows. The card's height follows from this count, which must agree with the one in
    // nodeRows_.
    texts.rows = int(std::max(texts.inputs.size(), texts.outputs.size()));
    texts.group = isGroupKind(node.kind);
    // From 32 inputs on the plus is drawn faded and a press on it adds nothing.
    texts.groupFull = spec.inputs.size() >= 32;
    const QuantCompositionEditorController &editor = canvas_.editor();
    texts.summary = editor.translated(nodeSummary(node));
    // An action is described by what it does, other nodes by their first output. A spec that lists
    // no outputs falls back to the name "result".
    texts.summaryTooltip = node.isAction()
        ? editor.translated(labels.action(node))
        : editor.translated(labels.output(node.id, spec.outputs.isEmpty() ? QStringLiteral("result") : spec.outputs.first().name));
    return *cardTexts_.insert(node.id, texts);
}

// Gives the text under a card's header, chosen by kind. It is made in texts() and kept there, so
// it should depend on nothing but the composition, the language and the pending connection, which
// are what that record is checked against.
QString CompositionCanvasView::nodeSummary(const CompositionNode &node) const
{
    const StrategyComposition &composition = *d();
    const QuantCompositionLabels labels = canvas_.editor().labels();
    const QString &kind = node.kind;
    if (kind == u"quotes")
        return labels.symbol(node) + QStringLiteral(" · ") + fullDesktopText(QStringLiteral("实时"));
    if (kind == u"bars")
        return labels.symbol(node) + QStringLiteral(" · ")
               + CompositionDataBindings::sourceTimeframe(composition.content(), node) + QStringLiteral(" · ")
               + fullDesktopText(QStringLiteral("已收盘"));
    if (isGroupKind(kind))
        return labels.groupSummary(node);
    if (kind == u"not" || kind == u"compare" || kind == u"crossUp" || kind == u"crossDown" || kind == u"wait"
        || kind == u"consecutive")
        return labels.output(node.id, QStringLiteral("result"));
    // An action shows what triggers it: the node wired to its "condition" input, as a group
    // summary if that is a group and by its name otherwise. With nothing wired there, the text
    // comes from labels.input.
    if (node.isAction()) {
        const CompositionWire *wire = CompositionGraph::incoming(composition.content(), node.id, u"condition");
        const CompositionNode *source = wire ? composition.node(wire->from) : nullptr;
        if (!source)
            return labels.input(node.id);
        return isGroupKind(source->kind) ? labels.groupSummary(*source) : labels.node(*source);
    }
    if (kind == u"function")
        return CompositionDescriber(composition.content()).describeOutput(node.id, QStringLiteral("value"));
    // The remaining kinds list their settings as "name: value" pairs, two spaces apart. The label
    // and type settings are left out, and values go through resolved() first.
    QStringList parts;
    for (const auto &[key, value] : node.settings) {
        if (key == u"label" || key == u"type")
            continue;
        parts << fullDesktopText(compositionFieldLabel(key)) + QStringLiteral(": ")
                     + CompositionReferences::resolved(composition.content(), node, key);
    }
    return parts.join(QStringLiteral("  "));
}

// Returns the kept curve of a wire, made anew when either end has moved. The ends are compared
// because dragging a card changes no revision, so ensureStructure alone would not notice. The
// index must lie within curves_, which ensureStructure sees to.
const CompositionCanvasView::WireCurve &CompositionCanvasView::curve(qsizetype wire, QPointF from, QPointF to) const
{
    WireCurve &found = curves_[wire];
    if (!found.path.isEmpty() && found.from == from && found.to == to)
        return found;
    // The outline, its width and the inked bounds start empty again, so paintWires strokes the new
    // path instead of filling the old shape.
    found = WireCurve{from, to, Geometry::path(from, to), {}, {}, {}, 0, {}};
    found.arrow = Geometry::arrowHead(found.path);
    // A curve never leaves the rectangle of its control points. The 4 units around it leave room
    // for half the widest stroke, 1.3, and for antialiasing.
    found.bounds = found.path.controlPointRect().united(found.arrow.boundingRect()).adjusted(-4, -4, 4, 4);
    return found;
}

// Tells whether the pending connection could not end at this input. A connection must be pending,
// since pendingFrom() is dereferenced without a test; paintCard checks that before it asks. The
// answers are kept because each visible input is asked about on each paint.
bool CompositionCanvasView::previewRefused(const QString &nodeId, const QString &port) const
{
    const StrategyComposition &composition = *d();
    const CompositionWire *rerouted = canvas_.reroutedWire();
    const QString key = QString::number(composition.revision()) + u'/' + QString::number(canvas_.editor().wireEpoch())
        + u'/' + composition.pendingFrom().value_or(QString()) + u'/' + composition.pendingOutput().value_or(QString())
        + u'/' + (rerouted ? wireKey(*rerouted) : QString());
    // The key holds what an answer depends on: revision, wire epoch, the pending output and the
    // wire being rerouted. When one of them changes, the answers for all ports are dropped
    // together.
    if (key != previewKey_) {
        previewKey_ = key;
        previewRefusals_.clear();
    }
    const QString cell = portKey(nodeId, port);
    auto found = previewRefusals_.constFind(cell);
    if (found != previewRefusals_.constEnd())
        return *found;
    const bool refused =
        CompositionWireEditing::connectionError(composition.content(), CompositionNodeId(*composition.pendingFrom()),
                                                CompositionPortId(composition.pendingOutput().value_or(QString())),
                                                CompositionNodeId(nodeId), CompositionPortId(port), true,
                                                rerouted ? std::optional<CompositionWire>(*rerouted) : std::nullopt)
            .has_value();
    previewRefusals_.insert(cell, refused);
    return refused;
}

// The rows come from nodeRows_ so that measuring a card out of view does not make its texts. The
// index is found from the node's address, so node should be an element of d()->nodes() and not a
// copy. An index outside the list falls back to the card's texts.
QRectF CompositionCanvasView::cardRect(const CompositionNode &node) const
{
    ensureStructure();
    const qsizetype at = &node - d()->nodes().constData();
    const int rows = at >= 0 && at < nodeRows_.size() ? nodeRows_[at] : texts(node).rows;
    return QRectF(node.position.x, node.position.y, Geometry::cardWidth, Geometry::cardHeight(rows));
}

// Works in view coordinates, so it has to run before the canvas transform is set on the painter.
// For a transform without a lattice no dots are drawn.
void CompositionCanvasView::paintGrid(QPainter &painter, const QRect &area) const
{
    const auto grid = Geometry::grid(canvas_.transform());
    if (!grid)
        return;
    const CompositionColors colors = CompositionColors::of(this);
    // Light text is taken to mean a dark theme, where the dots are made slightly stronger.
    // Lightness runs from 0 to 255, so 128 is its middle.
    const bool dark = colors.text.lightness() > 128;
    QColor dot = colors.muted;
    dot.setAlphaF(dark ? 0.48 : 0.42);
    // One antialiased dot, stamped at every lattice point of the area.
    const qreal ratio = devicePixelRatioF();
    // The dot is drawn again just when its colour or the pixel ratio changes. At a ratio of 2 the
    // pixmap is 8 by 8 pixels but still 4 by 4 in painter units, so the centre (2, 2) is the
    // middle in both cases.
    const QString key = dot.name(QColor::HexArgb) + u'/' + QString::number(ratio);
    if (key != dotKey_) {
        QPixmap stamp(QSize(4, 4) * ratio);
        stamp.setDevicePixelRatio(ratio);
        stamp.fill(Qt::transparent);
        QPainter p(&stamp);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(2, 2), 0.85, 0.85);
        p.end();
        const_cast<CompositionCanvasView *>(this)->dot_ = stamp;
        const_cast<CompositionCanvasView *>(this)->dotKey_ = key;
    }
    CompositionCanvasGrid::paint(painter, area, *grid, dot_);
}

// Expects the painter to map scene to device already, with exposed in scene units and within in
// view pixels. With leftOut set, touching picks one of two halves: false draws the wires that do
// not meet that card, true those that do. The layer takes the first half, paintEvent draws the
// second over it.
void CompositionCanvasView::paintWires(QPainter &painter, const QRectF &exposed, const QString &leftOut,
                                       bool touching, const QRegion *within) const
{
    const StrategyComposition &composition = *d();
    const CompositionColors colors = CompositionColors::of(this);
    const CompositionWire *hovered = canvas_.hoveredWire();
    const CompositionWire *emphasised = hovered ? hovered : canvas_.selectedWire();
    const std::optional<QString> highlighted = canvas_.highlightedNode();
    painter.setBrush(Qt::NoBrush);
    ensureStructure();
    // Three view pixels expressed in scene units: at zoom 0.5 that is 6. The floor under the zoom
    // keeps the division from running into zero.
    const double margin = 3.0 / std::max(canvas_.zoom(), 1e-6);
    const QList<CompositionNode> &nodes = composition.nodes();
    const QList<CompositionWire> &wires = composition.wires();
    for (qsizetype i = 0; i < wires.size() && i < wireSlots_.size(); ++i) {
        const CompositionWire &wire = wires[i];
        const WireSlot &slot = wireSlots_[i];
        if (slot.output < 0 || slot.input < 0 || slot.from >= nodes.size() || slot.to >= nodes.size())
            continue;
        if (!leftOut.isEmpty() && (wire.from == leftOut || wire.to == leftOut) != touching)
            continue;
        const WireCurve &shape = curve(i, Geometry::outputPoint(nodes[slot.from], slot.output),
                                       Geometry::inputPoint(nodes[slot.to], slot.input));
        if (!shape.bounds.intersects(exposed))
            continue;
        // The emphasised wire is recognised by its address, so the controller's pointers must
        // point into this same wire list. A hovered or selected wire takes precedence over the
        // wires of a highlighted node.
        const bool strong = emphasised ? &wire == emphasised
                                       : (highlighted && (wire.from == *highlighted || wire.to == *highlighted));
        // The stroke is kept as a polygon, so a frame only fills it.
        const double width = strong ? 2.6 : 1.6;
        // Stroking is done again when a wire becomes strong or stops being so, since the width
        // goes between 1.6 and 2.6. The variable kept names the same entry as shape, so shape sees
        // the new outline below.
        if (shape.outline.isEmpty() || shape.outlineWidth != width) {
            QPainterPathStroker stroker;
            stroker.setWidth(width);
            WireCurve &kept = curves_[i];
            kept.outline = stroker.createStroke(shape.path).toFillPolygon();
            kept.outlineWidth = width;
            kept.inked = kept.outline.boundingRect().united(kept.arrow.boundingRect()).adjusted(-1, -1, 1, 1);
        }
        // The control points bound a curve loosely; a thin strip of a pan
        // skips the wires whose ink does not reach it.
        if (!shape.inked.intersects(exposed)
            || (within && !within->intersects(canvas_.transform().mapRect(shape.inked).toAlignedRect().adjusted(-1, -1, 1, 1))))
            continue;
        const bool dimmed = (emphasised || highlighted) && !strong;
        // A strong wire is opaque in the warning colour. The others take their colour from the
        // type they carry, with an alpha of 166 out of 255, or 46 while another wire or node is
        // emphasised.
        QColor color = colors.warning;
        if (!strong) {
            color = slot.boolean ? colors.success : colors.accent;
            color.setAlpha(dimmed ? 46 : 166);
        }
        // The outline already has the stroke's width, so it is filled without a pen; a pen would
        // make the wire thicker.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The rasteriser walks a whole polygon whatever the clip, so a
        // wire that only crosses a thin strip is cut to the strip first
        // (with a margin that keeps the strip's edge pixels exact).
        if (exposed.contains(shape.inked))
            painter.drawPolygon(shape.outline, Qt::WindingFill);
        else
            painter.drawPolygon(Geometry::clipped(shape.outline, exposed.adjusted(-margin, -margin, margin, margin)),
                                Qt::WindingFill);
        if (!shape.arrow.isEmpty())
            painter.drawPolygon(shape.arrow);
    }
}

// Draws frame, grid and wires of the whole view from a kept image when nothing in them has
// changed, for instance when just a card's name or selection did. The painter's device must match
// the view's size and pixel ratio, as the image is placed at its origin without scaling.
void CompositionCanvasView::placeUnderlay(QPainter &painter, const QString &leftOut) const
{
    const StrategyComposition &composition = *d();
    const CompositionWire *hovered = canvas_.hoveredWire();
    const CompositionWire *emphasised = hovered ? hovered : canvas_.selectedWire();
    const std::optional<QString> highlighted = canvas_.highlightedNode();
    ensureStructure();
    const QList<CompositionNode> &nodes = composition.nodes();
    const QList<CompositionWire> &wires = composition.wires();
    // The marks list the look of each wire to be drawn, in drawing order. Order matters because
    // later wires cover earlier ones, so an equal list stands for an equal picture of the wires.
    QList<WireMark> marks;
    marks.reserve(wires.size());
    for (qsizetype i = 0; i < wires.size() && i < wireSlots_.size(); ++i) {
        const CompositionWire &wire = wires[i];
        const WireSlot &slot = wireSlots_[i];
        if (slot.output < 0 || slot.input < 0 || slot.from >= nodes.size() || slot.to >= nodes.size()
            || (!leftOut.isEmpty() && (wire.from == leftOut || wire.to == leftOut)))
            continue;
        // The emphasis as the wires are painted.
        const bool strong = emphasised ? &wire == emphasised
                                       : (highlighted && (wire.from == *highlighted || wire.to == *highlighted));
        marks << WireMark{endsOf(Geometry::outputPoint(nodes[slot.from], slot.output), Geometry::inputPoint(nodes[slot.to], slot.input)),
                          slot.boolean, strong, (emphasised || highlighted) && !strong};
    }
    const QTransform &transform = canvas_.transform();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    qsizetype found = -1;
    for (qsizetype i = 0; i < underlays_.size() && found < 0; ++i) {
        const Underlay &kept = underlays_[i];
        if (kept.transform == transform && kept.leftOut == leftOut && kept.image.size() == pixels
            && kept.image.devicePixelRatio() == ratio && kept.marks == marks)
            found = i;
    }
    if (found < 0) {
        // Two are kept, the view before and after an edit; the older one's
        // memory is painted over.
        QImage image;
        // The image is moved out of the older entry, which is left empty and falls off the end
        // after the new one is put in front. The old pixels do not show through, because the frame
        // colour is filled over the whole view first.
        if (underlays_.size() >= 2 && underlays_.last().image.size() == pixels)
            image = std::move(underlays_.last().image);
        else
            image = QImage(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        {
            // The inner scope ends this painter before the image is moved into the list. The grid
            // is drawn before the transform is set, as it works in view coordinates while the
            // wires need scene coordinates.
            QPainter inside(&image);
            inside.fillRect(rect(), CompositionColors::of(this).frame);
            paintGrid(inside, rect());
            inside.setTransform(transform);
            inside.setRenderHint(QPainter::Antialiasing);
            paintWires(inside, transform.inverted().mapRect(QRectF(rect())), leftOut, false);
        }
        underlays_.prepend(Underlay{std::move(marks), transform, leftOut, std::move(image)});
        while (underlays_.size() > 2)
            underlays_.removeLast();
        found = 0;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), underlays_[found].image);
    painter.restore();
}

// Keeps the elided lines of a card for as long as its texts and the resolution stay the same,
// since measuring text on each paint is costly. The widths used here must equal the boxes in
// paintCard, or text would be cut too early or run out of its box.
const CompositionCanvasView::CardLines &CompositionCanvasView::cardLines(const QString &nodeId, const CardTexts &texts,
                                                                         const QPaintDevice *device) const
{
    const int dpi = device->logicalDpiY();
    const auto found = cardLines_.constFind(nodeId);
    if (found != cardLines_.constEnd() && found->dpi == dpi && found->texts == texts)
        return *found;
    // Now and then the lines of cards that are gone are let go.
    if (cardLines_.size() > 2 * (d() ? d()->nodes().size() : 0) + 64)
        cardLines_.clear();
    CardLines lines;
    lines.dpi = dpi;
    lines.texts = texts;
    const QFontMetricsF headerMetrics(QFont(compositionFont(12, true), device));
    // What remains of the header after 31 for the icon on the left, 10 at the right edge and, for
    // a group, 24 for the plus button.
    const double headerWidth = Geometry::cardWidth - 10 - (texts.group ? 24 : 0) - 31;
    lines.header = headerMetrics.elidedText(texts.header, Qt::ElideRight, headerWidth);
    lines.summary = twoLines(texts.summary, QFontMetricsF(QFont(compositionFont(10), device)), 188);
    const QFontMetrics portMetrics(QFont(compositionFont(11), device));
    for (const QString &label : texts.inputLabels)
        lines.inputs << portMetrics.elidedText(label, Qt::ElideRight, 80);
    for (const QString &label : texts.outputLabels)
        lines.outputs << portMetrics.elidedText(label, Qt::ElideRight, 80);
    return *cardLines_.insert(nodeId, std::move(lines));
}

// Draws a card in scene coordinates, straight onto the layer or into a card image for placeCard. A
// new input to its look must also be compared in placeCard, or an old image would go on being
// shown.
void CompositionCanvasView::paintCard(QPainter &painter, const CompositionNode &node) const
{
    const StrategyComposition &composition = *d();
    const CompositionColors colors = CompositionColors::of(this);
    const CardTexts &t = texts(node);
    const CardLines &shown = cardLines(node.id, t, painter.device());
    const QRectF rect = cardRect(node);
    const QColor accent = colors.category(t.category);
    const bool selected = composition.selected() == node.id;
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.addRoundedRect(rect, 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.card);
    painter.drawPath(outline);
    QColor headerColor = accent;
    headerColor.setAlphaF(0.12);
    painter.save();
    // The header's tint is a plain rectangle, so it is clipped to the rounded outline to keep its
    // corners inside. Intersecting leaves the clip already set for the exposed area in force.
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), Geometry::headerHeight + 1), headerColor);
    painter.restore();
    QColor border = selected ? colors.accent : accent;
    if (!selected)
        border.setAlphaF(0.7);
    painter.setPen(QPen(border, selected ? 1.8 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    const double x = rect.left();
    const double y = rect.top();
    paintBoxIcon(painter, QRectF(x + 10, y + 1 + (36 - 15) / 2.0, 15, 15), compositionNodeGlyph(node.kind), accent);
    const double labelRight = x + Geometry::cardWidth - 10 - (t.group ? 24 : 0);
    painter.setFont(compositionFont(12, true));
    painter.setPen(colors.text);
    const QRectF labelBox(x + 31, y + 1, labelRight - (x + 31), 36);
    painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft, shown.header);
    if (t.group) {
        QColor plus = t.groupFull ? colors.muted : colors.text;
        if (t.groupFull)
            plus.setAlphaF(0.4);
        paintBoxIcon(painter, QRectF(labelRight + 4, y + 1 + 10, 16, 16), Icon::compositionAdd, plus);
    }

    painter.setFont(compositionFont(10));
    painter.setPen(colors.muted);
    // The summary's lines start 42 and 57 below the card's top and end at 72, just above the port
    // rows that begin at 79.
    double lineY = y + 1 + 36 + 5;
    for (const QString &line : shown.summary) {
        painter.drawText(QRectF(x + 10, lineY, 188, 15), Qt::AlignLeft | Qt::AlignVCenter, line);
        lineY += 15;
    }

    const bool pending = composition.pendingFrom().has_value();
    painter.setFont(compositionFont(11));
    for (int i = 0; i < t.rows; ++i) {
        // Rows are 24 high and start 79 below the card's top, so row 2 starts at 127. hitAt
        // computes the same positions and has to follow if these numbers change.
        const double rowTop = y + 1 + 36 + 42 + 24 * i;
        for (const bool output : {false, true}) {
            const QList<CompositionPort> &ports = output ? t.outputs : t.inputs;
            if (i >= ports.size())
                continue;
            const CompositionPort &port = ports[i];
            const QPointF centre = output ? Geometry::outputPoint(node, i) : Geometry::inputPoint(node, i);
            QColor base = (output ? t.outputBool[i] : t.inputBool[i]) ? colors.success : colors.accent;
            // The order of the tests matters: previewRefused may be asked only while a connection
            // is pending. A refused input is faded; one that can take the connection gets a larger
            // circle with a thicker ring.
            const bool refused = !output && pending && previewRefused(node.id, port.name);
            if (refused)
                base.setAlphaF(0.2);
            const bool connectable = !output && pending && !refused;
            painter.setBrush(base);
            painter.setPen(QPen(connectable ? colors.warning : colors.text, connectable ? 2 : 1));
            const double radius = connectable ? 6.5 : 4.5;
            painter.drawEllipse(centre, radius, radius);
            painter.setPen(colors.text);
            const QString &label = output ? shown.outputs[i] : shown.inputs[i];
            const QRectF box = output ? QRectF(x + 104, rowTop, 80, 24) : QRectF(x + 24, rowTop, 80, 24);
            painter.drawText(box, (output ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
        }
    }
}

// Draws a card by copying a kept image of it, made on first use and again when something in it
// changes. The image is made for one scale and one fraction of a pixel, so the copy lands pixel
// for pixel.
void CompositionCanvasView::placeCard(QPainter &painter, const CompositionNode &node) const
{
    const QTransform device = painter.deviceTransform();
    // The card is drawn directly while the scale is changing, under rotation, shear, mirroring or
    // uneven scaling, and while a connection is pending. In the last case the ports show which
    // inputs are refused, and that is not among the values an image is compared by.
    if (!keepCardImages_ || d()->pendingFrom() || device.type() > QTransform::TxScale || device.m11() != device.m22()
        || device.m11() <= 0) {
        paintCard(painter, node);
        return;
    }
    const CardTexts &t = texts(node);
    // The border's pen and its antialiasing reach past the rectangle.
    const QRectF reach = cardRect(node).adjusted(-2, -2, 2, 2);
    const double scale = device.m11();
    const QPointF at = device.map(reach.topLeft());
    // A card whose corner falls at 103.25 is placed at pixel 103 with a fraction of 0.25 drawn
    // into the image. A pan by whole pixels leaves the fraction alone, so the image still fits.
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    const QPointF fraction = at - QPointF(whole);
    const int dpi = painter.device()->logicalDpiY();
    const bool selected = d()->selected() == node.id;
    // A card seen for the first time gets an empty entry here. Its null image makes the test below
    // fail over to drawing, and it counts 0 bytes.
    CardImage &kept = cardImages_[node.id];
    if (kept.image.isNull() || kept.scale != scale || kept.fraction != fraction || kept.dpi != dpi
        || kept.selected != selected || kept.kind != node.kind || !(kept.texts == t)) {
        // The old size is taken off before its image is moved or replaced, and the new one is
        // added after drawing, so cardImageBytes_ stays the sum over the kept images.
        cardImageBytes_ -= kept.image.sizeInBytes();
        // The fraction shifts the card inside the image, so it is part of the size, and one pixel
        // is spare. A reach 100 wide at scale 1.5 with a fraction of 0.25 gives 151 and then 152.
        const QSize size(int(std::ceil(reach.width() * scale + fraction.x())) + 1,
                         int(std::ceil(reach.height() * scale + fraction.y())) + 1);
        // A card of the same size paints over its old image's memory.
        QImage image = kept.image.size() == size ? std::move(kept.image) : QImage(size, QImage::Format_ARGB32_Premultiplied);
        // Fonts are sized by the device's resolution: the same as the painter's.
        image.setDotsPerMeterX(painter.device()->logicalDpiX() * 10000 / 254);
        // Dots per inch become dots per metre, as an inch is 0.0254 metres: 96 gives 3779 in whole
        // numbers.
        image.setDotsPerMeterY(dpi * 10000 / 254);
        image.fill(Qt::transparent);
        QPainter inside(&image);
        // Maps the top left corner of reach to the fraction, so edges are antialiased inside the
        // image just as they would be on the target.
        inside.setTransform(QTransform(scale, 0, 0, scale, fraction.x() - reach.left() * scale,
                                       fraction.y() - reach.top() * scale));
        paintCard(inside, node);
        inside.end();
        kept = CardImage{t, node.kind, selected, scale, fraction, dpi, image, 0};
        cardImageBytes_ += image.sizeInBytes();
    }
    // Marks the image as used in this round; refreshLayer drops the ones without the current mark
    // when memory grows large.
    kept.used = cardPaint_;
    painter.save();
    const qreal ratio = painter.device()->devicePixelRatio();
    // Undoes the device's pixel ratio so that one image pixel covers one device pixel. The
    // position already holds the view's offset in the layer, because it was mapped through the
    // full device transform.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(whole, kept.image);
    painter.restore();
}

// Paints the given part of the view, in view coordinates: background and grid, then wires, then
// cards in list order, so later cards lie on top. The card named by leftOut and its wires are
// skipped, for paintEvent to draw them over the layer.
void CompositionCanvasView::paintScene(QPainter &painter, const QRegion &area, const QString &leftOut) const
{
    painter.save();
    // The painter may already place the view inside the layer.
    const QTransform base = painter.transform();
    const QRect bounds = area.boundingRect();
    const bool single = area.rectCount() == 1;
    painter.setClipRegion(area);
    // The kept underlay serves just a paint of the whole view into a layer that is not wrapped.
    // During a zoom it is passed over, since each step would fill an image that the next one could
    // not use.
    const bool whole = d() && keepCardImages_ && base.isIdentity() && single && bounds == rect();
    if (whole) {
        placeUnderlay(painter, leftOut);
    } else {
        painter.fillRect(bounds, CompositionColors::of(this).frame);
        paintGrid(painter, bounds);
    }
    if (d()) {
        const StrategyComposition &composition = *d();
        const QTransform &view = canvas_.transform();
        // Scene points go through the view first and through the offset in the layer second. The
        // other order would scale the offset as well.
        painter.setTransform(view * base);
        const QRectF exposed = view.inverted().mapRect(QRectF(bounds));
        painter.setRenderHint(QPainter::Antialiasing);
        if (!whole)
            paintWires(painter, exposed, leftOut, false, single ? nullptr : &area);
        // A border's pen and its antialiasing reach past the card's rectangle.
        const double margin = 3.0 / std::max(canvas_.zoom(), 1e-6);
        const QRectF reach = exposed.adjusted(-margin, -margin, margin, margin);
        for (const CompositionNode &node : composition.nodes()) {
            if (node.id == leftOut)
                continue;
            const QRectF card = cardRect(node);
            if (card.intersects(reach)
                && (single || area.intersects(view.mapRect(card.adjusted(-margin, -margin, margin, margin)).toAlignedRect())))
                placeCard(painter, node);
        }
    }
    painter.restore();
}

// Sums up in one string what the layer's picture depends on besides revision, size and transform.
// A new state that changes how wires or cards are painted has to be added here, or the layer would
// be taken for current when it is not.
QString CompositionCanvasView::layerLook(const QString &leftOut, bool withWireEpoch) const
{
    const CompositionWire *hovered = canvas_.hoveredWire();
    const CompositionWire *selected = canvas_.selectedWire();
    const CompositionWire *rerouted = canvas_.reroutedWire();
    const CompositionColors colors = CompositionColors::of(this);
    const StrategyComposition *composition = d();
    // Moving a card leaves the revision alone, so the places are part of the look.
    double places = 0;
    if (composition) {
        double weight = 1;
        for (const CompositionNode &node : composition->nodes()) {
            // The weight grows for the left-out card too, so the other cards keep their weights
            // while it is dragged and its own moves do not change the look. A first card at (10,
            // 20) adds 2 * 10 + 2.5 * 20 = 70.
            weight += 1;
            if (node.id != leftOut)
                places += weight * node.position.x + (weight + 0.5) * node.position.y;
        }
    }
    return QString::number(quintptr(composition)) + u'/' + QString::number(places, 'g', 17) + u'/'
        + (composition ? composition->selected() : QString()) + u'/' + QString::number(composition ? composition->nodes().size() : 0) + u'/'
        + QString::number(composition ? composition->wires().size() : 0) + u'/'
        + (withWireEpoch ? QString::number(canvas_.editor().wireEpoch()) : QString()) + u'/'
        + (hovered ? wireKey(*hovered) : QString()) + u'/' + (selected ? wireKey(*selected) : QString()) + u'/'
        + (rerouted ? wireKey(*rerouted) : QString()) + u'/' + canvas_.highlightedNode().value_or(QString()) + u'/'
        + (composition ? composition->pendingFrom().value_or(QString()) + u'/'
                             + composition->pendingOutput().value_or(QString())
                       : QString())
        + u'/' + leftOut + u'/' + colors.frame.name() + colors.text.name() + u'/' + TranslationLocale::languageCode();
}

// Each piece holds its part of the area in view coordinates and the offset that leads to the
// layer. With a width of 100 and an origin at 30, the columns 60 to 80 split into 60 to 70 with
// offset 30 and 70 to 80 with offset -70, which lands at 0.
QList<CompositionCanvasView::LayerPiece> CompositionCanvasView::layerPieces(const QRect &area) const
{
    // The layer wraps around: a view point p is kept at p + origin, modulo
    // the layer's size, so an area falls into up to four pieces.
    const QSize size = this->size();
    QList<LayerPiece> pieces;
    if (size.isEmpty())
        return pieces;
    const QRect shifted = area.translated(layer_.origin);
    for (const int wrapX : {0, size.width()}) {
        for (const int wrapY : {0, size.height()}) {
            const QRect inLayer = shifted.intersected(QRect(QPoint(wrapX, wrapY), size));
            if (inLayer.isEmpty())
                continue;
            const QPoint offset = layer_.origin - QPoint(wrapX, wrapY);
            pieces << LayerPiece{inLayer.translated(-layer_.origin), offset};
        }
    }
    return pieces;
}

// Makes the layer match the canvas by the cheapest means: nothing if it is current, a patch after
// an edit, new strips after a pan, and otherwise the whole view. It must run before paintEvent
// copies from the layer.
void CompositionCanvasView::refreshLayer(const QString &leftOut)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const qint64 revision = d() ? d()->revision() : -1;
    const QString look = layerLook(leftOut);
    const QTransform &transform = canvas_.transform();
    Layer &layer = layer_;
    // True when at most the transform has changed since the layer was painted. A patch is for
    // changed content under one transform, a shift for unchanged content under a moved one, so
    // this value splits the two.
    const bool same = layer.valid && layer.image.size() == pixels && layer.image.devicePixelRatio() == ratio
        && layer.revision == revision && layer.look == look;
    if (same && layer.transform == transform)
        return;
    if (const std::optional<QRegion> patch = same ? std::nullopt : patchArea(leftOut)) {
        // The parts that fall at one place of the wrapped layer are painted
        // together: a pass per rectangle would walk every card and wire
        // again for each of the bands a region of many changes holds.
        QList<std::pair<QPoint, QRegion>> places;
        for (const QRect &part : *patch) {
            for (const LayerPiece &piece : layerPieces(part)) {
                const auto place = std::find_if(places.begin(), places.end(),
                                                [&](const auto &known) { return known.first == piece.offset; });
                if (place == places.end())
                    places.append({piece.offset, QRegion(piece.view)});
                else
                    place->second += piece.view;
            }
        }
        QPainter painter(&layer.image);
        for (const auto &[offset, region] : std::as_const(places)) {
            painter.setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
            paintScene(painter, region, leftOut);
        }
        // The transform and the frame's look need no update here, because patchArea gives an area
        // only when both already match.
        layer.content = currentContent(leftOut);
        layer.revision = revision;
        layer.look = look;
        return;
    }
    // A pan by whole pixels moves the layer's origin and paints only what
    // it uncovers; no pixel of the layer is copied.
    const double dx = transform.dx() - layer.transform.dx();
    const double dy = transform.dy() - layer.transform.dy();
    // A shift needs a whole pixel ratio and whole steps, or the kept pixels would not line up with
    // the new ones. A pan of half the view or more in either direction is painted whole.
    const bool shifted = same && ratio == std::round(ratio) && transform.m11() == layer.transform.m11()
        && transform.m22() == layer.transform.m22() && transform.m12() == 0 && transform.m21() == 0
        && std::abs(dx - std::round(dx)) < 1e-6 && std::abs(dy - std::round(dy)) < 1e-6
        && std::abs(dx) < width() / 2.0 && std::abs(dy) < height() / 2.0;
    // While the scale changes, card images would be of no use for the next step, so cards are
    // drawn directly. The flag is set again after the paint, and the next paint at this scale
    // makes the images.
    keepCardImages_ = layer.valid && transform.m11() == layer.transform.m11() && transform.m22() == layer.transform.m22();
    ++cardPaint_;
    if (shifted) {
        const QPoint by(int(std::round(dx)), int(std::round(dy)));
        const auto wrap = [](int value, int size) { return ((value % size) + size) % size; };
        // What was at view point p is now at p + by, so the origin goes back by the same step.
        // With a width of 100 and an origin at 0, a pan of 30 gives -30, wrapped to 70; view point
        // 30 then reads layer column 0, as point 0 did before.
        layer.origin = QPoint(wrap(layer.origin.x() - by.x(), width()), wrap(layer.origin.y() - by.y(), height()));
        QPainter painter(&layer.image);
        const QRect view = rect();
        const QRegion uncovered = QRegion(view) - QRegion(view.translated(by));
        for (const QRect &strip : uncovered) {
            for (const LayerPiece &piece : layerPieces(strip)) {
                painter.setTransform(QTransform::fromTranslate(piece.offset.x(), piece.offset.y()));
                paintScene(painter, piece.view, leftOut);
            }
        }
    } else {
        if (layer.image.size() != pixels) {
            layer.image = QImage(pixels, QImage::Format_RGB32);
            layer.image.setDevicePixelRatio(ratio);
        }
        // Painting the whole view starts from an unwrapped layer. With the origin at zero the
        // painter needs no offset, which paintScene requires before it uses the underlay.
        layer.origin = QPoint();
        QPainter painter(&layer.image);
        paintScene(painter, rect(), leftOut);
        // What the whole view did not show goes once the images grow large.
        if (cardImageBytes_ > 48 * 1024 * 1024) {
            // This is done after a whole paint because the cards then in view have just been
            // marked as used. After a strip the marks would cover just the cards the strip
            // touched.
            for (auto it = cardImages_.begin(); it != cardImages_.end();) {
                if (it->used == cardPaint_) {
                    ++it;
                    continue;
                }
                cardImageBytes_ -= it->image.sizeInBytes();
                it = cardImages_.erase(it);
            }
        }
    }
    keepCardImages_ = true;
    // The record holds what the view shows, so a zoom brings it to the new
    // view too: an edit after it compares against the cards and wires now
    // in view, not those of the view before, and patches only its own area.
    // A pan's strips are too cheap to record each frame; its release does.
    if (!same || !shifted)
        recordLayerContent(leftOut);
    layer.frame = frameLook(leftOut);
    layer.transform = transform;
    layer.revision = revision;
    layer.look = look;
    layer.valid = true;
}

// Notes which cards and wires the layer shows, for patchArea to compare with later. The old record
// goes first, so while a card is left out or a connection is pending there is none, and no patch
// is tried.
void CompositionCanvasView::recordLayerContent(const QString &leftOut)
{
    layer_.content.reset();
    layer_.contentTransform = canvas_.transform();
    if (leftOut.isEmpty() && d() && !d()->pendingFrom())
        layer_.content = currentContent(leftOut);
}

// Called when a background drag ends, to make up for the records skipped during the pan. It does
// nothing if the layer is behind the composition, as the record would then describe something the
// layer does not show.
void CompositionCanvasView::recordMovedView()
{
    // Only while the layer still shows the composition as it is.
    const Layer &layer = layer_;
    if (layer.valid && layer.content && layer.contentTransform != layer.transform && d()
        && layer.revision == d()->revision() && layer.look == layerLook(QString()))
        recordLayerContent(QString());
}

void CompositionCanvasView::paintEvent(QPaintEvent *event)
{
    ++paints_;
    const QString leftOut = gesture_ == Gesture::card && moved_ ? gestureNode_ : QString();
    refreshLayer(leftOut);
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // The source rectangle is in image pixels, so it is scaled by the pixel ratio: at 2, a part at
    // (10, 20) of size 30 by 40 is read from (20, 40) at size 60 by 80.
    for (const QRect &part : event->region()) {
        for (const LayerPiece &piece : layerPieces(part)) {
            const QRect source = piece.view.translated(piece.offset);
            painter.drawImage(piece.view, layer_.image,
                              QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
        }
    }
    if (!d())
        return;
    const StrategyComposition &composition = *d();
    const CompositionColors colors = CompositionColors::of(this);
    painter.setTransform(canvas_.transform());
    painter.setRenderHint(QPainter::Antialiasing);
    // The dragged card and its wires are drawn fresh on each paint over a layer that lacks them.
    // The drag thus needs no repaint of the rest, and the card lies on top of all others.
    if (!leftOut.isEmpty()) {
        const QRectF exposed = canvas_.transform().inverted().mapRect(QRectF(event->rect()));
        paintWires(painter, exposed, leftOut, true);
        if (const CompositionNode *node = composition.node(leftOut))
            placeCard(painter, *node);
    }
    // Draws the loose end of a pending connection from its output to the pointer. It shows once
    // the controller knows a pointer position, and just for an output whose name still exists on
    // the source.
    if (composition.pendingFrom() && canvas_.pointer()) {
        if (const CompositionNode *source = composition.node(*composition.pendingFrom())) {
            const QList<CompositionPort> &outputs = texts(*source).outputs;
            for (int i = 0; i < outputs.size(); ++i) {
                if (outputs[i].name != composition.pendingOutput())
                    continue;
                const QPainterPath band = Geometry::path(Geometry::outputPoint(*source, i), *canvas_.pointer());
                painter.setPen(QPen(colors.accent, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(band);
                const QPolygonF arrow = Geometry::arrowHead(band);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colors.accent);
                painter.drawPolygon(arrow);
            }
        }
    }
}

// Finds what lies under a view point. The cards are walked from last to first because later ones
// are painted on top, and the first card holding the point decides: nothing beneath it can be hit.
CompositionCanvasView::Hit CompositionCanvasView::hitAt(QPointF viewPoint) const
{
    Hit hit;
    if (!d())
        return hit;
    const QPointF scene = canvas_.scenePoint(viewPoint);
    const QList<CompositionNode> &nodes = d()->nodes();
    for (qsizetype n = nodes.size() - 1; n >= 0; --n) {
        const CompositionNode &node = nodes[n];
        const QRectF rect = cardRect(node);
        if (!rect.contains(scene))
            continue;
        const CardTexts &t = texts(node);
        hit.nodeId = node.id;
        const double rowsTop = rect.top() + 1 + 36 + 42;
        if (scene.y() >= rowsTop) {
            // Row and side follow paintCard: 50 units below the first row's top is row 2. The port
            // zones are 23 wide at each edge, and a row past the last port of that side counts as
            // the card's body.
            const int row = int((scene.y() - rowsTop) / 24);
            if (scene.x() < rect.left() + 23 && row < t.inputs.size()) {
                hit.kind = Hit::Kind::input;
                hit.port = t.inputs[row].name;
                return hit;
            }
            if (scene.x() >= rect.right() - 23 && row < t.outputs.size()) {
                hit.kind = Hit::Kind::output;
                hit.port = t.outputs[row].name;
                return hit;
            }
        }
        if (scene.y() < rect.top() + 1 + 36) {
            const double addLeft = rect.right() - 10 - 24;
            hit.kind = t.group && scene.x() >= addLeft && scene.x() < addLeft + 24 ? Hit::Kind::groupAdd
                                                                                  : Hit::Kind::header;
            return hit;
        }
        hit.kind = Hit::Kind::card;
        return hit;
    }
    return hit;
}

// Gives a port's centre in view coordinates, or nothing when the node or the port does not exist.
std::optional<QPointF> CompositionCanvasView::portPoint(const QString &nodeId, const QString &port, bool output) const
{
    const CompositionNode *node = d() ? d()->node(nodeId) : nullptr;
    if (!node)
        return std::nullopt;
    const CardTexts &t = texts(*node);
    const QList<CompositionPort> &ports = output ? t.outputs : t.inputs;
    for (int i = 0; i < ports.size(); ++i) {
        if (ports[i].name == port)
            return canvas_.viewPoint(output ? Geometry::outputPoint(*node, i) : Geometry::inputPoint(*node, i));
    }
    return std::nullopt;
}

QString CompositionCanvasView::portTooltip(const QString &nodeId, const QString &port, bool output) const
{
    const StrategyComposition &composition = *d();
    const CompositionNode *node = composition.node(nodeId);
    if (!node)
        return {};
    const QuantCompositionLabels labels = canvas_.editor().labels();
    const CardTexts &t = texts(*node);
    const QList<CompositionPort> &ports = output ? t.outputs : t.inputs;
    const CompositionPort *found = nullptr;
    for (const CompositionPort &candidate : ports) {
        if (candidate.name == port)
            found = &candidate;
    }
    if (!found)
        return {};
    QStringList lines{fullDesktopText(output ? QStringLiteral("输出") : QStringLiteral("输入")) + QStringLiteral(" · ")
                      + labels.port(*node, port, output) + QStringLiteral(" · ")
                      + labels.type(composition.content().type(*node, *found))};
    if (!output) {
        if (const CompositionWire *wire = CompositionGraph::incoming(composition.content(), nodeId, port))
            lines << labels.wire(*wire);
    }
    const bool pending = composition.pendingFrom().has_value();
    if (!output && pending) {
        const CompositionWire *rerouted = canvas_.reroutedWire();
        // Asks the same question as previewRefused, with the same arguments, but anew, because the
        // tooltip needs the reason and the kept answers hold only yes or no.
        if (const auto refusal = CompositionWireEditing::connectionError(
                composition.content(), CompositionNodeId(*composition.pendingFrom()),
                CompositionPortId(composition.pendingOutput().value_or(QString())), CompositionNodeId(nodeId),
                CompositionPortId(port), true, rerouted ? std::optional<CompositionWire>(*rerouted) : std::nullopt))
            lines << fullDesktopText(*refusal);
        else
            lines << fullDesktopText(QStringLiteral("可以连接"));
    }
    lines << nodeId + u'.' + port;
    return lines.join(u'\n');
}

bool CompositionCanvasView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && d()) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Hit hit = hitAt(help->pos());
        QString text;
        if (hit.kind == Hit::Kind::input || hit.kind == Hit::Kind::output)
            text = portTooltip(hit.nodeId, hit.port, hit.kind == Hit::Kind::output);
        else if (hit.kind == Hit::Kind::groupAdd)
            text = fullDesktopText(QStringLiteral("添加条件输入"));
        else if (hit.kind == Hit::Kind::card)
            text = texts(*d()->node(hit.nodeId)).summaryTooltip;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

// Records where and on what a press began; the action itself mostly follows on move or release.
// The plus button and the node menu act at once and set no gesture, so the release that follows
// does nothing more.
void CompositionCanvasView::mousePressEvent(QMouseEvent *event)
{
    if (!d())
        return;
    setFocus(Qt::MouseFocusReason);
    const QPointF point = event->position();
    const Hit hit = hitAt(point);
    pressView_ = point;
    pressScene_ = canvas_.scenePoint(point);
    moved_ = false;
    gestureNode_ = hit.nodeId;
    gesturePort_ = hit.port;
    if (event->button() == Qt::RightButton) {
        gesture_ = Gesture::none;
        if (hit.kind != Hit::Kind::none)
            startDetached(canvas_.showNodeMenu(hit.nodeId, event->globalPosition()), QStringLiteral("composition node menu"));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    switch (hit.kind) {
    case Hit::Kind::output:
        gesture_ = Gesture::output;
        break;
    case Hit::Kind::input:
        gesture_ = Gesture::input;
        break;
    case Hit::Kind::groupAdd: {
        gesture_ = Gesture::none;
        const QString id = hit.nodeId;
        if (!texts(*d()->node(id)).groupFull)
            canvas_.editor().act([this, id] { CompositionGroupEditing::addGroupInput(*d(), CompositionNodeId(id)); });
        break;
    }
    case Hit::Kind::header:
        gesture_ = Gesture::card;
        cardStart_ = QPointF(d()->node(hit.nodeId)->position.x, d()->node(hit.nodeId)->position.y);
        break;
    case Hit::Kind::card:
        gesture_ = Gesture::card;
        // A press on the body can select a card but not drag it: the missing start position tells
        // mouseMoveEvent to ignore the motion. moved_ then stays false, and the release counts as
        // a tap however far the pointer went.
        cardStart_ = QPointF(qQNaN(), qQNaN());
        break;
    case Hit::Kind::none:
        gesture_ = Gesture::background;
        break;
    }
}

void CompositionCanvasView::mouseMoveEvent(QMouseEvent *event)
{
    if (!d())
        return;
    const QPointF point = event->position();
    const QPointF scene = canvas_.scenePoint(point);
    // Without the left button, or after a press that started no gesture, motion just updates the
    // hovered card and the pointer position.
    if (!(event->buttons() & Qt::LeftButton) || gesture_ == Gesture::none) {
        const Hit hit = hitAt(point);
        if (hit.kind != Hit::Kind::none) {
            if (canvas_.hoveredNode() != hit.nodeId)
                canvas_.enterCard(hit.nodeId);
        } else if (const auto hovered = canvas_.hoveredNode()) {
            canvas_.leaveCard(*hovered);
        }
        canvas_.trackPointer(scene);
        return;
    }
    // Motion under 3 pixels still counts as a tap. Once moved_ is set the distance is no longer
    // asked, so a drag goes on when the pointer comes back to where it began.
    const bool farEnough = QLineF(point, pressView_).length() >= 3;
    switch (gesture_) {
    case Gesture::card:
        if (std::isnan(cardStart_.x()))
            break;
        if (!moved_ && !farEnough)
            break;
        if (!moved_)
            canvas_.dragCardStart(gestureNode_);
        moved_ = true;
        // The place is the start plus the whole distance since the press, both in scene units, so
        // rounding does not add up over many moves and the card stays under the pointer at any
        // zoom.
        canvas_.dragCardTo(gestureNode_, cardStart_ + (scene - pressScene_));
        break;
    case Gesture::output:
        if (!moved_ && !farEnough)
            break;
        if (!moved_)
            canvas_.dragOutputStart(gestureNode_, gesturePort_, pressScene_);
        moved_ = true;
        canvas_.dragOutputUpdate(scene);
        break;
    case Gesture::background:
        if (!moved_ && !farEnough)
            break;
        canvas_.panBy(point - pressView_);
        // A pan goes step by step, so the reference point moves along; otherwise each event would
        // add the full distance again.
        pressView_ = point;
        moved_ = true;
        refreshEmptyState();
        break;
    default:
        break;
    }
}

void CompositionCanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!d() || event->button() != Qt::LeftButton)
        return;
    // The gesture is cleared before anything is called, so the view is already out of it when a
    // handler leads back here.
    const Gesture gesture = std::exchange(gesture_, Gesture::none);
    const QPointF scene = canvas_.scenePoint(event->position());
    switch (gesture) {
    case Gesture::card:
        if (!moved_)
            canvas_.tapCard(gestureNode_);
        break;
    case Gesture::output:
        if (moved_)
            startDetached(canvas_.dragOutputEnd(event->globalPosition()), QStringLiteral("composition drop"));
        else
            canvas_.tapOutput(gestureNode_, gesturePort_);
        break;
    case Gesture::input:
        startDetached(canvas_.tapInput(gestureNode_, gesturePort_), QStringLiteral("composition connection"));
        break;
    case Gesture::background:
        // A press without motion is a tap on the canvas. After a pan, the view now reached is
        // recorded, so that the next edit can be patched.
        if (!moved_)
            startDetached(canvas_.tapCanvas(scene, event->globalPosition()), QStringLiteral("composition canvas tap"));
        else
            recordMovedView();
        break;
    default:
        break;
    }
}

void CompositionCanvasView::wheelEvent(QWheelEvent *event)
{
    // A wheel notch is 120 units: two notches zoom by 1.21 and one back by about 0.91, around the
    // pointer. A purely sideways scroll gives 0 and changes nothing, but the event is accepted all
    // the same and does not reach the parent.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) {
        canvas_.zoomAt(event->position(), std::pow(1.1, steps));
        refreshEmptyState();
    }
    event->accept();
}

void CompositionCanvasView::leaveEvent(QEvent *event)
{
    canvas_.leaveCanvas();
    QWidget::leaveEvent(event);
}

void CompositionCanvasView::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken when the controller reports that it handled it. Otherwise the event is
    // ignored and goes on to the parent widget, as do all other keys.
    if (event->key() == Qt::Key_Escape && canvas_.escape()) {
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace tavrin
