// The canvas view's patching of its layer: what the layer shows of the
// composition, and where an edit changed it.

#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"

namespace tavrin {

CompositionCanvasView::LayerContent CompositionCanvasView::contentOf() const
{
    LayerContent content;
    const StrategyComposition *composition = d();
    if (!composition)
        return content;
    ensureStructure();
    const CompositionWire *hovered = canvas_.hoveredWire();
    const CompositionWire *emphasised = hovered ? hovered : canvas_.selectedWire();
    const std::optional<QString> highlighted = canvas_.highlightedNode();
    const QList<CompositionNode> &nodes = composition->nodes();
    const QList<CompositionWire> &wires = composition->wires();
    // Only what the view shows: the texts of cards out of view are never
    // made for it.
    const QRectF shown = canvas_.transform().inverted().mapRect(QRectF(rect()));
    for (qsizetype i = 0; i < wires.size() && i < wireSlots_.size(); ++i) {
        const CompositionWire &wire = wires[i];
        const WireSlot &slot = wireSlots_[i];
        if (slot.output < 0 || slot.input < 0 || slot.from >= nodes.size() || slot.to >= nodes.size())
            continue;
        // The emphasis as the wires are painted.
        const bool strong = emphasised ? &wire == emphasised
                                       : (highlighted && (wire.from == *highlighted || wire.to == *highlighted));
        const QPointF from = CompositionCanvasGeometry::outputPoint(nodes[slot.from], slot.output);
        const QPointF to = CompositionCanvasGeometry::inputPoint(nodes[slot.to], slot.input);
        const QRectF &bounds = curve(i, from, to).bounds;
        if (bounds.intersects(shown))
            content.wires.insert(WireMark{endsOf(from, to), slot.boolean, strong, (emphasised || highlighted) && !strong},
                                 bounds);
    }
    for (const CompositionNode &node : nodes) {
        // As far as a card's kept image reaches (its border's pen included).
        const QRectF reach = cardRect(node).adjusted(-2, -2, 2, 2);
        if (reach.intersects(shown))
            content.cards.insert(node.id, CardMark{reach, node.kind, composition->selected() == node.id, texts(node)});
    }
    return content;
}

QRegion CompositionCanvasView::changedArea(const LayerContent &before, const LayerContent &after) const
{
    const QTransform &transform = canvas_.transform();
    const QRect view = rect();
    QList<QRectF> changed;
    const auto wiresLeaving = [&changed](const LayerContent &from, const LayerContent &to) {
        for (auto it = from.wires.cbegin(); it != from.wires.cend(); ++it) {
            if (!to.wires.contains(it.key()))
                changed << it.value();
        }
    };
    wiresLeaving(before, after);
    wiresLeaving(after, before);
    for (auto it = after.cards.cbegin(); it != after.cards.cend(); ++it) {
        const auto found = before.cards.constFind(it.key());
        if (found == before.cards.cend()) {
            changed << it->reach;
        } else if (!(*found == *it)) {
            changed << found->reach << it->reach;
        }
    }
    for (auto it = before.cards.cbegin(); it != before.cards.cend(); ++it) {
        if (!after.cards.contains(it.key()))
            changed << it->reach;
    }
    // Many changes (a layout) are one area: the view is painted anew.
    if (changed.size() > 48)
        return QRegion(view);
    QRegion area;
    for (const QRectF &scene : std::as_const(changed)) {
        // Antialiasing reaches a pixel past the mapped rectangle.
        area += transform.mapRect(scene).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(view);
    }
    return area;
}

QString CompositionCanvasView::frameLook(const QString &leftOut) const
{
    const StrategyComposition *composition = d();
    const CompositionColors colors = CompositionColors::of(this);
    return QString::number(quintptr(composition)) + u'/'
        + (composition ? composition->pendingFrom().value_or(QString()) + u'/'
                             + composition->pendingOutput().value_or(QString())
                       : QString())
        + u'/' + leftOut + u'/' + colors.frame.name() + colors.text.name() + u'/' + TranslationLocale::languageCode();
}

std::optional<QRegion> CompositionCanvasView::patchArea(const QString &leftOut) const
{
    const Layer &layer = layer_;
    const qreal ratio = devicePixelRatioF();
    // A dragged card and a pending connection are painted over the layer.
    // A record of another view (a pan not yet released) cannot tell what
    // the view shows.
    if (!layer.valid || !layer.content || !leftOut.isEmpty() || !d() || d()->pendingFrom()
        || layer.transform != canvas_.transform() || layer.contentTransform != layer.transform || layer.image.size() != size() * ratio
        || layer.image.devicePixelRatio() != ratio || layer.frame != frameLook(leftOut))
        return std::nullopt;
    const QRegion area = changedArea(*layer.content, currentContent(leftOut));
    qint64 covered = 0;
    for (const QRect &part : area)
        covered += qint64(part.width()) * part.height();
    // Past half the view a patch saves little over painting anew.
    if (2 * covered > qint64(width()) * height())
        return std::nullopt;
    return area;
}

const CompositionCanvasView::LayerContent &CompositionCanvasView::currentContent(const QString &leftOut) const
{
    const QString look = layerLook(leftOut, false);
    static const CompositionContent none;
    const CompositionContent &now = d() ? d()->content() : none;
    const auto fits = [&](const std::optional<KeptContent> &kept) {
        return kept && sharesContentData(kept->of, now) && kept->look == look
            && kept->transform == canvas_.transform() && kept->size == size();
    };
    if (fits(current_))
        return current_->content;
    if (fits(previous_)) {
        std::swap(current_, previous_);
        return current_->content;
    }
    previous_ = std::move(current_);
    current_ = KeptContent{now, look, canvas_.transform(), size(), contentOf()};
    return current_->content;
}

} // namespace tavrin
