#pragma once

#include <QCoroTask>
#include <QString>

class QWidget;

namespace tavrin {

class CompositionCanvasController;

// The node edit dialog ("交易设置" for an action node, "编辑节点" for any
// other) over a working copy of the composition: tabs of trade settings,
// or the node form with the copy's issues about the node. "保存" writes
// the node back as one change only when the save check passes; the copy
// is dropped 250 ms after the dialog closed. Completes after that.
QCoro::Task<void> editCompositionNode(QWidget *context, CompositionCanvasController &canvas, QString nodeId);

} // namespace tavrin
