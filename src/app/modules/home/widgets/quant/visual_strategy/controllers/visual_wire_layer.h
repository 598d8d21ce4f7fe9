#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QTransform>

class QPainter;

namespace tavrin {


// What the canvas's kept picture shows: the ground, the dot grid and the
// wires, under a transformation, leaving out the wires of one node (the one
// being dragged, painted on top). Values only, so that a worker can paint it.
struct VisualWireLayerScene {
    QSize size;
    qreal ratio = 1;
    QTransform transform;
    bool dark = true;
    QHash<QString, VisualPoint> positions;
    QList<VisualStrategyEdge> edges;
    QString except;
};

// The picture, size times ratio device pixels.
QImage paintVisualWireLayer(const VisualWireLayerScene &scene);
// The wires whose two nodes have positions, on a painter in scene units:
// all of them, only those of `onlyOf`, or all but those of `except`.
void paintVisualWires(QPainter &painter, const QColor &color, const QHash<QString, VisualPoint> &positions,
                      const QList<VisualStrategyEdge> &edges, const QString &onlyOf, const QString &except);

} // namespace tavrin
