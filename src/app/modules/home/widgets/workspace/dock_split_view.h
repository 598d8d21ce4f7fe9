#pragma once

#include "app/modules/home/view_models/workspace/dock_split_sizing.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace tavrin {

class DockSplitter;

// The container of one split: its two sides along the split's axis with a
// splitter between them. It asks for the division each time it lays out,
// so a changed ratio or shared width only needs a new layout pass.
class DockSplitView : public QWidget {
    Q_OBJECT

public:
    using Extents = std::function<SplitExtents(double mainExtent)>;

    DockSplitView(QString splitId, DockAxis axis, QWidget *first, QWidget *second, Extents extents,
                  std::function<void(const QPointF &delta)> onDrag, QWidget *parent = nullptr);

    const QString &splitId() const noexcept { return splitId_; }
    DockSplitter *splitter() const { return splitter_; }
    double mainExtent() const { return axis_ == DockAxis::horizontal ? width() : height(); }
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString splitId_;
    DockAxis axis_;
    QWidget *first_;
    QWidget *second_;
    DockSplitter *splitter_;
    Extents extents_;
};

} // namespace tavrin
