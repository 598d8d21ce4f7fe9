#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QHash>
#include <QFutureWatcher>
#include <QImage>
#include <QRegion>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPainter;

namespace tavrin {

class FinancialText;
class VisualIconButton;

// The canvas of the legacy graph: the scene of 1400 by 760 under the
// editor's transformation, with one card widget per node (keyed
// "visual-node-" + id, ports "visual-port-" + id + "-in"/"-out") and the
// two overlays. Ground, grid and wires are one kept picture; it leaves out
// the wires of the card last pressed, which are painted on top, so a drag
// step repaints only the card and its wires.
class VisualStrategyCanvas : public QWidget {
    Q_OBJECT

public:
    VisualStrategyCanvas(VisualStrategyEditorController &editor, QWidget *parent);
    ~VisualStrategyCanvas() override;

    // Brings cards, wires and overlays up to the draft and the view.
    void sync();
    // Called with the viewport size at every layout; the editor fits once.
    std::function<void()> firstLayout;

    // For tests and benches: the card of a node, how often the kept
    // picture was painted again, and the end of a wheel zoom now.
    QWidget *card(const QString &id) const;
    int layerPaints() const noexcept { return layerPaints_; }
    void settleZoom();
    // Whether the kept picture shows the draft and view of now.
    bool layerCurrent() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Card;
    class CardLayer;
    class Port;
    friend class Card;

    // The card under a pressed button, whose wires the next picture leaves out.
    void lift(const QString &id);
    // The wires the shown picture leaves out and those of a dragged card, in
    // the view of the transformation.
    void paintLeftOutWires(QPainter &painter, const QTransform &transform) const;
    void beginDrag(const QString &id);
    void dragBy(const QString &id, QPointF pixels);
    void endDrag();
    // What a kept picture was painted for.
    struct LayerKey {
        quint64 graph = 0;
        QSize size;
        qreal ratio = 1;
        QTransform transform;
        bool dark = true;
        QString except;
        friend bool operator==(const LayerKey &, const LayerKey &) = default;
    };
    // Above this many wires the picture is painted by a worker.
    static constexpr qsizetype asyncWires = 150;
    void requestLayer();
    void adoptLayer(QImage layer, const LayerKey &key, bool repaint);
    // Whether a card may paint its picture anew in this turn.
    bool mayPaintCard();
    static constexpr int cardsPerTurn = 12;
    int cardsPainted_ = 0;
    bool cardBudgetArmed_ = false;
    LayerKey currentLayerKey() const;
    // The widget area a node's wires cover with the node at a position.
    QRegion wireArea(const QString &id, VisualPoint at) const;
    void placeOverlays();

    VisualStrategyEditorController &editor_;
    QHash<QString, Card *> cards_;
    QStringList order_;
    QHash<QString, VisualPoint> positions_;
    QList<VisualStrategyEdge> edges_;
    QString dragId_;
    QString lifted_;
    QImage layer_;
    LayerKey shownLayer_;
    LayerKey runningLayer_;
    quint64 graphVersion_ = 0;
    QFutureWatcher<QImage> *worker_ = nullptr;
    std::optional<bool> shownPending_;
    bool shownDark_ = true;
    int layerPaints_ = 0;
    // A wheel zoom shows the kept pictures scaled until it settles.
    bool zooming_ = false;
    QTimer settle_;
    QImage snapshot_;
    QTransform snapshotTransform_;
    QWidget *cardLayer_ = nullptr;
    bool panning_ = false;
    QPointF panFrom_;

    QLabel *count_ = nullptr;
    QWidget *hintBar_ = nullptr;
    QLabel *hintIcon_ = nullptr;
    QLabel *hint_ = nullptr;
    VisualIconButton *cancel_ = nullptr;
};

} // namespace tavrin
