#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QWidget>

#include <optional>

namespace tavrin {

// The node canvas: the dot grid painted from the transform alone, the
// wires as arrowed cubic curves under the node cards, the rubber band of
// a pending connection, and the cards with their ports. Pointer input
// goes to the canvas controller; cards are hit wherever they lie, also
// outside the scene's size. Texts of cards are built once per revision
// of the composition, curves once per position of their ends.
//
// What the view shows is kept as a layer image that wraps around at its
// edges. A pan moves the layer's origin and paints only the strips it
// uncovers; a card being dragged is left out of
// the layer with its wires and painted over it, so a drag frame paints one
// card. An edit repaints, in the layer and on screen, only where the cards
// and wires it changed were or now are. Anything else that changes the
// picture paints the layer anew.
class CompositionCanvasView : public QWidget {
    Q_OBJECT

public:
    explicit CompositionCanvasView(CompositionCanvasController &canvas, QWidget *parent = nullptr);
    ~CompositionCanvasView() override;

    // What a point of the view lands on, topmost card first.
    struct Hit {
        enum class Kind { none, card, header, input, output, groupAdd };
        Kind kind = Kind::none;
        QString nodeId;
        QString port;
    };
    Hit hitAt(QPointF viewPoint) const;
    // The view point of a port's centre, or nothing.
    std::optional<QPointF> portPoint(const QString &nodeId, const QString &port, bool output) const;
    // How many times the canvas has been painted (for the benches).
    int paints() const noexcept { return paints_; }
    // The tooltip of a port, as the view shows it.
    QString portTooltip(const QString &nodeId, const QString &port, bool output) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct CardTexts {
        QString header;
        QString summary;
        QString summaryTooltip;
        QString category;
        QList<CompositionPort> inputs;
        QStringList inputLabels;
        QList<CompositionPort> outputs;
        QStringList outputLabels;
        // Which ports carry a condition (painted green).
        QList<bool> inputBool;
        QList<bool> outputBool;
        int rows = 0;
        bool group = false;
        bool groupFull = false;
        bool operator==(const CardTexts &) const = default;
    };
    // A card as painted on its own, at one scale and sub-pixel offset of
    // the device; kept by node while its texts and selection stay.
    struct CardImage {
        CardTexts texts;
        QString kind;
        bool selected = false;
        double scale = 0;
        QPointF fraction;
        int dpi = 0;
        QImage image;
        quint64 used = 0;
    };
    struct WireCurve {
        QPointF from;
        QPointF to;
        QPainterPath path;
        QPolygonF arrow;
        QRectF bounds;
        // The stroked curve as a polygon, for the width last painted.
        QPolygonF outline;
        double outlineWidth = 0;
        // What the outline and the arrow cover.
        QRectF inked;
    };
    // Where a wire's ends are, by index, and whether it carries a condition.
    struct WireSlot {
        int from = -1;
        int to = -1;
        int output = -1;
        int input = -1;
        bool boolean = false;
    };
    // A wire's two ends on the scene, compared exactly: a curve is a
    // function of its ends alone.
    struct WireEnds {
        double fromX = 0;
        double fromY = 0;
        double toX = 0;
        double toY = 0;
        bool operator==(const WireEnds &) const = default;
        friend size_t qHash(const WireEnds &ends, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, ends.fromX, ends.fromY, ends.toX, ends.toY);
        }
    };
    static WireEnds endsOf(QPointF from, QPointF to) { return {from.x(), from.y(), to.x(), to.y()}; }
    // What card texts, rows and wire slots depend on.
    struct StructureKey {
        const StrategyComposition *composition = nullptr;
        qint64 revision = -1;
        quint64 epoch = 0;
        std::optional<QString> pendingFrom;
        std::optional<QString> pendingOutput;
        QString language;
        qsizetype nodes = 0;
        qsizetype wires = 0;
        bool operator==(const StructureKey &) const = default;
    };

    StrategyComposition *d() const { return canvas_.d(); }
    void compositionChanged();
    const CardTexts &texts(const CompositionNode &node) const;
    void ensureStructure() const;
    const WireCurve &curve(qsizetype wire, QPointF from, QPointF to) const;
    bool previewRefused(const QString &nodeId, const QString &port) const;
    void paintGrid(QPainter &painter, const QRect &area) const;
    // The wires in a scene area: those touching the left-out card, or the others.
    // Past the exposed scene rectangle, a view region (when given) skips
    // the wires whose ink stays outside it.
    void paintWires(QPainter &painter, const QRectF &exposed, const QString &leftOut, bool touching,
                    const QRegion *within = nullptr) const;
    // The whole view under the cards (ground, grid and wires, those of the
    // left-out card aside): a kept picture when the same wires were painted
    // the same way before, as undo and redo or a selection and its
    // clearing bring back.
    void placeUnderlay(QPainter &painter, const QString &leftOut) const;
    // The scene in a view area without the left-out card and its wires, in
    // one pass over the cards and wires however many rectangles the area
    // holds.
    void paintScene(QPainter &painter, const QRegion &area, const QString &leftOut) const;
    // What the layer shows besides the transform and the composition's
    // revision. Undo and redo start a new epoch of the wires, which the
    // layer is painted anew for; what it shows of the content does not
    // depend on it.
    QString layerLook(const QString &leftOut, bool withWireEpoch = true) const;
    void refreshLayer(const QString &leftOut);
    // Records what the layer shows of the composition now.
    void recordLayerContent(const QString &leftOut);
    // After a pan: the record taken at the view before it, brought to the
    // view the layer now shows.
    void recordMovedView();
    // A view area as parts of the wrapped layer: each part of the view and
    // the offset from it to its place in the layer image.
    struct LayerPiece {
        QRect view;
        QPoint offset;
    };
    QList<LayerPiece> layerPieces(const QRect &area) const;
    // A card's texts as painted, fitted to their boxes: the same at every
    // scale (fonts are measured in scene units), so a zoom or a patch does
    // not fit them again.
    struct CardLines {
        int dpi = 0;
        CardTexts texts;
        QString header;
        QStringList summary;
        QStringList inputs;
        QStringList outputs;
    };
    const CardLines &cardLines(const QString &nodeId, const CardTexts &texts, const QPaintDevice *device) const;
    void paintCard(QPainter &painter, const CompositionNode &node) const;
    // The card from its kept image where the painter allows it (a scale
    // and a translation only, no connection pending), else painted.
    void placeCard(QPainter &painter, const CompositionNode &node) const;
    QRectF cardRect(const CompositionNode &node) const;
    QString nodeSummary(const CompositionNode &node) const;
    void refreshEmptyState();

