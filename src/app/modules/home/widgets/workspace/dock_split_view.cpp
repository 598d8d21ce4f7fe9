/*
 * Places two widgets and the splitter between them along one axis. The sizes come from a callback
 * asked at each layout pass, so nothing about the division is stored here.
 */
#include "app/modules/home/widgets/workspace/dock_split_view.h"

#include "app/modules/home/widgets/workspace/dock_splitter.h"

#include <cmath>

namespace tavrin {

DockSplitView::DockSplitView(QString splitId, DockAxis axis, QWidget *first, QWidget *second, Extents extents,
                             std::function<void(const QPointF &delta)> onDrag, QWidget *parent)
    : QWidget(parent), splitId_(std::move(splitId)), axis_(axis), first_(first), second_(second),
      splitter_(new DockSplitter(axis, std::move(onDrag), this)), extents_(std::move(extents))
{
    splitter_->setObjectName(QStringLiteral("dock-splitter-") + splitId_);
    // Reparenting leaves a widget hidden in Qt, so both sides are shown again explicitly.
    first_->setParent(this);
    second_->setParent(this);
    first_->show();
    second_->show();
}

void DockSplitView::relayout()
{
    const double extent = mainExtent();
    const auto [firstSide, secondSide] = extents_(extent).sides(extent);
    const int first = int(std::lround(firstSide));
    // Rounds the far edge and subtracts, instead of rounding the second side by itself, so the
    // total stays exact. Sides of 100.5 and 99.5 give 101 and 200 - 101 = 99; rounded separately
    // they would take 201 px.
    const int second = std::max(0, int(std::lround(firstSide + secondSide)) - first);
    const int gap = DockSplitter::thickness;
    if (axis_ == DockAxis::horizontal) {
        first_->setGeometry(0, 0, first, height());
        splitter_->setGeometry(first, 0, gap, height());
        second_->setGeometry(first + gap, 0, second, height());
    } else {
        first_->setGeometry(0, 0, width(), first);
        splitter_->setGeometry(0, first, width(), gap);
        second_->setGeometry(0, first + gap, width(), second);
    }
}

void DockSplitView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

} // namespace tavrin
