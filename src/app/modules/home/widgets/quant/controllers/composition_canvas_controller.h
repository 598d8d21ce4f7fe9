#pragma once

#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"

#include <QCoroTask>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <functional>
#include <optional>

namespace tavrin {

// The node canvas of the composition editor without widgets: the pan and
// zoom transform, the hovered and selected wires, the hovered card, the
// loose end of a pending connection and the connection gesture (start at
// an output, end at an input, on empty canvas with the add-node menu, or
// with Escape), the node menu and node removal. Scene points are in the
// units of node positions; the view converts its own points with
// `scenePoint`.
//
// Remembered wires count only while the same wire is in the composition
// and no undo, redo or reload has made every wire a new one.
class CompositionCanvasController {
public:
    explicit CompositionCanvasController(QuantCompositionEditorController &editor);

    QuantCompositionEditorController &editor() noexcept { return editor_; }
    StrategyComposition *d() const { return editor_.d(); }

    // ---- Transform ----
    const QTransform &transform() const noexcept { return transform_; }
    double zoom() const;
    void setTransform(const QTransform &transform);
    void panBy(QPointF screenDelta);
    // Zooms by the factor about a point of the view, within 0.2 to 2.0.
    void zoomAt(QPointF viewPoint, double factor);
    QPointF scenePoint(QPointF viewPoint) const;
    QPointF viewPoint(QPointF scenePoint) const;
    void fit(double width, double height);
    bool fittedOnce() const noexcept { return fittedOnce_; }
    void markFitted() { fittedOnce_ = true; }

    // ---- Pointer, hover and wires ----
    const std::optional<QPointF> &pointer() const noexcept { return pointer_; }
    const std::optional<QString> &hoveredNode() const noexcept { return hoveredNode_; }
    const CompositionWire *selectedWire() const { return live(selectedWire_); }
    const CompositionWire *hoveredWire() const { return live(hoveredWire_); }
    const CompositionWire *reroutedWire() const { return live(reroutedWire_); }
    bool connecting() const noexcept { return connecting_; }
    bool pending() const;
    // The node whose wires stand out: the hovered card, else the selection.
    std::optional<QString> highlightedNode() const;
    // The topmost wire near a scene point.
    const CompositionWire *wireAt(QPointF scenePoint) const;
    void trackPointer(QPointF scenePoint);
    void leaveCanvas();
    void enterCard(const QString &nodeId);
    void leaveCard(const QString &nodeId);
    // A tap that no card or port took.
    QCoro::Task<void> tapCanvas(QPointF scenePoint, QPointF globalPoint);
    // Escape: true when it ended a pending connection.
    bool escape();

    // ---- Cards ----
    void tapCard(const QString &nodeId);
    void dragCardStart(const QString &nodeId);
    void dragCardTo(const QString &nodeId, QPointF position);

    // ---- Connections ----
    void tapOutput(const QString &nodeId, const QString &port);
    void dragOutputStart(const QString &nodeId, const QString &port, QPointF scenePoint);
    void dragOutputUpdate(QPointF scenePoint);
    QCoro::Task<void> dragOutputEnd(QPointF globalPoint);
    QCoro::Task<void> tapInput(const QString &nodeId, const QString &port);
    // Completes a connection into T.I; asks first when the input is fed.
    // The property panel passes its own composition and runner.
    QCoro::Task<void> connectPort(QString from, QString output, QString to, QString input,
                                  StrategyComposition *graph = nullptr,
                                  std::function<void(const std::function<void()> &)> perform = {});
    void cancelConnection();
    QCoro::Task<void> dropConnection(QPointF scenePoint, QPointF globalPoint);
    QCoro::Task<void> addAtConnection(QPointF scenePoint, QPointF globalPoint);
    // The items the add-node menu offers for the pending output.
    QList<CompositionEditorPrompts::MenuItem> addNodeItems() const;

    // ---- Node menu and removal ----
    QCoro::Task<void> showNodeMenu(QString nodeId, QPointF globalPoint);
    QCoro::Task<void> removeNode(std::optional<QString> nodeId = std::nullopt);
    // Opens the node edit dialog (given by the view that has one).
    std::function<void(const QString &)> editNode;

    // ---- Visual section bars ----
    void reroute();
    void removeSelectedWire();
    QString statusText() const;
    bool canDuplicate() const;
    bool canRemove() const;

private:
    struct Remembered {
        CompositionWire wire;
        quint64 epoch = 0;
    };
    std::optional<Remembered> remember(const CompositionWire *wire) const;
    const CompositionWire *live(const std::optional<Remembered> &wire) const;
    void changed() { editor_.notify(); }

    QuantCompositionEditorController &editor_;
    QTransform transform_;
    bool fittedOnce_ = false;
    std::optional<QPointF> pointer_;
    std::optional<QString> hoveredNode_;
    std::optional<Remembered> selectedWire_;
    std::optional<Remembered> hoveredWire_;
    std::optional<Remembered> reroutedWire_;
    bool connecting_ = false;
};

} // namespace tavrin