    CompositionCanvasController &canvas_;
    Subscription subscription_;
    QWidget *emptyState_ = nullptr;
    int paints_ = 0;

    // Caches keyed by what they depend on.
    mutable QHash<QString, CardTexts> cardTexts_;
    mutable StructureKey structureKey_;
    mutable QList<WireSlot> wireSlots_;
    mutable QList<int> nodeRows_;
    mutable QList<WireCurve> curves_;
    // The content the structure above was built for, held so that it can
    // never change in place unseen, and the structure of the content
    // before it: undo and redo go back and forth between the two.
    mutable CompositionContent structureContent_;
    struct KeptStructure {
        StructureKey key;
        CompositionContent content;
        QHash<QString, CardTexts> cardTexts;
        QList<WireSlot> wireSlots;
        QList<int> nodeRows;
        QList<WireCurve> curves;
    };
    mutable std::optional<KeptStructure> previousStructure_;
    // Swaps the structure with the kept one when that one was built for
    // the composition's content as it is now.
    bool takeKeptStructure(const StructureKey &key) const;
    // Curves by their ends, kept across revisions for the wires whose ends
    // stay (undo and redo bring the same ends back).
    mutable QHash<WireEnds, WireCurve> curveStore_;
    mutable QHash<QString, bool> previewRefusals_;
    mutable QString previewKey_;

    // What a picture under the cards shows: each wire's ends and emphasis.
    struct WireMark {
        WireEnds ends;
        bool boolean = false;
        bool strong = false;
        bool dimmed = false;
        bool operator==(const WireMark &) const = default;
        friend size_t qHash(const WireMark &mark, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, mark.ends, mark.boolean, mark.strong, mark.dimmed);
        }
    };
    // A card as the layer shows it: where it inks and what it shows.
    struct CardMark {
        QRectF reach;
        QString kind;
        bool selected = false;
        CardTexts texts;
        bool operator==(const CardMark &) const = default;
    };
    // What the layer shows of the composition, on the scene: each wire in
    // view by its mark with the rectangle its ink stays in, each card in
    // view by its id.
    struct LayerContent {
        QHash<WireMark, QRectF> wires;
        QHash<QString, CardMark> cards;
    };
    LayerContent contentOf() const;
    // The view area where two contents differ, under the current transform.
    QRegion changedArea(const LayerContent &before, const LayerContent &after) const;
    // What the layer shows besides the composition's content: when it
    // stays (and the transform and size do), an edit patches the layer.
    QString frameLook(const QString &leftOut) const;
    // The area an edit changed when the layer can be patched for it;
    // nothing when the layer must be painted anew.
    std::optional<QRegion> patchArea(const QString &leftOut) const;
    // The content of the composition now, kept by the composition's content
    // and the look between the notification that asks for a patch and the
    // paint, and with the one before it: undo and redo go back and forth
    // between two contents.
    const LayerContent &currentContent(const QString &leftOut) const;
    struct Layer {
        QImage image;
        // Where the view's top-left pixel is kept in the image.
        QPoint origin;
        QTransform transform;
        qint64 revision = -1;
        QString look;
        bool valid = false;
        // What it shows of the composition; none while a card is left out
        // or a connection is pending.
        std::optional<LayerContent> content;
        // The view the record was taken at.
        QTransform contentTransform;
        QString frame;
    };
    Layer layer_;
    struct KeptContent {
        // Held so that its lists can never change in place unseen.
        CompositionContent of;
        QString look;
        QTransform transform;
        QSize size;
        LayerContent content;
    };
    mutable std::optional<KeptContent> current_;
    mutable std::optional<KeptContent> previous_;
    struct Underlay {
        QList<WireMark> marks;
        QTransform transform;
        QString leftOut;
        QImage image;
    };
    mutable QList<Underlay> underlays_;
    mutable QHash<QString, CardImage> cardImages_;
    mutable QHash<QString, CardLines> cardLines_;
    mutable qsizetype cardImageBytes_ = 0;
    mutable quint64 cardPaint_ = 0;
    // Off while the scale moves (a zoom): images at passing scales would
    // cost more to make than they save.
    bool keepCardImages_ = false;
    QPixmap dot_;
    QString dotKey_;

    // The gesture in progress.
    enum class Gesture { none, card, output, input, pan, background };
    Gesture gesture_ = Gesture::none;
    QString gestureNode_;
    QString gesturePort_;
    QPointF pressView_;
    QPointF pressScene_;
    QPointF cardStart_;
    bool moved_ = false;
};

} // namespace tavrin
