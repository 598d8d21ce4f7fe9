#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>

#include <optional>

namespace tavrin {

// The node canvas: the dot grid painted from the transform alone, the
// wires as arrowed cubic curves under the node cards, the rubber band of
// a pending connection, and the cards with their ports. Pointer input
// goes to the canvas controller; cards are hit wherever they lie, also
// outside the scene's size. Texts of cards are built once per revision
// of the composition, curves once per position of their ends.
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
        int rows = 0;
        bool group = false;
        bool groupFull = false;
    };
    struct WireCurve {
        QPointF from;
        QPointF to;
        QPainterPath path;
        QPolygonF arrow;
    };

    StrategyComposition *d() const { return canvas_.d(); }
    void compositionChanged();
    const CardTexts &texts(const CompositionNode &node) const;
    const WireCurve &curve(const CompositionWire &wire, QPointF from, QPointF to) const;
    bool previewRefused(const QString &nodeId, const QString &port) const;
    void paintGrid(QPainter &painter) const;
    void paintWires(QPainter &painter, const QRectF &exposed) const;
    void paintCard(QPainter &painter, const CompositionNode &node) const;
    QRectF cardRect(const CompositionNode &node) const;
    QString nodeSummary(const CompositionNode &node) const;
    void refreshEmptyState();

    CompositionCanvasController &canvas_;
    Subscription subscription_;
    QWidget *emptyState_ = nullptr;
    int paints_ = 0;

    // Caches keyed by what they depend on.
    mutable QHash<QString, CardTexts> cardTexts_;
    mutable QHash<QString, WireCurve> curves_;
    mutable QHash<QString, bool> previewRefusals_;
    mutable QString textsKey_;
    mutable QString previewKey_;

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
