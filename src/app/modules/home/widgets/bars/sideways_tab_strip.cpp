#include "app/modules/home/widgets/bars/sideways_tab_strip.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace tavrin {

SidewaysTabStrip::SidewaysTabStrip(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        reveal();
        snapToTabs();
    });
}

void SidewaysTabStrip::setTabs(QWidget *tabs)
{
    setWidget(tabs);
    tabs->installEventFilter(this);
}

QList<int> SidewaysTabStrip::tabEdges() const
{
    QList<int> edges;
    if (!widget() || !widget()->layout())
        return edges;
    // The row packs its tabs from the left at their own widths, so the
    // edges follow before the layout has placed them.
    const QLayout *row = widget()->layout();
    int x = row->contentsMargins().left();
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *item = row->itemAt(i);
        if (!item->widget() || item->widget()->isHidden())
            continue;
        x += item->sizeHint().width();
        edges << x;
        x += std::max(0, row->spacing());
    }
    return edges;
}

void SidewaysTabStrip::snapToTabs()
{
    // Measured against the whole strip, not the viewport the margin makes,
    // so that the margin never feeds back into itself.
    const int start = horizontalScrollBar()->value();
    int end = start;
    for (const int edge : tabEdges()) {
        if (edge <= start)
            continue;
        if (edge - start > width())
            break;
        end = edge;
    }
    // A strip narrower than one tab shows what it can rather than nothing.
    const bool allFit = tabEdges().isEmpty() || tabEdges().last() - start <= width();
    setViewportMargins(0, 0, allFit || end == start ? 0 : width() - (end - start), 0);
}

void SidewaysTabStrip::showTab(int index)
{
    revealing_ = index;
    reveal();
}

void SidewaysTabStrip::reveal()
{
    const QList<int> edges = tabEdges();
    if (!revealing_ || *revealing_ < 0 || *revealing_ >= edges.size()) {
        revealing_.reset();
        return;
    }
    const int index = *revealing_;
    const int left = index == 0 ? 0 : edges.at(index - 1);
    const int at = horizontalScrollBar()->value();
    int target = at;
    if (left < at)
        target = left;
    else if (edges.at(index) > at + width())
        target = edges.at(index) - width();
    // A tab just added waits until the row's range has grown to it.
    if (target > horizontalScrollBar()->maximum())
        return;
    revealing_.reset();
    horizontalScrollBar()->setValue(target);
    snapToTabs();
}

bool SidewaysTabStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        snapToTabs();
    return QScrollArea::eventFilter(watched, event);
}

void SidewaysTabStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    snapToTabs();
}

void SidewaysTabStrip::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    if (step == 0) {
        event->ignore();
        return;
    }
    // One tab further or back: the next left edge after or before the
    // current position.
    const int at = horizontalScrollBar()->value();
    QList<int> starts{0};
    for (const int edge : tabEdges())
        starts << edge;
    int target = at;
    if (step < 0) {
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), at);
        if (next != starts.cend())
            target = *next;
    } else {
        const auto before = std::lower_bound(starts.cbegin(), starts.cend(), at);
        if (before != starts.cbegin())
            target = *std::prev(before);
    }
    horizontalScrollBar()->setValue(std::min(target, horizontalScrollBar()->maximum()));
    snapToTabs();
    event->accept();
}

} // namespace tavrin
